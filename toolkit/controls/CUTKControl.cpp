// CUTKControl: construction, state, the services found through the parent bar, copying and
// cloning. Texts, execution, accessibility, customisation and the saved state live in
// CUTKControlTexts.cpp, CUTKControlExecute.cpp, CUTKControlAccessible.cpp,
// CUTKControlCustomize.cpp and CUTKControlExchange.cpp.
#include "toolkit/controls/CUTKControl.h"

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

// Serial: the binary bar state stores each control by its class.
IMPLEMENT_SERIAL(CUTKControl, CCmdTarget, kUtkControlSchema)

CUTKControl::CUTKControl()
{
    // The bucket counts are set while both maps are still empty, since a hash table cannot be
    // resized once it holds entries; Copy fills the maps later.
    m_templatesAssigned.InitHashTable(10);
    m_templatesExcluded.InitHashTable(10);
    EnableAutomation();
}

CUTKControl::~CUTKControl()
{
    // The action holds a pointer back to this control, so it has to be told before the object
    // goes. After OnRemoved the pointer is already null and nothing is left to undo.
    if (m_action) {
        m_action->RemoveControl(this);
        m_action = nullptr;
    }
}

// ---- state ----

void CUTKControl::SetBeginGroup(BOOL beginGroup)
{
    if (beginGroup != m_beginGroup) {
        m_beginGroup = beginGroup;
        RequestParentRelayout();
    }
}

// The comparison is with the stored value, not with what GetEnabled answers: going from -1 to TRUE
// counts as a change and redraws, even if the action already answered TRUE.
void CUTKControl::SetEnabled(BOOL enabled)
{
    if (enabled != m_enabled) {
        m_enabled = enabled;
        RedrawParent(TRUE);
    }
}

void CUTKControl::SetChecked(BOOL checked)
{
    if (checked != m_checked) {
        m_checked = checked;
        RedrawParent(TRUE);
    }
}

// A stored -1 means the control has no state of its own and follows its action, or is enabled
// without one. Any other value wins over the action: with 1 stored, the control stays enabled
// although its action is disabled.
BOOL CUTKControl::GetEnabled() const
{
    if (m_enabled == -1) {
        return m_action ? m_action->GetEnabled() : TRUE;
    }
    return m_enabled;
}

// Follows the same -1 rule as GetEnabled, but a control without an action counts as unchecked.
// Other stored values are returned as they are, not reduced to TRUE or FALSE.
BOOL CUTKControl::GetChecked() const
{
    if (m_checked == -1) {
        return m_action ? m_action->GetChecked() : FALSE;
    }
    return m_checked;
}

int CUTKControl::GetSelected() const { return m_selected; }
void CUTKControl::SetFocused(BOOL) {}
BOOL CUTKControl::IsFocused() const { return FALSE; }
BOOL CUTKControl::GetPressed() const { return m_pressed; }
// Stores the place and asks for no redraw. The rectangle is in client coordinates of the parent
// bar's window, as IsCursorOver and RedrawParent use it.
void CUTKControl::SetRect(CRect rcControl) { m_rcControl = rcControl; }

BOOL CUTKControl::IsVisible(DWORD skipHideFlags) const
{
    // A hidden action hides the control whatever skipHideFlags says; the caller can look past the
    // control's own hide reasons, not past the action's.
    if (m_action && !m_action->IsVisible()) {
        return FALSE;
    }
    // Each set bit is a separate reason to hide. With utkHideGeneric and utkHideExpand set and
    // utkHideExpand skipped, utkHideGeneric remains and the control is still hidden.
    return (m_hideFlags & ~skipHideFlags) == 0;
}

BOOL CUTKControl::IsCaptionVisible() const
{
    // The order of the tests matters: in a popup bar the answer is TRUE even for an empty caption,
    // elsewhere an empty caption ends the matter before style or type is asked.
    if (m_parent && m_parent->GetType() == utkBarTypePopup) {
        return TRUE;
    }
    if (GetCaption().IsEmpty()) {
        return FALSE;
    }
    switch (GetStyle()) {
    case utkButtonCaption:
    case utkButtonIconAndCaption:
    case utkButtonIconAndCaptionBelow:
    case utkButtonCaptionAndDescription:
        return TRUE;
    case utkButtonIcon:
        return FALSE;
    // A style that settles nothing, such as 0, leaves the choice to the control's type below.
    default:
        break;
    }
    switch (m_controlType) {
    case utkControlButton:
    case utkControlButtonPopup:
    case utkControlSplitButtonPopup:
        // A button without an image falls back to its caption, so that it does not come out blank.
        return GetImage(0) == nullptr;
    case utkControlPopup:
    case utkControlLabel:
    case utkControlCheckBox:
    case utkControlRadioButton:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CUTKControl::Compare(CUTKControl* other)
{
    if (!other) {
        return FALSE;
    }
    // Style and icon are compared as their getters resolve them, so a style set on one control
    // equals the same style inherited by the other. The custom style is compared again by itself,
    // which tells an override from an equal inherited value. Of the hide flags just
    // utkHideCustomize counts; enabled and checked state, height and action are left out.
    return GetStyle() == other->GetStyle() && m_controlType == other->m_controlType &&
           m_id == other->m_id && m_flags == other->m_flags &&
           m_beginGroup == other->m_beginGroup && GetIconId() == other->GetIconId() &&
           GetCaption() == other->GetCaption() && GetTooltip() == other->GetTooltip() &&
           GetDescription() == other->GetDescription() &&
           m_customCaption == other->m_customCaption && m_customStyle == other->m_customStyle &&
           m_parameter == other->m_parameter &&
           (m_hideFlags & utkHideCustomize) == (other->m_hideFlags & utkHideCustomize) &&
           m_width == other->m_width;
}

IUTKControlSite* CUTKControl::GetCommandBarSite() const
{
    return nullptr;
}
BOOL CUTKControl::IsCustomPopupFace() const { return FALSE; }
void CUTKControl::SetHideFlags(DWORD hideFlags) { m_hideFlags = hideFlags; }

int CUTKControl::GetStyle() const
{
    // "Not set" is -1 for the custom style but 0 for the two below it, so a custom style of 0 is
    // returned as a real choice. With -1, 0 and a reduced style of 3 the result is 3; an explicit
    // m_style would have beaten it.
    if (m_customStyle != -1) {
        return m_customStyle;
    }
    if (m_style != 0) {
        return m_style;
    }
    if (m_reducedStyle != 0) {
        return m_reducedStyle;
    }
    return m_parent ? m_parent->GetDefaultButtonStyle() : 0;
}

void CUTKControl::SetStyle(int style)
{
    if (style != m_style) {
        m_style = style;
        RequestParentRelayout();
    }
}

// The first usable id wins: custom, own, the action's icon, the action's ID, the control's id.
// With an action whose icon id is 0 and whose ID is 500, the result is 500 even if m_id is 700. A
// negative custom id also wins, and GetImage then finds no image.
int CUTKControl::GetIconId() const
{
    if (m_customIconId != 0) {
        return m_customIconId;
    }
    if (m_iconId > 0) {
        return m_iconId;
    }
    if (m_action) {
        if (m_action->GetIconId() > 0) {
            return m_action->GetIconId();
        }
        return m_action->GetID();
    }
    return m_id;
}

void CUTKControl::SetHiddenUntilExpand(BOOL hidden)
{
    m_hiddenUntilExpand = hidden;
    // TRUE just records the wish and leaves the hide flags alone; FALSE also lifts a utkHideExpand
    // that is already set.
    if (!hidden) {
        m_hideFlags &= ~static_cast<DWORD>(utkHideExpand);
    }
}

void CUTKControl::SetDefaultItem(BOOL defaultItem)
{
    if (defaultItem != m_defaultItem) {
        m_defaultItem = defaultItem;
        RequestParentRelayout();
    }
}

void CUTKControl::SetVisible(BOOL visible)
{
    // Touches the utkHideGeneric bit alone. After SetVisible(TRUE) the control can still be hidden
    // for another reason, so IsVisible may go on answering FALSE.
    const DWORD flags = visible ? (m_hideFlags & ~static_cast<DWORD>(utkHideGeneric))
                                : (m_hideFlags | utkHideGeneric);
    if (flags != m_hideFlags) {
        m_hideFlags = flags;
        RequestParentRelayout();
    }
}

void CUTKControl::SetWidth(int width)
{
    if (width != m_width) {
        m_width = width;
        RequestParentRelayout();
    }
}

void CUTKControl::SetHeight(int height)
{
    if (height != m_height) {
        m_height = height;
        RequestParentRelayout();
    }
}

CSize CUTKControl::GetButtonSize() const
{
    return m_parent ? m_parent->GetButtonSize() : CSize(0, 0);
}

CSize CUTKControl::GetIconSize() const
{
    // One nonzero side is enough to override the bar's size: (16, 0) is returned as it stands.
    if (m_iconSize.cx != 0 || m_iconSize.cy != 0) {
        return m_iconSize;
    }
    return m_parent ? m_parent->GetIconSize() : CSize(0, 0);
}

BOOL CUTKControl::SetSelected(int selected)
{
    if (selected == m_selected) {
        return FALSE;
    }
    // Moving to this control by keyboard closes a popup open on another control of the bar; -1
    // means none is open, and this control's own popup is left alone.
    if (m_parent && (selected == utkSelectedKeyboard || selected == utkSelectedKeyboardAlt)) {
        const int popuped = m_parent->GetPopupedIndex();
        if (popuped != -1 && popuped != m_index) {
            m_parent->SetPopuped(-1);
        }
    }
    // Stored before the bar is told, so that a bar asking GetSelected during the call gets the new
    // value.
    m_selected = selected;
    if (m_parent) {
        m_parent->OnControlSelected(selected != 0, this);
    }
    // A disabled control selected other than by keyboard gets no redraw, but the selection did
    // change, so the answer is still TRUE.
    if (!GetEnabled() && selected != utkSelectedNone && selected != utkSelectedKeyboard &&
        selected != utkSelectedKeyboardAlt) {
        return TRUE;
    }
    RedrawParent(selected == utkSelectedNone);
    return TRUE;
}

// ---- services through the parent bar ----

void CUTKControl::RequestParentRelayout()
{
    if (m_parent) {
        m_parent->SetPending(IUTKControlSite::kPendingRelayout);
    }
}

void CUTKControl::RedrawParent(BOOL animate)
{
    // Without a bar, or while hidden, the new state is just stored; the rectangle of a hidden
    // control may be stale or belong to a neighbour by now.
    if (m_parent && IsVisible()) {
        m_parent->Redraw(&m_rcControl, animate);
    }
}

CWnd* CUTKControl::GetSite() const
{
    return m_parent ? m_parent->GetOwnerSite() : nullptr;
}

IUTKControlSite* CUTKControl::GetRootSite() const
{
    return m_parent ? m_parent->GetRootParent() : nullptr;
}

void CUTKControl::SetParent(IUTKControlSite* parent)
{
    m_parent = parent;
}

IUTKControlBarsSite* CUTKControl::GetBarsSite() const
{
    // The parent's answer is final, even a null one; the control collection is asked just when
    // there is no parent.
    if (m_parent) {
        return m_parent->GetBarsSite();
    }
    return m_controls ? m_controls->GetBarsSite() : nullptr;
}

CUTKImageManager* CUTKControl::GetImageManager() const
{
    if (m_parent) {
        return m_parent->GetImageManager();
    }
    if (m_controls && m_controls->GetBarsSite()) {
        return m_controls->GetBarsSite()->GetImageManager();
    }
    // The leading :: is needed: the bare name would mean this method, which would then call itself
    // without end.
    return ::GetImageManager();
}

CUTKPaintManager* CUTKControl::GetPaintManager() const
{
    if (m_parent) {
        return m_parent->GetPaintManager();
    }
    if (m_controls && m_controls->GetBarsSite()) {
        return m_controls->GetBarsSite()->GetPaintManager();
    }
    return CUTKPaintManager::GetGlobalPaintManager();
}

CUTKImageManagerIcon* CUTKControl::GetImage(int width) const
{
    const int iconId = GetIconId();
    // Stops ids of 0 and below before the cast to UINT, which would turn -1 into 4294967295.
    if (iconId <= 0) {
        return nullptr;
    }
    CUTKImageManager* images = GetImageManager();
    return images ? images->GetImage(static_cast<UINT>(iconId), width) : nullptr;
}

// Measuring and drawing are the same DrawControl call, with FALSE here and TRUE in Draw, so a
// paint manager that changes one must keep the other in step.
CSize CUTKControl::GetSize(CDC* pDC)
{
    CUTKPaintManager* paint = GetPaintManager();
    return paint ? paint->DrawControl(pDC, this, FALSE) : CSize(0, 0);
}

void CUTKControl::Draw(CDC* pDC)
{
    if (CUTKPaintManager* paint = GetPaintManager()) {
        paint->DrawControl(pDC, this, TRUE);
    }
}

BOOL CUTKControl::IsCursorOver() const
{
    if (!m_parent || !m_parent->GetSiteHwnd()) {
        return FALSE;
    }
    POINT cursor{};
    if (!::GetCursorPos(&cursor)) {
        return FALSE;
    }
    ::ScreenToClient(m_parent->GetSiteHwnd(), &cursor);
    // Both sides are now in the bar window's client coordinates. PtInRect leaves out the right and
    // bottom edges: with a right edge of 20, x = 19 is inside and x = 20 is not.
    return m_rcControl.PtInRect(cursor);
}

// ---- plain overridables ----

void CUTKControl::OnCalcDynamicSize(DWORD) {}
BOOL CUTKControl::IsPopupOpen() const { return FALSE; }
void CUTKControl::OnThemeChanged() {}
void CUTKControl::OnClick(BOOL, CPoint) {}
BOOL CUTKControl::HasChildWindow() const { return FALSE; }
BOOL CUTKControl::OnHookKeyDown(UINT, LPARAM) { return FALSE; }
BOOL CUTKControl::OnHookMouseWheel(UINT, short, CPoint) { return FALSE; }
BOOL CUTKControl::SetPopuped(BOOL) { return FALSE; }
void CUTKControl::OnLButtonUp(CPoint) {}
BOOL CUTKControl::OnRButtonDown(CPoint) { return FALSE; }
BOOL CUTKControl::OnRButtonUp(CPoint) { return FALSE; }
void CUTKControl::OnMouseMove(CPoint) {}
BOOL CUTKControl::IsReservedQuery() const { return FALSE; }
void CUTKControl::OnIdleUpdate() {}
INT_PTR CUTKControl::OnToolHitTest(CPoint, TOOLINFO*) const { return -1; }
void CUTKControl::RestoreCommandBarList(CUTKCommandBarList*) {}
void CUTKControl::OnActionChanging(int) {}
void CUTKControl::OnCaptionChanged() {}

// A disabled control executes by no road: the keyboard's is refused as the click's is.
void CUTKControl::OnKeyboardActivate()
{
    if (GetEnabled()) {
        OnExecute();
    }
}

void CUTKControl::OnLButtonDown(CPoint point)
{
    // While the bar is being customised, a press on a control that cannot be moved is swallowed
    // and never reaches OnClick.
    if (m_parent && m_parent->IsCustomizeMode() && !IsCustomizeMovable()) {
        return;
    }
    OnClick(FALSE, point);
}

BOOL CUTKControl::OnLButtonDblClk(CPoint point)
{
    // Windows sends the second of two quick presses as a double click in place of a button-down,
    // so it is passed on as a click; otherwise that press would be lost.
    OnClick(FALSE, point);
    return TRUE;
}

void CUTKControl::OnMouseHover()
{
    if (!m_parent) {
        return;
    }
    // Read before the next call, which closes the open popup and would make the answer FALSE each
    // time.
    const BOOL wasOpen = m_parent->GetPopupedIndex() != -1;
    m_parent->SetPopuped(-1);
    if (wasOpen && m_parent->GetType() == utkBarTypePopup &&
        m_parent->GetPosition() != utkBarPopup) {
        m_parent->SetTrackingMode(TRUE, FALSE);
    }
}

void CUTKControl::GenerateCommandBarList(DWORD& nextId, CUTKCommandBarList* list,
                                         UTK_COMMANDBARS_PROPEXCHANGE_PARAM* param)
{
    // The base GetCommandBarSite returns null, so a plain control adds nothing and leaves nextId
    // as it was; a class that has a bar of its own gets it listed by overriding that one method.
    if (IUTKControlSite* bar = GetCommandBarSite()) {
        UTKGenerateBarList(bar, nextId, list, param);
    }
}

void CUTKControl::OnActionChanged(int property)
{
    if (property == CUTKControlAction::kPropertyCaption) {
        OnCaptionChanged();
    }
}

void CUTKControl::SetAction(CUTKControlAction* action)
{
    // Keeps both ends of the link in step: the old action forgets this control before the new one
    // learns of it. Setting the same action again must not unregister and register it anew.
    if (action == m_action) {
        return;
    }
    if (m_action) {
        m_action->RemoveControl(this);
    }
    m_action = action;
    if (action) {
        action->AddControl(this);
    }
}

void CUTKControl::OnRemoved()
{
    SetAction(nullptr);
}

void CUTKControl::Copy(CUTKControl* source, BOOL /*recursive*/)
{
    // Copying a control onto itself would lose data: RemoveAll below would empty the template maps
    // before they were read.
    if (!source || source == this) {
        return;
    }
    m_id = source->m_id;
    // Goes through SetAction, not a plain assignment, so that this control is registered with the
    // action too; the destructor counts on that.
    SetAction(source->m_action);
    m_tag = source->m_tag;
    m_flags = source->m_flags;
    m_controlType = source->m_controlType;
    m_caption = source->m_caption;
    m_shortcutText = source->m_shortcutText;
    m_shortcutTextAuto = source->m_shortcutTextAuto;
    m_tooltipText = source->m_tooltipText;
    m_descriptionText = source->m_descriptionText;
    m_parameter = source->m_parameter;
    m_keyboardTip = source->m_keyboardTip;
    m_customIconId = source->m_customIconId;
    m_iconId = source->m_iconId;
    m_helpId = source->m_helpId;
    m_temporary = source->m_temporary;
    m_customCaption = source->m_customCaption;
    m_category = source->m_category;
    m_hideFlags = source->m_hideFlags;
    m_defaultItem = source->m_defaultItem;
    m_enabled = source->m_enabled;
    m_checked = source->m_checked;
    m_customStyle = source->m_customStyle;
    m_style = source->m_style;
    m_width = source->m_width;
    // The width is raised to this control's own minimum: a source width of 10 with a minimum of 24
    // gives 24.
    if (m_width < GetCustomizeMinWidth()) {
        m_width = GetCustomizeMinWidth();
    }
    m_height = source->m_height;
    m_iconSize = source->m_iconSize;
    m_beginGroup = source->m_beginGroup;
    m_closeSubMenuOnClick = source->m_closeSubMenuOnClick;
    m_executeOnPressInterval = source->m_executeOnPressInterval;

    UINT key = 0;
    BOOL value = FALSE;
    // Emptied first, so the result is the source's set and not a merge with keys this control had
    // before.
    m_templatesAssigned.RemoveAll();
    for (POSITION pos = source->m_templatesAssigned.GetStartPosition(); pos;) {
        source->m_templatesAssigned.GetNextAssoc(pos, key, value);
        m_templatesAssigned.SetAt(key, value);
    }
    m_templatesExcluded.RemoveAll();
    for (POSITION pos = source->m_templatesExcluded.GetStartPosition(); pos;) {
        source->m_templatesExcluded.GetNextAssoc(pos, key, value);
        m_templatesExcluded.SetAt(key, value);
    }
    // Comes last, so an override of the hook sees every copied field in place. Parent, index,
    // rectangle and selection are not copied: the copy has its own place in a bar.
    OnCaptionChanged();
}

CUTKControl* CUTKControl::Clone(BOOL recursive)
{
    // Creates an object of the actual derived class through its runtime class, so a derived class
    // must declare its own creatable one to be cloned as itself.
    CObject* object = GetRuntimeClass()->CreateObject();
    auto* clone = dynamic_cast<CUTKControl*>(object);
    if (!clone) {
        // Reached with null when creation failed, which delete accepts, or with an object of an
        // unrelated class, which would otherwise leak.
        delete object;
        return nullptr;
    }
    // The clone belongs to the caller and has no parent yet, but Copy has already registered it
    // with the source's action.
    clone->Copy(this, recursive);
    return clone;
}
