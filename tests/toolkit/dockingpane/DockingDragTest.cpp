// Caption drags of docking panes in a real frame under Xvfb, driven by real input (SendInput,
// one step per timer tick so each step is taken inside the drag loop): the XOR outline and the
// translucent preview with docking stickers dock the pane where it is dropped; Escape cancels;
// Ctrl keeps a pane from docking and floats it; the player's panes (no float, no dock) preview nothing and
// stay; a quit request or a capture held elsewhere leaves nothing locked or captured. Runs
// themed and classic; screenshots go to ORVANE_SHOT_DIR when it is set.
#include "platform/base/CHandle.h"
#include "tests/toolkit/dockingpane/RealInputSupport.h"
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSticker.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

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
using orvane::test::TabbedHostFrame;

namespace {

using namespace orvane::test::realinput;

// True when nothing holds the desktop's update lock (the drag released it).
bool DesktopUnlocked()
{
    // One window at a time can be locked for the whole desktop, so taking the lock succeeds just
    // when nobody holds it. On success it is given straight back; on failure it belongs to someone
    // else and is left alone.
    if (!::LockWindowUpdate(::GetDesktopWindow())) {
        return false;
    }
    ::LockWindowUpdate(nullptr);
    return true;
}

// Gives each test a fresh frame with two docked panes, 4002 at the bottom and 4000 on the right,
// and a text description of the layout before the drag. The tests mostly drag the bottom pane onto
// the right one and then compare tree, rectangles and recorded actions. TearDown checks after
// every test that no capture and no desktop lock is left.
class DockingDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so the bodies use the panes
        // without checking them for null. The frame is made topmost next so that real mouse input
        // lands on it and not on a window above it.
        ASSERT_TRUE(m_frame.CreateHost(CRect(60, 60, 760, 560)));
        ::SetWindowPos(m_frame.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_manager = m_frame.m_pManager;
        m_bottom = m_manager->CreatePane(4002, CRect(0, 0, 200, 140), 3);
        m_right = m_manager->CreatePane(4000, CRect(0, 0, 220, 140), 1);
        ASSERT_NE(m_bottom, nullptr);
        ASSERT_NE(m_right, nullptr);
        m_bottom->SetTitle(L"Volume and level");
        m_right->SetTitle(L"Bookmarks");
        ::SetForegroundWindow(m_frame.m_hWnd);
        m_frame.PumpFor(300);
        // Taken after the pump, when the layout has settled. Tests of drags that must change
        // nothing compare the final tree with this text.
        m_before = DescribeTree(m_manager->GetTopContainer());
    }

    void TearDown() override
    {
        // Button and key state belong to the input system and not to the frame, so a test that
        // ended with either held down would pass it on to the next one. Releasing what is already
        // up does no harm to the checks below.
        Button(MOUSEEVENTF_LEFTUP);
        KeyEvent(VK_CONTROL, true);
        m_frame.PumpFor(100);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_TRUE(DesktopUnlocked());
    }

    // Looks the container up at each call because a drop can move the pane into another one. The
    // cast is unchecked, so the pane must be in a tabbed container.
    CUTKDockingPaneTabbedContainer* ContainerOf(CUTKDockingPane* pane) const
    {
        return static_cast<CUTKDockingPaneTabbedContainer*>(pane->GetContainer());
    }

    static CRect ScreenRect(HWND window)
    {
        CRect rect;
        ::GetWindowRect(window, &rect);
        return rect;
    }

    // A point on the caption of a pane's container.
    CPoint CaptionPoint(CUTKDockingPane* pane) const
    {
        // 60 pixels in from the left and 7 down from the top of the container, the place where the
        // drags take hold.
        const CRect rect = ScreenRect(ContainerOf(pane)->m_hWnd);
        return CPoint(rect.left + 60, rect.top + 7);
    }

    // Presses at from, moves to each point in turn (a probe runs after the last move, inside
    // the loop), then does finish (the release by default), and handles what followed.
    void DragThrough(CPoint from, const std::vector<CPoint>& path, std::function<void()> probe,
                     std::function<void()> finish = nullptr)
    {
        // Everything is queued up front, because once the press is handled the drag loop has the
        // thread and no test code runs until it ends, apart from these steps.
        std::vector<std::function<void()>> steps;
        steps.push_back([from] { SendMouseMove(from); });
        steps.push_back([] { Button(MOUSEEVENTF_LEFTDOWN); });
        for (const CPoint& point : path) {
            steps.push_back([point] { SendMouseMove(point); });
        }
        // An idle step, so that the last move has been handled by the loop before the probe reads
        // the context.
        steps.push_back([] {});
        if (probe) {
            steps.push_back(probe);
        }
        // A finish that does not release the button leaves it down until TearDown.
        steps.push_back(finish ? finish : [] { Button(MOUSEEVENTF_LEFTUP); });
        Stepper script(std::move(steps), 40);
        // Waiting here until the script is done also keeps the caller's variables alive for a
        // probe that captured them by reference.
        while (!script.Done()) {
            m_frame.PumpFor(20);
        }
        m_frame.PumpFor(300);
    }

    // Steps from a to b in n moves.
    static std::vector<CPoint> Path(CPoint a, CPoint b, int n)
    {
        // Leaves out a, where the pointer already is, and ends exactly on b, since i equals n in
        // the last round. From x 100 to 200 in 6 moves gives 116, 133, 150, 166, 183 and 200:
        // multiplying before dividing keeps rounding errors from adding up.
        std::vector<CPoint> points;
        for (int i = 1; i <= n; ++i) {
            points.emplace_back(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n);
        }
        return points;
    }

    CUTKDockingPaneContext* Context() const { return m_manager->GetDockingContext(); }

    // First among the members, so it is running before the frame is created and is destroyed after
    // it.
    Watchdog m_watchdog{30000};
    TabbedHostFrame m_frame;
    CUTKDockingPaneManager* m_manager = nullptr;
    CUTKDockingPane* m_bottom = nullptr;
    CUTKDockingPane* m_right = nullptr;
    std::string m_before;
};

TEST_F(DockingDragTest, XorOutlineDocksBesideTheContainerUnderTheEdge)
{
    CUTKDockingPaneTabbedContainer* right = ContainerOf(m_right);
    const CRect rightRect = ScreenRect(right->m_hWnd);
    const CPoint from = CaptionPoint(m_bottom);
    // Eight pixels inside the left edge at half height, where the drop means docking on the left
    // side, direction 0.
    const CPoint to(rightRect.left + 8, rightRect.CenterPoint().y);
    BOOL tracking = FALSE;
    CUTKDockingPaneBase* target = nullptr;
    // No valid side, so the check for 0 fails if the probe did not run.
    int direction = -1;
    CRect drawn;
    CRect expected;
    DragThrough(from, Path(from, to, 6), [&] {
        CUTKDockingPaneContext* context = Context();
        tracking = context->IsTracking();
        target = context->GetDropTarget();
        direction = context->GetDirection();
        drawn = context->GetLastDrawnRect();
        // Has to be computed during the drag: after the drop the containers have moved and the
        // same call would describe another layout.
        expected = m_manager->GetDockingRect(ContainerOf(m_bottom), 0, right);
        CRect shot = ScreenRect(m_frame.m_hWnd);
        ShootScreen(shot, "docking-drag-xor");
    });
    EXPECT_TRUE(tracking);
    EXPECT_EQ(target, right);
    EXPECT_EQ(direction, 0);
    // Without this, two empty rectangles would pass the comparison that follows.
    EXPECT_FALSE(drawn.IsRectEmpty());
    EXPECT_EQ(drawn, expected);
    // Dropped: the pane sits left of the right pane, side by side and as high.
    EXPECT_NE(DescribeTree(m_manager->GetTopContainer()), m_before);
    // Both containers are looked up afresh; the rectangle and pointer from before the drop no
    // longer describe the layout.
    const CRect bottomRect = ScreenRect(ContainerOf(m_bottom)->m_hWnd);
    const CRect rightAfter = ScreenRect(ContainerOf(m_right)->m_hWnd);
    EXPECT_LE(bottomRect.right, rightAfter.left);
    EXPECT_EQ(bottomRect.top, rightAfter.top);
    EXPECT_EQ(bottomRect.bottom, rightAfter.bottom);
    EXPECT_EQ(ContainerOf(m_bottom)->GetContainer(), ContainerOf(m_right)->GetContainer());
    // The frame's record of actions for this pane shows that the drop was also reported, not just
    // carried out.
    const std::vector<int> actions = m_frame.ActionsOf(4002);
    EXPECT_NE(std::find(actions.begin(), actions.end(), static_cast<int>(actionDocked)),
              actions.end());
    std::printf("tree after the drop: %s\n", DescribeTree(m_manager->GetTopContainer()).c_str());
}

// Uses the same edge as the docking test, so the pane would dock there if the button were
// released. The button stays down through the checks, and TearDown lets it go.
TEST_F(DockingDragTest, EscapeCancelsAndLeavesTheLayout)
{
    CUTKDockingPaneTabbedContainer* right = ContainerOf(m_right);
    const CRect rightRect = ScreenRect(right->m_hWnd);
    const CPoint from = CaptionPoint(m_bottom);
    const CPoint to(rightRect.left + 8, rightRect.CenterPoint().y);
    BOOL tracking = FALSE;
    DragThrough(
        from, Path(from, to, 5), [&] { tracking = Context()->IsTracking(); },
        [] {
            KeyEvent(VK_ESCAPE, false);
            KeyEvent(VK_ESCAPE, true);
        });
    EXPECT_TRUE(tracking);
    EXPECT_FALSE(Context()->IsTracking());
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), m_before);
    // An unchanged tree would not reveal a docking that was reported but not made, so the record
    // is checked too.
    const std::vector<int> actions = m_frame.ActionsOf(4002);
    EXPECT_EQ(std::find(actions.begin(), actions.end(), static_cast<int>(actionDocked)),
              actions.end());
}

// Ctrl goes down after the last move, with the pointer resting on an edge that would otherwise
// dock. The loop therefore has to react to the key itself, without another mouse move.
TEST_F(DockingDragTest, CtrlSwitchesDockingOff)
{
    CUTKDockingPaneTabbedContainer* right = ContainerOf(m_right);
    const CRect rightRect = ScreenRect(right->m_hWnd);
    const CPoint from = CaptionPoint(m_bottom);
    const CPoint to(rightRect.left + 8, rightRect.CenterPoint().y);
    std::vector<CPoint> path = Path(from, to, 5);
    // Starts as the real container, so the null expected later can come from nothing but the
    // probe.
    CUTKDockingPaneBase* targetWithCtrl = right;
    CRect drawn;
    CRect floating;
    std::vector<std::function<void()>> steps;
    steps.push_back([from] { SendMouseMove(from); });
    steps.push_back([] { Button(MOUSEEVENTF_LEFTDOWN); });
    for (const CPoint& point : path) {
        steps.push_back([point] { SendMouseMove(point); });
    }
    steps.push_back([] { KeyEvent(VK_CONTROL, false); });
    // Gives the loop a tick to handle the key before the context is read.
    steps.push_back([] {});
    steps.push_back([&] {
        targetWithCtrl = Context()->GetDropTarget();
        drawn = Context()->GetLastDrawnRect();
        floating = Context()->GetFloatingRect();
    });
    // The button goes up before Ctrl does. In the other order the drop would happen with docking
    // allowed again.
    steps.push_back([] { Button(MOUSEEVENTF_LEFTUP); });
    steps.push_back([] { KeyEvent(VK_CONTROL, true); });
    {
        Stepper script(std::move(steps), 40);
        while (!script.Done()) {
            m_frame.PumpFor(20);
        }
        m_frame.PumpFor(300);
    }
    // With Ctrl down nothing is a target: the preview is the floating rectangle, and the drop
    // floats the pane there.
    EXPECT_EQ(targetWithCtrl, nullptr);
    EXPECT_EQ(drawn, floating);
    // Needed beside the equality above, which two empty rectangles would also satisfy.
    EXPECT_FALSE(floating.IsRectEmpty());
    EXPECT_TRUE(m_bottom->IsFloating());
    const std::vector<int> actions = m_frame.ActionsOf(4002);
    EXPECT_NE(std::find(actions.begin(), actions.end(), static_cast<int>(actionFloated)),
              actions.end());
}

TEST_F(DockingDragTest, PlayerPanesAreDraggedButNothingMovesOrPreviews)
{
    // Both panes get the options, so neither the dragged one nor the one under the pointer allows
    // docking.
    m_bottom->SetOptions(PaneOptNoFloat | PaneOptNoDock);
    m_right->SetOptions(PaneOptNoFloat | PaneOptNoDock);
    CUTKDockingPaneTabbedContainer* right = ContainerOf(m_right);
    const CRect rightRect = ScreenRect(right->m_hWnd);
    const CPoint from = CaptionPoint(m_bottom);
    const CPoint to(rightRect.left + 8, rightRect.CenterPoint().y);
    BOOL tracking = FALSE;
    // These start as the opposite of what is expected, including a rectangle that is not empty and
    // a target that is not null, so the probe must have overwritten each of them.
    BOOL canFloat = TRUE;
    BOOL canDock = TRUE;
    CRect drawn(1, 1, 2, 2);
    CUTKDockingPaneBase* target = right;
    DragThrough(from, Path(from, to, 5), [&] {
        tracking = Context()->IsTracking();
        canFloat = Context()->CanFloat();
        canDock = Context()->CanDock();
        drawn = Context()->GetLastDrawnRect();
        target = Context()->GetDropTarget();
    });
    // The drag itself does start; the options take away the places to drop and the preview, not
    // the tracking.
    EXPECT_TRUE(tracking);
    EXPECT_FALSE(canFloat);
    EXPECT_FALSE(canDock);
    EXPECT_TRUE(drawn.IsRectEmpty());
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), m_before);
    // The press still activated the pane.
    EXPECT_EQ(m_manager->GetActivePane(), m_bottom);
}

// Posts the quit from a step served inside the drag loop. That loop has to end and leave the quit
// message for the loop around it, which here is the test's own.
TEST_F(DockingDragTest, QuitRequestEndsTheDragAndReachesTheOuterLoop)
{
    const CPoint from = CaptionPoint(m_bottom);
    BOOL tracking = FALSE;
    BOOL quitSeen = FALSE;
    std::vector<std::function<void()>> steps;
    steps.push_back([from] { SendMouseMove(from); });
    steps.push_back([] { Button(MOUSEEVENTF_LEFTDOWN); });
    // A move away from the press point, 30 right and 60 up, so that a drag is under way when the
    // quit comes.
    steps.push_back([from] { SendMouseMove(CPoint(from.x + 30, from.y - 60)); });
    steps.push_back([&] {
        tracking = Context()->IsTracking();
        ::PostQuitMessage(5);
    });
    {
        Stepper script(std::move(steps), 40);
        // The messages are pumped by hand because the test has to see WM_QUIT itself. Dispatching
        // the press enters the drag loop; when that returns, the inner loop goes on peeking and
        // finds the quit message. Tracking is part of the condition so that the wait does not stop
        // in the middle of a drag.
        while (!script.Done() || Context()->IsTracking()) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    // The code 5 shows that it is the message posted above, with its value kept on
                    // the way through the drag loop.
                    quitSeen = msg.wParam == 5;
                    continue;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(10);
        }
    }
    // The script has no release step, so the button is still down here.
    Button(MOUSEEVENTF_LEFTUP);
    m_frame.PumpFor(200);
    EXPECT_TRUE(tracking);
    EXPECT_TRUE(quitSeen);
    EXPECT_FALSE(Context()->IsTracking());
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), m_before);
}

TEST_F(DockingDragTest, CaptureHeldElsewhereStartsNothingAndUnlocksTheDesktop)
{
    // Another window of the thread holds the capture: the loop does not start, and the lock
    // the outline took is given back.
    HWND other = ::CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ::SetCapture(other);
    ASSERT_EQ(::GetCapture(), other);
    // Called directly instead of through a press, since mouse input would go to the window holding
    // the capture.
    Context()->Drag(ContainerOf(m_bottom), CaptionPoint(m_bottom));
    // The refused drag must not take the capture, nor release one that belongs to another window.
    EXPECT_EQ(::GetCapture(), other);
    EXPECT_FALSE(Context()->IsTracking());
    ::ReleaseCapture();
    EXPECT_TRUE(DesktopUnlocked());
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), m_before);
    ::DestroyWindow(other);
}

TEST_F(DockingDragTest, StickerCrossDocksLeftOfTheContainerOnItsLeftArm)
{
    m_manager->m_bAlphaDockingContext = TRUE;
    m_manager->m_bShowDockingContextStickers = TRUE;
    CUTKDockingPaneTabbedContainer* right = ContainerOf(m_right);
    const CRect rightRect = ScreenRect(right->m_hWnd);
    const CPoint from = CaptionPoint(m_bottom);
    // Half of the cross is 44 pixels, so for a centre at x 500 its left arm covers 456 to 485, and
    // the point 12 pixels into it is 468.
    const CPoint centre = rightRect.CenterPoint();
    // The cross (89 x 89) is centred on the container; its left arm is 30 pixels wide.
    const CPoint leftArm(centre.x - 44 + 12, centre.y);
    BOOL stickerMode = FALSE;
    CUTKDockingPaneBase* stickerTarget = nullptr;
    UINT crossKind = 0;
    int stickers = 0;
    BOOL previewShown = FALSE;
    UINT highlighted = 0;
    CUTKDockingPaneBase* target = nullptr;
    int direction = -1;
    // The cross's window handle is taken at both stops, to tell whether the window was kept or
    // made again in between.
    HWND crossAtCentre = nullptr;
    HWND crossAtArm = nullptr;
    std::vector<std::function<void()>> steps;
    steps.push_back([from] { SendMouseMove(from); });
    steps.push_back([] { Button(MOUSEEVENTF_LEFTDOWN); });
    // The first leg ends in the middle of the container, which brings up the cross; the second leg
    // moves on from there to the arm.
    for (const CPoint& point : Path(from, centre, 6)) {
        steps.push_back([point] { SendMouseMove(point); });
    }
    steps.push_back([] {});
    steps.push_back([&] {
        CUTKDockingPaneContext* context = Context();
        stickerMode = context->IsStickerMode();
        stickerTarget = context->GetStickerTarget();
        stickers = static_cast<int>(context->GetStickers().GetCount());
        // The list must be checked before GetHead, which needs an element. The cross is expected
        // at its head, with the edge stickers after it.
        if (!context->GetStickers().IsEmpty()) {
            crossKind = context->GetStickers().GetHead()->GetKind();
            crossAtCentre = context->GetStickers().GetHead()->m_hWnd;
        }
        ShootScreen(ScreenRect(m_frame.m_hWnd), "docking-drag-stickers");
    });
    for (const CPoint& point : Path(centre, leftArm, 3)) {
        steps.push_back([point] { SendMouseMove(point); });
    }
    steps.push_back([] {});
    steps.push_back([&] {
        CUTKDockingPaneContext* context = Context();
        target = context->GetDropTarget();
        direction = context->GetDirection();
        // The handle is tested first so that IsWindowVisible is asked about a window that exists;
        // both must hold for the preview to count as shown.
        previewShown = context->GetPreviewWnd().m_hWnd != nullptr &&
                       ::IsWindowVisible(context->GetPreviewWnd().m_hWnd);
        if (!context->GetStickers().IsEmpty()) {
            highlighted = context->GetStickers().GetHead()->GetHighlighted();
            crossAtArm = context->GetStickers().GetHead()->m_hWnd;
        }
        ShootScreen(ScreenRect(m_frame.m_hWnd), "docking-drag-sticker-left");
    });
    steps.push_back([] { Button(MOUSEEVENTF_LEFTUP); });
    {
        Stepper script(std::move(steps), 40);
        while (!script.Done()) {
            m_frame.PumpFor(20);
        }
        // Leaves time for the drop, the new layout and the removal of the sticker windows before
        // they are checked.
        m_frame.PumpFor(400);
    }
    EXPECT_TRUE(stickerMode);
    EXPECT_EQ(stickerTarget, right);
    // A cross with every part (the target takes tabs), and the four edge stickers.
    EXPECT_EQ(crossKind, static_cast<UINT>(StickerRegion::kCross | StickerRegion::kAllParts));
    EXPECT_EQ(stickers, 5);
    EXPECT_EQ(target, right);
    EXPECT_EQ(direction, 0);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(highlighted, static_cast<UINT>(StickerRegion::kPartLeft));
    // Staying over the same container keeps the cross window; only its highlight changed.
    EXPECT_NE(crossAtCentre, nullptr);
    EXPECT_EQ(crossAtArm, crossAtCentre);
    // Dropped on the left arm: docked left of the right pane, side by side; the stickers and
    // the preview are gone.
    EXPECT_TRUE(Context()->GetStickers().IsEmpty());
    EXPECT_EQ(Context()->GetPreviewWnd().m_hWnd, nullptr);
    const CRect bottomRect = ScreenRect(ContainerOf(m_bottom)->m_hWnd);
    const CRect rightAfter = ScreenRect(ContainerOf(m_right)->m_hWnd);
    EXPECT_EQ(ContainerOf(m_bottom)->GetContainer(), ContainerOf(m_right)->GetContainer());
    EXPECT_LE(bottomRect.right, rightAfter.left);
    EXPECT_EQ(bottomRect.top, rightAfter.top);
    EXPECT_EQ(bottomRect.bottom, rightAfter.bottom);
    ShootScreen(ScreenRect(m_frame.m_hWnd), "docking-drag-docked");
    std::printf("tree after the sticker drop: %s\n",
                DescribeTree(m_manager->GetTopContainer()).c_str());
}

}  // namespace

namespace {

TEST_F(DockingDragTest, TranslucentPreviewAttachesOverTheCaptionBand)
{
    // The translucent preview alone is switched on here; the test does not touch the sticker
    // setting.
    m_manager->m_bAlphaDockingContext = TRUE;
    CUTKDockingPaneTabbedContainer* right = ContainerOf(m_right);
    const CRect rightRect = ScreenRect(right->m_hWnd);
    const CPoint from = CaptionPoint(m_bottom);
    // Six pixels below the container's top and halfway across: over its caption band, where a drop
    // attaches the pane as a tab instead of docking it beside the container.
    const CPoint to(rightRect.CenterPoint().x, rightRect.top + 6);
    BOOL attach = FALSE;
    BOOL preview = FALSE;
    BOOL tabPreview = FALSE;
    CUTKDockingPaneBase* target = nullptr;
    DragThrough(from, Path(from, to, 6), [&] {
        CUTKDockingPaneContext* context = Context();
        attach = context->IsAttach();
        target = context->GetDropTarget();
        preview = context->GetPreviewWnd().m_hWnd != nullptr;
        // Attaching shows a second window for the tab besides the main preview, and it must be
        // visible, not merely created.
        tabPreview = context->GetTabPreviewWnd().m_hWnd != nullptr &&
                     ::IsWindowVisible(context->GetTabPreviewWnd().m_hWnd);
        ShootScreen(ScreenRect(m_frame.m_hWnd), "docking-drag-attach");
    });
    EXPECT_TRUE(attach);
    EXPECT_EQ(target, right);
    EXPECT_TRUE(preview);
    EXPECT_TRUE(tabPreview);
    // Dropped on the band: both panes are tabs of one container.
    EXPECT_EQ(m_bottom->GetContainer(), m_right->GetContainer());
    EXPECT_EQ(Context()->GetPreviewWnd().m_hWnd, nullptr);
    EXPECT_EQ(Context()->GetTabPreviewWnd().m_hWnd, nullptr);
    // A drop on the band is reported as attached, where a drop beside the container is reported as
    // docked.
    const std::vector<int> actions = m_frame.ActionsOf(4002);
    EXPECT_NE(std::find(actions.begin(), actions.end(), static_cast<int>(actionAttached)),
              actions.end());
}

TEST_F(DockingDragTest, KeyboardDragStepsTenPixelsAndEnterDrops)
{
    CUTKDockingPaneTabbedContainer* bottom = ContainerOf(m_bottom);
    CUTKDockingPaneTabbedContainer* right = ContainerOf(m_right);
    const CRect rightRect = ScreenRect(right->m_hWnd);
    // The keyboard grabs the preview (the pane's docking size at the container's corner) at
    // the middle of its top edge, 15 pixels down.
    const CRect bottomRect = ScreenRect(bottom->m_hWnd);
    const CPoint start(bottomRect.left + m_bottom->m_szDocking.cx / 2, bottomRect.top + 15);
    // Whole steps of ten pixels towards a point 10 inside the left edge. With the edge at 540 and
    // the start at 163, 387 / 10 gives 38 presses and ends at 543. Rounding down loses at most 9
    // pixels, so the pointer always ends 1 to 10 pixels inside.
    const int right10 = (rightRect.left + 10 - start.x) / 10;
    const int up10 = (start.y - rightRect.CenterPoint().y) / 10;
    // With a count of zero or less the loops below would queue no key presses, and the drag would
    // end where it began.
    ASSERT_GT(right10, 0);
    ASSERT_GT(up10, 0);
    CPoint cursor(-1, -1);
    CUTKDockingPaneBase* target = nullptr;
    int direction = -1;
    std::vector<std::function<void()>> steps;
    // Lets the drag start and place the pointer before its position is read.
    steps.push_back([] {});
    steps.push_back([&] { ::GetCursorPos(&cursor); });
    for (int i = 0; i < right10; ++i) {
        // Each step is a full press and release, one per tick, so the loop sees separate key
        // presses.
        steps.push_back([] {
            KeyEvent(VK_RIGHT, false);
            KeyEvent(VK_RIGHT, true);
        });
    }
    for (int i = 0; i < up10; ++i) {
        steps.push_back([] {
            KeyEvent(VK_UP, false);
            KeyEvent(VK_UP, true);
        });
    }
    steps.push_back([&] {
        target = Context()->GetDropTarget();
        direction = Context()->GetDirection();
    });
    steps.push_back([] {
        KeyEvent(VK_RETURN, false);
        KeyEvent(VK_RETURN, true);
    });
    {
        // The script has to exist before Drag is called, because Drag runs its loop on this thread
        // and returns after the drop. Its timer then supplies the keys from inside that loop.
        Stepper script(std::move(steps), 40);
        // The point -1, -1 stands for no mouse position and starts the drag in keyboard mode.
        Context()->Drag(bottom, CPoint(-1, -1));
        while (!script.Done()) {
            m_frame.PumpFor(20);
        }
        m_frame.PumpFor(300);
    }
    // The drag has moved the real pointer to the grab point; the step counts above were worked out
    // from that same point.
    EXPECT_EQ(cursor, start);
    EXPECT_EQ(target, right);
    EXPECT_EQ(direction, 0);
    EXPECT_FALSE(Context()->IsTracking());
    const CRect docked = ScreenRect(ContainerOf(m_bottom)->m_hWnd);
    const CRect other = ScreenRect(ContainerOf(m_right)->m_hWnd);
    EXPECT_EQ(ContainerOf(m_bottom)->GetContainer(), ContainerOf(m_right)->GetContainer());
    EXPECT_LE(docked.right, other.left);
}

}  // namespace
