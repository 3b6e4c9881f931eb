// The global hot keys page. Nothing is registered while the settings dialog is open, so a row's
// status tries the key for a moment: a key another program holds shows as reserved and is
// traced each time its row is refreshed.
#include "player/shell/options/OptionsGlobalHotkeys.h"

#include "WinNT_SP/Include_VS2005/FrameHelpers.h"
#include "WinNT_SP/Include_VS2005/RedrawOff.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/keys/AccelSupp.h"
#include "player/shell/keys/GHKSupp.h"

#include <commctrl.h>

#include <algorithm>

// Edits two kinds of state that travel by different routes. The three switches live in members and
// go into the working settings through OnChanged, while key changes go straight into the shared
// object from GlobalHotKeys(), which StoreHeldEdits, OnApplied and CanCancel later copy, commit or
// give up. Handlers that alter a key change that object first, then redraw the rows from it, and
// call OnChanged last. The object may be absent, so its users test the pointer first.
BEGIN_MESSAGE_MAP(OptionsGlobalHotkeys, OptionsKeysTab)
    ON_BN_CLICKED(IDC_KEYS_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_KEYS_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_HOTKEYS_REMOVE_ALL, OnRemoveAll)
    ON_BN_CLICKED(IDC_OPTIONS_RESTORE_DEFAULTS, OnRestoreDefaults)
    ON_BN_CLICKED(IDC_KEYS_MULTIMEDIA, OnChanged)
    ON_BN_CLICKED(IDC_HOTKEYS_ENABLE, OnListSwitch)
    ON_BN_CLICKED(IDC_HOTKEYS_SHOW_ALL, OnListSwitch)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_KEYS_COMMAND_LIST, OnCommandChanged)
    ON_EN_CHANGE(IDC_KEYS_HOTKEY, OnHotKeyChange)
END_MESSAGE_MAP()

OptionsGlobalHotkeys::OptionsGlobalHotkeys() : OptionsKeysTab(IDD_OPTIONS_GLOBAL_HOTKEYS) {}

OptionsGlobalHotkeys::~OptionsGlobalHotkeys() = default;

void OptionsGlobalHotkeys::DoDataExchange(CDataExchange* pDX)
{
    OptionsKeysTab::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_HOTKEYS_ENABLE, m_use);
    DDX_Check(pDX, IDC_HOTKEYS_SHOW_ALL, m_showAll);
}

// The boxes must hold the stored values before FillList runs: selecting a row there sends a notice
// that ends in UpdateControls, whose UpdateData(TRUE) reads the boxes back into the members.
// ShowCapturedKey also reads the enable box from the window itself, not from m_use.
BOOL OptionsGlobalHotkeys::OnInitDialog()
{
    OptionsTab::OnInitDialog();
    const Sett& settings = AppSettings();
    m_use = settings.Item(SETT_HKG_Use).GetInt(0) != 0 ? 1 : 0;
    m_showAll = settings.Item(SETT_HKG_ShowAll).GetInt(0) != 0 ? 1 : 0;
    m_multimedia = settings.Item(SETT_HKG_Multimed).GetInt(0) != 0 ? 1 : 0;
    UpdateData(FALSE);
    FillList(m_showAll != 0, true);
    ShowCapturedKey();
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

std::wstring OptionsGlobalHotkeys::StatusText(UINT command)
{
    const GHKSupp* hotKeys = GlobalHotKeys();
    const DWORD key = hotKeys != nullptr ? hotKeys->GetKeyOfCommand(command) : 0;
    // A nonzero key also proves that hotKeys is not null, so the calls on it further down need no
    // test of their own.
    if (key == 0) {
        return std::wstring();
    }
    // The program's own shortcuts are looked up first, so a key that is both a shortcut and free
    // to register still shows the shortcut text.
    const AccelSupp* accel = AppAccelSupp();
    if (accel != nullptr && accel->FindCommandByKey(key) != 0) {
        return LoadResText(IDS_HOTKEYS_STATUS_SHORTCUT);
    }
    // A key the program already holds is reported as fine without a trial, because Windows refuses
    // to register the same combination a second time and the trial would fail.
    if (hotKeys->IsCommandRegistered(command)) {
        return LoadResText(IDS_HOTKEYS_STATUS_OK);
    }
    // An empty result means the trial succeeded; otherwise the text is the reason and goes to the
    // trace, while the row gets only the short status.
    const std::wstring failure = hotKeys->TestRegister(key);
    if (failure.empty()) {
        return LoadResText(IDS_HOTKEYS_STATUS_OK);
    }
    TraceLine(0, L"TestRegisterGHK(%s)", failure.c_str());
    return LoadResText(IDS_HOTKEYS_STATUS_RESERVED);
}

// Rebuilds the rows and tries to keep the same command selected. `showAll` is a parameter because
// OnRestoreDefaults fills the list before it resets m_showAll.
void OptionsGlobalHotkeys::FillList(bool showAll, bool initial)
{
    CWaitCursor wait;
    const GHKSupp* hotKeys = GlobalHotKeys();
    const int selected = SelectedRow();
    // The selection is remembered by command, not by row, as the same command can land on another
    // row after the filter changes. It has to be read before the rows are deleted.
    const UINT remembered = selected >= 0 ? static_cast<UINT>(m_commands.GetItemData(selected)) : 0;
    m_commands.DeleteAllItems();
    // Deleting the rows leaves the columns in place, so they are added on the first fill only;
    // adding them again would double them.
    if (initial) {
        AddCommandColumns({{IDS_KEYS_COLUMN_COMMAND, 0.6},
                           {IDS_HOTKEYS_COLUMN_HOTKEY, 0.25},
                           {IDS_HOTKEYS_COLUMN_STATUS, 0}},
                          6);
    }
    int row = 0;
    // Stays 0 when the remembered command is filtered out, which makes the first row the fallback.
    int select = 0;
    {
        // The braces end the life of `quiet` right after the loop, before a row is selected below.
        RedrawOff quiet(m_commands.m_hWnd);
        for (const QVR_COMMAND& command : CommandList()) {
            // Without the hot-key object the short list stays empty, while the full list still
            // shows the commands with an empty key column.
            if (!showAll && (hotKeys == nullptr || !hotKeys->HasCommand(command.id))) {
                continue;
            }
            const int at = m_commands.InsertItem(row, command.name.c_str());
            if (at < 0) {
                continue;
            }
            m_commands.SetItemData(at, command.id);
            if (hotKeys != nullptr) {
                m_commands.SetItemText(at, 1, hotKeys->GetStoredHotKeyText(command.id).c_str());
            }
            m_commands.SetItemText(at, 2, StatusText(command.id).c_str());
            if (remembered != 0 && command.id == remembered) {
                select = at;
            }
            ++row;
        }
    }
    const std::wstring unavailable =
        hotKeys != nullptr ? hotKeys->GetUnavailableMediaKeysText() : std::wstring();
    HWND reserved = ::GetDlgItem(m_hWnd, IDC_HOTKEYS_RESERVED);
    if (!unavailable.empty()) {
        ::SetWindowTextW(reserved,
                         FormatResString(IDS_HOTKEYS_RESERVED, unavailable.c_str()).c_str());
        ::ShowWindow(reserved, SW_SHOW);
    } else {
        ::ShowWindow(reserved, SW_HIDE);
    }
    // An empty list has no row 0 to select.
    if (m_commands.GetItemCount() > 0) {
        ListCtrlSelectOnly(m_commands, select);
    }
}

// Redraws the key and status of one command from the hot-key object, so the object must be changed
// before the call. A command the filter has left out has no row and is skipped.
void OptionsGlobalHotkeys::RefreshRow(UINT command)
{
    const int row = FindCommandRow(command);
    if (row < 0) {
        return;
    }
    const GHKSupp* hotKeys = GlobalHotKeys();
    // The temporary string behind c_str() lives until the end of this whole statement, so the
    // pointer is still valid inside SetItemText.
    m_commands.SetItemText(
        row, 1, hotKeys != nullptr ? hotKeys->GetStoredHotKeyText(command).c_str() : L"");
    m_commands.SetItemText(row, 2, StatusText(command).c_str());
}

void OptionsGlobalHotkeys::ShowCapturedKey()
{
    const DWORD key = CapturedKey();
    // Assign becomes available only with a complete combination in the field and the enable box
    // ticked; otherwise the text is emptied as well.
    const bool enable = key != 0 && IsDlgButtonChecked(IDC_HOTKEYS_ENABLE) == BST_CHECKED;
    std::wstring text;
    if (enable) {
        const GHKSupp* hotKeys = GlobalHotKeys();
        const AccelSupp* accel = AppAccelSupp();
        // A hot key's owner is named before a shortcut's, the same order in which OnAssign looks
        // for conflicts.
        if (const UINT owner = hotKeys != nullptr ? hotKeys->FindCommandByKey(key) : 0) {
            text = FormatResString(IDS_KEYS_HOTKEY_OF, CommandDisplayName(owner).c_str());
        } else if (const UINT shortcutOwner = accel != nullptr ? accel->FindCommandByKey(key) : 0) {
            text = FormatResString(IDS_KEYS_SHORTCUT_OF, CommandDisplayName(shortcutOwner).c_str());
        } else {
            text = LoadResText(IDS_KEYS_UNASSIGNED);
        }
    }
    ShowAssignedTo(m_hWnd, enable, text);
}

void OptionsGlobalHotkeys::OnHotKeyChange() { ShowCapturedKey(); }

// Acts when a row gains or loses the selection and passes over other list notices. The key field
// is emptied, so a combination typed for one command is not carried over to the next.
void OptionsGlobalHotkeys::OnCommandChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (!ListSelectionChanged(header)) {
        return;
    }
    UpdateControls();
    ShowAssignedTo(m_hWnd, false, std::wstring());
    m_hotKey.Clear();
}

// Gives the combination in the key field to the selected command and takes it from its present
// owner if the user agrees. Both lookups and the question come before the first edit, so any
// answer but Yes leaves the hot keys and the shortcuts as they were.
void OptionsGlobalHotkeys::OnAssign()
{
    GHKSupp* hotKeys = GlobalHotKeys();
    AccelSupp* accel = AppAccelSupp();
    const int row = SelectedRow();
    UINT virtualKey = 0;
    UINT modifiers = 0;
    m_hotKey.GetHotKey(virtualKey, modifiers);
    // Nothing to give, or nobody to give it to.
    if (hotKeys == nullptr || row < 0 || virtualKey == 0) {
        return;
    }
    const UINT command = static_cast<UINT>(m_commands.GetItemData(row));
    const UINT owner = hotKeys->FindCommandByHotKey(virtualKey, modifiers);
    // The command already has this very key, so there is nothing to change and the page is not
    // marked as changed.
    if (owner == command) {
        return;
    }
    // Stays 0 when a hot key owns the combination, since shortcuts are searched only if no hot key
    // has it. Thus one question at most is asked, and one owner at most loses the key.
    UINT shortcutOwner = 0;
    if (owner != 0) {
        if (AskReassignKey(IDS_KEYS_HOTKEY_CONFLICT, owner) != IDYES) {
            return;
        }
    } else if (accel != nullptr &&
               (shortcutOwner = accel->FindCommandByHotKey(virtualKey, modifiers)) != 0) {
        if (AskReassignKey(IDS_KEYS_SHORTCUT_CONFLICT, shortcutOwner) != IDYES) {
            return;
        }
    }
    const DWORD key = HotKeyToKeyValue(virtualKey, modifiers);
    // The old owner gives up the key before the new one gets it. If command 7 holds the key and
    // command 9 is selected, 7 is cleared and redrawn, then 9 is set and redrawn. A shortcut must
    // be gone before RefreshRow(command), or StatusText would still find it and show the shortcut
    // status.
    if (shortcutOwner != 0) {
        accel->RemoveKey(shortcutOwner, key, true);
    }
    if (owner != 0) {
        hotKeys->RemoveHotKey(owner);
        RefreshRow(owner);
    }
    hotKeys->SetHotKey(command, key);
    RefreshRow(command);
    ShowCapturedKey();
    OnChanged();
}

void OptionsGlobalHotkeys::OnRemove()
{
    // Brings m_showAll up to date for the test below, which decides whether the row stays.
    UpdateData(TRUE);
    GHKSupp* hotKeys = GlobalHotKeys();
    int row = SelectedRow();
    if (hotKeys == nullptr || row < 0) {
        return;
    }
    const UINT command = static_cast<UINT>(m_commands.GetItemData(row));
    hotKeys->RemoveHotKey(command);
    RefreshRow(command);
    // With only assigned commands listed, the row no longer belongs there. The selection moves one
    // up: after removing row 3, row 2 is selected; after removing row 0, max(-1, 0) gives 0, the
    // row that moved into its place.
    if (m_showAll == 0) {
        m_commands.DeleteItem(row);
        row = std::max(row - 1, 0);
    }
    if (m_commands.GetItemCount() > 0) {
        ListCtrlSelectOnly(m_commands, row);
    }
    ShowCapturedKey();
    OnChanged();
}

// Clears the commands in the listed rows. The rows stay in place during the loop, so the indexes
// and `count` hold; FillList drops or redraws them afterwards.
void OptionsGlobalHotkeys::OnRemoveAll()
{
    if (GHKSupp* hotKeys = GlobalHotKeys()) {
        const int count = m_commands.GetItemCount();
        for (int row = 0; row < count; ++row) {
            hotKeys->RemoveHotKey(static_cast<UINT>(m_commands.GetItemData(row)));
        }
    }
    UpdateData(TRUE);
    FillList(m_showAll != 0, false);
    OnChanged();
}

// Serves both the enable box and the show-all box. The click has changed only the control, so
// UpdateData must come before m_showAll is used; the refill also works out each listed status
// again.
void OptionsGlobalHotkeys::OnListSwitch()
{
    UpdateData(TRUE);
    FillList(m_showAll != 0, false);
    OnChanged();
}

// FillList comes before the members are set, because its selection notice reads the boxes, still
// unchanged at that point, back into them.
void OptionsGlobalHotkeys::OnRestoreDefaults()
{
    if (GHKSupp* hotKeys = GlobalHotKeys()) {
        hotKeys->SetDefaults();
    }
    FillList(false, false);
    ShowCapturedKey();
    m_multimedia = 1;
    m_use = 0;
    m_showAll = 0;
    // The boxes are set by hand since OnChanged starts by reading them; without this the old ticks
    // would overwrite the three defaults just stored.
    CheckDlgButton(IDC_KEYS_MULTIMEDIA, BST_CHECKED);
    CheckDlgButton(IDC_HOTKEYS_ENABLE, BST_UNCHECKED);
    CheckDlgButton(IDC_HOTKEYS_SHOW_ALL, BST_UNCHECKED);
    OnChanged();
}

// Copies the edited key list into the working settings, where OnChanged puts only the switches. An
// unmodified list is left alone there.
void OptionsGlobalHotkeys::StoreHeldEdits()
{
    if (const GHKSupp* hotKeys = GlobalHotKeys(); hotKeys != nullptr && hotKeys->IsModified()) {
        Working().Item(SETT_GlobalHotkeys).CopyFrom(hotKeys->WorkingList());
    }
}

void OptionsGlobalHotkeys::OnApplied()
{
    if (GHKSupp* hotKeys = GlobalHotKeys()) {
        hotKeys->Commit();
    }
    // Copied from the program's settings after the commit, so the working item ends up equal to
    // what the program holds.
    Working().Item(SETT_GlobalHotkeys).CopyFrom(AppSettings().Item(SETT_GlobalHotkeys));
}

// Does not refuse. The key edits sit in the shared object, not in the dialog's working copy, so
// they have to be given up here.
BOOL OptionsGlobalHotkeys::CanCancel()
{
    if (GHKSupp* hotKeys = GlobalHotKeys()) {
        hotKeys->Cancel();
    }
    return TRUE;
}

void OptionsGlobalHotkeys::OnChanged()
{
    UpdateData(TRUE);
    Sett& working = Working();
    working.Item(SETT_HKG_Use).SetInt(m_use != 0 ? 1 : 0);
    working.Item(SETT_HKG_ShowAll).SetInt(m_showAll != 0 ? 1 : 0);
    working.Item(SETT_HKG_Multimed).SetInt(m_multimedia != 0 ? 1 : 0);
    ChangedKeepingFocus();
}

// Answers for the key list only; the three switches are already in the working settings.
BOOL OptionsGlobalHotkeys::IsModified()
{
    const GHKSupp* hotKeys = GlobalHotKeys();
    return hotKeys != nullptr && hotKeys->IsModified();
}

void OptionsGlobalHotkeys::UpdateControls()
{
    UpdateData(TRUE);
    const GHKSupp* hotKeys = GlobalHotKeys();
    // Assign and the assigned-to text are left out of this branch because ShowAssignedTo enables
    // them according to the captured key. The other branch turns them off with the rest.
    if (m_use != 0) {
        for (UINT id : {IDC_KEYS_COMMAND_LIST, IDC_HOTKEYS_SHOW_ALL, IDC_HOTKEYS_KEY_LABEL,
                        IDC_KEYS_HOTKEY, IDC_KEYS_MULTIMEDIA}) {
            EnableControl(id, true);
        }
        EnableControl(IDC_HOTKEYS_RESERVED, m_multimedia != 0);
        const UINT command = SelectedCommand();
        EnableControl(IDC_KEYS_REMOVE,
                   hotKeys != nullptr && command != 0 && hotKeys->GetKeyOfCommand(command) != 0);
        EnableControl(IDC_HOTKEYS_REMOVE_ALL, hotKeys != nullptr && hotKeys->HasEntries());
    } else {
        for (UINT id : {IDC_KEYS_COMMAND_LIST, IDC_HOTKEYS_SHOW_ALL, IDC_KEYS_HOTKEY,
                        IDC_HOTKEYS_KEY_LABEL, IDC_KEYS_ASSIGNED_LABEL, IDC_KEYS_ASSIGNED_TEXT,
                        IDC_KEYS_ASSIGN, IDC_KEYS_REMOVE, IDC_HOTKEYS_REMOVE_ALL,
                        IDC_KEYS_MULTIMEDIA, IDC_HOTKEYS_RESERVED}) {
            EnableControl(id, false);
        }
    }
}

BOOL OptionsGlobalHotkeys::IsNotDefault()
{
    const Sett& working = Working();
    // The multimedia switch is tested the other way round, as its default is on: 1 is the default
    // there, 0 for the other two.
    if (working.Item(SETT_HKG_Use).GetInt(0) != 0 || working.Item(SETT_HKG_ShowAll).GetInt(0) != 0 ||
        working.Item(SETT_HKG_Multimed).GetInt(0) == 0) {
        return TRUE;
    }
    const GHKSupp* hotKeys = GlobalHotKeys();
    // Without the hot-key object the list cannot be confirmed as default, so the answer is TRUE.
    return hotKeys != nullptr && hotKeys->IsDefault() ? FALSE : TRUE;
}
