// CUTKRibbonBar: dropping a dragged control while the user customises the bars. A drop lands in
// the group under it at that place (or in the bar's own controls), never beside the system
// button or in the quick access toolbar; a control dropped on its own place only changes its
// group-start mark.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/site/RibbonIds.h"

#include <cstdlib>

void CUTKRibbonBar::FindDropIndex(CUTKControl* pDraggedControl, CPoint point, CRect& rcMark,
                                  int& nDropIndex, BOOL& bDropAfter)
{
    CUTKMenuBar::FindDropIndex(pDraggedControl, point, rcMark, nDropIndex, bDropAfter);
    CUTKControl* pAt = GetControl(nDropIndex);
    if (pAt != nullptr && (pAt == m_pSystemButton || IsQuickAccessControl(pAt))) {
        rcMark.SetRectEmpty();
    }
    if (!IsCustomizable() || GetSelectedTab() == nullptr || m_pControls->HitTest(point) != nullptr) {
        return;
    }
    CUTKRibbonGroup* pGroup = HitTestGroup(point);
    CUTKRibbonGroupOption* pOption = pGroup != nullptr ? pGroup->GetOptionButton() : nullptr;
    if (pOption == nullptr) {
        return;
    }
    // An empty place of a group: the drop goes before its option button, the group's end.
    const CRect rc = pGroup->GetRect();
    rcMark = CRect(rc.left + 2, rc.top + 2, rc.left + 8, rc.top + 22);
    nDropIndex = pOption->GetIndex();
    bDropAfter = FALSE;
}

void CUTKRibbonBar::OnCustomizeDrop(CUTKControl* pDataObject, DWORD& dropEffect, CPoint ptDrop,
                                    CPoint ptDrag)
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || pDataObject == nullptr) {
        return;
    }
    CRect rcMark;
    int index = -1;
    BOOL after = TRUE;
    FindDropIndex(pDataObject, ptDrop, rcMark, index, after);
    if (index != -1 && GetControl(index) == pDataObject) {
        if (std::abs(ptDrop.x - ptDrag.x) > 4 || std::abs(ptDrop.y - ptDrag.y) > 4) {
            pDataObject->SetBeginGroup(after && index != 0);
        }
        // The value a cancelled drag reports too, so the source leaves the control in place.
        dropEffect = 5;
    } else {
        SetPopuped(-1);
        SetSelected(-1, utkSelectMouse);
        CUTKControl* pTarget = GetControl(index);
        const int insertAt = index == -1 ? -1 : (after ? index + 1 : index);
        CUTKControl* pBefore = GetControl(insertAt);
        BOOL beginGroup = FALSE;
        if (pBefore != nullptr) {
            beginGroup = pBefore->GetBeginGroup();
            pBefore->SetBeginGroup(FALSE);
        }
        CUTKRibbonGroup* pGroup = pTarget != nullptr ? CUTKRibbonGroup::FromControl(pTarget) : nullptr;
        if (pGroup == nullptr) {
            // The option button ends its group: a drop before it goes to that group's end.
            if (auto* pOption = dynamic_cast<CUTKRibbonGroupOption*>(pTarget)) {
                pGroup = pOption->GetGroup();
            }
        }
        CUTKControl* pCopy = nullptr;
        if (pGroup != nullptr) {
            int position = pGroup->IndexOf(pTarget);
            if (position < 0) {
                position = pGroup->GetCount();
            } else if (after) {
                ++position;
            }
            pCopy = pGroup->InsertClone(pDataObject, position, TRUE);
        } else {
            pCopy = m_pControls->AddClone(pDataObject, insertAt, TRUE);
        }
        if (pCopy != nullptr) {
            if (beginGroup) {
                pCopy->SetBeginGroup(TRUE);
            }
            // Dropped behind the control after the tab strip: it joins the tab row's right end.
            const int stripIndex = m_pTabControl != nullptr ? m_pTabControl->GetIndex() : -1;
            if (pGroup == nullptr && after && stripIndex >= 0 && index == stripIndex + 1) {
                pCopy->SetFlags(pCopy->GetFlags() | kRibbonFlagRightEnd);
            }
            pCommandBars->SetDragControl(pCopy);
        }
    }
    OnRecalcLayout();
    m_rcMarker.SetRectEmpty();
    Redraw(nullptr, TRUE);
}
