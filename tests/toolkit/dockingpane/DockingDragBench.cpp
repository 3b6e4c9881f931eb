// Drag benchmark: microseconds per mouse move inside the drag loop (target search over 20
// docked containers and 3 floating frames, and the preview) with the XOR outline, the translucent preview and the
// translucent preview with docking stickers. Baseline in the same run: moving one plain popup
// window per move along the same path. Run it twice (the second time classic, through
// wine_classic in scripts/wine-env.sh, for the classic figures).
#include "tests/support/TestEnv.h"
#include "tests/toolkit/dockingpane/DockingManagerTestHost.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kContainers = 20;
constexpr int kFloatingFrames = 3;
constexpr int kMoves = 400;

double NowUs()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct Figures {
    double mean = 0;
    double median = 0;
    double slowest = 0;
};

Figures Summarise(std::vector<double> samples)
{
    Figures figures;
    if (samples.empty()) {
        return figures;
    }
    double total = 0;
    for (double sample : samples) {
        total += sample;
    }
    std::sort(samples.begin(), samples.end());
    figures.mean = total / static_cast<double>(samples.size());
    figures.median = samples[samples.size() / 2];
    figures.slowest = samples.back();
    return figures;
}

// A zigzag over the frame's client area, so that the target changes often.
std::vector<CPoint> MakePath(const CRect& area)
{
    std::vector<CPoint> path;
    for (int i = 0; i < kMoves; ++i) {
        const int row = i / 40;
        const int column = (row % 2 == 0) ? i % 40 : 39 - i % 40;
        path.emplace_back(area.left + 10 + column * (area.Width() - 20) / 39,
                          area.top + 10 + row * (area.Height() - 20) / 9);
    }
    return path;
}

struct Run {
    const std::vector<CPoint>* path;
    std::vector<double> samples;
};

// Runs inside the drag loop: times each move, then ends the loop by giving up the capture.
void TimeMoves(CUTKDockingPaneContext* context, void* data)
{
    auto* run = static_cast<Run*>(data);
    context->m_pfnLoopHook = nullptr;
    for (const CPoint& point : *run->path) {
        const double start = NowUs();
        context->Move(point);
        ::GdiFlush();
        run->samples.push_back(NowUs() - start);
    }
    ::ReleaseCapture();
}

Figures TimeDrag(dockingtest::HostFrame& host, CUTKDockingPaneTabbedContainer* dragged,
                 const std::vector<CPoint>& path, BOOL alpha, BOOL stickers)
{
    CUTKDockingPaneManager* manager = host.m_pManager;
    manager->m_bAlphaDockingContext = alpha;
    manager->m_bShowDockingContextStickers = stickers;
    CUTKDockingPaneContext* context = manager->GetDockingContext();
    Run run{&path, {}};
    context->m_pfnLoopHook = TimeMoves;
    context->m_pLoopHookData = &run;
    CRect rect;
    ::GetWindowRect(dragged->m_hWnd, &rect);
    context->StartDrag(dragged, CPoint(rect.left + 20, rect.top + 6), rect);
    host.Pump();
    return Summarise(run.samples);
}

Figures TimePopup(const std::vector<CPoint>& path)
{
    HWND popup = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                   200, 150, nullptr, nullptr, nullptr, nullptr);
    std::vector<double> samples;
    for (const CPoint& point : path) {
        const double start = NowUs();
        ::SetWindowPos(popup, nullptr, point.x - 100, point.y - 75, 200, 150,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::GdiFlush();
        samples.push_back(NowUs() - start);
    }
    ::DestroyWindow(popup);
    return Summarise(samples);
}

void Print(const char* name, const Figures& figures, const Figures& baseline)
{
    std::printf("%-34s mean %8.1f us  median %8.1f us  slowest %9.1f us  x%.1f of the popup\n",
                name, figures.mean, figures.median, figures.slowest,
                baseline.median > 0 ? figures.median / baseline.median : 0.0);
}

}  // namespace

int main()
{
    dockingtest::HostFrame host;
    if (!host.CreateHost(CRect(40, 40, 1040, 800), TRUE)) {
        std::printf("docking drag bench: no frame\n");
        return 1;
    }
    CUTKDockingPaneManager* manager = host.m_pManager;
    std::vector<CUTKDockingPane*> docked;
    for (int i = 0; i < kContainers; ++i) {
        CUTKDockingPaneBase* neighbour = docked.empty() ? nullptr : docked[docked.size() / 2];
        docked.push_back(manager->CreatePane(5000 + i, CRect(0, 0, 120, 90), i % 4, neighbour));
    }
    host.RecalcLayout();
    host.Pump();
    // Floating frames over the docked area, where the path passes: the search looks at them
    // first.
    CRect area;
    host.GetClientRect(&area);
    host.ClientToScreen(&area);
    int frames = 0;
    for (int i = 0; i < kFloatingFrames; ++i) {
        CUTKDockingPane* pane = manager->CreatePane(5100 + i, CRect(0, 0, 160, 110), 1);
        const int left = area.left + 60 + i * (area.Width() - 280) / (kFloatingFrames - 1);
        const CRect rect(left, area.top + 80 + i * 150, left + 200, area.top + 220 + i * 150);
        frames += pane != nullptr && manager->FloatPane(pane, rect) != nullptr;
    }
    host.RecalcLayout();
    host.Pump();
    int containers = 0;
    CUTKDockingPaneBaseList& objects = manager->GetPaneObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        containers += objects.GetNext(pos)->GetType() == dockingPaneTypeTabbedContainer;
    }
    auto* dragged = static_cast<CUTKDockingPaneTabbedContainer*>(docked.front()->GetContainer());
    CRect client;
    host.GetClientRect(&client);
    host.ClientToScreen(&client);
    const std::vector<CPoint> path = MakePath(client);
    const char* theme = orvane::test::ClassicRun() ? "classic" : "themed";
    std::printf("docking drag (%s): %d tabbed containers, %d of them in %d floating frames, "
                "%d moves per run\n",
                theme, containers, frames, frames, kMoves);
    // One warm-up drag: the first sticker regions and bitmaps are made once per drag anyway.
    TimeDrag(host, dragged, path, FALSE, FALSE);
    const Figures popup = TimePopup(path);
    Print("plain popup moved", popup, popup);
    Print("drag move, XOR outline", TimeDrag(host, dragged, path, FALSE, FALSE), popup);
    Print("drag move, translucent preview", TimeDrag(host, dragged, path, TRUE, FALSE), popup);
    Print("drag move, translucent + stickers", TimeDrag(host, dragged, path, TRUE, TRUE), popup);
    return 0;
}
