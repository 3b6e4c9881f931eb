// The ribbon paint manager as the ribbon's own parts draw through it. The tabs, groups, popups
// and the frame hook stand below the painter, which reads them to draw them, so they never name
// its class: a theme's ribbon painter implements this view (RibbonPopupPainter finds it).
#pragma once

#include <windows.h>

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/themes/RibbonPainterSeam.h"

class CUTKCommandBar;
class CUTKControl;
class CUTKRibbonGroup;
class CUTKRibbonSite;
class CUTKRibbonTab;
class CUTKTabPaintManager;

class IUTKRibbonPartPainter : public IUTKRibbonPainter {
public:
    // ---- groups and their buttons
    virtual void DrawGroup(CDC* pDC, CUTKRibbonGroup* pGroup) = 0;
    virtual CSize DrawGroupPopupButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) = 0;
    virtual CSize DrawGroupOptionButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) = 0;
    virtual void DrawGroupsScrollButton(CDC* pDC, CUTKControl* pControl, BOOL bLeft) = 0;

    // ---- popups and the application menu
    virtual void DrawGroupsBackground(CDC* pDC, CUTKRibbonTab* pTab, CRect rc) = 0;
    virtual void DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup* pGroup,
                                          CUTKCommandBar* pPopup) = 0;
    virtual void DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup) = 0;
    virtual void DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pPopup) = 0;
    virtual CSize DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl) = 0;
    virtual void DrawSystemButton(CDC* pDC, CUTKControl* pControl, CRect rc) = 0;
    // The bar's client rectangle in the ribbon face colour.
    virtual void FillBarClient(CDC* pDC, CUTKCommandBar* pBar) = 0;

    // ---- the frame hook's caption
    virtual void DrawFrameCaption(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive) = 0;
    // pDC is the frame window's DC (window coordinates).
    virtual void DrawFrameBorderBesideTabs(CDC* pDC, CUTKRibbonSite* pBar) = 0;

    // ---- metrics and colours the parts lay out with
    virtual int GetGroupCaptionHeight() const = 0;
    // The owning theme's control height, at least 22.
    virtual int GetEditHeight() const = 0;
    virtual int GetGroupSpacing() const = 0;
    virtual BOOL IsHotTrackingGroups() const = 0;
    virtual CFont* GetRibbonFont() = 0;
    virtual CUTKTabPaintManager* GetTabPaintManager() const = 0;
    virtual COLORREF GetRecentFileListEdgeShadow() const = 0;
    virtual COLORREF GetRecentFileListEdgeHighLight() const = 0;

protected:
    ~IUTKRibbonPartPainter() = default;
};
