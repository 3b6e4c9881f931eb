// Floating frames in a real frame under Xvfb, driven by real input (SendInput, one step per
// timer tick so each step is taken inside the modal loops): a pane floated by a Ctrl drop and by
// a drop without a target, a caption double click docking it back to where it was, a floating
// frame dragged by its caption onto a container, the close button and the system close, a
// frame whose last pane closes and comes back, layouts with a floating frame saved and loaded
// (a damaged entry refused whole, frames saved on a larger screen back with their caption on
// this one), snapping while sized, the themed look rolled up and opened by hover, a frame
// dropped onto another frame sharing it with room for both panes' content. Runs themed and
// classic; screenshots go to ORVANE_SHOT_DIR when it is set.
#include "platform/base/CHandle.h"
#include "tests/toolkit/dockingpane/DockingXmlDocument.h"
#include "tests/toolkit/dockingpane/RealInputSupport.h"
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneClientContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/dockingpane/DragTargetSearch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using orvane::test::DescribeTree;
using orvane::test::ParseXml;
using orvane::test::RootOf;
using orvane::test::TabbedHostFrame;

namespace {

using namespace orvane::test::realinput;

CRect ScreenRect(HWND window)
{
    CRect rect(0, 0, 0, 0);
    ::GetWindowRect(window, &rect);
    return rect;
}

bool Has(const std::vector<int>& actions, int action)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The floating frames of a layout that have a top container.
std::vector<CUTKDockingPaneMiniWnd*> FramesOf(CUTKDockingPaneLayout* layout)
{
    std::vector<CUTKDockingPaneMiniWnd*> frames;
    for (POSITION pos = layout->m_lstObjects.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* object = layout->m_lstObjects.GetNext(pos);
        if (object->GetType() == dockingPaneTypeMiniWnd) {
            frames.push_back(static_cast<CUTKDockingPaneMiniWnd*>(object));
        }
    }
    return frames;
}

CUTKDockingPaneMiniWnd* FrameOf(CUTKDockingPane* pane)
{
    return DYNAMIC_DOWNCAST(CUTKDockingPaneMiniWnd, pane->GetDockingSite());
}

class DockingFloatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateHost(CRect(60, 60, 760, 560)));
        m_manager = m_frame.m_pManager;
        m_bottom = m_manager->CreatePane(4002, CRect(0, 0, 200, 140), 3);
        m_right = m_manager->CreatePane(4000, CRect(0, 0, 220, 140), 1);
        ASSERT_NE(m_bottom, nullptr);
        ASSERT_NE(m_right, nullptr);
        m_bottom->SetTitle(L"Volume and level");
        m_right->SetTitle(L"Bookmarks");
        ::SetForegroundWindow(m_frame.m_hWnd);
        m_frame.PumpFor(300);
        m_before = DescribeTree(m_manager->GetTopContainer());
    }

    void TearDown() override
    {
        Button(MOUSEEVENTF_LEFTUP);
        KeyEvent(VK_CONTROL, true);
        m_frame.PumpFor(100);
        EXPECT_EQ(::GetCapture(), nullptr);
    }

    CUTKDockingPaneTabbedContainer* ContainerOf(CUTKDockingPane* pane) const
    {
        return static_cast<CUTKDockingPaneTabbedContainer*>(pane->GetContainer());
    }

    // Runs the steps, one per tick, and handles what followed.
    void Run(std::vector<std::function<void()>> steps)
    {
        Stepper script(std::move(steps), 40);
        while (!script.Done()) {
            m_frame.PumpFor(20);
        }
        m_frame.PumpFor(300);
    }

    // Presses at from, moves to to in n steps, probes, then releases (or finishes otherwise).
    void Drag(CPoint from, CPoint to, int n, std::function<void()> probe = nullptr,
              bool withCtrl = false)
    {
        std::vector<std::function<void()>> steps;
        steps.push_back([from] { SendMouseMove(from); });
        steps.push_back([] { Button(MOUSEEVENTF_LEFTDOWN); });
        for (int i = 1; i <= n; ++i) {
            const CPoint point(from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n);
            steps.push_back([point] { SendMouseMove(point); });
        }
        if (withCtrl) {
            steps.push_back([] { KeyEvent(VK_CONTROL, false); });
        }
        steps.push_back([] {});
        if (probe) {
            steps.push_back(probe);
        }
        steps.push_back([] { Button(MOUSEEVENTF_LEFTUP); });
        if (withCtrl) {
            steps.push_back([] { KeyEvent(VK_CONTROL, true); });
        }
        Run(std::move(steps));
    }

    void DoubleClick(CPoint point)
    {
        Run({[point] { SendMouseMove(point); },
             [] {
                 Button(MOUSEEVENTF_LEFTDOWN);
                 Button(MOUSEEVENTF_LEFTUP);
                 Button(MOUSEEVENTF_LEFTDOWN);
                 Button(MOUSEEVENTF_LEFTUP);
             },
             [] {}});
    }

    // A point on a floating frame's caption (screen), clear of its buttons.
    static CPoint FrameCaptionPoint(CUTKDockingPaneMiniWnd* frame)
    {
        const CRect window = ScreenRect(frame->GetSafeHwnd());
        CRect client;
        ::GetClientRect(frame->GetSafeHwnd(), &client);
        ::MapWindowPoints(frame->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        return CPoint(window.left + 30, (window.top + client.top) / 2);
    }

    CUTKDockingPaneMiniWnd* FloatBottom(CRect rect)
    {
        CUTKDockingPaneMiniWnd* frame = m_manager->FloatPane(m_bottom, rect);
        m_frame.PumpFor(200);
        return frame;
    }

    void ShootFrames(const std::string& name)
    {
        CRect all = ScreenRect(m_frame.m_hWnd);
        for (CUTKDockingPaneMiniWnd* frame : FramesOf(m_manager->GetLiveLayout())) {
            if (frame->GetSafeHwnd() != nullptr && ::IsWindowVisible(frame->GetSafeHwnd())) {
                all.UnionRect(all, ScreenRect(frame->GetSafeHwnd()));
            }
        }
        ShootScreen(all, name);
    }

    Watchdog m_watchdog{40000};
    TabbedHostFrame m_frame;
    CUTKDockingPaneManager* m_manager = nullptr;
    CUTKDockingPane* m_bottom = nullptr;
    CUTKDockingPane* m_right = nullptr;
    std::string m_before;
};

TEST_F(DockingFloatTest, FloatPaneMakesAShownFrameHoldingThePaneAtTheRectangle)
{
    const CRect rect(200, 150, 460, 330);
    CUTKDockingPaneMiniWnd* frame = FloatBottom(rect);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
    EXPECT_EQ(ScreenRect(frame->GetSafeHwnd()), rect);
    EXPECT_EQ(FrameOf(m_bottom), frame);
    EXPECT_TRUE(m_bottom->IsFloating());
    EXPECT_EQ(DescribeTree(frame->GetTopContainer()), "H(T[4002*])");
    EXPECT_EQ(frame->GetTopContainer()->GetContainer(), frame);
    EXPECT_EQ(m_manager->GetAutoHideSide(m_bottom), 4);
    // The frame's caption is the pane's title, and the only container draws none of its own.
    EXPECT_EQ(frame->GetTitle(), CString(L"Volume and level"));
    EXPECT_FALSE(ContainerOf(m_bottom)->GetCaptionPermission());
    // The frame is a tool window owned by the site frame, with the docking class.
    wchar_t cls[64] = {};
    ::GetClassNameW(frame->GetSafeHwnd(), cls, 64);
    EXPECT_STREQ(cls, L"UTKDockingPaneMiniWnd");
    EXPECT_EQ(::GetWindow(frame->GetSafeHwnd(), GW_OWNER), m_frame.m_hWnd);
    EXPECT_NE(frame->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    // The pane's window lives in the frame and fills the container's client part.
    const HWND child = m_frame.WindowOf(4002);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(::IsChild(frame->GetSafeHwnd(), child));
    EXPECT_TRUE(::IsWindowVisible(child));
    UTK_DOCKINGPANE_INFO* info = m_manager->GetLiveLayout()->FindPaneInfo(m_bottom);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->pFloatingHolder, ContainerOf(m_bottom));
    EXPECT_NE(info->pDockingHolder, nullptr);
    ShootFrames("docking-floating-frame");
}

TEST_F(DockingFloatTest, TwoContainersShowTheManagerCaptionAndNothingClosableGraysClose)
{
    m_manager->m_strFloatingFrameCaption = L"Tools";
    CUTKDockingPaneMiniWnd* frame = FloatBottom(CRect(200, 150, 500, 400));
    ASSERT_NE(frame, nullptr);
    // The right pane docked below the bottom one, inside the frame.
    m_manager->DockPane(m_right, 3, m_bottom);
    m_frame.PumpFor(300);
    EXPECT_EQ(FrameOf(m_right), frame);
    EXPECT_EQ(DescribeTree(frame->GetTopContainer()), "H(V(T[4002*],T[4000*]))");
    EXPECT_EQ(frame->GetTitle(), CString(L"Tools"));
    EXPECT_TRUE(ContainerOf(m_bottom)->GetCaptionPermission());
    EXPECT_TRUE(ContainerOf(m_right)->GetCaptionPermission());
    EXPECT_TRUE(frame->IsCloseEnabled());
    m_bottom->SetOptions(PaneOptNoClose);
    m_right->SetOptions(PaneOptNoClose);
    frame->RefreshPane();
    EXPECT_FALSE(frame->IsCloseEnabled());
    const UINT state = ::GetMenuState(::GetSystemMenu(frame->GetSafeHwnd(), FALSE), SC_CLOSE,
                                      MF_BYCOMMAND);
    EXPECT_NE(state & MF_GRAYED, 0u);
    CUTKDockingPaneCaptionButton* close =
        frame->FindCaptionButton(CUTKDockingPaneCaptionButton::idClose);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->IsVisible());
    // Nothing closes: the close request leaves both panes where they are.
    frame->SendMessage(WM_CLOSE);
    m_frame.PumpFor(100);
    EXPECT_FALSE(m_bottom->IsClosed());
    EXPECT_FALSE(m_right->IsClosed());
    ShootFrames("docking-floating-two");
}

TEST_F(DockingFloatTest, CtrlDropFloatsThePaneAtThePreview)
{
    const CPoint from(ScreenRect(ContainerOf(m_bottom)->m_hWnd).left + 60,
                      ScreenRect(ContainerOf(m_bottom)->m_hWnd).top + 7);
    const CRect rightRect = ScreenRect(ContainerOf(m_right)->m_hWnd);
    const CPoint to(rightRect.left + 8, rightRect.CenterPoint().y);
    CRect floating;
    CUTKDockingPaneBase* target = nullptr;
    Drag(from, to, 5,
         [&] {
             floating = m_manager->GetDockingContext()->GetFloatingRect();
             target = m_manager->GetDockingContext()->GetDropTarget();
         },
         true);
    EXPECT_EQ(target, nullptr);
    CUTKDockingPaneMiniWnd* frame = FrameOf(m_bottom);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ScreenRect(frame->GetSafeHwnd()), floating);
    EXPECT_EQ(DescribeTree(frame->GetTopContainer()), "H(T[4002*])");
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionFloated));
    // The right pane stays docked.
    EXPECT_FALSE(m_right->IsFloating());
}

TEST_F(DockingFloatTest, DropWithoutATargetFloatsAndACaptionDoubleClickDocksBack)
{
    const CRect bottomRect = ScreenRect(ContainerOf(m_bottom)->m_hWnd);
    const CPoint from(bottomRect.left + 60, bottomRect.top + 7);
    // The middle of the client area: more than 20 pixels from every edge.
    const CRect client = m_manager->GetClientContainer()->GetWindowRect();
    const CPoint to = client.CenterPoint();
    CRect floating;
    Drag(from, to, 6, [&] { floating = m_manager->GetDockingContext()->GetFloatingRect(); });
    CUTKDockingPaneMiniWnd* frame = FrameOf(m_bottom);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ScreenRect(frame->GetSafeHwnd()), floating);
    EXPECT_TRUE(ScreenRect(frame->GetSafeHwnd()).PtInRect(to));
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionFloated));
    ShootFrames("docking-floating-dropped");

    // A double click on the frame's caption puts the pane back into its docked container.
    DoubleClick(FrameCaptionPoint(frame));
    EXPECT_FALSE(m_bottom->IsFloating());
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), m_before);
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionDocked));
    EXPECT_EQ(frame->GetSafeHwnd() == nullptr || !::IsWindowVisible(frame->GetSafeHwnd()), true);
    // Docked again, a toggle floats it back into the same frame's container.
    m_manager->ToggleDocking(m_bottom);
    m_frame.PumpFor(200);
    EXPECT_EQ(FrameOf(m_bottom), frame);
    EXPECT_EQ(ScreenRect(frame->GetSafeHwnd()), floating);
}

TEST_F(DockingFloatTest, LiveMoveFloatsAtOnceAndTheFrameFollowsTheMouse)
{
    m_manager->m_bLiveMove = TRUE;
    const CRect bottomRect = ScreenRect(ContainerOf(m_bottom)->m_hWnd);
    const CPoint from(bottomRect.left + 60, bottomRect.top + 7);
    const CPoint to = m_manager->GetClientContainer()->GetWindowRect().CenterPoint();
    CUTKDockingPaneMiniWnd* during = nullptr;
    CRect duringRect;
    CRect floating;
    Drag(from, to, 6, [&] {
        during = FrameOf(m_bottom);
        if (during != nullptr && during->GetSafeHwnd() != nullptr) {
            duringRect = ScreenRect(during->GetSafeHwnd());
        }
        floating = m_manager->GetDockingContext()->GetFloatingRect();
    });
    // Floated while the button was still down, the frame standing where the preview would be.
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(duringRect, floating);
    EXPECT_TRUE(m_manager->GetDockingContext()->GetLastDrawnRect().IsRectEmpty());
    EXPECT_EQ(FrameOf(m_bottom), during);
    EXPECT_EQ(ScreenRect(during->GetSafeHwnd()), floating);
    EXPECT_TRUE(::IsWindowVisible(during->GetSafeHwnd()));
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionFloated));
    // Only one frame was made for the whole drag.
    m_manager->GetLiveLayout()->Normalize();
    EXPECT_EQ(FramesOf(m_manager->GetLiveLayout()).size(), 1u);
}

TEST_F(DockingFloatTest, DraggingAFrameByItsCaptionOntoAContainerDocksIt)
{
    CUTKDockingPaneMiniWnd* frame = FloatBottom(CRect(250, 200, 450, 340));
    ASSERT_NE(frame, nullptr);
    const CRect rightRect = ScreenRect(ContainerOf(m_right)->m_hWnd);
    const CPoint from = FrameCaptionPoint(frame);
    const CPoint to(rightRect.left + 8, rightRect.CenterPoint().y);
    CUTKDockingPaneBase* target = nullptr;
    int direction = -1;
    Drag(from, to, 6, [&] {
        target = m_manager->GetDockingContext()->GetDropTarget();
        direction = m_manager->GetDockingContext()->GetDirection();
    });
    EXPECT_EQ(target, m_right->GetContainer());
    EXPECT_EQ(direction, 0);
    EXPECT_FALSE(m_bottom->IsFloating());
    // The floated pane sits left of the right pane, in the same splitter.
    EXPECT_EQ(ContainerOf(m_bottom)->GetContainer(), ContainerOf(m_right)->GetContainer());
    const CRect bottomAfter = ScreenRect(ContainerOf(m_bottom)->m_hWnd);
    const CRect rightAfter = ScreenRect(ContainerOf(m_right)->m_hWnd);
    EXPECT_LE(bottomAfter.right, rightAfter.left);
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionDocked));
    std::printf("tree after docking the frame: %s\n",
                DescribeTree(m_manager->GetTopContainer()).c_str());
}

TEST_F(DockingFloatTest, DraggingAFrameWhereNothingDocksMovesIt)
{
    CUTKDockingPaneMiniWnd* frame = FloatBottom(CRect(250, 200, 450, 340));
    ASSERT_NE(frame, nullptr);
    const CPoint from = FrameCaptionPoint(frame);
    const CPoint to(from.x + 40, from.y + 30);
    CRect floating;
    Drag(from, to, 4, [&] { floating = m_manager->GetDockingContext()->GetFloatingRect(); });
    EXPECT_EQ(FrameOf(m_bottom), frame);
    EXPECT_EQ(ScreenRect(frame->GetSafeHwnd()), floating);
    // Moved with the mouse (the pointer's scaling may round a pixel).
    EXPECT_NEAR(ScreenRect(frame->GetSafeHwnd()).left, 290, 1);
    EXPECT_NEAR(ScreenRect(frame->GetSafeHwnd()).top, 230, 1);
    EXPECT_EQ(ScreenRect(frame->GetSafeHwnd()).Size(), CSize(200, 140));
}

TEST_F(DockingFloatTest, CloseHidesTheFrameAndShowPaneBringsItBack)
{
    const CRect rect(220, 180, 440, 330);
    CUTKDockingPaneMiniWnd* frame = FloatBottom(rect);
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    m_frame.PumpFor(200);
    EXPECT_TRUE(m_bottom->IsClosed());
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionClosed));
    EXPECT_TRUE(frame->GetSafeHwnd() == nullptr || !::IsWindowVisible(frame->GetSafeHwnd()));
    // Saving normalises the layout: the frame stays for the closed pane to come back to.
    m_manager->GetLiveLayout()->Normalize();
    std::vector<CUTKDockingPaneMiniWnd*> frames = FramesOf(m_manager->GetLiveLayout());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames.front(), frame);
    m_manager->ShowPane(m_bottom);
    m_frame.PumpFor(200);
    EXPECT_EQ(FrameOf(m_bottom), frame);
    ASSERT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
    EXPECT_EQ(ScreenRect(frame->GetSafeHwnd()), rect);
}

TEST_F(DockingFloatTest, AFrameNoPaneCanReturnToIsDeletedAndLeavesNothingBehind)
{
    CUTKDockingPaneMiniWnd* first = FloatBottom(CRect(200, 150, 400, 300));
    ASSERT_NE(first, nullptr);
    // Docked back, then floated into a new frame: the first frame's container is nobody's
    // holder any more, so the layout lets the first frame go.
    m_manager->ToggleDocking(m_bottom);
    m_frame.PumpFor(100);
    CUTKDockingPaneMiniWnd* second = m_manager->FloatPane(m_bottom, CRect(300, 250, 520, 400));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    m_manager->GetLiveLayout()->Normalize();
    m_frame.PumpFor(200);
    const std::vector<CUTKDockingPaneMiniWnd*> frames = FramesOf(m_manager->GetLiveLayout());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames.front(), second);
    EXPECT_EQ(FrameOf(m_bottom), second);
    // Everything that walks the layout's frames still runs: relayout, a theme change, the
    // docking toggle, a layout copy.
    m_manager->RecalcAllLayouts();
    m_manager->m_bThemedFloatingFrames = TRUE;
    m_manager->SetTheme(3);
    m_frame.PumpFor(100);
    EXPECT_EQ(second->GetStyle() & WS_THICKFRAME, 0u);
    CUTKDockingPaneLayout copy(m_manager);
    m_manager->GetLayout(&copy);
    EXPECT_EQ(FramesOf(&copy).size(), 1u);
    m_manager->ToggleDocking(m_bottom);
    m_frame.PumpFor(100);
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), m_before);
}

TEST_F(DockingFloatTest, OwnerKeepingThePaneOpenGetsNoClosedNotice)
{
    CUTKDockingPaneMiniWnd* frame = FloatBottom(CRect(220, 180, 440, 330));
    ASSERT_NE(frame, nullptr);
    m_frame.m_closeAnswer = -1;
    frame->SendMessage(WM_CLOSE);
    m_frame.PumpFor(100);
    EXPECT_FALSE(m_bottom->IsClosed());
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionClosing));
    EXPECT_FALSE(Has(m_frame.ActionsOf(4002), actionClosed));
    EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
}

TEST_F(DockingFloatTest, ThemedCloseButtonClosesThePane)
{
    m_manager->m_bThemedFloatingFrames = TRUE;
    CUTKDockingPaneMiniWnd* frame = FloatBottom(CRect(220, 180, 460, 340));
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_NCPAINT);
    m_frame.PumpFor(100);
    CUTKDockingPaneCaptionButton* close =
        frame->FindCaptionButton(CUTKDockingPaneCaptionButton::idClose);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->IsVisible());
    ASSERT_FALSE(close->GetRect().IsRectEmpty());
    ShootFrames("docking-floating-themed");
    const CRect window = ScreenRect(frame->GetSafeHwnd());
    const CPoint point(window.left + close->GetRect().CenterPoint().x,
                       window.top + close->GetRect().CenterPoint().y);
    Run({[point] { SendMouseMove(point); }, [] { Button(MOUSEEVENTF_LEFTDOWN); },
         [] { Button(MOUSEEVENTF_LEFTUP); }, [] {}});
    EXPECT_TRUE(m_bottom->IsClosed());
    EXPECT_TRUE(frame->GetSafeHwnd() == nullptr || !::IsWindowVisible(frame->GetSafeHwnd()));
}

TEST_F(DockingFloatTest, ThemedFrameRollsUpInEightStepsAndOpensUnderTheMouse)
{
    m_manager->m_bThemedFloatingFrames = TRUE;
    CUTKDockingPaneMiniWnd* frame = FloatBottom(CRect(220, 180, 460, 380));
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    const int expanded = ScreenRect(window).Height();
    // The mouse and the focus are elsewhere.
    SendMouseMove(CPoint(5, 5));
    ::SetFocus(m_frame.m_hWnd);
    m_frame.PumpFor(100);
    frame->ToggleCollapse();
    EXPECT_TRUE(frame->IsCollapsed());
    EXPECT_EQ(frame->GetExpandedHeight(), expanded);
    // The countdown of six watch ticks, then the roll-up starts.
    for (int i = 0; i < 6; ++i) {
        frame->SendMessage(WM_TIMER, CUTKDockingPaneMiniWnd::timerWatch, 0);
    }
    EXPECT_TRUE(frame->IsRollingUp());
    EXPECT_EQ(frame->GetStepCount(), 8);
    std::vector<int> heights;
    for (int i = 0; i < 9 && frame->IsRollingUp(); ++i) {
        frame->SendMessage(WM_TIMER, CUTKDockingPaneMiniWnd::timerRollUp, 0);
        heights.push_back(ScreenRect(window).Height());
    }
    EXPECT_FALSE(frame->IsRollingUp());
    ASSERT_EQ(heights.size(), 9u);
    const int floor = frame->GetCaptionHeight() + 8;
    EXPECT_EQ(heights[7], floor);
    for (size_t i = 1; i < heights.size(); ++i) {
        EXPECT_LE(heights[i], heights[i - 1]);
        EXPECT_GE(heights[i], floor);
    }
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionCollapsed));
    EXPECT_EQ(frame->FindCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide)->GetState(),
              CUTKDockingPaneCaptionButton::stateHidden);
    // Wine may leave an owned popup below its owner after the owner was activated: the frame is
    // raised as the user would see it.
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_frame.PumpFor(50);
    ShootFrames("docking-floating-rolled-up");
    // The mouse over the caption opens it at once.
    const CRect rolled = ScreenRect(window);
    Run({[rolled] { SendMouseMove(CPoint(rolled.left + 20, rolled.top + 6)); }, [] {}, [] {}});
    EXPECT_EQ(ScreenRect(window).Height(), expanded);
    EXPECT_TRUE(frame->IsSlidOpen());
    EXPECT_TRUE(Has(m_frame.ActionsOf(4002), actionExpanded));
    ShootFrames("docking-floating-hover-open");
    // A double click on the caption of a collapsed frame opens it for good, it does not dock.
    frame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(rolled.left + 20, rolled.top + 6));
    EXPECT_FALSE(frame->IsCollapsed());
    EXPECT_TRUE(m_bottom->IsFloating());
}

TEST_F(DockingFloatTest, LayoutWithAFloatingFrameRoundTrips)
{
    const CRect rect(230, 170, 470, 350);
    ASSERT_NE(FloatBottom(rect), nullptr);
    const std::string floatedTree = DescribeTree(m_manager->GetTopContainer());
    CComPtr<IXMLDOMDocument> doc = ParseXml(L"<Root/>");
    ASSERT_NE(doc, nullptr);
    {
        CUTKDockingPaneLayout saved(m_manager);
        m_manager->GetLayout(&saved);
        saved.SaveToXmlNode(RootOf(doc), L"Layout");
    }
    BSTR xml = nullptr;
    doc->get_xml(&xml);
    const std::wstring text = xml != nullptr ? xml : L"";
    ::SysFreeString(xml);
    EXPECT_NE(text.find(L"TopContaner="), std::wstring::npos);
    EXPECT_NE(text.find(L"WindowRectLeftPos=\"230\""), std::wstring::npos);

    // Docked again, then the saved layout comes back: the same frame rectangle and tree.
    m_manager->ToggleDocking(m_bottom);
    m_frame.PumpFor(200);
    ASSERT_FALSE(m_bottom->IsFloating());
    CUTKDockingPaneLayout loaded(m_manager);
    ASSERT_TRUE(loaded.LoadFromXmlNode(RootOf(doc), L"Layout")) << loaded.GetLoadError();
    m_manager->SetLayout(&loaded);
    m_frame.PumpFor(300);
    CUTKDockingPane* pane = m_manager->FindPane(4002);
    ASSERT_NE(pane, nullptr);
    CUTKDockingPaneMiniWnd* frame = FrameOf(pane);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
    EXPECT_EQ(ScreenRect(frame->GetSafeHwnd()), rect);
    EXPECT_EQ(DescribeTree(frame->GetTopContainer()), "H(T[4002*])");
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), floatedTree);
    // Its docking holder came back too: a double click docks it where it was.
    m_manager->ToggleDocking(frame->GetTopContainer());
    m_frame.PumpFor(200);
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), m_before);
}

// Layouts saved on a larger screen, two floating frames each, loaded on this one: a frame
// whose caption would lie off the work area comes back with its whole caption on it, its size
// kept where it fits and cut to the work area where it does not; a frame whose caption was on
// the work area stays where it was saved, whatever of it hangs off. Both frame looks.
TEST_F(DockingFloatTest, LayoutFromALargerScreenBringsEveryCaptionOnScreen)
{
    const CRect first(230, 170, 470, 350);
    const CRect second(520, 200, 740, 340);
    ASSERT_NE(FloatBottom(first), nullptr);
    ASSERT_NE(m_manager->FloatPane(m_right, second), nullptr);
    m_frame.PumpFor(200);
    CComPtr<IXMLDOMDocument> doc = ParseXml(L"<Root/>");
    {
        CUTKDockingPaneLayout saved(m_manager);
        m_manager->GetLayout(&saved);
        saved.SaveToXmlNode(RootOf(doc), L"Layout");
    }
    BSTR xml = nullptr;
    doc->get_xml(&xml);
    const std::wstring original = xml;
    ::SysFreeString(xml);
    RECT workRect = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workRect, 0);
    const CRect work(workRect);
    struct Layout {
        const char* name;
        CRect bottom;  // where the larger screen had each frame
        CRect right;
    };
    const CSize size(240, 180);
    const Layout layouts[] = {
        {"beyond the right edge, and a few pixels above the bottom",
         CRect(CPoint(work.right + 300, 300), size), CRect(CPoint(400, work.bottom - 8), size)},
        {"hanging past the right edge, and on the screen",
         CRect(CPoint(work.right - 30, 120), size), CRect(CPoint(200, 150), size)},
        {"above the top, and wider than the screen",
         CRect(CPoint(300, work.top - 600), size),
         CRect(work.right - 100, 100, work.right + work.Width() + 300, 400)},
        {"left of the left edge, and its body below the bottom",
         CRect(CPoint(work.left - 235, 260), size), CRect(CPoint(500, work.bottom - 60), size)},
    };
    int captionsOn = 0;
    int frames = 0;
    int layoutsLosing = 0;
    for (const BOOL themed : {FALSE, TRUE}) {
        m_manager->m_bThemedFloatingFrames = themed;
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(std::string(layout.name) + (themed ? ", themed" : ", system caption"));
            std::wstring text = original;
            auto replace = [&text](const wchar_t* key, long from, long to) {
                const std::wstring was = std::wstring(key) + L"=\"" + std::to_wstring(from) + L"\"";
                const size_t at = text.find(was);
                ASSERT_NE(at, std::wstring::npos);
                text.replace(at, was.size(),
                             std::wstring(key) + L"=\"" + std::to_wstring(to) + L"\"");
            };
            for (const auto& [from, to] : {std::pair(first, layout.bottom),
                                           std::pair(second, layout.right)}) {
                replace(L"WindowRectLeftPos", from.left, to.left);
                replace(L"WindowRectTopPos", from.top, to.top);
                replace(L"WindowRectRightPos", from.right, to.right);
                replace(L"WindowRectBottomPos", from.bottom, to.bottom);
            }
            CComPtr<IXMLDOMDocument> moved = ParseXml(text);
            ASSERT_NE(moved, nullptr);
            CUTKDockingPaneLayout loaded(m_manager);
            ASSERT_TRUE(loaded.LoadFromXmlNode(RootOf(moved), L"Layout")) << loaded.GetLoadError();
            m_manager->SetLayout(&loaded);
            m_frame.PumpFor(250);
            bool lost = false;
            for (const auto& [id, saved] : {std::pair(4002, layout.bottom),
                                            std::pair(4000, layout.right)}) {
                CUTKDockingPaneMiniWnd* frame = FrameOf(m_manager->FindPane(id));
                ASSERT_NE(frame, nullptr);
                ASSERT_NE(frame->GetSafeHwnd(), nullptr);
                EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
                const CRect rect = ScreenRect(frame->GetSafeHwnd());
                CRect client;
                ::GetClientRect(frame->GetSafeHwnd(), &client);
                ::MapWindowPoints(frame->GetSafeHwnd(), nullptr,
                                  reinterpret_cast<POINT*>(&client), 2);
                // The caption: the window's top down to its client area, its whole width.
                const CRect caption(rect.left, rect.top, rect.right, client.top);
                const CRect savedCaption(saved.left, saved.top, saved.right,
                                         saved.top + (client.top - rect.top));
                CRect on;
                on.IntersectRect(caption, work);
                const bool captionOn = on == caption && !caption.IsRectEmpty();
                CRect wasOn;
                wasOn.IntersectRect(savedCaption, work);
                const bool wasVisible = wasOn == savedCaption;
                std::printf("%s%s, pane %d: saved at %ld,%ld %dx%d, back at %ld,%ld %dx%d, "
                            "caption %s the screen\n",
                            layout.name, themed ? " (themed)" : "", id, saved.left, saved.top,
                            saved.Width(), saved.Height(), rect.left, rect.top, rect.Width(),
                            rect.Height(), captionOn ? "on" : "off");
                ++frames;
                captionsOn += captionOn ? 1 : 0;
                lost = lost || !captionOn;
                EXPECT_TRUE(captionOn) << "pane " << id;
                if (wasVisible) {
                    EXPECT_EQ(rect, saved) << "pane " << id << ": its caption was on the screen";
                } else {
                    EXPECT_EQ(rect.Width(), std::min(saved.Width(), work.Width())) << id;
                    EXPECT_EQ(rect.Height(), std::min(saved.Height(), work.Height())) << id;
                }
            }
            layoutsLosing += lost ? 1 : 0;
        }
    }
    std::printf("floats back with their caption on the screen: %d of %d; layouts losing one: "
                "%d of %zu\n",
                captionsOn, frames, layoutsLosing, 2 * std::size(layouts));
}

TEST_F(DockingFloatTest, DamagedFloatingEntryIsRefusedWhole)
{
    ASSERT_NE(FloatBottom(CRect(230, 170, 470, 350)), nullptr);
    CUTKDockingPaneLayout saved(m_manager);
    m_manager->GetLayout(&saved);
    CComPtr<IXMLDOMDocument> doc = ParseXml(L"<Root/>");
    saved.SaveToXmlNode(RootOf(doc), L"Layout");
    BSTR xml = nullptr;
    doc->get_xml(&xml);
    const std::wstring good = xml;
    ::SysFreeString(xml);
    const std::string liveBefore = DescribeTree(m_manager->GetTopContainer());
    struct Case {
        const wchar_t* name;
        std::wstring from;
        std::wstring to;
    };
    // The frame's own section: find its number to damage its keys.
    const size_t at = good.find(L"TopContaner=\"");
    ASSERT_NE(at, std::wstring::npos);
    const size_t open = good.rfind(L"<Pane-", at);
    const std::wstring section = good.substr(open + 1, good.find(L' ', open) - open - 1);
    const size_t valueStart = at + wcslen(L"TopContaner=\"");
    const std::wstring topNumber =
        good.substr(valueStart, good.find(L'"', valueStart) - valueStart);
    const std::vector<Case> cases = {
        {L"top container names no object", L"TopContaner=\"" + topNumber + L"\"",
         L"TopContaner=\"999\""},
        {L"inverted rectangle", L"WindowRectRightPos=\"470\"", L"WindowRectRightPos=\"100\""},
        {L"rectangle too large", L"WindowRectBottomPos=\"350\"",
         L"WindowRectBottomPos=\"2000000000\""},
        {L"rectangle key missing", L"WindowRectLeftPos=\"230\"", L""},
    };
    for (const Case& c : cases) {
        std::wstring text = good;
        const size_t found = text.find(c.from);
        ASSERT_NE(found, std::wstring::npos) << std::string(c.from.begin(), c.from.end());
        text.replace(found, c.from.size(), c.to);
        CComPtr<IXMLDOMDocument> damaged = ParseXml(text);
        ASSERT_NE(damaged, nullptr);
        CUTKDockingPaneLayout loaded(m_manager);
        EXPECT_FALSE(loaded.LoadFromXmlNode(RootOf(damaged), L"Layout"))
            << std::string(c.name, c.name + wcslen(c.name));
        EXPECT_FALSE(loaded.IsValid());
        EXPECT_FALSE(loaded.GetLoadError().empty());
        std::printf("refused (%ls): %s\n", c.name, loaded.GetLoadError().c_str());
        // The live layout is untouched: SetLayout ignores the refused one.
        m_manager->SetLayout(&loaded);
        EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), liveBefore);
        EXPECT_TRUE(m_bottom->IsFloating());
    }
    (void)section;
}

TEST_F(DockingFloatTest, SizingSnapsToAnotherFloatingFrame)
{
    m_manager->m_bSnapEnabled = TRUE;
    CUTKDockingPaneMiniWnd* first = FloatBottom(CRect(150, 150, 350, 300));
    ASSERT_NE(first, nullptr);
    CUTKDockingPaneMiniWnd* second = m_manager->FloatPane(m_right, CRect(420, 150, 620, 300));
    ASSERT_NE(second, nullptr);
    m_frame.PumpFor(200);
    // The first frame's right edge sized to 10 pixels short of the second's left edge sticks
    // to it; 30 pixels short it stays.
    CRect sized(150, 150, 410, 300);
    m_manager->GetDockingContext()->OnSizingFloatingFrame(first, WMSZ_RIGHT, &sized);
    EXPECT_EQ(sized.right, 420);
    CRect distant(150, 150, 390, 300);
    m_manager->GetDockingContext()->OnSizingFloatingFrame(first, WMSZ_RIGHT, &distant);
    EXPECT_EQ(distant.right, 390);
    // Without the snap option nothing sticks.
    m_manager->m_bSnapEnabled = FALSE;
    CRect plain(150, 150, 410, 300);
    m_manager->GetDockingContext()->OnSizingFloatingFrame(first, WMSZ_RIGHT, &plain);
    EXPECT_EQ(plain.right, 410);
}

TEST_F(DockingFloatTest, DraggedFrameSnapsToTheOtherFrameEdge)
{
    m_manager->m_bSnapEnabled = TRUE;
    CUTKDockingPaneMiniWnd* first = FloatBottom(CRect(150, 380, 350, 500));
    ASSERT_NE(first, nullptr);
    CUTKDockingPaneMiniWnd* second = m_manager->FloatPane(m_right, CRect(420, 200, 620, 320));
    ASSERT_NE(second, nullptr);
    m_frame.PumpFor(200);
    // Dragged up and right until its left edge is 8 pixels short of the other frame's right
    // edge with Ctrl held (no docking): the preview sticks to that edge and the frame lands
    // there.
    const CPoint from = FrameCaptionPoint(first);
    const CPoint to(from.x + (612 - 150) + 0, from.y - 180);
    CRect floating;
    Drag(from, to, 6, [&] { floating = m_manager->GetDockingContext()->GetFloatingRect(); },
         true);
    EXPECT_EQ(floating.left, 620);
    EXPECT_EQ(ScreenRect(first->GetSafeHwnd()).left, 620);
    ShootFrames("docking-floating-snapped");
}

// A floating frame dragged by its caption onto another floating frame: onto that frame's caption
// (a tab beside its pane), the bottom edge of its pane (below it) or the right edge (beside it),
// each frame in turn the one dragged, one of them a low strip; and the same docking done by the
// docking operation. One frame then holds both panes, and each pane's window, its tab selected,
// is shown inside the frame's client area with room for its content and apart from the other's.
TEST_F(DockingFloatTest, FrameDroppedOnAnotherFrameGivesBothPanesTheirContent)
{
    struct Drop {
        const char* name;
        bool attach;
        int direction;
        bool dragged;  // by the mouse, else by the docking operation
    };
    const Drop drops[] = {{"as a tab", true, DragTargetSearch::kNone, true},
                          {"below", false, DragTargetSearch::kBottom, true},
                          {"beside", false, DragTargetSearch::kRight, true},
                          {"below by the operation", false, DragTargetSearch::kBottom, false},
                          {"beside by the operation", false, DragTargetSearch::kRight, false}};
    constexpr int kRoom = 20;  // the least a pane's window needs to show anything
    int flattened = 0;
    int judged = 0;
    for (const bool bottomMoves : {true, false}) {
        for (const Drop& drop : drops) {
            const std::string name =
                std::string(bottomMoves ? "the strip " : "onto the strip ") + drop.name;
            SCOPED_TRACE(name);
            CUTKDockingPaneMiniWnd* bottomFrame = FloatBottom(CRect(120, 400, 380, 470));
            CUTKDockingPaneMiniWnd* rightFrame =
                m_manager->FloatPane(m_right, CRect(430, 140, 650, 400));
            ASSERT_NE(bottomFrame, nullptr);
            ASSERT_NE(rightFrame, nullptr);
            m_frame.PumpFor(200);
            CUTKDockingPane* moved = bottomMoves ? m_bottom : m_right;
            CUTKDockingPane* staying = bottomMoves ? m_right : m_bottom;
            CUTKDockingPaneMiniWnd* moving = bottomMoves ? bottomFrame : rightFrame;
            const CRect target = ScreenRect(ContainerOf(staying)->m_hWnd);
            CPoint to(target.right - 6, target.CenterPoint().y);
            if (drop.attach) {
                to = CPoint(target.CenterPoint().x, FrameCaptionPoint(FrameOf(staying)).y);
            } else if (drop.direction == DragTargetSearch::kBottom) {
                to = CPoint(target.CenterPoint().x, target.bottom - 6);
            }
            if (drop.dragged) {
                CUTKDockingPaneBase* dropTarget = nullptr;
                int direction = -2;
                BOOL attach = FALSE;
                Drag(FrameCaptionPoint(moving), to, 6, [&] {
                    dropTarget = m_manager->GetDockingContext()->GetDropTarget();
                    direction = m_manager->GetDockingContext()->GetDirection();
                    attach = m_manager->GetDockingContext()->IsAttach();
                });
                EXPECT_EQ(dropTarget, staying->GetContainer());
                EXPECT_EQ(attach != FALSE, drop.attach);
                if (!drop.attach) {
                    EXPECT_EQ(direction, drop.direction);
                }
            } else {
                m_manager->DockPane(moving->GetTopContainer(), drop.direction, staying);
            }
            CUTKDockingPaneMiniWnd* frame = FrameOf(staying);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(FrameOf(moved), frame) << "one frame holds both";
            m_frame.PumpFor(200);
            CRect client;
            ::GetClientRect(frame->GetSafeHwnd(), &client);
            ::MapWindowPoints(frame->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&client),
                              2);
            std::vector<CRect> shown;
            for (CUTKDockingPane* pane : {m_bottom, m_right}) {
                if (drop.attach) {
                    ContainerOf(pane)->SelectPane(pane, FALSE);
                    m_frame.PumpFor(150);
                }
                const HWND child = m_frame.WindowOf(pane->GetID());
                ASSERT_NE(child, nullptr);
                const CRect rect = ScreenRect(child);
                std::printf("%s: pane %d's content %dx%d in a %dx%d client\n", name.c_str(),
                            pane->GetID(), rect.Width(), rect.Height(), client.Width(),
                            client.Height());
                ++judged;
                const bool roomy =
                    ::IsWindowVisible(child) && rect.Width() >= kRoom && rect.Height() >= kRoom;
                flattened += roomy ? 0 : 1;
                EXPECT_TRUE(roomy) << "pane " << pane->GetID() << " " << rect.Width() << "x"
                                   << rect.Height();
                CRect inside;
                inside.IntersectRect(rect, client);
                EXPECT_EQ(inside, rect) << "pane " << pane->GetID() << " in the frame's client";
                shown.push_back(rect);
            }
            if (!drop.attach && shown.size() == 2) {
                CRect overlap;
                EXPECT_FALSE(overlap.IntersectRect(shown[0], shown[1])) << "apart";
            }
            if (drop.dragged) {
                ShootFrames("docking-floating-dropped-" +
                            std::string(bottomMoves ? "strip-" : "onto-strip-") +
                            (drop.attach                                    ? "tab"
                             : drop.direction == DragTargetSearch::kBottom ? "below"
                                                                           : "beside"));
            }
            // Both docked again for the next drop.
            for (CUTKDockingPane* pane : {m_bottom, m_right}) {
                if (pane->IsFloating()) {
                    m_manager->ToggleDocking(pane);
                    m_frame.PumpFor(150);
                }
            }
            ASSERT_FALSE(m_bottom->IsFloating());
            ASSERT_FALSE(m_right->IsFloating());
        }
    }
    std::printf("panes without room for their content after a drop: %d of %d\n", flattened,
                judged);
}

}  // namespace
