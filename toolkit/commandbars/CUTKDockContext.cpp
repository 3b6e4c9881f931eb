// CUTKDockContext: the modal mouse tracking that drags and sizes a toolbar, and its window-free
// rules (containing a point, keeping a floating bar on screen). Docking into a dock bar is the
// manager's; a bar no dock bar takes moves as a floating window.
#include "toolkit/commandbars/CUTKDockContext.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKDialogBar.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/MultiMonitorApi.h"

namespace {

// Raises the mouse manager's tracking lock for its lifetime, so that every exit lowers it.
class CTrackingLockScope {
public:
    CTrackingLockScope() { GetThreadMouseManager()->LockTracking(); }
    ~CTrackingLockScope() { GetThreadMouseManager()->UnlockTracking(); }
    // A copy would lower the lock a second time.
    CTrackingLockScope(const CTrackingLockScope&) = delete;
    CTrackingLockScope& operator=(const CTrackingLockScope&) = delete;
};

// Releases the capture on every exit when the window still holds it.
class CCaptureScope {
public:
    explicit CCaptureScope(HWND hwnd) : m_hwnd(hwnd) { ::SetCapture(hwnd); }
    ~CCaptureScope()
    {
        // If another window has taken the capture meanwhile, releasing it here would take it from
        // that window.
        if (::GetCapture() == m_hwnd)
            ::ReleaseCapture();
    }
    CCaptureScope(const CCaptureScope&) = delete;
    CCaptureScope& operator=(const CCaptureScope&) = delete;

private:
    HWND m_hwnd;
};

CRect WindowRectOf(HWND hwnd)
{
    CRect rc(0, 0, 0, 0);
    if (hwnd != nullptr)
        ::GetWindowRect(hwnd, &rc);
    return rc;
}

} // namespace

CUTKDockContext::CUTKDockContext(CUTKCommandBar* pBar) : m_pBar(pBar) {}
CUTKDockContext::~CUTKDockContext() = default;

CUTKCommandBar* CUTKDockContext::GetCommandBar() const { return m_pBar; }

// Shifts the rectangle by the smallest distance that brings the point inside, without changing its
// size. From 100 to 200 with a point at 230, it becomes 130 to 230. A point exactly on the right
// or bottom edge counts as inside.
CRect CUTKDockContext::MoveToContain(CRect rc, CPoint pt)
{
    int dx = 0, dy = 0;
    if (pt.x < rc.left)
        dx = pt.x - rc.left;
    else if (pt.x > rc.right)
        dx = pt.x - rc.right;
    if (pt.y < rc.top)
        dy = pt.y - rc.top;
    else if (pt.y > rc.bottom)
        dy = pt.y - rc.bottom;
    rc.OffsetRect(dx, dy);
    return rc;
}

// The rectangle may hang over any edge as long as kKeepOnScreen pixels still overlap the work
// area. With a work area ending at 1040, a top of 1100 moves up to 1040 less kKeepOnScreen, and
// the height stays the same.
CRect CUTKDockContext::KeepRectOnScreen(CRect rc, CRect rcWork)
{
    if (rcWork.bottom - rc.top < kKeepOnScreen)
        rc.OffsetRect(0, rcWork.bottom - kKeepOnScreen - rc.top);
    if (rc.bottom - rcWork.top < kKeepOnScreen)
        rc.OffsetRect(0, rcWork.top + kKeepOnScreen - rc.bottom);
    if (rcWork.right - rc.left < kKeepOnScreen)
        rc.OffsetRect(rcWork.right - kKeepOnScreen - rc.left, 0);
    if (rc.right - rcWork.left < kKeepOnScreen)
        rc.OffsetRect(rcWork.left + kKeepOnScreen - rc.right, 0);
    return rc;
}

void CUTKDockContext::StartDrag(int x, int y)
{
    if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr)
        return;
    // Docking during the drag overwrites both values, through DockBar and CalcDockBarSize. They
    // are put back afterwards if the bar began docked, so that ToggleDocking returns it to its
    // place before the drag.
    const int savedDockId = m_uMRUDockID;
    const CRect savedDockPos = m_rectMRUDockPos;
    const BOOL wasDocked = (m_pBar->GetPosition() >= utkBarTop && m_pBar->GetPosition() <= utkBarRight);
    // Selects DragStep in Track. The sizing codes that StartResize stores start at 10, so they
    // cannot be mistaken for it.
    m_nMode = 1;
    const CPoint pt(x, y);
    // Two rectangles follow the pointer: this one is offered to the dock bars, the other is the
    // floating window's. They part once docking changes the bar's size.
    m_rectDragDock = MoveToContain(WindowRectOf(m_pBar->GetSafeHwnd()), pt);
    m_rectFloat = m_rectDragDock;
    m_ptLast = pt;
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    {
        // The inner block lowers the lock before the results are stored.
        CTrackingLockScope lock;
        Track();
    }
    m_nMode = 0;
    // A bar that ends docked keeps its earlier floating position for the next ToggleDocking.
    if ((m_pBar->GetPosition() == utkBarFloating))
        m_ptMRUFloatPos = m_rectFloat.TopLeft();
    if (wasDocked) {
        m_uMRUDockID = savedDockId;
        m_rectMRUDockPos = savedDockPos;
    }
}

void CUTKDockContext::StartResize(int nHitTest, int x, int y)
{
    if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr)
        return;
    m_nMode = nHitTest;
    m_ptLast = CPoint(x, y);
    m_rectFloat = WindowRectOf(m_pBar->GetSafeHwnd());
    {
        CTrackingLockScope lock;
        Track();
    }
    m_nMode = 0;
    // The loop dispatches messages, so the window may be gone when it returns.
    if (m_pBar->GetSafeHwnd() == nullptr)
        return;
    // Read again from the window, because the tracked rectangle follows the pointer while the bar
    // may have settled on another size.
    m_rectFloat = WindowRectOf(m_pBar->GetSafeHwnd());
    if ((m_pBar->GetPosition() == utkBarFloating))
        m_ptMRUFloatPos = m_rectFloat.TopLeft();
    m_pBar->SetWidth(m_rectFloat.Width());
}

BOOL CUTKDockContext::ToggleDocking()
{
    auto* toolBar = dynamic_cast<CUTKToolBar*>(m_pBar);
    CUTKCommandBars* pCommandBars = m_pBar != nullptr ? m_pBar->GetCommandBars() : nullptr;
    // The cast yields null for a null bar as well, so this one test covers both.
    if (toolBar == nullptr || pCommandBars == nullptr)
        return FALSE;
    const DWORD flags = m_pBar->GetFlags();
    if (toolBar->IsFloating()) {
        // A bar that may align to no side has nowhere to dock.
        if ((flags & utkFlagAlignAny) == 0)
            return FALSE;
        // Back to where it was docked before its last drag.
        CUTKDockBar* dockBar = m_uMRUDockID >= 0 && m_uMRUDockID <= 3
                                   ? pCommandBars->GetDockBar(m_uMRUDockID)
                                   : nullptr;
        // The remembered rectangle is in the dock bar's client coordinates, while docking takes
        // screen coordinates, so it is mapped first. An empty one is passed as null, which DockBar
        // turns into a new last row.
        CRect rc = m_rectMRUDockPos;
        if (dockBar != nullptr && dockBar->GetSafeHwnd() != nullptr)
            ::MapWindowPoints(dockBar->GetSafeHwnd(), nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
        pCommandBars->DockCommandBar(toolBar, rc.IsRectEmpty() ? nullptr : &rc, dockBar);
        pCommandBars->RecalcFrameLayout();
    } else {
        CUTKCommandBarsOptions* options = pCommandBars->GetCommandBarsOptions();
        if ((flags & utkFlagFloating) == 0 || options == nullptr || !options->bDblClickFloat)
            return FALSE;
        CPoint at = m_ptMRUFloatPos;
        // A coordinate of zero or less is taken to mean that no floating position is remembered.
        // The docked position is used instead, converted through the parent while the bar is still
        // docked.
        if (at.x <= 0 || at.y <= 0) {
            at = m_rectMRUDockPos.TopLeft();
            if (CWnd* parent = m_pBar->GetParent())
                ::ClientToScreen(parent->GetSafeHwnd(), &at);
        }
        if (!pCommandBars->FloatCommandBar(toolBar))
            return FALSE;
        // Computed only after floating has succeeded, so that the size is the floating layout's
        // and not that of the docked row.
        const CSize size = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
        ::SetWindowPos(m_pBar->GetSafeHwnd(), nullptr, at.x, at.y, size.cx, size.cy,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CUTKCommandBarsOptions* options = pCommandBars->GetCommandBarsOptions())
        options->bDirty = TRUE;
    return TRUE;
}

void CUTKDockContext::Track()
{
    HWND hwnd = m_pBar != nullptr ? m_pBar->GetSafeHwnd() : nullptr;
    if (hwnd == nullptr)
        return;
    HWND hwndCapture = ::GetCapture();
    // Tracking does not start while another window holds the mouse.
    if (hwndCapture != nullptr && hwndCapture != hwnd)
        return;
    CUTKCommandBars* pCommandBars = m_pBar->GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    {
        CCaptureScope capture(hwnd);
        ModalLoop loop;
        loop.capture = hwnd;
        loop.paintsPerTurn = ModalLoop::kAllPaints;
        loop.translate = true;
        loop.releaseCapture = false;  // the scope gives it up
        loop.onMessage = [&](MSG& msg) {
            if (msg.message == WM_LBUTTONUP)
                return LoopMessage::end;
            // Escape ends the loop just as releasing the button does; steps already taken stay in
            // effect.
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
                return LoopMessage::end;
            if (msg.message == WM_MOUSEMOVE) {
                // Mouse messages carry client coordinates of their own window, whereas the last
                // point is kept on screen, so it does not shift when the bar moves.
                CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
                ::ClientToScreen(msg.hwnd, &pt);
                // Windows can send a move message without any motion. Such a message is dispatched
                // normally and causes no step.
                if (pt != m_ptLast) {
                    if (m_nMode == 1)
                        DragStep(pt);
                    else
                        ResizeStep(pt);
                    // Updated only after the step, which computes its distance from the old value.
                    m_ptLast = pt;
                    // Flushed at each step, so that layout work put off by the manager does not
                    // wait for the end of the drag.
                    pCommandBars->FlushDelayedLayout();
                    return LoopMessage::handled;
                }
            }
            return LoopMessage::dispatch;
        };
        (void)loop.Run();
    }
    if (CUTKCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions())
        pOptions->bDirty = TRUE;
}

void CUTKDockContext::DragStep(CPoint pt)
{
    // Both rectangles move even if the bar then stays docked or cannot move, so they keep pace
    // with the pointer.
    const CSize delta = pt - m_ptLast;
    m_rectFloat.OffsetRect(delta.cx, delta.cy);
    m_rectDragDock.OffsetRect(delta.cx, delta.cy);
    CUTKCommandBars* pCommandBars = m_pBar->GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    const DWORD flags = m_pBar->GetFlags();
    auto* toolBar = dynamic_cast<CUTKToolBar*>(m_pBar);
    if (toolBar != nullptr) {
        CUTKDockBar* current = toolBar->GetDockBar();
        CUTKDockBar* dockBar = pCommandBars->CanDock(pt, current);
        // The low flag bits match the dock positions: top 1, bottom 2, left 4, right 8. A left
        // dock bar has position 2 and therefore tests bit 4.
        if (dockBar != nullptr && (flags & (1u << dockBar->GetPosition())) != 0) {
            // Docking again in the same dock bar can still change the row, but only a change of
            // dock bar or the end of floating needs the layout and the fresh rectangle below.
            const BOOL moved = dockBar != current || toolBar->IsFloating();
            pCommandBars->DockCommandBar(toolBar, &m_rectDragDock, dockBar);
            if (moved) {
                pCommandBars->RecalcFrameLayout();
                // The docked bar may have another shape than the dragged one, so the rectangle
                // offered next starts from its real window.
                m_rectDragDock = WindowRectOf(m_pBar->GetSafeHwnd());
            }
            return;
        }
    }
    if ((flags & utkFlagFloating) == 0)
        return;
    if (m_pBar->GetPosition() != utkBarFloating) {
        // Only a toolbar leaves its dock bar, through the manager.
        if (toolBar == nullptr || !pCommandBars->FloatCommandBar(toolBar))
            return;
        const CSize size = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
        // The floating size can leave the pointer outside. With a top left of (100, 100), a size
        // of 60 by 200 and the pointer at (400, 110), the bar shifts right by 240 and spans 340 to
        // 400.
        m_rectFloat = MoveToContain(CRect(m_rectFloat.TopLeft(), size), pt);
    }
    CRect rcWork;
    // Taken from the monitor under the pointer, so the bar can cross from one monitor to another.
    GetMultiMonitorApi()->GetWorkAreaFromPoint(&rcWork, pt);
    m_rectFloat = KeepRectOnScreen(m_rectFloat, rcWork);
    ::SetWindowPos(m_pBar->GetSafeHwnd(), nullptr, m_rectFloat.left, m_rectFloat.top,
                   m_rectFloat.Width(), m_rectFloat.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUTKDockContext::ResizeStep(CPoint pt)
{
    HWND hwnd = m_pBar->GetSafeHwnd();
    const CSize delta = pt - m_ptLast;
    const CRect rcWindow = WindowRectOf(hwnd);
    // A corner code passes one horizontal and one vertical test, so HTTOPLEFT moves both the left
    // and the top edge.
    if (auto* dialogBar = dynamic_cast<CUTKDialogBar*>(m_pBar)) {
        // A dialog bar's edges follow the pointer; the bar decides what it accepts.
        if (m_nMode == HTLEFT || m_nMode == HTTOPLEFT || m_nMode == HTBOTTOMLEFT)
            m_rectFloat.left += delta.cx;
        if (m_nMode == HTRIGHT || m_nMode == HTTOPRIGHT || m_nMode == HTBOTTOMRIGHT)
            m_rectFloat.right += delta.cx;
        if (m_nMode == HTTOP || m_nMode == HTTOPLEFT || m_nMode == HTTOPRIGHT)
            m_rectFloat.top += delta.cy;
        if (m_nMode == HTBOTTOM || m_nMode == HTBOTTOMLEFT || m_nMode == HTBOTTOMRIGHT)
            m_rectFloat.bottom += delta.cy;
        CRect rcWork;
        GetMultiMonitorApi()->GetWorkAreaFromHwnd(&rcWork, hwnd);
        CRect rcTouch;
        // The bar is asked only when the size differs from the window's and the rectangle still
        // touches the work area. The tracked rectangle keeps the movement either way, so a later
        // step can catch up.
        if (m_rectFloat.Size() != rcWindow.Size() && rcTouch.IntersectRect(&m_rectFloat, &rcWork)) {
            dialogBar->OnResize(m_rectFloat.left, m_rectFloat.top, m_rectFloat.right,
                                m_rectFloat.bottom, m_nMode);
            m_pBar->Redraw(nullptr, FALSE);
        }
        return;
    }
    CSize size;
    if (m_nMode == HTLEFT || m_nMode == HTRIGHT) {
        if (m_nMode == HTLEFT)
            m_rectFloat.left += delta.cx;
        else
            m_rectFloat.right += delta.cx;
        // The pointer sets only the width; the layout answers with the full size that fits it.
        size = m_pBar->CalcDynamicLayout(m_rectFloat.Width(), LM_HORZ | LM_COMMIT);
    } else {
        if (m_nMode == HTTOP)
            m_rectFloat.top += delta.cy;
        else
            m_rectFloat.bottom += delta.cy;
        // Dragging past the opposite edge makes the height negative, so it is held at zero.
        const int length = m_rectFloat.Height() < 0 ? 0 : m_rectFloat.Height();
        size = m_pBar->CalcDynamicLayout(length, LM_HORZ | LM_LENGTHY | LM_COMMIT);
    }
    // The layout may give the same size for many pointer positions. The distance keeps adding up
    // in the tracked rectangle until the size changes.
    if (size == rcWindow.Size())
        return;
    CRect rcNew(rcWindow.TopLeft(), size);
    // The edge opposite the dragged one must stay put. For a window from 100 to 300 dragged by its
    // left edge to a width of 150, the new rectangle runs from 100 to 250 and is shifted by 50, to
    // 150 to 300.
    if (m_nMode == HTLEFT)
        rcNew.OffsetRect(rcWindow.right - rcNew.right, 0);
    else if (m_nMode == HTTOP)
        rcNew.OffsetRect(0, rcWindow.bottom - rcNew.bottom);
    CRect rcWork;
    GetMultiMonitorApi()->GetWorkAreaFromHwnd(&rcWork, hwnd);
    CRect rcTouch;
    // A window that would lie wholly outside the work area is brought back by one pixel. With the
    // work area starting at 0 and a right edge at -10, it moves by 11 and ends at 1.
    if (!rcTouch.IntersectRect(&rcNew, &rcWork)) {
        if (rcNew.right <= rcWork.left)
            rcNew.OffsetRect(rcWork.left - rcNew.right + 1, 0);
        else if (rcNew.left >= rcWork.right)
            rcNew.OffsetRect(rcWork.right - rcNew.left - 1, 0);
        if (rcNew.bottom <= rcWork.top)
            rcNew.OffsetRect(0, rcWork.top - rcNew.bottom + 1);
        else if (rcNew.top >= rcWork.bottom)
            rcNew.OffsetRect(0, rcWork.bottom - rcNew.top - 1);
    }
    ::SetWindowPos(hwnd, nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->Redraw(nullptr, FALSE);
}

// Returns a pointer into the caller's structure, so the limit for the chosen direction can be both
// read and written. The structure must not be null.
LONG* GetMinTrackSizeRef(MINMAXINFO* pMinMax, BOOL bHorizontal)
{
    return bHorizontal ? &pMinMax->ptMinTrackSize.x : &pMinMax->ptMinTrackSize.y;
}

LONG* GetMaxTrackSizeRef(MINMAXINFO* pMinMax, BOOL bHorizontal)
{
    return bHorizontal ? &pMinMax->ptMaxTrackSize.x : &pMinMax->ptMaxTrackSize.y;
}
