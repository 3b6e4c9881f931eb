// The bookmark list's stored, dragged and shown column widths.
#include "player/shell/panes/BookmarkColumns.h"

#include "WinNT_SP/Include_VS2005/TextFormat.h"

#include <algorithm>
#include <vector>

// Keeps the user's widths apart from the least widths and joins them only in Shown, on a copy.
// Widening for long texts or a wide list therefore never reaches StoredText.
void BookmarkColumnFit::Load(const wchar_t* stored, const int defaults[3])
{
    std::vector<int> values;
    if (stored != nullptr && *stored != 0) {
        ParseIntList(values, stored);
    }
    for (int i = 0; i < 3; ++i) {
        // The count is tested first, which also guards the indexing. "30,69" gives three defaults,
        // while "30,0,60" takes only the middle one from the defaults.
        const bool given = values.size() == 3 && values[static_cast<size_t>(i)] > 0;
        m_user.widths[i] = given ? values[static_cast<size_t>(i)] : defaults[i];
    }
}

void BookmarkColumnFit::SetUserWidth(int column, int width)
{
    if (column >= 0 && column < 3 && width > 0) {
        m_user.widths[column] = width;
    }
}

int BookmarkColumnFit::UserWidth(int column) const
{
    return column >= 0 && column < 3 ? m_user.widths[column] : 0;
}

void BookmarkColumnFit::SetLeast(int column, int width)
{
    if (column >= 0 && column < 3) {
        m_least.widths[column] = std::max(width, 0);
    }
}

BookmarkColumns BookmarkColumnFit::Shown(int clientWidth) const
{
    BookmarkColumns shown = m_user;
    for (int i = 0; i < 3; ++i) {
        shown.widths[i] = std::max(shown.widths[i], m_least.widths[i]);
    }
    // Worked out after the least widths are applied. Shown widths 30, 69 and 60 in a client area
    // of 200 leave 101 for the last column; in one of 120 they leave 21, so it stays at 60.
    const int free = clientWidth - shown.widths[0] - shown.widths[1];
    shown.widths[2] = std::max(shown.widths[2], free);
    return shown;
}

std::wstring BookmarkColumnFit::StoredText() const
{
    return FormatIntList({m_user.widths[0], m_user.widths[1], m_user.widths[2]});
}

BookmarkColumns BookmarkColumnWidths(const wchar_t* stored, const int defaults[3],
                                     int clientWidth)
{
    BookmarkColumnFit fit;
    fit.Load(stored, defaults);
    return fit.Shown(clientWidth);
}
