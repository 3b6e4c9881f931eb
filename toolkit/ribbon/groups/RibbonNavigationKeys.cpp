// The arrow keys on a ribbon bar or one of its popups: the controls' rectangles and kinds
// gathered for the window-free navigation, and its answer selected.
#include "toolkit/ribbon/groups/RibbonNavigationKeys.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/ribbon/site/RibbonIds.h"
#include "toolkit/ribbon/site/RibbonNavigation.h"

#include <vector>

namespace {

// Moves a bar's selection by turning its controls into plain NavControl records, letting
// RibbonNavigation::FindNext choose among them, and selecting the index it returns. One record is
// pushed for each control, in control order and without skips, so a position in the vector is also
// an index in the bar. That is why the selected index goes in and the answer comes out
// untranslated; leaving out hidden controls would break it, so they are marked as no candidates
// instead.
BOOL IsArrowCode(int key)
{
    return key == RibbonNavigation::kKeyUp || key == RibbonNavigation::kKeyDown ||
           key == RibbonNavigation::kKeyLeft || key == RibbonNavigation::kKeyRight;
}

}  // namespace

BOOL RibbonProcessNavigationKey(CUTKCommandBar* pBar, int key)
{
    if (pBar == nullptr || !IsArrowCode(key)) {
        return FALSE;
    }
    const int from = pBar->GetSelectedIndex();
    // The lookup doubles as the check on the selected index: with no control there, navigation has
    // no starting point and the key is refused.
    if (pBar->GetControl(from) == nullptr) {
        return FALSE;
    }
    CUTKRibbonSite* pRibbon = pBar->GetRibbonSite();
    std::vector<RibbonNavigation::NavControl> controls;
    controls.reserve(static_cast<size_t>(pBar->GetControlCount()));
    for (int i = 0; i < pBar->GetControlCount(); ++i) {
        CUTKControl* pControl = pBar->GetControl(i);
        RibbonNavigation::NavControl nav;
        nav.rect = pControl->GetRect();
        // Controls scrolled out of the groups area still count as visible here.
        nav.candidate =
            pControl->IsVisible(0x8) && (pControl->GetFlags() & kRibbonFlagSkipFocus) == 0;
        CUTKRibbonGroup* pGroup = CUTKRibbonGroup::FromControl(pControl);
        nav.inGroup = pGroup != nullptr;
        // The option's own group is preferred and the group found through the control stands in;
        // with neither, the record keeps its default kind.
        if (auto* pOption = dynamic_cast<CUTKRibbonGroupOption*>(pControl)) {
            CUTKRibbonGroup* pOwner = pOption->GetGroup() != nullptr ? pOption->GetGroup() : pGroup;
            if (pOwner != nullptr) {
                nav.kind = RibbonNavigation::NavKind::GroupOption;
                nav.special = pOwner->GetCaptionRect();
            }
        } else if (pRibbon != nullptr && pControl == pRibbon->GetTabControl()) {
            // The strip is one control holding many tabs, so the selected tab's rectangle goes
            // along as the special one, or the whole strip's when no tab is selected.
            nav.kind = RibbonNavigation::NavKind::TabStrip;
            CUTKRibbonTab* pTab = pRibbon->GetSelectedTab();
            nav.special = pTab != nullptr ? pTab->GetRect() : nav.rect;
        } else if (pControl->GetID() == kRibbonIdQuickAccessCustomize) {
            nav.kind = RibbonNavigation::NavKind::QuickAccessDropDown;
        }
        controls.push_back(nav);
    }
    CRect rcClient(0, 0, 0, 0);
    if (pBar->GetSafeHwnd() != nullptr) {
        pBar->GetClientRect(&rcClient);
    }
    const int next = RibbonNavigation::FindNext(controls, from, key, rcClient.right);
    if (next != -1) {
        const BOOL forward =
            key == RibbonNavigation::kKeyRight || key == RibbonNavigation::kKeyDown;
        pBar->SetSelected(next, forward ? utkSelectKeyboardNext : utkSelectKeyboardPrev);
    }
    // With a selected control the arrows are the ribbon's, found or not.
    return TRUE;
}
