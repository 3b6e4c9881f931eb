// CQ_DockingPaneManager: the player's docking pane manager. SetPaneSize forces a pane to an
// exact size whatever its user limits, then gives the limits back.
#pragma once

#include "toolkit/dockingpane/CUTKDockingPaneManager.h"

class CQ_DockingPaneManager : public CUTKDockingPaneManager {
    DECLARE_DYNCREATE(CQ_DockingPaneManager)

public:
    CQ_DockingPaneManager();
    ~CQ_DockingPaneManager() override;

    // The pane of that manager gets exactly width x height pixels; nothing for a null pane.
    static void SetPaneSize(CUTKDockingPaneManager* manager, CUTKDockingPane* pane, int width,
                            int height);
};
