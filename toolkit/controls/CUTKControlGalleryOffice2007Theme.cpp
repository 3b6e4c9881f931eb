// CUTKControlGalleryOffice2007Theme: the Office 2007 gallery faces, labels, small scroll
// buttons and image scroll bars.
#include "toolkit/controls/CUTKControlGalleryOffice2007Theme.h"

CUTKControlGalleryOffice2007Theme::CUTKControlGalleryOffice2007Theme(
    CUTKPaintManager* paintManager)
    : CUTKControlGalleryPaintManager(paintManager)
{
}

void CUTKControlGalleryOffice2007Theme::RefreshMetrics()
{
    CUTKControlGalleryPaintManager::RefreshMetrics();
}

void CUTKControlGalleryOffice2007Theme::DrawScrollBar(CDC* dc, CUTKScrollBase* scrollBar)
{
    CUTKControlGalleryPaintManager::DrawScrollBar(dc, scrollBar);
}

void CUTKControlGalleryOffice2007Theme::DrawLabel(CDC* pDC, CUTKControlGalleryItem* label,
                                                  CRect rc)
{
    CUTKControlGalleryPaintManager::DrawLabel(pDC, label, rc);
}

void CUTKControlGalleryOffice2007Theme::FillBackground(CDC* pDC, CUTKControlGallery* gallery,
                                                       CRect rc)
{
    CUTKControlGalleryPaintManager::FillBackground(pDC, gallery, rc);
}

void CUTKControlGalleryOffice2007Theme::DrawScrollButtons(CDC* pDC, CUTKControlGallery* gallery)
{
    CUTKControlGalleryPaintManager::DrawScrollButtons(pDC, gallery);
}
