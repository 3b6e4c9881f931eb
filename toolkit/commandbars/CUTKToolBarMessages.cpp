// The toolbar window's messages: the frame's WM_SIZEPARENT, the floating bar's sizing borders,
// activation kept with the frame (WM_FLOATSTATUS), the gripper cursor, mouse presses that start
// a drag, and WM_CLOSE, which a toolbar ignores.
#include "toolkit/commandbars/CUTKToolBar.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/window/CClientDC.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/frame/CMiniFrameWnd.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKDockContext.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

namespace {

// Turns window messages into calls on the toolbar's layout, controls, dock context or bar manager,
// and leaves to Default() much of what it does not settle itself. A left press goes to the control
// under the point first; one that hits none can start a drag through m_pDockContext, which may be
// null and is tested before use. On a floating bar the hit test names a sizing border, and the
// non-client press that follows starts the resize with that code. OnNcCreateMessage sends the
// window its first WM_FLOATSTATUS, and OnFloatStatus then shows or hides the bar with its owner
// frame.
CPoint ClientPoint(LPARAM lParam)
{
    // The casts to short keep the sign, since a captured mouse can lie left of or above the client
    // area: a low word of 0xFFFB is -5, not 65531.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

LRESULT CUTKToolBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (layout == nullptr || (GetStyle() & WS_VISIBLE) == 0) {
        return 0;
    }
    DWORD mode = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
    if (m_dwFlags & utkFlagStretched) {
        mode |= LM_STRETCH;
    }
    if (m_dwFlags & utkFlagHideWrap) {
        mode |= kLayoutHideWrap;
    }
    // A null hDWP means the frame is just asking how much room its bars would take, so the layout
    // must not be made final.
    if (layout->hDWP == nullptr) {
        mode &= ~LM_COMMIT;
    }
    const CRect offered(layout->rect);
    CSize size = CalcDockingLayout(offered.Width(), mode);
    // The layout may answer with more than the frame has left. With 800 by 600 offered and an
    // answer of 32767 by 26, the bar takes 800 by 26.
    size.cx = std::min<int>(size.cx, offered.Width());
    size.cy = std::min<int>(size.cy, offered.Height());
    if (layout->hDWP != nullptr) {
        const CRect rc(offered.left, offered.top, offered.left + size.cx, offered.top + size.cy);
        AfxRepositionWindow(layout, m_hWnd, &rc);
    }
    // The strip is taken off the top in a query as well as in a real pass, so both leave the same
    // rectangle to the children that are asked next.
    layout->rect.top += size.cy;
    layout->sizeTotal.cy += size.cy;
    layout->sizeTotal.cx = std::max<int>(layout->sizeTotal.cx, size.cx);
    Redraw();
    return 0;
}

LRESULT CUTKToolBar::OnSetCursorMessage(WPARAM, LPARAM)
{
    if (IsDocked() && GetStyleBit22() && m_pDockContext != nullptr && (m_dwFlags & 0x1F) != 0) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CUTKPaintManager* paint = GetPaintManager();
        CClientDC dc(this);
        const CSize gripper = paint != nullptr ? paint->DrawCommandBarGripper(&dc, this, FALSE)
                                               : CSize(0, 0);
        const CRect borders = paint != nullptr ? paint->GetCommandBarBorders(this) : CRect(0, 0, 0, 0);
        CRect client;
        GetClientRect(&client);
        CRect band = client;
        const int inset = IsDialogBar() ? 3 : 0;
        // The band is the strip the gripper covers: along the top of a vertical bar, along the
        // left of a horizontal one. With a left border of 2 and a gripper 7 wide it ends at 9; x =
        // 8 hits and x = 9 does not, because PtInRect leaves out the right edge.
        if (IsVerticalPosition()) {
            band.top = client.top + inset;
            band.bottom = client.top + borders.top + gripper.cy;
        } else {
            band.left = client.left + inset;
            band.right = client.left + borders.left + gripper.cx;
        }
        if (IsDialogBar()) {
            band.top = client.top + inset;
            band.bottom = std::max<LONG>(band.bottom, client.top + borders.top + gripper.cy);
        }
        if (band.PtInRect(pt)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
            // TRUE ends the cursor handling here; going on to Default() could replace the sizing
            // cursor at once.
            return TRUE;
        }
    }
    return Default();
}

LRESULT CUTKToolBar::OnRButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    const CPoint pt = ClientPoint(lParam);
    CUTKControl* control = m_pControls != nullptr ? m_pControls->HitTest(pt) : nullptr;
    // A control that handles the press ends it; a control that declines lets the bar go on as if
    // none had been hit.
    if (control != nullptr && control->OnRButtonDown(pt)) {
        return 0;
    }
    if (IsCustomizeMode()) {
        OnRButtonDown(static_cast<UINT>(wParam), pt);
        return 0;
    }
    SetTrackingMode(FALSE, TRUE, FALSE);
    SetSelected(-1, utkSelectMouse);
    Redraw();
    // The toolbars context menu is the manager's; the manager here does not offer one yet.
    return 0;
}

LRESULT CUTKToolBar::OnLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    const CPoint pt = ClientPoint(lParam);
    if (IsFloating()) {
        // Raises the floating bar without activating it, so the frame keeps its activation while
        // the bar is used.
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (m_pControls != nullptr && m_pControls->HitTest(pt) != nullptr) {
        OnLButtonDown(static_cast<UINT>(wParam), pt);
        return 0;
    }
    // Open popups are closed here just for a press that misses the controls; a press on a control
    // has already gone to OnLButtonDown with the popups still open.
    if (CUTKCommandBars* bars = GetCommandBars()) {
        bars->ClosePopups();
    }
    if (m_pDockContext != nullptr && (m_dwFlags & 0x1F) != 0) {
        // The dock context is given screen coordinates, while the message carries client ones.
        CPoint screen = pt;
        ClientToScreen(&screen);
        m_pDockContext->StartDrag(screen.x, screen.y);
        return 0;
    }
    OnLButtonDown(static_cast<UINT>(wParam), pt);
    return 0;
}

LRESULT CUTKToolBar::OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam)
{
    const CPoint pt = ClientPoint(lParam);
    if ((m_pControls == nullptr || m_pControls->HitTest(pt) == nullptr) && m_pDockContext != nullptr) {
        m_pDockContext->ToggleDocking();
        return 0;
    }
    OnLButtonDblClk(static_cast<UINT>(wParam), pt);
    return 0;
}

LRESULT CUTKToolBar::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    if (IsFloating() && m_barType != utkBarTypePopup) {
        CRect window;
        GetWindowRect(&window);
        // WM_NCHITTEST carries screen coordinates, and the border test wants them relative to the
        // window: with the window's left edge at 300, a screen x of 303 becomes 3.
        const CPoint pt(static_cast<short>(LOWORD(lParam)) - window.left,
                        static_cast<short>(HIWORD(lParam)) - window.top);
        const int hit = FloatingBorderHitTest(pt, window.Width(), window.Height());
        if (hit != HTNOWHERE) {
            return hit;
        }
    }
    return Default();
}

LRESULT CUTKToolBar::OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    // The sizing codes run without a gap from HTLEFT to HTBOTTOMRIGHT, so one range test covers
    // the four edges and four corners. Returning without Default() keeps the system's own sizing
    // loop from starting beside the dock context's.
    if (m_pDockContext != nullptr && wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT) {
        if (CWnd* top = GetTopLevelParent()) {
            top->SetActiveWindow();
        }
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (CUTKCommandBars* bars = GetCommandBars()) {
            bars->ClosePopups();
        }
        m_pDockContext->StartResize(static_cast<int>(wParam), static_cast<short>(LOWORD(lParam)),
                                    static_cast<short>(HIWORD(lParam)));
        return 0;
    }
    return Default();
}

LRESULT CUTKToolBar::OnMouseActivateMessage(WPARAM, LPARAM)
{
    if (IsFloating() || IsCustomizeMode()) {
        // The press is still delivered to the bar; MA_NOACTIVATE just keeps the click from
        // changing the active window.
        return MA_NOACTIVATE;
    }
    CWnd* top = GetTopLevelParent();
    if (top != nullptr && ::GetActiveWindow() == top->GetSafeHwnd()) {
        HWND focus = ::GetFocus();
        // Walks up from the focus window. If the focus is inside a mini frame, activating on this
        // click would take it away from there.
        for (HWND w = focus; w != nullptr; w = ::GetParent(w)) {
            if (CWnd* wnd = CWnd::FromHandlePermanent(w);
                wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
                return MA_NOACTIVATE;
            }
        }
    }
    return Default();
}

LRESULT CUTKToolBar::OnNcCreateMessage(WPARAM, LPARAM)
{
    // Default() has to run first: a result of 0 makes the creation fail, and then no status may be
    // sent.
    const LRESULT created = Default();
    if (created == 0 || (GetStyle() & MFS_SYNCACTIVE) == 0) {
        return created;
    }
    HWND top = nullptr;
    // The search for a top-level parent can end at the bar itself, which says nothing about the
    // frame; the owner window is then followed to its root.
    if (CWnd* parent = GetTopLevelParent(); parent != nullptr && parent->GetSafeHwnd() != m_hWnd) {
        top = parent->GetSafeHwnd();
    } else if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER)) {
        top = ::GetAncestor(owner, GA_ROOT);
    }
    HWND foreground = ::GetForegroundWindow();
    BOOL active = top != nullptr && foreground == top;
    // The foreground window may be a popup of the frame rather than the frame itself. It is asked
    // with FS_SYNCACTIVE, and a nonzero answer, such as OnFloatStatus gives for a bar with
    // MFS_SYNCACTIVE, counts as the frame being active.
    if (!active && top != nullptr && foreground != nullptr &&
        ::GetLastActivePopup(top) == foreground &&
        ::SendMessageW(foreground, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0) {
        active = TRUE;
    }
    SendMessage(WM_FLOATSTATUS, active ? FS_ACTIVATE : FS_DEACTIVATE, 0);
    return created;
}

namespace {

// Whether the frame that owns a floating bar is active. A frame tells its floating windows
// about its activation while it is still the active and the foreground window: what counts is
// the frame's own account, which it sets before it tells them.
BOOL IsOwnerFrameActive(HWND hWndBar)
{
    HWND owner = ::GetWindow(hWndBar, GW_OWNER);
    HWND top = owner != nullptr ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(top))) {
        return frame->m_bFrameActive;
    }
    // Reached when the bar has no owner, or when the root window is not a CFrameWnd and so keeps
    // no activation flag to read.
    return CUTKMouseManager::IsTopParentActive(hWndBar);
}

} // namespace

LRESULT CUTKToolBar::OnFloatStatus(WPARAM wParam, LPARAM)
{
    const BOOL syncActive = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if (IsFloating() && IsVisible()) {
        CUTKCommandBarsOptions* options =
            GetCommandBars() != nullptr ? GetCommandBars()->GetCommandBarsOptions() : nullptr;
        const BOOL topActive = IsOwnerFrameActive(m_hWnd);
        if (options == nullptr || options->bSyncFloatingBars) {
            // The message alone does not hide the bar: while the owner frame still counts as
            // active, a deactivation leaves it shown.
            if ((wParam & FS_DEACTIVATE) && !topActive) {
                SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE |
                                                      SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // IsVisible() held above while WS_VISIBLE is clear here, so the two must stay
            // separate: a bar hidden by a deactivation can come back just because IsVisible()
            // remains true for it.
            if ((wParam & FS_ACTIVATE) && (GetStyle() & WS_VISIBLE) == 0 && topActive) {
                HWND foreground = ::GetForegroundWindow();
                if (foreground != nullptr && ::IsWindowVisible(foreground) && !::IsIconic(foreground)) {
                    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE |
                                                          SWP_NOZORDER | SWP_NOACTIVATE);
                }
            }
        }
        // FS_SHOW and FS_HIDE are obeyed whatever bSyncFloatingBars says. If both bits are set,
        // the hide comes last and wins.
        if (wParam & FS_SHOW) {
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE |
                                                  SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (wParam & FS_HIDE) {
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE |
                                                  SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (wParam & (FS_ENABLE | FS_DISABLE)) {
            EnableWindow((wParam & FS_ENABLE) != 0);
        }
    }
    // Answers the FS_SYNCACTIVE query, also for a bar that is docked or hidden; other status bits
    // get 0.
    return syncActive && (wParam & FS_SYNCACTIVE) != 0;
}

LRESULT CUTKToolBar::OnNcActivateMessage(WPARAM wParam, LPARAM)
{
    // Activation skips Default(), so the non-client area is not redrawn as active; the system
    // ignores the result in that case. Deactivation must go through, because a 0 there would
    // refuse it.
    if (wParam != 0) {
        return 0;
    }
    return Default();
}

LRESULT CUTKToolBar::OnSetFocusMessage(WPARAM wParam, LPARAM)
{
    // Keeps the first window that lost the focus to the bar; a later focus change does not
    // overwrite it, and a null handle is not stored.
    if (GetFocusReturnWnd() == nullptr && wParam != 0) {
        m_hwndCaret = reinterpret_cast<HWND>(wParam);
    }
    const LRESULT result = Default();
    if (m_pDockContext == nullptr) {
        SetTrackingMode(TRUE, TRUE, TRUE);
    }
    return result;
}

LRESULT CUTKToolBar::OnCloseMessage(WPARAM, LPARAM)
{
    return 0;  // a toolbar is hidden through its hide button or the manager, never closed
}
