// MarkupGradientRamp: a linear gradient brush laid over a rectangle as the GDI device works it
// out pixel by pixel: its stops sorted by offset, its line in pixels from an origin, and the
// pixel at any place, as a DIB pixel 0xAARRGGBB. Rectangles, rounded fills and the strokes of
// gradient outlines share it, so a gradient is one ramp whatever it is drawn in; the GDI+
// device lays its line brush along the same line (PixelLine).
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CUTKMarkupBrush;
class CUTKMarkupLinearGradientBrush;

// A gradient's line in pixels: the colour of the start at (startX, startY), the end's on the
// line across the direction through (endX, endY).
struct MarkupGradientLine {
    double startX = 0, startY = 0, endX = 0, endY = 0;
};

class MarkupGradientRamp {
public:
    // The brush's start and end points are fractions of the box: the gradient is laid out in
    // the box as a unit square and stretched with it, so that on a box that is not square a
    // diagonal's middle colour runs from corner to corner, as a browser's "to bottom right"
    // does. In pixels that is the line from the start whose direction is across those
    // stretched bands, as long as the distance from colour 0 to colour 1 along it.
    static MarkupGradientLine PixelLine(const CUTKMarkupLinearGradientBrush* brush, double left,
                                        double top, double width, double height);

    // The brush's stops and its line, laid over the area, in pixels from (originX, originY).
    MarkupGradientRamp(const CUTKMarkupLinearGradientBrush* brush, const MarkupRect& area,
                       long long originX, long long originY);
    // One colour everywhere, its alpha kept: nothing to draw where it is transparent.
    explicit MarkupGradientRamp(MarkupColor colour);
    // Any brush laid over the area: a gradient as above, but one of a single stop as that
    // stop's colour, a solid brush as its colour; nothing to draw for a gradient without stops
    // or another brush.
    static MarkupGradientRamp Of(CUTKMarkupBrush* brush, const MarkupRect& area,
                                 long long originX, long long originY);

    // Whether there is anything to draw: two stops at least, and a start apart from the end.
    bool Draws() const noexcept { return m_stops.size() >= 2 && !m_empty; }
    // Whether a stop is not opaque: the pixels are then blended over what is below, their
    // alpha not premultiplied; an opaque ramp's pixels have alpha 0, as GDI leaves it.
    bool IsTranslucent() const noexcept { return m_translucent; }
    // Whether it is one colour everywhere, and that colour (0xAABBGGRR).
    bool IsFlat() const noexcept { return m_flat; }
    MarkupColor FlatColour() const noexcept { return m_stops.front().colour; }
    // The pixel whose top-left corner is (x, y) from the origin: the ramp's colour at its
    // middle, (x + 0.5, y + 0.5), where a browser takes it (a hard stop at 0.3 of 200 pixels
    // changes colour at pixel 60).
    std::uint32_t PixelAt(long long x, long long y) const;
    // Rows of width pixels from (left, top): the first row at firstRow, each next one rowStep
    // pixels on (negative for bottom-up rows). A ramp straight down or across is worked out
    // once per row or once for all rows.
    void FillRows(long long left, long long top, int width, int height, std::uint32_t* firstRow,
                  std::ptrdiff_t rowStep) const;

private:
    struct Stop {
        double offset;
        MarkupColor colour;
        double distance;  // to the offset of the stop before
    };
    std::uint32_t ColourAt(double t) const;

    std::vector<Stop> m_stops;
    double m_sx = 0, m_sy = 0, m_ex = 1, m_ey = 1;
    bool m_empty = false;
    bool m_translucent = false;
    bool m_flat = false;
};
