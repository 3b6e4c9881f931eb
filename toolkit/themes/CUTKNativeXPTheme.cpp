// The Native XP theme: visual-style parts for toolbar buttons, split buttons, rebar bands and
// grippers, popup menus (borders, background, gutter, items, check marks, separators), small
// floating frames and captions, MDI buttons and fields; every path falls back to the Default
// theme's drawing when its visual-style class is not open and themed.
#include "toolkit/themes/CUTKNativeXPTheme.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

// Paints toolbars, menus, rebars and small window controls through six visual-style handles, one
// per window class. RefreshMetrics opens the handles and caches the colours and flat-menu flag
// that the painting methods read, so it has to run before anything is drawn, and again after a
// style change. Each painting method first tests the handle it depends on: IsThemed covers the
// toolbar and rebar pair, IsMenuThemeActive covers popup parts, and the window, combo box and spin
// handles are tested on their own. Background, gutter, item and separator painting share the same
// 3-pixel popup border and the same gripper width, so these offsets have to change together.
IMPLEMENT_DYNAMIC(CUTKNativeXPTheme, CUTKDefaultTheme)

namespace {

// Published visual-style part, state and property numbers used here.
enum : int {
    // Part numbers are scoped to a window class, so values repeat: 1 is a gripper for REBAR, a
    // button for TOOLBAR and the up arrow for SPIN. A part number is only meaningful with the
    // handle of its own class.
    kRebarBackground = 0,
    kRebarGripper = 1,
    kRebarGripperVert = 2,
    kRebarBand = 3,
    kToolbarButton = 1,
    kToolbarSplitButton = 3,
    kToolbarSplitButtonDropDown = 4,
    kToolbarSeparator = 5,
    kToolbarSeparatorVert = 6,
    kMenuPopupBackground = 9,
    kMenuPopupBorders = 10,
    kMenuPopupCheck = 11,
    kMenuPopupCheckBackground = 12,
    kMenuPopupGutter = 13,
    kMenuPopupItem = 14,
    kMenuPopupSeparator = 15,
    kWindowSmallCaption = 2,
    kWindowSmallFrameLeft = 10,
    kWindowSmallFrameRight = 11,
    kWindowSmallFrameBottom = 12,
    kWindowMdiMinButton = 16,
    kWindowMdiCloseButton = 20,
    kWindowMdiRestoreButton = 22,
    kComboDropDownButton = 1,
    kSpinUp = 1,
    kSpinDown = 2,
    kPropBorderSize = 2403,
    kPropEdgeHighlight = 3805,
    kPropEdgeShadow = 3806,
    kPropTextColor = 3803,
    kPropBorderColor = 3801,
    kSysFlatMenus = 1001,
};

// A null window yields an empty rectangle, so callers can fill or clip with the result without
// testing the handle first.
CRect ClientRect(HWND wnd)
{
    CRect client(0, 0, 0, 0);
    if (wnd != nullptr) {
        ::GetClientRect(wnd, &client);
    }
    return client;
}

// A control without a bar reads as a normal bar, and BarPositionOf reads it as docked at the top.
// In the menu bar tests below this makes the condition fail before IsFlatToolBar is handed a null
// bar.
int BarTypeOf(IPaintedControl* control)
{
    IPaintedBar* bar = control->GetControlBar();
    return bar != nullptr ? bar->GetBarType() : CUTKPaintManager::kBarTypeNormal;
}

int BarPositionOf(IPaintedControl* control)
{
    IPaintedBar* bar = control->GetControlBar();
    return bar != nullptr ? bar->GetBarPosition() : CUTKPaintManager::kBarTop;
}

}  // namespace

// These are starting values. RefreshMetrics later replaces m_bFlatMenus with the system's setting,
// while m_nHighlightedTextColorIndex stays the source of enabled popup text in
// GetRectangleTextColor.
CUTKNativeXPTheme::CUTKNativeXPTheme()
{
    m_iconsInfo.bUseFadedIcons = TRUE;
    m_iconsInfo.bIconsWithShadow = FALSE;
    m_nHighlightedTextColorIndex = COLOR_MENUTEXT;
    m_bFlatMenus = TRUE;
    m_bThemedStatusBar = TRUE;
    m_bThemedCheckBox = TRUE;
    m_bPopupItemHighlightStyle = TRUE;
    m_bBoldCheckMarks = TRUE;
}

CUTKNativeXPTheme::~CUTKNativeXPTheme()
{
    m_themeRebar.CloseThemeData();
    m_themeToolbar.CloseThemeData();
    m_themeComboBox.CloseThemeData();
    m_themeWindow.CloseThemeData();
    m_themeSpin.CloseThemeData();
    m_themeMenu.CloseThemeData();
}

// Both handles must be open because docked bars mix rebar bands with toolbar buttons; if either is
// missing, the callers give up styled drawing as a whole instead of mixing two looks. Menu,
// window, combo box and spin handles are not part of this answer.
BOOL CUTKNativeXPTheme::IsThemed()
{
    return m_themeRebar.IsThemeOpen() && m_themeToolbar.IsThemeOpen() &&
           m_themeToolbar.IsAppThemed();
}

// The base call comes first because the code below overwrites some of the colours and metrics it
// sets up. Within the method the order also matters: handles are opened before they are queried,
// and button text is stored before it serves as the default for the selected and pressed text.
void CUTKNativeXPTheme::RefreshMetrics()
{
    CUTKDefaultTheme::RefreshMetrics();
    CWnd* mainWnd = AfxGetMainWnd();
    // Without a main window the handles are opened for a null window, which the theme API accepts.
    const HWND window = mainWnd != nullptr ? mainWnd->GetSafeHwnd() : nullptr;
    m_themeToolbar.OpenThemeData(window, L"TOOLBAR");
    m_themeRebar.OpenThemeData(window, L"REBAR");
    m_themeComboBox.OpenThemeData(window, L"COMBOBOX");
    m_themeWindow.OpenThemeData(window, L"WINDOW");
    m_themeSpin.OpenThemeData(window, L"SPIN");
    m_themeMenu.OpenThemeData(window, L"MENU");
    if (m_themeMenu.IsAppThemed()) {
        // Only systems whose MENU class has the popup-menu parts answer the border size.
        int border = 0;
        // The query is a probe: only its success counts, and the value received in border is not
        // used.
        if (FAILED(m_themeMenu.GetThemeInt(kMenuPopupBackground, 0, kPropBorderSize, &border))) {
            m_themeMenu.CloseThemeData();
        }
    }
    BOOL flat = FALSE;
    // A failed query counts as "not flat", which leaves the decision to the rebar theme's own
    // flat-menu setting further down.
    if (!::SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0)) {
        flat = FALSE;
    }
    m_bFlatMenus = flat;

    COLORREF color = 0;
    const BOOL rebarActive = m_themeRebar.IsAppThemed();
    // The edge colours come from the rebar band when it supplies them and from the system button
    // colours otherwise. FillCommandBarEntry uses them to outline docked bars that are not flat.
    m_clrEdgeShadowColor =
        rebarActive && SUCCEEDED(m_themeRebar.GetThemeColor(kRebarBand, 0, kPropEdgeShadow, &color))
            ? color
            : GetColor(COLOR_BTNSHADOW);
    m_clrEdgeHighLightColor =
        rebarActive &&
                SUCCEEDED(m_themeRebar.GetThemeColor(kRebarBand, 0, kPropEdgeHighlight, &color))
            ? color
            : GetColor(COLOR_BTNHIGHLIGHT);
    // The toolbar's text colour replaces the standard button text before the next two defaults are
    // read, so a style that defines only the general colour still affects selected and pressed
    // text.
    if (SUCCEEDED(m_themeToolbar.GetThemeColor(0, 0, kPropTextColor, &color))) {
        m_arrColor[COLOR_BTNTEXT].SetStandardValue(color);
    }
    m_clrSelectedText = GetColor(COLOR_BTNTEXT);
    // States 2 and 3 of the button part are hot and pressed, the same numbers ToolbarButtonState
    // returns. If the style has no colour for a state, the button text colour assigned just above
    // stays.
    if (SUCCEEDED(m_themeToolbar.GetThemeColor(kToolbarButton, 2, kPropTextColor, &color))) {
        m_clrSelectedText = color;
    }
    m_clrPressedText = GetColor(COLOR_BTNTEXT);
    if (SUCCEEDED(m_themeToolbar.GetThemeColor(kToolbarButton, 3, kPropTextColor, &color))) {
        m_clrPressedText = color;
    }
    // The theme is asked only when the system did not already report flat menus, so it can turn
    // the flag on but never off.
    if (!m_bFlatMenus && rebarActive) {
        m_bFlatMenus = m_themeRebar.GetThemeSysBool(kSysFlatMenus);
    }
    // DrawRectangle passes COLOR_MENUHILIGHT and COLOR_HIGHLIGHT together for a selected menu
    // item. Giving both the same standard value makes the item a single solid colour when menus
    // are not flat.
    if (!m_bFlatMenus) {
        m_arrColor[COLOR_MENUHILIGHT].SetStandardValue(GetColor(COLOR_HIGHLIGHT));
    }
}

COLORREF CUTKNativeXPTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                  BOOL bChecked, BOOL bPopuped, int barType,
                                                  int barPosition)
{
    // In a styled popup the text colour depends only on bEnabled, because selection is shown by
    // the item background and not by inverted text.
    if (barType == kBarTypePopup && barPosition == kBarPopup && IsMenuThemeActive()) {
        return GetColor(bEnabled ? m_nHighlightedTextColorIndex : COLOR_GRAYTEXT);
    }
    // Disabled wins over every other state, and bPressed counts only while the button is also
    // selected. A button held down with the pointer moved off it therefore keeps the ordinary
    // button text colour.
    if (IsThemed() && barType != kBarTypePopup && barPosition != kBarPopup) {
        if (!bEnabled) {
            return GetColor(COLOR_GRAYTEXT);
        }
        if (bSelected) {
            return bPressed ? m_clrPressedText : m_clrSelectedText;
        }
        return GetColor(COLOR_BTNTEXT);
    }
    return CUTKDefaultTheme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked,
                                                   bPopuped, barType, barPosition);
}

// Maps the control flags to a toolbar button state: 1 normal, 2 hot, 3 pressed, 4 disabled, 5
// checked, 6 hot and checked. The tests run in priority order, so an open popup hides a check. For
// example, selected and checked but not pressed gives 6, and adding bPressed = 1 gives 3.
int CUTKNativeXPTheme::ToolbarButtonState(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                          BOOL bChecked, BOOL bPopuped) noexcept
{
    // A check value of 2 is drawn as unchecked while the button is enabled. When disabled it still
    // counts as checked and takes the pressed look through the next test.
    if (bChecked == 2 && bEnabled) {
        bChecked = FALSE;
    }
    if (!bEnabled) {
        return bChecked ? 3 : 4;
    }
    if (bPopuped) {
        return 3;
    }
    if (bChecked && !bPressed) {
        return bSelected ? 6 : 5;
    }
    // A press value of 1 needs selection as well, so pressing and then sliding off an unchecked
    // button returns it to 1. Values 2 and 3 show as pressed even without selection.
    if ((bSelected && bPressed) || bPressed == 2 || bPressed == 3) {
        return 3;
    }
    return bSelected ? 2 : 1;
}

void CUTKNativeXPTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                      BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int barType,
                                      int barPosition)
{
    if (pDC == nullptr) {
        return;
    }
    if (!IsThemed()) {
        CUTKDefaultTheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked,
                                        bPopuped, barType, barPosition);
        return;
    }
    const HDC dc = pDC->GetSafeHdc();
    // Unchecked popup items are handled apart from toolbar buttons. An idle item paints nothing,
    // which leaves the menu background and gutter already on the surface visible.
    if (barType == kBarTypePopup && !bChecked) {
        if (!bSelected && !bPressed) {
            return;
        }
        if (IsMenuThemeActive()) {
            m_themeMenu.DrawThemeBackground(dc, kMenuPopupItem, 2, &rc, nullptr);
        } else {
            DrawFilledRect(pDC, rc, COLOR_MENUHILIGHT, COLOR_HIGHLIGHT);
        }
        return;
    }
    // A checked item gets the plate behind its check mark, in state 2 when enabled and 1 when
    // disabled. The mark itself is drawn separately by DrawCheckMark or DrawRadioDot. Checked
    // items that miss any of these conditions use the toolbar button part below.
    if (barType == kBarTypePopup && barPosition == kBarPopup && bChecked &&
        m_bPopupItemHighlightStyle && IsMenuThemeActive()) {
        m_themeMenu.DrawThemeBackground(dc, kMenuPopupCheckBackground, bEnabled ? 2 : 1, &rc,
                                        nullptr);
        return;
    }
    m_themeToolbar.DrawThemeBackground(
        dc, kToolbarButton, ToolbarButtonState(bSelected, bPressed, bEnabled, bChecked, bPopuped),
        &rc, nullptr);
}

// Top-level entries of a flat menu bar are drawn as a solid highlight when selected, pressed or
// open, and are left untouched otherwise. GetControlTextColor repeats the same conditions to pick
// the matching text colour, so the two must be changed together or text may lose its contrast.
void CUTKNativeXPTheme::DrawControlEntry(CDC* pDC, IPaintedControl* pButton)
{
    if (pDC != nullptr && pButton != nullptr && IsThemed() &&
        pButton->GetControlType() == kControlPopup && BarTypeOf(pButton) == kBarTypeMenuBar &&
        IsFlatToolBar(pButton->GetControlBar()) && BarPositionOf(pButton) != kBarPopup) {
        if (pButton->GetControlSelected() || pButton->GetControlPressed() ||
            pButton->IsControlPopupOpen()) {
            pDC->FillSolidRect(pButton->GetControlRect(), GetColor(COLOR_HIGHLIGHT));
        }
        return;
    }
    CUTKDefaultTheme::DrawControlEntry(pDC, pButton);
}

COLORREF CUTKNativeXPTheme::GetControlTextColor(IPaintedControl* pButton)
{
    if (pButton != nullptr && IsThemed() && pButton->GetControlType() == kControlPopup &&
        BarTypeOf(pButton) == kBarTypeMenuBar && IsFlatToolBar(pButton->GetControlBar()) &&
        BarPositionOf(pButton) != kBarPopup &&
        (pButton->GetControlSelected() || pButton->GetControlPressed() ||
         pButton->IsControlPopupOpen())) {
        return GetColor(COLOR_HIGHLIGHTTEXT);
    }
    return CUTKDefaultTheme::GetControlTextColor(pButton);
}

// The button face and its drop-down arrow are two parts with separate states, so one half can look
// disabled or pressed while the other does not.
void CUTKNativeXPTheme::DrawSplitButtonFrame(CDC* pDC, IPaintedControl* pButton, CRect rc)
{
    if (pDC == nullptr || pButton == nullptr || !IsThemed()) {
        CUTKDefaultTheme::DrawSplitButtonFrame(pDC, pButton, rc);
        return;
    }
    const int enabled = pButton->GetControlEnabled();
    const BOOL selected = pButton->GetControlSelected() != 0;
    const BOOL pressed = pButton->GetControlPressed();
    const BOOL popuped = pButton->IsControlPopupOpen();
    // Pressing beats a check, and a check beats hovering, so a checked button under the pointer
    // stays in state 5.
    int active = 1;
    if (pressed && selected) {
        active = 3;
    } else if (pButton->GetControlChecked()) {
        active = 5;
    } else if (popuped || selected) {
        active = 2;
    }
    // An enabled value of 0 disables both halves, 5 only the face and 4 only the arrow. With an
    // open popup and no other flags, the face is hot (2) and the arrow pressed (3).
    const int state = enabled == 0 || enabled == 5 ? 4 : active;
    int arrowState = popuped ? 3 : active;
    if (enabled == 0 || enabled == 4) {
        arrowState = 4;
    }
    CRect rcButton = rc;
    // The arrow takes the last 12 pixels: a frame from 0 to 40 splits into a face from 0 to 28 and
    // an arrow from 28 to 40.
    rcButton.right -= 12;
    const CRect rcArrow(rc.right - 12, rc.top, rc.right, rc.bottom);
    const HDC dc = pDC->GetSafeHdc();
    m_themeToolbar.DrawThemeBackground(dc, kToolbarSplitButton, state, &rcButton, nullptr);
    m_themeToolbar.DrawThemeBackground(dc, kToolbarSplitButtonDropDown, arrowState, &rcArrow,
                                       nullptr);
}

void CUTKNativeXPTheme::FillRebarBackground(CDC* pDC, CWnd* pWnd, CWnd* pReferenceWnd)
{
    if (pDC == nullptr || pWnd == nullptr) {
        return;
    }
    FillRebarBackground(pDC, pWnd->GetSafeHwnd(),
                        pReferenceWnd != nullptr ? pReferenceWnd->GetSafeHwnd() : nullptr);
}

// This overload does not test pDC, so callers must pass a valid one, as the CWnd overload and
// FillCommandBarEntry do.
void CUTKNativeXPTheme::FillRebarBackground(CDC* pDC, HWND wnd, HWND referenceWnd)
{
    const CRect client = ClientRect(wnd);
    if (!IsThemed()) {
        pDC->FillSolidRect(client, GetColor(COLOR_BTNFACE));
        return;
    }
    CRect rc = client;
    // The background is laid out over the reference window but clipped to this window's client
    // area, so a gradient or texture runs on without a seam. If the reference window starts 30
    // pixels to the left, rc.left becomes -30 and the bar shows the part beginning 30 pixels in.
    if (referenceWnd != nullptr) {
        ::GetWindowRect(referenceWnd, &rc);
        ::MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&rc), 2);
    }
    m_themeRebar.DrawThemeBackground(pDC->GetSafeHdc(), kRebarBackground, 0, &rc, &client);
}

void CUTKNativeXPTheme::FillCommandBarEntry(CDC* pDC, IPaintedBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || !IsThemed()) {
        CUTKDefaultTheme::FillCommandBarEntry(pDC, pBar);
        return;
    }
    const HDC dc = pDC->GetSafeHdc();
    CRect rc = pBar->GetBarClientRect();
    const int position = pBar->GetBarPosition();
    if (position == kBarPopup) {
        // The result of drawing the border decides the route: if the style cannot draw it, control
        // falls through to the plain menu frames below.
        if (IsMenuThemeActive() &&
            SUCCEEDED(m_themeMenu.DrawThemeBackground(dc, kMenuPopupBorders, 0, &rc, nullptr))) {
            CRect inner = rc;
            // The background is inset by 3 pixels so that it does not cover the border just drawn.
            // DrawCommandBarGripper insets the gutter by the same amount.
            inner.DeflateRect(3, 3);
            m_themeMenu.DrawThemeBackground(dc, kMenuPopupBackground, 0, &inner, nullptr);
            return;
        }
        if (m_bFlatMenus) {
            DrawFilledRect(pDC, rc, COLOR_BTNSHADOW, COLOR_MENU);
        } else {
            pDC->FillSolidRect(rc, GetColor(COLOR_MENU));
            // Classic menus get two nested one-pixel edges, an outer one on the full rectangle and
            // an inner one after shrinking it by 1.
            Draw3dRect(pDC, rc, COLOR_BTNFACE, COLOR_3DDKSHADOW);
            rc.DeflateRect(1, 1);
            Draw3dRect(pDC, rc, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        }
        return;
    }
    if (position == kBarFloating) {
        if (pBar->IsBarDialogBar()) {
            CUTKDefaultTheme::FillCommandBarEntry(pDC, pBar);
            return;
        }
        if (pBar->GetBarType() == kBarTypePopup) {
            pDC->FillSolidRect(rc, GetColor(COLOR_MENU));
        } else {
            pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
            m_themeToolbar.DrawThemeBackground(dc, 0, 0, &rc, nullptr);
        }
        // A floating bar gets 3-pixel frame strips on the left, right and bottom only. The top
        // belongs to the caption, which DrawCommandBarGripper paints.
        const CRect left(rc.left, rc.top, rc.left + 3, rc.bottom);
        const CRect right(rc.right - 3, rc.top, rc.right, rc.bottom);
        const CRect bottom(rc.left, rc.bottom - 3, rc.right, rc.bottom);
        m_themeWindow.DrawThemeBackground(dc, kWindowSmallFrameLeft, 1, &left, nullptr);
        m_themeWindow.DrawThemeBackground(dc, kWindowSmallFrameRight, 1, &right, nullptr);
        m_themeWindow.DrawThemeBackground(dc, kWindowSmallFrameBottom, 1, &bottom, nullptr);
        return;
    }
    // Only bars docked at the top continue the parent's rebar background; the other docked
    // positions start from plain button face. The band and the optional outline go on top, so this
    // fill must come first.
    if (position == kBarTop) {
        const HWND window = pBar->GetBarWindow();
        FillRebarBackground(pDC, window, window != nullptr ? ::GetParent(window) : nullptr);
    } else {
        pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
    }
    m_themeRebar.DrawThemeBackground(dc, kRebarBand, 0, &rc, nullptr);
    if (!IsFlatToolBar(pBar)) {
        pDC->Draw3dRect(rc, m_clrEdgeHighLightColor, m_clrEdgeShadowColor);
    }
}

// Both measures and paints: with bDraw false it returns the space to reserve without drawing. Keep
// the returned size independent of bDraw, or layout and painting would disagree.
CSize CUTKNativeXPTheme::DrawCommandBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr || !IsThemed()) {
        return CUTKDefaultTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    }
    if (pBar->IsBarDialogBar()) {
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    }
    const CRect client = pBar->GetBarClientRect();
    const HDC dc = pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
    switch (pBar->GetBarPosition()) {
    case kBarPopup:
        if (IsMenuThemeActive()) {
            if (bDraw && dc != nullptr) {
                CRect rc = client;
                rc.DeflateRect(3, 3);
                rc.right = rc.left + GetPopupBarGripperWidth(pBar);
                m_themeMenu.DrawThemeBackground(dc, kMenuPopupGutter, 0, &rc, nullptr);
            }
            // The gutter lies behind the items, so it claims no space even though it is painted
            // here.
            return CSize(0, 0);
        }
        return CUTKDefaultTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    case kBarTop:
    case kBarBottom:
        if (bDraw && dc != nullptr) {
            // The grip covers pixels 2 to 8 along the bar, which together with the 2-pixel lead-in
            // makes up the 8 returned. Side-docked bars use the same numbers vertically.
            const CRect rc(client.left + 2, client.top, client.left + 8, client.bottom);
            m_themeRebar.DrawThemeBackground(dc, kRebarGripper, 1, &rc, nullptr);
        }
        return CSize(8, 0);
    case kBarLeft:
    case kBarRight:
        if (bDraw && dc != nullptr) {
            const CRect rc(client.left, client.top + 2, client.right, client.top + 8);
            m_themeRebar.DrawThemeBackground(dc, kRebarGripperVert, 1, &rc, nullptr);
        }
        return CSize(0, 8);
    case kBarFloating: {
        // A device context is needed even for measuring, because the caption height depends on the
        // caption font.
        if (pDC == nullptr) {
            return CSize(0, 0);
        }
        CUTKFontDC font(pDC, &m_fontSmCaption);
        // The title font stays selected for the lifetime of the font object. The height is at
        // least 15, so a 13-pixel font gives h = 15 and a painted caption of 18, while the
        // returned height stays 15.
        const int h = std::max<int>(pDC->GetTextExtent(CString(L" ")).cy, 15);
        const CRect caption(0, 0, client.Width(), h + 3);
        if (bDraw) {
            m_themeWindow.DrawThemeBackground(dc, kWindowSmallCaption, 1, &caption, nullptr);
            const COLORREF oldText = pDC->SetTextColor(m_clrFloatingCaptionText.GetColor());
            const int oldMode = pDC->SetBkMode(TRANSPARENT);
            // The text stops short of the right end by twice the caption height less 3. With a
            // caption 18 high and 200 wide, it ends at 167.
            CRect text(5, 3, caption.right - 2 * caption.Height() + 3, caption.bottom);
            UTKScriptText::Draw(pDC, pBar->GetBarTitle(), text,
                                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            pDC->SetBkMode(oldMode);
            pDC->SetTextColor(oldText);
        }
        return CSize(client.Width(), h);
    }
    default:
        return CSize(0, 0);
    }
}

CSize CUTKNativeXPTheme::DrawDialogBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    if (!IsThemed()) {
        return CUTKDefaultTheme::DrawDialogBarGripper(pDC, pBar, bDraw);
    }
    // The height follows the text but never drops below 22: a text height of 13 gives 22, and one
    // of 20 gives 24.
    const int h = std::max(m_nTextHeight + 4, 22);
    if (bDraw && pDC != nullptr) {
        const CRect rc(2, 3, 8, h);
        m_themeRebar.DrawThemeBackground(pDC->GetSafeHdc(), kRebarGripper, 1, &rc, nullptr);
    }
    return CSize(8, h);
}

CSize CUTKNativeXPTheme::DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar,
                                                 IPaintedControl* pControl, BOOL bDraw)
{
    // Measuring is left to the base class, so this method supplies only the styled line and
    // returns a zero size after drawing it.
    if (!bDraw || pDC == nullptr || pBar == nullptr || pControl == nullptr || !IsThemed()) {
        return CUTKDefaultTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    }
    const CRect rc = pControl->GetControlRect();
    const CRect row = pControl->GetControlRowRect();
    const BOOL wrap = pControl->IsControlWrapped();
    const HDC dc = pDC->GetSafeHdc();
    const int position = pBar->GetBarPosition();
    if (pBar->GetBarType() == kBarTypePopup) {
        if (position != kBarPopup || !IsMenuThemeActive() || wrap) {
            return CUTKDefaultTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
        }
        // The line starts past the gutter and sits in the gap above the control: with rc.top at
        // 100 it spans 92 to 98.
        const CRect line(rc.left + GetPopupBarGripperWidth(pBar), rc.top - 8, rc.right,
                         rc.top - 2);
        m_themeMenu.DrawThemeBackground(dc, kMenuPopupSeparator, 0, &line, nullptr);
        return CSize(0, 0);
    }
    CRect line;
    // The part follows the direction of the line, not that of the bar. Side-by-side controls need
    // an upright line and stacked ones a level line, and a wrapped control swaps the two because
    // the line then divides rows instead of neighbours.
    int part = kToolbarSeparator;
    if (position == kBarLeft || position == kBarRight) {
        if (wrap) {
            line = CRect(row.right, row.top + 4, row.right + 5, row.bottom);
        } else {
            part = kToolbarSeparatorVert;
            line = CRect(row.left, rc.top - 6, row.right, rc.top);
        }
    } else {
        if (wrap) {
            part = kToolbarSeparatorVert;
            line = CRect(row.left + 4, row.top - 5, row.right, row.top);
        } else {
            line = CRect(rc.left - 6, row.top, rc.left, row.bottom);
        }
    }
    m_themeToolbar.DrawThemeBackground(dc, part, 0, &line, nullptr);
    return CSize(0, 0);
}

void CUTKNativeXPTheme::AdjustExcludeRect(CRect& rc, IPaintedControl* pControl, BOOL bVertical)
{
    if (!IsThemed()) {
        CUTKDefaultTheme::AdjustExcludeRect(rc, pControl, bVertical);
        return;
    }
    if (pControl == nullptr || pControl->GetControlBar() == nullptr ||
        pControl->GetControlType() == kControlComboBox) {
        return;
    }
    // Items on popup-type bars lose 3 pixels on each side and gain 3 above and below, so (10, 10,
    // 50, 30) becomes (13, 7, 47, 33). Combo boxes and other bar types keep their rectangle.
    if (pControl->GetControlBar()->GetBarType() == kBarTypePopup) {
        rc.DeflateRect(3, 0);
        rc.InflateRect(0, 3);
    }
}

// Adds 3 pixels to the base width when the menu style is active, but leaves a width of zero alone
// so that bars without a gripper do not gain one. The gutter and separator code both call this,
// which keeps their edges related.
int CUTKNativeXPTheme::GetPopupBarGripperWidth(IPaintedBar* pBar)
{
    const int width = CUTKDefaultTheme::GetPopupBarGripperWidth(pBar);
    return width > 0 && IsMenuThemeActive() ? width + 3 : width;
}

void CUTKNativeXPTheme::DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy,
                                           BOOL /*bExpanded*/)
{
    // Without an active menu style nothing is drawn here, and the base class is not called either.
    if (pDC != nullptr && IsMenuThemeActive()) {
        const CRect rc(x, y, x + cx, y + cy);
        m_themeMenu.DrawThemeBackground(pDC->GetSafeHdc(), kMenuPopupGutter, 0, &rc, nullptr);
    }
}

void CUTKNativeXPTheme::DrawCheckMark(CDC* pDC, CRect rcCheck, BOOL bEnabled, COLORREF clr)
{
    // The check part holds both kinds of mark: 1 and 2 are the enabled and disabled check, 3 and 4
    // the enabled and disabled bullet used by DrawRadioDot. The style decides the colour, so clr
    // matters only on the fallback path.
    if (pDC != nullptr && IsMenuThemeActive()) {
        m_themeMenu.DrawThemeBackground(pDC->GetSafeHdc(), kMenuPopupCheck, bEnabled ? 1 : 2,
                                        &rcCheck, nullptr);
        return;
    }
    CUTKDefaultTheme::DrawCheckMark(pDC, rcCheck, bEnabled, clr);
}

void CUTKNativeXPTheme::DrawRadioDot(CDC* pDC, CRect rcCheck, BOOL bEnabled, COLORREF clr)
{
    if (pDC != nullptr && IsMenuThemeActive()) {
        m_themeMenu.DrawThemeBackground(pDC->GetSafeHdc(), kMenuPopupCheck, bEnabled ? 3 : 4,
                                        &rcCheck, nullptr);
        return;
    }
    CUTKDefaultTheme::DrawRadioDot(pDC, rcCheck, bEnabled, clr);
}

CSize CUTKNativeXPTheme::DrawSpecialControl(CDC* pDC, int kind, IPaintedControl* pButton,
                                            IPaintedBar* pBar, BOOL bDraw, LPVOID lpParam)
{
    // Kinds 2 and 3 go straight to CUTKPaintManager, bypassing the Default theme's version. The
    // test needs only the toolbar style, so it can hold even when IsThemed is false for lack of a
    // rebar handle.
    if ((kind == 2 || kind == 3) && m_themeToolbar.IsAppThemed()) {
        return CUTKPaintManager::DrawSpecialControl(pDC, kind, pButton, pBar, bDraw, lpParam);
    }
    return CUTKDefaultTheme::DrawSpecialControl(pDC, kind, pButton, pBar, bDraw, lpParam);
}

void CUTKNativeXPTheme::DrawControlMDIButton(CDC* pDC, IPaintedControl* pButton)
{
    if (pDC != nullptr && pButton != nullptr && m_themeWindow.IsAppThemed()) {
        const int id = pButton->GetControlId();
        // Any id other than 9152 and 9153 is drawn as the close button, so a new button kind needs
        // its own case here.
        const int part = id == 9152   ? kWindowMdiRestoreButton
                         : id == 9153 ? kWindowMdiMinButton
                                      : kWindowMdiCloseButton;
        const int state = !pButton->GetControlEnabled()   ? 4
                          : pButton->GetControlPressed()  ? 3
                          : pButton->GetControlSelected() ? 2
                                                          : 1;
        const CRect rc = pButton->GetControlRect();
        // A style may lack these parts, so a failed draw continues to the base class instead of
        // leaving the button blank.
        if (SUCCEEDED(m_themeWindow.DrawThemeBackground(pDC->GetSafeHdc(), part, state, &rc,
                                                        nullptr))) {
            return;
        }
    }
    CUTKDefaultTheme::DrawControlMDIButton(pDC, pButton);
}

void CUTKNativeXPTheme::DrawControlEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected)
{
    if (pDC == nullptr || !m_themeComboBox.IsAppThemed()) {
        CUTKDefaultTheme::DrawControlEditFrame(pDC, rc, bEnabled, bSelected);
        return;
    }
    COLORREF border = 0;
    // Only a one-pixel outline is drawn, using the style's border colour for state 1 or 4, or the
    // button shadow if it has none. Selection does not change the frame on this path.
    if (FAILED(m_themeComboBox.GetThemeColor(1, bEnabled ? 1 : 4, kPropBorderColor, &border))) {
        border = GetColor(COLOR_BTNSHADOW);
    }
    pDC->Draw3dRect(rc, border, border);
}

void CUTKNativeXPTheme::DrawComboBoxDropButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected,
                                               BOOL bDropped)
{
    if (pDC == nullptr || !m_themeComboBox.IsAppThemed()) {
        CUTKDefaultTheme::DrawComboBoxDropButton(pDC, rc, bEnabled, bSelected, bDropped);
        return;
    }
    // Disabled outranks dropped, and dropped outranks selected, so an open list keeps its button
    // pressed while the pointer is over it.
    const int state = !bEnabled ? 4 : bDropped ? 3 : bSelected ? 2 : 1;
    // The button reaches 2 pixels further left and stays 1 pixel inside the other three edges:
    // (80, 0, 96, 20) becomes (78, 1, 95, 19).
    const CRect button(rc.left - 2, rc.top + 1, rc.right - 1, rc.bottom - 1);
    m_themeComboBox.DrawThemeBackground(pDC->GetSafeHdc(), kComboDropDownButton, state, &button,
                                        nullptr);
}

void CUTKNativeXPTheme::DrawControlEditSpin(CDC* pDC, IPaintedControl* pEdit)
{
    if (pDC == nullptr || pEdit == nullptr || !m_themeSpin.IsAppThemed()) {
        CUTKDefaultTheme::DrawControlEditSpin(pDC, pEdit);
        return;
    }
    const CRect spin = pEdit->GetFieldSpinButtonsRect();
    if (spin.IsRectEmpty()) {
        return;
    }
    // Both halves share the middle coordinate without overlapping, since a rectangle excludes its
    // bottom edge. With an odd height the lower half gets the spare pixel: 0 to 21 splits into 10
    // and 11.
    const int middle = (spin.top + spin.bottom) / 2;
    const CRect halves[2] = {CRect(spin.left, spin.top, spin.right, middle),
                             CRect(spin.left, middle, spin.right, spin.bottom)};
    const int parts[2] = {kSpinUp, kSpinDown};
    const int selected = pEdit->GetControlSelected();
    const int pressed = pEdit->GetControlPressed();
    for (int i = 0; i < 2; ++i) {
        const int own = 4 + i;  // the selection and press state that name this half
        int state = 1;
        if (!pEdit->GetControlEnabled()) {
            state = 4;
        } else if (selected != 0 && pressed == own) {
            state = 3;
        } else if (selected == own) {
            state = 2;
        }
        m_themeSpin.DrawThemeBackground(pDC->GetSafeHdc(), parts[i], state, &halves[i], nullptr);
    }
}
