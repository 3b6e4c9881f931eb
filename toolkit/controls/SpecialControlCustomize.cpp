// Customisation-mode clicks of the static special controls.
#include "toolkit/controls/SpecialControlCustomize.h"


// Asks the control's parent bar for customisation mode and, in that mode, uses up keyboard and
// mouse clicks alike, even when no drag starts; a control without a bar counts as outside it.
BOOL SpecialControlCustomize::IsCustomizeMode(const CUTKControl* control)
{
    IUTKControlSite* bar = control != nullptr ? control->GetParentSite() : nullptr;
    return bar != nullptr && bar->IsCustomizeMode();
}

BOOL SpecialControlCustomize::OnClick(CUTKControl* control, BOOL keyboard, CPoint point)
{
    if (!IsCustomizeMode(control))
        return FALSE;
    if (!keyboard && control->IsCustomizeMovable())
        control->CustomizeStartDrag(point);
    return TRUE;
}
