// The plain GDI markup device: shapes with pens and solid brushes, frames as strips, fonts and
// clipping. Fills and paths are in CUTKMarkupDeviceContextFill.cpp, text and its measure in
// CUTKMarkupDeviceContextText.cpp.
#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"

#include "toolkit/markup/devices/MarkupWin32Rect.h"
#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/drawing/MarkupEllipseStroke.h"
#include "toolkit/markup/drawing/MarkupPointFigures.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

COLORREF HintOf(CUTKMarkupBrush* brush)
{
    return brush != nullptr ? static_cast<COLORREF>(brush->GetHintColor()) : RGB(0, 0, 0);
}

// A solid pen of the stroke (the null pen without one or for thickness 0) and a solid brush of
// the fill (the null brush without one), selected for one shape.
class ShapeTools {
public:
    // insideFrame: the pen keeps within the rectangle of the figure it draws (an ellipse).
    ShapeTools(HDC dc, int thickness, CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill,
               bool zeroIsHairline = false, bool insideFrame = false)
        : m_hDC(dc)
    {
        // A colour of alpha 0 lets what is below show: no pen or brush for it.
        if (stroke != nullptr && (thickness > 0 || zeroIsHairline) &&
            CUTKMarkupDeviceContext::ShowsAsOneColour(stroke)) {
            m_hPen = insideFrame
                         ? ::CreatePen(PS_INSIDEFRAME, thickness, HintOf(stroke))
                         : CUTKMarkupDeviceContext::CreateStrokePen(thickness, HintOf(stroke));
        }
        if (fill != nullptr && CUTKMarkupDeviceContext::ShowsAsOneColour(fill)) {
            m_hBrush = ::CreateSolidBrush(HintOf(fill));
        }
        m_hOldPen = ::SelectObject(dc, m_hPen != nullptr ? m_hPen : ::GetStockObject(NULL_PEN));
        m_hOldBrush =
            ::SelectObject(dc, m_hBrush != nullptr ? m_hBrush : ::GetStockObject(NULL_BRUSH));
    }
    ~ShapeTools()
    {
        ::SelectObject(m_hDC, m_hOldPen);
        ::SelectObject(m_hDC, m_hOldBrush);
        if (m_hPen != nullptr) {
            ::DeleteObject(m_hPen);
        }
        if (m_hBrush != nullptr) {
            ::DeleteObject(m_hBrush);
        }
    }
    ShapeTools(const ShapeTools&) = delete;
    ShapeTools& operator=(const ShapeTools&) = delete;

private:
    HDC m_hDC;
    HPEN m_hPen = nullptr;
    HBRUSH m_hBrush = nullptr;
    HGDIOBJ m_hOldPen;
    HGDIOBJ m_hOldBrush;
};

std::vector<POINT> ToPoints(const MarkupPoint* points, int count)
{
    std::vector<POINT> out(static_cast<size_t>(count > 0 ? count : 0));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = POINT{points[i].x, points[i].y};
    }
    return out;
}

// The points of each figure as a polygon where the figure is closed, as a polyline where not,
// with the pen and brush selected. The points came from integers: a point cut on the way lies
// between two pixels and goes to the nearer one.
void DrawPolyFigures(HDC dc, const MarkupPathFigures& figures)
{
    std::vector<POINT> points;
    for (int i = 0; i < figures.count; ++i) {
        const MarkupPointF p = figures.points[i];
        points.push_back(POINT{static_cast<LONG>(std::lround(p.x)),
                               static_cast<LONG>(std::lround(p.y))});
        const bool last =
            i + 1 == figures.count ||
            (figures.types[i + 1] & kMarkupPathTypeMask) == kMarkupPathStart;
        if (!last) {
            continue;
        }
        if ((figures.types[i] & kMarkupPathCloseFigure) != 0) {
            ::Polygon(dc, points.data(), static_cast<int>(points.size()));
        } else {
            ::Polyline(dc, points.data(), static_cast<int>(points.size()));
        }
        points.clear();
    }
}

}  // namespace

CUTKMarkupDeviceContext::CUTKMarkupDeviceContext(HDC dc, HDC attributeDC)
    : m_hDC(dc), m_hAttributeDC(attributeDC != nullptr ? attributeDC : dc)
{
    if (m_hDC != nullptr) {
        ::GetWindowExtEx(m_hDC, &m_windowExtent);
        ::GetViewportExtEx(m_hDC, &m_viewportExtent);
    }
    if (m_windowExtent.cx == 0 || m_windowExtent.cy == 0) {
        m_windowExtent = SIZE{1, 1};
        m_viewportExtent = SIZE{1, 1};
    }
    m_windowExtent = SIZE{std::abs(m_windowExtent.cx), std::abs(m_windowExtent.cy)};
    m_viewportExtent = SIZE{std::abs(m_viewportExtent.cx), std::abs(m_viewportExtent.cy)};
}

HPEN CUTKMarkupDeviceContext::CreateStrokePen(int thickness, COLORREF colour)
{
    if (thickness <= 1) {
        return ::CreatePen(PS_SOLID, thickness, colour);
    }
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    return ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                          static_cast<DWORD>(thickness), &brush, 0, nullptr);
}

void CUTKMarkupDeviceContext::OffsetViewport(const MarkupPoint& point)
{
    ::OffsetViewportOrgEx(m_hDC, point.x * m_viewportExtent.cx / m_windowExtent.cx,
                          point.y * m_viewportExtent.cy / m_windowExtent.cy, nullptr);
}

void CUTKMarkupDeviceContext::MakeEllipseOutline(const MarkupRect& rect, int thickness,
                                                 EllipseOutline* outline)
{
    const double half = std::max(thickness, 0) / 2.0;
    const double cx = (static_cast<double>(rect.left) + rect.right) / 2;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2;
    const double rx = std::max((static_cast<double>(rect.right) - rect.left) / 2 - half, 0.0);
    const double ry = std::max((static_cast<double>(rect.bottom) - rect.top) / 2 - half, 0.0);
    // Each quarter a cubic curve whose control points lie this far along the tangents.
    constexpr double k = 0.5522847498;
    const auto at = [&](double x, double y) {
        return MarkupPointF{static_cast<float>(cx + x * rx), static_cast<float>(cy + y * ry)};
    };
    const MarkupPointF points[13] = {at(1, 0),   at(1, k),  at(k, 1),   at(0, 1),  at(-k, 1),
                                     at(-1, k),  at(-1, 0), at(-1, -k), at(-k, -1), at(0, -1),
                                     at(k, -1),  at(1, -k), at(1, 0)};
    std::copy(std::begin(points), std::end(points), outline->points);
    std::fill(std::begin(outline->types), std::end(outline->types), kMarkupPathBezier);
    outline->types[0] = kMarkupPathStart;
    outline->types[12] |= kMarkupPathCloseFigure;
    outline->figures.points = outline->points;
    outline->figures.types = outline->types;
    outline->figures.count = 13;
    outline->figures.bounds = rect;
}

void CUTKMarkupDeviceContext::DrawEllipse(const MarkupRect& rect, int thickness,
                                          CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    const int pen = stroke != nullptr ? thickness : 0;
    const bool translucent = IsTranslucentColour(fill) || (pen > 0 && IsTranslucentColour(stroke));
    if (pen <= kThinPen && !translucent) {
        // The pen inside the rectangle, as GDI+ has it: a pen on the rectangle's own ellipse
        // would reach half its width beyond the element.
        const ShapeTools tools(m_hDC, thickness, stroke, fill, false, true);
        ::Ellipse(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
        return;
    }
    // The fill up to the middle of the pen, then the pen: a thin one along the ellipse (GDI
    // blends a translucent colour as a path), a wider one as the area it covers, which GDI's
    // wide pen leaves ragged along an ellipse's inside edge.
    EllipseOutline outline;
    MakeEllipseOutline(rect, pen, &outline);
    if (fill != nullptr) {
        CUTKMarkupDeviceContext::DrawPath(outline.figures, 0, nullptr, fill);
    }
    if (pen > kThinPen) {
        const MarkupEllipseStroke area(rect, pen);
        CUTKMarkupDeviceContext::DrawPath(area.Figures(), 0, nullptr, stroke);
    } else if (pen > 0) {
        CUTKMarkupDeviceContext::DrawPath(outline.figures, pen, stroke, nullptr);
    }
}

bool CUTKMarkupDeviceContext::DrawPointsBlended(const MarkupPoint* points, int count, bool closed,
                                                int thickness, CUTKMarkupBrush* stroke,
                                                CUTKMarkupBrush* fill)
{
    const bool wide = thickness > 1 && stroke != nullptr && ShowsAsOneColour(stroke);
    if (!IsTranslucentColour(fill) && !(thickness > 0 && IsTranslucentColour(stroke)) && !wide) {
        return false;
    }
    MarkupPointFigures shape(points, count, closed, MarkupRect{});
    const MarkupRect bounds = ComputePathBounds(shape.figures.points, shape.figures.count);
    // Cut here from the integer points, which floats no longer hold far out; each part keeps
    // the whole shape's bounds, over which a gradient lies. A pen of odd width has its middle
    // on the pixels' corners, one of even width between them, as GDI+ strokes such points.
    const bool stroked = thickness > 0 && stroke != nullptr;
    MarkupPathClip::CutAndDraw(shape, GetCutArea(stroked ? thickness : 0), fill != nullptr, stroked,
                               [&](const MarkupPathFigures& figures, bool filling, bool stroking) {
                                   MarkupPathFigures part = figures;
                                   part.bounds = bounds;
                                   part.strokeOffset = thickness % 2 != 0
                                                           ? MarkupPixelOffset::Default
                                                           : MarkupPixelOffset::Half;
                                   CUTKMarkupDeviceContext::DrawPath(part, stroking ? thickness : 0,
                                                                     stroking ? stroke : nullptr,
                                                                     filling ? fill : nullptr);
                               });
    return true;
}

void CUTKMarkupDeviceContext::MakeFrameStrips(const MarkupRect& rect,
                                              const CUTKMarkupThickness& thickness,
                                              MarkupRect (&strips)[4])
{
    // 64-bit: a rectangle may span more than the 32-bit range.
    const long long width = std::max(static_cast<long long>(rect.right) - rect.left, 0LL);
    const long long height = std::max(static_cast<long long>(rect.bottom) - rect.top, 0LL);
    const long long l = std::clamp<long long>(thickness.GetLeft(), 0, width);
    const long long r = std::clamp<long long>(thickness.GetRight(), 0, width - l);
    const long long t = std::clamp<long long>(thickness.GetTop(), 0, height);
    const long long b = std::clamp<long long>(thickness.GetBottom(), 0, height - t);
    const auto at = [](long long from, long long by) { return static_cast<int>(from + by); };
    const int betweenLeft = at(rect.left, l);
    const int betweenRight = at(rect.right, -r);
    strips[0] = MarkupRect{rect.left, rect.top, betweenLeft, rect.bottom};
    strips[1] = MarkupRect{betweenRight, rect.top, rect.right, rect.bottom};
    strips[2] = MarkupRect{betweenLeft, rect.top, betweenRight, at(rect.top, t)};
    strips[3] = MarkupRect{betweenLeft, at(rect.bottom, -b), betweenRight, rect.bottom};
}

void CUTKMarkupDeviceContext::DrawFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                        const CUTKMarkupThickness* thickness)
{
    if (thickness == nullptr) {
        return;
    }
    // A gradient runs across the whole frame, not across each strip.
    const bool gradient = MarkupCast<CUTKMarkupLinearGradientBrush>(brush) != nullptr;
    MarkupRect strips[4];
    MakeFrameStrips(rect, *thickness, strips);
    for (const MarkupRect& strip : strips) {
        if (strip.left >= strip.right || strip.top >= strip.bottom) {
            continue;
        }
        if (gradient) {
            FillPixelByPixel(strip, brush, rect);
        } else {
            FillRectangle(strip, brush);
        }
    }
}

MarkupAreaF CUTKMarkupDeviceContext::GetCutArea(int thickness)
{
    RECT box{0, 0, 0, 0};
    // A device that cannot say what is visible gets every shape whole, as before any cutting.
    if (::GetClipBox(m_hDC, &box) == ERROR) {
        return MarkupPathClip::CutArea(std::nullopt, thickness);
    }
    return MarkupPathClip::CutArea(MarkupFromRect(box), thickness);
}

// Lines, polylines and polygons that reach far outside the visible part are cut to it: GDI
// under Wine takes time for every pixel of a wide line's length and loses shapes past its
// coordinate range.
void CUTKMarkupDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int thickness,
                                       CUTKMarkupBrush* stroke)
{
    const MarkupPoint ends[2] = {{x1, y1}, {x2, y2}};
    // Thickness 0 draws one pixel wide, as GDI's pen does.
    if (DrawPointsBlended(ends, 2, false, std::max(thickness, 1), stroke, nullptr)) {
        return;
    }
    const ShapeTools tools(m_hDC, thickness, stroke, nullptr, true);
    const MarkupPointFigures line(ends, 2, false, MarkupRect{});
    const MarkupAreaF area = GetCutArea(std::max(thickness, 1));
    if (MarkupPathClip::Fits(line, area)) {
        ::MoveToEx(m_hDC, x1, y1, nullptr);
        ::LineTo(m_hDC, x2, y2);
        return;
    }
    MarkupPathClip::CutAndDraw(line, area, false, true,
                               [this](const MarkupPathFigures& figures, bool, bool) {
                                   DrawPolyFigures(m_hDC, figures);
                               });
}

void CUTKMarkupDeviceContext::Polyline(const MarkupPoint* points, int count, int thickness,
                                       CUTKMarkupBrush* stroke)
{
    if (thickness <= 0 || points == nullptr || count < 2) {
        return;
    }
    if (DrawPointsBlended(points, count, false, thickness, stroke, nullptr)) {
        return;
    }
    const ShapeTools tools(m_hDC, thickness, stroke, nullptr);
    const MarkupPointFigures line(points, count, false, MarkupRect{});
    const MarkupAreaF area = GetCutArea(thickness);
    if (MarkupPathClip::Fits(line, area)) {
        const std::vector<POINT> gdi = ToPoints(points, count);
        ::Polyline(m_hDC, gdi.data(), count);
        return;
    }
    MarkupPathClip::CutAndDraw(line, area, false, true,
                               [this](const MarkupPathFigures& figures, bool, bool) {
                                   DrawPolyFigures(m_hDC, figures);
                               });
}

void CUTKMarkupDeviceContext::Polygon(const MarkupPoint* points, int count, int thickness,
                                      CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    if (points == nullptr || count < 2) {
        return;
    }
    if (DrawPointsBlended(points, count, true, thickness, stroke, fill)) {
        return;
    }
    const MarkupPointFigures outline(points, count, true, MarkupRect{});
    const bool stroked = stroke != nullptr && thickness > 0;
    const MarkupAreaF area = GetCutArea(stroked ? thickness : 0);
    if (MarkupPathClip::Fits(outline, area)) {
        const ShapeTools tools(m_hDC, thickness, stroke, fill);
        const std::vector<POINT> gdi = ToPoints(points, count);
        ::Polygon(m_hDC, gdi.data(), count);
        return;
    }
    MarkupPathClip::CutAndDraw(outline, area, fill != nullptr, stroked,
                               [&](const MarkupPathFigures& figures, bool filling, bool stroking) {
                                   const ShapeTools tools(m_hDC, stroking ? thickness : 0,
                                                          stroking ? stroke : nullptr,
                                                          filling ? fill : nullptr);
                                   DrawPolyFigures(m_hDC, figures);
                               });
}

void CUTKMarkupDeviceContext::SetTextBrush(CUTKMarkupBrush* brush)
{
    ::SetTextColor(m_hDC, HintOf(brush));
}

void CUTKMarkupDeviceContext::SetFont(CUTKMarkupFont* font)
{
    m_pFont = font;
    if (font == nullptr) {
        if (m_hOriginalFont != nullptr) {
            ::SelectObject(m_hDC, m_hOriginalFont);
            if (m_hAttributeDC != m_hDC) {
                ::SelectObject(m_hAttributeDC, m_hOriginalFont);
            }
            m_hOriginalFont = nullptr;
        }
        return;
    }
    HGDIOBJ old = ::SelectObject(m_hDC, static_cast<HFONT>(font->GetNativeFont()));
    if (m_hAttributeDC != nullptr && m_hAttributeDC != m_hDC) {
        ::SelectObject(m_hAttributeDC, static_cast<HFONT>(font->GetNativeFont()));
    }
    if (m_hOriginalFont == nullptr) {
        m_hOriginalFont = static_cast<HFONT>(old);
    }
}

void CUTKMarkupDeviceContext::IntersectClipRect(const MarkupRect& rect)
{
    ::IntersectClipRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
}

void CUTKMarkupDeviceContext::GetClipBox(MarkupRect* rect)
{
    RECT box{0, 0, 0, 0};
    ::GetClipBox(m_hDC, &box);
    *rect = MarkupFromRect(box);
}

MarkupRegionHandle CUTKMarkupDeviceContext::SaveClipRegion()
{
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    if (region == nullptr) {
        return nullptr;
    }
    if (::GetClipRgn(m_hDC, region) != 1) {
        ::DeleteObject(region);
        return MarkupNoClipRegion();
    }
    return region;
}

void CUTKMarkupDeviceContext::RestoreClipRegion(MarkupRegionHandle region)
{
    if (region == nullptr) {
        return;
    }
    if (region == MarkupNoClipRegion()) {
        ::SelectClipRgn(m_hDC, nullptr);
        return;
    }
    ::SelectClipRgn(m_hDC, static_cast<HRGN>(region));
    ::DeleteObject(region);
}

void CUTKMarkupDeviceContext::DrawFocusRect(const MarkupRect& rect)
{
    const RECT r = MarkupToRect(rect);
    HDC hdc = static_cast<HDC>(GetDC());
    // The dots invert what is below in white and black, whatever the colours selected.
    ::SetTextColor(hdc, RGB(255, 255, 255));
    ::SetBkColor(hdc, RGB(0, 0, 0));
    ::DrawFocusRect(hdc, &r);
    ReleaseDC(hdc);
}
