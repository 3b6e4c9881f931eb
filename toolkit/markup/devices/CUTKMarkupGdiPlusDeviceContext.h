// CUTKMarkupGdiPlusDeviceContext: the markup device that draws shapes anti-aliased and with
// alpha through GDI+, while text, fonts and clipping stay with GDI. Opaque solid rectangles and
// frames also stay with GDI, the cheapest fill, and so do rounded frames of equal sides in an
// opaque brush (GDI's pen joins a curve's lines where GDI+ under Wine leaves gaps); an ellipse's
// wide outline is filled as the area its pen covers. The shapes of one render are drawn into one
// memory bitmap with one graphics object and blended onto the device shape by shape (on devices
// the bitmap cannot stand for, print preview or scaled mapping, each shape gets a graphics
// object on the device). Whenever GDI+ is not started, an entry point is missing or no graphics
// object can be made, the operation draws through the GDI device it derives from.
#pragma once

#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"
#include "toolkit/markup/drawing/MarkupPathClip.h"
#include "toolkit/markup/drawing/MarkupPointFigures.h"

#include <memory>

class CUTKMarkupGdiPlusScratch;
class CUTKMarkupGdiPlusSurface;

class CUTKMarkupGdiPlusDeviceContext : public CUTKMarkupDeviceContext {
public:
    CUTKMarkupGdiPlusDeviceContext(HDC dc, HDC attributeDC);
    ~CUTKMarkupGdiPlusDeviceContext() override;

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
    // The rounded outlines of the GDI device reach DrawPath above.
    void FillRoundRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush,
                            const MarkupCornerRadii* radii) override;
    void DrawRoundFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                        const CUTKMarkupThickness* thickness,
                        const MarkupCornerRadii* radii) override;

    // Whether the brush goes to GDI even with GDI+ at hand: none, or a solid one whose colour
    // is missing or opaque.
    static bool IsOpaqueForGdi(CUTKMarkupBrush* brush);

    // How far outside the visible part a path may reach before it is cut to it.
    static constexpr int kCutMargin = MarkupPathClip::kCutMargin;

private:
    // The memory bitmap of this render, taken at its first shape (the one an earlier render
    // kept, or a new one) and handed back to be kept when the device goes; null where the
    // device needs a graphics object of its own (asked once).
    CUTKMarkupGdiPlusScratch* GetScratch();
    // The path filled and stroked on the surface, cut first where it reaches far out.
    void DrawFigures(CUTKMarkupGdiPlusSurface& surface, const MarkupPathFigures& path,
                     int thickness, CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill, int fillOffset,
                     int strokeOffset);

    // The same for a line, polyline or polygon of integer points.
    void DrawShape(CUTKMarkupGdiPlusSurface& surface, const MarkupPointFigures& shape,
                   int thickness, CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill, int fillOffset,
                   int strokeOffset);
    // What the cutter hands its figures to: DrawWholeFigures with the fill or stroke it asks.
    MarkupPathClip::DrawFn WholeFiguresOn(CUTKMarkupGdiPlusSurface& surface, int thickness,
                                          CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill,
                                          int fillOffset, int strokeOffset);
    // The path filled and stroked on the surface as it is, never cut.
    void DrawWholeFigures(CUTKMarkupGdiPlusSurface& surface, const MarkupPathFigures& path,
                          int thickness, CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill,
                          int fillOffset, int strokeOffset);

    std::unique_ptr<CUTKMarkupGdiPlusScratch> m_pScratch;
    bool m_scratchAsked = false;
};
