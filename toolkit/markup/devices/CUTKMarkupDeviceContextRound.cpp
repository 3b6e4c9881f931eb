// The GDI markup device's rounded outlines: rounded rectangles, rounded frames (a pen's width
// where the sides are equal and the brush opaque, else the ring between the outside and the
// inside), the area a frame's outside encloses, a frame and its background drawn as one, and
// the gradients and translucent colours laid over paths, which GDI has no brush or pen for.
#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/markup/devices/MarkupGradientRamp.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Two rounded outlines, filled by the alternate rule: the ring between them. The inner one is
// the very figure a border's background fills, so that the two meet without a gap or an
// overlap (GDI flattens a curve run the other way round to other points).
struct RoundedRing {
    MarkupPointF points[32];
    std::uint8_t types[32];
    MarkupPathFigures figures;
};

}  // namespace

void CUTKMarkupDeviceContext::MakeRoundedOutline(float left, float top, float right,
                                                 float bottom, const MarkupCornerRadii& radii,
                                                 RoundedOutline* outline)
{
    float fractional[8];
    for (int i = 0; i < 8; ++i) {
        fractional[i] = static_cast<float>(radii.radii[i]);
    }
    MakeRoundedOutline(left, top, right, bottom, fractional, outline);
}

void CUTKMarkupDeviceContext::MakeRoundedOutline(float left, float top, float right,
                                                 float bottom, const float (&radii)[8],
                                                 RoundedOutline* outline)
{
    const auto r = [&radii](int i) { return radii[i]; };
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
    const int width = thickness != nullptr ? thickness->GetLeft() : 0;
    const bool equal = thickness == nullptr ||
                       (thickness->GetTop() == width && thickness->GetRight() == width &&
                        thickness->GetBottom() == width);
    if (equal && (brush == nullptr || brush->IsOpaque())) {
        // Equal sides: the outline one pen wide, its middle line half the width in. A pen's
        // parts overlap where its outline bends, which only an opaque brush hides. GDI's pen in
        // either device: GDI+ under Wine draws a thin pen's lines each on its own and leaves
        // gaps where those of a curve meet, where GDI's pen runs on unbroken.
        RoundedOutline outline;
        MakeMiddleOutline(rect, width, *radii, &outline);
        MarkupPathClip flat;
        flat.Flatten(outline.figures);
        const RoundJoins round(this);
        CUTKMarkupDeviceContext::DrawPath(flat.Figures(), width, brush, nullptr);
        return;
    }
    if (thickness == nullptr) {
        return;
    }

    // Unequal sides, or a brush that lets what is below show: the ring between the outline of
    // the rectangle and that of its inside, each side as thick as given, filled once. A rounded
    // corner keeps its radius along the middle of its sides, as the pen of equal sides does:
    // outside it grows by half the side's thickness, inside it shrinks by as much in whole
    // pixels, as a border's background does, so that the two meet without a seam; a square
    // corner stays square.
    const int sides[4] = {std::max(width, 0), std::max(thickness->GetTop(), 0),
                          std::max(thickness->GetRight(), 0),
                          std::max(thickness->GetBottom(), 0)};
    // The side each radius runs along (left, top, right, bottom), in the radii's order.
    static constexpr int kSideOf[8] = {1, 0, 2, 1, 3, 2, 0, 3};
    float inner[8];
    for (int i = 0; i < 8; ++i) {
        inner[i] = static_cast<float>(std::max(radii->radii[i] - sides[kSideOf[i]] / 2, 0));
    }
    RoundedRing ring;
    RoundedOutline outline;
    MakeFrameOutside(rect, *thickness, *radii, &outline);
    std::copy(std::begin(outline.points), std::end(outline.points), ring.points);
    std::copy(std::begin(outline.types), std::end(outline.types), ring.types);
    ring.figures.points = ring.points;
    ring.figures.types = ring.types;
    ring.figures.count = 16;
    ring.figures.bounds = outline.figures.bounds;
    const long long innerLeft = static_cast<long long>(rect.left) + sides[0];
    const long long innerTop = static_cast<long long>(rect.top) + sides[1];
    const long long innerRight = static_cast<long long>(rect.right) - sides[2];
    const long long innerBottom = static_cast<long long>(rect.bottom) - sides[3];
    // Sides that meet or cross leave no inside: the frame covers all.
    if (innerLeft < innerRight && innerTop < innerBottom) {
        MakeRoundedOutline(static_cast<float>(innerLeft), static_cast<float>(innerTop),
                           static_cast<float>(innerRight), static_cast<float>(innerBottom), inner,
                           &outline);
        std::copy(std::begin(outline.points), std::end(outline.points), ring.points + 16);
        std::copy(std::begin(outline.types), std::end(outline.types), ring.types + 16);
        ring.figures.count = 32;
    }
    DrawPath(ring.figures, 0, nullptr, brush);
}

void CUTKMarkupDeviceContext::DrawRoundBorder(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                              int thickness, const MarkupCornerRadii* radii,
                                              CUTKMarkupBrush* background)
{
    if (radii == nullptr || thickness <= 0) {
        const CUTKMarkupThickness sides(std::max(thickness, 0));
        FillRoundRectangle(rect, background, radii);
        DrawRoundFrame(rect, brush, &sides, radii);
        return;
    }
    // One outline along the middle of the sides, filled with the background and stroked with
    // the frame's pen by the same rasterizer: the fill ends where the pen runs, so that no
    // pixel falls between them and none of the background lies beyond the pen, whichever
    // pixels the curve takes. GDI in either device, as a frame alone (DrawRoundFrame).
    RoundedOutline outline;
    MakeMiddleOutline(rect, thickness, *radii, &outline);
    MarkupPathClip flat;
    flat.Flatten(outline.figures);
    // A gradient lies over the frame's inside for the background, over the whole rectangle for
    // the frame, as each would drawn alone.
    const auto in = [thickness](int edge, int direction) {
        return static_cast<int>(std::clamp(static_cast<long long>(edge) + direction * thickness,
                                           -2147483647LL, 2147483647LL));
    };
    MarkupPathFigures inside = flat.Figures();
    inside.bounds =
        MarkupRect{in(rect.left, 1), in(rect.top, 1), in(rect.right, -1), in(rect.bottom, -1)};
    MarkupPathFigures frame = flat.Figures();
    frame.bounds = rect;
    CUTKMarkupDeviceContext::DrawPath(inside, 0, nullptr, background);
    const RoundJoins round(this);
    CUTKMarkupDeviceContext::DrawPath(frame, thickness, brush, nullptr);
}

void CUTKMarkupDeviceContext::MakeMiddleOutline(const MarkupRect& rect, int thickness,
                                                const MarkupCornerRadii& radii,
                                                RoundedOutline* outline)
{
    const float inset = static_cast<float>(thickness) / 2;
    MakeRoundedOutline(static_cast<float>(rect.left) + inset, static_cast<float>(rect.top) + inset,
                       static_cast<float>(rect.right) - inset,
                       static_cast<float>(rect.bottom) - inset, radii, outline);
}

void CUTKMarkupDeviceContext::FillRoundFrameArea(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                                 const CUTKMarkupThickness* thickness,
                                                 const MarkupCornerRadii* radii)
{
    if (radii == nullptr || thickness == nullptr) {
        FillRoundRectangle(rect, brush, radii);
        return;
    }
    RoundedOutline outline;
    MakeFrameOutside(rect, *thickness, *radii, &outline);
    DrawPath(outline.figures, 0, nullptr, brush);
}

void CUTKMarkupDeviceContext::MakeFrameOutside(const MarkupRect& rect,
                                               const CUTKMarkupThickness& thickness,
                                               const MarkupCornerRadii& radii,
                                               RoundedOutline* outline)
{
    const int sides[4] = {std::max(thickness.GetLeft(), 0), std::max(thickness.GetTop(), 0),
                          std::max(thickness.GetRight(), 0), std::max(thickness.GetBottom(), 0)};
    static constexpr int kSideOf[8] = {1, 0, 2, 1, 3, 2, 0, 3};
    float outer[8];
    for (int i = 0; i < 8; ++i) {
        const int radius = radii.radii[i];
        outer[i] = radius > 0
                       ? static_cast<float>(radius) + static_cast<float>(sides[kSideOf[i]]) / 2
                       : 0;
    }
    MakeRoundedOutline(static_cast<float>(rect.left), static_cast<float>(rect.top),
                       static_cast<float>(rect.right), static_cast<float>(rect.bottom), outer,
                       outline);
}

void CUTKMarkupDeviceContext::FillPathPixelByPixel(const MarkupPathFigures& path,
                                                   CUTKMarkupBrush* brush)
{
    // The path is the device's clipping while the gradient of its bounds is drawn: it covers
    // the pixels a fill of one colour would.
    MarkupPathClip::CutAndDraw(path, GetCutArea(0), true, false,
                               [&](const MarkupPathFigures& figures, bool, bool) {
                                   const int saved = ::SaveDC(m_hDC);
                                   ::SetPolyFillMode(m_hDC, ALTERNATE);
                                   TracePath(m_hDC, figures);
                                   if (::SelectClipPath(m_hDC, RGN_AND)) {
                                       FillPixelByPixel(path.bounds, brush, path.bounds);
                                   }
                                   ::RestoreDC(m_hDC, saved);
                               });
}

void CUTKMarkupDeviceContext::StrokePathPixelByPixel(const MarkupPathFigures& path, int thickness,
                                                     CUTKMarkupBrush* brush)
{
    MarkupPathClip::CutAndDraw(path, GetCutArea(thickness), false, true,
                               [&](const MarkupPathFigures& figures, bool, bool) {
                                   StrokeFiguresPixelByPixel(figures, thickness, brush,
                                                             path.bounds);
                               });
}

void CUTKMarkupDeviceContext::StrokeFiguresPixelByPixel(const MarkupPathFigures& figures,
                                                        int thickness, CUTKMarkupBrush* brush,
                                                        const MarkupRect& area)
{
    PaintMaskPixelByPixel(figures.bounds, thickness, brush, area, [&](HDC mask) {
        if (thickness > 1 && !m_bRoundJoins) {
            FillLineStroke(mask, figures, thickness);
            return;
        }
        HPEN pen = CreateStrokePen(thickness, RGB(255, 255, 255), m_bRoundJoins);
        TracePath(mask, figures);
        {
            const CSelectGuard selectPen(mask, pen);
            ::StrokePath(mask);
        }
        ::DeleteObject(pen);
    });
}

void CUTKMarkupDeviceContext::PaintMaskPixelByPixel(const MarkupRect& bounds, int thickness,
                                                    CUTKMarkupBrush* brush, const MarkupRect& area,
                                                    const std::function<void(HDC)>& drawMask)
{
    // Only what is visible of the pen's reach is worked out.
    RECT box{0, 0, 0, 0};
    if (::GetClipBox(m_hDC, &box) == ERROR) {
        return;
    }
    const long long reach = MarkupPathClip::PenReach(thickness);
    const long long left = std::max<long long>(bounds.left - reach, box.left);
    const long long top = std::max<long long>(bounds.top - reach, box.top);
    const long long right = std::min<long long>(bounds.right + reach, box.right);
    const long long bottom = std::min<long long>(bounds.bottom + reach, box.bottom);
    if (left >= right || top >= bottom) {
        return;
    }
    const int width = static_cast<int>(right - left);
    const int height = static_cast<int>(bottom - top);

    // The pixels the mask sets, drawn white on black in a bitmap of that part (rows bottom-up,
    // as the blend takes them) with a white pen and brush, get the brush's colours; the rest
    // stays clear.
    const BITMAPINFO info = BottomUpBitmapInfo(width, height);
    std::vector<std::uint32_t> pixels;
    {
        void* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr) {
            return;
        }
        HDC mask = ::CreateCompatibleDC(nullptr);
        if (mask != nullptr) {
            auto* masked = static_cast<std::uint32_t*>(bits);
            std::fill_n(masked, static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
            const CSelectGuard selectBitmap(mask, bitmap);
            ::SetViewportOrgEx(mask, static_cast<int>(-left), static_cast<int>(-top), nullptr);
            const CSelectGuard selectPen(mask, ::GetStockObject(WHITE_PEN));
            const CSelectGuard selectBrush(mask, ::GetStockObject(WHITE_BRUSH));
            drawMask(mask);
            ::GdiFlush();
            pixels.assign(masked,
                          masked + static_cast<size_t>(width) * static_cast<size_t>(height));
        }
        if (mask != nullptr) {
            ::DeleteDC(mask);
        }
        ::DeleteObject(bitmap);
    }
    if (pixels.empty()) {
        return;
    }
    const MarkupGradientRamp ramp = MarkupGradientRamp::Of(brush, area, left, top);
    std::vector<std::uint32_t> colours(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        ramp.FillRows(0, y, width, 1, colours.data(), 0);
        std::uint32_t* row =
            pixels.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // An opaque ramp leaves its pixels' alpha 0, as GDI does: they are drawn whole.
            const std::uint32_t c = colours[static_cast<size_t>(x)];
            row[x] = (row[x] & 0xFFFFFFu) == 0 ? 0
                     : ramp.IsTranslucent()    ? c
                                               : c | 0xFF000000u;
        }
    }
    BlendPixels(static_cast<int>(left), static_cast<int>(top), info, &pixels);
}
