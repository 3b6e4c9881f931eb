// Draws the picture cross-check's documents with the markup engine, each with GDI+ and with
// GDI on white, for picture_crosscheck.py to compare with a browser's rendering. Input on
// stdin, blocks of "case NAME WIDTHxHEIGHT CHECK" followed by markup lines up to a blank line;
// the pictures go to FOLDER (the argument, a Windows path) as NAME-gdiplus.ppm and NAME-gdi.ppm.
// Output: "font FACE HEIGHT" (the context's default font), then "case NAME" or "error TEXT" per
// document.
#include "tests/toolkit/markup/crosscheck/CrosscheckCases.h"
#include "toolkit/common/text/UTKTopDownDib.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The documents are ASCII; anything else would not compare anyway.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// The element drawn on white in a 32-bit DIB, written as a binary PPM.
bool DrawTo(CUTKMarkupUIElement* element, int width, int height, const std::string& path)
{
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = UTKCreateTopDownDib(dc, width, height, &bits);
    if (dc == nullptr || bitmap == nullptr) {
        return false;
    }
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT area = {0, 0, width, height};
    ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    const bool drawn = MarkupRenderElement(element, dc, &area) != 0;
    ::GdiFlush();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out != nullptr) {
        std::fprintf(out, "P6\n%d %d\n255\n", width, height);
        const auto* pixels = static_cast<const unsigned char*>(bits);
        std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
                row[static_cast<size_t>(x) * 3] = p[2];
                row[static_cast<size_t>(x) * 3 + 1] = p[1];
                row[static_cast<size_t>(x) * 3 + 2] = p[0];
            }
            std::fwrite(row.data(), 1, row.size(), out);
        }
        std::fclose(out);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return drawn && out != nullptr;
}

void RunCase(CUTKMarkupContext* context, const std::string& folder, const std::string& name,
             int width, int height, const std::string& markup)
{
    for (const BOOL gdiPlus : {TRUE, FALSE}) {
        MarkupEnableGdiPlus(context, gdiPlus);
        CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(context, Widen(markup).c_str());
        if (root == nullptr) {
            std::printf("case %s\nerror %s\n", name.c_str(),
                        Narrow(context->GetLastError()).c_str());
            return;
        }
        const std::string path =
            folder + "\\" + name + (gdiPlus ? "-gdiplus.ppm" : "-gdi.ppm");
        if (!DrawTo(root, width, height, path)) {
            std::printf("case %s\nerror could not draw or write %s\n", name.c_str(),
                        path.c_str());
            return;
        }
    }
    std::printf("case %s\n", name.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: toolkit_markup_picture_dump FOLDER < CASES\n");
        return 2;
    }
    const std::string folder = argv[1];
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    const LOGFONTW font = context->GetDefaultFont();
    const std::wstring face = font.lfFaceName;
    std::printf("font %s %ld\n", std::string(face.begin(), face.end()).c_str(), font.lfHeight);
    markuptest::ReadCrosscheckCases(
        std::cin,
        [&context, &folder](const markuptest::CrosscheckCase& c) {
            RunCase(context, folder, c.name, c.width, c.height, c.markup);
        },
        [](const std::string& line) { std::printf("error bad size in: %s\n", line.c_str()); });
    context = nullptr;
    std::fflush(stdout);
    return 0;
}
