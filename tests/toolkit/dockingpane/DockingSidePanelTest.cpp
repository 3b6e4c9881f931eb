// Side panels in a real frame with a docking manager: made by the manager at each frame edge
// (rectangles asserted against the client area), two panels of one edge kept apart, the
// border hit test and a border drag by real input (Escape keeps the size reached), the close
// button (a pane the owner keeps is not reported closed), collapse and slide-open driven by
// WM_TIMER sent directly, and layouts with side panels saved, loaded and refused when damaged.
// Runs themed and classic.
#include "tests/toolkit/dockingpane/RealInputSupport.h"
#include "tests/toolkit/dockingpane/DockingXmlDocument.h"
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneClientContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using orvane::test::TabbedHostFrame;
using namespace orvane::test::realinput;

namespace {

// Returns the node's markup as text. A null node, a failed call and a null string all give an
// empty result, so a caller sees missing text and not a crash.
std::wstring XmlOf(IXMLDOMNode* node)
{
    BSTR xml = nullptr;
    if (node == nullptr || FAILED(node->get_xml(&xml)) || xml == nullptr)
        return std::wstring();
    // The BSTR carries its own length, so the copy does not depend on a terminator. It has to be
    // made before the free below, because get_xml() leaves the string to its caller.
    std::wstring text(xml, ::SysStringLen(xml));
    ::SysFreeString(xml);
    return text;
}

// Replaces the first occurrence of from (which must be there) with to.
std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::wstring::npos) << "no " << std::string(from.begin(), from.end());
    // EXPECT_NE records a failure but does not leave the function, so the position is checked
    // again: replace() at npos would throw. When nothing is found the text comes back unchanged,
    // with the test already marked failed.
    if (at != std::wstring::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Gives each test a frame of its own with three panes shown: 4000 made with direction 1, 4002 with
// direction 3 and 5000 with direction 0. Tests normally turn 5000 into a side panel through Make()
// and use the other two as docked neighbours. Coordinates are compared in the frame's client area,
// through Area() and InFrame().
class DockingSidePanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The host covers (40, 40)-(740, 540) on the screen; the screenshots below use the same
        // rectangle, so both must change together. A failed ASSERT here skips the test body, but
        // TearDown() still runs.
        ASSERT_TRUE(m_frame.CreateHost(CRect(40, 40, 740, 540)));
        m_manager = m_frame.m_pManager;
        m_right = m_manager->CreatePane(4000, CRect(0, 0, 160, 120), 1);
        m_bottom = m_manager->CreatePane(4002, CRect(0, 0, 200, 100), 3);
        m_side = m_manager->CreatePane(5000, CRect(0, 0, 150, 150), 0);
        ASSERT_NE(m_right, nullptr);
        ASSERT_NE(m_bottom, nullptr);
        ASSERT_NE(m_side, nullptr);
        m_right->SetTitle(L"Bookmarks");
        m_bottom->SetTitle(L"Volume and level");
        m_side->SetTitle(L"Playlist");
        // FALSE shows the panes without handing them the focus. A pane shown with TRUE takes
        // another path, which can open a rolled-up panel.
        for (CUTKDockingPane* pane : {m_right, m_bottom, m_side})
            m_manager->ShowPane(pane, FALSE);
        m_frame.RecalcLayout();
        m_frame.Pump();
        ::SetForegroundWindow(m_frame.m_hWnd);
        ::SetCursorPos(5, 700);
        // The cursor was parked at x 5, y 700, left of and below the host, so no panel finds the
        // mouse over it until a test moves it there. The pump delivers the activation and mouse
        // messages before the test body starts.
        m_frame.Pump();
    }

    void TearDown() override
    {
        // Real input is shared by the whole desktop. A test that stopped at a failed ASSERT in the
        // middle of a drag would leave the button down for the next one, so it is released here in
        // any case.
        Button(MOUSEEVENTF_LEFTUP);
        m_frame.Pump();
        // A window still holding the capture would mean that a drag loop did not clean up after
        // itself.
        EXPECT_EQ(::GetCapture(), nullptr);
    }

    // The side-panel area: the client container in the frame's client coordinates.
    CRect Area() const
    {
        // The cast selects the docking base's GetWindowRect(), which returns its rectangle. That
        // one is in screen coordinates, hence the conversion to the frame's client area below.
        CRect area = static_cast<CUTKDockingPaneBase*>(m_manager->GetClientContainer())
                         ->GetWindowRect();
        m_frame.ScreenToClient(&area);
        return area;
    }

    // Gives a window's rectangle in the same coordinates as Area(), so that the two can be
    // compared and subtracted directly.
    CRect InFrame(HWND window) const
    {
        CRect rect;
        ::GetWindowRect(window, &rect);
        m_frame.ScreenToClient(&rect);
        return rect;
    }

    // Creates a side panel for the pane and brings the frame up to date: pending messages first,
    // then a layout, then the messages the layout caused. The rectangle is relative to the
    // side-panel area, not to the screen. The result is passed on unchecked, so callers test it
    // for null.
    CUTKDockingPaneSidePanel* Make(CUTKDockingPane* pane, int direction, CRect rect)
    {
        CUTKDockingPaneSidePanel* panel = m_manager->CreateSidePanel(pane, direction, rect);
        m_frame.Pump();
        m_frame.RecalcLayout();
        m_frame.Pump();
        return panel;
    }

    static void StopTimers(CUTKDockingPaneSidePanel* panel)
    {
        ::KillTimer(panel->GetSafeHwnd(), CUTKDockingPaneSidePanel::timerWatch);
        ::KillTimer(panel->GetSafeHwnd(), CUTKDockingPaneSidePanel::timerRollUp);
    }

    // Sends the timer message straight to the panel, so each tick is handled before the next and
    // no waiting is involved. Nothing is pumped in between, which keeps real timer messages out of
    // the count. The timers are stopped afterwards because handling a tick may have started one.
    static void Tick(CUTKDockingPaneSidePanel* panel, UINT_PTR timer, int count)
    {
        for (int i = 0; i < count; ++i)
            panel->SendMessage(WM_TIMER, timer, 0);
        StopTimers(panel);
    }

    // How many times the frame was told of this action for this pane since its records were last
    // cleared.
    int Count(int paneId, int action) const
    {
        const std::vector<int> actions = m_frame.ActionsOf(paneId);
        return static_cast<int>(std::count(actions.begin(), actions.end(), action));
    }

    // Declared before the frame, so it is constructed first and destroyed last: the frame's own
    // teardown still runs under the watchdog.
    Watchdog m_watchdog{30000};
    TabbedHostFrame m_frame;
    // The manager and pane pointers are borrowed: SetUp() fills them in and nothing here deletes
    // them.
    CUTKDockingPaneManager* m_manager = nullptr;
    CUTKDockingPane* m_right = nullptr;
    CUTKDockingPane* m_bottom = nullptr;
    CUTKDockingPane* m_side = nullptr;
};

// One edge to try. The name ends up in the test name and in the screenshot's file name.
struct SideCase {
    const char* name;
    int direction;
    // Only the size and the offset along the edge decide the place: top for the left and right
    // edges, left for the top and bottom ones.
    CRect stored;  // relative to the side-panel area
};

// Lets a failure message print the case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const SideCase& c)
{
    return out << c.name;
}

// Joins the live frame of the fixture with a table of edges; SetUp() runs anew for each case.
class DockingSidePanelSides : public DockingSidePanelTest,
                              public testing::WithParamInterface<SideCase> {};

TEST_P(DockingSidePanelSides, ManagerPlacesThePanelAtItsEdge)
{
    const SideCase& c = GetParam();
    CUTKDockingPaneSidePanel* panel = Make(m_side, c.direction, c.stored);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetSafeHwnd(), nullptr);
    EXPECT_EQ(panel->GetDirection(), c.direction);
    // The stored rectangle stays as given even where the window lies elsewhere. In the right-hand
    // case its left is 0, while the window starts 140 pixels before the area's right edge.
    EXPECT_EQ(panel->GetPaneWindowRect(), c.stored);
    // The pane now lives in the panel's one tabbed container, without a caption of its own.
    CUTKDockingPaneTabbedContainer* container = panel->GetTabbedContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(m_side->GetContainer(), container);
    EXPECT_EQ(container->GetContainer(), panel);
    EXPECT_FALSE(container->GetCaptionPermission());
    EXPECT_EQ(::GetParent(container->GetSafeHwnd()), panel->GetSafeHwnd());
    EXPECT_EQ(panel->GetTitle(), CString(L"Playlist"));

    const CRect area = Area();
    const int width = c.stored.Width();
    const int height = c.stored.Height();
    CRect expected;
    // Works out the place independently of the panel. For the right edge, (0, 10)-(140, 180) is
    // 140 wide and 170 high, so the window runs from area.right - 140 to area.right and from
    // area.top + 10 to area.top + 180.
    switch (c.direction) {
    case 0:
        expected.SetRect(area.left, area.top + c.stored.top, area.left + width,
                         area.top + c.stored.top + height);
        break;
    case 1:
        expected.SetRect(area.right - width, area.top + c.stored.top, area.right,
                         area.top + c.stored.top + height);
        break;
    case 2:
        expected.SetRect(area.left + c.stored.left, area.top, area.left + c.stored.left + width,
                         area.top + height);
        break;
    // The bottom edge, direction 3. (40, 0)-(260, 100) is 220 wide and 100 high: it starts 40
    // pixels from the area's left, and its top is area.bottom - 100.
    default:
        expected.SetRect(area.left + c.stored.left, area.bottom - height,
                         area.left + c.stored.left + width, area.bottom);
        break;
    }
    EXPECT_EQ(InFrame(panel->GetSafeHwnd()), expected);
    EXPECT_TRUE(::IsWindowVisible(panel->GetSafeHwnd()));
    // The pane's window sits inside the panel, below the caption strip.
    const HWND paneWindow = m_frame.WindowOf(5000);
    ASSERT_NE(paneWindow, nullptr);
    EXPECT_TRUE(::IsWindowVisible(paneWindow));
    CRect inside = InFrame(paneWindow);
    CRect overlap;
    EXPECT_TRUE(overlap.IntersectRect(&inside, &expected));
    // An intersection equal to one of its two rectangles means that this one lies wholly within
    // the other, so the pane's window does not stick out of the panel.
    EXPECT_EQ(overlap, inside);
    // The docked panes are untouched: the panel lies over the client area only.
    CRect right = InFrame(m_right->GetContainer()->GetPaneHwnd());
    // IntersectRect() returns zero when the rectangles share no area. The overlap variable is only
    // scratch space here; its contents are not read again.
    EXPECT_FALSE(overlap.IntersectRect(&right, &expected));
    ShootScreen(CRect(40, 40, 740, 540), std::string("docking-sidepanel-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Edges, DockingSidePanelSides,
                         testing::Values(SideCase{"left", 0, CRect(0, 20, 150, 200)},
                                         SideCase{"right", 1, CRect(0, 10, 140, 180)},
                                         SideCase{"top", 2, CRect(30, 0, 250, 110)},
                                         SideCase{"bottom", 3, CRect(40, 0, 260, 100)}),
                         [](const testing::TestParamInfo<SideCase>& info) {
                             // Google Test accepts only letters, digits and underscores in these
                             // names, which a new case has to respect.
                             return std::string(info.param.name);
                         });

TEST_F(DockingSidePanelTest, TheMovedPanelKeepsItsPlaceAndPushesTheOther)
{
    CUTKDockingPane* second = m_manager->CreatePane(5001, CRect(0, 0, 150, 150), 0);
    ASSERT_NE(second, nullptr);
    m_manager->ShowPane(second, FALSE);
    m_frame.Pump();
    CUTKDockingPaneSidePanel* first = Make(m_side, 0, CRect(0, 80, 140, 200));
    // The two ranges, 80 to 200 and 160 to 280, overlap by 40 pixels. The later panel stays at
    // 160, so the first has to move up to 40 to 160, keeping its height of 120.
    CUTKDockingPaneSidePanel* later = Make(second, 0, CRect(0, 160, 140, 280));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(later, nullptr);
    const CRect area = Area();
    const CRect a = InFrame(first->GetSafeHwnd());
    const CRect b = InFrame(later->GetSafeHwnd());
    EXPECT_EQ(b.top, area.top + 160) << "the later panel keeps its place";
    EXPECT_EQ(a.bottom, b.top) << "the earlier one is pushed just above it";
    EXPECT_EQ(a.Height(), 120);
    // The sorted position counts along the edge from its start and is separate from the order in
    // which the panels win their places: the winner here is second.
    EXPECT_EQ(first->GetSortedPosition(), 0);
    EXPECT_EQ(later->GetSortedPosition(), 1);

    // Moving the first panel there makes it the winner: now the other one gives way.
    first->MoveToSide(0, CRect(0, 170, 140, 290));
    m_frame.Pump();
    const CRect a2 = InFrame(first->GetSafeHwnd());
    const CRect b2 = InFrame(later->GetSafeHwnd());
    EXPECT_EQ(a2.top, area.top + 170);
    // The first panel now asks for 170 to 290 and gets it. The other, at 160 to 280, is pushed up
    // until it ends at 170, where the winner begins.
    EXPECT_EQ(b2.bottom, a2.top);
    ShootScreen(CRect(40, 40, 740, 540), "docking-sidepanel-two-left");
}

TEST_F(DockingSidePanelTest, OnlyTheInnerEdgeAndTheEndsSize)
{
    CUTKDockingPaneSidePanel* panel = Make(m_side, 0, CRect(0, 40, 160, 240));
    ASSERT_NE(panel, nullptr);
    CRect window;
    ::GetWindowRect(panel->GetSafeHwnd(), &window);
    const int midX = window.CenterPoint().x;
    const int midY = window.CenterPoint().y;
    struct Probe {
        const char* where;
        CPoint point;
        LRESULT code;
    };
    // The right and bottom of a window rectangle lie just outside it, so the last pixel inside is
    // at minus 1. The frame side offers no sizing: the corner there answers as the plain top end,
    // while the inner corner combines both directions.
    const Probe probes[] = {
        {"frame edge", CPoint(window.left + 1, midY), 9},
        {"inner edge", CPoint(window.right - 1, midY), HTRIGHT},
        {"top end", CPoint(midX, window.top + 1), HTTOP},
        {"bottom end", CPoint(midX, window.bottom - 1), HTBOTTOM},
        {"bottom right", CPoint(window.right - 1, window.bottom - 1), HTBOTTOMRIGHT},
        {"top left (frame side)", CPoint(window.left + 1, window.top + 1), HTTOP},
        {"inside", CPoint(midX, midY), HTCLIENT},
        {"outside", CPoint(window.right + 5, midY), HTNOWHERE},
    };
    for (const Probe& probe : probes) {
        // WM_NCHITTEST carries screen coordinates, which is why the points are taken from the
        // window rectangle without conversion.
        EXPECT_EQ(panel->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(probe.point.x, probe.point.y)),
                  probe.code)
            << probe.where;
    }
    // Rolled up and not slid open, all of it is client: a press slides it open.
    panel->Collapse(FALSE);
    m_frame.Pump();
    ::GetWindowRect(panel->GetSafeHwnd(), &window);
    // The rectangle was read again because rolling up made the window narrower. The same spot, one
    // pixel inside the inner edge, answered HTRIGHT while the panel was open.
    EXPECT_EQ(panel->HitTestBorder(CPoint(window.right - 1, window.CenterPoint().y)), HTCLIENT);
}

TEST_F(DockingSidePanelTest, BorderDragByRealInputAndEscapeKeepsTheSize)
{
    CUTKDockingPaneSidePanel* panel = Make(m_side, 0, CRect(0, 40, 160, 240));
    ASSERT_NE(panel, nullptr);
    CRect window;
    ::GetWindowRect(panel->GetSafeHwnd(), &window);
    // The last pixel column inside the inner edge, where the hit test answers with a sizing code.
    // One pixel further right would miss the panel.
    const CPoint grip(window.right - 1, window.CenterPoint().y);
    MoveTo(grip);
    m_frame.Pump();
    // The press starts a drag that pumps messages in a loop of its own, so the following moves and
    // keys cannot simply be written after it. The stepper carries them out one at a time while
    // messages are being handled.
    Stepper stepper({
        [] { Button(MOUSEEVENTF_LEFTDOWN); },
        [grip] { MoveTo(CPoint(grip.x + 20, grip.y)); },
        [grip] { MoveTo(CPoint(grip.x + 40, grip.y)); },
        [] { Press(VK_ESCAPE); },
        [] { Button(MOUSEEVENTF_LEFTUP); },
    });
    while (!stepper.Done()) {
        m_frame.Pump();
        ::Sleep(10);
    }
    m_frame.Pump();
    EXPECT_EQ(::GetCapture(), nullptr);
    CRect after;
    ::GetWindowRect(panel->GetSafeHwnd(), &after);
    EXPECT_EQ(after.left, window.left) << "the frame edge stays";
    // The drag went 40 pixels before Escape, so the panel is 160 + 40 = 200 wide.
    EXPECT_EQ(after.Width(), window.Width() + 40) << "Escape keeps the size reached";
    // The stored rectangle has to follow the window; otherwise the next layout would bring back
    // the old width.
    EXPECT_EQ(panel->GetPaneWindowRect().Width(), 200);
    // The button went up after the loop ended: nothing moves any more.
    MoveTo(CPoint(grip.x + 80, grip.y));
    m_frame.Pump();
    ::GetWindowRect(panel->GetSafeHwnd(), &after);
    // The pointer is now 80 pixels from the grip, yet the width is still the one reached at 40, so
    // the panel no longer follows the mouse.
    EXPECT_EQ(after.Width(), window.Width() + 40);
}

TEST_F(DockingSidePanelTest, QuitRequestEndsTheBorderDragAndReachesTheOuterLoop)
{
    CUTKDockingPaneSidePanel* panel = Make(m_side, 0, CRect(0, 40, 160, 240));
    ASSERT_NE(panel, nullptr);
    CRect window;
    ::GetWindowRect(panel->GetSafeHwnd(), &window);
    const CPoint grip(window.right - 1, window.CenterPoint().y);
    MoveTo(grip);
    m_frame.Pump();
    bool quitSeen = false;
    int quitCode = 0;
    {
        // There is no release among the steps: the quit request alone has to end the drag. The
        // button is let go further down, after the request has been seen.
        Stepper stepper({
            [] { Button(MOUSEEVENTF_LEFTDOWN); },
            [grip] { MoveTo(CPoint(grip.x + 25, grip.y)); },
            [] { ::PostQuitMessage(7); },
        });
        // Pumps by hand: the quit request must come out here, after the loop handed it on.
        while (!quitSeen) {
            MSG msg;
            // The break leaves only this inner loop; quitSeen then ends the outer one. The exit
            // code travels in wParam and must still be the 7 that was posted.
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    quitSeen = true;
                    quitCode = static_cast<int>(msg.wParam);
                    break;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(10);
        }
    }
    Button(MOUSEEVENTF_LEFTUP);
    m_frame.Pump();
    EXPECT_EQ(quitCode, 7);
    EXPECT_EQ(::GetCapture(), nullptr);
    CRect after;
    ::GetWindowRect(panel->GetSafeHwnd(), &after);
    // 160 + 25 = 185 pixels: the quit request, like Escape, does not undo the drag.
    EXPECT_EQ(after.Width(), window.Width() + 25) << "the size reached stays";
}

TEST_F(DockingSidePanelTest, ShowingAPaneWithTheFocusOpensItsRolledUpPanel)
{
    CUTKDockingPaneSidePanel* panel = Make(m_side, 1, CRect(0, 40, 160, 240));
    ASSERT_NE(panel, nullptr);
    ::SetFocus(m_frame.m_hWnd);
    m_frame.Pump();
    // Collapse(FALSE) rolls the panel up at once, as the two ASSERTs below confirm.
    // ToggleCollapse() differs: it leaves the panel slid open until the watch timer has run its
    // course.
    panel->Collapse(FALSE);
    m_frame.Pump();
    ASSERT_TRUE(panel->IsCollapsed());
    ASSERT_FALSE(panel->IsSlidOpen());
    m_manager->ShowPane(m_side, TRUE);
    m_frame.Pump();
    // Without this the watch timer could start rolling the panel up again, since the mouse is
    // parked away from it.
    StopTimers(panel);
    EXPECT_TRUE(panel->IsSlidOpen());
    CRect rect;
    ::GetWindowRect(panel->GetSafeHwnd(), &rect);
    EXPECT_EQ(rect.Width(), 160);
    EXPECT_EQ(Count(5000, actionExpanded), 1);
}

TEST_F(DockingSidePanelTest, ADragDroppedNearAnEdgeBecomesOrMovesASidePanel)
{
    const CRect client =
        static_cast<CUTKDockingPaneBase*>(m_manager->GetClientContainer())->GetWindowRect();
    // A pane's floating rectangle dragged to 4 pixels from the client area's left edge.
    CRect dragged(client.left + 4, client.top + 30, client.left + 154, client.top + 230);
    CRect target;
    // FindDrop() takes a screen rectangle and returns the edge number, or -1. The target it fills
    // in is the dragged rectangle moved flush with that edge, so the 4-pixel gap on the left is
    // gone.
    ASSERT_EQ(CUTKDockingPaneSidePanel::FindDrop(m_manager, dragged, &target), 0);
    EXPECT_EQ(target.left, client.left);
    CUTKDockingPaneSidePanel* panel =
        CUTKDockingPaneSidePanel::DropAt(m_manager, m_side, 0, target);
    m_frame.Pump();
    m_frame.RecalcLayout();
    m_frame.Pump();
    ASSERT_NE(panel, nullptr);
    // The drop turns screen coordinates into area ones: left 0 at the edge, top 30, with the
    // dragged size of 150 by 200 kept.
    EXPECT_EQ(panel->GetPaneWindowRect(), CRect(0, 30, 150, 230));
    const CRect area = Area();
    EXPECT_EQ(InFrame(panel->GetSafeHwnd()), CRect(area.left, area.top + 30, area.left + 150,
                                                  area.top + 230));

    // Its container dragged near the top edge: the same panel moves there.
    const CRect now = Area();
    // 7 pixels below the top edge but 60 from the left one, so only the top is near. The size is
    // 200 by 120.
    CRect up(now.left + 60, now.top + 7, now.left + 260, now.top + 127);
    m_frame.ClientToScreen(&up);
    CRect moved;
    ASSERT_EQ(CUTKDockingPaneSidePanel::FindDrop(m_manager, up, &moved), 2);
    // Dropping the panel's own container has to return the same panel with a new direction, not
    // build a second one around it.
    EXPECT_EQ(CUTKDockingPaneSidePanel::DropAt(m_manager, panel->GetTabbedContainer(), 2, moved),
              panel);
    m_frame.Pump();
    EXPECT_EQ(panel->GetDirection(), 2);
    EXPECT_EQ(InFrame(panel->GetSafeHwnd()), CRect(now.left + 60, now.top, now.left + 260,
                                                  now.top + 120));
    // Nowhere near an edge: no side panel.
    CRect middle(client.CenterPoint(), CSize(50, 50));
    EXPECT_EQ(CUTKDockingPaneSidePanel::FindDrop(m_manager, middle, nullptr), -1);
}

TEST_F(DockingSidePanelTest, ACaptionDragToTheClientsTopEdgeMakesASidePanel)
{
    // Set before the drag starts. This test goes through the manager's docking context with real
    // input, whereas the one above calls FindDrop() and DropAt() itself.
    m_manager->m_bSidePanelEnabled = TRUE;
    CRect caption;
    ::GetWindowRect(m_right->GetContainer()->GetPaneHwnd(), &caption);
    const CPoint from(caption.left + 60, caption.top + 7);
    const CRect client =
        static_cast<CUTKDockingPaneBase*>(m_manager->GetClientContainer())->GetWindowRect();
    CUTKDockingPaneContext* context = m_manager->GetDockingContext();
    // Filled in by a step of the drag through captured references, so both are declared before the
    // stepper and outlive it.
    CUTKDockingPaneBase* target = nullptr;
    int direction = -1;
    Stepper stepper({
        [from] { MoveTo(from); },
        [] { Button(MOUSEEVENTF_LEFTDOWN); },
        [from] { MoveTo(CPoint(from.x - 40, from.y + 20)); },
        // Brings the dragged rectangle 4 pixels below the client area's top edge.
        [context, client] {
            CPoint cursor;
            ::GetCursorPos(&cursor);
            // The dragged rectangle follows the cursor, so the cursor is moved by the distance the
            // rectangle still has to go. With its top at 200 and the client's at 100, the cursor
            // goes up 96 pixels and the rectangle ends at 104.
            const CRect floating = context->GetFloatingRect();
            MoveTo(CPoint(cursor.x + client.left + 80 - floating.left,
                           cursor.y + client.top + 4 - floating.top));
        },
        [] {},
        [context, &target, &direction] {
            // Read while the button is still down, to catch what the drag would do on release. The
            // empty step before this one gives the last move time to be handled.
            target = context->GetDropTarget();
            direction = context->GetDirection();
        },
        [] { Button(MOUSEEVENTF_LEFTUP); },
    });
    while (!stepper.Done()) {
        m_frame.Pump();
        ::Sleep(10);
    }
    m_frame.PumpFor(200);
    m_frame.RecalcLayout();
    m_frame.Pump();
    EXPECT_EQ(target, static_cast<CUTKDockingPaneBase*>(m_manager->GetClientContainer()));
    EXPECT_EQ(direction, 2);
    ASSERT_NE(m_right->GetContainer(), nullptr);
    // Two levels up: the pane sits in a tabbed container, and that container sits in the side
    // panel.
    CUTKDockingPaneBase* holder = m_right->GetContainer()->GetContainer();
    ASSERT_NE(holder, nullptr);
    // The static_cast below is not checked at run time, so the type has to be confirmed first.
    ASSERT_EQ(holder->GetType(), dockingPaneTypeSidePanel);
    auto* panel = static_cast<CUTKDockingPaneSidePanel*>(holder);
    EXPECT_EQ(panel->GetDirection(), 2);
    ASSERT_NE(panel->GetSafeHwnd(), nullptr);
    const CRect placed = InFrame(panel->GetSafeHwnd());
    EXPECT_EQ(placed.top, Area().top);
    EXPECT_GE(Count(4000, actionDocked), 1);
    ShootScreen(CRect(40, 40, 740, 540), "docking-sidepanel-dropped-top");
}

TEST_F(DockingSidePanelTest, RightClickAsksForTheMenuAndADoubleClickTakesThePaneOut)
{
    CUTKDockingPaneSidePanel* panel = Make(m_side, 0, CRect(0, 40, 160, 240));
    ASSERT_NE(panel, nullptr);
    // Painting at once puts the caption's parts in place, so that the rectangle read below is not
    // empty.
    panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CUTKDockingPanePaintManager* paint = m_manager->GetPaintManager();
    const CRect caption = paint->GetSidePanelCaptionRect(panel);
    ASSERT_FALSE(caption.IsRectEmpty());
    // A point on the caption strip away from its buttons.
    const CPoint point(caption.CenterPoint().x, caption.top + 12);
    // Notices from creating the panel are dropped, so the right click must account for the single
    // one expected.
    m_frame.m_notices.clear();
    panel->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    ASSERT_EQ(m_frame.m_notices.size(), 1u);
    EXPECT_EQ(m_frame.m_notices[0].code, static_cast<WPARAM>(DOCKINGPANE_MENU));
    EXPECT_EQ(m_frame.m_notices[0].paneId, 5000);

    // The mouse messages are sent directly, with the point in the panel's client coordinates, so
    // the real cursor does not matter here.
    panel->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    m_frame.Pump();
    m_frame.RecalcLayout();
    m_frame.Pump();
    ASSERT_NE(m_side->GetContainer(), nullptr);
    CUTKDockingPaneBase* holder = m_side->GetContainer()->GetContainer();
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetType(), dockingPaneTypeSidePanel) << "the pane left the side panel";
    EXPECT_TRUE(::IsWindowVisible(m_frame.WindowOf(5000)));
}

TEST_F(DockingSidePanelTest, CloseButtonReportsOnlyAPaneThatClosed)
{
    CUTKDockingPaneSidePanel* panel = Make(m_side, 1, CRect(0, 30, 170, 230));
    ASSERT_NE(panel, nullptr);
    panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CUTKDockingPaneCaptionButton* close =
        panel->FindCaptionButton(CUTKDockingPaneCaptionButton::idClose);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(panel->IsCaptionButtonVisible(close));
    ASSERT_FALSE(close->GetRect().IsRectEmpty()) << "the theme placed the button";
    // Clicks the close button with real input. The button's rectangle is in the panel's client
    // coordinates and is read afresh on each call, then converted to the screen for the mouse.
    auto clickClose = [&] {
        // Apart from the last click, so that this one is no double click.
        m_frame.PumpFor(::GetDoubleClickTime() + 100);
        CPoint centre = close->GetRect().CenterPoint();
        panel->ClientToScreen(&centre);
        MoveTo(centre);
        m_frame.Pump();
        Button(MOUSEEVENTF_LEFTDOWN);
        Button(MOUSEEVENTF_LEFTUP);
        m_frame.PumpFor(150);
    };

    // The owner keeps the pane: asked, but not reported closed.
    m_frame.m_closeAnswer = -1;
    clickClose();
    // The question is still asked once: closing is reported before the owner's answer, closed only
    // after a pane has really gone.
    EXPECT_EQ(Count(5000, actionClosing), 1);
    EXPECT_EQ(Count(5000, actionClosed), 0);
    EXPECT_FALSE(m_side->IsClosed());
    EXPECT_NE(panel->GetSafeHwnd(), nullptr);

    // Now it goes: reported, and the empty panel's window goes with it, not the pane's.
    m_frame.m_closeAnswer = 0;
    clickClose();
    EXPECT_EQ(Count(5000, actionClosed), 1);
    EXPECT_TRUE(m_side->IsClosed());
    // The pane's content window belongs to the owner: closing hides it, but the handle stays valid
    // and is used again once the pane is shown.
    const HWND paneWindow = m_frame.WindowOf(5000);
    EXPECT_TRUE(::IsWindow(paneWindow)) << "the owner's window survives";
    EXPECT_FALSE(::IsWindowVisible(paneWindow));

    // Shown again, it comes back to its panel at the same place.
    m_manager->ShowPane(m_side, FALSE);
    m_frame.Pump();
    m_frame.RecalcLayout();
    m_frame.Pump();
    ASSERT_NE(m_side->GetContainer(), nullptr);
    CUTKDockingPaneBase* holder = m_side->GetContainer()->GetContainer();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetType(), dockingPaneTypeSidePanel);
    // Reached through the pane and not through the earlier panel pointer, because the panel's
    // window went away with the close.
    auto* back = static_cast<CUTKDockingPaneSidePanel*>(holder);
    ASSERT_NE(back->GetSafeHwnd(), nullptr);
    EXPECT_EQ(InFrame(back->GetSafeHwnd()).right, Area().right);
    EXPECT_TRUE(::IsWindowVisible(paneWindow));
}

TEST_F(DockingSidePanelTest, CollapsesRollsUpAndSlidesOpen)
{
    CUTKDockingPaneSidePanel* panel = Make(m_side, 0, CRect(0, 40, 160, 240));
    ASSERT_NE(panel, nullptr);
    const int full = 160;
    // Measures the real window each time, so the checks below see what is on the screen and not
    // what the panel has stored.
    auto width = [&] {
        CRect rect;
        ::GetWindowRect(panel->GetSafeHwnd(), &rect);
        return rect.Width();
    };
    ASSERT_EQ(width(), full);
    ::SetFocus(m_frame.m_hWnd);
    m_frame.m_notices.clear();

    // The pin collapses: the panel stays open until the mouse and focus are away a while.
    panel->ToggleCollapse();
    StopTimers(panel);
    EXPECT_TRUE(panel->IsCollapsed());
    EXPECT_TRUE(panel->IsSlidOpen());
    // The frame hears of the change before and after it, in this order; the records were cleared
    // just above so that the whole list can be compared.
    EXPECT_EQ(m_frame.ActionsOf(5000), (std::vector<int>{actionUnpinning, actionUnpinned}));
    EXPECT_EQ(width(), full);
    Tick(panel, CUTKDockingPaneSidePanel::timerWatch, 5);
    EXPECT_FALSE(panel->IsRollingUp()) << "six ticks away before it rolls up";
    Tick(panel, CUTKDockingPaneSidePanel::timerWatch, 1);
    EXPECT_TRUE(panel->IsRollingUp());
    EXPECT_EQ(Count(5000, actionCollapsing), 1);

    // Eight steps of the animation, each narrower, down to the caption strip.
    const int strip = panel->GetCollapsedThickness();
    int last = width();
    // Expected width after each tick. With 8 steps and 160 pixels it goes 140, 120, 100 and so on
    // down by 20, but max() holds it at the strip's width. At step 0 the formula gives 0 and the
    // strip alone decides.
    for (int step = panel->GetStepCount() - 1; step >= 0; --step) {
        Tick(panel, CUTKDockingPaneSidePanel::timerRollUp, 1);
        EXPECT_EQ(width(), std::max(strip, full * step / panel->GetStepCount())) << step;
        EXPECT_LE(width(), last);
        last = width();
    }
    EXPECT_EQ(Count(5000, actionCollapsed), 0);
    // Reaching the last width does not finish the roll-up. One more tick ends it and reports it,
    // so a full roll-up takes the step count plus one.
    Tick(panel, CUTKDockingPaneSidePanel::timerRollUp, 1);
    EXPECT_FALSE(panel->IsRollingUp());
    EXPECT_FALSE(panel->IsSlidOpen());
    EXPECT_EQ(Count(5000, actionCollapsed), 1);
    EXPECT_EQ(width(), strip);
    m_frame.Pump();
    ShootScreen(CRect(40, 40, 740, 540), "docking-sidepanel-collapsed");

    // A frame layout keeps a rolled-up panel exactly its strip wide.
    m_frame.RecalcLayout();
    m_frame.Pump();
    // The layout must not bring back the stored 160 pixels while the panel is rolled up.
    EXPECT_EQ(width(), strip);

    // Sliding open is at once, full size, and reported.
    EXPECT_FALSE(panel->SlideOpen());
    StopTimers(panel);
    EXPECT_EQ(width(), full);
    EXPECT_EQ(Count(5000, actionExpanding), 1);
    EXPECT_EQ(Count(5000, actionExpanded), 1);
    // A refused slide leaves it rolled up.
    Tick(panel, CUTKDockingPaneSidePanel::timerWatch, 8);
    // Eight watch ticks are more than the six that start the roll-up; the step count plus one then
    // carries it to the end.
    Tick(panel, CUTKDockingPaneSidePanel::timerRollUp, panel->GetStepCount() + 1);
    EXPECT_EQ(width(), strip);
    m_frame.m_refused.insert(actionExpanding);
    // TRUE means that the owner refused, as opposed to the FALSE of the successful slide above.
    // The refusal is set on the announcing action, so the width must not have changed at all.
    EXPECT_TRUE(panel->SlideOpen());
    EXPECT_EQ(width(), strip);
    m_frame.m_refused.clear();

    // The pin again: open for good.
    panel->ToggleCollapse();
    StopTimers(panel);
    EXPECT_FALSE(panel->IsCollapsed());
    EXPECT_EQ(width(), full);
    EXPECT_EQ(Count(5000, actionPinned), 1);
}

TEST_F(DockingSidePanelTest, LayoutWithSidePanelsRoundTrips)
{
    CUTKDockingPaneSidePanel* panel = Make(m_side, 3, CRect(40, 0, 300, 120));
    ASSERT_NE(panel, nullptr);
    panel->Collapse(FALSE);
    m_frame.Pump();

    CComPtr<IXMLDOMDocument> doc = orvane::test::ParseXml(L"<Root/>");
    ASSERT_TRUE(doc);
    CComPtr<IXMLDOMNode> root = orvane::test::RootOf(doc);
    {
        // The scope ends the saved layout's life before another is loaded, so what follows can
        // rest only on the markup.
        CUTKDockingPaneLayout saved(m_manager);
        m_manager->GetLayout(&saved);
        saved.SaveToXmlNode(root, L"layout");
    }
    const std::wstring xml = XmlOf(root);
    // Checks the attribute texts themselves, since the damaged copies further down are made by
    // replacing exactly these strings.
    EXPECT_NE(xml.find(L"Direction=\"3\""), std::wstring::npos)
        << std::string(xml.begin(), xml.end());
    EXPECT_NE(xml.find(L"TopContaner="), std::wstring::npos);

    // Parses the text and loads a layout from it, returning the loader's own verdict, so the good
    // and the damaged markup take the same path.
    auto load = [&](const std::wstring& text, CUTKDockingPaneLayout& layout) {
        CComPtr<IXMLDOMDocument> parsed = orvane::test::ParseXml(text);
        EXPECT_TRUE(parsed);
        CComPtr<IXMLDOMNode> node = orvane::test::RootOf(parsed);
        return layout.LoadFromXmlNode(node, L"layout");
    };
    CUTKDockingPaneLayout loaded(m_manager);
    ASSERT_TRUE(load(xml, loaded)) << loaded.GetLoadError();
    ASSERT_TRUE(loaded.IsValid());
    CUTKDockingPaneSidePanel* copy = nullptr;
    // GetNext() returns the current object and moves pos on, so the loop ends after the last one.
    // The search goes by type because the copy is a new object with no link to the panel that was
    // saved.
    for (POSITION pos = loaded.m_lstObjects.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* object = loaded.m_lstObjects.GetNext(pos);
        if (object->GetType() == dockingPaneTypeSidePanel)
            copy = static_cast<CUTKDockingPaneSidePanel*>(object);
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDirection(), 3);
    EXPECT_EQ(copy->GetPaneWindowRect(), CRect(40, 0, 300, 120));
    EXPECT_TRUE(copy->IsCollapsed());
    ASSERT_NE(copy->GetSelectedPane(), nullptr);
    EXPECT_EQ(copy->GetSelectedPane()->GetID(), 5000);
    EXPECT_EQ(copy->GetSafeHwnd(), nullptr) << "a user layout makes no windows";

    // Made live again: the rolled-up panel lies along the bottom at its place.
    m_manager->SetLayout(&loaded);
    m_frame.Pump();
    m_frame.RecalcLayout();
    m_frame.Pump();
    // Looked up by number again after the layout was replaced, so the checks start from what the
    // manager holds now.
    CUTKDockingPane* pane = m_manager->FindPane(5000);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->GetContainer(), nullptr);
    auto* live = static_cast<CUTKDockingPaneSidePanel*>(pane->GetContainer()->GetContainer());
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(static_cast<CUTKDockingPaneBase*>(live)->GetType(), dockingPaneTypeSidePanel);
    ASSERT_NE(live->GetSafeHwnd(), nullptr);
    const CRect area = Area();
    const CRect placed = InFrame(live->GetSafeHwnd());
    EXPECT_EQ(placed.left, area.left + 40);
    // 300 - 40 = 260 along the edge. The height is that of the strip and not the stored 120,
    // because the rolled-up state was saved and restored too.
    EXPECT_EQ(placed.Width(), 260);
    EXPECT_EQ(placed.bottom, area.bottom);
    EXPECT_EQ(placed.Height(), live->GetCollapsedThickness());

    // Damaged side panels refuse the whole layout and leave it empty.
    struct Damage {
        const char* what;
        std::wstring from;
        std::wstring to;
    };
    const Damage damages[] = {
        {"edge out of range", L"Direction=\"3\"", L"Direction=\"7\""},
        {"negative edge", L"Direction=\"3\"", L"Direction=\"-1\""},
    };
    for (const Damage& damage : damages) {
        CUTKDockingPaneLayout refused(m_manager);
        // Each damaged text goes into a fresh layout, so an empty result cannot be left over from
        // an earlier case. The replacement also fails the test if the text to damage is not there.
        EXPECT_FALSE(load(Replaced(xml, damage.from, damage.to), refused)) << damage.what;
        EXPECT_FALSE(refused.IsValid()) << damage.what;
        EXPECT_FALSE(refused.GetLoadError().empty()) << damage.what;
    }
    // The content must be a tabbed container: pointing it at pane 1 is refused.
    const size_t at = xml.find(L"TopContaner=\"");
    ASSERT_NE(at, std::wstring::npos);
    // The attribute name, the equals sign and the opening quote are 13 characters, so the search
    // starts at the value and finds its closing quote.
    const size_t end = xml.find(L'"', at + 13);
    std::wstring wrong = xml;
    // The plus 1 takes in the closing quote, since the replacement brings its own. The markup
    // stays well formed, so the refusal comes from the layout loader and not from the XML parser.
    wrong.replace(at, end - at + 1, L"TopContaner=\"1\"");
    CUTKDockingPaneLayout refused(m_manager);
    EXPECT_FALSE(load(wrong, refused));
    EXPECT_FALSE(refused.IsValid());
}

}  // namespace
