// CUTKOffice2003Theme: theme 2, the Office theme with gradient bars, dotted grippers, rounded
// toolbar corners and highlight gradients, in colours that follow the Windows XP colour scheme
// (blue, olive or silver). The Whidbey, Visual Studio 2008 and Office 2007 themes derive from
// it and recolour its members.
#pragma once

#include "toolkit/themes/CUTKOfficeTheme.h"

class CUTKOffice2003Theme : public CUTKOfficeTheme {
    DECLARE_DYNAMIC(CUTKOffice2003Theme)

public:
    CUTKOffice2003Theme();
    ~CUTKOffice2003Theme() override;

    void FillCommandBarEntry(CDC* pDC, IPaintedBar* pBar) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                       BOOL bChecked, BOOL bPopuped, int barType, int barPosition) override;
    CSize DrawCommandBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw = TRUE) override;
    CSize DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar, IPaintedControl* pControl,
                                  BOOL bDraw = TRUE) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                 BOOL bGripperPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void FillDockBar(CDC* pDC, IPaintedDockBar* pBar) override;
    void FillMessageBar(CDC* pDC, CUTKMessageBar* pBar) override;
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* pDC, int kind, IPaintedControl* pButton, IPaintedBar* pBar,
                             BOOL bDraw, LPVOID lpParam) override;
    CRect GetCommandBarBorders(IPaintedBar* pBar) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) override;
    CSize DrawDialogBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw) override;
    void DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetBaseTheme() override { return utkThemeOffice2003; }

    // A floating toolbar drawn with a double frame: not flat, and any of the bar flags 0x1,
    // 0x2, 0x4, 0x8 set.
    virtual BOOL IsFramedFloatingBar(IPaintedBar* pBar);

    // The 16 by 16 gripper image of expand items, shaded from the second popuped gradient
    // over a green mask.
    void RebuildGripperImage();
    // The expand button's glyph: a bar with an arrow, and chevrons when controls are hidden.
    void DrawExpandGlyph(CDC* pDC, BOOL bVertical, CRect rc, BOOL bHiddenControls,
                         COLORREF clr);
    // A highlight gradient from light to dark (top to bottom at positions 0, 1 and 4, left to
    // right at 2 and 3), then a one-pixel frame in the colour index (-1: none).
    void FillHighlight(CDC* pDC, CRect rc, const CUTKPaintManagerColorGradient& gradient,
                       int frameColor, int barPosition);
    // A gradient's effective colours over a rectangle; a missing colour (-1) draws nothing.
    static void FillGradient(CDC* pDC, CRect rc, const CUTKPaintManagerColorGradient& gradient,
                             BOOL bHorizontal);
    // The shade of the gripper image at (x, y): 255 masked, else 0 (dark) to 254 (light).
    static int GripperShade(int x, int y) noexcept;
    // The colour a shade gives between the two colours (dark at 0, light at 255).
    static COLORREF GripperShadeColor(int shade, COLORREF light, COLORREF dark) noexcept;

    // Members, in the order the derived themes know them.
    CUTKPaintManagerColorGradient m_grcDockBarFace;      // dock and flat bars, message bars
    CUTKPaintManagerColorGradient m_grcToolBarFace;      // docked toolbars, dialog grippers
    CUTKPaintManagerColorGradient m_grcExpandButton;     // the chevron at toolbar ends
    CUTKPaintManagerColorGradient m_grcSecondPopuped;    // the gripper image's two colours
    CUTKPaintManagerColorGradient m_grcExpandedGripper;  // popup gutter of expanded items
    CUTKPaintManagerColorGradient m_grcPopupGripper;     // popup gutter otherwise
    CUTKPaintManagerColorGradient m_grcPopuped;          // a control whose popup is open
    CUTKPaintManagerColor m_clrToolBarShadow;    // line under toolbars, message area frames
    CUTKPaintManagerColor m_clrStatusPaneBorder;
    CUTKPaintManagerColor m_clrTearOffGripper;
    BOOL m_bSchemeColors = FALSE;  // a colour scheme row applied: highlight gradients on
    BOOL m_bSingleLineSeparators = FALSE;  // separators without their light line
    CImageList m_ilGripper;               // one 16 by 16 image, green mask
    CUTKPaintManagerColorGradient m_grcCheckedHighlight;
    CUTKPaintManagerColorGradient m_grcPressedHighlight;
    CUTKPaintManagerColorGradient m_grcSelectedHighlight;
};
