// The combo box: its list popup and edit object, the edit text and hint with and without a
// window, the selection, placement of the edit window over the text area, visibility and
// enabling.
#include "toolkit/controls/CUTKControlComboBox.h"

#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/ControlTextEntry.h"
#include "toolkit/controls/EditFieldPlacement.h"
#include "toolkit/themes/CUTKPaintManager.h"

// A combo box here joins a list popup, held as the control's command bar, with an edit object that
// SetDropDown creates and deletes. Selection calls go to the popup; a change is copied quietly
// into the field, and then the site is notified. Text and hint work is passed to ControlTextEntry,
// placement and the edit window's life to EditFieldPlacement, both working on this control.
// Changes in measured widths or theme only set m_relayout.
IMPLEMENT_SERIAL(CUTKControlComboBox, CUTKControlPopup, kUtkControlSchema)

CUTKControlComboBox::CUTKControlComboBox(BOOL itemIcons)
{
    m_controlType = utkControlComboBox;
    m_width = kDefaultWidth;
    // The control keeps the one reference the new bar comes with.
    AttachCommandBar(UTKTextFieldBars().CreateComboList(this, itemIcons));
}

CUTKControlComboBox::~CUTKControlComboBox()
{
    // The popup can outlive this control if something else holds a reference, so its back pointer
    // must go. A popup that already names another combo keeps that owner.
    if (IUTKComboPopup* popup = GetComboPopupSite();
        popup != nullptr && popup->GetOwnerCombo() == this) {
        popup->SetOwnerCombo(nullptr);
    }
    if (m_pEdit != nullptr) {
        // The owner is cleared first because DestroyWindow sends messages synchronously, and those
        // must not reach a control that is half destroyed.
        m_pEdit->SetOwner(nullptr);
        if (m_pEdit->GetSafeHwnd() != nullptr) {
            m_pEdit->DestroyWindow();
        }
        delete m_pEdit;
        m_pEdit = nullptr;
    }
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
}

// ---- popups ----

CUTKControlComboBoxPopupBar* CUTKControlComboBox::GetComboPopup() const
{
    return UTKControlServices().ComboPopupOf(m_commandBar.Get());
}

CUTKControlComboBoxList* CUTKControlComboBox::GetListPopup() const
{
    return UTKControlServices().ComboListOf(m_commandBar.Get());
}

IUTKComboPopup* CUTKControlComboBox::GetComboPopupSite() const
{
    // Null covers two cases, no command bar and a bar that is no combo popup. Callers answer both
    // with a neutral value: -1 from AddString, 0 from GetCount, the stored index from GetCurSel.
    IUTKControlSite* bar = GetCommandBarSite();
    return bar != nullptr ? bar->AsComboPopup() : nullptr;
}

int CUTKControlComboBox::AddString(LPCWSTR text)
{
    IUTKComboPopup* popup = GetComboPopupSite();
    return popup != nullptr ? popup->AddString(text) : -1;
}

int CUTKControlComboBox::GetCount() const
{
    IUTKComboPopup* popup = GetComboPopupSite();
    return popup != nullptr ? popup->GetCount() : 0;
}

void CUTKControlComboBox::ResetContent()
{
    if (IUTKComboPopup* popup = GetComboPopupSite()) {
        popup->ResetContent();
    }
}

// ---- selection ----

int CUTKControlComboBox::GetCurSel() const
{
    if (IUTKComboPopup* popup = GetComboPopupSite()) {
        return popup->GetCurSel();
    }
    return m_selectionWithoutList;
}

void CUTKControlComboBox::SetCurSel(int index)
{
    IUTKComboPopup* popup = GetComboPopupSite();
    const int current = popup != nullptr ? popup->GetCurSel() : m_selectionWithoutList;
    // Both indexes must match before the call is skipped. If the popup already stands at 2 while
    // the stored index is 0, SetCurSel(2) still updates the field and notifies; a second
    // SetCurSel(2) does nothing.
    if (current == index && m_selectionWithoutList == index) {
        return;
    }
    m_selectionWithoutList = index;
    // The popup must be moved before OnSelChanged, which reads the new text from it.
    if (popup != nullptr) {
        popup->SetCurSel(index);
    }
    OnSelChanged();
}

CString CUTKControlComboBox::GetListText() const
{
    IUTKComboPopup* popup = GetComboPopupSite();
    const int selection = popup != nullptr ? popup->GetCurSel() : -1;
    CString text;
    // Without a popup the selection is -1, so this test also guards the pointer. No selection
    // gives an empty text.
    if (selection >= 0) {
        popup->GetText(selection, text);
    }
    return text;
}

CString CUTKControlComboBox::GetText() const
{
    return GetListText();
}

void CUTKControlComboBox::OnSelChanged()
{
    // Writing the list text into the field is no typing: no completion, no synchronisation.
    m_selChanging = TRUE;
    // With no selection this empties the field. The text is written and the flag cleared before
    // the notification, so a handler finds the new text in place and its own edits are not taken
    // for part of the selection change.
    SetEditTextQuiet(GetListText());
    m_selChanging = FALSE;
    RedrawParent(TRUE);
    NotifySite(kUtkNotifyComboSelChange);
}

// ---- text and hint ----

HWND CUTKControlComboBox::GetEditHwnd() const
{
    return ControlTextEntry::Window(*this);
}

void CUTKControlComboBox::RefreshStaleText() const
{
    ControlTextEntry::RefreshStaleText(*this);
}

CString CUTKControlComboBox::GetEditText() const
{
    return ControlTextEntry::GetEditText(*this);
}

void CUTKControlComboBox::SetEditText(LPCWSTR text)
{
    ControlTextEntry::SetEditText(*this, text);
}

void CUTKControlComboBox::SetEditTextQuiet(LPCWSTR text)
{
    ControlTextEntry::SetTextQuiet(*this, text);
}

CString CUTKControlComboBox::GetEditHint() const
{
    return ControlTextEntry::GetEditHint(*this);
}

BOOL CUTKControlComboBox::IsHintShown() const
{
    return ControlTextEntry::IsHintShown(*this);
}

void CUTKControlComboBox::SetEditHint(LPCWSTR hint)
{
    ControlTextEntry::SetEditHint(*this, hint);
}

void CUTKControlComboBox::SetDropDown(BOOL dropDown)
{
    m_dropDown = dropDown ? TRUE : FALSE;
    if (m_dropDown) {
        // Calling again with TRUE keeps the existing edit object.
        if (m_pEdit == nullptr) {
            m_pEdit = CreateEditWindow();
            if (m_pEdit != nullptr) {
                m_pEdit->SetOwner(this);
            }
        }
        return;
    }
    if (m_pEdit != nullptr) {
        // The window goes first, while m_pEdit is still set, because the helper works through this
        // control. The object survives that call and is deleted separately below.
        DestroyEditWindow();
        m_pEdit->SetOwner(nullptr);
        delete m_pEdit;
        m_pEdit = nullptr;
    }
}

void CUTKControlComboBox::EnableShellAutoComplete(int flags)
{
    ControlTextEntry::EnableShellAutoComplete(*this, flags);
}

// ---- geometry ----

BOOL CUTKControlComboBox::IsCaptionVisible() const
{
    // In a popup bar the caption counts as visible even when empty. In other bars an empty caption
    // is never visible, and otherwise the button style or m_comboStyle 1 decides.
    if (m_parent != nullptr && m_parent->GetType() == utkBarTypePopup) {
        return TRUE;
    }
    if (GetCaption().IsEmpty()) {
        return FALSE;
    }
    const int style = GetStyle();
    if (style == utkButtonCaption || style == utkButtonIconAndCaption ||
        style == utkButtonIconAndCaptionBelow) {
        return TRUE;
    }
    return m_comboStyle == 1;
}

CSize CUTKControlComboBox::GetSize(CDC* pDC)
{
    // The base call must come first: it triggers the measuring that fills the paint manager's last
    // widths. They have to be read straight afterwards, before another field is measured.
    const CSize size = CUTKControl::GetSize(pDC);
    // The theme measures the label and the drop-down button while it measures the field.
    if (CUTKPaintManager* paint = GetPaintManager()) {
        // If the label grows from 40 to 55, both widths are copied and a new layout is marked;
        // equal values leave m_relayout alone.
        if (paint->m_nLastFieldLabelWidth != m_labelWidth ||
            paint->m_nLastFieldDropDownWidth != m_dropDownButtonWidth) {
            m_labelWidth = paint->m_nLastFieldLabelWidth;
            m_dropDownButtonWidth = paint->m_nLastFieldDropDownWidth;
            m_relayout = TRUE;
        }
    }
    return size;
}

void CUTKControlComboBox::SetLabelWidth(int width)
{
    if (width != m_labelWidth) {
        m_labelWidth = width;
        m_relayout = TRUE;
    }
}

void CUTKControlComboBox::DeflateEditRect(CRect& rc)
{
    ControlTextEntry::DeflateEditRect(*this, rc);
}

void CUTKControlComboBox::GetEditCharFormat(CHARFORMAT2W& format)
{
    ControlTextEntry::GetEditCharFormat(*this, format);
}

CUTKControlComboBoxEditCtrl* CUTKControlComboBox::CreateEditWindow()
{
    return new CUTKControlComboBoxEditCtrl();
}

int CUTKControlComboBox::GetCustomizeMinWidth() const
{
    // A label of 40 and a drop-down button of 17 give 62.
    return m_labelWidth + m_dropDownButtonWidth + 5;
}

void CUTKControlComboBox::OnThemeChanged()
{
    m_relayout = TRUE;
}

// ---- placement and the window's life ----

void CUTKControlComboBox::DestroyEditWindow() { EditFieldPlacement::DestroyWindow(*this); }

// The last argument follows the measured button, 17 giving 20, so it is only current after GetSize
// has run. The result of Place is deliberately ignored.
void CUTKControlComboBox::SetRect(CRect rcControl)
{
    (void)EditFieldPlacement::Place(*this, rcControl, m_dropDownButtonWidth + 3);
}

void CUTKControlComboBox::UpdateWindowVisibility()
{
    EditFieldPlacement::UpdateWindowVisibility(*this);
}

void CUTKControlComboBox::SetHideFlags(DWORD hideFlags)
{
    EditFieldPlacement::SetHideFlags(*this, hideFlags);
}

void CUTKControlComboBox::OnCalcDynamicSize(DWORD layoutFlags)
{
    EditFieldPlacement::FollowDocking(*this, layoutFlags);
}

void CUTKControlComboBox::OnRemoved()
{
    // Text entry finishes before the base class handles the removal.
    ControlTextEntry::OnRemoved(*this);
    CUTKControl::OnRemoved();
}

void CUTKControlComboBox::SetParent(IUTKControlSite* parent)
{
    IUTKControlSite* bar = parent;
    if (bar != m_parent && bar != nullptr) {
        // The list is a top-level window: its owner is the new bar's site.
        IUTKControlSite* list = GetListPopup() != nullptr ? GetCommandBarSite() : nullptr;
        HWND listWnd = list != nullptr ? list->GetSiteHwnd() : nullptr;
        CWnd* site = bar->GetSite();
        // Windows destroys an owned window together with its owner, so a list left with the old
        // bar's site would disappear with it. All the windows must exist; otherwise the owner is
        // left unchanged.
        if (listWnd != nullptr && site != nullptr && site->GetSafeHwnd() != nullptr) {
            ::SetWindowLongPtrW(listWnd, GWLP_HWNDPARENT,
                                reinterpret_cast<LONG_PTR>(site->GetSafeHwnd()));
        }
    }
    // Runs before m_parent is overwritten, so the clean-up still sees the old bar. Only the window
    // is destroyed; the edit object stays for a later parent.
    if (bar == nullptr) {
        DestroyEditWindow();
    }
    m_parent = bar;
}

void CUTKControlComboBox::SetEnabled(BOOL enabled)
{
    ControlTextEntry::SetEnabled(*this, enabled);
}

BOOL CUTKControlComboBox::SetSelected(int selected)
{
    const BOOL changed = CUTKControlPopup::SetSelected(selected);
    // Focus is dropped only when the selection has really been lost, not when it was already none.
    // The character format below is applied on every call, changed or not.
    if (changed && selected == utkSelectedNone) {
        SetFocused(FALSE);
    }
    ControlTextEntry::ApplyCharFormat(*this);
    return changed;
}

// ---- action notices ----

void CUTKControlComboBox::OnActionChanged(int property)
{
    // The base class handles the notice first, then the text entry. An edit hint set on the action
    // arrives with code 4, first through OnActionChanging with the old hint still stored, then
    // here with the new one.
    CUTKControlPopup::OnActionChanged(property);
    ControlTextEntry::OnActionChanged(*this, property);
}

void CUTKControlComboBox::OnActionChanging(int property)
{
    CUTKControlPopup::OnActionChanging(property);
    ControlTextEntry::OnActionChanging(*this, property);
}
