// The MDI tab workspace on a real MDI frame without pointer input: tabs follow the children
// (created, renamed, destroyed), children fill their group without their frames and get them
// back, the group commands split and move tabs with the group rectangles asserted, an emptied
// group goes, and the new-tab item runs its command.
#include "tests/toolkit/tabmanager/MdiTabHost.h"
#include "toolkit/tabmanager/CUTKTabClientWnd.h"
#include "toolkit/tabmanager/CUTKTabClientWndLayout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using orvane::test::MdiTabHost;

namespace {

using Layout = CUTKTabClientWndLayout;

CString TextOf(HWND window)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

// Two groups that share the area in halves, the gap between them (odd pixels to either side).
void ExpectHalves(const CRect& area, int gap, BOOL stacked, const CRect& first,
                  const CRect& second)
{
    SCOPED_TRACE(stacked ? "stacked" : "side by side");
    EXPECT_EQ(area.TopLeft(), first.TopLeft());
    EXPECT_EQ(area.BottomRight(), second.BottomRight());
    if (stacked) {
        EXPECT_EQ(area.left, second.left);
        EXPECT_EQ(area.right, first.right);
        EXPECT_EQ(gap, second.top - first.bottom);
        EXPECT_LE(std::abs(first.Height() - second.Height()), 1);
    } else {
        EXPECT_EQ(area.top, second.top);
        EXPECT_EQ(area.bottom, first.bottom);
        EXPECT_EQ(gap, second.left - first.right);
        EXPECT_LE(std::abs(first.Width() - second.Width()), 1);
    }
}

}  // namespace

TEST(MdiTabWindow, TabsFollowTheChildren)
{
    MdiTabHost host(3);
    CUTKTabClientWnd& client = *host.m_client;
    ASSERT_EQ(1, client.GetWorkspaceCount());
    EXPECT_EQ(host.m_children, host.Tabs(0));
    for (HWND child : host.m_children) {
        ASSERT_NE(nullptr, client.FindItem(child));
        EXPECT_EQ(TextOf(child), client.FindItem(child)->GetCaption());
    }
    // The active child (the last created) is the selected tab.
    EXPECT_EQ(host.m_children[2], host.Active());
    EXPECT_EQ(client.FindItem(host.Active()), client.GetWorkspace(0)->GetSelectedItem());

    // A new child gets its tab at once.
    HWND fourth = host.AddChild();
    EXPECT_EQ(4u, host.Tabs(0).size());
    EXPECT_EQ(fourth, host.Tabs(0).back());

    // Renamed: the caption follows on the next idle update.
    ::SetWindowTextW(host.m_children[1], L"Renamed notes");
    ::SendMessageW(host.ClientWindow(), WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(CString(L"Renamed notes"), client.FindItem(host.m_children[1])->GetCaption());

    // Destroyed through the client: the tab goes once the posted update runs.
    ::SendMessageW(host.ClientWindow(), WM_MDIDESTROY,
                   reinterpret_cast<WPARAM>(host.m_children[0]), 0);
    MdiTabHost::Pump(50);
    EXPECT_EQ((std::vector<HWND>{host.m_children[1], host.m_children[2], fourth}), host.Tabs(0));
    // Destroyed directly: the same.
    ::DestroyWindow(host.m_children[2]);
    MdiTabHost::Pump(50);
    EXPECT_EQ((std::vector<HWND>{host.m_children[1], fourth}), host.Tabs(0));
    EXPECT_EQ(nullptr, client.FindItem(host.m_children[2]));
}

TEST(MdiTabWindow, ChildrenFillTheirGroupAndGetTheirFramesBack)
{
    MdiTabHost host(3);
    CUTKTabClientWnd& client = *host.m_client;
    CUTKTabClientWnd::CWorkspace* group = client.GetWorkspace(0);
    const CRect clientRect = host.ClientRect();
    EXPECT_EQ(clientRect, group->GetControlRect());
    EXPECT_FALSE(group->GetHeaderRect().IsRectEmpty());
    EXPECT_LE(group->GetHeaderRect().bottom, group->GetClientRect().top);
    EXPECT_LT(group->GetClientRect().top, group->GetHeaderRect().bottom + 4);
    for (HWND child : host.m_children) {
        EXPECT_EQ(0, ::GetWindowLongPtrW(child, GWL_STYLE) & WS_CAPTION);
        EXPECT_EQ(group->GetClientRect(), host.ChildRect(child));
    }
    // The selected tab's child lies on top of its group.
    HWND top = ::GetWindow(host.ClientWindow(), GW_CHILD);
    EXPECT_EQ(group->GetSelectedItem()->GetHandle(), top);

    // A resized frame lays the group out again.
    ::SetWindowPos(host.m_frame->GetSafeHwnd(), nullptr, 0, 0, 560, 420,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MdiTabHost::Pump(50);
    EXPECT_EQ(host.ClientRect(), group->GetControlRect());
    EXPECT_EQ(group->GetClientRect(), host.ChildRect(host.m_children[0]));

    client.DetachFromFrame();
    for (HWND child : host.m_children) {
        EXPECT_EQ(WS_CAPTION, ::GetWindowLongPtrW(child, GWL_STYLE) & WS_CAPTION);
    }
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(host.ClientWindow()));
}

TEST(MdiTabWindow, GroupCommandsSplitAndMove)
{
    MdiTabHost host(4);
    CUTKTabClientWnd& client = *host.m_client;
    const CRect area = host.ClientRect();
    const int gap = client.GetSplitterGap();
    HWND active = host.Active();
    ASSERT_EQ(host.m_children[3], active);

    // One group of four: both new groups offered, no moves.
    EXPECT_TRUE(client.IsWorkspaceCommandEnabled(Layout::commandNewBelow));
    EXPECT_TRUE(client.IsWorkspaceCommandEnabled(Layout::commandNewBeside));
    EXPECT_FALSE(client.IsWorkspaceCommandEnabled(Layout::commandPrevious));
    EXPECT_FALSE(client.IsWorkspaceCommandEnabled(Layout::commandNext));

    // New group beside, through the client's command handling.
    ::SendMessageW(host.ClientWindow(), WM_COMMAND, Layout::commandNewBeside, 0);
    ASSERT_EQ(2, client.GetWorkspaceCount());
    EXPECT_FALSE(client.IsStacked());
    EXPECT_EQ((std::vector<HWND>{active}), host.Tabs(1));
    EXPECT_EQ(3u, host.Tabs(0).size());
    ExpectHalves(area, gap, FALSE, client.GetWorkspace(0)->GetControlRect(),
                 client.GetWorkspace(1)->GetControlRect());
    EXPECT_EQ(client.GetWorkspace(1)->GetClientRect(), host.ChildRect(active));
    EXPECT_EQ(client.GetWorkspace(1), client.GetActiveWorkspace());
    EXPECT_EQ(active, host.Active());

    // Side by side: no group below; the lone tab of the second group cannot split it.
    EXPECT_FALSE(client.IsWorkspaceCommandEnabled(Layout::commandNewBelow));
    EXPECT_FALSE(client.IsWorkspaceCommandEnabled(Layout::commandNewBeside));
    EXPECT_TRUE(client.IsWorkspaceCommandEnabled(Layout::commandPrevious));
    EXPECT_FALSE(client.IsWorkspaceCommandEnabled(Layout::commandNext));
    // Through the update handler, as the menu's placeholder asks.
    struct Probe : CCmdUI {
        void Enable(BOOL on) override
        {
            m_bEnableChanged = TRUE;
            enabled = on;
        }
        BOOL enabled = TRUE;
    } probe;
    probe.m_nID = Layout::commandNewBelow;
    EXPECT_TRUE(client.OnCmdMsg(Layout::commandNewBelow, CN_UPDATE_COMMAND_UI, &probe, nullptr));
    EXPECT_FALSE(probe.enabled);

    // Back to the previous group: the emptied group goes and the first takes its space.
    client.ExecuteWorkspaceCommand(Layout::commandPrevious);
    ASSERT_EQ(1, client.GetWorkspaceCount());
    EXPECT_EQ(4u, host.Tabs(0).size());
    EXPECT_EQ(area, client.GetWorkspace(0)->GetControlRect());
    EXPECT_EQ(active, host.Active());

    // New group below: stacked, half the height less the gap each.
    client.ExecuteWorkspaceCommand(Layout::commandNewBelow);
    ASSERT_EQ(2, client.GetWorkspaceCount());
    EXPECT_TRUE(client.IsStacked());
    ExpectHalves(area, gap, TRUE, client.GetWorkspace(0)->GetControlRect(),
                 client.GetWorkspace(1)->GetControlRect());
    EXPECT_FALSE(client.IsWorkspaceCommandEnabled(Layout::commandNewBeside));

    // Another child joins the active group; moving it to the previous group keeps both.
    HWND fifth = host.AddChild();
    EXPECT_EQ(client.GetWorkspace(1), client.FindItem(fifth)->GetTabManager());
    client.ExecuteWorkspaceCommand(Layout::commandPrevious);
    EXPECT_EQ(client.GetWorkspace(0), client.FindItem(fifth)->GetTabManager());
    EXPECT_EQ(2, client.GetWorkspaceCount());
    EXPECT_EQ(fifth, host.Active());
    EXPECT_EQ(client.GetWorkspace(0)->GetClientRect(), host.ChildRect(fifth));
}

TEST(MdiTabWindow, MovesThatWouldLoseAGroupAreRefused)
{
    MdiTabHost host(2);
    CUTKTabClientWnd& client = *host.m_client;
    CUTKTabClientWnd::CWorkspace* group = client.GetWorkspace(0);
    CUTKTabManagerItem* item = client.FindItem(host.m_children[0]);
    // Into its own group, or without a target: nothing.
    client.MoveItem(item, group, Layout::dropMove);
    client.MoveItem(item, nullptr, Layout::dropNewBelow);
    client.MoveItem(item, group, 7);
    EXPECT_EQ(1, client.GetWorkspaceCount());
    EXPECT_EQ(host.m_children, host.Tabs(0));
    // Split off, then the lone tab of the new group cannot open yet another of its own.
    client.MoveItem(item, group, Layout::dropNewBeside);
    ASSERT_EQ(2, client.GetWorkspaceCount());
    client.MoveItem(item, client.GetWorkspace(1), Layout::dropNewBeside);
    EXPECT_EQ(2, client.GetWorkspaceCount());
    EXPECT_EQ((std::vector<HWND>{host.m_children[0]}), host.Tabs(1));
    // Closing the last child of a group drops the group.
    ::SendMessageW(host.m_children[0], WM_CLOSE, 0, 0);
    MdiTabHost::Pump(50);
    EXPECT_EQ(1, client.GetWorkspaceCount());
    EXPECT_EQ((std::vector<HWND>{host.m_children[1]}), host.Tabs(0));
    EXPECT_EQ(host.ClientRect(), client.GetWorkspace(0)->GetControlRect());
}

TEST(MdiTabWindow, NewTabItemRunsItsCommand)
{
    MdiTabHost host(2);
    CUTKTabClientWnd& client = *host.m_client;
    constexpr UINT kNewCommand = 0xE100;
    client.ShowNewTab(TRUE, kNewCommand);
    CUTKTabClientWnd::CWorkspace* group = client.GetWorkspace(0);
    ASSERT_NE(nullptr, group->GetNewTabItem());
    EXPECT_EQ(group->GetNewTabItem(), group->GetItem(group->GetItemCount() - 1));
    EXPECT_EQ(2, group->GetTabCount());
    // A new child's tab goes before it.
    HWND third = host.AddChild();
    EXPECT_EQ(group->GetNewTabItem(), group->GetItem(3));
    EXPECT_EQ(third, group->GetItem(2)->GetHandle());
    // Selecting it selects the tab before it.
    group->SetSelectedItem(group->GetNewTabItem());
    EXPECT_EQ(group->GetItem(2), group->GetSelectedItem());
    // Clicking it asks the frame for a new document.
    group->PerformItemClick(group->GetNewTabItem());
    EXPECT_EQ((std::vector<UINT>{kNewCommand}), host.m_frame->m_commands);
    client.ShowNewTab(FALSE, 0);
    EXPECT_EQ(nullptr, group->GetNewTabItem());
    EXPECT_EQ(3, group->GetItemCount());
}

TEST(MdiTabWindow, ActivatingAMinimisedChildRestoresIt)
{
    MdiTabHost host(2);
    CUTKTabClientWnd& client = *host.m_client;
    HWND first = host.m_children[0];
    ::SetWindowLongPtrW(first, GWL_STYLE, ::GetWindowLongPtrW(first, GWL_STYLE) | WS_MINIMIZE);
    client.ActivateChild(first);
    MdiTabHost::Pump(20);
    EXPECT_EQ(first, host.Active());
    EXPECT_EQ(0, ::GetWindowLongPtrW(first, GWL_STYLE) & WS_MINIMIZE);
    EXPECT_EQ(client.FindItem(first), client.GetWorkspace(0)->GetSelectedItem());
}

namespace {

// The texts and states of the plain menu, read while its loop runs; then it is closed.
struct MenuSeen {
    std::vector<int> ids;
    std::vector<BOOL> enabled;
};

MenuSeen& SeenMenu()
{
    static MenuSeen seen;
    return seen;
}

void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    static int ticks = 0;
    HWND menuWindow = ::FindWindowW(L"#32768", nullptr);
    auto menu = menuWindow != nullptr
                    ? reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0))
                    : nullptr;
    if (menu != nullptr) {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            SeenMenu().ids.push_back(static_cast<int>(::GetMenuItemID(menu, i)));
            SeenMenu().enabled.push_back((::GetMenuState(menu, static_cast<UINT>(i),
                                                         MF_BYPOSITION) & MF_GRAYED) == 0);
        }
    }
    if (menu != nullptr || ++ticks > 100) {
        ::KillTimer(nullptr, id);
        ::EndMenu();
    }
}

}  // namespace

TEST(MdiTabWindow, WithoutCommandBarsThePlainGroupMenuShows)
{
    MdiTabHost host(3);
    CUTKTabClientWnd& client = *host.m_client;
    CUTKTabClientWnd::SetContextMenuHandler(nullptr);
    client.ExecuteWorkspaceCommand(Layout::commandNewBeside);
    ASSERT_EQ(2, client.GetWorkspaceCount());
    SeenMenu() = MenuSeen();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadAndCloseMenu);
    ASSERT_NE(0u, timer);
    client.ShowContextMenu(host.ClientRect().CenterPoint());
    ::KillTimer(nullptr, timer);
    // The lone tab of the second group is active: only the move back is offered.
    EXPECT_EQ((std::vector<int>{Layout::commandNewBelow, Layout::commandNewBeside,
                                Layout::commandPrevious, Layout::commandNext}),
              SeenMenu().ids);
    EXPECT_EQ((std::vector<BOOL>{FALSE, FALSE, TRUE, FALSE}), SeenMenu().enabled);
    // Closed without a choice: nothing moved.
    EXPECT_EQ(2, client.GetWorkspaceCount());
}
