// The pixels of rounded rectangles and frames, worked out without a window: a pixel is covered
// when its middle lies in the outline, a frame's pixels and its inside's part the outside
// between them with no pixel in both and none left out, and the frame is closed: no pixel of
// the inside touches a pixel beyond the outside across an edge.
#include "tests/toolkit/markup/devices/OutlineGeometry.h"
#include "toolkit/markup/drawing/MarkupRoundedArea.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using markuptest::RoundedShape;

namespace {

// What the rectangles cover, each pixel counted, over a box of the given size from (0, 0).
std::vector<int> Counts(const std::vector<MarkupRect>& rectangles, int width, int height)
{
    std::vector<int> counts(static_cast<size_t>(width) * height, 0);
    for (const MarkupRect& r : rectangles) {
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y) {
            for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x) {
                ++counts[static_cast<size_t>(y) * width + x];
            }
        }
    }
    return counts;
}

RoundedShape Geometry(const MarkupRoundedShape& s)
{
    RoundedShape shape{s.left, s.top, s.right, s.bottom, {}};
    std::copy(std::begin(s.radii), std::end(s.radii), shape.radii);
    return shape;
}

// Whether the pixel's middle lies in the shape as its coverage says; a middle so near the
// outline (a millionth of a pixel) that either answer holds agrees with both.
bool Agrees(const RoundedShape& shape, int x, int y, bool covered)
{
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    if (shape.Contains(cx, cy) == covered) {
        return true;
    }
    constexpr double e = 1e-6;
    return shape.Contains(cx - e, cy) == covered || shape.Contains(cx + e, cy) == covered ||
           shape.Contains(cx, cy - e) == covered || shape.Contains(cx, cy + e) == covered;
}

}  // namespace

// Frames of every radius from 0 to 60 and every thickness from 1 to 10, with equal sides and
// with sides of four thicknesses, on rectangles that start on odd and even pixels: the frame's
// pixels are those of the outside less the inside, each once; the inside's pixels are those of
// its own fill; both are where the outlines' geometry puts them; and the frame is closed.
TEST(RoundedArea, FramesPartTheOutsideWithTheirInsideAndAreClosed)
{
    int checked = 0;
    for (int radius = 0; radius <= 60; ++radius) {
        for (int thickness = 1; thickness <= 10; ++thickness) {
            const int sidesList[2][4] = {{thickness, thickness, thickness, thickness},
                                         {thickness, thickness + 1, thickness + 3, 1}};
            for (const auto& sides : sidesList) {
                const int offset = (radius + thickness) % 2;
                const MarkupRect rect{3 + offset, 4, 3 + offset + 2 * radius + 24,
                                      4 + 2 * radius + 25};
                MarkupCornerRadii radii;
                for (int& r : radii.radii) {
                    r = radius;
                }
                const int size = rect.bottom + 2;
                const std::string name = "radius " + std::to_string(radius) + " sides " +
                                         std::to_string(sides[0]) + "," +
                                         std::to_string(sides[1]) + "," +
                                         std::to_string(sides[2]) + "," +
                                         std::to_string(sides[3]);
                const MarkupRoundedArea outside(MarkupRoundedArea::FrameOutside(rect, sides,
                                                                                radii));
                MarkupRoundedShape inner;
                ASSERT_TRUE(MarkupRoundedArea::FrameInside(rect, sides, radii, &inner)) << name;
                const MarkupRoundedArea inside(inner);
                const MarkupRect box{0, 0, size, size};
                const std::vector<int> frame =
                    Counts(MarkupRoundedArea::Rectangles(outside, &inside, box), size, size);
                const std::vector<int> fill =
                    Counts(MarkupRoundedArea::Rectangles(inside, nullptr, box), size, size);
                const std::vector<int> whole =
                    Counts(MarkupRoundedArea::Rectangles(outside, nullptr, box), size, size);
                const RoundedShape outer = Geometry(outside.Shape());
                const RoundedShape hole = Geometry(inside.Shape());
                int wrong = 0;
                std::string first;
                const auto fault = [&](int x, int y, const char* what) {
                    if (wrong++ == 0) {
                        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + what;
                    }
                };
                for (int y = 0; y < size; ++y) {
                    for (int x = 0; x < size; ++x) {
                        const size_t i = static_cast<size_t>(y) * size + x;
                        if (frame[i] > 1 || fill[i] > 1 || whole[i] > 1) {
                            fault(x, y, "covered twice");
                        } else if (frame[i] + fill[i] != whole[i]) {
                            fault(x, y, "not the outside's, or in the frame and the fill both");
                        } else if (!Agrees(outer, x, y, whole[i] == 1)) {
                            fault(x, y, "the outside's pixels are not where its outline is");
                        } else if (!Agrees(hole, x, y, fill[i] == 1)) {
                            fault(x, y, "the inside's pixels are not where its outline is");
                        }
                        // Closed: a pixel of the fill has only pixels of the outside about it.
                        if (fill[i] == 1) {
                            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                            for (const auto& step : steps) {
                                const int nx = x + step[0];
                                const int ny = y + step[1];
                                if (whole[static_cast<size_t>(ny) * size + nx] == 0) {
                                    fault(x, y, "the inside touches the outside: the frame is open");
                                }
                            }
                        }
                    }
                }
                EXPECT_EQ(wrong, 0) << name << ": " << first;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 61 * 10 * 2);
}

// Radii longer than their sides allow are scaled down together: the outline does not fold, so
// every row is one run, and the shape is as wide as the rectangle in its middle row.
TEST(RoundedArea, RadiiTooLongForTheSidesAreScaledDownTogether)
{
    const MarkupRoundedShape shapes[] = {
        {0, 0, 40, 12, {30, 30, 30, 30, 30, 30, 30, 30}},
        {0, 0, 12, 40, {5, 50, 50, 5, 5, 50, 50, 5}},
        {0, 0, 30, 30, {40, 40, 40, 40, 40, 40, 40, 40}},
    };
    for (const MarkupRoundedShape& shape : shapes) {
        const MarkupRoundedArea area(shape);
        const double* r = area.Shape().radii;
        const double width = shape.right - shape.left;
        const double height = shape.bottom - shape.top;
        EXPECT_LE(r[1] + r[2], width + 1e-9);
        EXPECT_LE(r[5] + r[6], width + 1e-9);
        EXPECT_LE(r[0] + r[7], height + 1e-9);
        EXPECT_LE(r[3] + r[4], height + 1e-9);
        // One factor for all: the radii keep their proportions.
        EXPECT_NEAR(r[0] * shape.radii[1], r[1] * shape.radii[0], 1e-9);
        long long left = 0;
        long long right = 0;
        const int middle = static_cast<int>(height / 2);
        ASSERT_TRUE(area.Row(middle, &left, &right));
        EXPECT_EQ(left, 0);
        EXPECT_EQ(right, static_cast<long long>(width));
        const std::vector<MarkupRect> rectangles =
            MarkupRoundedArea::Rectangles(area, nullptr, MarkupRect{-10, -10, 100, 100});
        for (size_t i = 1; i < rectangles.size(); ++i) {
            EXPECT_GE(rectangles[i].top, rectangles[i - 1].bottom) << "two runs in a row";
        }
    }
}

// Only the rows and columns asked for are worked out and given, whatever the rectangle's size:
// a rounded rectangle as large as the coordinates go, seen through a small box, is the box
// less the corner's rounding where the box holds it; rows alike are one rectangle.
TEST(RoundedArea, OnlyTheBoxAskedForIsGiven)
{
    const MarkupRoundedShape huge{0, 0, 2147483647.0, 2147483647.0,
                                  {20, 20, 20, 20, 20, 20, 20, 20}};
    const MarkupRoundedArea area(huge);
    const std::vector<MarkupRect> corner =
        MarkupRoundedArea::Rectangles(area, nullptr, MarkupRect{0, 0, 50, 50});
    const std::vector<int> counts = Counts(corner, 50, 50);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[49 * 50 + 49], 1);
    EXPECT_EQ(counts[25 * 50 + 0], 1);
    // The rows below the corner's are one rectangle.
    EXPECT_LE(corner.back().top, 20);
    EXPECT_EQ(corner.back().bottom, 50);
    EXPECT_LE(corner.size(), 21u);
    const std::vector<MarkupRect> distant = MarkupRoundedArea::Rectangles(
        area, nullptr, MarkupRect{2147483000, 2147483000, 2147483647, 2147483647});
    ASSERT_FALSE(distant.empty());
    EXPECT_EQ(distant.front().left, 2147483000);
    EXPECT_EQ(distant.back().bottom, 2147483647);
    // A rectangle of no width or height covers nothing.
    const MarkupRoundedArea empty(MarkupRoundedShape{5, 5, 5, 30, {}});
    EXPECT_TRUE(MarkupRoundedArea::Rectangles(empty, nullptr, MarkupRect{0, 0, 50, 50}).empty());
}
