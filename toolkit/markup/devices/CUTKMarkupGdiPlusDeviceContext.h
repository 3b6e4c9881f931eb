// CUTKMarkupGdiPlusDeviceContext: the markup device that draws shapes anti-aliased and with
// alpha through GDI+ (one graphics object per operation), while text, fonts and clipping stay
// with GDI. Opaque solid rectangles and frames also stay with GDI, the cheapest fill. Whenever
// GDI+ is not started, an entry point is missing or no graphics object can be made for the
// device, the operation draws through the GDI device it derives from.
#pragma once

#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"

class CUTKMarkupGdiPlusDeviceContext : public CUTKMarkupDeviceContext {
public:
    CUTKMarkupGdiPlusDeviceContext(HDC dc, HDC attributeDC);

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
};
