// CUTKRibbonQuickAccessControls: the quick access toolbar's list, mirrored into the ribbon bar's
// collection right after the system button.
#include "toolkit/ribbon/CUTKRibbonQuickAccessControls.h"

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/CUTKRibbonBar.h"

// Keeps the quick access controls as a CUTKControls list, leaving addition, removal and index
// upkeep to that base class. The bar is found through the list's parent, and the result is null
// when that parent is not a ribbon bar.
IMPLEMENT_DYNCREATE(CUTKRibbonQuickAccessControls, CUTKControls)

CUTKRibbonQuickAccessControls::CUTKRibbonQuickAccessControls() = default;

CUTKRibbonBar* CUTKRibbonQuickAccessControls::GetRibbonBar() const
{
    return dynamic_cast<CUTKRibbonBar*>(GetParent());
}

void CUTKRibbonQuickAccessControls::Remove(CUTKControl* control) { CUTKControls::Remove(control); }

void CUTKRibbonQuickAccessControls::OnControlAdded(CUTKControl* control)
{
    CUTKControls::OnControlAdded(control);
}

void CUTKRibbonQuickAccessControls::OnControlRemoved(CUTKControl* control)
{
    CUTKControls::OnControlRemoved(control);
}

void CUTKRibbonQuickAccessControls::RefreshIndexes() { CUTKControls::RefreshIndexes(); }

int CUTKRibbonQuickAccessControls::IndexOf(const CUTKControl* control) const
{
    // Compares pointers, not ids, so a copy of a listed control does not match. The search runs
    // from the end, so the highest index would win if a control were listed twice, and -1 means
    // absent.
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (GetAt(i) == control) {
            return i;
        }
    }
    return -1;
}

CUTKControl* CUTKRibbonQuickAccessControls::FindDuplicate(const CUTKControl*) const
{
    return nullptr;
}

void CUTKRibbonQuickAccessControls::Detach(CUTKControl*) {}
