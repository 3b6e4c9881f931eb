// Where the window chooser puts its entries and how its keys move the selection: panes first,
// then the frame's windows, in columns of fixed width; the selection the chooser starts with;
// the popup's size; Tab cycling within a group, the arrows over the list and the columns; the
// entry under a point. Plain integers, no window types, so the rules are tested headless.
#pragma once

#include <vector>

namespace WindowSelectLayout {

constexpr int kColumnStep = 175;  // from one column's left edge to the next one's
constexpr int kItemLeft = 9;      // the first column's left edge
constexpr int kItemWidth = 163;
constexpr int kRowsPerWindowColumn = 15;
constexpr int kExtraHeight = 123;  // header gaps and the description box
constexpr int kExtraWidth = 4;

enum Kind { kindPane = 0, kindMdiChild = 1, kindMainWindow = 2 };

struct Item {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int column = 0;
    int row = 0;
    int kind = kindPane;
    int source = 0;  // the pane's or window's index in the caller's lists
};

struct Column {
    int first = 0;
    int last = 0;
};

struct Input {
    int itemHeight = 16;
    int paneCount = 0;        // enabled panes, in the layout's order
    int activePane = -1;      // index among them, -1 for none
    bool hideClient = false;  // the frame shows no client area: panes in two columns
    bool mdi = false;         // the windows are MDI children (else the main window stands)
    int windowCount = 0;      // MDI children from the active one on, in z-order
    bool startAmongPanes = false;
    bool shift = false;
};

struct Layout {
    std::vector<Item> items;
    std::vector<Column> columns;
    int selected = -1;
    int paneItems = 0;
    int firstWindow = 0;  // the first entry after the pane group
    bool startAmongPanes = false;
    int width = 0;
    int height = 0;
};

Layout Build(const Input& input);

// The entry Tab (or Shift+Tab) selects: the next (previous) one of the selection's group,
// wrapping within it; -1 when the list is empty.
int TabTarget(const Layout& layout, int selected, bool backwards);
// Up and Down: the previous or next entry of the whole list, wrapping.
int VerticalTarget(const Layout& layout, int selected, bool down);
// Left and Right: the same row of the previous or next column, wrapping over the columns and
// limited to that column's last entry; the selection stays with fewer than two columns.
int HorizontalTarget(const Layout& layout, int selected, bool right);
// The entry under a client point, -1 for none.
int HitTest(const Layout& layout, int x, int y);

}  // namespace WindowSelectLayout
