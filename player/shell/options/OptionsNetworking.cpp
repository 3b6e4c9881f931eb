// The Networking page: the pair is read from the program's "Networking" when the page is made,
// edited row by row in the proxy dialog, and written back as a whole into the working copy.
#include "player/shell/options/OptionsNetworking.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/settings/Sett.h"
#include "player/shell/dialogs/InetProxySetDlg.h"

#include <commctrl.h>

#include <string>

namespace {

// Keeps the two proxy records in m_proxies as the page's data and shows one list row for each. A
// row's lParam is its index in the pair, so these names must stay in the order of the records.
// OnConfigure and OnRestoreDefaults change the records, redraw the descriptions and then call
// OnChanged, which formats both records into a single setting.
const wchar_t* const kRowNames[] = {L"HTTP", L"RTSP"};

}  // namespace

BEGIN_MESSAGE_MAP(OptionsNetworking, OptionsTab)
    ON_BN_CLICKED(IDC_NETWORKING_CONFIGURE, OnConfigure)
    ON_BN_CLICKED(IDC_OPTIONS_RESTORE_DEFAULTS, OnRestoreDefaults)
END_MESSAGE_MAP()

OptionsNetworking::OptionsNetworking() : OptionsTab(IDD_OPTIONS_NETWORKING)
{
    NetworkingSettings::SetDefaults(m_proxies);
}

OptionsNetworking::~OptionsNetworking() = default;

BOOL OptionsNetworking::OnInitDialog()
{
    // Read before the base, which asks IsNotDefault for "Restore defaults".
    const TypedValue& stored = AppSettings().Item(SETT_Networking);
    // A missing setting is parsed as empty text, so the parser gets a valid string either way.
    ParseNetworkingSettings(stored.IsPresent() ? stored.GetStringValue() : L"", m_proxies);
    OptionsTab::OnInitDialog();

    m_list = ::GetDlgItem(m_hWnd, IDC_NETWORKING_LIST);
    if (m_list != nullptr) {
        ListView_SetExtendedListViewStyleEx(m_list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        RECT client{};
        ::GetClientRect(m_list, &client);
        const int width = client.right - client.left;
        // The first column takes a fifth of the width and each column is 10 pixels narrower than
        // its part: a width of 300 gives first = 60 and columns of 50 and 230.
        const int first = static_cast<int>(width * 0.2);
        const std::wstring protocol = LoadResText(IDS_NETWORKING_PROTOCOL);
        const std::wstring proxy = LoadResText(IDS_NETWORKING_PROXY);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        // The structure wants a non-const pointer, but the control copies the text on insertion,
        // so the local strings need to live only until the call returns.
        column.pszText = const_cast<wchar_t*>(protocol.c_str());
        column.cx = first - 10;
        column.iSubItem = 0;
        ListView_InsertColumn(m_list, 0, &column);
        column.pszText = const_cast<wchar_t*>(proxy.c_str());
        column.cx = width - first - 10;
        column.iSubItem = 1;
        ListView_InsertColumn(m_list, 1, &column);
        for (int i = 0; i < 2; ++i) {
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i;
            item.pszText = const_cast<wchar_t*>(kRowNames[i]);
            item.lParam = i;
            ListView_InsertItem(m_list, &item);
        }
        // Selecting the first row at once gives Configure a record to work on from the start.
        ListView_SetItemState(m_list, 0, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        RefreshDescriptions();
    }
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void OptionsNetworking::RefreshDescriptions()
{
    if (m_list == nullptr) {
        return;
    }
    const int rows = ListView_GetItemCount(m_list);
    for (int row = 0; row < rows; ++row) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        // The lParam is used as an array index, so a row that cannot be read or lies outside 0 to
        // 1 is skipped.
        if (!ListView_GetItem(m_list, &item) || item.lParam < 0 || item.lParam > 1) {
            continue;
        }
        const std::wstring text = ProxyDescriptionText(m_proxies[item.lParam]);
        ListView_SetItemText(m_list, row, 1, const_cast<wchar_t*>(text.c_str()));
    }
}

// Returns the record's index taken from the row's lParam, not the row number. Starting the search
// at -1 includes row 0, and the range check means a result of 0 or more can index m_proxies
// directly.
int OptionsNetworking::SelectedProxy() const
{
    if (m_list == nullptr) {
        return -1;
    }
    const int row = ListView_GetNextItem(m_list, -1, LVNI_SELECTED);
    if (row < 0) {
        return -1;
    }
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!ListView_GetItem(m_list, &item) || item.lParam < 0 || item.lParam > 1) {
        return -1;
    }
    return static_cast<int>(item.lParam);
}

void OptionsNetworking::OnConfigure()
{
    const int index = SelectedProxy();
    if (index < 0) {
        return;
    }
    InetProxySetDlg dialog(this);
    // The dialog works on the record in place, so after OK only the list text and the working
    // settings have to catch up.
    if (dialog.EditSettings(&m_proxies[index]) == IDOK) {
        RefreshDescriptions();
        OnChanged();
    }
}

// Both records are formatted together, even when only one was edited, because they share one
// setting.
void OptionsNetworking::OnChanged()
{
    UpdateData(TRUE);
    Working().Item(SETT_Networking).SetStringValue(FormatNetworkingSettings(m_proxies).c_str());
    OptionsTab::OnChanged();
}

BOOL OptionsNetworking::IsNotDefault()
{
    // The defaults hold no password; formatting one would protect it again on every change.
    for (const PROXY_SETTINGS& proxy : m_proxies) {
        if (!proxy.password.empty()) {
            return TRUE;
        }
    }
    // The records are compared in their formatted form, so both sides go through the same
    // conversion and a difference counts only if it would show in the stored text.
    PROXY_SETTINGS defaults[2];
    NetworkingSettings::SetDefaults(defaults);
    return FormatNetworkingSettings(m_proxies) != FormatNetworkingSettings(defaults);
}

void OptionsNetworking::OnRestoreDefaults()
{
    // The records are reset before the redraw and before OnChanged, as both read m_proxies.
    NetworkingSettings::SetDefaults(m_proxies);
    RefreshDescriptions();
    UpdateData(FALSE);
    OnChanged();
}
