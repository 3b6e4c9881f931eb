// Auto-hidden panes in a real frame with a docking manager: the pin moves a pane to a tab on
// its edge's panel and back into its holder; the auto-hide window's slide steps driven by
// WM_TIMER sent directly (its own timers are stopped first, so only the sent ticks count);
// the mouse watch that slides it in and turns it back; a frame resize closes it; layouts with
// auto-hidden panes saved and loaded. Runs themed and classic.
#include "tests/toolkit/dockingpane/DockingXmlDocument.h"
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHideWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using orvane::test::DescribeTree;
using orvane::test::TabbedHostFrame;

namespace {

using orvane::test::ParseXml;
using orvane::test::RootOf;

// The text is copied out before the BSTR is freed, so the caller owns nothing of COM's. A null
// node, a failed call and a null string come back alike as an empty string, so a test that
// compares two results should also check that the text holds something.
std::wstring XmlOf(IXMLDOMNode* node)
{
    BSTR xml = nullptr;
    if (node == nullptr || FAILED(node->get_xml(&xml)) || xml == nullptr) {
        return std::wstring();
    }
    // The length comes from the BSTR's own prefix rather than from a search for the terminating
    // zero.
    std::wstring text(xml, ::SysStringLen(xml));
    ::SysFreeString(xml);
    return text;
}

// Where a window lies in the frame's client area, empty when hidden.
CRect ClientRectOf(CWnd& frame, HWND window)
{
    // A window whose parent is hidden also counts as not visible here, even if its own style says
    // otherwise, and gives the empty rectangle.
    if (window == nullptr || !::IsWindowVisible(window)) {
        return CRect();
    }
    // Both corners are turned from screen into client coordinates in one call, the rectangle being
    // read as two points.
    CRect rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Builds a fresh frame with two docked panes for each test and holds the helpers that press pins
// and send ticks. The helpers look containers and panels up anew on each call, because a pin moves
// a pane to another container and SetLayout can put another layout in place.
class DockingAutoHideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests use the manager
        // and both panes without checking them again.
        ASSERT_TRUE(m_frame.CreateHost(CRect(40, 40, 740, 540)));
        m_manager = m_frame.m_pManager;
        // The player's arrangement: volume and level at the bottom, bookmarks at the right.
        m_bottom = m_manager->CreatePane(4002, CRect(0, 0, 200, 120), 3);
        // The last argument is the side: 0 left, 1 right, 2 top, 3 bottom. The same numbers index
        // the panels and come back from GetAutoHideSide.
        m_right = m_manager->CreatePane(4000, CRect(0, 0, 200, 120), 1);
        ASSERT_NE(m_bottom, nullptr);
        ASSERT_NE(m_right, nullptr);
        m_bottom->SetTitle(L"Volume and level");
        m_right->SetTitle(L"Bookmarks");
        m_manager->ShowPane(m_right, FALSE);
        m_manager->ShowPane(m_bottom, FALSE);
        // The panes get their rectangles here, before a test takes them down as the state to
        // return to.
        m_frame.RecalcLayout();
        m_frame.Pump();
        // Park the cursor outside the frame so the mouse watch sees it away.
        ::SetCursorPos(5, 700);
    }

    // The type is checked before the cast, so a pane without a parent, or with a parent of another
    // kind, gives null instead of a wrongly typed pointer.
    CUTKDockingPaneTabbedContainer* ContainerOf(CUTKDockingPane* pane) const
    {
        CUTKDockingPaneBase* parent = pane->GetContainer();
        return parent != nullptr && parent->GetType() == dockingPaneTypeTabbedContainer
                   ? static_cast<CUTKDockingPaneTabbedContainer*>(parent)
                   : nullptr;
    }

    // Reads the live layout on each call, so after SetLayout it gives the panel of the new layout.
    // The side must be 0 to 3.
    CUTKDockingPaneAutoHidePanel* Panel(int side) const
    {
        return static_cast<CUTKDockingPaneAutoHidePanel*>(m_manager->GetLiveLayout()->m_wndPanels[side]);
    }

    // The pin of the pane's container, clicked.
    void PressPin(CUTKDockingPane* pane)
    {
        CUTKDockingPaneTabbedContainer* container = ContainerOf(pane);
        // A failed assertion leaves only this helper, not the test that called it. Callers
        // therefore check the panel or the pane's state afterwards.
        ASSERT_NE(container, nullptr);
        CUTKDockingPaneCaptionButton* pin =
            container->FindCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide);
        ASSERT_NE(pin, nullptr);
        // The click handler is called directly below, without a mouse message, so nothing else
        // would notice that the user could not have reached the button.
        ASSERT_TRUE(container->IsCaptionButtonVisible(pin));
        // The same call works both ways: it hides a docked pane on its edge and docks a slid-out
        // one.
        container->OnCaptionButtonClick(pin);
        m_frame.Pump();
    }

    // Slides pane out of its panel with its own timers stopped.
    CUTKDockingPaneAutoHideWnd* SlideOutStopped(CUTKDockingPaneAutoHidePanel* panel,
                                                CUTKDockingPane* pane)
    {
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer. On failure the caller gets null and has to check for
        // it.
        EXPECT_TRUE(panel->ShowPaneWindow(pane, FALSE));
        CUTKDockingPaneAutoHideWnd* window = panel->GetOpenWindow();
        if (window != nullptr) {
            StopTimers(window);
        }
        return window;
    }

    // Covers the ids 1 to 4. KillTimer on an id that is not running just fails, and that result is
    // ignored. Call it again after any step that may start a timer, such as a turn of the slide,
    // and before the next pump.
    static void StopTimers(CUTKDockingPaneAutoHideWnd* window)
    {
        for (UINT_PTR id = 1; id <= 4; ++id) {
            ::KillTimer(window->GetSafeHwnd(), id);
        }
    }

    // SendMessage returns only when the handler is done, so the effect of a tick can be checked on
    // the next line. The window must still exist: the last slide-in tick closes it, and its
    // pointer is no good after that.
    static void Tick(CUTKDockingPaneAutoHideWnd* window, UINT_PTR id)
    {
        ::SendMessageW(window->GetSafeHwnd(), WM_TIMER, id, 0);
    }

    // Gives the size in the direction of the slide: the height for the top and bottom panels (2
    // and 3), the width for left and right (0 and 1). Only the size is read, so screen coordinates
    // do.
    static int Across(CUTKDockingPaneAutoHideWnd* window)
    {
        CRect rect;
        ::GetWindowRect(window->GetSafeHwnd(), &rect);
        return window->GetDirection() >= 2 ? rect.Height() : rect.Width();
    }

    // Counts since m_notices was last cleared. Tests clear it just before the step they measure,
    // or actions of earlier pins would be counted too.
    int CountAction(int paneId, int action) const
    {
        int count = 0;
        for (int seen : m_frame.ActionsOf(paneId)) {
            count += seen == action ? 1 : 0;
        }
        return count;
    }

    TabbedHostFrame m_frame;
    // Taken from the frame in SetUp; the fixture does not delete it.
    CUTKDockingPaneManager* m_manager = nullptr;
    CUTKDockingPane* m_bottom = nullptr;
    CUTKDockingPane* m_right = nullptr;
};

// Takes the holder's rectangle, the pane window's rectangle and the text of the container tree
// before the first pin, and compares all three after the second.
TEST_F(DockingAutoHideTest, PinMovesThePaneToATabOnItsEdgeAndBackToItsFormerRectangle)
{
    // The pointer is kept over both pins: the very same container has to take the pane back,
    // although it has no window in between.
    CUTKDockingPaneTabbedContainer* holder = ContainerOf(m_right);
    ASSERT_NE(holder, nullptr);
    const CRect former = holder->GetPaneWindowRect();
    // Stays empty when the pane's window is missing or hidden; the comparison at the end is then
    // left out.
    const CRect paneFormer = m_frame.WindowOf(4000) != nullptr
                                 ? ClientRectOf(m_frame, m_frame.WindowOf(4000))
                                 : CRect();
    // With an empty rectangle to start from, the comparison after docking would prove nothing.
    ASSERT_FALSE(former.IsRectEmpty());
    const std::string tree = DescribeTree(m_manager->GetTopContainer());

    PressPin(m_right);
    EXPECT_TRUE(m_right->IsHidden());
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetDirection(), 1);
    ASSERT_NE(panel->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(panel->GetSafeHwnd()));
    // One group with one tab, the pane's.
    ASSERT_EQ(panel->GetGroups().size(), 1u);
    ASSERT_EQ(panel->GetGroups()[0]->GetItemCount(), 1);
    const CRect tab = panel->GetGroups()[0]->GetItem(0)->GetRect();
    // The tab's rectangle and the hit test share the panel's coordinates, so the centre of the tab
    // has to find its pane and a point outside has to find none.
    EXPECT_EQ(panel->HitTestPane(tab.CenterPoint()), m_right);
    EXPECT_EQ(panel->HitTestPane(CPoint(-5, -5)), nullptr);
    // The strip lies along the right edge of the frame's client area.
    CRect client;
    m_frame.GetClientRect(&client);
    CRect strip = ClientRectOf(m_frame, panel->GetSafeHwnd());
    EXPECT_EQ(strip.right, client.right);
    EXPECT_EQ(strip.Width(), panel->GetPanelThickness());
    EXPECT_GT(strip.Width(), 10);
    // The docked holder gave up its room; the pin on the hidden container shows pressed.
    EXPECT_EQ(holder->GetSafeHwnd(), nullptr);
    CUTKDockingPaneTabbedContainer* hidden = ContainerOf(m_right);
    ASSERT_NE(hidden, nullptr);
    // While hidden the pane sits in a container of its own, and the docked holder is left without
    // it.
    EXPECT_NE(hidden, holder);
    // The whole list is compared, so the order counts and a repeated or additional action fails
    // the test.
    const std::vector<int> hideActions{actionUnpinning, actionUnpinned};
    EXPECT_EQ(m_frame.ActionsOf(4000), hideActions);

    // Shown by the manager, the pane slides out; the pin there docks it back.
    m_frame.m_notices.clear();
    m_manager->ShowPane(m_right, TRUE);
    ASSERT_NE(panel->GetOpenWindow(), nullptr);
    // Stopped before the pump, or the window could go on sliding on its own while messages are
    // handled.
    StopTimers(panel->GetOpenWindow());
    m_frame.Pump();
    // Slid out, the pin shows pressed.
    EXPECT_EQ(hidden->FindCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide)->GetState(), 3);
    PressPin(m_right);
    m_frame.PumpFor(200);
    EXPECT_FALSE(m_right->IsHidden());
    EXPECT_EQ(ContainerOf(m_right), holder);
    EXPECT_EQ(holder->GetPaneWindowRect(), former);
    if (!paneFormer.IsRectEmpty()) {
        EXPECT_EQ(ClientRectOf(m_frame, m_frame.WindowOf(4000)), paneFormer);
    }
    EXPECT_EQ(panel->GetOpenWindow(), nullptr);
    // The panel object is still there to be asked, but its window goes when the last tab leaves
    // it.
    EXPECT_EQ(panel->GetSafeHwnd(), nullptr);
    EXPECT_EQ(CountAction(4000, actionPinning), 1);
    EXPECT_EQ(CountAction(4000, actionPinned), 1);
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), tree);
}

// The window opens at step 0 with one eighth of its width, and tick n brings it to step n with n +
// 1 eighths. With a full width of 244 it opens at 30, is 61 after the first tick, 122 after the
// third and 244 after the seventh. The eighth changes no size and only reports.
TEST_F(DockingAutoHideTest, SlideOutReachesFullSizeOnTheSeventhTickAndReportsOnTheEighth)
{
    PressPin(m_right);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    m_frame.m_notices.clear();
    CUTKDockingPaneAutoHideWnd* window = SlideOutStopped(panel, m_right);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CountAction(4000, actionExpanding), 1);
    ASSERT_EQ(window->GetStepCount(), 8);
    const int full = window->GetFullRect().Width();
    // The docking width plus the splitter strip.
    EXPECT_EQ(full, m_right->m_szDocking.cx + CUTKDockingPaneAutoHideWnd::kSplitterSize);
    EXPECT_EQ(Across(window), full / 8);
    CRect frameClient;
    m_frame.GetClientRect(&frameClient);
    for (int tick = 1; tick <= 7; ++tick) {
        Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideOut);
        // Multiplying before dividing matters: for 244 the second tick gives 244 * 3 / 8 = 91,
        // while three times the rounded eighth would be 90.
        EXPECT_EQ(Across(window), full * (tick + 1) / 8) << "tick " << tick;
        // The edge on the panel stays; the inner edge moves.
        CRect rect = ClientRectOf(m_frame, window->GetSafeHwnd());
        // The panel is on the right, so the right edge must stay fixed while the left one moves
        // out.
        EXPECT_EQ(rect.right, window->GetFullRect().right) << "tick " << tick;
        EXPECT_EQ(CountAction(4000, actionExpanded), 0) << "tick " << tick;
    }
    EXPECT_EQ(Across(window), full);
    Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideOut);
    EXPECT_EQ(CountAction(4000, actionExpanded), 1);
    // Steps run from 0 to 7, so the reporting tick must not count on to 8.
    EXPECT_EQ(window->GetCurrentStep(), 7);
    // The container fills the window but the splitter strip along the inner edge.
    HWND container = ContainerOf(m_right)->GetSafeHwnd();
    ASSERT_NE(container, nullptr);
    // The container is a child of the sliding window only while it is out; once slid in, its
    // parent is the frame again.
    EXPECT_EQ(::GetParent(container), window->GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(container));
    CRect placed;
    ::GetWindowRect(container, &placed);
    ::MapWindowPoints(nullptr, window->GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    // For a panel on the right the inner edge is the left one, so the container begins just past
    // the strip.
    EXPECT_EQ(placed.left, CUTKDockingPaneAutoHideWnd::kSplitterSize);
    EXPECT_EQ(placed.Width(), full - CUTKDockingPaneAutoHideWnd::kSplitterSize);
    // The pane's window shows inside, without the tab strip of a docked group.
    EXPECT_FALSE(ContainerOf(m_right)->IsTabsVisible());
    EXPECT_TRUE(::IsWindowVisible(m_frame.WindowOf(4000)));
    StopTimers(window);
}

// Walks one window through a full round: out, in by two steps, turned by the mouse, out again,
// then in until it closes. Each part starts from the step the one before left behind.
TEST_F(DockingAutoHideTest, MouseAwaySlidesInAndTheMouseBackTurnsItOut)
{
    PressPin(m_right);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    CUTKDockingPaneAutoHideWnd* window = SlideOutStopped(panel, m_right);
    ASSERT_NE(window, nullptr);
    // Seven ticks to full size and one to report it.
    for (int tick = 0; tick < 8; ++tick) {
        Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideOut);
    }
    ::SetFocus(m_frame.m_hWnd);
    ::SetCursorPos(5, 700);
    // By now the focus is on the frame and the cursor is away. Both are needed, since focus inside
    // the container keeps the window out and a mouse over it restores the countdown.
    m_frame.m_notices.clear();
    // Five watches away count down; the sixth asks to slide in.
    for (int watch = 1; watch <= 5; ++watch) {
        Tick(window, CUTKDockingPaneAutoHideWnd::timerWatch);
        EXPECT_FALSE(window->IsSlidingIn()) << "watch " << watch;
    }
    Tick(window, CUTKDockingPaneAutoHideWnd::timerWatch);
    EXPECT_TRUE(window->IsSlidingIn());
    EXPECT_EQ(CountAction(4000, actionCollapsing), 1);
    // The watch has just started the slide in, so its timer is stopped before ticks are sent by
    // hand.
    StopTimers(window);
    const int full = window->GetFullRect().Width();
    Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideIn);
    Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideIn);
    EXPECT_EQ(window->GetCurrentStep(), 5);
    // From step 7 two ticks lead to step 5, which shows six eighths: 183 of 244.
    EXPECT_EQ(Across(window), full * 6 / 8);

    // The mouse comes back over the window: it turns and slides out from where it is.
    CRect rect;
    ::GetWindowRect(window->GetSafeHwnd(), &rect);
    ::SetCursorPos(rect.CenterPoint().x, rect.CenterPoint().y);
    ::SendMessageW(window->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(rect.Width() / 2, 10));
    EXPECT_FALSE(window->IsSlidingIn());
    // The turn also restores the countdown, so the next slide in again needs the full number of
    // watches.
    EXPECT_EQ(window->GetCountdown(), CUTKDockingPaneAutoHideWnd::kCountdown);
    StopTimers(window);
    // Ticks of the slide-in timer no longer act; slide-out ones do.
    Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideIn);
    EXPECT_EQ(window->GetCurrentStep(), 5);
    Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideOut);
    EXPECT_EQ(window->GetCurrentStep(), 6);
    EXPECT_EQ(Across(window), full * 7 / 8);

    // Away again until it is in: action 11 and the window closes and deletes itself.
    ::SetCursorPos(5, 700);
    // One tick is enough here, from step 6 to 7, the full width.
    Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideOut);
    for (int watch = 0; watch < 6; ++watch) {
        Tick(window, CUTKDockingPaneAutoHideWnd::timerWatch);
    }
    ASSERT_TRUE(window->IsSlidingIn());
    StopTimers(window);
    // Kept because the window object deletes itself on closing. Afterwards only the handle can be
    // asked about; the pointer may be compared but not followed.
    const HWND handle = window->GetSafeHwnd();
    // The panel is asked before each tick, so no tick goes to a window that has closed. Eight is
    // only an upper bound, in case it never does.
    for (int tick = 0; tick < 8 && panel->GetOpenWindow() == window; ++tick) {
        Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideIn);
    }
    EXPECT_EQ(panel->GetOpenWindow(), nullptr);
    EXPECT_EQ(CountAction(4000, actionCollapsed), 1);
    // The panel forgets the window at once, but its handle is checked only after pending messages
    // have been handled.
    m_frame.Pump();
    EXPECT_FALSE(::IsWindow(handle));
    // The container waits hidden on the frame for the next slide.
    HWND container = ContainerOf(m_right)->GetSafeHwnd();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(::GetParent(container), m_frame.m_hWnd);
    EXPECT_FALSE(::IsWindowVisible(container));
}

// Here the pane is shown with TRUE, which puts the focus inside the container; the other tests
// slide out with FALSE and leave it where it was.
TEST_F(DockingAutoHideTest, StaysOutWhileItsContainerHoldsTheFocus)
{
    PressPin(m_right);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ShowPaneWindow(m_right, TRUE));
    CUTKDockingPaneAutoHideWnd* window = panel->GetOpenWindow();
    ASSERT_NE(window, nullptr);
    StopTimers(window);
    ::SetCursorPos(5, 700);
    // Checked first, because without the focus inside, the watches below would test nothing. The
    // container itself or any window in it may hold it.
    ASSERT_TRUE(::IsChild(ContainerOf(m_right)->GetSafeHwnd(), ::GetFocus()) ||
                ::GetFocus() == ContainerOf(m_right)->GetSafeHwnd());
    // Twenty watches are well past the six that slide an unfocused window in.
    for (int watch = 0; watch < 20; ++watch) {
        Tick(window, CUTKDockingPaneAutoHideWnd::timerWatch);
    }
    EXPECT_FALSE(window->IsSlidingIn());
    EXPECT_EQ(panel->GetOpenWindow(), window);
    StopTimers(window);
}

// Uses the frame's set of refused actions to turn down first the slide in, then the slide out. The
// window gets no slide-out ticks, so it is still at its first step when the watches arrive.
TEST_F(DockingAutoHideTest, RefusedSlideInKeepsTheWindowOut)
{
    PressPin(m_right);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    CUTKDockingPaneAutoHideWnd* window = SlideOutStopped(panel, m_right);
    ASSERT_NE(window, nullptr);
    ::SetCursorPos(5, 700);
    m_frame.m_refused.insert(actionCollapsing);
    for (int watch = 0; watch < 6; ++watch) {
        Tick(window, CUTKDockingPaneAutoHideWnd::timerWatch);
    }
    EXPECT_FALSE(window->IsSlidingIn());
    // The sixth watch asks and is refused, and the countdown starts over, so the question is not
    // repeated on each watch that follows.
    EXPECT_EQ(window->GetCountdown(), CUTKDockingPaneAutoHideWnd::kCountdown);
    // A refused slide-out leaves nothing open.
    m_frame.m_refused.clear();
    m_frame.m_refused.insert(actionExpanding);
    panel->CloseAutoHideWindow(FALSE);
    m_frame.Pump();
    EXPECT_EQ(panel->GetOpenWindow(), nullptr);
    // With the slide out refused, the call has to say so in its result and leave the panel without
    // a window.
    EXPECT_FALSE(panel->ShowPaneWindow(m_right, FALSE));
    EXPECT_EQ(panel->GetOpenWindow(), nullptr);
}

TEST_F(DockingAutoHideTest, FrameResizeClosesTheSlidOutWindow)
{
    PressPin(m_right);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    CUTKDockingPaneAutoHideWnd* window = SlideOutStopped(panel, m_right);
    ASSERT_NE(window, nullptr);
    // Taken while the window exists, since the object may not be used once the resize has closed
    // it.
    const HWND handle = window->GetSafeHwnd();
    // A relayout at the same size keeps it.
    m_frame.RecalcLayout();
    m_frame.Pump();
    EXPECT_EQ(panel->GetOpenWindow(), window);
    ::SetWindowPos(m_frame.m_hWnd, nullptr, 0, 0, 760, 560, SWP_NOMOVE | SWP_NOZORDER);
    m_frame.Pump();
    EXPECT_EQ(panel->GetOpenWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(handle));
    // The panel follows the new edge.
    CRect client;
    m_frame.GetClientRect(&client);
    EXPECT_EQ(ClientRectOf(m_frame, panel->GetSafeHwnd()).right, client.right);
}

// Adds a pane on the left and one on the top, so that each of the four edges gets a panel with one
// tab.
TEST_F(DockingAutoHideTest, PanelsOfEachEdgeAndTheLeftPanelStartsBelowTheTopPanel)
{
    CUTKDockingPane* left = m_manager->CreatePane(4001, CRect(0, 0, 150, 100), 0);
    CUTKDockingPane* top = m_manager->CreatePane(4003, CRect(0, 0, 150, 100), 2);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(top, nullptr);
    m_manager->ShowPane(left, FALSE);
    m_manager->ShowPane(top, FALSE);
    m_frame.RecalcLayout();
    m_frame.Pump();
    struct Case {
        CUTKDockingPane* pane;
        int side;
    };
    for (const Case& c : {Case{left, 0}, Case{m_right, 1}, Case{top, 2}, Case{m_bottom, 3}}) {
        // The side is asked before and after the pin: a docked pane takes it from its place, and
        // hiding it must not change the answer.
        ASSERT_EQ(m_manager->GetAutoHideSide(c.pane), c.side) << c.pane->GetID();
        PressPin(c.pane);
        ASSERT_NE(Panel(c.side), nullptr) << c.side;
        EXPECT_EQ(m_manager->GetAutoHideSide(c.pane), c.side) << c.pane->GetID();
    }
    // The left and right panels were made before there was a top panel, so their tabs get their
    // final place only in this layout.
    m_frame.RecalcLayout();
    m_frame.Pump();
    CRect client;
    m_frame.GetClientRect(&client);
    const int topThickness = Panel(2)->GetPanelThickness();
    // Indexed by side. The tabs face the inside of the frame, opposite to the edge they lie on, so
    // the left panel has its tabs at the right.
    const int expected[4] = {CUTKTabPaintManager::positionRight, CUTKTabPaintManager::positionLeft,
                             CUTKTabPaintManager::positionBottom,
                             CUTKTabPaintManager::positionTop};
    for (int side = 0; side < 4; ++side) {
        CUTKDockingPaneAutoHidePanel* panel = Panel(side);
        EXPECT_EQ(panel->GetPosition(), expected[side]);
        ASSERT_EQ(panel->GetGroups().size(), 1u) << side;
        const CRect group = panel->GetGroups()[0]->m_rcGroup;
        // The side panels' windows reach up to the top of the client area, as checked below, so it
        // is their first group that is moved down, by the thickness of the top strip.
        if (side < 2) {
            // Vertical panels start below the top panel's strip.
            EXPECT_EQ(group.top, topThickness) << side;
        } else {
            EXPECT_EQ(group.left, 0) << side;
        }
    }
    // The side panels take the full height first; top and bottom lie between them.
    const int leftThickness = Panel(0)->GetPanelThickness();
    const int rightThickness = Panel(1)->GetPanelThickness();
    EXPECT_EQ(ClientRectOf(m_frame, Panel(0)->GetSafeHwnd()),
              CRect(0, 0, leftThickness, client.bottom));
    EXPECT_EQ(ClientRectOf(m_frame, Panel(2)->GetSafeHwnd()),
              CRect(leftThickness, 0, client.right - rightThickness, topThickness));
}

// Panes 4000 and 4005 share a container and 4006 has its own, so two pins must give a group of two
// tabs and a group of one.
TEST_F(DockingAutoHideTest, TwoPanesOfOneContainerMakeOneGroupWithAGapBeforeTheNext)
{
    CUTKDockingPane* third = m_manager->CreatePane(4005, CRect(0, 0, 200, 120), 1);
    ASSERT_NE(third, nullptr);
    m_manager->AttachPane(third, m_right);
    m_manager->ShowPane(third, FALSE);
    CUTKDockingPane* fourth = m_manager->CreatePane(4006, CRect(0, 0, 160, 120), 1);
    ASSERT_NE(fourth, nullptr);
    m_manager->ShowPane(fourth, FALSE);
    m_frame.RecalcLayout();
    m_frame.Pump();
    // One press hides the whole container, so pane 4005 goes along without a pin of its own.
    PressPin(m_right);
    PressPin(fourth);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    m_frame.RecalcLayout();
    m_frame.Pump();
    ASSERT_EQ(panel->GetGroups().size(), 2u);
    EXPECT_EQ(panel->GetGroups()[0]->GetItemCount(), 2);
    EXPECT_EQ(panel->GetGroups()[1]->GetItemCount(), 1);
    const CRect margin = panel->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
    // Left and right margins are used although the groups lie one below the other. With margins of
    // 2 and 3, for example, the gap would be 2 + 3 + 8 = 13.
    const int gap = margin.left + margin.right + 8;
    EXPECT_EQ(panel->GetGroups()[1]->m_rcGroup.top,
              panel->GetGroups()[0]->m_rcGroup.bottom + gap);
}

// Saves the live layout, loads it into a second object, saves that one and compares the two texts,
// then makes the loaded one live and docks the pane from it.
TEST_F(DockingAutoHideTest, LayoutsWithAutoHiddenPanesSaveAndLoadBackByteForByte)
{
    const std::string tree = DescribeTree(m_manager->GetTopContainer());
    PressPin(m_right);
    // Layouts are made with new and given back through InternalRelease at the end, not with
    // delete.
    auto* saved = new CUTKDockingPaneLayout(m_manager);
    m_manager->GetLayout(saved);
    ASSERT_NE(saved->m_wndPanels[1], nullptr);
    CComPtr<IXMLDOMDocument> first = ParseXml(L"<Root/>");
    ASSERT_NE(first, nullptr);
    saved->SaveToXmlNode(RootOf(first), L"layout");
    const std::wstring text = XmlOf(RootOf(first));
    // Makes sure the panel was written at all; two texts that both lacked it would be equal as
    // well.
    EXPECT_NE(text.find(L"Direction"), std::wstring::npos);

    auto* loaded = new CUTKDockingPaneLayout(m_manager);
    ASSERT_TRUE(loaded->LoadFromXmlNode(RootOf(first), L"layout")) << loaded->GetLoadError();
    ASSERT_TRUE(loaded->IsValid());
    ASSERT_NE(loaded->m_wndPanels[1], nullptr);
    // A new document, so that the second save is compared alone and not mixed with the first.
    CComPtr<IXMLDOMDocument> second = ParseXml(L"<Root/>");
    loaded->SaveToXmlNode(RootOf(second), L"layout");
    EXPECT_EQ(XmlOf(RootOf(second)), text);

    // Made live, the loaded layout shows the tab again and the pane slides out.
    m_manager->SetLayout(loaded);
    m_frame.RecalcLayout();
    m_frame.Pump();
    // Looked up by id in the layout that is now live, instead of relying on what m_right pointed
    // to before.
    CUTKDockingPane* pane = m_manager->FindPane(4000);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsHidden());
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetSafeHwnd(), nullptr);
    ASSERT_EQ(panel->GetGroups().size(), 1u);
    ASSERT_TRUE(panel->ShowPaneWindow(pane, FALSE));
    ASSERT_NE(panel->GetOpenWindow(), nullptr);
    // PressPin below pumps messages, so the timers have to be stopped first.
    StopTimers(panel->GetOpenWindow());
    // Pinned back, it goes where it was docked before the save.
    PressPin(pane);
    EXPECT_FALSE(pane->IsHidden());
    // The tree was described before the first pin, so the saved layout must also carry the docked
    // place of a pane that was hidden when it was saved.
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), tree);
    saved->InternalRelease();
    loaded->InternalRelease();
}

// Saves a good layout, then spoils one attribute in a copy of its text for each case, so the
// refusal can only come from that change.
TEST_F(DockingAutoHideTest, ALayoutWithABadPanelIsRefusedWhole)
{
    PressPin(m_right);
    auto* saved = new CUTKDockingPaneLayout(m_manager);
    m_manager->GetLayout(saved);
    CComPtr<IXMLDOMDocument> document = ParseXml(L"<Root/>");
    saved->SaveToXmlNode(RootOf(document), L"layout");
    const std::wstring good = XmlOf(RootOf(document));
    // Sides run from 0 to 3, so 7 lies past the end and -1 before the start.
    struct Case {
        const wchar_t* from;
        const wchar_t* to;
    };
    // The side out of range, and a panel that names a pane instead of a container.
    for (const Case& c : {Case{L"Direction=\"1\"", L"Direction=\"7\""},
                          Case{L"Direction=\"1\"", L"Direction=\"-1\""}}) {
        std::wstring bad = good;
        const size_t at = bad.find(c.from);
        // If the text were not found, the undamaged layout would load and the refusal below would
        // fail for the wrong reason.
        ASSERT_NE(at, std::wstring::npos) << good.size();
        bad.replace(at, wcslen(c.from), c.to);
        CComPtr<IXMLDOMDocument> damaged = ParseXml(bad);
        ASSERT_NE(damaged, nullptr);
        auto* loaded = new CUTKDockingPaneLayout(m_manager);
        EXPECT_FALSE(loaded->LoadFromXmlNode(RootOf(damaged), L"layout"));
        EXPECT_FALSE(loaded->IsValid());
        // The live layout is untouched by a refused one.
        m_manager->SetLayout(loaded);
        // SetLayout is called with the refused layout on purpose: it must leave the live one in
        // place, where pane 4000 is still auto-hidden.
        EXPECT_TRUE(m_manager->FindPane(4000)->IsHidden());
        loaded->InternalRelease();
    }
    saved->InternalRelease();
}

// Sends hover and click messages straight to the panel. The cases run in order and depend on each
// other, each starting with the window the one before left open.
TEST_F(DockingAutoHideTest, HoverSlidesOutOtherPanesOnlyAndClickOnlyPanesWaitForAClick)
{
    CUTKDockingPane* third = m_manager->CreatePane(4005, CRect(0, 0, 200, 120), 1);
    ASSERT_NE(third, nullptr);
    m_manager->ShowPane(third, FALSE);
    m_frame.RecalcLayout();
    m_frame.Pump();
    PressPin(m_right);
    PressPin(third);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetGroups().size(), 2u);
    ::SetForegroundWindow(m_frame.m_hWnd);
    m_frame.Pump();
    // Worked out again on each call from the tab's present rectangle, and packed as the message
    // expects it, in the panel's client coordinates.
    auto centre = [&](size_t group) {
        const CPoint point = panel->GetGroups()[group]->GetItem(0)->GetRect().CenterPoint();
        return MAKELPARAM(point.x, point.y);
    };
    struct Case {
        const char* what;
        UINT message;
        size_t group;
        DWORD options;
        int openPane;  // the pane slid out afterwards, 0 for none
    };
    const Case cases[] = {
        {"hover over a tab", WM_MOUSEHOVER, 0, 0, 4000},
        {"hover over the open tab", WM_MOUSEHOVER, 0, 0, 4000},
        {"hover over another tab", WM_MOUSEHOVER, 1, 0, 4005},
        {"hover over a click-only tab", WM_MOUSEHOVER, 0, PaneOptNoHoverShow, 4005},
        {"click on a click-only tab", WM_LBUTTONDOWN, 0, PaneOptNoHoverShow, 4000},
    };
    CUTKDockingPaneAutoHideWnd* previous = nullptr;
    for (const Case& c : cases) {
        // Only pane 4000, in group 0, ever gets the option; 0 takes it away again, so hovering
        // works in the first three cases.
        m_right->SetOptions(c.options);
        m_frame.m_notices.clear();
        ::SendMessageW(panel->GetSafeHwnd(), c.message, c.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                       centre(c.group));
        CUTKDockingPaneAutoHideWnd* open = panel->GetOpenWindow();
        ASSERT_NE(open, nullptr) << c.what;
        // Stopped before the pump at the end of the round, or the window could slide in before the
        // next case looks at it.
        StopTimers(open);
        EXPECT_EQ(open->GetContainer()->GetSelected()->GetID(), c.openPane) << c.what;
        if (std::string(c.what) == "hover over the open tab" ||
            std::string(c.what) == "hover over a click-only tab") {
            // Nothing new: the same window, no action.
            EXPECT_EQ(open, previous) << c.what;
            EXPECT_TRUE(m_frame.ActionsOf(c.openPane).empty()) << c.what;
        } else {
            EXPECT_EQ(CountAction(c.openPane, actionExpanding), 1) << c.what;
        }
        previous = open;
        m_frame.Pump();
    }
    // The click took the focus into the pane; a hover does not.
    const HWND container = ContainerOf(m_right)->GetSafeHwnd();
    // The last case was the click. The container itself or a window in it may have received the
    // focus.
    EXPECT_TRUE(::GetFocus() == container || ::IsChild(container, ::GetFocus()));
    StopTimers(panel->GetOpenWindow());
}

// Each drag starts from the width the previous one left, because the pane's docking size is stored
// and used for the next slide.
TEST_F(DockingAutoHideTest, DraggingTheInnerEdgeResizesWithinTheFreeRoomAndIsRemembered)
{
    PressPin(m_right);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    // Selects the window's own live resizing instead of the outline tracker, so the messages
    // posted below are read by its loop.
    m_manager->m_bUseSplitterTracker = FALSE;
    const CRect area = m_manager->GetTopContainer()->GetPaneWindowRect();
    // This much of the docking area has to stay uncovered, however far the edge is dragged.
    const int free = m_manager->m_nSplitterGap + CUTKDockingPaneAutoHideWnd::kSplitterSize;
    struct Case {
        int dx;         // the drag, from the strip
        int expected;   // the window's width afterwards, -1: the widest allowed
    };
    // The window starts at the docking width plus the strip (244).
    const int start = m_right->m_szDocking.cx + CUTKDockingPaneAutoHideWnd::kSplitterSize;
    // The window is on the right, so a drag to the left widens it. From 244, -60 gives 304; from
    // there +40 gives 264, which is start + 20; -2000 runs into the limit.
    const Case cases[] = {{-60, start + 60}, {40, start + 20}, {-2000, area.Width() - free}};
    for (const Case& c : cases) {
        CUTKDockingPaneAutoHideWnd* window = SlideOutStopped(panel, m_right);
        ASSERT_NE(window, nullptr);
        for (int tick = 0; tick < 8; ++tick) {
            Tick(window, CUTKDockingPaneAutoHideWnd::timerSlideOut);
        }
        const HWND handle = window->GetSafeHwnd();
        // One pixel in from the left edge, which is within the splitter strip.
        const CPoint press(1, 50);
        // The button press runs a message loop that returns only when the drag ends. The move and
        // the release are therefore posted first, to be waiting in the queue when the press is
        // sent. Negative x values survive MAKELPARAM as signed 16-bit numbers.
        m_frame.m_notices.clear();
        ::PostMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + c.dx, press.y));
        ::PostMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(press.x + c.dx, press.y));
        ::SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        // The loop must let go of the mouse on its way out, or later input would still go to this
        // window.
        EXPECT_NE(::GetCapture(), handle);
        EXPECT_EQ(CountAction(4000, actionSplitterResizing), 1);
        EXPECT_EQ(CountAction(4000, actionSplitterResized), 1);
        CRect rect;
        ::GetWindowRect(handle, &rect);
        EXPECT_EQ(rect.Width(), c.expected) << c.dx;
        // Only the inner edge may move; the side on the panel stays at the end of the area.
        EXPECT_EQ(window->GetFullRect().right, area.right) << c.dx;
        // The size shown without the strip is the pane's docking size for the next slide.
        EXPECT_EQ(m_right->m_szDocking.cx, c.expected - CUTKDockingPaneAutoHideWnd::kSplitterSize);
        panel->CloseAutoHideWindow(FALSE);
        m_frame.Pump();
        // A new window must open at the dragged width, which shows that the size was kept by the
        // pane and not just by the closed window.
        CUTKDockingPaneAutoHideWnd* again = SlideOutStopped(panel, m_right);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetFullRect().Width(), c.expected) << c.dx;
        // Closed here so that the next case opens a window of its own.
        panel->CloseAutoHideWindow(FALSE);
        m_frame.Pump();
    }
}

// Posts the quit before the press, so the resize loop meets it instead of a mouse message. The
// loop has to end, leave the size alone and post the quit again for the loop outside.
TEST_F(DockingAutoHideTest, AQuitRequestEndsTheResizeLoopAndIsHandedOn)
{
    PressPin(m_right);
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    // The window's own live loop (the outline tracker is the common splitter tracker's).
    for (BOOL tracker : {FALSE}) {
        m_manager->m_bUseSplitterTracker = tracker;
        CUTKDockingPaneAutoHideWnd* window = SlideOutStopped(panel, m_right);
        ASSERT_NE(window, nullptr);
        const HWND handle = window->GetSafeHwnd();
        // Kept to show that a drag ended this way stores no new size.
        const int docking = m_right->m_szDocking.cx;
        ::PostQuitMessage(7);
        ::SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 50));
        MSG msg = {};
        // Taking the message off the queue also matters for what follows: the pump below and later
        // tests must not find it.
        ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << tracker;
        // The exit code has to be handed on unchanged, not replaced by 0.
        EXPECT_EQ(msg.wParam, 7u) << tracker;
        EXPECT_NE(::GetCapture(), handle) << tracker;
        EXPECT_EQ(m_right->m_szDocking.cx, docking) << tracker;
        // Ending the drag must not close the pane's window.
        EXPECT_EQ(panel->GetOpenWindow(), window) << tracker;
        panel->CloseAutoHideWindow(FALSE);
        m_frame.Pump();
    }
}

}  // namespace
