// The floating mini frame's commands: closing its panes (the close button, the system menu's
// close or "&Hide" item), keeping the rectangle when the window goes, tooltips of the caption
// buttons, focus, the context menu and the pane menu button.
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/SystemCaptionTitle.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

// A null window gives an empty rectangle, so callers need no check of their own before using the
// result.
CRect ScreenRectOf(HWND window)
{
    CRect rect(0, 0, 0, 0);
    if (window != nullptr) {
        ::GetWindowRect(window, &rect);
    }
    return rect;
}

}  // namespace

// ---- closing, destroying ------------------------------------------------------------------------

void CUTKDockingPaneMiniWnd::CloseFrame()
{
    // A frame that has no container or whose manager is gone has nothing to close, and the call
    // does nothing.
    CUTKDockingPaneManager* manager = Manager();
    if (m_pTopContainer == nullptr || manager == nullptr) {
        return;
    }
    if (m_pCaptionButtons != nullptr) {
        (void)m_pCaptionButtons->CheckForMouseOver(CPoint(-1, -1));
    }
    // The closable panes are copied into a vector first, because closing one changes the container
    // tree they were collected from. Panes with PaneOptNoClose are left out, so they keep their
    // place in the frame.
    CUTKDockingPaneBaseList list(10);
    m_pTopContainer->CollectPanes(dockingPaneTypePane, &list);
    std::vector<CUTKDockingPane*> panes;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* pane = static_cast<CUTKDockingPane*>(list.GetNext(pos));
        if ((pane->GetOptions() & PaneOptNoClose) == 0) {
            panes.push_back(pane);
        }
    }
    // The last pane's departure destroys the window; the object stays referenced meanwhile.
    const auto hold = UTKHoldRef(this);
    for (CUTKDockingPane* pane : panes) {
        // The pane is still asked IsClosed and named in the closed notice after ClosePane, so it
        // must outlive the layout's own references to it.
        const auto paneHold = UTKHoldRef(pane);
        // A nonzero answer to actionClosing is the owner's refusal. It spares this pane only, and
        // the loop goes on with the next.
        if (!manager->NotifyAction(actionClosing, pane, this)) {
            manager->ClosePane(pane);
            // The owner may keep the pane open: only a pane that did close is reported.
            if (pane->IsClosed()) {
                manager->NotifyAction(actionClosed, pane, this);
            }
        }
    }
}

// The base handler is not called, so WM_CLOSE does not destroy the window by itself. If a pane may
// not close or its owner refuses, the frame stays open with what is left.
void CUTKDockingPaneMiniWnd::OnClose()
{
    CloseFrame();
}

void CUTKDockingPaneMiniWnd::OnDestroy()
{
    // The rectangle survives the window: a later window or a saved layout takes it up.
    if (!m_bCollapsed) {
        m_rcWindow = ScreenRectOf(m_hWnd);
    } else {
        CRect rect = ScreenRectOf(m_hWnd);
        // A rolled-up window is stored at its full height: with top 100, a height of 26 and an
        // expanded height of 300, bottom becomes 400. The maximum keeps the present height if no
        // larger expanded height was recorded.
        rect.bottom = rect.top + std::max(m_nExpandedHeight, static_cast<int>(rect.Height()));
        m_rcWindow = rect;
    }
    KillTimer(timerWatch);
    KillTimer(timerRollUp);
    KillTimer(timerHot);
    // The object outlives its window, so running states are cleared here for the next window.
    // m_bCollapsed is kept, and a layout saved later still records it.
    m_bRollingUp = FALSE;
    m_bFocusInside = FALSE;
    m_bActive = FALSE;
    CMiniFrameWnd::OnDestroy();
}

// ---- focus, tooltips, menus ---------------------------------------------------------------------

LRESULT CUTKDockingPaneMiniWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CUTKDockingPaneManager* manager = Manager();
        manager != nullptr && manager->GetToolTipContext() != nullptr) {
        manager->GetToolTipContext()->FilterToolTipMessage(this, message, wParam, lParam);
    }
    // The base runs first because it paints the system caption; a title drawn before it would be
    // painted over.
    const LRESULT result = CMiniFrameWnd::WindowProc(message, wParam, lParam);
    // The system paints its caption on these, the title with it.
    if (UTKSystemCaptionTitle::PaintsCaption(message)) {
        if (message == WM_NCACTIVATE) {
            // A synchronised frame shows its owner's state, so wParam counts only without
            // MFS_SYNCACTIVE. The value is kept for later caption paints that come with other
            // messages.
            m_bSystemCaptionActive = (GetStyle() & MFS_SYNCACTIVE) != 0 ? m_bActive : wParam != 0;
        }
        DrawSystemTitleReadable();
    }
    return result;
}

INT_PTR CUTKDockingPaneMiniWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_pCaptionButtons == nullptr || m_hWnd == nullptr || !IsThemedFrame()) {
        return -1;
    }
    // The buttons lie in window coordinates; the point is in client coordinates.
    CRect window = ScreenRectOf(m_hWnd);
    CPoint origin(window.left, window.top);
    ::ScreenToClient(m_hWnd, &origin);
    if (GetExStyle() & WS_EX_LAYOUTRTL) {
        // In a mirrored window client x grows leftwards from the right edge, so the screen's left
        // edge maps to the far end. With a width of 200 and a border of 4 it gives 196, and taking
        // off 200 leaves -4, the same origin as in an unmirrored window.
        origin.x = -(window.right - window.left) + origin.x;
    }
    for (const CUTKDockingPaneCaptionButton* button : *m_pCaptionButtons) {
        CRect rect = button->GetRect();
        rect.OffsetRect(origin);
        if (!button->IsVisible() || !rect.PtInRect(point)) {
            continue;
        }
        CString text;
        // The button's ID is also the ID of its tooltip string and the tool's ID. Without a text
        // the answer is -1, meaning no tooltip.
        if (!GetResourceManager()->LoadString(&text, static_cast<UINT>(button->GetID())) ||
            text.IsEmpty() || pTI == nullptr) {
            return -1;
        }
        CUTKToolTipContext::FillToolInfo(pTI, m_hWnd, rect, button->GetID(), text);
        return button->GetID();
    }
    return -1;
}

void CUTKDockingPaneMiniWnd::OnSetFocus(CWnd* pOldWnd)
{
    CMiniFrameWnd::OnSetFocus(pOldWnd);
    CUTKDockingPaneManager* manager = Manager();
    if (m_pTopContainer != nullptr && m_pLayout != nullptr && manager != nullptr &&
        m_pLayout->GetTopContainer() != nullptr && m_pLayout->GetClientContainer() != nullptr) {
        if (CUTKDockingPane* pane = GetSinglePane()) {
            pane->SetFocus();
        }
    }
    // This comes after the focus may have moved on to the single pane, so the active state is
    // worked out from where the focus ended up.
    UpdateActive();
}

void CUTKDockingPaneMiniWnd::ShowPaneMenu(CUTKDockingPane* pane, CPoint point, CRect exclude)
{
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    DOCKINGPANE_MENU_RECORD record = {};
    record.pane = pane;
    record.container = this;
    record.point = point;
    record.excludeRect = exclude;
    // The owner shows the menu. Zero means it did not handle the notice, and the current window
    // message then gets its default processing. The pane may be null when called from
    // OnContextMenu.
    if (manager->NotifyOwner(DOCKINGPANE_MENU, reinterpret_cast<LPARAM>(&record)) == 0) {
        Default();
    }
}

void CUTKDockingPaneMiniWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    (void)pWnd;
    CUTKDockingPane* pane = GetMenuPane();
    if (pane != nullptr) {
        pane->SetFocus();
    }
    ShowPaneMenu(pane, point, CRect(0, 0, 0, 0));
}

BOOL CUTKDockingPaneMiniWnd::OnCaptionButtonDown(CUTKDockingPaneCaptionButton* button)
{
    if (button == nullptr || button->GetID() != CUTKDockingPaneCaptionButton::idMenu) {
        return FALSE;
    }
    CUTKDockingPane* pane = GetSinglePane();
    if (pane == nullptr || m_hWnd == nullptr) {
        return TRUE;
    }
    // Set before the repaint below, so that the caption is drawn as active while the menu is open.
    m_bFocusInside = TRUE;
    const CRect window = ScreenRectOf(m_hWnd);
    CRect rect = button->GetRect();
    const BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (rtl) {
        // Button rectangles count from the window's right edge when mirrored. With the window from
        // 100 to 400, a button at 10 to 30 lies at 370 to 390 on the screen, and the menu starts
        // at its right edge, 390.
        rect.SetRect(window.right - rect.right, rect.top, window.right - rect.left, rect.bottom);
        rect.OffsetRect(0, window.top);
    } else {
        rect.OffsetRect(window.left, window.top);
    }
    button->m_bPressed = TRUE;
    // Sent, not posted, so the pressed look is painted before the menu opens; the second send
    // restores the button afterwards.
    SendMessage(WM_NCPAINT);
    ShowPaneMenu(pane, CPoint(rtl ? rect.right : rect.left, rect.bottom), rect);
    button->m_bPressed = FALSE;
    SendMessage(WM_NCPAINT);
    return TRUE;
}

void CUTKDockingPaneMiniWnd::OnCaptionButtonClick(CUTKDockingPaneCaptionButton* button)
{
    if (button == nullptr) {
        return;
    }
    switch (button->GetID()) {
    case CUTKDockingPaneCaptionButton::idClose:
        CloseFrame();
        break;
    case CUTKDockingPaneCaptionButton::idAutoHide:
        ToggleCollapse();
        break;
    // The menu button ends up here too, as OnCaptionButtonDown has already served it on the press.
    default:
        break;
    }
}
