// The application menu and its sub-menu pages. The bottom-row buttons sit in the menu's bottom
// border, so they are placed after the menu's own size is known and never widen it.
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupBar.h"

#include "platform/framework/window/CClientDC.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupControls.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <vector>

// Lays out, paints and hit-tests the application menu, and sizes and places the pages opened from
// it. The menu lets the base class lay out the command column with the bottom-row buttons hidden,
// then places those buttons by the finished size. A page finds its menu through the control that
// opened it and takes its height from the menu's client area, so the menu window has to exist
// before that height applies. Without such a menu a page behaves as a plain popup.
IMPLEMENT_DYNCREATE(CUTKRibbonSystemPopupBar, CUTKPopupBar)
IMPLEMENT_DYNCREATE(CUTKRibbonSystemPopupBarPage, CUTKPopupBar)

BEGIN_MESSAGE_MAP(CUTKRibbonSystemPopupBar, CUTKPopupBar)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
END_MESSAGE_MAP()

CUTKRibbonSystemPopupBar::CUTKRibbonSystemPopupBar()
{
    // The CRect carries four edge widths, not a rectangle; GetBorders returns the same four, so
    // the two must change together.
    SetPopupToolBarBorders(CRect(kBorderLeft, kBorderTop, kBorderRight, kBorderBottom));
    SetStyleBit22(FALSE);
}

CRect CUTKRibbonSystemPopupBar::GetBorders()
{
    return CRect(kBorderLeft, kBorderTop, kBorderRight, kBorderBottom);
}

void CUTKRibbonSystemPopupBar::FillCommandBarEntry(CDC* pDC)
{
    // The painter also draws the round button again over the menu, and the list column.
    if (!RibbonPopupPainter::DrawSystemPopupBackground(pDC, this)) {
        CUTKPopupBar::FillCommandBarEntry(pDC);
    }
}

CSize CUTKRibbonSystemPopupBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // utkHideDock keeps the buttons out of the base layout; each one collected here must have the
    // flag cleared below, or it would stay hidden.
    std::vector<CUTKControl*> bottomButtons;
    if (CUTKControls* controls = GetControls()) {
        for (int i = 0; i < controls->GetCount(); ++i) {
            CUTKControl* control = controls->GetAt(i);
            if (control != nullptr &&
                control->IsKindOf(RUNTIME_CLASS(CUTKRibbonControlSystemPopupBarButton))) {
                control->SetHideFlags(control->GetHideFlags() | utkHideDock);
                bottomButtons.push_back(control);
            }
        }
    }
    const CSize size = CUTKPopupBar::CalcDynamicLayout(nLength, dwMode);
    if (bottomButtons.empty()) {
        return size;
    }
    const CRect borders = GetBorders();
    CClientDC dc(this);
    CUTKPaintManager* paintManager = GetPaintManager();
    // The buttons are measured with this font, so it must be in the DC before GetSize runs.
    CUTKFontDC font(&dc, paintManager != nullptr ? paintManager->GetCommandBarFont(this)
                                                 : nullptr);
    // Placement runs from the last button leftwards, so the last in the collection is rightmost.
    // For a 400 x 300 menu x starts at 395; an 80 wide button gets 315 to 395 across and 275 to
    // 297 down, and the next one ends at 309.
    int x = size.cx - borders.right + 1;
    for (auto it = bottomButtons.rbegin(); it != bottomButtons.rend(); ++it) {
        CUTKControl* button = *it;
        button->SetHideFlags(button->GetHideFlags() & ~utkHideDock);
        const CSize buttonSize = button->GetSize(&dc);
        button->SetRect(CRect(x - buttonSize.cx, size.cy - borders.bottom + 4, x, size.cy - 3));
        x -= buttonSize.cx + kBottomButtonGap;
    }
    return size;
}

// A new menu of this class with this one's copy (the base makes it by the run-time class).
CUTKCommandBar* CUTKRibbonSystemPopupBar::Clone(BOOL bRecursive)
{
    return CUTKPopupBar::Clone(bRecursive);
}

LRESULT CUTKRibbonSystemPopupBar::HitTestMenu(CPoint ptScreen)
{
    auto* button = DYNAMIC_DOWNCAST(CUTKRibbonControlSystemButton, GetControlPopup());
    IUTKControlSite* buttonBar = button != nullptr ? button->GetParentSite() : nullptr;
    CWnd* barWindow = buttonBar != nullptr ? buttonBar->GetSiteWnd() : nullptr;
    if (barWindow != nullptr && barWindow->GetSafeHwnd() != nullptr) {
        CRect rc = button->GetRect();
        barWindow->ClientToScreen(&rc);
        if (rc.PtInRect(ptScreen)) {
            // HTTRANSPARENT makes Windows offer the point to the window underneath, so the button
            // still gets the mouse.
            return HTTRANSPARENT;
        }
    }
    // Default() handles the message being dispatched, so call this only while WM_NCHITTEST is
    // processed.
    return Default();
}

LRESULT CUTKRibbonSystemPopupBar::OnNcHitTestMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    // The casts keep the sign: left of the primary monitor a low word of 0xFF9C means -100, not
    // 65436.
    return HitTestMenu(CPoint(static_cast<short>(LOWORD(lParam)),
                              static_cast<short>(HIWORD(lParam))));
}

CUTKRibbonSystemPopupBarPage::CUTKRibbonSystemPopupBarPage() = default;

CUTKRibbonSystemPopupBar* CUTKRibbonSystemPopupBarPage::GetSystemPopupBar() const
{
    CUTKControl* opener = GetControlPopup();
    return opener != nullptr ? DYNAMIC_DOWNCAST(CUTKRibbonSystemPopupBar,
                                                CUTKCommandBar::FromSite(opener->GetParentSite()))
                             : nullptr;
}

CSize CUTKRibbonSystemPopupBarPage::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CSize size = CUTKPopupBar::CalcDynamicLayout(nLength, dwMode);
    CUTKRibbonSystemPopupBar* menu = GetSystemPopupBar();
    if (menu == nullptr || menu->GetSafeHwnd() == nullptr) {
        return size;
    }
    CRect client;
    menu->GetClientRect(&client);
    const CRect borders = menu->GetBorders();
    // A menu client height of 400 gives 400 - 29 - 18 - 2 = 351; a shorter page is stretched to
    // that.
    const int height = client.Height() - borders.bottom - borders.top - 2;
    SetMaximumHeight(height);
    if (size.cy < height) {
        size.cy = height;
    }
    return size;
}

CUTKCommandBar* CUTKRibbonSystemPopupBarPage::Clone(BOOL bRecursive)
{
    return CUTKPopupBar::Clone(bRecursive);
}

void CUTKRibbonSystemPopupBarPage::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    CUTKRibbonSystemPopupBar* menu = GetSystemPopupBar();
    if (menu == nullptr) {
        CUTKPopupBar::AdjustExcludeRect(rc, bVertical);
        return;
    }
    rc.right += 1;
    // With the menu's top border of 18 this is 19, whatever top came in.
    rc.top = menu->GetBorders().top + 1;
}
