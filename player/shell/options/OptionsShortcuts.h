// The shortcuts page of the settings dialog: every command with its keyboard shortcuts, a key
// field to give the selected command a new combination (at most three per command), its keys
// to remove one, the built-in table back, and the multimedia keys switched on or off. The page
// only drives the shortcut object, which keeps the working list and the committed copy.
#pragma once

#include "player/shell/keys/HotKeyCtrlEx.h"
#include "player/shell/options/OptionsTab.h"

constexpr UINT IDD_OPTIONS_SHORTCUTS = 163;

// Controls of the two key pages (shortcuts and global hot keys).
constexpr UINT IDC_KEYS_COMMAND_LIST = 1787;
constexpr UINT IDC_KEYS_HOTKEY = 1646;
constexpr UINT IDC_KEYS_ASSIGN = 1642;
constexpr UINT IDC_KEYS_ASSIGNED_LABEL = 1788;
constexpr UINT IDC_KEYS_ASSIGNED_TEXT = 1645;
constexpr UINT IDC_KEYS_REMOVE = 1292;
constexpr UINT IDC_KEYS_MULTIMEDIA = 1786;
// Shortcuts page only: the selected command's keys.
constexpr UINT IDC_SHORTCUTS_KEY_LIST = 1640;

// Texts of the key pages.
constexpr UINT IDS_KEYS_TOO_MANY = 91;
constexpr UINT IDS_KEYS_SHORTCUT_CONFLICT = 92;
constexpr UINT IDS_KEYS_COLUMN_COMMAND = 93;
constexpr UINT IDS_KEYS_COLUMN_SHORTCUTS = 94;
constexpr UINT IDS_KEYS_SHORTCUT_OF = 95;
constexpr UINT IDS_KEYS_UNASSIGNED = 96;
constexpr UINT IDS_KEYS_HOTKEY_CONFLICT = 132;
constexpr UINT IDS_KEYS_HOTKEY_OF = 59402;

// The conflict question of both key pages: Yes, No and Cancel, No the default, no log details.
int AskReassignKey(UINT questionId, UINT owner);
// Whether a list notice is a change of the selection (inserting rows and setting their data
// notify too, and the key pages act on the selection only).
bool ListSelectionChanged(const NMHDR* header);
// The "Currently assigned to" text of a key page, with Assign, the label and the text enabled
// together.
void ShowAssignedTo(HWND page, bool enable, const std::wstring& text);

class OptionsShortcuts : public OptionsTab {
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

    // The selected row (-1 when none) and its command (0 when none).
    int SelectedRow() const;
    UINT SelectedCommand() const;

    CListCtrl m_commands;
    CListBox m_keys;
    HotKeyCtrlEx m_hotKey;
    int m_multimedia = 0;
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
