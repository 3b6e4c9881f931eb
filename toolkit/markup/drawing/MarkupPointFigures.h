// MarkupPointFigures: a device's integer points (a polyline, a polygon, a line) seen as the
// figures of a path, so that the path cutter and the devices draw them like any other path
// without copying them into a path of their own first.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"

#include <cstdint>
#include <vector>

// Integer points as the figures of one path: a start point and lines, closed when asked; the
// bounds are the points' own. The points given are kept (they must outlive this): cut, they
// are read in double, as floats no longer hold a pixel past 2^24.
struct MarkupPointFigures {
    MarkupPointFigures(const MarkupPoint* points, int count, bool closeFigure,
                       const MarkupRect& bounds);
    MarkupPointFigures(const MarkupPointFigures&) = delete;
    MarkupPointFigures& operator=(const MarkupPointFigures&) = delete;
    const MarkupPoint* source;
    int sourceCount;
    bool closed;
    std::vector<MarkupPointF> floats;
    std::vector<std::uint8_t> types;
    MarkupPathFigures figures;
};
