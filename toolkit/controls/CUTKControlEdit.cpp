// The edit control: its text and hint with and without a window, placement of the window over
// the control, visibility, enabling, saved state, copying and the field's colours.
#include "toolkit/controls/CUTKControlEdit.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/CUTKControlEditCtrl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/EditFieldPlacement.h"
#include "toolkit/themes/CUTKPaintManager.h"

IMPLEMENT_SERIAL(CUTKControlEdit, CUTKControl, kUtkControlSchema)

namespace {

constexpr int kColorWindowText = 8;
constexpr int kColorGrayText = 17;
// Action property codes a field reacts to.
constexpr int kActionEnabled = 0;
constexpr int kActionVisible = 2;
constexpr int kActionEditHint = 4;

} // namespace

CUTKControlEdit::CUTKControlEdit()
{
    m_controlType = utkControlEdit;
    m_width = 100;
}

CUTKControlEdit::~CUTKControlEdit()
{
    if (m_pEdit != nullptr) {
        m_pEdit->SetOwner(nullptr);
        delete m_pEdit;
        m_pEdit = nullptr;
    }
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
}

// ---- text and hint ----

void CUTKControlEdit::RefreshStaleText() const
{
    if (m_textStale && m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr) {
        m_text = m_pEdit->GetText();
        m_textStale = FALSE;
    }
}

CString CUTKControlEdit::GetEditText() const
{
    RefreshStaleText();
    const CString hint = GetEditHint();
    if (!hint.IsEmpty() && m_text == hint) {
        return CString();
    }
    return m_text;
}

void CUTKControlEdit::SetEditText(LPCWSTR text)
{
    CString value = text != nullptr ? text : L"";
    if (value.IsEmpty()) {
        value = GetEditHint();
    }
    m_text = value;
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr && m_pEdit->GetText() != value) {
        m_pEdit->SetTextQuiet(value);
        m_pEdit->ApplyCharFormat();
    }
    m_textStale = FALSE;
}

CString CUTKControlEdit::GetEditHint() const
{
    if (!m_editHint.IsEmpty()) {
        return m_editHint;
    }
    // An action without a hint leaves the field blank: its other texts are never shown here.
    return m_action != nullptr ? m_action->GetEditHint() : CString();
}

BOOL CUTKControlEdit::IsHintShown() const
{
    RefreshStaleText();
    const CString hint = GetEditHint();
    return !hint.IsEmpty() && m_text == hint;
}

void CUTKControlEdit::SetEditHint(LPCWSTR hint)
{
    const CString oldHint = GetEditHint();
    RefreshStaleText();
    if (!oldHint.IsEmpty() && m_text == oldHint) {
        // Emptied as it is: SetEditText would put the action's hint there.
        m_text.Empty();
        if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr) {
            m_pEdit->SetTextQuiet(L"");
        }
        m_textStale = FALSE;
    }
    m_editHint = hint != nullptr ? hint : L"";
    if (GetEditText().IsEmpty() && !GetEditHint().IsEmpty()) {
        SetEditText(L"");
    }
}

void CUTKControlEdit::SetReadOnly(BOOL readOnly)
{
    m_readOnly = readOnly;
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr) {
        m_pEdit->SetReadOnly(readOnly);
    }
}

void CUTKControlEdit::EnableShellAutoComplete(int flags)
{
    m_shellAutoCompleteFlags = flags;
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
    if (m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr || flags == 0) {
        return;
    }
    m_pAutoComplete = new CUTKControlComboBoxAutoCompleteWnd();
    if (FAILED(m_pAutoComplete->Bind(m_pEdit->GetSafeHwnd(), static_cast<DWORD>(flags)))) {
        delete m_pAutoComplete;
        m_pAutoComplete = nullptr;
    }
}

// ---- geometry and drawing ----

CRect CUTKControlEdit::GetSpinButtonsRect() const
{
    if (!m_showSpinButtons) {
        return CRect(0, 0, 0, 0);
    }
    return CRect(m_rcControl.right - 18, m_rcControl.top + 1, m_rcControl.right - 1,
                 m_rcControl.bottom - 1);
}

BOOL CUTKControlEdit::IsImageVisible() const
{
    const BOOL hasIcon = GetImage(0) != nullptr;
    if (m_parent != nullptr && m_parent->GetType() == utkBarTypePopup) {
        return hasIcon;
    }
    const int style = GetStyle();
    return (style == utkButtonIcon || style == utkButtonIconAndCaption) && hasIcon;
}

BOOL CUTKControlEdit::IsCaptionVisible() const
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
    return m_hasLabel;
}

void CUTKControlEdit::SetLabelWidth(int width)
{
    if (width != m_labelWidth) {
        m_labelWidth = width;
        m_relayout = TRUE;
    }
}

CSize CUTKControlEdit::GetSize(CDC* pDC)
{
    const CSize size = CUTKControl::GetSize(pDC);
    // The theme measures the label while it measures the field; the window goes right of it.
    if (CUTKPaintManager* paint = GetPaintManager()) {
        SetLabelWidth(paint->m_nLastFieldLabelWidth);
    }
    return size;
}

void CUTKControlEdit::DrawEditIcon(CDC* pDC, CRect rc)
{
    if (m_editIconId <= 0 || pDC == nullptr) {
        return;
    }
    CUTKImageManager* images = GetImageManager();
    CUTKImageManagerIcon* icon =
        images != nullptr ? images->GetImage(static_cast<UINT>(m_editIconId), 0) : nullptr;
    if (icon == nullptr) {
        return;
    }
    const CSize extent = icon->GetExtent();
    const CPoint pt(rc.left, (rc.top + rc.bottom) / 2 - extent.cy / 2);
    icon->DrawImage(pDC, pt, GetEnabled() ? icon->GetIcon() : icon->GetDisabledIcon(), extent);
}

void CUTKControlEdit::DeflateEditRect(CRect& rc)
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

void CUTKControlEdit::GetEditCharFormat(CHARFORMAT2W& format)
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

// ---- placement and the window's life ----

void CUTKControlEdit::DestroyEditWindow() { EditFieldPlacement::DestroyWindow(*this); }

CUTKControlEditCtrl* CUTKControlEdit::EditObjectToPlace()
{
    if (m_pEdit == nullptr) {
        m_pEdit = CreateEditWindow();
        if (m_pEdit != nullptr) {
            m_pEdit->SetOwner(this);
        }
    }
    return m_pEdit;
}

void CUTKControlEdit::SetRect(CRect rcControl)
{
    if (EditFieldPlacement::Place(*this, rcControl, m_showSpinButtons ? 20 : 3)) {
        m_pEdit->SetReadOnly(m_readOnly);
    }
}

void CUTKControlEdit::UpdateWindowVisibility()
{
    EditFieldPlacement::UpdateWindowVisibility(*this);
}

void CUTKControlEdit::SetHideFlags(DWORD hideFlags)
{
    EditFieldPlacement::SetHideFlags(*this, hideFlags);
}

void CUTKControlEdit::OnCalcDynamicSize(DWORD layoutFlags)
{
    EditFieldPlacement::FollowDocking(*this, layoutFlags);
}

void CUTKControlEdit::OnRemoved()
{
    UpdateWindowVisibility();
    if (m_controls == nullptr) {
        DestroyEditWindow();
    }
    CUTKControl::OnRemoved();
}

void CUTKControlEdit::SetParent(CUTKCommandBar* parent)
{
    m_parent = parent;
    if (parent == nullptr) {
        DestroyEditWindow();
    }
}

void CUTKControlEdit::SetEnabled(BOOL enabled)
{
    m_enabled = enabled;
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr) {
        m_pEdit->EnableWindow(GetEnabled());
        m_pEdit->ApplyCharFormat();
    }
    RedrawParent(TRUE);
}

BOOL CUTKControlEdit::SetSelected(int selected)
{
    const BOOL changed = CUTKControl::SetSelected(selected);
    if (changed && selected == utkSelectedNone) {
        SetFocused(FALSE);
    }
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr) {
        m_pEdit->ApplyCharFormat();
    }
    return changed;
}

BOOL CUTKControlEdit::HasChildWindow() const
{
    return m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr;
}

int CUTKControlEdit::GetCustomizeMinWidth() const { return m_labelWidth + 10; }

void CUTKControlEdit::OnThemeChanged() { m_relayout = TRUE; }

CUTKControlEditCtrl* CUTKControlEdit::CreateEditWindow() { return new CUTKControlEditCtrl(); }

// ---- action notices ----

void CUTKControlEdit::OnActionChanged(int property)
{
    CUTKControl::OnActionChanged(property);
    if (property == kActionVisible) {
        UpdateWindowVisibility();
    } else if (property == kActionEnabled) {
        if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr) {
            m_pEdit->EnableWindow(GetEnabled());
            m_pEdit->ApplyCharFormat();
        }
    } else if (property == kActionEditHint) {
        if (GetEditText().IsEmpty()) {
            SetEditText(L"");
        }
    }
}

void CUTKControlEdit::OnActionChanging(int property)
{
    CUTKControl::OnActionChanging(property);
    if (property == kActionEditHint && IsHintShown()) {
        m_text.Empty();
        if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr) {
            m_pEdit->SetTextQuiet(L"");
        }
        m_textStale = FALSE;
    }
}

// ---- saved state and copies ----

void CUTKControlEdit::DoPropExchange(CUTKPropExchange* px)
{
    CUTKControl::DoPropExchange(px);
    if (px == nullptr) {
        return;
    }
    const int schema = static_cast<int>(px->m_nSchema);
    if (schema > 5) {
        (void)ExchangeBoolProp(px, L"HasLabel", m_hasLabel, FALSE);
        (void)ExchangeIntPropDefault(px, L"Width", m_width, 0);
    }
    if (schema > 7) {
        (void)ExchangeBoolProp(px, L"ReadOnly", m_readOnly, FALSE);
    }
    if (schema > 8) {
        (void)ExchangeStringPropDefault(px, L"EditHint", m_editHint, L"");
        (void)ExchangeIntPropDefault(px, L"ShellAutoCompleteFlags", m_shellAutoCompleteFlags, 0);
    }
    if (schema > 16) {
        (void)ExchangeIntPropDefault(px, L"EditStyle", m_editStyle, 0);
    }
    if (schema > 18) {
        (void)ExchangeBoolProp(px, L"ShowSpinButtons", m_showSpinButtons, FALSE);
    }
    if (schema > 34) {
        (void)ExchangeIntPropDefault(px, L"TextLimit", m_textLimit, 0);
    }
    if (px->IsLoading()) {
        EnableShellAutoComplete(m_shellAutoCompleteFlags);
    }
}

BOOL CUTKControlEdit::Compare(CUTKControl* other)
{
    return CUTKControl::Compare(other) && dynamic_cast<CUTKControlEdit*>(other) != nullptr;
}

void CUTKControlEdit::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControl::Copy(source, recursive);
    auto* edit = dynamic_cast<CUTKControlEdit*>(source);
    if (edit == nullptr || edit == this) {
        return;
    }
    m_editStyle = edit->m_editStyle;
    SetEditText(edit->GetEditText());
    m_hasLabel = edit->m_hasLabel;
    SetReadOnly(edit->m_readOnly);
    SetEditHint(edit->m_editHint);
    EnableShellAutoComplete(edit->m_shellAutoCompleteFlags);
    m_showSpinButtons = edit->m_showSpinButtons;
    m_textLimit = edit->m_textLimit;
}

CUTKControl* CUTKControlEdit::Clone(BOOL recursive)
{
    auto* clone = new CUTKControlEdit();
    clone->Copy(this, recursive);
    return clone;
}
