// The ribbon painter lookup of the ribbon's parts: tabs, groups, popup bars, the application
// menu's controls and the frame hook. Each drawing call goes through the view of the part
// that asks.
#include "toolkit/ribbon/site/RibbonPopupPainter.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/UTKTrace.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/site/IUTKRibbonPartPainter.h"
#include "toolkit/themes/CUTKPaintManager.h"

namespace RibbonPopupPainter {

namespace {

// Finds the ribbon painter behind a theme, a bar or a control and passes drawing on to it. A
// control leads to its parent bar, a bar to its paint manager, and ForTheme ends the path for all
// of them. A null at any of these steps comes out as a null painter, so the callers test only the
// painter. The drawing calls then return false without drawing, which tells the caller to draw the
// ordinary way, while the queries return neutral values. Nothing is cached here, so a changed
// theme takes effect at the next call.
IUTKRibbonPartPainter* ForBar(const CUTKCommandBar* pBar)
{
    return pBar != nullptr ? ForTheme(pBar->GetPaintManager()) : nullptr;
}

IUTKRibbonPartPainter* ForControl(const CUTKControl* pControl)
{
    return pControl != nullptr ? ForBar(CUTKCommandBar::FromSite(pControl->GetParentSite()))
                               : nullptr;
}

// The conversion to the view's base class moves the pointer within the object and keeps null as
// null. It needs the full definition of IUTKRibbonPartPainter, hence that include.
IUTKRibbonMenuPainter* MenuPainter(const CUTKControl* pControl) { return ForControl(pControl); }

IUTKRibbonMenuPainter* MenuPainter(const CUTKCommandBar* pMenu) { return ForBar(pMenu); }

IUTKRibbonPopupBarPainter* PopupBarPainter(const CUTKControl* pControl)
{
    return ForControl(pControl);
}

IUTKRibbonPopupBarPainter* PopupBarPainter(const CUTKCommandBar* pBar) { return ForBar(pBar); }

}  // namespace

// A missing creator is reported but does not end the lookup: the theme is still asked, and its
// answer is returned even if it is null.
IUTKRibbonPartPainter* ForTheme(CUTKPaintManager* theme)
{
    if (theme == nullptr) {
        return nullptr;
    }
    // Only ribbon code asks, and a program with a ribbon installs the creator at start.
    if (UTKGetRibbonPainterCreator() == nullptr) {
        UTKTraceErrorAndAssert(L"UTK ribbon",
                               L"a ribbon asked for its theme's painter, but the "
                               L"creator is not installed (UTKInstallRibbon at start)");
    }
    // Every ribbon painter a theme holds was made by the ribbon's creator.
    return static_cast<IUTKRibbonPartPainter*>(theme->GetRibbonPainter());
}

IUTKRibbonGroupPainter* GroupPainter(CUTKPaintManager* theme) { return ForTheme(theme); }

IUTKRibbonGroupPainter* GroupPainter(const CUTKCommandBar* pBar) { return ForBar(pBar); }

IUTKRibbonCaptionPainter* CaptionPainter(CUTKPaintManager* theme) { return ForTheme(theme); }

// Without a painter both colours keep their default of -1, so the caller draws no edge lines.
ListEdge GetListEdgeColors(const CUTKControl* pControl)
{
    ListEdge edge;
    if (IUTKRibbonMenuPainter* painter = MenuPainter(pControl)) {
        edge.shadow = painter->GetRecentFileListEdgeShadow();
        edge.highlight = painter->GetRecentFileListEdgeHighLight();
    }
    return edge;
}

bool DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl)
{
    IUTKRibbonMenuPainter* painter = MenuPainter(pControl);
    if (painter == nullptr) {
        return false;
    }
    // The size the painter returns is dropped; callers learn only that the button was drawn.
    painter->DrawSystemPopupButton(pDC, pControl);
    return true;
}

bool DrawSystemButton(CDC* pDC, CUTKControl* pControl)
{
    IUTKRibbonMenuPainter* painter = MenuPainter(pControl);
    if (painter == nullptr) {
        return false;
    }
    // Reading the rectangle needs no null test of its own, because MenuPainter returns null for a
    // null control and the function has already left.
    painter->DrawSystemButton(pDC, pControl, pControl->GetRect());
    return true;
}

bool DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pMenu)
{
    IUTKRibbonMenuPainter* painter = MenuPainter(pMenu);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawSystemPopupBackground(pDC, pMenu);
    return true;
}

bool DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup)
{
    IUTKRibbonPopupBarPainter* painter = PopupBarPainter(pPopup);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawMorePopupBackground(pDC, pPopup);
    return true;
}

// The painter comes from the bar the button stands on, so a button without a parent bar gets
// false.
bool DrawGroupsScrollButton(CDC* pDC, CUTKControl* pButton, BOOL bScrollLeft)
{
    IUTKRibbonPopupBarPainter* painter = PopupBarPainter(pButton);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawGroupsScrollButton(pDC, pButton, bScrollLeft);
    return true;
}

bool FillBarClient(CDC* pDC, CUTKCommandBar* pBar)
{
    IUTKRibbonPopupBarPainter* painter = PopupBarPainter(pBar);
    if (painter == nullptr) {
        return false;
    }
    painter->FillBarClient(pDC, pBar);
    return true;
}

// The theme is taken from the bar being drawn and not from the tab, which is handed on as it came,
// null included.
bool DrawGroupsBackground(CDC* pDC, CUTKCommandBar* pBar, CUTKRibbonTab* pTab, const RECT& rc)
{
    IUTKRibbonPopupBarPainter* painter = PopupBarPainter(pBar);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawGroupsBackground(pDC, pTab, CRect(rc));
    return true;
}

// The popup decides the theme here; the group is only passed on to the painter.
bool DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup* pGroup, CUTKCommandBar* pPopup)
{
    IUTKRibbonPopupBarPainter* painter = PopupBarPainter(pPopup);
    if (painter == nullptr) {
        return false;
    }
    painter->DrawGroupPopupBackground(pDC, pGroup, pPopup);
    return true;
}

// The 0 for a missing painter lets layout code go on with groups that have no caption band.
int GetGroupCaptionHeight(CUTKPaintManager* theme)
{
    IUTKRibbonGroupPainter* painter = GroupPainter(theme);
    return painter != nullptr ? painter->GetGroupCaptionHeight() : 0;
}

// A null bar or a theme without a ribbon painter answers false, so no group is lit.
bool IsGroupHotTracking(const CUTKCommandBar* pBar)
{
    IUTKRibbonPopupBarPainter* painter = PopupBarPainter(pBar);
    return painter != nullptr && painter->IsHotTrackingGroups();
}

}  // namespace RibbonPopupPainter
