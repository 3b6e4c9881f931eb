// The options pages' "Press new shortcut key:" field: the standard hot-key control, which cannot
// take Del, Enter, comma and period, with those keys captured and drawn here, F1 dropped, and
// every key press reported to the parent as EN_CHANGE.
#pragma once

#include "platform/framework/window/CHotKeyCtrl.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

class HotKeyCtrlEx : public CHotKeyCtrl {
public:
    HotKeyCtrlEx();

    // The captured key and its HOTKEYF_ modifiers, else the standard control's key.
    void GetHotKey(UINT& virtualKey, UINT& modifiers) const;
    void Clear();
    bool IsSpecialKey(UINT virtualKey) const;
    bool IsIgnoredKey(UINT virtualKey) const;

    // The text drawn for a key this control draws itself ("Ctrl + Shift + Alt + Del").
    static std::wstring DrawnKeyText(UINT virtualKey, UINT modifiers);
    // Keys whose text this control draws instead of the standard control.
    bool DrawsKey(UINT virtualKey) const;

protected:
    void OnPaint();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void KeyPressed(UINT virtualKey);

    std::vector<WORD> m_specialKeys;
    std::vector<WORD> m_ignoredKeys;
    WORD m_ownKey = 0;
    WORD m_ownModifiers = 0;
};
