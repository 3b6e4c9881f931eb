// CUTKOfficeTheme: theme 1, the flat look: bars, popup menus and buttons painted from the
// colour table with solid fills and one-pixel borders instead of three-dimensional edges. It is
// the base of the Office 2003 family, which inherits most of its drawing unchanged.
#pragma once

#include "toolkit/themes/CUTKPaintManager.h"

class CUTKOfficeTheme : public CUTKPaintManager {
    DECLARE_DYNAMIC(CUTKOfficeTheme)

public:
    CUTKOfficeTheme();
    ~CUTKOfficeTheme() override = default;

    CSize DrawControlPopupParent(CDC* pDC, IPaintedControl* pControl, BOOL bDraw) override;
    void DrawSplitButtonFrame(CDC* pDC, IPaintedControl* pButton, CRect rc) override;
    CSize DrawControlComboBox(CDC* pDC, IPaintedControl* pComboBox, BOOL bDraw) override;
    CSize DrawControlEdit(CDC* pDC, IPaintedControl* pEdit, BOOL bDraw) override;
    CSize DrawListBoxControl(CDC* pDC, IPaintedControl* pButton, CRect rcButton, BOOL bSelected,
                             BOOL bDraw, CUTKCommandBars* pCommandBars) override;
    void FillCommandBarEntry(CDC* pDC, IPaintedBar* pBar) override;
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                   BOOL bPopuped, int barType, int barPosition) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                       BOOL bChecked, BOOL bPopuped, int barType, int barPosition) override;
    CSize DrawCommandBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw = TRUE) override;
    CSize DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar, IPaintedControl* pControl,
                                  BOOL bDraw = TRUE) override;
    void AdjustExcludeRect(CRect& rc, IPaintedControl* pControl, BOOL bVertical) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                 BOOL bGripperPane) override;
    void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, IPaintedStatusPane* pPane) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) override;
    void DrawPopupResizeGripper(CDC* pDC, CRect rcGripper, int kind) override;
    void DrawImage(CDC* pDC, CPoint pt, CSize sz, CUTKImageManagerIcon* pImage, BOOL bSelected,
                   BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                   BOOL bToolBarImage) override;
    CSize DrawDialogBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw) override;
    CSize DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                           BOOL bChecked, BOOL bEnabled) override;
    CSize DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                              BOOL bChecked, BOOL bEnabled) override;
    void DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetBaseTheme() override { return utkThemeOffice; }

    // Slots of the Office family.
    // The arrow part of a split-button popup item: framed when its list is open, else a line.
    virtual void DrawSplitPopupDivider(CDC* pDC, IPaintedControl* pButton);
    // The submenu triangle of popup items.
    virtual void DrawPopupItemArrow(CDC* pDC, IPaintedControl* pButton);
    virtual void FillPopupLabel(CDC* pDC, CRect rc);

    // A combo box's field and drop-down button (the control draws its text): the field is the
    // control less its label, the button the last dropDownWidth pixels.
    virtual void DrawComboBoxField(CDC* pDC, IPaintedControl* pComboBox, CRect field,
                                   int dropDownWidth);

    // The colour index pair DrawRectangle fills and frames with (-1: none); exposed for tests
    // and for derived themes that reuse the Office fills.
    struct RectangleColors {
        int fill = -1;
        int frame = -1;
    };
    static RectangleColors OfficeRectangleColors(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                 BOOL bChecked, BOOL bPopuped,
                                                 int barPosition) noexcept;
    // The colour index GetRectangleTextColor answers for a state.
    static int OfficeTextColorIndex(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                    BOOL bPopuped, int barType, int barPosition) noexcept;

protected:
    // Drawing in a colour index or plain colour; a colour whose effective value is missing
    // (-1) draws nothing, so it never reaches GDI.
    BOOL HasColor(int clr) const noexcept { return GetColor(clr) != CLR_INVALID; }
    void FillColor(CDC* pDC, CRect rc, int clr);
    void FrameColor(CDC* pDC, CRect rc, int clr);
    // Fill unless -1, then a frame unless -1 or equal to the fill (DrawFilledRect, guarded).
    void FillFramed(CDC* pDC, CRect rc, int frame, int fill);
    void PixelColor(CDC* pDC, int x, int y, int clr);
    // A one-pixel pen line from (x0, y0) to (x1, y1), the end point left out.
    void LineColor(CDC* pDC, int x0, int y0, int x1, int y1, int clr);
    void TriangleColor(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, int clr);

    // Keeps the DC's clip region for the scope and puts it back at its end, for drawing that
    // excludes corners and strips from the clip.
    class ClipScope {
    public:
        explicit ClipScope(CDC* pDC);
        ~ClipScope();
        ClipScope(const ClipScope&) = delete;
        ClipScope& operator=(const ClipScope&) = delete;

    private:
        HDC m_dc;
        HRGN m_saved;
        BOOL m_hadClip = FALSE;
    };

    // The part of the control that opened a popup bar which overlaps the popup, in the popup's
    // client coordinates and shrunk by one on each long axis; empty when there is none.
    static CRect PopupJoinRect(IPaintedBar* pBar);
};
