// The edit control's interaction: taking and giving up the bar's keyboard focus, clicks, keys
// while the bar tracks, hot tracking of the spin halves, and the spin buttons' hold loop.
#include "toolkit/controls/CUTKControlEdit.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControlComboBoxAutoCompleteWnd.h"
#include "toolkit/controls/CUTKControlEditCtrl.h"
#include "toolkit/controls/CUTKControlEditSpin.h"

namespace {

BOOL IsKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// Answers of OnHookKeyDown.
constexpr BOOL kKeyNotHandled = 0;
constexpr BOOL kKeyHandled = 1;
constexpr BOOL kKeyToWindow = 2;

} // namespace

// ---- focus ----

BOOL CUTKControlEdit::IsFocused() const { return m_focused; }

void CUTKControlEdit::SetFocused(BOOL focused)
{
    focused = focused ? TRUE : FALSE;
    if (focused == m_focused) {
        return;
    }
    m_focused = focused;
    HWND window = m_pEdit != nullptr ? m_pEdit->GetSafeHwnd() : nullptr;
    // Notifications may release the control: hold it for the call.
    const auto hold = UTKHoldRef(this);
    if (focused) {
        if (window != nullptr && ::GetFocus() != window) {
            ::SetFocus(window);
        }
        if (m_parent != nullptr) {
            m_parent->SetTrackingMode(TRUE, FALSE, FALSE);
            m_parent->SetSelected(m_index, utkSelectMouse);
        }
        GetThreadMouseManager()->LockTracking();
        NotifySite(kUtkNotifyEditSetFocus);
    } else {
        if (window != nullptr && ::GetFocus() == window) {
            HWND back = m_parent != nullptr ? m_parent->GetFocusReturnWnd() : nullptr;
            if (m_parent != nullptr) {
                m_parent->SetFocusReturnWnd(nullptr);
            }
            // A window that went away meanwhile cannot take the focus back; the site does.
            if (back == nullptr || !::IsWindow(back)) {
                CWnd* site = m_parent != nullptr ? m_parent->GetSite() : nullptr;
                back = site != nullptr ? site->GetSafeHwnd() : nullptr;
            }
            ::SetFocus(back);
        } else if (m_parent != nullptr && GetParent()->GetSafeHwnd() != nullptr) {
            // The focus left for a window outside the bar: the remembered one is stale now.
            HWND now = ::GetFocus();
            if (now == nullptr || !::IsChild(GetParent()->GetSafeHwnd(), now)) {
                m_parent->SetFocusReturnWnd(nullptr);
            }
        }
        GetThreadMouseManager()->UnlockTracking();
        NotifySite(kUtkNotifyEditKillFocus);
    }
    RedrawParent(TRUE);
}

void CUTKControlEdit::OnEditSetFocus(CWnd* pOldWnd)
{
    if (IsHintShown()) {
        m_text.Empty();
        if (m_pEdit != nullptr) {
            m_pEdit->SetTextQuiet(L"");
            m_pEdit->ApplyCharFormat();
        }
        m_textStale = FALSE;
    }
    m_textBeforeEdit = GetEditText();
    if (m_parent != nullptr) {
        if (m_parent->GetFocusReturnWnd() == nullptr) {
            HWND previous = pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr;
            if (previous == nullptr) {
                CWnd* site = m_parent->GetSite();
                previous = site != nullptr ? site->GetSafeHwnd() : nullptr;
            }
            m_parent->SetFocusReturnWnd(previous);
        }
        m_parent->SetPopuped(-1);
    }
    SetFocused(TRUE);
    if (m_pAutoComplete != nullptr) {
        m_pAutoComplete->SetHook(TRUE);
    }
}

void CUTKControlEdit::OnEditKillFocus()
{
    if (!GetEditHint().IsEmpty() && GetEditText().IsEmpty()) {
        SetEditText(L"");
        if (m_pEdit != nullptr) {
            m_pEdit->ApplyCharFormat();
        }
    }
    SetFocused(FALSE);
    if (m_pAutoComplete != nullptr) {
        m_pAutoComplete->SetHook(FALSE);
    }
}

void CUTKControlEdit::OnKeyboardActivate()
{
    if (m_parent != nullptr) {
        m_parent->HideKeyboardTips();
    }
    if (!GetEnabled()) {
        return;
    }
    // The bar turns Return on its selected control into this call: a field that is being
    // edited executes, as a click from the keyboard does, instead of swallowing the key.
    HWND window = m_pEdit != nullptr ? m_pEdit->GetSafeHwnd() : nullptr;
    if (m_focused && window != nullptr && ::GetFocus() == window) {
        OnExecute();
        return;
    }
    SetFocused(TRUE);
}

void CUTKControlEdit::OnMouseHover()
{
    // A focused field holds the lock: hovering over it must not close the open popup.
    if (GetThreadMouseManager()->GetLockCount() <= 0) {
        CUTKControl::OnMouseHover();
    }
}

void CUTKControlEdit::OnEditChanged() { NotifySite(kUtkNotifyEditChange); }

// ---- clicks and keys ----

void CUTKControlEdit::OnClick(BOOL keyboard, CPoint pt)
{
    if (m_parent != nullptr && m_parent->IsCustomizeMode()) {
        CustomizeStartDrag(pt);
        return;
    }
    HWND window = m_pEdit != nullptr ? m_pEdit->GetSafeHwnd() : nullptr;
    if (keyboard) {
        if (window != nullptr && ::GetFocus() == window) {
            OnExecute();
        } else if (window != nullptr) {
            ::SetFocus(window);
        }
        return;
    }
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
    if (!m_focused || m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr) {
        return kKeyNotHandled;
    }
    if (m_pEdit->IsComposing()) {
        return kKeyToWindow;
    }
    if (key == VK_RETURN || key == VK_TAB) {
        return kKeyNotHandled;
    }
    if (key == VK_ESCAPE) {
        const BOOL inPopup = m_parent != nullptr && m_parent->GetType() == utkBarTypePopup;
        SetEditText(m_textBeforeEdit);
        SetFocused(FALSE);
        return inPopup ? kKeyHandled : kKeyNotHandled;
    }
    if (IsKeyDown(VK_MENU) && !IsKeyDown(VK_CONTROL)) {
        CUTKCommandBars* bars = GetCommandBars();
        if (bars != nullptr && bars->OnFrameAccel(key)) {
            return kKeyHandled;
        }
    }
    if ((key == VK_UP || key == VK_DOWN) && GetEnabled() && m_showSpinButtons && !m_readOnly) {
        OnSpin(1, key == VK_UP ? +1 : -1);
        if (m_pEdit->GetSafeHwnd() != nullptr && ::GetFocus() == m_pEdit->GetSafeHwnd()) {
            m_pEdit->SetSel(0, -1);
        }
        return kKeyHandled;
    }
    if (m_pAutoComplete != nullptr && m_pAutoComplete->OnEditKey(key, data)) {
        return kKeyHandled;
    }
    return m_pEdit->ForwardEditKey(key, data) ? kKeyHandled : kKeyToWindow;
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
        selected = point.y < (spin.top + spin.bottom) / 2 ? spinUp : spinDown;
    } else if (m_selected == spinUp || m_selected == spinDown) {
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
    if (NotifySiteWithData(direction > 0 ? kUtkNotifySpinUp : kUtkNotifySpinDown,
                           &record.hdr.hdr) != 0) {
        return;
    }
    const int value =
        CUTKControlEditSpin::Apply(CUTKControlEditSpin::ParseValue(GetEditText()), step, direction);
    CString text;
    text.Format(L"%i", value);
    SetEditText(text);
    NotifySite(kUtkNotifyExecute);
}

void CUTKControlEdit::RunSpinLoop(CPoint point)
{
    CUTKCommandBar* bar = GetParent();
    HWND barWindow = bar != nullptr ? bar->GetSafeHwnd() : nullptr;
    if (barWindow == nullptr) {
        return;
    }
    // The site may remove the control or close the bar while the button is held.
    const auto hold = UTKHoldRef(this);
    const CRect spin = GetSpinButtonsRect();
    const int middle = (spin.top + spin.bottom) / 2;
    const BOOL up = point.y < middle;
    const CRect half = up ? CRect(spin.left, spin.top, spin.right, middle)
                          : CRect(spin.left, middle, spin.right, spin.bottom);
    const int pressedState = up ? spinUp : spinDown;
    const int direction = up ? +1 : -1;

    bar->SetSelected(-1, utkSelectMouse);
    bar->SetSelected(m_index, utkSelectMouse);
    m_selected = pressedState;
    m_pressed = pressedState;
    RedrawParent(FALSE);
    OnSpin(1, direction);

    ::SetCapture(barWindow);
    ::SetTimer(barWindow, kUtkSpinTimerId, CUTKControlEditSpin::kFirstDelay, nullptr);
    DWORD start = ::GetTickCount();
    BOOL firstTick = TRUE;
    MSG msg{};
    while (::IsWindow(barWindow) && ::GetCapture() == barWindow) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The thread is quitting: leave the loop and let the outer loop see the quit too.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        if (msg.message == WM_LBUTTONUP) {
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == barWindow) {
            const CPoint pt(static_cast<short>(LOWORD(msg.lParam)),
                            static_cast<short>(HIWORD(msg.lParam)));
            const int selected = half.PtInRect(pt) ? pressedState : utkSelectedNone;
            if (selected != m_selected) {
                m_selected = selected;
                start = ::GetTickCount();
                RedrawParent(FALSE);
            }
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == barWindow && msg.wParam == kUtkSpinTimerId) {
            if (firstTick) {
                ::SetTimer(barWindow, kUtkSpinTimerId, CUTKControlEditSpin::kRepeatDelay, nullptr);
                firstTick = FALSE;
            }
            if (m_selected != utkSelectedNone) {
                OnSpin(CUTKControlEditSpin::StepForElapsed(::GetTickCount() - start), direction);
            }
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_pressed = utkPressedNone;
    if (::IsWindow(barWindow)) {
        ::KillTimer(barWindow, kUtkSpinTimerId);
        if (::GetCapture() == barWindow) {
            ::ReleaseCapture();
        }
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
