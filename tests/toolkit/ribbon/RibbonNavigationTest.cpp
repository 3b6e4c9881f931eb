// The ribbon's keyboard geometry without windows: arrow moves as (from, key, to) rows over one
// fixed ribbon layout (quick access, tab strip, two groups with large, small, option and
// hidden controls), the quick-access tip numbers and the places of the tabs' and the groups'
// tips.
#include "toolkit/ribbon/site/RibbonNavigation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RibbonNavigation::GroupTipKind;
using RibbonNavigation::NavControl;
using RibbonNavigation::NavKind;

// The four key codes are taken from RibbonNavigation itself, so the expected moves hold whatever
// values the header gives them.
constexpr int kUp = RibbonNavigation::kKeyUp;
constexpr int kDown = RibbonNavigation::kKeyDown;
constexpr int kLeft = RibbonNavigation::kKeyLeft;
constexpr int kRight = RibbonNavigation::kKeyRight;
// The bar's right edge as FindNext and NavRect receive it. The widened rectangle of the customise
// drop-down ends here: 49..62 becomes 49..600.
constexpr int kBarRight = 600;

// Indices of the layout below.
enum : int {
    // The order must match the entries of Layout(), because the tests use these names as indices
    // into its vector: TabStrip is 3, and the strip is the vector's fourth entry. None is -1,
    // FindNext's answer when a key leads nowhere; one test also passes it as a start that names no
    // control.
    QaNew,
    QaSave,
    QaDropDown,
    TabStrip,
    Large1,
    Small1,
    Small2,
    Small3,
    Option1,
    Small4,
    Small5,
    Large2,
    Hidden,
    Shifted,
    None = -1,
};

// The defaults describe a plain button in a group that the keyboard may land on. The special
// rectangle is filled in for two kinds in the layout: the selected tab for the strip, and the
// caption area for a group's option button.
NavControl Control(CRect rc, NavKind kind = NavKind::Plain, BOOL inGroup = TRUE,
                   CRect special = CRect(0, 0, 0, 0), BOOL candidate = TRUE)
{
    NavControl c;
    c.rect = rc;
    c.kind = kind;
    c.inGroup = inGroup;
    c.special = special;
    c.candidate = candidate;
    return c;
}

// Caption row with two quick-access buttons and the customise drop-down, the tab row (the
// selected tab at 60..110), group 1 at (2, 48, 120, 140) with a large button, three small rows
// and its option button in the caption, group 2 at (122, 48, 300, 140) with two small rows, a
// large button, one control hidden from the keyboard and one a pixel above the third row.
std::vector<NavControl> Layout()
{
    // Several edges are chosen to sit on a limit. Small5 ends at 93 and Shifted starts at 92, so
    // the two share a single pixel row and do not count as one line, while Small2, ending at 94,
    // shares two rows with Shifted. Both large buttons span 50..118 and so lie on the line of each
    // small row. Move an edge by one pixel and an expected move may change.
    return {
        Control(CRect(5, 2, 27, 24), NavKind::Plain, FALSE),
        Control(CRect(27, 2, 49, 24), NavKind::Plain, FALSE),
        Control(CRect(49, 2, 62, 24), NavKind::QuickAccessDropDown, FALSE),
        Control(CRect(0, 24, 600, 47), NavKind::TabStrip, FALSE, CRect(60, 24, 110, 47)),
        Control(CRect(4, 50, 46, 118)),
        Control(CRect(48, 50, 118, 72)),
        Control(CRect(48, 72, 118, 94)),
        Control(CRect(48, 94, 118, 116)),
        Control(CRect(104, 123, 118, 137), NavKind::GroupOption, TRUE, CRect(2, 123, 120, 140)),
        Control(CRect(124, 50, 200, 72)),
        Control(CRect(124, 72, 200, 93)),
        Control(CRect(202, 50, 244, 118)),
        Control(CRect(246, 50, 298, 72), NavKind::Plain, TRUE, CRect(0, 0, 0, 0), FALSE),
        Control(CRect(246, 92, 298, 116)),
    };
}

// One expected move. Both from and to are layout indices, to being None where the key has no
// target; why appears in the output when the row fails.
struct MoveRow {
    int from;
    int key;
    int to;
    const char* why;
};

// Left and right look among the controls whose vertical extents overlap the start's and wrap round
// at the ends; up and down look among those that overlap it horizontally, and down has no wrap.
// The rows check that choice from the layout's rectangles alone, with no window involved.
TEST(RibbonNavigation, ArrowsMoveBetweenRowsAndColumnsOfTheRibbon)
{
    // Two rows worked through. Large1 to the right meets Small1, Small2 and Small3, all with left
    // edge 48; its centre is at 84 and theirs are at 61, 83 and 105, so Small2, one pixel off,
    // wins. Option1 upwards uses 6..116 of its caption area, which Large1 (4..46) overlaps; the
    // bottom of Large1 is 118 against 116 for Small3, so Large1 is nearer.
    const MoveRow rows[] = {
        {Small1, kRight, Small4, "the nearest left edge beyond, on the same row"},
        {Small4, kRight, Large2, "on to the large button of the next column"},
        {Large2, kRight, Shifted, "the lower control on the right shares the large button's line"},
        {Shifted, kRight, Large1, "past the last control right wraps to the leftmost"},
        {Large1, kRight, Small2, "three equal left edges: the nearer centre wins"},
        {Small4, kLeft, Small1, "the largest right edge beyond"},
        {Large1, kLeft, Shifted, "left wraps to the largest right edge of the line"},
        {Hidden, kLeft, Large2, "a control that is no candidate can still be moved from"},
        {Small1, kDown, Small2, "down: the nearest top below"},
        {Small3, kDown, Option1, "the option button moves by its group's caption area"},
        {Option1, kDown, None, "down never wraps"},
        {Option1, kUp, Large1, "up: the largest bottom above, by the caption area"},
        {Option1, kRight, None, "nothing else lies on the caption line"},
        {Small1, kUp, TabStrip, "from the groups up to the tab strip"},
        {TabStrip, kUp, QaDropDown, "up from the strip by the selected tab; the drop-down reaches "
                                    "the bar's right edge"},
        {QaNew, kDown, TabStrip, "from quick access down to the strip"},
        {QaNew, kRight, QaSave, "along the quick access toolbar"},
        {QaDropDown, kRight, QaNew, "and around it"},
        {Small5, kUp, Small4, "up within a column"},
        {Shifted, kLeft, Large2, "the shifted control meets the large button's line"},
        {Small5, kRight, Large2, "a large button spans the small rows beside it"},
        {Shifted, kUp, TabStrip, "past the control above, hidden from the keyboard, to the strip"},
    };
    // FindNext gets the layout as const and each row names its own start, so no row depends on the
    // one before it.
    const std::vector<NavControl> layout = Layout();
    for (const MoveRow& row : rows) {
        EXPECT_EQ(RibbonNavigation::FindNext(layout, row.from, row.key, kBarRight), row.to)
            << "from " << row.from << " key " << row.key << ": " << row.why;
    }
}

// The upper button covers rows 0..19 and the lower one starts at 19, so pixel row 19 is all they
// have in common. That must not put the button beside the lower one on the upper one's line.
TEST(RibbonNavigation, APixelSharedBetweenRowsDoesNotJoinThem)
{
    // Two stacked buttons whose rectangles share one pixel, and one beside the lower.
    const std::vector<NavControl> layout = {
        Control(CRect(0, 0, 50, 20)),
        Control(CRect(0, 19, 50, 40)),
        Control(CRect(60, 19, 100, 40)),
    };
    // The start is then alone on its line. Wrapping must not hand back the start itself, so the
    // answer is None and not 0.
    EXPECT_EQ(RibbonNavigation::FindNext(layout, 0, kRight, kBarRight), None);
    // These two share the whole extent 19..40, so right and left lead from one to the other.
    EXPECT_EQ(RibbonNavigation::FindNext(layout, 1, kRight, kBarRight), 2);
    EXPECT_EQ(RibbonNavigation::FindNext(layout, 2, kLeft, kBarRight), 1);
}

TEST(RibbonNavigation, OnlyTheArrowKeysFromAControlMove)
{
    const std::vector<NavControl> layout = Layout();
    // A start outside the vector gives None: -1 lies before the first entry, and 99 is past the
    // last of the 14.
    EXPECT_EQ(RibbonNavigation::FindNext(layout, None, kRight, kBarRight), None);
    EXPECT_EQ(RibbonNavigation::FindNext(layout, 99, kRight, kBarRight), None);
    // Here the start is valid and the key alone is refused, 5 standing for a code that is none of
    // the four arrows.
    EXPECT_EQ(RibbonNavigation::FindNext(layout, Small1, 5, kBarRight), None);
    // Index 0 is outside the range too when the layout is empty.
    EXPECT_EQ(RibbonNavigation::FindNext({}, 0, kDown, kBarRight), None);
}

// The third argument of NavRect is TRUE for the control moved from and FALSE for a possible
// target. The same control can have a different rectangle in each role, and the key decides as
// well.
TEST(RibbonNavigation, TheSpecialRectanglesApplyOnlyWhereTheyBelong)
{
    const std::vector<NavControl> layout = Layout();
    // The strip moved from downwards keeps its own rectangle; as a target it is whole.
    EXPECT_EQ(RibbonNavigation::NavRect(layout[TabStrip], kDown, TRUE, kBarRight),
              CRect(0, 24, 600, 47));
    // As a target the strip has its full width, so a control in the groups reaches it from
    // wherever it stands: Small1 at 48..118 and Shifted at 246..298 both do.
    EXPECT_EQ(RibbonNavigation::NavRect(layout[TabStrip], kUp, FALSE, kBarRight),
              CRect(0, 24, 600, 47));
    // Moving up from the strip starts at the selected tab, 60..110, so the target is looked for
    // above that tab and not above the whole row.
    EXPECT_EQ(RibbonNavigation::NavRect(layout[TabStrip], kUp, TRUE, kBarRight),
              CRect(60, 24, 110, 47));
    // The drop-down widens only as a target of up and down, and only outside a group.
    EXPECT_EQ(RibbonNavigation::NavRect(layout[QaDropDown], kDown, FALSE, kBarRight),
              CRect(49, 2, 600, 24));
    // As the start, the drop-down keeps its own 49..62 even for a vertical key.
    EXPECT_EQ(RibbonNavigation::NavRect(layout[QaDropDown], kDown, TRUE, kBarRight),
              CRect(49, 2, 62, 24));
    // For a horizontal key the widened rectangle would swallow its neighbours on the line, so the
    // real one is used.
    EXPECT_EQ(RibbonNavigation::NavRect(layout[QaDropDown], kRight, FALSE, kBarRight),
              CRect(49, 2, 62, 24));
    // The same control with inGroup set: the kind alone does not widen it.
    NavControl grouped = layout[QaDropDown];
    grouped.inGroup = TRUE;
    EXPECT_EQ(RibbonNavigation::NavRect(grouped, kUp, FALSE, kBarRight), CRect(49, 2, 62, 24));
    // The option button: its caption area, 4 pixels in on both sides, whatever the key.
    for (int key : {kUp, kDown, kLeft, kRight}) {
        EXPECT_EQ(RibbonNavigation::NavRect(layout[Option1], key, FALSE, kBarRight),
                  CRect(6, 123, 116, 140));
    }
}

// Extents are start and end with the end left out. Two pixels in common count as an overlap and
// one does not: 0..10 with 8..20 is TRUE, 0..10 with 9..20 is FALSE.
TEST(RibbonNavigation, ExtentsOverlapWhenOneStartsInsideTheOther)
{
    // Most cases stand in both orders, such as 9..20 against 0..10, because the answer must not
    // depend on which extent is named first. An extent lying wholly inside the other overlaps as
    // well.
    struct Row {
        int a1, a2, b1, b2;
        BOOL overlap;
    } rows[] = {
        {0, 10, 0, 10, TRUE},   {0, 10, 5, 20, TRUE},  {5, 20, 0, 10, TRUE},
        {0, 10, 8, 20, TRUE},   {0, 10, 9, 20, FALSE}, {9, 20, 0, 10, FALSE},
        {0, 10, 10, 20, FALSE}, {0, 30, 5, 8, TRUE},   {5, 8, 0, 30, TRUE},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(RibbonNavigation::ExtentsOverlap(r.a1, r.a2, r.b1, r.b2), r.overlap)
            << r.a1 << ".." << r.a2 << " and " << r.b1 << ".." << r.b2;
    }
}

// Positions count from zero: 0..8 give one digit, 9..17 give a zero and a digit, so position 9 is
// "01" and 17 is "09". From 18 on the text is empty, since the numbers have run out.
TEST(RibbonNavigation, QuickAccessTipsCountOneToNineThenZeroOneToZeroNine)
{
    const char* expected[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "01",
                              "02", "03", "04", "05", "06", "07", "08", "09", "",  ""};
    for (int i = 0; i < 20; ++i) {
        const CString text = RibbonNavigation::QuickAccessTipText(i);
        std::string narrow;
        for (int n = 0; n < text.GetLength(); ++n) {
            // The expected texts are plain digits, so narrowing each character loses nothing and
            // gives a string that a failure can print.
            narrow += static_cast<char>(text[n]);
        }
        EXPECT_EQ(narrow, expected[i]) << "position " << i;
    }
    // A negative position is answered with an empty text, as one past the end is.
    EXPECT_TRUE(RibbonNavigation::QuickAccessTipText(-1).IsEmpty());
}

// A tab's tip stands on the tab's lower edge, 9 pixels up, under its middle.
TEST(RibbonNavigation, ATabsTipStandsOnItsLowerEdge)
{
    // The middle of 70..137 is 103.5 and is cut to 103; the lower edge 74 less 9 gives 65.
    EXPECT_EQ(RibbonNavigation::PlaceTabTip(CRect(70, 50, 137, 74)), CPoint(103, 65));
    EXPECT_EQ(RibbonNavigation::PlaceTabTip(CRect(0, 0, 60, 40)), CPoint(30, 31));
}

// The boxes captions are drawn in: centred texts taking the odd pixel on either side, a group's
// caption row above the group's lower edge and left of its option button, a large control's
// line in the upper half of its caption strip (both halves when split), another control's
// line after its icon cell or mark; none beside galleries and text entries.
TEST(RibbonNavigation, CaptionBoxesLieWhereTheCaptionsAreDrawn)
{
    using Kind = RibbonNavigation::GroupTipKind;
    // Each row holds a box that was computed while the table was built, next to the rectangle it
    // should equal. Odd room is split by halving and cutting: 41 less 20 leaves 21, so 10 come off
    // each side and the box is 10..31, a pixel wider than the text. With the option button present
    // the group's caption moves from 41..81 to 32..72, which is centring in a width 18 pixels
    // shorter.
    struct Row {
        const char* what;
        CRect box;
        CRect expected;
    } rows[] = {
        {"a text centred, even room", RibbonNavigation::CentredTextBox(CRect(0, 0, 40, 20), CSize(20, 10)),
         CRect(10, 5, 30, 15)},
        {"odd room: both pixels", RibbonNavigation::CentredTextBox(CRect(0, 0, 41, 21), CSize(20, 10)),
         CRect(10, 5, 31, 16)},
        {"wider than its area: cut at the sides",
         RibbonNavigation::CentredTextBox(CRect(0, 0, 40, 20), CSize(60, 10)), CRect(0, 5, 40, 15)},
        {"no text", RibbonNavigation::CentredTextBox(CRect(0, 0, 40, 20), CSize(0, 13)),
         CRect(0, 0, 0, 0)},
        {"a tab's caption", RibbonNavigation::TabCaptionInk(CRect(70, 50, 137, 74), CSize(27, 13)),
         CRect(90, 55, 117, 69)},
        // Caption row 122..139 less 2 on every side: 4..118 x 124..137.
        {"a group's caption", RibbonNavigation::GroupCaptionInk(CRect(2, 48, 120, 140), 17, FALSE,
                                                                 CSize(40, 13)),
         CRect(41, 124, 81, 137)},
        {"left of the option button",
         RibbonNavigation::GroupCaptionInk(CRect(2, 48, 120, 140), 17, TRUE, CSize(40, 13)),
         CRect(32, 124, 72, 137)},
        // Strip 26 above 117: 91..117, upper half 91..105.
        {"a large control's line",
         RibbonNavigation::ControlCaptionInk(Kind::Large, CRect(4, 50, 46, 118), 21, 26,
                                             CSize(28, 13), FALSE),
         CRect(11, 91, 39, 105)},
        {"a large control's two lines",
         RibbonNavigation::ControlCaptionInk(Kind::Large, CRect(4, 50, 46, 118), 21, 26,
                                             CSize(28, 13), TRUE),
         CRect(11, 91, 39, 117)},
        {"a small button's line after its cell",
         RibbonNavigation::ControlCaptionInk(Kind::Other, CRect(50, 72, 110, 94), 21, 26,
                                             CSize(30, 13), FALSE),
         CRect(71, 76, 101, 90)},
        {"a caption cut at the control's edge",
         RibbonNavigation::ControlCaptionInk(Kind::Other, CRect(50, 72, 90, 94), 21, 26,
                                             CSize(30, 13), FALSE),
         CRect(71, 76, 90, 90)},
        {"a gallery", RibbonNavigation::ControlCaptionInk(Kind::Gallery, CRect(50, 50, 150, 118),
                                                          21, 26, CSize(30, 13), FALSE),
         CRect(0, 0, 0, 0)},
        {"a text entry", RibbonNavigation::ControlCaptionInk(Kind::TextEntry, CRect(50, 72, 150, 94),
                                                             21, 26, CSize(30, 13), FALSE),
         CRect(0, 0, 0, 0)},
    };
    // The calls are done by now, so the loop just compares and names the failing case.
    for (const Row& row : rows) {
        EXPECT_EQ(row.box, row.expected) << row.what;
    }
}

// The input of one tip and what is expected of it. The type and style numbers go to
// ClassifyGroupTip as they are, and the text in what tells which control each row means.
struct TipRow {
    const char* what;
    BOOL inCaption;
    int type;
    int style;
    CRect control;
    GroupTipKind kind;
    CPoint pt;
    DWORD align;
};

TEST(RibbonNavigation, GroupTipsStandOnTheRowLinesOfTheirGroup)
{
    // Group (2, 48, 120, 140), caption 17: rows area 48..125, thirds below 73 and from 100;
    // the groups area ends at 141.
    const CRect group(2, 48, 120, 140);
    // These three values match the group rectangle, and the expected points follow from them;
    // change one and the y values 50, 85, 123 and 135 have to be worked out again.
    const int captionHeight = 17;
    const int groupsBottom = 141;
    const TipRow rows[] = {
        {"option button", TRUE, 1, 0, CRect(104, 123, 118, 137), GroupTipKind::CaptionArea,
         CPoint(111, 135), 1},
        {"large button", FALSE, 1, 4, CRect(4, 50, 46, 118), GroupTipKind::Large, CPoint(25, 123),
         5},
        {"short button below-caption style", FALSE, 1, 4, CRect(48, 50, 118, 72),
         GroupTipKind::Other, CPoint(59, 50), 4},
        {"gallery", FALSE, 10, 0, CRect(48, 50, 118, 118), GroupTipKind::Gallery,
         CPoint(118, 123), 5},
        {"first row", FALSE, 1, 0, CRect(48, 50, 118, 72), GroupTipKind::Other, CPoint(59, 50), 4},
        {"second row", FALSE, 1, 0, CRect(48, 72, 118, 94), GroupTipKind::Other, CPoint(59, 85),
         4},
        {"third row", FALSE, 1, 0, CRect(48, 94, 118, 116), GroupTipKind::Other, CPoint(59, 123),
         4},
        {"check box", FALSE, 9, 0, CRect(48, 72, 118, 94), GroupTipKind::CheckOrRadio,
         CPoint(54, 85), 4},
        {"radio button", FALSE, 11, 0, CRect(48, 94, 118, 116), GroupTipKind::CheckOrRadio,
         CPoint(54, 123), 4},
        {"edit", FALSE, 6, 0, CRect(48, 50, 118, 72), GroupTipKind::TextEntry, CPoint(83, 50), 5},
        {"combo", FALSE, 5, 0, CRect(48, 72, 118, 94), GroupTipKind::TextEntry, CPoint(83, 85), 5},
        {"combo with a button style", FALSE, 5, 3, CRect(48, 72, 118, 94), GroupTipKind::Other,
         CPoint(59, 85), 4},
    };
    for (const TipRow& row : rows) {
        const GroupTipKind kind = RibbonNavigation::ClassifyGroupTip(
            row.inCaption, row.type, row.style, row.control, group, captionHeight);
        EXPECT_EQ(kind, row.kind) << row.what;
        // The placement is given the kind just computed, not the expected one, so a wrong
        // classification usually shows in the point as well.
        const RibbonNavigation::GroupTipPlace place =
            RibbonNavigation::PlaceGroupTip(kind, row.control, group, captionHeight, groupsBottom);
        EXPECT_EQ(place.pt, row.pt) << row.what;
        EXPECT_EQ(place.align, row.align) << row.what;
    }
}

// Both flags must be set and the rectangle must lie inside the area; the cases switch off or push
// out one condition at a time.
TEST(RibbonNavigation, AGroupTipShowsOnlyWhollyInsideTheGroupsArea)
{
    const CRect area(0, 48, 400, 141);
    EXPECT_TRUE(RibbonNavigation::IsGroupTipVisible(TRUE, TRUE, CRect(4, 50, 46, 118), area));
    // A rectangle equal to the area still counts as inside, so touching the edges is allowed.
    EXPECT_TRUE(RibbonNavigation::IsGroupTipVisible(TRUE, TRUE, CRect(0, 48, 400, 141), area));
    EXPECT_FALSE(RibbonNavigation::IsGroupTipVisible(FALSE, TRUE, CRect(4, 50, 46, 118), area));
    EXPECT_FALSE(RibbonNavigation::IsGroupTipVisible(TRUE, FALSE, CRect(4, 50, 46, 118), area));
    // One pixel too far is enough to hide the tip: right 401 against 400, then left -1 against 0
    // and top 47 against 48.
    EXPECT_FALSE(RibbonNavigation::IsGroupTipVisible(TRUE, TRUE, CRect(380, 50, 401, 70), area));
    EXPECT_FALSE(RibbonNavigation::IsGroupTipVisible(TRUE, TRUE, CRect(-1, 50, 20, 70), area));
    EXPECT_FALSE(RibbonNavigation::IsGroupTipVisible(TRUE, TRUE, CRect(4, 47, 46, 70), area));
}

} // namespace
