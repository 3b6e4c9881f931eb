// The bookmark list's column widths, window-free: the widths the user set (stored as "Cols" of
// the bookmark window's state, or dragged since) and the widths shown, where the name column
// takes the free width of a list wider than the columns.
#pragma once

#include <string>

struct BookmarkColumns {
    int widths[3];
};

class BookmarkColumnFit {
public:
    // From the stored text: three numbers are the user's widths, a width of 0 or less taking its
    // default; any other text leaves every column at its default.
    void Load(const wchar_t* stored, const int defaults[3]);
    // The user made a column this wide (a width of 0 or less is not taken).
    void SetUserWidth(int column, int width);
    int UserWidth(int column) const;
    // The least width the column shows, what its longest text needs (0: none). A user's
    // narrower width stays the user's, and is shown this wide.
    void SetLeast(int column, int width);
    // What a list with a client area this wide shows: the user's widths, each at least its
    // column's least, the name column widened to the list's right edge when the three leave
    // room.
    BookmarkColumns Shown(int clientWidth) const;
    // The user's widths as "Cols" text ("30,69,60").
    std::wstring StoredText() const;

private:
    BookmarkColumns m_user{{0, 0, 0}};
    BookmarkColumns m_least{{0, 0, 0}};
};

// The widths a list this wide shows for the stored text and the defaults.
BookmarkColumns BookmarkColumnWidths(const wchar_t* stored, const int defaults[3],
                                     int clientWidth);
