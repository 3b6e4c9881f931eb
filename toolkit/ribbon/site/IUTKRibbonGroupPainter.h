// The ribbon painter as a tab's groups and the tab strip see it: a group's face, its popup and
// option buttons, and the metrics and font the groups lay out with. The groups stand below the
// painter, which reads them to draw them, so they never name its class; they find this view
// with RibbonPopupPainter::GroupPainter.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

class CUTKControl;
class CUTKRibbonGroup;
class CUTKTabPaintManager;

class IUTKRibbonGroupPainter {
public:
    virtual void DrawGroup(CDC* pDC, CUTKRibbonGroup* pGroup) = 0;
    // The button of a collapsed group and the group's dialog launcher: their size, drawn only
    // with bDraw.
    virtual CSize DrawGroupPopupButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) = 0;
    virtual CSize DrawGroupOptionButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) = 0;

    virtual int GetGroupCaptionHeight() const = 0;
    // The owning theme's control height, at least 22.
    virtual int GetEditHeight() const = 0;
    virtual int GetGroupSpacing() const = 0;
    virtual CFont* GetRibbonFont() = 0;
    // The paint manager the ribbon's tab strip draws its tabs with.
    virtual CUTKTabPaintManager* GetTabPaintManager() const = 0;

protected:
    ~IUTKRibbonGroupPainter() = default;
};
