// The edit control's interaction: taking and giving up the bar's keyboard focus, clicks, keys
// while the bar tracks, hot tracking of the spin halves, and the spin buttons' hold loop.
#include "toolkit/controls/CUTKControlEdit.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/CUTKControlEditCtrl.h"
#include "toolkit/controls/CUTKControlEditSpin.h"
#include "toolkit/controls/ControlTextEntry.h"

// ---- focus ----

BOOL CUTKControlEdit::IsFocused() const { return m_focused; }

void CUTKControlEdit::SetFocused(BOOL focused)
{
    // BOOL may arrive as any nonzero value; without this, 5 would differ from a stored TRUE and a
    // repeated call would count as a change.
    focused = focused ? TRUE : FALSE;
    if (focused == m_focused) {
        return;
    }
    // The flag changes before any focus moves or notices go out, so a nested call with the same
    // value, for instance from OnEditSetFocus, returns at the test above and the owner gets one
    // notice per change.
    m_focused = focused;
    HWND window = ControlTextEntry::Window(*this);
    // Notifications may release the control: hold it for the call.
    const auto hold = UTKHoldRef(this);
    if (focused) {
        ControlTextEntry::TakeBarFocus(m_parent, m_index, window);
        NotifySite(kUtkNotifyEditSetFocus);
    } else {
        ControlTextEntry::ReturnBarFocus(m_parent, window);
        NotifySite(kUtkNotifyEditKillFocus);
    }
    RedrawParent(TRUE);
}

void CUTKControlEdit::OnEditSetFocus(CWnd* pOldWnd)
{
    ControlTextEntry::BeginEditing(*this);
    if (m_parent != nullptr) {
        // The window that had the focus is remembered before SetFocused takes the bar's focus,
        // while the old window is still known. Index -1 names no control, so none stays marked as
        // popped up.
        ControlTextEntry::RememberFocusReturn(m_parent, pOldWnd);
        m_parent->SetPopuped(-1);
    }
    SetFocused(TRUE);
    ControlTextEntry::HookAutoComplete(*this, TRUE);
}

void CUTKControlEdit::OnEditKillFocus()
{
    // Applies to an empty field that has a hint: the empty text is set again and the character
    // format renewed before the focus flag drops. A field with text, or without a hint, goes
    // straight on.
    if (!GetEditHint().IsEmpty() && GetEditText().IsEmpty()) {
        SetEditText(L"");
        if (m_pEdit != nullptr) {
            m_pEdit->ApplyCharFormat();
        }
    }
    SetFocused(FALSE);
    ControlTextEntry::HookAutoComplete(*this, FALSE);
}

void CUTKControlEdit::OnKeyboardActivate()
{
    if (!ControlTextEntry::BeginKeyboardActivate(*this)) {
        return;
    }
    // The bar turns Return on its selected control into this call: a field that is being
    // edited executes, as a click from the keyboard does, instead of swallowing the key.
    HWND window = ControlTextEntry::Window(*this);
    // Both the control's flag and the real input focus must agree that the field is being edited;
    // a field that is merely selected goes on to take the focus.
    if (m_focused && window != nullptr && ::GetFocus() == window) {
        OnExecute();
        return;
    }
    SetFocused(TRUE);
}

void CUTKControlEdit::OnMouseHover()
{
    // A focused field holds the lock: hovering over it must not close the open popup.
    if (UTKControlInput().GetLockCount() <= 0) {
        CUTKControl::OnMouseHover();
    }
}

void CUTKControlEdit::OnEditChanged() { NotifySite(kUtkNotifyEditChange); }

// ---- clicks and keys ----

void CUTKControlEdit::OnClick(BOOL keyboard, CPoint pt)
{
    // While the bar is being customised a click starts a drag, so neither editing nor the spin
    // buttons may react.
    if (m_parent != nullptr && m_parent->IsCustomizeMode()) {
        CustomizeStartDrag(pt);
        return;
    }
    HWND window = ControlTextEntry::Window(*this);
    // A click from the keyboard has no meaningful point, so the spin test is passed over. It
    // executes a field that already has the input focus and otherwise moves the focus there.
    if (keyboard) {
        if (window != nullptr && ::GetFocus() == window) {
            OnExecute();
        } else if (window != nullptr) {
            ::SetFocus(window);
        }
        return;
    }
    // Tested before the focus moves, so pressing a spin button does not by itself put the caret in
    // the text. On a disabled or read-only field the same point counts as an ordinary click.
    if (GetSpinButtonsRect().PtInRect(pt) && GetEnabled() && !m_readOnly) {
        RunSpinLoop(pt);
        return;
    }
    if (window != nullptr) {
        ::SetFocus(window);
    }
}

BOOL CUTKControlEdit::OnHookKeyDown(UINT key, LPARAM data)
{
    if (!m_focused || ControlTextEntry::Window(*this) == nullptr) {
        return ControlTextEntry::kKeyNotHandled;
    }
    // Must come before the tests for Return, Tab and Escape: during a composition those keys
    // belong to the input method and must not leave or reset the field.
    if (m_pEdit->IsComposing()) {
        return ControlTextEntry::kKeyToWindow;
    }
    // Left to the bar, which turns Return into OnKeyboardActivate.
    if (key == VK_RETURN || key == VK_TAB) {
        return ControlTextEntry::kKeyNotHandled;
    }
    if (key == VK_ESCAPE) {
        // The answer is taken first because the next two lines change the text and focus it may
        // depend on. The old text is back before the focus goes, so an owner that reads the field
        // on the kill-focus notice sees the restored text.
        const BOOL answer = ControlTextEntry::EscapeAnswer(*this);
        SetEditText(m_textBeforeEdit);
        SetFocused(FALSE);
        return answer;
    }
    // Frame accelerators come before spinning, the completion list and the window, so a shortcut
    // works while the field is edited.
    if (ControlTextEntry::FrameAccel(*this, key)) {
        return ControlTextEntry::kKeyHandled;
    }
    if ((key == VK_UP || key == VK_DOWN) && GetEnabled() && m_showSpinButtons && !m_readOnly) {
        OnSpin(1, key == VK_UP ? +1 : -1);
        // OnSpin notifies the owner, which may have closed the window or moved the focus, so both
        // are asked again before the whole text is selected.
        if (m_pEdit->GetSafeHwnd() != nullptr && ::GetFocus() == m_pEdit->GetSafeHwnd()) {
            m_pEdit->SetSel(0, -1);
        }
        return ControlTextEntry::kKeyHandled;
    }
    if (m_pAutoComplete != nullptr && m_pAutoComplete->OnEditKey(key, data)) {
        return ControlTextEntry::kKeyHandled;
    }
    return m_pEdit->ForwardEditKey(key, data) ? ControlTextEntry::kKeyHandled
                                              : ControlTextEntry::kKeyToWindow;
}

// ---- spin buttons ----

void CUTKControlEdit::OnMouseMove(CPoint point)
{
    if (!GetEnabled() || !m_showSpinButtons || m_selected == utkSelectedNone) {
        return;
    }
    const CRect spin = GetSpinButtonsRect();
    int selected = m_selected;
    if (spin.PtInRect(point)) {
        // With a strip from 1 to 21 the middle is 11: y = 10 is the upper half and y = 11 the
        // lower. RunSpinLoop divides the strip the same way.
        selected = point.y < (spin.top + spin.bottom) / 2 ? spinUp : spinDown;
    } else if (m_selected == spinUp || m_selected == spinDown) {
        // Off the buttons, a lit half falls back to plain mouse selection; any other state is left
        // alone.
        selected = utkSelectedMouse;
    }
    if (selected != m_selected) {
        m_selected = selected;
        RedrawParent(FALSE);
    }
}

void CUTKControlEdit::OnSpin(int step, int direction)
{
    NMUTKUPDOWN record{};
    record.iDelta = CUTKControlEditSpin::Delta(step, direction);
    // The owner is asked first, and a nonzero answer means it has dealt with the step, so the text
    // stays untouched. The header is the record's first member, which lets the receiver get from
    // it to iDelta.
    if (NotifySiteWithData(direction > 0 ? kUtkNotifySpinUp : kUtkNotifySpinDown,
                           &record.hdr.hdr) != 0) {
        return;
    }
    // The value moves to the next multiple of the step, not by the step: "7" with step 5 becomes
    // 10 going up and 5 going down. Text without leading digits counts as 0, so "abc" with step 1
    // up becomes 1.
    const int value =
        CUTKControlEditSpin::Apply(CUTKControlEditSpin::ParseValue(GetEditText()), step, direction);
    CString text;
    text.Format(L"%i", value);
    SetEditText(text);
    // Sent after the text is set, so the owner reads the new value.
    NotifySite(kUtkNotifyExecute);
}

void CUTKControlEdit::RunSpinLoop(CPoint point)
{
    // Kept apart from m_parent, which may change while the loop runs; the two are compared again
    // at the end.
    IUTKControlSite* bar = m_parent;
    HWND barWindow = bar != nullptr ? bar->GetSiteHwnd() : nullptr;
    if (barWindow == nullptr) {
        return;
    }
    // The site may remove the control or close the bar while the button is held.
    const auto hold = UTKHoldRef(this);
    const CRect spin = GetSpinButtonsRect();
    const int middle = (spin.top + spin.bottom) / 2;
    const BOOL up = point.y < middle;
    // Half and direction are fixed at the press, so sliding onto the other half pauses the
    // stepping and does not reverse it.
    const CRect half = up ? CRect(spin.left, spin.top, spin.right, middle)
                          : CRect(spin.left, middle, spin.right, spin.bottom);
    const int pressedState = up ? spinUp : spinDown;
    const int direction = up ? +1 : -1;

    bar->SetSelected(-1, utkSelectMouse);
    bar->SetSelected(m_index, utkSelectMouse);
    // Written after the bar's two selection calls, which deal with the control as a whole and know
    // nothing of its halves.
    m_selected = pressedState;
    m_pressed = pressedState;
    RedrawParent(FALSE);
    // The first step happens at once, so a short click moves the value by one before the timer
    // starts.
    OnSpin(1, direction);

    ::SetCapture(barWindow);
    ::SetTimer(barWindow, kUtkSpinTimerId, CUTKControlEditSpin::kFirstDelay, nullptr);
    DWORD start = ::GetTickCount();
    BOOL firstTick = TRUE;
    ModalLoop loop;
    loop.capture = barWindow;
    loop.translate = true;
    // The timer goes before the capture, below.
    loop.releaseCapture = false;
    loop.onMessage = [&](MSG& msg) {
        if (msg.message == WM_LBUTTONUP) {
            return LoopMessage::end;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == barWindow) {
            // The captured mouse can be left of or above the bar, where coordinates are negative:
            // the word 0xFFFF has to read as -1, not 65535.
            const CPoint pt(static_cast<short>(LOWORD(msg.lParam)),
                            static_cast<short>(HIWORD(msg.lParam)));
            const int selected = half.PtInRect(pt) ? pressedState : utkSelectedNone;
            if (selected != m_selected) {
                m_selected = selected;
                // Leaving and re-entering the half both restart the clock, so stepping begins
                // again at 1 after a pause.
                start = ::GetTickCount();
                RedrawParent(FALSE);
            }
            return LoopMessage::handled;
        }
        if (msg.message == WM_TIMER && msg.hwnd == barWindow && msg.wParam == kUtkSpinTimerId) {
            // The first tick ends the long initial delay; setting the same timer id again replaces
            // the period, from 530 to 100 ms.
            if (firstTick) {
                ::SetTimer(barWindow, kUtkSpinTimerId, CUTKControlEditSpin::kRepeatDelay, nullptr);
                firstTick = FALSE;
            }
            if (m_selected != utkSelectedNone) {
                // The step grows with the time held: 1500 ms gives 1, 3000 ms gives 5 and 6000 ms
                // gives 20. The unsigned subtraction stays right when the tick count wraps.
                OnSpin(CUTKControlEditSpin::StepForElapsed(::GetTickCount() - start), direction);
            }
            return LoopMessage::handled;
        }
        return LoopMessage::dispatch;
    };
    (void)loop.Run();
    m_pressed = utkPressedNone;
    // A handler may have destroyed the bar's window during the loop, and then there is no timer or
    // capture left to undo.
    if (::IsWindow(barWindow)) {
        ::KillTimer(barWindow, kUtkSpinTimerId);
        if (::GetCapture() == barWindow) {
            ::ReleaseCapture();
        }
        // The bar is used further only while the control still belongs to it. A pressed or paused
        // half returns to plain mouse selection, and a popup keeps its tracking mode.
        if (m_parent == bar) {
            if (m_selected == spinUp || m_selected == spinDown ||
                m_selected == utkSelectedNone) {
                m_selected = utkSelectedMouse;
            }
            RedrawParent(FALSE);
            if (bar->GetPosition() != utkBarPopup) {
                bar->SetTrackingMode(FALSE);
            }
        }
    }
}
