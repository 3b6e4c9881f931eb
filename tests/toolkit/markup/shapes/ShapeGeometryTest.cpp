// The readers of point lists and path text, and the path geometry: texts to points, point
// types and bounds, the positions of errors, numbers too large to hold, and the stretched
// copy of a geometry, all against values worked out by hand.
#include "tests/toolkit/markup/LayoutTestElements.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/shapes/CUTKMarkupPath.h"
#include "toolkit/markup/shapes/CUTKMarkupPathBuilder.h"
#include "toolkit/markup/shapes/CUTKMarkupPathGeometry.h"
#include "toolkit/markup/shapes/CUTKMarkupPointCollection.h"
#include "toolkit/markup/shapes/CUTKMarkupPolygon.h"

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Geometry = CUTKMarkupPathGeometry;

// One point of a geometry as x, y and type.
struct PathPoint {
    float x;
    float y;
    int type;
    bool operator==(const PathPoint& o) const { return x == o.x && y == o.y && type == o.type; }
};

void PrintTo(const PathPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ", 0x" << std::hex << p.type << std::dec << ")";
}

std::vector<PathPoint> PointsOf(const Geometry* geometry)
{
    std::vector<PathPoint> out;
    for (int i = 0; i < geometry->GetCount(); ++i) {
        out.push_back(PathPoint{geometry->GetPoints()[i].x, geometry->GetPoints()[i].y,
                                geometry->GetTypes()[i]});
    }
    return out;
}

// Reads a path text without a markup builder; the points, or the error position.
struct PathRead {
    explicit PathRead(const std::u16string& text)
    {
        CUTKMarkupPathBuilder builder;
        ok = builder.Parse(text.c_str(), static_cast<int>(text.size()));
        error = builder.GetErrorPosition();
        fillRule = builder.GetFillRule();
        if (ok) {
            Geometry* geometry = builder.ToGeometry();
            points = PointsOf(geometry);
            bounds = geometry->GetBounds();
            geometry->Release();
        }
    }
    bool ok = false;
    int error = -1;
    int fillRule = 0;
    std::vector<PathPoint> points;
    MarkupRect bounds;
};

constexpr int S = Geometry::kStartPoint;
constexpr int L = Geometry::kLinePoint;
constexpr int B = Geometry::kBezierPoint;
constexpr int Z = Geometry::kCloseFigure;
constexpr float kLimit = CUTKMarkupPathBuilder::kCoordinateLimit;

struct PathCase {
    const char16_t* text;
    std::vector<PathPoint> points;
};

}  // namespace

TEST(PathText, CommandsGiveTheirPoints)
{
    const PathCase cases[] = {
        {u"M 0,0 L 10,0 10,10 Z", {{0, 0, S}, {10, 0, L}, {10, 10, L | Z}}},
        {u"F1 M0 0 h 10 v 10 z", {{0, 0, S}, {10, 0, L}, {10, 10, L | Z}}},
        // The S segment reflects the C segment's second control point (10, 10) through the
        // current point (0, 10).
        {u"M 0 0 C 10 0 10 10 0 10 S 0 20 10 20",
         {{0, 0, S}, {10, 0, B}, {10, 10, B}, {0, 10, B}, {-10, 10, B}, {0, 20, B}, {10, 20, B}}},
        // Relative: every point of a segment from the segment's start; s after c reflects too.
        {u"M0 0 c 0 10 10 10 10 0 s 10 -10 10 0",
         {{0, 0, S}, {0, 10, B}, {10, 10, B}, {10, 0, B}, {10, -10, B}, {20, -10, B}, {20, 0, B}}},
        // S after a line starts at the current point.
        {u"M 0 0 L 5 0 S 10 0 10 10", {{0, 0, S}, {5, 0, L}, {5, 0, B}, {10, 0, B}, {10, 10, B}}},
        // Further pairs after M are lines; after m, relative lines.
        {u"M1 1 2 2 3 3", {{1, 1, S}, {2, 2, L}, {3, 3, L}}},
        {u"m 1 1 2 2", {{1, 1, S}, {3, 3, L}}},
        // A command after Z starts a figure at the start of the closed one.
        {u"m 10 10 l 5 0 0 5 z l 1 1",
         {{10, 10, S}, {15, 10, L}, {15, 15, L | Z}, {10, 10, S}, {11, 11, L}}},
        {u"M 0 0 H 5 V 5 h -2 v -2 H 1 2",
         {{0, 0, S}, {5, 0, L}, {5, 5, L}, {3, 5, L}, {3, 3, L}, {1, 3, L}, {2, 3, L}}},
        {u"M 0 0 L 1 1 M 5 5 L 6 6", {{0, 0, S}, {1, 1, L}, {5, 5, S}, {6, 6, L}}},
        // Separators: no blank needed between commands, a comma between numbers, signs and
        // points begin numbers.
        {u"M1,2L3,4", {{1, 2, S}, {3, 4, L}}},
        {u"M 1 , 2\tL\r\n3 ,\n4", {{1, 2, S}, {3, 4, L}}},
        {u"M+1.5-.5L.25.75", {{1.5f, -0.5f, S}, {0.25f, 0.75f, L}}},
        {u"M 1. 2.", {{1, 2, S}}},
        {u"F0F 1 M 0 0", {{0, 0, S}}},
        {u"", {}},
        {u" \r\n\t", {}},
        {u"F1", {}},
    };
    for (const PathCase& c : cases) {
        const PathRead read(c.text);
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        ASSERT_TRUE(read.ok) << "error at " << read.error;
        EXPECT_EQ(read.points, c.points);
    }
}

TEST(PathText, FillRuleIsReadButDoesNotChangeThePoints)
{
    EXPECT_EQ(PathRead(u"F1 M 0 0 L 1 1").fillRule, 1);
    EXPECT_EQ(PathRead(u"F0 M 0 0 L 1 1").fillRule, 0);
    EXPECT_EQ(PathRead(u"F1 M 0 0 L 1 1").points, PathRead(u"F0 M 0 0 L 1 1").points);
}

TEST(PathText, ErrorsGiveThePositionOfTheOffendingCharacter)
{
    struct Case {
        const char16_t* text;
        int position;
    };
    const Case cases[] = {
        {u"M 0 0 Q 1 1", 7},  // just past a letter that is no command
        {u"Q 1 1", 1},        // ... also as the first token
        {u"M,0 0", 1},        // no comma after a command letter
        {u"M 0 0 L,1 1", 7},
        {u"M 0 0 C 1 1,,2 2 3 3", 12},  // at most one comma
        {u"L 1 1", 0},                  // the first command must be M
        {u"1 2", 0},
        {u"M 0", 3},            // the second number is missing at the end
        {u"M 0 0 L 1 2,", 12},  // a comma not followed by a number
        {u"M 0 0 Z 5", 8},      // Z takes no numbers
        {u"M 0 0 L x", 8},
        {u"M 0 0 #", 6},
        {u"M 1e5 0", 3},  // no exponent
        {u"F2 M 0 0", 1},
        {u"F", 1},
        {u"M 0 0 S 1 1 2", 13},
        {u"M 0 0 H", 7},
    };
    for (const Case& c : cases) {
        const PathRead read(c.text);
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, c.position);
    }
}

TEST(PathText, HugeNumbersAreClampedSoBoundsStayWithin32Bits)
{
    const PathRead longDigits(u"M 1" + std::u16string(60, u'9') + u" -" + std::u16string(60, u'9') +
                              u".5");
    ASSERT_TRUE(longDigits.ok);
    EXPECT_EQ(longDigits.points, (std::vector<PathPoint>{{kLimit, -kLimit, S}}));
    // Relative moves add up beyond the limit.
    const PathRead sums(u"M 0 0 h 1000000000 h 1000000000 h 1000000000 v -2000000000 "
                        u"v -2000000000");
    ASSERT_TRUE(sums.ok);
    EXPECT_EQ(sums.points.back(), (PathPoint{kLimit, -kLimit, L}));
    EXPECT_EQ(sums.bounds, (MarkupRect{0, -1073741824, 1073741824, 0}));
    // The reflection of a far control point stays within the limit too.
    const PathRead reflected(u"M 0 0 C 0 0 -1000000000 0 1000000000 0 S 0 0 0 0");
    ASSERT_TRUE(reflected.ok);
    EXPECT_EQ(reflected.points[4], (PathPoint{kLimit, 0, B}));
}

TEST(PathText, ConversionWithoutABuilderFailsQuietly)
{
    MarkupTestSetUp();
    CUTKMarkupString* bad = CUTKMarkupString::CreateValue(u"M 0 0 Q 1 1");
    CUTKMarkupString* good = CUTKMarkupString::CreateValue(u"M 0 0 L 4 2");
    Geometry blank;
    EXPECT_EQ(blank.ConvertFrom(nullptr, bad), nullptr);
    CUTKMarkupObject* converted = blank.ConvertFrom(nullptr, good);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(static_cast<Geometry*>(converted)->GetCount(), 2);
    // Only strings convert.
    EXPECT_EQ(blank.ConvertFrom(nullptr, converted), nullptr);
    converted->Release();
    bad->Release();
    good->Release();
}

TEST(PathText, TheBuilderReportsTheErrorPosition)
{
    MarkupTestSetUp();
    std::u16string error;
    EXPECT_EQ(MarkupTestParse(u"<Path Data='M 0 0 Q 1 1'/>", &error), nullptr);
    EXPECT_NE(error.find(u"Unexpected token encountered at position '7'"), std::u16string::npos);
    const Built built(u"<Path Data='F1 M0 0 h 10 v 10 z' />");
    auto* path = MarkupCast<CUTKMarkupPath>(built.root);
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->GetData(), nullptr);
    EXPECT_EQ(path->GetData()->GetCount(), 3);
}

TEST(PathGeometry, BoundsAreWholePixelsAroundThePoints)
{
    EXPECT_EQ(PathRead(u"M 0.5 -0.5 L 10.2 3.7").bounds, (MarkupRect{0, -1, 11, 4}));
    EXPECT_EQ(PathRead(u"M 3 4").bounds, (MarkupRect{3, 4, 3, 4}));
    EXPECT_EQ(PathRead(u"").bounds, (MarkupRect{0, 0, 0, 0}));
    // Control points count.
    EXPECT_EQ(PathRead(u"M 0 0 C -5 20 30 -8 10 10").bounds, (MarkupRect{-5, -8, 30, 20}));
    // A coordinate that is no number leaves its axis empty instead of inverted.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const MarkupPointF points[] = {{nan, 2}, {nan, 7}};
    const std::uint8_t types[] = {S, L};
    const Geometry odd(points, types, 2);
    EXPECT_EQ(odd.GetBounds(), (MarkupRect{0, 2, 0, 7}));
}

TEST(PathGeometry, StretchedCopyScalesEachAxisToTheSize)
{
    struct Case {
        const char16_t* text;
        int width;
        int height;
        std::vector<PathPoint> points;
        MarkupRect bounds;
    };
    const Case cases[] = {
        {u"M 10 20 L 30 20 30 60 Z",
         100,
         50,
         {{0, 0, S}, {100, 0, L}, {100, 50, L | Z}},
         {0, 0, 100, 50}},
        // (2 - 1) * 9 / 3 = 3 and (2 - 1) * 8 / 4 = 2.
        {u"M 1 1 L 4 2 L 2 5", 9, 8, {{0, 0, S}, {9, 2, L}, {3, 8, L}}, {0, 0, 9, 8}},
        // Not whole: (1 - 0) * 10 / 3.
        {u"M 0 0 L 1 1 3 3",
         10,
         10,
         {{0, 0, S}, {10.0f / 3, 10.0f / 3, L}, {10, 10, L}},
         {0, 0, 10, 10}},
        // A flat axis has no scale and keeps its coordinates.
        {u"M 5 5 L 20 5", 100, 40, {{0, 5, S}, {100, 5, L}}, {0, 5, 100, 5}},
        {u"M 7 -3 V 9", 60, 24, {{7, 0, S}, {7, 24, L}}, {7, 0, 7, 24}},
        {u"M 3 4", 50, 50, {{3, 4, S}}, {3, 4, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        CUTKMarkupPathBuilder builder;
        ASSERT_TRUE(
            builder.Parse(c.text, static_cast<int>(std::char_traits<char16_t>::length(c.text))));
        Geometry* geometry = builder.ToGeometry();
        Geometry* copy = geometry->StretchedCopy(c.width, c.height);
        EXPECT_EQ(PointsOf(copy), c.points);
        EXPECT_EQ(copy->GetBounds(), c.bounds);
        EXPECT_EQ(copy->GetRefCount(), 1);
        copy->Release();
        geometry->Release();
    }
}

TEST(PathGeometry, StretchedBoundsSaturate)
{
    CUTKMarkupPathBuilder builder;
    ASSERT_TRUE(builder.Parse(u"M 0 0 L 1 1", 11));
    Geometry* geometry = builder.ToGeometry();
    Geometry* copy = geometry->StretchedCopy(INT_MAX, INT_MAX);
    // 2147483647 is 2147483648 in single precision, one past the 32-bit range.
    EXPECT_EQ(copy->GetPoints()[1].x, 2147483648.0f);
    EXPECT_EQ(copy->GetBounds(), (MarkupRect{0, 0, INT_MAX, INT_MAX}));
    copy->Release();
    geometry->Release();
}

TEST(PathBuilder, OutlinePiecesAndTheirTypes)
{
    CUTKMarkupPathBuilder builder;
    builder.CloseCurrentFigure();  // nothing to close yet
    builder.EnsureFigure();        // the figure start, (0, 0)
    builder.AddLinePoint({10, 0});
    builder.AddCorner({20, 0}, {20, 10});
    builder.CloseCurrentFigure();
    builder.EnsureFigure();  // still open: nothing added
    builder.AddStartPoint({1, 1});
    Geometry* geometry = builder.ToGeometry();
    EXPECT_EQ(PointsOf(geometry),
              (std::vector<PathPoint>{
                  {0, 0, S}, {10, 0, L}, {20, 0, B}, {20, 10, B}, {20, 10, B | Z}, {1, 1, S}}));
    EXPECT_EQ(geometry->GetBounds(), (MarkupRect{0, 0, 20, 10}));
    geometry->Release();
}

TEST(PointListText, PairsWithCommasOrBlanks)
{
    struct Case {
        const char16_t* text;
        std::vector<std::pair<int, int>> points;
        MarkupRect bounds;
    };
    const Case cases[] = {
        {u"0,0 10,0 10,10", {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 10, 10}},
        {u"0 0 10 0 10 10", {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 10, 10}},
        {u"-5,3\t7,-2\r\n", {{-5, 3}, {7, -2}}, {-5, -2, 7, 3}},
        {u"  1 2  ", {{1, 2}}, {1, 2, 1, 2}},
        {u"1,2,", {{1, 2}}, {1, 2, 1, 2}},  // a trailing comma
        {u"1,2,3,4", {{1, 2}, {3, 4}}, {1, 2, 3, 4}},
        {u"", {}, {0, 0, 0, 0}},
        // Beyond 32 bits the numbers saturate.
        {u"99999999999,-99999999999 2147483648,-2147483649",
         {{INT_MAX, INT_MIN}, {INT_MAX, INT_MIN}},
         {INT_MAX, INT_MIN, INT_MAX, INT_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        CUTKMarkupPointCollection list;
        ASSERT_TRUE(
            list.Parse(c.text, static_cast<int>(std::char_traits<char16_t>::length(c.text))));
        std::vector<std::pair<int, int>> got;
        for (int i = 0; i < list.GetCount(); ++i) {
            got.emplace_back(list.GetPoints()[i].x, list.GetPoints()[i].y);
        }
        EXPECT_EQ(got, c.points);
        EXPECT_EQ(list.GetBounds(), c.bounds);
    }
}

TEST(PointListText, TextsThatBreakTheRulesFail)
{
    const char16_t* const texts[] = {
        u"1 2 3",     // an odd count
        u"1 ,2",      // a blank, then a comma with no digits before it
        u"1,2 ,3,4",  // the same between pairs
        u"1,,2",
        u"1.5,2",  // whole numbers only
        u"1,2x",
        u"+1,2",  // no plus sign
        u"-,2",      u"1,2 -",
        u"   ",  // blanks are no pair
    };
    for (const char16_t* text : texts) {
        SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
        CUTKMarkupPointCollection list;
        EXPECT_FALSE(list.Parse(text, static_cast<int>(std::char_traits<char16_t>::length(text))));
    }
    // Through the builder a bad list is a conversion error.
    MarkupTestSetUp();
    std::u16string error;
    EXPECT_EQ(MarkupTestParse(u"<Polygon Points='1 2 3'/>", &error), nullptr);
    EXPECT_NE(error.find(u"Cannot convert string in attribute 'Points'"), std::u16string::npos)
        << std::string(error.begin(), error.end());
    const Built built(u"<Polygon Points='0,0 10,0 10,10'/>");
    auto* polygon = MarkupCast<CUTKMarkupPolygon>(built.root);
    ASSERT_NE(polygon, nullptr);
    ASSERT_NE(polygon->GetPoints(), nullptr);
    EXPECT_EQ(polygon->GetPoints()->GetCount(), 3);
}
