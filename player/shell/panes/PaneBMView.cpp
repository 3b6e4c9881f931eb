// The bookmark pane: its list, the position-following selection, the moves to a bookmark, the
// context menu and the copy of the selected bookmarks as text.
#include "player/shell/panes/PaneBMView.h"

#include "WinNT_SP/Include_VS2005/CFile64.h"
#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/FrameHelpers.h"
#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/RedrawOff.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TextFile.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "WinNT_SP/Include_VS2005/ui/ClipboardText.h"
#include "platform/framework/window/CWaitCursor.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/ShellMessages.h"

#include <algorithm>
#include <cwchar>
#include <new>

// The support library's box owned by a window; its header cannot meet the engine interface's
// (both define the box flags), which this file needs for the command states.
int DialogMessageBox(HWND dialog, const wchar_t* text, UINT style);

namespace {

// Used both to attach m_list in DoDataExchange and to select the list's notifications in the
// message map, so the two stay in step through this one constant.
constexpr int kListId = 1002;
// Posted to the view after the user changed a column's width.
constexpr UINT kFitColumnsMessage = WM_APP + 40;
// A column's width beyond its text's: the list's margins on either side.
constexpr int kColumnMargin = 12;

// Header and menu texts.
constexpr UINT kHeaderNumber = 111;
constexpr UINT kHeaderTime = 112;
constexpr UINT kHeaderName = 113;
constexpr UINT kMenuGoTo = 226;
constexpr UINT kMenuSelect = 59409;
constexpr UINT kMenuCopy = 59414;
// The first of five consecutive ids: ShowContextMenu adds 0 to 4 to it, and the same offset to
// ID_VIEW_BM_HIDE, so both ranges must keep the same order.
constexpr UINT kMenuHide = 59416;  // 59417..59420: left, right, top, bottom

// The tab makes the system set the keys apart in the menu's shortcut column; a command without a
// shortcut gets no tab.
std::wstring MenuText(IPlayerShell* shell, UINT stringId, UINT commandId)
{
    std::wstring text = LoadResText(stringId);
    const std::wstring keys = GetCommandShortcut(shell, commandId);
    if (!keys.empty()) {
        text += L'\t';
        text += keys;
    }
    return text;
}

// Removes blanks at both ends only, not tabs or line breaks. A text of nothing but blanks is
// answered early, because substr would throw for the position npos.
std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        return std::wstring();
    }
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// The exception object is never thrown here; it is made only to turn the system code and the path
// into a readable text.
std::wstring FileErrorText(DWORD code, const std::wstring& path)
{
    CFileException error(CFileException::OsErrorToException(static_cast<LONG>(code)),
                         static_cast<LONG>(code), path.c_str());
    return GetExceptionText(&error);
}

}  // namespace

// ---- window-free ----

std::vector<BM_Item> CurrentBookmarks(const PlayerState& state)
{
    // The result is a vector of the caller's own, so a caller works on one fixed state of the
    // list, while two calls in a row may give different lists.
    IPlaybackSource* source = state.Source();
    return source != nullptr ? source->BookmarkList() : std::vector<BM_Item>();
}

// Walks forward and remembers the last bookmark passed. With times 0, 10 and 20 and the position
// 12.5, rows 0 and 1 are taken, 20 ends the loop and the answer is 1. An unsorted list would end
// the walk too early.
int BookmarkIndexForTime(const std::vector<BM_Item>& bookmarks, double seconds)
{
    const double position = RoundToTimeGrid(seconds);
    int found = -1;
    for (size_t i = 0; i < bookmarks.size(); ++i) {
        // Strictly later: a bookmark exactly at the position counts as reached, and of several
        // with the same time the last one wins.
        if (bookmarks[i].time > position) {
            break;
        }
        found = static_cast<int>(i);
    }
    return found;
}


double BookmarkTime(const std::vector<BM_Item>& bookmarks, int index)
{
    // The negative test must come first, since the cast would turn -1 into a huge unsigned value.
    // GoToBookmark reads the -1 answered here as "no such bookmark"; 0 is a valid time.
    if (index < 0 || static_cast<size_t>(index) >= bookmarks.size()) {
        return -1;
    }
    return bookmarks[static_cast<size_t>(index)].time;
}


std::wstring BookmarkTimeText(double seconds) { return FormatSecondsText(seconds, 1, 1) + L' '; }

// The lines are gathered in a local vector and handed over only at the end, so an error never
// leaves half a result. With five bookmarks and the indices 1 and 7, the first is formatted, then
// 7 gives the text "Bookmark 8 is no longer in the list of 5 bookmarks." and lines stays empty.
std::wstring FormatBookmarkLines(const std::vector<BM_Item>& bookmarks,
                                 const std::vector<int>& indices,
                                 std::vector<std::wstring>* lines)
{
    lines->clear();
    std::vector<std::wstring> out;
    for (int index : indices) {
        // The list may be older than the array (a stream's bookmarks change while it plays).
        if (index < 0 || static_cast<size_t>(index) >= bookmarks.size()) {
            wchar_t text[128];
            std::swprintf(text, 128, L"Bookmark %i is no longer in the list of %i bookmarks.",
                          index + 1, static_cast<int>(bookmarks.size()));
            return text;
        }
        const BM_Item& item = bookmarks[static_cast<size_t>(index)];
        out.push_back(Trimmed(FormatSecondsText(item.time, 1, 10)) + L' ' + item.name);
    }
    *lines = std::move(out);
    return std::wstring();
}

// Works in three blocks: reserve a file name, write the lines, read them back onto the clipboard.
// Each block closes its file before the next opens it by path. A failure in any block is thrown to
// the handlers below, and the removal at the end runs on both ways.
BookmarkCopyResult CopyBookmarksToClipboard(const std::vector<BM_Item>& bookmarks,
                                            const std::vector<int>& indices,
                                            const std::wstring& folder)
{
    BookmarkCopyResult result;
    try {
        std::vector<std::wstring> lines;
        {
            CFile64 created;
            DWORD code = created.CreateUnique(folder.c_str(), L"~QVRBM", L".txt", 0, TRUE);
            // Only a name already taken leads to the second attempt; any other code goes straight
            // to the error below.
            if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) {
                code = created.CreateUnique(folder.c_str(), L"~QVRBM", L".txt", 0, FALSE);
            }
            if (code != 0) {
                // The path is put together for the message only. A folder without a final
                // backslash gets one, while an empty folder stays empty, so that the name is not
                // shown as lying in a drive's root.
                std::wstring path = folder;
                if (!path.empty() && path.back() != L'\\') {
                    path += L'\\';
                }
                ThrowMyException(FileErrorText(code, path + L"~QVRBM.txt").c_str());
            }
            // Noted as soon as the file exists, because the removal at the end goes by this path.
            // While it is empty, there is nothing to remove.
            result.tempPath = static_cast<const wchar_t*>(created.GetFilePath());
            created.Close();
        }
        {
            TextFile out;
            std::wstring error = out.CreateForWrite(result.tempPath.c_str());
            if (!error.empty()) {
                ThrowMyException(error.c_str());
            }
            // Both settings are made before the first line is written, so the whole file has one
            // encoding and starts directly with the text.
            out.m_encoding = TFE_UTF16;
            out.m_byteOrderMark = FALSE;
            // All indices are checked before any line is written. One outdated index therefore
            // throws here, the clipboard block is skipped and the clipboard keeps what it had.
            error = FormatBookmarkLines(bookmarks, indices, &lines);
            if (!error.empty()) {
                ThrowMyException(error.c_str());
            }
            for (const std::wstring& line : lines) {
                out.WriteLine(line.c_str());
            }
            out.Close();
        }
        {
            CFile64 in;
            // One variable carries both failures: the copy is tried only after a successful
            // opening, so an opening error is not overwritten.
            std::wstring error = in.OpenForRead(result.tempPath.c_str());
            if (error.empty()) {
                error = CopyFileTextToClipboard(in);
            }
            // Closed before the removal below, which an open handle would make fail.
            in.Close();
            if (!error.empty()) {
                ThrowMyException(error.c_str());
            }
        }
    } catch (CException* e) {
        // The text is taken before Delete, which ends the exception's life; an exception caught by
        // pointer must be released by its catcher.
        result.error = GetExceptionText(e);
        e->Delete();
    } catch (const std::bad_alloc&) {
        // Memory failures of the standard containers are not CExceptions and need their own
        // handler; without it they would skip the removal of the file.
        result.error = L"Not enough memory to copy the bookmarks.";
    }
    // Reached after success and failure alike. Its outcome has a field of its own, so a failed
    // removal cannot hide the error of the copy.
    if (!result.tempPath.empty() && FileExists(result.tempPath.c_str())) {
        result.deleteError = DeleteFileText(result.tempPath.c_str());
    }
    return result;
}

// ---- the view ----

IMPLEMENT_DYNAMIC(PaneBMView, PaneFormView)

BEGIN_MESSAGE_MAP(PaneBMView, PaneFormView)
    ON_WM_DESTROY()
    ON_MESSAGE(kFitColumnsMessage, OnFitColumns)
    ON_NOTIFY(LVN_ITEMCHANGED, kListId, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, kListId, OnDoubleClick)
    ON_NOTIFY(NM_RCLICK, kListId, OnRightClick)
    ON_NOTIFY(LVN_KEYDOWN, kListId, OnListKeyDown)
END_MESSAGE_MAP()

PaneBMView::PaneBMView(const PaneNeeds& needs) : PaneFormView(kBookmarksTemplate, needs) {}
PaneBMView::~PaneBMView() = default;

// Attaches m_list to the form's list control. Until this has run m_list.m_hWnd is null, which is
// why the methods below test it before using the list.
void PaneBMView::DoDataExchange(CDataExchange* dx)
{
    PaneFormView::DoDataExchange(dx);
    DDX_Control(dx, kListId, m_list);
}

// The base call sets m_ready to 1 when the pane has room, and FillList and FitColumns depend on
// that. The columns are then made before the rows, since the time and name texts need columns to
// go into.
BOOL PaneBMView::InitPane()
{
    if (!PaneFormView::InitPane()) {
        return FALSE;
    }
    // Starts as zeros, so a list without a window is treated like one without width.
    RECT client{};
    if (m_list.m_hWnd != nullptr) {
        ::GetClientRect(m_list.m_hWnd, &client);
    }
    if (client.right <= 0) {
        // Collapsed: set up at the next size change that gives the list room.
        m_ready = 0;
        return FALSE;
    }
    const std::wstring headers[3] = {LoadResText(kHeaderNumber), LoadResText(kHeaderTime),
                                     LoadResText(kHeaderName)};
    // Each width is the wider of a sample text and the header, plus the margin: if "999" measures
    // 21 and the header 18, the first column gets 21 + 12 = 33. The name column has no sample and
    // goes by its header.
    const int defaults[3] = {
        std::max(TextWidth(L"999"), TextWidth(headers[0])) + kColumnMargin,
        std::max(TextWidth(L"00:00:00.00"), TextWidth(headers[1])) + kColumnMargin,
        TextWidth(headers[2]) + kColumnMargin};
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The same entry OnDestroy writes; the defaults go along with it to Load.
    const std::wstring stored =
        GetWndStateText(m_needs.settings.Item(SETT_BMWnd), L"Cols");
    m_columns.Load(stored.c_str(), defaults);
    // Remembered as the widths given to the list. TakeUserWidths compares against them, so they
    // must match what InsertColumn gets below.
    m_shownColumns = m_columns.Shown(client.right);
    const int formats[3] = {LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT};
    for (int i = 0; i < 3; ++i) {
        m_list.InsertColumn(i, headers[i].c_str(), formats[i], m_shownColumns.widths[i]);
    }
    FillList();
    return TRUE;
}

BOOL PaneBMView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The list passes its header's notifications on: a divider dragged or double-clicked
    // gives the name column its fill again once the list has taken the new width.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Both the Unicode and the ANSI codes are tested, as a header can send either. The message is
    // posted rather than sent, so it is handled only after this notification has returned.
    if (header != nullptr && m_list.m_hWnd != nullptr &&
        header->hwndFrom == ListView_GetHeader(m_list.m_hWnd) &&
        (header->code == HDN_ENDTRACKW || header->code == HDN_ENDTRACKA ||
         header->code == HDN_DIVIDERDBLCLICKW || header->code == HDN_DIVIDERDBLCLICKA)) {
        PostMessage(kFitColumnsMessage, 0, 0);
    }
    return PaneFormView::OnNotify(wParam, lParam, result);
}

LRESULT PaneBMView::OnFitColumns(WPARAM, LPARAM)
{
    FitColumns();
    return 0;
}

// The list measures the bare text without margins, so callers add kColumnMargin. The list's window
// must exist.
int PaneBMView::TextWidth(const std::wstring& text) const
{
    return static_cast<int>(::SendMessageW(m_list.m_hWnd, LVM_GETSTRINGWIDTHW, 0,
                                           reinterpret_cast<LPARAM>(text.c_str())));
}

// If the widths last given were 33, 80 and 200 and the list now reports 33, 95 and 200, only
// column 1 is recorded, with 95. Noting 95 as shown too keeps it from being taken again. It must
// run before the program sets new widths, or the user's change is lost.
void PaneBMView::TakeUserWidths()
{
    // A width other than the one last given is the user's (a dragged divider).
    for (int i = 0; i < 3; ++i) {
        const int now = m_list.GetColumnWidth(i);
        if (now != m_shownColumns.widths[i]) {
            m_columns.SetUserWidth(i, now);
            m_shownColumns.widths[i] = now;
        }
    }
}

void PaneBMView::FitColumns()
{
    if (m_ready == 0 || m_list.m_hWnd == nullptr || m_list.GetHeaderCtrl() == nullptr) {
        return;
    }
    // First, so that Shown below already counts a divider just dragged; otherwise the drag would
    // be undone by the old width.
    TakeUserWidths();
    RECT client{};
    ::GetClientRect(m_list.m_hWnd, &client);
    if (client.right <= 0) {
        return;
    }
    // The client width leaves out a vertical scroll bar, so the columns are fitted to the room
    // really visible.
    const BookmarkColumns shown = m_columns.Shown(client.right);
    for (int i = 0; i < 3; ++i) {
        // Columns that keep their width are left alone. A changed one is noted as well, or the
        // next TakeUserWidths would take the program's width for the user's.
        if (shown.widths[i] != m_shownColumns.widths[i]) {
            m_shownColumns.widths[i] = shown.widths[i];
            m_list.SetColumnWidth(i, shown.widths[i]);
        }
    }
}

void PaneBMView::FillList()
{
    if (m_ready == 0 || m_list.m_hWnd == nullptr) {
        return;
    }
    // While this is 0, OnItemChanged does not call UpdatePosition, so the shell is not updated for
    // the rows being removed and added.
    m_notify = 0;
    const std::vector<BM_Item> bookmarks = CurrentBookmarks(m_needs.state);
    // The Time column is at least as wide as the file's longest time (hours where it has
    // them), whatever width was stored for it.
    int longestTime = 0;
    {
        RedrawOff quiet(m_list.m_hWnd);
        m_list.DeleteAllItems();
        for (size_t i = 0; i < bookmarks.size(); ++i) {
            const int row = static_cast<int>(i);
            wchar_t number[16];
            // Padded with blanks to three places: row 6 shows "  7".
            std::swprintf(number, 16, L"%3i", row + 1);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = row;
            item.pszText = number;
            // The bookmark's index travels with the row; SelectedRows reads it back through
            // GetItemData.
            item.lParam = static_cast<LPARAM>(row);
            const int inserted = m_list.InsertItem(&item);
            const std::wstring time = BookmarkTimeText(bookmarks[i].time);
            m_list.SetItemText(inserted, 1, time.c_str());
            longestTime = std::max(longestTime, TextWidth(time));
            m_list.SetItemText(inserted, 2, bookmarks[i].name.c_str());
        }
        ListCtrlClearSelection(m_list);
    }
    m_notify = 1;
    // A longest time measuring 58 asks for at least 58 + 12 = 70 for column 1; an empty list hands
    // over 0. It takes effect only with the FitColumns call below.
    m_columns.SetLeast(1, longestTime > 0 ? longestTime + kColumnMargin : 0);
    // The rows may have brought a scroll bar that narrows the list; the list shows it only
    // once drawing is on again (Wine's updates its scroll bars then), so the name's fill is
    // measured after.
    FitColumns();
}

// The list keeps its top left corner and grows or shrinks by the change. The first call comes
// before InitPane, when FitColumns still returns at once because m_ready is 0.
void PaneBMView::ResizeControls(int dx, int dy)
{
    if (m_list.m_hWnd != nullptr && (dx != 0 || dy != 0)) {
        MoveWindowBy(m_list.m_hWnd, 0, 0, dx, dy);
        FitColumns();
    }
}

int PaneBMView::SelectedCount() const
{
    return m_list.m_hWnd != nullptr ? static_cast<int>(m_list.GetSelectedCount()) : 0;
}

void PaneBMView::SelectForPosition(double seconds)
{
    // An absent setting counts as not following. The menu command comes through here too, so it
    // also selects nothing unless the setting is 1.
    const TypedValue& follow = m_needs.settings.Item(SETT_BMSelForPos);
    if (!follow.IsPresent() || follow.GetInt(0) != 1) {
        return;
    }
    if (m_autoSelect == 0 || m_ready == 0) {
        return;
    }
    const int index = BookmarkIndexForTime(CurrentBookmarks(m_needs.state), seconds);
    CListCtrlEx& list = m_list;
    if (index < 0) {
        // The helper's own handling of a missing row would select every row.
        if (list.GetSelectedCount() != 0) {
            ListCtrlClearSelection(list);
        }
        return;
    }
    // Already so: the position moves many times a second within one bookmark.
    if (list.GetSelectedCount() == 1 && FirstSelectedRow() == index) {
        return;
    }
    ListCtrlSelectOnly(list, index);
}

int PaneBMView::FirstSelectedRow() const
{
    return m_list.m_hWnd != nullptr ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

// Each search starts after the row found last, so the indices come in the order of the rows and
// the loop ends at the first -1.
std::vector<int> PaneBMView::SelectedRows() const
{
    std::vector<int> indices;
    for (int row = FirstSelectedRow(); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        indices.push_back(static_cast<int>(m_list.GetItemData(row)));
    }
    return indices;
}

// The index is checked against the bookmarks as they are now, and nothing happens when it lies
// outside them. The selection is set even without a host; only the seek needs one.
void PaneBMView::GoToBookmark(int index)
{
    const double time = BookmarkTime(CurrentBookmarks(m_needs.state), index);
    if (time < 0) {
        return;
    }
    ListCtrlSelectOnly(m_list, index);
    if (m_host != nullptr) {
        TraceLine(0, L"Bookmark %i: go to %.3f", index + 1, time);
        m_host->SeekTo(time);
    }
}

void PaneBMView::OnGoTo()
{
    // With several rows selected the first one counts, and GoToBookmark then leaves only that one
    // selected.
    const int row = FirstSelectedRow();
    if (row >= 0) {
        GoToBookmark(row);
    }
}

// The indices come from the rows but the bookmarks are fetched anew, so they can differ;
// FormatBookmarkLines catches an index that no longer fits.
void PaneBMView::CopySelected()
{
    const std::vector<int> indices = SelectedRows();
    if (indices.empty()) {
        return;
    }
    BookmarkCopyResult result;
    {
        // The block ends the wait cursor before a message box can open.
        CWaitCursor wait;
        result = CopyBookmarksToClipboard(CurrentBookmarks(m_needs.state), indices, GetTempFolder());
    }
    TraceLine(0, L"Bookmarks copied: %i%s%s", static_cast<int>(indices.size()),
              result.error.empty() ? L"" : L", error: ", result.error.c_str());
    if (!result.deleteError.empty()) {
        DialogMessageBox(m_hWnd, result.deleteError.c_str(), MB_ICONEXCLAMATION | MBX_SHOW_LOG);
    }
    if (!result.error.empty()) {
        DialogMessageBox(m_hWnd, result.error.c_str(), MB_ICONEXCLAMATION | MBX_SHOW_LOG);
    }
    if (m_host != nullptr) {
        m_host->Shell().UpdatePosition();
    }
}

BOOL PaneBMView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        // Enter in the list: the dialog manager's default button.
        if (CommandOffered(kCmdGoToBookmark)) {
            OnGoTo();
            return TRUE;
        }
        break;
    case ID_BM_GOTO:
        OnGoTo();
        return TRUE;
    case ID_BM_SELFORCURPOS:
        SelectForPosition(GetAppPosition());
        return TRUE;
    case ID_BM_COPY:
        CopySelected();
        return TRUE;
    default:
        break;
    }
    return PaneFormView::OnCommand(wParam, lParam);
}

void PaneBMView::OnDestroy()
{
    PaneFormView::OnDestroy();
    // Only a list that got its columns has widths worth keeping: those the user set, not the
    // name column's fill of this pane's width.
    if (m_ready != 0 && m_list.m_hWnd != nullptr && ::IsWindow(m_list.m_hWnd)) {
        // Picks up a divider dragged last, whose posted fitting message may not have been handled
        // yet.
        TakeUserWidths();
        SetWndStateText(m_needs.settings.Item(SETT_BMWnd), L"Cols",
                        m_columns.StoredText().c_str());
    }
}

void PaneBMView::OnItemChanged(NMHDR*, LRESULT* result)
{
    // Held at 0 during UpdatePosition, so that a SelectForPosition reached from there returns at
    // once instead of changing the selection the user has just made.
    const int saved = m_autoSelect;
    m_autoSelect = 0;
    if (m_notify != 0) {
        if (m_host != nullptr) {
            m_host->Shell().UpdatePosition();
        }
    }
    // Restored, not set: a change made inside a double click or the menu keeps them in charge.
    m_autoSelect = saved;
    *result = 0;
}

void PaneBMView::OnDoubleClick(NMHDR*, LRESULT* result)
{
    m_autoSelect = 0;
    const DWORD at = ::GetMessagePos();
    LVHITTESTINFO hit{};
    // The message position packs screen coordinates as signed 16-bit values. Left of the main
    // monitor x is negative: 65436 in the low word means -100, which the cast to short restores.
    hit.pt = POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ::ScreenToClient(m_list.m_hWnd, &hit.pt);
    ::SendMessageW(m_list.m_hWnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // A double click below the last row or beside the items hits no row and moves nothing.
    if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEM) != 0) {
        // Selected here as well, so the row stays marked even when GoToBookmark finds no bookmark
        // for it and returns early.
        ListCtrlSelectOnly(m_list, hit.iItem);
        GoToBookmark(hit.iItem);
    }
    m_autoSelect = 1;
    *result = 0;
}

void PaneBMView::OnRightClick(NMHDR* header, LRESULT* result)
{
    POINT at{};
    if (header != nullptr) {
        at = reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction;
    }
    ShowContextMenu(at);
    *result = 0;
}

void PaneBMView::OnListKeyDown(NMHDR*, LRESULT* result) { *result = 0; }

// The menu uses its own item numbers 1 to 8, and TrackPopupMenu returns the chosen one, or 0 when
// the menu is dismissed. The choice is then sent to the frame as a command. Following the position
// is off while the menu is open, so the selection the user opened it on stays.
void PaneBMView::ShowContextMenu(POINT client)
{
    const int saved = m_autoSelect;
    m_autoSelect = 0;
    // Fetched before the menu opens: the menu runs its own message loop, in which windows can be
    // destroyed, hence the IsWindow test afterwards.
    const HWND frame = m_host != nullptr ? m_host->Shell().GetWindow() : nullptr;
    if (m_host != nullptr) {
        m_host->Shell().UpdatePosition();
    }
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr) {
        m_autoSelect = saved;
        return;
    }
    IPlayerShell* shell = m_host != nullptr ? &m_host->Shell() : nullptr;
    auto add = [menu, shell](UINT item, UINT stringId, UINT commandId, bool enabled) {
        ::AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), item,
                      MenuText(shell, stringId, commandId).c_str());
    };
    add(1, kMenuGoTo, ID_BM_GOTO, CommandOffered(kCmdGoToBookmark));
    ::SetMenuDefaultItem(menu, 1, FALSE);
    add(2, kMenuSelect, ID_BM_SELFORCURPOS, CommandOffered(kCmdSelectBookmark));
    const TypedValue& follow = m_needs.settings.Item(SETT_BMSelForPos);
    if (follow.IsPresent() && follow.GetInt(0) == 1) {
        ::CheckMenuItem(menu, 2, MF_BYCOMMAND | MF_CHECKED);
    }
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(3, kMenuCopy, ID_BM_COPY, CommandOffered(kCmdBookmarksSelected));
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (UINT i = 0; i < 5; ++i) {
        // For i = 2 this adds item 6 with text 59418 (right) and the shortcut of ID_VIEW_BM_HIDE +
        // 2; the default case below subtracts 4 again to reach the same command.
        add(4 + i, kMenuHide + i, ID_VIEW_BM_HIDE + i, true);
    }
    POINT screen = client;
    ::ClientToScreen(m_list.m_hWnd, &screen);
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_VERTICAL | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd,
        nullptr));
    ::DestroyMenu(menu);
    TraceLine(0, L"Bookmark menu: %u", chosen);
    if (frame != nullptr && ::IsWindow(frame)) {
        switch (chosen) {
        case 1:
            ::SendMessageW(frame, WM_COMMAND, ID_BM_GOTO, 0);
            break;
        case 2:
            // Needed before the command is sent, since SelectForPosition does nothing while this
            // is 0. The other commands are sent with it still 0.
            m_autoSelect = 1;
            ::SendMessageW(frame, WM_COMMAND, ID_BM_SELFORCURPOS, 0);
            break;
        case 3:
            ::SendMessageW(frame, WM_COMMAND, ID_BM_COPY, 0);
            break;
        default:
            if (chosen >= 4 && chosen <= 8) {
                // The placement commands belong to the view; the frame routes them there.
                ::SendMessageW(frame, WM_COMMAND, ID_VIEW_BM_HIDE + (chosen - 4), 0);
            }
            break;
        }
    }
    // The pane may be gone (hidden panes keep their view, but be careful anyway).
    m_autoSelect = 1;
}
