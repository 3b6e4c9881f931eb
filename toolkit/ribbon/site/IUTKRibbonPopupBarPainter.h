// The ribbon painter as the bars that show groups away from the ribbon's own row see it: the
// minimised ribbon's tab popup, a collapsed group's popup and the quick-access overflow, and
// the scroll buttons of a groups row. They find this view with RibbonPopupPainter's drawing
// calls, which answer whether there was a painter to draw.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

class CUTKCommandBar;
class CUTKControl;
class CUTKRibbonGroup;
class CUTKRibbonTab;

class IUTKRibbonPopupBarPainter {
public:
    // The bar's client rectangle in the ribbon face colour.
    virtual void FillBarClient(CDC* pDC, CUTKCommandBar* pBar) = 0;
    virtual void DrawGroupsBackground(CDC* pDC, CUTKRibbonTab* pTab, CRect rc) = 0;
    virtual void DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup* pGroup,
                                          CUTKCommandBar* pPopup) = 0;
    virtual void DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup) = 0;
    virtual void DrawGroupsScrollButton(CDC* pDC, CUTKControl* pControl, BOOL bLeft) = 0;
    // The group under the mouse is lit only while this answers TRUE.
    virtual BOOL IsHotTrackingGroups() const = 0;

protected:
    ~IUTKRibbonPopupBarPainter() = default;
};
