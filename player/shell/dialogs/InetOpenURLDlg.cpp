// The Open URL dialog and its history.
#include "player/shell/dialogs/InetOpenURLDlg.h"

#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/settings/Sett.h"

#include <cwctype>

namespace {

// One history entry: a record with the one string member "URL".
struct UrlRecord {
    // Slot 0 is the record header, slot 1 the URL string and slot 2 the end marker, which is why
    // the header is given the count 3. Parsing and writing go through slot 0, while the URL itself
    // is read and set in slot 1.
    TypedValue v[3];
    UrlRecord()
    {
        InitStringValue(v[1], L"URL");
        InitEndMarker(v[2]);
        InitRecordHeader(v[0], nullptr, 3, false);
    }
    ~UrlRecord() { v[0].Reset(); }
    UrlRecord(const UrlRecord&) = delete;
    UrlRecord& operator=(const UrlRecord&) = delete;

    // A negative result means that the entry's text is not such a record.
    bool Parse(const TypedValue& entry) { return v[0].Parse(entry.GetStringValue()) >= 0; }
};

// Narrows the half-open range [begin, end) from both sides: "  ab " has size 5, ends with begin 2
// and end 4, and gives "ab". Text that is all white space meets at begin == end and gives an empty
// string.
std::wstring Trimmed(const std::wstring& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::iswspace(text[begin])) {
        ++begin;
    }
    while (end > begin && std::iswspace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

BEGIN_MESSAGE_MAP(InetOpenURLDlg, CDialog)
    ON_BN_CLICKED(3, OnHelp)
END_MESSAGE_MAP()

InetOpenURLDlg::InetOpenURLDlg(CWnd* parent) : CDialog(IDD_INET_OPEN_URL, parent) {}

InetOpenURLDlg::~InetOpenURLDlg() = default;

// Keeps the list's order, so index 0 is the newest. Entries that do not parse are skipped but stay
// in the list; AddToHistory is what removes them.
std::vector<std::wstring> InetOpenURLDlg::ReadHistory(const TypedValue& list)
{
    std::vector<std::wstring> urls;
    for (uint32_t i = 0; i < list.ListCount(); ++i) {
        UrlRecord record;
        if (record.Parse(*list.ListEntry(i))) {
            urls.emplace_back(record.v[1].GetStringValue());
        }
    }
    return urls;
}

void InetOpenURLDlg::AddToHistory(TypedValue& list, const std::wstring& url)
{
    // No user name or password goes to disk: the address is kept without them, and an entry
    // stored with them by an older run loses them here.
    const std::wstring kept = UrlCheck::WithoutURLUserInfo(url);
    // The index moves on only past an entry that stays, because a removal shifts the next entry
    // into the same place. Adding A to [A, B] removes A at 0, then looks at B at 0, and the insert
    // below makes [A, B] again.
    for (uint32_t i = 0; i < list.ListCount();) {
        UrlRecord record;
        if (!record.Parse(*list.ListEntry(i))) {
            list.RemoveListEntries(i, 1);
            continue;
        }
        const std::wstring stored = record.v[1].GetStringValue();
        const std::wstring clean = UrlCheck::WithoutURLUserInfo(stored);
        if (clean == kept) {
            list.RemoveListEntries(i, 1);
            continue;
        }
        if (clean != stored) {
            record.v[1].SetStringValue(clean.c_str());
            list.ListEntry(i)->SetStringValue(record.v[0].ToText(0));
        }
        ++i;
    }
    list.InsertListEntry(0);
    UrlRecord record;
    record.v[1].SetStringValue(kept.c_str());
    list.ListEntry(0)->SetStringValue(record.v[0].ToText(0));
    list.MarkSet();
    // A full list of 32 has 33 entries after the insert, so the one at index 32, the oldest, goes.
    // A longer stored list is cut to the limit as well.
    if (list.ListCount() > kRecentURLLimit) {
        list.RemoveListEntries(kRecentURLLimit, list.ListCount() - kRecentURLLimit);
    }
}

void InetOpenURLDlg::RememberOpened(const std::wstring& url)
{
    AddToHistory(AppSettings().Item(SETT_RecentURLList), url);
}

BOOL InetOpenURLDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The combo has to be filled before its first entry is selected. With an empty history the
    // selection fails and the edit field stays blank.
    FillHistory();
    ::SendDlgItemMessageW(m_hWnd, IDC_INET_URL_COMBO, CB_SETCURSEL, 0, 0);
    return TRUE;
}

void InetOpenURLDlg::FillHistory()
{
    for (const std::wstring& url : ReadHistory(AppSettings().Item(SETT_RecentURLList))) {
        const LRESULT item = ::SendDlgItemMessageW(m_hWnd, IDC_INET_URL_COMBO, CB_ADDSTRING, 0,
                                                 reinterpret_cast<LPARAM>(url.c_str()));
        // A negative result is a combo box error, so there is no item to attach data to; the loop
        // goes on with the next URL.
        if (item >= 0) {
            ::SendDlgItemMessageW(m_hWnd, IDC_INET_URL_COMBO, CB_SETITEMDATA,
                                static_cast<WPARAM>(item), 1);
        }
    }
}

void InetOpenURLDlg::OnOK()
{
    HWND combo = ::GetDlgItem(m_hWnd, IDC_INET_URL_COMBO);
    const int length = ::GetWindowTextLengthW(combo);
    // One extra character makes room for the terminator. The resize then uses the count really
    // copied, since the reported length may be larger than the text.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(combo, text.data(), length + 1)));
    text = Trimmed(text);
    const std::wstring error = UrlCheck::CheckURL(text);
    if (!error.empty()) {
        DialogMessageBox(m_hWnd, error.c_str(), MB_OK | MBX_NO_LOG);
        // The message box runs its own message loop, so the dialog may be gone by the time it
        // returns.
        if (::IsWindow(m_hWnd)) {
            ::PostMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
        }
        return;
    }
    // Kept in the history once it has opened (RememberOpened): a failed address is not.
    m_url = text;
    EndDialog(IDOK);
}
