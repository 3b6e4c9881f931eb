// The key pages' shared parts.
#include "player/shell/options/OptionsKeysTab.h"

#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/shell/commands/CommandList.h"

#include <commctrl.h>

// Holds what the key pages share: the question before a key changes hands, the test for selection
// notices, the display of a key's owner, and the step from list rows and key field to command ids
// and packed keys. Each row is expected to carry its command id as item data, which
// SelectedCommand and FindCommandRow depend on. Zero stands for no command or no key.
int AskReassignKey(UINT questionId, UINT owner)
{
    const std::wstring text = FormatResString(questionId, CommandDisplayName(owner).c_str());
    return DoAppMessageBox(text.c_str(),
                           MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2 | MBX_NO_LOG, 0);
}

// `header` must come from a list-view item change. The XOR leaves the state bits that differ:
// selected and focused (3) to focused (1) gives 2, the selected bit, so true; 0 to focused (1)
// gives 1, so false.
bool ListSelectionChanged(const NMHDR* header)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    return (change->uChanged & LVIF_STATE) != 0 &&
           ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0;
}

void ShowAssignedTo(HWND page, bool enable, const std::wstring& text)
{
    for (const UINT id : {IDC_KEYS_ASSIGN, IDC_KEYS_ASSIGNED_LABEL, IDC_KEYS_ASSIGNED_TEXT}) {
        ::EnableWindow(::GetDlgItem(page, static_cast<int>(id)), enable ? TRUE : FALSE);
    }
    ::SetDlgItemTextW(page, static_cast<int>(IDC_KEYS_ASSIGNED_TEXT), text.c_str());
}

OptionsKeysTab::OptionsKeysTab(UINT templateId) : OptionsTab(templateId) {}

void OptionsKeysTab::DoDataExchange(CDataExchange* pDX)
{
    // The first exchange attaches the list and the key field to their windows; m_commands and
    // m_hotKey are not usable before it.
    OptionsTab::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KEYS_COMMAND_LIST, m_commands);
    DDX_Control(pDX, IDC_KEYS_HOTKEY, m_hotKey);
    DDX_Check(pDX, IDC_KEYS_MULTIMEDIA, m_multimedia);
}

int OptionsKeysTab::SelectedRow() const { return SelectedRowOf(m_commands); }

UINT OptionsKeysTab::SelectedCommand() const
{
    return static_cast<UINT>(SelectedDataOf(m_commands));
}

void OptionsKeysTab::AddCommandColumns(std::initializer_list<Column> columns, int inset)
{
    m_commands.SetExtendedStyle(m_commands.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    RECT client{};
    m_commands.GetClientRect(&client);
    const int width = client.right - client.left;
    int left = width;
    int index = 0;
    for (const Column& column : columns) {
        const bool last = index + 1 == static_cast<int>(columns.size());
        // Fractions cut off here go to the last column. With a width of 401, shares 0.6 and 0.25
        // and an inset of 6, the shares are 240, 100 and the remaining 61, and the columns 234, 94
        // and 55 wide.
        const int share = last ? left : static_cast<int>(width * column.share);
        left -= share;
        m_commands.InsertColumn(index++, LoadResText(column.titleId).c_str(), LVCFMT_LEFT,
                                share - inset);
    }
}

int OptionsKeysTab::FindCommandRow(UINT command) const
{
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = static_cast<LPARAM>(command);
    return m_commands.FindItem(&find);
}

DWORD OptionsKeysTab::CapturedKey() const
{
    UINT virtualKey = 0;
    UINT modifiers = 0;
    m_hotKey.GetHotKey(virtualKey, modifiers);
    // Modifiers held without a main key count as no key.
    return virtualKey != 0 ? HotKeyToKeyValue(virtualKey, modifiers) : 0;
}

void OptionsKeysTab::ChangedKeepingFocus()
{
    OptionsTab::OnChanged();
    if (::GetFocus() == nullptr) {
        m_commands.SetFocus();
    }
}
