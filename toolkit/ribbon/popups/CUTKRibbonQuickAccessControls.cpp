// CUTKRibbonQuickAccessControls: the quick access toolbar's list, mirrored into the ribbon bar's
// collection right after the system button. The list and the bar's collection each hold one
// reference to a control; a control leaving either one leaves both.
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/ribbon/site/RibbonIds.h"

IMPLEMENT_DYNCREATE(CUTKRibbonQuickAccessControls, CUTKControls)

CUTKRibbonQuickAccessControls::CUTKRibbonQuickAccessControls() = default;

CUTKRibbonSite* CUTKRibbonQuickAccessControls::GetRibbonBar() const
{
    CUTKCommandBar* bar = CUTKCommandBar::FromSite(GetParentSite());
    return bar != nullptr ? bar->GetRibbonSite() : nullptr;
}

void CUTKRibbonQuickAccessControls::Remove(CUTKControl* control)
{
    const int index = IndexOf(control);
    if (index < 0) {
        return;
    }
    // The list's reference keeps the control through the bar's removal, then goes.
    const CUTKRef<CUTKControl> held = TakeAt(index);
    OnControlRemoved(control);
}

void CUTKRibbonQuickAccessControls::Detach(CUTKControl* control)
{
    const int index = IndexOf(control);
    if (index < 0) {
        return;
    }
    // The list's reference goes once the list is whole again.
    const CUTKRef<CUTKControl> held = TakeAt(index);
}

void CUTKRibbonQuickAccessControls::OnControlAdded(CUTKControl* control)
{
    // The list's parent site is its ribbon: the controls go into that bar's collection.
    CUTKRibbonSite* bar = GetRibbonBar();
    CUTKControls* barControls = bar != nullptr ? GetParentSite()->GetControls() : nullptr;
    if (barControls == nullptr) {
        control->SetParent(GetParentSite());
        return;
    }
    int index = IndexOf(control);
    if (bar->GetSystemButton() != nullptr) {
        ++index;
    }
    // The bar's collection holds a reference of its own.
    barControls->InsertAt(UTKHoldRef(control), index);
}

void CUTKRibbonQuickAccessControls::OnControlRemoved(CUTKControl* control)
{
    CUTKControls* barControls =
        GetRibbonBar() != nullptr ? GetParentSite()->GetControls() : nullptr;
    if (barControls != nullptr && control->GetControls() == barControls) {
        barControls->Remove(control);
    }
}

void CUTKRibbonQuickAccessControls::RefreshIndexes()
{
    // Index and collection are those of the bar's collection; only the parent follows.
    for (int i = 0; i < GetCount(); ++i) {
        GetAt(i)->SetParent(GetParentSite());
    }
}

int CUTKRibbonQuickAccessControls::IndexOf(const CUTKControl* control) const
{
    if (control == nullptr) {
        return -1;
    }
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (GetAt(i) == control) {
            return i;
        }
    }
    return -1;
}

CUTKControl* CUTKRibbonQuickAccessControls::FindDuplicate(const CUTKControl* control) const
{
    if (control == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < GetCount(); ++i) {
        CUTKControl* candidate = GetAt(i);
        if (candidate->GetID() == control->GetID() && candidate->GetType() == control->GetType() &&
            candidate->IsVisible(kRibbonHideNoRoom) &&
            candidate->GetRuntimeClass() == control->GetRuntimeClass()) {
            return candidate;
        }
    }
    return nullptr;
}
