// The window-free size reduction of ribbon groups (see GroupReduction.h).
#include "toolkit/ribbon/groups/GroupReduction.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr int kColumnGroupGap = 6;   // before a group start in the column layout
constexpr int kRowGroupGap = 3;      // before a group start inside a row

// Takes the entry's measured size, so Measure must have run first. It overwrites the whole
// rectangle, which drops offsets from an earlier pass.
void PlaceEntry(GroupEntry& entry, int x, int y)
{
    entry.rect = RECT{x, y, x + entry.size.cx, y + entry.size.cy};
}

void OffsetEntry(GroupEntry& entry, int dx, int dy)
{
    entry.rect.left += dx;
    entry.rect.right += dx;
    entry.rect.top += dy;
    entry.rect.bottom += dy;
}

// With a full height of 94 and a caption of 17 this gives 68. Very small metrics can make it
// negative, so callers that need a height clamp it at 0.
int AvailableHeight(const GroupLayout& layout)
{
    return layout.metrics.fullHeight - layout.metrics.captionHeight - 9;
}

void Measure(GroupLayout& layout, GroupEntry& entry)
{
    const int style = entry.EffectiveStyle();
    entry.size = layout.measure ? layout.measure(entry, style) : SIZE{0, 0};
    // A control's own height (a gallery's, any control's from saved state) is no more than the
    // control rows hold, or a row of a joined group: taller, it would cover the group's caption.
    const int tallest = layout.grouping
                            ? std::min(layout.metrics.rowHeight, AvailableHeight(layout))
                            : AvailableHeight(layout);
    // std::clamp needs an upper bound no lower than its lower one, hence the max with 0 when the
    // metrics leave no height at all.
    entry.size.cy = std::clamp<LONG>(entry.size.cy, 0, std::max(0, tallest));
    // Both styles are stored with the size, because GroupCalcWidth compares them with the current
    // ones to decide whether this entry has to be measured again.
    entry.style = style;
    entry.measuredRibbonStyle = entry.ribbonStyle;
}

// How many controls one column of small buttons holds; 0 without a button height.
int StackRows(const GroupLayout& layout)
{
    const GroupMetrics& m = layout.metrics;
    // With heights 94 (full), 17 (caption) and 22 (button) this is 75 / 22 = 3 buttons. Callers
    // stack only when the result is above 1.
    return m.buttonHeight > 0 ? (m.fullHeight - 2 - m.captionHeight) / m.buttonHeight : 0;
}

// Entries last-rows+1 .. last form a run: no gallery, none but the leftmost starts a group.
bool IsRun(const GroupLayout& layout, int last, int rows)
{
    // For last 4 and rows 3 the run is entries 2 to 4; for last 1 it would begin at -1 and is
    // refused.
    const int first = last - rows + 1;
    if (rows < 1 || first < 0) {
        return false;
    }
    for (int k = first; k <= last; ++k) {
        const GroupEntry& entry = layout.entries[static_cast<size_t>(k)];
        if (entry.type == kGroupTypeGallery || (k > first && entry.canBreak)) {
            return false;
        }
    }
    return true;
}

// Gives the run's entries of style `from` (any style with from 0) the style `to`; a control
// with a style of its own keeps it. True when an entry's style changed.
bool RestyleRun(GroupLayout& layout, int last, int rows, int from, int to)
{
    // The result matters to the callers' scans: a run in which each control keeps its own style
    // reports false, so the scan goes on to the next run instead of counting a step that did
    // nothing.
    bool changed = false;
    for (int k = last - rows + 1; k <= last; ++k) {
        GroupEntry& entry = layout.entries[static_cast<size_t>(k)];
        if (entry.ownStyle == 0 && entry.ribbonStyle != to &&
            (from == 0 || entry.EffectiveStyle() == from)) {
            entry.ribbonStyle = to;
            changed = true;
        }
    }
    return changed;
}

template <class Pred>
bool RunAll(const GroupLayout& layout, int last, int rows, Pred pred)
{
    for (int k = last - rows + 1; k <= last; ++k) {
        if (!pred(layout.entries[static_cast<size_t>(k)])) {
            return false;
        }
    }
    return true;
}

// Level 0: a run of large buttons becomes one column of small ones.
bool StackLargeRun(GroupLayout& layout, int rows)
{
    // Scans from the right and stops at the first change, so one call makes one column. With 3
    // rows and six large buttons the first call restyles entries 3 to 5 and the second 0 to 2.
    for (int i = static_cast<int>(layout.entries.size()) - 1; i >= rows - 1; --i) {
        if (IsRun(layout, i, rows) &&
            RunAll(layout, i, rows,
                   [](const GroupEntry& e) { return e.EffectiveStyle() == kGroupStyleLarge; }) &&
            RestyleRun(layout, i, rows, kGroupStyleLarge, kGroupStyleIconAndCaption)) {
            return true;
        }
    }
    return false;
}

// Level 1: a run that holds a large button: its large ones become small.
bool StackMixedRun(GroupLayout& layout, int rows)
{
    // The window may overlap entries that are small already, which picks up what level 0 left
    // over. With 3 rows and five buttons in one group, entries 2 to 4 small, the first call
    // shrinks entry 1 through window 1 to 3, the next entry 0 through window 0 to 2.
    for (int i = static_cast<int>(layout.entries.size()) - 1; i >= rows - 1; --i) {
        if (IsRun(layout, i, rows) &&
            RestyleRun(layout, i, rows, kGroupStyleLarge, kGroupStyleIconAndCaption)) {
            return true;
        }
    }
    return false;
}

// Level 2: a column of icon-and-caption buttons drops its captions. The group's last column
// may hold fewer buttons than there are rows: it drops them with the full column before it, or
// it would keep its captions beside a column that lost theirs.
bool DropRunCaptions(GroupLayout& layout, int rows)
{
    const int count = static_cast<int>(layout.entries.size());
    // A group that fits one column keeps its captions. The check also keeps the indexes below in
    // range: shortColumn stays at most rows, so count - 1 - shortColumn cannot go below 0.
    if (count <= rows) {
        return false;
    }
    const auto captioned = [](const GroupEntry& e) {
        return e.EffectiveStyle() == kGroupStyleIconAndCaption;
    };
    // Columns are recognised by equal left edges, so the rectangles must come from a
    // GroupCalcWidth made after the last style change.
    const LONG lastLeft = layout.entries[static_cast<size_t>(count - 1)].rect.left;
    int shortColumn = 1;
    while (shortColumn < rows &&
           layout.entries[static_cast<size_t>(count - 1 - shortColumn)].rect.left == lastLeft) {
        ++shortColumn;
    }
    // A tail as tall as a full column needs no special treatment: the loop below finds it as an
    // ordinary run.
    const bool shortTail = shortColumn < rows && IsRun(layout, count - 1, shortColumn) &&
                           RunAll(layout, count - 1, shortColumn, captioned);
    for (int i = count - 1; i >= rows - 1; --i) {
        if (!IsRun(layout, i, rows)) {
            continue;
        }
        // Comparing the left edge rejects a window that straddles two columns. With 3 rows and
        // five buttons in columns 0 to 2 and 3 to 4, windows ending at 4 and 3 fail and the one
        // ending at 2 matches.
        const LONG left = layout.entries[static_cast<size_t>(i)].rect.left;
        if (RunAll(layout, i, rows,
                   [left](const GroupEntry& e) {
                       return e.EffectiveStyle() == kGroupStyleIconAndCaption && e.rect.left == left;
                   }) &&
            RestyleRun(layout, i, rows, kGroupStyleIconAndCaption, kGroupStyleIcon)) {
            // Only the full column directly before the tail takes it along; in the example of five
            // buttons that is i = 5 - 1 - 2 = 2. A tail that starts a group of its own keeps its
            // captions.
            if (shortTail && i == count - 1 - shortColumn &&
                !layout.entries[static_cast<size_t>(i + 1)].canBreak) {
                (void)RestyleRun(layout, count - 1, shortColumn, kGroupStyleIconAndCaption,
                                 kGroupStyleIcon);
            }
            return true;
        }
    }
    return false;
}

// Level 2 otherwise: the last inline gallery is shown as a button.
bool ReduceLastGallery(GroupLayout& layout)
{
    for (auto it = layout.entries.rbegin(); it != layout.entries.rend(); ++it) {
        // The large style doubles as the mark that a gallery has been reduced, so the next call
        // passes over it and takes the one before.
        if (it->type == kGroupTypeGallery && it->ribbonStyle != kGroupStyleLarge) {
            it->ribbonStyle = kGroupStyleLarge;
            return true;
        }
    }
    return false;
}

// Fills columns from top to bottom using the sizes and styles Measure stored. Widths 40 and 60
// stacked, then 30 starting a group, put the third entry at 2 + 6 + 60 = 68 and give a content
// width of 98 + 2 = 100.
int CalcColumns(GroupLayout& layout)
{
    const int availH = AvailableHeight(layout);
    int x = 2;
    int columnWidth = 0;
    int y = 0;
    int right = 0;
    for (size_t i = 0; i < layout.entries.size(); ++i) {
        GroupEntry& entry = layout.entries[i];
        if (i > 0 && entry.beginGroup) {
            x += kColumnGroupGap;
        }
        // y is the bottom of the previous entry. With 68 available and buttons of 22, the third
        // ends at 66 and still fits, while the fourth would end at 88 and opens a column.
        const bool newColumn = i == 0 || entry.canBreak || entry.style == kGroupStyleLarge ||
                               y + entry.size.cy > availH;
        if (newColumn) {
            // columnWidth still belongs to the finished column here and is 0 for the first entry,
            // so it must be added before it is replaced.
            x += columnWidth;
            PlaceEntry(entry, x, 0);
            columnWidth = entry.size.cx;
        } else {
            PlaceEntry(entry, x, y);
            columnWidth = std::max<int>(columnWidth, entry.size.cx);
        }
        entry.wrap = newColumn;
        y = entry.rect.bottom;
        right = std::max<int>(right, entry.rect.right);
    }
    // The content width is stored apart from the returned one, because GroupReduceSize needs to
    // know whether the caption or the content sets the group's width.
    layout.contentWidth = right + 2;
    return std::max(layout.contentWidth, layout.captionWidth);
}

// Three rows: the smallest wrap limit that needs at most two wraps.
bool TryThreeRows(GroupLayout& layout)
{
    // CalcRows calls this with no wraps set, so hi is the width of a single row, a limit nothing
    // reaches.
    int hi = GroupArrangeRows(layout);
    // With limit 0 each possible break wraps, so this counts the breaks. Exactly two need no
    // search, as the wrap flags are already set by this count.
    const int possible = GroupCountWraps(layout, 0, true);
    if (possible < 2) {
        return false;
    }
    if (possible == 2) {
        return true;
    }
    // The search keeps lo at a limit that gives more than two wraps and hi at one that gives at
    // most two. For group starts of widths 80, 50, 50 and 50, limit 100 gives three wraps and 101
    // gives two, so hi ends at 101.
    int lo = 0;
    for (;;) {
        const int mid = lo + (hi - lo) / 2;
        if (mid == lo) {
            // The last probe may have used another limit, so the flags are written once more for
            // the chosen one.
            GroupCountWraps(layout, hi, true);
            return true;
        }
        if (GroupCountWraps(layout, mid, true) <= 2) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
}

int CalcRows(GroupLayout& layout)
{
    std::vector<GroupEntry>& entries = layout.entries;
    int following = 0;
    // Walks backwards so that each entry knows the width up to the next possible break. Widths 30,
    // 20 and 40 with a break before the third give 50, 20 and 40.
    for (size_t i = entries.size(); i-- > 0;) {
        entries[i].segmentWidth = entries[i].size.cx + following;
        following = entries[i].canBreak ? 0 : entries[i].segmentWidth;
    }

    const int availH = AvailableHeight(layout);
    const int rowH = layout.metrics.rowHeight;
    // The limit is far above usual row widths, so in practice only forced breaks wrap here. If
    // there are any, they decide the rows and the choice below is skipped.
    int rows = GroupCountWraps(layout, 32000, false) + 1;
    if (rows == 1) {
        const int singleRow = GroupArrangeRows(layout);
        // With rows of 22, two need 44 and three need 66. An available height of 68 allows three,
        // but only after reduction level 1 has raised groupingRows to 3.
        if (availH < 2 * rowH) {
            for (GroupEntry& entry : entries) {
                entry.wrap = false;
            }
        } else if (availH >= 3 * rowH && layout.groupingRows == 3 && TryThreeRows(layout)) {
            rows = 3;
        } else {
            // Aims at two rows of about equal width: the first run that reaches half the single
            // row's width wraps, and without force no second one does. It also replaces flags left
            // by a failed TryThreeRows.
            rows = GroupCountWraps(layout, singleRow / 2, false) + 1;
        }
    }

    // Must come before the vertical offsets, since placing the entries overwrites their
    // rectangles.
    layout.contentWidth = GroupArrangeRows(layout);
    // The free height is spread evenly above, between and below the rows. Forced breaks can
    // ask for more rows than fit; the rows then start at the top.
    const int freeH = std::max(0, availH - rows * rowH);
    // For 68 available and two rows of 22, 24 are free: the first row moves down 25 / 3 = 8, the
    // second by a further (24 - 8) / 2 = 8, and 8 remain below.
    int offset = (freeH + 1) / (rows + 1);
    int gapsLeft = rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].wrap) {
            offset += (freeH - offset) / std::max(1, gapsLeft);
            gapsLeft = std::max(1, gapsLeft - 1);
        }
        OffsetEntry(entries[i], 0, offset);
    }
    return std::max(layout.contentWidth, layout.captionWidth);
}

}  // namespace

// Measures without comparing styles, so it also discards any width a gallery gained from
// GroupExpandSize.
void GroupMeasureEntries(GroupLayout& layout)
{
    for (GroupEntry& entry : layout.entries) {
        Measure(layout, entry);
    }
}

// Rewrites the wrap flag of each entry, so the flags reflect the latest call only. It relies on
// the segment widths that CalcRows fills in first.
int GroupCountWraps(GroupLayout& layout, int limit, bool force)
{
    int wraps = 0;
    int rowWidth = 0;
    for (size_t i = 0; i < layout.entries.size(); ++i) {
        GroupEntry& entry = layout.entries[i];
        bool wrap = false;
        if (i > 0 && entry.canBreak) {
            // Tests the whole run up to the next break rather than one control, so controls that
            // may not be separated move to the next row together.
            const bool reaches = entry.segmentWidth + rowWidth >= limit;
            // Without force the limit can cause a wrap only while there is none yet, so a forced
            // break earlier in the group also rules it out.
            wrap = entry.forceBreak || (force ? reaches : wraps == 0 && reaches);
        }
        entry.wrap = wrap;
        if (wrap) {
            ++wraps;
            // A wrapped entry starts its row without the group gap, matching how GroupArrangeRows
            // places it.
            rowWidth = entry.size.cx;
        } else {
            rowWidth += entry.size.cx + (i > 0 && entry.beginGroup ? kRowGroupGap : 0);
        }
    }
    return wraps;
}

// Places entries by the current wrap flags, with the rows directly under each other; CalcRows adds
// the free height afterwards.
int GroupArrangeRows(GroupLayout& layout)
{
    int x = 0;
    int y = 0;
    int tallest = 0;
    int right = 0;
    for (size_t i = 0; i < layout.entries.size(); ++i) {
        GroupEntry& entry = layout.entries[i];
        if (i > 0 && entry.wrap) {
            y += tallest;
            x = 0;
        } else if (i > 0 && entry.beginGroup) {
            x += kRowGroupGap;
        }
        PlaceEntry(entry, x + 2, y);
        x += entry.size.cx;
        tallest = std::max<int>(tallest, entry.size.cy);
        right = std::max<int>(right, entry.rect.right);
    }
    return right + 4;
}

int GroupCalcWidth(GroupLayout& layout)
{
    if (layout.collapsed) {
        layout.contentWidth = (layout.popupWidth ? layout.popupWidth() : 0) - 5;
        return layout.contentWidth;
    }
    // Only entries whose style changed are measured again, which is what preserves the width
    // GroupExpandSize wrote into a gallery. The ribbon style is compared too because a control's
    // own style can hide its change.
    for (GroupEntry& entry : layout.entries) {
        if (entry.style != entry.EffectiveStyle() ||
            entry.measuredRibbonStyle != entry.ribbonStyle) {
            Measure(layout, entry);
        }
    }
    return layout.grouping ? CalcRows(layout) : CalcColumns(layout);
}

// Reads contentWidth and the entries' rectangles, so GroupCalcWidth must have run since the last
// change. It changes only state; the new width is known after the next GroupCalcWidth.
bool GroupReduceSize(GroupLayout& layout, int level, int excess)
{
    if (layout.collapsed) {
        return false;
    }
    if (layout.contentWidth < layout.captionWidth) {
        // As wide as its caption: only the caption can give way, and only so far.
        if (level != 2 || layout.contentWidth <= 16 || excess <= 0) {
            return false;
        }
        // With caption 80 and content 60, an excess of 10 gives 70 and an excess of 30 stops at
        // 60. Once both are equal, later calls go on to the ordinary levels.
        const int caption = std::max(layout.contentWidth, layout.captionWidth - excess);
        const bool changed = caption != layout.captionWidth;
        layout.captionWidth = caption;
        return changed;
    }
    const int rows = StackRows(layout);
    switch (level) {
    case 0:
        return !layout.grouping && layout.reductionLevels > 0 && rows > 1 &&
               StackLargeRun(layout, rows);
    case 1:
        if (layout.grouping) {
            if (layout.groupingRows == 2 && layout.reductionLevels > 1) {
                // Only permits a third row. If the height or the breaks do not allow one, CalcRows
                // returns the same width and the driver marks the step idle.
                layout.groupingRows = 3;
                return true;
            }
            return false;
        }
        return layout.reductionLevels > 1 && rows > 1 && StackMixedRun(layout, rows);
    case 2:
        if (layout.grouping || layout.reductionLevels <= 2) {
            return false;
        }
        // The order counts: a gallery is turned into a button only when no column has captions
        // left to drop.
        return (rows > 1 && DropRunCaptions(layout, rows)) || ReduceLastGallery(layout);
    case 3:
        // A group with a single control is never collapsed.
        if (layout.entries.size() > 1 && layout.reductionLevels > 3) {
            layout.collapsed = true;
            for (GroupEntry& entry : layout.entries) {
                entry.hidden = true;
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool GroupExpandSize(GroupLayout& layout, int extra)
{
    if (layout.collapsed) {
        return false;
    }
    for (auto it = layout.entries.rbegin(); it != layout.entries.rend(); ++it) {
        GroupEntry& entry = *it;
        if (entry.type != kGroupTypeGallery || !entry.galleryInline ||
            entry.ribbonStyle == kGroupStyleLarge || entry.galleryItems <= 0 ||
            !entry.galleryCanGrow) {
            continue;
        }
        const int item = entry.galleryItemWidth;
        // Returns instead of trying an earlier gallery: only the last one that qualifies may grow,
        // and by no less than one item.
        if (item <= 0 || extra < item || entry.galleryFullWidth - entry.size.cx < item) {
            return false;
        }
        // With items of 40 and 100 to spare the gallery gains 80. At width 250 with a full width
        // of 300 it is capped at 300. The rectangles follow only with the next GroupCalcWidth.
        entry.size.cx = std::min<int>(entry.galleryFullWidth, entry.size.cx + item * (extra / item));
        return true;
    }
    return false;
}

// Shifts the group-relative rectangles in place, so each call needs a fresh GroupCalcWidth before
// it; a second call alone would add the offset twice.
RECT GroupReposition(GroupLayout& layout, int width, int left, int top)
{
    const GroupMetrics& m = layout.metrics;
    const int height = m.fullHeight - 7;
    const bool centring = layout.centering && !layout.grouping;
    int shift = 2;
    if (centring && layout.contentWidth < layout.captionWidth && width == layout.captionWidth) {
        // Centres the content under a wider caption: caption 80 and content 60 give a shift of 12.
        shift = (layout.captionWidth - layout.contentWidth) / 2 + 2;
    }
    const RECT row{left, top, left + width, top + height - m.captionHeight};
    for (GroupEntry& entry : layout.entries) {
        if (!entry.hidden) {
            OffsetEntry(entry, left + shift, top + 2);
            entry.rowRect = row;
        }
    }
    if (centring) {
        const int columnH = height - m.captionHeight - 3;
        std::vector<GroupEntry>& entries = layout.entries;
        size_t first = 0;
        while (first < entries.size()) {
            size_t end = first;
            int used = 0;
            while (end < entries.size() && entries[end].rect.left == entries[first].rect.left) {
                used += entries[end].Height();
                ++end;
            }
            // For a column height of 67 and two buttons of 22, 23 are free and part is 23 / 3 = 7.
            // The buttons move down by 7 and 14, which leaves equal gaps above and between them.
            const int part = std::max(0, columnH - used) / static_cast<int>(end - first + 1);
            for (size_t k = first; k < end; ++k) {
                if (!entries[k].hidden) {
                    OffsetEntry(entries[k], 0, static_cast<int>(k - first + 1) * part);
                }
            }
            first = end;
        }
    }
    return RECT{left, top, left + width + 5, top + height};
}

void GroupAlignLabels(GroupLayout& layout)
{
    for (GroupEntry& entry : layout.entries) {
        // Reset first, so that the early return and columns with a single field leave no width
        // from an earlier layout.
        entry.alignedLabelWidth = -1;
    }
    if (layout.collapsed || layout.grouping || !layout.alignLabels) {
        return;
    }
    std::vector<GroupEntry>& entries = layout.entries;
    size_t first = 0;
    while (first < entries.size()) {
        size_t end = first;
        int fields = 0;
        int widest = 0;
        // Entries share a column only if both edges agree, so a control of another width ends it.
        // Other control types of the same width neither end it nor count as fields.
        while (end < entries.size() && entries[end].rect.left == entries[first].rect.left &&
               entries[end].rect.right == entries[first].rect.right) {
            if (entries[end].type == kGroupTypeEdit || entries[end].type == kGroupTypeCombo) {
                ++fields;
                widest = std::max(widest, entries[end].labelWidth);
            }
            ++end;
        }
        if (fields > 1) {
            for (size_t k = first; k < end; ++k) {
                if (entries[k].type == kGroupTypeEdit || entries[k].type == kGroupTypeCombo) {
                    entries[k].alignedLabelWidth = widest;
                }
            }
        }
        first = end;
    }
}

// Widths of 100, 0 and 50 need 157: the empty group adds no gap of its own.
int GroupsNeededWidth(const std::vector<int>& widths)
{
    int needed = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        needed += widths[i];
        if (widths[i] != 0 && i + 1 < widths.size()) {
            needed += 7;
        }
    }
    return needed;
}

void ReduceGroupsToFit(std::vector<int>& widths, int available, const GroupReductionOps& ops)
{
    const int count = static_cast<int>(widths.size());
    int needed = GroupsNeededWidth(widths);
    // A (group, level) whose step changed no width is not asked again until some width
    // changes: a step that changes nothing cannot keep the loop going.
    std::set<std::pair<int, int>> idle;
    while (needed > available) {
        bool reduced = false;
        // Each step restarts at level 0 with the last group, so a harsher level is reached only
        // when no group can still give way at a milder one.
        for (int level = 0; level <= 3 && !reduced; ++level) {
            for (int i = count - 1; i >= 0 && !reduced; --i) {
                // The reduce call comes last because it changes the group; idle and invisible
                // groups must not get that far.
                if (idle.count({i, level}) != 0 || !ops.visible(i) ||
                    !ops.reduce(i, level, needed - available)) {
                    continue;
                }
                reduced = true;
                const int width = ops.calcWidth(i);
                if (width == widths[static_cast<size_t>(i)]) {
                    idle.insert({i, level});
                } else {
                    // A changed width alters the excess passed to reduce, so steps that were idle
                    // may now have an effect.
                    idle.clear();
                }
                needed += width - widths[static_cast<size_t>(i)];
                widths[static_cast<size_t>(i)] = width;
            }
        }
        if (!reduced) {
            break;
        }
    }
    if (needed < available) {
        for (int i = count - 1; i >= 0; --i) {
            // Only the first group from the right that accepts the room grows; the rest of the
            // space stays free.
            if (ops.visible(i) && ops.expand(i, available - needed)) {
                widths[static_cast<size_t>(i)] = ops.calcWidth(i);
                break;
            }
        }
    }
}

GroupsPlacement PlaceGroups(const std::vector<int>& widths, const std::vector<bool>& visible,
                            int leftMargin, int available, int requestedOffset, int spacing)
{
    GroupsPlacement placement;
    // Cancels the gap after the last group. With spacing 2, widths 100 and 50 give -7 + 107 + 57 =
    // 157, the same as GroupsNeededWidth.
    placement.total = -7;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i < visible.size() && visible[i]) {
            placement.total += spacing + widths[i] + 5;
        }
    }
    if (placement.total > available) {
        // A total of 157 in 120 allows an offset of at most 37, so a request for 50 becomes 37 and
        // nothing is left to scroll to on the right. When the groups fit, the request is ignored.
        placement.offset = std::clamp(requestedOffset, 0, placement.total - available);
    }
    placement.scrollLeft = placement.offset > 0;
    placement.scrollRight = placement.total - placement.offset - available > 0;
    placement.lefts.assign(widths.size(), 0);
    int x = leftMargin - placement.offset;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i < visible.size() && visible[i]) {
            placement.lefts[i] = x;
            x += spacing + widths[i] + 5;
        }
    }
    return placement;
}
