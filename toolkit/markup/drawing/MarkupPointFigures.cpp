// MarkupPointFigures: the integer points laid out as a path's figures, each point once as a
// float for the devices (the cutter reads the integers themselves), typed start, then lines,
// the last one closing the figure when asked.
#include "toolkit/markup/drawing/MarkupPointFigures.h"

#include <cstddef>

MarkupPointFigures::MarkupPointFigures(const MarkupPoint* points, int count, bool closeFigure,
                                       const MarkupRect& bounds)
    : source(points), sourceCount(count), closed(closeFigure)
{
    if (count > 0) {
        floats.reserve(static_cast<std::size_t>(count));
        types.reserve(static_cast<std::size_t>(count));
    }
    for (int i = 0; i < count; ++i) {
        floats.push_back(
            MarkupPointF{static_cast<float>(points[i].x), static_cast<float>(points[i].y)});
        types.push_back(i == 0 ? kMarkupPathStart : kMarkupPathLine);
    }
    if (closeFigure && !types.empty()) {
        types.back() = static_cast<std::uint8_t>(types.back() | kMarkupPathCloseFigure);
    }
    figures.points = floats.data();
    figures.types = types.data();
    figures.count = count;
    figures.bounds = bounds;
}
