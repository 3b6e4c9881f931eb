// The combo box: its list popup and edit object, the edit text and hint with and without a
// window, the selection, placement of the edit window over the text area, visibility and
// enabling.
#include "toolkit/controls/CUTKControlComboBox.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"
#include "toolkit/controls/CUTKControlComboBoxList.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/EditFieldPlacement.h"
#include "toolkit/themes/CUTKPaintManager.h"

IMPLEMENT_SERIAL(CUTKControlComboBox, CUTKControlPopup, kUtkControlSchema)

namespace {

constexpr int kColorWindowText = 8;
constexpr int kColorGrayText = 17;
constexpr int kActionEnabled = 0;
constexpr int kActionVisible = 2;
constexpr int kActionEditHint = 4;

} // namespace

CUTKControlComboBox::CUTKControlComboBox(BOOL itemIcons)
{
    m_controlType = utkControlComboBox;
    m_width = kDefaultWidth;
    auto* list = new CUTKControlComboBoxList();
    list->SetItemIcons(itemIcons);
    list->SetOwnerCombo(this);
    // The control keeps the one reference the new bar comes with.
    AttachCommandBar(list);
    list->CreateListWindow();
}

CUTKControlComboBox::~CUTKControlComboBox()
{
    if (auto* popup = GetComboPopup(); popup != nullptr && popup->GetOwnerCombo() == this) {
        popup->SetOwnerCombo(nullptr);
    }
    if (m_pEdit != nullptr) {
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
    return dynamic_cast<CUTKControlComboBoxPopupBar*>(m_commandBar.Get());
}

CUTKControlComboBoxList* CUTKControlComboBox::GetListPopup() const
{
    return dynamic_cast<CUTKControlComboBoxList*>(m_commandBar.Get());
}

int CUTKControlComboBox::AddString(LPCWSTR text)
{
    CUTKControlComboBoxList* list = GetListPopup();
    return list != nullptr ? list->AddString(text) : -1;
}

int CUTKControlComboBox::GetCount() const
{
    CUTKControlComboBoxList* list = GetListPopup();
    return list != nullptr ? list->GetCount() : 0;
}

void CUTKControlComboBox::ResetContent()
{
    if (CUTKControlComboBoxList* list = GetListPopup()) {
        list->ResetContent();
    }
}

// ---- selection ----

int CUTKControlComboBox::GetCurSel() const
{
    if (CUTKControlComboBoxPopupBar* popup = GetComboPopup()) {
        return popup->GetCurSel();
    }
    return m_selectionWithoutList;
}

void CUTKControlComboBox::SetCurSel(int index)
{
    CUTKControlComboBoxPopupBar* popup = GetComboPopup();
    const int current = popup != nullptr ? popup->GetCurSel() : m_selectionWithoutList;
    if (current == index && m_selectionWithoutList == index) {
        return;
    }
    m_selectionWithoutList = index;
    if (popup != nullptr) {
        popup->SetCurSel(index);
    }
    OnSelChanged();
}

CString CUTKControlComboBox::GetListText() const
{
    CUTKControlComboBoxPopupBar* popup = GetComboPopup();
    const int selection = popup != nullptr ? popup->GetCurSel() : -1;
    CString text;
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
    SetEditTextQuiet(GetListText());
    m_selChanging = FALSE;
    RedrawParent(TRUE);
    NotifySite(kUtkNotifyComboSelChange);
}

// ---- text and hint ----

HWND CUTKControlComboBox::GetEditHwnd() const
{
    return m_pEdit != nullptr ? m_pEdit->GetSafeHwnd() : nullptr;
}

void CUTKControlComboBox::RefreshStaleText() const
{
    if (m_textStale && GetEditHwnd() != nullptr) {
        m_text = m_pEdit->GetText();
        m_textStale = FALSE;
    }
}

CString CUTKControlComboBox::GetEditText() const
{
    RefreshStaleText();
    const CString hint = GetEditHint();
    if (!hint.IsEmpty() && m_text == hint) {
        return CString();
    }
    return m_text;
}

void CUTKControlComboBox::SetEditText(LPCWSTR text)
{
    CString value = text != nullptr ? text : L"";
    if (value.IsEmpty()) {
        value = GetEditHint();
    }
    SetEditTextQuiet(value);
}

void CUTKControlComboBox::SetEditTextQuiet(LPCWSTR text)
{
    const CString value = text != nullptr ? text : L"";
    m_text = value;
    if (GetEditHwnd() != nullptr && m_pEdit->GetText() != value) {
        m_pEdit->SetTextQuiet(value);
        m_pEdit->ApplyCharFormat();
    }
    m_textStale = FALSE;
}

CString CUTKControlComboBox::GetEditHint() const
{
    if (!m_editHint.IsEmpty()) {
        return m_editHint;
    }
    // An action without a hint leaves the field blank: its other texts are never shown here.
    return m_action != nullptr ? m_action->GetEditHint() : CString();
}

BOOL CUTKControlComboBox::IsHintShown() const
{
    RefreshStaleText();
    const CString hint = GetEditHint();
    return !hint.IsEmpty() && m_text == hint;
}

void CUTKControlComboBox::SetEditHint(LPCWSTR hint)
{
    const CString oldHint = GetEditHint();
    RefreshStaleText();
    if (!oldHint.IsEmpty() && m_text == oldHint) {
        // Emptied as it is: SetEditText would put the action's hint there.
        SetEditTextQuiet(L"");
    }
    m_editHint = hint != nullptr ? hint : L"";
    if (m_dropDown && GetEditText().IsEmpty() && !GetEditHint().IsEmpty()) {
        SetEditText(L"");
    }
}

void CUTKControlComboBox::SetDropDown(BOOL dropDown)
{
    m_dropDown = dropDown ? TRUE : FALSE;
    if (m_dropDown) {
        if (m_pEdit == nullptr) {
            m_pEdit = CreateEditWindow();
            if (m_pEdit != nullptr) {
                m_pEdit->SetOwner(this);
            }
        }
        return;
    }
    if (m_pEdit != nullptr) {
        DestroyEditWindow();
        m_pEdit->SetOwner(nullptr);
        delete m_pEdit;
        m_pEdit = nullptr;
    }
}

void CUTKControlComboBox::EnableShellAutoComplete(int flags)
{
    m_shellAutoCompleteFlags = flags;
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
    if (GetEditHwnd() == nullptr || flags == 0) {
        return;
    }
    m_pAutoComplete = new CUTKControlComboBoxAutoCompleteWnd();
    if (FAILED(m_pAutoComplete->Bind(GetEditHwnd(), static_cast<DWORD>(flags)))) {
        delete m_pAutoComplete;
        m_pAutoComplete = nullptr;
    }
}

// ---- geometry ----

BOOL CUTKControlComboBox::IsCaptionVisible() const
{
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
    const CSize size = CUTKControl::GetSize(pDC);
    // The theme measures the label and the drop-down button while it measures the field.
    if (CUTKPaintManager* paint = GetPaintManager()) {
        if (paint->m_nLastFieldLabelWidth != m_labelWidth ||
            paint->m_nLastFieldDropDownWidth != m_dropDownButtonWidth) {
            m_labelWidth = paint->m_nLastFieldLabelWidth;
            m_dropDownButtonWidth = paint->m_nLastFieldDropDownWidth;
            m_relayout = TRUE;
        }
    }
    return size;
}

void CUTKControlComboBox::DeflateEditRect(CRect& rc)
{
    if (m_editIconId <= 0) {
        return;
    }
    CUTKImageManager* images = GetImageManager();
    CUTKImageManagerIcon* icon =
        images != nullptr ? images->GetImage(static_cast<UINT>(m_editIconId), 0) : nullptr;
    if (icon != nullptr) {
        rc.left += icon->GetExtent().cx + 2;
    }
}

void CUTKControlComboBox::GetEditCharFormat(CHARFORMAT2W& format)
{
    format = CHARFORMAT2W{};
    format.cbSize = sizeof(CHARFORMAT2W);
    format.dwMask = CFM_COLOR | CFM_BACKCOLOR;
    const BOOL normal = GetEnabled() && !IsHintShown();
    format.crTextColor = GetColorManager()->GetColor(normal ? kColorWindowText : kColorGrayText);
    CUTKPaintManager* paint = GetPaintManager();
    format.crBackColor = paint != nullptr ? paint->GetControlEditBackColor(this)
                                          : ::GetSysColor(COLOR_WINDOW);
}

CUTKControlComboBoxEditCtrl* CUTKControlComboBox::CreateEditWindow()
{
    return new CUTKControlComboBoxEditCtrl();
}

int CUTKControlComboBox::GetCustomizeMinWidth() const
{
    return m_labelWidth + m_dropDownButtonWidth + 5;
}

void CUTKControlComboBox::OnThemeChanged()
{
    m_relayout = TRUE;
}

// ---- placement and the window's life ----

void CUTKControlComboBox::DestroyEditWindow() { EditFieldPlacement::DestroyWindow(*this); }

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
    UpdateWindowVisibility();
    if (m_controls == nullptr) {
        DestroyEditWindow();
    }
    CUTKControl::OnRemoved();
}

void CUTKControlComboBox::SetParent(CUTKCommandBar* parent)
{
    if (parent != m_parent && parent != nullptr) {
        // The list is a top-level window: its owner is the new bar's site.
        CUTKControlComboBoxList* list = GetListPopup();
        CWnd* site = parent->GetSite();
        if (list != nullptr && list->GetSafeHwnd() != nullptr && site != nullptr &&
            site->GetSafeHwnd() != nullptr) {
            ::SetWindowLongPtrW(list->GetSafeHwnd(), GWLP_HWNDPARENT,
                                reinterpret_cast<LONG_PTR>(site->GetSafeHwnd()));
        }
    }
    if (parent == nullptr) {
        DestroyEditWindow();
    }
    m_parent = parent;
}

void CUTKControlComboBox::SetEnabled(BOOL enabled)
{
    m_enabled = enabled;
    if (GetEditHwnd() != nullptr) {
        m_pEdit->EnableWindow(GetEnabled());
        m_pEdit->ApplyCharFormat();
    }
    RedrawParent(TRUE);
}

BOOL CUTKControlComboBox::SetSelected(int selected)
{
    const BOOL changed = CUTKControlPopup::SetSelected(selected);
    if (changed && selected == utkSelectedNone) {
        SetFocused(FALSE);
    }
    if (GetEditHwnd() != nullptr) {
        m_pEdit->ApplyCharFormat();
    }
    return changed;
}

// ---- action notices ----

void CUTKControlComboBox::OnActionChanged(int property)
{
    CUTKControlPopup::OnActionChanged(property);
    if (property == kActionVisible) {
        UpdateWindowVisibility();
    } else if (property == kActionEnabled) {
        if (GetEditHwnd() != nullptr) {
            m_pEdit->EnableWindow(GetEnabled());
            m_pEdit->ApplyCharFormat();
        }
    } else if (property == kActionEditHint) {
        if (GetEditText().IsEmpty()) {
            SetEditText(L"");
        }
    }
}

void CUTKControlComboBox::OnActionChanging(int property)
{
    CUTKControlPopup::OnActionChanging(property);
    if (property == kActionEditHint && IsHintShown()) {
        SetEditTextQuiet(L"");
    }
}
