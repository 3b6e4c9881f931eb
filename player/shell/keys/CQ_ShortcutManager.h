// CQ_ShortcutManager: the command bars' shortcut manager of the player. Every shortcut text the
// bars show (menu items, tips) comes from the player's keyboard shortcuts, not from the
// toolkit's accelerator table.
#pragma once

#include "toolkit/commandbars/CUTKShortcutManager.h"

#include <windows.h>

#include <string>

// What the bars ask of the player's keyboard shortcuts: the text of a command's keys ("Ctrl+O",
// several joined by ", "), empty when it has none. The keyboard-shortcut object implements it.
class IShortcutTexts {
public:
    virtual std::wstring GetShortcutText(UINT commandId) = 0;

protected:
    ~IShortcutTexts() = default;
};

class CQ_ShortcutManager : public CUTKShortcutManager {
    DECLARE_DYNCREATE(CQ_ShortcutManager)

public:
    // `accel` is not owned and may be null (then no text is ever found).
    explicit CQ_ShortcutManager(CUTKCommandBars* commandBars = nullptr,
                                IShortcutTexts* accel = nullptr);
    ~CQ_ShortcutManager() override;

    // Without shortcut texts: FALSE and the text left as it is. Otherwise the player's text of
    // the command, TRUE exactly when it is not empty.
    BOOL GetShortcut(int cmd, CString& text) override;

    IShortcutTexts* GetShortcutTexts() const noexcept { return m_pAccel; }

private:
    IShortcutTexts* m_pAccel;
};
