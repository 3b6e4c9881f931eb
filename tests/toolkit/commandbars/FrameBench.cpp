// Figures of the frame integration (a benchmark program, not a test): a frame built through the
// player's sequence (InitCommandBars, SetMenu, Add with LoadToolBar, the dialog bar when there
// is one) from creation until all its bars are painted and the queue is idle, beside a
// framework frame with the Win32 menu, the framework's CToolBar and a child dialog. Medians.
// The floor beside them: a framework frame making the same windows as ours once it is painted
// (nesting, places, styles and ids; the panel as the dialog it is, the view as a static, every
// other window of a class that only fills its background), with no layout pass: the least
// the framework frame pays for those windows.
#include "tests/toolkit/commandbars/BarsBenchClock.h"
#include "tests/toolkit/commandbars/BarsFrameHost.h"

#include "platform/framework/frame/CToolBar.h"
#include "platform/framework/window/CDialog.h"
#include "toolkit/commandbars/ControlSiteBridge.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 20;

using barsbench::Median;
using barsbench::Now;
using barsbench::PumpUntilIdle;
using barsbench::ShowTimeAndDestroy;

std::vector<double> MeasurePlayerSequence()
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        auto* frame = new CBarsManagedFrame;
        CBarsManagedFrame::Options options;
        options.secondToolBar = FALSE;
        options.dialogBar = TRUE;
        if (!frame->CreateHost(RECT{0, 0, 640, 420}, options)) {
            frame->DestroyWindow();
            delete frame;
            break;
        }
        ShowTimeAndDestroy(frame, start, times, [frame] {
            frame->Idle();
            PumpUntilIdle();
        });
    }
    return times;
}

class BaselineFrame : public CFrameWnd {
public:
    void PostNcDestroy() override {}
    CToolBar m_toolBar;
    CDialog m_panel;
};

// One window of the painted frame: its parent's index (-1: the frame), place in the parent's
// client area, styles and id, and whether it is the view or the panel (whose controls come
// with its template and are not listed).
struct WindowRecord {
    int parent;
    CRect rect;
    DWORD style;
    DWORD exStyle;
    UINT id;
    bool view;
    bool panel;
};

void RecordChildren(CBarsManagedFrame* frame, HWND parent, int parentIndex,
                    std::vector<WindowRecord>& records)
{
    for (HWND child = ::GetTopWindow(parent); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rect;
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
        WindowRecord record{parentIndex,
                            rect,
                            static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)),
                            static_cast<DWORD>(::GetWindowLongW(child, GWL_EXSTYLE)),
                            static_cast<UINT>(::GetDlgCtrlID(child)),
                            child == frame->m_view.GetSafeHwnd(),
                            child == frame->m_panel.GetSafeHwnd()};
        records.push_back(record);
        if (!record.panel) {
            RecordChildren(frame, child, static_cast<int>(records.size()) - 1, records);
        }
    }
}

constexpr wchar_t kPlainClass[] = L"OrvaneFrameBenchPlain";

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        return 1;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hwnd, &paint);
        ::FillRect(dc, &paint.rcPaint, ::GetSysColorBrush(COLOR_BTNFACE));
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

class FloorFrame : public CFrameWnd {
public:
    void PostNcDestroy() override {}
    CDialog m_panel;
};

std::vector<double> MeasureFloor(const CRect& frameRect, const std::vector<WindowRecord>& records)
{
    WNDCLASSW plain = {};
    plain.lpfnWndProc = PlainWindowProc;
    plain.hInstance = ::GetModuleHandleW(nullptr);
    plain.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    plain.lpszClassName = kPlainClass;
    ::RegisterClassW(&plain);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        auto* frame = new FloorFrame;
        bool made = frame->Create(nullptr, L"Floor",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                  frameRect, nullptr, nullptr) != FALSE;
        std::vector<HWND> windows;
        for (const WindowRecord& record : records) {
            if (!made) {
                break;
            }
            HWND parent = record.parent < 0 ? frame->GetSafeHwnd()
                                            : windows[static_cast<size_t>(record.parent)];
            HWND window = nullptr;
            if (record.panel) {
                made = frame->m_panel.Create(130, CWnd::FromHandle(parent)) != FALSE;
                window = frame->m_panel.GetSafeHwnd();
                if (made) {
                    ::SetWindowPos(window, nullptr, record.rect.left, record.rect.top,
                                   record.rect.Width(), record.rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
                }
            } else {
                window = ::CreateWindowExW(
                    record.exStyle, record.view ? L"STATIC" : kPlainClass, L"", record.style,
                    record.rect.left, record.rect.top, record.rect.Width(), record.rect.Height(),
                    parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(record.id)),
                    ::GetModuleHandleW(nullptr), nullptr);
                made = window != nullptr;
            }
            windows.push_back(window);
        }
        if (!made) {
            frame->DestroyWindow();
            delete frame;
            break;
        }
        ShowTimeAndDestroy(frame, start, times);
    }
    return times;
}

std::vector<double> MeasureBaseline()
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        auto* frame = new BaselineFrame;
        if (!frame->Create(nullptr, L"Baseline", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(0, 0, 640, 420), nullptr, MAKEINTRESOURCEW(128)) ||
            !frame->m_toolBar.Create(frame) || !frame->m_toolBar.LoadToolBar(128) ||
            !frame->m_panel.Create(130, frame)) {
            frame->DestroyWindow();
            delete frame;
            break;
        }
        CRect client;
        frame->GetClientRect(&client);
        CRect panel;
        frame->m_panel.GetWindowRect(&panel);
        frame->m_panel.SetWindowPos(nullptr, 0, client.bottom - panel.Height(), client.Width(),
                                    panel.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        frame->m_panel.ShowWindow(SW_SHOWNA);
        frame->RecalcLayout();
        ShowTimeAndDestroy(frame, start, times);
    }
    return times;
}

void Report(const char* what, const std::vector<double>& ours, const char* baselineName,
            const std::vector<double>& baseline)
{
    if (ours.size() < 2 || baseline.size() < 2) {
        std::printf("%s: not measured (%zu and %zu runs)\n", what, ours.size(), baseline.size());
        return;
    }
    const double a = Median(ours);
    const double b = Median(baseline);
    std::printf("%s: median %.0f us over %zu runs; %s median %.0f us; ratio %.2f\n", what, a,
                ours.size(), baselineName, b, a / b);
}

} // namespace

int wmain()
{
    UTKInstallCommandBars();
    // One run of each first, so that classes, fonts and themes are loaded before timing; the
    // floor takes the windows of a frame made as the measured ones are.
    CRect frameRect;
    std::vector<WindowRecord> records;
    {
        CBarsManagedFrame warm;
        CBarsManagedFrame::Options options;
        options.secondToolBar = FALSE;
        options.dialogBar = TRUE;
        if (warm.CreateHost(RECT{0, 0, 640, 420}, options)) {
            warm.ShowWindow(SW_SHOWNA);
            warm.UpdateWindow();
            PumpUntilIdle();
            warm.Idle();
            PumpUntilIdle();
            warm.GetWindowRect(&frameRect);
            RecordChildren(&warm, warm.GetSafeHwnd(), -1, records);
        }
        if (warm.GetSafeHwnd() != nullptr) {
            warm.DestroyWindow();
        }
        PumpUntilIdle();
    }
    const std::vector<double> ours = MeasurePlayerSequence();
    const std::vector<double> baseline = MeasureBaseline();
    const std::vector<double> floor = MeasureFloor(frameRect, records);
    Report("frame through the player's sequence, creation to all bars painted", ours,
           "framework frame with the Win32 menu, CToolBar and a child dialog", baseline);
    std::printf("the floor, a framework frame making the same %zu windows (the panel's controls "
                "besides):\n",
                records.size());
    Report("  framework frame with the same windows", floor,
           "framework frame with the Win32 menu, CToolBar and a child dialog", baseline);
    return 0;
}
