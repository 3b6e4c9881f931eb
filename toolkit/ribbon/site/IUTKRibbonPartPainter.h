// What a ribbon painter is: the themes' seam and the view each of the ribbon's parts draws
// through (groups, popup bars, the application menu, the frame hook's caption). The paint
// managers in toolkit/ribbon/paint implement it; RibbonPopupPainter finds it for a theme and
// hands a part only the view it asks for, so no part holds the whole.
#pragma once

#include "toolkit/ribbon/site/IUTKRibbonCaptionPainter.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupPainter.h"
#include "toolkit/ribbon/site/IUTKRibbonMenuPainter.h"
#include "toolkit/ribbon/site/IUTKRibbonPopupBarPainter.h"
#include "toolkit/themes/RibbonPainterSeam.h"

class IUTKRibbonPartPainter : public IUTKRibbonPainter,
                              public IUTKRibbonGroupPainter,
                              public IUTKRibbonPopupBarPainter,
                              public IUTKRibbonMenuPainter,
                              public IUTKRibbonCaptionPainter {
protected:
    ~IUTKRibbonPartPainter() = default;
};
