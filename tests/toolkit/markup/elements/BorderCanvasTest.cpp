// The single-child elements (decorator, border, page) and the canvas: layout, what the border
// draws (frame, background, corner radii) on a recording device, hit tests and the
// single-child errors.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/RecordingDevice.h"
#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupBorder.h"
#include "toolkit/markup/elements/CUTKMarkupCanvas.h"
#include "toolkit/markup/elements/CUTKMarkupDecorator.h"
#include "toolkit/markup/elements/CUTKMarkupPage.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace markuptest;

namespace {

// Records corner radii too: "roundfill r0 ... r7".
class RadiiDevice : public RecordingDevice {
public:
    // The log pointer goes to the base, which writes the lines, and is kept here as well, because
    // AppendRadii extends the last line. The vector must outlive the device.
    explicit RadiiDevice(std::vector<std::string>* log) : RecordingDevice(log), m_pLog(log) {}
    void FillRoundRectangle(const MarkupRect& r, CUTKMarkupBrush* brush,
                            const MarkupCornerRadii* radii) override
    {
        // The base call has to come first: it adds the line that AppendRadii then extends. In the
        // other order the radii would land on the previous line, or back() would be called on an
        // empty log.
        RecordingDevice::FillRoundRectangle(r, brush, radii);
        AppendRadii(radii);
    }
    void DrawRoundFrame(const MarkupRect& r, CUTKMarkupBrush* brush,
                        const CUTKMarkupThickness* thickness,
                        const MarkupCornerRadii* radii) override
    {
        RecordingDevice::DrawRoundFrame(r, brush, thickness, radii);
        AppendRadii(radii);
    }
    void FillRoundFrameArea(const MarkupRect& r, CUTKMarkupBrush* brush,
                            const CUTKMarkupThickness* thickness,
                            const MarkupCornerRadii* radii) override
    {
        RecordingDevice::FillRoundFrameArea(r, brush, thickness, radii);
        AppendRadii(radii);
    }
    void DrawRoundBorder(const MarkupRect& r, CUTKMarkupBrush* brush, int thickness,
                         const MarkupCornerRadii* radii, CUTKMarkupBrush* background) override
    {
        RecordingDevice::DrawRoundBorder(r, brush, thickness, radii, background);
        AppendRadii(radii);
        // The thickness follows the radii, so a line reads "roundborder 0,0,40,30 10 10 10 10 10
        // 10 10 10 thickness 4".
        m_pLog->back() += " thickness " + std::to_string(thickness);
    }

private:
    // Writes the radii in array order, two for a corner. The pointer is read unchecked, so the
    // rounded calls must come with radii, and the log must already hold a line.
    void AppendRadii(const MarkupCornerRadii* radii)
    {
        for (int r : radii->radii) {
            m_pLog->back() += " " + std::to_string(r);
        }
    }
    std::vector<std::string>* m_pLog;
};

// Cuts each UTF-16 unit down to one char, which keeps the text only while it is ASCII, as the
// markup and messages here are.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

class SingleChild : public ::testing::Test {
protected:
    // gtest runs TearDown before the fixture's destructor, so the fixture's reference to the
    // factory goes first and the kept roots are released after it.
    void TearDown() override { m_factory->Release(); }
    // The caller owns the returned root. The factory's last error is copied at once, so m_error
    // belongs to the latest parse.
    CUTKMarkupObject* Parse(const std::u16string& text)
    {
        CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(m_factory, text.c_str());
        m_error = m_factory->GetLastError();
        return root;
    }
    // Parses, lays out at the available size into (0, 0, width, height) and renders into
    // m_log. Null on a parse error.
    CUTKMarkupUIElement* Layout(const std::u16string& text, int availableWidth, int availableHeight,
                                int width, int height)
    {
        auto* root = MarkupCast<CUTKMarkupUIElement>(Parse(text));
        if (root == nullptr) {
            return nullptr;
        }
        // The fixture keeps the reference and the test only borrows the pointer, so a test must
        // not release what Layout returns.
        m_roots.push_back(root);
        root->Measure(&m_dc, availableWidth, availableHeight);
        root->Arrange(MarkupRect{0, 0, width, height});
        // Cleared right before rendering, so the log holds this render alone and nothing from an
        // earlier case of a loop.
        m_log.clear();
        root->Render(&m_dc);
        return root;
    }
    void ReleaseRoots()
    {
        for (CUTKMarkupUIElement* root : m_roots) {
            root->Release();
        }
        m_roots.clear();
    }
    // Runs before the members are destroyed, so the roots go while the drawing context and the log
    // still exist.
    ~SingleChild() override { ReleaseRoots(); }

    CUTKMarkupContextBase* m_factory = markuptest::NewWindowFreeContext();
    // Declared before m_dc, whose device writes into it: members are destroyed in reverse order,
    // so the log outlives the drawing context.
    std::vector<std::string> m_log;
    CUTKMarkupDrawingContext m_dc{nullptr, new RadiiDevice(&m_log)};
    std::u16string m_error;
    std::vector<CUTKMarkupUIElement*> m_roots;
};

// The cast is unchecked: the index must name an existing child that is a UI element. The pointer
// is borrowed and not released by the tests.
CUTKMarkupUIElement* Child(CUTKMarkupUIElement* element, int index = 0)
{
    return static_cast<CUTKMarkupUIElement*>(element->GetVisualChild(index));
}

}  // namespace

TEST_F(SingleChild, BorderThicknessAndPaddingAroundTheChild)
{
    CUTKMarkupUIElement* b =
        Layout(u"<Border BorderThickness='2' Padding='3'><FrameworkElement Width='50' "
               u"Height='20'/></Border>",
               200, 200, 60, 30);
    ASSERT_NE(b, nullptr) << Narrow(m_error);
    // The child's 50 x 20 plus 2 of border and 3 of padding on both sides: 50 + 10 by 20 + 10.
    EXPECT_EQ(b->GetDesiredSize(), (MarkupSize{60, 30}));
    // The child starts at 2 + 3 = 5 and ends 5 short of the far edges: 60 - 5 = 55 and 30 - 5 =
    // 25.
    EXPECT_EQ(Child(b)->GetFinalRect(), (MarkupRect{5, 5, 55, 25}));
    // The child is offered what the border was offered less its own 10 in each direction: 200 - 10
    // = 190.
    EXPECT_EQ(Child(b)->GetPreviousAvailableSize(), (MarkupSize{190, 190}));
    // Neither a brush nor a background: nothing drawn.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SingleChild, BorderDrawing)
{
    // The expected lines are relative to the element's own corner. With sides 1,2,3,4 (left, top,
    // right, bottom) on 20 x 10 the background covers 1,2 to 20 - 3 = 17 and 10 - 4 = 6.
    const struct {
        const char* name;
        const char16_t* text;
        // Inner radii are the outer ones less half a side: 10 with sides of 4 gives 8. For radius
        // 12 and sides 2,10,6,4 the top-left corner gives 12 - 10/2 = 7 along the top and 12 - 2/2
        // = 11 along the left; the top-right gives 12 - 6/2 = 9 for the right side and 7 for the
        // top.
        std::vector<std::string> log;
    } cases[] = {
        {"a background without a brush fills the whole element",
         u"<Border Background='Red' Width='20' Height='10'/>",
         {"fill 0,0,20,10"}},
        {"the frame first, then the background inside it",
         u"<Border Background='Red' BorderBrush='Blue' BorderThickness='1,2,3,4' Width='20' "
         u"Height='10'/>",
         {"frame 0,0,20,10", "fill 1,2,17,6"}},
        {"a brush without a thickness draws no frame",
         u"<Border BorderBrush='Blue' Width='20' Height='10'/>",
         {}},
        {"radius 10 with sides of 4, both opaque: frame and background drawn as one",
         u"<Border Background='Red' BorderBrush='Blue' BorderThickness='4' CornerRadius='10' "
         u"Width='40' Height='30'/>",
         {"roundborder 0,0,40,30 10 10 10 10 10 10 10 10 thickness 4"}},
        {"an odd thickness",
         u"<Border Background='Red' BorderBrush='Blue' BorderThickness='5' CornerRadius='10' "
         u"Width='40' Height='30'/>",
         {"roundborder 0,0,40,30 10 10 10 10 10 10 10 10 thickness 5"}},
        {"what is below shows through a translucent background: nothing under the frame",
         u"<Border Background='#80FF0000' BorderBrush='Blue' BorderThickness='4' "
         u"CornerRadius='10' Width='40' Height='30'/>",
         {"roundframe 0,0,40,30 10 10 10 10 10 10 10 10", "roundfill 4,4,36,26 8 8 8 8 8 8 8 8"}},
        {"or through a translucent frame",
         u"<Border Background='Red' BorderBrush='#80FF0000' BorderThickness='4' "
         u"CornerRadius='10' Width='40' Height='30'/>",
         {"roundframe 0,0,40,30 10 10 10 10 10 10 10 10", "roundfill 4,4,36,26 8 8 8 8 8 8 8 8"}},
        {"a frame one pixel wide too",
         u"<Border Background='Red' BorderBrush='Blue' BorderThickness='1' CornerRadius='10' "
         u"Width='40' Height='30'/>",
         {"roundborder 0,0,40,30 10 10 10 10 10 10 10 10 thickness 1"}},
        {"unequal sides, both opaque: the frame's brush fills all its outside encloses, the "
         "background over its inside with each radius less half the side it runs along",
         u"<Border Background='Red' BorderBrush='Blue' BorderThickness='2,10,6,4' "
         u"CornerRadius='12' Width='40' Height='30'/>",
         {"roundframearea 0,0,40,30 12 12 12 12 12 12 12 12",
          "roundfill 2,10,34,26 7 11 9 7 10 9 11 10"}},
        {"without a background the frame alone",
         u"<Border BorderBrush='Blue' BorderThickness='1' CornerRadius='10' Width='40' "
         u"Height='30'/>",
         {"roundframe 0,0,40,30 10 10 10 10 10 10 10 10"}},
        {"radii top-left, top-right, bottom-right, bottom-left, each for both extents",
         u"<Border Background='Red' CornerRadius='1,2,3,4' Width='40' Height='30'/>",
         {"roundfill 0,0,40,30 1 1 2 2 3 3 4 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Layout(c.text, 100, 100, 100, 100), nullptr) << Narrow(m_error);
        // The element is 20 x 10 (or 40 x 30), centred in the 100 x 100 slot: the log is in
        // device coordinates, so take the offset off again.
        const MarkupPoint offset = m_roots.back()->GetVisualOffset();
        // Gathers the lines moved back to the element's corner. A 20 x 10 element sits at 40,45 in
        // the slot, a 40 x 30 one at 30,35.
        std::vector<std::string> local;
        for (const std::string& line : m_log) {
            char what[32];
            int l, t, r, b;
            // The width of 31 leaves room for the terminator in the 32-character buffer. A line
            // without a name and four coordinates ends the test here, since it could not be moved.
            const int n = std::sscanf(line.c_str(), "%31s %d,%d,%d,%d", what, &l, &t, &r, &b);
            ASSERT_EQ(n, 5) << line;
            // Finds the first space after the first comma, which is where the rectangle ends; the
            // search skips the space after the name that way. A plain "fill 40,45,60,55" has
            // nothing behind its rectangle and gives npos.
            const std::size_t rest = line.find(' ', line.find(',') + 1);
            std::string moved = std::string(what) + " " + std::to_string(l - offset.x) + "," +
                                std::to_string(t - offset.y) + "," + std::to_string(r - offset.x) +
                                "," + std::to_string(b - offset.y);
            if (rest != std::string::npos) {
                moved += line.substr(rest);
            }
            local.push_back(moved);
        }
        // Compares the whole list, so the order of the calls and any extra call count too.
        EXPECT_EQ(local, c.log);
    }
}

// Thicker than its size (only an arrange below the border's own request gets there): the
// child collapses to one point and no background is filled.
TEST_F(SingleChild, BorderThickerThanItsSize)
{
    // Parsed without Layout, because the steps below are called one by one. The root is therefore
    // not in m_roots and the test releases it itself.
    auto* b = MarkupCast<CUTKMarkupBorder>(
        Parse(u"<Border BorderThickness='30' Padding='5' Background='Red' BorderBrush='Blue'>"
              u"<FrameworkElement/></Border>"));
    ASSERT_NE(b, nullptr) << Narrow(m_error);
    b->Measure(&m_dc, 40, 40);
    // The border and padding alone ask for 2 * (30 + 5) = 70 each way, which is cut to the 40
    // available.
    EXPECT_EQ(b->GetDesiredSize(), (MarkupSize{40, 40}));
    EXPECT_EQ(b->ArrangeOverride(40, 40), (MarkupSize{40, 40}));
    // The child would run from 30 + 5 = 35 to 40 - 35 = 5. The far edge lies before the near one,
    // so both end up at 35.
    EXPECT_EQ(b->GetChild()->GetFinalRect(), (MarkupRect{35, 35, 35, 35}));
    EXPECT_EQ(b->GetChild()->GetRenderSize(), (MarkupSize{0, 0}));
    // ArrangeOverride was called directly rather than through Arrange, so the render size that
    // OnRender draws at is set by hand.
    b->SetRenderSize(40, 40);
    m_log.clear();
    b->OnRender(&m_dc);
    // OnRender is called without Render, so no offset applies. The inside would run from 30 to 40
    // - 30 = 10, which leaves nothing to fill after the frame.
    EXPECT_EQ(m_log, (std::vector<std::string>{"frame 0,0,40,40"}));
    b->Release();
}

TEST_F(SingleChild, HitTests)
{
    // A border or panel without a background is transparent where it has no child; a page
    // never answers itself.
    const struct {
        const char16_t* text;
        bool selfHit;
    } cases[] = {
        {u"<Border Width='40' Height='40'/>", false},
        {u"<Border Width='40' Height='40' Background='Red'/>", true},
        {u"<Canvas Width='40' Height='40'/>", false},
        {u"<Canvas Width='40' Height='40' Background='Red'/>", true},
        {u"<Page Width='40' Height='40'/>", false},
    };
    for (const auto& c : cases) {
        // Slot and element are both 40 x 40, so the point 20,20 tested below lies inside the
        // element itself.
        CUTKMarkupUIElement* root = Layout(c.text, 40, 40, 40, 40);
        ASSERT_NE(root, nullptr) << Narrow(m_error);
        EXPECT_EQ(root->InputHitTest(20, 20), c.selfHit ? root : nullptr) << Narrow(c.text);
    }
    // The border has no size of its own and stretches over the page, so the hit goes to it and not
    // to the page around it.
    CUTKMarkupUIElement* page = Layout(u"<Page><Border Background='Red'/></Page>", 40, 40, 40, 40);
    ASSERT_NE(page, nullptr) << Narrow(m_error);
    EXPECT_EQ(page->InputHitTest(20, 20), Child(page));
}

TEST_F(SingleChild, PageGivesItsChildTheWholeArea)
{
    CUTKMarkupUIElement* page =
        Layout(u"<Page><FrameworkElement Width='30' Height='20' HorizontalAlignment='Left'/>"
               u"</Page>",
               100, 80, 100, 80);
    ASSERT_NE(page, nullptr) << Narrow(m_error);
    EXPECT_EQ(page->GetDesiredSize(), (MarkupSize{30, 20}));
    // The child is given the full 100 x 80 although it asked for only 30 x 20; its alignment then
    // places it inside that rectangle.
    EXPECT_EQ(Child(page)->GetFinalRect(), (MarkupRect{0, 0, 100, 80}));
    EXPECT_EQ(Child(page)->GetVisualOffset().x, 0);
    // Only the horizontal alignment is set. Vertically the fixed height of 20 is centred: (80 -
    // 20) / 2 = 30.
    EXPECT_EQ(Child(page)->GetVisualOffset().y, 30);
    CUTKMarkupUIElement* empty = Layout(u"<Page/>", 100, 80, 100, 80);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetDesiredSize(), (MarkupSize{0, 0}));
}

TEST_F(SingleChild, OneChildOnly)
{
    // The first two cases add a second child, the last two a first child of the wrong type. The
    // messages name the types, so the nested border of the first case appears as both parent and
    // child.
    const struct {
        const char16_t* text;
        const char16_t* error;
    } cases[] = {
        {u"<Border><FrameworkElement/><Border/></Border>",
         u"'CUTKMarkupBorder' already has a child and cannot add 'CUTKMarkupBorder'. "
         u"'CUTKMarkupBorder' can accept only one child."},
        {u"<Page><FrameworkElement/><FrameworkElement/></Page>",
         u"'CUTKMarkupPage' already has a child and cannot add 'CUTKMarkupFrameworkElement'. "
         u"'CUTKMarkupPage' can accept only one child."},
        {u"<Border>text</Border>",
         u"'CUTKMarkupString' object cannot be added to 'CUTKMarkupBorder'. Object cannot be "
         u"converted to type 'CUTKMarkupUIElement'"},
        {u"<Page><SolidColorBrush/></Page>",
         u"'CUTKMarkupSolidColorBrush' object cannot be added to 'CUTKMarkupPage'. Object "
         u"cannot be converted to type 'CUTKMarkupUIElement'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.text), nullptr) << Narrow(c.text);
        // rfind from position 0 can match only at the start, so this is a prefix test: the message
        // may go on after the expected text.
        EXPECT_EQ(m_error.rfind(c.error, 0), 0u) << Narrow(m_error);
    }
}

// A bare decorator holds its child without measuring or arranging it; replacing the child
// detaches the old one.
TEST_F(SingleChild, DecoratorHoldsOneChild)
{
    auto* decorator = new CUTKMarkupDecorator();
    auto* first = new FixedContent(10, 10);
    // A second reference for the test. The decorator takes over the first one, so without this the
    // element would be gone once it is replaced below.
    first->AddRef();
    decorator->SetContentObject(nullptr, first);
    EXPECT_EQ(first->GetLogicalParent(), decorator);
    EXPECT_EQ(decorator->GetVisualChildrenCount(), 1);
    EXPECT_EQ(decorator->GetVisualChild(1), nullptr);
    auto* second = new FixedContent(5, 5);
    std::u16string error;
    try {
        // SetContentObject refuses a second child and throws. The refused element stays with the
        // caller, which hands it to SetChild further down.
        decorator->SetContentObject(nullptr, second);
    } catch (CUTKMarkupBuilderException* e) {
        error = e->GetMessageText();
        // The exception is thrown as a pointer and has to be deleted by whoever catches it, after
        // its text has been copied.
        e->Delete();
    }
    // Both objects are named by the type they report, CUTKMarkupFrameworkElement, and not by their
    // C++ classes.
    EXPECT_EQ(Narrow(error), "'CUTKMarkupFrameworkElement' already has a child and cannot add "
                             "'CUTKMarkupFrameworkElement'. 'CUTKMarkupFrameworkElement' can "
                             "accept only one child.");
    decorator->Measure(&m_dc, 50, 50);
    decorator->Arrange(MarkupRect{0, 0, 50, 50});
    EXPECT_EQ(decorator->GetDesiredSize(), (MarkupSize{0, 0}));
    EXPECT_EQ(first->measures, 0);
    EXPECT_EQ(first->arranges, 0);
    // Unlike SetContentObject, SetChild replaces the child that is there and drops the decorator's
    // reference to it.
    decorator->SetChild(second);
    EXPECT_EQ(first->GetLogicalParent(), nullptr);
    // What remains is the reference the test took with AddRef, which the last line gives back.
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(decorator->GetChild(), second);
    decorator->Release();
    first->Release();
}

TEST_F(SingleChild, CanvasPlacesChildrenByTheirEdges)
{
    CUTKMarkupUIElement* canvas =
        Layout(u"<Canvas>"
               u"<FrameworkElement Width='20' Height='10' Canvas.Left='10' Canvas.Top='5'/>"
               u"<FrameworkElement Width='20' Height='10' Canvas.Left='10' Canvas.Right='30'/>"
               u"<FrameworkElement Width='20' Height='10' Canvas.Right='30' Canvas.Bottom='20'/>"
               u"<FrameworkElement Width='20' Height='10'/>"
               u"<FrameworkElement Width='20' Height='10' Canvas.Right='200'/>"
               u"</Canvas>",
               100, 80, 100, 80);
    ASSERT_NE(canvas, nullptr) << Narrow(m_error);
    // The canvas asks for nothing, whatever its children need. It still gets the 100 x 80 slot,
    // and that size is what Right and Bottom count from.
    EXPECT_EQ(canvas->GetDesiredSize(), (MarkupSize{0, 0}));
    // With both Left and Right set, Left wins. The third child has its left at 100 - 30 - 20 = 50
    // and its top at 80 - 20 - 10 = 50. The last one lies outside: 100 - 200 - 20 = -120. An edge
    // that is not set gives 0.
    const MarkupRect expected[] = {
        {10, 5, 30, 15}, {10, 0, 30, 10}, {50, 50, 70, 60}, {0, 0, 20, 10}, {-120, 0, -100, 10},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Child(canvas, i)->GetFinalRect(), expected[i]) << "child " << i;
        EXPECT_EQ(Child(canvas, i)->GetPreviousAvailableSize(),
                  (MarkupSize{kMarkupUnbounded, kMarkupUnbounded}));
    }
}

// In an Auto column the canvas is 0 wide, and its children still draw outside it.
TEST_F(SingleChild, CanvasCollapsesButItsChildrenDraw)
{
    CUTKMarkupUIElement* grid =
        Layout(u"<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='Auto'/><ColumnDefinition/>"
               u"</Grid.ColumnDefinitions><Canvas><Border Canvas.Left='5' Width='20' Height='10' "
               u"Background='Red'/></Canvas></Grid>",
               100, 40, 100, 40);
    ASSERT_NE(grid, nullptr) << Narrow(m_error);
    CUTKMarkupUIElement* canvas = Child(grid);
    // The Auto column takes the canvas's desired width of 0, while the single row gives it the
    // full height of 40.
    EXPECT_EQ(canvas->GetFinalRect(), (MarkupRect{0, 0, 0, 40}));
    EXPECT_EQ(canvas->GetRenderSize(), (MarkupSize{0, 40}));
    // The border is drawn from Canvas.Left, 5 to 5 + 20 = 25, although the canvas around it is 0
    // wide: it does not clip its children.
    EXPECT_EQ(m_log, (std::vector<std::string>{"fill 5,0,25,10"}));
}
