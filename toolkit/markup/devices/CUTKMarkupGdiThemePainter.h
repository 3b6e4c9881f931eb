// CUTKMarkupGdiThemePainter: the system's look for the markup controls, drawn with GDI on the
// drawing context's device context: the visual-styles parts through the theme wrapper (opened
// with no window, following the visual-styles module when it is loaded anew), else the classic
// frame controls, edges and system colours; the system's scroll-bar metrics.
#pragma once

#include "toolkit/markup/object/CUTKMarkupThemePainter.h"

#include <memory>

class CUTKWinThemeWrapper;

class CUTKMarkupGdiThemePainter : public CUTKMarkupThemePainter {
public:
    CUTKMarkupGdiThemePainter();
    ~CUTKMarkupGdiThemePainter() override;

    bool OpenTheme(const wchar_t* classList) override;
    bool IsThemeInUse() const override;
    void DrawThemePart(CUTKMarkupDrawingContext* dc, int part, int state,
                       const MarkupRect& rect) override;
    void DrawClassicFrame(CUTKMarkupDrawingContext* dc, const MarkupRect& rect, FrameKind kind,
                          unsigned state) override;
    void FillScrollTrack(CUTKMarkupDrawingContext* dc, const MarkupRect& rect) override;
    void InvertArea(CUTKMarkupDrawingContext* dc, const MarkupRect& rect) override;
    void DrawRaisedThumb(CUTKMarkupDrawingContext* dc, const MarkupRect& rect) override;
    int GetSystemMetric(Metric metric) const override;
    // From Vista on; before, half the arrow metric.
    bool HasTenPixelThumb() const override;
    // Lighter and darker by the background's own luminance, as the classic face's edges are
    // to the button face.
    MarkupEdgeShades EdgeShadesFor(MarkupColor background) const override;

private:
    std::unique_ptr<CUTKWinThemeWrapper> m_pTheme;
};
