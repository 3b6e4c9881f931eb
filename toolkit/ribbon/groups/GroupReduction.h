// The size reduction of ribbon groups as a window-free core: a group's layout record (one entry
// per shown control), its measure in columns or in rows (grouping), the reduction levels, the
// driver over a tab's groups, the groups' placement with the scroll offset, and the placing of
// a group's entries. Controls are measured through a callback per (control, style), so the
// rules run headless over fake controls; the group classes only adapt them.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// Control types and button styles the rules look at (the controls' own numbering).
constexpr int kGroupTypeCombo = 5;
constexpr int kGroupTypeEdit = 6;
constexpr int kGroupTypeGallery = 10;
constexpr int kGroupStyleIcon = 2;
constexpr int kGroupStyleIconAndCaption = 3;
constexpr int kGroupStyleLarge = 4;

struct GroupEntry {
    RECT rect{};               // group-relative until Reposition, then bar coordinates
    RECT rowRect{};
    SIZE size{};               // measured for `style`
    bool hidden = false;
    bool wrap = false;         // starts a column or a row
    bool beginGroup = false;
    bool canBreak = false;     // beginGroup or forceBreak
    bool forceBreak = false;   // the control's break-before flag
    int style = 0;             // the effective style the size was measured for
    int measuredRibbonStyle = 0; // and the ribbon style then (a gallery's face follows it)
    int ownStyle = 0;          // the control's own style (0: none, the ribbon style counts)
    int ribbonStyle = 0;       // the style the reduction gives the control
    int type = 0;
    int segmentWidth = 0;      // grouping: width from here to the end of the run
    // Galleries: shown inline with items, item width, all items in one row plus borders, and
    // whether the gallery may grow.
    bool galleryInline = false;
    int galleryItems = 0;
    int galleryItemWidth = 0;
    int galleryFullWidth = 0;
    bool galleryCanGrow = false;
    // Edit and combo labels: measured width, and the width aligned to its column (-1 none).
    int labelWidth = 0;
    int alignedLabelWidth = -1;
    void* control = nullptr;   // the caller's control, for the callbacks

    int EffectiveStyle() const { return ownStyle != 0 ? ownStyle : ribbonStyle; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
};

// Heights the rules use: the groups row (GetGroupsFullHeight), the group caption, the control
// row (at least 22) and the bar's button height.
struct GroupMetrics {
    int fullHeight = 0;
    int captionHeight = 0;
    int rowHeight = 22;
    int buttonHeight = 0;
};

struct GroupLayout {
    std::vector<GroupEntry> entries;
    GroupMetrics metrics;
    int captionWidth = 0;
    int contentWidth = 0;
    bool wasCollapsed = false;
    // The group's settings and state during the pass.
    bool collapsed = false;
    bool grouping = false;
    bool centering = false;
    bool alignLabels = true;
    int reductionLevels = 4;
    int groupingRows = 2;
    // Size of an entry's control shown in a style; the width of the collapsed group's button.
    std::function<SIZE(const GroupEntry&, int style)> measure;
    std::function<int()> popupWidth;
};

// Measures every entry at its starting style (the start of a pass).
void GroupMeasureEntries(GroupLayout& layout);
// The group's width for the current styles: columns, or rows with grouping; the larger of the
// content and the caption (the collapsed group's button less 5).
int GroupCalcWidth(GroupLayout& layout);
// One reduction step at a level (0 to 3); true only when something changed.
bool GroupReduceSize(GroupLayout& layout, int level, int excess);
// Lets the last growable inline gallery grow by whole items; true when it did.
bool GroupExpandSize(GroupLayout& layout, int extra);
// Moves the entries to the group's place; answers the group's rectangle.
RECT GroupReposition(GroupLayout& layout, int width, int left, int top);
// Edit and combo labels stacked in one column get the column's widest label.
void GroupAlignLabels(GroupLayout& layout);

// Grouping rows, exposed for the tests: wraps by a limit, and the rows' placement.
int GroupCountWraps(GroupLayout& layout, int limit, bool force);
int GroupArrangeRows(GroupLayout& layout);

// The driver over a tab's groups, asked through the group's own operations.
struct GroupReductionOps {
    std::function<bool(int group)> visible;
    std::function<bool(int group, int level, int excess)> reduce;
    std::function<int(int group)> calcWidth;
    std::function<bool(int group, int extra)> expand;
};
// Sum of the widths with 7 after each non-zero width but the last entry.
int GroupsNeededWidth(const std::vector<int>& widths);
// Reduces (last group first, lowest level first) until the widths fit the available width or
// nothing changes any more; with room to spare lets one group grow.
void ReduceGroupsToFit(std::vector<int>& widths, int available, const GroupReductionOps& ops);

// Where the groups go across the groups area.
struct GroupsPlacement {
    int total = 0;            // width of all visible groups with their spacing
    int offset = 0;           // the effective scroll offset
    bool scrollLeft = false;  // show the scroll buttons
    bool scrollRight = false;
    std::vector<int> lefts;   // each group's left (visible ones only meaningful)
};
GroupsPlacement PlaceGroups(const std::vector<int>& widths, const std::vector<bool>& visible,
                            int leftMargin, int available, int requestedOffset, int spacing);
