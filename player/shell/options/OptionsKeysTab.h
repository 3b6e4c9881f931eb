// The base of the two key pages of the settings dialog (shortcuts and global hot keys): the
// command list, the key field and the multimedia-keys box they share, the columns and rows of
// the list, the key the field holds, the conflict question and the "Currently assigned to" text.
#pragma once

#include "player/shell/keys/HotKeyCtrlEx.h"
#include "player/shell/options/OptionsTab.h"

#include <initializer_list>
#include <string>

// Controls of the two key pages.
constexpr UINT IDC_KEYS_COMMAND_LIST = 1787;
constexpr UINT IDC_KEYS_HOTKEY = 1646;
constexpr UINT IDC_KEYS_ASSIGN = 1642;
constexpr UINT IDC_KEYS_ASSIGNED_LABEL = 1788;
constexpr UINT IDC_KEYS_ASSIGNED_TEXT = 1645;
constexpr UINT IDC_KEYS_REMOVE = 1292;
constexpr UINT IDC_KEYS_MULTIMEDIA = 1786;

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

class OptionsKeysTab : public OptionsTab {
public:
    // The selected row (-1 when none) and its command (0 when none).
    int SelectedRow() const;
    UINT SelectedCommand() const;

    CListCtrl m_commands;
    HotKeyCtrlEx m_hotKey;
    int m_multimedia = 0;

protected:
    explicit OptionsKeysTab(UINT templateId);

    // The command list, the key field and the multimedia box.
    void DoDataExchange(CDataExchange* pDX) override;

    // One column of the command list: its title and its share of the list's width.
    struct Column {
        UINT titleId;
        double share;  // of the width; the last column takes what the others leave
    };
    // Full-row selection and the columns, each `inset` pixels narrower than its share.
    void AddCommandColumns(std::initializer_list<Column> columns, int inset);
    // The row of a command (-1 when it is not listed).
    int FindCommandRow(UINT command) const;
    // The combination the key field holds, as a packed key value (0 when none).
    DWORD CapturedKey() const;
    // After OptionsTab::OnChanged the list takes the focus when nothing has it (a button that
    // disabled itself took it along).
    void ChangedKeepingFocus();
};
