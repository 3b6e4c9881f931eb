// The GDI+ markup device: each shape is drawn on a surface (the render's memory bitmap, or a
// graphics object made on the device for it) with brushes, pens and a path made for it.
#include "toolkit/markup/devices/CUTKMarkupGdiPlusDeviceContext.h"

#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusScratch.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusSurface.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/drawing/MarkupEllipseStroke.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Loader = CUTKMarkupGdiPlusLoader;
using Surface = CUTKMarkupGdiPlusSurface;
using BrushPtr = Surface::BrushPtr;
using PenPtr = Surface::PenPtr;
using PathPtr = Surface::PathPtr;

// A width or height of a rectangle that may span more than the 32-bit range.
int Extent(int from, int to)
{
    // The subtraction is done in 64 bits because it can overflow an int: from -2147483648 to
    // 2147483647 is 4294967295, which is cut to 2147483647. A reversed pair gives 0.
    const long long extent = static_cast<long long>(to) - from;
    return extent > 2147483647LL ? 2147483647 : extent < 0 ? 0 : static_cast<int>(extent);
}

MarkupRect BoundsOf(const MarkupPoint* points, int count)
{
    // Reads the first point unconditionally, so count must be at least 1; the callers turn away
    // fewer than two points first. Right and bottom are the greatest coordinates themselves, not
    // one past them, so a horizontal line has bounds of no height.
    MarkupRect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        bounds.left = std::min(bounds.left, points[i].x);
        bounds.top = std::min(bounds.top, points[i].y);
        bounds.right = std::max(bounds.right, points[i].x);
        bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    return bounds;
}

std::vector<gdip::Point> ToGdipPoints(const MarkupPoint* points, int count)
{
    std::vector<gdip::Point> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[static_cast<size_t>(i)] = gdip::Point{points[i].x, points[i].y};
    }
    return out;
}

// What a shape is drawn from, for the surface's kept pixels: the operation, its arguments and
// its brushes.
using ShapeKey = CUTKMarkupGdiPlusShapeCache::Key;
// The operation opens each key, so that two shapes with the same numbers do not match: an ellipse
// and a fill over one rectangle give different pixels.
enum ShapeOperation {
    shapeEllipse = 1,
    shapeFill,
    shapeFrame,
    shapeLine,
    shapePolyline,
    shapePolygon,
    shapePath
};

// The brushes as the shape's GDI+ brush and pen are made over the bounds.
ShapeKey& AddBrushes(ShapeKey& key, const MarkupRect& bounds, CUTKMarkupBrush* stroke,
                     CUTKMarkupBrush* fill)
{
    // The bounds go in with each brush because MakeBrush is given them too. They must be the same
    // ones the drawing method passes there, or a key would stand for pixels made differently.
    Surface::AddBrushToKey(stroke, bounds, &key);
    Surface::AddBrushToKey(fill, bounds, &key);
    return key;
}

ShapeKey EllipseKey(const MarkupRect& rect, int thickness, CUTKMarkupBrush* stroke,
                    CUTKMarkupBrush* fill)
{
    ShapeKey key(shapeEllipse);
    // The thickness is the one left after DrawEllipse has set it to 0 for a missing stroke, so an
    // ellipse without a stroke has one key whatever thickness was asked.
    key.Add(rect).Add(thickness);
    return AddBrushes(key, rect, stroke, fill);
}

ShapeKey FillKey(const MarkupRect& rect, CUTKMarkupBrush* brush)
{
    ShapeKey key(shapeFill);
    key.Add(rect);
    return AddBrushes(key, rect, nullptr, brush);
}

ShapeKey FrameKey(const MarkupRect& rect, CUTKMarkupBrush* brush,
                  const CUTKMarkupThickness& thickness)
{
    ShapeKey key(shapeFrame);
    key.Add(rect)
        .Add(thickness.GetLeft())
        .Add(thickness.GetTop())
        .Add(thickness.GetRight())
        .Add(thickness.GetBottom());
    return AddBrushes(key, rect, nullptr, brush);
}

ShapeKey LineKey(int x1, int y1, int x2, int y2, int thickness, CUTKMarkupBrush* stroke,
                 const MarkupRect& bounds)
{
    ShapeKey key(shapeLine);
    key.Add(x1).Add(y1).Add(x2).Add(y2).Add(thickness);
    return AddBrushes(key, bounds, stroke, nullptr);
}

ShapeKey PointsKey(ShapeOperation operation, const MarkupPoint* points, int count, int thickness,
                   CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill, const MarkupRect& bounds)
{
    ShapeKey key(operation);
    // The count goes ahead of the points, so the key says where the coordinates end and the
    // brushes begin.
    key.Add(thickness).Add(count);
    for (int i = 0; i < count; ++i) {
        key.Add(points[i].x).Add(points[i].y);
    }
    return AddBrushes(key, bounds, stroke, fill);
}

ShapeKey PathKey(const MarkupPathFigures& path, int thickness, CUTKMarkupBrush* stroke,
                 CUTKMarkupBrush* fill)
{
    ShapeKey key(shapePath);
    // The stroke offset is part of the key since it moves the pen against the pixel grid: the same
    // points with another offset give other pixels. The bounds are the path's own, taken as given
    // and not worked out from its points.
    key.Add(thickness).Add(path.count).Add(path.bounds).Add(static_cast<int>(path.strokeOffset));
    for (int i = 0; i < path.count; ++i) {
        // The type decides whether a point starts a figure, ends a line or bends a curve, so equal
        // coordinates with other types are another shape.
        key.Add(path.points[i].x).Add(path.points[i].y).Add(static_cast<int>(path.types[i]));
    }
    return AddBrushes(key, path.bounds, stroke, fill);
}

// A rectangle grown by the amount on every side, within the 32-bit range.
MarkupRect Grown(const MarkupRect& rect, long long by)
{
    // Both ends are cut to the same magnitude. The amount is a long long, so the sums are made in
    // 64 bits before the cut: a right edge of 2147483647 grown by 1 stays 2147483647 instead of
    // wrapping round to a negative one.
    auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -2147483647LL, 2147483647LL));
    };
    return MarkupRect{clamp(rect.left - by), clamp(rect.top - by), clamp(rect.right + by),
                      clamp(rect.bottom + by)};
}

}  // namespace

CUTKMarkupGdiPlusDeviceContext::CUTKMarkupGdiPlusDeviceContext(HDC dc, HDC attributeDC)
    : CUTKMarkupDeviceContext(dc, attributeDC)
{
}

CUTKMarkupGdiPlusDeviceContext::~CUTKMarkupGdiPlusDeviceContext()
{
    // The pointer is null where no scratch was asked for or none could be had, and Keep is called
    // in that case as well.
    CUTKMarkupGdiPlusScratch::Keep(std::move(m_pScratch));
}

CUTKMarkupGdiPlusScratch* CUTKMarkupGdiPlusDeviceContext::GetScratch()
{
    // The question is put once for each device and a refusal is remembered like a success, so
    // later shapes get null without trying again. Bind is reached only when both device contexts
    // qualify, and Take only after Bind has succeeded.
    if (!m_scratchAsked) {
        m_scratchAsked = true;
        if (Surface::CanUseScratch(GetDrawDC(), GetAttributeDC()) &&
            CUTKMarkupGdiPlusScratch::Bind()) {
            m_pScratch = CUTKMarkupGdiPlusScratch::Take();
        }
    }
    return m_pScratch.get();
}

bool CUTKMarkupGdiPlusDeviceContext::IsOpaqueForGdi(CUTKMarkupBrush* brush)
{
    // A missing brush counts as opaque, which sends the call to the GDI device instead of making a
    // surface for it.
    if (brush == nullptr) {
        return true;
    }
    auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush);
    if (solid == nullptr) {
        return false;
    }
    // A solid brush whose colour was not set counts as opaque. Otherwise the top byte, the alpha,
    // decides: 0xFF336699 goes to GDI, while 0x80336699 has to be blended and stays with GDI+.
    return solid->GetValue(CUTKMarkupSolidColorBrush::s_colorProperty) == nullptr ||
           (solid->GetColor() >> 24) == 0xFF;
}

// The path filled and stroked on the surface; a path that reaches far outside the visible part
// is first cut to it (GDI+ would trace all of it).
void CUTKMarkupGdiPlusDeviceContext::DrawFigures(Surface& surface, const MarkupPathFigures& path,
                                                 int thickness, CUTKMarkupBrush* stroke,
                                                 CUTKMarkupBrush* fill, int fillOffset,
                                                 int strokeOffset)
{
    // Both a positive thickness and a brush make a stroke. Without one the area to cut to is asked
    // for with thickness 0, as no pen reaches beyond the outline.
    const bool stroked = thickness > 0 && stroke != nullptr;
    MarkupPathClip::CutAndDraw(path, GetCutArea(stroked ? thickness : 0), fill != nullptr, stroked,
                               WholeFiguresOn(surface, thickness, stroke, fill, fillOffset,
                                              strokeOffset));
}

void CUTKMarkupGdiPlusDeviceContext::DrawShape(Surface& surface,
                                               const MarkupPointFigures& shape, int thickness,
                                               CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill,
                                               int fillOffset, int strokeOffset)
{
    // The same steps as in DrawFigures, for a shape given as bare points. The line, polyline and
    // polygon methods come here only when their points do not fit the cut area.
    const bool stroked = thickness > 0 && stroke != nullptr;
    MarkupPathClip::CutAndDraw(shape, GetCutArea(stroked ? thickness : 0), fill != nullptr,
                               stroked,
                               WholeFiguresOn(surface, thickness, stroke, fill, fillOffset,
                                              strokeOffset));
}

MarkupPathClip::DrawFn CUTKMarkupGdiPlusDeviceContext::WholeFiguresOn(
    Surface& surface, int thickness, CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill,
    int fillOffset, int strokeOffset)
{
    // The callback holds the surface by reference and the brushes as plain pointers, so it must
    // not be kept beyond the drawing call that made it.
    return [this, &surface, thickness, stroke, fill, fillOffset,
            strokeOffset](const MarkupPathFigures& figures, bool filling, bool stroking) {
        // The two flags let the cutter hand over figures meant for the fill alone or the stroke
        // alone. With stroking false the thickness becomes 0 and the stroke null, so
        // DrawWholeFigures leaves that half out.
        DrawWholeFigures(surface, figures, stroking ? thickness : 0, stroking ? stroke : nullptr,
                         filling ? fill : nullptr, fillOffset, strokeOffset);
    };
}

void CUTKMarkupGdiPlusDeviceContext::DrawWholeFigures(Surface& surface,
                                                      const MarkupPathFigures& path,
                                                      int thickness, CUTKMarkupBrush* stroke,
                                                      CUTKMarkupBrush* fill, int fillOffset,
                                                      int strokeOffset)
{
    const bool stroked = thickness > 0 && stroke != nullptr;
    // One GDI+ path serves the fill and, where there are no curves, the stroke as well. If it
    // cannot be made, neither is drawn.
    const PathPtr gdipPath = Surface::MakePath(path);
    if (gdipPath == nullptr) {
        return;
    }
    if (fill != nullptr) {
        // The offset is set before each of the two halves because they may differ: a polygon with
        // an odd pen is filled at the half offset and stroked at the default one.
        surface.SetPixelOffset(fillOffset);
        if (BrushPtr brush = surface.MakeBrush(fill, path.bounds)) {
            Loader::Get<gdip::FillPathFn>(Loader::entryFillPath)(surface.Get(), brush.get(),
                                                                 gdipPath.get());
        }
        // Committed after the fill and before the pen is made, as in DrawEllipse and Polygon, even
        // when no brush could be made.
        surface.Commit();
    }
    if (stroked) {
        // Curves are stroked as the lines they flatten to: GDI+ under Wine strokes an S-shaped
        // cubic with a wide pen as its chord.
        MarkupPathClip flat;
        // Stays null for a path of straight lines, and also when the flattened path cannot be
        // made; the pen then follows the original path.
        PathPtr flatPath;
        if (MarkupPathClip::HasCurves(path)) {
            flat.Flatten(path);
            flatPath = Surface::MakePath(flat.Figures());
        }
        surface.SetPixelOffset(strokeOffset);
        if (PenPtr pen = surface.MakePen(thickness, stroke, path.bounds)) {
            Loader::Get<gdip::DrawPathFn>(Loader::entryDrawPath)(
                surface.Get(), pen.get(), flatPath != nullptr ? flatPath.get() : gdipPath.get());
        }
    }
}

void CUTKMarkupGdiPlusDeviceContext::DrawEllipse(const MarkupRect& rect, int thickness,
                                                 CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    // Done before the key and the inset are worked out: without a stroke the ellipse fills the
    // whole rectangle instead of being drawn in by half a pen that is not there.
    if (stroke == nullptr) {
        thickness = 0;
    }
    // The stroke lies inside the rectangle, so one pixel more on each side is enough for the
    // smoothed edge. The list names the GDI+ entries used further down, including the path ones
    // that DrawFigures needs.
    Surface surface(GetDrawDC(), GetAttributeDC(), GetScratch(),
                    Grown(rect, 1),
                    {MARKUP_GDIP_PEN_ENTRIES, Loader::entryFillEllipse, Loader::entryCreatePath2,
                     Loader::entryDeletePath, Loader::entryFillPath, Loader::entryDrawPath});
    // Where no surface can be had, the GDI device draws the shape with the same arguments. The
    // other surface methods fall back in the same way.
    if (!surface) {
        CUTKMarkupDeviceContext::DrawEllipse(rect, thickness, stroke, fill);
        return;
    }
    // Visibility is tested first, so no key is built for a shape that would not be seen. A
    // successful replay stands for the whole drawing, fill and stroke together.
    if (!surface.IsVisible() || surface.Replay(EllipseKey(rect, thickness, stroke, fill))) {
        return;
    }
    // The outline is drawn in by half the pen so that the pen's outer edge meets the rectangle.
    // From 10 to 30 with thickness 4, x is 12 and the width 16; the pen, 2 to each side of that
    // line, covers 10 to 30.
    const float half = static_cast<float>(thickness) / 2;
    const float x = static_cast<float>(rect.left) + half;
    const float y = static_cast<float>(rect.top) + half;
    // The difference is taken in double because right minus left can overflow an int for a very
    // wide rectangle.
    const float width = static_cast<float>(static_cast<double>(rect.right) - rect.left - thickness);
    const float height =
        static_cast<float>(static_cast<double>(rect.bottom) - rect.top - thickness);
    if (fill != nullptr) {
        if (BrushPtr brush = surface.MakeBrush(fill, rect)) {
            Loader::Get<gdip::FillEllipseFn>(Loader::entryFillEllipse)(surface.Get(), brush.get(),
                                                                       x, y, width, height);
        }
        // The fill must come before the stroke, which covers its edge: the filled ellipse reaches
        // only to the middle of the pen.
        surface.Commit();
    }
    // GDI+ under Wine strokes an ellipse a few pixels wide with a straight bar where its
    // figure starts and ends, and a flattened one too once the pen's inside edge folds over
    // at the ellipse's tight ends: a thin pen runs along the lines the ellipse flattens to, as
    // a path's curves do, a wider one's area is filled.
    if (thickness > kThinPen) {
        const MarkupEllipseStroke area(rect, thickness);
        // The pen's area is handed over as a shape to fill: the stroke brush takes the fill's
        // place, with no thickness and no stroke. The half offset is the one that fills use.
        DrawFigures(surface, area.Figures(), 0, nullptr, stroke, gdip::kPixelOffsetHalf,
                    gdip::kPixelOffsetHalf);
    } else if (thickness > 0) {
        EllipseOutline outline;
        MakeEllipseOutline(rect, thickness, &outline);
        // No fill is passed, because the inside has already been filled above.
        DrawFigures(surface, outline.figures, thickness, stroke, nullptr, gdip::kPixelOffsetHalf,
                    gdip::kPixelOffsetHalf);
    }
}

void CUTKMarkupGdiPlusDeviceContext::FillRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush)
{
    // An opaque colour needs no blending, so plain GDI gives the result without a surface.
    if (IsOpaqueForGdi(brush)) {
        CUTKMarkupDeviceContext::FillRectangle(rect, brush);
        return;
    }
    // The rectangle is not grown here: its edges lie on whole pixels and are drawn unsmoothed, so
    // nothing falls outside it.
    Surface surface(GetDrawDC(), GetAttributeDC(), GetScratch(), rect,
                    {MARKUP_GDIP_BRUSH_ENTRIES, Loader::entryFillRectangleI});
    if (!surface) {
        CUTKMarkupDeviceContext::FillRectangle(rect, brush);
        return;
    }
    if (!surface.IsVisible() || surface.Replay(FillKey(rect, brush))) {
        return;
    }
    surface.SetSmoothing(gdip::kSmoothingHighSpeed);
    if (BrushPtr made = surface.MakeBrush(brush, rect)) {
        // GDI+ takes a width and a height where GDI takes the far edges, hence the extents.
        Loader::Get<gdip::FillRectangleIFn>(Loader::entryFillRectangleI)(
            surface.Get(), made.get(), rect.left, rect.top, Extent(rect.left, rect.right),
            Extent(rect.top, rect.bottom));
    }
}

void CUTKMarkupGdiPlusDeviceContext::DrawFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                               const CUTKMarkupThickness* thickness)
{
    // Has to come first, since the key and the strips below dereference the thickness.
    if (thickness == nullptr) {
        return;
    }
    if (IsOpaqueForGdi(brush)) {
        CUTKMarkupDeviceContext::DrawFrame(rect, brush, thickness);
        return;
    }
    Surface surface(GetDrawDC(), GetAttributeDC(), GetScratch(), rect,
                    {MARKUP_GDIP_BRUSH_ENTRIES, Loader::entryFillRectangleI});
    if (!surface) {
        CUTKMarkupDeviceContext::DrawFrame(rect, brush, thickness);
        return;
    }
    if (!surface.IsVisible() || surface.Replay(FrameKey(rect, brush, *thickness))) {
        return;
    }
    surface.SetSmoothing(gdip::kSmoothingHighSpeed);
    // One brush is made over the whole frame and used for each strip, so a brush that varies over
    // its bounds runs on from one side to the next instead of starting afresh.
    BrushPtr made = surface.MakeBrush(brush, rect);
    if (made == nullptr) {
        return;
    }
    MarkupRect strips[4];
    MakeFrameStrips(rect, *thickness, strips);
    for (const MarkupRect& strip : strips) {
        // A side without thickness gives an empty strip, which is passed over.
        if (strip.left < strip.right && strip.top < strip.bottom) {
            Loader::Get<gdip::FillRectangleIFn>(Loader::entryFillRectangleI)(
                surface.Get(), made.get(), strip.left, strip.top, Extent(strip.left, strip.right),
                Extent(strip.top, strip.bottom));
        }
    }
}

void CUTKMarkupGdiPlusDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int thickness,
                                              CUTKMarkupBrush* stroke)
{
    // The ends may come in either order, so the smaller and larger coordinates are sorted out
    // here. The brush is made over these bounds, while the surface gets them grown by what the pen
    // reaches beyond the ends.
    const MarkupRect bounds{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    Surface surface(GetDrawDC(), GetAttributeDC(), GetScratch(),
                    Grown(bounds, MarkupPathClip::PenReach(thickness)),
                    {MARKUP_GDIP_PEN_ENTRIES, Loader::entryDrawLineI, Loader::entryCreatePath2,
                     Loader::entryDeletePath, Loader::entryFillPath, Loader::entryDrawPath});
    if (!surface) {
        CUTKMarkupDeviceContext::DrawLine(x1, y1, x2, y2, thickness, stroke);
        return;
    }
    if (!surface.IsVisible() ||
        surface.Replay(LineKey(x1, y1, x2, y2, thickness, stroke, bounds))) {
        return;
    }
    // A level or upright line has its edges along the pixel grid and stays crisp unsmoothed; a
    // slanted one would show steps.
    surface.SetSmoothing(x1 == x2 || y1 == y2 ? gdip::kSmoothingHighSpeed
                                              : gdip::kSmoothingHighQuality);
    // At the default offset whole coordinates are pixel centres, at the half offset pixel edges. A
    // level line at y 10 thus covers whole rows either way: 9 to 11 with thickness 3 at the
    // default, 9 and 10 with thickness 2 at the half. The other offset would spread the pen's
    // edges over half pixels.
    const int offset = thickness % 2 == 0 ? gdip::kPixelOffsetHalf : gdip::kPixelOffsetDefault;
    const MarkupPoint ends[2] = {{x1, y1}, {x2, y2}};
    // False leaves the figure open; Polygon passes true to close its outline.
    const MarkupPointFigures line(ends, 2, false, bounds);
    // A line reaching too far outside the visible part goes through the cutter as a path. One that
    // fits takes the direct call below, which needs no path.
    if (!MarkupPathClip::Fits(line, GetCutArea(thickness))) {
        DrawShape(surface, line, thickness, stroke, nullptr, offset, offset);
        return;
    }
    surface.SetPixelOffset(offset);
    if (PenPtr pen = surface.MakePen(thickness, stroke, bounds)) {
        Loader::Get<gdip::DrawLineIFn>(Loader::entryDrawLineI)(surface.Get(), pen.get(), x1, y1, x2,
                                                               y2);
    }
}

void CUTKMarkupGdiPlusDeviceContext::Polyline(const MarkupPoint* points, int count, int thickness,
                                              CUTKMarkupBrush* stroke)
{
    // The count is tested before the bounds are taken, as BoundsOf reads the first point. Nothing
    // but a stroke is drawn here, so without a pen there is no work.
    if (thickness <= 0 || stroke == nullptr || points == nullptr || count < 2) {
        return;
    }
    const MarkupRect bounds = BoundsOf(points, count);
    Surface surface(GetDrawDC(), GetAttributeDC(), GetScratch(),
                    Grown(bounds, MarkupPathClip::PenReach(thickness)),
                    {MARKUP_GDIP_PEN_ENTRIES, Loader::entryDrawLinesI, Loader::entryCreatePath2,
                     Loader::entryDeletePath, Loader::entryFillPath, Loader::entryDrawPath});
    if (!surface) {
        CUTKMarkupDeviceContext::Polyline(points, count, thickness, stroke);
        return;
    }
    if (!surface.IsVisible() ||
        surface.Replay(PointsKey(shapePolyline, points, count, thickness, stroke, nullptr,
                                 bounds))) {
        return;
    }
    // Chosen by an odd or even thickness as in DrawLine, though the segments here may run in any
    // direction.
    const int offset = thickness % 2 == 0 ? gdip::kPixelOffsetHalf : gdip::kPixelOffsetDefault;
    const MarkupPointFigures line(points, count, false, bounds);
    if (!MarkupPathClip::Fits(line, GetCutArea(thickness))) {
        DrawShape(surface, line, thickness, stroke, nullptr, offset, offset);
        return;
    }
    surface.SetPixelOffset(offset);
    if (PenPtr pen = surface.MakePen(thickness, stroke, bounds)) {
        // Converted only once there is a pen, so a failed one costs no copy.
        const std::vector<gdip::Point> gdipPoints = ToGdipPoints(points, count);
        Loader::Get<gdip::DrawLinesIFn>(Loader::entryDrawLinesI)(surface.Get(), pen.get(),
                                                                 gdipPoints.data(), count);
    }
}

void CUTKMarkupGdiPlusDeviceContext::Polygon(const MarkupPoint* points, int count, int thickness,
                                             CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    // Two points are accepted: they enclose no area, but the closed outline can still be stroked.
    if (points == nullptr || count < 2) {
        return;
    }
    // Settled before the key is built, so polygons without a stroke share a key whatever thickness
    // was asked. It also lets the test before the stroke below look at the thickness alone.
    if (stroke == nullptr) {
        thickness = 0;
    }
    const MarkupRect bounds = BoundsOf(points, count);
    Surface surface(GetDrawDC(), GetAttributeDC(), GetScratch(),
                    Grown(bounds, MarkupPathClip::PenReach(thickness)),
                    {MARKUP_GDIP_PEN_ENTRIES, Loader::entryFillPolygonI, Loader::entryDrawPolygonI,
                     Loader::entryCreatePath2, Loader::entryDeletePath, Loader::entryFillPath,
                     Loader::entryDrawPath});
    if (!surface) {
        CUTKMarkupDeviceContext::Polygon(points, count, thickness, stroke, fill);
        return;
    }
    if (!surface.IsVisible() ||
        surface.Replay(PointsKey(shapePolygon, points, count, thickness, stroke, fill, bounds))) {
        return;
    }
    // Used for the pen only; the fill keeps the half offset whatever the thickness. With thickness
    // 0 this is the half offset too, and goes unused.
    const int strokeOffset =
        thickness % 2 == 0 ? gdip::kPixelOffsetHalf : gdip::kPixelOffsetDefault;
    const MarkupPointFigures outline(points, count, true, bounds);
    if (!MarkupPathClip::Fits(outline, GetCutArea(thickness))) {
        DrawShape(surface, outline, thickness, stroke, fill, gdip::kPixelOffsetHalf,
                    strokeOffset);
        return;
    }
    const std::vector<gdip::Point> gdipPoints = ToGdipPoints(points, count);
    if (fill != nullptr) {
        // At the half offset whole coordinates are pixel edges, so a square from 0 to 10 fills
        // exactly the pixels 0 to 9.
        surface.SetPixelOffset(gdip::kPixelOffsetHalf);
        if (BrushPtr brush = surface.MakeBrush(fill, bounds)) {
            // In alternate mode a part that the outline encloses twice, such as the middle of a
            // five-pointed star drawn in one stroke, stays unfilled.
            Loader::Get<gdip::FillPolygonIFn>(Loader::entryFillPolygonI)(
                surface.Get(), brush.get(), gdipPoints.data(), count, gdip::kFillModeAlternate);
        }
        surface.Commit();
    }
    if (thickness > 0) {
        surface.SetPixelOffset(strokeOffset);
        if (PenPtr pen = surface.MakePen(thickness, stroke, bounds)) {
            Loader::Get<gdip::DrawPolygonIFn>(Loader::entryDrawPolygonI)(surface.Get(), pen.get(),
                                                                         gdipPoints.data(), count);
        }
    }
}

void CUTKMarkupGdiPlusDeviceContext::DrawPath(const MarkupPathFigures& path, int thickness,
                                              CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    // An empty path, or one lacking its points or types, is dropped before the key and the cutter
    // read those arrays.
    if (path.count <= 0 || path.points == nullptr || path.types == nullptr) {
        return;
    }
    const bool stroked = thickness > 0 && stroke != nullptr;
    // Without a stroke one pixel is added for the smoothed edge of the fill; with one, the reach
    // of the pen.
    Surface surface(GetDrawDC(), GetAttributeDC(), GetScratch(),
                    Grown(path.bounds, stroked ? MarkupPathClip::PenReach(thickness) : 1),
                    {MARKUP_GDIP_PEN_ENTRIES, Loader::entryCreatePath2, Loader::entryDeletePath,
                     Loader::entryFillPath, Loader::entryDrawPath});
    if (!surface) {
        CUTKMarkupDeviceContext::DrawPath(path, thickness, stroke, fill);
        return;
    }
    if (!surface.IsVisible() || surface.Replay(PathKey(path, thickness, stroke, fill))) {
        return;
    }
    // The path brings its own stroke offset, so here it does not follow from an odd or even
    // thickness as for lines and polygons. The fill keeps the half offset.
    DrawFigures(surface, path, thickness, stroke, fill, gdip::kPixelOffsetHalf,
                path.strokeOffset == MarkupPixelOffset::Default ? gdip::kPixelOffsetDefault
                                                                : gdip::kPixelOffsetHalf);
}

void CUTKMarkupGdiPlusDeviceContext::FillRoundRectangle(const MarkupRect& rect,
                                                        CUTKMarkupBrush* brush,
                                                        const MarkupCornerRadii* radii)
{
    // Rounded shapes go straight to the GDI device whatever the brush, with no surface, key or
    // test for opacity.
    CUTKMarkupDeviceContext::FillRoundRectangle(rect, brush, radii);
}

void CUTKMarkupGdiPlusDeviceContext::DrawRoundFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                                    const CUTKMarkupThickness* thickness,
                                                    const MarkupCornerRadii* radii)
{
    // Handed on as in FillRoundRectangle, with the thickness and radii passed unread.
    CUTKMarkupDeviceContext::DrawRoundFrame(rect, brush, thickness, radii);
}
