// The gradient ramp: stops sorted by offset, the line laid over the area, and its pixels.
#include "toolkit/markup/devices/MarkupGradientRamp.h"

#include "toolkit/markup/drawing/CUTKMarkupGradientStop.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/object/CUTKMarkupPoint.h"

#include <algorithm>

namespace {

// Turns a brush into sorted colour stops plus a line in pixels, then answers the colour of a pixel
// by projecting its middle onto that line. Of picks the constructor: flat for a solid brush, a
// single stop or nothing to draw, and the full one for two stops or more. FillRows asks PixelAt
// for each place it must work out, PixelAt finds the position along the line, and ColourAt mixes
// the two stops around it. Callers check Draws first, since a line without length gives no
// position to mix at.
std::uint32_t PixelOf(MarkupColor c)
{
    // Swaps red and blue and leaves alpha and green in place: 0x80FF0000, a half-transparent blue,
    // becomes 0x800000FF.
    return (c & 0xFF000000u) | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// A start or end point as given, or its default.
void PointOf(const CUTKMarkupPoint* point, double defaultValue, double* x, double* y)
{
    *x = point != nullptr ? point->GetX() : defaultValue;
    *y = point != nullptr ? point->GetY() : defaultValue;
}

}  // namespace

MarkupGradientRamp::MarkupGradientRamp(const CUTKMarkupLinearGradientBrush* brush,
                                       const MarkupRect& area, long long originX,
                                       long long originY)
{
    const CUTKMarkupGradientStops* stops = brush->GetGradientStops();
    const int count = stops != nullptr ? stops->GetCount() : 0;
    m_stops.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CUTKMarkupGradientStop* stop = stops->GetStop(i);
        // A missing stop still takes a place, as transparent black at offset 0, so the count here
        // agrees with the one Of tested.
        m_stops.push_back(Stop{stop != nullptr ? stop->GetOffset() : 0,
                               stop != nullptr ? stop->GetColor() : 0, 0});
    }
    // Stable, so stops sharing an offset keep the order they were given in; that order decides
    // which colour lies on which side of a hard edge.
    std::stable_sort(m_stops.begin(), m_stops.end(),
                     [](const Stop& a, const Stop& b) { return a.offset < b.offset; });
    // Needs the sorted order. The first stop keeps distance 0, and so does a later stop at the
    // same offset as the one before it.
    for (size_t i = 1; i < m_stops.size(); ++i) {
        m_stops[i].distance = m_stops[i].offset - m_stops[i - 1].offset;
    }
    m_translucent = std::any_of(m_stops.begin(), m_stops.end(),
                                [](const Stop& s) { return (s.colour >> 24) != 0xFF; });

    // 64-bit sizes: an area may span more than the 32-bit range.
    const MarkupGradientLine line = PixelLine(
        brush, static_cast<double>(static_cast<long long>(area.left) - originX),
        static_cast<double>(static_cast<long long>(area.top) - originY),
        static_cast<double>(static_cast<long long>(area.right) - area.left),
        static_cast<double>(static_cast<long long>(area.bottom) - area.top));
    m_sx = line.startX;
    m_sy = line.startY;
    m_ex = line.endX;
    m_ey = line.endY;
    m_empty = m_sx == m_ex && m_sy == m_ey;
}

MarkupGradientRamp::MarkupGradientRamp(MarkupColor colour)
    : m_stops{Stop{0, colour, 0}, Stop{0, colour, 0}},
      m_sx(0),
      m_sy(0),
      m_ex(0),
      m_ey(1),
      m_empty((colour >> 24) == 0),
      m_translucent((colour >> 24) != 0xFF),
      m_flat(true)
{
    // Straight down, both stops at 0: every pixel takes the colour as it is, one per row.
}

// Settles the simple cases before the gradient constructor is reached, which reads its brush
// without a null check.
MarkupGradientRamp MarkupGradientRamp::Of(CUTKMarkupBrush* brush, const MarkupRect& area,
                                          long long originX, long long originY)
{
    if (auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush)) {
        // Without a colour a solid brush draws black, as a GDI brush of its colour does.
        return MarkupGradientRamp(solid->IsOpaque() ? solid->GetColor() | 0xFF000000u
                                                    : solid->GetColor());
    }
    auto* gradient = MarkupCast<CUTKMarkupLinearGradientBrush>(brush);
    const CUTKMarkupGradientStops* stops =
        gradient != nullptr ? gradient->GetGradientStops() : nullptr;
    if (stops == nullptr || stops->GetCount() == 0) {
        // Colour 0 has alpha 0, which marks the ramp as empty, so Draws answers false.
        return MarkupGradientRamp(0u);
    }
    if (stops->GetCount() == 1) {
        const CUTKMarkupGradientStop* only = stops->GetStop(0);
        return MarkupGradientRamp(only != nullptr ? only->GetColor() : 0u);
    }
    return MarkupGradientRamp(gradient, area, originX, originY);
}

// For a box of 200 by 100 at (0, 0) and a brush from (0, 0) to (1, 1), the line ends at (80, 160),
// not at the corner. The corners (200, 0) and (0, 100) then both project to 0.5 and share the
// middle colour.
MarkupGradientLine MarkupGradientRamp::PixelLine(const CUTKMarkupLinearGradientBrush* brush,
                                                 double left, double top, double width,
                                                 double height)
{
    double sx = 0, sy = 0, ex = 1, ey = 1;
    PointOf(brush->GetStartPoint(), 0, &sx, &sy);
    PointOf(brush->GetEndPoint(), 1, &ex, &ey);
    MarkupGradientLine line{left + sx * width, top + sy * height, left + ex * width,
                            top + ey * height};
    const double dx = ex - sx;
    const double dy = ey - sy;
    // This also keeps the divisions below from meeting a zero width, height or length.
    if (dx == 0 || dy == 0 || width <= 0 || height <= 0 || width == height) {
        // Along an axis, on a square, or on nothing, the points scaled are that line.
        return line;
    }
    // The parameter grows by (dx / width, dy / height) / (dx² + dy²) a pixel; the end lies
    // where it reaches 1.
    const double length = dx * dx + dy * dy;
    // In the 200 by 100 example the squared length is 2, so gx is 0.0025 and gy is 0.005. Dividing
    // each by the sum of their squares, 0.00003125, gives the offsets 80 and 160.
    const double gx = dx / width / length;
    const double gy = dy / height / length;
    const double steep = gx * gx + gy * gy;
    line.endX = line.startX + gx / steep;
    line.endY = line.startY + gy / steep;
    return line;
}

// Needs at least one stop. Positions outside the stops take the nearest end's colour, so the ramp
// is extended, not repeated.
std::uint32_t MarkupGradientRamp::ColourAt(double t) const
{
    if (t <= m_stops.front().offset) {
        return PixelOf(m_stops.front().colour);
    }
    if (t >= m_stops.back().offset) {
        return PixelOf(m_stops.back().colour);
    }
    for (size_t i = 1; i < m_stops.size(); ++i) {
        // The first stop strictly beyond t is the right end of the span, so at an inner hard edge
        // t already takes the later colour.
        if (m_stops[i].offset > t && m_stops[i].distance != 0) {
            // The weight of the earlier stop: between offsets 0.2 and 0.6, t = 0.3 gives 0.3 / 0.4
            // = 0.75, so three quarters of the earlier colour.
            const double l = (m_stops[i].offset - t) / m_stops[i].distance;
            const MarkupColor a = m_stops[i - 1].colour;
            const MarkupColor b = m_stops[i].colour;
            const unsigned alphaA = a >> 24;
            const unsigned alphaB = b >> 24;
            const double alpha = l * alphaA + (1 - l) * alphaB;
            if (alphaA == alphaB) {
                auto mix = [l](unsigned from, unsigned to) -> std::uint32_t {
                    return static_cast<std::uint32_t>(l * from + (1 - l) * to);
                };
                return (static_cast<std::uint32_t>(alpha) << 24) | (mix(a & 0xFF, b & 0xFF) << 16) |
                       (mix((a >> 8) & 0xFF, (b >> 8) & 0xFF) << 8) |
                       mix((a >> 16) & 0xFF, (b >> 16) & 0xFF);
            }
            // Where the alpha changes, each colour counts by its alpha (as a browser mixes
            // them, premultiplied): a transparent stop fades the other colour out instead of
            // mixing in its own (white, for the named Transparent).
            auto mix = [l, alphaA, alphaB, alpha](unsigned from, unsigned to) -> std::uint32_t {
                // Both weights can only sum to zero alpha where nothing shows, and dividing by it
                // must be avoided.
                if (alpha <= 0) {
                    return 0;
                }
                // Halfway from opaque black to transparent white, the white counts with weight 0:
                // the channel stays 0 while alpha falls to 127.
                const double value = (l * alphaA * from + (1 - l) * alphaB * to) / alpha;
                return static_cast<std::uint32_t>(std::min(value + 0.5, 255.0));
            };
            return (static_cast<std::uint32_t>(alpha) << 24) | (mix(a & 0xFF, b & 0xFF) << 16) |
                   (mix((a >> 8) & 0xFF, (b >> 8) & 0xFF) << 8) |
                   mix((a >> 16) & 0xFF, (b >> 16) & 0xFF);
        }
    }
    // An ordinary t has already found its span; a NaN, as from a line without length, fails each
    // comparison and ends here.
    return PixelOf(m_stops.back().colour);
}

std::uint32_t MarkupGradientRamp::PixelAt(long long x, long long y) const
{
    const double dx = m_ex - m_sx;
    const double dy = m_ey - m_sy;
    // The projection onto the line, 0 at its start and 1 at its end: on a line from (0, 0) to (10,
    // 0), pixel 2 has its middle at 2.5 and gets 0.25.
    const double t = ((static_cast<double>(x) + 0.5 - m_sx) * dx +
                      (static_cast<double>(y) + 0.5 - m_sy) * dy) /
                     (dx * dx + dy * dy);
    return ColourAt(t) & (m_translucent ? 0xFFFFFFFFu : 0x00FFFFFFu);
}

void MarkupGradientRamp::FillRows(long long left, long long top, int width, int height,
                                  std::uint32_t* firstRow, std::ptrdiff_t rowStep) const
{
    auto row = [firstRow, rowStep](int y) { return firstRow + rowStep * y; };
    // On a vertical line x drops out of the projection, so any x serves and one pixel fills the
    // row. Flat ramps come this way too.
    if (m_sx == m_ex) {
        for (int y = 0; y < height; ++y) {
            std::fill_n(row(y), width, PixelAt(0, top + y));
        }
    } else if (m_sy == m_ey) {
        std::uint32_t* first = row(0);
        for (int x = 0; x < width; ++x) {
            first[x] = PixelAt(left + x, top);
        }
        for (int y = 1; y < height; ++y) {
            // On a horizontal line y drops out instead, so each further row is a copy of the
            // first.
            std::copy_n(first, width, row(y));
        }
    } else {
        for (int y = 0; y < height; ++y) {
            std::uint32_t* line = row(y);
            for (int x = 0; x < width; ++x) {
                line[x] = PixelAt(left + x, top + y);
            }
        }
    }
}
