// CUTKRibbonTheme: construction, fonts and metrics, the text and field colours of ribbon
// controls, the regions of popups and keyboard tips, and the keyboard tips' drawing.
#include "toolkit/themes/CUTKRibbonTheme.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/common/NonClientMetrics.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>
#include <cstdlib>

// Gives the class its MFC run-time type information. The second name has to stay the direct base
// class, or type checks along the chain go wrong.
IMPLEMENT_DYNAMIC(CUTKRibbonTheme, CUTKOffice2007Theme)

namespace {

// All bits are set, while RGB() leaves the top byte zero, so no real colour can be mistaken for
// this marker of a missing style key.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr BYTE kClearTypeQuality = 5;  // CLEARTYPE_QUALITY
constexpr COLORREF kSeparatorGrey = RGB(197, 197, 197);
constexpr COLORREF kDisabledGrey = RGB(141, 141, 141);

// Expects a control that is not null. GetControlTextColor meets this, as it has already obtained a
// bar from the control.
BOOL IsIdle(IPaintedControl* control)
{
    return !control->GetControlSelected() && !control->GetControlPressed() &&
           !control->GetControlChecked() && !control->IsControlPopupOpen();
}

}  // namespace

CUTKRibbonTheme::CUTKRibbonTheme()
{
    // The frame painter exists from the start, drawing the frame's status bar as its own.
    GetFramePaintManager()->m_bSkinStatusBar = TRUE;
    m_bClearTypeTextQuality = TRUE;
    // A starting value; RefreshFonts replaces it with one derived from the text height.
    m_nSplitButtonDropDownWidth = 12;
    m_nSplitButtonPopupWidth = 26;
    m_nReservedMetric = 22;
    m_bShowLabelIcons = FALSE;
    m_rcReserved = CRect(0, 0, 0, 1);
    m_strPreferredFace = L"Segoe UI";
    // Starting as TRUE lets SetCommonFonts choose the preferred face as soon as it is installed,
    // without the system font having used it first.
    m_bPreferredFaceFound = TRUE;
    // Relies on the shadow manager existing by the time the base constructors are done.
    m_pShadowManager->m_options = CUTKShadowManager::optionAlways;
}

// Replaces the base version: the sizes come from one pixel size by fixed ratios, not from
// measuring the font. The separate icon title, caption and status fonts are set after
// SetCommonFonts, which deletes the bold icon title font.
void CUTKRibbonTheme::RefreshFonts()
{
    NonClientMetrics metrics;
    const BYTE charset = GetResourceManager()->GetFontCharset();
    const BOOL clearType = m_bClearTypeTextQuality && GetOSVersionInfo()->IsWinXPOrGreater();
    const LOGFONTW& menu = metrics.lfMenuFont;

    // A configured height above 11 wins over the menu font. The menu height is usually negative,
    // hence the absolute value.
    int size = m_nFontHeight > 11 ? m_nFontHeight : std::abs(static_cast<int>(menu.lfHeight));
    // Sizes up to 12 are drawn as 11, so a menu font of -12 gives 11 while -13 stays 13.
    if (size <= 12) {
        size = 11;
    }

    LOGFONTW common{};
    // The height is positive, so GDI takes it as the cell height including internal leading,
    // unlike the negative menu heights. Size 11 gives 13, size 16 gives 20.
    common.lfHeight = size * 120 / 96;
    common.lfWeight = FW_NORMAL;
    common.lfCharSet = charset;
    common.lfQuality = clearType ? kClearTypeQuality : menu.lfQuality;
    // Without the preferred face installed (it is not under Wine) the menu font's face is used.
    const BOOL preferred = m_bPreferredFaceFound && FontExists(m_strPreferredFace);
    ::lstrcpynW(common.lfFaceName, preferred ? static_cast<LPCWSTR>(m_strPreferredFace)
                                             : menu.lfFaceName,
                LF_FACESIZE);
    if (m_bUseStandardFont) {
        SetCommonFonts(&common, TRUE);
    }

    // Has to come after SetCommonFonts, which stores a measured text height in the same member.
    // Size 11 gives 16 + 6 = 22, a fixed control height of 22 and a drop-down width of 12; size 16
    // gives 30, 32 and 15.
    m_nTextHeight = std::max(size * 144 / 96 + 6, 22);
    // Being above zero, this also moves GetSplitDropDownHeight to its fixed branch: a text height
    // of 22 gives 22 * 2 - 17 = 27.
    m_nFixedControlHeight = std::max(size * 195 / 96, 22);
    m_nSplitButtonDropDownWidth = std::max(m_nTextHeight / 2, 12);

    // Icon titles share the size, weight and quality of the common font but keep the face of the
    // menu font.
    LOGFONTW iconTitle = common;
    ::lstrcpynW(iconTitle.lfFaceName, menu.lfFaceName, LF_FACESIZE);
    LOGFONTW iconTitleBold = iconTitle;
    iconTitleBold.lfWeight = FW_BOLD;
    LOGFONTW smallCaption = metrics.lfSmCaptionFont;
    LOGFONTW status = metrics.lfStatusFont;
    for (LOGFONTW* font : {&smallCaption, &status}) {
        font->lfCharSet = charset;
        if (clearType) {
            font->lfQuality = kClearTypeQuality;
        }
    }
    // The status font also draws the keyboard tips, so they take the preferred face too. The small
    // caption keeps the face the system gives it.
    if (preferred) {
        ::lstrcpynW(status.lfFaceName, m_strPreferredFace, LF_FACESIZE);
    }
    m_fontIconTitle.SetStandardFont(&iconTitle);
    m_fontIconTitleBold.SetStandardFont(&iconTitleBold);
    m_fontSmCaption.SetStandardFont(&smallCaption);
    m_fontStatus.SetStandardFont(&status);
}

// Lets callers read a style colour without checking for images: with no image set loaded they get
// their own default back.
COLORREF CUTKRibbonTheme::ReadRibbonColor(LPCWSTR key, COLORREF defaultColor) const
{
    return m_pImages != nullptr ? m_pImages->GetImageColor(L"Ribbon", key, defaultColor)
                                : defaultColor;
}

// Without an image set the values of the base stay untouched, and the drawing and colour methods
// below hand over to the base on the same test.
void CUTKRibbonTheme::RefreshMetrics()
{
    CUTKOffice2007Theme::RefreshMetrics();
    if (!HasImageSet()) {
        return;
    }

    // The indexes match those asked for further down: 46 and 60 are enabled and disabled text in
    // GetRectangleTextColor, 44 and 35 the same pair for popups, and 41 the edit background on
    // popups.
    m_arrColor[46].SetStandardValue(ReadRibbonColor(L"GroupClientText", kNoColor));
    m_arrColor[60].SetStandardValue(kDisabledGrey);
    m_clrControlEditNormal = ReadRibbonColor(L"ControlEditNormal", kNoColor);
    m_arrColor[44].SetStandardValue(ReadRibbonColor(L"MenuPopupText", kNoColor));
    m_grcPopupGripper.SetStandardSolid(ReadRibbonColor(L"MenuPopupGripper", kNoColor));
    m_grcExpandedGripper.SetStandardValue(
        ReadRibbonColor(L"MenuPopupExpandedGripperLight", kNoColor),
        ReadRibbonColor(L"MenuPopupExpandedGripperDark", kNoColor), 0.5f);
    m_pShadowManager->m_shadowColor = RGB(0, 0, 0);
    m_arrColor[35].SetStandardValue(RGB(167, 167, 167));
    m_arrColor[45].SetStandardValue(ReadRibbonColor(L"ControlHighlightText", kNoColor));
    m_arrColor[43].SetStandardValue(RGB(134, 134, 134));
    m_arrColor[41].SetStandardValue(RGB(250, 250, 250));
    m_clrMenuPopupSeparator = ReadRibbonColor(L"MenuPopupSeparator", kSeparatorGrey);
    m_grcSecondPopuped.SetStandardSolid(RGB(233, 238, 238));
    // May end up as kNoColor when the style lacks the key; GetControlTextColor tests for that
    // before using it.
    m_clrRibbonText = ReadRibbonColor(L"RibbonText", kNoColor);
    m_clrRibbonGrayText = ReadRibbonColor(L"RibbonGrayText", kDisabledGrey);
    m_clrMenuGripperShadow = ReadRibbonColor(L"MenuPopupGripperShadow", kSeparatorGrey);

    // Kept last so that the gripper colours above are already set.
    RebuildGripperImage();
}

// The order of the tests decides: a disabled control gets the button face even when selected, and
// a selected one gets the window colour even on a popup.
COLORREF CUTKRibbonTheme::GetControlEditBackColor(IPaintedControl* pControl)
{
    if (!HasImageSet()) {
        return CUTKOffice2007Theme::GetControlEditBackColor(pControl);
    }
    if (pControl == nullptr) {
        return m_clrControlEditNormal;
    }
    if (!pControl->GetControlEnabled()) {
        return GetColor(COLOR_BTNFACE);
    }
    if (pControl->GetControlSelected()) {
        return GetColor(COLOR_WINDOW);
    }
    IPaintedBar* bar = pControl->GetControlBar();
    if (bar != nullptr && bar->GetBarType() == kBarTypePopup) {
        return GetColor(41);
    }
    return m_clrControlEditNormal;
}

// Handles controls that sit directly on a ribbon bar, such as tabs or quick access buttons; those
// inside ribbon groups and on other bars go to the base.
COLORREF CUTKRibbonTheme::GetControlTextColor(IPaintedControl* pButton)
{
    if (!HasImageSet()) {
        return CUTKOffice2007Theme::GetControlTextColor(pButton);
    }
    IPaintedBar* bar = pButton != nullptr ? pButton->GetControlBar() : nullptr;
    // A null button gives a null bar, so this first test also protects the later calls on pButton.
    if (bar == nullptr || !bar->IsBarRibbon() || pButton->IsControlInRibbonGroup()) {
        return CUTKOffice2007Theme::GetControlTextColor(pButton);
    }
    // Tested before the control type, so a disabled check box or group popup turns grey like the
    // rest.
    if (!IsControlCaptionEnabled(pButton)) {
        return m_clrRibbonGrayText;
    }
    const int type = pButton->GetControlType();
    // Check boxes, radio buttons and group popups keep the ribbon text colour in every enabled
    // state. Other controls have it just while idle and take the base's colour once selected,
    // pressed, checked or open.
    const BOOL ribbonText = type == kControlCheckBox || type == kControlRadioButton ||
                            pButton->IsControlRibbonGroupPopup() || IsIdle(pButton);
    if (!ribbonText) {
        return CUTKOffice2007Theme::GetControlTextColor(pButton);
    }
    if (pButton->IsControlQuickAccess() &&
        IsInFrameCaption(pButton, pButton->GetControlRect())) {
        // Over the frame's own caption: dark on the Windows 7 caption, light on a maximised
        // older one.
        if (GetOSVersionInfo()->IsWin7OrGreater()) {
            return RGB(0, 0, 0);
        }
        return bar->IsBarSiteMaximized() ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    // A style text without the key keeps the inherited colour rather than none.
    return m_clrRibbonText != kNoColor ? m_clrRibbonText
                                       : CUTKOffice2007Theme::GetControlTextColor(pButton);
}

COLORREF CUTKRibbonTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                BOOL bChecked, BOOL bPopuped, int barType,
                                                int barPosition)
{
    if (!HasImageSet()) {
        return CUTKOffice2007Theme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked,
                                                          bPopuped, barType, barPosition);
    }
    // An enabled menu bar item in its resting state is left to the base; once selected, pressed,
    // checked or open it takes colour 46 below.
    if (barType == kBarTypeMenuBar && bEnabled && !bSelected && !bPressed && !bChecked &&
        !bPopuped) {
        return CUTKOffice2007Theme::GetRectangleTextColor(bSelected, bPressed, bEnabled,
                                                          bChecked, bPopuped, barType,
                                                          barPosition);
    }
    // From here on just bEnabled matters: selection, press and check do not change the text
    // colour.
    if (barType == kBarTypePopup) {
        return GetColor(bEnabled ? 44 : 35);
    }
    return GetColor(bEnabled ? 46 : 60);
}

// The rectangle is passed apart from the control, so a caller can test a part of it or another
// area. A null control or one without a bar counts as outside the caption.
BOOL CUTKRibbonTheme::IsInFrameCaption(IPaintedControl* pControl, const CRect& rc)
{
    IPaintedBar* bar = pControl != nullptr ? pControl->GetControlBar() : nullptr;
    return bar != nullptr && bar->IsBarRibbon() && bar->IsRectInBarFrameCaption(rc);
}

void CUTKRibbonTheme::AdjustExcludeRect(CRect& rc, IPaintedControl* pControl, BOOL bVertical)
{
    if (!HasImageSet()) {
        CUTKOffice2007Theme::AdjustExcludeRect(rc, pControl, bVertical);
        return;
    }
    // The popups of this theme do not join the control that opened them.
}

void CUTKRibbonTheme::SetCommandBarRegion(IPaintedBar* pBar)
{
    if (!HasImageSet()) {
        CUTKOffice2007Theme::SetCommandBarRegion(pBar);
        return;
    }
    // Bars in other positions keep whatever region they have.
    if (pBar != nullptr && pBar->GetBarPosition() == kBarPopup) {
        SetPopupRegion(pBar->GetBarWindow());
    }
}

// Cuts one pixel off each corner by joining three rectangles. At 100 by 50 the top and bottom rows
// cover x from 1 to 98, and rows 1 to 48 are full width. Window regions count from the window's
// own corner, so just the size of the screen rectangle is used.
void CUTKRibbonTheme::SetPopupRegion(HWND window)
{
    CRect rc;
    if (window == nullptr || !::IsWindow(window) || !::GetWindowRect(window, &rc)) {
        return;
    }
    const int w = rc.Width();
    const int h = rc.Height();
    // Below 2 by 2 the corner-less rectangles would turn inside out.
    if (w < 2 || h < 2) {
        return;
    }
    HRGN region = ::CreateRectRgn(1, 0, w - 1, 1);
    HRGN middle = ::CreateRectRgn(0, 1, w, h - 1);
    HRGN bottom = ::CreateRectRgn(1, h - 1, w - 1, h);
    BOOL made = region != nullptr && middle != nullptr && bottom != nullptr;
    if (made) {
        // Both joins write into the first region, which leaves the other two as mere inputs that
        // can be deleted whatever the outcome.
        made = ::CombineRgn(region, region, middle, RGN_OR) != ERROR &&
               ::CombineRgn(region, region, bottom, RGN_OR) != ERROR;
    }
    for (HRGN part : {middle, bottom}) {
        if (part != nullptr) {
            ::DeleteObject(part);
        }
    }
    // On success the window owns the region.
    if (made && ::SetWindowRgn(window, region, FALSE) != 0) {
        return;
    }
    // Reached when a part, a join or the hand-over failed; the region still belongs to this method
    // then.
    if (region != nullptr) {
        ::DeleteObject(region);
    }
}

// Does one of two jobs per call: with bSetRegion it shapes the window and returns, otherwise it
// paints. The DC is checked after the region branch because shaping needs none.
void CUTKRibbonTheme::DrawKeyboardTip(CDC* pDC, IPaintedKeyboardTip* pWnd, BOOL bSetRegion)
{
    if (!HasImageSet()) {
        CUTKOffice2007Theme::DrawKeyboardTip(pDC, pWnd, bSetRegion);
        return;
    }
    if (pWnd == nullptr) {
        return;
    }
    if (bSetRegion) {
        SetPopupRegion(pWnd->GetTipWindowHandle());
        return;
    }
    if (pDC == nullptr) {
        return;
    }
    const CRect client = pWnd->GetTipClientRect();
    if (client.IsRectEmpty()) {
        return;
    }
    CSelectGuard selectFont(*pDC, m_fontStatus.m_hObject);
    const COLORREF light =
        m_pImages != nullptr ? m_pImages->GetImageColor(L"Window", L"TooltipLight") : kNoColor;
    const COLORREF dark =
        m_pImages != nullptr ? m_pImages->GetImageColor(L"Window", L"TooltipDark") : kNoColor;
    // The gradient needs both ends; if either colour is missing the background is left as it was.
    if (light != kNoColor && dark != kNoColor) {
        GradientFill(pDC, &client, light, dark, FALSE);
    }
    // The drawn border is a fallback for a style without the frame image, and is itself skipped
    // when the style has no border colour.
    if (!DrawImageState(pDC, L"TOOLTIPFRAME", client, 0, 1, CRect(3, 3, 3, 3), kMagenta)) {
        const COLORREF border = m_pImages != nullptr
                                    ? m_pImages->GetImageColor(L"Window", L"TooltipBorder")
                                    : kNoColor;
        if (border != kNoColor) {
            pDC->Draw3dRect(client, border, border);
        }
    }
    // Transparent mode keeps the text from painting boxes over the gradient. The old mode and text
    // colour go back at the end, so the caller's DC is not left changed.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText =
        pDC->SetTextColor(GetColor(pWnd->IsTipWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CRect text = client;
    UTKScriptText::Draw(pDC, pWnd->GetTipWindowText(), text,
                        DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
}

// The result tells whether the image exists, not whether anything was drawn: a null DC or an empty
// rectangle still gives TRUE. Callers such as DrawKeyboardTip therefore use their fallback just
// for a missing image.
BOOL CUTKRibbonTheme::DrawImageState(CDC* pDC, LPCWSTR name, CRect dest, int state, int count,
                                     CRect margins, COLORREF transparent, DWORD flags)
{
    CUTKOffice2007Image* image = GetImage(name);
    if (image == nullptr) {
        return FALSE;
    }
    const CRect src = image->GetSource(state, count);
    if (pDC != nullptr && !src.IsRectEmpty() && !dest.IsRectEmpty()) {
        image->DrawImageFlags(pDC, dest, src, margins, transparent, flags);
    }
    return TRUE;
}
