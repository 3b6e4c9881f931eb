// The markup templates the ribbon's system theme draws its faces with
// (../data/ribbon-templates.txt, the last one a format filled with 14 integers): every one parses
// to a UI element and draws on a 32-bit memory DC through the GDI+ device and through the GDI
// device. Where GDI+ is at hand, templates with translucent colours are drawn through it, and
// those whose translucent parts GDI+ shapes otherwise come out differently on the two (an opaque
// rounded frame is GDI's pen in both); without it the two are the same pixel for pixel. With ORVANE_SHOT_DIR set, the faces of both
// devices are written there side by side as one picture.
#include "tests/toolkit/markup/MarkupDrawTest.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/Markup.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using markuptest::RunHasGdiPlus;
using orvane::test::DrawCanvas;

namespace {

constexpr int kCellWidth = 120;
constexpr int kCellHeight = 44;
// Not a system colour, so every face shows against it.
constexpr COLORREF kBackground = RGB(10, 200, 30);

struct Template {
    std::string name;
    std::string text;
};

std::vector<Template> ReadTemplates()
{
    const char* source = std::getenv("ORVANE_SOURCE");
    std::string path = source != nullptr ? source : ".";
    path += "/tests/toolkit/markup/data/ribbon-templates.txt";
    std::wstring windowsPath = L"Z:";
    for (char c : path) {
        windowsPath += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    }
    std::ifstream in(windowsPath.c_str());
    std::vector<Template> templates;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            templates.push_back(Template{line.substr(0, tab), line.substr(tab + 1)});
        }
    }
    return templates;
}

// The quick-access outline for a quick access row 22 high and 60 wide.
std::string FormatQuickAccess(const std::string& format)
{
    const int values[14] = {9, 0, 9, 18, 62, 18, 71, 18, 71, 9, 71, 0, 62, 0};
    std::string out;
    int next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%i") == 0 && next < 14) {
            out += std::to_string(values[next++]);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The faces of one template on a background cell, drawn by a context with GDI+ on or off.
std::vector<COLORREF> Draw(const std::wstring& text, bool gdiPlus)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    MarkupEnableGdiPlus(context, gdiPlus ? TRUE : FALSE);
    CUTKRef<CUTKMarkupUIElement> root = MarkupParseText(context, text.c_str());
    std::vector<COLORREF> pixels;
    if (root != nullptr) {
        DrawCanvas canvas(kCellWidth, kCellHeight, kBackground);
        const RECT rect = {2, 2, kCellWidth - 2, kCellHeight - 2};
        if (MarkupRenderElement(root, canvas.hdc(), &rect) != 0) {
            for (int y = 0; y < kCellHeight; ++y) {
                for (int x = 0; x < kCellWidth; ++x) {
                    pixels.push_back(canvas.At(x, y));
                }
            }
        }
    }
    root = nullptr;
    context = nullptr;
    return pixels;
}

bool HasTranslucentColour(const std::string& text)
{
    static const std::regex translucent("#(?!FF)[0-9A-Fa-f]{8}\\b|Transparent");
    return std::regex_search(text, translucent);
}

// The cells side by side, columns to a row, on white.
void WritePicture(const std::vector<std::vector<COLORREF>>& cells, int columns)
{
    const int gap = 8;
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const int width = columns * (kCellWidth + gap) + gap;
    const int height = rows * (kCellHeight + gap) + gap;
    std::vector<COLORREF> image(static_cast<size_t>(width) * height, RGB(255, 255, 255));
    for (size_t i = 0; i < cells.size(); ++i) {
        const int left = gap + static_cast<int>(i % columns) * (kCellWidth + gap);
        const int top = gap + static_cast<int>(i / columns) * (kCellHeight + gap);
        for (int y = 0; y < kCellHeight && !cells[i].empty(); ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                image[static_cast<size_t>(top + y) * width + left + x] =
                    cells[i][static_cast<size_t>(y) * kCellWidth + x];
            }
        }
    }
    markuptest::WritePicture("ribbon-templates", width, height, image);
}

}  // namespace

TEST(MarkupCorpus, TemplatesParseAndDrawWithBothDevices)
{
    const std::vector<Template> templates = ReadTemplates();
    ASSERT_EQ(templates.size(), 27u);
    ASSERT_EQ(templates.back().name, "QuickAccessPathFormat");
    const std::string quickAccess = FormatQuickAccess(templates.back().text);
    ASSERT_NE(quickAccess.find("M0 0 S 9 0 9 18 L 62 18 S 71 18 71 9 l 0 0 S  71 0 62 0 Z"),
              std::string::npos)
        << quickAccess;

    std::vector<std::vector<COLORREF>> cells;
    int translucent = 0;
    int differing = 0;
    for (const Template& t : templates) {
        const std::string text = t.name == "QuickAccessPathFormat" ? quickAccess : t.text;
        const std::vector<COLORREF> withGdiPlus = Draw(Wide(text), true);
        const std::vector<COLORREF> withGdi = Draw(Wide(text), false);
        ASSERT_FALSE(withGdiPlus.empty()) << t.name << " does not parse";
        ASSERT_FALSE(withGdi.empty()) << t.name;
        int drawnPlus = 0;
        int drawn = 0;
        for (size_t i = 0; i < withGdi.size(); ++i) {
            drawnPlus += withGdiPlus[i] != kBackground ? 1 : 0;
            drawn += withGdi[i] != kBackground ? 1 : 0;
        }
        EXPECT_GT(drawnPlus, 0) << t.name << " draws nothing with GDI+";
        EXPECT_GT(drawn, 0) << t.name << " draws nothing with GDI";
        if (!RunHasGdiPlus()) {
            EXPECT_EQ(withGdiPlus, withGdi) << t.name;
        } else if (HasTranslucentColour(text)) {
            ++translucent;
            differing += withGdiPlus != withGdi ? 1 : 0;
        }
        cells.push_back(withGdiPlus);
        cells.push_back(withGdi);
    }
    if (RunHasGdiPlus()) {
        EXPECT_GT(translucent, 0);
        // Those whose translucent colours lie only on rounded fills and frames (or are only
        // Transparent) come out alike: both devices fill those as the same pixels.
        EXPECT_GT(differing, 0) << differing << " of " << translucent
                                << " translucent templates drawn otherwise by GDI+";
        WritePicture(cells, 6);
    }
}
