// The shortcuts page. Every change goes through the shortcut object's working list; the rows
// and the key list are refreshed from it after each edit, so what the page shows is always what
// Apply would install.
#include "player/shell/options/OptionsShortcuts.h"

#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/FrameHelpers.h"
#include "WinNT_SP/Include_VS2005/RedrawOff.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/keys/AccelSupp.h"
#include "player/shell/keys/GHKSupp.h"

#include <commctrl.h>

namespace {

// Shortcut edits go straight into the program's one shortcut object, while the multimedia check
// box goes into the dialog's working settings. Assign and Remove change the object, then refresh
// the command's row, its key list and the line that names a key's owner, and end in OnChanged. An
// apply has StoreHeldEdits copy pending entries into the working settings, so that the save
// includes them, and OnApplied commits the object once that has succeeded. CanCancel drops the
// pending edits instead.
bool HotKeysInUse(Sett& working) { return working.Item(SETT_HKG_Use).GetInt(0) != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(OptionsShortcuts, OptionsKeysTab)
    ON_BN_CLICKED(IDC_KEYS_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_KEYS_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_OPTIONS_RESTORE_DEFAULTS, OnRestoreDefaults)
    ON_BN_CLICKED(IDC_KEYS_MULTIMEDIA, OnChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_KEYS_COMMAND_LIST, OnCommandChanged)
    ON_LBN_SELCHANGE(IDC_SHORTCUTS_KEY_LIST, OnKeySelChange)
    ON_EN_CHANGE(IDC_KEYS_HOTKEY, OnHotKeyChange)
END_MESSAGE_MAP()

OptionsShortcuts::OptionsShortcuts() : OptionsKeysTab(IDD_OPTIONS_SHORTCUTS) {}

OptionsShortcuts::~OptionsShortcuts() = default;

void OptionsShortcuts::DoDataExchange(CDataExchange* pDX)
{
    OptionsKeysTab::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHORTCUTS_KEY_LIST, m_keys);
}

BOOL OptionsShortcuts::OnInitDialog()
{
    OptionsTab::OnInitDialog();
    m_selectRow = -1;
    m_multimedia = AppSettings().Item(SETT_HKL_Multimed).GetInt(0) != 0 ? 1 : 0;
    FillCommandList(true);
    ShowCapturedKey();
    // Moves m_multimedia into the check box, so it has to follow the assignment above; OnChanged
    // reads it back the other way.
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void OptionsShortcuts::FillCommandList(bool initial)
{
    const AccelSupp* accel = AppAccelSupp();
    m_commands.DeleteAllItems();
    // The columns survive DeleteAllItems, so a refill must not add them a second time.
    if (initial) {
        AddCommandColumns({{IDS_KEYS_COLUMN_COMMAND, 0.75}, {IDS_KEYS_COLUMN_SHORTCUTS, 0}}, 10);
    }
    int row = 0;
    {
        RedrawOff quiet(m_commands.m_hWnd);
        for (const QVR_COMMAND& command : CommandList()) {
            const int at = m_commands.InsertItem(row, command.name.c_str());
            if (at < 0) {
                continue;
            }
            // The id travels with the row as its item data; OnAssign and OnRemove take the command
            // from there, not from the row number. The index InsertItem returned is used in case
            // it differs from the one asked for.
            m_commands.SetItemData(at, command.id);
            if (accel != nullptr) {
                m_commands.SetItemText(at, 1, accel->GetKeysText(command.id).c_str());
            }
            ++row;
        }
    }
    const int count = m_commands.GetItemCount();
    if (count > 0) {
        // The remembered row is clamped to the list: row 9 in a list of 5 selects row 4, and -1
        // selects row 0. Selecting raises LVN_ITEMCHANGED, by which OnCommandChanged fills the key
        // list.
        ListCtrlSelectOnly(m_commands, m_selectRow < 0 ? 0 : std::min(m_selectRow, count - 1));
    }
}

void OptionsShortcuts::FillKeyList(UINT command)
{
    m_keys.ResetContent();
    // Command 0 stands for no selection and leaves the key list empty.
    if (const AccelSupp* accel = AppAccelSupp(); accel != nullptr && command != 0) {
        accel->FillKeyList(command, m_keys.m_hWnd);
    }
}

void OptionsShortcuts::RefreshKeysColumn(UINT command)
{
    const AccelSupp* accel = AppAccelSupp();
    const int row = FindCommandRow(command);
    // A command without a row in the list is passed over.
    if (row >= 0 && accel != nullptr) {
        m_commands.SetItemText(row, 1, accel->GetKeysText(command).c_str());
    }
}

void OptionsShortcuts::ShowCapturedKey()
{
    const DWORD key = CapturedKey();
    const bool haveKey = key != 0;
    std::wstring text;
    if (haveKey) {
        const AccelSupp* accel = AppAccelSupp();
        const GHKSupp* hotKeys = GlobalHotKeys();
        // A shortcut's owner is named before a hot key's, in the same order in which OnAssign
        // looks for conflicts. Hot keys count only while the working settings have them switched
        // on.
        if (const UINT owner = accel != nullptr ? accel->FindCommandByKey(key) : 0) {
            text = FormatResString(IDS_KEYS_SHORTCUT_OF, CommandDisplayName(owner).c_str());
        } else if (hotKeys != nullptr && HotKeysInUse(Working())) {
            if (const UINT hotKeyOwner = hotKeys->FindCommandByKey(key)) {
                text = FormatResString(IDS_KEYS_HOTKEY_OF, CommandDisplayName(hotKeyOwner).c_str());
            }
        }
        // Reached with no text when neither kind of key has an owner, and also when hot keys are
        // off or their object is absent.
        if (text.empty()) {
            text = LoadResText(IDS_KEYS_UNASSIGNED);
        }
    }
    ShowAssignedTo(m_hWnd, haveKey, text);
}

void OptionsShortcuts::OnHotKeyChange() { ShowCapturedKey(); }

void OptionsShortcuts::OnKeySelChange() { UpdateControls(); }

void OptionsShortcuts::OnCommandChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // A list view sends LVN_ITEMCHANGED for other state changes too; going on for those would wipe
    // the key the user has just typed.
    if (!ListSelectionChanged(header)) {
        return;
    }
    FillKeyList(SelectedCommand());
    // A combination typed for the previous command must not be left ready to assign to the new
    // one. The owner line is then refreshed explicitly.
    m_hotKey.Clear();
    ShowCapturedKey();
    UpdateControls();
}

void OptionsShortcuts::OnAssign()
{
    AccelSupp* accel = AppAccelSupp();
    const int row = SelectedRow();
    UINT virtualKey = 0;
    UINT modifiers = 0;
    m_hotKey.GetHotKey(virtualKey, modifiers);
    // Nothing to give, or nobody to give it to.
    if (accel == nullptr || row < 0 || virtualKey == 0) {
        return;
    }
    const UINT command = static_cast<UINT>(m_commands.GetItemData(row));
    const UINT owner = accel->FindCommandByHotKey(virtualKey, modifiers);
    // The command already has this key, so there is neither a conflict to ask about nor a change
    // to report.
    if (owner == command) {
        return;
    }
    // Counts the entries on show, which relies on the key list belonging to the selected row. The
    // limit is tested before the conflict questions, so nobody agrees to a reassignment that is
    // then turned down.
    if (m_keys.GetCount() >= AccelSupp::kMaxKeys) {
        AppMessageBox(FormatResString(IDS_KEYS_TOO_MANY, AccelSupp::kMaxKeys).c_str());
        return;
    }
    GHKSupp* hotKeys = GlobalHotKeys();
    UINT hotKeyOwner = 0;
    // At most one question is asked: the hot keys are searched only when no other command has the
    // key as a shortcut. In the first branch hotKeyOwner stays 0, so no hot key is removed below.
    if (owner != 0) {
        if (AskReassignKey(IDS_KEYS_SHORTCUT_CONFLICT, owner) != IDYES) {
            return;
        }
    } else if (hotKeys != nullptr && HotKeysInUse(Working()) &&
               (hotKeyOwner = hotKeys->FindCommandByHotKey(virtualKey, modifiers)) != 0) {
        if (AskReassignKey(IDS_KEYS_HOTKEY_CONFLICT, hotKeyOwner) != IDYES) {
            return;
        }
    }
    if (!CommandNameOfId(command).empty()) {
        accel->AssignKey(command, virtualKey, modifiers);
    }
    if (hotKeyOwner != 0) {
        hotKeys->RemoveHotKey(hotKeyOwner);
    }
    // The former owner's row is read again as well, since its keys text may have changed with the
    // reassignment.
    if (owner != 0) {
        RefreshKeysColumn(owner);
    }
    RefreshKeysColumn(command);
    FillKeyList(command);
    ShowCapturedKey();
    OnChanged();
}

void OptionsShortcuts::OnRemove()
{
    AccelSupp* accel = AppAccelSupp();
    const int row = SelectedRow();
    const int entry = m_keys.GetCurSel();
    if (accel == nullptr || row < 0 || entry < 0) {
        return;
    }
    const UINT command = static_cast<UINT>(m_commands.GetItemData(row));
    // The entry's item data is the key itself, as AccelSupp::FillKeyList stored it. It has to be
    // read before the list is refilled below.
    accel->RemoveKey(command, static_cast<DWORD>(m_keys.GetItemData(entry)), true);
    RefreshKeysColumn(command);
    FillKeyList(command);
    ShowCapturedKey();
    OnChanged();
}

void OptionsShortcuts::OnRestoreDefaults()
{
    m_selectRow = -1;
    if (AccelSupp* accel = AppAccelSupp()) {
        accel->RestoreDefaults();
    }
    FillCommandList(false);
    ShowCapturedKey();
    m_multimedia = 1;
    // The box is set along with the member because OnChanged starts with UpdateData(TRUE), which
    // would otherwise read the old state back over m_multimedia.
    CheckDlgButton(IDC_KEYS_MULTIMEDIA, BST_CHECKED);
    OnChanged();
}

BOOL OptionsShortcuts::CanApply()
{
    m_selectRow = SelectedRow();
    return TRUE;
}

void OptionsShortcuts::StoreHeldEdits()
{
    // With nothing pending, the working settings keep the entries they already have.
    if (AccelSupp* accel = AppAccelSupp(); accel != nullptr && accel->IsModified()) {
        Working().Item(SETT_Shortcuts).CopyFrom(accel->Entries());
    }
}

void OptionsShortcuts::OnApplied()
{
    if (AccelSupp* accel = AppAccelSupp()) {
        accel->Commit();
    }
    // Copied after the commit, so that the working settings end up with the same shortcuts as the
    // program's own settings.
    Working().Item(SETT_Shortcuts).CopyFrom(AppSettings().Item(SETT_Shortcuts));
}

BOOL OptionsShortcuts::CanCancel()
{
    if (AccelSupp* accel = AppAccelSupp()) {
        accel->Cancel();
    }
    return TRUE;
}

void OptionsShortcuts::OnChanged()
{
    // The check box must be read into m_multimedia before the member is stored on the next line.
    UpdateData(TRUE);
    Working().Item(SETT_HKL_Multimed).SetInt(m_multimedia != 0 ? 1 : 0);
    ChangedKeepingFocus();
}

BOOL OptionsShortcuts::IsModified()
{
    const AccelSupp* accel = AppAccelSupp();
    // Speaks for the shortcuts alone: the multimedia choice is already in the working settings, so
    // it is not a change held outside them.
    return accel != nullptr && accel->IsModified();
}

void OptionsShortcuts::UpdateControls()
{
    const int entry = m_keys.GetCurSel();
    // GetCurSel gives -1 without a selection, but in a multiple-selection list box it gives the
    // focused entry, selected or not. GetSel confirms that the entry really is selected.
    EnableControl(IDC_KEYS_REMOVE, entry >= 0 && m_keys.GetSel(entry) > 0);
}

BOOL OptionsShortcuts::IsNotDefault()
{
    const AccelSupp* accel = AppAccelSupp();
    const bool isDefault = Working().Item(SETT_HKL_Multimed).GetInt(0) == 1 &&
                           (accel == nullptr || accel->IsDefault());
    return isDefault ? FALSE : TRUE;
}
