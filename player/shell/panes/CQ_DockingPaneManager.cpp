// The player's docking pane manager and its exact pane sizing.
#include "player/shell/panes/CQ_DockingPaneManager.h"

#include "toolkit/dockingpane/CUTKDockingPane.h"

IMPLEMENT_DYNCREATE(CQ_DockingPaneManager, CUTKDockingPaneManager)

CQ_DockingPaneManager::CQ_DockingPaneManager() = default;
CQ_DockingPaneManager::~CQ_DockingPaneManager() = default;

void CQ_DockingPaneManager::SetPaneSize(CUTKDockingPaneManager* manager, CUTKDockingPane* pane,
                                        int width, int height)
{
    if (pane == nullptr || manager == nullptr) {
        return;
    }
    // The limits pin the layout to the size for one pass; the user's limits come back after.
    const CPoint minTrack = pane->m_ptMinTrackSize;
    const CPoint maxTrack = pane->m_ptMaxTrackSize;
    pane->SetPaneRect(CRect(0, 0, width, height));
    pane->m_ptMinTrackSize = CPoint(width, height);
    pane->m_ptMaxTrackSize = CPoint(width, height);
    manager->RecalcFrameLayout(nullptr, FALSE);
    manager->SyncSplitterSizes();
    pane->m_ptMinTrackSize = minTrack;
    pane->m_ptMaxTrackSize = maxTrack;
}
