/*
 * Holds the colour table, caption fonts, tab painters and visual-style handles of a docking theme,
 * and lays out and draws panes, captions, caption buttons and splitters with them. RefreshMetrics
 * fills this shared state and has to run before layout or painting, and again when system colours
 * or fonts change. The layout methods cut the caption band and then the tab strip from a
 * rectangle; DrawPane paints the same areas, so both sides must use the same sizes. Derived themes
 * call the base refresh first, then override colours and single drawing steps.
 */
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKPenDC.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/NonClientMetrics.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/DockingCaptionOwner.h"
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/TabIconSeam.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

namespace {

// Visual-styles parts and states by number (the SDK's vssym32 values).
constexpr int kExplorerHeaderClose = 2;  // EBP_HEADERCLOSE
constexpr int kExplorerHeaderPin = 3;    // EBP_HEADERPIN
constexpr int kPushButton = 1;           // BP_PUSHBUTTON
constexpr int kToolbarButton = 1;        // TP_BUTTON
constexpr int kSmallCloseButton = 19;    // WP_SMALLCLOSEBUTTON
constexpr int kTextColor = 3803;         // TMT_TEXTCOLOR

// Measures a space in the given font on a screen DC. Without a DC it returns 0, which the callers
// raise to a minimum of their own.
int TextHeight(CFont* font)
{
    HWND desktop = ::GetDesktopWindow();
    HDC screen = ::GetWindowDC(desktop);
    if (screen == nullptr) {
        return 0;
    }
    CDC dc;
    dc.Attach(screen);
    int height = 0;
    {
        // The inner block ends the font selection while the DC is still attached.
        CUTKFontDC scope(&dc, font);
        height = dc.GetTextExtent(CString(L" ")).cy;
    }
    // Detached before the release, since the destructor of CDC would otherwise delete a DC that
    // has to go back through ReleaseDC.
    dc.Detach();
    ::ReleaseDC(desktop, screen);
    return height;
}

}  // namespace

// Gives the main colours a first value and creates both tab painters, so that the constructors of
// derived themes can already change them. The colour table is not filled until RefreshMetrics.
CUTKDockingPanePaintManager::CUTKDockingPanePaintManager()
{
    m_clrSplitter.SetStandardValue(GetColorManager()->GetColor(COLOR_BTNSHADOW));
    m_clrSplitterFace.SetStandardValue(GetColorManager()->GetColor(COLOR_BTNFACE));
    m_clrDisabledCaptionText.SetStandardValue(GetColorManager()->GetColor(COLOR_GRAYTEXT));

    m_pPaneTabPaintManager.Attach(new CUTKTabPaintManager());
    m_pPaneTabPaintManager->SetLayout(CUTKTabPaintManager::layoutSizeToFit);
    m_pPaneTabPaintManager->SetPosition(CUTKTabPaintManager::positionBottom);
    m_pPaneTabPaintManager->m_nClientFrame = 1;
    m_pPaneTabPaintManager->m_bBoldSelected = FALSE;
    m_pPaneTabPaintManager->m_nToolTipBehaviour = 1;

    m_pPanelTabPaintManager.Attach(new CUTKTabPaintManager());
    m_pPanelTabPaintManager->SetLayout(CUTKTabPaintManager::layoutCompressed);
    m_pPanelTabPaintManager->m_nClientFrame = 2;
    m_pPanelTabPaintManager->m_bBoldSelected = FALSE;
    m_pPanelTabPaintManager->m_bFillBackground = FALSE;
    m_pPanelTabPaintManager->m_bInvertGradient = TRUE;
}

CUTKDockingPanePaintManager::~CUTKDockingPanePaintManager() = default;

// An open theme handle is not enough: the application must be themed as well, or the caption
// buttons fall back to the flat style.
BOOL CUTKDockingPanePaintManager::IsThemeInUse(CUTKWinThemeWrapper& theme)
{
    return theme.IsThemeOpen() && theme.IsAppThemed();
}

BOOL CUTKDockingPanePaintManager::IsWindowThemeActive()
{
    return IsThemeInUse(m_themeWindow);
}

// A number outside the table is returned as the colour itself, so callers may pass an RGB value in
// place of an index. Very dark colours don't work that way: RGB(10, 0, 0) equals 10 and is read as
// entry 10.
COLORREF CUTKDockingPanePaintManager::GetColor(int index) const
{
    if (index >= 0 && index < kColorCount) {
        return m_arrColor[index];
    }
    return static_cast<COLORREF>(index);
}

// Pairs indexes and colours by position and skips an index outside the table. The entries last
// until the next RefreshMetrics, which reloads the whole table.
void CUTKDockingPanePaintManager::SetColors(int count, const int* indexes,
                                            const COLORREF* colors)
{
    for (int i = 0; i < count; ++i) {
        if (indexes[i] >= 0 && indexes[i] < kColorCount) {
            m_arrColor[indexes[i]] = colors[i];
        }
    }
}

// Setting 7 follows the colour manager, giving 0 while its Luna colours are disabled; 6 takes the
// detected Windows theme. Other settings are themselves the scheme number, so 1 gives scheme 1.
int CUTKDockingPanePaintManager::GetCurrentSystemTheme() const
{
    CUTKColorManager* colors = GetColorManager();
    if (m_nSchemeSetting == 7) {
        return colors->IsLunaColorsDisabled() ? 0 : colors->GetCurrentSystemTheme();
    }
    if (m_nSchemeSetting == 6) {
        return colors->GetDetectedWinTheme();
    }
    return m_nSchemeSetting;
}

// Reloads colours, caption fonts, tab painters and visual styles, in that order. It resets the
// whole table and the standard colours, so a derived theme has to apply its overrides after
// calling it.
void CUTKDockingPanePaintManager::RefreshMetrics()
{
    const CUTKGlobalColorsFresh fresh;
    for (int i = 0; i < kColorCount; ++i) {
        m_arrColor[i] = GetColorManager()->GetColor(i);
    }
    m_clrSplitter.SetStandardValue(GetColor(COLOR_BTNSHADOW));
    m_clrSplitterFace.SetStandardValue(GetColor(COLOR_BTNFACE));
    m_clrDisabledCaptionText.SetStandardValue(GetColor(COLOR_GRAYTEXT));
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    m_clrSplitterGradient.SetStandardValue(
        face, CUTKColorManager::MixColors(face, ::GetSysColor(COLOR_WINDOW), 205), 0.5f);

    // Skipped once a caller has set a font of its own, which then survives a change of system
    // settings.
    if (m_bUseSystemCaptionFont) {
        LOGFONTW font = {};
        NonClientMetrics metrics;
        if (metrics.IsValid()) {
            font = metrics.lfSmCaptionFont;
        } else {
            // Never an unfilled record: the icon-title font stands in.
            (void)GetIconLogFont(&font);
        }
        if (!m_bBoldCaption) {
            font.lfWeight = FW_NORMAL;
        }
        font.lfCharSet = GetResourceManager()->GetFontCharset();
        SetCaptionFont(&font, TRUE);
    }
    m_pPaneTabPaintManager->RefreshMetrics();
    m_pPanelTabPaintManager->RefreshMetrics();
    // Needs the tab painters refreshed first, as it measures their font. Ten pixels of padding are
    // added, with a floor of 24: a text height of 13 gives 24, one of 16 gives 26.
    m_nTabsHeight = std::max(TextHeight(m_pPaneTabPaintManager->GetFont()) + 10, 24);

    m_themeExplorer.OpenThemeData(nullptr, L"EXPLORERBAR");
    m_themeButton.OpenThemeData(nullptr, L"BUTTON");
    m_themeToolbar.OpenThemeData(nullptr, L"TOOLBAR");
    m_themeWindow.OpenThemeData(nullptr, L"WINDOW");
    // Cached parts may have been drawn with the handles just replaced, so they are dropped along
    // with them.
    m_partCache.Clear();
    m_bLunaColorsInEffect = FALSE;
}

// Builds the horizontal and the vertical title font from one record and measures the caption
// height from the first. The flag is stored before the null test: a null font changes only who
// supplies the font at the next refresh, and the present fonts stay.
void CUTKDockingPanePaintManager::SetCaptionFont(const LOGFONT* font, BOOL useSystemFont)
{
    m_bUseSystemCaptionFont = useSystemFont;
    if (font == nullptr) {
        return;
    }
    LOGFONT caption = *font;
    // Tahoma replaces the face only for a system font with charset 0 to 2 (ANSI, default, symbol);
    // other charsets keep a face that has their glyphs.
    if (m_bUseTahomaFont && caption.lfCharSet <= SYMBOL_CHARSET && useSystemFont &&
        FontExists(L"Tahoma")) {
        lstrcpynW(caption.lfFaceName, L"Tahoma", LF_FACESIZE);
    }
    // A CFont has to be empty before CreateFontIndirect attaches a new handle to it.
    m_fntTitle.DeleteObject();
    m_fntTitle.CreateFontIndirect(&caption);

    LOGFONT vertical = caption;
    // GDI counts angles in tenths of a degree, so 2700 turns the text by 270 degrees and it reads
    // from top to bottom.
    vertical.lfEscapement = 2700;
    vertical.lfOrientation = 900;
    // Small character heights are hard to read when turned: -9 becomes -11, while -12 and positive
    // heights stay.
    if (vertical.lfHeight >= -10 && vertical.lfHeight <= -1) {
        vertical.lfHeight = -11;
    }
    CString face;
    GetDefaultFaceName(face, m_bUseTahomaFont);
    lstrcpynW(vertical.lfFaceName, face, LF_FACESIZE);
    m_fntTitleVertical.DeleteObject();
    m_fntTitleVertical.CreateFontIndirect(&vertical);

    // A text height below 13 counts as 13: with a measured 11 and a margin of 5 the result is 18.
    // The layout methods use this number, so a change of margin takes effect only when a font is
    // set again.
    m_nCaptionFontHeight = std::max(TextHeight(&m_fntTitle), 13) + m_nTextCaptionMargin;
}

// The thickness of a pane's caption: its height when horizontal, its width when vertical. Margins
// of 1 and 1 round a font height of 18 give 20.
int CUTKDockingPanePaintManager::GetCaptionBand() const
{
    return m_rcCaptionMargin.top + m_rcCaptionMargin.bottom + m_nCaptionFontHeight;
}

// Removes the same band that GetCaptionRect reports, from the left for a vertical caption and from
// the top otherwise. The two have to change together, or the tabs and client overlap the caption.
void CUTKDockingPanePaintManager::AdjustCaptionRect(DockingCaptionOwner* container, CRect& rect)
{
    if (!container->IsCaptionVisible()) {
        return;
    }
    if (container->IsCaptionVertical()) {
        rect.left += GetCaptionBand();
    } else {
        rect.top += GetCaptionBand();
    }
}

// Overwrites rect instead of adjusting it: the result starts from the owner's client rectangle,
// and is empty when the caption is hidden.
void CUTKDockingPanePaintManager::GetCaptionRect(DockingCaptionOwner* container, CRect& rect)
{
    if (!container->IsCaptionVisible()) {
        rect.SetRectEmpty();
        return;
    }
    rect = container->GetOwnerClientRect();
    if (container->IsCaptionVertical()) {
        rect.right = rect.left + GetCaptionBand();
    } else {
        rect.bottom = rect.top + GetCaptionBand();
    }
}

CRect CUTKDockingPanePaintManager::GetCaptionGripperRect(DockingCaptionOwner* container)
{
    (void)container;
    return CRect();
}

// Reduces rect to the area left for the pane's client, taking off the caption first and then the
// tabs. With apply FALSE it only calculates; with TRUE it also lays out the tab control.
void CUTKDockingPanePaintManager::AdjustClientRect(DockingCaptionOwner* container, CRect& rect,
                                                   BOOL apply)
{
    // Kept from before the caption is cut, so the strip becomes relative to the pane's corner but
    // still starts below the caption. A rect of (100, 50, 300, 250) with a band of 20 gives the
    // strip (0, 20, 200, 200).
    const CPoint corner = rect.TopLeft();
    AdjustCaptionRect(container, rect);
    CUTKTabManager* tabs = container->GetTabManager();
    if (!container->IsTabsVisible() || tabs == nullptr) {
        return;
    }
    if (apply) {
        CRect strip = rect;
        strip.OffsetRect(-corner.x, -corner.y);
        HWND window = container->GetOwnerWindow();
        HDC dc = ::GetDC(window);
        CDC client;
        client.Attach(dc);
        m_pPaneTabPaintManager->RepositionTabControl(tabs, &client, strip);
        // Takes the handle back from the CDC, which would otherwise delete it on destruction; a DC
        // from GetDC has to be released instead.
        client.Detach();
        ::ReleaseDC(window, dc);
    }
    m_pPaneTabPaintManager->AdjustClientRect(tabs, rect);
}

// Places the caption by docked side: 1 at the right edge, 2 at the top, 3 at the bottom, other
// values at the left. In a 200 by 300 panel on side 1 with a font height of 18, it runs from x 181
// to 199, inside a one-pixel border.
CRect CUTKDockingPanePaintManager::GetSidePanelCaptionRect(DockingCaptionOwner* panel)
{
    CRect rect = panel->GetOwnerClientRect();
    rect.DeflateRect(1, 1);
    switch (panel->GetDockedSide()) {
    case 1:
        rect.left = rect.right - m_nCaptionFontHeight;
        break;
    case 2:
        rect.bottom = rect.top + m_nCaptionFontHeight;
        break;
    case 3:
        rect.top = rect.bottom - m_nCaptionFontHeight;
        break;
    default:
        rect.right = rect.left + m_nCaptionFontHeight;
        break;
    }
    return rect;
}

// The sides here must match those in GetSidePanelCaptionRect, so that the client loses the edge
// that carries the caption.
void CUTKDockingPanePaintManager::AdjustSidePanelCaptionRect(DockingCaptionOwner* panel,
                                                             CRect& rect)
{
    switch (panel->GetDockedSide()) {
    case 1:
        rect.right -= m_nCaptionFontHeight;
        break;
    case 2:
        rect.top += m_nCaptionFontHeight;
        break;
    case 3:
        rect.bottom -= m_nCaptionFontHeight;
        break;
    default:
        rect.left += m_nCaptionFontHeight;
        break;
    }
}

// The three-pixel border comes off before the caption: with a font height of 18 and the caption on
// the left, the client starts at x 21.
void CUTKDockingPanePaintManager::AdjustSidePanelClientRect(DockingCaptionOwner* panel,
                                                            CRect& rect)
{
    rect.DeflateRect(3, 3);
    AdjustSidePanelCaptionRect(panel, rect);
}

// Paints from back to front: face colour over the whole pane, then tabs, then caption. The tabs
// get a copy with the caption cut off, while DrawCaption gets the full rectangle and finds its own
// band.
void CUTKDockingPanePaintManager::DrawPane(CDC* dc, DockingCaptionOwner* container, CRect rect)
{
    dc->FillSolidRect(&rect, GetColor(COLOR_BTNFACE));
    dc->SetBkMode(TRANSPARENT);
    if (container->IsTabsVisible() && container->GetTabManager() != nullptr) {
        CRect strip = rect;
        AdjustCaptionRect(container, strip);
        m_pPaneTabPaintManager->DrawTabControl(container->GetTabManager(), dc, strip);
    }
    if (container->IsCaptionVisible()) {
        DrawCaption(dc, container, rect);
    }
}

void CUTKDockingPanePaintManager::DrawSidePanel(CDC* dc, DockingCaptionOwner* panel, CRect rect)
{
    (void)dc;
    (void)panel;
    (void)rect;
}

void CUTKDockingPanePaintManager::DrawFloatingFrame(CDC* dc, DockingCaptionOwner* frame,
                                                    CRect rect)
{
    (void)dc;
    (void)frame;
    (void)rect;
}

// Counts as enabled when there is no owner, or when the owner has no pane state to report.
BOOL CUTKDockingPanePaintManager::IsCaptionEnabled(DockingCaptionOwner* owner) const
{
    int bits = 0;
    if (owner != nullptr && owner->GetCaptionPaneEnabled(&bits)) {
        return (bits & DockingCaptionOwner::paneEnabled) != 0;
    }
    return TRUE;
}

// Places the buttons from the far end inwards, stores each rectangle in its button, draws it, and
// cuts the used space from caption for the icon and title. With size 16 and gap 2 in a caption
// ending at 200, two buttons start at 184 and 166, and the caption then ends at 164.
void CUTKDockingPanePaintManager::DrawCaptionButtons(CDC* dc, CaptionButtons* buttons,
                                                     CRect& caption, COLORREF color, int size,
                                                     int gap, BOOL vertical)
{
    if (buttons == nullptr) {
        return;
    }
    CRect square;
    if (vertical) {
        const int left = (caption.left + caption.right) / 2 - size / 2;
        square.SetRect(left, caption.bottom - size, left + size, caption.bottom);
    } else {
        const int top = (caption.top + caption.bottom) / 2 - size / 2;
        square.SetRect(caption.right - size, top, caption.right, top + size);
    }
    for (size_t i = 0; i < buttons->size(); ++i) {
        CUTKDockingPaneCaptionButton* button = (*buttons)[i];
        // The first button, even a hidden one, decides for the row: if its owner's pane has its
        // actions disabled, the grey colour holds for the buttons after it too.
        if (i == 0) {
            int bits = 0;
            DockingCaptionOwner* owner = button->GetOwner();
            if (owner != nullptr && owner->GetCaptionPaneEnabled(&bits) &&
                (bits & DockingCaptionOwner::paneActionsEnabled) == 0) {
                color = m_clrDisabledCaptionText;
            }
        }
        if (!button->IsVisible()) {
            // A hidden button takes no room, and its old rectangle is emptied so that no stale
            // position remains.
            button->SetRect(CRect());
            continue;
        }
        button->SetRect(square);
        DrawCaptionButton(dc, button, color);
        if (vertical) {
            square.OffsetRect(0, -(size + gap));
        } else {
            square.OffsetRect(-(size + gap), 0);
        }
    }
    if (vertical) {
        caption.bottom = square.bottom;
    } else {
        caption.right = square.right;
    }
}

// Draws a sunken edge when pressed and a raised one when hot, and nothing at rest. The centre is
// passed by reference, so a pressed button also moves its glyph by one pixel.
void CUTKDockingPanePaintManager::DrawStyle1(CDC* dc, CUTKDockingPaneCaptionButton* button,
                                             CPoint& centre)
{
    CRect rect = button->GetRect();
    if (button->IsPressed()) {
        dc->Draw3dRect(&rect, GetColor(COLOR_BTNTEXT), GetColor(COLOR_BTNHIGHLIGHT));
        centre.Offset(1, 1);
    } else if (button->IsHot()) {
        dc->Draw3dRect(&rect, GetColor(COLOR_BTNHIGHLIGHT), GetColor(COLOR_BTNTEXT));
    }
}

// Picks a style that can be drawn at present, paints the background for the button's state, then
// draws the glyph in the colour that step settled on. Parts that already contain their glyph
// return early, or it would be drawn twice.
void CUTKDockingPanePaintManager::DrawCaptionButton(CDC* dc, CUTKDockingPaneCaptionButton* button,
                                                    COLORREF color)
{
    CRect rect = button->GetRect();
    CPoint centre = rect.CenterPoint();
    const BOOL pressed = button->IsPressed();
    const BOOL hot = button->IsHot();
    const int id = button->GetID();
    int style = m_nCaptionButtonStyle;
    // Styles 3 to 6 each need their own visual-style class; when it is not in use, the flat style
    // 1 stands in.
    if ((style == 3 && !IsThemeInUse(m_themeExplorer)) ||
        (style == 4 && !IsThemeInUse(m_themeButton)) ||
        (style == 5 && !IsThemeInUse(m_themeToolbar)) ||
        (style == 6 && !IsThemeInUse(m_themeWindow))) {
        style = 1;
    }
    if (style == 3) {
        if (id == CUTKDockingPaneCaptionButton::idClose ||
            id == CUTKDockingPaneCaptionButton::idAutoHide) {
            DockingCaptionOwner* owner = button->GetOwner();
            // Only tabbed containers and mini frames can look inactive here, and they look active
            // just when highlighting is on too. Other owners, or none, keep TRUE, which gives
            // their close button the hot state at rest.
            BOOL active = TRUE;
            if (owner != nullptr && (owner->GetOwnerType() == DockingCaptionOwner::typeTabbedContainer ||
                                     owner->GetOwnerType() == DockingCaptionOwner::typeMiniFrame)) {
                active = m_bHighlightActiveCaption && owner->IsActive();
            }
            int part = kExplorerHeaderClose;
            int state = pressed ? 3 : ((active || hot) ? 2 : 1);
            if (id == CUTKDockingPaneCaptionButton::idAutoHide) {
                part = kExplorerHeaderPin;
                state = pressed ? 3 : (hot ? 2 : 1);
                // The pin part has three states for each pin position, and a pane that is not
                // auto-hidden uses the second three: a pressed pin there is 3 + 3 = 6, a resting
                // one 4.
                if ((button->GetState() & CUTKDockingPaneCaptionButton::stateHidden) == 0) {
                    state += 3;
                }
            }
            if (SUCCEEDED(m_partCache.DrawBackground(m_themeExplorer, dc->m_hDC, part, state,
                                                     rect))) {
                return;
            }
        }
        // Reached by buttons that have no header part and when drawing the part failed; the button
        // theme is next in line, then the flat style.
        style = IsThemeInUse(m_themeButton) ? 4 : 1;
    }
    switch (style) {
    case 0: {
        // DFCS_ADJUSTRECT makes DrawFrameControl shrink the rectangle it is given, so it works on
        // a copy.
        CRect frame = rect;
        dc->DrawFrameControl(&frame, DFC_BUTTON,
                             DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0));
        if (pressed) {
            centre.Offset(1, 1);
        }
        break;
    }
    case 2: {
        CUTKDrawHelpers* helpers = GetDrawHelpers();
        if (hot || pressed) {
            // A button both hot and pressed passes through both blocks; the pressed one runs last,
            // so its fill and glyph colour win.
            if (hot) {
                if (m_bLunaColorsInEffect) {
                    helpers->GradientFill(dc, &rect, RGB(255, 242, 200), RGB(255, 212, 151), FALSE);
                } else {
                    dc->FillSolidRect(&rect, GetColor(31));
                }
                dc->Draw3dRect(&rect, GetColor(32), GetColor(32));
                color = m_bLunaColorsInEffect ? RGB(0, 0, 0) : GetColor(45);
            }
            if (pressed) {
                if (m_bLunaColorsInEffect) {
                    helpers->GradientFill(dc, &rect, RGB(254, 142, 75), RGB(255, 207, 139), FALSE);
                } else {
                    dc->FillSolidRect(&rect, GetColor(33));
                }
                dc->Draw3dRect(&rect, GetColor(32), GetColor(32));
                color = m_bLunaColorsInEffect ? RGB(0, 0, 0) : GetColor(47);
            }
        }
        break;
    }
    case 4: {
        const int state = pressed ? 3 : (hot ? 2 : 1);
        if (pressed || hot) {
            (void)m_partCache.DrawBackground(m_themeButton, dc->m_hDC, kPushButton, state, rect);
        }
        // Holds the caption colour until the theme supplies its own text colour. This is asked for
        // at rest too, when no background is drawn.
        COLORREF text = color;
        if (SUCCEEDED(m_themeButton.GetThemeColor(kPushButton, state, kTextColor, &text))) {
            color = text;
        }
        break;
    }
    case 5:
        if (pressed || hot) {
            (void)m_partCache.DrawBackground(m_themeToolbar, dc->m_hDC, kToolbarButton,
                                             pressed ? 3 : 2, rect);
        }
        break;
    case 6:
        // Only the close button has a window part, and that part includes the cross, hence the
        // return. State 4, the disabled look, marks the button of an inactive owner; the other
        // buttons get flat edges and a glyph.
        if (id == CUTKDockingPaneCaptionButton::idClose) {
            DockingCaptionOwner* owner = button->GetOwner();
            const BOOL active = owner == nullptr || owner->IsActive();
            const int state = pressed ? 3 : (hot ? 2 : (active ? 1 : 4));
            (void)m_partCache.DrawBackground(m_themeWindow, dc->m_hDC, kSmallCloseButton, state,
                                             rect);
            return;
        }
        DrawStyle1(dc, button, centre);
        break;
    default:
        DrawStyle1(dc, button, centre);
        break;
    }
    DrawCaptionButtonGlyph(dc, button, centre.x, centre.y, color);
}

void CUTKDockingPanePaintManager::DrawCaptionButtonGlyph(CDC* dc,
                                                         CUTKDockingPaneCaptionButton* button,
                                                         int x, int y, COLORREF color)
{
    switch (button->GetID()) {
    case CUTKDockingPaneCaptionButton::idClose: {
        CUTKPenDC pen(dc->m_hDC, color);
        // Two lines per diagonal, one pixel apart, give strokes two pixels wide. LineTo leaves out
        // its end point, so the cross covers x - 4 to x + 3 and y - 4 to y + 2.
        const int lines[4][4] = {{x - 4, y - 4, x + 3, y + 3},
                                 {x - 4, y + 2, x + 3, y - 5},
                                 {x - 3, y - 4, x + 4, y + 3},
                                 {x - 3, y + 2, x + 4, y - 5}};
        for (const auto& line : lines) {
            dc->MoveTo(line[0], line[1]);
            dc->LineTo(line[2], line[3]);
        }
        break;
    }
    case CUTKDockingPaneCaptionButton::idAutoHide:
        DrawPinGlyph(dc, x, y, color,
                     (button->GetState() & CUTKDockingPaneCaptionButton::stateHidden) != 0);
        break;
    case CUTKDockingPaneCaptionButton::idMaximize:
        DrawMaximizeGlyph(dc, x, y, color, TRUE);
        break;
    case CUTKDockingPaneCaptionButton::idRestore:
        DrawMaximizeGlyph(dc, x, y, color, FALSE);
        break;
    case CUTKDockingPaneCaptionButton::idMenu: {
        CUTKPenDC pen(dc->m_hDC, color);
        CBrush brush;
        if (!brush.CreateSolidBrush(color)) {
            break;
        }
        // The old brush is selected back before this one is destroyed, because GDI does not delete
        // an object still selected in a DC.
        HGDIOBJ old = ::SelectObject(dc->m_hDC, brush.m_hObject);
        const POINT points[4] = {{x - 4, y - 1}, {x - 1, y + 2}, {x, y + 2}, {x + 3, y - 1}};
        dc->Polygon(points, 4);
        ::SelectObject(dc->m_hDC, old);
        break;
    }
    default:
        break;
    }
}

// Maximize is a single 9 by 9 box with a thick top edge. Restore is a 6 by 6 box in front of
// another, set two pixels right and three up, of which only the uncovered parts are drawn, down to
// single pixels.
void CUTKDockingPanePaintManager::DrawMaximizeGlyph(CDC* dc, int x, int y, COLORREF color,
                                                    BOOL maximize)
{
    if (maximize) {
        dc->Draw3dRect(x - 5, y - 5, 9, 9, color, color);
        dc->FillSolidRect(x - 5, y - 5, 9, 2, color);
        return;
    }
    dc->Draw3dRect(x - 4, y - 2, 6, 6, color, color);
    dc->FillSolidRect(x - 4, y - 2, 6, 2, color);
    dc->FillSolidRect(x - 2, y - 5, 6, 2, color);
    dc->SetPixelV(x - 2, y - 3, color);
    dc->SetPixelV(x + 2, y, color);
    dc->FillSolidRect(x + 3, y - 3, 1, 4, color);
}

void CUTKDockingPanePaintManager::DrawPinGlyph(CDC* dc, int x, int y, COLORREF color,
                                               BOOL sideways)
{
    CUTKPenDC pen(dc->m_hDC, color);
    // LineTo does not paint the end point, so the coordinates below end one past the last pixel: x
    // - 3 to x + 4 draws seven pixels.
    auto line = [dc](int x1, int y1, int x2, int y2) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    };
    // The pin lies on its side for an auto-hidden pane. In both forms, a second line beside one
    // edge of the body makes that edge two pixels thick.
    if (sideways) {
        const int yp = y - 1;
        line(x - 4, yp, x - 1, yp);
        line(x - 1, yp - 3, x - 1, yp + 4);
        dc->MoveTo(x - 1, yp + 2);
        dc->LineTo(x + 3, yp + 2);
        dc->LineTo(x + 3, yp - 2);
        dc->LineTo(x - 1, yp - 2);
        line(x - 1, yp + 1, x + 3, yp + 1);
        return;
    }
    line(x - 3, y, x + 4, y);
    line(x, y, x, y + 4);
    dc->MoveTo(x - 2, y);
    dc->LineTo(x - 2, y - 5);
    dc->LineTo(x + 2, y - 5);
    dc->LineTo(x + 2, y);
    line(x + 1, y, x + 1, y - 5);
}

// The end point is not painted. The colour goes through GetColor, so a value outside the table is
// used as a colour directly.
void CUTKDockingPanePaintManager::DrawLine(CDC* dc, int x1, int y1, int x2, int y2,
                                           int colorIndex) const
{
    CUTKPenDC pen(dc->m_hDC, GetColor(colorIndex));
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void CUTKDockingPanePaintManager::FillFramedRect(CDC* dc, CRect rect, int fillIndex,
                                                 int frameIndex) const
{
    dc->FillSolidRect(&rect, GetColor(fillIndex));
    dc->Draw3dRect(&rect, GetColor(frameIndex), GetColor(frameIndex));
}

void CUTKDockingPanePaintManager::SetPixelColor(CDC* dc, int x, int y, int colorIndex) const
{
    dc->SetPixelV(x, y, GetColor(colorIndex));
}

// Draws the icon at the start of the caption and moves rect past it, so it has to run before the
// title is drawn. A 16-pixel icon at x 2 lets the title start at 21. Where no icon is drawn, rect
// stays as it was and the title takes the space.
void CUTKDockingPanePaintManager::DrawCaptionIcon(CDC* dc, DockingCaptionOwner* owner,
                                                  CRect& rect, BOOL vertical)
{
    if (!m_bDrawCaptionIcon || owner == nullptr) {
        return;
    }
    // The size comes from the pane tab painter, so a pane's icon is as large in the caption as on
    // its tab.
    const CSize size = m_pPaneTabPaintManager->m_szIcon;
    CUTKImageManagerIcon* icon = owner->GetCaptionPaneIcon(size.cx);
    if (icon == nullptr) {
        return;
    }
    const int state = IsCaptionEnabled(owner) ? tabIconNormal : tabIconDisabled;
    if (!vertical) {
        if (rect.Width() < size.cx) {
            return;
        }
        (void)TabIconDraw(icon, dc, CPoint(rect.left, rect.CenterPoint().y - size.cy / 2), size,
                          state);
        rect.left += size.cx + 3;
    } else {
        if (rect.Height() < size.cy) {
            return;
        }
        (void)TabIconDraw(icon, dc, CPoint(rect.CenterPoint().x - size.cx / 2, rect.top), size,
                          state);
        rect.top += size.cy + 3;
    }
}

// Returns the title's length along the caption: for a horizontal caption only if measure is set,
// else 0, but for a vertical one in either case. An empty title gives 0 and draws nothing.
int CUTKDockingPanePaintManager::DrawCaptionText(CDC* dc, const CString& title, CRect rect,
                                                 BOOL vertical, BOOL measure)
{
    if (title.IsEmpty()) {
        return 0;
    }
    // A window's DC fills behind text unless told not to: the title lies on the caption's own
    // colours, not on a box of the DC's background colour.
    dc->SetBkMode(TRANSPARENT);
    if (!vertical) {
        CUTKFontDC font(dc, &m_fntTitle);
        UTKScriptText::Draw(dc, title, &rect,
                            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        if (!measure) {
            return 0;
        }
        // Measured apart from the drawing and without the ellipsis flag, so the width is that of
        // the full title and may exceed rect.
        CRect calc(0, 0, 0, 0);
        UTKScriptText::Draw(dc, title, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        return calc.Width();
    }
    CUTKFontDC font(dc, &m_fntTitleVertical);
    const CSize extent = dc->GetTextExtent(title);
    if (rect.top < rect.bottom) {
        CRect text;
        // Turned text extends to the left of its starting point, so it starts near the right edge:
        // a band 20 wide with text 14 high starts 3 pixels in and leaves 3 on the other side.
        text.left = rect.right - (rect.Width() - extent.cy) / 2;
        // The width of this rectangle is the height of the caption, so the ellipsis is fitted to
        // the direction the text runs in. DT_NOCLIP is needed because the turned glyphs fall
        // outside the rectangle.
        text.right = text.left + rect.Height();
        text.top = rect.top;
        text.bottom = rect.bottom;
        UTKScriptText::Draw(dc, title, &text,
                            DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP);
    }
    return extent.cx;
}

// Fills rect with its own slice of a gradient spread over the whole frame window, so that separate
// splitters look like parts of one surface. Without a frame it paints nothing, except on a
// low-resolution DC, which gets the solid light colour.
void CUTKDockingPanePaintManager::FillFrameGradient(CDC* dc, CRect rect, HWND splitter,
                                                    HWND frame,
                                                    const CUTKPaintManagerColorGradient& gradient,
                                                    BOOL horizontal)
{
    if (IsLowResolutionDC(dc->m_hDC)) {
        dc->FillSolidRect(&rect, gradient.clrLight);
        return;
    }
    if (frame == nullptr) {
        return;
    }
    RECT frameRect = {};
    ::GetWindowRect(frame, &frameRect);
    // The frame's corner is moved into the splitter's client coordinates, those rect is given in.
    // Without a splitter it stays in screen coordinates.
    POINT topLeft = {frameRect.left, frameRect.top};
    if (splitter != nullptr) {
        ::ScreenToClient(splitter, &topLeft);
    }
    int span = horizontal ? frameRect.right - frameRect.left : frameRect.bottom - frameRect.top;
    if (horizontal) {
        // A narrow frame still uses at least half the full-screen width, so the horizontal
        // gradient does not become too steep.
        span = std::max(span, ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
    }
    // A frame of no height (minimised, not yet sized) spreads nothing.
    if (span <= 0) {
        dc->FillSolidRect(&rect, gradient.clrLight);
        return;
    }
    const int origin = horizontal ? topLeft.x : topLeft.y;
    const int from = horizontal ? rect.left : rect.top;
    const int to = horizontal ? rect.right : rect.bottom;
    // Turns an edge into its share of the span: a frame 800 high that starts at -200 gives 0.25
    // for a rect's top at 0 and 0.75 for its bottom at 400. Edges beyond the frame are clamped to
    // the end colours.
    auto at = [&](int edge) {
        const double ratio = std::clamp(static_cast<double>(edge - origin) / span, 0.0, 1.0);
        return BlendColors(gradient.clrDark, gradient.clrLight, ratio);
    };
    GetDrawHelpers()->GradientFill(dc, &rect, at(from), at(to), horizontal);
}

// Paints one background, the first that matches of flat 3D, soft, gradient and plain, then adds
// lines and dots if their bits are set. Edges and marks are placed from 0, so client is expected
// to start at the origin.
void CUTKDockingPanePaintManager::DrawSplitter(CDC* dc, CRect client, BOOL horizontal,
                                               HWND splitter, HWND frame)
{
    const int w = client.Width();
    const int h = client.Height();
    const int style = m_dwSplitterStyle;
    if ((style & splitterFlat3D) != 0) {
        dc->FillSolidRect(&client, m_clrSplitterFace);
        if (horizontal) {
            dc->FillSolidRect(0, 0, w, 1, GetColor(COLOR_BTNHIGHLIGHT));
            dc->FillSolidRect(0, h - 2, w, 1, GetColor(52));
            dc->FillSolidRect(0, h - 1, w, 1, GetColor(COLOR_BTNTEXT));
        } else {
            dc->FillSolidRect(0, 0, 1, h, GetColor(COLOR_BTNHIGHLIGHT));
            dc->FillSolidRect(w - 2, 0, 1, h, GetColor(52));
            dc->FillSolidRect(w - 1, 0, 1, h, GetColor(COLOR_BTNTEXT));
        }
    } else if ((style & splitterSoft) != 0) {
        // A soft splitter of size and height 6 gets a dark row 0, window colour in rows 1 and 2,
        // the face colour in 3 and 4, and a dark row 5. The max calls keep very thin splitters
        // from producing negative sizes.
        const int half = m_nSplitterSize / 2;
        if (horizontal) {
            dc->FillSolidRect(0, 0, w, 1, GetColor(COLOR_3DDKSHADOW));
            dc->FillSolidRect(0, h - 1, w, 1, GetColor(COLOR_3DDKSHADOW));
            dc->FillSolidRect(0, 1, w, std::max(half - 1, 0), GetColor(COLOR_WINDOW));
            dc->FillSolidRect(0, half, w, std::max(h - half - 1, 0), m_clrSplitterFace);
        } else {
            dc->FillSolidRect(0, 0, 1, h, GetColor(COLOR_3DDKSHADOW));
            dc->FillSolidRect(w - 1, 0, 1, h, GetColor(COLOR_3DDKSHADOW));
            dc->FillSolidRect(1, 0, std::max(half - 1, 0), h, GetColor(COLOR_WINDOW));
            dc->FillSolidRect(half, 0, std::max(w - half - 1, 0), h, m_clrSplitterFace);
        }
    } else if ((style & (splitterGradientHorizontal | splitterGradientVertical)) != 0) {
        FillFrameGradient(dc, client, splitter, frame, m_clrSplitterGradient,
                          (style & splitterGradientHorizontal) != 0);
    } else {
        dc->FillSolidRect(&client, m_clrSplitterFace);
    }

    if ((style & splitterLines) != 0) {
        if (horizontal) {
            dc->FillSolidRect(w / 2, 2, 11, 1, m_clrSplitter);
            dc->FillSolidRect(w / 2, 4, 11, 1, m_clrSplitter);
        } else {
            dc->FillSolidRect(2, h / 2, 1, 11, m_clrSplitter);
            dc->FillSolidRect(4, h / 2, 1, 11, m_clrSplitter);
        }
    }
    if ((style & splitterDots) != 0) {
        const int length = horizontal ? w : h;
        const int c = length / 2;
        const int m = (horizontal ? h : w) / 2;
        // The row of dots reaches at most 32 pixels to either side of the middle and stays 10
        // clear of the ends. A length of 200 gives 16 dots, one every 4 pixels; at 20 or less,
        // half is zero or negative and the loop draws none.
        const int half = std::min(length / 2 - 10, 32);
        auto square = [&](int along, int across, COLORREF color) {
            if (horizontal) {
                dc->FillSolidRect(along, across, 2, 2, color);
            } else {
                dc->FillSolidRect(across, along, 2, 2, color);
            }
        };
        for (int p = c - half + 3; p - 3 < c + half; p += 4) {
            // The highlight goes first, one pixel right and down, so the darker square covers part
            // of it and leaves a lit edge.
            square(p - 2, m, GetColor(COLOR_BTNHIGHLIGHT));
            square(p - 3, m - 1, m_clrSplitter);
        }
    }
}
