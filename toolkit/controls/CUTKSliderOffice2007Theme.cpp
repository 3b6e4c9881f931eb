// CUTKSliderOffice2007Theme: the Office 2007 slider drawn from images.
#include "toolkit/controls/CUTKSliderOffice2007Theme.h"

CUTKSliderOffice2007Theme::CUTKSliderOffice2007Theme(CUTKPaintManager* paintManager)
    : CUTKSliderPaintManager(paintManager)
{
}

void CUTKSliderOffice2007Theme::RefreshMetrics()
{
    CUTKSliderPaintManager::RefreshMetrics();
}

void CUTKSliderOffice2007Theme::DrawScrollBar(CDC* dc, CUTKScrollBase* scrollBar)
{
    CUTKSliderPaintManager::DrawScrollBar(dc, scrollBar);
}
