// The ribbon painter as the application menu sees it: the system button that opens the menu,
// the menu's background, its bottom-row buttons, and the edge under the recent-file list's
// caption. The menu's controls find this view with RibbonPopupPainter's drawing calls.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

class CUTKCommandBar;
class CUTKControl;

class IUTKRibbonMenuPainter {
public:
    virtual void DrawSystemButton(CDC* pDC, CUTKControl* pControl, CRect rc) = 0;
    virtual void DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pPopup) = 0;
    virtual CSize DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl) = 0;
    // The list caption's two edge lines; -1 (CLR_NONE) draws none.
    virtual COLORREF GetRecentFileListEdgeShadow() const = 0;
    virtual COLORREF GetRecentFileListEdgeHighLight() const = 0;

protected:
    ~IUTKRibbonMenuPainter() = default;
};
