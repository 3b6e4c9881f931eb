// The ribbon's popup bars and groups scrolling. Window-free: where the tab popup of a
// minimised ribbon goes at the work area's edges. On a plain window: the press-and-hold loop's
// steps (one at once, one per tick, the first period 4/5 of the double-click time and the
// next a tenth of it), how it ends (the button up, the button hidden, the capture taken, the
// window destroyed, a quit message) and that it gives up the capture and its timer every time.
#include "toolkit/ribbon/CUTKRibbonPopupBars.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/ribbon/GroupsScrollHold.h"

#include <functional>

namespace {

struct PlaceCase {
    const char* what;
    RECT ribbon;
    RECT exclude;
    RECT work;
    int height;
    RECT expected;
};

TEST(RibbonTabPopupPlacement, StaysInsideTheWorkArea)
{
    const RECT work{0, 0, 1024, 740};
    const PlaceCase cases[] = {
        {"inside: below the tab, as wide as the ribbon", {100, 50, 700, 200}, {140, 80, 190, 103},
         work, 93, {100, 103, 700, 196}},
        {"left of the work area: starts at its edge, narrowed as much", {-60, 50, 540, 200},
         {10, 80, 60, 103}, work, 93, {0, 103, 540, 196}},
        {"past the right edge: ends 4 pixels before it", {500, 50, 1100, 200},
         {540, 80, 590, 103}, work, 93, {500, 103, 1020, 196}},
        {"both edges", {-100, 50, 1200, 200}, {10, 80, 60, 103}, work, 93, {0, 103, 1020, 196}},
        {"no room below: above the exclude rectangle", {100, 600, 700, 740},
         {140, 640, 190, 663}, work, 93, {100, 547, 700, 640}},
        {"wholly past the right edge: no width, never less", {1100, 50, 1500, 200},
         {1140, 80, 1190, 103}, work, 93, {1100, 103, 1100, 196}},
        {"a work area that does not start at 0", {100, 50, 700, 200}, {140, 80, 190, 103},
         {300, 0, 1324, 740}, 93, {300, 103, 700, 196}},
    };
    for (const PlaceCase& c : cases) {
        const CRect placed =
            CUTKRibbonTabPopupToolBar::PlacePopup(c.ribbon, c.exclude, c.work, c.height);
        EXPECT_EQ(placed, CRect(c.expected)) << c.what;
        EXPECT_GE(placed.Width(), 0) << c.what;
    }
}

// A window for the loop, with a button the sink can hide.
class HoldWindow {
public:
    HoldWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"RibbonHoldTestWindow";
        ::RegisterClassW(&wc);
        window = ::CreateWindowExW(0, wc.lpszClassName, L"hold", WS_POPUP | WS_VISIBLE, 10, 10,
                                   200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~HoldWindow()
    {
        if (::IsWindow(window)) {
            ::DestroyWindow(window);
        }
    }
    HoldWindow(const HoldWindow&) = delete;
    HoldWindow& operator=(const HoldWindow&) = delete;
    HWND window = nullptr;
};

class CountingSink final : public IGroupsScrollSink {
public:
    void ScrollStep() override
    {
        ++steps;
        if (onStep) {
            onStep(steps);
        }
    }
    bool IsButtonShown() override { return shown; }

    int steps = 0;
    bool shown = true;
    std::function<void(int)> onStep;
};

// A double-click time so long that no real tick comes while a test runs: the ticks are the
// test's own posted ones.
constexpr UINT kLongDoubleClick = 500000;

void PostTicks(HWND window, int count)
{
    for (int i = 0; i < count; ++i) {
        ::PostMessageW(window, WM_TIMER, GroupsScrollHold::kTimerId, 0);
    }
}

TEST(RibbonGroupsScrollHold, StepsOnceAtOnceThenOncePerTickUntilTheButtonComesUp)
{
    struct HoldCase {
        int ticks;
        int otherTimers;  // timers of other ids, dispatched, not counted
    };
    const HoldCase cases[] = {{0, 0}, {1, 0}, {5, 2}};
    for (const HoldCase& c : cases) {
        HoldWindow host;
        ASSERT_NE(host.window, nullptr);
        CountingSink sink;
        sink.onStep = [&](int step) {
            if (step == 1) {
                PostTicks(host.window, c.ticks);
                for (int i = 0; i < c.otherTimers; ++i) {
                    ::PostMessageW(host.window, WM_TIMER, 4242, 0);
                }
                ::PostMessageW(host.window, WM_LBUTTONUP, 0, 0);
            }
        };
        const GroupsScrollHold::Result result =
            GroupsScrollHold::Run(host.window, kLongDoubleClick, sink);
        EXPECT_EQ(result.end, ModalLoopEnd::ended);
        EXPECT_EQ(sink.steps, 1 + c.ticks) << c.ticks << " ticks";
        EXPECT_EQ(result.steps, sink.steps);
        EXPECT_EQ(result.firstPeriod, kLongDoubleClick * 4 / 5);
        EXPECT_EQ(result.repeatPeriod, c.ticks > 0 ? kLongDoubleClick / 10 : 0u);
        // Capture and timer are given up: a timer still set would be killed here.
        EXPECT_NE(::GetCapture(), host.window);
        EXPECT_FALSE(::KillTimer(host.window, GroupsScrollHold::kTimerId));
    }
}

TEST(RibbonGroupsScrollHold, TheSystemDoubleClickTimeGivesFourHundredThenFifty)
{
    EXPECT_EQ(GroupsScrollHold::FirstPeriod(500), 400u);
    EXPECT_EQ(GroupsScrollHold::RepeatPeriod(500), 50u);
}

TEST(RibbonGroupsScrollHold, EveryOtherWayOutAlsoGivesUpCaptureAndTimer)
{
    enum class Way { hiddenAtFirstStep, hiddenAfterTicks, captureTaken, windowDestroyed, quit };
    struct EndCase {
        Way way;
        int expectedSteps;
        ModalLoopEnd expectedEnd;
    };
    const EndCase cases[] = {
        {Way::hiddenAtFirstStep, 1, ModalLoopEnd::captureLost},
        {Way::hiddenAfterTicks, 3, ModalLoopEnd::captureLost},
        {Way::captureTaken, 1, ModalLoopEnd::captureLost},
        {Way::windowDestroyed, 1, ModalLoopEnd::captureLost},
        {Way::quit, 1, ModalLoopEnd::quit},
    };
    for (const EndCase& c : cases) {
        HoldWindow host;
        HoldWindow other;
        CountingSink sink;
        sink.onStep = [&](int step) {
            switch (c.way) {
            case Way::hiddenAtFirstStep:
                sink.shown = false;
                break;
            case Way::hiddenAfterTicks:
                if (step == 1) {
                    PostTicks(host.window, 5);
                } else if (step == 3) {
                    // The layout hid the button at the end of the groups.
                    sink.shown = false;
                }
                break;
            case Way::captureTaken:
                ::PostMessageW(host.window, WM_NULL, 0, 0);
                break;
            case Way::windowDestroyed:
                ::PostMessageW(host.window, WM_CLOSE, 0, 0);
                break;
            case Way::quit:
                ::PostQuitMessage(7);
                break;
            }
        };
        if (c.way == Way::captureTaken) {
            // Another window takes the mouse while the loop waits.
            ::SetTimer(other.window, 1, 1, [](HWND w, UINT, UINT_PTR id, DWORD) {
                ::KillTimer(w, id);
                ::SetCapture(w);
            });
        }
        const GroupsScrollHold::Result result =
            GroupsScrollHold::Run(host.window, kLongDoubleClick, sink);
        EXPECT_EQ(sink.steps, c.expectedSteps) << static_cast<int>(c.way);
        EXPECT_EQ(result.end, c.expectedEnd) << static_cast<int>(c.way);
        EXPECT_NE(::GetCapture(), host.window);
        if (::IsWindow(host.window)) {
            EXPECT_FALSE(::KillTimer(host.window, GroupsScrollHold::kTimerId));
        }
        if (c.way == Way::quit) {
            // The quit is left for the thread's own loop.
            MSG msg;
            ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
            EXPECT_EQ(msg.wParam, 7u);
        }
        ::ReleaseCapture();
    }
}

}  // namespace
