// The GDI markup device's fills: opaque solid rectangles, linear gradients worked out pixel by
// pixel into a bitmap of the visible part only, paths traced as GDI paths, and the rounded
// outlines of rounded rectangles and frames. The gradient's bitmap is plain memory handed to
// SetDIBitsToDevice: under Wine a DIB section and a memory DC for it cost a millisecond a fill,
// the copy from memory a few microseconds.
#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "platform/base/CSelectGuard.h"
#include "toolkit/markup/devices/MarkupWin32Rect.h"
#include "toolkit/markup/drawing/CUTKMarkupGradientStop.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/object/CUTKMarkupPoint.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

namespace {

void FillOpaque(HDC dc, const MarkupRect& rect, COLORREF colour)
{
    // The opaque output of no characters is GDI's cheapest fill.
    const RECT area = MarkupToRect(rect);
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

struct SortedStop {
    double offset;
    MarkupColor colour;
    double distance;  // to the offset of the stop before
};

// The gradient's colour at t, as a DIB pixel 0xAARRGGBB (alpha not premultiplied).
std::uint32_t GradientPixel(const std::vector<SortedStop>& stops, double t)
{
    auto pixel = [](MarkupColor c) -> std::uint32_t {
        return (c & 0xFF000000u) | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    };
    if (t <= stops.front().offset) {
        return pixel(stops.front().colour);
    }
    if (t >= stops.back().offset) {
        return pixel(stops.back().colour);
    }
    for (size_t i = 1; i < stops.size(); ++i) {
        if (stops[i].offset > t && stops[i].distance != 0) {
            const double l = (stops[i].offset - t) / stops[i].distance;
            const MarkupColor a = stops[i - 1].colour;
            const MarkupColor b = stops[i].colour;
            auto mix = [l](unsigned from, unsigned to) -> std::uint32_t {
                return static_cast<std::uint32_t>(l * from + (1 - l) * to);
            };
            const std::uint32_t r = mix(a & 0xFF, b & 0xFF);
            const std::uint32_t g = mix((a >> 8) & 0xFF, (b >> 8) & 0xFF);
            const std::uint32_t bl = mix((a >> 16) & 0xFF, (b >> 16) & 0xFF);
            const std::uint32_t alpha = mix(a >> 24, b >> 24);
            return (alpha << 24) | (r << 16) | (g << 8) | bl;
        }
    }
    return pixel(stops.back().colour);
}

// A start or end point as given, or its default.
void PointOf(const CUTKMarkupPoint* point, double defaultValue, double* x, double* y)
{
    *x = point != nullptr ? point->GetX() : defaultValue;
    *y = point != nullptr ? point->GetY() : defaultValue;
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
        if (ShowsAsOneColour(solid)) {
            FillOpaque(m_hDC, rect, solid->GetHintColor());
        }
        return;
    }
    if (MarkupCast<CUTKMarkupLinearGradientBrush>(brush) != nullptr) {
        FillGradient(rect, brush, rect);
    }
}

void CUTKMarkupDeviceContext::FillGradient(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                           const MarkupRect& area)
{
    auto* gradient = static_cast<CUTKMarkupLinearGradientBrush*>(brush);
    const CUTKMarkupGradientStops* stops = gradient->GetGradientStops();
    const int stopCount = stops != nullptr ? stops->GetCount() : 0;
    // 64-bit sizes: a rectangle may span more than the 32-bit range.
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    const long long boxWidth = static_cast<long long>(area.right) - area.left;
    const long long boxHeight = static_cast<long long>(area.bottom) - area.top;
    if (stopCount == 0 || width < 1 || height < 1 || boxWidth < 1 || boxHeight < 1) {
        return;
    }
    if (stopCount == 1) {
        const CUTKMarkupGradientStop* only = stops->GetStop(0);
        if (ShowsAsOneColour(brush)) {
            FillOpaque(m_hDC, rect, only != nullptr ? only->GetColor() & 0xFFFFFFu : 0);
        }
        return;
    }
    double sx = 0, sy = 0, ex = 1, ey = 1;
    PointOf(gradient->GetStartPoint(), 0, &sx, &sy);
    PointOf(gradient->GetEndPoint(), 1, &ex, &ey);
    // Start and end from the rectangle's top left: the area they are given in may lie
    // elsewhere.
    const double boxLeft = static_cast<double>(static_cast<long long>(area.left) - rect.left);
    const double boxTop = static_cast<double>(static_cast<long long>(area.top) - rect.top);
    sx = boxLeft + sx * static_cast<double>(boxWidth);
    ex = boxLeft + ex * static_cast<double>(boxWidth);
    sy = boxTop + sy * static_cast<double>(boxHeight);
    ey = boxTop + ey * static_cast<double>(boxHeight);
    if (sx == ex && sy == ey) {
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

    std::vector<SortedStop> sorted;
    sorted.reserve(static_cast<size_t>(stopCount));
    for (int i = 0; i < stopCount; ++i) {
        const CUTKMarkupGradientStop* stop = stops->GetStop(i);
        sorted.push_back(SortedStop{stop != nullptr ? stop->GetOffset() : 0,
                                    stop != nullptr ? stop->GetColor() : 0, 0});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SortedStop& a, const SortedStop& b) { return a.offset < b.offset; });
    for (size_t i = 1; i < sorted.size(); ++i) {
        sorted[i].distance = sorted[i].offset - sorted[i - 1].offset;
    }
    // Where a stop is not opaque the gradient is blended over what is below; an opaque one is
    // copied as it is, its alpha byte left 0 as GDI leaves it.
    const bool translucent = std::any_of(sorted.begin(), sorted.end(), [](const SortedStop& s) {
        return (s.colour >> 24) != 0xFF;
    });
    const std::uint32_t keep = translucent ? 0xFFFFFFFFu : 0x00FFFFFFu;
    auto colourAt = [&sorted, keep](double t) { return GradientPixel(sorted, t) & keep; };

    // A bitmap that cannot be made is not drawn.
    std::vector<std::uint32_t> buffer;
    try {
        buffer.resize(static_cast<size_t>(visibleWidth) * static_cast<size_t>(visibleHeight));
    } catch (const std::bad_alloc&) {
        return;
    }
    auto* pixels = buffer.data();
    const double dx = ex - sx;
    const double dy = ey - sy;
    const double lengthSquared = dx * dx + dy * dy;
    auto parameter = [&](double px, double py) {
        return ((px - sx) * dx + (py - sy) * dy) / lengthSquared;
    };
    // Rows are stored bottom-up.
    auto row = [&](int y) { return pixels + static_cast<size_t>(visibleHeight - 1 - y) *
                                                static_cast<size_t>(visibleWidth); };
    const size_t rowBytes = static_cast<size_t>(visibleWidth) * sizeof(std::uint32_t);
    if (sx == ex) {
        for (int y = 0; y < visibleHeight; ++y) {
            const double t = parameter(0, static_cast<double>(visibleTop + y + 1));
            std::fill_n(row(y), visibleWidth, colourAt(t));
        }
    } else if (sy == ey) {
        std::uint32_t* first = row(0);
        for (int x = 0; x < visibleWidth; ++x) {
            first[x] = colourAt(parameter(static_cast<double>(visibleLeft + x),
                                          static_cast<double>(visibleTop + 1)));
        }
        for (int y = 1; y < visibleHeight; ++y) {
            std::copy_n(reinterpret_cast<const unsigned char*>(first), rowBytes,
                        reinterpret_cast<unsigned char*>(row(y)));
        }
    } else {
        for (int y = 0; y < visibleHeight; ++y) {
            std::uint32_t* line = row(y);
            const double py = static_cast<double>(visibleTop + y + 1);
            for (int x = 0; x < visibleWidth; ++x) {
                line[x] = colourAt(parameter(static_cast<double>(visibleLeft + x), py));
            }
        }
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = visibleWidth;
    info.bmiHeader.biHeight = visibleHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (translucent) {
        BlendPixels(rect.left + static_cast<int>(visibleLeft),
                    rect.top + static_cast<int>(visibleTop), info, &buffer);
        return;
    }
    ::SetDIBitsToDevice(m_hDC, rect.left + static_cast<int>(visibleLeft),
                        rect.top + static_cast<int>(visibleTop), static_cast<DWORD>(visibleWidth),
                        static_cast<DWORD>(visibleHeight), 0, 0, 0,
                        static_cast<UINT>(visibleHeight), buffer.data(), &info, DIB_RGB_COLORS);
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
    // A colour of alpha 0 lets what is below show: that part is not drawn.
    const bool stroked = stroke != nullptr && thickness > 0 && ShowsAsOneColour(stroke);
    if (fill != nullptr && !ShowsAsOneColour(fill)) {
        fill = nullptr;
    }
    HPEN pen = stroked ? ::CreatePen(PS_SOLID, thickness, stroke->GetHintColor()) : nullptr;
    HBRUSH brush = fill != nullptr ? ::CreateSolidBrush(fill->GetHintColor()) : nullptr;
    // GDI traces the whole of a path, and loses one past its coordinate range: one that
    // reaches far out is cut to the visible part first.
    MarkupPathClip::CutAndDraw(
        path, GetCutArea(stroked ? thickness : 0), fill != nullptr, stroked,
        [&](const MarkupPathFigures& figures, bool filling, bool stroking) {
            TracePath(figures);
            const CSelectGuard selectPen(m_hDC, stroking && pen != nullptr
                                                    ? static_cast<HGDIOBJ>(pen)
                                                    : ::GetStockObject(NULL_PEN));
            const CSelectGuard selectBrush(m_hDC, filling && brush != nullptr
                                                      ? static_cast<HGDIOBJ>(brush)
                                                      : ::GetStockObject(NULL_BRUSH));
            if (stroking && filling) {
                ::StrokeAndFillPath(m_hDC);
            } else if (filling) {
                ::FillPath(m_hDC);
            } else {
                ::StrokePath(m_hDC);
            }
        });
    if (pen != nullptr) {
        ::DeleteObject(pen);
    }
    if (brush != nullptr) {
        ::DeleteObject(brush);
    }
}

void CUTKMarkupDeviceContext::TracePath(const MarkupPathFigures& path)
{
    ::BeginPath(m_hDC);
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
            ::PolyBezierTo(m_hDC, curve, 3);
            i += 2;
        } else if (kind == kMarkupPathStart) {
            ::MoveToEx(m_hDC, ToDevice(p.x), ToDevice(p.y), nullptr);
        } else {
            ::LineTo(m_hDC, ToDevice(p.x), ToDevice(p.y));
        }
        if ((path.types[i] & kMarkupPathCloseFigure) != 0) {
            ::CloseFigure(m_hDC);
        }
    }
    ::EndPath(m_hDC);
}

void CUTKMarkupDeviceContext::MakeRoundedOutline(float left, float top, float right,
                                                 float bottom, const MarkupCornerRadii& radii,
                                                 RoundedOutline* outline)
{
    const auto r = [&radii](int i) { return static_cast<float>(radii.radii[i]); };
    const MarkupPointF points[16] = {
        {left, top + r(0)},
        {left, top}, {left + r(1), top}, {left + r(1), top},
        {right - r(2), top},
        {right, top}, {right, top + r(3)}, {right, top + r(3)},
        {right, bottom - r(4)},
        {right, bottom}, {right - r(5), bottom}, {right - r(5), bottom},
        {left + r(6), bottom},
        {left, bottom}, {left, bottom - r(7)}, {left, bottom - r(7)},
    };
    const std::uint8_t b = kMarkupPathBezier;
    const std::uint8_t l = kMarkupPathLine;
    const std::uint8_t types[16] = {kMarkupPathStart, b, b, b, l, b, b, b, l, b, b, b,
                                    l, b, b, static_cast<std::uint8_t>(b | kMarkupPathCloseFigure)};
    std::copy(std::begin(points), std::end(points), outline->points);
    std::copy(std::begin(types), std::end(types), outline->types);
    outline->figures.points = outline->points;
    outline->figures.types = outline->types;
    outline->figures.count = 16;
    outline->figures.bounds = ComputePathBounds(outline->points, 16);
    outline->figures.strokeOffset = MarkupPixelOffset::Half;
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

void CUTKMarkupDeviceContext::FillRoundRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                                 const MarkupCornerRadii* radii)
{
    if (radii == nullptr) {
        FillRectangle(rect, brush);
        return;
    }
    RoundedOutline outline;
    MakeRoundedOutline(static_cast<float>(rect.left), static_cast<float>(rect.top),
                       static_cast<float>(rect.right), static_cast<float>(rect.bottom), *radii,
                       &outline);
    DrawPath(outline.figures, 0, nullptr, brush);
}

void CUTKMarkupDeviceContext::DrawRoundFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                             const CUTKMarkupThickness* thickness,
                                             const MarkupCornerRadii* radii)
{
    if (radii == nullptr) {
        DrawFrame(rect, brush, thickness);
        return;
    }
    // Only the left thickness counts: the outline is one pen wide.
    const int width = thickness != nullptr ? thickness->GetLeft() : 0;
    const float inset = static_cast<float>(width) / 2;
    RoundedOutline outline;
    MakeRoundedOutline(static_cast<float>(rect.left) + inset, static_cast<float>(rect.top) + inset,
                       static_cast<float>(rect.right) - inset,
                       static_cast<float>(rect.bottom) - inset, *radii, &outline);
    DrawPath(outline.figures, width, brush, nullptr);
}
