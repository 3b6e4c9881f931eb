// CUTKRibbonQuickAccessControls: the quick access toolbar's own ordered list. Each of its
// controls is also in the ribbon bar's collection, right after the system button, in the same
// order; the list is what the user customises and what the bar's state stores.
#pragma once

#include "toolkit/controls/CUTKControls.h"

class CUTKRibbonSite;

class CUTKRibbonQuickAccessControls : public CUTKControls {
    DECLARE_DYNCREATE(CUTKRibbonQuickAccessControls)

public:
    CUTKRibbonQuickAccessControls();

    // Takes the control out of the list (and so out of the bar's collection).
    void Remove(CUTKControl* control) override;
    void OnControlAdded(CUTKControl* control) override;
    void OnControlRemoved(CUTKControl* control) override;
    // The controls' parent becomes the ribbon bar; their index and collection stay the bar's.
    void RefreshIndexes() override;

    // The control's place in the list (searched from the end), -1 when absent.
    int IndexOf(const CUTKControl* control) const;
    // The first control with the same id, type and class, visible when "no room" is ignored.
    CUTKControl* FindDuplicate(const CUTKControl* control) const;
    // Whether the list holds the control itself.
    BOOL Contains(const CUTKControl* control) const { return IndexOf(control) >= 0; }
    // Takes a control out of the list only, as the bar's collection already let it go.
    void Detach(CUTKControl* control);

    CUTKRibbonSite* GetRibbonBar() const;

private:
    // While set, the bar's collection is not touched (the bar is removing the control itself).
    BOOL m_bDetaching = FALSE;
};
