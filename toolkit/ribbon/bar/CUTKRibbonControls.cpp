// CUTKRibbonControls: the hooks that keep the ribbon's groups, system button and quick-access
// list in step with the bar's one collection, and that keep the ribbon's own parts (tab strip,
// quick-access popups, scroll buttons, group buttons) through a removal of everything.
#include "toolkit/ribbon/bar/CUTKRibbonControls.h"

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"

IMPLEMENT_DYNCREATE(CUTKRibbonControls, CUTKControls)

CUTKRibbonControls::CUTKRibbonControls() = default;

CUTKRibbonControls::CUTKRibbonControls(CUTKRibbonBar* bar) : m_bar(bar) {}

CUTKRibbonBar* CUTKRibbonControls::GetRibbonBar() const
{
    // Only while the collection is its maker's: a collection made by run-time class has none.
    const IUTKControlSite* parent = GetParentSite();
    return m_bar != nullptr && parent == m_bar ? m_bar : nullptr;
}

void CUTKRibbonControls::Copy(CUTKControls* source, BOOL recursive)
{
    if (source == nullptr || source == this) {
        return;
    }
    RemoveAll();
    // The source's own parts (its system button, quick access, strip) are the source's to tell.
    for (int i = 0; i < source->GetCount(); ++i) {
        CUTKControl* control = source->GetAt(i);
        if (source->ShouldSerializeControl(control)) {
            AddClone(control, -1, recursive);
        }
    }
}

BOOL CUTKRibbonControls::ShouldSerializeControl(CUTKControl* control)
{
    if (control == nullptr || control->IsTemporary() || control->GetControlGroup() != nullptr) {
        return FALSE;
    }
    if (CUTKRibbonBar* bar = GetRibbonBar()) {
        if (control == bar->GetSystemButton() || bar->IsQuickAccessControl(control) ||
            bar->IsRibbonPart(control)) {
            return FALSE;
        }
    }
    return TRUE;
}

void CUTKRibbonControls::OnControlRemoved(CUTKControl* control)
{
    if (CUTKRibbonBar* bar = GetRibbonBar()) {
        bar->OnBarControlRemoved(control);
    }
    CUTKControls::OnControlRemoved(control);
}

BOOL CUTKRibbonControls::IsRemoveVetoed(CUTKControl* control)
{
    CUTKRibbonBar* bar = GetRibbonBar();
    return bar != nullptr && bar->IsRibbonPart(control);
}
