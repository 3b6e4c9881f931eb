// The MDI tab workspace under the real mouse (xdotool through tab_real_input.sh): a tab click
// activates its child, a tab's close button closes that child, a drag reorders the strip, a
// drop near a group's bottom or right edge opens a new group there, a drop on another group's
// strip moves the tab, a drop elsewhere asks for the group menu, and a child destroyed while
// its tab is dragged ends the drag with nothing moved. Without the driver the tests skip.
#include "tests/toolkit/dockingpane/XInputDriver.h"
#include "tests/toolkit/tabmanager/MdiTabHost.h"
#include "toolkit/tabmanager/CUTKTabClientWnd.h"
#include "toolkit/tabmanager/CUTKTabClientWndLayout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using orvane::test::MdiTabHost;

namespace {

using Layout = CUTKTabClientWndLayout;

std::string RunName()
{
    const char* run = std::getenv("ORVANE_THEME_RUN");
    return run != nullptr && *run != '\0' ? run : "themed";
}

// What the group menu was asked for, instead of a menu.
std::vector<CPoint>& MenuRequests()
{
    static std::vector<CPoint> requests;
    return requests;
}

void RecordMenu(CUTKTabClientWnd* client, CPoint screen)
{
    (void)client;
    MenuRequests().push_back(screen);
}

// A stuck loop must not hang the run: after a while the capture and any menu go.
void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
{
    ::ReleaseCapture();
    ::EndMenu();
}

// A drag that has left the strip: the client holds the capture and the pointer is below
// the line. Then the timer's action runs once.
HWND g_dragClient = nullptr;
LONG g_leftAt = 0;
HWND g_doomed = nullptr;

BOOL DragHasLeftTheStrip()
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    return ::GetCapture() == g_dragClient && cursor.y > g_leftAt;
}

void CALLBACK DestroyWhenDragged(HWND, UINT, UINT_PTR id, DWORD)
{
    if (DragHasLeftTheStrip()) {
        ::KillTimer(nullptr, id);
        ::SendMessageW(g_dragClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(g_doomed), 0);
    }
}

void CALLBACK QuitWhenDragged(HWND, UINT, UINT_PTR id, DWORD)
{
    if (DragHasLeftTheStrip()) {
        ::KillTimer(nullptr, id);
        ::PostQuitMessage(5);
    }
}

class MdiTabRealInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (orvane::test::XInputDir().empty()) {
            GTEST_SKIP() << "needs the X input driver (tab_real_input.sh)";
        }
        m_host = std::make_unique<MdiTabHost>(4);
        ::SetWindowPos(m_host->m_frame->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE);
        MenuRequests().clear();
        CUTKTabClientWnd::SetContextMenuHandler(RecordMenu);
        m_watchdog = ::SetTimer(nullptr, 0, 15000, Watchdog);
        MdiTabHost::Pump(300);
    }
    void TearDown() override
    {
        CUTKTabClientWnd::SetContextMenuHandler(nullptr);
        if (m_watchdog != 0) {
            ::KillTimer(nullptr, m_watchdog);
        }
        m_host.reset();
    }

    bool Drive(const std::string& action)
    {
        return orvane::test::DriveXInput(action, [](DWORD ms) { MdiTabHost::Pump(ms); }, 250);
    }
    bool Click(CPoint screen)
    {
        return Drive("click " + std::to_string(screen.x) + " " + std::to_string(screen.y));
    }
    bool Drag(CPoint from, CPoint to, int steps = 8)
    {
        return Drive("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                     std::to_string(to.x) + " " + std::to_string(to.y) + " " +
                     std::to_string(steps));
    }
    bool Shot(const std::string& name)
    {
        CRect rect;
        ::GetWindowRect(m_host->m_frame->GetSafeHwnd(), &rect);
        return Drive("shot " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                     std::to_string(rect.Width()) + " " + std::to_string(rect.Height()) + " " +
                     name + "-" + RunName() + ".png");
    }
    CUTKTabClientWnd& Client() { return *m_host->m_client; }
    HWND Child(int n) const { return m_host->m_children[static_cast<size_t>(n)]; }

    std::unique_ptr<MdiTabHost> m_host;
    UINT_PTR m_watchdog = 0;
};

}  // namespace

TEST_F(MdiTabRealInputTest, TabClickActivatesItsChild)
{
    ASSERT_EQ(Child(3), m_host->Active());
    ASSERT_TRUE(Shot("mdi-tabs-one-group"));
    for (int n : {0, 2, 1}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(Click(m_host->TabCenter(Child(n))));
        EXPECT_EQ(Child(n), m_host->Active());
        EXPECT_EQ(Client().FindItem(Child(n)), Client().GetWorkspace(0)->GetSelectedItem());
        EXPECT_EQ(Child(n), ::GetWindow(m_host->ClientWindow(), GW_CHILD));
        EXPECT_NE(::GetCapture(), m_host->ClientWindow());
    }
    // A click is no drag: the order stays.
    EXPECT_EQ(m_host->m_children, m_host->Tabs(0));
}

TEST_F(MdiTabRealInputTest, CloseButtonClosesThatTabsChild)
{
    ASSERT_EQ(Child(3), m_host->Active());
    CUTKTabManagerItem* item = Client().FindItem(Child(1));
    ASSERT_NE(nullptr, item);
    ASSERT_EQ(1u, item->GetButtons().size());
    const CRect button = item->GetButtons()[0]->GetRect();
    ASSERT_FALSE(button.IsRectEmpty());
    ASSERT_TRUE(Click(m_host->Screen(button.CenterPoint())));
    // The second child got the close, not the active one.
    EXPECT_EQ((std::vector<HWND>{Child(1)}), orvane::test::ClosedChildren());
    EXPECT_FALSE(::IsWindow(Child(1)));
    EXPECT_TRUE(::IsWindow(Child(3)));
    EXPECT_EQ((std::vector<HWND>{Child(0), Child(2), Child(3)}), m_host->Tabs(0));
}

TEST_F(MdiTabRealInputTest, DragWithinTheStripReorders)
{
    const CPoint from = m_host->TabCenter(Child(0));
    const CPoint to = m_host->TabCenter(Child(2));
    ASSERT_TRUE(Drag(from, to));
    // Step by step across its neighbours: the first tab is now third.
    EXPECT_EQ((std::vector<HWND>{Child(1), Child(2), Child(0), Child(3)}), m_host->Tabs(0));
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(Child(0), m_host->Active());
    EXPECT_EQ(Client().FindItem(Child(0)), Client().GetWorkspace(0)->GetSelectedItem());
}

TEST_F(MdiTabRealInputTest, DropNearTheBottomOpensAGroupBelow)
{
    const CRect area = m_host->ClientRect();
    const int gap = Client().GetSplitterGap();
    const CPoint from = m_host->TabCenter(Child(1));
    const CPoint to = m_host->Screen(CPoint(area.Width() / 3, area.bottom - 10));
    ASSERT_TRUE(Drag(from, to));
    ASSERT_EQ(2, Client().GetWorkspaceCount());
    EXPECT_TRUE(Client().IsStacked());
    EXPECT_EQ((std::vector<HWND>{Child(1)}), m_host->Tabs(1));
    EXPECT_EQ((std::vector<HWND>{Child(0), Child(2), Child(3)}), m_host->Tabs(0));
    // Half the height less the gap each.
    const CRect upper = Client().GetWorkspace(0)->GetControlRect();
    const CRect lower = Client().GetWorkspace(1)->GetControlRect();
    EXPECT_EQ(CRect(0, 0, area.right, upper.bottom), upper);
    EXPECT_EQ(CRect(0, upper.bottom + gap, area.right, area.bottom), lower);
    EXPECT_LE(std::abs(upper.Height() - lower.Height()), 1);
    EXPECT_EQ(Client().GetWorkspace(1)->GetClientRect(), m_host->ChildRect(Child(1)));
    EXPECT_EQ(Child(1), m_host->Active());
    EXPECT_TRUE(MenuRequests().empty());
    ASSERT_TRUE(Shot("mdi-tabs-two-groups-stacked"));
}

TEST_F(MdiTabRealInputTest, DropAtTheRightEdgeOpensAGroupBesideAndStripDropsMove)
{
    const CRect area = m_host->ClientRect();
    const int gap = Client().GetSplitterGap();
    ASSERT_TRUE(Drag(m_host->TabCenter(Child(2)),
                     m_host->Screen(CPoint(area.right - 10, area.Height() / 2))));
    ASSERT_EQ(2, Client().GetWorkspaceCount());
    EXPECT_FALSE(Client().IsStacked());
    const CRect left = Client().GetWorkspace(0)->GetControlRect();
    const CRect right = Client().GetWorkspace(1)->GetControlRect();
    EXPECT_EQ(CRect(0, 0, left.right, area.bottom), left);
    EXPECT_EQ(CRect(left.right + gap, 0, area.right, area.bottom), right);
    EXPECT_LE(std::abs(left.Width() - right.Width()), 1);
    EXPECT_EQ((std::vector<HWND>{Child(2)}), m_host->Tabs(1));

    // The first tab onto the second group's strip: it moves there and is selected.
    const CRect header = Client().GetWorkspace(1)->GetHeaderRect();
    ASSERT_TRUE(Drag(m_host->TabCenter(Child(0)),
                     m_host->Screen(CPoint(header.right - 20, header.CenterPoint().y))));
    EXPECT_EQ((std::vector<HWND>{Child(1), Child(3)}), m_host->Tabs(0));
    EXPECT_EQ((std::vector<HWND>{Child(2), Child(0)}), m_host->Tabs(1));
    EXPECT_EQ(Client().FindItem(Child(0)), Client().GetWorkspace(1)->GetSelectedItem());
    EXPECT_EQ(Client().GetWorkspace(1), Client().GetActiveWorkspace());
    EXPECT_EQ(Child(0), m_host->Active());
    EXPECT_EQ(Client().GetWorkspace(1)->GetClientRect(), m_host->ChildRect(Child(0)));
    ASSERT_TRUE(Shot("mdi-tabs-two-groups"));
}

TEST_F(MdiTabRealInputTest, DropElsewhereAsksForTheGroupMenu)
{
    const CRect area = m_host->ClientRect();
    const CPoint to = m_host->Screen(area.CenterPoint());
    ASSERT_TRUE(Drag(m_host->TabCenter(Child(0)), to));
    ASSERT_EQ(1u, MenuRequests().size());
    EXPECT_EQ(to, MenuRequests()[0]);
    // Nothing moved.
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(m_host->m_children, m_host->Tabs(0));

    // Dropped outside the client: no menu, nothing moves.
    CRect frame;
    ::GetWindowRect(m_host->m_frame->GetSafeHwnd(), &frame);
    ASSERT_TRUE(Drag(m_host->TabCenter(Child(0)), CPoint(frame.right + 40, frame.bottom + 40)));
    EXPECT_EQ(1u, MenuRequests().size());
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(m_host->m_children, m_host->Tabs(0));
}

TEST_F(MdiTabRealInputTest, ChildDestroyedWhileItsTabIsDragged)
{
    // Once the drag has left the strip, the dragged tab's child goes.
    g_doomed = Child(1);
    g_dragClient = m_host->ClientWindow();
    g_leftAt = m_host->Screen(CPoint(0, Client().GetWorkspace(0)->GetHeaderRect().bottom + 30)).y;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, DestroyWhenDragged);
    ASSERT_NE(0u, timer);
    const CRect area = m_host->ClientRect();
    ASSERT_TRUE(Drag(m_host->TabCenter(Child(1)),
                     m_host->Screen(CPoint(area.Width() / 2, area.bottom - 10)), 12));
    MdiTabHost::Pump(100);
    ::KillTimer(nullptr, timer);
    EXPECT_FALSE(::IsWindow(Child(1)));
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ((std::vector<HWND>{Child(0), Child(2), Child(3)}), m_host->Tabs(0));
    EXPECT_NE(::GetCapture(), m_host->ClientWindow());
    EXPECT_TRUE(MenuRequests().empty());
    // The strip still works.
    ASSERT_TRUE(Click(m_host->TabCenter(Child(0))));
    EXPECT_EQ(Child(0), m_host->Active());
}

TEST_F(MdiTabRealInputTest, EscapeAndTheRightButtonCancelADrag)
{
    const CRect area = m_host->ClientRect();
    const CPoint from = m_host->TabCenter(Child(1));
    const CPoint to = m_host->Screen(CPoint(area.Width() / 2, area.bottom - 10));
    for (const char* how : {"escape", "right"}) {
        SCOPED_TRACE(how);
        // Part of the way, cancelled, then the rest and the release: nothing happens.
        ASSERT_TRUE(Drive("dragcancel " + std::to_string(from.x) + " " + std::to_string(from.y) +
                          " " + std::to_string(to.x) + " " + std::to_string(to.y) + " " + how));
        EXPECT_EQ(1, Client().GetWorkspaceCount());
        EXPECT_EQ(m_host->m_children, m_host->Tabs(0));
        EXPECT_TRUE(MenuRequests().empty());
        EXPECT_NE(::GetCapture(), m_host->ClientWindow());
        // The desktop lock of the outline went with the drag.
        EXPECT_TRUE(::LockWindowUpdate(m_host->ClientWindow()));
        ::LockWindowUpdate(nullptr);
    }
}

TEST_F(MdiTabRealInputTest, AQuitDuringADragEndsItAndIsPassedOn)
{
    g_dragClient = m_host->ClientWindow();
    g_leftAt = m_host->Screen(CPoint(0, Client().GetWorkspace(0)->GetHeaderRect().bottom + 30)).y;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, QuitWhenDragged);
    ASSERT_NE(0u, timer);
    const CRect area = m_host->ClientRect();
    ASSERT_TRUE(Drag(m_host->TabCenter(Child(1)),
                     m_host->Screen(CPoint(area.Width() / 2, area.bottom - 10)), 12));
    ::KillTimer(nullptr, timer);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(5u, msg.wParam);
    EXPECT_NE(::GetCapture(), m_host->ClientWindow());
    EXPECT_TRUE(::LockWindowUpdate(m_host->ClientWindow()));
    ::LockWindowUpdate(nullptr);
    // The drag ended at the quit: the release later dropped nothing.
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(m_host->m_children, m_host->Tabs(0));
}

TEST_F(MdiTabRealInputTest, TheSplitterBetweenGroupsResizesThem)
{
    Client().ExecuteWorkspaceCommand(Layout::commandNewBeside);
    MdiTabHost::Pump(100);
    ASSERT_EQ(2, Client().GetWorkspaceCount());
    const CRect left = Client().GetWorkspace(0)->GetControlRect();
    const CRect right = Client().GetWorkspace(1)->GetControlRect();
    const int gap = right.left - left.right;
    const CPoint splitter((left.right + right.left) / 2, left.CenterPoint().y);
    ASSERT_TRUE(Drag(m_host->Screen(splitter), m_host->Screen(splitter - CPoint(60, 0)), 6));
    const CRect newLeft = Client().GetWorkspace(0)->GetControlRect();
    const CRect newRight = Client().GetWorkspace(1)->GetControlRect();
    EXPECT_EQ(left.right - 60, newLeft.right);
    EXPECT_EQ(newLeft.right + gap, newRight.left);
    EXPECT_EQ(right.right, newRight.right);
    EXPECT_EQ(Client().GetWorkspace(1)->GetClientRect(), m_host->ChildRect(Child(3)));
    EXPECT_NE(::GetCapture(), m_host->ClientWindow());
    // Escape gives the sizes back.
    const CPoint moved((newLeft.right + newRight.left) / 2, splitter.y);
    ASSERT_TRUE(Drive("dragcancel " + std::to_string(m_host->Screen(moved).x) + " " +
                      std::to_string(m_host->Screen(moved).y) + " " +
                      std::to_string(m_host->Screen(moved).x + 90) + " " +
                      std::to_string(m_host->Screen(moved).y) + " escape"));
    EXPECT_EQ(newLeft, Client().GetWorkspace(0)->GetControlRect());
    EXPECT_TRUE(MenuRequests().empty());
}
