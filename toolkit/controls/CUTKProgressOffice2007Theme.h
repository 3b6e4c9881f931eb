// The progress painter of the Office 2007 theme: a track image and a chunk image whose last
// four columns are the rounded end of the filled part. Bars are 12 pixels high.
#pragma once

#include "toolkit/controls/CUTKProgressPaintManager.h"

class CUTKProgressOffice2007Theme : public CUTKProgressPaintManager {
public:
    explicit CUTKProgressOffice2007Theme(CUTKPaintManager* paintManager);

    void DrawProgressBar(CDC* dc, CUTKProgressBase* progressBar) override;
};
