// The slider painter of the Office 2007 theme: track, ticks, minus and plus buttons and thumb
// drawn from the theme's images; the buttons take the size of the "SLIDERUP" image.
#pragma once

#include "toolkit/controls/CUTKSliderPaintManager.h"

class CUTKSliderOffice2007Theme : public CUTKSliderPaintManager {
public:
    explicit CUTKSliderOffice2007Theme(CUTKPaintManager* paintManager);

    void DrawScrollBar(CDC* dc, CUTKScrollBase* scrollBar) override;
    void RefreshMetrics() override;
};
