// A 12-tab strip on a real window driven by real X input: the driver script
// (tab_real_input.sh) moves the pointer, presses buttons and keys with xdotool when asked.
// The process asks by writing one line to "request" in ORVANE_XINPUT_DIR and waits, pumping
// its messages, until the script answers with "done". Without the script the tests skip.
#include "tests/toolkit/dockingpane/XInputDriver.h"

#include "tests/toolkit/tabmanager/TabHost.h"
#include "toolkit/tabmanager/CUTKTabManagerNavigateButton.h"
#include "toolkit/tabmanager/CUTKTabManagerNavigateButtons.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using orvane::test::TabHost;

namespace {

// The window is a WS_POPUP without a border, so this is both its place on the screen and, from
// 0,0, its client area. LayOut gets the same width and height.
constexpr int kLeft = 120;
constexpr int kTop = 140;
constexpr int kWidth = 400;
constexpr int kHeight = 60;
constexpr UINT_PTR kDeleteTimer = 5;

// Adds the kernel and user time the calling thread has used so far, in units of 100 ns. The
// strip's messages are handled on the thread that runs the test, so the difference of two calls is
// the work done between them; time spent blocked in a wait adds nothing.
ULONGLONG ThreadCpu100ns()
{
    FILETIME created;
    FILETIME exited;
    FILETIME kernel;
    FILETIME user;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    auto value = [](const FILETIME& t) {
        // The high half must be widened before the shift. High 1 and low 0 give 4294967296.
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return value(kernel) + value(user);
}

// The strip's host on a real top-level window: paints the strip, passes presses and moves
// to the manager, and may delete the pressed tab from a timer while the press is held.
class RealStrip : public TabHost {
public:
    // Makes the window first, then fills the strip with twelve tabs, T0 to T11, and selects the
    // first. At the default length they need 12 * 50 = 600 pixels in a window of 400, so the tests
    // aim at no tab beyond index 6.
    explicit RealStrip(int tabLength = 50)
    {
        // The style has no CS_DBLCLKS, so a second press soon after the first also arrives as
        // WM_LBUTTONDOWN and is counted. Later strips in the same process register the name again;
        // that call fails and the class already registered serves them.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &RealStrip::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"OrvaneTabRealInput";
        ::RegisterClassW(&wc);
        m_hwnd = ::CreateWindowExW(WS_EX_TOPMOST, L"OrvaneTabRealInput", L"Tab strip",
                                   WS_POPUP | WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr,
                                   nullptr, wc.hInstance, this);
        ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        UseFixedLengths();
        for (int i = 0; i < 12; ++i) {
            wchar_t caption[16];
            swprintf(caption, 16, L"T%d", i);
            AddSized(tabLength, caption);
        }
        LayOut(CRect(0, 0, kWidth, kHeight));
        SetCurSel(0);
        ::SetForegroundWindow(m_hwnd);
        ::UpdateWindow(m_hwnd);
        // Lets the activation and first paint go through before a test asks the driver to aim at
        // the window.
        Pump(200);
    }
    // The window goes first, while the object that Proc finds through GWLP_USERDATA is still
    // whole. The pump then clears what is left in the thread's queue before the next strip appears
    // at the same place.
    ~RealStrip() override
    {
        ::DestroyWindow(m_hwnd);
        Pump(50);
    }

    // Turns the manager's redraw request into a later WM_PAINT. A null rect invalidates the whole
    // client area. m_hwnd is null until the constructor has made the window, and InvalidateRect
    // with a null window would repaint all windows on the desktop.
    void RedrawControl(const RECT* rect, BOOL leaving) override
    {
        TabHost::RedrawControl(rect, leaving);
        if (m_hwnd != nullptr) {
            ::InvalidateRect(m_hwnd, rect, FALSE);
        }
    }

    HWND hwnd() const { return m_hwnd; }
    CPoint Screen(CPoint client) const
    {
        ::ClientToScreen(m_hwnd, &client);
        return client;
    }
    // Gives the place of the tab at the time of the call. After a swap, scroll or deletion the
    // same index may lie elsewhere, so ask again rather than keep the point.
    CPoint TabCentre(int index) const { return Screen(GetItem(index)->GetRect().CenterPoint()); }

    // Handles messages for about ms milliseconds, waiting for input rather than spinning.
    static void Pump(DWORD ms)
    {
        const ULONGLONG end = ::GetTickCount64() + ms;
        for (;;) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // The quit message has been taken off the queue, so it is posted again for the
                // loop outside, and the pump ends before its time.
                if (msg.message == WM_QUIT) {
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                    return;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            // The clock is read after the queue is empty, so even Pump(0) handles what is waiting.
            // Returning at now >= end also keeps end - now below from wrapping round.
            const ULONGLONG now = ::GetTickCount64();
            if (now >= end) {
                return;
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now),
                                        QS_ALLINPUT);
        }
    }

    // Asks the driver for one action and handles messages until it has been done.
    bool Drive(const std::string& action)
    {
        // Pump is handed over as the way to wait, so presses, moves and timers reach the strip
        // while the action is still going on.
        return orvane::test::DriveXInput(action, [](DWORD ms) { Pump(ms); }, 150);
    }

    // Index of the tab to delete while it is pressed; a negative value starts no timer.
    int m_deleteOnPress = -1;
    // Counts each left press the window gets, whether or not it hits a tab.
    int m_presses = 0;
    bool m_deleted = false;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<RealStrip*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // Messages sent during CreateWindowExW arrive before the pointer is stored, so they get
        // default handling.
        if (self == nullptr) {
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        }
        // The casts keep the sign. With the mouse captured, a point 10 pixels left of the window
        // comes as 0xFFF6 and must be read as -10, not 65526.
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        switch (message) {
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming and
        // the pump would be busy until its deadline.
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(hwnd, &ps);
            CDC cdc;
            cdc.Attach(dc);
            self->m_paint->DrawTabControl(self, &cdc, self->m_bounds);
            // The DC belongs to BeginPaint and goes back through EndPaint, so the CDC has to let
            // go of it first.
            cdc.Detach();
            ::EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_MOUSEMOVE:
            self->PerformMouseMove(hwnd, point);
            return 0;
        case WM_LBUTTONDOWN:
            ++self->m_presses;
            // Started before PerformClick, so the 150 ms run from the press however long the click
            // takes to handle.
            if (self->m_deleteOnPress >= 0) {
                ::SetTimer(hwnd, kDeleteTimer, 150, nullptr);
            }
            self->PerformClick(hwnd, point);
            return 0;
        case WM_TIMER:
            // SetTimer repeats until killed, so the timer is stopped on its first tick: one press
            // deletes at most one tab.
            if (wParam == kDeleteTimer) {
                ::KillTimer(hwnd, kDeleteTimer);
                // Deletes only while that very tab is still pressed. If the button is already up,
                // or another tab was pressed, nothing happens and m_deleted stays false.
                if (self->GetPressedItem() != nullptr &&
                    self->FindIndex(self->GetPressedItem()) == self->m_deleteOnPress) {
                    self->m_deleted = self->DeleteItem(self->m_deleteOnPress) != FALSE;
                }
                return 0;
            }
            break;
        default:
            break;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND m_hwnd = nullptr;
};

// Formats a point as the request line wants it: (145, 170) becomes "145 170".
std::string Xy(CPoint p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// This is a macro because GTEST_SKIP returns from the function it stands in. It has to come in the
// test body, before the strip is made, so that no window shows up in a skipped run.
#define REQUIRE_DRIVER()                                                                      \
    if (orvane::test::XInputDir().empty()) {                                                  \
        GTEST_SKIP() << "run through tab_real_input.sh (xdotool)";                            \
    }

}  // namespace

TEST(TabRealInput, ClickSelectsTheTab)
{
    REQUIRE_DRIVER();
    RealStrip strip;
    strip.SetAllowReorder(FALSE);
    // Starting from tab 0, each click goes to a tab that is not selected yet, so a click without
    // effect fails the check.
    for (int index : {3, 1, 5}) {
        ASSERT_TRUE(strip.Drive("click " + Xy(strip.TabCentre(index))));
        EXPECT_EQ(strip.GetCurSel(), index);
    }
    EXPECT_EQ(strip.m_presses, 3);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(TabRealInput, DragReordersStepByStepWithOneReport)
{
    REQUIRE_DRIVER();
    RealStrip strip;
    CUTKTabManagerItem* dragged = strip.GetItem(1);
    const CPoint from = strip.TabCentre(1);
    // Both points are taken before the drag, so this is where tab 4 lay before the others moved.
    const CPoint to = strip.TabCentre(4);
    // Eight small moves: the tab passes its neighbours one at a time.
    ASSERT_TRUE(strip.Drive("drag " + Xy(from) + " " + Xy(to) + " 8"));
    EXPECT_EQ(strip.FindIndex(dragged), 4);
    ASSERT_EQ(strip.m_swaps.size(), 3u) << "one swap per neighbour passed";
    for (const auto& swap : strip.m_swaps) {
        EXPECT_EQ(swap.first, dragged);
    }
    ASSERT_EQ(strip.m_reorders.size(), 1u);
    // The one report spans the whole drag, from the first index to the last, rather than 1 to 2, 2
    // to 3 and 3 to 4.
    EXPECT_EQ(strip.m_reorders[0], std::make_pair(1, 4));
    EXPECT_EQ(strip.GetSelectedItem(), dragged);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(TabRealInput, EscapeOrRightClickCancelsTheDrag)
{
    REQUIRE_DRIVER();
    for (const char* ending : {"escape", "right"}) {
        // Each ending gets a new strip, so swaps made in the first round do not count in the
        // second.
        RealStrip strip;
        CUTKTabManagerItem* dragged = strip.GetItem(2);
        ASSERT_TRUE(strip.Drive(std::string("dragcancel ") + Xy(strip.TabCentre(2)) + " " +
                                Xy(strip.TabCentre(3)) + " " + ending));
        EXPECT_TRUE(strip.m_reorders.empty()) << ending;
        EXPECT_EQ(::GetCapture(), nullptr) << ending;
        // Moves after the cancel reorder nothing more.
        EXPECT_LE(strip.FindIndex(dragged), 3) << ending;
        // Counted after the cancel: a swap made on the way to tab 3 may stand, but the next move
        // must add none.
        const size_t swaps = strip.m_swaps.size();
        ASSERT_TRUE(strip.Drive("move " + Xy(strip.TabCentre(6))));
        EXPECT_EQ(strip.m_swaps.size(), swaps) << ending;
    }
}

TEST(TabRealInput, HoldingTheRightArrowScrollsInTicksWithoutSpinning)
{
    REQUIRE_DRIVER();
    // Tabs long enough that the hold never reaches the strip's end.
    RealStrip strip(150);
    CUTKTabManagerNavigateButton* right = strip.FindNavigateButton(1);
    ASSERT_NE(right, nullptr);
    ASSERT_FALSE(right->GetRect().IsRectEmpty()) << "1800 pixels of tabs in 400";
    EXPECT_EQ(strip.GetScrollOffset(), 0);
    const CPoint at = strip.Screen(right->GetRect().CenterPoint());
    const ULONGLONG cpuBefore = ThreadCpu100ns();
    const ULONGLONG wallBefore = ::GetTickCount64();
    ASSERT_TRUE(strip.Drive("hold " + Xy(at) + " 300"));
    // Milliseconds to units of 100 ns, to match the thread times: 300 ms become 3000000.
    const ULONGLONG wall = (::GetTickCount64() - wallBefore) * 10000;
    const ULONGLONG cpu = ThreadCpu100ns() - cpuBefore;
    const int offset = strip.GetScrollOffset();
    EXPECT_LT(offset, 0) << "the hold scrolled";
    EXPECT_EQ(offset % 20, 0) << "20 pixels per tick";
    // Scrolling right makes the offset negative, and the end of the strip lies at -1800 + 400 =
    // -1400. Stopping there could cut the last step short and hide a wrong step size.
    EXPECT_GT(offset, -1800 + kWidth) << "the end of the strip was not reached";
    // The thread may use at most a quarter of the elapsed time, 75 ms of 300. A loop that polls
    // during the hold would use nearly all of it.
    EXPECT_LT(cpu, wall / 4) << "cpu " << cpu / 10000 << " ms of " << wall / 10000 << " ms";
    EXPECT_EQ(::GetCapture(), nullptr);
    printf("hold: offset %d, thread cpu %llu ms of %llu ms\n", offset,
           static_cast<unsigned long long>(cpu / 10000),
           static_cast<unsigned long long>(wall / 10000));
}

TEST(TabRealInput, TimerDeletingThePressedTabLeavesTheManagerConsistent)
{
    REQUIRE_DRIVER();
    RealStrip strip;
    strip.SetAllowReorder(FALSE);
    // With selection left to the release, tab 0 is still the selected one when the timer deletes
    // tab 3, which is why the current selection is expected to stay 0.
    strip.m_paint->m_bSelectOnButtonDown = FALSE;
    strip.m_deleteOnPress = 3;
    const int clicks = strip.m_clicks;
    // The hold of 500 ms is well past the 150 ms of the timer, so the deletion falls inside the
    // press.
    ASSERT_TRUE(strip.Drive("hold " + Xy(strip.TabCentre(3)) + " 500"));
    EXPECT_TRUE(strip.m_deleted) << "the timer ran while the press was held";
    EXPECT_EQ(strip.GetItemCount(), 11);
    EXPECT_EQ(strip.GetPressedItem(), nullptr);
    EXPECT_EQ(strip.GetCurSel(), 0);
    EXPECT_EQ(strip.m_clicks, clicks) << "the deleted tab is not clicked";
    EXPECT_EQ(::GetCapture(), nullptr);
    // The strip still works: the next click selects.
    strip.m_deleteOnPress = -1;
    // Tab 2 lies before the deleted one, so its index has not shifted.
    ASSERT_TRUE(strip.Drive("click " + Xy(strip.TabCentre(2))));
    EXPECT_EQ(strip.GetCurSel(), 2);
}
