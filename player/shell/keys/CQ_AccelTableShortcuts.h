// CQ_AccelTableShortcuts: the player's shortcut texts read from the frame's accelerator table,
// until the keyboard-shortcut object replaces it: a command's keys sorted by their key value
// (virtual key in the high word, flags in the low byte), each named by the player's key-text
// rule, joined by ", ".
#pragma once

#include "player/shell/keys/CQ_ShortcutManager.h"

#include <windows.h>

#include <string>

class CQ_AccelTableShortcuts : public IShortcutTexts {
public:
    using KeyTextFn = std::wstring (*)(UINT virtualKey, UINT flags);

    // `table` points at the frame's table handle, read at every call (the frame may replace
    // the table); `keyText` names one key (null: a plain built-in naming).
    CQ_AccelTableShortcuts(const HACCEL* table, KeyTextFn keyText);
    virtual ~CQ_AccelTableShortcuts() = default;

    std::wstring GetShortcutText(UINT commandId) override;

    // The same rule over a copied table (window-free, for tests).
    static std::wstring TextOfCommand(const ACCEL* entries, int count, UINT commandId,
                                      KeyTextFn keyText);
    // Fallback key naming: Ctrl+, Alt+, Shift+ and the keyboard's name of the key.
    static std::wstring PlainKeyText(UINT virtualKey, UINT flags);

private:
    const HACCEL* m_pTable;
    KeyTextFn m_keyText;
};
