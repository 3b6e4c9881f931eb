// Figures of the command bars (a benchmark program, not a test): a 50-item popup bar from
// PopupAt until it is painted and the queue is idle, beside Win32 TrackPopupMenu until the
// owner's WM_ENTERIDLE; and a host frame from creation until its menu bar and toolbar are
// painted, beside a frame with the Win32 menu and the framework's CToolBar. Medians of 20.
#include "tests/toolkit/commandbars/BarsBenchClock.h"
#include "tests/toolkit/commandbars/BarsHostFrame.h"

#include "platform/framework/frame/CToolBar.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Keep this even: Median averages the two middle values, entries 9 and 10 of the 20 sorted times.
constexpr int kRuns = 20;
constexpr int kItems = 50;

using barsbench::Median;
using barsbench::Now;
using barsbench::PumpUntilIdle;
using barsbench::ShowTimeAndDestroy;

// ---- Win32 TrackPopupMenu until the owner's WM_ENTERIDLE ----
double g_menuStart = 0;
// Also serves as a flag: 0 means that the current run has not yet seen the menu go idle.
double g_menuIdle = 0;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the first idle message of a run counts, and only one sent for a menu; WM_ENTERIDLE is
    // sent for dialogs too.
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && g_menuIdle == 0) {
        // The time is taken before EndMenu, so closing the menu is not part of the figure. EndMenu
        // then lets the blocking TrackPopupMenu call return without a user.
        g_menuIdle = Now();
        ::EndMenu();
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<double> MeasureTrackPopupMenu()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvaneBarsBenchOwner";
    ::RegisterClassW(&wc);
    HWND owner = ::CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   0, 0, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    ::SetForegroundWindow(owner);
    // Lets the owner finish its own painting first, so that this does not count towards the first
    // run.
    PumpUntilIdle();
    HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < kItems; ++i) {
        const std::wstring text = L"Command number " + std::to_wstring(i + 1);
        ::AppendMenuW(menu, MF_STRING, 1000 + i, text.c_str());
    }
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        g_menuIdle = 0;
        g_menuStart = Now();
        ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, 40, 40, 0, owner, nullptr);
        // A run in which no idle message arrived is dropped, so fewer than kRuns times may come
        // back.
        if (g_menuIdle > 0) {
            times.push_back(g_menuIdle - g_menuStart);
        }
        PumpUntilIdle();
    }
    ::DestroyMenu(menu);
    ::DestroyWindow(owner);
    return times;
}

// The bar is built and filled once, outside the clock, just as the Win32 menu is; the runs time
// only the showing.
std::vector<double> MeasurePopupAt(CBarsHostFrame* host)
{
    CUTKPopupBar* popup = CUTKPopupBar::CreatePopupBar(nullptr);
    popup->SetOwnerWindow(host);
    for (int i = 0; i < kItems; ++i) {
        const std::wstring text = L"Command number " + std::to_wstring(i + 1);
        if (CUTKControl* control = popup->GetControls()->Add(1, 1000 + i, L"", -1, FALSE)) {
            control->SetCaption(text.c_str());
        }
    }
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        // A failed popup ends the series, and Report copes with a short one.
        if (!popup->PopupAt(40, 40)) {
            break;
        }
        // Paints at once; the pump after it handles whatever else the popup has queued.
        popup->UpdateWindow();
        PumpUntilIdle();
        times.push_back(Now() - start);
        // Ends the tracking after the time is kept, so that the next run starts from a closed
        // popup.
        popup->SetTrackingMode(FALSE, TRUE, FALSE);
        PumpUntilIdle();
    }
    popup->InternalRelease();
    return times;
}

std::vector<double> MeasureHost()
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        // The clock starts before the constructor, so building the frame object counts as well.
        const double start = Now();
        auto* host = new CBarsHostFrame;
        if (!host->CreateHost(RECT{0, 0, 560, 300})) {
            // ShowTimeAndDestroy deletes the frame in a successful run; a failed one never gets
            // there and is deleted here.
            delete host;
            break;
        }
        ShowTimeAndDestroy(host, start, times);
    }
    return times;
}

class BaselineFrame : public CFrameWnd {
public:
    // Keeps the frame from deleting itself when its window is destroyed, since MeasureBaseline
    // deletes it afterwards.
    void PostNcDestroy() override {}
    CToolBar m_toolBar;
};

std::vector<double> MeasureBaseline()
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        auto* frame = new BaselineFrame;
        // The order matters: the toolbar needs the frame's window as its parent. Resource 128 has
        // to exist both as a menu and as a toolbar.
        if (!frame->Create(nullptr, L"Baseline", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(0, 0, 560, 300), nullptr, MAKEINTRESOURCEW(128)) ||
            !frame->m_toolBar.Create(frame) || !frame->m_toolBar.LoadToolBar(128)) {
            delete frame;
            break;
        }
        // From here to the end of the run the steps match ShowTimeAndDestroy, plus the layout that
        // places the toolbar; keep the two alike, or the ratio compares different work.
        frame->RecalcLayout();
        frame->ShowWindow(SW_SHOWNA);
        frame->UpdateWindow();
        PumpUntilIdle();
        times.push_back(Now() - start);
        frame->DestroyWindow();
        delete frame;
        PumpUntilIdle();
    }
    return times;
}

void Report(const char* what, const std::vector<double>& ours, const char* baselineName,
            const std::vector<double>& baseline)
{
    // Median reads the entry at size / 2 - 1, which does not exist for zero or one run.
    if (ours.size() < 2 || baseline.size() < 2) {
        std::printf("%s: not measured (%zu and %zu runs)\n", what, ours.size(), baseline.size());
        return;
    }
    const double a = Median(ours);
    const double b = Median(baseline);
    // The ratio is ours to the baseline: 1500 us against 1000 us prints 1.50, so above 1 means
    // slower than Win32.
    std::printf("%s: median %.0f us over %zu runs; %s median %.0f us; ratio %.2f\n", what, a,
                ours.size(), baselineName, b, a / b);
}

} // namespace

int wmain()
{
    UTKInstallCommandBars();
    auto* host = new CBarsHostFrame;
    if (!host->CreateHost(RECT{300, 300, 700, 500}, FALSE, FALSE)) {
        std::printf("bars bench: no host frame\n");
        return 1;
    }
    host->ShowWindow(SW_SHOW);
    host->SetForegroundWindow();
    // The host must be painted and idle before the first popup is timed.
    PumpUntilIdle();
    const std::vector<double> popup = MeasurePopupAt(host);
    host->DestroyWindow();
    // Destroying the window does not free this frame, so it is deleted by hand, and only after
    // MeasurePopupAt has released the popup it owned.
    delete host;
    PumpUntilIdle();
    const std::vector<double> menu = MeasureTrackPopupMenu();
    Report("50-item popup, PopupAt to painted and idle", popup,
           "Win32 TrackPopupMenu to WM_ENTERIDLE", menu);
    const std::vector<double> frames = MeasureHost();
    const std::vector<double> baseline = MeasureBaseline();
    Report("host frame, creation to menu bar and toolbar painted", frames,
           "Win32 menu with the framework's CToolBar", baseline);
    return 0;
}
