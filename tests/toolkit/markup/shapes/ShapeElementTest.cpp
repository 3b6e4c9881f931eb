// The shapes as elements: what they measure, what they draw (recorded with their points,
// thicknesses and corner radii) with and without stretching, and which points hit them; every
// expected value worked out by hand.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "tests/toolkit/markup/RecordingDevice.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/shapes/CUTKMarkupEllipse.h"
#include "toolkit/markup/shapes/CUTKMarkupLine.h"
#include "toolkit/markup/shapes/CUTKMarkupPathGeometry.h"
#include "toolkit/markup/shapes/CUTKMarkupPointCollection.h"
#include "toolkit/markup/shapes/CUTKMarkupPolygon.h"
#include "toolkit/markup/shapes/CUTKMarkupPolyline.h"
#include "toolkit/markup/shapes/CUTKMarkupShape.h"

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace markuptest;

namespace {

constexpr int U = kMarkupUnbounded;

// Records the shape calls with everything they pass, in device coordinates.
class ShapeRecorder : public RecordingDevice {
public:
    explicit ShapeRecorder(std::vector<std::string>* log) : RecordingDevice(nullptr), m_log(log) {}

    void DrawEllipse(const MarkupRect& r, int t, CUTKMarkupBrush* stroke,
                     CUTKMarkupBrush* fill) override
    {
        Line() << "ellipse " << Rect(r) << " t" << t << Brushes(stroke, fill);
    }
    void DrawFrame(const MarkupRect& r, CUTKMarkupBrush*, const CUTKMarkupThickness* t) override
    {
        Line() << "frame " << Rect(r) << " t" << t->GetLeft();
    }
    void FillRectangle(const MarkupRect& r, CUTKMarkupBrush*) override
    {
        Line() << "fill " << Rect(r);
    }
    void DrawLine(int x1, int y1, int x2, int y2, int t, CUTKMarkupBrush*) override
    {
        Line() << "line " << x1 << "," << y1 << " " << x2 << "," << y2 << " t" << t;
    }
    void Polyline(const MarkupPoint* p, int n, int t, CUTKMarkupBrush*) override
    {
        Line() << "polyline" << Points(p, n) << " t" << t;
    }
    void Polygon(const MarkupPoint* p, int n, int t, CUTKMarkupBrush* stroke,
                 CUTKMarkupBrush* fill) override
    {
        Line() << "polygon" << Points(p, n) << " t" << t << Brushes(stroke, fill);
    }
    void DrawPath(const MarkupPathFigures& g, int t, CUTKMarkupBrush* stroke,
                  CUTKMarkupBrush* fill) override
    {
        std::ostringstream& os = Line();
        os << "path";
        for (int i = 0; i < g.count; ++i) {
            os << " " << g.points[i].x << "," << g.points[i].y << ":" << int{g.types[i]};
        }
        os << " t" << t << Brushes(stroke, fill);
    }
    void FillRoundRectangle(const MarkupRect& r, CUTKMarkupBrush*,
                            const MarkupCornerRadii* radii) override
    {
        Line() << "roundfill " << Rect(r) << Radii(radii);
    }
    void DrawRoundFrame(const MarkupRect& r, CUTKMarkupBrush*, const CUTKMarkupThickness* t,
                        const MarkupCornerRadii* radii) override
    {
        Line() << "roundframe " << Rect(r) << " t" << t->GetLeft() << Radii(radii);
    }
    void DrawRoundBorder(const MarkupRect& r, CUTKMarkupBrush*, int t,
                         const MarkupCornerRadii* radii, CUTKMarkupBrush*) override
    {
        Line() << "roundborder " << Rect(r) << " t" << t << Radii(radii);
    }

private:
    std::ostringstream& Line()
    {
        Flush();
        m_pending = true;
        return m_line;
    }
    void Flush()
    {
        if (m_pending) {
            m_log->push_back(m_line.str());
            m_line.str(std::string());
            m_pending = false;
        }
    }
    std::string Rect(const MarkupRect& r) const
    {
        std::ostringstream os;
        os << OnDeviceX(r.left) << "," << OnDeviceY(r.top) << "," << OnDeviceX(r.right) << ","
           << OnDeviceY(r.bottom);
        return os.str();
    }
    static std::string Points(const MarkupPoint* p, int n)
    {
        std::ostringstream os;
        for (int i = 0; i < n; ++i) {
            os << " " << p[i].x << "," << p[i].y;
        }
        return os.str();
    }
    static std::string Radii(const MarkupCornerRadii* radii)
    {
        std::ostringstream os;
        os << " r";
        for (int v : radii->radii) {
            os << " " << v;
        }
        return os.str();
    }
    static std::string Brushes(CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
    {
        return std::string(stroke ? " stroke" : "") + (fill ? " fill" : "");
    }

public:
    ~ShapeRecorder() override { Flush(); }
    // The calls so far.
    void Sync() { Flush(); }

private:
    std::vector<std::string>* m_log;
    std::ostringstream m_line;
    bool m_pending = false;
};

// One shape parsed from markup, laid out and drawn on the recorder.
class ShapeTest : public ::testing::Test {
protected:
    void SetUp() override { MarkupTestSetUp(); }
    void TearDown() override
    {
        if (m_root != nullptr) {
            m_root->Release();
        }
    }
    CUTKMarkupShape* Make(const std::u16string& text)
    {
        std::u16string error;
        m_root = MarkupTestParse(text, &error);
        EXPECT_NE(m_root, nullptr) << std::string(error.begin(), error.end());
        return MarkupCast<CUTKMarkupShape>(m_root);
    }
    MarkupSize Measure(const std::u16string& text, int availableWidth, int availableHeight)
    {
        CUTKMarkupShape* shape = Make(text);
        if (shape == nullptr) {
            return MarkupSize{-1, -1};
        }
        shape->Measure(&m_dc, availableWidth, availableHeight);
        return shape->GetDesiredSize();
    }
    // Arranged into (0, 0, width, height) and drawn; the calls made.
    std::vector<std::string> Draw(const std::u16string& text, int width, int height)
    {
        m_log.clear();
        CUTKMarkupShape* shape = Make(text);
        if (shape != nullptr) {
            shape->Measure(&m_dc, width, height);
            shape->Arrange(MarkupRect{0, 0, width, height});
            shape->UpdateBoundRect();
            shape->Render(&m_dc);
            m_recorder->Sync();
        }
        return m_log;
    }

    CUTKMarkupObject* m_root = nullptr;
    std::vector<std::string> m_log;
    ShapeRecorder* m_recorder = new ShapeRecorder(&m_log);
    CUTKMarkupDrawingContext m_dc{nullptr, m_recorder};
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(ShapeTest, MeasuredSizes)
{
    struct Case {
        const char16_t* text;
        int availableWidth;
        int availableHeight;
        MarkupSize size;
    };
    const Case cases[] = {
        {u"<Rectangle Fill='Red'/>", 120, 80, {0, 0}},
        {u"<Rectangle Fill='Red' Stretch='Fill'/>", 120, U, {120, 0}},
        {u"<Ellipse Stretch='uniform'/>", U, 30, {0, 30}},
        // A vertical line is half its stroke wide, rounded up; thickness 1 when not given.
        {u"<Line X2='0' Y2='50' Stroke='Black'/>", U, U, {1, 50}},
        {u"<Line X2='0' Y2='50'/>", U, U, {0, 50}},
        {u"<Line Y1='5' X2='40' Y2='5' Stroke='Black' StrokeThickness='4'/>", U, U, {40, 7}},
        {u"<Line X1='3' Y1='9' X2='20' Y2='4' Stroke='Black'/>", U, U, {20, 9}},
        {u"<Line X2='40' Y2='40' Stroke='Black' Stretch='Fill'/>", 70, U, {70, 40}},
        // (2147483647 + 1) / 2 without overflow.
        {u"<Line Stroke='Black' StrokeThickness='2147483647'/>", U, U, {1073741824, 1073741824}},
        {u"<Polyline Points='0,0 100,0' Stroke='Black'/>", U, U, {100, 1}},
        {u"<Polyline Points='0,0 100,0'/>", U, U, {100, 0}},
        {u"<Polyline Points='0,0 0,0' Stroke='Black' StrokeThickness='6'/>", U, U, {3, 3}},
        {u"<Polyline Points='5,5 5,5' Stroke='Black' StrokeThickness='6'/>", U, U, {5, 5}},
        {u"<Polygon Points='10,20 30,60 15,25'/>", U, U, {30, 60}},
        // Right of 0 and above it: the extent counts.
        {u"<Polygon Points='-20,-10 -5,-2'/>", U, U, {15, 8}},
        {u"<Polygon Points='-2000000000,0 2000000000,1'/>", U, U, {INT_MAX, 1}},
        {u"<Polygon/>", U, U, {0, 0}},
        {u"<Polygon Points='0,0 10,10' Stretch='Fill'/>", 40, U, {40, 10}},
        {u"<Path Data='M 10 20 L 30 60'/>", U, U, {30, 60}},
        {u"<Path Data='M -10 -20 L -3 -4'/>", U, U, {7, 16}},
        {u"<Path Data='M 10 20 L 30 60' Stretch='UniformToFill'/>", 5, 6, {5, 6}},
        {u"<Path/>", 100, 100, {0, 0}},
        // The framework element's sizes and margins around the shape's own.
        {u"<Rectangle Width='40' Height='20' Fill='Red'/>", U, U, {40, 20}},
        {u"<Ellipse Margin='5' Stretch='Fill'/>", 100, 50, {100, 50}},
        {u"<Line X2='500' Y2='10' Stroke='Black' MaxWidth='100'/>", U, U, {100, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(Measure(c.text, c.availableWidth, c.availableHeight), c.size);
        TearDown();
        m_root = nullptr;
    }
}

TEST_F(ShapeTest, RectangleDrawing)
{
    // The horizontal radius is cut to half the width; every corner gets both radii.
    EXPECT_EQ(Draw(u"<Rectangle Fill='Red' RadiusX='80' RadiusY='10'/>", 100, 50),
              (Lines{"roundfill 0,0,100,50 r 10 50 50 10 10 50 50 10"}));
    TearDown();
    // A 3-pixel stroke: the fill is its inside, the frame 3 wide, so that a translucent stroke
    // is blended once, over what is below, at every radius.
    EXPECT_EQ(Draw(u"<Rectangle Fill='Red' Stroke='Blue' StrokeThickness='3'/>", 100, 50),
              (Lines{"fill 3,3,97,47", "frame 0,0,100,50 t3"}));
    TearDown();
    // Without a stroke there is no thickness: the fill is the whole rectangle.
    EXPECT_EQ(Draw(u"<Rectangle Fill='Red' StrokeThickness='3'/>", 100, 50),
              (Lines{"fill 0,0,100,50"}));
    TearDown();
    // Radii inside the stroke: (50 - 3) / 2 = 23.5, cut to whole pixels. Opaque, the fill and
    // the stroke are drawn as one, from one inside.
    EXPECT_EQ(Draw(u"<Rectangle Fill='Red' Stroke='Blue' StrokeThickness='3' RadiusX='5' "
                   u"RadiusY='40'/>",
                   100, 50),
              (Lines{"roundborder 0,0,100,50 t3 r 23 5 5 23 23 5 5 23"}));
    TearDown();
    // A translucent fill is drawn alone, the stroke's inside (each radius shrunk by half the
    // stroke, in whole pixels), then the frame.
    EXPECT_EQ(Draw(u"<Rectangle Fill='#80FF0000' Stroke='Blue' StrokeThickness='3' RadiusX='5' "
                   u"RadiusY='40'/>",
                   100, 50),
              (Lines{"roundfill 3,3,97,47 r 22 4 4 22 22 4 4 22",
                     "roundframe 0,0,100,50 t3 r 23 5 5 23 23 5 5 23"}));
    TearDown();
    // An explicit thickness of 0 draws no outline, but the fill is still drawn.
    EXPECT_EQ(Draw(u"<Rectangle Fill='Red' Stroke='Blue' StrokeThickness='0'/>", 40, 20),
              (Lines{"fill 0,0,40,20"}));
    TearDown();
    EXPECT_EQ(Draw(u"<Rectangle Stroke='Blue'/>", 40, 20), (Lines{"frame 0,0,40,20 t1"}));
    TearDown();
    // One radius alone does not round.
    EXPECT_EQ(Draw(u"<Rectangle Fill='Red' RadiusX='8'/>", 40, 20), (Lines{"fill 0,0,40,20"}));
    TearDown();
    EXPECT_EQ(Draw(u"<Rectangle Fill='Red'/>", 0, 20), Lines{});
    TearDown();
    EXPECT_EQ(Draw(u"<Rectangle/>", 40, 20), Lines{});
}

TEST_F(ShapeTest, EllipseLineAndPolylineDrawing)
{
    EXPECT_EQ(Draw(u"<Ellipse Fill='Red' Stroke='Blue' StrokeThickness='2'/>", 60, 30),
              (Lines{"ellipse 0,0,60,30 t2 stroke fill"}));
    TearDown();
    EXPECT_EQ(Draw(u"<Ellipse Fill='Red'/>", 60, 30), (Lines{"ellipse 0,0,60,30 t0 fill"}));
    TearDown();
    EXPECT_EQ(Draw(u"<Ellipse/>", 60, 30), Lines{});
    TearDown();
    EXPECT_EQ(Draw(u"<Line X1='10' Y1='40' X2='30' Y2='20' Stroke='Black'/>", 200, 100),
              (Lines{"line 10,40 30,20 t1"}));
    TearDown();
    EXPECT_EQ(Draw(u"<Line X2='30' Y2='20'/>", 200, 100), Lines{});
    TearDown();
    EXPECT_EQ(Draw(u"<Line Stroke='Black' Stretch='Fill'/>", 200, 100), Lines{});
    TearDown();
    EXPECT_EQ(Draw(u"<Line X2='30' Stroke='Black' StrokeThickness='0'/>", 200, 100), Lines{});
    TearDown();
    EXPECT_EQ(Draw(u"<Polyline Points='0,0 10,5 20,0'/>", 30, 10), Lines{});
    TearDown();
    EXPECT_EQ(
        Draw(u"<Polyline Points='0,0 10,5 20,0' Stroke='Black' StrokeThickness='2'/>", 30, 10),
        (Lines{"polyline 0,0 10,5 20,0 t2"}));
    TearDown();
    EXPECT_EQ(Draw(u"<Polygon Points='0,0 10,5 20,0' Fill='Red'/>", 30, 10),
              (Lines{"polygon 0,0 10,5 20,0 t0 fill"}));
    TearDown();
    EXPECT_EQ(Draw(u"<Polygon Points='0,0 10,5 20,0'/>", 30, 10), Lines{});
    TearDown();
    EXPECT_EQ(Draw(u"<Path Data='M 0 0 L 4 2 Z' Fill='Red' Stroke='Blue'/>", 30, 10),
              (Lines{"path 0,0:0 4,2:129 t1 stroke fill"}));
    TearDown();
    EXPECT_EQ(Draw(u"<Path Data='M 0 0 L 4 2 Z'/>", 30, 10), Lines{});
}

TEST_F(ShapeTest, StretchedShapesFillTheRenderSize)
{
    struct Case {
        const char16_t* text;
        int width;
        int height;
        const char* drawn;
    };
    const Case cases[] = {
        // Line ends go to the edges: the larger coordinate to the size, the smaller to 0.
        {u"<Line X1='10' Y1='40' X2='30' Y2='20' Stroke='Black' Stretch='Fill'/>", 200, 100,
         "line 0,100 200,0 t1"},
        // A vertical line sits in the middle: 31 / 2 = 15.
        {u"<Line X1='5' X2='5' Y2='10' Stroke='Black' Stretch='Uniform'/>", 31, 20,
         "line 15,0 15,20 t1"},
        // Points scale from their bounds, each axis on its own, truncating.
        {u"<Polygon Points='10,10 30,10 20,40' Fill='Red' Stretch='Fill'/>", 100, 60,
         "polygon 0,0 100,0 50,60 t0 fill"},
        {u"<Polygon Points='1,1 4,2 2,5' Fill='Red' Stretch='Fill'/>", 10, 10,
         "polygon 0,0 10,2 3,10 t0 fill"},
        {u"<Polygon Points='-10,0 10,0 0,-5' Fill='Red' Stretch='Uniform'/>", 40, 10,
         "polygon 0,10 40,10 20,0 t0 fill"},
        // A flat axis is left as it is; a single point is not scaled at all.
        {u"<Polyline Points='0,5 100,5' Stroke='Black' Stretch='Fill'/>", 50, 20,
         "polyline 0,5 50,5 t1"},
        {u"<Polyline Points='7,3 7,3' Stroke='Black' Stretch='Fill'/>", 50, 20,
         "polyline 7,3 7,3 t1"},
        // The path draws a scaled copy in single precision.
        {u"<Path Data='M 10 20 L 30 20 30 60 Z' Fill='Red' Stretch='Fill'/>", 100, 50,
         "path 0,0:0 100,0:1 100,50:129 t0 fill"},
        {u"<Path Data='M 0 5 H 20' Stroke='Red' Stretch='Fill'/>", 100, 50,
         "path 0,5:0 100,5:1 t1 stroke"},
        {u"<Path Data='M 0 0 C 3 0 3 6 0 6' Stroke='Red' Stretch='Fill'/>", 9, 12,
         "path 0,0:0 9,0:3 9,12:3 0,12:3 t1 stroke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(Draw(c.text, c.width, c.height), (Lines{c.drawn}));
        TearDown();
        m_root = nullptr;
    }
}

TEST_F(ShapeTest, HugeStretchesDoNotOverflow)
{
    // (x - l) * w needs 63 bits here; the quotient is the size.
    EXPECT_EQ(Draw(u"<Polygon Points='-2147483648,0 2147483647,1' Fill='Red' Stretch='Fill'/>",
                   INT_MAX, INT_MAX),
              (Lines{"polygon 0,0 2147483647,2147483647 t0 fill"}));
}

TEST_F(ShapeTest, EllipseHitsOnlyInside)
{
    auto* ellipse = MarkupCast<CUTKMarkupEllipse>(Make(u"<Ellipse Fill='Red'/>"));
    ASSERT_NE(ellipse, nullptr);
    ellipse->Arrange(MarkupRect{0, 0, 100, 50});
    ellipse->UpdateBoundRect();
    struct Case {
        int x;
        int y;
        bool hit;
    };
    // Centre (50, 25), radii 50 and 25.
    for (const Case& c :
         {Case{50, 25, true}, Case{0, 25, true}, Case{0, 24, false}, Case{50, 0, true},
          Case{1, 1, false}, Case{99, 0, false}, Case{85, 40, true}, Case{90, 42, false}}) {
        EXPECT_EQ(ellipse->InputHitTest(c.x, c.y) == ellipse, c.hit) << c.x << "," << c.y;
    }
    // One pixel wide or high: a half of 0 would divide by nothing; the thin ellipse covers
    // its area.
    for (const MarkupRect& r : {MarkupRect{0, 0, 1, 40}, MarkupRect{0, 0, 40, 1},
                                MarkupRect{0, 0, 1, 1}, MarkupRect{0, 0, 0, 10}}) {
        ellipse->Arrange(r);
        EXPECT_EQ(ellipse->HitTestCore(0, 0), ellipse);
        EXPECT_EQ(ellipse->HitTestCore(r.right / 2, r.bottom / 2), ellipse);
    }
}

TEST_F(ShapeTest, LineHitsWithinHalfItsStroke)
{
    struct Case {
        const char16_t* text;
        int x;
        int y;
        bool hit;
    };
    const Case cases[] = {
        {u"<Line X2='100' Stroke='Black' StrokeThickness='4'/>", 50, 2, true},
        {u"<Line X2='100' Stroke='Black' StrokeThickness='4'/>", 50, 3, false},
        {u"<Line X2='100' Stroke='Black' StrokeThickness='4'/>", 102, 0, true},
        {u"<Line X2='100' Stroke='Black' StrokeThickness='4'/>", 103, 0, false},
        // Diagonal: half the stroke is sqrt(2) high measured vertically.
        {u"<Line X2='100' Y2='100' Stroke='Black' StrokeThickness='2'/>", 50, 51, true},
        {u"<Line X2='100' Y2='100' Stroke='Black' StrokeThickness='2'/>", 50, 52, false},
        {u"<Line X1='100' X2='0' Y2='100' Stroke='Black' StrokeThickness='2'/>", 50, 49, true},
        // Vertical: within half the stroke across.
        {u"<Line X1='10' X2='10' Y2='50' Stroke='Black' StrokeThickness='3'/>", 11, 20, true},
        {u"<Line X1='10' X2='10' Y2='50' Stroke='Black' StrokeThickness='3'/>", 12, 20, false},
        {u"<Line X1='10' X2='10' Y2='50' Stroke='Black' StrokeThickness='3'/>", 10, 52, false},
        // Nothing to hit without a stroke or with thickness 0.
        {u"<Line X2='100'/>", 50, 0, false},
        {u"<Line X2='100' Stroke='Black' StrokeThickness='0'/>", 50, 0, false},
        // A stretched line is hit where it is drawn: from (0, 100) to (200, 0).
        {u"<Line X1='10' Y1='40' X2='30' Y2='20' Stroke='Black' Stretch='Fill'/>", 100, 50, true},
        {u"<Line X1='10' Y1='40' X2='30' Y2='20' Stroke='Black' Stretch='Fill'/>", 100, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        auto* line = MarkupCast<CUTKMarkupLine>(Make(c.text));
        ASSERT_NE(line, nullptr);
        line->Arrange(MarkupRect{0, 0, 200, 100});
        EXPECT_EQ(line->HitTestCore(c.x, c.y) == line, c.hit) << c.x << "," << c.y;
        TearDown();
        m_root = nullptr;
    }
}

TEST_F(ShapeTest, OtherShapesAreHitOverTheirRenderArea)
{
    for (const char16_t* text : {u"<Rectangle/>", u"<Polygon Points='0,0 5,5'/>", u"<Polyline/>",
                                 u"<Path Data='M 0 0'/>", u"<Shape/>"}) {
        SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
        CUTKMarkupShape* shape = Make(text);
        ASSERT_NE(shape, nullptr);
        shape->Measure(&m_dc, 30, 20);
        shape->Arrange(MarkupRect{0, 0, 30, 20});
        shape->UpdateBoundRect();
        EXPECT_EQ(shape->InputHitTest(0, 0), shape);
        EXPECT_EQ(shape->InputHitTest(29, 19), shape);
        EXPECT_EQ(shape->InputHitTest(30, 19), nullptr);
        TearDown();
        m_root = nullptr;
    }
}

TEST_F(ShapeTest, PropertiesAndTheirOrder)
{
    // The shape base's own properties come first, in registration order.
    const char16_t* const names[] = {u"Fill", u"Stroke", u"StrokeThickness", u"Stretch"};
    int previous = -1;
    for (const char16_t* name : names) {
        CUTKMarkupDependencyProperty* p =
            CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupShape::GetClassType(), name);
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->GetIndex(), previous);
        previous = p->GetIndex();
    }
    // The polygon's and the polyline's points are two properties of one name.
    EXPECT_NE(
        CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupPolygon::GetClassType(), u"Points"),
        CUTKMarkupDependencyProperty::FindProperty(CUTKMarkupPolyline::GetClassType(), u"Points"));
    // A change of the points measures again.
    CUTKMarkupShape* shape = Make(u"<Polygon Points='0,0 10,10'/>");
    ASSERT_NE(shape, nullptr);
    shape->Measure(&m_dc, U, U);
    EXPECT_EQ(shape->GetDesiredSize(), (MarkupSize{10, 10}));
    auto* points = new CUTKMarkupPointCollection();
    points->Add(MarkupPoint{0, 0});
    points->Add(MarkupPoint{40, 25});
    shape->SetValue(CUTKMarkupPolygon::s_pointsProperty, points);
    EXPECT_EQ(shape->GetDesiredSize(), (MarkupSize{40, 25}));
}
