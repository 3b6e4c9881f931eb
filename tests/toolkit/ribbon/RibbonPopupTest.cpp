// The ribbon's popup bars and groups scrolling. Window-free: where the tab popup of a
// minimised ribbon goes at the work area's edges. On a plain window: the press-and-hold loop's
// steps (one at once, one per tick, the first period 4/5 of the double-click time and the
// next a tenth of it), how it ends (the button up, the button hidden, the capture taken, the
// window destroyed, a quit message) and that it gives up the capture and its timer every time.
// By real input (the pointer is the display's, so the test runs in a desktop lane): a scroll
// button of a popup held with the left button scrolls until the button comes up or is hidden.
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"

#include "tests/toolkit/commandbars/FrameLoop.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/GroupsScrollHold.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// A named callback, not a lambda: the 32-bit build needs the system's calling convention.
void CALLBACK TakeCaptureOnce(HWND window, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(window, id);
    ::SetCapture(window);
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
            ::SetTimer(other.window, 1, 1, TakeCaptureOnce);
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

// A ribbon whose groups row is 93 pixels high, as the host's is.
class FixedRibbon : public CUTKRibbonBar {
public:
    int GetGroupsFullHeight() const override { return 93; }
};

TEST(RibbonGroupPopup, ShowsACopyOfTheGroupAtFullSizeSevenPixelsLowerThanTheRow)
{
    auto* ribbon = new FixedRibbon;
    auto* group = new CUTKRibbonGroup;
    group->SetRibbonBar(ribbon);
    group->SetOwnerBar(ribbon);
    group->SetCaption(L"Clipboard");
    group->OnAdded();
    for (int id : {501, 502, 503}) {
        CUTKControl* control = group->Add(utkControlButton, id);
        ASSERT_NE(control, nullptr);
        control->SetCaption(id == 501 ? L"Paste" : id == 502 ? L"Cut" : L"Copy");
    }
    auto* popup = new CUTKRibbonGroupPopupToolBar(group);
    ASSERT_NE(popup->GetGroup(), nullptr);
    EXPECT_NE(popup->GetGroup(), group);
    EXPECT_EQ(popup->GetSourceGroup(), group);
    ASSERT_TRUE(popup->PopupAt(100, 100));
    CRect rc;
    popup->GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 93 - CUTKRibbonGroupPopupToolBar::kHeightReduction);

    // The copy's controls live in the popup, all shown: the copy is never collapsed.
    CUTKRibbonGroup* copy = popup->GetGroup();
    EXPECT_FALSE(copy->IsCollapsed());
    ASSERT_EQ(copy->GetCount(), 3);
    for (int i = 0; i < copy->GetCount(); ++i) {
        CUTKControl* control = copy->GetAt(i);
        EXPECT_NE(control, group->GetAt(i));
        EXPECT_EQ(CUTKCommandBar::FromSite(control->GetParentSite()), popup);
        EXPECT_EQ(control->GetID(), group->GetAt(i)->GetID());
        EXPECT_TRUE(control->IsVisible()) << i;
    }
    // The source keeps its own controls meanwhile.
    EXPECT_EQ(CUTKCommandBar::FromSite(group->GetAt(0)->GetParentSite()), ribbon);
    EXPECT_EQ(popup->HitTestGroup(copy->GetRect().CenterPoint()), copy);

    popup->SetTrackingMode(FALSE, TRUE, FALSE);
    frametest::Pump();
    popup->InternalRelease();
    group->OnRemoved();
    group->InternalRelease();
    ribbon->InternalRelease();
}

TEST(RibbonTabPopup, ScrollingLeftNeverGoesBelowZero)
{
    auto* ribbon = new FixedRibbon;
    auto* tab = new CUTKRibbonTab;
    tab->SetRibbonBar(ribbon);
    tab->SetParent(ribbon);
    tab->SetCaption(L"&Home");
    auto* popup = new CUTKRibbonTabPopupToolBar(tab);
    ASSERT_NE(popup->GetTab(), nullptr);
    EXPECT_NE(popup->GetTab(), tab);
    EXPECT_EQ(popup->GetTab()->GetParent(), popup);
    EXPECT_EQ(popup->GetRibbonBar(), ribbon);
    // Both scroll buttons stand in the popup's own controls, right then left.
    ASSERT_NE(popup->GetScrollButton(TRUE), nullptr);
    EXPECT_EQ(popup->GetScrollButton(FALSE)->GetIndex() + 1, popup->GetScrollButton(TRUE)->GetIndex());
    EXPECT_EQ(CUTKRibbonScrollableBar::GetScrollableBar(popup),
              static_cast<CUTKRibbonScrollableBar*>(popup));

    const struct {
        BOOL left;
        int offset;
    } steps[] = {{TRUE, 0}, {FALSE, 40}, {TRUE, 0}, {TRUE, 0}};
    for (const auto& step : steps) {
        popup->ScrollGroups(step.left);
        EXPECT_EQ(popup->GetGroupsScrollOffset(), step.offset);
        EXPECT_GE(popup->GetGroupsScrollOffset(), 0);
    }
    popup->InternalRelease();
    tab->OnRemoved();
    tab->InternalRelease();
    ribbon->InternalRelease();
}

// A tab popup without a tab: its groups area and scroll buttons at a fixed place, its steps
// counted (and timed) instead of scrolled, and the right button hidden after a number of steps
// as the layout hides it at the end of the groups.
class CountingTabPopup : public CUTKRibbonTabPopupToolBar {
public:
    CountingTabPopup() : CUTKRibbonTabPopupToolBar(nullptr) {}

    CSize CalcDynamicLayout(int, DWORD) override
    {
        m_rcGroups = CRect(0, 0, 320, 90);
        ShowScrollButtons(TRUE, TRUE);
        return CSize(320, 90);
    }
    CRect CalcPopupRect(CPoint, CSize sz) override { return CRect(CPoint(120, 140), sz); }
    void ScrollGroups(BOOL bScrollLeft) override
    {
        stepTimes.push_back(::GetTickCount());
        if (bScrollLeft) {
            ++leftSteps;
        } else {
            ++rightSteps;
        }
        if (onStep) {
            onStep();
        }
    }

    int leftSteps = 0;
    int rightSteps = 0;
    std::vector<DWORD> stepTimes;
    std::function<void()> onStep;
};

void SendMouse(DWORD flags, POINT pt = POINT{0, 0})
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if ((flags & MOUSEEVENTF_ABSOLUTE) != 0) {
        input.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    ::SendInput(1, &input, sizeof(INPUT));
}

class RibbonScrollHoldInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        popup = new CountingTabPopup;
        ASSERT_TRUE(popup->PopupAt(120, 140));
        frametest::Settle(100);
    }
    void TearDown() override
    {
        if (::GetKeyState(VK_LBUTTON) < 0) {
            SendMouse(MOUSEEVENTF_LEFTUP);
        }
        if (popup->GetTrackingMode() != 0) {
            popup->SetTrackingMode(FALSE, TRUE, FALSE);
        }
        popup->InternalRelease();
        frametest::Pump();
    }
    // Presses the left button over a scroll button; the loop runs inside the pump.
    void PressOn(CUTKControl* button)
    {
        CRect rc = button->GetRect();
        popup->ClientToScreen(&rc);
        const POINT at = rc.CenterPoint();
        ::SetCursorPos(at.x, at.y);
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
        frametest::Settle(60);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
    }
    CountingTabPopup* popup = nullptr;
};

TEST_F(RibbonScrollHoldInput, HoldingScrollsOnceAtOnceThenRepeatsAndReleasingStops)
{
    CUTKControl* left = popup->GetScrollButton(TRUE);
    ASSERT_TRUE(left->IsVisible());
    // The button comes up from inside the loop, after the fifth step.
    popup->onStep = [&] {
        if (popup->leftSteps == 5) {
            SendMouse(MOUSEEVENTF_LEFTUP);
        }
    };
    PressOn(left);
    ASSERT_TRUE(frametest::WaitFor([&] { return popup->leftSteps >= 5; }, 8000));
    frametest::Settle(300);
    EXPECT_EQ(popup->leftSteps, 5);
    EXPECT_EQ(popup->rightSteps, 0);
    // The second step waits for the first period (4/5 of the double-click time), the later
    // ones only a tenth of it: lower bounds only, a loaded machine may be late.
    const UINT doubleClick = ::GetDoubleClickTime();
    ASSERT_EQ(popup->stepTimes.size(), 5u);
    EXPECT_GE(popup->stepTimes[1] - popup->stepTimes[0], doubleClick * 4 / 5 - 20);
    EXPECT_FALSE(left->GetPressed());
    EXPECT_NE(::GetCapture(), popup->GetSafeHwnd());
    EXPECT_FALSE(::KillTimer(popup->GetSafeHwnd(), CUTKRibbonScrollableBar::kScrollTimerId));
}

TEST_F(RibbonScrollHoldInput, AButtonHiddenAtTheEndEndsTheHoldAndLosesItsSelection)
{
    CUTKControl* right = popup->GetScrollButton(FALSE);
    popup->onStep = [&] {
        if (popup->rightSteps == 3) {
            right->SetHideFlags(right->GetHideFlags() | 0x08);
        }
    };
    PressOn(right);
    ASSERT_TRUE(frametest::WaitFor([&] { return popup->rightSteps >= 3; }, 8000));
    frametest::Settle(300);
    // Still held: only the hidden button stopped it.
    EXPECT_LT(::GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(popup->rightSteps, 3);
    EXPECT_EQ(right->GetSelected(), 0);
    EXPECT_FALSE(right->GetPressed());
    EXPECT_NE(::GetCapture(), popup->GetSafeHwnd());
    EXPECT_FALSE(::KillTimer(popup->GetSafeHwnd(), CUTKRibbonScrollableBar::kScrollTimerId));
}

}  // namespace
