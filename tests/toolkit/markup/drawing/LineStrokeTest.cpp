// The area a wide pen covers along lines, as whole pixels: flat ends at the points, mitred
// corners (bevelled past the limit), each pixel where its sample point lies, and every pixel
// once however many pieces of the area reach it.
#include "toolkit/markup/drawing/MarkupLineStroke.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Figure {
    std::vector<MarkupPointF> points;
    bool closed;
};

// The pixels the runs cover, each once, with whether any run repeats or touches another.
std::set<std::pair<int, int>> Pixels(const std::vector<MarkupRect>& runs, bool* clean)
{
    std::set<std::pair<int, int>> pixels;
    *clean = true;
    for (size_t i = 0; i < runs.size(); ++i) {
        const MarkupRect& run = runs[i];
        *clean = *clean && run.bottom == run.top + 1 && run.left < run.right;
        if (i > 0 && runs[i - 1].top == run.top) {
            *clean = *clean && runs[i - 1].right < run.left;
        }
        for (int x = run.left; x < run.right; ++x) {
            *clean = pixels.emplace(x, run.top).second && *clean;
        }
    }
    return pixels;
}

std::vector<MarkupRect> RunsOf(const std::vector<Figure>& figures, int thickness,
                               const MarkupRect& box, double offset)
{
    std::vector<MarkupPointF> points;
    std::vector<std::uint8_t> types;
    for (const Figure& figure : figures) {
        for (size_t i = 0; i < figure.points.size(); ++i) {
            points.push_back(figure.points[i]);
            types.push_back(i == 0 ? kMarkupPathStart : kMarkupPathLine);
        }
        if (figure.closed) {
            types.back() |= kMarkupPathCloseFigure;
        }
    }
    MarkupPathFigures path;
    path.points = points.data();
    path.types = types.data();
    path.count = static_cast<int>(points.size());
    const MarkupLineStroke area(path, thickness);
    return area.Runs(box, offset);
}

}  // namespace

// Straight strokes cover exactly their rectangle: as many rows as the pen is wide and the
// columns between the ends, nothing past them; an odd pen with its middle on the pixels'
// corners, an even one between them.
TEST(LineStroke, StraightStrokesCoverTheirRectangle)
{
    struct Case {
        const char* name;
        Figure figure;
        int thickness;
        double offset;
        MarkupRect expected;
    };
    const std::vector<Case> cases = {
        {"across, odd", {{{10, 20}, {30, 20}}, false}, 5, 0, {10, 18, 30, 23}},
        {"across, even", {{{10, 20}, {30, 20}}, false}, 4, 0.5, {10, 18, 30, 22}},
        {"down, odd", {{{7, 3}, {7, 13}}, false}, 3, 0, {6, 3, 9, 13}},
        {"up, even", {{{7, 13}, {7, 3}}, false}, 6, 0.5, {4, 3, 10, 13}},
    };
    for (const Case& c : cases) {
        bool clean = false;
        const auto pixels =
            Pixels(RunsOf({c.figure}, c.thickness, {0, 0, 40, 40}, c.offset), &clean);
        EXPECT_TRUE(clean) << c.name;
        std::set<std::pair<int, int>> expected;
        for (int y = c.expected.top; y < c.expected.bottom; ++y) {
            for (int x = c.expected.left; x < c.expected.right; ++x) {
                expected.emplace(x, y);
            }
        }
        EXPECT_EQ(pixels, expected) << c.name;
    }
}

// A square turn fills its outer corner square (the mitre), a sharp one reaches out to its mitre
// and, past ten pen widths, stops at the bevel; a closed square is a frame with square corners
// and an empty middle; pieces that overlap give each pixel once; only the box is worked out.
TEST(LineStroke, CornersAreMitredAndPixelsCountedOnce)
{
    bool clean = false;
    // A square turn, 6 wide: the outer corner (7..10, 7..10) is covered whole.
    auto pixels =
        Pixels(RunsOf({{{{10, 30}, {10, 10}, {30, 10}}, false}}, 6, {0, 0, 40, 40}, 0.5), &clean);
    EXPECT_TRUE(clean);
    for (int y = 7; y < 10; ++y) {
        for (int x = 7; x < 10; ++x) {
            EXPECT_EQ(pixels.count({x, y}), 1u) << x << "," << y;
        }
    }
    EXPECT_EQ(pixels.count({6, 6}), 0u);
    EXPECT_EQ(pixels.size(), 6u * 20 + 6u * 20 + 3u * 3 - 3u * 3);

    // A closed square frame 4 wide round (10..30): the ring from 8 to 32, its middle empty.
    pixels = Pixels(
        RunsOf({{{{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true}}, 4, {0, 0, 40, 40}, 0.5), &clean);
    EXPECT_TRUE(clean);
    EXPECT_EQ(pixels.size(), 24u * 24 - 16u * 16);
    EXPECT_EQ(pixels.count({8, 8}), 1u);
    EXPECT_EQ(pixels.count({20, 20}), 0u);

    // A narrow V 4 wide, its mitre (4.1 widths) within the limit: the tip reaches 8.2 below
    // the point, where a bevel would end half a pixel below it.
    pixels = Pixels(RunsOf({{{{10, 0}, {20, 40}, {30, 0}}, false}}, 4, {0, 0, 40, 60}, 0), &clean);
    EXPECT_TRUE(clean);
    EXPECT_EQ(pixels.count({20, 47}), 1u);
    EXPECT_EQ(pixels.count({20, 49}), 0u);

    // Folded back on itself: past the limit, bevelled at the point.
    pixels =
        Pixels(RunsOf({{{{5, 10}, {30, 10}, {5, 11}}, false}}, 4, {0, 0, 60, 40}, 0.5), &clean);
    EXPECT_TRUE(clean);
    EXPECT_EQ(pixels.count({29, 10}), 1u);
    EXPECT_EQ(pixels.count({33, 10}), 0u);

    // Two figures crossing: their common pixels once.
    pixels = Pixels(RunsOf({{{{0, 20}, {40, 20}}, false}, {{{20, 0}, {20, 40}}, false}}, 4,
                           {0, 0, 40, 40}, 0.5),
                    &clean);
    EXPECT_TRUE(clean);
    EXPECT_EQ(pixels.size(), 40u * 4 * 2 - 16);

    // Only the box: a stroke far longer than it is worked out row by row within it.
    const auto runs = RunsOf({{{{-100000000, 5}, {100000000, 5}}, false}}, 2, {0, 0, 50, 50}, 0.5);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].left, 0);
    EXPECT_EQ(runs[0].right, 50);
}
