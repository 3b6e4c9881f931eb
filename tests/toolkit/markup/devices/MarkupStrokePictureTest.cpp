// Wide strokes of lines, polylines, polygons and paths drawn by both markup devices and held
// against the stroke's geometry: flat ends at the points given and mitred corners (the markup
// sets no other), with a pixel and a half's leeway for where a device puts an edge. Each shape
// also tells how many pixels of either device's ink lie more than a pixel from the other's.
#include "tests/toolkit/markup/devices/DevicePicture.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cwchar>

using markuptest::DeviceName;
using markuptest::Draw;
using markuptest::Faults;
using markuptest::Picture;

namespace {

constexpr COLORREF kCanvas = RGB(255, 255, 255);
// GDI's and GDI+'s default: a corner sharper than this ratio of its mitre to the pen's width is
// cut square instead.
constexpr double kMiterLimit = 10;

struct Vec {
    double x = 0;
    double y = 0;
};

Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k)
{
    return {a.x * k, a.y * k};
}
double Cross(Vec a, Vec b)
{
    return a.x * b.y - a.y * b.x;
}

// The area a pen of the width covers along figures of points: a quadrilateral per segment with
// its ends square at the points, and at each corner the wedge its mitre adds (a bevel where the
// mitre would pass the limit).
class StrokeArea {
public:
    void AddFigure(const std::vector<Vec>& points, bool closed, double width)
    {
        const double half = width / 2;
        const size_t n = points.size();
        const auto normal = [&](size_t a, size_t b) {
            const Vec d = points[b] - points[a];
            const double length = std::hypot(d.x, d.y);
            return Vec{-d.y / length * half, d.x / length * half};
        };
        const size_t segments = closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            const size_t j = (i + 1) % n;
            const Vec nn = normal(i, j);
            m_pieces.push_back({points[i] + nn, points[j] + nn, points[j] - nn, points[i] - nn});
        }
        for (size_t v = closed ? 0 : 1; v < (closed ? n : n - 1); ++v) {
            const size_t before = (v + n - 1) % n;
            const size_t after = (v + 1) % n;
            const Vec n1 = normal(before, v);
            const Vec n2 = normal(v, after);
            const double cosine = (n1.x * n2.x + n1.y * n2.y) / (half * half);
            // The mitre reaches 1 / cos(half the turn) of the half width past the point.
            const double reach = std::sqrt(2 / (1 + cosine));
            for (const double side : {1.0, -1.0}) {
                const Vec a = points[v] + n1 * side;
                const Vec b = points[v] + n2 * side;
                if (reach <= kMiterLimit) {
                    const Vec mid = (n1 + n2) * (side / (1 + cosine));
                    m_pieces.push_back({points[v], a, points[v] + mid, b});
                } else {
                    m_pieces.push_back({points[v], a, b, b});
                }
            }
        }
    }
    bool Contains(Vec p) const
    {
        for (const auto& piece : m_pieces) {
            if (Inside(piece, p)) {
                return true;
            }
        }
        return false;
    }
    // Whether the disc of the radius round the point lies all inside (or all outside), judged
    // at its middle and eight points of its edge.
    bool DiscInside(Vec p, double radius, bool inside) const
    {
        if (Contains(p) != inside) {
            return false;
        }
        for (int i = 0; i < 8; ++i) {
            const double angle = i * 3.14159265358979323846 / 4;
            if (Contains({p.x + radius * std::cos(angle), p.y + radius * std::sin(angle)}) !=
                inside) {
                return false;
            }
        }
        return true;
    }

private:
    using Quad = std::array<Vec, 4>;
    static bool Inside(const Quad& q, Vec p)
    {
        int positive = 0;
        int negative = 0;
        for (int i = 0; i < 4; ++i) {
            const double c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
            positive += c > 1e-9 ? 1 : 0;
            negative += c < -1e-9 ? 1 : 0;
        }
        return positive == 0 || negative == 0;
    }
    std::vector<Quad> m_pieces;
};

struct StrokeCase {
    const wchar_t* name;
    const wchar_t* markup;
    // The figures: points, whether closed; the pen's width and colour (#AARRGGBB or #RRGGBB).
    std::vector<std::pair<std::vector<Vec>, bool>> figures;
    double width;
};

COLORREF ColourOf(unsigned rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

// Twelve black shapes, their pens 8 to 16 wide, and a translucent path that crosses itself:
// every pixel more than a pixel and a half inside the stroke's area (whichever of the pixel's
// middle or corner a device samples) is the stroke's colour (once blended, where it is
// translucent), every pixel as far outside it untouched, on both devices, and neither device
// inks a pixel more than a pixel from the other's ink.
TEST(StrokePicture, WideStrokesEndFlatAndTurnMitred)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    constexpr int kWidth = 120;
    constexpr int kHeight = 96;
    const std::vector<StrokeCase> cases = {
        {L"line across",
         L"<Line X1='15' Y1='40' X2='95' Y2='40' StrokeThickness='14'",
         {{{{15, 40}, {95, 40}}, false}},
         14},
        {L"line aslant",
         L"<Line X1='15' Y1='15' X2='95' Y2='70' StrokeThickness='13'",
         {{{{15, 15}, {95, 70}}, false}},
         13},
        {L"line down",
         L"<Line X1='55' Y1='12' X2='55' Y2='80' StrokeThickness='11'",
         {{{{55, 12}, {55, 80}}, false}},
         11},
        {L"polyline square turn",
         L"<Polyline Points='15,20 85,20 85,80' StrokeThickness='16'",
         {{{{15, 20}, {85, 20}, {85, 80}}, false}},
         16},
        {L"polyline zigzag",
         L"<Polyline Points='15,75 40,20 65,75 90,20' StrokeThickness='8'",
         {{{{15, 75}, {40, 20}, {65, 75}, {90, 20}}, false}},
         8},
        {L"polyline wide turn",
         L"<Polyline Points='15,70 55,25 105,50' StrokeThickness='14'",
         {{{{15, 70}, {55, 25}, {105, 50}}, false}},
         14},
        {L"polygon triangle",
         L"<Polygon Points='25,75 60,20 95,75' StrokeThickness='12'",
         {{{{25, 75}, {60, 20}, {95, 75}}, true}},
         12},
        {L"polygon square",
         L"<Polygon Points='25,20 90,20 90,75 25,75' StrokeThickness='16'",
         {{{{25, 20}, {90, 20}, {90, 75}, {25, 75}}, true}},
         16},
        {L"polygon arrow",
         L"<Polygon Points='15,45 55,15 55,35 100,35 100,55 55,55 55,78' StrokeThickness='8'",
         {{{{15, 45}, {55, 15}, {55, 35}, {100, 35}, {100, 55}, {55, 55}, {55, 78}}, true}},
         8},
        {L"path open",
         L"<Path Data='M 15,80 L 55,20 L 95,80' StrokeThickness='12'",
         {{{{15, 80}, {55, 20}, {95, 80}}, false}},
         12},
        {L"path closed",
         L"<Path Data='M 20,20 L 95,30 L 50,80 Z' StrokeThickness='13'",
         {{{{20, 20}, {95, 30}, {50, 80}}, true}},
         13},
        {L"path two figures",
         L"<Path Data='M 15,15 L 55,15 L 55,55 M 70,25 L 105,75' StrokeThickness='10'",
         {{{{15, 15}, {55, 15}, {55, 55}}, false}, {{{70, 25}, {105, 75}}, false}},
         10},
        {L"path crossing itself, translucent",
         L"<Path Data='M 15,15 L 95,80 L 95,15 L 15,80 Z' StrokeThickness='12'",
         {{{{15, 15}, {95, 80}, {95, 15}, {15, 80}}, true}},
         12},
    };
    int shapesWrong = 0;
    for (const StrokeCase& shape : cases) {
        const bool translucent =
            std::wstring(shape.name).find(L"translucent") != std::wstring::npos;
        const unsigned argb = translucent ? 0x80C03020u : 0xFF000000u;
        const int alpha = static_cast<int>(argb >> 24);
        wchar_t stroke[16];
        std::swprintf(stroke, 16, L"#%08X", argb);
        const std::wstring text =
            L"<Canvas>" + std::wstring(shape.markup) + L" Stroke='" + stroke + L"'/></Canvas>";
        StrokeArea area;
        for (const auto& figure : shape.figures) {
            area.AddFigure(figure.first, figure.second, shape.width);
        }
        // The stroke's colour blended once over the canvas.
        const COLORREF colour = ColourOf(argb);
        const auto once = [&](int below, int over) {
            return below + (over - below) * alpha / 255.0;
        };
        const double expected[3] = {once(GetRValue(kCanvas), GetRValue(colour)),
                                    once(GetGValue(kCanvas), GetGValue(colour)),
                                    once(GetBValue(kCanvas), GetBValue(colour))};
        const std::string name(shape.name, shape.name + std::wcslen(shape.name));
        std::vector<std::vector<char>> inked;
        bool wrong = false;
        for (const bool gdiPlus : {true, false}) {
            const Picture picture = Draw(context, text, kWidth, kHeight, kCanvas, gdiPlus);
            Faults faults(std::string(DeviceName(gdiPlus)) + " " + name);
            std::vector<char> ink(static_cast<size_t>(kWidth) * kHeight);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const COLORREF pixel = picture.At(x, y);
                    const Vec middle{x + 0.5, y + 0.5};
                    const bool isStroke = std::abs(GetRValue(pixel) - expected[0]) <= 2.5 &&
                                          std::abs(GetGValue(pixel) - expected[1]) <= 2.5 &&
                                          std::abs(GetBValue(pixel) - expected[2]) <= 2.5;
                    // Inked: at least half way from the canvas to the stroke's colour.
                    ink[static_cast<size_t>(y) * kWidth + x] =
                        std::abs(GetGValue(pixel) - GetGValue(kCanvas)) * 2 >=
                        std::abs(expected[1] - GetGValue(kCanvas));
                    if (area.DiscInside(middle, 1.5, true) && !isStroke) {
                        faults.Add(x, y, "inside the stroke, not its colour once", pixel);
                    } else if (area.DiscInside(middle, 1.5, false) && pixel != kCanvas) {
                        faults.Add(x, y, "outside the stroke", pixel);
                    }
                }
            }
            wrong = wrong || faults.Count() > 0;
            faults.Report(picture);
            inked.push_back(std::move(ink));
        }
        // Ink of one device more than a pixel from the other's.
        int apart = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int device = 0; device < 2; ++device) {
                    if (inked[device][static_cast<size_t>(y) * kWidth + x] == 0) {
                        continue;
                    }
                    bool nearby = false;
                    for (int dy = -1; dy <= 1 && !nearby; ++dy) {
                        for (int dx = -1; dx <= 1 && !nearby; ++dx) {
                            const int nx = x + dx;
                            const int ny = y + dy;
                            nearby = nx >= 0 && ny >= 0 && nx < kWidth && ny < kHeight &&
                                     inked[1 - device][static_cast<size_t>(ny) * kWidth + nx] != 0;
                        }
                    }
                    apart += nearby ? 0 : 1;
                }
            }
        }
        std::printf("%-36s ink more than a pixel from the other device's: %d pixels\n",
                    name.c_str(), apart);
        EXPECT_EQ(apart, 0) << name << ": the devices draw different shapes";
        shapesWrong += wrong || apart > 0 ? 1 : 0;
    }
    std::printf("shapes off their stroke's geometry or apart on the two devices: %d of %zu\n",
                shapesWrong, cases.size());
}
