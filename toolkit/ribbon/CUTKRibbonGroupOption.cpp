// CUTKRibbonGroupOption: the group's dialog-launcher button.
#include "toolkit/ribbon/CUTKRibbonGroupOption.h"

// A group's option button, fixed in place by utkFlagNoMovable and told its group at construction.
IMPLEMENT_SERIAL(CUTKRibbonGroupOption, CUTKControlButton, kUtkControlSchema)

CUTKRibbonGroupOption::CUTKRibbonGroupOption() { m_flags = utkFlagNoMovable; }

CUTKRibbonGroupOption::CUTKRibbonGroupOption(CUTKRibbonGroup* group) : CUTKRibbonGroupOption()
{
    m_group = group;
}

void CUTKRibbonGroupOption::Draw(CDC* pDC) { CUTKControlButton::Draw(pDC); }

CUTKControl* CUTKRibbonGroupOption::Clone(BOOL recursive)
{
    // The clone starts from the default constructor, which is given no group.
    auto* clone = new CUTKRibbonGroupOption();
    clone->Copy(this, recursive);
    return clone;
}
