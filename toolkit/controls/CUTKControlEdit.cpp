// The edit control: its text and hint with and without a window, placement of the window over
// the control, visibility, enabling, saved state, copying and the field's colours.
#include "toolkit/controls/CUTKControlEdit.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/CUTKControlEditCtrl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/ControlTextEntry.h"
#include "toolkit/controls/EditFieldPlacement.h"
#include "toolkit/themes/CUTKPaintManager.h"

// Keeps a text field's settings on the control itself and hands most work on text, hint and window
// to ControlTextEntry and EditFieldPlacement, passing the control as argument. The edit window
// object is made on the first request in EditObjectToPlace and belongs to the control until its
// destructor. Settings such as read-only are stored whether or not a window exists and are applied
// to it when there is one. Size, selection and parent changes decide when the window is placed,
// loses the focus or goes away, while DoPropExchange and Copy carry the settings to storage and to
// other controls.
IMPLEMENT_SERIAL(CUTKControlEdit, CUTKControl, kUtkControlSchema)

CUTKControlEdit::CUTKControlEdit()
{
    m_controlType = utkControlEdit;
    m_width = 100;
}

CUTKControlEdit::~CUTKControlEdit()
{
    // The owner link is cut before the delete, so nothing the window does while it goes down can
    // call back into a control whose destructor is already running.
    if (m_pEdit != nullptr) {
        m_pEdit->SetOwner(nullptr);
        delete m_pEdit;
        m_pEdit = nullptr;
    }
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
}

// ---- text and hint ----

void CUTKControlEdit::RefreshStaleText() const { ControlTextEntry::RefreshStaleText(*this); }

CString CUTKControlEdit::GetEditText() const { return ControlTextEntry::GetEditText(*this); }

void CUTKControlEdit::SetEditText(LPCWSTR text) { ControlTextEntry::SetEditText(*this, text); }

CString CUTKControlEdit::GetEditHint() const { return ControlTextEntry::GetEditHint(*this); }

BOOL CUTKControlEdit::IsHintShown() const { return ControlTextEntry::IsHintShown(*this); }

void CUTKControlEdit::SetEditHint(LPCWSTR hint) { ControlTextEntry::SetEditHint(*this, hint); }

void CUTKControlEdit::SetReadOnly(BOOL readOnly)
{
    // The flag is kept even without a window; SetRect hands it over again after a successful
    // placement, so a window made later still becomes read-only.
    m_readOnly = readOnly;
    if (ControlTextEntry::Window(*this) != nullptr) {
        m_pEdit->SetReadOnly(readOnly);
    }
}

void CUTKControlEdit::EnableShellAutoComplete(int flags)
{
    ControlTextEntry::EnableShellAutoComplete(*this, flags);
}

// ---- geometry and drawing ----

CRect CUTKControlEdit::GetSpinButtonsRect() const
{
    // The empty rectangle contains no point, so the hit test in OnClick fails by itself for a
    // field without spin buttons.
    if (!m_showSpinButtons) {
        return CRect(0, 0, 0, 0);
    }
    // With a control at left 0, top 0, right 200, bottom 22 this gives 182, 1, 199, 21: a strip 17
    // pixels wide that leaves a one-pixel border on three sides.
    return CRect(m_rcControl.right - 18, m_rcControl.top + 1, m_rcControl.right - 1,
                 m_rcControl.bottom - 1);
}

BOOL CUTKControlEdit::IsImageVisible() const
{
    const BOOL hasIcon = GetImage(0) != nullptr;
    // In a popup the style is ignored and having an image is enough; elsewhere the style must ask
    // for an icon as well.
    if (m_parent != nullptr && m_parent->GetType() == utkBarTypePopup) {
        return hasIcon;
    }
    const int style = GetStyle();
    return (style == utkButtonIcon || style == utkButtonIconAndCaption) && hasIcon;
}

BOOL CUTKControlEdit::IsCaptionVisible() const
{
    // The order of the tests matters: a popup answers TRUE even for an empty caption, while on
    // other bars an empty caption wins over both the style and the label flag.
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
    // Reached with a caption whose style does not ask for it, so the label flag alone can still
    // bring the caption out.
    return m_hasLabel;
}

void CUTKControlEdit::SetLabelWidth(int width)
{
    // GetSize comes through here on each measurement, so an unchanged width must not ask for a new
    // layout.
    if (width != m_labelWidth) {
        m_labelWidth = width;
        m_relayout = TRUE;
    }
}

CSize CUTKControlEdit::GetSize(CDC* pDC)
{
    // The base call has to come first: the width read below is whatever field the paint manager
    // measured last, and before this call that could be another control.
    const CSize size = CUTKControl::GetSize(pDC);
    // The theme measures the label while it measures the field; the window goes right of it.
    if (CUTKPaintManager* paint = GetPaintManager()) {
        SetLabelWidth(paint->m_nLastFieldLabelWidth);
    }
    return size;
}

void CUTKControlEdit::DrawEditIcon(CDC* pDC, CRect rc)
{
    if (pDC != nullptr) {
        (void)ControlTextEntry::DrawEditIcon(*this, pDC, rc);
    }
}

void CUTKControlEdit::DeflateEditRect(CRect& rc) { ControlTextEntry::DeflateEditRect(*this, rc); }

void CUTKControlEdit::GetEditCharFormat(CHARFORMAT2W& format)
{
    ControlTextEntry::GetEditCharFormat(*this, format);
}

// ---- placement and the window's life ----

void CUTKControlEdit::DestroyEditWindow() { EditFieldPlacement::DestroyWindow(*this); }

CUTKControlEditCtrl* CUTKControlEdit::EditObjectToPlace()
{
    // Creation goes through the virtual CreateEditWindow, so a derived class can supply its own
    // kind of window. The owner is set once, right after creation, and later calls return the same
    // object. The result is null if creation gave nothing.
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
    // The margin grows from 3 to 20 when spin buttons are shown, because GetSpinButtonsRect starts
    // 18 pixels inside the right edge. A nonzero answer from Place must mean that m_pEdit is set,
    // since it is used here without a test.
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
    ControlTextEntry::OnRemoved(*this);
    CUTKControl::OnRemoved();
}

void CUTKControlEdit::SetParent(IUTKControlSite* parent)
{
    // The base call comes first because the test below looks at the new parent. Without a parent
    // there is no bar to hold the window, so it is destroyed.
    CUTKControl::SetParent(parent);
    if (m_parent == nullptr) {
        DestroyEditWindow();
    }
}

void CUTKControlEdit::SetEnabled(BOOL enabled) { ControlTextEntry::SetEnabled(*this, enabled); }

BOOL CUTKControlEdit::SetSelected(int selected)
{
    const BOOL changed = CUTKControl::SetSelected(selected);
    // Focus is given up on a real change to no selection, not on a repeated call; the character
    // format below is renewed on every call.
    if (changed && selected == utkSelectedNone) {
        SetFocused(FALSE);
    }
    ControlTextEntry::ApplyCharFormat(*this);
    return changed;
}

BOOL CUTKControlEdit::HasChildWindow() const
{
    return ControlTextEntry::Window(*this) != nullptr;
}

int CUTKControlEdit::GetCustomizeMinWidth() const { return m_labelWidth + 10; }

void CUTKControlEdit::OnThemeChanged() { m_relayout = TRUE; }

CUTKControlEditCtrl* CUTKControlEdit::CreateEditWindow() { return new CUTKControlEditCtrl(); }

// ---- action notices ----

void CUTKControlEdit::OnActionChanged(int property)
{
    CUTKControl::OnActionChanged(property);
    ControlTextEntry::OnActionChanged(*this, property);
}

void CUTKControlEdit::OnActionChanging(int property)
{
    CUTKControl::OnActionChanging(property);
    ControlTextEntry::OnActionChanging(*this, property);
}

// ---- saved state and copies ----

void CUTKControlEdit::DoPropExchange(CUTKPropExchange* px)
{
    CUTKControl::DoPropExchange(px);
    if (px == nullptr) {
        return;
    }
    // Each setting is exchanged from the schema that introduced it, and an older state leaves the
    // member as it was. Schema 8, for example, covers HasLabel, Width and ReadOnly but not
    // EditHint, which needs 9. New settings need a gate of their own, and the order of the calls
    // has to stay, as storage without keys depends on it.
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
    // The exchange writes the member directly, so loaded flags are passed through the same call
    // that other users of the control make.
    if (px->IsLoading()) {
        EnableShellAutoComplete(m_shellAutoCompleteFlags);
    }
}

BOOL CUTKControlEdit::Compare(CUTKControl* other)
{
    // Besides what the base compares, just the type counts: text, hint and the other field
    // settings play no part.
    return CUTKControl::Compare(other) && dynamic_cast<CUTKControlEdit*>(other) != nullptr;
}

void CUTKControlEdit::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControl::Copy(source, recursive);
    auto* edit = dynamic_cast<CUTKControlEdit*>(source);
    // A source of another type has given its base part by now and has no field settings to offer;
    // copying from itself would change nothing.
    if (edit == nullptr || edit == this) {
        return;
    }
    m_editStyle = edit->m_editStyle;
    // GetEditText leaves the hint out, so a hint showing in the source does not turn into real
    // text here.
    SetEditText(edit->GetEditText());
    m_hasLabel = edit->m_hasLabel;
    SetReadOnly(edit->m_readOnly);
    // Takes the source's own hint and not GetEditHint, which may answer with the action's hint and
    // would fix that one in the copy.
    SetEditHint(edit->m_editHint);
    EnableShellAutoComplete(edit->m_shellAutoCompleteFlags);
    m_showSpinButtons = edit->m_showSpinButtons;
    m_textLimit = edit->m_textLimit;
}

CUTKControl* CUTKControlEdit::Clone(BOOL recursive)
{
    // The type is fixed here, so a derived class needs its own Clone to keep its type. The caller
    // receives the new object.
    auto* clone = new CUTKControlEdit();
    clone->Copy(this, recursive);
    return clone;
}
