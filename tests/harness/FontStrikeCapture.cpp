// Writes down every glyph of the prefix's Tahoma (or Tahoma Bold) at every pixel size from 7 to
// 24 as Wine draws it unsmoothed: its bitmap, where its origin puts it and how far it advances.
// scripts/font-strike-advances.py turns that into the bitmaps of the font the prefix is given,
// so that the look of every size stays what Wine draws from its own font.
//
// The font selected must be the very file named (its bytes are compared): run it while the prefix
// holds Wine's own copy, before the derived one replaces it.
//
// Usage: font_strike_capture.exe FONT_FILE WEIGHT OUT_FILE
//   one line per size and glyph: "ppem glyph advance originX originY width height rows", the
//   rows in hex, each padded to whole bytes; a glyph without ink has width and height 0 and no
//   rows.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

constexpr int kFirstSize = 7;
constexpr int kLastSize = 24;

std::vector<uint8_t> ReadFile(const wchar_t* path)
{
    std::vector<uint8_t> data;
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) {
        return data;
    }
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) {
        data.insert(data.end(), chunk, chunk + got);
    }
    fclose(file);
    return data;
}

HFONT Tahoma(int ppem, int weight)
{
    LOGFONTW font{};
    font.lfHeight = -ppem;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// One glyph's line; false when GDI refused the glyph.
bool WriteGlyph(HDC dc, FILE* out, int ppem, unsigned glyph)
{
    GLYPHMETRICS metrics{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const DWORD need =
        GetGlyphOutlineW(dc, glyph, GGO_BITMAP | GGO_GLYPH_INDEX, &metrics, 0, nullptr, &identity);
    if (need == GDI_ERROR) {
        return false;
    }
    std::vector<BYTE> bits(need + 4);
    if (need > 0 &&
        GetGlyphOutlineW(dc, glyph, GGO_BITMAP | GGO_GLYPH_INDEX, &metrics,
                         static_cast<DWORD>(bits.size()), bits.data(), &identity) == GDI_ERROR) {
        return false;
    }
    // GDI hands a glyph without ink over as a one-pixel box, with no data from the outline and a
    // blank pixel from a bitmap: written as empty either way.
    const bool inked = std::any_of(bits.begin(), bits.end(), [](BYTE b) { return b != 0; });
    const UINT width = inked ? metrics.gmBlackBoxX : 0;
    const UINT height = inked ? metrics.gmBlackBoxY : 0;
    fprintf(out, "%d %u %d %ld %ld %u %u ", ppem, glyph, metrics.gmCellIncX,
            metrics.gmptGlyphOrigin.x, metrics.gmptGlyphOrigin.y, width, height);
    const UINT pitch = (width + 31) / 32 * 4;
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < (width + 7) / 8; ++x) {
            fprintf(out, "%02x", bits[y * pitch + x]);
        }
    }
    fputc('\n', out);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        fwprintf(stderr, L"usage: font_strike_capture.exe FONT_FILE WEIGHT OUT_FILE\n");
        return 2;
    }
    const std::vector<uint8_t> file = ReadFile(argv[1]);
    const int weight = _wtoi(argv[2]);
    if (file.empty()) {
        fwprintf(stderr, L"font_strike_capture: cannot read %ls\n", argv[1]);
        return 1;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    FILE* out = _wfopen(argv[3], L"w");
    if (dc == nullptr || out == nullptr) {
        fwprintf(stderr, L"font_strike_capture: no device context or cannot write %ls\n", argv[3]);
        return 1;
    }
    int status = 0;
    for (int ppem = kFirstSize; ppem <= kLastSize && status == 0; ++ppem) {
        HFONT font = Tahoma(ppem, weight);
        HGDIOBJ old = SelectObject(dc, font);
        // Another Tahoma than the file (the derived one, or a substitute) would capture itself.
        const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
        std::vector<uint8_t> selected(size == GDI_ERROR ? 0 : size);
        if (selected.empty() || GetFontData(dc, 0, 0, selected.data(), size) != size ||
            selected != file) {
            fwprintf(stderr, L"font_strike_capture: the Tahoma of weight %d selected is not %ls\n",
                     weight, argv[1]);
            status = 1;
        }
        uint8_t maxp[6] = {};
        if (status == 0 && GetFontData(dc, 0x7078616d /* 'maxp' */, 0, maxp, 6) != 6) {
            status = 1;
        }
        const unsigned glyphs = static_cast<unsigned>(maxp[4] << 8 | maxp[5]);
        for (unsigned glyph = 0; glyph < glyphs && status == 0; ++glyph) {
            if (!WriteGlyph(dc, out, ppem, glyph)) {
                fwprintf(stderr, L"font_strike_capture: glyph %u at %d px refused\n", glyph, ppem);
                status = 1;
            }
        }
        SelectObject(dc, old);
        DeleteObject(font);
    }
    if (fclose(out) != 0) {
        status = 1;
    }
    DeleteDC(dc);
    return status;
}
