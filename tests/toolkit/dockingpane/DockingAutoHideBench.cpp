// Auto-hide slide benchmark: the time from a click on a pane's tab on the edge panel until its
// window is fully out (the slid-out action, on the eighth tick of the real 16 ms step timer),
// and the paint of each step (the window and the container inside, painted at once after the
// step). Baselines in the same run: the nominal slide (eight ticks 16 ms apart) and one paint
// of the same pane's container while docked. Run it twice (the second time classic, through
// wine_classic in scripts/wine-env.sh, for the classic figures).
#include "tests/support/TestEnv.h"
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHideWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using orvane::test::TabbedHostFrame;

namespace {

// Used for both the docked paints and the slides. Being odd, it gives a full set of samples a true
// middle one, index 7 of 15.
constexpr int kRuns = 15;

// Counter ticks are scaled by ticks per second: at 10 MHz, 25,000 ticks come out as 2,500
// microseconds. Only differences between two calls mean anything.
double NowUs()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 yields 3. No samples yields 0, which keeps the report
// printable when a run stopped early.
double Median(std::vector<double> samples)
{
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// RDW_UPDATENOW makes the paint happen before RedrawWindow returns, so the clock covers the
// drawing itself and not just the request. RDW_ALLCHILDREN brings in the container inside the
// slid-out window. The result is in microseconds.
double PaintNow(HWND window)
{
    ::InvalidateRect(window, nullptr, FALSE);
    const double start = NowUs();
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return NowUs() - start;
}

// The parent's type is checked before the cast, because a pane's parent can be another kind of
// docking node; then, or without a parent, the result is null.
CUTKDockingPaneTabbedContainer* ContainerOf(CUTKDockingPane* pane)
{
    CUTKDockingPaneBase* parent = pane->GetContainer();
    return parent != nullptr && parent->GetType() == dockingPaneTypeTabbedContainer
               ? static_cast<CUTKDockingPaneTabbedContainer*>(parent)
               : nullptr;
}

}  // namespace

int main()
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool classic = orvane::test::ClassicRun();
    int status = 0;
    {
        // The frame lives in an inner block so that it is destroyed before CoUninitialize is
        // called at the end.
        TabbedHostFrame frame;
        if (!frame.CreateHost(CRect(40, 40, 840, 640))) {
            std::fprintf(stderr, "no host frame\n");
            return 1;
        }
        CUTKDockingPaneManager* manager = frame.m_pManager;
        CUTKDockingPane* bottom = manager->CreatePane(4002, CRect(0, 0, 200, 120), 3);
        CUTKDockingPane* right = manager->CreatePane(4000, CRect(0, 0, 240, 120), 1);
        manager->ShowPane(right, FALSE);
        manager->ShowPane(bottom, FALSE);
        right->SetTitle(L"Bookmarks");
        frame.RecalcLayout();
        frame.PumpFor(200);

        // Baseline paint: the container while docked.
        std::vector<double> dockedPaints;
        CUTKDockingPaneTabbedContainer* holder = ContainerOf(right);
        for (int i = 0; holder != nullptr && i < kRuns; ++i) {
            dockedPaints.push_back(PaintNow(holder->GetSafeHwnd()));
        }

        CUTKDockingPaneCaptionButton* pin =
            holder->FindCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide);
        // Pressing the pin through the container turns the docked pane into a tab on the edge
        // panel, so the docked paints had to be taken before this.
        holder->OnCaptionButtonClick(pin);
        frame.PumpFor(100);
        // Index 1 is the same side number the pane was created with.
        auto* panel = static_cast<CUTKDockingPaneAutoHidePanel*>(
            manager->GetLiveLayout()->m_wndPanels[1]);
        if (panel == nullptr || panel->GetGroups().empty()) {
            std::fprintf(stderr, "no panel\n");
            return 1;
        }
        // The rectangle is in the panel's client coordinates, which the click message needs; the
        // cursor needs the same centre in screen coordinates.
        const CRect tab = panel->GetGroups()[0]->GetItem(0)->GetRect();
        CPoint screen = tab.CenterPoint();
        panel->ClientToScreen(&screen);

        std::vector<double> slides;
        std::vector<double> slowestPaints;
        std::vector<double> stepPaints;
        for (int i = 0; i < kRuns; ++i) {
            // The pointer rests on the tab, so the window stays out once it is.
            ::SetCursorPos(screen.x, screen.y);
            frame.PumpFor(50);
            // Without this, the expanded notice of the previous run would still be listed and end
            // the wait below after its first message.
            frame.m_notices.clear();
            const double start = NowUs();
            // Sent rather than posted, so the click has been handled when the call returns and the
            // open window can be asked for at once.
            panel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                               MAKELPARAM(tab.CenterPoint().x, tab.CenterPoint().y));
            CUTKDockingPaneAutoHideWnd* window = panel->GetOpenWindow();
            if (window == nullptr) {
                std::fprintf(stderr, "nothing slid out\n");
                status = 1;
                break;
            }
            // This first paint, before any tick, counts towards the slowest one but not among the
            // step paints. It also falls within the measured slide time.
            double slowest = PaintNow(window->GetSafeHwnd());
            // A slide that never reports its end fails the run after three seconds instead of
            // hanging the benchmark.
            const ULONGLONG deadline = ::GetTickCount64() + 3000;
            double end = 0;
            while (end == 0 && ::GetTickCount64() < deadline) {
                MSG msg;
                // An empty queue waits at most 5 ms for input, so the deadline is looked at again
                // even when nothing arrives.
                if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
                    continue;
                }
                // Only the slide-out timer of this very window counts as a step; other timers and
                // messages are dispatched without a paint being timed.
                const bool step = msg.message == WM_TIMER && msg.hwnd == window->GetSafeHwnd() &&
                                  msg.wParam == CUTKDockingPaneAutoHideWnd::timerSlideOut;
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
                if (step) {
                    const double paint = PaintNow(window->GetSafeHwnd());
                    stepPaints.push_back(paint);
                    slowest = std::max(slowest, paint);
                }
                // Looked up after each message, and after the step's paint, so the time to fully
                // out includes painting the last step.
                const std::vector<int> actions = frame.ActionsOf(4000);
                if (std::find(actions.begin(), actions.end(), static_cast<int>(actionExpanded)) !=
                    actions.end()) {
                    end = NowUs();
                }
            }
            // Still zero means the deadline passed. The run adds no slide sample, and the report
            // covers the runs completed before it.
            if (end == 0) {
                std::fprintf(stderr, "the slide did not end\n");
                status = 1;
                break;
            }
            // Microseconds to milliseconds, the unit of the nominal slide it is compared with.
            slides.push_back((end - start) / 1000.0);
            slowestPaints.push_back(slowest);
            // Closed again so that the next click starts from a hidden pane.
            panel->CloseAutoHideWindow(FALSE);
            frame.PumpFor(50);
        }
        // Duration divided by tick delay; eight steps of 16 ms make a nominal slide of 128 ms.
        const int steps = CUTKDockingPaneAutoHideWnd::m_nAnimationDuration /
                          CUTKDockingPaneAutoHideWnd::m_nAnimationDelay;
        std::printf("toolkit docking auto-hide (%s), %d runs, %d steps of %d ms:\n",
                    classic ? "classic" : "themed", static_cast<int>(slides.size()), steps,
                    CUTKDockingPaneAutoHideWnd::m_nAnimationDelay);
        // The empty checks matter because the minimum or maximum of an empty range is its end,
        // which must not be dereferenced.
        std::printf("  click to fully out:        median %.1f ms, min %.1f, max %.1f "
                    "(nominal %d ms)\n",
                    Median(slides),
                    slides.empty() ? 0.0 : *std::min_element(slides.begin(), slides.end()),
                    slides.empty() ? 0.0 : *std::max_element(slides.begin(), slides.end()),
                    steps * CUTKDockingPaneAutoHideWnd::m_nAnimationDelay);
        // One value per completed run, its worst paint, whereas the next figure pools the paints
        // of all timer steps across the runs.
        std::printf("  slowest step's paint:      median %.0f us, max %.0f us\n",
                    Median(slowestPaints),
                    slowestPaints.empty()
                        ? 0.0
                        : *std::max_element(slowestPaints.begin(), slowestPaints.end()));
        std::printf("  any step's paint:          median %.0f us\n", Median(stepPaints));
        std::printf("  baseline, docked container paint: median %.0f us\n",
                    Median(dockedPaints));
    }
    ::CoUninitialize();
    return status;
}
