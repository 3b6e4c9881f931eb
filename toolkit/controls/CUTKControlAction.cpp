// CUTKControlAction: binding of controls to the shared state of one command id, and the
// caption change that reaches every bound control.
#include "toolkit/controls/CUTKControlAction.h"

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlActions.h"

// Actions keep a list of raw control pointers and push changes through it. A text setter compares
// the new value with the stored one, announces the change, stores it and announces it again; a
// caption also asks for a new layout. AddControl and RemoveControl edit the list and the control's
// own fields but leave the control's pointer to the action alone; only DetachAll clears that
// pointer here, as a fallback.
IMPLEMENT_DYNAMIC(CUTKControlAction, CCmdTarget)

CUTKControlAction::CUTKControlAction(CUTKControlActions* owner) : m_owner(owner) {}

CUTKControlAction::~CUTKControlAction()
{
    // Bound controls must never keep a pointer to a freed action.
    DetachAll();
    // Released after the unbinding, so the attached object still exists while the controls let go.
    m_attached.Reset();
}

void CUTKControlAction::SetAttachedObject(CCmdTarget* object)
{
    if (object == m_attached) {
        return;
    }
    m_attached = object;
    RequestRelayout();
}

BOOL CUTKControlAction::GetEnabled() const
{
    // The stored m_enabled is not touched, so the real state shows again once customisation ends.
    // Without an owner or a bars site the stored value is the answer.
    IUTKControlBarsSite* bars = m_owner ? m_owner->GetBarsSite() : nullptr;
    if (bars && bars->IsCustomizeMode()) {
        return TRUE;
    }
    return m_enabled;
}

CString CUTKControlAction::GetCaption() const
{
    return m_caption.IsEmpty() ? m_tooltip : m_caption;
}

void CUTKControlAction::SetCaption(LPCWSTR caption)
{
    CString text(caption ? caption : L"");
    // "Save\tCtrl+S" has its tab at 4 and is stored as "Save". Cutting before the comparison means
    // that setting it over an existing "Save" notifies nobody.
    const int tab = text.Find(L'\t');
    if (tab >= 0) {
        text.Truncate(tab);
    }
    if (text == m_caption) {
        return;
    }
    // Controls hear this while m_caption still holds the old text and NotifyChanged when it holds
    // the new one, so the store must stay between the two calls.
    NotifyChanging(kPropertyCaption);
    m_caption = text;
    NotifyChanged(kPropertyCaption);
    RequestRelayout();
}

void CUTKControlAction::SetEditHint(LPCWSTR hint)
{
    const CString text(hint ? hint : L"");
    if (text == m_editHint) {
        return;
    }
    NotifyChanging(kPropertyEditHint);
    m_editHint = text;
    NotifyChanged(kPropertyEditHint);
}

INT_PTR CUTKControlAction::AddControl(CUTKControl* control)
{
    if (!control) {
        return -1;
    }
    // Binding twice is harmless: the existing position is returned and the control's fields stay
    // as they are.
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        if (m_controls[i] == control) {
            return i;
        }
    }
    const INT_PTR position = m_controls.Add(control);
    // -1 is neither TRUE nor FALSE and marks a state the control does not set itself;
    // RemoveControl puts definite values back.
    control->m_enabled = -1;
    control->m_checked = -1;
    control->m_id = m_id;
    // The action's texts show through what the control no longer holds itself.
    control->m_caption.Empty();
    control->m_tooltipText.Empty();
    control->m_descriptionText.Empty();
    control->m_category.Empty();
    control->m_shortcutText.Empty();
    control->m_keyboardTip.Empty();
    return position;
}

void CUTKControlAction::RemoveControl(CUTKControl* control)
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        if (m_controls[i] == control) {
            m_controls.RemoveAt(i);
            control->m_enabled = TRUE;
            control->m_checked = FALSE;
            return;
        }
    }
}

CUTKControl* CUTKControlAction::GetControl(int index) const
{
    if (index < 0 || index >= m_controls.GetSize()) {
        return nullptr;
    }
    return m_controls[index];
}

void CUTKControlAction::NotifyChanging(int property)
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        m_controls[i]->OnActionChanging(property);
    }
}

void CUTKControlAction::NotifyChanged(int property)
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        m_controls[i]->OnActionChanged(property);
    }
}

void CUTKControlAction::RequestRelayout()
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        m_controls[i]->RequestParentRelayout();
    }
}

void CUTKControlAction::DetachAll()
{
    // SetAction(nullptr) is expected to shrink the list, so the loop takes the first entry each
    // time instead of advancing an index past shifted ones.
    while (m_controls.GetSize() > 0) {
        CUTKControl* control = m_controls[0];
        control->SetAction(nullptr);
        // A SetAction override that did not unbind must not stall the loop.
        if (m_controls.GetSize() > 0 && m_controls[0] == control) {
            RemoveControl(control);
            control->m_action = nullptr;
        }
    }
}
