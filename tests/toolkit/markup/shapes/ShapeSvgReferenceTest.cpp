// The path text reader against an independent reader of SVG path data: every path of the
// table (../data/paths.txt) gives the same figure points and point types as npm's
// svg-path-parser read through svg_paths.js at build time. Absolute points, repeated
// commands, relative commands and S reflections are where the two must agree.
#include "toolkit/markup/shapes/CUTKMarkupPathBuilder.h"
#include "toolkit/markup/shapes/CUTKMarkupPathGeometry.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct RefPoint {
    double x;
    double y;
    int type;
};

std::vector<std::string> ReadLines(const char* path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<RefPoint> ParseReference(const std::string& line)
{
    std::vector<RefPoint> points;
    std::istringstream in(line);
    for (std::string item; in >> item;) {
        RefPoint p{};
        char comma = 0;
        char colon = 0;
        std::istringstream one(item);
        one >> p.x >> comma >> p.y >> colon >> p.type;
        points.push_back(p);
    }
    return points;
}

}  // namespace

TEST(ShapeSvgReference, PathsMatchSvgPathParser)
{
    const std::vector<std::string> table = ReadLines("markup-paths.txt");
    const std::vector<std::string> reference = ReadLines("markup-svg-paths.txt");
    ASSERT_FALSE(reference.empty()) << "markup-svg-paths.txt is written at build time";
    if (reference.front() == "absent") {
        GTEST_SKIP() << "npm's svg-path-parser is not installed (scripts/setup.sh installs it): "
                        "the path texts were not compared with it";
    }
    ASSERT_EQ(table.size(), reference.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i]);
        ASSERT_NE(reference[i].rfind("error", 0), 0u) << reference[i];
        const std::u16string text(table[i].begin(), table[i].end());
        CUTKMarkupPathBuilder builder;
        ASSERT_TRUE(builder.Parse(text.c_str(), static_cast<int>(text.size())))
            << "error at " << builder.GetErrorPosition();
        CUTKMarkupPathGeometry* geometry = builder.ToGeometry();
        const std::vector<RefPoint> expected = ParseReference(reference[i]);
        ASSERT_EQ(geometry->GetCount(), static_cast<int>(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const MarkupPointF& p = geometry->GetPoints()[k];
            // Single precision here, double there.
            const double tolerance =
                1e-5 * std::fmax(1.0, std::fabs(expected[k].x) + std::fabs(expected[k].y));
            EXPECT_NEAR(p.x, expected[k].x, tolerance) << "point " << k;
            EXPECT_NEAR(p.y, expected[k].y, tolerance) << "point " << k;
            EXPECT_EQ(geometry->GetTypes()[k], expected[k].type) << "point " << k;
        }
        geometry->Release();
    }
}
