// CUTKRibbonTheme: theme 6, the Office 2007 theme with the look a ribbon bar and its popups
// need: buttons, split buttons, fields, check marks, menu items, popup frames, status bar and
// keyboard tips drawn from the Office 2007 images, fonts sized from the system font, a few more
// colours from the style text's "Ribbon" section, and the frame painter's skinned status bar.
// It reads the ribbon only through the ribbon queries of PaintSubjects.h. An image the set
// lacks falls back to the inherited drawing where there is one, else draws nothing.
#pragma once

#include "toolkit/themes/CUTKOffice2007Theme.h"

class CUTKRibbonTheme : public CUTKOffice2007Theme {
    DECLARE_DYNAMIC(CUTKRibbonTheme)

public:
    CUTKRibbonTheme();
    ~CUTKRibbonTheme() override = default;

    void RefreshFonts() override;
    void RefreshMetrics() override;
    int GetBaseTheme() override { return utkThemeRibbon; }

    COLORREF GetControlEditBackColor(IPaintedControl* pControl) override;
    COLORREF GetControlTextColor(IPaintedControl* pButton) override;
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                   BOOL bPopuped, int barType, int barPosition) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                       BOOL bChecked, BOOL bPopuped, int barType, int barPosition) override;
    void DrawSplitButtonFrame(CDC* pDC, IPaintedControl* pButton, CRect rc) override;
    void DrawControlPopupGlyph(CDC* pDC, IPaintedControl* pButton, CPoint pt, BOOL bSelected,
                               BOOL bPopuped, BOOL bEnabled, BOOL bVert) override;
    CSize DrawControlEdit(CDC* pDC, IPaintedControl* pEdit, BOOL bDraw) override;
    void DrawComboBoxField(CDC* pDC, IPaintedControl* pComboBox, CRect field,
                           int dropDownWidth) override;
    void FillCommandBarEntry(CDC* pDC, IPaintedBar* pBar) override;
    CSize DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar, IPaintedControl* pControl,
                                  BOOL bDraw = TRUE) override;
    void AdjustExcludeRect(CRect& rc, IPaintedControl* pControl, BOOL bVertical) override;
    void DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    void FillPopupLabel(CDC* pDC, CRect rc) override;
    void DrawSplitPopupDivider(CDC* pDC, IPaintedControl* pButton) override;
    void DrawPopupItemArrow(CDC* pDC, IPaintedControl* pButton) override;
    CSize DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                           BOOL bChecked, BOOL bEnabled) override;
    CSize DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                              BOOL bChecked, BOOL bEnabled) override;
    void DrawCheckMark(CDC* pDC, CRect rcCheck, BOOL bEnabled, COLORREF clr) override;
    void DrawRadioDot(CDC* pDC, CRect rcCheck, BOOL bEnabled, COLORREF clr) override;
    void DrawPopupResizeGripper(CDC* pDC, CRect rcGripper, int kind) override;
    CSize DrawSpecialControl(CDC* pDC, int kind, IPaintedControl* pButton, IPaintedBar* pBar,
                             BOOL bDraw, LPVOID lpParam) override;
    void SetCommandBarRegion(IPaintedBar* pBar) override;
    void DrawKeyboardTip(CDC* pDC, IPaintedKeyboardTip* pWnd, BOOL bSetRegion) override;

    // Status bar (CUTKRibbonThemeStatus.cpp).
    void FillStatusBar(CDC* pDC, IPaintedStatusBar* pBar) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                 BOOL bGripperPane) override;
    void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, IPaintedStatusPane* pPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    int DrawStatusBarSwitchPane(CDC* pDC, CRect rc, IPaintedStatusPane* pPane) override;

    // The window's region without its four corner pixels, set without redrawing; windows
    // smaller than 2 by 2 are left alone (such a region would be empty).
    static void SetPopupRegion(HWND window);
    // Where a status bar's light part ends: the first drawn pane from the one after the
    // divider gives its left edge less 3; without one the client width less the borders and a
    // scroll bar's width.
    static int GetStatusSplitPosition(IPaintedStatusBar* pBar);
    // The image column of a switch: 0 first, 1 middle, 2 last, 3 single; counted from the other
    // end in right-to-left contexts.
    static int GetSwitchColumn(int index, int count, BOOL rightToLeft) noexcept;
    // The switch strip's state: 5 disabled, 2 pressed, 4 hot and checked, 3 hot, 1 checked, 0.
    static int GetSwitchState(const PaintedSwitch& item, BOOL paneEnabled) noexcept;

    // Colours read from the style text (-1 when the key is missing and has no default).
    COLORREF m_clrControlEditNormal = static_cast<COLORREF>(-1);
    COLORREF m_clrRibbonText = static_cast<COLORREF>(-1);
    COLORREF m_clrRibbonGrayText = static_cast<COLORREF>(-1);
    COLORREF m_clrMenuPopupSeparator = static_cast<COLORREF>(-1);
    COLORREF m_clrMenuGripperShadow = static_cast<COLORREF>(-1);

protected:
    // Draws state `state` of `count` of the named image over dest; FALSE when the set has no
    // such image (nothing drawn).
    BOOL DrawImageState(CDC* pDC, LPCWSTR name, CRect dest, int state, int count, CRect margins,
                        COLORREF transparent = static_cast<COLORREF>(-1), DWORD flags = 0);
    // Whether a rectangle of the control's bar lies in the frame caption a ribbon bar draws
    // into (then images are drawn through an alpha layer, so they blend on glass).
    static BOOL IsInFrameCaption(IPaintedControl* pControl, const CRect& rc);

private:
    COLORREF ReadRibbonColor(LPCWSTR key, COLORREF defaultColor) const;
    // FALSE when an image of the spin buttons is missing (the edit's drawing ends there).
    BOOL DrawSpinButtons(CDC* pDC, IPaintedControl* pEdit, CRect field);
};
