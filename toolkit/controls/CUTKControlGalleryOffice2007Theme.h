// The gallery painter of the Office 2007 theme: faces and borders in the style text's colours,
// the small scroll buttons and the light and dark scroll bars drawn from the theme's images.
// Other scroll-bar styles, and bars whose images are missing, are left to the base painter.
#pragma once

#include "toolkit/controls/CUTKControlGalleryPaintManager.h"

class CUTKControlGalleryOffice2007Theme : public CUTKControlGalleryPaintManager {
public:
    explicit CUTKControlGalleryOffice2007Theme(CUTKPaintManager* paintManager);

    void DrawScrollBar(CDC* dc, CUTKScrollBase* scrollBar) override;
    void RefreshMetrics() override;
    void DrawLabel(CDC* pDC, CUTKControlGalleryItem* label, CRect rc) override;
    void FillBackground(CDC* pDC, CUTKControlGallery* gallery, CRect rc) override;
    void DrawScrollButtons(CDC* pDC, CUTKControlGallery* gallery) override;

    // From the style text's "Toolbar" section; -1 (not drawn) when the key is missing.
    COLORREF m_clrSelectedFace = static_cast<COLORREF>(-1);
    COLORREF m_clrNormalFace = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);
};
