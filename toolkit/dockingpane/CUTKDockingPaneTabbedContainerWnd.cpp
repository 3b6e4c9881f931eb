// The tabbed container's window: painting through the docking paint manager, presses on the
// caption, its buttons and the tabs, reordering tabs by dragging along the strip, double
// clicks, context menus, help and tooltips, and the OLE drop target over the strip.
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include "toolkit/common/CUTKBufferDC.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <windows.h>

BEGIN_MESSAGE_MAP(CUTKDockingPaneTabbedContainer, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

namespace {

CPoint ToScreen(HWND window, CPoint point)
{
    ::ClientToScreen(window, &point);
    return point;
}

}  // namespace

LRESULT CUTKDockingPaneTabbedContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tooltip context sees each message before its handler runs. Its result is not used, so it
    // cannot keep a message from reaching CWnd::WindowProc.
    if (CUTKDockingPaneManager* manager = Manager();
        manager != nullptr && manager->GetToolTipContext() != nullptr) {
        manager->GetToolTipContext()->FilterToolTipMessage(this, message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- painting -----------------------------------------------------------------------------------

void CUTKDockingPaneTabbedContainer::DrawInto(CDC* dc)
{
    CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    CRect client = GetOwnerClientRect();
    // OnEraseBkgnd leaves the background alone, so something has to cover the client area even
    // when there is no paint manager.
    if (paint == nullptr) {
        dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    paint->DrawPane(dc, this, client);
}

void CUTKDockingPaneTabbedContainer::OnPaint()
{
    CPaintDC paint(this);
    // Declared after the paint DC, the buffer is destroyed before it, while the paint DC is still
    // valid.
    CUTKBufferDC buffer(paint);
    DrawInto(&buffer);
}

void CUTKDockingPaneTabbedContainer::OnPrintClient(CDC* pDC, UINT nFlags)
{
    (void)nFlags;
    DrawInto(pDC);
}

BOOL CUTKDockingPaneTabbedContainer::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // TRUE reports the background as erased. DrawInto paints over the client area anyway, and a
    // separate erase would only flicker.
    return TRUE;
}

// ---- presses ------------------------------------------------------------------------------------

void CUTKDockingPaneTabbedContainer::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (m_pCaptionButtons != nullptr) {
        // Caption buttons are tested before the tabs and the caption, so a press on one never
        // selects a tab or starts a drag. The loop is left straight after the click, without going
        // back to the button list.
        for (CUTKDockingPaneCaptionButton* button : *m_pCaptionButtons) {
            if (!button->IsVisible() || !button->GetRect().PtInRect(point)) {
                continue;
            }
            FocusContainer();
            if (button->GetID() == CUTKDockingPaneCaptionButton::idMenu) {
                OnMenuButtonPress(button);
            } else if (button->Click(this, point) && m_pSelectedPane != nullptr) {
                OnCaptionButtonClick(button);
            }
            return;
        }
    }
    // A press on a navigate button belongs to the tab strip alone and must not go on to the tab
    // and caption handling below.
    if (IsTabsVisible() && HitTestNavigateButton(point, FALSE) != nullptr) {
        PerformClick(m_hWnd, point);
        return;
    }
    const int hit = HitTest(point);
    if (hit == kHitCaption) {
        if (!IsHidden()) {
            StartDrag(ToScreen(m_hWnd, point));
        } else {
            FocusContainer();
        }
    } else if (hit >= 0) {
        CUTKDockingPane* pane = GetPaneByTab(hit);
        CUTKDockingPaneManager* manager = Manager();
        if (pane != nullptr) {
            // A true answer from NotifyAction refuses the drag: the tab is still selected, but no
            // pane is tracked and no capture is taken. Without a manager nobody can refuse, and
            // reordering works.
            if (manager != nullptr && manager->NotifyAction(actionDragging, pane, this)) {
                SelectPane(pane, TRUE, FALSE);
                PerformMouseMove(m_hWnd, point);
            } else {
                // Entry i is the rectangle of tab i as it stood at the press. OnMouseMove tests
                // these fixed slots instead of the live tabs, whose edges move when tabs of
                // different widths change places.
                m_lstRects.RemoveAll();
                for (int i = 0; i < GetItemCount(); ++i) {
                    CRect rect = GetItem(i)->GetRect();
                    m_lstRects.Add(rect);
                }
                // Stored before selecting, so that the test after SelectPane can tell whether the
                // drag was ended meanwhile, for example by OnDestroy through EndTabDrag.
                m_pTrackingPane = pane;
                SelectPane(pane, TRUE, FALSE);
                PerformMouseMove(m_hWnd, point);
                // Selecting may have taken the pane away (an owner reacting to the focus).
                if (m_pTrackingPane != nullptr && m_hWnd != nullptr) {
                    SetCapture();
                }
            }
        }
        // The window is tested again because selecting a pane can run code that destroys it.
        if (m_hWnd != nullptr) {
            Invalidate(FALSE);
        }
    } else {
        FocusContainer();
    }
}

// Clears the drag state before releasing the capture, because ReleaseCapture sends
// WM_CAPTURECHANGED at once and OnCaptureChanged then runs inside this call. Capture held by
// another window is left alone, and calling this with no drag under way does no harm, as OnDestroy
// does.
void CUTKDockingPaneTabbedContainer::EndTabDrag()
{
    m_pTrackingPane = nullptr;
    m_lstRects.RemoveAll();
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
}

void CUTKDockingPaneTabbedContainer::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    PerformMouseMove(m_hWnd, point);
    if (m_pTrackingPane != nullptr) {
        // With slots 0 to 40 and 40 to 140, dragging the first tab to x = 50 swaps the two. The
        // wide tab now covers 0 to 100, so a live test at x = 50 would swap them back on the next
        // move; the saved slot 1 already holds the dragged pane and nothing happens.
        for (int i = 0; i < m_lstRects.GetSize(); ++i) {
            if (!m_lstRects[i].PtInRect(point)) {
                continue;
            }
            CUTKDockingPane* other = GetPaneByTab(i);
            if (other != nullptr && other != m_pTrackingPane) {
                POSITION from = m_lstPanes.Find(m_pTrackingPane);
                POSITION to = m_lstPanes.Find(other);
                if (from != nullptr && to != nullptr) {
                    // The two panes trade places and those between them stay put: dragging A
                    // straight onto C in A, B, C gives C, B, A, not B, C, A.
                    m_lstPanes.SetAt(from, other);
                    m_lstPanes.SetAt(to, m_pTrackingPane);
                    RefreshPane(TRUE);
                }
            }
            // A point inside a saved slot ends the move here, even when nothing was swapped, so a
            // pane cannot detach while the mouse is still over the original strip.
            return;
        }
        if (CUTKTabManager::HitTest(point) == nullptr) {
            CUTKDockingPaneManager* manager = Manager();
            // A false answer allows the detach. If it is refused, tracking goes on, the pane can
            // still be reordered, and the question is put again on the next move off the strip.
            if (manager != nullptr &&
                !manager->NotifyAction(actionDetaching, m_pTrackingPane, this)) {
                // Off the strip the selected pane leaves with the drag context, while the
                // button is really down (a move sent without it must not start a modal loop).
                EndTabDrag();
                // EndTabDrag has already cleared m_pTrackingPane, so the selected pane is the one
                // handed over. A negative key state means the button is down.
                if (m_pSelectedPane != nullptr && ::GetKeyState(VK_LBUTTON) < 0) {
                    manager->GetDockingContext()->Drag(m_pSelectedPane, ToScreen(m_hWnd, point));
                }
            }
        }
        return;
    }
    // CheckForMouseOver stands first so that it runs on each move outside a tab drag, whatever the
    // later conditions say. The point (-1, -1) comes from OnMouseLeave and must not ask for
    // another leave message.
    if (m_pCaptionButtons != nullptr && m_pCaptionButtons->CheckForMouseOver(point) &&
        !m_bTrackingMouseLeave && point != CPoint(-1, -1)) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bTrackingMouseLeave = ::TrackMouseEvent(&track);
    }
}

void CUTKDockingPaneTabbedContainer::OnMouseLeave()
{
    // Windows delivers one WM_MOUSELEAVE per request, so the flag is cleared to let the next move
    // ask again. The made-up move to (-1, -1) lies outside the client area and lets the buttons
    // drop their hover state.
    m_bTrackingMouseLeave = FALSE;
    OnMouseMove(0, CPoint(-1, -1));
}

void CUTKDockingPaneTabbedContainer::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    if (m_pTrackingPane != nullptr) {
        EndTabDrag();
    }
}

void CUTKDockingPaneTabbedContainer::OnCaptureChanged(CWnd* pWnd)
{
    (void)pWnd;
    // The capture is already gone here, so the state is cleared directly and ReleaseCapture is not
    // called.
    m_pTrackingPane = nullptr;
    m_lstRects.RemoveAll();
}

void CUTKDockingPaneTabbedContainer::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    // Double clicks on navigate and caption buttons are swallowed, so two quick presses on a
    // button do not also toggle docking.
    if (IsTabsVisible() && HitTestNavigateButton(point, FALSE) != nullptr) {
        return;
    }
    if (m_pCaptionButtons != nullptr) {
        for (CUTKDockingPaneCaptionButton* button : *m_pCaptionButtons) {
            if (button->IsVisible() && button->GetRect().PtInRect(point)) {
                return;
            }
        }
    }
    const int hit = HitTest(point);
    if (hit == kHitCaption) {
        // A hidden container obeys only PaneOptNoHide and a visible one only
        // PaneOptNoCaptionDblClick. With no selected pane the options are 0 and nothing blocks the
        // toggle.
        const DWORD options = m_pSelectedPane != nullptr ? m_pSelectedPane->GetOptions() : 0;
        const BOOL hidden = IsHidden();
        if ((hidden && (options & PaneOptNoHide) != 0) ||
            (!hidden && (options & PaneOptNoCaptionDblClick) != 0)) {
            return;
        }
        manager->ToggleDocking(this);
    } else if (hit >= 0) {
        CUTKDockingPane* pane = GetPaneByTab(hit);
        if (pane != nullptr && (pane->GetOptions() & PaneOptNoTabDblClick) == 0) {
            // A double click on a tab toggles that pane alone, while one on the caption passes the
            // whole container.
            manager->ToggleDocking(pane);
        }
    }
}

void CUTKDockingPaneTabbedContainer::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CUTKDockingPaneManager* manager = Manager();
    if (IsTabsVisible()) {
        if (const CUTKTabManagerItem* item = CUTKTabManager::HitTest(point); item != nullptr) {
            // The tab under the mouse is selected and laid out before the owner is notified, so
            // the owner finds the clicked pane already selected.
            SelectPane(PaneOfItem(item), TRUE, TRUE);
            if (manager != nullptr) {
                manager->RecalcFrameLayout(this, FALSE);
            }
        }
    }
    FocusContainer();
    if (manager != nullptr) {
        // The cast to CUTKDockingPaneBase comes first because the class has several bases and
        // their addresses can differ. The receiver must turn the LPARAM back into a
        // CUTKDockingPaneBase pointer, not into the container or a CWnd.
        manager->NotifyOwner(DOCKINGPANE_CONTEXTMENU,
                             reinterpret_cast<LPARAM>(static_cast<CUTKDockingPaneBase*>(this)));
    }
}

void CUTKDockingPaneTabbedContainer::NotifyMenu(CUTKDockingPane* pane, CPoint screen,
                                                CRect exclude)
{
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    // The record lives on this stack frame, so the owner may use its address only while
    // NotifyOwner runs. The pane in it can be null.
    DOCKINGPANE_MENU_RECORD record = {};
    record.pane = pane;
    record.container = this;
    record.point = screen;
    record.excludeRect = exclude;
    manager->NotifyOwner(DOCKINGPANE_MENU, reinterpret_cast<LPARAM>(&record));
}

void CUTKDockingPaneTabbedContainer::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CUTKDockingPane* pane = nullptr;
    if (IsTabsVisible()) {
        pane = PaneOfItem(CUTKTabManager::HitTest(point));
    }
    // A release away from the tabs falls back to the selected pane, which may itself be null; the
    // owner is notified all the same.
    if (pane == nullptr) {
        pane = m_pSelectedPane;
    }
    NotifyMenu(pane, ToScreen(m_hWnd, point), CRect(0, 0, 0, 0));
}

void CUTKDockingPaneTabbedContainer::OnMenuButtonPress(CUTKDockingPaneCaptionButton* button)
{
    if (m_pSelectedPane == nullptr) {
        return;
    }
    const auto hold = UTKHoldRef(this);  // a command of the menu may close the container
    button->m_bPressed = TRUE;
    button->Redraw();
    CRect rect = button->GetRect();
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&rect), 2);
    // The menu hangs from the button's lower left corner, or its lower right in a right-to-left
    // layout. A button at (200, 10) to (214, 24) on the screen gives (200, 24) or (214, 24).
    const BOOL rightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    NotifyMenu(m_pSelectedPane, CPoint(rightToLeft ? rect.right : rect.left, rect.bottom), rect);
    button->m_bPressed = FALSE;
    // The hold keeps the object alive but not its window, which a menu command may have destroyed.
    if (m_hWnd != nullptr) {
        Invalidate(FALSE);
    }
}

BOOL CUTKDockingPaneTabbedContainer::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CUTKDockingPaneManager* manager = Manager();
    CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    if (manager != nullptr && paint != nullptr && manager->m_bShowSizeCursorWhileDragging) {
        CPoint point;
        ::GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
        // Returning TRUE over the gripper stops the default handling from replacing the cursor
        // just set.
        if (paint->GetCaptionGripperRect(this).PtInRect(point)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CUTKDockingPaneTabbedContainer::OnHelpHitTest(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    // The casts keep the sign: a low word of 0xFFFF becomes -1, not 65535.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CUTKDockingPane* pane = nullptr;
    if (IsTabsVisible()) {
        pane = PaneOfItem(CUTKTabManager::HitTest(point));
    }
    if (pane == nullptr) {
        pane = m_pSelectedPane;
    }
    if (pane == nullptr) {
        return 0;
    }
    // A help id of 0 means none was set, and the pane's own id stands in. A pane with id 100 and
    // no help id answers 0x20064; the plain 0 above means no help was found.
    const DWORD id = pane->m_nHelpId != 0 ? pane->m_nHelpId : static_cast<DWORD>(pane->GetID());
    return static_cast<LRESULT>(id + 0x20000);
}

LRESULT CUTKDockingPaneTabbedContainer::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Only the client area is answered with the container's object. Other object ids go to the
    // default handling, which also supplies the window object that get_accParent returns.
    if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
        const LRESULT result = LresultFromObject(IID_IAccessible, wParam, GetAccessible());
        if (result != E_FAIL) {
            return result;
        }
    }
    return Default();
}

void CUTKDockingPaneTabbedContainer::OnDestroy()
{
    // The drop target is revoked and the capture given up while the window handle is still valid,
    // before the base class handles the message.
    m_pDropTarget->Revoke();
    EndTabDrag();
    CWnd::OnDestroy();
}

INT_PTR CUTKDockingPaneTabbedContainer::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    INT_PTR hit = CWnd::OnToolHitTest(point, pTI);
    if (hit != -1) {
        return hit;
    }
    if (m_pCaptionButtons != nullptr) {
        for (const CUTKDockingPaneCaptionButton* button : *m_pCaptionButtons) {
            if (button->IsVisible() && button->GetRect().PtInRect(point)) {
                // The buttons carry no tooltip texts.
                return -1;
            }
        }
    }
    if (HitTest(point) != kHitCaption) {
        return IsTabsVisible() ? PerformToolHitTest(m_hWnd, point, pTI) : -1;
    }
    if (m_pSelectedPane == nullptr || m_pSelectedPane->GetTitleToolTip().IsEmpty() ||
        pTI == nullptr) {
        return -1;
    }
    // Starts as the whole client area and stays so when there is no paint manager to work out the
    // caption.
    CRect caption = GetOwnerClientRect();
    if (CUTKDockingPanePaintManager* paint = GetDockingPaintManager(); paint != nullptr) {
        paint->GetCaptionRect(const_cast<CUTKDockingPaneTabbedContainer*>(this), caption);
    }
    const CString text = m_pSelectedPane->GetTitleToolTip();
    pTI->hwnd = m_hWnd;
    pTI->uId = 2;
    pTI->rect = caption;
    // One more than the length, for the terminating zero: five characters need six wchar_t. If the
    // allocation fails, the tool is still reported, with a null text.
    const size_t size = static_cast<size_t>(text.GetLength()) + 1;
    // The tooltip machinery frees the text with free().
    auto* copy = static_cast<wchar_t*>(::malloc(size * sizeof(wchar_t)));
    if (copy != nullptr) {
        wcscpy_s(copy, size, text);
    }
    pTI->lpszText = copy;
    return 2;
}

// ---- drop target --------------------------------------------------------------------------------

DROPEFFECT CUTKDockingPaneTabbedContainer::CContainerDropTarget::OnDragEnter(
    CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Entering counts as a first move, so a tab already under the pointer is selected at once.
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CUTKDockingPaneTabbedContainer::CContainerDropTarget::OnDragOver(
    CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    (void)pWnd;
    (void)pDataObject;
    (void)dwKeyState;
    const CUTKTabPaintManager* tabs = m_pContainer->GetPaintManager();
    if (tabs != nullptr && tabs->m_bSelectOnDragOver && m_pContainer->IsTabsVisible()) {
        CUTKDockingPane* pane = PaneOfItem(m_pContainer->CUTKTabManager::HitTest(point));
        // OnDragOver is called again and again while the pointer rests, so a pane that is already
        // selected is left alone.
        if (pane != nullptr && pane != m_pContainer->m_pSelectedPane) {
            m_pContainer->SelectPane(pane, FALSE, FALSE);
        }
    }
    // Hovering only switches tabs; the strip itself accepts no data, whatever is being dragged.
    return DROPEFFECT_NONE;
}
