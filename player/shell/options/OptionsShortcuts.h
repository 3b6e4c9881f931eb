// The shortcuts page of the settings dialog: every command with its keyboard shortcuts, a key
// field to give the selected command a new combination (at most three per command), its keys
// to remove one, the built-in table back, and the multimedia keys switched on or off. The page
// only drives the shortcut object, which keeps the working list and the committed copy.
#pragma once

#include "player/shell/options/OptionsKeysTab.h"

constexpr UINT IDD_OPTIONS_SHORTCUTS = 163;

// Shortcuts page only: the selected command's keys.
constexpr UINT IDC_SHORTCUTS_KEY_LIST = 1640;

class OptionsShortcuts : public OptionsKeysTab {
public:
    OptionsShortcuts();
    ~OptionsShortcuts() override;

    BOOL CanApply() override;
    void StoreHeldEdits() override;
    void OnApplied() override;
    BOOL CanCancel() override;
    void OnChanged() override;
    BOOL IsModified() override;
    void UpdateControls() override;
    BOOL IsNotDefault() override;

    CListBox m_keys;
    // The row to select when the list is filled again (-1: the first).
    int m_selectRow = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnAssign();
    void OnRemove();
    void OnRestoreDefaults();
    void OnKeySelChange();
    void OnHotKeyChange();
    void OnCommandChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillCommandList(bool initial);
    void FillKeyList(UINT command);
    void RefreshKeysColumn(UINT command);
    // What the key field holds and who has that combination already.
    void ShowCapturedKey();
};
