// The ribbon bar's drawing: its background, the caption row (the frame's caption through a
// frame hook, else the bar's own), the groups' background, the tab strip, the selected tab's
// groups and the controls outside any group, with the customise marks on top.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"

namespace {

BOOL Meets(const CRect& a, const CRect& b)
{
    CRect meet;
    return meet.IntersectRect(&a, &b);
}

// The selection frame of customise mode: two black rectangles, one inside the other.
void DrawSelectionFrame(CDC* pDC, CRect rc)
{
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
}

}  // namespace

void CUTKRibbonBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CUTKPaintManager* paint = GetPaintManager();
    CUTKRibbonPaintManager* ribbon = GetRibbonPaintManager();
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || paint == nullptr) {
        return;
    }
    CRect client;
    HWND hwnd = GetSafeHwnd();
    if (hwnd != nullptr && ::GetClientRect(hwnd, &client) && client.IsRectEmpty()) {
        // Hidden below its smallest width: its rectangles are those of the last width it
        // showed at, and a print (which is not clipped to the client) would draw them over
        // whatever lies below the bar.
        return;
    }
    if (ribbon == nullptr) {
        // A theme without a ribbon painter draws the bar as a menu bar.
        CUTKMenuBar::DrawCommandBar(pDC, rcClipBox);
        return;
    }
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* font = paint->GetCommandBarFont(this);
    const HGDIOBJ oldFont = font != nullptr && font->GetSafeHandle() != nullptr
                                ? ::SelectObject(pDC->GetSafeHdc(), font->GetSafeHandle())
                                : nullptr;

    ribbon->DrawBarBackground(pDC, this);
    if (!m_rcCaption.IsRectEmpty() && Meets(m_rcCaption, rcClipBox)) {
        if (m_pFrameHook != nullptr) {
            ribbon->DrawFrameCaption(pDC, this, m_pFrameHook->IsFrameActive());
        } else if (m_bCaptionWithoutHook) {
            ribbon->DrawCaptionBar(pDC, this);
        }
    }
    CUTKRibbonTab* selected = GetSelectedTab();
    if (GetGroupsHeight() > 0 && selected != nullptr) {
        ribbon->DrawGroupsBackground(pDC, selected, m_rcGroups);
    }
    if (CUTKTabPaintManager* tabPaint = ribbon->GetTabPaintManager()) {
        if (IsKeyboardCuesVisible()) {
            tabPaint->m_nDrawTextFormat &= ~static_cast<UINT>(DT_HIDEPREFIX);
        } else {
            tabPaint->m_nDrawTextFormat |= DT_HIDEPREFIX;
        }
        if (m_bTabsVisible && m_pTabControl != nullptr && !m_rcTabStrip.IsRectEmpty() &&
            Meets(m_rcTabStrip, rcClipBox)) {
            tabPaint->DrawTabControl(m_pTabControl, pDC, m_rcTabStrip);
        }
    }
    if (GetGroupsHeight() > 0 && selected != nullptr && selected->GetGroups() != nullptr) {
        CUTKRibbonGroups* groups = selected->GetGroups();
        for (int i = 0; i < groups->GetCount(); ++i) {
            CUTKRibbonGroup* group = groups->GetAt(i);
            if (group != nullptr && group->IsVisible() && Meets(group->GetRect(), rcClipBox)) {
                group->Draw(pDC, rcClipBox);
            }
        }
    }
    BOOL first = TRUE;
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* control = GetControl(i);
        if (control == nullptr || !control->IsVisible() ||
            CUTKRibbonGroup::FromControl(control) != nullptr) {
            continue;
        }
        if (control->GetBeginGroup() && !first) {
            paint->DrawCommandBarSeparator(pDC, this, control, TRUE);
        }
        first = FALSE;
        if (Meets(control->GetRect(), rcClipBox)) {
            control->Draw(pDC);
        }
    }
    if (IsCustomizeMode()) {
        CUTKCommandBars* bars = GetCommandBars();
        CUTKControl* dragged = bars != nullptr ? bars->GetDragControl() : nullptr;
        CUTKRibbonGroup* draggedGroup =
            dragged != nullptr ? CUTKRibbonGroup::FromControl(dragged) : nullptr;
        if (draggedGroup != nullptr && dragged == draggedGroup->GetPopupButton() &&
            draggedGroup->IsVisible() && selected != nullptr &&
            draggedGroup->GetTab() == selected) {
            // A group selected as a whole stands there by its popup button, shown or not.
            DrawSelectionFrame(pDC, draggedGroup->GetRect());
        } else if (dragged != nullptr &&
                   dragged->GetParentSite() == this &&
                   dragged->IsVisible()) {
            DrawSelectionFrame(pDC, dragged->GetRect());
            if (draggedGroup != nullptr) {
                DrawSelectionFrame(pDC, draggedGroup->GetRect());
            }
        }
        if (selected != nullptr && dragged == m_pTabControl) {
            DrawSelectionFrame(pDC, selected->GetRect());
        }
        if (!m_rcMarker.IsRectEmpty()) {
            DrawDropIndicator(pDC, m_rcMarker);
        }
    }

    if (oldFont != nullptr) {
        ::SelectObject(pDC->GetSafeHdc(), oldFont);
    }
    pDC->SetBkMode(oldMode);
}
