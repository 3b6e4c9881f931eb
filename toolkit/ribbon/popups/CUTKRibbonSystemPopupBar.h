// The application menu the system button opens: a wide framed popup with a command column, a
// row of buttons along its bottom border (laid out from the right, never widening the menu),
// and click-through over the round button it opened from. Its sub-menu pages open beside the
// command column, exactly as tall as it.
#pragma once

#include "toolkit/commandbars/CUTKPopupBar.h"

#include <windows.h>

class CUTKRibbonSystemPopupBar : public CUTKPopupBar {
    DECLARE_DYNCREATE(CUTKRibbonSystemPopupBar)

public:
    static constexpr int kBorderLeft = 6;
    static constexpr int kBorderTop = 18;
    static constexpr int kBorderRight = 6;
    static constexpr int kBorderBottom = 29;
    // Gap between two bottom-row buttons.
    static constexpr int kBottomButtonGap = 6;

    CUTKRibbonSystemPopupBar();

    CRect GetBorders() override;
    void FillCommandBarEntry(CDC* pDC) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CUTKCommandBar* Clone(BOOL bRecursive) override;

    // The menu's hit test at a screen point: transparent over the system button that opened it.
    LRESULT HitTestMenu(CPoint ptScreen);

protected:
    LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CUTKRibbonSystemPopupBarPage : public CUTKPopupBar {
    DECLARE_DYNCREATE(CUTKRibbonSystemPopupBarPage)

public:
    CUTKRibbonSystemPopupBarPage();

    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CUTKCommandBar* Clone(BOOL bRecursive) override;
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;

protected:
    // The application menu the page opens from, or null.
    CUTKRibbonSystemPopupBar* GetSystemPopupBar() const;
};
