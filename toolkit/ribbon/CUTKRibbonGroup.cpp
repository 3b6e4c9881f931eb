// CUTKRibbonGroup: construction, its controls and buttons in the bar, copy and state exchange.
#include "toolkit/ribbon/CUTKRibbonGroup.h"

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/GroupReduction.h"

// Keeps one ribbon group's settings and holds a reference to each of its two buttons, the option
// button and the button for the collapsed state, from construction to destruction. Controls carry
// a link back to their group: MarkControl writes it and FromControl asks a control for its group.
// The setters only store their value and start no layout or redraw themselves.
IMPLEMENT_DYNCREATE(CUTKRibbonGroup, CCmdTarget)

CUTKRibbonGroup::CUTKRibbonGroup()
{
    // Both buttons receive this while the group is still being constructed. That works because
    // their constructors only store the pointer; they must not call back into the group at this
    // point.
    m_optionButton = new CUTKRibbonGroupOption(this);
    m_popupButton = new CUTKRibbonGroupControlPopup(this);
}

CUTKRibbonGroup::~CUTKRibbonGroup()
{
    RemoveAll();
    // The group's own references to its two buttons, taken at construction.
    m_optionButton->InternalRelease();
    // InternalRelease rather than delete, because the buttons are reference counted: one that is
    // still held elsewhere outlives this call and goes only with its last reference.
    m_popupButton->InternalRelease();
}

CUTKRibbonGroup* CUTKRibbonGroup::FromControl(const CUTKControl* control)
{
    // A null control is allowed and gives a null group, so callers can pass the result of a failed
    // lookup straight in.
    return control != nullptr ? control->GetRibbonGroup() : nullptr;
}

void CUTKRibbonGroup::MarkControl(CUTKControl* control, CUTKRibbonGroup* group)
{
    // Overwrites whatever link the control had, and a null group clears it. The control itself
    // must not be null.
    control->m_ribbonGroup = group;
}

CUTKControl* CUTKRibbonGroup::GetAt(int index) const
{
    // Any index outside 0 to GetCount() - 1 gives null instead of reading past the vector.
    return index >= 0 && index < GetCount() ? m_controls[static_cast<size_t>(index)] : nullptr;
}

void CUTKRibbonGroup::SetRect(CRect rc) { m_rect = rc; }
void CUTKRibbonGroup::Copy(CUTKRibbonGroup*) {}
void CUTKRibbonGroup::Draw(CDC*, CRect) {}
void CUTKRibbonGroup::DoPropExchange(CUTKPropExchange*) {}
void CUTKRibbonGroup::ArrangeInRow(CDC*) {}
void CUTKRibbonGroup::OnAdded() {}
void CUTKRibbonGroup::OnRemoved() {}
int CUTKRibbonGroup::GetCaptionWidth(CDC*) { return 0; }
void CUTKRibbonGroup::BeginLayout(CDC*) {}
void CUTKRibbonGroup::EndLayout() { m_layout.reset(); }
int CUTKRibbonGroup::CalcWidth(CDC*) { return 0; }
BOOL CUTKRibbonGroup::ReduceSize(int, int) { return FALSE; }
BOOL CUTKRibbonGroup::ExpandSize(int) { return FALSE; }
void CUTKRibbonGroup::Reposition(int, int, int) {}

// CCmdTarget tries this object's own message map, so the command is not routed on to controls or a
// tab from here.
BOOL CUTKRibbonGroup::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                               AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CUTKRibbonTab* CUTKRibbonGroup::GetTab() const { return nullptr; }
BOOL CUTKRibbonGroup::IsVisible() const { return m_visible; }
BOOL CUTKRibbonGroup::IsHighlighted() const { return FALSE; }
// Collapsing hides the button without touching m_showOptionButton, so the earlier choice applies
// again once the group is expanded.
BOOL CUTKRibbonGroup::IsOptionButtonVisible() const { return m_showOptionButton && !m_collapsed; }
CRect CUTKRibbonGroup::GetCaptionRect() const { return m_rect; }
int CUTKRibbonGroup::IndexOf(const CUTKControl*) const { return -1; }
CUTKControl* CUTKRibbonGroup::InsertClone(CUTKControl*, int, BOOL) { return nullptr; }
CUTKControl* CUTKRibbonGroup::Add(int, int, LPCWSTR, int, BOOL) { return nullptr; }
CUTKControl* CUTKRibbonGroup::AddControl(CUTKControl*, int) { return nullptr; }
void CUTKRibbonGroup::Remove(CUTKControl*) {}
void CUTKRibbonGroup::RemoveAt(int) {}
void CUTKRibbonGroup::RemoveAll() {}
void CUTKRibbonGroup::SetCaption(LPCWSTR caption) { m_caption = caption; }
void CUTKRibbonGroup::SetID(int id) { m_id = id; }
void CUTKRibbonGroup::ShowOptionButton(BOOL show) { m_showOptionButton = show; }
void CUTKRibbonGroup::SetVisible(BOOL visible) { m_visible = visible; }
void CUTKRibbonGroup::SetControlsGrouping(BOOL grouping) { m_controlsGrouping = grouping; }
void CUTKRibbonGroup::SetControlsCentering(BOOL centering) { m_controlsCentering = centering; }
int CUTKRibbonGroup::GetOptionIndex() const { return -1; }
