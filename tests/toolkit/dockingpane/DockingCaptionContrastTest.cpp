// How well the title of a docking caption reads, theme by theme: each theme's caption of a
// pane and of a floating frame drawn, active and inactive, with a title and without one, and
// the title's ink measured against what it was drawn over. An inactive Latin title's strongest
// ink reads at 4.5 : 1 or better in every theme (MeasureDrawnText; themed and classic runs),
// as does every title in five scripts, active and inactive, by its strongest pixels
// (ReadTitle); and a title in any of the scripts lies on the caption's own colours (drawn into
// a DC as a window's comes, its background mode opaque, here with a background colour no theme
// uses, no pixel shows the DC's background colour) and shows its letters, not boxes. The
// figures are printed.
#include "tests/toolkit/common/ContrastRatio.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/dockingpane/CaptionTitles.h"
#include "tests/toolkit/dockingpane/TestCaptionOwner.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using orvane::test::DrawCanvas;
using orvane::test::TestCaptionOwner;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 90;
// Not a colour any theme draws with, so that what a theme leaves undrawn stays apart.
constexpr COLORREF kUndrawn = RGB(1, 254, 3);
// The background colour of the DC the captions are drawn into, which fills behind text in the
// opaque mode a window's DC starts in; no theme draws with it either.
constexpr COLORREF kBox = RGB(254, 3, 251);

// A caption of the kind drawn with or without its title.
std::vector<COLORREF> DrawCaption(CUTKDockingPanePaintManager* theme, int type, BOOL active,
                                  const wchar_t* title)
{
    TestCaptionOwner owner;
    owner.m_type = type;
    owner.m_active = active;
    owner.m_title = title;
    owner.m_client.SetRect(0, 0, kWidth, kHeight);
    DrawCanvas canvas(kWidth, kHeight, kUndrawn);
    ::SetBkMode(canvas.hdc(), OPAQUE);
    ::SetBkColor(canvas.hdc(), kBox);
    const CRect rect(0, 0, kWidth, kHeight);
    if (type == DockingCaptionOwner::typeMiniFrame) {
        theme->DrawFloatingFrame(canvas.dc(), &owner, rect);
    } else {
        theme->DrawCaption(canvas.dc(), &owner, rect);
    }
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pixels.push_back(canvas.At(x, y));
        }
    }
    return pixels;
}

orvane::test::DrawnText Measure(CUTKDockingPanePaintManager* theme, int type, BOOL active)
{
    return orvane::test::MeasureDrawnText(DrawCaption(theme, type, active, L"Notes Wg"),
                                          DrawCaption(theme, type, active, L""));
}

void Print(int number, const char* kind, BOOL active, const orvane::test::DrawnText& figure)
{
    std::printf("%s docking theme %2d %-6s %-8s: %s\n",
                orvane::test::ClassicRun() ? "classic" : "themed", number, kind,
                active ? "active" : "inactive", orvane::test::Describe(figure).c_str());
}

// How many pixels show the DC's background colour (a box behind the letters).
int PixelsOfTheBox(const std::vector<COLORREF>& pixels)
{
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), kBox));
}

// Where a figure comes from, for a failure's message.
std::string Where(int number, int kind, BOOL active, const char* script)
{
    return "docking theme " + std::to_string(number) + ", " +
           (kind == DockingCaptionOwner::typeMiniFrame ? "frame" : "pane") +
           (active ? ", active, " : ", inactive, ") + script;
}

// Every theme's caption of a pane and of a floating frame, active and inactive, with each
// title.
void ForEachTitle(const std::function<void(CUTKDockingPanePaintManager* theme, int number,
                                           int kind, BOOL active,
                                           const orvane::test::CaptionTitle& title)>& visit)
{
    for (int number = 0; number <= 19; ++number) {
        CUTKDockingPanePaintManager* theme = CreateDockingPanePaintTheme(number);
        theme->RefreshMetrics();
        for (const int kind :
             {DockingCaptionOwner::typeTabbedContainer, DockingCaptionOwner::typeMiniFrame}) {
            for (const BOOL active : {TRUE, FALSE}) {
                for (const auto& title : orvane::test::kCaptionTitles) {
                    visit(theme, number, kind, active, title);
                }
            }
        }
        theme->InternalRelease();
    }
}

}  // namespace

TEST(DockingCaptionContrast, InactiveTitlesReadInEveryTheme)
{
    const struct {
        const char* name;
        int type;
    } kinds[] = {{"pane", DockingCaptionOwner::typeTabbedContainer},
                 {"frame", DockingCaptionOwner::typeMiniFrame}};
    int titles = 0;
    for (int number = 0; number <= 19; ++number) {
        CUTKDockingPanePaintManager* theme = CreateDockingPanePaintTheme(number);
        theme->RefreshMetrics();
        for (const auto& kind : kinds) {
            for (const BOOL active : {TRUE, FALSE}) {
                const orvane::test::DrawnText figure = Measure(theme, kind.type, active);
                Print(number, kind.name, active, figure);
                if (figure.pixels == 0) {
                    continue;
                }
                ++titles;
                if (!active) {
                    EXPECT_GE(figure.ratio, 4.5)
                        << "inactive " << kind.name << " caption of docking theme " << number;
                }
            }
        }
        theme->InternalRelease();
    }
    EXPECT_GE(titles, 60) << "most themes draw their titles";
}

TEST(DockingCaptionContrast, TitlesInEveryScriptLieOnTheCaptionsColours)
{
    int offTitles = 0;
    ForEachTitle([&](CUTKDockingPanePaintManager* theme, int number, int kind, BOOL active,
                     const orvane::test::CaptionTitle& title) {
        const int off = PixelsOfTheBox(DrawCaption(theme, kind, active, title.text));
        offTitles += off > 0 ? 1 : 0;
        EXPECT_EQ(off, 0) << Where(number, kind, active, title.script);
    });
    std::printf("%s titles drawn off the caption's colours: %d of 400\n",
                orvane::test::ClassicRun() ? "classic" : "themed", offTitles);
}

// Every title, in every script, active and inactive, of a pane and of a floating frame, reads
// at 4.5 : 1 by its strongest pixels (ReadTitle) against the caption it lies on, and shows its
// letters in the theme's caption font: the same word with other letters draws other pixels,
// where boxes (a face with no glyphs of the script, linked to none that has them) would draw
// the same. A docked caption of theme 14 shows no title.
TEST(DockingCaptionContrast, TitlesInEveryScriptReadAndShowTheirLetters)
{
    int below = 0;
    int boxed = 0;
    int titles = 0;
    ForEachTitle([&](CUTKDockingPanePaintManager* theme, int number, int kind, BOOL active,
                     const orvane::test::CaptionTitle& title) {
        const std::vector<COLORREF> drawn = DrawCaption(theme, kind, active, title.text);
        const orvane::test::TitleReading reading =
            orvane::test::ReadTitle(drawn, DrawCaption(theme, kind, active, L""));
        if (number == 14 && kind != DockingCaptionOwner::typeMiniFrame) {
            EXPECT_EQ(reading.pixels, 0) << Where(number, kind, active, title.script);
            return;
        }
        ++titles;
        below += reading.ratio < 4.5 ? 1 : 0;
        EXPECT_GE(reading.ratio, 4.5) << Where(number, kind, active, title.script) << " ("
                                      << reading.pixels << " pixels of title)";
        const bool letters = DrawCaption(theme, kind, active, title.otherLetters) != drawn;
        boxed += letters ? 0 : 1;
        EXPECT_TRUE(letters) << Where(number, kind, active, title.script)
                             << ": other letters draw the same pixels (boxes)";
    });
    std::printf("%s titles below 4.5 : 1 by their strongest pixels: %d of %d; in boxes: %d\n",
                orvane::test::ClassicRun() ? "classic" : "themed", below, titles, boxed);
}
