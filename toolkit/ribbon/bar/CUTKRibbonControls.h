// CUTKRibbonControls: the one control collection of a ribbon bar. It holds the controls of the
// tab row, of every group and of the quick access toolbar, and keeps the groups, the system
// button slot and the quick-access list in step when a control leaves it; the ribbon's own parts
// survive a removal of everything and are neither copied nor stored with the bar's controls.
#pragma once

#include "toolkit/controls/CUTKControls.h"

class CUTKRibbonBar;

class CUTKRibbonControls : public CUTKControls {
    DECLARE_DYNCREATE(CUTKRibbonControls)

public:
    CUTKRibbonControls();
    // The collection of the ribbon bar that makes it.
    explicit CUTKRibbonControls(CUTKRibbonBar* bar);

    void Copy(CUTKControls* source, BOOL recursive = FALSE) override;
    BOOL ShouldSerializeControl(CUTKControl* control) override;
    void OnControlRemoved(CUTKControl* control) override;
    BOOL IsRemoveVetoed(CUTKControl* control) override;

    // The ribbon bar the collection belongs to (null before it is parented to one).
    CUTKRibbonBar* GetRibbonBar() const;

private:
    CUTKRibbonBar* m_bar = nullptr;  // the bar that made the collection, not owned
};
