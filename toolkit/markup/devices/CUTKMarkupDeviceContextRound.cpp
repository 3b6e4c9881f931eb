// The GDI markup device's rounded shapes, filled as the pixels their outlines cover
// (MarkupRoundedArea), the same on either device: rounded rectangles, rounded frames (the
// outside less the inside), the area a frame's outside encloses, a frame and its background
// drawn as one; and the gradients and translucent colours laid over paths, which GDI has no
// brush or pen for.
#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/markup/devices/MarkupGradientRamp.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/MarkupRoundedArea.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <algorithm>
#include <functional>
#include <vector>

void CUTKMarkupDeviceContext::FillRoundRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                                 const MarkupCornerRadii* radii)
{
    if (radii == nullptr) {
        FillRectangle(rect, brush);
        return;
    }
    MarkupRoundedShape shape{static_cast<double>(rect.left), static_cast<double>(rect.top),
                             static_cast<double>(rect.right), static_cast<double>(rect.bottom),
                             {}};
    for (int i = 0; i < 8; ++i) {
        shape.radii[i] = radii->radii[i];
    }
    FillRoundedArea(MarkupRoundedArea(shape), nullptr, brush, rect);
}

void CUTKMarkupDeviceContext::DrawRoundFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                             const CUTKMarkupThickness* thickness,
                                             const MarkupCornerRadii* radii)
{
    if (radii == nullptr) {
        DrawFrame(rect, brush, thickness);
        return;
    }
    if (thickness == nullptr) {
        return;
    }
    // The pixels of the outside that the inside leaves: each drawn once, and none of those a
    // background of the inside covers.
    const int sides[4] = {thickness->GetLeft(), thickness->GetTop(), thickness->GetRight(),
                          thickness->GetBottom()};
    const MarkupRoundedArea outside(MarkupRoundedArea::FrameOutside(rect, sides, *radii));
    MarkupRoundedShape inner;
    if (MarkupRoundedArea::FrameInside(rect, sides, *radii, &inner)) {
        const MarkupRoundedArea inside(inner);
        FillRoundedArea(outside, &inside, brush, rect);
    } else {
        FillRoundedArea(outside, nullptr, brush, rect);
    }
}

void CUTKMarkupDeviceContext::DrawRoundBorder(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                              int thickness, const MarkupCornerRadii* radii,
                                              CUTKMarkupBrush* background)
{
    const CUTKMarkupThickness all(std::max(thickness, 0));
    const int sides[4] = {thickness, thickness, thickness, thickness};
    MarkupRoundedShape inner;
    if (radii == nullptr || thickness <= 0 ||
        !MarkupRoundedArea::FrameInside(rect, sides, *radii, &inner)) {
        FillRoundRectangle(rect, background, radii);
        DrawRoundFrame(rect, brush, &all, radii);
        return;
    }
    // The frame's pixels and the background's from the one inside: they meet without a gap,
    // and none of the background lies beyond the frame. A gradient lies over the inside for
    // the background, over the whole rectangle for the frame, as each would drawn alone.
    const MarkupRoundedArea outside(MarkupRoundedArea::FrameOutside(rect, sides, *radii));
    const MarkupRoundedArea inside(inner);
    FillRoundedArea(outside, &inside, brush, rect);
    FillRoundedArea(inside, nullptr, background,
                    MarkupRect{static_cast<int>(inner.left), static_cast<int>(inner.top),
                               static_cast<int>(inner.right), static_cast<int>(inner.bottom)});
}

void CUTKMarkupDeviceContext::FillRoundFrameArea(const MarkupRect& rect, CUTKMarkupBrush* brush,
                                                 const CUTKMarkupThickness* thickness,
                                                 const MarkupCornerRadii* radii)
{
    if (radii == nullptr || thickness == nullptr) {
        FillRoundRectangle(rect, brush, radii);
        return;
    }
    const int sides[4] = {thickness->GetLeft(), thickness->GetTop(), thickness->GetRight(),
                          thickness->GetBottom()};
    FillRoundedArea(MarkupRoundedArea(MarkupRoundedArea::FrameOutside(rect, sides, *radii)),
                    nullptr, brush, rect);
}

void CUTKMarkupDeviceContext::FillRoundedArea(const MarkupRoundedArea& area,
                                              const MarkupRoundedArea* hole,
                                              CUTKMarkupBrush* brush, const MarkupRect& box)
{
    if (brush == nullptr) {
        return;
    }
    const bool pixels = NeedsPixels(brush);
    if (pixels ? !MarkupGradientRamp::Of(brush, box, 0, 0).Draws() : !ShowsAsOneColour(brush)) {
        return;
    }
    // Only the visible rows and columns are worked out.
    RECT clip{0, 0, 0, 0};
    if (::GetClipBox(m_hDC, &clip) == ERROR) {
        return;
    }
    const std::vector<MarkupRect> rectangles = MarkupRoundedArea::Rectangles(
        area, hole, MarkupRect{clip.left, clip.top, clip.right, clip.bottom});
    if (rectangles.empty()) {
        return;
    }
    MarkupRect bounds = rectangles.front();
    for (const MarkupRect& r : rectangles) {
        bounds = MarkupRect{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                            std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    }
    if (pixels) {
        // The brush's colours in the pixels covered, clear elsewhere, blended at once: each
        // pixel once.
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        const MarkupGradientRamp ramp = MarkupGradientRamp::Of(brush, box, bounds.left, bounds.top);
        std::vector<std::uint32_t> colours(static_cast<size_t>(width) * height, 0u);
        for (const MarkupRect& r : rectangles) {
            for (int y = r.top; y < r.bottom; ++y) {
                std::uint32_t* row =
                    colours.data() + static_cast<size_t>(bounds.bottom - 1 - y) * width;
                ramp.FillRows(r.left - bounds.left, y - bounds.top, r.right - r.left, 1,
                              row + (r.left - bounds.left), 0);
                // An opaque ramp leaves its pixels' alpha 0, as GDI does: they are drawn whole.
                if (!ramp.IsTranslucent()) {
                    for (int x = r.left; x < r.right; ++x) {
                        row[x - bounds.left] |= 0xFF000000u;
                    }
                }
            }
        }
        BlendPixels(bounds.left, bounds.top, BottomUpBitmapInfo(width, height), &colours);
        return;
    }
    std::vector<char> data(sizeof(RGNDATAHEADER) + rectangles.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(rectangles.size());
    header->nRgnSize = static_cast<DWORD>(rectangles.size() * sizeof(RECT));
    header->rcBound = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
    auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    for (size_t i = 0; i < rectangles.size(); ++i) {
        const MarkupRect& r = rectangles[i];
        rects[i] = RECT{r.left, r.top, r.right, r.bottom};
    }
    HRGN region = ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                    reinterpret_cast<const RGNDATA*>(data.data()));
    HBRUSH solid = ::CreateSolidBrush(brush->GetHintColor());
    if (region != nullptr && solid != nullptr) {
        ::FillRgn(m_hDC, region, solid);
    }
    if (solid != nullptr) {
        ::DeleteObject(solid);
    }
    if (region != nullptr) {
        ::DeleteObject(region);
    }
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
        if (thickness > 1) {
            FillLineStroke(mask, figures, thickness);
            return;
        }
        HPEN pen = CreateStrokePen(thickness, RGB(255, 255, 255));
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
