// CUTKRibbonGroupOption: the group's dialog-launcher button.
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"

#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupPainter.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"

// Paints the button through the ribbon's group painter while it sits in the group it was built
// for, and through the base control button everywhere else.
IMPLEMENT_SERIAL(CUTKRibbonGroupOption, CUTKControlButton, kUtkControlSchema)

CUTKRibbonGroupOption::CUTKRibbonGroupOption() { m_flags = utkFlagNoMovable; }

CUTKRibbonGroupOption::CUTKRibbonGroupOption(CUTKRibbonGroup* group) : CUTKRibbonGroupOption()
{
    m_group = group;
}

void CUTKRibbonGroupOption::Draw(CDC* pDC)
{
    // Inside its group the ribbon draws the launcher; a copy elsewhere is a plain button.
    IUTKRibbonGroupPainter* painter = RibbonPopupPainter::GroupPainter(GetPaintManager());
    if (painter != nullptr && m_group != nullptr && CUTKRibbonGroup::FromControl(this) == m_group) {
        painter->DrawGroupOptionButton(pDC, this, TRUE);
        return;
    }
    CUTKControlButton::Draw(pDC);
}

CUTKControl* CUTKRibbonGroupOption::Clone(BOOL recursive)
{
    // The default constructor leaves m_group null and this class adds no Copy of its own, so Draw
    // takes the plain button path for a clone.
    auto* clone = new CUTKRibbonGroupOption();
    clone->Copy(this, recursive);
    return clone;
}
