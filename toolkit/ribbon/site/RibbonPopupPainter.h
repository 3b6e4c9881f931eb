// Where the ribbon's parts (tabs, groups, popup bars, scroll buttons, the application menu and
// the frame hook) find the ribbon painter of the theme they draw with: one lookup for all of
// them, each handed only its view of the painter, or each drawing call answering whether there
// was a painter to draw (a theme without one leaves the ordinary drawing in place).
#pragma once

#include <windows.h>

class CDC;
class CUTKCommandBar;
class CUTKControl;
class CUTKPaintManager;
class CUTKRibbonGroup;
class CUTKRibbonTab;
class IUTKRibbonCaptionPainter;
class IUTKRibbonGroupPainter;
class IUTKRibbonPartPainter;

namespace RibbonPopupPainter {

// The whole ribbon painter of a theme (made on its first request), or null: for the painters
// themselves. A part asks for its view below.
IUTKRibbonPartPainter* ForTheme(CUTKPaintManager* theme);

// The groups' and the tab strip's view, of a theme or of the theme a bar draws with (a part on
// the ribbon asks with the ribbon's bar); null without a painter.
IUTKRibbonGroupPainter* GroupPainter(CUTKPaintManager* theme);
IUTKRibbonGroupPainter* GroupPainter(const CUTKCommandBar* pBar);
// The frame hook's view, of the theme the ribbon draws with.
IUTKRibbonCaptionPainter* CaptionPainter(CUTKPaintManager* theme);

struct ListEdge {
    COLORREF shadow = static_cast<COLORREF>(-1);
    COLORREF highlight = static_cast<COLORREF>(-1);
};
ListEdge GetListEdgeColors(const CUTKControl* pControl);

bool DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl);
bool DrawSystemButton(CDC* pDC, CUTKControl* pControl);
bool DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pMenu);
bool DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup);
bool DrawGroupsScrollButton(CDC* pDC, CUTKControl* pButton, BOOL bScrollLeft);
// The ribbon face over the bar's client area (the minimised ribbon's tab popup).
bool FillBarClient(CDC* pDC, CUTKCommandBar* pBar);
bool DrawGroupsBackground(CDC* pDC, CUTKCommandBar* pBar, CUTKRibbonTab* pTab, const RECT& rc);
bool DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup* pGroup, CUTKCommandBar* pPopup);
// The height of the caption band under every group (0 without a painter), of a theme.
int GetGroupCaptionHeight(CUTKPaintManager* theme);
// The group under the mouse is highlighted only while the painter tracks it.
bool IsGroupHotTracking(const CUTKCommandBar* pBar);

}  // namespace RibbonPopupPainter
