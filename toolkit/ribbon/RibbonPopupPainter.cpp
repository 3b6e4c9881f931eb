// The ribbon painter lookup of the popup bars and application-menu controls.
#include "toolkit/ribbon/RibbonPopupPainter.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControl.h"

namespace RibbonPopupPainter {

CUTKRibbonPaintManager* ForBar(const CUTKCommandBar* /*pBar*/) { return nullptr; }

CUTKRibbonPaintManager* ForControl(const CUTKControl* pControl)
{
    return pControl != nullptr ? ForBar(pControl->GetParent()) : nullptr;
}

ListEdge GetListEdgeColors(const CUTKControl* /*pControl*/) { return ListEdge{}; }

bool DrawSystemPopupButton(CDC* /*pDC*/, CUTKControl* /*pControl*/) { return false; }

bool DrawSystemButton(CDC* /*pDC*/, CUTKControl* /*pControl*/) { return false; }

bool DrawSystemPopupBackground(CDC* /*pDC*/, CUTKCommandBar* /*pMenu*/) { return false; }

bool DrawMorePopupBackground(CDC* /*pDC*/, CUTKCommandBar* /*pPopup*/) { return false; }

bool DrawGroupsScrollButton(CDC* /*pDC*/, CUTKControl* /*pButton*/, BOOL /*bScrollLeft*/)
{
    return false;
}

bool IsGroupHotTracking(const CUTKCommandBar* /*pBar*/) { return false; }

}  // namespace RibbonPopupPainter
