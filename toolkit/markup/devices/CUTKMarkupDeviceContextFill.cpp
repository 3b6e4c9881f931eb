// The GDI markup device's fills: opaque solid rectangles, linear gradients worked out pixel by
// pixel into a bitmap of the visible part only, and paths traced as GDI paths. The gradient's
// bitmap is plain memory handed to SetDIBitsToDevice: under Wine a DIB section and a memory DC
// for it cost a millisecond a fill, the copy from memory a few microseconds. Rounded outlines
// and gradients over paths are in CUTKMarkupDeviceContextRound.cpp.
#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/markup/devices/MarkupGradientRamp.h"
#include "toolkit/markup/devices/MarkupWin32Rect.h"
#include "toolkit/markup/drawing/CUTKMarkupGradientStop.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/drawing/MarkupLineStroke.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

void FillOpaque(HDC dc, const MarkupRect& rect, COLORREF colour)
{
    // The opaque output of no characters is GDI's cheapest fill.
    const RECT area = MarkupToRect(rect);
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

// Float path coordinates become GDI's integers by truncation, as lengths do everywhere.
int ToDevice(float value)
{
    if (!(value == value)) {
        return 0;
    }
    if (value >= 2147483520.0f) {
        return 2147483520;
    }
    if (value <= -2147483520.0f) {
        return -2147483520;
    }
    return static_cast<int>(value);
}

}  // namespace

bool CUTKMarkupDeviceContext::ShowsAsOneColour(CUTKMarkupBrush* brush)
{
    if (auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush)) {
        return solid->GetValue(CUTKMarkupSolidColorBrush::s_colorProperty) == nullptr ||
               (solid->GetColor() >> 24) != 0;
    }
    if (auto* gradient = MarkupCast<CUTKMarkupLinearGradientBrush>(brush)) {
        const CUTKMarkupGradientStops* stops = gradient->GetGradientStops();
        const CUTKMarkupGradientStop* first =
            stops != nullptr && stops->GetCount() > 0 ? stops->GetStop(0) : nullptr;
        return first == nullptr || (first->GetColor() >> 24) != 0;
    }
    return true;
}

void CUTKMarkupDeviceContext::FillRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush)
{
    if (auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush)) {
        if (solid->IsOpaque()) {
            FillOpaque(m_hDC, rect, solid->GetHintColor());
            return;
        }
    } else if (MarkupCast<CUTKMarkupLinearGradientBrush>(brush) == nullptr) {
        return;
    }
    FillPixelByPixel(rect, brush, rect);
}

bool CUTKMarkupDeviceContext::IsTranslucentColour(CUTKMarkupBrush* brush)
{
    auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush);
    return solid != nullptr && !solid->IsOpaque() && ShowsAsOneColour(solid);
}

bool CUTKMarkupDeviceContext::NeedsPixels(CUTKMarkupBrush* brush)
{
    return IsTranslucentColour(brush) ||
           MarkupCast<CUTKMarkupLinearGradientBrush>(brush) != nullptr;
}

void CUTKMarkupDeviceContext::FillPixelByPixel(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                               const MarkupRect& area)
{
    // 64-bit sizes: a rectangle may span more than the 32-bit range.
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    const long long boxWidth = static_cast<long long>(area.right) - area.left;
    const long long boxHeight = static_cast<long long>(area.bottom) - area.top;
    if (width < 1 || height < 1 || boxWidth < 1 || boxHeight < 1) {
        return;
    }
    // Start and end from the rectangle's top left: the area they are given in may lie
    // elsewhere.
    const MarkupGradientRamp ramp = MarkupGradientRamp::Of(brush, area, rect.left, rect.top);
    if (!ramp.Draws()) {
        return;
    }
    if (ramp.IsFlat() && !ramp.IsTranslucent()) {
        FillOpaque(m_hDC, rect, ramp.FlatColour() & 0xFFFFFFu);
        return;
    }

    // Only the visible part is worked out and only it gets a bitmap: a huge element clipped
    // to a window costs what the window shows.
    RECT box{0, 0, 0, 0};
    if (::GetClipBox(m_hDC, &box) == ERROR) {
        return;
    }
    const long long visibleLeft = std::max<long long>(static_cast<long long>(box.left) - rect.left, 0);
    const long long visibleTop = std::max<long long>(static_cast<long long>(box.top) - rect.top, 0);
    const long long visibleRight =
        std::min<long long>(static_cast<long long>(box.right) - rect.left, width);
    const long long visibleBottom =
        std::min<long long>(static_cast<long long>(box.bottom) - rect.top, height);
    if (visibleLeft >= visibleRight || visibleTop >= visibleBottom) {
        return;
    }
    const int visibleWidth = static_cast<int>(visibleRight - visibleLeft);
    const int visibleHeight = static_cast<int>(visibleBottom - visibleTop);

    // A bitmap that cannot be made is not drawn.
    std::vector<std::uint32_t> buffer;
    try {
        buffer.resize(static_cast<size_t>(visibleWidth) * static_cast<size_t>(visibleHeight));
    } catch (const std::bad_alloc&) {
        return;
    }
    // Rows are stored bottom-up.
    ramp.FillRows(visibleLeft, visibleTop, visibleWidth, visibleHeight,
                  buffer.data() + static_cast<size_t>(visibleHeight - 1) *
                                      static_cast<size_t>(visibleWidth),
                  -static_cast<std::ptrdiff_t>(visibleWidth));

    const BITMAPINFO info = BottomUpBitmapInfo(visibleWidth, visibleHeight);
    // Where a stop is not opaque the gradient is blended over what is below; an opaque one is
    // copied as it is.
    if (ramp.IsTranslucent()) {
        BlendPixels(rect.left + static_cast<int>(visibleLeft),
                    rect.top + static_cast<int>(visibleTop), info, &buffer);
        return;
    }
    ::SetDIBitsToDevice(m_hDC, rect.left + static_cast<int>(visibleLeft),
                        rect.top + static_cast<int>(visibleTop), static_cast<DWORD>(visibleWidth),
                        static_cast<DWORD>(visibleHeight), 0, 0, 0,
                        static_cast<UINT>(visibleHeight), buffer.data(), &info, DIB_RGB_COLORS);
}

BITMAPINFO CUTKMarkupDeviceContext::BottomUpBitmapInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void CUTKMarkupDeviceContext::BlendPixels(int x, int y, const BITMAPINFO& info,
                                          std::vector<std::uint32_t>* pixels)
{
    // The blend takes its source from a DC and its alpha premultiplied.
    for (std::uint32_t& p : *pixels) {
        const std::uint32_t alpha = p >> 24;
        auto scale = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
        p = (alpha << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) |
            scale(p & 0xFF);
    }
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return;
    }
    HDC source = ::CreateCompatibleDC(nullptr);
    if (source != nullptr) {
        std::copy(pixels->begin(), pixels->end(), static_cast<std::uint32_t*>(bits));
        const CSelectGuard select(source, bitmap);
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::GdiAlphaBlend(m_hDC, x, y, info.bmiHeader.biWidth, info.bmiHeader.biHeight, source, 0,
                        0, info.bmiHeader.biWidth, info.bmiHeader.biHeight, blend);
    }
    if (source != nullptr) {
        ::DeleteDC(source);
    }
    ::DeleteObject(bitmap);
}

void CUTKMarkupDeviceContext::DrawPath(const MarkupPathFigures& path, int thickness,
                                       CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    if (path.count <= 0 || path.points == nullptr || path.types == nullptr) {
        return;
    }
    // A gradient or a translucent colour is worked out over the path's bounds and shown where
    // the path covers; a gradient stroke of one stop or none is its one colour, as below.
    const bool pixelFill = fill != nullptr && NeedsPixels(fill);
    const bool pixelStroke =
        stroke != nullptr && thickness > 0 && NeedsPixels(stroke) &&
        (MarkupCast<CUTKMarkupSolidColorBrush>(stroke) != nullptr ||
         MarkupGradientRamp::Of(stroke, path.bounds, 0, 0).Draws());
    if (pixelFill || pixelStroke) {
        if (pixelFill) {
            FillPathPixelByPixel(path, fill);
        } else if (fill != nullptr) {
            CUTKMarkupDeviceContext::DrawPath(path, 0, nullptr, fill);
        }
        if (pixelStroke) {
            StrokePathPixelByPixel(path, thickness, stroke);
        } else if (stroke != nullptr && thickness > 0) {
            CUTKMarkupDeviceContext::DrawPath(path, thickness, stroke, nullptr);
        }
        return;
    }
    // A colour of alpha 0 lets what is below show: that part is not drawn.
    const bool stroked = stroke != nullptr && thickness > 0 && ShowsAsOneColour(stroke);
    if (fill != nullptr && !ShowsAsOneColour(fill)) {
        fill = nullptr;
    }
    // A wide pen's area is filled as the markup strokes it: GDI's own wide lines fall up to a
    // pixel and a half off their edges where they run aslant.
    const bool wide = stroked && thickness > 1;
    HPEN pen = stroked && !wide ? CreateStrokePen(thickness, stroke->GetHintColor()) : nullptr;
    HBRUSH strokeBrush = wide ? ::CreateSolidBrush(stroke->GetHintColor()) : nullptr;
    HBRUSH brush = fill != nullptr ? ::CreateSolidBrush(fill->GetHintColor()) : nullptr;
    // GDI traces the whole of a path, and loses one past its coordinate range: one that
    // reaches far out is cut to the visible part first.
    // Figures within figures are holes, as GDI+ fills them (the alternate rule).
    const int fillMode = ::SetPolyFillMode(m_hDC, ALTERNATE);
    MarkupPathClip::CutAndDraw(
        path, GetCutArea(stroked ? thickness : 0), fill != nullptr, stroked,
        [&](const MarkupPathFigures& figures, bool filling, bool stroking) {
            const bool penned = stroking && !wide;
            if (filling || penned) {
                TracePath(m_hDC, figures);
                const CSelectGuard selectPen(m_hDC, penned && pen != nullptr
                                                        ? static_cast<HGDIOBJ>(pen)
                                                        : ::GetStockObject(NULL_PEN));
                const CSelectGuard selectBrush(m_hDC, filling && brush != nullptr
                                                          ? static_cast<HGDIOBJ>(brush)
                                                          : ::GetStockObject(NULL_BRUSH));
                if (penned && filling) {
                    ::StrokeAndFillPath(m_hDC);
                } else if (filling) {
                    ::FillPath(m_hDC);
                } else {
                    ::StrokePath(m_hDC);
                }
            }
            if (stroking && wide) {
                const CSelectGuard selectBrush(m_hDC, strokeBrush);
                FillLineStroke(m_hDC, figures, thickness);
            }
        });
    ::SetPolyFillMode(m_hDC, fillMode);
    if (pen != nullptr) {
        ::DeleteObject(pen);
    }
    if (strokeBrush != nullptr) {
        ::DeleteObject(strokeBrush);
    }
    if (brush != nullptr) {
        ::DeleteObject(brush);
    }
}

void CUTKMarkupDeviceContext::FillLineStroke(HDC dc, const MarkupPathFigures& figures,
                                             int thickness)
{
    MarkupPathClip flat;
    const bool curved = MarkupPathClip::HasCurves(figures);
    if (curved) {
        flat.Flatten(figures);
    }
    const MarkupLineStroke area(curved ? flat.Figures() : figures, thickness);
    if (area.Figures().count == 0) {
        return;
    }
    // Only the visible rows are worked out.
    MarkupRect box = ComputePathBounds(area.Figures().points, area.Figures().count);
    RECT clip{0, 0, 0, 0};
    if (::GetClipBox(dc, &clip) != ERROR) {
        box = MarkupRect{std::max<int>(box.left, clip.left), std::max<int>(box.top, clip.top),
                         std::min<int>(box.right, clip.right),
                         std::min<int>(box.bottom, clip.bottom)};
    }
    // Each pixel where its sample point lies inside, as GDI+ places a pen: on the pixel's corner
    // in its default mode, on its middle in the half-pixel one.
    const double offset = figures.strokeOffset == MarkupPixelOffset::Default ? 0 : 0.5;
    const std::vector<MarkupRect> runs = area.Runs(box, offset);
    if (runs.empty()) {
        return;
    }
    // The runs as one set of rectangles: a polygon's fill leaves out its right and bottom edges,
    // so that each covers its pixels exactly.
    std::vector<POINT> corners;
    corners.reserve(runs.size() * 4);
    for (const MarkupRect& run : runs) {
        corners.push_back(POINT{run.left, run.top});
        corners.push_back(POINT{run.right, run.top});
        corners.push_back(POINT{run.right, run.bottom});
        corners.push_back(POINT{run.left, run.bottom});
    }
    const std::vector<INT> counts(runs.size(), 4);
    const int mode = ::SetPolyFillMode(dc, WINDING);
    {
        const CSelectGuard noPen(dc, ::GetStockObject(NULL_PEN));
        ::PolyPolygon(dc, corners.data(), counts.data(), static_cast<int>(counts.size()));
    }
    ::SetPolyFillMode(dc, mode);
}

void CUTKMarkupDeviceContext::TracePath(HDC dc, const MarkupPathFigures& path)
{
    ::BeginPath(dc);
    for (int i = 0; i < path.count; ++i) {
        const MarkupPointF& p = path.points[i];
        const std::uint8_t kind = path.types[i] & kMarkupPathTypeMask;
        if (kind == kMarkupPathBezier) {
            if (i + 2 >= path.count) {
                break;  // a Bezier needs three points; an incomplete one ends the path
            }
            const POINT curve[3] = {{ToDevice(p.x), ToDevice(p.y)},
                                    {ToDevice(path.points[i + 1].x),
                                     ToDevice(path.points[i + 1].y)},
                                    {ToDevice(path.points[i + 2].x),
                                     ToDevice(path.points[i + 2].y)}};
            ::PolyBezierTo(dc, curve, 3);
            i += 2;
        } else if (kind == kMarkupPathStart) {
            ::MoveToEx(dc, ToDevice(p.x), ToDevice(p.y), nullptr);
        } else {
            ::LineTo(dc, ToDevice(p.x), ToDevice(p.y));
        }
        if ((path.types[i] & kMarkupPathCloseFigure) != 0) {
            ::CloseFigure(dc);
        }
    }
    ::EndPath(dc);
}

MarkupRect CUTKMarkupDeviceContext::ComputePathBounds(const MarkupPointF* points, int count)
{
    if (points == nullptr || count <= 0) {
        return MarkupRect{};
    }
    double left = 2147483647.0, top = 2147483647.0;
    double right = -2147483647.0, bottom = -2147483647.0;
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        if (x > right) {
            right = std::ceil(x);
        }
        if (y > bottom) {
            bottom = std::ceil(y);
        }
        if (x < left) {
            left = std::floor(x);
        }
        if (y < top) {
            top = std::floor(y);
        }
    }
    auto clamp = [](double v) {
        return static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
    };
    return MarkupRect{clamp(left), clamp(top), clamp(right), clamp(bottom)};
}
