// CUTKRibbonControls: the hooks that keep the ribbon's groups, system button and quick-access
// list in step with the bar's one collection.
#include "toolkit/ribbon/CUTKRibbonControls.h"

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/CUTKRibbonBar.h"

IMPLEMENT_DYNCREATE(CUTKRibbonControls, CUTKControls)

CUTKRibbonControls::CUTKRibbonControls() = default;

CUTKRibbonBar* CUTKRibbonControls::GetRibbonBar() const
{
    return dynamic_cast<CUTKRibbonBar*>(GetParent());
}

void CUTKRibbonControls::Copy(CUTKControls* source, BOOL recursive)
{
    CUTKControls::Copy(source, recursive);
}

BOOL CUTKRibbonControls::ShouldSerializeControl(CUTKControl* control)
{
    return CUTKControls::ShouldSerializeControl(control);
}

void CUTKRibbonControls::OnControlRemoved(CUTKControl* control)
{
    CUTKControls::OnControlRemoved(control);
}

BOOL CUTKRibbonControls::IsRemoveVetoed(CUTKControl* control)
{
    return CUTKControls::IsRemoveVetoed(control);
}
