// Path figures cut to a rectangle before a rasteriser sees them: figures inside are handed on
// unchanged; strokes keep the parts inside, joined where they meet (a closed figure keeps the
// corner at its start); fills cover every point of the area exactly as the figure did, checked
// by the even-odd rule on a grid against the uncut figure, in double precision; a device is
// handed the path whole or cut, and integer shapes are cut in double. Curves flattened stay
// within a quarter pixel of themselves.
#include "toolkit/markup/drawing/MarkupPathClip.h"
#include "toolkit/markup/drawing/MarkupPointFigures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr float kFar = 1073741824.0f;  // the path reader's limit

struct Figures {
    Figures(std::vector<MarkupPointF> p, std::vector<std::uint8_t> t)
        : points(std::move(p)), types(std::move(t))
    {
        path.points = points.data();
        path.types = types.data();
        path.count = static_cast<int>(points.size());
        path.bounds = MarkupRect{1, 2, 3, 4};
        path.strokeOffset = MarkupPixelOffset::Default;
    }
    std::vector<MarkupPointF> points;
    std::vector<std::uint8_t> types;
    MarkupPathFigures path;
};

std::vector<std::pair<MarkupPointF, int>> Listed(const MarkupPathFigures& f)
{
    std::vector<std::pair<MarkupPointF, int>> out;
    for (int i = 0; i < f.count; ++i) {
        out.emplace_back(f.points[i], f.types[i]);
    }
    return out;
}

bool AllInside(const MarkupPathFigures& f, const MarkupAreaF& area)
{
    for (int i = 0; i < f.count; ++i) {
        if (f.points[i].x < area.left || f.points[i].x > area.right || f.points[i].y < area.top ||
            f.points[i].y > area.bottom) {
            return false;
        }
    }
    return true;
}

// Even-odd inside test of line-only figures (each closed back to its start), in double.
bool EvenOdd(const MarkupPathFigures& f, double x, double y)
{
    bool inside = false;
    int start = 0;
    for (int i = 0; i < f.count; ++i) {
        const bool last = i + 1 == f.count || (f.types[i + 1] & 7) == kMarkupPathStart;
        const MarkupPointF a = f.points[i];
        const MarkupPointF b = last ? f.points[start] : f.points[i + 1];
        if ((a.y > y) != (b.y > y)) {
            const double cross = a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) /
                                           (static_cast<double>(b.y) - a.y);
            if (x < cross) {
                inside = !inside;
            }
        }
        if (last) {
            start = i + 1;
        }
    }
    return inside;
}

}  // namespace

bool operator==(const MarkupPointF& a, const MarkupPointF& b)
{
    return a.x == b.x && a.y == b.y;
}

TEST(PathClip, FiguresInsideAreHandedOnUnchanged)
{
    const Figures f({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {2, 2}, {4, 8}, {6, 2}, {8, 8}},
                    {0, 1, 1, 0x81, 0, 3, 3, 3});
    const MarkupAreaF area{-1, -1, 11, 11};
    EXPECT_TRUE(MarkupPathClip::Fits(f.path, area));
    MarkupPathClip clip;
    clip.ClipForStroke(f.path, area);
    EXPECT_EQ(Listed(clip.Figures()), Listed(f.path));
    clip.ClipForFill(f.path, area);
    EXPECT_EQ(Listed(clip.Figures()), Listed(f.path));
    // The bounds and the stroke offset stay the path's.
    EXPECT_EQ(clip.Figures().bounds.right, 3);
    EXPECT_EQ(clip.Figures().strokeOffset, MarkupPixelOffset::Default);
}

// M 0 0 L 2^30 1: the stroke keeps the line up to the area's right edge.
TEST(PathClip, FarLineIsCutAtTheEdge)
{
    const Figures f({{0, 0}, {kFar, 1}}, {0, 1});
    const MarkupAreaF area{-10, -10, 110, 110};
    EXPECT_FALSE(MarkupPathClip::Fits(f.path, area));
    MarkupPathClip clip;
    clip.ClipForStroke(f.path, area);
    ASSERT_EQ(clip.Figures().count, 2);
    EXPECT_EQ(clip.Figures().points[0], (MarkupPointF{0, 0}));
    EXPECT_EQ(clip.Figures().points[1].x, 110.0f);
    EXPECT_NEAR(clip.Figures().points[1].y, 110.0 / kFar, 1e-9);
    EXPECT_EQ(clip.Figures().types[1], kMarkupPathLine);

    // Wholly outside: nothing is left to stroke.
    const Figures away({{200, 0}, {kFar, 50}}, {0, 1});
    clip.ClipForStroke(away.path, area);
    EXPECT_EQ(clip.Figures().count, 0);
}

// A closed triangle whose middle corner lies far away: one open figure from where the way back
// enters the area, through the start corner, to where the way out leaves it.
TEST(PathClip, CutClosedFigureKeepsItsStartCorner)
{
    const Figures f({{50, 50}, {kFar, 50}, {50, 90}}, {0, 1, 0x81});
    const MarkupAreaF area{0, 0, 110, 110};
    MarkupPathClip clip;
    clip.ClipForStroke(f.path, area);
    const MarkupPathFigures& out = clip.Figures();
    ASSERT_EQ(out.count, 4);
    EXPECT_EQ(out.types[0], kMarkupPathStart);
    EXPECT_EQ(out.points[0].x, 110.0f);
    EXPECT_NEAR(out.points[0].y, 90.0, 1e-3);
    EXPECT_EQ(out.points[1], (MarkupPointF{50, 90}));
    EXPECT_EQ(out.points[2], (MarkupPointF{50, 50}));
    EXPECT_EQ(out.points[3], (MarkupPointF{110, 50}));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(out.types[i], kMarkupPathLine) << i;
    }
}

// Fills: figures with corners far outside in every direction, one crossing itself, cover each
// point of the area as the uncut ones do.
TEST(PathClip, CutFillCoversTheAreaAsBefore)
{
    const Figures cases[] = {
        Figures({{50, 50}, {kFar, 60}, {70, 90}}, {0, 1, 0x81}),
        Figures({{-kFar, 50}, {kFar, 20}, {50, kFar}, {50, -kFar}, {kFar, 80}}, {0, 1, 1, 1, 0x81}),
        Figures({{10, 10}, {90, 10}, {90, 90}, {0, 0}, {-kFar, 50}, {50, kFar}, {kFar, 50}},
                {0, 1, 0x81, 0, 1, 1, 0x81}),
    };
    const MarkupAreaF area{0, 0, 100, 100};
    for (size_t c = 0; c < std::size(cases); ++c) {
        MarkupPathClip clip;
        clip.ClipForFill(cases[c].path, area);
        EXPECT_TRUE(AllInside(clip.Figures(), area)) << "case " << c;
        int differ = 0;
        int covered = 0;
        for (double y = 0.5; y < 100; y += 1) {
            for (double x = 0.5; x < 100; x += 1) {
                const bool before = EvenOdd(cases[c].path, x, y);
                covered += before ? 1 : 0;
                differ += before != EvenOdd(clip.Figures(), x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << "case " << c;
        EXPECT_GT(covered, 0) << "case " << c;
        EXPECT_LT(covered, 10000) << "case " << c;
    }
}

// A curve that runs far out: the pieces kept lie within the area, the first starting where the
// curve does and the last ending on the edge it leaves by; filled, the curve is laid along the
// edges.
TEST(PathClip, CurvesAreSplitWhereTheyLeave)
{
    const Figures f({{10, 10}, {10, kFar}, {kFar, kFar}, {kFar, 10}}, {0, 3, 3, 3});
    const MarkupAreaF area{0, 0, 100, 100};
    MarkupPathClip clip;
    clip.ClipForStroke(f.path, area);
    const MarkupPathFigures& stroke = clip.Figures();
    ASSERT_GT(stroke.count, 1);
    EXPECT_TRUE(AllInside(stroke, area));
    EXPECT_EQ(stroke.points[0], (MarkupPointF{10, 10}));
    EXPECT_EQ(stroke.points[stroke.count - 1].y, 100.0f);
    EXPECT_LT(stroke.count, 400);

    clip.ClipForFill(f.path, area);
    EXPECT_TRUE(AllInside(clip.Figures(), area));
    EXPECT_EQ(clip.Figures().types[clip.Figures().count - 1] & kMarkupPathCloseFigure,
              kMarkupPathCloseFigure);
}

// Flattened, a closed figure of a line and an S-shaped cubic (whose middle lies on its chord)
// and an open quarter-circle-like curve become lines only, closed as before, every line end on
// the curve and every point of the curve within a quarter pixel of the lines.
TEST(PathClip, FlattenedCurvesStayOnTheCurve)
{
    const Figures f({{0, 30}, {20, -10}, {60, 70}, {80, 30}, {0, 0}, {0, 0}, {9, 0}, {9, 18}},
                    {0, 3, 3, 0x83, 0, 3, 3, 3});
    ASSERT_TRUE(MarkupPathClip::HasCurves(f.path));
    MarkupPathClip clip;
    clip.Flatten(f.path);
    const MarkupPathFigures& flat = clip.Figures();
    EXPECT_FALSE(MarkupPathClip::HasCurves(flat));
    struct Curve {
        double p[4][2];
    };
    const Curve curves[2] = {{{{0, 30}, {20, -10}, {60, 70}, {80, 30}}},
                             {{{0, 0}, {0, 0}, {9, 0}, {9, 18}}}};
    auto at = [](const Curve& c, double t) {
        const double u = 1 - t;
        const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        double x = 0;
        double y = 0;
        for (int i = 0; i < 4; ++i) {
            x += w[i] * c.p[i][0];
            y += w[i] * c.p[i][1];
        }
        return std::pair<double, double>(x, y);
    };
    // The two figures: where each starts in the output.
    int starts[2] = {-1, -1};
    int figure = -1;
    for (int i = 0; i < flat.count; ++i) {
        if ((flat.types[i] & 7) == kMarkupPathStart) {
            ASSERT_LT(figure + 1, 2);
            starts[++figure] = i;
        }
    }
    ASSERT_EQ(figure, 1);
    EXPECT_EQ(flat.types[starts[1] - 1], kMarkupPathLine | kMarkupPathCloseFigure);
    EXPECT_EQ(flat.types[flat.count - 1], kMarkupPathLine);
    for (int c = 0; c < 2; ++c) {
        const int from = starts[c];
        const int to = c == 0 ? starts[1] : flat.count;
        EXPECT_GT(to - from, 4) << "curve " << c;
        auto distanceToLines = [&](double x, double y) {
            double best = 1e9;
            for (int i = from; i + 1 < to; ++i) {
                const double ax = flat.points[i].x;
                const double ay = flat.points[i].y;
                const double dx = flat.points[i + 1].x - ax;
                const double dy = flat.points[i + 1].y - ay;
                const double length = dx * dx + dy * dy;
                double t = length > 0 ? ((x - ax) * dx + (y - ay) * dy) / length : 0;
                t = t < 0 ? 0 : t > 1 ? 1 : t;
                best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
            }
            return best;
        };
        for (int i = 0; i <= 200; ++i) {
            const auto p = at(curves[c], i / 200.0);
            EXPECT_LE(distanceToLines(p.first, p.second), 0.25) << "curve " << c << " at " << i;
        }
    }
}

// A device is handed the path whole when it fits, filled and stroked at once; otherwise the
// fill's cut outline, then the stroke's, each within the area; nothing when neither is asked.
TEST(PathClip, CutAndDrawHandsTheDeviceWhatItDraws)
{
    struct Call {
        int count;
        bool fill;
        bool stroke;
        bool inside;
        const MarkupPointF* points;
    };
    const MarkupAreaF area = MarkupPathClip::CutArea(MarkupRect{0, 0, 100, 100}, 3);
    EXPECT_EQ(area.left, -MarkupPathClip::kCutMargin - MarkupPathClip::PenReach(3));
    EXPECT_EQ(area.right, 100 + MarkupPathClip::kCutMargin + MarkupPathClip::PenReach(3));
    const Figures nearBy({{0, 0}, {90, 10}, {50, 90}}, {0, 1, 0x81});
    const Figures farOut({{-kFar, 50}, {kFar, 50}, {50, kFar}}, {0, 1, 0x81});
    std::vector<Call> calls;
    const MarkupPathClip::DrawFn record = [&](const MarkupPathFigures& f, bool fill,
                                              bool stroke) {
        calls.push_back(Call{f.count, fill, stroke, AllInside(f, area), f.points});
    };
    MarkupPathClip::CutAndDraw(nearBy.path, area, true, true, record);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].points, nearBy.path.points);
    EXPECT_TRUE(calls[0].fill && calls[0].stroke);

    calls.clear();
    MarkupPathClip::CutAndDraw(farOut.path, area, true, true, record);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].fill && !calls[0].stroke);
    EXPECT_TRUE(!calls[1].fill && calls[1].stroke);
    EXPECT_TRUE(calls[0].inside && calls[1].inside);

    calls.clear();
    MarkupPathClip::CutAndDraw(farOut.path, area, false, true, record);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].stroke && calls[0].inside);

    calls.clear();
    MarkupPathClip::CutAndDraw(farOut.path, area, false, false, record);
    EXPECT_TRUE(calls.empty());
}

// Integer points a hundred million pixels out, where a float is 8 pixels coarse, are cut in
// double: the diagonal y = x + 50 keeps its line to the area's edges, and a polygon's fill
// outline stays on it.
TEST(PathClip, IntegerShapesAreCutInDoublePrecision)
{
    const MarkupPoint points[] = {{-100000000, -99999950}, {100000000, 100000050},
                                  {-100000000, 100000000}};
    const MarkupPointFigures line(points, 2, false, MarkupRect{});
    const MarkupPointFigures triangle(points, 3, true, MarkupRect{});
    const MarkupAreaF area{-20, -20, 120, 120};
    EXPECT_FALSE(MarkupPathClip::Fits(line, area));
    MarkupPathClip clip;
    clip.ClipForStroke(line, area);
    ASSERT_EQ(clip.Figures().count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(clip.Figures().points[i].y - clip.Figures().points[i].x, 50.0, 1e-3) << i;
    }
    EXPECT_EQ(clip.Figures().points[0].x, -20.0f);
    EXPECT_EQ(clip.Figures().points[1].y, 120.0f);

    clip.ClipForFill(triangle, area);
    EXPECT_TRUE(AllInside(clip.Figures(), area));
    for (double y = 0.5; y < 100; y += 7) {
        for (double x = 0.5; x < 100; x += 7) {
            EXPECT_EQ(EvenOdd(clip.Figures(), x, y), y > x + 50) << x << "," << y;
        }
    }
}

// Where the device cannot say what is visible, a path or a shape of integer points that
// reaches a hundred million pixels out is handed on whole, filled and stroked at once, as if
// nothing were cut; with the visible part known the same path is cut.
TEST(PathClip, UnknownVisiblePartCutsNothing)
{
    const MarkupPoint ints[] = {{-100000000, 50}, {100000000, 50}, {50, 100000000}};
    const MarkupPointFigures shape(ints, 3, true, MarkupRect{});
    const Figures path({{-kFar, 50}, {kFar, 50}, {50, kFar}}, {0, 1, 0x81});
    struct Case {
        const char* name;
        std::optional<MarkupRect> visible;
        bool whole;
    };
    const Case cases[] = {
        {"unknown", std::nullopt, true},
        {"known", MarkupRect{0, 0, 100, 100}, false},
    };
    for (const Case& c : cases) {
        const MarkupAreaF area = MarkupPathClip::CutArea(c.visible, 3);
        EXPECT_EQ(MarkupPathClip::Fits(path.path, area), c.whole) << c.name;
        EXPECT_EQ(MarkupPathClip::Fits(shape, area), c.whole) << c.name;
        std::vector<const MarkupPointF*> handed;
        const MarkupPathClip::DrawFn record = [&](const MarkupPathFigures& f, bool fill,
                                                  bool stroke) {
            handed.push_back(fill && stroke ? f.points : nullptr);
        };
        MarkupPathClip::CutAndDraw(path.path, area, true, true, record);
        MarkupPathClip::CutAndDraw(shape, area, true, true, record);
        if (c.whole) {
            const std::vector<const MarkupPointF*> expected = {path.path.points,
                                                               shape.figures.points};
            EXPECT_EQ(handed, expected) << c.name;
        } else {
            EXPECT_EQ(handed.size(), 4u) << c.name;
        }
    }
}
