// CUTKRibbonSystemFrameTheme: the frame painter of every theme without the Office 2007 images.
// It draws the skinned frame in the system's caption colours; the caption background and the
// caption button faces and glyphs are markup strings rendered by the markup engine.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/themes/CUTKFramePaintManager.h"

#include <windows.h>

class CUTKMarkupContext;

class CUTKRibbonSystemFrameTheme : public CUTKFramePaintManager {
public:
    explicit CUTKRibbonSystemFrameTheme(CUTKPaintManager* owner);
    ~CUTKRibbonSystemFrameTheme() override;

    void DrawFrame(CDC* pDC, IUTKSkinFrame* frame) override;
    void DrawFrameCaptionButton(CDC* pDC, CRect rc, int id, BOOL bSelected, BOOL bPressed,
                                BOOL bEnabled) override;
    void RefreshMetrics() override;

    // Parses the markup in the painter's context and renders it into the rectangle; nothing
    // when it does not parse.
    void DrawMarkup(CDC* pDC, CRect rc, LPCWSTR markup);

protected:
    CUTKRef<CUTKMarkupContext> m_pMarkupContext;
};
