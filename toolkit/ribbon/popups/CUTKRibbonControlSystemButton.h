// The system button, first control of a ribbon's tab row: it opens the application menu. With
// the automatic button style it is the round button (its double click closes a top-level
// frame, and its menu opens over its lower part); with a style of its own it is a simple
// button at least 54 x 23 that runs its command on a double click.
#pragma once

#include "toolkit/controls/CUTKControlPopup.h"

#include <windows.h>

class CUTKRibbonControlSystemButton : public CUTKControlPopup {
    DECLARE_SERIAL(CUTKRibbonControlSystemButton)

public:
    static constexpr int kSimpleMinWidth = 54;
    static constexpr int kSimpleMinHeight = 23;
    // How far the menu of the round button overlaps it from below.
    static constexpr int kMenuOverlap = 18;
    // SC_CLOSE with the low bits a double click on the system menu sends.
    static constexpr WPARAM kCloseCommand = 0xF063;

    CUTKRibbonControlSystemButton();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL OnLButtonDblClk(CPoint point) override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;
    void AdjustExcludeRect(CRect& rc, BOOL vertical) override;

    // A button style of its own (not automatic): the simple system button.
    BOOL IsSimpleStyle() const;
};
