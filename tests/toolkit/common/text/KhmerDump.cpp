// Draws each word of a case file as the toolkit draws text (UTKScriptText::Draw) in the face and
// pixel size the file names, black on white, one PPM picture a word, for khmer_crosscheck.py to
// compare with a browser's drawing of the same words.
//   KhmerDump CASES FOLDER   (both as Windows paths)
// The case file: "font FACE SIZE" lines, then "NAME TEXT" lines (UTF-8).
#include "toolkit/common/text/UTKScriptText.h"
#include "toolkit/common/text/UTKTopDownDib.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The first call measures and the second converts. The length is passed explicitly, so no
// terminator is counted in the result, and an empty text gives an empty string.
std::wstring Wide(const std::string& text)
{
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), wide.data(),
                          length);
    return wide;
}

// Writes a binary PPM, three bytes a pixel. Each DWORD holds red in bits 16 to 23, then green,
// then blue, so 0x00FF8040 becomes FF 80 40. The rows must lie top down without gaps, as the loop
// walks them as one run.
bool WritePicture(const std::wstring& path, const DWORD* pixels, int width, int height)
{
    FILE* file = ::_wfopen(path.c_str(), L"wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int i = 0; i < width * height; ++i) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixels[i] >> 16),
                                      static_cast<unsigned char>(pixels[i] >> 8),
                                      static_cast<unsigned char>(pixels[i])};
        std::fwrite(rgb, 1, 3, file);
    }
    // Buffered bytes may only reach the disk on closing, so a full disk can show up here.
    return std::fclose(file) == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: KhmerDump CASES FOLDER\n");
        return 2;
    }
    std::ifstream cases(argv[1]);
    if (!cases) {
        std::fprintf(stderr, "cannot read the cases\n");
        return 2;
    }
    const std::wstring folder = argv[2];
    constexpr int kWidth = 400;
    constexpr int kHeight = 100;
    // Points into the bitmap's own memory, so it is valid only while the bitmap lives.
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = UTKCreateTopDownDib(dc, kWidth, kHeight, &bits);
    if (dc == nullptr || bitmap == nullptr) {
        std::fprintf(stderr, "no memory bitmap\n");
        return 1;
    }
    // The former bitmap is kept to be put back at the end, since a bitmap should not be deleted
    // while selected into a device context.
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HFONT font = nullptr;
    std::string line;
    int failures = 0;
    while (std::getline(cases, line)) {
        // Lines ending in CR LF can keep their CR, which would otherwise be drawn as part of the
        // word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string name;
        words >> name;
        std::string rest;
        std::getline(words, rest);
        // Removes the spaces between name and text. Spaces inside the text stay, and a rest of
        // spaces alone becomes empty.
        rest.erase(0, rest.find_first_not_of(' '));
        if (name == "font") {
            // The last space splits face from size, because a face name may hold spaces: "Some
            // Face 24" gives "Some Face" and 24.
            const size_t space = rest.rfind(' ');
            LOGFONTW description{};
            // A negative height asks for the character height in pixels, where a positive one
            // would mean the cell height with its internal leading.
            description.lfHeight = -std::stoi(rest.substr(space + 1));
            description.lfWeight = FW_NORMAL;
            description.lfCharSet = DEFAULT_CHARSET;
            description.lfQuality = ANTIALIASED_QUALITY;
            ::lstrcpynW(description.lfFaceName, Wide(rest.substr(0, space)).c_str(), LF_FACESIZE);
            // The old font is replaced by a stock one before it is deleted, so that the context
            // does not hold it at that moment.
            if (font != nullptr) {
                ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
                ::DeleteObject(font);
            }
            font = ::CreateFontIndirectW(&description);
            ::SelectObject(dc, font);
            std::printf("font %s\n", rest.c_str());
            continue;
        }
        const std::wstring text = Wide(rest);
        // All words share one bitmap, so the whole of it is painted white before each word.
        RECT all{0, 0, kWidth, kHeight};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        RECT rect{10, 10, kWidth - 10, kHeight - 10};
        // The text starts 10 pixels in from the left and top. GDI may batch its drawing, so the
        // flush that follows must come before the pixels are read directly.
        UTKScriptText::Draw(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                            DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
        ::GdiFlush();
        // Extent wants a CDC, so the context is wrapped for this call only. Without Detach the
        // wrapper's destructor would delete the context that the next words still need.
        const CSize extent = [&] {
            CDC wrapped;
            wrapped.Attach(dc);
            const CSize size = UTKScriptText::Extent(&wrapped, CString(text.c_str()));
            wrapped.Detach();
            return size;
        }();
        if (!WritePicture(folder + L"\\" + Wide(name) + L".ppm", static_cast<DWORD*>(bits), kWidth,
                          kHeight)) {
            // A picture that cannot be written is reported and the remaining words still run; the
            // exit code then becomes 1.
            ++failures;
            std::printf("error %s\n", name.c_str());
            continue;
        }
        // The measured width goes out beside the name, so the advance can be compared as well as
        // the picture.
        std::printf("case %s %ld\n", name.c_str(), static_cast<long>(extent.cx));
    }
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    if (font != nullptr) {
        ::DeleteObject(font);
    }
    ::DeleteDC(dc);
    return failures == 0 ? 0 : 1;
}
