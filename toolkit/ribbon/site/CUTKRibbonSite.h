// CUTKRibbonSite: the ribbon bar as its parts read it to draw and hit-test: its window and theme,
// metrics, rectangles, state and parts, and the redraw and relayout they ask of it, never the bar
// itself. The painters, the frame hook, the application button and the quick access toolbar
// stand below the bar that owns them, so they read these of their ribbon, which CUTKRibbonBar
// implements; no part includes the bar. A part finds the site of the bar that holds it with
// CUTKCommandBar::GetRibbonSite (null for any other bar, a popup of the ribbon too), or is handed
// it when it is made. What the tabs, groups and their popups ask the ribbon to do is
// IUTKRibbonGroupsSite.
#pragma once

#include "platform/framework/CRect.h"

#include <windows.h>

#include <vector>

class CUTKControl;
class CUTKControls;
class CUTKPaintManager;
class CUTKRibbonControlTab;
class CUTKRibbonTab;
class CUTKRibbonTabContextHeader;
class IUTKSkinFrame;

class CUTKRibbonSite {
public:
    // ---- its window
    // The ribbon's window, null before it is made.
    virtual HWND GetRibbonWindow() const = 0;
    // The theme the ribbon draws with: its ribbon painter is the parts' painter too.
    virtual CUTKPaintManager* GetPaintManager() const = 0;
    // The window made, visible and docked at the top of its frame: where the ribbon can draw the
    // frame's caption row.
    virtual BOOL IsDockedAtTop() const = 0;
    // Whether its caption row lies on the frame's glass, and whether a rectangle of its client
    // area does.
    virtual BOOL IsFrameGlassCaption() const = 0;
    virtual BOOL IsRectInRibbonCaption(const RECT& rc) const = 0;

    // ---- metrics and layout
    virtual int GetCaptionHeight() const = 0;
    virtual int GetTabsHeight() const = 0;
    virtual int GetQuickAccessHeight() = 0;
    virtual CRect GetCaptionRect() const = 0;
    virtual CRect GetCaptionTextRect() const = 0;
    virtual CRect GetQuickAccessRect() const = 0;
    virtual CRect GetTabStripRect() const = 0;

    // ---- state
    virtual BOOL IsMinimized() const = 0;
    virtual BOOL IsTabsVisible() const = 0;
    virtual BOOL IsGroupsVisible() const = 0;
    virtual BOOL IsQuickAccessVisible() const = 0;
    virtual BOOL IsQuickAccessBelow() const = 0;
    virtual BOOL IsCaptionWithoutHook() const = 0;
    virtual BOOL IsRibbonShown() const = 0;

    // ---- parts
    // The hook skinning the frame, null while the ribbon has none.
    virtual IUTKSkinFrame* GetFrameHook() const = 0;
    virtual CUTKControls* GetQuickAccessControls() const = 0;
    virtual CUTKRibbonControlTab* GetTabControl() const = 0;
    virtual CUTKControl* GetSystemButton() const = 0;
    virtual CUTKRibbonTab* GetSelectedTab() const = 0;
    virtual std::vector<CUTKRibbonTabContextHeader*>& GetContextHeaders() = 0;

    // ---- what they ask the ribbon to do
    // Redraws the whole ribbon (a frame change shows in its caption row at once, unanimated).
    virtual void RedrawRibbon(BOOL bAnimate) = 0;
    // Lays the ribbon out again now (the quick access toolbar gained or lost a control).
    virtual void RecalcRibbonLayout() = 0;

protected:
    ~CUTKRibbonSite() = default;
};
