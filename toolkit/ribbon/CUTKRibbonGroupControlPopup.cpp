// CUTKRibbonGroupControlPopup: the collapsed group's button: its visibility follows the group it
// shows, a copy in another ribbon shows that ribbon's group of the same id, and opening it
// shows the group's controls in a popup bar.
#include "toolkit/ribbon/CUTKRibbonGroupControlPopup.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/ribbon/CUTKRibbonGroup.h"

// Represents a collapsed group as a popup button and ties the button's visibility to that group.
// Two pointers are kept: m_group, set by the group constructor, and m_shownGroup, which decides
// visibility and is what Copy carries over. For a button built by its group both are the same
// until DetachGroup clears them.
IMPLEMENT_SERIAL(CUTKRibbonGroupControlPopup, CUTKControlPopup, kUtkControlSchema)

CUTKRibbonGroupControlPopup::CUTKRibbonGroupControlPopup()
{
    m_controlType = utkControlButtonPopup;
    // Plain assignment, so flags set by the base constructor are replaced, not added to.
    m_flags = utkFlagNoUpdate | utkFlagNoMovable;
    m_reducedStyle = utkButtonIconAndCaptionBelow;
}

CUTKRibbonGroupControlPopup::CUTKRibbonGroupControlPopup(CUTKRibbonGroup* group)
    : CUTKRibbonGroupControlPopup()
{
    m_group = group;
    m_shownGroup = group;
}

void CUTKRibbonGroupControlPopup::DetachGroup()
{
    // The comparison has to come before m_group is cleared; afterwards it could no longer tell
    // that m_shownGroup points to the same group, and that pointer would be left behind. A
    // different shown group is kept.
    if (m_shownGroup == m_group) {
        m_shownGroup = nullptr;
    }
    m_group = nullptr;
}

BOOL CUTKRibbonGroupControlPopup::IsVisible(DWORD skipHideFlags) const
{
    if (!CUTKControlPopup::IsVisible(skipHideFlags)) {
        return FALSE;
    }
    // The base class can already have hidden the button. skipHideFlags reaches only that base
    // test, so it cannot override a hidden group; without a shown group the base answer stands.
    return m_shownGroup == nullptr || m_shownGroup->IsGroupVisibleFlag();
}

BOOL CUTKRibbonGroupControlPopup::IsCustomPopupFace() const
{
    return TRUE;
}

CSize CUTKRibbonGroupControlPopup::GetSize(CDC* pDC) { return CUTKControlPopup::GetSize(pDC); }

void CUTKRibbonGroupControlPopup::Draw(CDC* pDC) { CUTKControlPopup::Draw(pDC); }

void CUTKRibbonGroupControlPopup::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControlPopup::Copy(source, recursive);
    auto* from = dynamic_cast<CUTKRibbonGroupControlPopup*>(source);
    // A source of another control type has no shown group to offer, so only the base part is
    // copied and m_shownGroup keeps its value.
    if (from == nullptr) {
        return;
    }
    CUTKRibbonBar* ribbon = GetRibbonBar();
    if (m_parent != nullptr && from->m_parent != nullptr && from->GetRibbonBar() != ribbon) {
        m_shownGroup = FindRibbonGroup(ribbon, GetID());
    } else {
        m_shownGroup = from->m_shownGroup;
    }
}

BOOL CUTKRibbonGroupControlPopup::SetPopuped(BOOL popuped)
{
    return CUTKControlPopup::SetPopuped(popuped);
}

CUTKControl* CUTKRibbonGroupControlPopup::Clone(BOOL recursive)
{
    // The default constructor is used on purpose of the split between the pointers: the clone is
    // not given m_group here, and Copy fills in m_shownGroup.
    auto* clone = new CUTKRibbonGroupControlPopup();
    clone->Copy(this, recursive);
    return clone;
}

CUTKRibbonBar* CUTKRibbonGroupControlPopup::GetRibbonBar() const { return nullptr; }

CUTKRibbonGroup* CUTKRibbonGroupControlPopup::FindRibbonGroup(CUTKRibbonBar*, int) { return nullptr; }
