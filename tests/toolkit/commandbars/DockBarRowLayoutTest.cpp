// Dock-bar rows without windows: toolbars of fixed sizes placed along horizontal and vertical
// dock bars, as a table of rows and the rectangles they end up in.
#include "toolkit/commandbars/DockBarRowLayout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A toolbar of fixed size: `length` along the row and 26 across. One that may hide controls
// gives way down to `minLength` when the mode allows it; a stretched one takes the length.
struct FakeBar {
    // Table entries fill these members by position: length, minLength, dockedEdge, flags. So {150,
    // 40, 0, 0} is a bar 150 long that can shrink to 40 and asks to start at 0. Reordering the
    // members would silently change the meaning of every row in the tables.
    int length = 100;
    int minLength = 0;  // 0: cannot hide controls
    // Wished start along the row, not a guaranteed one: in a row of 300, a bar 100 long with 250
    // here ends up at 200 to 300.
    int dockedEdge = 0;
    DWORD flags = 0;
};

// Shared by all fake bars, so a dock bar's expected size across its rows is the row count times
// 26.
constexpr int kThickness = 26;

// Stands in for real toolbars: answers the layout's size questions from the fixed table and
// records the mode of every question, so tests can check both the result and how it was asked for.
class FakeMeasure : public DockBarRowLayout::Measure {
public:
    FakeMeasure(std::vector<FakeBar> bars, BOOL horizontal) : m_bars(std::move(bars)), m_horz(horizontal) {}

    // The answer depends only on the bar, the offered length and the mode. With the hide mode, a
    // bar of 150 with minimum 40 answers 100 when offered 100, 40 when offered 10 and 150 when
    // offered 300, as it never grows past its own length.
    CSize CalcDockingLayout(int bar, int length, DWORD mode) override
    {
        const FakeBar& b = m_bars[static_cast<size_t>(bar)];
        calls.push_back(mode);
        int along = b.length;
        // Stretching is tested first, so a mode carrying both bits yields the full offered length
        // and the minimum plays no part.
        if (mode & DockBarRowLayout::kModeStretch)
            along = length;
        else if ((mode & DockBarRowLayout::kModeHideWrap) && b.minLength > 0)
            along = std::max(b.minLength, std::min(length, b.length));
        // Length runs along x in a horizontal dock bar and along y in a vertical one; the
        // thickness takes the other axis.
        return m_horz ? CSize(along, kThickness) : CSize(kThickness, along);
    }

    // Builds the layout's input from the same table that answers the measuring. The hide flag is
    // derived from minLength, so the two can't disagree about which bars may shrink.
    std::vector<DockBarRowLayout::Bar> Bars() const
    {
        std::vector<DockBarRowLayout::Bar> out;
        for (const FakeBar& b : m_bars) {
            DockBarRowLayout::Bar bar;
            bar.flags = b.flags | (b.minLength > 0 ? DockBarRowLayout::kFlagHideWrap : 0);
            bar.dockedEdge = b.dockedEdge;
            out.push_back(bar);
        }
        return out;
    }

    std::vector<DWORD> calls;

private:
    std::vector<FakeBar> m_bars;
    BOOL m_horz;
};

// Placements as "bar:left,top,right,bottom" in bar order, for readable failures.
std::string Describe(const std::vector<DockBarRowLayout::Placement>& placements, size_t count)
{
    // Bars without a placement stay "-", so one the layout dropped shows up as a mismatch instead
    // of vanishing from the text.
    std::vector<std::string> byBar(count, "-");
    for (const auto& p : placements) {
        // The bar number is used as an index unchecked, so count must cover every bar that was
        // placed.
        byBar[static_cast<size_t>(p.bar)] = std::to_string(p.rect.left) + "," +
                                            std::to_string(p.rect.top) + "," +
                                            std::to_string(p.rect.right) + "," +
                                            std::to_string(p.rect.bottom);
    }
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += (i ? " " : "") + std::to_string(i) + ":" + byBar[i];
    return out;
}

struct RowCase {
    const char* name;
    std::vector<FakeBar> bars;
    // Indexes into bars, one inner list per requested row. The order within a list matters: {1, 0}
    // places bar 1 first and makes bar 0 give way.
    std::vector<std::vector<int>> rows;
    int length;
    const char* want;  // rectangles of a horizontal dock bar
    // Total across all resulting rows, including those created by wrapping: 52 means two rows of
    // 26.
    int thickness;
};

// In the shrinking case two bars of 150 exceed 250 by 50; the first gives up all 50 and the second
// keeps 150. With three bars in 100, even the minimums need 120, so the last wraps; the first two
// then share the row as 40 and 60, and the wrapped one shrinks to 100 in its own.
std::vector<RowCase> RowCases()
{
    const DWORD stretched = DockBarRowLayout::kFlagStretched;
    const DWORD fill = DockBarRowLayout::kFlagFillRow;
    return {
        {"empty dock bar takes no room", {}, {}, 300, "", 0},
        {"two at the start side by side in index order",
         {{100, 0, 0, 0}, {100, 0, 0, 0}}, {{0, 1}}, 300,
         "0:0,0,100,26 1:100,0,200,26", 26},
        {"given order decides who is pushed, not bar order",
         {{100, 0, 0, 0}, {100, 0, 0, 0}}, {{1, 0}}, 300,
         "0:100,0,200,26 1:0,0,100,26", 26},
        {"overlap pushes the later-given one forward",
         {{100, 0, 50, 0}, {100, 0, 100, 0}}, {{0, 1}}, 300,
         "0:50,0,150,26 1:150,0,250,26", 26},
        {"the earlier-given one keeps its place; the later one is pulled back",
         {{100, 0, 50, 0}, {100, 0, 100, 0}}, {{1, 0}}, 300,
         "0:0,0,100,26 1:100,0,200,26", 26},
        {"past the row end is pulled back", {{100, 0, 250, 0}}, {{0}}, 300,
         "0:200,0,300,26", 26},
        {"remembered gaps are kept", {{80, 0, 0, 0}, {80, 0, 200, 0}}, {{0, 1}}, 300,
         "0:0,0,80,26 1:200,0,280,26", 26},
        {"short row shrinks bars that may hide controls",
         {{150, 40, 0, 0}, {150, 40, 0, 0}}, {{0, 1}}, 250,
         "0:0,0,100,26 1:100,0,250,26", 26},
        {"short row of fixed bars wraps the furthest into a new row",
         {{150, 0, 0, 0}, {150, 0, 0, 0}}, {{0, 1}}, 250,
         "0:0,0,150,26 1:0,26,150,52", 52},
        {"shrinking first, then the furthest wraps",
         {{150, 40, 0, 0}, {150, 40, 0, 0}, {150, 40, 0, 0}}, {{0, 1, 2}}, 100,
         "0:0,0,40,26 1:40,0,100,26 2:0,26,100,52", 52},
        {"wrapped bars keep their array order",
         {{150, 0, 0, 0}, {150, 0, 0, 0}, {150, 0, 0, 0}}, {{0, 1, 2}}, 160,
         "0:0,0,150,26 1:0,26,150,52 2:0,52,150,78", 78},
        {"one bar longer than its row stays in it", {{400, 0, 0, 0}}, {{0}}, 300,
         "0:0,0,400,26", 26},
        {"a stretched bar takes the whole row", {{100, 0, 0, stretched}}, {{0}}, 300,
         "0:0,0,300,26", 26},
        {"a row-filling bar takes the free space",
         {{100, 0, 0, 0}, {50, 0, 150, fill}}, {{0, 1}}, 300,
         "0:0,0,100,26 1:100,0,300,26", 26},
        {"rows stack",
         {{100, 0, 0, 0}, {100, 0, 40, 0}}, {{0}, {1}}, 300,
         "0:0,0,100,26 1:40,26,140,52", 52},
    };
}

} // namespace

TEST(DockBarRowLayout, RowsAsTable)
{
    for (const RowCase& c : RowCases()) {
        // Each case runs in both orientations against one expected string, which keeps the two
        // axes from drifting apart.
        for (BOOL horizontal : {TRUE, FALSE}) {
            FakeMeasure measure(c.bars, horizontal);
            DockBarRowLayout layout(measure, measure.Bars(), horizontal, TRUE);
            const CSize size = layout.CalcDockBarSize(c.rows, c.length, FALSE, TRUE);
            // A vertical dock bar is the same layout with the axes swapped.
            std::vector<DockBarRowLayout::Placement> placements = layout.GetPlacements();
            // Swapping x and y brings a vertical result into the table's form: left 0, top 100,
            // right 26, bottom 200 becomes 100,0,200,26.
            if (!horizontal) {
                for (auto& p : placements)
                    p.rect = CRect(p.rect.top, p.rect.left, p.rect.bottom, p.rect.right);
            }
            EXPECT_EQ(Describe(placements, c.bars.size()), c.want)
                << c.name << (horizontal ? " (horizontal)" : " (vertical)");
            EXPECT_EQ(horizontal ? size.cy : size.cx, c.thickness) << c.name;
            // Without the stretch argument the size along the dock bar is reported as 0, whatever
            // the rows hold.
            EXPECT_EQ(horizontal ? size.cx : size.cy, 0) << c.name;
        }
    }
}

TEST(DockBarRowLayout, MeasuringCommitsNothing)
{
    FakeMeasure measure({{100, 0, 0, 0}, {100, 0, 0, 0}}, TRUE);
    DockBarRowLayout layout(measure, measure.Bars(), TRUE, TRUE);
    // Stretch on, commit off: the length reported is kStretchLength, not the 300 offered or the
    // 200 the bars occupy, and no placements are kept.
    const CSize size = layout.CalcDockBarSize({{0, 1}}, 300, TRUE, FALSE);
    EXPECT_EQ(size, CSize(DockBarRowLayout::kStretchLength, kThickness));
    EXPECT_TRUE(layout.GetPlacements().empty());
    for (DWORD mode : measure.calls)
        EXPECT_EQ(mode & DockBarRowLayout::kModeCommit, 0u);

    // With no rows the thickness is 0, yet the stretched axis, here the height, still reports
    // kStretchLength.
    FakeMeasure vertical({{100, 0, 0, 0}}, FALSE);
    DockBarRowLayout column(vertical, vertical.Bars(), FALSE, TRUE);
    EXPECT_EQ(column.CalcDockBarSize({}, 300, TRUE, FALSE), CSize(0, DockBarRowLayout::kStretchLength));
}

// The expected values combine a base of 10 for horizontal or 16 for vertical with 1 for a
// stretched bar and 0x80 for one that may hide controls. The last is added only while hiding is
// allowed, so the same flags give 10 when it is not.
TEST(DockBarRowLayout, ModesByDockBarAndFlags)
{
    struct Case {
        BOOL horizontal;
        DWORD flags;
        BOOL hideAllowed;
        DWORD want;
    } cases[] = {
        {TRUE, 0, TRUE, 10},
        {FALSE, 0, TRUE, 16},
        {TRUE, DockBarRowLayout::kFlagStretched, TRUE, 11},
        {FALSE, DockBarRowLayout::kFlagStretched, TRUE, 17},
        {TRUE, DockBarRowLayout::kFlagHideWrap, TRUE, 10 | 0x80},
        {TRUE, DockBarRowLayout::kFlagHideWrap, FALSE, 10},  // customising
        {FALSE, DockBarRowLayout::kFlagHideWrap | DockBarRowLayout::kFlagStretched, TRUE, 17 | 0x80},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DockBarRowLayout::LayoutMode(c.horizontal, c.flags, c.hideAllowed), c.want)
            << c.horizontal << " " << c.flags << " " << c.hideAllowed;
}

TEST(DockBarRowLayout, CommitCallsCarryCommitAndFillStretch)
{
    // Both bars get the commit bit 0x40, but only the row-filling one also gets the stretch bit
    // 0x01.
    FakeMeasure measure({{100, 0, 0, 0}, {50, 0, 150, DockBarRowLayout::kFlagFillRow}}, TRUE);
    DockBarRowLayout layout(measure, measure.Bars(), TRUE, TRUE);
    layout.CalcDockBarSize({{0, 1}}, 300, TRUE, TRUE);
    // Must stop the test on a wrong count, because the next lines index both placements.
    ASSERT_EQ(layout.GetPlacements().size(), 2u);
    EXPECT_EQ(layout.GetPlacements()[0].mode, 10u | 0x40);
    EXPECT_EQ(layout.GetPlacements()[1].mode, 10u | 0x40 | 0x01);
}

TEST(DockBarRowLayout, HidingNotAllowedWrapsInsteadOfShrinking)
{
    // Customising: bars that could hide controls keep them and wrap.
    FakeMeasure measure({{150, 40, 0, 0}, {150, 40, 0, 0}}, TRUE);
    // The final FALSE disallows hiding. The same two bars in 250 would otherwise shrink to 100 and
    // 150 in one row; here they keep 150 each, and the second moves to a new row.
    DockBarRowLayout layout(measure, measure.Bars(), TRUE, FALSE);
    const CSize size = layout.CalcDockBarSize({{0, 1}}, 250, FALSE, TRUE);
    EXPECT_EQ(size.cy, 2 * kThickness);
    EXPECT_EQ(Describe(layout.GetPlacements(), 2), "0:0,0,150,26 1:0,26,150,52");
}
