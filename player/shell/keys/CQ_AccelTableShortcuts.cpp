// Shortcut texts read from the frame's accelerator table.
#include "player/shell/keys/CQ_AccelTableShortcuts.h"

#include "player/shell/commands/CommandList.h"

#include <algorithm>
#include <vector>

// Turns a command id into the text of its keys by copying the accelerator table out of its handle
// and filtering the copy. GetShortcutText makes a fresh copy at each call, TextOfCommand picks,
// sorts and joins the command's rows, and PlainKeyText names the keys when no naming function was
// given.
CQ_AccelTableShortcuts::CQ_AccelTableShortcuts(const HACCEL* table, KeyTextFn keyText)
    : m_pTable(table), m_keyText(keyText != nullptr ? keyText : &PlainKeyText)
{
}

std::wstring CQ_AccelTableShortcuts::GetShortcutText(UINT commandId)
{
    const HACCEL table = m_pTable != nullptr ? *m_pTable : nullptr;
    if (table == nullptr) {
        return std::wstring();
    }
    // With a null buffer the call returns the number of rows, which sizes the vector for the
    // second call.
    const int count = ::CopyAcceleratorTableW(table, nullptr, 0);
    if (count <= 0) {
        return std::wstring();
    }
    std::vector<ACCEL> entries(static_cast<size_t>(count));
    const int copied = ::CopyAcceleratorTableW(table, entries.data(), count);
    return TextOfCommand(entries.data(), std::min(copied, count), commandId, m_keyText);
}

std::wstring CQ_AccelTableShortcuts::TextOfCommand(const ACCEL* entries, int count,
                                                   UINT commandId, KeyTextFn keyText)
{
    if (keyText == nullptr) {
        keyText = &PlainKeyText;
    }
    std::vector<DWORD> keys;
    for (int i = 0; i < count; ++i) {
        if (entries[i].cmd == commandId) {
            // Packs a row into one sortable number: virtual key 0x4F with FCONTROL and FVIRTKEY
            // gives 0x004F0009.
            keys.push_back((static_cast<DWORD>(entries[i].key) << 16) | (entries[i].fVirt & 0xFF));
        }
    }
    // std::unique drops only neighbouring equals, so the sort must come first; a key listed twice
    // is then shown once.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::wstring text;
    for (DWORD key : keys) {
        if (!text.empty()) {
            text += L", ";
        }
        text += keyText(key >> 16, key & 0xFF);
    }
    return text;
}

std::wstring CQ_AccelTableShortcuts::PlainKeyText(UINT virtualKey, UINT flags)
{
    std::wstring text;
    if (flags & FCONTROL) {
        text += L"Ctrl+";
    }
    if (flags & FALT) {
        text += L"Alt+";
    }
    if (flags & FSHIFT) {
        text += L"Shift+";
    }
    const std::wstring name = KeyboardKeyName(virtualKey);
    if (!name.empty()) {
        text += name;
    } else {
        // A key without a name still gets a text, its code in hexadecimal.
        wchar_t number[16];
        wsprintfW(number, L"0x%02X", virtualKey);
        text += number;
    }
    return text;
}
