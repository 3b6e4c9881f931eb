// The ribbon painter as the frame hook sees it: the hook draws the parts of the ribbon's
// caption row that lie over the frame's borders. It finds this view with
// RibbonPopupPainter::CaptionPainter for the ribbon's bar.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

class CUTKRibbonSite;

class IUTKRibbonCaptionPainter {
public:
    // pDC's origin is the bar's client origin.
    virtual void DrawFrameCaption(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive) = 0;
    // pDC is the frame window's DC (window coordinates).
    virtual void DrawFrameBorderBesideTabs(CDC* pDC, CUTKRibbonSite* pBar) = 0;

protected:
    ~IUTKRibbonCaptionPainter() = default;
};
