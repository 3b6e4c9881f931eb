// The command-bar themes against theme 3 in one run: a 100-button toolbar in every state and
// the test bar's open popup menu painted into a 32-bit memory DC by themes 1, 2, 4, 5 and 7
// and by theme 3 (with the prefix's visual style, or with it off in a classic run). Prints microseconds
// per paint, the median of several timed batches, and each theme's ratio to theme 3.
#include "tests/support/TestEnv.h"
#include "tests/toolkit/themes/ThemeShowcase.h"
#include "tests/toolkit/themes/ThemeShowcaseBar.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using orvane::test::DrawCanvas;
using orvane::test::ShowcaseTestBar;
using orvane::test::ShowcaseToolbar;

namespace {

constexpr int kButtons = 100;
constexpr int kBatches = 7;
constexpr int kRounds = 20;

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart);
}

// The median over batches of the mean time of one paint.
double Median(const std::function<void()>& paint)
{
    paint();  // the first paint fills the icon and font caches
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        LARGE_INTEGER from;
        LARGE_INTEGER to;
        ::QueryPerformanceCounter(&from);
        for (int i = 0; i < kRounds; ++i) {
            paint();
        }
        ::GdiFlush();
        ::QueryPerformanceCounter(&to);
        batches.push_back(Microseconds(from, to) / kRounds);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

struct Figures {
    int number;
    const char* name;
    bool built;
    double toolbar;
    double popup;
};

}  // namespace

int main()
{
    UTKInstallCommandBars();
    const char* run = orvane::test::ClassicRun() ? "visual style off" : "visual style";
    ShowcaseToolbar toolbar(kButtons);
    ShowcaseTestBar testBar;
    DrawCanvas toolbarCanvas(toolbar.width, 26, ::GetSysColor(COLOR_BTNFACE));
    DrawCanvas popupCanvas(ShowcaseTestBar::kWidth, ShowcaseTestBar::kHeight,
                           ::GetSysColor(COLOR_APPWORKSPACE));
    Figures figures[] = {{3, "Native XP", true, 0, 0},     {1, "Office", true, 0, 0},
                         {2, "Office 2003", true, 0, 0},   {4, "Whidbey", true, 0, 0},
                         {5, "Office 2007", true, 0, 0},   {7, "Visual Studio 2008", true, 0, 0}};
    for (Figures& f : figures) {
        CUTKPaintManager* paint = CUTKPaintManager::CreateTheme(f.number);
        paint->RefreshMetrics();
        f.built = paint->GetBaseTheme() == f.number;
        f.toolbar = Median([&] { toolbar.Draw(paint, toolbarCanvas.dc()); });
        f.popup = Median([&] { testBar.DrawPopup(paint, popupCanvas.dc()); });
        paint->InternalRelease();
    }
    const Figures& native = figures[0];
    std::printf("toolkit themes (%s): us per paint into a 32-bit memory DC, median of %d "
                "batches of %d; ratio to theme 3\n",
                run, kBatches, kRounds);
    std::printf("  %-24s %12s %7s %12s %7s\n", "theme", "toolbar(100)", "ratio", "popup",
                "ratio");
    for (const Figures& f : figures) {
        std::printf("  %d %-22s %12.1f %7.2f %12.1f %7.2f%s\n", f.number, f.name, f.toolbar,
                    f.toolbar / native.toolbar, f.popup, f.popup / native.popup,
                    f.built ? "" : "  (not built: the Default theme)");
    }
    return 0;
}
