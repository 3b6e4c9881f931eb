// CUTKMarkupPathGeometry: a figure list as the "Data" of a path element and as what the device
// contexts draw: single-precision points, one GDI+ path point type per point, and whole-pixel
// bounds. Made from path text by CUTKMarkupPathBuilder; shared by reference like any value.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"
#include "toolkit/markup/object/CUTKMarkupObject.h"

#include <cstdint>
#include <vector>

class CUTKMarkupPathGeometry : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    // Point types (GDI+'s PathPointType): a figure's start, a line to the point, one of three
    // Bezier points; the close mark ends the figure after its point.
    enum PointType : std::uint8_t {
        kStartPoint = kMarkupPathStart,
        kLinePoint = kMarkupPathLine,
        kBezierPoint = kMarkupPathBezier,
        kTypeMask = kMarkupPathTypeMask,
        kCloseFigure = kMarkupPathCloseFigure,
    };

    CUTKMarkupPathGeometry() = default;
    // Copies count points and types; the bounds are computed.
    CUTKMarkupPathGeometry(const MarkupPointF* points, const std::uint8_t* types, int count);

    const MarkupPointF* GetPoints() const noexcept { return m_points.data(); }
    const std::uint8_t* GetTypes() const noexcept { return m_types.data(); }
    int GetCount() const noexcept { return static_cast<int>(m_points.size()); }
    // Left and top floored, right and bottom raised to whole pixels; (0, 0, 0, 0) without
    // points.
    const MarkupRect& GetBounds() const noexcept { return m_bounds; }
    // What the devices draw: a view of the points, valid while the geometry lives. A path's
    // own geometry leaves the stroke's pixel offset to the device.
    MarkupPathFigures GetFigures() const noexcept;

    // A new geometry (one reference) whose points fill (0, 0, width, height): each axis is
    // scaled from the bounds to the size. An axis whose bounds have no extent cannot be
    // scaled and keeps its coordinates.
    CUTKMarkupPathGeometry* StretchedCopy(int width, int height) const;

    // Path text gives a geometry; a text that breaks the rules gives null, or raises the
    // position error when a builder drives the conversion.
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    void ComputeBounds() noexcept;

    std::vector<MarkupPointF> m_points;
    std::vector<std::uint8_t> m_types;
    MarkupRect m_bounds;
};
