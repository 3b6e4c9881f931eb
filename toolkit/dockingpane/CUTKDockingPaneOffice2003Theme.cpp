// Docking theme 2, and the Office 2003 colours that themes 7, 10, 11 and 12 start from.
#include "toolkit/dockingpane/CUTKDockingPaneOffice2003Theme.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/dockingpane/DockingCaptionOwner.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <iterator>

namespace UTKDockingPanePaintThemes {

namespace {

// Colour table entries the scheme rows override, in the rows' order.
constexpr int kSchemeEntries[] = {38, 39, 40, 41, 43, 31, 32, 37, 50, 33, 36, 30, 47};
// Taken from the list itself, so the array in SchemeRow and the count given to SetColors follow
// when an entry is added.
constexpr int kSchemeEntryCount = static_cast<int>(std::size(kSchemeEntries));

// One scheme's colours. entries[i] replaces the colour numbered kSchemeEntries[i], so the two
// orders must match: in kBlue the fifth value, RGB(0, 45, 150), goes to 43, which
// DrawFloatingFrame uses for its border. A row with too few values still compiles and leaves the
// rest black.
struct SchemeRow {
    COLORREF light;
    COLORREF dark;
    float factor;
    COLORREF splitterFace;
    COLORREF entries[kSchemeEntryCount];
};

constexpr SchemeRow kBlue = {
    RGB(221, 236, 254), RGB(129, 169, 226), 0.75f, RGB(216, 231, 252),
    {RGB(39, 65, 118), RGB(106, 140, 203), RGB(109, 150, 208), RGB(246, 246, 246),
     RGB(0, 45, 150), RGB(255, 238, 194), RGB(0, 0, 128), RGB(0, 0, 128), RGB(0, 0, 128),
     RGB(254, 128, 62), RGB(255, 192, 111), RGB(158, 190, 245), RGB(0, 0, 0)}};
constexpr SchemeRow kOlive = {
    RGB(244, 247, 222), RGB(183, 198, 145), 0.3f, RGB(226, 231, 191),
    {RGB(81, 94, 51), RGB(96, 128, 88), RGB(159, 174, 122), RGB(244, 244, 238),
     RGB(117, 141, 94), RGB(255, 238, 194), RGB(63, 93, 56), RGB(63, 93, 56), RGB(63, 93, 56),
     RGB(254, 128, 62), RGB(255, 192, 111), RGB(217, 217, 167), RGB(0, 0, 0)}};
constexpr SchemeRow kSilver = {
    RGB(249, 249, 255), RGB(156, 155, 183), 0.75f, RGB(223, 223, 234),
    {RGB(84, 84, 117), RGB(110, 109, 143), RGB(168, 167, 190), RGB(253, 250, 255),
     RGB(124, 124, 148), RGB(255, 238, 194), RGB(75, 75, 111), RGB(75, 75, 111),
     RGB(75, 75, 111), RGB(254, 128, 62), RGB(255, 192, 111), RGB(215, 215, 229),
     RGB(0, 0, 0)}};

// Schemes 4 and 5 share the blue row. Null for any other scheme makes ApplySchemeColors return
// early, leaving the system colours that RefreshMetrics has set.
const SchemeRow* RowOf(int scheme)
{
    switch (scheme) {
    case CUTKColorManager::schemeLunaOlive:
        return &kOlive;
    case CUTKColorManager::schemeLunaSilver:
        return &kSilver;
    case CUTKColorManager::schemeLunaBlue:
    case 4:
    case 5:
        return &kBlue;
    default:
        return nullptr;
    }
}

}  // namespace

CUTKDockingPaneOffice2003Theme::CUTKDockingPaneOffice2003Theme()
{
    m_bCaptionGripperDots = TRUE;
    m_bCaptionBand = TRUE;
    m_nTextCaptionMargin = 7;
    m_bBoldCaption = TRUE;
    // Both tab painters get the same look, so pane tabs and panel tabs match.
    for (CUTKTabPaintManager* tabs : {m_pPaneTabPaintManager, m_pPanelTabPaintManager}) {
        tabs->SetAppearance(2);
        tabs->SetColor(4);
        tabs->m_bHotTracking = TRUE;
    }
    m_nCaptionButtonStyle = 2;
}

void CUTKDockingPaneOffice2003Theme::ApplySchemeColors(int scheme)
{
    const SchemeRow* row = RowOf(scheme);
    if (row == nullptr) {
        return;
    }
    m_clrNormalCaption.SetStandardValue(row->light, row->dark, row->factor);
    m_clrSplitterFace.SetStandardValue(row->splitterFace);
    // Has to come before the splitter colour below, which reads entry 38 and should get the row's
    // value.
    SetColors(kSchemeEntryCount, kSchemeEntries, row->entries);
    m_clrSplitter.SetStandardValue(GetColor(38));
    // Set only when a row was found; the Outlook theme reads it after the base refresh to choose
    // its inactive caption.
    m_bLunaColorsInEffect = TRUE;
    m_clrActiveCaption.SetStandardValue(RGB(255, 213, 140), RGB(255, 166, 76), 0.5f);
    m_clrSplitterGradient.SetStandardFrom(GetColorManager()->GetGradient(1));
}

void CUTKDockingPaneOffice2003Theme::RefreshMetrics()
{
    // The order matters from here on: base values, then captions from system colours, then plain
    // colours for low colour depths, and last the scheme's row, which replaces what it covers.
    CUTKDockingPaneVisualStudio2003Theme::RefreshMetrics();
    m_clrNormalCaption.SetStandardValue(
        CUTKColorManager::MixColors(GetColor(COLOR_BTNFACE), GetColor(COLOR_WINDOW), 205),
        GetColor(COLOR_BTNFACE), 0.5f);
    m_clrNormalCaptionText.SetStandardValue(GetColor(COLOR_BTNTEXT));
    m_clrActiveCaption.SetStandardSolid(GetColor(36));
    m_clrActiveCaptionText.SetStandardValue(GetColor(COLOR_BTNTEXT));
    // Cleared on each refresh, so that leaving a scheme with a row does not keep the flag from the
    // last time.
    m_bLunaColorsInEffect = FALSE;

    HDC screen = ::GetDC(nullptr);
    // Without a screen DC the display counts as 32 bits deep, which skips the low-colour branch.
    const int bits = screen != nullptr ? ::GetDeviceCaps(screen, BITSPIXEL) : 32;
    if (screen != nullptr) {
        ::ReleaseDC(nullptr, screen);
    }
    // With 256 colours or fewer a gradient cannot be shown smoothly, so the captions get solid
    // system colours.
    if (bits <= 8) {
        m_clrNormalCaption.SetStandardSolid(GetColor(COLOR_BTNFACE));
        m_clrActiveCaption.SetStandardSolid(GetColor(COLOR_HIGHLIGHT));
        m_clrActiveCaptionText.SetStandardValue(GetColor(COLOR_HIGHLIGHTTEXT));
    }
    ApplySchemeColors(GetCurrentSystemTheme());
}

CRect CUTKDockingPaneOffice2003Theme::GetCaptionGripperRect(DockingCaptionOwner* container)
{
    (void)container;
    return CRect(0, 0, 10, m_nCaptionFontHeight);
}

CRect CUTKDockingPaneOffice2003Theme::GetOfficeCaptionRect(DockingCaptionOwner* container,
                                                           CRect rect) const
{
    // The caption spans the pane's whole side and is the font height plus 3 thick: a font height
    // of 17 gives 20.
    if (container->IsCaptionVertical()) {
        return CRect(rect.left, rect.top, rect.left + m_nCaptionFontHeight + 3, rect.bottom);
    }
    return CRect(rect.left, rect.top, rect.right, rect.top + m_nCaptionFontHeight + 3);
}

void CUTKDockingPaneOffice2003Theme::FillCaptionGradient(CDC* dc, CRect rect, BOOL active,
                                                         BOOL vertical)
{
    const CUTKPaintManagerColorGradient& gradient = active ? m_clrActiveCaption : m_clrNormalCaption;
    // A palette without caption colours (a look whose colours were not found) leaves a docked
    // caption on the pane's face: a floating frame's caption takes the face too, not black.
    if (gradient.clrLight.GetColor() == CUTKPaintManagerColor::unset ||
        gradient.clrDark.GetColor() == CUTKPaintManagerColor::unset) {
        dc->FillSolidRect(&rect, GetColor(COLOR_BTNFACE));
        return;
    }
    // Across the caption: top to bottom for a horizontal one.
    GetDrawHelpers()->GradientFillColorGradient(dc, &rect, gradient, vertical, nullptr);
}

void CUTKDockingPaneOffice2003Theme::DrawCaption(CDC* dc, DockingCaptionOwner* container,
                                                 CRect rect)
{
    const BOOL vertical = container->IsCaptionVertical();
    const BOOL active = IsOwnerActive(container);
    const CRect caption = GetOfficeCaptionRect(container, rect);
    if (m_bCaptionBand) {
        // The whole caption gets the splitter's face first; the gradient then covers all but a
        // one-pixel rim and the corners, which show that face.
        dc->FillSolidRect(&caption, m_clrSplitterFace);
        CRect inner = caption;
        inner.DeflateRect(1, 1);
        // ExcludeCorners changes the clip region, so the DC state is saved around it; without the
        // restore the buttons and title drawn afterwards would be clipped too.
        const int saved = dc->SaveDC();
        CUTKDrawHelpers::ExcludeCorners(dc, inner);
        FillCaptionGradient(dc, inner, active, vertical);
        dc->RestoreDC(saved);
    } else {
        FillCaptionGradient(dc, caption, active, vertical);
        // Lines on the top, left and right only; the bottom edge is left open towards the content.
        const COLORREF line = GetColor(54);
        dc->FillSolidRect(caption.left, caption.top, caption.Width(), 1, line);
        dc->FillSolidRect(caption.left, caption.top, 1, caption.Height(), line);
        dc->FillSolidRect(caption.right - 1, caption.top, 1, caption.Height(), line);
    }
    DrawCaptionPart(dc, container, caption, container->GetTitle(), active, vertical);
}

void CUTKDockingPaneOffice2003Theme::DrawCaptionPart(CDC* dc, DockingCaptionOwner* owner,
                                                     CRect rect, const CString& title,
                                                     BOOL active, BOOL vertical)
{
    // Shared by docked captions, side panels and floating frames. The rectangle is a copy that is
    // narrowed along the way: end margin, buttons, gripper or indent, and then the icon and title
    // in what is left.
    const COLORREF text = GetCaptionTextColor(active);
    if (vertical) {
        rect.bottom -= 4;
    } else {
        rect.right -= 4;
    }
    DrawCaptionButtons(dc, owner->GetCaptionButtons(), rect, text, 16, 0, vertical);
    if (m_bCaptionGripperDots) {
        const COLORREF light = GetColor(COLOR_WINDOW);
        const COLORREF dark = GetColor(38);
        if (vertical) {
            const int y = rect.top + 3;
            // The same dots as for a horizontal caption, but laid out along x, across the narrow
            // side.
            for (int x = rect.left + 3; x + 3 <= rect.right - 3; x += 4) {
                dc->FillSolidRect(x + 1, y + 1, 2, 2, light);
                dc->FillSolidRect(x, y, 2, 2, dark);
            }
            rect.top += 3 + 3 + 6;
        } else {
            const int x = rect.left + 3;
            // A dot every 4 pixels, kept 3 pixels clear of both edges: a caption from 0 to 20 gets
            // dots at 3, 7 and 11, as one at 15 would end at 18, past 17. The dark square is drawn
            // over the light one, which shows only at its lower right.
            for (int y = rect.top + 3; y + 3 <= rect.bottom - 3; y += 4) {
                dc->FillSolidRect(x + 1, y + 1, 2, 2, light);
                dc->FillSolidRect(x, y, 2, 2, dark);
            }
            // 3 pixels of margin, 3 for the dot with its light edge and 6 of gap, so the title
            // moves in by 12 instead of the 6 used without dots.
            rect.left += 3 + 3 + 6;
        }
    } else if (vertical) {
        rect.top += 6;
    } else {
        rect.left += 6;
    }
    // Only the title takes the disabled colour; the buttons above were drawn in the normal caption
    // colour.
    dc->SetTextColor(IsCaptionEnabled(owner) ? text : m_clrDisabledCaptionText.GetColor());
    DrawCaptionIcon(dc, owner, rect, vertical);
    (void)DrawCaptionText(dc, title, rect, vertical, FALSE);
}

CRect CUTKDockingPaneOffice2003Theme::GetSidePanelCaptionRect(DockingCaptionOwner* panel)
{
    CRect rect = panel->GetOwnerClientRect();
    rect.DeflateRect(1, 1);
    // With a client area of (0, 0, 200, 300) and a font height of 17 the strip is 19 thick: side 1
    // gives (180, 1, 199, 299) and side 2 gives (1, 1, 199, 20). Values other than 1, 2 and 3 put
    // it on the left.
    const int thickness = m_nCaptionFontHeight + 2;
    switch (panel->GetDockedSide()) {
    case 1:
        rect.left = rect.right - thickness;
        break;
    case 2:
        rect.bottom = rect.top + thickness;
        break;
    case 3:
        rect.top = rect.bottom - thickness;
        break;
    default:
        rect.right = rect.left + thickness;
        break;
    }
    return rect;
}

void CUTKDockingPaneOffice2003Theme::DrawSidePanel(CDC* dc, DockingCaptionOwner* panel,
                                                   CRect rect)
{
    const BOOL active = IsOwnerActive(panel);
    const CUTKPaintManagerColorGradient& gradient = active ? m_clrActiveCaption : m_clrNormalCaption;
    // The panel is filled in the gradient's dark colour first, and the caption strip is then drawn
    // over it.
    dc->FillSolidRect(&rect, gradient.clrDark);
    dc->Draw3dRect(&rect, GetColor(COLOR_WINDOWFRAME), GetColor(COLOR_WINDOWFRAME));
    const int side = panel->GetDockedSide();
    // Has to agree with GetSidePanelCaptionRect, where sides 0 and 1 give a tall strip and 2 and 3
    // a wide one.
    const BOOL vertical = side == 0 || side == 1;
    const CRect strip = GetSidePanelCaptionRect(panel);
    GetDrawHelpers()->GradientFillColorGradient(dc, &strip, gradient, vertical, nullptr);
    DrawCaptionPart(dc, panel, strip, panel->GetTitle(), active, vertical);
}

void CUTKDockingPaneOffice2003Theme::DrawFloatingFrame(CDC* dc, DockingCaptionOwner* frame,
                                                       CRect rect)
{
    const COLORREF border = GetColor(43);
    for (int i = 0; i < 3; ++i) {
        dc->Draw3dRect(&rect, border, border);
        // No deflating after the third frame: the rectangle stays on it, so that the dark lines
        // below can go over that same frame.
        if (i < 2) {
            rect.DeflateRect(1, 1);
        }
    }
    // The innermost frame again in the inactive caption's dark colour, corners kept.
    const COLORREF dark = m_clrNormalCaption.clrDark;
    // Each line stops one pixel short at both ends, which leaves the corner pixels in the border
    // colour and makes the inside look rounded.
    dc->FillSolidRect(rect.left + 1, rect.top, rect.Width() - 2, 1, dark);
    dc->FillSolidRect(rect.left + 1, rect.bottom - 1, rect.Width() - 2, 1, dark);
    dc->FillSolidRect(rect.left, rect.top + 1, 1, rect.Height() - 2, dark);
    dc->FillSolidRect(rect.right - 1, rect.top + 1, 1, rect.Height() - 2, dark);
    rect.DeflateRect(1, 1);
    const BOOL active = IsOwnerActive(frame);
    CRect caption(rect.left, rect.top, rect.right, rect.top + m_nCaptionFontHeight + 3);
    FillCaptionGradient(dc, caption, active, FALSE);
    // caption.bottom is exclusive, so these two pixels lie in the row just below the caption, at
    // its left and right ends.
    dc->SetPixel(caption.left, caption.bottom, dark);
    dc->SetPixel(caption.right - 1, caption.bottom, dark);
    // Keeps the buttons, the dots and the title one pixel inside the gradient that has just been
    // filled.
    caption.DeflateRect(1, 1);
    DrawCaptionPart(dc, frame, caption, frame->GetTitle(), active, FALSE);
}

}  // namespace UTKDockingPanePaintThemes
