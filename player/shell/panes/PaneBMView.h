// The bookmark pane's view (form 132 in docking pane 4000): the bookmarks of the open
// presentation or network stream in three columns (number, time, name). A double click or Enter
// moves the play position to a bookmark, the selection can follow the play position, and the
// selected bookmarks can be copied to the clipboard as text. The arithmetic and the copy itself
// are window-free functions below the view.
#pragma once

#include "player/core/presentation/Bookmarks.h"
#include "player/shell/panes/BookmarkList.h"
#include "player/shell/panes/BookmarkColumns.h"
#include "player/shell/panes/PaneFormView.h"

#include <windows.h>

#include <string>
#include <vector>

// ---- window-free ----

// The bookmarks the pane shows: those of the open presentation, else of the open network
// stream; none when neither is open.
std::vector<BM_Item> CurrentBookmarks(const PlayerState& state);
// The index of the last bookmark not later than the position on the 5-microsecond grid; -1
// before the first bookmark or without bookmarks. The bookmarks are taken in time order.
int BookmarkIndexForTime(const std::vector<BM_Item>& bookmarks, double seconds);
// The bookmark's time; -1 for an index outside the array.
double BookmarkTime(const std::vector<BM_Item>& bookmarks, int index);

// The Time column's text of a bookmark: its time with one decimal ("59:48.0", "1:00:00.0") and a
// blank after it. The blank keeps the last digit clear of the column's right edge: Wine's list
// draws a right-aligned text a pixel further right than the room it measured for it, and cut
// off the last digit's last pixel column ("59:48.C").
std::wstring BookmarkTimeText(double seconds);

// The copied text's lines ("time name") of the bookmarks at the indices, in that order. Each
// index is checked against the array as it is now: an index outside it gives an error text and
// no lines.
std::wstring FormatBookmarkLines(const std::vector<BM_Item>& bookmarks,
                                 const std::vector<int>& indices,
                                 std::vector<std::wstring>* lines);

// What a copy did: the error of the copy itself and of removing its temporary file (empty when
// all went well), and the temporary file's path (empty when none was made).
struct BookmarkCopyResult {
    std::wstring error;
    std::wstring deleteError;
    std::wstring tempPath;
};
// Writes the lines into a new UTF-16 file "~QVRBM.txt" (or "~QVRBMn.txt") in the folder, puts
// its text on the clipboard (Unicode, ANSI and OEM) and removes the file again, whatever
// happened on the way.
BookmarkCopyResult CopyBookmarksToClipboard(const std::vector<BM_Item>& bookmarks,
                                            const std::vector<int>& indices,
                                            const std::wstring& folder);

// ---- the view ----

class PaneBMView : public PaneFormView {
    DECLARE_DYNAMIC(PaneBMView)

public:
    explicit PaneBMView(const PaneNeeds& needs);
    ~PaneBMView() override;
    PaneBMView(const PaneBMView&) = delete;
    PaneBMView& operator=(const PaneBMView&) = delete;

    // Refills the list from the current bookmarks (after the columns are set up).
    void FillList();
    // The selected rows; 0 before the list exists.
    int SelectedCount() const;
    // With "BMSelForPos" 1 and the user not acting on the list: selects only the bookmark the
    // position has reached (nothing before the first).
    void SelectForPosition(double seconds);

    void GoToBookmark(int index);
    void OnGoTo();
    void CopySelected();

    BOOL InitPane() override;
    void ResizeControls(int dx, int dy) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CListCtrlEx& List() { return m_list; }
    bool AutoSelecting() const { return m_autoSelect != 0; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnFitColumns(WPARAM, LPARAM);
    void OnDestroy();
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    void OnListKeyDown(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    // Takes a width the user gave a column, then widens the name column to the list's edge.
    void FitColumns();
    void TakeUserWidths();
    // The text's width in the list's font.
    int TextWidth(const std::wstring& text) const;
    int FirstSelectedRow() const;
    std::vector<int> SelectedRows() const;
    void ShowContextMenu(POINT client);

    int m_notify = 1;      // cleared while refilling: the list's changes stay with the pane
    BookmarkList m_list;
    int m_autoSelect = 1;  // cleared while the user acts on the list
    BookmarkColumnFit m_columns;      // the widths the user set
    BookmarkColumns m_shownColumns{};  // the widths last given to the list
};
