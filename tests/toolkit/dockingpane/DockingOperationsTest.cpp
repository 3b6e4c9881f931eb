// The manager's docking operations on a live layout in a real frame: the tree a sequence of
// creations, closes and attaches leaves (a table), the holders that let a closed pane return,
// and a pane whose creation could not dock it reopening when shown.
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvane::test::DescribeTree;
using orvane::test::TabbedHostFrame;

namespace {

// Plays docking steps against the manager of a real frame window and compares the resulting layout
// as text. In that text H and V are horizontal and vertical splitters, C is what the layout holds
// before a pane is docked, T[...] is a tabbed container and * marks its selected pane. The table
// test and the fixture tests both go through RunStep, and the fixture tests also call the manager
// directly where they need pane pointers. Step order matters, because neighbours and targets are
// looked up by id when a step runs.
enum class Op { create, close, attach, show };

// An aggregate, so a step that names another pane must also write a direction: in {Op::attach, 2,
// 0, 1} the 0 only fills the place, and attach reads just the ids 2 and 1.
struct Step {
    Op op;
    int id;
    // 0 docks left, 1 right, 2 above and 3 below, as the trees in the table show.
    int direction = 1;
    int other = 0;  // the neighbour (create) or the target (attach); 0 for none
};

struct TreeCase {
    const char* name;
    std::vector<Step> steps;
    const char* tree;
};

// The fatal assertion needs a void function and leaves only this one: after a failed create the
// pump is skipped, but the caller goes on to its next step.
void RunStep(TabbedHostFrame& frame, const Step& step)
{
    CUTKDockingPaneManager* manager = frame.m_pManager;
    CUTKDockingPane* other = step.other != 0 ? manager->FindPane(step.other) : nullptr;
    switch (step.op) {
    case Op::create:
        ASSERT_NE(manager->CreatePane(step.id, CRect(0, 0, 200, 120), step.direction, other),
                  nullptr);
        break;
    case Op::close:
        manager->ClosePane(manager->FindPane(step.id));
        break;
    case Op::attach:
        manager->AttachPane(manager->FindPane(step.id), other);
        break;
    case Op::show:
        manager->ShowPane(manager->FindPane(step.id), FALSE);
        break;
    }
    frame.Pump();
}

// Each test gets a new fixture object and so its own frame and empty layout. A fatal failure in
// SetUp keeps the test body from running, which is why the tests use m_manager without a null
// check.
class DockingOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateHost(CRect(40, 40, 640, 440)));
        m_manager = m_frame.m_pManager;
    }

    void Run(const Step& step) { RunStep(m_frame, step); }

    std::string Tree() const { return DescribeTree(m_manager->GetTopContainer()); }

    TabbedHostFrame m_frame;
    CUTKDockingPaneManager* m_manager = nullptr;
};

TEST(DockingOperationsTrees, TreesAfterDocking)
{
    // Containers stay in the tree when their last pane leaves, hence the T[] entries. In the
    // attach case pane 2 first sits below in V(H(C,T[1*]),T[2*]); moving it to pane 1 gives
    // T[1,2*] and leaves its old container empty.
    const std::vector<TreeCase> cases = {
        {"right of the top", {{Op::create, 1, 1}}, "H(C,T[1*])"},
        {"left of the top", {{Op::create, 1, 0}}, "H(T[1*],C)"},
        {"bottom wraps a horizontal top", {{Op::create, 1, 3}}, "V(H(C),T[1*])"},
        {"top wraps a horizontal top", {{Op::create, 1, 2}}, "V(T[1*],H(C))"},
        {"right of a vertical top wraps it",
         {{Op::create, 1, 3}, {Op::create, 2, 1}},
         "H(V(H(C),T[1*]),T[2*])"},
        {"after a pane along the splitter", {{Op::create, 1, 1}, {Op::create, 2, 1, 1}},
         "H(C,T[1*],T[2*])"},
        {"before a pane along the splitter", {{Op::create, 1, 1}, {Op::create, 2, 0, 1}},
         "H(C,T[2*],T[1*])"},
        {"across a pane splits its place", {{Op::create, 1, 1}, {Op::create, 2, 3, 1}},
         "H(C,V(T[1*],T[2*]))"},
        {"above a pane splits its place", {{Op::create, 1, 1}, {Op::create, 2, 2, 1}},
         "H(C,V(T[2*],T[1*]))"},
        {"next to a closed pane docks against the top",
         {{Op::create, 1, 1}, {Op::close, 1}, {Op::create, 2, 3, 1}},
         "V(H(C,T[]),T[2*])"},
        {"the player's two panes",
         {{Op::create, 4002, 3}, {Op::create, 4000, 1}},
         "H(V(H(C),T[4002*]),T[4000*])"},
        {"attach tabs two panes in one container",
         {{Op::create, 1, 1}, {Op::create, 2, 3}, {Op::attach, 2, 0, 1}},
         "V(H(C,T[1,2*]),T[])"},
        {"a closed pane returns to its last holder",
         {{Op::create, 1, 1}, {Op::create, 2, 1, 1}, {Op::attach, 2, 0, 1}, {Op::close, 2},
          {Op::show, 2}},
         "H(C,T[1,2*],T[])"},
    };
    for (const TreeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new frame per case, so panes and emptied containers of one case cannot show up in the
        // next tree.
        TabbedHostFrame frame;
        ASSERT_TRUE(frame.CreateHost(CRect(40, 40, 640, 440)));
        for (const Step& step : test.steps) {
            RunStep(frame, step);
        }
        EXPECT_EQ(DescribeTree(frame.m_pManager->GetTopContainer()), test.tree);
    }
}

TEST_F(DockingOperationsTest, AttachedPanesShareOneContainerWithTwoTabs)
{
    Run({Op::create, 4002, 3});
    Run({Op::create, 4000, 1});
    CUTKDockingPane* bottom = m_manager->FindPane(4002);
    CUTKDockingPane* right = m_manager->FindPane(4000);
    // The attached pane is added behind the target's own tabs and becomes the selected one, so
    // pane 4002 keeps tab 0 and 4000 gets tab 1.
    m_manager->AttachPane(right, bottom);
    m_frame.Pump();

    ASSERT_EQ(right->GetContainer(), bottom->GetContainer());
    auto* tabbed = static_cast<CUTKDockingPaneTabbedContainer*>(bottom->GetContainer());
    EXPECT_EQ(tabbed->GetItemCount(), 2);
    EXPECT_TRUE(tabbed->IsTabsVisible());
    EXPECT_EQ(tabbed->GetSelected(), right);
    EXPECT_EQ(tabbed->GetPaneByTab(0), bottom);
    EXPECT_EQ(tabbed->GetPaneByTab(1), right);
    // The selected pane's window is shown in the container's client part, the other hidden.
    ASSERT_NE(m_frame.WindowOf(4000), nullptr);
    EXPECT_TRUE(::IsWindowVisible(m_frame.WindowOf(4000)));
    EXPECT_FALSE(::IsWindowVisible(m_frame.WindowOf(4002)));
    EXPECT_EQ(::GetParent(m_frame.WindowOf(4000)), tabbed->m_hWnd);
    // The holders now name the shared container.
    EXPECT_EQ(m_manager->GetPaneHolder(right, FALSE), tabbed);
    // The flag selects between two separate holders; attaching sets the one for FALSE and leaves
    // the other null.
    EXPECT_EQ(m_manager->GetPaneHolder(right, TRUE), nullptr);
}

TEST_F(DockingOperationsTest, AttachToSomethingElseThanATabbedContainerDoesNothing)
{
    Run({Op::create, 1, 1});
    CUTKDockingPane* pane = m_manager->FindPane(1);
    // The container pointer is compared as well as the tree, since a pane moved to a new container
    // in the same place would give the same text.
    CUTKDockingPaneBase* before = pane->GetContainer();
    m_manager->AttachPane(pane, m_manager->GetTopContainer());
    m_manager->AttachPane(pane, nullptr);
    EXPECT_EQ(pane->GetContainer(), before);
    EXPECT_EQ(Tree(), "H(C,T[1*])");
}

TEST_F(DockingOperationsTest, PaneThatCouldNotBeDockedReopensWithItsDirection)
{
    Run({Op::create, 1, 1});
    // Pane 1's container leaves the tree: docking next to pane 1 has nowhere to go.
    CUTKDockingPaneBase* tabbed = m_manager->FindPane(1)->GetContainer();
    // Takes out the container without closing its pane, so FindPane still returns pane 1 as a
    // neighbour although the tree no longer holds it.
    static_cast<CUTKDockingPaneSplitterContainer*>(m_manager->GetTopContainer())->RemovePane(tabbed);
    CUTKDockingPane* pane = m_manager->CreatePane(2, CRect(0, 0, 150, 100), 3,
                                                  m_manager->FindPane(1));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsClosed());
    EXPECT_EQ(Tree(), "H(C)");
    // Direction 3 from the failed creation is still in force: the pane goes below the whole top,
    // not next to pane 1.
    m_manager->ShowPane(pane, TRUE);
    m_frame.Pump();
    EXPECT_FALSE(pane->IsClosed());
    EXPECT_EQ(Tree(), "V(H(C),T[2*])");
}

TEST_F(DockingOperationsTest, CloseKeptByTheOwnerLeavesThePane)
{
    Run({Op::create, 1, 1});
    CUTKDockingPane* pane = m_manager->FindPane(1);
    // An answer of -1 from the frame cancels the close and 0 lets it go through, so the same call
    // is made twice with different results.
    m_frame.m_closeAnswer = -1;
    m_manager->ClosePane(pane);
    EXPECT_FALSE(pane->IsClosed());
    m_frame.m_closeAnswer = 0;
    m_manager->ClosePane(pane);
    EXPECT_TRUE(pane->IsClosed());
    // Closed panes stay in the pane list, found by id.
    EXPECT_EQ(m_manager->FindPane(1), pane);
}

TEST_F(DockingOperationsTest, NextPaneWrapsAndSkipsDisabledPanes)
{
    Run({Op::create, 1, 1});
    Run({Op::create, 2, 1, 1});
    Run({Op::create, 3, 1, 2});
    CUTKDockingPane* first = m_manager->FindPane(1);
    CUTKDockingPane* second = m_manager->FindPane(2);
    CUTKDockingPane* third = m_manager->FindPane(3);
    // With this value alone the pane counts as disabled for the traversal, though it stays docked
    // between panes 1 and 3.
    second->SetEnabled(PaneActionsEnabled);
    struct Case {
        CUTKDockingPane* from;
        BOOL forward;
        CUTKDockingPane* focused;
    };
    // The start pane is passed in, so no row depends on where the previous one left the focus.
    const Case cases[] = {
        {first, TRUE, third},    // 2 is disabled
        {third, TRUE, first},    // wraps to the start
        {first, FALSE, third},   // backward wraps to the end
        {nullptr, TRUE, first},  // without a start: the first enabled pane
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(m_manager->ActivateNextPane(test.from, test.forward));
        m_frame.Pump();
        EXPECT_TRUE(test.focused->HasFocus());
    }
    // A single enabled pane is activated again.
    third->SetEnabled(PaneActionsEnabled);
    // Panes 2 and 3 are now both disabled, so the search from pane 1 goes all the way round, ends
    // at its own start and still reports success.
    ASSERT_TRUE(m_manager->ActivateNextPane(first, TRUE));
    m_frame.Pump();
    EXPECT_TRUE(first->HasFocus());
}

}  // namespace
