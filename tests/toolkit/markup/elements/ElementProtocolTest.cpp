// The visual and UI element protocol on a recording device: measure and arrange caching,
// invalidations up to the context, visibility, rendering with offsets and clipping (positions
// kept within the device's range), and hit testing.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/RecordingDevice.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/builder/MarkupTypeList.h"
#include "toolkit/markup/devices/CUTKMarkupGdiFont.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupKeyboardNavigation.h"
#include "toolkit/markup/elements/CUTKMarkupStackPanel.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace markuptest;

namespace {

// Counts the measuring contexts made by CountingContext. It is global and so survives from one
// test to the next, which is why SetUp sets it back.
int g_measureDevices = 0;

// A context without a host that counts the invalidations it is given and measures outside of
// painting on recording devices, which it counts.
class CountingContext : public CUTKMarkupContext {
public:
    // The invalidation is only noted and nothing is laid out or painted in answer, so a test can
    // still find the root marked dirty afterwards. The pointers are kept for comparison, without a
    // reference.
    void OnInvalidateVisual(CUTKMarkupObject* element) override { visuals.push_back(element); }
    void OnInvalidateArrange(CUTKMarkupObject* element) override { arranges.push_back(element); }
    // Called when an element must be measured and no drawing context was passed in. The device it
    // makes has no log, so such a measure leaves no lines in a test's log.
    CUTKMarkupDrawingContext* CreateMeasureContext() override
    {
        ++g_measureDevices;
        return new CUTKMarkupDrawingContext(this, new RecordingDevice());
    }
    std::vector<CUTKMarkupObject*> visuals;
    std::vector<CUTKMarkupObject*> arranges;
};

// Made as the engine's start makes a context: the types registered first.
CountingContext* NewCountingContext()
{
    // Has to come before the constructor below. The fixture builds its context as a member, so
    // this runs before SetUp does.
    MarkupRegisterTypes();
    return new CountingContext();
}

class ElementProtocol : public ::testing::Test {
protected:
    void SetUp() override { g_measureDevices = 0; }
    void TearDown() override
    {
        // The elements go before the fixture gives up its own reference to the context they are
        // bound to.
        for (CUTKMarkupObject* o : m_owned) {
            o->Release();
        }
        m_context->Release();
    }
    // An element bound to the context, as the context's factory binds what it makes.
    template <class T>
    T* Bind(T* element)
    {
        element->SetContext(m_context);
        // The element's share in the context is counted here by hand, next to SetContext; a bound
        // element needs both steps.
        m_context->AddRef();
        return element;
    }
    // The panel comes from the context's factory and so is already bound. Its first reference sits
    // in m_owned, so a test that also adds the panel to another one must call AddRef before.
    CUTKMarkupStackPanel* Panel()
    {
        auto* panel = static_cast<CUTKMarkupStackPanel*>(
            m_context->CreateMarkupObject(CUTKMarkupStackPanel::GetClassType()));
        m_owned.push_back(panel);
        return panel;
    }
    FixedElement* Child(CUTKMarkupPanel* panel, int width, int height)
    {
        auto* child = Bind(new FixedElement(width, height));
        // The collection takes over the new element's only reference. The child is therefore not
        // put into m_owned, where it would be released twice.
        panel->GetChildren()->Add(child);
        return child;
    }

    CountingContext* m_context = NewCountingContext();
    std::vector<CUTKMarkupObject*> m_owned;
    // Stands before m_dc because the device writes into it and must be destroyed first.
    std::vector<std::string> m_log;
    CUTKMarkupDrawingContext m_dc{nullptr, new RecordingDevice(&m_log)};
};

}  // namespace

TEST_F(ElementProtocol, MeasureAndArrangeAreCached)
{
    FixedElement* e = Bind(new FixedElement(30, 20));
    m_owned.push_back(e);
    e->Measure(&m_dc, 100, 100);
    e->Measure(&m_dc, 100, 100);
    // The second call offered the same size as the first, so it was answered from the cache.
    EXPECT_EQ(e->measures, 1);
    e->Measure(&m_dc, 90, 100);
    EXPECT_EQ(e->measures, 2) << "another available size";
    e->Arrange(MarkupRect{5, 5, 35, 25});
    e->Arrange(MarkupRect{5, 5, 35, 25});
    EXPECT_EQ(e->arranges, 1);
    // The size is the same and only the position moves by one pixel, which is already enough for a
    // new arrange.
    e->Arrange(MarkupRect{6, 5, 36, 25});
    EXPECT_EQ(e->arranges, 2) << "another rectangle";
    e->Measure(&m_dc, 90, 100);
    // The size offered is that of the last measure, 90 x 100, and arranging in between has not
    // made it stale.
    EXPECT_EQ(e->measures, 2);
    EXPECT_EQ(e->GetVisualOffset().x, 6);
    // The bounds are in the element's own coordinates: they start at 0,0, while the position 6,5
    // is held in the visual offset.
    EXPECT_EQ(e->GetBounds(), (MarkupRect{0, 0, 30, 20}));
    // Each measure was given m_dc, so the context was never asked for a measuring context.
    EXPECT_EQ(g_measureDevices, 0);
}

TEST_F(ElementProtocol, ArrangeMeasuresANeverMeasuredElementFirst)
{
    FixedElement* e = Bind(new FixedElement(30, 20));
    m_owned.push_back(e);
    // A measure can be repeated only with the size offered last time, and this element has not
    // been offered one.
    e->InvalidateMeasure();
    EXPECT_EQ(e->measures, 0) << "nothing to re-measure yet";
    EXPECT_EQ(g_measureDevices, 0);
    e->Arrange(MarkupRect{10, 10, 60, 50});
    EXPECT_EQ(e->measures, 1);
    // The rectangle's own size serves as the size offered: 60 - 10 = 50 and 50 - 10 = 40.
    EXPECT_EQ(e->available, (MarkupSize{50, 40}));
    // Arrange gets no drawing context, so the measure it has to make up for asks the context for
    // one.
    EXPECT_EQ(g_measureDevices, 1);
    EXPECT_EQ(e->arranges, 1);
}

TEST_F(ElementProtocol, SizeChangesTravelUpOnlyWhenTheDesiredSizeChanges)
{
    CUTKMarkupStackPanel* root = Panel();
    CUTKMarkupStackPanel* inner = Panel();
    // The panel has two owners, m_owned and root's children, and each releases it once.
    inner->AddRef();
    root->GetChildren()->Add(inner);
    FixedElement* a = Child(inner, 40, 10);
    FixedElement* b = Child(inner, 20, 10);
    root->Measure(&m_dc, 100, 1000);
    root->Arrange(MarkupRect{0, 0, 100, 100});
    // The widest child gives the width, 40, and the heights add up: 10 + 10 = 20.
    ASSERT_EQ(root->GetDesiredSize(), (MarkupSize{40, 20}));
    // Forgets whatever the first layout reported, so the counts below belong to the resize alone.
    m_context->visuals.clear();

    // b grows within the width a already takes: inner keeps its desired size, so the change
    // stays there: inner is arranged again and repainted, the root is not touched.
    const int innerArranges = b->arranges;
    // The wider b is still narrower than a: the width stays max(40, 30) = 40 and the height 20.
    // The new layout is finished when Resize returns.
    b->Resize(30, 10);
    EXPECT_EQ(m_context->arranges.size(), 0u);
    ASSERT_EQ(m_context->visuals.size(), 1u);
    EXPECT_EQ(m_context->visuals[0], inner);
    EXPECT_EQ(b->arranges, innerArranges + 1);
    EXPECT_FALSE(root->IsMeasureDirty());
    EXPECT_EQ(root->GetDesiredSize(), (MarkupSize{40, 20}));

    // a grows taller: inner and root change size, and the whole host is invalidated.
    m_context->visuals.clear();
    // Holds the measure count of a, taken before its resize.
    const int rootMeasuresBefore = a->measures;
    a->Resize(40, 25);
    ASSERT_EQ(m_context->arranges.size(), 1u);
    // Only the topmost panel is reported, since its size changed too; inner, which changed on the
    // way up, is not reported separately.
    EXPECT_EQ(m_context->arranges[0], root);
    EXPECT_EQ(m_context->visuals.size(), 0u);
    // The heights are now 25 + 10 = 35; the width is still 40.
    EXPECT_EQ(root->GetDesiredSize(), (MarkupSize{40, 35}));
    EXPECT_GT(a->measures, rootMeasuresBefore);
    // The context only notes the request and does not arrange, so the root stays dirty until
    // someone arranges it.
    EXPECT_TRUE(root->IsArrangeDirty());
    // The two calls of Resize made one each; the measures at the start used m_dc.
    EXPECT_EQ(g_measureDevices, 2) << "one measuring context per invalidation";
}

TEST_F(ElementProtocol, PropertyFlagsInvalidate)
{
    CUTKMarkupStackPanel* root = Panel();
    FixedElement* a = Child(root, 40, 10);
    FixedElement* b = Child(root, 20, 15);
    root->Measure(&m_dc, 100, 1000);
    root->Arrange(MarkupRect{0, 0, 100, 100});
    // Orientation affects measure: horizontal, the desired size changes at once.
    ASSERT_EQ(root->SetValue(CUTKMarkupStackPanel::s_orientationProperty,
                             CUTKMarkupEnum::CreateValue(CUTKMarkupStackPanel::Horizontal)),
              1);
    // Side by side the widths add up, 40 + 20 = 60, and the taller child gives the height, max(10,
    // 15) = 15. No Measure call is needed in between.
    EXPECT_EQ(root->GetDesiredSize(), (MarkupSize{60, 15}));
    EXPECT_EQ(m_context->arranges.size(), 1u);
    // Along its own direction the stack offers its children unbounded space, so after the change
    // this applies to the width.
    EXPECT_EQ(a->available.cx, kMarkupUnbounded);
    // Background affects render only.
    m_context->visuals.clear();
    m_context->arranges.clear();
    // Taken before the brush is set, to show that a property which affects only rendering leads to
    // no new measure.
    const int measures = b->measures;
    // The brush is handed over with the call and the test does not release it.
    ASSERT_EQ(root->SetValue(CUTKMarkupPanel::s_backgroundProperty,
                             new CUTKMarkupSolidColorBrush(0x0000FF)),
              1);
    EXPECT_EQ(m_context->visuals.size(), 1u);
    EXPECT_EQ(m_context->arranges.size(), 0u);
    EXPECT_EQ(b->measures, measures);
}

TEST_F(ElementProtocol, VisibilityRules)
{
    CUTKMarkupStackPanel* root = Panel();
    FixedElement* visible = Child(root, 10, 10);
    FixedElement* hidden = Child(root, 10, 10);
    FixedElement* collapsed = Child(root, 10, 10);
    FixedElement* last = Child(root, 10, 10);
    hidden->SetValue(CUTKMarkupUIElement::s_visibilityProperty,
                     CUTKMarkupEnum::CreateValue(CUTKMarkupUIElement::Hidden));
    collapsed->SetValue(CUTKMarkupUIElement::s_visibilityProperty,
                        CUTKMarkupEnum::CreateValue(CUTKMarkupUIElement::Collapsed));
    root->Measure(&m_dc, 50, 1000);
    root->Arrange(MarkupRect{0, 0, 50, 100});
    // Three of the four children count, 3 * 10 = 30. The collapsed one takes no space and is
    // neither measured nor arranged.
    EXPECT_EQ(root->GetDesiredSize(), (MarkupSize{10, 30})) << "hidden takes its space";
    EXPECT_EQ(collapsed->measures, 0);
    EXPECT_EQ(collapsed->arranges, 0);
    // The hidden child keeps its row from 10 to 20, and the collapsed one leaves no gap: last
    // follows directly at 20.
    EXPECT_EQ(hidden->GetFinalRect(), (MarkupRect{0, 10, 50, 20}));
    EXPECT_EQ(last->GetFinalRect(), (MarkupRect{0, 20, 50, 30}));
    root->Render(&m_dc);
    EXPECT_EQ(visible->renders, 1);
    EXPECT_EQ(hidden->renders, 0);
    EXPECT_EQ(collapsed->renders, 0);
    EXPECT_EQ(last->renders, 1);
    // The point lies in the hidden child's row. The panel has no background either, so nobody
    // answers.
    EXPECT_EQ(root->InputHitTest(5, 15), nullptr) << "hidden is not hit";
    EXPECT_EQ(root->InputHitTest(5, 25), last);
    // Visible again: measured anew.
    collapsed->SetValue(CUTKMarkupUIElement::s_visibilityProperty, nullptr);
    // Setting null clears the value and the default, visible, applies again. The measure happens
    // within SetValue, without a call to Measure from here.
    EXPECT_GE(collapsed->measures, 1);
    EXPECT_EQ(root->GetDesiredSize(), (MarkupSize{10, 40}));
    // The list has not been cleared in this test, so this also shows that the steps before,
    // including the changes made ahead of the first measure, reported nothing.
    EXPECT_EQ(m_context->arranges.size(), 1u) << "the root grew";
}

TEST_F(ElementProtocol, RenderTranslatesClipsAndSkips)
{
    CUTKMarkupStackPanel* root = Panel();
    CUTKMarkupStackPanel* inner = Panel();
    inner->AddRef();
    root->GetChildren()->Add(inner);
    // Gives the render something to log: inner's background is the only thing drawn here.
    inner->SetValue(CUTKMarkupPanel::s_backgroundProperty, new CUTKMarkupSolidColorBrush(0));
    FixedElement* a = Child(inner, 20, 10);
    FixedElement* b = Child(inner, 20, 10);
    FixedElement* outside = Child(root, 20, 10);
    root->Measure(&m_dc, 20, 1000);
    // From the top at 200 the rows are a at 200 to 210, b at 210 to 220 and outside at 220 to 230.
    root->Arrange(MarkupRect{100, 200, 120, 230});
    // A device whose clip shows only the first 15 rows below y = 200.
    std::vector<std::string> log;
    // The clip ends at 215, in the middle of b's row and above the row of outside, so one child is
    // cut and one is missed entirely.
    CUTKMarkupDrawingContext clipped(nullptr,
                                     new RecordingDevice(&log, MarkupRect{0, 0, 1000, 215}));
    root->Render(&clipped);
    EXPECT_EQ(a->renders, 1);
    EXPECT_EQ(b->renders, 1) << "partly inside";
    EXPECT_EQ(outside->renders, 0) << "outside the clip: not visited";
    ASSERT_EQ(log.size(), 1u);
    // The rectangle reaches the device whole, down to 220 and not cut at 215: the clip decides who
    // is visited, not what coordinates are sent.
    EXPECT_EQ(log[0], "fill 100,200,120,220") << "inner's background, in device coordinates";
    auto* device = static_cast<RecordingDevice*>(clipped.GetDevice());
    EXPECT_EQ(device->Origin().x, 0) << "every offset undone";
    EXPECT_EQ(device->Origin().y, 0);
    // Each clip region saved during the render was restored, so the device can be used again as it
    // was.
    EXPECT_EQ(device->SavedRegions(), 0u);
}

TEST_F(ElementProtocol, HitTestingEdgesAndOrder)
{
    CUTKMarkupStackPanel* root = Panel();
    FixedElement* a = Child(root, 20, 10);
    root->Measure(&m_dc, 20, 1000);
    root->Arrange(MarkupRect{0, 0, 20, 10});
    // The left and top edges belong to the element and the right and bottom ones do not: a width
    // of 20 covers 0 to 19.
    EXPECT_EQ(root->InputHitTest(0, 0), a);
    EXPECT_EQ(root->InputHitTest(19, 9), a);
    EXPECT_EQ(root->InputHitTest(20, 5), nullptr) << "the right edge is outside";
    EXPECT_EQ(root->InputHitTest(5, 10), nullptr) << "the bottom edge is outside";
    // A panel without background is transparent; with one, it takes the hits its children
    // do not.
    FixedElement* over = Child(root, 20, 10);
    root->Measure(&m_dc, 20, 1000);
    // The panel gets more than its children fill. They end at 10 + 10 = 20, so the point 30,25
    // lies in the panel but below both.
    root->Arrange(MarkupRect{0, 0, 40, 30});
    EXPECT_EQ(root->InputHitTest(30, 25), nullptr);
    root->SetValue(CUTKMarkupPanel::s_backgroundProperty, new CUTKMarkupSolidColorBrush(0));
    EXPECT_EQ(root->InputHitTest(30, 25), root);
    EXPECT_EQ(root->InputHitTest(5, 15), over);
    // Overlapping children: the later one wins.
    over->Arrange(MarkupRect{0, 0, 20, 10});
    // The child was arranged directly and not through its panel, so the panel's bounds are brought
    // up to date by hand before the hit test.
    root->UpdateBoundRect();
    EXPECT_EQ(root->InputHitTest(5, 5), over);
}

TEST_F(ElementProtocol, DrawingContextRules)
{
    std::vector<std::string> log;
    CUTKMarkupDrawingContext dc(nullptr, new RecordingDevice(&log));
    // The test owns this brush and releases it at the end; the drawing calls only borrow it.
    auto* brush = new CUTKMarkupSolidColorBrush(0x00FF00);
    const CUTKMarkupThickness thickness(1, 2, 3, 4);
    // Each of these four calls lacks just one thing the drawing needs, so each condition is tested
    // on its own.
    dc.DrawLine(0, 0, 5, 5, 0, brush);
    dc.DrawLine(0, 0, 5, 5, 1, nullptr);
    dc.DrawFrame(0, 0, 10, 10, nullptr, &thickness);
    dc.DrawFrame(0, 0, 10, 10, brush, nullptr);
    EXPECT_TRUE(log.empty()) << "thickness 0, no brush, no thickness: nothing";
    dc.DrawLine(0, 0, 5, 5, 1, brush);
    dc.DrawFrame(0, 0, 10, 10, brush, &thickness);
    MarkupCornerRadii radii;
    // Passing radii at all, even default-constructed ones, selects the rounded call: the line says
    // "roundfill" and not "fill".
    dc.FillRectangle(1, 2, 3, 4, brush, &radii);
    // Takes a colour instead of a brush and still reaches the device as an ordinary fill.
    dc.FillSolidRect(1, 1, 2, 2, 0x123456);
    // Has no thickness argument and arrives at the device as a frame.
    dc.DrawRectangle(0, 0, 4, 4, brush);
    const std::vector<std::string> want = {"line 0,0,5,5", "frame 0,0,10,10", "roundfill 1,2,3,4",
                                           "fill 1,1,2,2", "frame 0,0,4,4"};
    EXPECT_EQ(log, want);
    brush->Release();
}

TEST_F(ElementProtocol, FarPositionsStayInTheDeviceRange)
{
    // Documents whose elements lie at or past the 32-bit edge, laid out at the size given
    // (INT_MAX: as wide as they ask) and drawn: every position the device gets, its origin
    // added, and the origin itself stay in the range a real device has.
    const struct {
        const char* name;
        const char16_t* text;
        int width;
        int height;
        const char* drawn;  // a line the device must have got, if any
    } cases[] = {
        {"a column as wide as the range, then a frame (a fuzzer's find)",
         u"<TextBlock>g<Page><Grid><Grid.ColumnDefinitions><ColumnDefinition "
         u"Width='2147483647'/></Grid.ColumnDefinitions><Border BorderThickness='17435'/>"
         u"</Grid></Page></TextBlock>",
         INT_MAX, 1, nullptr},
        {"a canvas child at the edge, with a line and a polygon",
         u"<Canvas Margin='50'><Border Canvas.Left='2147483600' Canvas.Top='2147483600' "
         u"Width='500' Height='500' Background='Red'/><Line X1='0' Y1='0' X2='2147483647' "
         u"Y2='3' Stroke='Black' Canvas.Left='9'/><Polygon Points='0,0 2147483647,9 5,5' "
         u"Fill='Red' Canvas.Top='9'/></Canvas>",
         300, 300, nullptr},
        // The element's offset is the range's least value, which has no negation in an int.
        {"a margin of the range's least value (as a fuzzer's find): 301 px far up and left",
         u"<Border Margin='-2147483648,-2147483648,2147483647,2147483647' Background='Red'/>",
         300, 300, "fill -2147483648,-2147483648,-2147483347,-2147483347"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Adopting takes over the reference that ParseText returned without adding another, so the
        // tree is freed at the end of each round.
        CUTKRef<CUTKMarkupObject> root =
            UTKAdoptRef(CUTKMarkupTreeBuilder::ParseText(m_context, c.text));
        auto* element = MarkupCast<CUTKMarkupUIElement>(root.Get());
        ASSERT_NE(element, nullptr);
        // A device that shows everything, so that nothing far out is skipped.
        std::vector<std::string> log;
        CUTKMarkupDrawingContext dc(
            nullptr, new RecordingDevice(&log, MarkupRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
        element->Measure(&dc, c.width, c.height);
        const MarkupSize desired = element->GetDesiredSize();
        // An element measured with INT_MAX is arranged at the size it asked for, which is known
        // only after Measure. In the first case this applies to the width; the height stays 1.
        element->Arrange(MarkupRect{0, 0, c.width == INT_MAX ? desired.cx : c.width,
                                    c.height == INT_MAX ? desired.cy : c.height});
        element->Render(&dc);
        const auto* device = static_cast<RecordingDevice*>(dc.GetDevice());
        EXPECT_FALSE(device->OutOfRange()) << device->FirstOutOfRange();
        EXPECT_EQ(device->Origin().x, 0) << "every offset undone";
        EXPECT_EQ(device->Origin().y, 0);
        // Only the last case names a line. Its margins add up to -2147483648 + 2147483647 = -1, so
        // the width is 300 + 1 = 301 and the right edge is -2147483648 + 301 = -2147483347.
        if (c.drawn != nullptr) {
            EXPECT_NE(std::find(log.begin(), log.end(), c.drawn), log.end())
                << c.drawn << " not in:\n" << ::testing::PrintToString(log);
        }
    }
}

TEST_F(ElementProtocol, DrawingContextKeepsTheDeviceInRange)
{
    std::vector<std::string> log;
    CUTKMarkupDrawingContext dc(nullptr,
                                new RecordingDevice(&log, MarkupRect{0, 0, INT_MAX, INT_MAX}));
    auto* device = static_cast<RecordingDevice*>(dc.GetDevice());
    CUTKRef<CUTKMarkupBrush> brush = UTKAdoptRef(new CUTKMarkupSolidColorBrush(0x00FF00));
    // 2147483637, ten pixels before the end of the range. Two such offsets add up to 4294967274,
    // which an int cannot hold.
    const MarkupPoint nearEdge{INT_MAX - 10, 0};
    // Near the edge: what reaches past it ends at it; what does not stays as it is.
    dc.OffsetViewport(nearEdge);
    // The right edge would be 2147483637 + 100 and is cut to 2147483647. The next rectangle, from
    // -5 to 5, fits and is passed on unchanged as 2147483632 to 2147483642.
    dc.FillRectangle(0, 0, 100, 5, brush);
    dc.FillRectangle(-5, 0, 5, 5, brush);
    dc.DrawLine(0, 0, 50, 0, 1, brush);
    const MarkupPoint points[] = {{0, 0}, {50, 1}, {-3, 2}};
    // The device logs a polygon without its points, so the far point is checked by OutOfRange at
    // the end and not by the log.
    dc.Polygon(points, 3, 0, nullptr, brush);
    dc.IntersectClipRect(MarkupRect{0, 0, INT_MAX, 10});
    // Past the edge the device's origin stops at it, the clip box is still where the
    // elements are, and what is drawn there lands at the edge.
    dc.OffsetViewport(nearEdge);
    EXPECT_EQ(device->Origin().x, INT_MAX);
    // The clip begins at the first offset, and the true origin is twice that: 2147483637 -
    // 4294967274 = -2147483637. Counted from the device's stopped origin this would come out
    // wrong.
    EXPECT_EQ(dc.GetClipBox().left, -nearEdge.x) << "the clip's left edge, from the origin";
    // Both edges land on 2147483647, so the rectangle arrives with no width, but it is still sent.
    dc.FillRectangle(0, 0, 1, 1, brush);
    dc.OffsetViewport(MarkupPoint{-nearEdge.x, 0});
    dc.OffsetViewport(MarkupPoint{-nearEdge.x, 0});
    // The way back works only because the true position is remembered. Taking both offsets off the
    // stopped origin would give 2147483647 - 4294967274 = -2147483627 and not 0.
    EXPECT_EQ(device->Origin().x, 0);
    dc.FillRectangle(1, 2, 3, 4, brush);
    EXPECT_FALSE(device->OutOfRange()) << device->FirstOutOfRange();
    const std::vector<std::string> want = {
        "fill 2147483637,0,2147483647,5", "fill 2147483632,0,2147483642,5",
        "line 2147483637,0,2147483647,0", "polygon", "fill 2147483647,0,2147483647,1",
        "fill 1,2,3,4"};
    EXPECT_EQ(log, want);
}

TEST(MarkupContextDefaults, FontAndColourAndFontCache)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    NONCLIENTMETRICSW metrics{};
    // The size in the structure has to match the one passed to SystemParametersInfoW below.
    metrics.cbSize = 500;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0))
        << "the short structure is accepted";
    EXPECT_STREQ(context->GetDefaultFont().lfFaceName, metrics.lfMessageFont.lfFaceName);
    EXPECT_EQ(context->GetDefaultFont().lfHeight, metrics.lfMessageFont.lfHeight);
    // Face and height come from the system's message font, but the character set comes from the
    // resource manager.
    EXPECT_EQ(context->GetDefaultFont().lfCharSet, GetResourceManager()->GetFontCharset());
    EXPECT_EQ(context->GetDefaultTextColor(), 0u);
    EXPECT_TRUE(context->IsGdiPlusEnabled());
    EXPECT_EQ(context->GetTooltipContext()->GetStyle(), CUTKToolTipContext::kindMarkup);

    // Null font and -1 change nothing; a colour and a font do.
    MarkupSetDefaultFont(context, nullptr, static_cast<COLORREF>(-1));
    EXPECT_EQ(context->GetDefaultTextColor(), 0u);
    LOGFONTW tahoma{};
    tahoma.lfHeight = -17;
    wcscpy(tahoma.lfFaceName, L"Tahoma");
    HFONT font = CreateFontIndirectW(&tahoma);
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red.
    MarkupSetDefaultFont(context, font, 0x0000FF);
    EXPECT_EQ(context->GetDefaultTextColor(), 0x0000FFu);
    EXPECT_EQ(context->GetDefaultFont().lfHeight, -17);
    EXPECT_STREQ(context->GetDefaultFont().lfFaceName, L"Tahoma");
    // The caller still owns the font handle after passing it in and deletes it itself.
    DeleteObject(font);
    // Without a context there is nothing to set, and the call must simply return.
    MarkupSetDefaultFont(nullptr, nullptr, 0);

    // The cache ignores underline; height makes another font; a font leaves the cache when
    // its last holder lets it go.
    LOGFONTW underlined = tahoma;
    underlined.lfUnderline = TRUE;
    CUTKMarkupFont* a = context->GetFont(CUTKMarkupGdiFont::FromLogFont(tahoma));
    CUTKMarkupFont* b = context->GetFont(CUTKMarkupGdiFont::FromLogFont(underlined));
    // Both calls give the same object, yet each hands out its own reference, so a and b are both
    // released below.
    EXPECT_EQ(a, b);
    LOGFONTW taller = tahoma;
    taller.lfHeight = -30;
    CUTKMarkupFont* c = context->GetFont(CUTKMarkupGdiFont::FromLogFont(taller));
    EXPECT_NE(a, c);
    EXPECT_NE(c->GetNativeFont(), nullptr);
    a->Release();
    b->Release();
    // Both holders have let go, so this font is fetched anew. It is not compared with a, which is
    // no longer a valid object and whose address may be used again.
    CUTKMarkupFont* again = context->GetFont(CUTKMarkupGdiFont::FromLogFont(tahoma));
    EXPECT_NE(again->GetNativeFont(), nullptr);
    // A font may outlive its context.
    context = nullptr;
    // The last reference to the context is gone, and the font's pointer back to it is now null, so
    // the releases below do not touch a destroyed context.
    EXPECT_EQ(c->GetOwner(), nullptr);
    c->Release();
    again->Release();
}

TEST(MarkupContextDefaults, KeyboardMessagesPassThrough)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    CUTKMarkupKeyboardNavigation* navigation = context->GetKeyboardNavigation();
    for (int key : {VK_TAB, VK_LEFT, VK_RETURN}) {
        // False means the key was not consumed and is left to the host.
        EXPECT_FALSE(navigation->OnKeyDown(key));
    }
    EXPECT_FALSE(navigation->OnFocusChange(true));
    EXPECT_FALSE(navigation->OnFocusChange(false));
    CUTKRef<CUTKMarkupUIElement> tree = MarkupParseText(context, L"<StackPanel/>");
    ASSERT_NE(tree, nullptr);
    tree->Focus();
    auto* focused = static_cast<CUTKMarkupBool*>(
        tree->GetValue(CUTKMarkupInputElement::s_isKeyboardFocusedProperty));
    // The property may never have been set, which gives null, or may hold false; both mean the
    // element does not have the focus.
    EXPECT_TRUE(focused == nullptr || !focused->GetValue()) << "a focus request moves nothing";
    // A null element is accepted and measures as 0 wide.
    EXPECT_EQ(MarkupMeasureElement(nullptr, 100, 100).cx, 0);
}
