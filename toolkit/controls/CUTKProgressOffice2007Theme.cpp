// CUTKProgressOffice2007Theme: the Office 2007 progress bar drawn from images.
#include "toolkit/controls/CUTKProgressOffice2007Theme.h"

CUTKProgressOffice2007Theme::CUTKProgressOffice2007Theme(CUTKPaintManager* paintManager)
    : CUTKProgressPaintManager(paintManager)
{
    m_cyProgress = 12;
}

void CUTKProgressOffice2007Theme::DrawProgressBar(CDC* dc, CUTKProgressBase* progressBar)
{
    CUTKProgressPaintManager::DrawProgressBar(dc, progressBar);
}
