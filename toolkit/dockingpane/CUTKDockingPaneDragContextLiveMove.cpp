// The drag context's live move: with the manager's live-move option, an object dragged where
// nothing docks floats at once and its floating frame follows the mouse in place of a preview.
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"

#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"

#include <windows.h>

BOOL CUTKDockingPaneContext::UpdateLiveMove(BOOL remove)
{
    if (!m_pManager->m_bLiveMove || !m_bCanFloat || m_pTarget != nullptr || m_bAttach) {
        // A preview is drawn again: the outline needs the desktop back.
        if (m_pManager->m_bLiveMove && !m_bAlphaMode && m_desktop.Get() == nullptr && !remove) {
            m_desktop.Acquire();
        }
        return FALSE;
    }
    DestroyAlphaWindows();
    if (!m_rcLastDrawn.IsRectEmpty()) {
        DrawOutline(CRect(0, 0, 0, 0), FALSE);
    }
    // The frame must repaint while it moves: the desktop is not kept locked.
    m_desktop.Release();
    if (CUTKDockingPaneMiniWnd* frame = FrameOfDragged(); frame != nullptr) {
        CRect current;
        ::GetWindowRect(frame->GetSafeHwnd(), &current);
        if (current != m_rcFloating) {
            ::SetWindowPos(frame->GetSafeHwnd(), nullptr, m_rcFloating.left, m_rcFloating.top,
                           m_rcFloating.Width(), m_rcFloating.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return TRUE;
    }
    if (remove) {
        return TRUE;
    }
    CRect rect = m_rcFloating;
    if (rect.top < 0) {
        rect.OffsetRect(0, -rect.top);
    }
    const std::vector<CUTKDockingPane*> panes = CollectDraggedPanes();
    CUTKDockingPaneMiniWnd* frame = m_pManager->FloatPane(m_pDragged, rect);
    if (frame == nullptr) {
        return TRUE;
    }
    m_pManager->RecalcFrameLayout(nullptr, FALSE);
    frame->RecalcLayout(FALSE);
    // From now on the frame itself is dragged.
    m_pDragged = frame->GetTopContainer();
    NotifyPanes(panes, actionFloated, nullptr, -1);
    // One idle pass: the new frame shows itself and takes its title.
    frame->SendMessage(WM_IDLEUPDATECMDUI);
    return TRUE;
}
