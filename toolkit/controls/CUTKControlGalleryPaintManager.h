// CUTKControlGalleryPaintManager: the scroll-bar painter of galleries, with the sizes of the
// gallery's own scroll buttons, and the drawing of the gallery's face, its group labels and its
// small scroll buttons. Every paint manager owns one; galleries draw through it.
#pragma once

#include "toolkit/controls/CUTKScrollBarPaintManager.h"

class CUTKControlGallery;
class CUTKControlGalleryItem;

class CUTKControlGalleryPaintManager : public CUTKScrollBarPaintManager {
public:
    explicit CUTKControlGalleryPaintManager(CUTKPaintManager* paintManager);

    // The scroll-bar painter's refresh, then the gallery's button sizes again.
    void RefreshMetrics() override;
    // A group heading: face, a line along its bottom and the caption in bold.
    virtual void DrawLabel(CDC* pDC, CUTKControlGalleryItem* label, CRect rc);
    // The gallery's face, its border and the separator to a following control.
    virtual void FillBackground(CDC* pDC, CUTKControlGallery* gallery, CRect rc);
    // The up, down and popup buttons of a gallery that opens a popup.
    virtual void DrawScrollButtons(CDC* pDC, CUTKControlGallery* gallery);

    int m_cyPopupUp = 19;    // height of the scroll-up button
    int m_cyPopupDown = 19;  // height of the scroll-down button
    int m_cxPopup = 16;      // width of the button column

protected:
    // A heading's caption in bold, 10 pixels in from each side, vertically centred.
    void DrawLabelCaption(CDC* pDC, CUTKControlGalleryItem* label, CRect rc);
};
