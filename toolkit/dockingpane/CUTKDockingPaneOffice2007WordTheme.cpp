// Docking theme 11: a 3-pixel frame round captioned panes, solid caption bands. An unset
// colour (no image set) is never painted: the step that would use it is left out.
#include "toolkit/dockingpane/CUTKDockingPaneOffice2007WordTheme.h"

#include "toolkit/dockingpane/DockingCaptionOwner.h"
#include "toolkit/dockingpane/DockingImageSetSeam.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

namespace UTKDockingPanePaintThemes {

namespace {

// Has to equal the number of one-pixel outlines in DrawPane; AdjustClientRect takes the same width
// off, so the contents start just inside the frame.
constexpr int kWordFrame = 3;
constexpr COLORREF kUnset = CUTKPaintManagerColor::unset;

COLORREF Key(LPCWSTR section, LPCWSTR key)
{
    return GetDockingImageSetColor(section, key);
}

}  // namespace

// Changes the flags, tab painters and sizes the base constructors have set up. Splitter style 0
// has no style bit, so the base DrawSplitter ends in its plain fill with m_clrSplitterFace.
CUTKDockingPaneOffice2007WordTheme::CUTKDockingPaneOffice2007WordTheme()
{
    m_bCaptionBand = FALSE;
    m_bCaptionGripperDots = FALSE;
    m_dwSplitterStyle = 0;
    for (CUTKTabPaintManager* tabs : {m_pPaneTabPaintManager, m_pPanelTabPaintManager}) {
        tabs->SetAppearance(11);
        tabs->m_bHotTracking = TRUE;
    }
    m_nTextCaptionMargin = 2;
    m_nCaptionSplitterIndent = 2;
    m_nSplitterSize = 0;
}

// Lays the Word colours over those of the base refresh, which has to come first because the paint
// manager's refresh reloads the table. Without an image set the table keeps the base colours,
// while the caption and splitter colours become unset; the drawing methods below test for that.
void CUTKDockingPaneOffice2007WordTheme::RefreshMetrics()
{
    CUTKDockingPaneOffice2003Theme::RefreshMetrics();
    struct Entry {
        int index;
        LPCWSTR section;
        LPCWSTR key;
    };
    // For caption buttons of style 2, entry 31 is the hot fill, 33 the pressed fill and 32 the
    // outline of both. Entries 54 and 43 share one key.
    static const Entry entries[] = {
        {54, L"DockingPane", L"WordSplitter"},
        {51, L"DockingPane", L"WordPaneBackground"},
        {20, L"Window", L"EdgeHighLightColor"},
        {38, L"DockingPane", L"WordPaneBorder"},
        {43, L"DockingPane", L"WordSplitter"},
        {32, L"Window", L"HighlightSelectedBorder"},
        {31, L"Window", L"HighlightSelected"},
        {50, L"Window", L"HighlightPressedBorder"},
        {33, L"Window", L"HighlightPressed"},
    };
    for (const Entry& entry : entries) {
        // The table has no custom value: a missing key keeps the entry's colour.
        const COLORREF color = Key(entry.section, entry.key);
        if (color != kUnset) {
            SetColors(1, &entry.index, &color);
        }
    }
    // Glyph colours of a hot (45) and a pressed (47) caption button in style 2.
    const int black[] = {45, 47};
    const COLORREF zero[] = {RGB(0, 0, 0), RGB(0, 0, 0)};
    SetColors(2, black, zero);
    // Makes style 2 buttons read the table entries set above instead of the fixed orange
    // gradients.
    m_bLunaColorsInEffect = FALSE;
    m_clrSplitterGradient.SetStandardSolid(Key(L"DockingPane", L"WordSplitter"));
    // Reads back the gradient's dark end, so it has to follow the line that sets the gradient. A
    // missing key is carried over as unset, which DrawSplitter checks for.
    m_clrSplitterFace.SetStandardValue(m_clrSplitterGradient.clrDark.GetStandardColor());
    m_clrNormalCaption.SetStandardSolid(Key(L"DockingPane", L"WordNormalCaption"));
    m_clrNormalCaptionText.SetStandardValue(Key(L"DockingPane", L"WordCaptionText"));
    m_clrActiveCaptionText.SetStandardValue(Key(L"DockingPane", L"WordCaptionText"));
    m_clrActiveCaption.SetStandardSolid(Key(L"DockingPane", L"WordActiveCaption"));
    // The splitter marks share the normal caption text colour, so that colour has to be set first.
    m_clrSplitter.SetStandardValue(m_clrNormalCaptionText.GetColor());
}

// Takes the frame off before the base cuts away caption and tabs: a captioned pane of 200 by 100
// leaves 194 by 94 for them. A pane without a caption has no frame and keeps its full size.
void CUTKDockingPaneOffice2007WordTheme::AdjustClientRect(DockingCaptionOwner* container,
                                                          CRect& rect, BOOL apply)
{
    if (container->IsCaptionVisible()) {
        rect.DeflateRect(kWordFrame, kWordFrame);
    }
    CUTKDockingPaneOffice2003Theme::AdjustClientRect(container, rect, apply);
}

// Draws three nested outlines, two in entry 54 and the inner one in entry 38, then hands on the
// shrunken rectangle. The paint manager's DrawPane fills the rectangle it is given, so the full
// one would wipe out the frame.
void CUTKDockingPaneOffice2007WordTheme::DrawPane(CDC* dc, DockingCaptionOwner* container,
                                                  CRect rect)
{
    if (container->IsCaptionVisible()) {
        const COLORREF frame = GetColor(54);
        const COLORREF border = GetColor(38);
        dc->Draw3dRect(&rect, frame, frame);
        rect.DeflateRect(1, 1);
        dc->Draw3dRect(&rect, frame, frame);
        rect.DeflateRect(1, 1);
        dc->Draw3dRect(&rect, border, border);
        rect.DeflateRect(1, 1);
    }
    CUTKDockingPaneOffice2003Theme::DrawPane(dc, container, rect);
}

void CUTKDockingPaneOffice2007WordTheme::DrawCaption(CDC* dc, DockingCaptionOwner* container,
                                                     CRect rect)
{
    const BOOL vertical = container->IsCaptionVertical();
    const BOOL active = IsOwnerActive(container);
    const CRect caption = GetOfficeCaptionRect(container, rect);
    // SetStandardSolid gives a gradient a single colour, so reading its light end is enough for
    // the band.
    const COLORREF fill = (active ? m_clrActiveCaption : m_clrNormalCaption).clrLight;
    if (fill != kUnset) {
        dc->FillSolidRect(&caption, fill);
    }
    DrawCaptionPart(dc, container, caption, container->GetTitle(), active, vertical);
}

void CUTKDockingPaneOffice2007WordTheme::DrawSplitter(CDC* dc, CRect client, BOOL horizontal,
                                                      HWND splitter, HWND frame)
{
    if (m_clrSplitterFace.GetColor() == kUnset) {
        dc->FillSolidRect(&client, GetColor(54));
        return;
    }
    CUTKDockingPaneOffice2003Theme::DrawSplitter(dc, client, horizontal, splitter, frame);
}

// Works inwards on one rectangle: the buttons cut its far end, the icon moves its near end, and
// the title gets what is left. With 16-pixel buttons and no gap, two visible ones in a caption
// ending at 200 leave the title ending at 168.
void CUTKDockingPaneOffice2007WordTheme::DrawCaptionPart(CDC* dc, DockingCaptionOwner* owner,
                                                         CRect rect, const CString& title,
                                                         BOOL active, BOOL vertical)
{
    COLORREF text = GetCaptionTextColor(active);
    if (text == kUnset) {
        text = GetColor(COLOR_BTNTEXT);
    }
    DrawCaptionButtons(dc, owner->GetCaptionButtons(), rect, text, 16, 0, vertical);
    // Only the title is greyed here. The buttons got the plain colour, as DrawCaptionButtons greys
    // them by a separate bit for the pane's actions.
    dc->SetTextColor(IsCaptionEnabled(owner) ? text : m_clrDisabledCaptionText.GetColor());
    // A vertical title runs downwards, so the two-pixel inset at its start goes on the top instead
    // of the left.
    if (vertical) {
        rect.left += 1;
        rect.top += 2;
    } else {
        rect.left += 2;
        rect.top += 1;
    }
    DrawCaptionIcon(dc, owner, rect, vertical);
    (void)DrawCaptionText(dc, title, rect, vertical, FALSE);
}

}  // namespace UTKDockingPanePaintThemes
