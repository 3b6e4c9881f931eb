// The global hot keys page of the settings dialog: hot keys on or off, all commands or only
// those with a hot key, the multimedia keys on or off, and one hot key per command. While the
// dialog is open nothing is registered, so each row's status comes from a registration tried
// for a moment; the page edits the hot-key object's working list, which keeps a copy for Cancel.
#pragma once

#include "player/shell/options/OptionsKeysTab.h"

#include <string>

constexpr UINT IDD_OPTIONS_GLOBAL_HOTKEYS = 164;
constexpr UINT IDC_HOTKEYS_ENABLE = 1789;
constexpr UINT IDC_HOTKEYS_SHOW_ALL = 1790;
constexpr UINT IDC_HOTKEYS_KEY_LABEL = 1792;
constexpr UINT IDC_HOTKEYS_REMOVE_ALL = 1293;
constexpr UINT IDC_HOTKEYS_RESERVED = 1647;

constexpr UINT IDS_HOTKEYS_COLUMN_HOTKEY = 133;
constexpr UINT IDS_HOTKEYS_COLUMN_STATUS = 134;
constexpr UINT IDS_HOTKEYS_RESERVED = 135;
constexpr UINT IDS_HOTKEYS_STATUS_SHORTCUT = 59399;
constexpr UINT IDS_HOTKEYS_STATUS_OK = 59400;
constexpr UINT IDS_HOTKEYS_STATUS_RESERVED = 59401;

class OptionsGlobalHotkeys : public OptionsKeysTab {
public:
    OptionsGlobalHotkeys();
    ~OptionsGlobalHotkeys() override;

    void StoreHeldEdits() override;
    void OnApplied() override;
    BOOL CanCancel() override;
    void OnChanged() override;
    BOOL IsModified() override;
    void UpdateControls() override;
    BOOL IsNotDefault() override;

    // The status column of a command's row; a key another program holds is traced.
    static std::wstring StatusText(UINT command);

    int m_use = 0;
    int m_showAll = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnAssign();
    void OnRemove();
    void OnRemoveAll();
    void OnRestoreDefaults();
    void OnListSwitch();
    void OnHotKeyChange();
    void OnCommandChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillList(bool showAll, bool initial);
    void RefreshRow(UINT command);
    void ShowCapturedKey();
};
