// The framework element's measure and arrange steps: margins, alignment, explicit sizes,
// minima and maxima and the clip they leave, with saturating lengths; the invalidation each
// property's flags cause; and triggers that keep changing each other's condition.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/RecordingDevice.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupStackPanel.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using namespace markuptest;

// Named: the parameter type of a parameterised test must not be in an anonymous namespace.
namespace frameworklayout {

constexpr int U = kMarkupUnbounded;
using FE = CUTKMarkupFrameworkElement;

// A fixed element and a stack panel that also count the repaints they ask for.
class CountingElement : public FixedContent {
public:
    using FixedContent::FixedContent;
    void InvalidateVisual() override
    {
        ++visuals;
        FixedContent::InvalidateVisual();
    }
    int visuals = 0;
};

class CountingStack : public CUTKMarkupStackPanel {
public:
    void InvalidateVisual() override
    {
        ++visuals;
        CUTKMarkupStackPanel::InvalidateVisual();
    }
    int visuals = 0;
};

struct Props {
    std::optional<int> width, height, minWidth, minHeight, maxWidth, maxHeight;
    std::optional<MarkupRect> margin;  // left, top, right, bottom
    std::optional<int> horizontal, vertical;
};

struct Case {
    const char* name;
    MarkupSize content;
    Props props;
    MarkupSize available;
    MarkupRect slot;
    // Expected:
    MarkupSize overrideAvailable;
    MarkupSize desired;
    MarkupSize render;
    MarkupPoint offset;
    std::optional<MarkupRect> clip;
};

void Apply(CUTKMarkupFrameworkElement* e, const Props& p)
{
    const auto setInt = [e](CUTKMarkupDependencyProperty* property, std::optional<int> value) {
        if (value) {
            ASSERT_EQ(e->SetValue(property, new CUTKMarkupInt(*value)), 1);
        }
    };
    setInt(FE::s_widthProperty, p.width);
    setInt(FE::s_heightProperty, p.height);
    setInt(FE::s_minWidthProperty, p.minWidth);
    setInt(FE::s_minHeightProperty, p.minHeight);
    setInt(FE::s_maxWidthProperty, p.maxWidth);
    setInt(FE::s_maxHeightProperty, p.maxHeight);
    if (p.margin) {
        const MarkupRect& m = *p.margin;
        ASSERT_EQ(e->SetValue(FE::s_marginProperty,
                              new CUTKMarkupThickness(m.left, m.top, m.right, m.bottom)),
                  1);
    }
    if (p.horizontal) {
        ASSERT_EQ(e->SetValue(FE::s_horizontalAlignmentProperty,
                              CUTKMarkupEnum::CreateValue(*p.horizontal)),
                  1);
    }
    if (p.vertical) {
        ASSERT_EQ(
            e->SetValue(FE::s_verticalAlignmentProperty, CUTKMarkupEnum::CreateValue(*p.vertical)),
            1);
    }
}

MarkupRect M(int all)
{
    return MarkupRect{all, all, all, all};
}

// clang-format off
const Case kCases[] = {
    // An explicit width over the maximum: the maximum wins, the margin stays around it.
    {"ExplicitWidthOverMaximum", {20, 10}, {.width = 100, .maxWidth = 50, .margin = M(5)},
     {200, 100}, {0, 0, 60, 20}, {50, 90}, {60, 20}, {50, 10}, {5, 5}, std::nullopt},
    // A minimum over the maximum: the minimum wins; the stretched element centres in its slot.
    {"MinimumWinsOverMaximum", {0, 0}, {.minWidth = 80, .maxWidth = 50}, {200, 100},
     {0, 0, 200, 100}, {80, 100}, {80, 0}, {80, 100}, {60, 0}, std::nullopt},
    // Beyond half the range the available size counts as unbounded: no margin is taken off.
    {"HugeAvailableSizeStaysUnbounded", {30, 20}, {.margin = M(10)}, {1073741824, 1073741824},
     {0, 0, 50, 40}, {U, U}, {50, 40}, {30, 20}, {10, 10}, std::nullopt},
    {"LargestBoundedAvailableSize", {30, 20}, {.margin = M(10)}, {1073741823, 60},
     {0, 0, 50, 40}, {1073741803, 40}, {50, 40}, {30, 20}, {10, 10}, std::nullopt},
    // Content 10 wider than a stretched slot: at the slot's left edge, clipped to the slot.
    {"ContentWiderThanItsSlot", {110, 20}, {}, {100, 20}, {0, 0, 100, 20}, {100, 20},
     {100, 20}, {110, 20}, {0, 0}, MarkupRect{0, 0, 100, 20}},
    // Centring truncates toward zero: a spare of 7 gives 3, a shortfall of 7 gives -3.
    {"CentredSevenNarrower", {43, 20}, {.horizontal = FE::HCenter}, {50, 20}, {0, 0, 50, 20},
     {50, 20}, {43, 20}, {43, 20}, {3, 0}, std::nullopt},
    {"CentredSevenWider", {57, 20}, {.horizontal = FE::HCenter}, {50, 20}, {0, 0, 50, 20},
     {50, 20}, {50, 20}, {57, 20}, {-3, 0}, MarkupRect{3, 0, 53, 20}},
    {"RightBottomWithMargin", {20, 10},
     {.margin = MarkupRect{1, 2, 3, 4}, .horizontal = FE::Right, .vertical = FE::Bottom},
     {100, 50}, {10, 20, 110, 70}, {96, 44}, {24, 16}, {20, 10}, {87, 56}, std::nullopt},
    // A maximum below the slot: the element keeps its maximum and centres, unclipped.
    {"MaximumInAWideSlot", {10, 10}, {.maxWidth = 40}, {100, 30}, {0, 0, 100, 30}, {40, 30},
     {10, 10}, {40, 30}, {30, 0}, std::nullopt},
    // An explicit size under a larger content: the content is cut to the size.
    {"ExplicitSizeCutsTheContent", {80, 10}, {.width = 50, .horizontal = FE::Left}, {100, 30},
     {0, 0, 100, 30}, {50, 30}, {50, 10}, {80, 30}, {0, 0}, MarkupRect{0, 0, 50, 30}},
    // Cut by its size and by its slot: the two clips intersect.
    {"ClippedBySizeAndSlot", {80, 10}, {.width = 50, .horizontal = FE::Right}, {40, 30},
     {0, 0, 40, 30}, {50, 30}, {40, 10}, {80, 30}, {-10, 0}, MarkupRect{10, 0, 50, 30}},
    // "Auto" is the unbounded value: no explicit size.
    {"AutoWidthIsUnset", {30, 10}, {.width = U}, {100, 30}, {0, 0, 100, 30}, {100, 30},
     {30, 10}, {100, 30}, {0, 0}, std::nullopt},
    // Margins at the limits saturate instead of wrapping around.
    {"HugeMarginsSaturate", {10, 10}, {.margin = MarkupRect{INT_MAX, 0, INT_MAX, 0}},
     {100, 100}, {0, 0, 100, 100}, {0, 100}, {100, 10}, {10, 100}, {INT_MAX, 0},
     MarkupRect{0, 0, 0, 100}},
    {"NegativeMarginsGiveUnboundedRoom", {10, 10},
     {.margin = MarkupRect{INT_MIN, INT_MIN, INT_MIN, INT_MIN}}, {100, 100}, {0, 0, 100, 100},
     {U, U}, {0, 0}, {U, U}, {INT_MIN, INT_MIN}, std::nullopt},
    // Negative lengths count as 0: no negative size reaches the overrides.
    {"NegativeWidthIsZero", {10, 10}, {.width = -20, .minHeight = -5}, {100, 100},
     {0, 0, 100, 100}, {0, 100}, {0, 10}, {10, 100}, {50, 0}, MarkupRect{0, 0, 0, 100}},
};
// clang-format on

class FrameworkLayout : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { m_factory->Release(); }
    CUTKMarkupContextBase* m_factory = markuptest::NewWindowFreeContext();
    CUTKMarkupDrawingContext m_dc{nullptr, new RecordingDevice()};
};

}  // namespace frameworklayout

using namespace frameworklayout;

TEST_P(FrameworkLayout, MeasureArrangeAndClip)
{
    const Case& c = GetParam();
    auto* e = new FixedContent(c.content.cx, c.content.cy);
    Apply(e, c.props);
    e->Measure(&m_dc, c.available.cx, c.available.cy);
    EXPECT_EQ(e->available, c.overrideAvailable);
    EXPECT_EQ(e->GetDesiredSize(), c.desired);
    e->Arrange(c.slot);
    EXPECT_EQ(e->GetRenderSize(), c.render);
    EXPECT_EQ(e->GetVisualOffset().x, c.offset.x);
    EXPECT_EQ(e->GetVisualOffset().y, c.offset.y);
    MarkupRect clip;
    const bool clips = e->GetLayoutClip(&clip);
    EXPECT_EQ(clips, c.clip.has_value());
    if (clips && c.clip) {
        EXPECT_EQ(clip, *c.clip);
    }
    e->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameworkLayout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

namespace {

class FrameworkElement : public ::testing::Test {
protected:
    void TearDown() override { m_factory->Release(); }
    // The root of the text (held by the caller), or null with the error in m_error.
    CUTKMarkupObject* Parse(const char16_t* text)
    {
        CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(m_factory, text);
        m_error = m_factory->GetLastError();
        return root;
    }
    CUTKMarkupContextBase* m_factory = markuptest::NewWindowFreeContext();
    CUTKMarkupDrawingContext m_dc{nullptr, new RecordingDevice()};
    std::u16string m_error;
};

std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST_F(FrameworkElement, AlignmentWordsIgnoreCaseButNotBlanks)
{
    CUTKMarkupObject* root = Parse(u"<FrameworkElement HorizontalAlignment='right' "
                                   u"VerticalAlignment='cEnTeR' Width='30' Height='Auto'/>");
    ASSERT_NE(root, nullptr) << Narrow(m_error);
    auto* e = MarkupCast<CUTKMarkupFrameworkElement>(root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetHorizontalAlignment(), FE::Right);
    EXPECT_EQ(e->GetVerticalAlignment(), FE::VCenter);
    e->Measure(&m_dc, 100, 50);
    EXPECT_EQ(e->GetDesiredSize(), (MarkupSize{30, 0}));
    e->Arrange(MarkupRect{0, 0, 100, 50});
    EXPECT_EQ(e->GetVisualOffset().x, 70);
    EXPECT_EQ(e->GetVisualOffset().y, 25);
    root->Release();

    EXPECT_EQ(Parse(u"<FrameworkElement HorizontalAlignment='Right '/>"), nullptr);
    EXPECT_NE(m_error.find(u"HorizontalAlignment"), std::u16string::npos) << Narrow(m_error);
}

TEST_F(FrameworkElement, UnsetPropertiesReadAsTheirDefaults)
{
    auto* e = new FixedContent(0, 0);
    EXPECT_EQ(e->GetHorizontalAlignment(), FE::HStretch);
    EXPECT_EQ(e->GetVerticalAlignment(), FE::VStretch);
    EXPECT_EQ(e->GetMargin()->GetLeft(), 0);
    e->UpdateLimits();
    EXPECT_EQ(e->GetLimits().minWidth, 0);
    EXPECT_EQ(e->GetLimits().maxWidth, U);
    EXPECT_EQ(e->GetLimits().minHeight, 0);
    EXPECT_EQ(e->GetLimits().maxHeight, U);
    EXPECT_EQ(e->GetValue(FE::s_tagProperty), nullptr);
    e->Release();
}

TEST_F(FrameworkElement, HiddenAndCollapsedClipToNothing)
{
    for (int visibility : {CUTKMarkupUIElement::Hidden, CUTKMarkupUIElement::Collapsed}) {
        auto* e = new FixedContent(10, 10);
        ASSERT_EQ(e->SetValue(CUTKMarkupUIElement::s_visibilityProperty,
                              CUTKMarkupEnum::CreateValue(visibility)),
                  1);
        e->Measure(&m_dc, 50, 50);
        e->Arrange(MarkupRect{0, 0, 50, 50});
        MarkupRect clip{1, 2, 3, 4};
        EXPECT_TRUE(e->GetLayoutClip(&clip)) << visibility;
        EXPECT_EQ(clip, (MarkupRect{})) << visibility;
        e->Release();
    }
}

TEST_F(FrameworkElement, ClipToBoundsClipsToTheRenderArea)
{
    auto* e = new FixedContent(30, 10);
    ASSERT_EQ(
        e->SetValue(CUTKMarkupUIElement::s_clipToBoundsProperty, CUTKMarkupBool::CreateTrueValue()),
        1);
    ASSERT_EQ(e->SetValue(FE::s_horizontalAlignmentProperty, CUTKMarkupEnum::CreateValue(FE::Left)),
              1);
    e->Measure(&m_dc, 100, 10);
    e->Arrange(MarkupRect{0, 0, 100, 10});
    MarkupRect clip;
    ASSERT_TRUE(e->GetLayoutClip(&clip));
    // The slot (0..100) intersected with the element's own area (0..30).
    EXPECT_EQ(clip, (MarkupRect{0, 0, 30, 10}));
    e->Release();
}

// Each property invalidates what its flags name: the margin and sizes re-measure, the
// alignments only re-arrange, a panel's background only repaints, the tag nothing. The panel
// has a fixed size, so a child's new size re-arranges it in place (a root whose size changes
// is the context's to re-arrange).
TEST_F(FrameworkElement, PropertyChangesInvalidateByTheirFlags)
{
    auto* panel = new CountingStack();
    ASSERT_EQ(panel->SetValue(FE::s_widthProperty, new CUTKMarkupInt(100)), 1);
    ASSERT_EQ(panel->SetValue(FE::s_heightProperty, new CUTKMarkupInt(100)), 1);
    auto* e = new CountingElement(20, 10);
    panel->GetChildren()->Add(e);
    panel->Measure(&m_dc, 300, 300);
    panel->Arrange(MarkupRect{0, 0, 100, 100});
    // Measures, arranges and repaints of the child, and repaints of the panel, since the
    // last look.
    struct Counts {
        int measures, arranges, visuals, panelVisuals;
    } last{e->measures, e->arranges, e->visuals, panel->visuals};
    const auto changes = [&] {
        const Counts now{e->measures, e->arranges, e->visuals, panel->visuals};
        std::string out;
        out += now.measures > last.measures ? "M" : "-";
        out += now.arranges > last.arranges ? "A" : "-";
        out += now.visuals > last.visuals ? "V" : "-";
        out += now.panelVisuals > last.panelVisuals ? "P" : "-";
        last = now;
        return out;
    };

    // A new margin re-measures; the panel, whose size stays, re-arranges and repaints.
    ASSERT_EQ(e->SetValue(FE::s_marginProperty, new CUTKMarkupThickness(4)), 1);
    EXPECT_EQ(changes(), "MA-P");
    EXPECT_EQ(e->GetFinalRect(), (MarkupRect{0, 0, 100, 18}));
    EXPECT_EQ(e->GetVisualOffset().x, 4);

    ASSERT_EQ(
        e->SetValue(FE::s_horizontalAlignmentProperty, CUTKMarkupEnum::CreateValue(FE::Right)), 1);
    EXPECT_EQ(changes(), "-AV-");
    EXPECT_EQ(e->GetVisualOffset().x, 76);

    ASSERT_EQ(e->SetValue(FE::s_widthProperty, new CUTKMarkupInt(30)), 1);
    EXPECT_EQ(changes(), "MA-P");
    EXPECT_EQ(e->GetDesiredSize(), (MarkupSize{38, 18}));
    EXPECT_EQ(e->GetVisualOffset().x, 66);

    ASSERT_EQ(e->SetValue(FE::s_tagProperty, CUTKMarkupString::CreateValue(u"x")), 1);
    EXPECT_EQ(changes(), "----");

    ASSERT_EQ(panel->SetValue(CUTKMarkupPanel::s_backgroundProperty,
                              new CUTKMarkupSolidColorBrush(0xFF0000FFu)),
              1);
    EXPECT_EQ(changes(), "---P");
    panel->Release();
}

// Two triggers that set each other's condition (the vertical alignment turns the horizontal
// one to Center, which turns the vertical one away again), started by a third: every change
// also re-arranges, and the bound on nested trigger updates still ends it.
TEST_F(FrameworkElement, TriggersFeedingEachOtherStopAndLayoutFollows)
{
    CUTKMarkupObject* root =
        Parse(u"<StackPanel Width='100' Height='100'><StackPanel.Resources><Style "
              u"TargetType='FrameworkElement'>"
              u"<Setter Property='HorizontalAlignment' Value='Left'/><Style.Triggers>"
              u"<Trigger Property='Height' Value='5'><Trigger.Setters>"
              u"<Setter Property='VerticalAlignment' Value='Top'/></Trigger.Setters></Trigger>"
              u"<Trigger Property='VerticalAlignment' Value='Top'><Trigger.Setters>"
              u"<Setter Property='HorizontalAlignment' Value='Center'/></Trigger.Setters></Trigger>"
              u"<Trigger Property='HorizontalAlignment' Value='Center'><Trigger.Setters>"
              u"<Setter Property='VerticalAlignment' Value='Bottom'/></Trigger.Setters></Trigger>"
              u"</Style.Triggers></Style></StackPanel.Resources>"
              u"<FrameworkElement Width='10'/></StackPanel>");
    // (The panel's fixed size keeps it in place when the child's height changes.)
    ASSERT_NE(root, nullptr) << Narrow(m_error);
    auto* panel = MarkupCast<CUTKMarkupStackPanel>(root);
    ASSERT_NE(panel, nullptr);
    auto* e = MarkupCast<CUTKMarkupFrameworkElement>(panel->GetVisualChild(0));
    ASSERT_NE(e, nullptr);
    panel->Measure(&m_dc, 100, 100);
    panel->Arrange(MarkupRect{0, 0, 100, 100});
    EXPECT_EQ(e->GetHorizontalAlignment(), FE::Left);
    EXPECT_EQ(e->GetVisualOffset().x, 0);

    ASSERT_EQ(e->SetValue(FE::s_heightProperty, new CUTKMarkupInt(5)), 1);
    // Wherever the bound stopped it, the placement matches the alignment now in force.
    const int horizontal = e->GetHorizontalAlignment();
    EXPECT_TRUE(horizontal == FE::Left || horizontal == FE::HCenter) << horizontal;
    EXPECT_EQ(e->GetVisualOffset().x, horizontal == FE::Left ? 0 : 45);
    EXPECT_EQ(e->GetRenderSize(), (MarkupSize{10, 5}));
    EXPECT_EQ(panel->GetDesiredSize(), (MarkupSize{100, 100}));
    root->Release();
}
