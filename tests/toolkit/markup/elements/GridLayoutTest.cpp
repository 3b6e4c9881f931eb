// The grid: its length text, the cells its children name, and track sizes computed by hand
// where a browser's grid differs (whole pixels with the spare pixel going to the last star,
// stars sized to content beyond 32000, shares of spanning children, the shrink order) or has
// nothing alike. Leaves are framework elements of explicit sizes, built from markup.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/RecordingDevice.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupDefinitionCollection.h"
#include "toolkit/markup/elements/CUTKMarkupGrid.h"
#include "toolkit/markup/object/CUTKMarkupGridLength.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace markuptest;

namespace gridlayout {

constexpr int U = kMarkupUnbounded;

struct Case {
    const char* name;
    std::u16string columns;  // ColumnDefinition elements
    std::u16string rows;     // RowDefinition elements
    std::u16string children;
    MarkupSize available;
    MarkupSize final;
    MarkupSize desired;
    std::vector<MarkupRect> slots;  // of the children, in order
};

std::u16string GridText(const Case& c)
{
    std::u16string text = u"<Grid>";
    if (!c.columns.empty()) {
        text += u"<Grid.ColumnDefinitions>" + c.columns + u"</Grid.ColumnDefinitions>";
    }
    if (!c.rows.empty()) {
        text += u"<Grid.RowDefinitions>" + c.rows + u"</Grid.RowDefinitions>";
    }
    return text + c.children + u"</Grid>";
}

const std::u16string kAutoStarTwoStar =
    u"<ColumnDefinition Width='Auto'/><ColumnDefinition Width='*'/>"
    u"<ColumnDefinition Width='2*'/>";

// clang-format off
const Case kCases[] = {
    {"WithoutDefinitionsChildrenStack", u"", u"",
     u"<FrameworkElement Width='30' Height='10'/><FrameworkElement Width='50' Height='5'/>",
     {100, 100}, {100, 100}, {50, 10}, {{0, 0, 100, 100}, {0, 0, 100, 100}}},
    {"AutoStarTwoStar", kAutoStarTwoStar, u"",
     u"<FrameworkElement Width='30' Height='10'/><FrameworkElement Grid.Column='1'/>"
     u"<FrameworkElement Grid.Column='2'/>",
     {330, 50}, {330, 50}, {30, 10}, {{0, 0, 30, 50}, {30, 0, 130, 50}, {130, 0, 330, 50}}},
    // Beyond 32000 the stars size to content; arranged at that size, they keep it.
    {"StarsSizeToContentBeyond32000", kAutoStarTwoStar, u"",
     u"<FrameworkElement Width='30' Height='10'/><FrameworkElement Grid.Column='1' Width='20'/>"
     u"<FrameworkElement Grid.Column='2' Width='40'/>",
     {40000, 50}, {90, 50}, {90, 10}, {{0, 0, 30, 50}, {30, 0, 50, 50}, {50, 0, 90, 50}}},
    {"ZeroStarKeepsItsMinimum",
     u"<ColumnDefinition Width='0*' MinWidth='20'/><ColumnDefinition/>", u"",
     u"<FrameworkElement/><FrameworkElement Grid.Column='1'/>", {100, 30}, {100, 30}, {20, 0},
     {{0, 0, 20, 30}, {20, 0, 100, 30}}},
    // Indices beyond the last track are the last, negative ones 0; spans below 1 are 1 and
    // are cut at the last track.
    {"CellsAreClamped",
     u"<ColumnDefinition Width='10'/><ColumnDefinition Width='20'/>"
     u"<ColumnDefinition Width='30'/>",
     u"",
     u"<FrameworkElement Grid.Column='5'/><FrameworkElement Grid.Column='1' Grid.ColumnSpan='0'/>"
     u"<FrameworkElement Grid.Column='-2'/>"
     u"<FrameworkElement Grid.Column='1' Grid.ColumnSpan='99'/>"
     u"<FrameworkElement Grid.Row='-1' Grid.RowSpan='-4'/>",
     {100, 20}, {100, 20}, {60, 0},
     {{30, 0, 60, 20}, {10, 0, 30, 20}, {0, 0, 10, 20}, {10, 0, 60, 20}, {0, 0, 10, 20}}},
    // Empty Auto columns without maxima: their maximum is their minimum, so the span is shared
    // equally.
    {"SpanOverTwoEmptyAutoColumns",
     u"<ColumnDefinition Width='Auto'/><ColumnDefinition Width='Auto'/>", u"",
     u"<FrameworkElement Width='100' Grid.ColumnSpan='2'/><FrameworkElement/>"
     u"<FrameworkElement Grid.Column='1'/>",
     {300, 20}, {100, 20}, {100, 0}, {{0, 0, 100, 20}, {0, 0, 50, 20}, {50, 0, 100, 20}}},
    // Within the preferred sizes: the Auto column keeps its content width, the star column's
    // minimum takes the rest of the span (70), so the grid asks for 100, not 200.
    {"SpanIntoAutoAndStar", u"<ColumnDefinition Width='Auto'/><ColumnDefinition/>",
     u"<RowDefinition Height='Auto'/>",
     u"<FrameworkElement Width='30' Height='10'/>"
     u"<FrameworkElement Width='100' Height='10' Grid.ColumnSpan='2'/>",
     {200, 50}, {100, 50}, {100, 10}, {{0, 0, 30, 10}, {0, 0, 100, 10}}},
    // Within the maxima: the column with the smaller maximum is filled first.
    {"SpanWithinMaxima",
     u"<ColumnDefinition Width='Auto' MaxWidth='30'/>"
     u"<ColumnDefinition Width='Auto' MaxWidth='100'/>",
     u"", u"<FrameworkElement Width='100' Grid.ColumnSpan='2'/><FrameworkElement Grid.Column='1'/>",
     {300, 20}, {100, 20}, {100, 0}, {{0, 0, 100, 20}, {30, 0, 100, 20}}},
    // Beyond the maxima: the excess goes in proportion to the room below the largest maximum
    // (20 * 80 / 170 and 20 * 90 / 170, truncated).
    {"SpanBeyondMaxima",
     u"<ColumnDefinition Width='Auto' MaxWidth='10'/>"
     u"<ColumnDefinition Width='Auto' MaxWidth='90'/><ColumnDefinition Width='Auto'/>",
     u"",
     u"<FrameworkElement Width='120' Grid.ColumnSpan='3'/><FrameworkElement Grid.Column='1'/>"
     u"<FrameworkElement Grid.Column='2'/>",
     {300, 20}, {119, 20}, {119, 0}, {{0, 0, 119, 20}, {19, 0, 109, 20}, {109, 0, 119, 20}}},
    // Whole pixels: the spare pixel goes to the last star.
    {"ThreeStarsInAHundred", u"<ColumnDefinition/><ColumnDefinition/><ColumnDefinition/>", u"",
     u"<FrameworkElement/><FrameworkElement Grid.Column='1'/><FrameworkElement Grid.Column='2'/>",
     {100, 20}, {100, 20}, {0, 0}, {{0, 0, 33, 20}, {33, 0, 66, 20}, {66, 0, 100, 20}}},
    {"TwoStarsInAHundredAndOne", u"<ColumnDefinition/><ColumnDefinition/>", u"",
     u"<FrameworkElement/><FrameworkElement Grid.Column='1'/>", {101, 20}, {101, 20}, {0, 0},
     {{0, 0, 50, 20}, {50, 0, 101, 20}}},
    {"NegativeStarWeightIsZero", u"<ColumnDefinition Width='-1*'/><ColumnDefinition/>", u"",
     u"<FrameworkElement/><FrameworkElement Grid.Column='1'/>", {100, 20}, {100, 20}, {0, 0},
     {{0, 0, 0, 20}, {0, 0, 100, 20}}},
    // Arranged below the stars' total, the star with the most room above its minimum gives
    // way: 50/80 becomes 20/80.
    {"StarsShrinkByRoomAboveMinimum", u"<ColumnDefinition/><ColumnDefinition MinWidth='80'/>",
     u"", u"<FrameworkElement/><FrameworkElement Grid.Column='1'/>", {100, 20}, {100, 20},
     {80, 0}, {{0, 0, 20, 20}, {20, 0, 100, 20}}},
    {"RowsLikeColumns", u"", u"<RowDefinition Height='Auto'/><RowDefinition/>",
     u"<FrameworkElement Height='15'/><FrameworkElement Grid.Row='1'/>", {50, 100}, {50, 100},
     {0, 15}, {{0, 0, 50, 15}, {0, 15, 50, 100}}},
    // Pixel lengths beyond 32 bits (one beyond any double) saturate.
    {"HugePixelLengthsSaturate",
     u"<ColumnDefinition Width='99999999999'/><ColumnDefinition Width='1" +
         std::u16string(400, u'0') + u"'/>",
     u"", u"<FrameworkElement/><FrameworkElement Grid.Column='1'/>", {U, 20}, {100, 20},
     {U, 0}, {{0, 0, INT_MAX, 20}, {INT_MAX, 0, INT_MAX, 20}}},
};
// clang-format on

class GridLayout : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { m_factory->Release(); }
    CUTKMarkupContextBase* m_factory = markuptest::NewWindowFreeContext();
    CUTKMarkupDrawingContext m_dc{nullptr, new RecordingDevice()};
};

std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace gridlayout

using namespace gridlayout;

TEST_P(GridLayout, TrackSizesAndSlots)
{
    const Case& c = GetParam();
    const std::u16string text = GridText(c);
    CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(m_factory, text.c_str());
    ASSERT_NE(root, nullptr) << Narrow(m_factory->GetLastError());
    auto* grid = MarkupCast<CUTKMarkupGrid>(root);
    ASSERT_NE(grid, nullptr);
    grid->Measure(&m_dc, c.available.cx, c.available.cy);
    EXPECT_EQ(grid->GetDesiredSize(), c.desired);
    grid->Arrange(MarkupRect{0, 0, c.final.cx, c.final.cy});
    ASSERT_EQ(grid->GetVisualChildrenCount(), static_cast<int>(c.slots.size()));
    for (int i = 0; i < grid->GetVisualChildrenCount(); ++i) {
        auto* child = static_cast<CUTKMarkupUIElement*>(grid->GetVisualChild(i));
        EXPECT_EQ(child->GetFinalRect(), c.slots[static_cast<std::size_t>(i)]) << "child " << i;
    }
    root->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(GridLength, Text)
{
    struct Row {
        std::u16string text;
        bool ok;
        double value;
        int unit;
    } rows[] = {
        {u"Auto", true, 1.0, CUTKMarkupGridLength::Auto},
        {u"aUTO", true, 1.0, CUTKMarkupGridLength::Auto},
        {u"*", true, 1.0, CUTKMarkupGridLength::Star},
        {u"1.5*", true, 1.5, CUTKMarkupGridLength::Star},
        {u" 2", true, 2.0, CUTKMarkupGridLength::Pixel},
        {u" 2 *", true, 2.0, CUTKMarkupGridLength::Star},
        {u"40", true, 40.0, CUTKMarkupGridLength::Pixel},
        {u"-3*", true, -3.0, CUTKMarkupGridLength::Star},
        {u"+7.25", true, 7.25, CUTKMarkupGridLength::Pixel},
        {u"", false, 0, 0},
        {u"40px", false, 0, 0},
        {u"1e2", false, 0, 0},
        {u"Auto ", false, 0, 0},
        {u"2* ", false, 0, 0},
        {u"*2", false, 0, 0},
        {u"**", false, 0, 0},
        {u"1.2.3", false, 0, 0},
        {u"-", false, 0, 0},
        {u" ", false, 0, 0},
        {std::u16string(u"2\0"
                        u"5",
                        3),
         false, 0, 0},
    };
    for (const Row& r : rows) {
        double value = -99;
        int unit = -99;
        EXPECT_EQ(CUTKMarkupGridLength::Parse(r.text, &value, &unit), r.ok) << Narrow(r.text);
        if (r.ok) {
            EXPECT_EQ(value, r.value) << Narrow(r.text);
            EXPECT_EQ(unit, r.unit) << Narrow(r.text);
        } else {
            EXPECT_EQ(value, -99) << "left untouched: " << Narrow(r.text);
        }
    }
    // A new length without text is zero pixels.
    CUTKMarkupGridLength blank;
    EXPECT_EQ(blank.GetValue(), 0.0);
    EXPECT_EQ(blank.GetUnit(), CUTKMarkupGridLength::Pixel);
}

TEST(GridLength, Equality)
{
    CUTKMarkupGridLength a(2, CUTKMarkupGridLength::Star);
    CUTKMarkupGridLength b(2, CUTKMarkupGridLength::Star);
    CUTKMarkupGridLength c(2, CUTKMarkupGridLength::Pixel);
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&c));
    EXPECT_FALSE(a.IsEqual(nullptr));
}

namespace {

class Grid : public ::testing::Test {
protected:
    void TearDown() override { m_factory->Release(); }
    CUTKMarkupObject* Parse(const std::u16string& text)
    {
        CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(m_factory, text.c_str());
        m_error = m_factory->GetLastError();
        return root;
    }
    CUTKMarkupContextBase* m_factory = markuptest::NewWindowFreeContext();
    CUTKMarkupDrawingContext m_dc{nullptr, new RecordingDevice()};
    std::u16string m_error;
};

}  // namespace

TEST_F(Grid, MarkupErrors)
{
    const struct {
        const char16_t* text;
        const char16_t* error;
    } cases[] = {
        {u"<Grid ColumnDefinitions='*'/>", u"CUTKMarkupColumnDefinitionCollection class expected"},
        {u"<Grid RowDefinitions='*'/>", u"CUTKMarkupRowDefinitionCollection class expected"},
        {u"<Grid><Grid.ColumnDefinitions><RowDefinition/></Grid.ColumnDefinitions></Grid>",
         u"'CUTKMarkupRowDefinition' object cannot be added to "
         u"'CUTKMarkupColumnDefinitionCollection'. Object cannot be converted to type "
         u"'CUTKMarkupColumnDefinition'"},
        {u"<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='40px'/>"
         u"</Grid.ColumnDefinitions></Grid>",
         u"Cannot convert string in attribute 'Width' to object of type 'CUTKMarkupGridLength'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.text), nullptr) << Narrow(c.text);
        EXPECT_EQ(m_error.rfind(c.error, 0), 0u) << Narrow(m_error);
    }
}

TEST_F(Grid, DefinitionsFromMarkup)
{
    CUTKMarkupObject* root = Parse(
        u"<Grid><Grid.RowDefinitions><RowDefinition Height='Auto' MinHeight='5' MaxHeight='9'/>"
        u"</Grid.RowDefinitions></Grid>");
    ASSERT_NE(root, nullptr) << Narrow(m_error);
    auto* grid = static_cast<CUTKMarkupGrid*>(root);
    EXPECT_EQ(grid->GetColumnDefinitions()->GetCount(), 0);
    ASSERT_EQ(grid->GetRowDefinitions()->GetCount(), 1);
    EXPECT_EQ(grid->GetRowDefinitions()->GetLogicalParent(), grid);
    const CUTKMarkupDefinitionBase* row = grid->GetRowDefinitions()->GetDefinition(0);
    EXPECT_FALSE(row->IsColumn());
    EXPECT_TRUE(row->GetUserLength()->IsAuto());
    EXPECT_EQ(row->GetUserMinSize(), 5);
    EXPECT_EQ(row->GetUserMaxSize(), 9);
    // Without column definitions the grid measures with one star column of its own.
    grid->Measure(&m_dc, 40, 40);
    ASSERT_NE(grid->GetEffectiveColumns(), nullptr);
    EXPECT_EQ(grid->GetEffectiveColumns()->GetCount(), 1);
    EXPECT_TRUE(grid->GetEffectiveColumns()->GetDefinition(0)->GetUserLength()->IsStar());
    EXPECT_EQ(grid->GetEffectiveRows(), grid->GetRowDefinitions());
    EXPECT_EQ(grid->GetDesiredSize(), (MarkupSize{0, 5}));
    root->Release();
}

// A changed cell re-measures the grid, which places the child anew.
TEST_F(Grid, ChangingTheCellMovesTheChild)
{
    CUTKMarkupObject* root =
        Parse(u"<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='10'/>"
              u"<ColumnDefinition Width='25'/></Grid.ColumnDefinitions><FrameworkElement/></Grid>");
    ASSERT_NE(root, nullptr) << Narrow(m_error);
    auto* grid = static_cast<CUTKMarkupGrid*>(root);
    grid->Measure(&m_dc, 100, 10);
    grid->Arrange(MarkupRect{0, 0, 100, 10});
    auto* child = static_cast<CUTKMarkupUIElement*>(grid->GetVisualChild(0));
    EXPECT_EQ(child->GetFinalRect(), (MarkupRect{0, 0, 10, 10}));
    ASSERT_EQ(child->SetValue(CUTKMarkupGrid::s_columnProperty, new CUTKMarkupInt(1)), 1);
    EXPECT_EQ(child->GetFinalRect(), (MarkupRect{10, 0, 35, 10}));
    root->Release();
}

// Tracks wider than their measured minimum (a length changed after the measure, which does
// not re-measure by itself) give way from the last one backwards, each to its minimum.
TEST_F(Grid, NonStarTracksShrinkFromTheLast)
{
    CUTKMarkupObject* root =
        Parse(u"<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='10'/>"
              u"<ColumnDefinition Width='70'/></Grid.ColumnDefinitions><FrameworkElement/>"
              u"<FrameworkElement Grid.Column='1'/></Grid>");
    ASSERT_NE(root, nullptr) << Narrow(m_error);
    auto* grid = static_cast<CUTKMarkupGrid*>(root);
    grid->Measure(&m_dc, 200, 10);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(grid->GetColumnDefinitions()->GetDefinition(i)->SetValue(
                      CUTKMarkupColumnDefinition::s_widthProperty,
                      new CUTKMarkupGridLength(90, CUTKMarkupGridLength::Pixel)),
                  1);
    }
    grid->Arrange(MarkupRect{0, 0, 120, 10});
    // The last gives way first: to 60, held at its minimum 70; the first then takes the rest
    // of the shortfall, 90 - 40 = 50. Front to back it would be 60 and 70.
    EXPECT_EQ(static_cast<CUTKMarkupUIElement*>(grid->GetVisualChild(0))->GetFinalRect(),
              (MarkupRect{0, 0, 50, 10}));
    EXPECT_EQ(static_cast<CUTKMarkupUIElement*>(grid->GetVisualChild(1))->GetFinalRect(),
              (MarkupRect{50, 0, 120, 10}));
    root->Release();
}

// Removing definitions after a measure leaves stale cells behind: the arrange cuts them to
// the tracks that are left rather than reading beyond them.
TEST_F(Grid, DefinitionsRemovedAfterMeasure)
{
    CUTKMarkupObject* root = Parse(
        u"<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='10'/>"
        u"<ColumnDefinition Width='20'/><ColumnDefinition Width='30'/></Grid.ColumnDefinitions>"
        u"<FrameworkElement Grid.Column='2'/><FrameworkElement Grid.ColumnSpan='3'/></Grid>");
    ASSERT_NE(root, nullptr) << Narrow(m_error);
    auto* grid = static_cast<CUTKMarkupGrid*>(root);
    grid->Measure(&m_dc, 100, 10);
    grid->GetColumnDefinitions()->Remove(2);
    grid->GetColumnDefinitions()->Remove(1);
    grid->Arrange(MarkupRect{0, 0, 100, 10});
    EXPECT_EQ(static_cast<CUTKMarkupUIElement*>(grid->GetVisualChild(0))->GetFinalRect(),
              (MarkupRect{0, 0, 10, 10}));
    EXPECT_EQ(static_cast<CUTKMarkupUIElement*>(grid->GetVisualChild(1))->GetFinalRect(),
              (MarkupRect{0, 0, 10, 10}));
    // All of them gone: every child takes the whole grid.
    grid->GetColumnDefinitions()->Remove(0);
    grid->Arrange(MarkupRect{0, 0, 90, 10});
    EXPECT_EQ(static_cast<CUTKMarkupUIElement*>(grid->GetVisualChild(1))->GetFinalRect(),
              (MarkupRect{0, 0, 90, 10}));
    root->Release();
}
