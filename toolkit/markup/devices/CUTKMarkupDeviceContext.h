// CUTKMarkupDeviceContext: the markup drawing surface over plain GDI: opaque solid fills by
// text output, gradients and translucent colours worked out into a bitmap of the visible part
// (also where a path or rounded shape covers) and blended where not opaque, frames as strips,
// pens for lines and shapes, paths as GDI paths (lines, polygons and paths that reach far
// outside the visible part cut to it first), rounded rectangles and frames as the pixels their
// outlines cover (MarkupRoundedArea), text (placed as on the attribute
// device when that is another one, as in print preview) and its measure, font selection and
// clipping. A colour of alpha 0 is not drawn; a translucent one is blended, lines, polygons and
// ellipses drawn as paths for it. The GDI+ device derives from this one.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"
#include "toolkit/markup/drawing/MarkupPathClip.h"
#include "toolkit/markup/drawing/MarkupRoundedArea.h"

#include <cstdint>
#include <functional>
#include <vector>

class CUTKMarkupLinearGradientBrush;

class CUTKMarkupDeviceContext : public IUTKMarkupDeviceContext {
public:
    // Draws on dc; measures on attributeDC (the same one unless given).
    CUTKMarkupDeviceContext(HDC dc, HDC attributeDC);
    CUTKMarkupDeviceContext(const CUTKMarkupDeviceContext&) = delete;
    CUTKMarkupDeviceContext& operator=(const CUTKMarkupDeviceContext&) = delete;

    void OffsetViewport(const MarkupPoint& point) override;
    void DrawEllipse(const MarkupRect& rect, int thickness, CUTKMarkupBrush* stroke,
                     CUTKMarkupBrush* fill) override;
    void DrawFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                   const CUTKMarkupThickness* thickness) override;
    void FillRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush) override;
    void DrawLine(int x1, int y1, int x2, int y2, int thickness, CUTKMarkupBrush* stroke) override;
    void Polyline(const MarkupPoint* points, int count, int thickness,
                  CUTKMarkupBrush* stroke) override;
    void Polygon(const MarkupPoint* points, int count, int thickness, CUTKMarkupBrush* stroke,
                 CUTKMarkupBrush* fill) override;
    void DrawPath(const MarkupPathFigures& path, int thickness, CUTKMarkupBrush* stroke,
                  CUTKMarkupBrush* fill) override;
    void FillRoundRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush,
                            const MarkupCornerRadii* radii) override;
    void DrawRoundFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                        const CUTKMarkupThickness* thickness,
                        const MarkupCornerRadii* radii) override;
    void FillRoundFrameArea(const MarkupRect& rect, CUTKMarkupBrush* brush,
                            const CUTKMarkupThickness* thickness,
                            const MarkupCornerRadii* radii) override;
    void DrawRoundBorder(const MarkupRect& rect, CUTKMarkupBrush* brush, int thickness,
                         const MarkupCornerRadii* radii, CUTKMarkupBrush* background) override;
    void DrawString(const char16_t* text, int count, const MarkupRect& rect) override;
    MarkupSize GetTextExtent(const char16_t* text, int count) override;
    void SetTextBrush(CUTKMarkupBrush* brush) override;
    void SetFont(CUTKMarkupFont* font) override;
    void IntersectClipRect(const MarkupRect& rect) override;
    void GetClipBox(MarkupRect* rect) override;
    MarkupRegionHandle SaveClipRegion() override;
    void RestoreClipRegion(MarkupRegionHandle region) override;
    MarkupDeviceHandle GetDC() override { return m_hDC; }
    void ReleaseDC(MarkupDeviceHandle) override {}
    int GetTextDescent() override;
    void DrawFocusRect(const MarkupRect& rect) override;

    HDC GetDrawDC() const noexcept { return m_hDC; }
    HDC GetAttributeDC() const noexcept { return m_hAttributeDC; }

    // The ellipse a pen of the thickness runs along to outline the rectangle's ellipse from
    // inside: the rectangle half the thickness in on every side, four cubic Beziers from its
    // right end round through its bottom.
    struct EllipseOutline {
        MarkupPointF points[13];
        std::uint8_t types[13];
        MarkupPathFigures figures;
    };
    static void MakeEllipseOutline(const MarkupRect& rect, int thickness, EllipseOutline* outline);
    // The widest pen either device strokes an ellipse with; a wider one's area is filled
    // (MarkupEllipseStroke).
    static constexpr int kThinPen = 2;
    // The strips of a frame, left, right, top and bottom (empty where a side is 0): sides
    // thicker than the rectangle keep to it and to the sides before them, so that no pixel is
    // in two strips and a translucent frame is blended once everywhere.
    static void MakeFrameStrips(const MarkupRect& rect, const CUTKMarkupThickness& thickness,
                                MarkupRect (&strips)[4]);
    // The bounds of a path's points: floors of the smallest and ceilings of the largest
    // coordinates; all 0 without points.
    static MarkupRect ComputePathBounds(const MarkupPointF* points, int count);
    // The pen a shape's outline is stroked with: one pixel wide for thickness 1 or less (the
    // hairline of thickness 0 included), else as wide as given with flat ends and mitred
    // corners, the stroke a shape has in the markup (GDI's own pens end and turn round).
    static HPEN CreateStrokePen(int thickness, COLORREF colour);
    // Whether the brush drawn in its one colour shows at all: not when that colour has alpha 0
    // (a transparent solid brush, or a gradient whose first stop is transparent).
    static bool ShowsAsOneColour(CUTKMarkupBrush* brush);

protected:
    // The visible part of the device (its clip box) grown by the margin and by the reach of a
    // pen of the thickness: what a shape is cut to. Nothing is cut where the clip box fails.
    MarkupAreaF GetCutArea(int thickness);

private:
    // Whether GDI has no brush or pen for the brush: a gradient, or a translucent colour (not a
    // transparent one, which is not drawn).
    static bool NeedsPixels(CUTKMarkupBrush* brush);
    // The brush laid over the area (MarkupGradientRamp), drawn in the rectangle: copied where
    // it is opaque, blended over what is below where not.
    void FillPixelByPixel(const MarkupRect& rect, CUTKMarkupBrush* brush, const MarkupRect& area);
    // The figures as the device's path, from BeginPath to EndPath, for a fill or stroke.
    static void TracePath(HDC dc, const MarkupPathFigures& path);
    // The area a pen of the thickness (above 1) covers along the figures, flat at the ends and
    // mitred at the corners (MarkupLineStroke), filled with the brush selected.
    static void FillLineStroke(HDC dc, const MarkupPathFigures& figures, int thickness);
    // The pixels of the area less those of the hole (none without one) with the brush laid
    // over the box: each pixel drawn once, blended where not opaque.
    void FillRoundedArea(const MarkupRoundedArea& area, const MarkupRoundedArea* hole,
                         CUTKMarkupBrush* brush, const MarkupRect& box);
    // Such a brush over the path's bounds, shown where a fill or a stroke of one colour would
    // be.
    void FillPathPixelByPixel(const MarkupPathFigures& path, CUTKMarkupBrush* brush);
    void StrokePathPixelByPixel(const MarkupPathFigures& path, int thickness,
                                CUTKMarkupBrush* brush);
    // The stroke of figures (cut from a path whose bounds are the area) with the brush laid
    // over the area.
    void StrokeFiguresPixelByPixel(const MarkupPathFigures& figures, int thickness,
                                   CUTKMarkupBrush* brush, const MarkupRect& area);
    // The brush laid over the area and shown where the mask, drawn white on black by the
    // function (a white pen and brush selected, the device's coordinates) within the bounds
    // grown by a pen's reach, sets a pixel: each pixel drawn once, blended where not opaque.
    void PaintMaskPixelByPixel(const MarkupRect& bounds, int thickness, CUTKMarkupBrush* brush,
                               const MarkupRect& area, const std::function<void(HDC)>& drawMask);
    // Whether the brush is a colour GDI cannot draw as it is: translucent, not transparent.
    static bool IsTranslucentColour(CUTKMarkupBrush* brush);
    // Points with a translucent stroke or fill, or a stroke wider than a pixel, drawn as a path,
    // which blends them and fills a wide pen's area; false (and nothing drawn) when GDI's own
    // pen and brush draw them.
    bool DrawPointsBlended(const MarkupPoint* points, int count, bool closed, int thickness,
                           CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill);
    // A 32-bit bitmap's header, rows bottom-up.
    static BITMAPINFO BottomUpBitmapInfo(int width, int height);
    // Blends pixels of alpha not premultiplied (rows as the header lays them out) onto the
    // device at (x, y).
    void BlendPixels(int x, int y, const BITMAPINFO& info, std::vector<std::uint32_t>* pixels);
    void DrawStringAsOnAttributeDC(const char16_t* text, int count, const MarkupRect& rect);
    // How much wider than its extent the text output draws the characters (negative when
    // narrower), so that a stretch is measured as wide as it is drawn.
    int GetDrawnShift(const wchar_t* text, int count);

    HDC m_hDC;
    HDC m_hAttributeDC;
    SIZE m_windowExtent{1, 1};
    SIZE m_viewportExtent{1, 1};
    HFONT m_hOriginalFont = nullptr;
    // The font selected (held by the drawing context), whose characters' shifts are kept.
    CUTKMarkupFont* m_pFont = nullptr;
};
