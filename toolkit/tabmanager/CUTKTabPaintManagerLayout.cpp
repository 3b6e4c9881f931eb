// The tab-strip layout: header rectangle, tab lengths and rectangles, rows of the multi-row
// layout, navigate buttons, and keeping the scroll offset sensible.
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"

#include <algorithm>

namespace {

// The multi-row fill tries other row breaks when a row overflows; past this many steps it
// gives up and the greedy rows stand, so the time stays bounded for any strip.
constexpr int kFillStepBudget = 4096;

// Splits the items into a fixed number of rows in their existing order. Fill looks for even rows
// by trying and backing up, and Greedy is the fallback that works whatever Fill left half written.
class RowFill {
public:
    RowFill(std::vector<CUTKTabManagerItem*>& items,
            std::vector<CUTKTabManager::CRowIndexer::ROW_ITEMS>& rows, int available,
            BOOL justify)
        : m_items(items), m_rows(rows), m_available(available), m_justify(justify)
    {
    }

    // Puts items from start onwards into this row and, by calling itself, the rows after it. The
    // remaining argument must be the total length of those items. Returns FALSE when they do not
    // fit, and the caller then tries a different break.
    BOOL Fill(int row, int start, int remaining)
    {
        // Counts calls over all levels and is never reset, so once the budget is spent each
        // pending level gives up too, and one object serves one fill.
        if (++m_steps > kFillStepBudget) {
            return FALSE;
        }
        const int rowCount = static_cast<int>(m_rows.size());
        const int count = static_cast<int>(m_items.size());
        int target = m_available;
        if (m_justify) {
            // Aims for an equal share of what is left. With 900 in three rows and 400 available
            // the first row aims for 300; if it takes 280, the second aims for 620 / 2 = 310.
            target = std::min(remaining / (rowCount - row), m_available);
        }
        m_rows[static_cast<size_t>(row)].nFirstItem = start;
        int rowLength = 0;
        int i = start;
        while (i < count) {
            const int length = m_items[static_cast<size_t>(i)]->m_nLength;
            // The first item with a length is accepted however long it is, so a tab wider than the
            // strip still gets a row. Hidden items have length 0 and never force a break.
            if (rowLength == 0 || length == 0 || rowLength + length <= target) {
                rowLength += length;
                m_items[static_cast<size_t>(i)]->m_nRow = row;
                ++i;
                continue;
            }
            // Items left over after the last row mean an earlier break was too early, so the
            // failure goes back to the row before.
            if (row == rowCount - 1) {
                return FALSE;
            }
            m_rows[static_cast<size_t>(row)].nLastItem = i - 1;
            if (Fill(row + 1, i, remaining - rowLength)) {
                return TRUE;
            }
            // The rows after this one overflowed, so this row takes one more item beyond its
            // target if the strip has room. With 100 available and lengths 30, 30, 30, 80 the
            // target is 85: breaking after 60 leaves 110 for the last row, so the third item moves
            // up and the rows become 90 and 80. Without justification the target already is the
            // available length, and this gives up at once.
            if (m_steps > kFillStepBudget || rowLength + length > m_available) {
                return FALSE;
            }
            rowLength += length;
            m_items[static_cast<size_t>(i)]->m_nRow = row;
            ++i;
        }
        m_rows[static_cast<size_t>(row)].nLastItem = count - 1;
        // Unused rows get a first index past their last one, which loops over a row read as empty.
        for (int r = row + 1; r < rowCount; ++r) {
            m_rows[static_cast<size_t>(r)].nFirstItem = count;
            m_rows[static_cast<size_t>(r)].nLastItem = count - 1;
        }
        return TRUE;
    }

    // Rows as full as the available length allows, in order: always valid.
    void Greedy()
    {
        const int count = static_cast<int>(m_items.size());
        int row = 0;
        int running = 0;
        m_rows[0].nFirstItem = 0;
        for (int i = 0; i < count; ++i) {
            const int length = m_items[static_cast<size_t>(i)]->m_nLength;
            // The same break test as the row count in LayoutMultiRow, so the rows suffice; the
            // size check only keeps the index in range. The items' row numbers are not touched
            // here, because LayoutMultiRow assigns them later.
            if (running > 0 && running + length > m_available &&
                row + 1 < static_cast<int>(m_rows.size())) {
                m_rows[static_cast<size_t>(row)].nLastItem = i - 1;
                ++row;
                m_rows[static_cast<size_t>(row)].nFirstItem = i;
                running = 0;
            }
            running += length;
        }
        m_rows[static_cast<size_t>(row)].nLastItem = count - 1;
        for (size_t r = static_cast<size_t>(row) + 1; r < m_rows.size(); ++r) {
            m_rows[r].nFirstItem = count;
            m_rows[r].nLastItem = count - 1;
        }
    }

private:
    // References to the caller's vectors: Fill and Greedy write their results straight into them,
    // even when Fill fails.
    std::vector<CUTKTabManagerItem*>& m_items;
    std::vector<CUTKTabManager::CRowIndexer::ROW_ITEMS>& m_rows;
    int m_available;
    BOOL m_justify;
    int m_steps = 0;
};

int StartOf(const RECT& rect, BOOL horizontal)
{
    return horizontal ? rect.left : rect.top;
}

int EndOf(const RECT& rect, BOOL horizontal)
{
    return horizontal ? rect.right : rect.bottom;
}

}  // namespace

// More than a query: each call also repositions the manager's navigate buttons, so callers repeat
// it after changing something the buttons depend on.
CRect CUTKTabPaintManager::GetHeaderRectWithButtons(CRect client, CUTKTabManager* manager)
{
    CRect header = m_pAppearanceSet->GetHeaderRect(client, manager);
    if (manager->IsHorizontalPosition()) {
        header.right -= 1;
    } else {
        header.bottom -= 1;
    }
    const auto& buttons = manager->GetNavigateButtons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        (*it)->Reposition(header);
    }
    return header;
}

// Shortens only the longest tabs until the total fits, and leaves short ones at full length.
// Lengths 30, 50, 100, 120 in 200 become 30, 50, 60, 60. Nothing changes when the tabs already
// fit.
void CUTKTabPaintManager::SizeToFit(std::vector<CUTKTabManagerItem*>& items, int available)
{
    if (items.empty()) {
        return;
    }
    int total = 0;
    for (const CUTKTabManagerItem* item : items) {
        total += item->m_nLength;
    }
    if (total <= available) {
        return;
    }
    if (items.size() == 1) {
        items[0]->m_nLength = available;
        return;
    }
    // Only the pointers are sorted, so the strip order in items is kept while the new lengths
    // reach the tabs themselves.
    std::vector<CUTKTabManagerItem*> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CUTKTabManagerItem* a, const CUTKTabManagerItem* b) {
                         return a->m_nLength < b->m_nLength;
                     });
    int left = static_cast<int>(sorted.size());
    size_t i = 0;
    for (; i < sorted.size(); ++i) {
        // Tabs shorter than an equal share of the remaining space keep their length and leave more
        // for the others. As the total exceeds the available length, this stops before the tabs
        // run out, so left is not zero in the division below.
        if (left * sorted[i]->m_nLength >= available) {
            break;
        }
        available -= sorted[i]->m_nLength;
        --left;
    }
    for (; i < sorted.size(); ++i) {
        // Dividing again for each tab spreads the rounding: 100 over three tabs gives 33, 33 and
        // 34, with no pixel lost.
        const int share = available / left;
        sorted[i]->m_nLength = share;
        available -= share;
        --left;
    }
}

// Measures the tabs, fits them if asked, corrects the scroll offset and then sets the rectangles.
// The order matters, as each step uses lengths or a header from the one before.
void CUTKTabPaintManager::LayoutTabStrip(CUTKTabManager* manager, CDC* dc, CRect client)
{
    if (m_bStaticFrame) {
        DeflateRectForTabPosition(client, 2, 1, 2, 2, m_nPosition);
    }
    DeflateRectForTabPosition(client, m_rcControlMargin, m_nPosition);

    // Old rectangles are cleared rather than left behind, and the empty header also makes
    // EnsureVisible return early.
    if (!m_bShowTabs) {
        manager->m_rcHeaderRect.SetRectEmpty();
        for (int i = 0; i < manager->GetItemCount(); ++i) {
            manager->GetItem(i)->SetRect(0, 0, 0, 0);
        }
        for (CUTKTabManagerNavigateButton* button : manager->GetNavigateButtons()) {
            button->SetRect(0, 0, 0, 0);
        }
        return;
    }
    if (m_nLayout == layoutMultiRow) {
        LayoutMultiRow(manager, dc, client);
        return;
    }
    std::vector<CUTKTabManagerItem*> items = manager->ItemPointers();
    for (CUTKTabManagerItem* item : items) {
        const int length = item->IsVisible() ? m_pAppearanceSet->GetButtonLength(dc, item) : 0;
        // The ideal length leaves out the extra length, and DrawSingleButton centres the content
        // by the difference between the two.
        item->m_nLength = item->m_nIdealLength = length;
        if (item->IsVisible()) {
            item->m_nLength += m_nExtraLength;
        }
    }
    // The header and navigate buttons are still needed when there are no tabs.
    if (items.empty()) {
        manager->m_rcHeaderRect = GetHeaderRectWithButtons(client, manager);
        return;
    }
    const BOOL horizontal = manager->IsHorizontalPosition();
    const CRect m = m_pAppearanceSet->GetHeaderMargin();
    const int h = m_pAppearanceSet->GetHeaderHeight(manager);

    // The edge of the tab band across the strip. Top and left strips count from the outer edge
    // inwards. Bottom and right strips count back from the far edge: a bottom of 100, a margin of
    // 2 and a height of 20 give 78.
    int bandStart = 0;
    switch (m_nPosition) {
    case positionLeft:
        bandStart = client.left + m.top;
        break;
    case positionBottom:
        bandStart = client.bottom - m.top - h;
        break;
    case positionRight:
        bandStart = client.right - m.top - h;
        break;
    default:
        bandStart = client.top + m.top;
        break;
    }

    if (m_nLayout == layoutSizeToFit) {
        int available = manager->GetRectLength(client) - m.left - m.right;
        const auto& buttons = manager->GetNavigateButtons();
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            (*it)->AdjustWidth(available);
        }
        // Has to happen before the offset check below, which adds up the final lengths.
        SizeToFit(items, available);
    }

    CRect header = GetHeaderRectWithButtons(client, manager);
    manager->m_rcHeaderRect = header;
    if (manager->m_nHeaderOffset < 0) {
        const int total = manager->GetItemsLength();
        const int space = manager->GetRectLength(header) - m.left - m.right;
        // After tabs are removed or the strip grows, a scrolled strip could leave a gap at its
        // end. With 500 of tabs, 300 of space and an offset of -250 only 250 would be filled, so
        // the offset becomes -200. If everything fits it becomes 0.
        if (total + manager->m_nHeaderOffset < space) {
            manager->m_nHeaderOffset = space - total <= 0 ? space - total : 0;
            header = GetHeaderRectWithButtons(client, manager);
            manager->m_rcHeaderRect = header;
        }
    }

    int along = StartOf(header, horizontal) + manager->m_nHeaderOffset + m.left;
    if (m_nLayout == layoutRotated) {
        // Rotated tabs each advance by the header height, while their length runs across the strip
        // from the side facing the page. Hidden ones must be skipped, since they would otherwise
        // take up a full step.
        for (CUTKTabManagerItem* item : items) {
            if (!item->IsVisible()) {
                continue;
            }
            const int length = item->m_nLength;
            switch (m_nPosition) {
            case positionLeft:
                item->SetRect(header.right - m.bottom - length, along, header.right - m.bottom,
                              along + h);
                break;
            case positionBottom:
                item->SetRect(along, header.top + m.bottom, along + h,
                              header.top + m.bottom + length);
                break;
            case positionRight:
                item->SetRect(header.left + m.bottom, along, header.left + m.bottom + length,
                              along + h);
                break;
            default:
                item->SetRect(along, header.bottom - m.bottom - length, along + h,
                              header.bottom - m.bottom);
                break;
            }
            along += h;
        }
        return;
    }
    // Hidden tabs need no test here: with length 0 they get an empty rectangle and do not move the
    // next tab.
    for (CUTKTabManagerItem* item : items) {
        const int length = item->m_nLength;
        if (horizontal) {
            item->SetRect(along, bandStart, along + length, bandStart + h);
        } else {
            item->SetRect(bandStart, along, bandStart + h, along + length);
        }
        along += length;
    }
}

// Counts the rows needed, distributes the tabs, moves the selected row next to the page and sets
// the rectangles.
void CUTKTabPaintManager::LayoutMultiRow(CUTKTabManager* manager, CDC* dc, CRect client)
{
    CRect header = GetHeaderRectWithButtons(client, manager);
    manager->m_rcHeaderRect = header;
    // The multi-row layout does not scroll, so an offset left from another layout is dropped.
    manager->m_nHeaderOffset = 0;
    std::vector<CUTKTabManagerItem*> items = manager->ItemPointers();
    if (items.empty()) {
        return;
    }
    const BOOL horizontal = manager->IsHorizontalPosition();
    const CRect m = m_pAppearanceSet->GetHeaderMargin();
    const int h = m_pAppearanceSet->GetHeaderHeight(manager);
    const int available = manager->GetRectLength(header) - m.left - m.right;

    int rowCount = 1;
    int running = 0;
    int total = 0;
    for (CUTKTabManagerItem* item : items) {
        const int length = item->IsVisible() ? m_pAppearanceSet->GetButtonLength(dc, item) : 0;
        item->m_nLength = item->m_nIdealLength = length;
        total += length;
        // With 100 available, lengths 60, 50, 30, 40 need three rows: 60, then 50 and 30, then 40.
        if (running > 0 && running + length > available) {
            ++rowCount;
            running = 0;
        }
        running += length;
    }
    CUTKTabManager::CRowIndexer* indexer = manager->GetRowIndexer();
    (void)indexer->SetRowCount(rowCount);
    // A working copy, taken after SetRowCount so that the indexer has an entry for each row, and
    // written back once the rows are final. A single row keeps the range the indexer gave it.
    std::vector<CUTKTabManager::CRowIndexer::ROW_ITEMS> rows(
        indexer->GetRowItems(), indexer->GetRowItems() + rowCount);

    if (rowCount > 1) {
        RowFill fill(items, rows, available, m_bMultiRowJustified);
        if (!fill.Fill(0, 0, total)) {
            fill.Greedy();
        }
        if (!m_bMultiRowFixedSelection && manager->GetSelectedItem() != nullptr) {
            const int selected = manager->FindIndex(manager->GetSelectedItem());
            for (int r = 0; r < rowCount; ++r) {
                if (selected >= rows[static_cast<size_t>(r)].nFirstItem &&
                    selected <= rows[static_cast<size_t>(r)].nLastItem) {
                    // Row 0 lies next to the page, so the selected tab's row trades places with
                    // it. From here on the row order no longer follows the item order.
                    std::swap(rows[0], rows[static_cast<size_t>(r)]);
                    break;
                }
            }
        }
    }
    std::copy(rows.begin(), rows.end(), indexer->GetRowItems());

    const int spacing = m_pAppearanceSet->m_nRowMargin;
    for (int r = 0; r < rowCount; ++r) {
        const auto& row = rows[static_cast<size_t>(r)];
        int across = 0;
        // On top and left strips row 0 is furthest from the outer edge: three rows of 20 with
        // spacing 2 start at 44, 22 and 0. Bottom and right strips run the other way, which again
        // puts row 0 beside the page.
        if (m_nPosition == positionTop || m_nPosition == positionLeft) {
            const int outer = m_nPosition == positionTop ? client.top : client.left;
            across = outer + m.top + (rowCount - 1 - r) * (h + spacing);
        } else {
            const int farEdge = m_nPosition == positionBottom ? client.bottom : client.right;
            across = farEdge - (rowCount - 1) * spacing - h * rowCount - m.top + r * (h + spacing);
        }
        if (m_bMultiRowJustified && rowCount > 1) {
            int given = 0;
            for (int k = row.nFirstItem; k <= row.nLastItem; ++k) {
                int rest = 0;
                for (int j = k; j <= row.nLastItem; ++j) {
                    rest += items[static_cast<size_t>(j)]->m_nLength;
                }
                CUTKTabManagerItem* item = items[static_cast<size_t>(k)];
                // Shares the free space equally among the tabs still to come, so rounding is made
                // up at the end: 20, 30, 40 in 100 become 23, 33, 44. The amount is negative for a
                // lone tab that is too long, which shrinks it to fit. The ideal length stays, so
                // the content is centred.
                item->m_nLength += (available - given - rest) / (row.nLastItem - k + 1);
                given += item->m_nLength;
            }
        }
        int along = StartOf(header, horizontal) + m.left;
        for (int k = row.nFirstItem; k <= row.nLastItem; ++k) {
            CUTKTabManagerItem* item = items[static_cast<size_t>(k)];
            // Set again here because Fill numbered the rows before the swap and Greedy did not
            // number them at all.
            item->m_nRow = r;
            const int length = item->m_nLength;
            if (horizontal) {
                item->SetRect(along, across, along + length, across + h);
            } else {
                item->SetRect(across, along, across + h, along + length);
            }
            along += length;
        }
    }
    // The first call ran before the row count was set and the tabs were placed, so the header and
    // buttons are worked out again.
    manager->m_rcHeaderRect = GetHeaderRectWithButtons(client, manager);
}

// Works from the rectangles of the last layout, so that must have run. Nothing is done for empty
// rectangles, or in the size-to-fit layout, where tabs are shortened instead of scrolled.
void CUTKTabPaintManager::EnsureVisible(CUTKTabManager* manager, CUTKTabManagerItem* item)
{
    const CRect header = manager->m_rcHeaderRect;
    const CRect tab = item->m_rcItem;
    if (header.IsRectEmpty() || tab.IsRectEmpty() || m_nLayout == layoutSizeToFit) {
        return;
    }
    const BOOL horizontal = manager->IsHorizontalPosition();
    const CRect m = m_pAppearanceSet->GetHeaderMargin();
    int offset = manager->GetScrollOffset();
    if (StartOf(tab, horizontal) < StartOf(header, horizontal)) {
        // Brings the tab's start to the header's start plus the margin: a header at 10, a tab at
        // -30 and a margin of 2 add 42, and the tab lands at 12. This is tested first, so a tab
        // sticking out at both ends is aligned at its start.
        offset += m.left + StartOf(header, horizontal) - StartOf(tab, horizontal);
    } else if (EndOf(tab, horizontal) > EndOf(header, horizontal)) {
        // Moves the tab's end to two pixels inside the header: a tab ending at 330 in a header
        // ending at 300 changes the offset by -32.
        offset = offset + EndOf(header, horizontal) - EndOf(tab, horizontal) - 2;
    }
    manager->SetScrollOffset(offset);
}
