// MarkupEllipseStroke: the area a pen covers outlining an ellipse from inside its rectangle,
// worked out as the figures of a path to fill: every point within half the pen's width of the
// ellipse its middle runs along. Its outside edge is the ellipse grown by that half, direction
// by direction; its inside edge (where a hole is left at all) the points whose every direction
// keeps that distance: where a wide pen's inside edge would fold over itself at the ellipse's
// tight ends, the hole is what is left of it, and an ellipse as thin as a line (or a point)
// is a rounded bar (or a disc).
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"

#include <cstdint>
#include <vector>

class MarkupEllipseStroke {
public:
    // The ellipse of the rectangle, outlined by a pen of the thickness (above 0) lying within it.
    MarkupEllipseStroke(const MarkupRect& rect, int thickness);
    MarkupEllipseStroke(const MarkupEllipseStroke&) = delete;
    MarkupEllipseStroke& operator=(const MarkupEllipseStroke&) = delete;

    // One closed figure of lines around the outside, and another around the hole when there is
    // one: filled by the alternate rule, the pen's area. Valid while this object lives.
    const MarkupPathFigures& Figures() const noexcept { return m_figures; }
    bool HasHole() const noexcept { return m_hasHole; }

private:
    std::vector<MarkupPointF> m_points;
    std::vector<std::uint8_t> m_types;
    MarkupPathFigures m_figures;
    bool m_hasHole = false;
};
