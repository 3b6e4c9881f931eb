// The combo box's saved state, copies, clones and comparison.
#include "toolkit/controls/CUTKControlComboBox.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"

#include <utility>

// Saves and loads the combo's settings, and copies, clones and compares combos. Loading and
// copying set the editable state through SetDropDown, so that the edit object is created or
// deleted along with the flag. Copying and restoring a bar list can both replace the drop-down, so
// each notes and holds the old popup, lets the base class work, then has AdoptPopup move the link
// to this combo from the old popup to the new one.
void CUTKControlComboBox::DoPropExchange(CUTKPropExchange* px)
{
    CUTKControlPopup::DoPropExchange(px);
    if (px == nullptr) {
        return;
    }
    // The schema gates apply to saving as well as loading. Schema 16, for example, includes the
    // hint and icon values but not EditStyle, which starts at 17; a value left out keeps what the
    // member already holds.
    const int schema = static_cast<int>(px->m_nSchema);
    // The saved default of "DropDown" is 1 while a new combo starts with 0: an editable combo
    // writes nothing, and a combo loaded without the value is editable.
    BOOL dropDown = m_dropDown;
    (void)ExchangeBoolProp(px, L"DropDown", dropDown, TRUE);
    (void)ExchangeIntPropDefault(px, L"Width", m_width, 0);
    (void)ExchangeIntPropDefault(px, L"ComboStyle", m_comboStyle, 0);
    if (schema > 8) {
        (void)ExchangeStringPropDefault(px, L"EditHint", m_editHint, L"");
        (void)ExchangeIntPropDefault(px, L"ShellAutoCompleteFlags", m_shellAutoCompleteFlags, 0);
        (void)ExchangeBoolProp(px, L"AutoComplete", m_autoComplete, FALSE);
        (void)ExchangeIntPropDefault(px, L"EditIconId", m_editIconId, 0);
        (void)ExchangeIntPropDefault(px, L"DropDownItemCount", m_dropDownItemCount,
                                     kDefaultDropDownItemCount);
    }
    if (schema > 16) {
        (void)ExchangeIntPropDefault(px, L"EditStyle", m_editStyle, 0);
    }
    if (schema > 34) {
        (void)ExchangeIntPropDefault(px, L"TextLimit", m_textLimit, 0);
    }
    if (px->IsLoading()) {
        SetDropDown(dropDown);
        EnableShellAutoComplete(m_shellAutoCompleteFlags);
    }
}

BOOL CUTKControlComboBox::Compare(CUTKControl* other)
{
    // Only the type is added to the base comparison; text, selection and combo style play no part
    // in this step.
    return CUTKControlPopup::Compare(other) && dynamic_cast<CUTKControlComboBox*>(other) != nullptr;
}

void CUTKControlComboBox::Copy(CUTKControl* source, BOOL recursive)
{
    // A source that is no combo, or is this object itself, skips the combo's own fields, but the
    // base copy still runs.
    auto* combo = dynamic_cast<CUTKControlComboBox*>(source);
    if (combo != nullptr && combo != this) {
        m_editStyle = combo->m_editStyle;
        m_comboStyle = combo->m_comboStyle;
        SetEditText(combo->GetEditText());
        m_editHint = combo->m_editHint;
        SetDropDown(combo->m_pEdit != nullptr);
        m_autoComplete = combo->m_autoComplete;
        EnableShellAutoComplete(combo->m_shellAutoCompleteFlags);
        m_editIconId = combo->m_editIconId;
        m_dropDownItemCount = combo->m_dropDownItemCount;
        m_textLimit = combo->m_textLimit;
    }
    IUTKComboPopup* old = GetComboPopupSite();
    // The hold must be taken before the base copy, which may drop the last other reference to the
    // old popup while AdoptPopup still has to call it.
    CUTKRef<CWnd> oldHold(old != nullptr ? GetCommandBarSite()->GetSiteWnd() : nullptr);
    CUTKControlPopup::Copy(source, recursive);
    AdoptPopup(old, std::move(oldHold));
    if (combo != nullptr && combo != this) {
        // The choice too: a copy of a list-only box shows what the source shows. Set quietly,
        // as a copy is no choice of the user's.
        m_selectionWithoutList = combo->GetCurSel();
        // This must follow the base copy, because only then is the popup the one that stays.
        // Without a popup the index is still kept in m_selectionWithoutList.
        if (IUTKComboPopup* popup = GetComboPopupSite()) {
            popup->SetCurSel(m_selectionWithoutList);
        }
    }
}

void CUTKControlComboBox::RestoreCommandBarList(CUTKCommandBarList* list)
{
    IUTKComboPopup* old = GetComboPopupSite();
    CUTKRef<CWnd> oldHold(old != nullptr ? GetCommandBarSite()->GetSiteWnd() : nullptr);
    CUTKControlPopup::RestoreCommandBarList(list);
    AdoptPopup(old, std::move(oldHold));
}

void CUTKControlComboBox::AdoptPopup(IUTKComboPopup* old, CUTKRef<CWnd> oldHold)
{
    // old comes held, so that it can be told to let go here.
    IUTKComboPopup* popup = GetComboPopupSite();
    // Also true when there was no popup before and there is none now. When the popup stayed the
    // same, its owner and window links are left alone.
    const bool kept = popup == old;
    if (old != nullptr) {
        if (!kept && old->GetOwnerCombo() == this) {
            old->SetOwnerCombo(nullptr);
        }
        // The old popup may be destroyed here, so old must not be dereferenced after this line.
        oldHold.Reset();
    }
    if (popup == nullptr || kept) {
        return;
    }
    // A popup that already names an owner keeps it.
    if (popup->GetOwnerCombo() == nullptr) {
        popup->SetOwnerCombo(this);
    }
    CWnd* popupWnd = GetCommandBarSite()->GetSiteWnd();
    CWnd* site = m_parent != nullptr ? m_parent->GetSite() : nullptr;
    // For a window without WS_CHILD, GWLP_HWNDPARENT sets the owner, which keeps the popup above
    // the bar's window. A child window is skipped, and both windows must already exist.
    if (popupWnd->GetSafeHwnd() != nullptr && site != nullptr && site->GetSafeHwnd() != nullptr &&
        (popupWnd->GetStyle() & WS_CHILD) == 0) {
        ::SetWindowLongPtrW(popupWnd->GetSafeHwnd(), GWLP_HWNDPARENT,
                            reinterpret_cast<LONG_PTR>(site->GetSafeHwnd()));
    }
}

CUTKControl* CUTKControlComboBox::Clone(BOOL recursive)
{
    // All state goes through Copy, so a field added there reaches clones too. A derived class
    // needs its own override, or its clone is a plain combo.
    auto* clone = new CUTKControlComboBox();
    clone->Copy(this, recursive);
    return clone;
}
