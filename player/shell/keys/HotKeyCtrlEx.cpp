// The hot-key field: Del, Enter, comma and period are kept and drawn here with the modifiers
// held when they were pressed; every other key stays the standard control's.
#include "player/shell/keys/HotKeyCtrlEx.h"

#include "platform/framework/window/CPaintDC.h"
#include "player/shell/commands/CommandList.h"

// Keeps a hot key in one of two places: a captured key with its modifiers in this object, or the
// standard control's own value. Key-down handlers fill or drop the captured key first, then let
// the standard control process the message. Reading, clearing and painting all look at the
// captured key before the standard control, so a nonzero captured key hides whatever that control
// holds.
BEGIN_MESSAGE_MAP(HotKeyCtrlEx, CHotKeyCtrl)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

HotKeyCtrlEx::HotKeyCtrlEx()
    : m_specialKeys{VK_DELETE, VK_RETURN, VK_OEM_COMMA, VK_OEM_PERIOD}, m_ignoredKeys{VK_F1}
{
}

void HotKeyCtrlEx::GetHotKey(UINT& virtualKey, UINT& modifiers) const
{
    // Zero marks "nothing captured"; the stored modifiers count only while the key is nonzero.
    if (m_ownKey != 0) {
        virtualKey = m_ownKey;
        modifiers = m_ownModifiers;
        return;
    }
    WORD key = 0;
    WORD mods = 0;
    CHotKeyCtrl::GetHotKey(key, mods);
    virtualKey = key;
    modifiers = mods;
}

void HotKeyCtrlEx::Clear()
{
    if (m_ownKey != 0) {
        m_ownKey = 0;
        m_ownModifiers = 0;
        // The standard control knows nothing of the captured key, so its removal has to trigger
        // the repaint here.
        Invalidate();
    } else {
        SetHotKey(0, 0);
    }
}

bool HotKeyCtrlEx::IsSpecialKey(UINT virtualKey) const
{
    for (WORD key : m_specialKeys) {
        if (key == static_cast<WORD>(virtualKey)) {
            return true;
        }
    }
    return false;
}

bool HotKeyCtrlEx::IsIgnoredKey(UINT virtualKey) const
{
    for (WORD key : m_ignoredKeys) {
        if (key == static_cast<WORD>(virtualKey)) {
            return true;
        }
    }
    return false;
}

bool HotKeyCtrlEx::DrawsKey(UINT virtualKey) const
{
    // Num / and Pause stay in the standard control's value and are only drawn here; the special
    // keys are both kept and drawn here.
    return virtualKey == VK_DIVIDE || virtualKey == VK_PAUSE || IsSpecialKey(virtualKey);
}

std::wstring HotKeyCtrlEx::DrawnKeyText(UINT virtualKey, UINT modifiers)
{
    // Not the key texts of the settings: Shift before Alt, and blanks around the plus.
    std::wstring text;
    // Ctrl and Alt held with Del (2 | 4 = 6) give "Ctrl + Alt + Del".
    if (modifiers & HOTKEYF_CONTROL) {
        text += L"Ctrl + ";
    }
    if (modifiers & HOTKEYF_SHIFT) {
        text += L"Shift + ";
    }
    if (modifiers & HOTKEYF_ALT) {
        text += L"Alt + ";
    }
    switch (virtualKey) {
    case VK_PAUSE:
        text += L"Pause";
        break;
    case VK_DELETE:
        text += L"Del";
        break;
    case VK_DIVIDE:
        text += L"Num /";
        break;
    case VK_OEM_COMMA:
        text += L"<";
        break;
    case VK_OEM_PERIOD:
        text += L">";
        break;
    default:
        text += KeyboardKeyName(virtualKey);
        break;
    }
    return text;
}

void HotKeyCtrlEx::OnPaint()
{
    UINT key = 0;
    UINT modifiers = 0;
    GetHotKey(key, modifiers);
    if (!DrawsKey(key)) {
        Default();
        return;
    }
    // The whole field, so no part of the standard control's text stays beside ours.
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    CPaintDC dc(this);
    RECT rect = {};
    ::GetClientRect(m_hWnd, &rect);
    rect.left += 1;
    rect.top += 1;
    const std::wstring text = DrawnKeyText(key, modifiers);
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // WM_GETFONT returns null when the control uses the system font; the DC then keeps its default
    // one.
    const HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc.m_hDC, font) : nullptr;
    ::DrawTextW(dc.m_hDC, text.c_str(), static_cast<int>(text.size()), &rect,
                DT_CALCRECT | DT_SINGLELINE);
    ::DrawTextW(dc.m_hDC, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE);
    if (oldFont != nullptr) {
        ::SelectObject(dc.m_hDC, oldFont);
    }
    ::SetCaretPos(rect.right + 1, rect.top);
}

void HotKeyCtrlEx::KeyPressed(UINT virtualKey)
{
    if (IsSpecialKey(virtualKey)) {
        WORD modifiers = 0;
        // A negative state means the high bit is set: the key is down as of the message being
        // handled.
        if (::GetKeyState(VK_MENU) < 0) {
            modifiers |= HOTKEYF_ALT;
        }
        if (::GetKeyState(VK_CONTROL) < 0) {
            modifiers |= HOTKEYF_CONTROL;
        }
        if (::GetKeyState(VK_SHIFT) < 0) {
            modifiers |= HOTKEYF_SHIFT;
        }
        m_ownKey = static_cast<WORD>(virtualKey);
        m_ownModifiers = modifiers;
    } else {
        // Hands the field back to the standard control; leftover modifiers are ignored while the
        // key is zero.
        m_ownKey = 0;
    }
    // Posted, not sent, so both messages are handled after the caller's Default() has updated the
    // standard control. A parent reading the hot key on EN_CHANGE then gets the new one.
    PostMessage(WM_PAINT);
    if (CWnd* parent = GetParent()) {
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void HotKeyCtrlEx::OnKeyDown(UINT nChar, UINT, UINT)
{
    // F1 never reaches the standard control and tells the page nothing.
    if (IsIgnoredKey(nChar)) {
        return;
    }
    KeyPressed(nChar);
    Default();
}

void HotKeyCtrlEx::OnSysKeyDown(UINT nChar, UINT, UINT)
{
    // Combinations with Alt arrive as WM_SYSKEYDOWN, so Alt+Del is captured through this handler.
    KeyPressed(nChar);
    Default();
}
