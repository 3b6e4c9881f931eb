// The prefix's Tahoma and Tahoma Bold (scripts/wine-env.sh) at every pixel size from 7 to 24:
// each glyph is drawn as Wine draws the font it ships, pixel for pixel and advancing as far, and
// text is measured as wide as it is drawn, the width DrawText places an access key's underline
// by.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A TrueType file's tables, read as they are stored (big-endian).
class FontFile {
public:
    bool Load(const std::wstring& path)
    {
        FILE* file = _wfopen(path.c_str(), L"rb");
        if (file == nullptr) {
            return false;
        }
        uint8_t chunk[65536];
        size_t got = 0;
        while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) {
            m_data.insert(m_data.end(), chunk, chunk + got);
        }
        fclose(file);
        return m_data.size() > 12;
    }
    // The table's offset in the file and its length; 0 and 0 when missing.
    std::pair<size_t, size_t> Table(const char* tag) const
    {
        const unsigned count = U16(4);
        for (unsigned i = 0; i < count; ++i) {
            const size_t record = 12 + 16 * i;
            if (record + 16 <= m_data.size() &&
                std::equal(tag, tag + 4, m_data.begin() + static_cast<std::ptrdiff_t>(record))) {
                return {U32(record + 8), U32(record + 12)};
            }
        }
        return {0, 0};
    }
    unsigned U8(size_t at) const { return at < m_data.size() ? m_data[at] : 0; }
    int S8(size_t at) const { return static_cast<int8_t>(U8(at)); }
    unsigned U16(size_t at) const { return U8(at) << 8 | U8(at + 1); }
    size_t U32(size_t at) const { return size_t{U16(at)} << 16 | U16(at + 2); }
    std::vector<uint8_t>& Data() { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

// A glyph's ink as pixels right and up from its origin, its advance, and the lowest row drawn.
struct Glyph {
    std::set<std::pair<int, int>> ink;
    int advance = 0;
    int bottom = 0;
};

// The bitmap's ink from row bottom up: Wine leaves out a bitmap's rows below the baseline that
// the box of the glyph's outline does not reach ('j' at 12 px loses the foot of its hook), with
// the shipped font as with the prefix's.
std::set<std::pair<int, int>> From(const std::set<std::pair<int, int>>& ink, int bottom)
{
    std::set<std::pair<int, int>> kept;
    for (const auto& pixel : ink) {
        if (pixel.second >= bottom) {
            kept.insert(pixel);
        }
    }
    return kept;
}

// The embedded monochrome bitmaps of a font file (index formats 1 and 3, image formats 1 and 2,
// all the interface fonts use).
class Strikes {
public:
    explicit Strikes(const FontFile& font) : m_font(font)
    {
        m_eblc = font.Table("EBLC").first;
        m_ebdt = font.Table("EBDT").first;
    }
    std::vector<int> Sizes() const
    {
        std::vector<int> sizes;
        if (m_eblc == 0) {
            return sizes;
        }
        for (size_t i = 0; i < m_font.U32(m_eblc + 4); ++i) {
            sizes.push_back(static_cast<int>(m_font.U8(m_eblc + 8 + 48 * i + 44)));
        }
        return sizes;
    }
    // False when the size has no bitmap for the glyph; a format this does not read fails.
    bool Find(int ppem, unsigned glyph, Glyph* out) const
    {
        for (size_t i = 0; i < m_font.U32(m_eblc + 4); ++i) {
            const size_t size = m_eblc + 8 + 48 * i;
            if (static_cast<int>(m_font.U8(size + 44)) != ppem) {
                continue;
            }
            const size_t array = m_eblc + m_font.U32(size);
            for (size_t j = 0; j < m_font.U32(size + 8); ++j) {
                const size_t entry = array + 8 * j;
                const unsigned first = m_font.U16(entry);
                const unsigned last = m_font.U16(entry + 2);
                if (glyph < first || glyph > last) {
                    continue;
                }
                const size_t header = array + m_font.U32(entry + 4);
                const unsigned indexFormat = m_font.U16(header);
                const unsigned imageFormat = m_font.U16(header + 2);
                const size_t image = m_ebdt + m_font.U32(header + 4);
                size_t start = 0;
                size_t end = 0;
                const unsigned k = glyph - first;
                if (indexFormat == 1) {
                    start = m_font.U32(header + 8 + 4 * k);
                    end = m_font.U32(header + 8 + 4 * (k + 1));
                } else if (indexFormat == 3) {
                    start = m_font.U16(header + 8 + 2 * k);
                    end = m_font.U16(header + 8 + 2 * (k + 1));
                } else {
                    ADD_FAILURE() << "index format " << indexFormat << " is not read here";
                    return false;
                }
                if (end <= start) {
                    return false;
                }
                if (imageFormat != 1 && imageFormat != 2) {
                    ADD_FAILURE() << "image format " << imageFormat << " is not read here";
                    return false;
                }
                const size_t at = image + start;
                const int height = static_cast<int>(m_font.U8(at));
                const int width = static_cast<int>(m_font.U8(at + 1));
                const int bearingX = m_font.S8(at + 2);
                const int bearingY = m_font.S8(at + 3);
                out->advance = static_cast<int>(m_font.U8(at + 4));
                out->ink.clear();
                const size_t bits = at + 5;
                const int rowBits = imageFormat == 1 ? (width + 7) / 8 * 8 : width;
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const size_t bit = static_cast<size_t>(y * rowBits + x);
                        if ((m_font.U8(bits + bit / 8) >> (7 - bit % 8) & 1) != 0) {
                            out->ink.insert({bearingX + x, bearingY - y});
                        }
                    }
                }
                return true;
            }
            return false;
        }
        return false;
    }

private:
    const FontFile& m_font;
    size_t m_eblc = 0;
    size_t m_ebdt = 0;
};

// What GDI draws for a glyph, read as GetGlyphOutline hands it over.
Glyph Drawn(HDC dc, unsigned glyph)
{
    GLYPHMETRICS metrics{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    // Asked for the size first: an empty glyph's metrics come only with that question.
    DWORD size =
        GetGlyphOutlineW(dc, glyph, GGO_BITMAP | GGO_GLYPH_INDEX, &metrics, 0, nullptr, &identity);
    std::vector<BYTE> buffer(size == GDI_ERROR ? 0 : size + 4);
    if (size != GDI_ERROR && size > 0) {
        size = GetGlyphOutlineW(dc, glyph, GGO_BITMAP | GGO_GLYPH_INDEX, &metrics,
                                static_cast<DWORD>(buffer.size()), buffer.data(), &identity);
    }
    Glyph drawn;
    drawn.advance = metrics.gmCellIncX;
    drawn.bottom = metrics.gmptGlyphOrigin.y - static_cast<int>(metrics.gmBlackBoxY) + 1;
    if (size == GDI_ERROR || size == 0) {
        return drawn;
    }
    const UINT pitch = (metrics.gmBlackBoxX + 31) / 32 * 4;
    for (UINT y = 0; y < metrics.gmBlackBoxY; ++y) {
        for (UINT x = 0; x < metrics.gmBlackBoxX; ++x) {
            if ((buffer[y * pitch + x / 8] >> (7 - x % 8) & 1) != 0) {
                drawn.ink.insert({metrics.gmptGlyphOrigin.x + static_cast<int>(x),
                                  metrics.gmptGlyphOrigin.y - static_cast<int>(y)});
            }
        }
    }
    return drawn;
}

// Wine's own font under a family name of its own ("Tahoma" becomes "Shipma" in every name of
// its name table, as ASCII and as UTF-16), loaded for this process alone: drawn beside the
// prefix's Tahoma, it draws as the prefix drew before it had a font of its own.
class ShippedFont {
public:
    explicit ShippedFont(const wchar_t* file)
    {
        if (!m_file.Load(std::wstring(L"Z:\\usr\\share\\wine\\fonts\\") + file)) {
            return;
        }
        const auto [names, length] = m_file.Table("name");
        std::vector<uint8_t>& data = m_file.Data();
        if (names == 0 || names + length > data.size()) {
            return;
        }
        const auto rename = [&](const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
            auto at = data.begin() + static_cast<std::ptrdiff_t>(names);
            const auto end = at + static_cast<std::ptrdiff_t>(length);
            while ((at = std::search(at, end, from.begin(), from.end())) != end) {
                at = std::copy(to.begin(), to.end(), at);
                ++m_renamed;
            }
        };
        const std::string from = "Tahoma";
        const std::string to = "Shipma";
        std::vector<uint8_t> wideFrom, wideTo;
        for (size_t i = 0; i < from.size(); ++i) {
            wideFrom.insert(wideFrom.end(), {0, static_cast<uint8_t>(from[i])});
            wideTo.insert(wideTo.end(), {0, static_cast<uint8_t>(to[i])});
        }
        rename(std::vector<uint8_t>(from.begin(), from.end()),
               std::vector<uint8_t>(to.begin(), to.end()));
        rename(wideFrom, wideTo);
        DWORD count = 0;
        m_handle =
            AddFontMemResourceEx(data.data(), static_cast<DWORD>(data.size()), nullptr, &count);
    }
    ~ShippedFont()
    {
        if (m_handle != nullptr) {
            RemoveFontMemResourceEx(m_handle);
        }
    }
    bool Loaded() const { return m_handle != nullptr && m_renamed > 0; }
    // Whether the font selected into the context is this one, not a substitute for its name.
    bool Selected(HDC dc)
    {
        const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
        return size == m_file.Data().size();
    }

private:
    FontFile m_file;
    HANDLE m_handle = nullptr;
    int m_renamed = 0;
};

// How far ExtTextOut moves on over text: where a bar drawn after it lands, against the bar
// drawn alone.
int InkAdvance(HDC dc, const std::wstring& text)
{
    BITMAPINFO info{};
    const int width = 1200;
    const int height = 64;
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    const auto lastInk = [&](const std::wstring& drawn) {
        auto* pixels = static_cast<DWORD*>(bits);
        std::fill(pixels, pixels + width * height, 0x00FFFFFFu);
        ExtTextOutW(dc, 8, 8, 0, nullptr, drawn.c_str(), static_cast<UINT>(drawn.size()), nullptr);
        for (int x = width - 1; x >= 0; --x) {
            for (int y = 0; y < height; ++y) {
                if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                    return x;
                }
            }
        }
        return -1;
    };
    const int advance = lastInk(text + L"|") - lastInk(L"|");
    SelectObject(dc, old);
    DeleteObject(bitmap);
    return advance;
}

const wchar_t* const kTexts[] = {
    L"Show Bookmarks panel left",
    L"File  Edit  View  Play  Help",
    L"Properties... Settings, Options; Full screen (Alt+Enter)",
    L"illuminating Wimmel jfl 0123456789 %&@",
    L"\u00c4rger \u00fcber \u00e9t\u00e9 \u00df",
};

struct Face {
    const wchar_t* file;
    int weight;
};
// The sizes the prefix's font carries bitmaps for, as Wine draws its own font.
constexpr int kFirstSize = 7;
constexpr int kLastSize = 24;

const Face kFaces[] = {{L"tahoma.ttf", FW_NORMAL}, {L"tahomabd.ttf", FW_BOLD}};

class PrefixTahoma : public testing::Test {
protected:
    void SetUp() override { m_dc = CreateCompatibleDC(nullptr); }
    void TearDown() override { DeleteDC(m_dc); }

    HFONT Select(int ppem, int weight, const wchar_t* face = L"Tahoma")
    {
        LOGFONTW font{};
        font.lfHeight = -ppem;
        font.lfWeight = weight;
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = NONANTIALIASED_QUALITY;
        lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
        HFONT made = CreateFontIndirectW(&font);
        m_old = SelectObject(m_dc, made);
        return made;
    }
    void Unselect(HFONT font)
    {
        SelectObject(m_dc, m_old);
        DeleteObject(font);
    }

    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

TEST_F(PrefixTahoma, DrawsTheBitmapsWineShipsAtEverySizeThatHasThem)
{
    for (const Face& face : kFaces) {
        FontFile shipped;
        ASSERT_TRUE(shipped.Load(std::wstring(L"Z:\\usr\\share\\wine\\fonts\\") + face.file))
            << "Wine's own font is missing (scripts/setup.sh installs it)";
        const Strikes strikes(shipped);
        const std::vector<int> sizes = strikes.Sizes();
        ASSERT_GE(sizes.size(), 6u) << "the sizes with bitmaps";
        int compared = 0;
        for (int ppem : sizes) {
            HFONT font = Select(ppem, face.weight);
            for (const wchar_t* text : kTexts) {
                const std::wstring s = text;
                std::vector<WORD> glyphs(s.size());
                ASSERT_EQ(GetGlyphIndicesW(m_dc, s.c_str(), static_cast<int>(s.size()),
                                           glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
                          s.size());
                for (size_t i = 0; i < s.size(); ++i) {
                    Glyph bitmap;
                    if (!strikes.Find(ppem, glyphs[i], &bitmap)) {
                        continue;
                    }
                    const Glyph drawn = Drawn(m_dc, glyphs[i]);
                    EXPECT_TRUE(drawn.ink == From(bitmap.ink, std::min(drawn.bottom, 0)))
                        << face.file << " at " << ppem << " px: '" << static_cast<char>(s[i])
                        << "' (U+" << std::hex << static_cast<unsigned>(s[i]) << std::dec
                        << ") is not drawn as its bitmap";
                    EXPECT_EQ(drawn.advance, bitmap.advance)
                        << face.file << " at " << ppem << " px: '" << static_cast<char>(s[i])
                        << "'";
                    ++compared;
                }
            }
            Unselect(font);
        }
        EXPECT_GE(compared, 500) << face.file;
    }
}

TEST_F(PrefixTahoma, MeasuresTextAsWideAsItDrawsAtEverySmallSize)
{
    for (const Face& face : kFaces) {
        for (int ppem = kFirstSize; ppem <= kLastSize; ++ppem) {
            HFONT font = Select(ppem, face.weight);
            for (const wchar_t* text : kTexts) {
                const std::wstring s = text;
                SIZE measured{};
                ASSERT_TRUE(
                    GetTextExtentPoint32W(m_dc, s.c_str(), static_cast<int>(s.size()), &measured));
                EXPECT_EQ(measured.cx, InkAdvance(m_dc, s))
                    << face.file << " at " << ppem << " px: the text " << static_cast<int>(s.size())
                    << " letters long from \"" << static_cast<char>(s[0]) << static_cast<char>(s[1])
                    << "...\"";
            }
            Unselect(font);
        }
    }
}

// Every glyph of the font, the Arabic forms and the accented letters with no bitmap in Wine's
// font as much as the Latin letters it has bitmaps for, at every size the interface may draw:
// drawn with the same pixels as Wine's font, advancing and measured as far, with the same line
// metrics.
TEST_F(PrefixTahoma, DrawsEveryGlyphAsWinesOwnFontAtEverySmallSize)
{
    HDC shippedDc = CreateCompatibleDC(nullptr);
    for (const Face& face : kFaces) {
        ShippedFont shipped(face.file);
        ASSERT_TRUE(shipped.Loaded()) << face.file;
        int compared = 0;
        for (int ppem = kFirstSize; ppem <= kLastSize; ++ppem) {
            HFONT font = Select(ppem, face.weight);
            LOGFONTW logical{};
            GetObjectW(font, sizeof logical, &logical);
            lstrcpynW(logical.lfFaceName, L"Shipma", LF_FACESIZE);
            HFONT original = CreateFontIndirectW(&logical);
            HGDIOBJ old = SelectObject(shippedDc, original);
            ASSERT_TRUE(shipped.Selected(shippedDc)) << face.file << " at " << ppem << " px";
            TEXTMETRICW ours{}, theirs{};
            GetTextMetricsW(m_dc, &ours);
            GetTextMetricsW(shippedDc, &theirs);
            EXPECT_EQ(ours.tmAscent, theirs.tmAscent) << face.file << " at " << ppem << " px";
            EXPECT_EQ(ours.tmDescent, theirs.tmDescent) << face.file << " at " << ppem << " px";
            EXPECT_EQ(ours.tmAveCharWidth, theirs.tmAveCharWidth) << face.file << " at " << ppem;
            uint8_t maxp[6] = {};
            ASSERT_EQ(GetFontData(m_dc, 0x7078616d /* 'maxp' */, 0, maxp, 6), 6u);
            const unsigned glyphs = static_cast<unsigned>(maxp[4] << 8 | maxp[5]);
            int inkDiffers = 0;
            int advanceDiffers = 0;
            int measureDiffers = 0;
            std::string first;
            for (unsigned glyph = 0; glyph < glyphs; ++glyph) {
                const Glyph drawn = Drawn(m_dc, glyph);
                const Glyph want = Drawn(shippedDc, glyph);
                WORD index = static_cast<WORD>(glyph);
                SIZE measured{};
                GetTextExtentPointI(m_dc, &index, 1, &measured);
                const bool ink = drawn.ink != want.ink;
                const bool advance = drawn.advance != want.advance;
                const bool measure = measured.cx != drawn.advance;
                inkDiffers += ink;
                advanceDiffers += advance;
                measureDiffers += measure;
                if ((ink || advance || measure) && first.empty()) {
                    first = "glyph " + std::to_string(glyph) + (ink ? ": other pixels" : "") +
                            ": advance " + std::to_string(drawn.advance) + ", Wine's font's " +
                            std::to_string(want.advance) + ", measured " +
                            std::to_string(measured.cx);
                }
                ++compared;
            }
            EXPECT_EQ(inkDiffers + advanceDiffers + measureDiffers, 0)
                << face.file << " at " << ppem << " px: of " << glyphs << " glyphs " << inkDiffers
                << " draw other pixels than Wine's font, " << advanceDiffers
                << " advance otherwise, " << measureDiffers << " are measured otherwise than "
                << "drawn; first " << first;
            SelectObject(shippedDc, old);
            DeleteObject(original);
            Unselect(font);
        }
        EXPECT_GE(compared, 18 * 900) << face.file;
    }
    DeleteDC(shippedDc);
}

}  // namespace
