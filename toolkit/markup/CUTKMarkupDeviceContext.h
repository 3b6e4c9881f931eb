// CUTKMarkupDeviceContext: the markup drawing surface over plain GDI: opaque solid fills by
// text output, frames as strips, pens for lines and shapes, text and its measure on the
// attribute device, font selection and clipping. Gradients, paths and rounded outlines are
// not drawn by this device yet.
#pragma once

#include "toolkit/markup/IUTKMarkupDeviceContext.h"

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
    void DrawPath(CUTKMarkupPathGeometry* geometry, int thickness, CUTKMarkupBrush* stroke,
                  CUTKMarkupBrush* fill) override;
    void FillRoundRectangle(const MarkupRect& rect, CUTKMarkupBrush* brush,
                            const MarkupCornerRadii* radii) override;
    void DrawRoundFrame(const MarkupRect& rect, CUTKMarkupBrush* brush,
                        const CUTKMarkupThickness* thickness,
                        const MarkupCornerRadii* radii) override;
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

private:
    HDC m_hDC;
    HDC m_hAttributeDC;
    SIZE m_windowExtent{1, 1};
    SIZE m_viewportExtent{1, 1};
    HFONT m_hOriginalFont = nullptr;
};
