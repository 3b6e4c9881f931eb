// MarkupLineStroke: the area a wide pen covers along figures of lines, as the markup strokes
// them: flat ends at the first and last points of an open figure, and at each corner the
// mitre, cut square where it would reach further than ten times the pen's width. Worked out as
// a closed convex figure per segment and per corner, all turning the same way, and as the runs
// of pixels their union covers, each pixel once: a device's own fill of such small pieces
// (GDI under Wine keeps a path's points in whole pixels) parts them where they meet.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"

#include <cstdint>
#include <vector>

class MarkupLineStroke {
public:
    // The figures must be lines only (curves flattened first); a pen width above 0.
    MarkupLineStroke(const MarkupPathFigures& figures, int thickness);
    MarkupLineStroke(const MarkupLineStroke&) = delete;
    MarkupLineStroke& operator=(const MarkupLineStroke&) = delete;

    // Valid while this object lives; no figures where the lines have no length.
    const MarkupPathFigures& Figures() const noexcept { return m_figures; }

    // The pixels of the box the area covers, each where its sample point (the pixel's corner
    // moved by the offset across and down: 0 or a half) lies inside: runs one row high, in
    // order of rows and, within a row, from the left, none touching another.
    std::vector<MarkupRect> Runs(const MarkupRect& box, double offset) const;

    // How far a mitre may reach, as a ratio to the pen's width (GDI's and GDI+'s default).
    static constexpr double kMiterLimit = 10;

private:
    void AddFigure(const std::vector<MarkupPointF>& points, bool closed, double half);
    void AddPiece(const double (&xs)[4], const double (&ys)[4], int count);

    std::vector<MarkupPointF> m_points;
    std::vector<std::uint8_t> m_types;
    MarkupPathFigures m_figures;
};
