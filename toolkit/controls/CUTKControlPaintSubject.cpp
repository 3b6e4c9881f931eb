// What the themes read of a control (IPaintedControl): each answer is the control's own, through
// its virtual operations where a control class may answer differently; its texts bounded as
// laid out.
#include "toolkit/controls/CUTKControl.h"

#include "toolkit/common/UTKLayoutText.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlGroup.h"
#include "toolkit/themes/CUTKPaintManager.h"

// The themes compare with the paint manager's numbers.
static_assert(CUTKPaintManager::kControlButton == utkControlButton);
// These checks stop the build when a number differs between the two sides. The themes can then
// compare the result of GetControlType with their own constants without including the control
// headers' enumerations.
static_assert(CUTKPaintManager::kControlPopup == utkControlPopup);
static_assert(CUTKPaintManager::kControlButtonPopup == utkControlButtonPopup);
static_assert(CUTKPaintManager::kControlSplitButtonPopup == utkControlSplitButtonPopup);
static_assert(CUTKPaintManager::kControlComboBox == utkControlComboBox);
static_assert(CUTKPaintManager::kControlEdit == utkControlEdit);
static_assert(CUTKPaintManager::kControlCustom == utkControlCustom);
static_assert(CUTKPaintManager::kControlLabel == utkControlLabel);
static_assert(CUTKPaintManager::kControlCheckBox == utkControlCheckBox);
static_assert(CUTKPaintManager::kControlGallery == utkControlGallery);
static_assert(CUTKPaintManager::kControlRadioButton == utkControlRadioButton);
// The button styles are the values GetControlStyle hands out.
static_assert(CUTKPaintManager::kButtonAutomatic == utkButtonAutomatic);
static_assert(CUTKPaintManager::kButtonCaption == utkButtonCaption);
static_assert(CUTKPaintManager::kButtonIcon == utkButtonIcon);
static_assert(CUTKPaintManager::kButtonIconAndCaption == utkButtonIconAndCaption);
static_assert(CUTKPaintManager::kButtonIconAndCaptionBelow == utkButtonIconAndCaptionBelow);
static_assert(CUTKPaintManager::kButtonCaptionAndDescription == utkButtonCaptionAndDescription);
// The selection and press values below belong to GetControlSelected and GetControlPressed, which
// pass on the control's numbers without translating them.
static_assert(CUTKPaintManager::kSelectedKeyboard == utkSelectedKeyboard);
static_assert(CUTKPaintManager::kSelectedKeyboardAlt == utkSelectedKeyboardAlt);
static_assert(CUTKPaintManager::kPressedMouse == utkPressedMouse);
static_assert(CUTKPaintManager::kPressedExecuting == utkPressedExecuting);

int CUTKControl::GetControlType() const
{
    return GetType();
}

int CUTKControl::GetControlStyle() const
{
    return GetStyle();
}

int CUTKControl::GetControlId() const
{
    return GetID();
}

// The texts as the themes lay them out: bounded, whatever length a loaded state gave them.
CString CUTKControl::GetControlCaption() const
{
    return UTKLayoutText::Line(GetCaption());
}

// The description goes through Text, while the caption and shortcut go through Line. The bound
// applies to the returned string; code that needs the full text asks GetDescription.
CString CUTKControl::GetControlDescription() const
{
    return UTKLayoutText::Text(GetDescription());
}

CString CUTKControl::GetControlShortcutText() const
{
    return UTKLayoutText::Line(GetShortcutText());
}

// Unlike the caption, description and shortcut, the parameter is passed on without a bound.
CString CUTKControl::GetControlParameter() const
{
    return GetParameter();
}

CRect CUTKControl::GetControlRect() const
{
    return GetRect();
}

CRect CUTKControl::GetControlRowRect() const
{
    return GetRowRect();
}

BOOL CUTKControl::IsControlWrapped() const
{
    return GetWrap();
}

BOOL CUTKControl::GetControlEnabled() const
{
    return GetEnabled();
}

// Goes through GetSelected and not the stored state, so a label, whose GetSelected is fixed at
// utkSelectedNone, never looks hot to a theme.
int CUTKControl::GetControlSelected() const
{
    return GetSelected();
}

int CUTKControl::GetControlPressed() const
{
    return GetPressed();
}

BOOL CUTKControl::GetControlChecked() const
{
    return GetChecked();
}

// Tells whether the popup is open now. HasControlPopupBar tells whether there is a bar to open at
// all, so a closed popup can answer FALSE here and TRUE there.
BOOL CUTKControl::IsControlPopupOpen() const
{
    return IsPopupOpen();
}

BOOL CUTKControl::IsControlCaptionVisible() const
{
    return IsCaptionVisible();
}

BOOL CUTKControl::IsControlVisible() const
{
    return IsVisible(0);
}

BOOL CUTKControl::IsControlHiddenUntilExpand() const
{
    return IsHiddenUntilExpand();
}

BOOL CUTKControl::IsControlDefaultItem() const
{
    return GetDefaultItem();
}

BOOL CUTKControl::IsControlInRibbonCaption() const
{
    return IsInRibbonCaption();
}

// Asks for the bar through GetCommandBarSite, which a popup control answers with the bar it holds,
// open or closed.
BOOL CUTKControl::HasControlPopupBar() const
{
    return GetCommandBarSite() != nullptr;
}

int CUTKControl::GetControlIconId() const
{
    return GetIconId();
}

CUTKImageManagerIcon* CUTKControl::GetControlImage(int width) const
{
    return GetImage(width);
}

CSize CUTKControl::GetControlButtonSize() const
{
    return GetButtonSize();
}

CSize CUTKControl::GetControlOwnIconSize() const
{
    return GetIconSize();
}

int CUTKControl::GetControlFixedWidth() const
{
    return GetWidth();
}

int CUTKControl::GetControlFixedHeight() const
{
    return GetHeight();
}

// Null for a control without a parent, so a caller must test the result before using it.
IPaintedBar* CUTKControl::GetControlBar() const
{
    return m_parent != nullptr ? m_parent->GetPaintedBar() : nullptr;
}

// The one operation here that changes the control; the others are const and only report. It goes
// through SetRect, so a rectangle set by a theme takes the same path as one set by other code.
void CUTKControl::PlaceControl(CRect rc)
{
    SetRect(rc);
}

BOOL CUTKControl::IsControlQuickAccess() const
{
    return IsInQuickAccess();
}

// Any group counts here, joined or not. IsControlInJoinedGroup asks for more, so it can be TRUE
// only when this is TRUE.
BOOL CUTKControl::IsControlInRibbonGroup() const
{
    return m_controlGroup != nullptr;
}

// The group decides whether its controls are joined; a control outside a group is never joined.
BOOL CUTKControl::IsControlInJoinedGroup() const
{
    return m_controlGroup != nullptr && m_controlGroup->IsControlsGrouping();
}

BOOL CUTKControl::IsControlBeginGroup() const
{
    return GetBeginGroup();
}

// Gives the following control in the collection, or null at the end. With this control at index 3,
// an answer of 5 gives the control at 5, while 0 after a wrap, 3 itself or a negative answer gives
// null.
IPaintedControl* CUTKControl::GetControlNextInOrder() const
{
    if (m_controls == nullptr) {
        return nullptr;
    }
    // A search that wraps to the front answers an index not after this one.
    const int next = m_controls->GetNext(m_index, 1, TRUE, FALSE, TRUE);
    return next > m_index ? m_controls->GetAt(next) : nullptr;
}
