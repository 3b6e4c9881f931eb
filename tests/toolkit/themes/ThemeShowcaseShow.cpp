// Draws the full test bar (ThemeShowcaseBar.h) with one theme into a 32-bit DIB and saves it
// as a BMP file. Usage: toolkit_theme_showcase <theme number> <file.bmp> [colour scheme].
#include "tests/toolkit/themes/ThemeShowcaseBar.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using orvane::test::DrawCanvas;
using orvane::test::ShowcaseTestBar;
using PM = CUTKPaintManager;

namespace {

// Writes an uncompressed 24-bit bitmap from the canvas pixels and returns false if the file can't
// be opened.
bool SaveBitmap(const DrawCanvas& canvas, int width, int height, const char* path)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    // BMP rows are padded to a multiple of 4 bytes. A width of 5 gives 15 + 1 = 16, while 640
    // gives 1920 with no padding; the outer % 4 prevents four needless bytes.
    const int stride = width * 3 + (4 - (width * 3) % 4) % 4;
    BITMAPFILEHEADER header = {};
    BITMAPINFOHEADER info = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(header) + sizeof(info);
    header.bfSize = header.bfOffBits + stride * height;
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::fwrite(&header, sizeof(header), 1, file);
    std::fwrite(&info, sizeof(info), 1, file);
    std::vector<unsigned char> row(static_cast<size_t>(stride), 0);
    // A positive biHeight means the bottom row is stored first, so the loop runs upwards.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.At(x, y);
            // BMP stores blue, green, red. The padding bytes after the last pixel keep their
            // initial zeros.
            row[static_cast<size_t>(x * 3)] = GetBValue(c);
            row[static_cast<size_t>(x * 3 + 1)] = GetGValue(c);
            row[static_cast<size_t>(x * 3 + 2)] = GetRValue(c);
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
    return true;
}

}  // namespace

// Exits with 2 for missing arguments, 1 when the picture could not be saved and 0 otherwise. The
// scheme is selected before SetTheme, so the theme is installed with it in place.
int main(int argc, char** argv)
{
    UTKInstallCommandBars();
    if (argc < 3) {
        std::fprintf(stderr, "usage: toolkit_theme_showcase <theme> <file.bmp> [scheme]\n");
        return 2;
    }
    if (argc > 3) {
        // 1 blue, 2 olive, 3 silver, 4 royale, 5 aero: the colour manager's selection, which
        // every theme that follows a scheme reads.
        GetColorManager()->SetSystemTheme(std::atoi(argv[3]));
    }
    PM::SetTheme(std::atoi(argv[1]));
    CUTKPaintManager* paint = PM::GetGlobalPaintManager();
    DrawCanvas canvas(ShowcaseTestBar::kWidth, ShowcaseTestBar::kHeight,
                      ::GetSysColor(COLOR_APPWORKSPACE));
    {
        // The inner scope destroys the bars and controls before PM::Done is called.
        ShowcaseTestBar testBar;
        testBar.Draw(paint, canvas.dc());
    }
    const bool saved =
        SaveBitmap(canvas, ShowcaseTestBar::kWidth, ShowcaseTestBar::kHeight, argv[2]);
    PM::Done();
    return saved ? 0 : 1;
}
