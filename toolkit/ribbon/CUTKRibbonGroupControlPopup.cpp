// CUTKRibbonGroupControlPopup: the collapsed group's button and the popup it opens.
#include "toolkit/ribbon/CUTKRibbonGroupControlPopup.h"

IMPLEMENT_SERIAL(CUTKRibbonGroupControlPopup, CUTKControlPopup, kUtkControlSchema)

CUTKRibbonGroupControlPopup::CUTKRibbonGroupControlPopup()
{
    m_controlType = utkControlButtonPopup;
    m_flags = utkFlagNoUpdate | utkFlagNoMovable;
    m_reducedStyle = utkButtonIconAndCaptionBelow;
}

CUTKRibbonGroupControlPopup::CUTKRibbonGroupControlPopup(CUTKRibbonGroup* group)
    : CUTKRibbonGroupControlPopup()
{
    m_group = group;
    m_shownGroup = group;
}

BOOL CUTKRibbonGroupControlPopup::IsVisible(DWORD skipHideFlags) const
{
    return CUTKControlPopup::IsVisible(skipHideFlags);
}

CSize CUTKRibbonGroupControlPopup::GetSize(CDC* pDC) { return CUTKControlPopup::GetSize(pDC); }
void CUTKRibbonGroupControlPopup::Draw(CDC* pDC) { CUTKControlPopup::Draw(pDC); }

void CUTKRibbonGroupControlPopup::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControlPopup::Copy(source, recursive);
}

BOOL CUTKRibbonGroupControlPopup::SetPopuped(BOOL popuped)
{
    return CUTKControlPopup::SetPopuped(popuped);
}

CUTKControl* CUTKRibbonGroupControlPopup::Clone(BOOL recursive)
{
    auto* clone = new CUTKRibbonGroupControlPopup();
    clone->Copy(this, recursive);
    return clone;
}

CUTKRibbonBar* CUTKRibbonGroupControlPopup::GetRibbonBar() const { return nullptr; }
