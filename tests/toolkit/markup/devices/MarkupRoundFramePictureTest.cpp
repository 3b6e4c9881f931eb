// Rounded frames drawn by both markup devices over a sweep of radii (0 to 60) and thicknesses
// (1 to 10), each held to one rule: the frame is closed, nothing of the fill shows outside the
// frame's outer edge (a nested box's fill inside its own edge), every pixel is the canvas, the
// frame or the fill, each blended once, and both devices draw the frame's pixels alike. The
// generator makes every kind of frame (a Border, a Rectangle, a Border round another; opaque
// or translucent; equal sides or top and bottom a pixel thicker). With ORVANE_SHOT_DIR set, a
// picture that breaks the rule is written there.
#include "tests/support/RunKind.h"
#include "tests/toolkit/markup/devices/DevicePicture.h"
#include "tests/toolkit/markup/devices/OutlineGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using markuptest::DeviceName;
using markuptest::Grown;
using markuptest::Draw;
using markuptest::Faults;
using markuptest::Leaks;
using markuptest::Picture;
using markuptest::RoundedShape;
using markuptest::Weights;

namespace {

constexpr COLORREF kCanvas = RGB(255, 255, 255);
constexpr int kMargin = 6;

enum class Kind { border, rectangle, nested };

const char* KindName(Kind kind)
{
    return kind == Kind::border      ? "Border"
           : kind == Kind::rectangle ? "Rectangle"
                                     : "nested Border";
}

// A colour #AARRGGBB blended once over the canvas.
COLORREF OverCanvas(unsigned argb)
{
    const double alpha = (argb >> 24) / 255.0;
    const auto mix = [&](int channel, int below) {
        return static_cast<int>(std::lround(below + (channel - below) * alpha));
    };
    return RGB(mix((argb >> 16) & 0xFF, GetRValue(kCanvas)),
               mix((argb >> 8) & 0xFF, GetGValue(kCanvas)), mix(argb & 0xFF, GetBValue(kCanvas)));
}

std::wstring Hash(unsigned argb)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"#%08X", argb);
    return text;
}

// One frame of the sweep: the document and what its frame's geometry says.
struct FrameCase {
    Kind kind;
    bool translucent;
    bool unequal;
    int radius;
    int thickness;

    // Left and right sides as thick as given, top and bottom a pixel thicker where unequal.
    int Side(int i) const { return thickness + (unequal && i % 2 == 1 ? 1 : 0); }
    unsigned Frame() const { return translucent ? 0xB0102080u : 0xFF102080u; }
    unsigned Fill() const { return translucent ? 0x80FFD700u : 0xFFFFD700u; }
    // Every thickness of one radius takes a cell of the same size.
    int Width() const { return 2 * (radius + 12) + 24 + 2 * kMargin; }
    int Height() const { return Width() - 6; }
    // The inner box's radius of a nested box: the frame's inside radius along its thinner sides.
    int ChildRadius() const { return std::max(radius - thickness / 2, 0); }

    // The frame in its cell of a row on a canvas, the cell's left edge at x.
    std::wstring Markup(int x) const
    {
        const std::wstring r = std::to_wstring(radius);
        const std::wstring sides = std::to_wstring(Side(0)) + L"," + std::to_wstring(Side(1)) +
                                   L"," + std::to_wstring(Side(2)) + L"," +
                                   std::to_wstring(Side(3));
        const std::wstring place = L"Canvas.Left='" + std::to_wstring(x + kMargin) +
                                   L"' Canvas.Top='" + std::to_wstring(kMargin) + L"' Width='" +
                                   std::to_wstring(Width() - 2 * kMargin) + L"' Height='" +
                                   std::to_wstring(Height() - 2 * kMargin) + L"' ";
        switch (kind) {
        case Kind::border:
            return L"<Border " + place + L"CornerRadius='" + r + L"' BorderThickness='" + sides +
                   L"' BorderBrush='" + Hash(Frame()) + L"' Background='" + Hash(Fill()) + L"'/>";
        case Kind::rectangle:
            return L"<Rectangle " + place + L"RadiusX='" + r + L"' RadiusY='" + r +
                   L"' StrokeThickness='" + std::to_wstring(thickness) + L"' Stroke='" +
                   Hash(Frame()) + L"' Fill='" + Hash(Fill()) + L"'/>";
        case Kind::nested:
            return L"<Border " + place + L"CornerRadius='" + r + L"' BorderThickness='" + sides +
                   L"' BorderBrush='" + Hash(Frame()) + L"'><Border CornerRadius='" +
                   std::to_wstring(ChildRadius()) + L"' Background='" + Hash(Fill()) +
                   L"'/></Border>";
        }
        return L"";
    }
    std::string Name() const
    {
        return std::string(KindName(kind)) + (translucent ? " translucent" : " opaque") +
               (unequal ? " unequal" : " equal") + " radius " + std::to_string(radius) +
               " thickness " + std::to_string(thickness);
    }
    // The frame's outer edge: each rounded corner's radius grown by half of the side it runs
    // along, the middle of the sides keeping the radius given.
    RoundedShape Outside() const
    {
        RoundedShape shape{static_cast<double>(kMargin),
                           static_cast<double>(kMargin),
                           static_cast<double>(Width() - kMargin),
                           static_cast<double>(Height() - kMargin),
                           {}};
        static constexpr int kSideOf[8] = {1, 0, 2, 1, 3, 2, 0, 3};
        for (int i = 0; i < 8; ++i) {
            shape.radii[i] = radius > 0 ? radius + Side(kSideOf[i]) / 2.0 : 0;
        }
        return shape;
    }
    // The frame's inside: its inner edge (a nested box's own edge).
    RoundedShape Inside() const
    {
        RoundedShape shape{static_cast<double>(kMargin + Side(0)),
                           static_cast<double>(kMargin + Side(1)),
                           static_cast<double>(Width() - kMargin - Side(2)),
                           static_cast<double>(Height() - kMargin - Side(3)),
                           {}};
        static constexpr int kSideOf[8] = {1, 0, 2, 1, 3, 2, 0, 3};
        for (int i = 0; i < 8; ++i) {
            shape.radii[i] = kind == Kind::nested ? ChildRadius()
                                                  : std::max(radius - Side(kSideOf[i]) / 2.0, 0.0);
        }
        return shape;
    }
};

// Where a frame's pixels may fall, from its geometry alone, with a pixel's leeway for where a
// device puts a curve: whether each pixel's middle lies within the outer edge grown by a pixel
// and three quarters, and within the inner edge shrunk by a pixel and a half (deep inside).
struct Reach {
    std::vector<char> inReach;
    std::vector<char> deep;
};

Reach ReachOf(const FrameCase& c, int width, int height)
{
    const RoundedShape beyond = Grown(c.Outside(), 1.75);
    const RoundedShape within = Grown(c.Inside(), -1.5);
    Reach reach;
    reach.inReach.resize(static_cast<size_t>(width) * height);
    reach.deep.resize(reach.inReach.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            reach.inReach[i] = beyond.Contains(x + 0.5, y + 0.5);
            reach.deep[i] = within.Contains(x + 0.5, y + 0.5);
        }
    }
    return reach;
}

// What one device drew wrong in one frame (0 when it keeps the rule), and which pixels it drew
// as the frame's.
struct Judged {
    int wrong = 0;
    std::vector<char> frame;
};

bool Near(COLORREF pixel, COLORREF colour)
{
    return std::abs(GetRValue(pixel) - GetRValue(colour)) <= 2 &&
           std::abs(GetGValue(pixel) - GetGValue(colour)) <= 2 &&
           std::abs(GetBValue(pixel) - GetBValue(colour)) <= 2;
}

// The rule: no pixel beyond the outer edge (Reach) is touched, every pixel is the canvas, the
// frame or the fill, each blended once over the canvas (none of them over another or twice),
// what lies deep inside is the fill, and no path of pixels that are not the frame's leads from
// the picture's edge to a pixel inside or to a pixel of the fill.
Judged Judge(const FrameCase& c, const Reach& reach, const Picture& picture,
             const std::string& name, int* reported)
{
    const int width = picture.width;
    const int height = picture.height;
    const COLORREF frameColour = OverCanvas(c.Frame());
    const COLORREF fillColour = OverCanvas(c.Fill());
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<char> fill(count);
    Judged judged;
    judged.frame.assign(count, 0);
    Faults faults(name);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const COLORREF pixel = picture.At(x, y);
            judged.frame[i] = Near(pixel, frameColour);
            fill[i] = Near(pixel, fillColour);
            if (!reach.inReach[i] && pixel != kCanvas) {
                faults.Add(x, y, "outside the frame's outer edge", pixel);
            } else if (reach.deep[i] && !fill[i]) {
                faults.Add(x, y, "inside the frame, not the fill", pixel);
            } else if (!judged.frame[i] && !fill[i] && !Near(pixel, kCanvas)) {
                faults.Add(x, y, "neither the canvas, the frame nor the fill blended once",
                           pixel);
            }
        }
    }
    const auto at = [&](int px, int py) { return static_cast<size_t>(py) * width + px; };
    int x = 0;
    int y = 0;
    if (Leaks(
            width, height, [&](int px, int py) { return judged.frame[at(px, py)] != 0; },
            [&](int px, int py) {
                return px == 0 || py == 0 || px == width - 1 || py == height - 1;
            },
            [&](int px, int py) { return reach.deep[at(px, py)] != 0 || fill[at(px, py)] != 0; },
            &x, &y)) {
        faults.Add(x, y, "reached from the outside: the frame is open or the fill outside it",
                   picture.At(x, y));
    }
    judged.wrong = faults.Count();
    // Each picture that breaks the rule fails the test; the first few say where.
    if (judged.wrong > 0 && ++*reported <= 12) {
        faults.Report(picture);
    }
    return judged;
}

struct Tally {
    int frames = 0;
    int wrong[2] = {};
    int wrongPixels[2] = {};
    int mostApart = 0;
    // Frames wrong on either device.
    int failing = 0;
};

// One kind of frame at every radius from 0 to 60, the ten thicknesses of one radius in one row
// drawn at once, each frame judged in its own cell on both devices: how many frames break the
// rule, and what it found, printed with the frame pixels the devices draw apart.
Tally SweepFrames(CUTKMarkupContext* context, Kind kind, bool translucent, bool unequal,
                  int* reported)
{
    Tally tally;
    for (int radius = 0; radius <= 60; ++radius) {
        std::vector<FrameCase> row;
        std::wstring text = L"<Canvas>";
        for (int thickness = 1; thickness <= 10; ++thickness) {
            row.push_back(FrameCase{kind, translucent, unequal, radius, thickness});
            text += row.back().Markup((thickness - 1) * row.back().Width());
        }
        text += L"</Canvas>";
        const int cell = row.front().Width();
        const int height = row.front().Height();
        const Picture pictures[2] = {
            Draw(context, text, cell * static_cast<int>(row.size()), height, kCanvas, true),
            Draw(context, text, cell * static_cast<int>(row.size()), height, kCanvas, false)};
        for (size_t i = 0; i < row.size(); ++i) {
            const Reach reach = ReachOf(row[i], cell, height);
            std::vector<char> frames[2];
            bool wrong = false;
            for (int device = 0; device < 2; ++device) {
                Picture one{cell, height, {}};
                one.pixels.reserve(static_cast<size_t>(cell) * height);
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < cell; ++x) {
                        one.pixels.push_back(
                            pictures[device].At(static_cast<int>(i) * cell + x, y));
                    }
                }
                Judged judged = Judge(row[i], reach, one,
                                      std::string(DeviceName(device == 0)) + " " + row[i].Name(),
                                      reported);
                tally.wrong[device] += judged.wrong > 0 ? 1 : 0;
                tally.wrongPixels[device] += judged.wrong;
                wrong = wrong || judged.wrong > 0;
                frames[device] = std::move(judged.frame);
            }
            ++tally.frames;
            int apart = 0;
            for (size_t p = 0; p < frames[0].size(); ++p) {
                apart += frames[0][p] != frames[1][p] ? 1 : 0;
            }
            tally.mostApart = std::max(tally.mostApart, apart);
            tally.failing += wrong ? 1 : 0;
        }
    }
    std::printf("%-13s %-11s %-7s: %d frames; open or leaking with GDI+ %d (%d faults), with "
                "GDI %d (%d faults); frame pixels the devices draw apart, most in one frame: %d\n",
                KindName(kind), translucent ? "translucent" : "opaque",
                unequal ? "unequal" : "equal", tally.frames, tally.wrong[0], tally.wrongPixels[0],
                tally.wrong[1], tally.wrongPixels[1], tally.mostApart);
    return tally;
}

}  // namespace

// Every kind of rounded frame round a fill of another colour: a Border's and a Rectangle's,
// opaque and translucent, a Border's of unequal sides, and a Border round another Border that
// holds the fill: closed, the fill inside, each blended once, and the same pixels on both
// devices.
TEST(RoundFramePicture, EveryFrameIsClosedAndKeepsItsFillIn)
{
    // Without GDI+ both devices draw these with GDI, which the run with GDI+ sweeps already.
    ORVANE_RUNS_WITHOUT_ONLY("ORVANE_NO_GDIPLUS");
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    int reported = 0;
    struct Sweep {
        Kind kind;
        bool translucent;
        bool unequal;
    };
    const Sweep sweeps[] = {
        {Kind::border, false, false},   {Kind::border, false, true},
        {Kind::border, true, false},    {Kind::border, true, true},
        {Kind::rectangle, false, false}, {Kind::rectangle, true, false},
        {Kind::nested, false, false},   {Kind::nested, false, true},
        {Kind::nested, true, false},    {Kind::nested, true, true},
    };
    for (const Sweep& sweep : sweeps) {
        const Tally tally =
            SweepFrames(context, sweep.kind, sweep.translucent, sweep.unequal, &reported);
        const std::string name = std::string(KindName(sweep.kind)) +
                                 (sweep.translucent ? " translucent" : " opaque") +
                                 (sweep.unequal ? " unequal" : " equal");
        EXPECT_EQ(tally.failing, 0) << name << ": frames open, or with their fill outside";
        EXPECT_EQ(tally.mostApart, 0) << name << ": the devices draw different frames";
    }
}
