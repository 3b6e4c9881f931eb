// The combo box's interaction: taking and giving up the bar's keyboard focus, opening and
// closing the drop-down with the selection confirmed or rolled back, clicks, keys and the wheel
// while the bar tracks, completion of typed text and the list following the edit text.
#include "toolkit/controls/CUTKControlComboBox.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/CUTKControlComboBoxEditCtrl.h"
#include "toolkit/controls/ComboBoxRules.h"
#include "toolkit/controls/ControlTextEntry.h"

namespace {

// All three names are aliases of the answers in ControlTextEntry, so the meaning of a key answer
// is changed there and not here.
constexpr BOOL kKeyNotHandled = ControlTextEntry::kKeyNotHandled;
constexpr BOOL kKeyHandled = ControlTextEntry::kKeyHandled;
constexpr BOOL kKeyToWindow = ControlTextEntry::kKeyToWindow;
// Shell auto-complete flag with which Tab goes to the suggestions.
constexpr int kAutoCompleteUseTab = 0x08;

} // namespace

// ---- focus ----

BOOL CUTKControlComboBox::IsFocused() const
{
    return m_focused;
}

// The handle is tested first, so m_pEdit is not touched for a combo without an edit window; such a
// combo counts as not composing.
BOOL CUTKControlComboBox::IsEditComposing() const
{
    return GetEditHwnd() != nullptr && m_pEdit->IsComposing();
}

void CUTKControlComboBox::SetFocused(BOOL focused)
{
    // Any non-zero argument becomes TRUE, so the comparison works and a repeated call sends no
    // second notification.
    focused = focused ? TRUE : FALSE;
    if (focused == m_focused) {
        return;
    }
    // The new state is stored before the calls out, so a nested call with the same value returns
    // at once.
    m_focused = focused;
    HWND window = GetEditHwnd();
    // Notifications may release the control: hold it for the call.
    const auto hold = UTKHoldRef(this);
    if (focused) {
        // This is the selection that a rollback returns to; OnExecute moves it forward when a
        // choice is confirmed.
        m_selectionAtEntry = GetCurSel();
        m_confirmed = FALSE;
        ControlTextEntry::TakeBarFocus(m_parent, m_index, window);
        NotifySite(kUtkNotifyComboSetFocus);
    } else {
        // Leaving without a confirmed choice undoes the selection. With item 2 at entry and the
        // wheel gone on to item 5, losing the focus selects 2 again and sends the cancel before
        // the kill-focus notification. With the list open this is left to SetPopuped.
        if (!m_confirmed && !m_popuped && !m_dropDown) {
            SetCurSel(m_selectionAtEntry);
            NotifySite(kUtkNotifyComboSelEndCancel);
        }
        ControlTextEntry::ReturnBarFocus(m_parent, window);
        NotifySite(kUtkNotifyComboKillFocus);
    }
    RedrawParent(TRUE);
}

void CUTKControlComboBox::OnEditSetFocus(CWnd* pOldWnd)
{
    ControlTextEntry::BeginEditing(*this);
    // Entering the field is no typing: nothing is completed until a key is pressed.
    m_noCompletion = TRUE;
    // The list is brought in line before SetFocused takes its snapshot, so m_selectionAtEntry
    // matches the text found in the field.
    SyncListWithText();
    if (m_parent != nullptr) {
        ControlTextEntry::RememberFocusReturn(m_parent, pOldWnd);
        // The combo's own drop-down stays open (it gives the field the focus as it opens).
        if (!m_popuped && m_parent->GetPopupedIndex() != m_index) {
            m_parent->SetPopuped(-1);
        }
    }
    SetFocused(TRUE);
    ControlTextEntry::HookAutoComplete(*this, TRUE);
}

void CUTKControlComboBox::OnEditKillFocus()
{
    if (!GetEditHint().IsEmpty() && GetEditText().IsEmpty()) {
        SetEditText(L"");
    }
    // SetFocused holds the control only for its own call, and members are still read after it
    // returns, so a second hold spans the whole method.
    const auto hold = UTKHoldRef(this);
    // The focus goes before the list closes: SetFocused still finds m_popuped set and skips its
    // rollback, and SetPopuped(FALSE) rolls back only once m_focused is clear. In the other order
    // neither condition would hold at its turn.
    SetFocused(FALSE);
    ControlTextEntry::HookAutoComplete(*this, FALSE);
    if (m_popuped && m_parent != nullptr) {
        m_parent->SetPopuped(-1);
    }
}

void CUTKControlComboBox::OnKeyboardActivate()
{
    if (ControlTextEntry::BeginKeyboardActivate(*this)) {
        SetFocused(TRUE);
    }
}

// ---- opening, closing, confirming ----

BOOL CUTKControlComboBox::SetPopuped(BOOL popuped)
{
    // Opening starts a new round: an earlier confirmation no longer counts, and a cancel returns
    // to the item selected at this moment, even if the combo has had the focus for longer.
    if (popuped) {
        m_confirmed = FALSE;
        m_selectionAtEntry = GetCurSel();
        if (m_pAutoComplete != nullptr) {
            m_pAutoComplete->HideSuggestions();
        }
        if (HWND window = GetEditHwnd(); window != nullptr && ::GetFocus() != window) {
            ::SetFocus(window);
        }
    } else {
        // While the combo keeps the focus, closing the list leaves the selection as it is;
        // SetFocused(FALSE) can still undo it later. The cancel notification below goes out in
        // both cases unless OnExecute has confirmed the choice.
        if (!m_focused && !m_dropDown && !m_confirmed) {
            SetCurSel(m_selectionAtEntry);
        }
        if (!m_confirmed) {
            NotifySite(kUtkNotifyComboSelEndCancel);
        }
    }
    return CUTKControlPopup::SetPopuped(popuped);
}

void CUTKControlComboBox::OnExecute()
{
    // With no item selected, as after free text that matches nothing, no SelEndOk is sent, but the
    // command still executes.
    if (GetCurSel() != -1 && (m_popuped || (!m_dropDown && m_focused))) {
        NotifySite(kUtkNotifyComboSelEndOk);
    }
    // Flag and snapshot are set before the base runs the command, so a handler that closes the
    // list or moves the focus finds the choice confirmed and rolls nothing back.
    m_confirmed = TRUE;
    m_selectionAtEntry = GetCurSel();
    CUTKControl::OnExecute();
}

// ---- clicks, hover, keys, wheel ----

void CUTKControlComboBox::OnClick(BOOL keyboard, CPoint pt)
{
    if (IsEditComposing()) {
        return;
    }
    if (m_parent != nullptr && m_parent->IsCustomizeMode()) {
        m_parent->SetPopuped(-1);
        m_parent->SetSelected(-1, utkSelectMouse);
        CustomizeStartDrag(pt);
        return;
    }
    // Keyboard activation never reaches the base click: the first one takes the focus, and a
    // further one while focused executes the combo.
    if (keyboard) {
        if (!GetEnabled()) {
            return;
        }
        if (m_focused) {
            OnExecute();
        } else {
            SetFocused(TRUE);
        }
        return;
    }
    if (m_popuped && m_focused) {
        // A second click closes the list.
        if (m_parent != nullptr) {
            m_parent->SetPopuped(-1);
        }
        return;
    }
    CUTKControlPopup::OnClick(FALSE, pt);
}

void CUTKControlComboBox::OnMouseMove(CPoint point)
{
    CUTKControlPopup::OnMouseMove(point);
    if (!GetEnabled() || m_selected == utkSelectedNone) {
        return;
    }
    // The button is the right-hand strip of the control. With the right edge at 200 and a width of
    // 16 it covers x from 184 to 199, as PtInRect leaves out the right edge.
    const CRect button(m_rcControl.right - m_dropDownButtonWidth, m_rcControl.top,
                       m_rcControl.right, m_rcControl.bottom);
    int selected = m_selected;
    if (button.PtInRect(point)) {
        selected = utkSelectedSplitArrow;
    } else if (m_selected == utkSelectedSplitArrow) {
        selected = utkSelectedMouse;
    }
    // Only a change of zone repaints, so movement inside the button or inside the field causes no
    // flicker.
    if (selected != m_selected) {
        m_selected = selected;
        RedrawParent(FALSE);
    }
}

void CUTKControlComboBox::OnMouseHover()
{
    // While the combo is focused or its list is open the mouse lock is raised: hovering over
    // the combo must not close the list it has just opened.
    if (UTKControlInput().GetLockCount() <= 0) {
        CUTKControlPopup::OnMouseHover();
    }
}

// The order of the tests decides who gets a key: composition first, then Tab, Enter and Escape,
// frame accelerators, the drop-down toggle, the suggestions, the list and last the edit field.
// Moving a test up takes keys from those behind it.
BOOL CUTKControlComboBox::OnHookKeyDown(UINT key, LPARAM data)
{
    if (!m_focused) {
        return kKeyNotHandled;
    }
    // Set for each key before any further return, because CompleteText reads it when the resulting
    // text change arrives.
    m_noCompletion = ComboBoxRules::NoCompletionAfterKey(key);
    if (IsEditComposing()) {
        return kKeyToWindow;
    }
    const BOOL hasEdit = GetEditHwnd() != nullptr;
    const BOOL tabToSuggestions = key == VK_TAB && m_pAutoComplete != nullptr &&
                                  (m_shellAutoCompleteFlags & kAutoCompleteUseTab) != 0;
    if (key == VK_TAB && !tabToSuggestions) {
        return kKeyNotHandled;
    }
    if (!tabToSuggestions) {
        if (key == VK_RETURN) {
            return kKeyNotHandled;
        }
        if (key == VK_ESCAPE) {
            // The answer is fetched before tracking ends and the focus goes, so it judges the
            // combo as it was when the key arrived.
            const BOOL answer = ControlTextEntry::EscapeAnswer(*this);
            const auto hold = UTKHoldRef(this);
            if (IUTKControlSite* popup = GetCommandBarSite()) {
                popup->SetTrackingMode(FALSE);
            }
            // The selection is restored before the text, so the text saved before editing is what
            // the field ends up with, even if it names no item.
            SetCurSel(m_selectionAtEntry);
            SetEditText(m_textBeforeEdit);
            SetFocused(FALSE);
            return answer;
        }
    }
    if (hasEdit && ControlTextEntry::FrameAccel(*this, key)) {
        return kKeyHandled;
    }
    const BOOL alt = ControlTextEntry::IsKeyDown(VK_MENU);
    if (ComboBoxRules::IsDropDownToggle(key, alt)) {
        // OnClick closes the list if it is open and otherwise goes to the base click, so one key
        // serves both ways.
        OnClick(FALSE, CPoint(0, 0));
        return kKeyHandled;
    }
    // The suggestions are asked before the list, so a key they take does not also move the list
    // selection.
    if (m_pAutoComplete != nullptr && m_pAutoComplete->OnEditKey(key, data)) {
        return kKeyHandled;
    }
    IUTKComboPopup* popup = GetComboPopupSite();
    if (popup != nullptr && ComboBoxRules::IsListKey(key, alt, hasEdit)) {
        popup->ProcessHookKeyDown(this, key, data);
        return kKeyHandled;
    }
    if (hasEdit) {
        return m_pEdit->ForwardEditKey(key, data) ? kKeyHandled : kKeyToWindow;
    }
    return kKeyToWindow;
}

// Each wheel message becomes one list key, whatever the size of delta. FALSE means the combo did
// not use the wheel, as when its list is open or suggestions are attached.
BOOL CUTKControlComboBox::OnHookMouseWheel(UINT, short delta, CPoint)
{
    IUTKComboPopup* popup = GetComboPopupSite();
    if (!m_focused || m_popuped || m_pAutoComplete != nullptr || popup == nullptr) {
        return FALSE;
    }
    popup->ProcessHookKeyDown(this, ComboBoxRules::WheelKey(delta), 0);
    return TRUE;
}

// ---- typing ----

void CUTKControlComboBox::OnEditChanged()
{
    // While the selection itself is changing, the text is neither completed nor searched for,
    // which would change the selection again; the notification is sent all the same.
    if (!m_selChanging) {
        // The first item that starts with the typed text is also the first that equals the
        // completed text, so the completion's item spares the list a second search.
        SyncListWithText(CompleteText());
    }
    NotifySite(kUtkNotifyComboEditChange);
}

// Returns the index of the item now in the field, or -1, on which SyncListWithText searches for
// itself.
int CUTKControlComboBox::CompleteText()
{
    IUTKComboPopup* popup = GetComboPopupSite();
    HWND window = GetEditHwnd();
    if (!m_autoComplete || m_noCompletion || window == nullptr || popup == nullptr) {
        return -1;
    }
    int completed = -1;
    const CString typed = m_pEdit->GetText();
    DWORD selStart = 0;
    DWORD selEnd = 0;
    ::SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                   reinterpret_cast<LPARAM>(&selEnd));
    if (ComboBoxRules::WantsCompletion(typed.GetLength(), static_cast<int>(selStart),
                                       static_cast<int>(selEnd))) {
        // From before the first item: the whole list is searched in order, item 0 included.
        const int found = popup->FindString(-1, typed);
        // If "Ar" was typed and "Arial" is found, the field gets the whole item and
        // CompletionSelection places the selection from the lengths 2 and 5. The typed letters
        // take the item's spelling.
        if (found >= 0) {
            CString item;
            popup->GetText(found, item);
            SetEditTextQuiet(item);
            const ComboBoxRules::Completion sel =
                ComboBoxRules::CompletionSelection(typed.GetLength(), item.GetLength());
            ::SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(sel.anchor),
                           static_cast<LPARAM>(sel.caret));
            ::SendMessageW(window, EM_SCROLLCARET, 0, 0);
            // The field is read back because it may not hold the item exactly as written; the
            // index is passed on only if it does.
            completed = GetEditText() == item ? found : -1;
        }
    }
    // One key allows one completion at most. Text changes that follow without a key find the flag
    // set.
    m_noCompletion = TRUE;
    return completed;
}

void CUTKControlComboBox::SyncListWithText(int exactIndex)
{
    IUTKComboPopup* popup = GetComboPopupSite();
    if (m_selChanging || GetEditHwnd() == nullptr || popup == nullptr) {
        return;
    }
    const CString text = GetEditText();
    const int exact = exactIndex >= 0 ? exactIndex : popup->FindStringExact(-1, text);
    // The prefix search is needed only when no item equals the text; an exact match takes
    // precedence.
    const int prefix = exact < 0 ? popup->FindString(-1, text) : -1;
    const ComboBoxRules::Sync sync = ComboBoxRules::SyncFor(exact, prefix);
    if (sync.select >= 0) {
        popup->SetCurSel(sync.select);
        return;
    }
    // A list item that only begins with the text is scrolled to the top, but the selection is
    // cleared again below, so the combo does not claim an item the user has not fully typed.
    if (sync.top >= 0) {
        popup->SetTopIndex(sync.top);
        popup->SetCurSel(sync.top);
    }
    popup->SetCurSel(-1);
}
