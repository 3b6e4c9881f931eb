// Benchmark of a whole markup document under Wine (run by `make bench`, not a test): a grid of
// some 200 elements (panels, gradient borders with rounded corners, shapes, text blocks) parsed,
// measured, arranged and rendered per call on a 32-bit memory DC, with GDI+ and with plain GDI,
// and a repaint of the laid-out tree (its layout cached) with each.
#include "tests/toolkit/markup/MarkupBenchTiming.h"
#include "toolkit/common/text/UTKTopDownDib.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/Markup.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Builds a markup text, then times two things on each device: the full path from text to pixels,
// and a repaint of a tree that is already laid out. Document writes the text, and main parses it
// once untimed to check it, count its visuals and measure it. The timed passes then run with GDI+
// and with plain GDI, sharing one context and one memory bitmap. On request the finished picture
// is saved straight from the bitmap's memory, so the bitmap stays alive until the end.
constexpr int kRounds = 40;
constexpr int kWidth = 640;
constexpr int kHeight = 560;

// For example, 40 calls in 0.4 s are 0.01 s per call, returned as 10.
double MillisecondsPerCall(const std::function<void()>& call)
{
    return markupbench::SecondsPerCall(call, kRounds) * 1e3;
}

// Rows of four cells: an icon and a label, a gradient border around a text, a rectangle and a
// path docked side by side, and a wrap panel of swatches and a word.
std::wstring Document(int rows)
{
    std::wstring text =
        L"<Grid Background='White'><Grid.ColumnDefinitions><ColumnDefinition Width='Auto'/>"
        L"<ColumnDefinition/><ColumnDefinition Width='2*'/><ColumnDefinition Width='90'/>"
        L"</Grid.ColumnDefinitions><Grid.RowDefinitions>";
    for (int r = 0; r < rows; ++r) {
        text += L"<RowDefinition Height='Auto'/>";
    }
    text += L"</Grid.RowDefinitions>";
    // Each row adds 12 elements, containers included: 3 in the stack panel cell, 2 in the border
    // cell, 3 in the dock panel cell and 4 in the wrap panel cell.
    for (int r = 0; r < rows; ++r) {
        const std::wstring row = std::to_wstring(r);
        // The leading space lets this follow a quoted attribute directly. It goes inside a start
        // tag that is still open, so the literal after it must begin with the closing bracket.
        const std::wstring at = L" Grid.Row='" + row + L"'";
        text += L"<StackPanel Orientation='Horizontal' Margin='2'" + at +
                L"><Ellipse Width='12' Height='12' Fill='#336699' Stroke='Black'/>"
                L"<TextBlock Text='Row " + row + L"' Margin='4,0,0,0'/></StackPanel>";
        text += L"<Border Grid.Column='1' Margin='2' BorderThickness='1' BorderBrush='#336699' "
                L"CornerRadius='4' Padding='3'" + at +
                L"><Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
                L"<GradientStop Offset='0' Color='White'/><GradientStop Offset='1' "
                L"Color='#A0B8E0'/></LinearGradientBrush></Border.Background>"
                L"<TextBlock Text='Gradient border " + row + L"'/></Border>";
        text += L"<DockPanel Grid.Column='2' Margin='2'" + at +
                L"><Rectangle DockPanel.Dock='Left' Width='24' Height='14' Fill='#80FF8000' "
                L"Stroke='Black' StrokeThickness='1'/><Path Data='M 0 0 L 10 10 L 20 0 Z' "
                L"Fill='#66AA66' Stroke='#224422' Stretch='Fill' Height='14'/></DockPanel>";
        text += L"<WrapPanel Grid.Column='3' Margin='2'" + at +
                L"><Border Width='12' Height='12' Background='#CC3333'/>"
                L"<Border Width='12' Height='12' Background='#33CC33'/>"
                L"<TextBlock Text='ok'/></WrapPanel>";
    }
    return text + L"</Grid>";
}

// The picture as a 32-bit bottom-up BMP file.
void SaveBitmap(const char* path, const void* bits)
{
    FILE* file = std::fopen(path, "wb");
    // A file that cannot be opened only costs the picture; the benchmark goes on.
    if (file == nullptr) {
        return;
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = kWidth;
    // The negative height declares the rows top-down, the order in which the buffer holds them.
    header.biHeight = -kHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    // 640 x 560 x 4 = 1,433,600 bytes, and bits must hold that many. Rows of 32-bit pixels need no
    // padding, so one write is enough.
    const DWORD size = kWidth * kHeight * 4;
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof(fileHeader) + sizeof(header);
    fileHeader.bfSize = fileHeader.bfOffBits + size;
    std::fwrite(&fileHeader, sizeof(fileHeader), 1, file);
    std::fwrite(&header, sizeof(header), 1, file);
    std::fwrite(bits, size, 1, file);
    std::fclose(file);
}

// Counts the visual itself and, recursively, its children that are not null, so a leaf gives 1.
int CountElements(CUTKMarkupVisual* visual)
{
    int count = 1;
    for (int i = 0; i < visual->GetVisualChildrenCount(); ++i) {
        if (CUTKMarkupVisual* child = visual->GetVisualChild(i)) {
            count += CountElements(child);
        }
    }
    return count;
}

}  // namespace

int main()
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    // The bits pointer refers to the bitmap's own memory and is valid only until the bitmap is
    // deleted.
    HBITMAP bitmap = UTKCreateTopDownDib(dc, kWidth, kHeight, &bits);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT area = {0, 0, kWidth, kHeight};

    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    // 17 rows of 12 elements and the Grid make 205 elements in the text.
    const std::wstring text = Document(17);
    // A text that does not parse stops the run here; the parses in the loop below are not checked
    // again.
    CUTKRef<CUTKMarkupUIElement> probe = MarkupParseText(context, text.c_str());
    if (probe == nullptr) {
        std::printf("markup document: did not parse\n");
        return 1;
    }
    const int elements = CountElements(probe);
    const SIZE desired = MarkupMeasureElement(probe, kWidth, kHeight);
    // Drops the probe tree so that it is not kept alive during the measurements.
    probe = nullptr;

    for (const BOOL gdiPlus : {TRUE, FALSE}) {
        // Set before the parse, so the trees of this pass are built, measured and drawn under one
        // setting.
        MarkupEnableGdiPlus(context, gdiPlus);
        const char* device = gdiPlus ? "GDI+" : "GDI";
        // A new tree per call means no layout is carried over; releasing it counts in the measured
        // time.
        const double full = MillisecondsPerCall([&] {
            CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(context, text.c_str());
            MarkupMeasureElement(root, kWidth, kHeight);
            MarkupRenderElement(root, dc, &area);
            root = nullptr;
        });
        CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(context, text.c_str());
        MarkupMeasureElement(root, kWidth, kHeight);
        MarkupRenderElement(root, dc, &area);
        // The tree was measured and drawn once just above, so this times rendering without the
        // first layout.
        const double repaint = MillisecondsPerCall([&] { MarkupRenderElement(root, dc, &area); });
        // The picture of the document, when asked for (ORVANE_BENCH_SHOT: a folder).
        if (const char* folder = std::getenv("ORVANE_BENCH_SHOT")) {
            ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            // Drawn once on a white ground, because the timed calls have painted the
            // half-transparent fills over each other many times.
            MarkupRenderElement(root, dc, &area);
            ::GdiFlush();
            // The flush before this completes queued GDI drawing, so the memory read here holds
            // the whole picture.
            SaveBitmap((std::string(folder) + (gdiPlus ? "\\markup-document-gdiplus.bmp"
                                                       : "\\markup-document-gdi.bmp"))
                           .c_str(),
                       bits);
        }
        root = nullptr;
        std::printf("markup document of %d elements (%ld x %ld) with %s: parse + measure + "
                    "arrange + render %.2f ms per call, repaint with cached layout %.2f ms "
                    "(goal to watch: 16 ms)\n",
                    elements, desired.cx, desired.cy, device, full, repaint);
    }

    // The trees are gone by now, so the context is let go after the elements made with it.
    context = nullptr;
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return 0;
}
