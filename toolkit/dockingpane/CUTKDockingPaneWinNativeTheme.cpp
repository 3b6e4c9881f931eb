/*
 * Paints captions and floating frames with the parts of the current window theme, and falls back
 * to a base theme's drawing whenever IsWindowThemeActive says no. DrawCaption and
 * DrawFloatingFrame paint the band and then hand over to DrawCaptionPart, which adds buttons, icon
 * and title. DrawCaptionPart therefore expects a painted band, except for a side panel, whose
 * background it draws itself. The text colours come from RefreshMetrics, which must run again
 * after a theme change for them to suit the new band.
 */
#include "toolkit/dockingpane/CUTKDockingPaneWinNativeTheme.h"

#include "toolkit/dockingpane/DockingCaptionOwner.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

namespace UTKDockingPanePaintThemes {

namespace {

// Part and state numbers of the "WINDOW" theme class; they must match the system's own values,
// because the theme functions receive them as bare integers.
constexpr int kCaption = 1;            // WP_CAPTION
constexpr int kSmallCaption = 2;       // WP_SMALLCAPTION
constexpr int kSmallFrameLeft = 10;    // WP_SMALLFRAMELEFT
constexpr int kSmallFrameRight = 11;   // WP_SMALLFRAMERIGHT
constexpr int kSmallFrameBottom = 12;  // WP_SMALLFRAMEBOTTOM
constexpr int kCaptionActive = 1;      // CS_ACTIVE
constexpr int kCaptionInactive = 2;    // CS_INACTIVE
// A property number, for GetThemeColor only, not a part or a state.
constexpr int kTextColor = 3803;       // TMT_TEXTCOLOR

}  // namespace

CUTKDockingPaneWinNativeTheme::CUTKDockingPaneWinNativeTheme()
{
    // Set once at construction: the tabs keep the native appearance whether or not a window theme
    // is active later.
    for (CUTKTabPaintManager* tabs : {m_pPaneTabPaintManager, m_pPanelTabPaintManager}) {
        tabs->SetAppearance(0);
        tabs->SetColor(8);
        tabs->m_bHotTracking = TRUE;
    }
    m_bGradientCaption = TRUE;
    m_nTextCaptionMargin = 7;
    m_nCaptionButtonStyle = 3;
}

void CUTKDockingPaneWinNativeTheme::RefreshMetrics()
{
    // Sets the fallback colours first; without a window theme they stay as they are.
    CUTKDockingPaneVisualStudio2003Theme::RefreshMetrics();
    if (IsWindowThemeActive()) {
        m_clrActiveCaptionText.SetStandardValue(
            ThemedCaptionText(kCaptionActive, GetColor(COLOR_CAPTIONTEXT)));
        m_clrNormalCaptionText.SetStandardValue(
            ThemedCaptionText(kCaptionInactive, GetColor(COLOR_INACTIVECAPTIONTEXT)));
    }
}

COLORREF CUTKDockingPaneWinNativeTheme::ThemedCaptionText(int state, COLORREF system)
{
    // The band is the theme's picture, and the system's caption text colours suit the classic
    // bands: Wine's light style draws a white inactive band, on which its inactive caption
    // text, grey 200, reads at 1.5 : 1. The theme's own text colour for its small caption, or
    // else for its caption, is the one made for the band.
    COLORREF colour = system;
    // The small caption is asked first because it is the part the bands are drawn with.
    for (const int part : {kSmallCaption, kCaption}) {
        if (SUCCEEDED(m_themeWindow.GetThemeColor(part, state, kTextColor, &colour))) {
            return colour;
        }
    }
    // Returns the parameter and not the local, so whatever a failed call may have left in colour
    // has no effect.
    return system;
}

void CUTKDockingPaneWinNativeTheme::DrawCaption(CDC* dc, DockingCaptionOwner* container,
                                                CRect rect)
{
    if (!IsWindowThemeActive()) {
        CUTKDockingPaneGripperedTheme::DrawCaption(dc, container, rect);
        return;
    }
    const BOOL vertical = container->IsCaptionVertical();
    // The band starts at the origin and is one pixel thicker than the caption font height: with a
    // height of 17 it is 18 pixels. Only the far end comes from rect.
    const CRect caption = vertical ? CRect(0, 0, m_nCaptionFontHeight + 1, rect.bottom)
                                   : CRect(0, 0, rect.right, m_nCaptionFontHeight + 1);
    const BOOL active = IsOwnerActive(container);
    // Drawn at every new width while the frame is resized: built from the band's ends.
    (void)m_partCache.DrawBand(m_themeWindow, dc->m_hDC, kSmallCaption,
                               active ? kCaptionActive : kCaptionInactive, caption, vertical);
    DrawCaptionPart(dc, container, caption, container->GetTitle(), active, vertical);
}

void CUTKDockingPaneWinNativeTheme::DrawCaptionPart(CDC* dc, DockingCaptionOwner* owner,
                                                    CRect rect, const CString& title,
                                                    BOOL active, BOOL vertical)
{
    if (!IsWindowThemeActive()) {
        CUTKDockingPaneVisualStudio2003Theme::DrawCaptionPart(dc, owner, rect, title, active,
                                                              vertical);
        return;
    }
    const COLORREF text = GetCaptionTextColor(active);
    COLORREF buttons = text;
    // A side panel has had no band painted, so its background is drawn here. The colour this
    // returns goes to the buttons alone; the title keeps the themed text colour.
    if (owner->GetOwnerType() == DockingCaptionOwner::typeSidePanel) {
        buttons = DrawCaptionBackground(dc, owner, rect, active, vertical);
    }
    // Keeps 2 pixels free at the far end, so this must happen before the buttons are placed.
    if (vertical) {
        rect.bottom -= 2;
    } else {
        rect.right -= 2;
    }
    DrawCaptionButtons(dc, owner->GetCaptionButtons(), rect, buttons, 16, 3, vertical);
    dc->SetTextColor(IsCaptionEnabled(owner) ? text : m_clrDisabledCaptionText.GetColor());
    if (vertical) {
        rect.left += 1;
        rect.top += 4;
    } else {
        rect.left += 4;
        rect.top += 1;
    }
    DrawCaptionIcon(dc, owner, rect, vertical);
    (void)DrawCaptionText(dc, title, rect, vertical, FALSE);
}

void CUTKDockingPaneWinNativeTheme::DrawFloatingFrame(CDC* dc, DockingCaptionOwner* frame,
                                                      CRect rect)
{
    if (!IsWindowThemeActive()) {
        CUTKDockingPaneDefaultTheme::DrawFloatingFrame(dc, frame, rect);
        return;
    }
    // The caption state numbers serve for the frame parts too, whose active and inactive states
    // are also 1 and 2.
    const int state = IsOwnerActive(frame) ? kCaptionActive : kCaptionInactive;
    const CRect left(rect.left, rect.top, rect.left + 3, rect.bottom);
    const CRect right(rect.right - 3, rect.top, rect.right, rect.bottom);
    const CRect bottom(rect.left, rect.bottom - 3, rect.right, rect.bottom);
    (void)m_themeWindow.DrawThemeBackground(dc->m_hDC, kSmallFrameLeft, state, &left, nullptr);
    (void)m_themeWindow.DrawThemeBackground(dc->m_hDC, kSmallFrameRight, state, &right, nullptr);
    (void)m_themeWindow.DrawThemeBackground(dc->m_hDC, kSmallFrameBottom, state, &bottom,
                                            nullptr);
    // Drawn after the side borders, so the caption covers their top ends. It is 5 pixels higher
    // than the caption font.
    CRect caption(rect.left, rect.top, rect.right, rect.top + m_nCaptionFontHeight + 5);
    dc->SetBkMode(TRANSPARENT);
    (void)m_themeWindow.DrawThemeBackground(dc->m_hDC, kSmallCaption, state, &caption, nullptr);
    // Takes the 3 pixels of each side border off the content, so that buttons and title stay
    // between the borders.
    caption.DeflateRect(3, 0);
    DrawCaptionPart(dc, frame, caption, frame->GetTitle(), state == kCaptionActive, FALSE);
}

// Goes straight to the default theme, with or without a window theme, passing over any side panel
// drawing of the classes between.
void CUTKDockingPaneWinNativeTheme::DrawSidePanel(CDC* dc, DockingCaptionOwner* panel, CRect rect)
{
    CUTKDockingPaneDefaultTheme::DrawSidePanel(dc, panel, rect);
}

}  // namespace UTKDockingPanePaintThemes
