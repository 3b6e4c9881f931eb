// The auto-hide window: its place over the docked area, the slide out and in on timer steps,
// the mouse and focus watch, the splitter edge that resizes it, and its self-deletion.
#include "toolkit/dockingpane/CUTKDockingPaneAutoHideWnd.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/SplitterTracker.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <algorithm>

// The constructor takes a tabbed container over from the panel's side, makes a child window of the
// site for it and shows the first slide step. From then on slide ticks move m_nCurrentStep, which
// ApplyStep turns into a slice of m_rcFull, while watch ticks run CheckMouse, which starts or
// reverses the slide in. A drag on the splitter strip rewrites m_rcFull and the pane's docking
// size and suspends that watch. Closing goes through CloseAndDetach, which hands the container
// back to the site before the window is destroyed; the object itself lives until its last
// reference is released.
IMPLEMENT_DYNAMIC(CUTKDockingPaneAutoHideWnd, CMiniFrameWnd)

int CUTKDockingPaneAutoHideWnd::m_nAnimationDelay = 16;
int CUTKDockingPaneAutoHideWnd::m_nAnimationDuration = 128;

namespace {

// These two are named after the way the cursor moves, not after m_bHorizontal: a window with
// m_bHorizontal set resizes up and down and takes the vertical one.
constexpr UINT kCursorHorizontalResize = 9970;
constexpr UINT kCursorVerticalResize = 9971;
// Colour-table entries of the docking paint manager: the face and the splitter edge.
constexpr int kColorFace = 51;
constexpr int kColorEdgeDark = 18;
constexpr int kColorEdgeLight = 16;
constexpr int kColorEdgeShadow = 20;

}  // namespace

BEGIN_MESSAGE_MAP(CUTKDockingPaneAutoHideWnd, CMiniFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CUTKDockingPaneAutoHideWnd::CUTKDockingPaneAutoHideWnd(CUTKDockingPaneAutoHidePanel* panel,
                                                       CUTKDockingPaneTabbedContainer* container)
    : m_pContainer(container), m_pPanel(panel)
{
    // Read once, so the window keeps its edge for life: 0 is left, 1 right, 2 top, and the default
    // branches of the switches take the rest as bottom.
    m_nDirection = panel != nullptr ? panel->GetDirection() : 0;
    m_bHorizontal = m_nDirection == 2 || m_nDirection == 3;
    // With the defaults 128 / 16 gives 8 steps. The lower bound of 1 also keeps ApplyStep from
    // dividing by zero when the duration is shorter than the delay.
    m_nStepCount = m_nAnimationDelay > 0 ? std::max(1, m_nAnimationDuration / m_nAnimationDelay) : 1;
    CUTKDockingPaneManager* manager = Manager();
    CWnd* site = manager != nullptr ? manager->GetSite() : nullptr;
    // Without a selected pane or a live site no window is made; a null m_pContainer and a null
    // m_hWnd are what tell the caller so.
    if (container == nullptr || container->GetSelected() == nullptr || site == nullptr ||
        site->GetSafeHwnd() == nullptr) {
        m_pContainer = nullptr;
        return;
    }
    CUTKDockingPane* pane = container->GetSelected();

    // The docked area, cut at the panel's edge to the pane's docking size plus the splitter.
    const CRect area = GetArea();
    MINMAXINFO limits;
    GetTrackLimits(&limits, TRUE);
    // A docking width of 200 with a 4-pixel splitter asks for a window 204 wide. The limits were
    // fetched with the splitter included, so both sides of the clamp below measure the whole
    // window.
    int size = (m_bHorizontal ? pane->m_szDocking.cy : pane->m_szDocking.cx) + kSplitterSize;
    const int low = m_bHorizontal ? limits.ptMinTrackSize.y : limits.ptMinTrackSize.x;
    const int high = m_bHorizontal ? limits.ptMaxTrackSize.y : limits.ptMaxTrackSize.x;
    // The minimum is applied last, so it wins when the limits contradict each other.
    size = std::max(low, std::min(high, size));
    CRect rect = area;
    // The area is in the site's client coordinates, which a right-to-left site mirrors
    // already, so the logical side holds.
    switch (m_nDirection) {
    case 0: rect.right = rect.left + size; break;
    case 1: rect.left = rect.right - size; break;
    case 2: rect.bottom = rect.top + size; break;
    default: rect.top = rect.bottom - size; break;
    }
    m_rcFull = rect;

    HCURSOR cursor = nullptr;
    // The cursor goes into the window class and is chosen only here, so locking the splitters
    // later stops the drag but leaves the cursor as it is. The arrow also stands in when there is
    // no position the splitter could move to.
    if (!GetResizeRange().IsRectEmpty() && !manager->m_bLockSplitters) {
        cursor = GetResourceManager()->LoadCursor(m_bHorizontal ? kCursorVerticalResize
                                                                : kCursorHorizontalResize);
        if (cursor == nullptr) {
            cursor = ::LoadCursorW(nullptr, m_bHorizontal ? IDC_SIZENS : IDC_SIZEWE);
        }
    }
    if (cursor == nullptr) {
        cursor = ::LoadCursorW(nullptr, IDC_ARROW);
    }
    LPCTSTR windowClass = AfxRegisterWndClass(0, cursor, nullptr, nullptr);
    const DWORD exStyle = (site->GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? WS_EX_LAYOUTRTL : 0;
    // Made empty and without WS_VISIBLE, so nothing shows until ApplyStep places the first slice.
    // WS_CLIPCHILDREN keeps OnPaint's fill off the container.
    if (!CreateEx(exStyle, windowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(0, 0, 0, 0), site, 0)) {
        m_pContainer = nullptr;
        return;
    }
    // The container needs its window before the first ApplyStep below, because RecalcLayout
    // returns early while the container has no handle.
    container->SetDockingSite(this);
    if (container->GetSafeHwnd() == nullptr) {
        container->CreateContainerWindow();
    }

    m_nCurrentStep = 0;
    m_bSlidingIn = FALSE;
    // A single step needs no slide timer: ApplyStep then computes full * 1 / 1 and shows the final
    // size at once.
    if (m_nStepCount > 1) {
        SetTimer(timerSlideOut, static_cast<UINT>(m_nAnimationDelay), nullptr);
    }
    ApplyStep();
    if (container->GetSafeHwnd() != nullptr) {
        container->ShowWindow(SW_SHOW);
    }
    SetTimer(timerWatch, kWatchInterval, nullptr);
    m_nCountdown = kCountdown;
}

CUTKDockingPaneAutoHideWnd::~CUTKDockingPaneAutoHideWnd() = default;

// The manager is reached only through the panel, so this turns null as soon as CloseAndDetach or
// OnNcDestroy clears m_pPanel; callers have to test the result.
CUTKDockingPaneManager* CUTKDockingPaneAutoHideWnd::Manager() const
{
    return m_pPanel != nullptr ? m_pPanel->GetDockingPaneManager() : nullptr;
}

CRect CUTKDockingPaneAutoHideWnd::GetArea() const
{
    CUTKDockingPaneManager* manager = Manager();
    CUTKDockingPaneBase* top = manager != nullptr ? manager->GetTopContainer() : nullptr;
    return top != nullptr ? top->GetPaneWindowRect() : CRect(0, 0, 0, 0);
}

// False once the panel has forgotten this window or opened another. Timer ticks and the code after
// notifications use it to avoid sliding a window that has been replaced.
BOOL CUTKDockingPaneAutoHideWnd::IsActiveWindowOfPanel() const
{
    return m_pPanel != nullptr && m_pPanel->GetOpenWindow() == this;
}

// Starts from 0 to 32000 in both directions, then lets the selected pane and its container adjust
// that. With withSplitter, both bounds along the sliding axis grow by the strip, so a minimum of
// 100 becomes 104 for a 4-pixel splitter.
void CUTKDockingPaneAutoHideWnd::GetTrackLimits(MINMAXINFO* info, BOOL withSplitter) const
{
    ZeroMemory(info, sizeof(MINMAXINFO));
    info->ptMaxTrackSize.x = 32000;
    info->ptMaxTrackSize.y = 32000;
    if (m_pContainer != nullptr && m_pContainer->GetSelected() != nullptr) {
        m_pContainer->GetSelected()->GetMinMaxInfo(info);
        m_pContainer->AdjustMinMaxInfo(info, FALSE);
    }
    if (withSplitter) {
        if (m_bHorizontal) {
            info->ptMinTrackSize.y += kSplitterSize;
            info->ptMaxTrackSize.y += kSplitterSize;
        } else {
            info->ptMinTrackSize.x += kSplitterSize;
            info->ptMaxTrackSize.x += kSplitterSize;
        }
    }
}

// Only the coordinates along the sliding axis are limits; the other two just span the area. Take a
// left panel, an area from 0 to 800, a gap of 4, a splitter of 4 and a minimum of 104. Then free
// is 8, low is 104 - 4 = 100 and high is 792 - 4 = 788, if the maximum is larger than the area.
// The strip at 100 ends at 104, which is exactly the minimum window width.
CRect CUTKDockingPaneAutoHideWnd::GetResizeRange() const
{
    // Where the splitter strip's left (or top) edge may go, in the site's client coordinates.
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr || m_pContainer == nullptr) {
        return CRect(0, 0, 0, 0);
    }
    const CRect area = GetArea();
    MINMAXINFO limits;
    GetTrackLimits(&limits, TRUE);
    const int free = manager->m_nSplitterGap + kSplitterSize;
    const int minimum = m_bHorizontal ? limits.ptMinTrackSize.y : limits.ptMinTrackSize.x;
    const int maximum = m_bHorizontal ? limits.ptMaxTrackSize.y : limits.ptMaxTrackSize.x;
    const int first = m_bHorizontal ? area.top : area.left;
    const int last = m_bHorizontal ? area.bottom : area.right;
    int low = 0;
    int high = 0;
    if (m_nDirection == 0 || m_nDirection == 2) {
        // The inner edge is the window's far edge; the strip lies just inside it.
        low = first + std::max(free, minimum) - kSplitterSize;
        high = std::min(last - free, first + maximum) - kSplitterSize;
    } else {
        // On the right and bottom the strip's left or top edge is the window's own inner edge, so
        // no splitter width is subtracted. With the same numbers the range runs from 8 to 800 -
        // 104 = 696.
        low = std::max(first + free, last - maximum);
        high = last - std::max(free, minimum);
    }
    // The area is too small to hold both the minimum size and the free margin. The empty result
    // makes the constructor use the arrow cursor and OnLButtonDown ignore the press.
    if (high < low) {
        return CRect(0, 0, 0, 0);
    }
    // The far side is exclusive, so a range with one allowed position is still one pixel wide and
    // does not count as empty.
    if (m_bHorizontal) {
        return CRect(area.left, low, area.right, high + 1);
    }
    return CRect(low, area.top, high + 1, area.bottom);
}

// ---- sliding --------------------------------------------------------------------------------------

void CUTKDockingPaneAutoHideWnd::ApplyStep()
{
    if (m_hWnd == nullptr) {
        return;
    }
    const int full = m_bHorizontal ? m_rcFull.Height() : m_rcFull.Width();
    // Step 0 already shows a slice and the last step gives exactly the full size: 204 pixels in 8
    // steps start at 25 and end at 204. The edge at the panel stays put and only the inner edge
    // moves.
    const int size = full * (m_nCurrentStep + 1) / m_nStepCount;
    CRect rect = m_rcFull;
    switch (m_nDirection) {
    case 0: rect.right = rect.left + size; break;
    case 1: rect.left = rect.right - size; break;
    case 2: rect.bottom = rect.top + size; break;
    default: rect.top = rect.bottom - size; break;
    }
    // SWP_NOACTIVATE lets the window slide out, or open because of a mere hover, without taking
    // activation from where the user is working.
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    Invalidate(FALSE);
}

// The frame class calls this when the window's size changes, so each slide step lays the container
// out again. At the first step of a 204-pixel left window the client is 25 wide: the container's
// right edge is 21 and its left edge -179, so its inner part shows first.
void CUTKDockingPaneAutoHideWnd::RecalcLayout(BOOL bNotify)
{
    (void)bNotify;
    if (m_hWnd == nullptr || m_pContainer == nullptr || m_pContainer->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int width = m_rcFull.Width() - kSplitterSize;
    const int height = m_rcFull.Height() - kSplitterSize;
    CRect rect = client;
    // The container keeps its full size and slides with the moving edge; the splitter strip
    // along the inner edge stays free.
    switch (m_nDirection) {
    case 0:
        rect.right = client.right - kSplitterSize;
        rect.left = rect.right - width;
        break;
    case 1:
        rect.left = kSplitterSize;
        rect.right = rect.left + width;
        break;
    case 2:
        rect.bottom = client.bottom - kSplitterSize;
        rect.top = rect.bottom - height;
        break;
    default:
        rect.top = kSplitterSize;
        rect.bottom = rect.top + height;
        break;
    }
    AFX_SIZEPARENTPARAMS params = {};
    params.hDWP = ::BeginDeferWindowPos(8);
    params.rect = rect;
    m_pContainer->OnSizeParent(this, rect, &params);
    // A failed DeferWindowPos yields null and has already dropped the batch, which must then not
    // be ended.
    if (params.hDWP != nullptr) {
        ::EndDeferWindowPos(params.hDWP);
    }
}

// Keeps the window open while the focus is inside the container or the mouse is over the window or
// anywhere on the panel's strip, not just over this pane's tab. The countdown restarts at each
// such check, so only an unbroken run of checks outside starts the slide in.
void CUTKDockingPaneAutoHideWnd::CheckMouse()
{
    // A splitter drag can carry the mouse well outside the window, and timer messages still arrive
    // in its loop; without this test the window could slide away under the drag.
    if (m_bResizing || m_hWnd == nullptr) {
        return;
    }
    BOOL keep = FALSE;
    if (m_pContainer != nullptr && m_pContainer->GetSafeHwnd() != nullptr) {
        const HWND own = m_pContainer->GetSafeHwnd();
        const HWND focus = ::GetFocus();
        keep = focus != nullptr && (focus == own || ::IsChild(own, focus));
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (!keep) {
        CRect window;
        GetWindowRect(&window);
        keep = window.PtInRect(cursor);
    }
    if (!keep && m_pPanel != nullptr && m_pPanel->GetSafeHwnd() != nullptr) {
        CRect panel;
        m_pPanel->CWnd::GetWindowRect(&panel);
        keep = panel.PtInRect(cursor);
    }
    if (keep) {
        m_nCountdown = kCountdown;
        // m_nCurrentStep is left alone, so a slide in caught at step 3 goes on outward with step
        // 4.
        if (m_bSlidingIn) {
            // Back under the mouse: slide out again from where it is.
            m_bSlidingIn = FALSE;
            KillTimer(timerSlideIn);
            SetTimer(timerSlideOut, static_cast<UINT>(m_nAnimationDelay), nullptr);
        }
        return;
    }
    // The order matters: while the window slides in, the countdown is not touched, so the extra
    // calls from OnMouseMove do not use it up.
    if (m_bSlidingIn || --m_nCountdown > 0) {
        return;
    }
    const auto hold = UTKHoldRef(this);  // a notification may close the window
    if (!CUTKDockingPaneAutoHidePanel::m_bCloseActiveWindow) {
        m_nCountdown = kCountdown;
        return;
    }
    CUTKDockingPaneManager* manager = Manager();
    CUTKDockingPane* pane = m_pContainer != nullptr ? m_pContainer->GetSelected() : nullptr;
    // A nonzero result means the owner refuses the collapse; the window stays and the owner is
    // asked again only after another full countdown.
    if (manager != nullptr && manager->NotifyAction(actionCollapsing, pane, m_pPanel)) {
        m_nCountdown = kCountdown;
        return;
    }
    // The reference held above keeps the object alive, not its window, so the handler may have
    // destroyed or replaced the window by now.
    if (m_hWnd == nullptr || !IsActiveWindowOfPanel()) {
        return;
    }
    m_bSlidingIn = TRUE;
    SetTimer(timerSlideIn, static_cast<UINT>(m_nAnimationDelay), nullptr);
}

void CUTKDockingPaneAutoHideWnd::OnTimer(UINT_PTR id)
{
    // Handled before the active-window test, so a requested close still goes through when the
    // panel no longer regards this window as its open one.
    if (id == timerClose) {
        KillTimer(timerClose);
        CloseAndDetach();
        return;
    }
    if (!IsActiveWindowOfPanel() || m_pContainer == nullptr) {
        return;
    }
    switch (id) {
    case timerSlideOut:
        // CheckMouse does not stop a slide out that is still running when it starts the slide in,
        // so ticks of the old timer can arrive here and must not move the step.
        if (m_bSlidingIn) {
            return;
        }
        // The constructor showed step 0, so with 8 steps the ticks draw steps 1 to 7. The eighth
        // tick only puts the index back to 7, stops the timer and reports the pane as expanded.
        ++m_nCurrentStep;
        if (m_nCurrentStep < m_nStepCount) {
            ApplyStep();
            return;
        }
        m_nCurrentStep = m_nStepCount - 1;
        KillTimer(timerSlideOut);
        if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr) {
            const auto hold = UTKHoldRef(this);  // a notification may close the window
            manager->NotifyAction(actionExpanded, m_pContainer->GetSelected(), m_pPanel);
        }
        return;
    case timerSlideIn:
        if (!m_bSlidingIn) {
            return;
        }
        // From step 7 the ticks draw 6 down to 0, and the one that reaches -1 ends the slide.
        --m_nCurrentStep;
        if (m_nCurrentStep >= 0) {
            ApplyStep();
            return;
        }
        m_bSlidingIn = FALSE;
        KillTimer(timerSlideIn);
        {
            const auto hold = UTKHoldRef(this);  // a notification may close the window
            if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr) {
                manager->NotifyAction(actionCollapsed, m_pContainer->GetSelected(), m_pPanel);
            }
            // Comes after the notification because it clears the container and panel pointers that
            // the notification passes on. If the handler has already destroyed the window, it just
            // returns FALSE.
            CloseAndDetach();
        }
        return;
    case timerWatch:
        CheckMouse();
        return;
    default:
        return;
    }
}

// Reverses a slide in at once instead of waiting for the next watch tick. Only moves over the part
// not covered by the container arrive here.
void CUTKDockingPaneAutoHideWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bSlidingIn) {
        CheckMouse();
        return;
    }
    CMiniFrameWnd::OnMouseMove(nFlags, point);
}

// ---- closing --------------------------------------------------------------------------------------

void CUTKDockingPaneAutoHideWnd::DetachContainer()
{
    if (m_pContainer == nullptr) {
        return;
    }
    CUTKDockingPaneTabbedContainer* container = m_pContainer;
    // Cleared first, so that layout or timer code running during the calls below finds no
    // container.
    m_pContainer = nullptr;
    const HWND own = container->GetSafeHwnd();
    // A container that has meanwhile been given another parent is left alone. One that is still a
    // child must move back to the site, since destroying this window would destroy its child
    // windows too.
    if (own != nullptr && m_hWnd != nullptr && ::GetParent(own) == m_hWnd) {
        container->ShowWindow(SW_HIDE);
        if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr) {
            container->SetDockingSite(manager->GetSite());
        }
    }
}

// Returns FALSE when the window is already gone. The container has to be detached before m_pPanel
// is cleared, because DetachContainer finds the site through the panel's manager.
BOOL CUTKDockingPaneAutoHideWnd::CloseAndDetach()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
        return FALSE;
    }
    ShowWindow(SW_HIDE);
    DetachContainer();
    if (m_pPanel != nullptr) {
        m_pPanel->ForgetWindow(this);
        // Once closing, the window never looks at its panel again.
        m_pPanel = nullptr;
    }
    // Posted rather than destroyed here, so that the timer or notification handler that led to
    // this call can finish with the window still in existence.
    PostMessage(WM_CLOSE);
    return TRUE;
}

void CUTKDockingPaneAutoHideWnd::OnClose()
{
    DestroyWindow();
}

// Also covers a window destroyed without CloseAndDetach, for instance along with its parent; the
// panel would otherwise keep a dangling pointer. The members are cleared before the base call
// because that call leads to PostNcDestroy, which may delete the object.
void CUTKDockingPaneAutoHideWnd::OnNcDestroy()
{
    if (m_pPanel != nullptr) {
        m_pPanel->ForgetWindow(this);
        m_pPanel = nullptr;
    }
    m_pContainer = nullptr;
    CMiniFrameWnd::OnNcDestroy();
}

// The base version is left out on purpose: a frame window there deletes itself outright, ignoring
// references that are still held.
void CUTKDockingPaneAutoHideWnd::PostNcDestroy()
{
    // Deleted when the last reference goes (a notification in progress may hold one).
    InternalRelease();  // the creation reference: a made window keeps it until it is gone
}

// ---- drawing --------------------------------------------------------------------------------------

BOOL CUTKDockingPaneAutoHideWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // Claims the erase as done, since OnPaint fills the whole client area; this avoids a flash at
    // each slide step.
    return TRUE;
}

void CUTKDockingPaneAutoHideWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CUTKDockingPaneManager* manager = Manager();
    CUTKDockingPanePaintManager* paint = manager != nullptr ? manager->GetPaintManager() : nullptr;
    // Reached when a paint arrives after the panel pointer has been cleared, so the system face
    // colour has to do.
    if (paint == nullptr) {
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    dc.FillSolidRect(&client, paint->GetColor(kColorFace));
    switch (m_nDirection) {
    case 0:
        // The lines run along the inner edge, next to the docked area: for left and top a dark
        // outermost line with a light one beside it, for right and bottom a single shadow line one
        // pixel in.
        dc.FillSolidRect(client.right - 1, 0, 1, client.Height(), paint->GetColor(kColorEdgeDark));
        dc.FillSolidRect(client.right - 2, 0, 1, client.Height(), paint->GetColor(kColorEdgeLight));
        break;
    case 1:
        dc.FillSolidRect(1, 0, 1, client.Height(), paint->GetColor(kColorEdgeShadow));
        break;
    case 2:
        dc.FillSolidRect(0, client.bottom - 1, client.Width(), 1, paint->GetColor(kColorEdgeDark));
        dc.FillSolidRect(0, client.bottom - 2, client.Width(), 1, paint->GetColor(kColorEdgeLight));
        break;
    default:
        dc.FillSolidRect(0, 1, client.Width(), 1, paint->GetColor(kColorEdgeShadow));
        break;
    }
}

// ---- resizing -------------------------------------------------------------------------------------

void CUTKDockingPaneAutoHideWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr || manager->m_bLockSplitters || m_pContainer == nullptr) {
        return;
    }
    CWnd* site = manager->GetSite();
    const CRect range = GetResizeRange();
    if (range.IsRectEmpty() || site == nullptr || site->GetSafeHwnd() == nullptr) {
        return;
    }
    // The 4-pixel band along the inner edge, in the site's client coordinates.
    CRect strip;
    GetWindowRect(&strip);
    ::MapWindowPoints(nullptr, site->GetSafeHwnd(), reinterpret_cast<POINT*>(&strip), 2);
    switch (m_nDirection) {
    case 0: strip.left = strip.right - kSplitterSize; break;
    case 1: strip.right = strip.left + kSplitterSize; break;
    case 2: strip.top = strip.bottom - kSplitterSize; break;
    default: strip.bottom = strip.top + kSplitterSize; break;
    }
    // A nonzero result is a refusal, and the drag does not start.
    if (m_pContainer->NotifyAllPanes(actionSplitterResizing)) {
        return;
    }
    const auto hold = UTKHoldRef(this);  // a notification may close the window
    // Must stay set for the whole drag, because it is what stops CheckMouse from counting down.
    m_bResizing = TRUE;
    CPoint start = point;
    ClientToScreen(&start);
    CRect screenStrip = strip;
    CRect screenRange = range;
    ::MapWindowPoints(site->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&screenStrip), 2);
    ::MapWindowPoints(site->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&screenRange), 2);
    // Restores left before right, whatever mapping from a mirrored site has made of the corners.
    screenStrip.NormalizeRect();
    screenRange.NormalizeRect();
    if (manager->m_bUseSplitterTracker) {
        SplitterTracker tracker(FALSE, TRUE);
        CRect tracked = screenStrip;
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
            start = screenStrip.TopLeft();
        }
        // The range holds the strip's edge; the tracker clamps its own left or top.
        CRect available = screenRange;
        // Turns the exclusive far side into the last allowed position, for example 789 into 788.
        if (m_bHorizontal) {
            available.bottom -= 1;
        } else {
            available.right -= 1;
        }
        if (tracker.Track(this, available, tracked, start, !m_bHorizontal)) {
            ApplyResizedRect(tracked);
        }
    } else {
        TrackLive(screenStrip, screenRange, start);
    }
    m_bResizing = FALSE;
    // Messages handled during the drag may have closed the window and taken its container away.
    if (m_pContainer != nullptr) {
        m_pContainer->NotifyAllPanes(actionSplitterResized);
    }
}

void CUTKDockingPaneAutoHideWnd::TrackLive(CRect strip, CRect range, CPoint start)
{
    // Kept in a local because m_hWnd becomes null if the window is destroyed while the loop runs.
    const HWND self = m_hWnd;
    ::SetCapture(self);
    // What was waiting to be painted shows before the first move. Wine hands out a pending
    // quit request even to this filtered peek: it goes back for the outer loop, and the drag
    // does not start.
    WPARAM quitCode = 0;
    if (!DispatchPendingPaints(ModalLoop::kAllPaints, quitCode)) {
        ::PostQuitMessage(static_cast<int>(quitCode));
        if (::GetCapture() == self) {
            ::ReleaseCapture();
        }
        return;
    }
    // The distance from the strip's edge to the press, kept constant so the strip does not jump to
    // the mouse. A strip at 300 pressed at 302 gives 2; moving the mouse to 350 then puts the
    // strip at 348, a delta of 48.
    const int grab = m_bHorizontal ? start.y - strip.top : start.x - strip.left;
    const int low = m_bHorizontal ? range.top : range.left;
    const int high = (m_bHorizontal ? range.bottom : range.right) - 1;
    ModalLoop loop;
    loop.capture = self;
    // Not blocking: a capture taken away while no message comes must still end the loop.
    loop.waitMs = ModalLoop::kDragPollMs;
    loop.translate = true;
    loop.onMessage = [&](MSG& msg) {
        if (msg.message == WM_MOUSEMOVE) {
            // The casts keep the sign, since captured moves left of or above the window have
            // negative coordinates. Screen coordinates are used because the window itself moves
            // during the drag when it sits on the right or bottom.
            CPoint point(static_cast<short>(LOWORD(msg.lParam)),
                         static_cast<short>(HIWORD(msg.lParam)));
            ::ClientToScreen(msg.hwnd, &point);
            const int wanted = (m_bHorizontal ? point.y : point.x) - grab;
            const int position = std::max(low, std::min(high, wanted));
            const int delta = position - (m_bHorizontal ? strip.top : strip.left);
            if (delta != 0) {
                strip.OffsetRect(m_bHorizontal ? 0 : delta, m_bHorizontal ? delta : 0);
                ApplyResizedRect(strip);
            }
            return LoopMessage::handled;
        }
        // Escape ends the drag just as releasing the button does: the size was applied on each
        // move, and the last one stays.
        if (msg.message == WM_LBUTTONUP ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) {
            return LoopMessage::end;
        }
        return LoopMessage::dispatch;
    };
    (void)loop.Run();
}

// Takes the strip in screen coordinates. The inner edge comes from the strip and the outer edge
// from the current area, so a strip at 348 to 352 in an area starting at 0 gives a left window 352
// wide and a docking width of 348.
void CUTKDockingPaneAutoHideWnd::ApplyResizedRect(CRect strip)
{
    CUTKDockingPaneManager* manager = Manager();
    CWnd* site = manager != nullptr ? manager->GetSite() : nullptr;
    if (site == nullptr || site->GetSafeHwnd() == nullptr || m_pContainer == nullptr) {
        return;
    }
    // Back to the site's client coordinates, where the logical side holds.
    ::MapWindowPoints(nullptr, site->GetSafeHwnd(), reinterpret_cast<POINT*>(&strip), 2);
    strip.NormalizeRect();
    const CRect area = GetArea();
    CRect rect = m_rcFull;
    switch (m_nDirection) {
    case 0: rect.left = area.left; rect.right = strip.right; break;
    case 1: rect.left = strip.left; rect.right = area.right; break;
    case 2: rect.top = area.top; rect.bottom = strip.bottom; break;
    default: rect.top = strip.top; rect.bottom = area.bottom; break;
    }
    // The docking size is what the pane shows; the next slide-out adds the strip again, so
    // the window comes back at the size it was left.
    if (CUTKDockingPane* pane = m_pContainer->GetSelected(); pane != nullptr) {
        if (m_bHorizontal) {
            pane->m_szDocking.cy = std::max(0, rect.Height() - kSplitterSize);
        } else {
            pane->m_szDocking.cx = std::max(0, rect.Width() - kSplitterSize);
        }
    }
    // Set before MoveWindow, because the layout triggered by the size change derives the
    // container's size from m_rcFull.
    m_rcFull = rect;
    MoveWindow(&m_rcFull, TRUE);
    Invalidate(FALSE);
}
