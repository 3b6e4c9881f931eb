// IUTKMarkupDeviceContext: the drawing surface every markup element renders through, in the
// slot order of the device contexts (GDI, GDI+, and the tests' recording device): shapes,
// fills and frames, text and its measure, text colour, fonts and clipping. Elements never call
// the platform's drawing functions themselves. Window-free, so layout also builds natively.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

class CUTKMarkupBrush;
class CUTKMarkupFont;
class CUTKMarkupThickness;

struct MarkupPoint {
    int x = 0;
    int y = 0;
};

// A path point in single precision, as path geometries keep them.
struct MarkupPointF {
    float x = 0;
    float y = 0;
};

// How a path's stroke falls on the pixel grid with GDI+ (its pixel offset modes).
enum class MarkupPixelOffset { Unspecified = -1, Default = 0, Half = 4 };

// What the devices draw of a path: its points with one type byte each (0 starts a figure, 1 a
// line to the point, 3 a point of a cubic Bezier, three in a row; 0x80 added closes the figure
// after the point: GDI+'s point types) and its bounds. The path geometry hands this view out;
// the rounded outlines of the devices are built the same way. The arrays belong to the owner.
struct MarkupPathFigures {
    const MarkupPointF* points = nullptr;
    const std::uint8_t* types = nullptr;
    int count = 0;
    MarkupRect bounds;
    // Unspecified strokes with the half-pixel offset.
    MarkupPixelOffset strokeOffset = MarkupPixelOffset::Unspecified;
};

constexpr std::uint8_t kMarkupPathStart = 0;
constexpr std::uint8_t kMarkupPathLine = 1;
constexpr std::uint8_t kMarkupPathBezier = 3;
constexpr std::uint8_t kMarkupPathTypeMask = 0x07;
constexpr std::uint8_t kMarkupPathCloseFigure = 0x80;

// Eight radii clockwise from the top of the left side: top-left vertical and horizontal,
// top-right horizontal and vertical, bottom-right vertical and horizontal, bottom-left
// horizontal and vertical.
struct MarkupCornerRadii {
    int radii[8] = {};
};

// The window system's device context and clipping region as the devices hand them out; the
// core only passes them back (an HDC and an HRGN on Windows, which the devices cast to).
using MarkupDeviceHandle = void*;
using MarkupRegionHandle = void*;

// What SaveClipRegion answers for a device without a clipping region.
inline MarkupRegionHandle MarkupNoClipRegion() noexcept
{
    return reinterpret_cast<MarkupRegionHandle>(static_cast<std::intptr_t>(-1));
}

class IUTKMarkupDeviceContext {
public:
    virtual ~IUTKMarkupDeviceContext() = default;
    // Moves the origin by the point (in logical units).
    virtual void OffsetViewport(const MarkupPoint& point) = 0;
    virtual void DrawEllipse(const MarkupRect& rect, int thickness, CUTKMarkupBrush* stroke,
                             CUTKMarkupBrush* fill) = 0;
    // A strip per side whose thickness is above 0; nothing without a thickness.
    virtual void DrawFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                           const CUTKMarkupThickness* thickness) = 0;
    virtual void FillRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, int thickness,
                          CUTKMarkupBrush* stroke) = 0;
    virtual void Polyline(const MarkupPoint* points, int count, int thickness,
                          CUTKMarkupBrush* stroke) = 0;
    virtual void Polygon(const MarkupPoint* points, int count, int thickness,
                         CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill) = 0;
    // Filled (fill brush) and stroked (thickness above 0 and a stroke brush); nothing for a
    // path without points.
    virtual void DrawPath(const MarkupPathFigures& path, int thickness, CUTKMarkupBrush* stroke,
                          CUTKMarkupBrush* fill) = 0;
    virtual void FillRoundRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                    const MarkupCornerRadii* radii) = 0;
    // Each side as thick as given; a rounded corner's radius runs along the middle of its
    // sides.
    virtual void DrawRoundFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                const CUTKMarkupThickness* thickness,
                                const MarkupCornerRadii* radii) = 0;
    // All that the outer edge of that rounded frame encloses, filled with the brush: beneath a
    // background over the frame's inside, frame and background show as one shape.
    virtual void FillRoundFrameArea(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                    const CUTKMarkupThickness* thickness,
                                    const MarkupCornerRadii* radii) = 0;
    // A rounded frame of sides all as thick as given and the background inside it, both
    // opaque, drawn as one: nothing of what is below shows between them, and nothing of the
    // background outside the frame.
    virtual void DrawRoundBorder(const MarkupRect& rect, CUTKMarkupBrush* brush, int thickness,
                                 const MarkupCornerRadii* radii,
                                 CUTKMarkupBrush* background) = 0;
    // The characters at the rectangle's top left, not clipped to it.
    virtual void DrawString(const char16_t* text, int count, const MarkupRect& rect) = 0;
    virtual MarkupSize GetTextExtent(const char16_t* text, int count) = 0;
    // Null: black.
    virtual void SetTextBrush(CUTKMarkupBrush* brush) = 0;
    // Null puts back the font found before the first selection.
    virtual void SetFont(CUTKMarkupFont* font) = 0;
    virtual void IntersectClipRect(const MarkupRect& rect) = 0;
    virtual void GetClipBox(MarkupRect* rect) = 0;
    // A copy of the clipping region, MarkupNoClipRegion() without one, null when none could
    // be made.
    virtual MarkupRegionHandle SaveClipRegion() = 0;
    // Null does nothing; MarkupNoClipRegion() removes all clipping; a region is put back and
    // deleted.
    virtual void RestoreClipRegion(MarkupRegionHandle region) = 0;
    virtual MarkupDeviceHandle GetDC() = 0;
    virtual void ReleaseDC(MarkupDeviceHandle dc) = 0;
    // The descent of the selected font (from the text metrics); 0 where a device cannot tell.
    virtual int GetTextDescent() { return 0; }
    // The system's dotted focus rectangle, drawn inverting; nothing on a device without one.
    virtual void DrawFocusRect(const MarkupRect& /*rect*/) {}
};
