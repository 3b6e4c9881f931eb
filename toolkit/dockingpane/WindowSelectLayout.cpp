// The window chooser's entries, selection moves and hit test.
#include "toolkit/dockingpane/WindowSelectLayout.h"

#include <algorithm>

namespace WindowSelectLayout {

namespace {

// Lays out the window chooser's entries and answers where a key or a mouse point leads among them.
// Build feeds panes, then MDI children or the main window, through Builder, which appends each
// entry to the shared Layout and keeps its column records in step with the item list. The index
// range of a column is therefore contiguous, and HorizontalTarget relies on that. The target
// functions and HitTest change nothing: they take a finished Layout and return an index into its
// items.
class Builder {
public:
    Builder(Layout& layout, int itemHeight) : m_layout(layout), m_itemHeight(itemHeight) {}

    // With an item height of 16, row 0 spans y 29 to 45 and row 1 starts at 46, one pixel lower;
    // column 1 spans x 184 to 347.
    void Add(int kind, int source)
    {
        Item item;
        item.kind = kind;
        item.source = source;
        item.column = m_column;
        item.row = m_row;
        item.left = kItemLeft + m_column * kColumnStep;
        item.right = item.left + kItemWidth;
        item.top = m_itemHeight + 13 + m_row * (m_itemHeight + 1);
        item.bottom = item.top + m_itemHeight;
        // Taken before the push, so it is the index the new item is about to get. Row 0 opens the
        // column record and later rows extend its last index.
        const int index = static_cast<int>(m_layout.items.size());
        if (m_row == 0)
            m_layout.columns.push_back(Column{index, index});
        else
            m_layout.columns.back().last = index;
        m_layout.items.push_back(item);
        ++m_row;
        m_maxRows = std::max(m_maxRows, m_row);
    }

    // An empty column is not left behind, so a second break in a row has no effect and the column
    // numbers of the items stay valid indexes into the layout's columns.
    void NewColumn()
    {
        if (m_row == 0)
            return;
        ++m_column;
        m_row = 0;
    }

    int Rows() const { return m_maxRows; }
    int Row() const { return m_row; }

private:
    Layout& m_layout;
    int m_itemHeight;
    int m_column = 0;
    int m_row = 0;
    int m_maxRows = 0;
};

}  // namespace

Layout Build(const Input& input)
{
    Layout layout;
    const int itemHeight = std::max(input.itemHeight, 1);
    Builder builder(layout, itemHeight);
    const int paneCount = std::max(input.paneCount, 0);
    // With the client hidden, the break comes after the first pane that takes the count past half:
    // five panes split 3 and 2, four split 3 and 1. The test for one existing column keeps it from
    // breaking again.
    for (int i = 0; i < paneCount; ++i) {
        builder.Add(kindPane, i);
        if (i == input.activePane)
            layout.selected = i;
        // Without a client area the panes share two columns.
        if (input.hideClient && layout.columns.size() == 1 && (i + 1) * 2 > paneCount)
            builder.NewColumn();
    }
    layout.paneItems = paneCount;
    layout.startAmongPanes = input.startAmongPanes && paneCount > 0;
    // The start is one step away from the active pane, wrapping: of four panes with pane 3 active
    // it is pane 0, or pane 2 with Shift. Adding paneCount - 1 steps back without a negative
    // remainder.
    if (layout.startAmongPanes) {
        if (layout.selected < 0)
            layout.selected = input.shift ? paneCount - 1 : 0;
        else
            layout.selected = (layout.selected + (input.shift ? paneCount - 1 : 1)) % paneCount;
    }

    layout.firstWindow = paneCount;
    if (!input.hideClient) {
        builder.NewColumn();
        if (input.mdi) {
            const int windows = std::max(input.windowCount, 0);
            for (int i = 0; i < windows; ++i) {
                if (i > 0 && builder.Row() >= kRowsPerWindowColumn)
                    builder.NewColumn();
                builder.Add(kindMdiChild, i);
            }
            // This replaces the active pane chosen above. With three panes and four windows the
            // start becomes entry 4, or entry 6 with Shift; a single window gives entry 3.
            if (windows > 0 && !layout.startAmongPanes)
                layout.selected = paneCount;
            // Two windows or more: Ctrl+Tab goes to the one after the active child.
            if (windows >= 2 && !layout.startAmongPanes)
                layout.selected = input.shift ? paneCount + windows - 1 : paneCount + 1;
        } else {
            builder.Add(kindMainWindow, 0);
            if (layout.selected < 0)
                layout.selected = paneCount;
            // The main window cycles with the panes.
            layout.firstWindow = paneCount + 1;
        }
    }

    // The popup is at least two columns wide, 354 pixels, even with one column or none. Its height
    // follows the tallest column.
    const int columns = std::max(static_cast<int>(layout.columns.size()), 2);
    layout.width = columns * kColumnStep + kExtraWidth;
    layout.height = itemHeight + (itemHeight + 1) * builder.Rows() + kExtraHeight;
    return layout;
}

int TabTarget(const Layout& layout, int selected, bool backwards)
{
    const int count = static_cast<int>(layout.items.size());
    if (count == 0)
        return -1;
    if (selected < 0 || selected >= count)
        return backwards ? count - 1 : 0;
    // The selection lies inside the group picked here, so size is at least 1 and the remainder
    // below is defined, even when the other group is empty.
    const int split = std::clamp(layout.firstWindow, 0, count);
    int first = 0;
    int end = split;
    if (selected >= split) {
        first = split;
        end = count;
    }
    const int size = end - first;
    const int offset = selected - first;
    return first + (offset + (backwards ? size - 1 : 1)) % size;
}

int VerticalTarget(const Layout& layout, int selected, bool down)
{
    const int count = static_cast<int>(layout.items.size());
    if (count == 0)
        return -1;
    if (selected < 0 || selected >= count)
        return down ? 0 : count - 1;
    return (selected + (down ? 1 : count - 1)) % count;
}

int HorizontalTarget(const Layout& layout, int selected, bool right)
{
    const int columns = static_cast<int>(layout.columns.size());
    const int count = static_cast<int>(layout.items.size());
    if (columns < 2 || selected < 0 || selected >= count)
        return selected;
    const Item& item = layout.items[static_cast<size_t>(selected)];
    const int column = (item.column + (right ? 1 : columns - 1)) % columns;
    const Column& target = layout.columns[static_cast<size_t>(column)];
    // From row 4 into a column holding entries 5 and 6, the sum 9 is cut to 6.
    return std::min(target.first + item.row, target.last);
}

int HitTest(const Layout& layout, int x, int y)
{
    // Right and bottom edges are exclusive, so the gaps between rows and columns hit nothing.
    for (size_t i = 0; i < layout.items.size(); ++i) {
        const Item& item = layout.items[i];
        if (x >= item.left && x < item.right && y >= item.top && y < item.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace WindowSelectLayout
