// The tabbed container in a real frame: its tab strip, selection, presses and drags on the
// tabs (messages sent to its window), the close button's actions, help and accessibility.
// Runs themed and classic.
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using orvane::test::DescribeTree;
using orvane::test::TabbedHostFrame;

namespace {

// Packs client coordinates the way mouse messages carry them, 16 bits each.
LPARAM Point(CPoint point)
{
    return MAKELPARAM(point.x, point.y);
}

// Holds three panes, ids 1 to 3, in one tabbed container. m_panes[i] has id i + 1 and starts at
// tab i, so the tests use 0-based numbers for tabs and panes but 1-based ids for what the owner
// heard.
class TabbedContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateHost(CRect(40, 40, 640, 440)));
        m_manager = m_frame.m_pManager;
        for (int id : {1, 2, 3}) {
            // Pane 1 has no neighbour and is docked to the frame. The others are created next to
            // it and then attached to it, which brings them into its container.
            m_panes.push_back(m_manager->CreatePane(id, CRect(0, 0, 220, 150), 1,
                                                    id == 1 ? nullptr : m_panes[0]));
            // A fatal failure here ends SetUp, and gtest then skips the test body, so the tests
            // can use the pointers unchecked.
            ASSERT_NE(m_panes.back(), nullptr);
            if (id != 1) {
                m_manager->AttachPane(m_panes.back(), m_panes[0]);
            }
        }
        m_frame.Pump();
        // The container is looked up after the pump, when all three panes have been attached and
        // the layout has run.
        m_tabbed = static_cast<CUTKDockingPaneTabbedContainer*>(m_panes[0]->GetContainer());
        ASSERT_NE(m_tabbed, nullptr);
        ASSERT_NE(m_tabbed->m_hWnd, nullptr);
    }

    // The close actions (2 and 3) the owner heard about a pane.
    std::vector<int> CloseActionsOf(int id) const
    {
        // Keeps the order in which the owner heard them, so a test can compare the whole sequence.
        std::vector<int> actions;
        for (int action : m_frame.ActionsOf(id)) {
            if (action == actionClosing || action == actionClosed) {
                actions.push_back(action);
            }
        }
        return actions;
    }

    // In client coordinates of the container, worked out anew on each call: after a swap the same
    // index means another pane's tab.
    CPoint TabCentre(int index) const { return m_tabbed->GetItem(index)->GetRect().CenterPoint(); }

    // SendMessage returns after the window has handled the press, and the pump then deals with
    // what the press posted. The real pointer does not move.
    void Press(CPoint point)
    {
        m_tabbed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(point));
        m_frame.Pump();
    }

    void Release(CPoint point)
    {
        m_tabbed->SendMessage(WM_LBUTTONUP, 0, Point(point));
        m_frame.Pump();
    }

    // Declared first and so destroyed last, after the plain pointers below that lead into it.
    TabbedHostFrame m_frame;
    CUTKDockingPaneManager* m_manager = nullptr;
    // The tests go on using these after ClosePane: a closed pane leaves the container but is not
    // deleted.
    std::vector<CUTKDockingPane*> m_panes;
    // Also read after its last pane has closed, when the container has lost its window but the
    // object is still there.
    CUTKDockingPaneTabbedContainer* m_tabbed = nullptr;
};

TEST_F(TabbedContainerTest, ThreePanesShareOneContainerWithTheLastSelected)
{
    // The star marks the selected pane. Two empty containers stay in the tree beside the one that
    // holds the panes.
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), "H(C,T[1,2,3*],T[],T[])");
    EXPECT_EQ(m_tabbed->GetItemCount(), 3);
    EXPECT_TRUE(m_tabbed->IsTabsVisible());
    EXPECT_EQ(m_tabbed->GetCurSel(), 2);
    CString text;
    m_tabbed->GetWindowText(text);
    EXPECT_EQ(text, m_panes[2]->GetTitle());
    // Caption on top, the strip at the bottom, each tab hit by its centre.
    EXPECT_EQ(m_tabbed->HitTest(CPoint(30, 5)), CUTKDockingPaneTabbedContainer::kHitCaption);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_tabbed->HitTest(TabCentre(i)), i);
        EXPECT_GT(TabCentre(i).y, m_tabbed->GetOwnerClientRect().Height() / 2);
    }
}

TEST_F(TabbedContainerTest, OnePaneShowsNoStripUnlessSingleTabsAreOn)
{
    m_manager->ClosePane(m_panes[1]);
    m_manager->ClosePane(m_panes[2]);
    m_frame.Pump();
    EXPECT_EQ(m_tabbed->GetPaneCount(), 1);
    EXPECT_FALSE(m_tabbed->IsTabsVisible());
    // The flag takes effect on the next IsTabsVisible call, with no new layout in between.
    m_manager->GetPaintManager()->m_bShowSingleTab = TRUE;
    EXPECT_TRUE(m_tabbed->IsTabsVisible());
    m_manager->GetPaintManager()->m_bShowSingleTab = FALSE;
}

TEST_F(TabbedContainerTest, PressOnATabSelectsItsPane)
{
    Press(TabCentre(0));
    Release(TabCentre(0));
    EXPECT_EQ(m_tabbed->GetSelected(), m_panes[0]);
    EXPECT_EQ(m_tabbed->GetCurSel(), 0);
    // The press asked whether the pane may be dragged, then the focus made it active.
    const std::vector<int> actions = m_frame.ActionsOf(1);
    // Searched for rather than compared as a list, since the owner hears other actions for this
    // pane too.
    EXPECT_NE(std::find(actions.begin(), actions.end(), static_cast<int>(actionDragging)),
              actions.end());
    // Selecting a tab swaps the windows: the new pane's is shown and that of pane 3, selected
    // until now, is hidden.
    EXPECT_TRUE(::IsWindowVisible(m_frame.WindowOf(1)));
    EXPECT_FALSE(::IsWindowVisible(m_frame.WindowOf(3)));
    EXPECT_EQ(m_tabbed->GetDraggedPane(), nullptr);
    EXPECT_NE(::GetCapture(), m_tabbed->m_hWnd);
}

TEST_F(TabbedContainerTest, RefusedDragStillSelectsWithoutCapture)
{
    // Must be set before the press, because the press itself asks the question. A refusal stops
    // the drag and the capture but leaves the selection to go ahead.
    m_frame.m_refused.insert(actionDragging);
    Press(TabCentre(1));
    EXPECT_EQ(m_tabbed->GetSelected(), m_panes[1]);
    EXPECT_EQ(m_tabbed->GetDraggedPane(), nullptr);
    EXPECT_NE(::GetCapture(), m_tabbed->m_hWnd);
}

TEST_F(TabbedContainerTest, DraggingATabOverItsNeighbourSwapsThem)
{
    Press(TabCentre(0));
    EXPECT_EQ(m_tabbed->GetDraggedPane(), m_panes[0]);
    // The swap comes during the move, not at the release: pane 1 reaches the centre of tab 1 and
    // takes that place, so 1,2,3 becomes 2,1,3 with pane 1 still selected.
    m_tabbed->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(TabCentre(1)));
    m_frame.Pump();
    EXPECT_EQ(DescribeTree(m_tabbed), "T[2,1*,3]");
    Release(TabCentre(1));
    EXPECT_EQ(m_tabbed->GetDraggedPane(), nullptr);
}

TEST_F(TabbedContainerTest, DraggingOffTheStripAsksAction16)
{
    Press(TabCentre(2));
    m_frame.m_refused.insert(actionDetaching);
    // The strip lies in the lower half of the container, so y = 40 is well above it while x stays
    // on the tab.
    m_tabbed->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(CPoint(TabCentre(2).x, 40)));
    m_frame.Pump();
    // Refused: the drag along the strip goes on.
    EXPECT_EQ(m_tabbed->GetDraggedPane(), m_panes[2]);
    m_frame.m_refused.clear();
    m_tabbed->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(CPoint(TabCentre(2).x, 41)));
    m_frame.Pump();
    // Once the owner allows it, the pane leaves the strip's drag: the container gives up both the
    // dragged pane and the capture before any button release.
    EXPECT_EQ(m_tabbed->GetDraggedPane(), nullptr);
    EXPECT_NE(::GetCapture(), m_tabbed->m_hWnd);
    const std::vector<int> actions = m_frame.ActionsOf(3);
    // One question per move off the strip: the refused one and the allowed one.
    EXPECT_EQ(std::count(actions.begin(), actions.end(), static_cast<int>(actionDetaching)), 2);
}

TEST_F(TabbedContainerTest, PaneRemovedWhileItsTabIsDraggedEndsTheDrag)
{
    Press(TabCentre(1));
    ASSERT_EQ(m_tabbed->GetDraggedPane(), m_panes[1]);
    ASSERT_EQ(::GetCapture(), m_tabbed->m_hWnd);
    m_manager->ClosePane(m_panes[1]);
    // Checked without pumping first: closing the pane has to end the drag at once, since a queued
    // mouse move could otherwise still find the old pane.
    EXPECT_EQ(m_tabbed->GetDraggedPane(), nullptr);
    EXPECT_NE(::GetCapture(), m_tabbed->m_hWnd);
    // A move afterwards touches no freed or foreign pane.
    m_tabbed->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(TabCentre(0)));
    m_frame.Pump();
    // The press had selected pane 2. With it gone the selection passes to the last pane left,
    // which is 3.
    EXPECT_EQ(DescribeTree(m_tabbed), "T[1,3*]");
}

TEST_F(TabbedContainerTest, RemovingTheSelectedPaneSelectsTheLastOne)
{
    // Selects the first pane, so that its removal has to move the selection: of 2 and 3 the last
    // one, 3, is taken rather than its neighbour.
    m_tabbed->SelectPane(m_panes[0], FALSE, TRUE);
    m_frame.Pump();
    m_manager->ClosePane(m_panes[0]);
    m_frame.Pump();
    EXPECT_EQ(m_tabbed->GetSelected(), m_panes[2]);
    m_manager->ClosePane(m_panes[2]);
    m_manager->ClosePane(m_panes[1]);
    m_frame.Pump();
    EXPECT_EQ(m_tabbed->GetSelected(), nullptr);
    // An empty container has no window, so m_hWnd must be checked before messages are sent to it.
    EXPECT_EQ(m_tabbed->m_hWnd, nullptr);
}

TEST_F(TabbedContainerTest, CloseButtonReportsClosedOnlyWhenThePaneClosed)
{
    CUTKDockingPaneCaptionButton* close =
        m_tabbed->FindCaptionButton(CUTKDockingPaneCaptionButton::idClose);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->IsVisible());

    // The first of three tries: an answer of -1 keeps the pane open, and the owner hears that it
    // is closing but not that it closed.
    m_frame.m_closeAnswer = -1;
    m_tabbed->OnCaptionButtonClick(close);
    EXPECT_FALSE(m_panes[2]->IsClosed());
    EXPECT_EQ(CloseActionsOf(3), (std::vector<int>{actionClosing}));

    // The second try: the answer no longer stops it, but the action itself is refused. The owner
    // was still asked, so this adds one more closing entry.
    m_frame.m_closeAnswer = 0;
    m_frame.m_refused.insert(actionClosing);
    m_tabbed->OnCaptionButtonClick(close);
    EXPECT_FALSE(m_panes[2]->IsClosed());
    m_frame.m_refused.clear();

    m_tabbed->OnCaptionButtonClick(close);
    EXPECT_TRUE(m_panes[2]->IsClosed());
    // The list covers all three tries: each one reported closing, and only the last, which went
    // through, added closed.
    EXPECT_EQ(CloseActionsOf(3),
              (std::vector<int>{actionClosing, actionClosing, actionClosing, actionClosed}));
}

TEST_F(TabbedContainerTest, CloseAllClosesEveryPaneThatMayClose)
{
    m_manager->m_bCloseGroupOnButtonClick = TRUE;
    // Pane 2 may not close, while the button is clicked with pane 1 selected. The click closes 1
    // and 3, skips 2, and leaves it as the selected pane.
    m_panes[1]->SetOptions(PaneOptNoClose);
    m_tabbed->SelectPane(m_panes[0], FALSE, TRUE);
    m_tabbed->OnCaptionButtonClick(m_tabbed->FindCaptionButton(CUTKDockingPaneCaptionButton::idClose));
    m_frame.Pump();
    EXPECT_TRUE(m_panes[0]->IsClosed());
    EXPECT_FALSE(m_panes[1]->IsClosed());
    EXPECT_TRUE(m_panes[2]->IsClosed());
    EXPECT_EQ(m_tabbed->GetSelected(), m_panes[1]);
    // With the pane that may not close selected, the close button goes.
    EXPECT_FALSE(m_tabbed->FindCaptionButton(CUTKDockingPaneCaptionButton::idClose)->IsVisible());
}

TEST_F(TabbedContainerTest, CaptionButtonsShownByOptionsAndPlace)
{
    using B = CUTKDockingPaneCaptionButton;
    // Asks the button anew on each call, so changes to options show up in the next check without a
    // pump. The comparison turns the BOOL into a bool.
    auto visible = [&](int id) { return m_tabbed->FindCaptionButton(id)->IsVisible() != FALSE; };
    EXPECT_TRUE(visible(B::idClose));
    EXPECT_TRUE(visible(B::idAutoHide));  // a docked pane can be pinned to its edge
    EXPECT_FALSE(visible(B::idMaximize));
    EXPECT_FALSE(visible(B::idRestore));
    EXPECT_FALSE(visible(B::idMenu));
    // SetOptions replaces the whole set. That is why the menu option is given again below, where
    // the one against hiding is dropped.
    m_panes[2]->SetOptions(PaneOptMenuButton | PaneOptNoHide);
    EXPECT_TRUE(visible(B::idMenu));
    EXPECT_FALSE(visible(B::idAutoHide));
    m_panes[2]->SetOptions(PaneOptMenuButton);

    // A second visible container in the same splitter with the option on offers maximizing.
    m_manager->m_bShowMaximizeButton = TRUE;
    // The option alone is not enough while this is the one container with panes.
    EXPECT_FALSE(visible(B::idMaximize));
    // Pane 9 is placed next to pane 1 but not attached to it, so it gets a container of its own.
    CUTKDockingPane* other = m_manager->CreatePane(9, CRect(0, 0, 100, 100), 1, m_panes[0]);
    m_frame.Pump();
    auto* second = static_cast<CUTKDockingPaneTabbedContainer*>(other->GetContainer());
    EXPECT_TRUE(visible(B::idMaximize));
    m_tabbed->Maximize();
    m_frame.Pump();
    EXPECT_TRUE(m_tabbed->IsMaximized());
    EXPECT_TRUE(visible(B::idRestore));
    EXPECT_FALSE(visible(B::idMaximize));
    MINMAXINFO info = {};
    second->GetMinMaxInfo(&info);
    // While its neighbour is maximized the second container may not take any width: its largest
    // track size drops to 0, and Restore has to lift it again.
    EXPECT_EQ(info.ptMaxTrackSize.x, 0);
    m_tabbed->Restore();
    m_frame.Pump();
    second->GetMinMaxInfo(&info);
    EXPECT_GT(info.ptMaxTrackSize.x, 0);
}

TEST_F(TabbedContainerTest, HelpHitTestNamesThePaneUnderThePoint)
{
    // The expected result is 0x20000 plus the pane's help id, or plus its pane id when the help id
    // is 0. Help id 77 gives 77 + 0x20000, and pane 1 without one gives 1 + 0x20000.
    struct Case {
        CPoint point;
        int pane;
        DWORD helpId;
        LRESULT expected;
    };
    const Case cases[] = {
        {TabCentre(0), 0, 0, 1 + 0x20000},
        {TabCentre(1), 1, 77, 77 + 0x20000},
        {CPoint(30, 5), 2, 0, 3 + 0x20000},  // the caption: the selected pane
    };
    for (const Case& test : cases) {
        // Set just before the message, because the container reads it when it answers.
        m_panes[test.pane]->m_nHelpId = test.helpId;
        EXPECT_EQ(m_tabbed->SendMessage(WM_HELPHITTEST, 0, Point(test.point)), test.expected);
    }
}

TEST_F(TabbedContainerTest, RightClickOnATabSelectsItAndAsksForTheMenu)
{
    // Drops the notices from SetUp, so that what is collected below comes from the right click.
    m_frame.m_notices.clear();
    m_tabbed->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, Point(TabCentre(0)));
    m_tabbed->SendMessage(WM_RBUTTONUP, 0, Point(TabCentre(0)));
    m_frame.Pump();
    // Pane 3 was selected before, so this shows that the right button moves the selection as well.
    EXPECT_EQ(m_tabbed->GetSelected(), m_panes[0]);
    std::vector<WPARAM> codes;
    int menuPane = 0;
    for (const TabbedHostFrame::Notice& notice : m_frame.m_notices) {
        if (notice.code == DOCKINGPANE_CONTEXTMENU || notice.code == DOCKINGPANE_MENU) {
            codes.push_back(notice.code);
        }
        if (notice.code == DOCKINGPANE_MENU) {
            menuPane = notice.paneId;
        }
    }
    // The order matters: the owner first gets the context menu notice and then the menu notice,
    // which names the pane under the click.
    EXPECT_EQ(codes, (std::vector<WPARAM>{DOCKINGPANE_CONTEXTMENU, DOCKINGPANE_MENU}));
    EXPECT_EQ(menuPane, 1);
}

TEST_F(TabbedContainerTest, AccessibleTabListRefusesChildIdsOutOfRange)
{
    IAccessible* accessible = m_tabbed->GetAccessible();
    long count = 0;
    ASSERT_EQ(accessible->get_accChildCount(&count), S_OK);
    // The count is one more than the three tabs, so valid child ids run from 1 to 4 and 5 is the
    // first one out of range.
    EXPECT_EQ(count, 4);
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role = {};
    ASSERT_EQ(accessible->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PAGETABLIST);
    // The name of the list itself is the title of the selected pane. The string belongs to the
    // caller, who frees it.
    BSTR name = nullptr;
    ASSERT_EQ(accessible->get_accName(self, &name), S_OK);
    EXPECT_EQ(CString(name), m_panes[2]->GetTitle());
    ::SysFreeString(name);

    for (long id : {-1L, 5L, 99L}) {
        VARIANT child = {};
        child.vt = VT_I4;
        child.lVal = id;
        IDispatch* dispatch = nullptr;
        EXPECT_EQ(accessible->get_accChild(child, &dispatch), E_INVALIDARG) << id;
        // A refused id must leave the out pointer null, so that the caller has nothing to release.
        EXPECT_EQ(dispatch, nullptr);
        EXPECT_EQ(accessible->get_accName(child, &name), E_INVALIDARG) << id;
    }
    VARIANT tab = {};
    tab.vt = VT_I4;
    tab.lVal = 2;
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(accessible->get_accChild(tab, &dispatch), S_OK);
    ASSERT_NE(dispatch, nullptr);
    // A successful get_accChild hands out a reference, which is given back here.
    dispatch->Release();
}

TEST_F(TabbedContainerTest, CopyKeepsTabOrderAndSelection)
{
    // Selects the middle pane, since a copy that merely fell back to the last one would otherwise
    // pass.
    m_tabbed->SelectPane(m_panes[1], FALSE, TRUE);
    m_frame.Pump();
    CUTKDockingPaneLayout copy(m_manager);
    m_manager->GetLayout(&copy);
    CUTKDockingPaneBaseList tabbed(10);
    copy.GetTopContainer()->CollectPanes(dockingPaneTypeTabbedContainer, &tabbed);
    // The live tree also has empty containers, but the copy yields just the one that holds panes.
    ASSERT_EQ(tabbed.GetCount(), 1);
    EXPECT_EQ(DescribeTree(tabbed.GetHead()), "T[1,2*,3]");
    // A user layout's containers make no windows.
    EXPECT_EQ(static_cast<CUTKDockingPaneTabbedContainer*>(tabbed.GetHead())->m_hWnd, nullptr);
}

}  // namespace
