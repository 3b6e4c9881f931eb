// The stack, wrap, dock and uniform-grid panels: the slots their children get and their
// desired sizes, computed by hand, with children of fixed sizes measured and arranged on a
// recording device.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/RecordingDevice.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupDockPanel.h"
#include "toolkit/markup/elements/CUTKMarkupStackPanel.h"
#include "toolkit/markup/elements/CUTKMarkupUniformGrid.h"
#include "toolkit/markup/elements/CUTKMarkupWrapPanel.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <climits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace markuptest;

namespace {

// Lays out each panel type with children of known sizes and compares the slots and desired sizes
// with numbers worked out by hand. A test makes a panel through the fixture, adds fixed-size
// children, sets properties and calls Layout, which measures before it arranges. It then reads
// what each child recorded: the space offered, the final rectangle and how often it was measured.
// The fixture holds one current panel, and its helpers act on that one. Rectangles are left, top,
// right, bottom, and U stands for unbounded space in the measuring direction.
constexpr int U = kMarkupUnbounded;

class PanelLayout : public ::testing::Test {
protected:
    // The panel goes before the factory that created it. The check for null covers a test that
    // ends before making a panel.
    void TearDown() override
    {
        if (m_panel != nullptr) {
            m_panel->Release();
        }
        m_factory->Release();
    }
    // Creates the panel through the factory and makes it the current one. The former pointer is
    // simply overwritten, so a test that makes several panels must release the old one first.
    template <class T>
    T* Make()
    {
        m_panel = static_cast<CUTKMarkupPanel*>(m_factory->CreateMarkupObject(T::GetClassType()));
        return static_cast<T*>(m_panel);
    }
    void SetInt(CUTKMarkupDependencyProperty* property, int value)
    {
        ASSERT_EQ(m_panel->SetValue(property, new CUTKMarkupInt(value)), 1);
    }
    // Takes the target explicitly because some properties, such as the dock edge, are set on a
    // child and not on the panel.
    void SetEnum(CUTKMarkupObject* target, CUTKMarkupDependencyProperty* property, int value)
    {
        ASSERT_EQ(target->SetValue(property, CUTKMarkupEnum::CreateValue(value)), 1);
    }
    // Measures with the available size, then arranges into (0, 0, width, height); returns
    // what the panel's own measure asks for. The tables hold the panels' own answers: the
    // framework element around them cuts a request larger than the space and arranges such a
    // panel at its full size (its own tests show that), so the overrides answer once more
    // after the layout protocol has run.
    MarkupSize Layout(int availableWidth, int availableHeight, int width, int height)
    {
        m_panel->Measure(&m_dc, availableWidth, availableHeight);
        m_panel->Arrange(MarkupRect{0, 0, width, height});
        // The children are measured a second time here, so tests compare measure counts with an
        // earlier count or with zero, not with a fixed number.
        const MarkupSize desired = m_panel->MeasureOverride(&m_dc, availableWidth, availableHeight);
        // Comes last, so that the rectangles the tests read are those the override gives for
        // exactly this width and height.
        m_panel->ArrangeOverride(width, height);
        return desired;
    }

    CUTKMarkupContextBase* m_factory = markuptest::NewWindowFreeContext();
    CUTKMarkupPanel* m_panel = nullptr;
    CUTKMarkupDrawingContext m_dc{nullptr, new RecordingDevice()};
};

}  // namespace

// In the default vertical orientation the desired width is that of the widest child, 150, and the
// height is the sum, 10 + 20. A slot is as wide as the panel, or as the child if that is wider:
// 100 for the first, 150 for the second.
TEST_F(PanelLayout, StackPanelSlotsTakeThePanelsWidthOrTheirOwn)
{
    Make<CUTKMarkupStackPanel>();
    auto c = AddFixed(m_panel, {{40, 10}, {150, 20}});
    EXPECT_EQ(static_cast<CUTKMarkupStackPanel*>(m_panel)->GetOrientation(),
              CUTKMarkupStackPanel::Vertical);
    EXPECT_EQ(Layout(100, U, 100, 80), (MarkupSize{150, 30}));
    // Children are offered the panel's width but unlimited height, since a stack does not share
    // out its length.
    EXPECT_EQ(c[0]->available, (MarkupSize{100, U}));
    EXPECT_EQ(c[0]->GetFinalRect(), (MarkupRect{0, 0, 100, 10}));
    EXPECT_EQ(c[1]->GetFinalRect(), (MarkupRect{0, 10, 150, 30}));
    EXPECT_EQ(c[1]->GetRenderSize(), (MarkupSize{150, 20}));
}

// The same rules with the axes exchanged. The second child is 50 high in a panel of 40, so its
// slot keeps 50, while the first is stretched from 10 to 40.
TEST_F(PanelLayout, HorizontalStackPanel)
{
    Make<CUTKMarkupStackPanel>();
    SetEnum(m_panel, CUTKMarkupStackPanel::s_orientationProperty, CUTKMarkupStackPanel::Horizontal);
    auto c = AddFixed(m_panel, {{30, 10}, {20, 50}});
    EXPECT_EQ(Layout(U, 40, 200, 40), (MarkupSize{50, 50}));
    EXPECT_EQ(c[0]->available, (MarkupSize{U, 40}));
    EXPECT_EQ(c[0]->GetFinalRect(), (MarkupRect{0, 0, 30, 40}));
    EXPECT_EQ(c[1]->GetFinalRect(), (MarkupRect{30, 0, 50, 50}));
}

// The first child ends 5 below the largest integer, so adding 100 would overflow. Positions and
// the total must stop at INT_MAX: the second slot is cut to 5 high, and the third starts at the
// limit.
TEST_F(PanelLayout, StackPanelSumsSaturate)
{
    Make<CUTKMarkupStackPanel>();
    auto c = AddFixed(m_panel, {{10, INT_MAX - 5}, {10, 100}, {10, 100}});
    EXPECT_EQ(Layout(100, U, 100, 100), (MarkupSize{10, INT_MAX}));
    EXPECT_EQ(c[1]->GetFinalRect(), (MarkupRect{0, INT_MAX - 5, 100, INT_MAX}));
    EXPECT_EQ(c[2]->GetFinalRect().top, INT_MAX);
}

// Each row gives the item sizes, the room along a line, and the expected slots. Items fill a line
// until the next one would exceed the limit, and a slot is as thick as its line. In the first row
// the 15 high item gets a slot 20 high because it shares its line with one of 20.
TEST_F(PanelLayout, WrapPanelLines)
{
    struct Case {
        const char* name;
        int orientation;  // -1: not set
        int itemWidth;    // 0: not set
        int available;    // along the lines
        std::vector<MarkupSize> sizes;
        MarkupSize desired;
        std::vector<MarkupRect> slots;
    } cases[] = {
        {"default is horizontal; 60 + 60 wraps, 60 + 30 fits",
         -1, 0, 100, {{60, 10}, {60, 20}, {30, 15}}, {90, 30},
         {{0, 0, 60, 10}, {0, 10, 60, 30}, {60, 10, 90, 30}}},
        {"an unbounded width never wraps", -1, 0, U, {{60, 10}, {60, 20}, {30, 15}}, {150, 20},
         {{0, 0, 60, 20}, {60, 0, 120, 20}, {120, 0, 150, 20}}},
        {"an item longer than the limit stands alone", 0, 0, 50, {{20, 5}, {80, 7}, {20, 9}},
         {80, 21}, {{0, 0, 20, 5}, {0, 5, 80, 12}, {0, 12, 20, 21}}},
        {"ItemWidth 50 makes every item 50 long", 0, 50, 120, {{5, 10}, {90, 10}, {40, 10}},
         {100, 20}, {{0, 0, 50, 10}, {50, 0, 100, 10}, {0, 10, 50, 20}}},
        {"vertical lines run down and stack to the right", 1, 0, 25, {{5, 10}, {8, 10}, {3, 10}},
         {11, 20}, {{0, 0, 8, 10}, {0, 10, 8, 20}, {8, 0, 11, 10}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Releases the panel of the previous row before Make replaces the pointer. The last one is
        // left to TearDown.
        if (m_panel != nullptr) {
            m_panel->Release();
        }
        Make<CUTKMarkupWrapPanel>();
        if (k.orientation >= 0) {
            SetEnum(m_panel, CUTKMarkupWrapPanel::s_orientationProperty, k.orientation);
        }
        if (k.itemWidth > 0) {
            SetInt(CUTKMarkupWrapPanel::s_itemWidthProperty, k.itemWidth);
        }
        std::vector<FixedElement*> c;
        for (const MarkupSize& s : k.sizes) {
            c.push_back(AddFixed(m_panel, {s})[0]);
        }
        const bool vertical = k.orientation == 1;
        // The limit applies along the lines and the other direction is unbounded, so the wrapping
        // alone decides how thick the result is.
        const MarkupSize desired = vertical ? Layout(U, k.available, 100, k.available)
                                            : Layout(k.available, U, k.available, 100);
        EXPECT_EQ(desired, k.desired);
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(c[i]->GetFinalRect(), k.slots[i]) << "child " << i;
        }
    }
}

TEST_F(PanelLayout, DockPanelEdges)
{
    Make<CUTKMarkupDockPanel>();
    auto c = AddFixed(m_panel, {{20, 5}, {7, 10}, {3, 3}});
    SetEnum(c[0], CUTKMarkupDockPanel::s_dockProperty, CUTKMarkupDockPanel::Left);
    SetEnum(c[1], CUTKMarkupDockPanel::s_dockProperty, CUTKMarkupDockPanel::Top);
    // Left: height 5 at used height 0; Top: width 7 + used 20; the filler docks Left (3 wide,
    // 3 high below the 10 used).
    EXPECT_EQ(Layout(100, 60, 100, 60), (MarkupSize{27, 13}));
    // Each child is offered what the earlier ones left over: 100 - 20 wide after the left one,
    // then 60 - 10 high after the top one.
    EXPECT_EQ(c[1]->available, (MarkupSize{80, 60}));
    EXPECT_EQ(c[2]->available, (MarkupSize{80, 50}));
    EXPECT_EQ(c[0]->GetFinalRect(), (MarkupRect{0, 0, 20, 60}));
    EXPECT_EQ(c[1]->GetFinalRect(), (MarkupRect{20, 0, 100, 10}));
    EXPECT_EQ(c[2]->GetFinalRect(), (MarkupRect{20, 10, 100, 60})) << "the last child fills";
}

// With filling switched off the last child is docked like the others. It has no dock value, so it
// goes to the left edge with its own width of 6, and its height is what remains between the top
// child's 8 and the bottom child's 30.
TEST_F(PanelLayout, DockPanelWithoutLastChildFill)
{
    Make<CUTKMarkupDockPanel>();
    ASSERT_EQ(m_panel->SetValue(CUTKMarkupDockPanel::s_lastChildFillProperty,
                                CUTKMarkupBool::CreateFalseValue()),
              1);
    auto c = AddFixed(m_panel, {{10, 10}, {5, 8}, {6, 6}});
    SetEnum(c[0], CUTKMarkupDockPanel::s_dockProperty, CUTKMarkupDockPanel::Bottom);
    SetEnum(c[1], CUTKMarkupDockPanel::s_dockProperty, CUTKMarkupDockPanel::Top);
    Layout(50, 40, 50, 40);
    EXPECT_EQ(c[0]->GetFinalRect(), (MarkupRect{0, 30, 50, 40}));
    EXPECT_EQ(c[1]->GetFinalRect(), (MarkupRect{0, 0, 50, 8}));
    EXPECT_EQ(c[2]->GetFinalRect(), (MarkupRect{0, 8, 6, 30})) << "docked Left, no fill";
}

// The second child needs 90 where only 70 is left. Its left edge would be 100 - 120 = -20, and it
// is held at 0 while the width stays 90, so it overlaps the first child's slot.
TEST_F(PanelLayout, DockPanelRightEdgeStopsAtZero)
{
    Make<CUTKMarkupDockPanel>();
    ASSERT_EQ(m_panel->SetValue(CUTKMarkupDockPanel::s_lastChildFillProperty,
                                CUTKMarkupBool::CreateFalseValue()),
              1);
    auto c = AddFixed(m_panel, {{30, 10}, {90, 10}});
    for (FixedElement* e : c) {
        SetEnum(e, CUTKMarkupDockPanel::s_dockProperty, CUTKMarkupDockPanel::Right);
    }
    Layout(100, 20, 100, 20);
    EXPECT_EQ(c[0]->GetFinalRect(), (MarkupRect{70, 0, 100, 20}));
    EXPECT_EQ(c[1]->GetFinalRect(), (MarkupRect{0, 0, 90, 20})) << "used width 120 > 100";
    EXPECT_EQ(c[1]->available, (MarkupSize{70, 20}));
}

// The converter accepts the four edge names in any letter case and returns null for other words.
// The second half checks that changing a child's edge has an effect without another call to
// Layout.
TEST_F(PanelLayout, DockConverterAndChange)
{
    for (const char16_t* text : {u"left", u"TOP", u"Right", u"bottom"}) {
        CUTKMarkupObject* value = CUTKMarkupString::CreateValue(text);
        CUTKMarkupObject* dock = CUTKMarkupDockPanel::ConvertDock(nullptr, value);
        ASSERT_NE(dock, nullptr);
        // The converted value is a reference that the caller must release, separately from the
        // string it came from.
        dock->Release();
        value->Release();
    }
    CUTKMarkupObject* value = CUTKMarkupString::CreateValue(u"Center");
    EXPECT_EQ(CUTKMarkupDockPanel::ConvertDock(nullptr, value), nullptr);
    value->Release();

    // A changed dock re-lays the panel out.
    Make<CUTKMarkupDockPanel>();
    auto c = AddFixed(m_panel, {{20, 5}, {7, 10}});
    Layout(100, 60, 100, 60);
    // Layout has already measured the child, so only an increase over this count shows that the
    // change itself caused a new measure.
    const int before = c[1]->measures;
    SetEnum(c[0], CUTKMarkupDockPanel::s_dockProperty, CUTKMarkupDockPanel::Top);
    EXPECT_GT(c[1]->measures, before) << "measured again at once";
    // The first child now takes 5 off the top, which leaves 60 - 5 for the second at full width.
    // The desired size becomes the wider of 20 and 7 by 5 + 10.
    EXPECT_EQ(c[1]->available, (MarkupSize{100, 55}));
    EXPECT_EQ(m_panel->GetDesiredSize(), (MarkupSize{20, 15}));
    m_panel->Arrange(MarkupRect{0, 0, 100, 60});
    EXPECT_EQ(c[0]->GetFinalRect(), (MarkupRect{0, 0, 100, 5}));
}

// Works out the missing counts from the number of children. With nothing set the grid is the
// smallest square that holds them: five need 3 by 3, as 2 by 2 has only four cells. With one count
// given the other is rounded up, so five children in 2 columns need 3 rows. Cells skipped by
// FirstColumn count as used.
TEST_F(PanelLayout, UniformGridCounts)
{
    struct Case {
        const char* name;
        int columns, rows, first;  // 0: not set, except a given 0 or below
        // These flags separate a property that was never set from one set to 0 or below, so the
        // rows can show that both give the same result.
        bool setColumns, setRows, setFirst;
        int children;
        int wantColumns, wantRows, wantFirst;
    } cases[] = {
        {"five, nothing set", 0, 0, 0, false, false, false, 5, 3, 3, 0},
        {"Columns 2", 2, 0, 0, true, false, false, 5, 2, 3, 0},
        {"Rows 2", 0, 2, 0, false, true, false, 5, 3, 2, 0},
        {"Columns 3 FirstColumn 1", 3, 0, 1, true, false, true, 5, 3, 2, 1},
        {"FirstColumn not below Columns is 0", 3, 0, 3, true, false, true, 5, 3, 2, 0},
        {"FirstColumn without Columns is 0", 0, 0, 2, false, false, true, 4, 2, 2, 0},
        {"both given", 4, 7, 0, true, true, false, 5, 4, 7, 0},
        {"no children", 0, 0, 0, false, false, false, 0, 1, 1, 0},
        {"Rows 0 counts as unset", 0, 0, 0, false, true, false, 5, 3, 3, 0},
        {"Rows -2 counts as unset", 0, -2, 0, false, true, false, 5, 3, 3, 0},
        {"Columns -3 counts as unset", -3, 2, 0, true, true, false, 5, 3, 2, 0},
        {"FirstColumn -4 counts as 0", 3, 0, -4, true, false, true, 5, 3, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (m_panel != nullptr) {
            m_panel->Release();
        }
        auto* grid = Make<CUTKMarkupUniformGrid>();
        if (k.setColumns) {
            SetInt(CUTKMarkupUniformGrid::s_columnsProperty, k.columns);
        }
        if (k.setRows) {
            SetInt(CUTKMarkupUniformGrid::s_rowsProperty, k.rows);
        }
        if (k.setFirst) {
            SetInt(CUTKMarkupUniformGrid::s_firstColumnProperty, k.first);
        }
        for (int i = 0; i < k.children; ++i) {
            AddFixed(m_panel, {{10, 10}});
        }
        // The computed counts are read only after the layout has run with the final children and
        // properties.
        Layout(120, 120, 120, 120);
        EXPECT_EQ(grid->GetComputedColumns(), k.wantColumns);
        EXPECT_EQ(grid->GetComputedRows(), k.wantRows);
        EXPECT_EQ(grid->GetComputedFirstColumn(), k.wantFirst);
    }
}

TEST_F(PanelLayout, UniformGridCells)
{
    Make<CUTKMarkupUniformGrid>();
    SetInt(CUTKMarkupUniformGrid::s_columnsProperty, 3);
    auto c = AddFixed(m_panel, {{10, 4}, {25, 6}, {5, 5}, {8, 8}});
    // Two rows of cells 100/3 = 33 by 60/2 = 30; measured with the cell size.
    EXPECT_EQ(Layout(100, 60, 100, 60), (MarkupSize{3 * 25, 2 * 8}));
    EXPECT_EQ(c[0]->available, (MarkupSize{33, 30}));
    EXPECT_EQ(c[0]->GetFinalRect(), (MarkupRect{0, 0, 33, 30}));
    // The cell width is a whole number, so the last column ends at 99 and one unit of the panel's
    // width stays unused.
    EXPECT_EQ(c[2]->GetFinalRect(), (MarkupRect{66, 0, 99, 30}));
    EXPECT_EQ(c[3]->GetFinalRect(), (MarkupRect{0, 30, 33, 60})) << "the fourth starts row 2";
}

// A collapsed child takes no cell and does not count towards the rows. Five visible children plus
// the one skipped cell make six, which is exactly two rows of three. Counting the collapsed one
// would give seven cells and a third row.
TEST_F(PanelLayout, UniformGridFirstColumnAndCollapsedChildren)
{
    Make<CUTKMarkupUniformGrid>();
    SetInt(CUTKMarkupUniformGrid::s_columnsProperty, 3);
    SetInt(CUTKMarkupUniformGrid::s_firstColumnProperty, 1);
    auto c = AddFixed(m_panel, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    SetEnum(c[1], CUTKMarkupUIElement::s_visibilityProperty, CUTKMarkupUIElement::Collapsed);
    Layout(90, 60, 90, 60);
    auto* grid = static_cast<CUTKMarkupUniformGrid*>(m_panel);
    EXPECT_EQ(grid->GetComputedRows(), 2) << "5 visible children from the second cell";
    EXPECT_EQ(c[0]->GetFinalRect(), (MarkupRect{30, 0, 60, 30}));
    EXPECT_EQ(c[2]->GetFinalRect(), (MarkupRect{60, 0, 90, 30})) << "the collapsed one took none";
    // The skipped first cell applies to the first row only, so the third visible child starts the
    // second row at the left edge.
    EXPECT_EQ(c[3]->GetFinalRect(), (MarkupRect{0, 30, 30, 60}));
    // A collapsed child is left out of both passes altogether, and its desired size reads as zero
    // although it was made 1 by 1.
    EXPECT_EQ(c[1]->measures, 0);
    EXPECT_EQ(c[1]->arranges, 0);
    EXPECT_EQ(c[1]->GetDesiredSize(), (MarkupSize{0, 0}));
}
