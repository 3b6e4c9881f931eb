// MarkupRoundedArea: the pixels a rounded rectangle covers, row by row, as the markup devices
// fill them: a pixel is covered when its middle lies inside the outline, each rounded corner the
// cubic curve from its start through the corner point whose second control point is its end.
// Radii too long for their side are all scaled down by one factor, so that the outline never
// folds over itself. A rounded frame is the pixels of its outside that its inside does not
// cover, and those the inside covers are the very pixels a fill of the inside covers: frame and
// fill meet without a gap or an overlap, and a thin frame has no gap where its curve runs
// aslant, wherever the curve's pixels fall.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"

#include <vector>

// A rounded rectangle in fractions of a pixel, its radii in the engine's order: clockwise from
// the top of the left side (top left vertical and horizontal, top right horizontal and vertical,
// bottom right vertical and horizontal, bottom left horizontal and vertical). A corner with
// either radius 0 is square.
struct MarkupRoundedShape {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double radii[8] = {};
};

class MarkupRoundedArea {
public:
    explicit MarkupRoundedArea(const MarkupRoundedShape& shape);

    // The columns covered in row y, from *left up to *right (not included); false when the row
    // has none.
    bool Row(long long y, long long* left, long long* right) const;
    // The shape with its radii as they are drawn (scaled down where too long).
    const MarkupRoundedShape& Shape() const noexcept { return m_shape; }

    // The outside of a rounded frame of the rectangle with sides as thick as given (left, top,
    // right, bottom; below 0 counts as 0): each rounded corner's radius grown by half of the
    // side it runs along, so that the middle of the sides keeps the radius; a square corner
    // square.
    static MarkupRoundedShape FrameOutside(const MarkupRect& rect, const int (&sides)[4],
                                           const MarkupCornerRadii& radii);
    // Its inside: the rectangle less the sides, each radius shrunk by half the side it runs
    // along in whole pixels (not below 0), as a border's background is; false when the sides
    // meet or cross.
    static bool FrameInside(const MarkupRect& rect, const int (&sides)[4],
                            const MarkupCornerRadii& radii, MarkupRoundedShape* inside);

    // The pixels of the area within the rectangle, less those the hole covers (none without
    // one), as rectangles that do not overlap: a row's one or two runs, rows alike merged.
    static std::vector<MarkupRect> Rectangles(const MarkupRoundedArea& area,
                                              const MarkupRoundedArea* hole,
                                              const MarkupRect& within);

private:
    MarkupRoundedShape m_shape;
};
