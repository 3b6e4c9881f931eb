// CUTKRibbonGroupControlPopup: the collapsed group's button: its visibility follows the group it
// shows, a copy in another ribbon shows that ribbon's group of the same id, and opening it
// shows the group's controls in a popup bar.
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupPainter.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"

// Implements the button that stands for a ribbon group and opens its controls in a popup bar built
// at the moment of opening. It holds two borrowed pointers: the group that made it, which calls
// DetachGroup when destroyed, and the group it shows, which governs visibility and the popup's
// content. Copy changes the shown group alone, sharing the source's or looking up the id in
// another ribbon. Size and face come from the ribbon's group painter if the paint manager has one,
// otherwise from the base popup control.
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

void CUTKRibbonGroupControlPopup::DetachGroup()
{
    // The comparison must come before m_group is cleared, or the shown pointer would stay on a
    // group that is being destroyed. A button that shows a different group keeps it.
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
    // Reads the group's own flag instead of its IsVisible, so a copy outside the tab does not
    // vanish when another tab is selected. With no shown group the base's answer stands.
    return m_shownGroup == nullptr || m_shownGroup->IsGroupVisibleFlag();
}

BOOL CUTKRibbonGroupControlPopup::IsCustomPopupFace() const
{
    return TRUE;
}

CSize CUTKRibbonGroupControlPopup::GetSize(CDC* pDC)
{
    if (IUTKRibbonGroupPainter* painter = RibbonPopupPainter::GroupPainter(GetPaintManager())) {
        // Draw makes the same painter call with TRUE, so measuring and drawing share one routine.
        return painter->DrawGroupPopupButton(pDC, this, FALSE);
    }
    return CUTKControlPopup::GetSize(pDC);
}

void CUTKRibbonGroupControlPopup::Draw(CDC* pDC)
{
    if (IUTKRibbonGroupPainter* painter = RibbonPopupPainter::GroupPainter(GetPaintManager())) {
        painter->DrawGroupPopupButton(pDC, this, TRUE);
        return;
    }
    CUTKControlPopup::Draw(pDC);
}

void CUTKRibbonGroupControlPopup::OnKeyboardActivate()
{
    // No popup bar exists before the opening makes one, so the plain popup rule (open only
    // with a bar) would run the button as a command instead.
    if (m_parent != nullptr) {
        m_parent->SetPopuped(m_index, TRUE);
        return;
    }
    CUTKControlPopup::OnKeyboardActivate();
}

void CUTKRibbonGroupControlPopup::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControlPopup::Copy(source, recursive);
    auto* from = dynamic_cast<CUTKRibbonGroupControlPopup*>(source);
    if (from == nullptr) {
        return;
    }
    IUTKRibbonGroupsSite* ribbon = GetRibbonBar();
    // With both buttons in bars of different ribbons, the target ribbon's group of this id is
    // taken, or null if there is none. If either button has no parent, or the ribbon is the same,
    // both show the same group.
    if (m_parent != nullptr && from->m_parent != nullptr && from->GetRibbonBar() != ribbon) {
        m_shownGroup = FindRibbonGroup(ribbon, GetID());
    } else {
        m_shownGroup = from->m_shownGroup;
    }
}

BOOL CUTKRibbonGroupControlPopup::SetPopuped(BOOL popuped)
{
    CUTKCommandBar* parent = CUTKCommandBar::FromSite(GetParentSite());
    // A popup is built just for an opening under a parent bar that has a window; closing goes
    // straight to the base.
    if (popuped && parent != nullptr && parent->GetSafeHwnd() != nullptr) {
        // A new popup each time: the group shows its controls as they are now.
        CUTKCommandBars* bars = parent->GetCommandBars();
        CUTKPopupToolBar* popup = nullptr;
        if (m_shownGroup != nullptr) {
            popup = new CUTKRibbonGroupPopupToolBar(m_shownGroup);
            popup->SetCommandBars(bars);
            popup->SetCustomizable(FALSE);
        } else {
            popup = CUTKPopupToolBar::CreatePopupToolBar(bars);
        }
        AttachCommandBar(popup);
    }
    return CUTKControlPopup::SetPopuped(popuped);
}

void CUTKRibbonGroupControlPopup::RestoreCommandBarList(CUTKCommandBarList*) {}

void CUTKRibbonGroupControlPopup::GenerateCommandBarList(DWORD&, CUTKCommandBarList*,
                                                         UTK_COMMANDBARS_PROPEXCHANGE_PARAM*)
{
}

CUTKControl* CUTKRibbonGroupControlPopup::Clone(BOOL recursive)
{
    // The clone's m_group stays null, since Copy sets just the shown group: it belongs to no group
    // even while it shows one. The caller takes over the new object.
    auto* clone = new CUTKRibbonGroupControlPopup();
    clone->Copy(this, recursive);
    return clone;
}

IUTKRibbonGroupsSite* CUTKRibbonGroupControlPopup::GetRibbonBar() const
{
    CUTKCommandBar* parent = CUTKCommandBar::FromSite(GetParentSite());
    return parent != nullptr ? parent->GetRibbonGroupsSite() : nullptr;
}

CUTKRibbonGroup* CUTKRibbonGroupControlPopup::FindRibbonGroup(IUTKRibbonGroupsSite* ribbon, int id)
{
    return ribbon != nullptr ? ribbon->FindGroup(id) : nullptr;
}
