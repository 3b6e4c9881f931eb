// The remembering open-file dialog: a WH_CALLWNDPROC hook finds the shell's file view and its
// list as their first messages pass, notes the view mode and sort clicks, and the dialog
// replays the stored ones through posted messages to its own window.
#include "player/shell/dialogs/FileDialogEx.h"

#include "WinNT_SP/Include_VS2005/ListText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/TraceScope.h"
#include "player/core/settings/Sett.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <vector>

// One settings string carries the dialog's state from one opening to the next. OnInitDialog parses
// it into m_params, the hook changes m_params as the user sorts or switches views, and SaveParams
// writes it back when the outer window is destroyed. The hook procedure is static and reaches the
// object through the list of open dialogs. Work on the shell's windows is posted and done later in
// WindowProc, not in the middle of the message being watched.
IMPLEMENT_DYNAMIC(FileDialogEx, CFileDialog)

BEGIN_MESSAGE_MAP(FileDialogEx, CFileDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The dialogs whose hook is installed; the hook serves the last one.
std::vector<FileDialogEx*>& OpenDialogs()
{
    static std::vector<FileDialogEx*> dialogs;
    return dialogs;
}

// The length must be that of the name. It is compared first, so a longer class name that merely
// begins the same does not match, and a failed query, which gives 0, does not either.
bool IsClass(HWND window, const wchar_t* name, int length)
{
    wchar_t text[64] = {};
    const int got = ::GetClassNameW(window, text, 64);
    return got == length && ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, text, got, name,
                                             length) == CSTR_EQUAL;
}

}  // namespace

// The parameters are written only after every check has passed, so a FALSE leaves the caller's
// values as they were. "10,810,20,620,0,2,1" gives left 10, right 810, top 20, bottom 620, view
// mode 0, sort column 2, descending.
BOOL FileDlgParams::Parse(const wchar_t* text, FileDlgParams& params)
{
    if (text == nullptr) {
        return FALSE;
    }
    ListTextItem items[8] = {};
    if (SplitListText(text, L',', L'\'', 7, items) != 7) {
        return FALSE;
    }
    for (const ListTextItem& item : items) {
        // The array has one entry more than there are fields. That entry must not be checked, as
        // its zero length would reject a good text.
        if (&item == &items[7]) {
            break;
        }
        if (item.length == 0 || !item.isNumber || item.quoteState != 0) {
            return FALSE;
        }
    }
    // The direction is a flag of 0 or 1; ReplaySort compares it with exactly 1.
    if (items[6].number > 1) {
        return FALSE;
    }
    params.left = items[0].number;
    params.right = items[1].number;
    params.top = items[2].number;
    params.bottom = items[3].number;
    params.viewMode = items[4].number;
    params.sortColumn = items[5].number;
    params.sortDescending = items[6].number;
    return TRUE;
}

std::wstring FileDlgParams::Format() const
{
    // Seven numbers of up to ten digits and six commas need 76 characters, so the buffer suffices.
    // The order must match Parse.
    wchar_t text[128];
    std::swprintf(text, 128, L"%u,%u,%u,%u,%u,%u,%u", left, right, top, bottom, viewMode,
                  sortColumn, sortDescending);
    return text;
}

// The last argument turns off the Vista-style dialog. The rest of the class relies on the
// Explorer-style window, with its parent frame and shell view.
FileDialogEx::FileDialogEx(LPCTSTR filter, CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr,
                  OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING, filter,
                  parent, 0, FALSE)
{
}

// Covers a dialog object that goes away without OnDestroy having run. An entry left in the list
// would make the hook call a deleted object.
FileDialogEx::~FileDialogEx()
{
    if (m_hHook != nullptr) {
        ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
    }
    RemoveFromOpenList();
}

BOOL FileDialogEx::IsViewModeId(UINT id)
{
    return id == kViewIcons || (id >= kViewList && id <= kViewTiles);
}

void FileDialogEx::RemoveFromOpenList()
{
    auto& dialogs = OpenDialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

BOOL FileDialogEx::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    // With an Explorer-style dialog this object's window is a child, and the window the user sees
    // and moves is its parent.
    HWND frame = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (frame != nullptr) {
        m_hwndFrame = frame;
        const TypedValue& stored = AppSettings().Item(SETT_FileDlgParams);
        // A missing or malformed string leaves m_params unchanged, and the dialog is centred
        // instead.
        m_bParamsRead = FileDlgParams::Parse(stored.GetStringValue(), m_params);
        // Without a stored place it opens centred on its owner, as the other dialogs do.
        ::PostMessageW(m_hWnd, m_bParamsRead ? kMsgRestorePlacement : kMsgCentre, 0, 0);
        // The hook is limited to this thread, so it needs no module handle. If it fails, the
        // dialog still works but notes and saves nothing.
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CallWndHook, nullptr,
                                      ::GetCurrentThreadId());
        if (m_hHook != nullptr) {
            OpenDialogs().push_back(this);
        } else {
            LogPrintf(&TraceLog(), 0, L"Err %u in SetWindowsHookEx", ::GetLastError());
        }
        ::SetForegroundWindow(frame);
    }
    return TRUE;
}

BOOL FileDialogEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CFileDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CALLBACK FileDialogEx::CallWndHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto& dialogs = OpenDialogs();
    if (code == HC_ACTION && !dialogs.empty() && lParam != 0) {
        // The hook runs before the target window handles the message, and it only looks: the
        // message is passed on whatever is done here.
        dialogs.back()->OnHookedMessage(*reinterpret_cast<const CWPSTRUCT*>(lParam));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void FileDialogEx::OnHookedMessage(const CWPSTRUCT& message)
{
    // A folder changed inside the dialog: the shell replaced its view and list. The next ones
    // are found as they come, and get the view mode and sort order the user chose.
    if (m_hwndListView != nullptr && !::IsWindow(m_hwndListView)) {
        m_hwndListView = nullptr;
    }
    if (m_hwndShellView != nullptr && !::IsWindow(m_hwndShellView)) {
        m_hwndShellView = nullptr;
        // A new view starts with its own sort order, so the stored one has to be replayed for it.
        m_bSortApplied = FALSE;
    }
    // The list is taken from the first message that reaches it, whatever that message is; the
    // cheap id test comes before the class name query.
    if (m_hwndListView == nullptr && message.hwnd != nullptr &&
        ::GetDlgCtrlID(message.hwnd) == 1 && IsClass(message.hwnd, L"SysListView32", 13) &&
        m_hWnd != nullptr) {
        m_hwndListView = message.hwnd;
    }
    if (m_hwndListView != nullptr) {
        // The view is accepted only as an ancestor of the list already found, so the list always
        // has to be found first.
        if (m_hwndShellView == nullptr && message.hwnd != nullptr &&
            IsClass(message.hwnd, L"SHELLDLL_DefView", 16) && ::IsWindow(m_hWnd) &&
            ::IsChild(message.hwnd, m_hwndListView)) {
            // The post starts a chain: WindowProc sends the view-mode command to the view, this
            // hook sees that command and posts kMsgViewModeChanged, and that message replays the
            // sort order.
            m_hwndShellView = message.hwnd;
            m_bShellViewSeen = TRUE;
            ::PostMessageW(m_hWnd, kMsgApplyViewMode, 0, 0);
        }
        // A header sends its notifications to its parent, the list, so column clicks are seen
        // here. The clicks ReplaySort imitates go straight to the shell view and do not change the
        // stored order.
        if (message.message == WM_NOTIFY && message.hwnd == m_hwndListView &&
            message.lParam != 0) {
            const auto* header = reinterpret_cast<const NMHEADERW*>(message.lParam);
            if ((header->hdr.code == HDN_ITEMCLICKW || header->hdr.code == HDN_ITEMCLICKA) &&
                header->iButton == 0 && header->iItem >= 0) {
                const UINT column = static_cast<UINT>(header->iItem);
                // Follows the order the shell will show: the first click on column 2 stores 2
                // ascending, a second click turns it to descending.
                if (column == m_params.sortColumn) {
                    m_params.sortDescending = m_params.sortDescending ? 0 : 1;
                } else {
                    m_params.sortColumn = column;
                    m_params.sortDescending = 0;
                }
            }
        } else if (message.message == WM_COMMAND && message.hwnd == m_hwndShellView &&
                   m_hwndShellView != nullptr && IsViewModeId(LOWORD(message.wParam))) {
            m_params.viewMode = LOWORD(message.wParam);
            ::PostMessageW(m_hWnd, kMsgViewModeChanged, 0, 0);
        }
    }
    // The outer window gets WM_DESTROY before its children do, so the hook is still installed and
    // the placement can still be read.
    if (message.message == WM_DESTROY && message.hwnd == m_hwndFrame && m_hwndFrame != nullptr) {
        SaveParams();
    }
}

void FileDialogEx::SaveParams()
{
    // If no view ever appeared, the previously stored string is kept.
    if (!m_bShellViewSeen || m_hwndFrame == nullptr) {
        return;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!::GetWindowPlacement(m_hwndFrame, &placement)) {
        return;
    }
    // Works on a copy, with the place taken from the normal rectangle, so a maximised dialog
    // stores the size it would be restored to.
    FileDlgParams saved = m_params;
    saved.left = static_cast<UINT>(placement.rcNormalPosition.left);
    saved.right = static_cast<UINT>(placement.rcNormalPosition.right);
    saved.top = static_cast<UINT>(placement.rcNormalPosition.top);
    saved.bottom = static_cast<UINT>(placement.rcNormalPosition.bottom);
    const std::wstring text = saved.Format();
    LogPrintf(&TraceLog(), 0, L"FileDlgParams=[%s]", text.c_str());
    AppSettings().Item(SETT_FileDlgParams).SetStringValue(text.c_str());
}

// Imitates header clicks, since each click either picks a column or reverses it. Column 2
// ascending takes one click, column 2 descending two, and column 0 descending the sequence 1, 0,
// 0.
void FileDialogEx::ReplaySort()
{
    if (m_hwndShellView == nullptr) {
        return;
    }
    // The view starts sorted by column 0 ascending; a click on another column sorts it
    // ascending, a click on the current one reverses it.
    auto click = [this](int column) {
        // Filled as the list itself would report a column click, with -1 for no item. It may live
        // on the stack because SendMessage returns only after the view has handled it.
        NMLISTVIEW notify{};
        notify.hdr.hwndFrom = m_hwndListView;
        notify.hdr.idFrom = 1;
        notify.hdr.code = LVN_COLUMNCLICK;
        notify.iItem = -1;
        notify.iSubItem = column;
        ::SendMessageW(m_hwndShellView, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&notify));
    };
    const int column = static_cast<int>(m_params.sortColumn);
    // A direct click on the column already sorted would reverse it, so another column is clicked
    // first.
    if (column == 0) {
        click(1);
    }
    click(column);
    if (m_params.sortDescending == 1) {
        click(column);
    }
}

LRESULT FileDialogEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hwndFrame != nullptr) {
        switch (message) {
        case kMsgRestorePlacement: {
            WINDOWPLACEMENT placement{};
            placement.length = sizeof(placement);
            // The current placement is read first so that only the rectangle changes and the show
            // state is kept.
            if (::GetWindowPlacement(m_hwndFrame, &placement)) {
                // Stored as unsigned: a negative coordinate comes back as the same 32 bits.
                placement.rcNormalPosition.left = static_cast<LONG>(m_params.left);
                placement.rcNormalPosition.top = static_cast<LONG>(m_params.top);
                placement.rcNormalPosition.right = static_cast<LONG>(m_params.right);
                placement.rcNormalPosition.bottom = static_cast<LONG>(m_params.bottom);
                ::SetWindowPlacement(m_hwndFrame, &placement);
            }
            break;
        }
        case kMsgCentre:
            if (CWnd* frame = CWnd::FromHandle(m_hwndFrame)) {
                frame->CenterWindow();
            }
            break;
        case kMsgApplyViewMode:
            if (IsViewModeId(m_params.viewMode) && m_hwndShellView != nullptr) {
                ::SendMessageW(m_hwndShellView, WM_COMMAND, m_params.viewMode, 0);
            }
            break;
        case kMsgViewModeChanged:
            // Sort order is replayed only in the details view and once for each shell view, so
            // switching back to details later does not undo what the user has chosen since.
            if (m_params.viewMode == kViewDetails && !m_bSortApplied) {
                m_bSortApplied = TRUE;
                ReplaySort();
            }
            break;
        default:
            break;
        }
    }
    return CFileDialog::WindowProc(message, wParam, lParam);
}

// Ends the hook with the window, since it would otherwise go on handling the thread's messages for
// a closed dialog. The cleared handle keeps the destructor from unhooking again.
void FileDialogEx::OnDestroy()
{
    CFileDialog::OnDestroy();
    if (m_hHook != nullptr) {
        ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
    }
    RemoveFromOpenList();
}
