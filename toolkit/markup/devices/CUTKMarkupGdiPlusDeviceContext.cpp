// The GDI+ markup device: each operation makes a graphics object for the device, its brushes,
// pens and path, draws, and deletes them all again.
#include "toolkit/markup/devices/CUTKMarkupGdiPlusDeviceContext.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/drawing/CUTKMarkupGradientStop.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/object/CUTKMarkupPoint.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

namespace {

using Loader = CUTKMarkupGdiPlusLoader;

// The entry points every brush and pen may need.
#define MARKUP_GDIP_BRUSH_ENTRIES                                                          \
    Loader::entryCreateSolidFill, Loader::entryCreateLineBrush,                            \
        Loader::entrySetLinePresetBlend, Loader::entryDeleteBrush
#define MARKUP_GDIP_PEN_ENTRIES                                                            \
    MARKUP_GDIP_BRUSH_ENTRIES, Loader::entryCreatePen1, Loader::entryCreatePen2,           \
        Loader::entryDeletePen

// 0xAABBGGRR to GDI+'s 0xAARRGGBB.
gdip::ARGB ToArgb(MarkupColor colour)
{
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

// The graphics object of one operation, set to pixels, high quality and the half-pixel
// offset. Empty when GDI+ cannot draw on the device or an entry point the operation may call
// is missing.
class Graphics {
public:
    Graphics(HDC dc, HDC attributeDC, std::initializer_list<Loader::Entry> entries)
    {
        const bool sameDevice = attributeDC == nullptr || attributeDC == dc;
        const Loader::Entry create =
            sameDevice ? Loader::entryCreateFromHDC : Loader::entryCreateFromHDC2;
        if (!Loader::Bind({create, Loader::entrySetPageUnit, Loader::entrySetSmoothingMode,
                           Loader::entrySetPixelOffsetMode, Loader::entryDeleteGraphics}) ||
            !Loader::Bind(entries)) {
            return;
        }
        gdip::Graphics* graphics = nullptr;
        const gdip::Status status =
            sameDevice ? Loader::Get<gdip::CreateFromHDCFn>(create)(dc, &graphics)
                       : Loader::Get<gdip::CreateFromHDC2Fn>(create)(dc, attributeDC, &graphics);
        if (status != gdip::kOk || graphics == nullptr) {
            return;
        }
        m_pGraphics = graphics;
        Loader::Get<gdip::SetPageUnitFn>(Loader::entrySetPageUnit)(m_pGraphics, gdip::kUnitPixel);
        SetSmoothing(gdip::kSmoothingHighQuality);
        SetPixelOffset(gdip::kPixelOffsetHalf);
    }
    ~Graphics()
    {
        if (m_pGraphics != nullptr) {
            Loader::Get<gdip::DeleteGraphicsFn>(Loader::entryDeleteGraphics)(m_pGraphics);
        }
    }
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    explicit operator bool() const noexcept { return m_pGraphics != nullptr; }
    gdip::Graphics* Get() const noexcept { return m_pGraphics; }

    void SetSmoothing(int mode)
    {
        Loader::Get<gdip::SetSmoothingModeFn>(Loader::entrySetSmoothingMode)(m_pGraphics, mode);
    }
    void SetPixelOffset(int mode)
    {
        Loader::Get<gdip::SetPixelOffsetModeFn>(Loader::entrySetPixelOffsetMode)(m_pGraphics,
                                                                                 mode);
    }
    // Odd widths fall on whole pixels without the half-pixel offset.
    void SetPixelOffsetForWidth(int width)
    {
        SetPixelOffset(width % 2 == 0 ? gdip::kPixelOffsetHalf : gdip::kPixelOffsetDefault);
    }

private:
    gdip::Graphics* m_pGraphics = nullptr;
};

struct BrushDeleter {
    void operator()(gdip::Brush* brush) const
    {
        Loader::Get<gdip::DeleteBrushFn>(Loader::entryDeleteBrush)(brush);
    }
};
struct PenDeleter {
    void operator()(gdip::Pen* pen) const
    {
        Loader::Get<gdip::DeletePenFn>(Loader::entryDeletePen)(pen);
    }
};
struct PathDeleter {
    void operator()(gdip::Path* path) const
    {
        Loader::Get<gdip::DeletePathFn>(Loader::entryDeletePath)(path);
    }
};
using BrushPtr = std::unique_ptr<gdip::Brush, BrushDeleter>;
using PenPtr = std::unique_ptr<gdip::Pen, PenDeleter>;
using PathPtr = std::unique_ptr<gdip::Path, PathDeleter>;

// A GDI+ brush for the markup brush over the bounds; none for other brushes and gradients
// without stops.
BrushPtr MakeBrush(CUTKMarkupBrush* brush, const MarkupRect& bounds)
{
    if (auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush)) {
        gdip::Brush* made = nullptr;
        if (Loader::Get<gdip::CreateSolidFillFn>(Loader::entryCreateSolidFill)(
                ToArgb(solid->GetColor()), &made) != gdip::kOk) {
            return nullptr;
        }
        return BrushPtr(made);
    }
    auto* gradient = MarkupCast<CUTKMarkupLinearGradientBrush>(brush);
    if (gradient == nullptr) {
        return nullptr;
    }
    const CUTKMarkupGradientStops* stops = gradient->GetGradientStops();
    const int count = stops != nullptr ? stops->GetCount() : 0;
    if (count == 0) {
        return nullptr;
    }
    struct Stop {
        float offset;
        gdip::ARGB colour;
    };
    std::vector<Stop> sorted;
    for (int i = 0; i < count; ++i) {
        const CUTKMarkupGradientStop* stop = stops->GetStop(i);
        sorted.push_back(Stop{stop != nullptr ? static_cast<float>(stop->GetOffset()) : 0.0f,
                              ToArgb(stop != nullptr ? stop->GetColor() : 0)});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Stop& a, const Stop& b) { return a.offset < b.offset; });
    const double width = static_cast<double>(bounds.right) - bounds.left;
    const double height = static_cast<double>(bounds.bottom) - bounds.top;
    const CUTKMarkupPoint* start = gradient->GetStartPoint();
    const CUTKMarkupPoint* end = gradient->GetEndPoint();
    const gdip::PointF from = {
        static_cast<float>(bounds.left + width * (start != nullptr ? start->GetX() : 0)),
        static_cast<float>(bounds.top + height * (start != nullptr ? start->GetY() : 0))};
    const gdip::PointF to = {
        static_cast<float>(bounds.left + width * (end != nullptr ? end->GetX() : 1)),
        static_cast<float>(bounds.top + height * (end != nullptr ? end->GetY() : 1))};
    gdip::Brush* made = nullptr;
    if (Loader::Get<gdip::CreateLineBrushFn>(Loader::entryCreateLineBrush)(
            &from, &to, sorted.front().colour, sorted.back().colour, gdip::kWrapModeTileFlipXY,
            &made) != gdip::kOk ||
        made == nullptr) {
        return nullptr;
    }
    // The first colour from 0, every stop at its offset, the last colour up to 1.
    std::vector<gdip::ARGB> colours;
    std::vector<gdip::REAL> positions;
    colours.push_back(sorted.front().colour);
    positions.push_back(0.0f);
    for (const Stop& stop : sorted) {
        colours.push_back(stop.colour);
        positions.push_back(stop.offset);
    }
    colours.push_back(sorted.back().colour);
    positions.push_back(1.0f);
    Loader::Get<gdip::SetLinePresetBlendFn>(Loader::entrySetLinePresetBlend)(
        made, colours.data(), positions.data(), static_cast<INT>(colours.size()));
    return BrushPtr(made);
}

PenPtr MakePen(int width, CUTKMarkupBrush* stroke, const MarkupRect& bounds)
{
    gdip::Pen* made = nullptr;
    if (auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(stroke)) {
        if (Loader::Get<gdip::CreatePen1Fn>(Loader::entryCreatePen1)(
                ToArgb(solid->GetColor()), static_cast<gdip::REAL>(width), gdip::kUnitWorld,
                &made) != gdip::kOk) {
            return nullptr;
        }
        return PenPtr(made);
    }
    BrushPtr brush = MakeBrush(stroke, bounds);
    if (brush == nullptr) {
        return nullptr;
    }
    if (Loader::Get<gdip::CreatePen2Fn>(Loader::entryCreatePen2)(
            brush.get(), static_cast<gdip::REAL>(width), gdip::kUnitWorld, &made) != gdip::kOk) {
        return nullptr;
    }
    return PenPtr(made);
}

// A width or height of a rectangle that may span more than the 32-bit range.
int Extent(int from, int to)
{
    const long long extent = static_cast<long long>(to) - from;
    return extent > 2147483647LL ? 2147483647 : extent < 0 ? 0 : static_cast<int>(extent);
}

MarkupRect BoundsOf(const MarkupPoint* points, int count)
{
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

}  // namespace

CUTKMarkupGdiPlusDeviceContext::CUTKMarkupGdiPlusDeviceContext(HDC dc, HDC attributeDC)
    : CUTKMarkupDeviceContext(dc, attributeDC)
{
}

bool CUTKMarkupGdiPlusDeviceContext::IsOpaqueForGdi(CUTKMarkupBrush* brush)
{
    if (brush == nullptr) {
        return true;
    }
    auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush);
    if (solid == nullptr) {
        return false;
    }
    return solid->GetValue(CUTKMarkupSolidColorBrush::s_colorProperty) == nullptr ||
           (solid->GetColor() >> 24) == 0xFF;
}

void CUTKMarkupGdiPlusDeviceContext::DrawEllipse(const MarkupRect& rect, int thickness,
                                                 CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    if (stroke == nullptr) {
        thickness = 0;
    }
    Graphics graphics(GetDC(), GetAttributeDC(),
                      {MARKUP_GDIP_PEN_ENTRIES, Loader::entryFillEllipse,
                       Loader::entryDrawEllipse});
    if (!graphics) {
        CUTKMarkupDeviceContext::DrawEllipse(rect, thickness, stroke, fill);
        return;
    }
    const float half = static_cast<float>(thickness) / 2;
    const float x = static_cast<float>(rect.left) + half;
    const float y = static_cast<float>(rect.top) + half;
    const float width = static_cast<float>(static_cast<double>(rect.right) - rect.left - thickness);
    const float height =
        static_cast<float>(static_cast<double>(rect.bottom) - rect.top - thickness);
    if (fill != nullptr) {
        if (BrushPtr brush = MakeBrush(fill, rect)) {
            Loader::Get<gdip::FillEllipseFn>(Loader::entryFillEllipse)(graphics.Get(), brush.get(),
                                                                       x, y, width, height);
        }
    }
    if (thickness > 0) {
        if (PenPtr pen = MakePen(thickness, stroke, rect)) {
            Loader::Get<gdip::DrawEllipseFn>(Loader::entryDrawEllipse)(graphics.Get(), pen.get(),
                                                                       x, y, width, height);
        }
    }
}

void CUTKMarkupGdiPlusDeviceContext::FillRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush)
{
    if (IsOpaqueForGdi(brush)) {
        CUTKMarkupDeviceContext::FillRectangle(rect, brush);
        return;
    }
    Graphics graphics(GetDC(), GetAttributeDC(),
                      {MARKUP_GDIP_BRUSH_ENTRIES, Loader::entryFillRectangleI});
    if (!graphics) {
        CUTKMarkupDeviceContext::FillRectangle(rect, brush);
        return;
    }
    graphics.SetSmoothing(gdip::kSmoothingHighSpeed);
    if (BrushPtr made = MakeBrush(brush, rect)) {
        Loader::Get<gdip::FillRectangleIFn>(Loader::entryFillRectangleI)(
            graphics.Get(), made.get(), rect.left, rect.top, Extent(rect.left, rect.right),
            Extent(rect.top, rect.bottom));
    }
}

void CUTKMarkupGdiPlusDeviceContext::DrawFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                               const CUTKMarkupThickness* thickness)
{
    if (thickness == nullptr) {
        return;
    }
    if (IsOpaqueForGdi(brush)) {
        CUTKMarkupDeviceContext::DrawFrame(rect, brush, thickness);
        return;
    }
    Graphics graphics(GetDC(), GetAttributeDC(),
                      {MARKUP_GDIP_BRUSH_ENTRIES, Loader::entryFillRectangleI});
    if (!graphics) {
        CUTKMarkupDeviceContext::DrawFrame(rect, brush, thickness);
        return;
    }
    graphics.SetSmoothing(gdip::kSmoothingHighSpeed);
    BrushPtr made = MakeBrush(brush, rect);
    if (made == nullptr) {
        return;
    }
    // Strips that do not overlap, so that no pixel of a translucent frame is blended twice.
    const int l = thickness->GetLeft();
    const int t = thickness->GetTop();
    const int r = thickness->GetRight();
    const int b = thickness->GetBottom();
    const int width = Extent(rect.left, rect.right);
    const int height = Extent(rect.top, rect.bottom);
    auto fill = [&](int x, int y, int w, int h) {
        Loader::Get<gdip::FillRectangleIFn>(Loader::entryFillRectangleI)(graphics.Get(),
                                                                         made.get(), x, y, w, h);
    };
    if (l > 0) {
        fill(rect.left, rect.top, l, height);
    }
    if (r > 0) {
        fill(rect.right - r, rect.top, r, height);
    }
    const long long between = static_cast<long long>(width) - l - r;
    if (t > 0 && between > 0) {
        fill(rect.left + l, rect.top, static_cast<int>(between), t);
    }
    if (b > 0 && between > 0) {
        fill(rect.left + l, rect.bottom - b, static_cast<int>(between), b);
    }
}

void CUTKMarkupGdiPlusDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int thickness,
                                              CUTKMarkupBrush* stroke)
{
    Graphics graphics(GetDC(), GetAttributeDC(), {MARKUP_GDIP_PEN_ENTRIES, Loader::entryDrawLineI});
    if (!graphics) {
        CUTKMarkupDeviceContext::DrawLine(x1, y1, x2, y2, thickness, stroke);
        return;
    }
    graphics.SetSmoothing(x1 == x2 || y1 == y2 ? gdip::kSmoothingHighSpeed
                                               : gdip::kSmoothingHighQuality);
    graphics.SetPixelOffsetForWidth(thickness);
    const MarkupRect bounds{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                            std::max(y1, y2)};
    if (PenPtr pen = MakePen(thickness, stroke, bounds)) {
        Loader::Get<gdip::DrawLineIFn>(Loader::entryDrawLineI)(graphics.Get(), pen.get(), x1, y1,
                                                               x2, y2);
    }
}

void CUTKMarkupGdiPlusDeviceContext::Polyline(const MarkupPoint* points, int count,
                                              int thickness, CUTKMarkupBrush* stroke)
{
    if (thickness <= 0 || stroke == nullptr || points == nullptr || count < 2) {
        return;
    }
    Graphics graphics(GetDC(), GetAttributeDC(),
                      {MARKUP_GDIP_PEN_ENTRIES, Loader::entryDrawLinesI});
    if (!graphics) {
        CUTKMarkupDeviceContext::Polyline(points, count, thickness, stroke);
        return;
    }
    graphics.SetPixelOffsetForWidth(thickness);
    if (PenPtr pen = MakePen(thickness, stroke, BoundsOf(points, count))) {
        const std::vector<gdip::Point> gdipPoints = ToGdipPoints(points, count);
        Loader::Get<gdip::DrawLinesIFn>(Loader::entryDrawLinesI)(graphics.Get(), pen.get(),
                                                                 gdipPoints.data(), count);
    }
}

void CUTKMarkupGdiPlusDeviceContext::Polygon(const MarkupPoint* points, int count, int thickness,
                                             CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    if (points == nullptr || count < 2) {
        return;
    }
    if (stroke == nullptr) {
        thickness = 0;
    }
    Graphics graphics(GetDC(), GetAttributeDC(),
                      {MARKUP_GDIP_PEN_ENTRIES, Loader::entryFillPolygonI,
                       Loader::entryDrawPolygonI});
    if (!graphics) {
        CUTKMarkupDeviceContext::Polygon(points, count, thickness, stroke, fill);
        return;
    }
    const MarkupRect bounds = BoundsOf(points, count);
    const std::vector<gdip::Point> gdipPoints = ToGdipPoints(points, count);
    if (fill != nullptr) {
        graphics.SetPixelOffset(gdip::kPixelOffsetHalf);
        if (BrushPtr brush = MakeBrush(fill, bounds)) {
            Loader::Get<gdip::FillPolygonIFn>(Loader::entryFillPolygonI)(
                graphics.Get(), brush.get(), gdipPoints.data(), count, gdip::kFillModeAlternate);
        }
    }
    if (thickness > 0) {
        graphics.SetPixelOffsetForWidth(thickness);
        if (PenPtr pen = MakePen(thickness, stroke, bounds)) {
            Loader::Get<gdip::DrawPolygonIFn>(Loader::entryDrawPolygonI)(
                graphics.Get(), pen.get(), gdipPoints.data(), count);
        }
    }
}

void CUTKMarkupGdiPlusDeviceContext::DrawPath(const MarkupPathFigures& path, int thickness,
                                              CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    if (path.count <= 0 || path.points == nullptr || path.types == nullptr) {
        return;
    }
    Graphics graphics(GetDC(), GetAttributeDC(),
                      {MARKUP_GDIP_PEN_ENTRIES, Loader::entryCreatePath2, Loader::entryDeletePath,
                       Loader::entryFillPath, Loader::entryDrawPath});
    if (!graphics) {
        CUTKMarkupDeviceContext::DrawPath(path, thickness, stroke, fill);
        return;
    }
    std::vector<gdip::PointF> points(static_cast<size_t>(path.count));
    for (int i = 0; i < path.count; ++i) {
        points[static_cast<size_t>(i)] = gdip::PointF{path.points[i].x, path.points[i].y};
    }
    gdip::Path* made = nullptr;
    if (Loader::Get<gdip::CreatePath2Fn>(Loader::entryCreatePath2)(
            points.data(), path.types, path.count, gdip::kFillModeAlternate, &made) !=
            gdip::kOk ||
        made == nullptr) {
        return;
    }
    const PathPtr gdipPath(made);
    if (fill != nullptr) {
        graphics.SetPixelOffset(gdip::kPixelOffsetHalf);
        if (BrushPtr brush = MakeBrush(fill, path.bounds)) {
            Loader::Get<gdip::FillPathFn>(Loader::entryFillPath)(graphics.Get(), brush.get(),
                                                                 gdipPath.get());
        }
    }
    if (thickness > 0 && stroke != nullptr) {
        graphics.SetPixelOffset(path.strokeOffset == MarkupPixelOffset::Default
                                    ? gdip::kPixelOffsetDefault
                                    : gdip::kPixelOffsetHalf);
        if (PenPtr pen = MakePen(thickness, stroke, path.bounds)) {
            Loader::Get<gdip::DrawPathFn>(Loader::entryDrawPath)(graphics.Get(), pen.get(),
                                                                 gdipPath.get());
        }
    }
}

void CUTKMarkupGdiPlusDeviceContext::FillRoundRectangle(const MarkupRect& rect,
                                                        CUTKMarkupBrush* brush,
                                                        const MarkupCornerRadii* radii)
{
    CUTKMarkupDeviceContext::FillRoundRectangle(rect, brush, radii);
}

void CUTKMarkupGdiPlusDeviceContext::DrawRoundFrame(const MarkupRect& rect,
                                                    CUTKMarkupBrush* brush,
                                                    const CUTKMarkupThickness* thickness,
                                                    const MarkupCornerRadii* radii)
{
    CUTKMarkupDeviceContext::DrawRoundFrame(rect, brush, thickness, radii);
}
