// Docking theme 5: the Visio look of panes, captions and floating frames.
#include "toolkit/dockingpane/CUTKDockingPaneOffice2002VisioTheme.h"

#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/dockingpane/DockingCaptionOwner.h"
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"
#include "toolkit/common/text/UTKScriptText.h"

namespace UTKDockingPanePaintThemes {

namespace {

// Gap in pixels between the pane's edges and both its caption and its content.
constexpr int kVisioInset = 3;

}  // namespace

CUTKDockingPaneOffice2002VisioTheme::CUTKDockingPaneOffice2002VisioTheme()
{
    // Runs after the base constructors, so these values replace the ones the base themes set.
    m_pPanelTabPaintManager->SetAppearance(6);
    m_pPaneTabPaintManager->SetAppearance(8);
    m_pPaneTabPaintManager->SetPosition(CUTKTabPaintManager::positionTop);
    m_nTextCaptionMargin = 2;
    m_nCaptionButtonStyle = 2;
}

void CUTKDockingPaneOffice2002VisioTheme::RefreshMetrics()
{
    // The paint manager's own metrics only: no caption gradients of the themes in between.
    CUTKDockingPanePaintManager::RefreshMetrics();
}

void CUTKDockingPaneOffice2002VisioTheme::AdjustCaptionRect(DockingCaptionOwner* container,
                                                            CRect& rect)
{
    CUTKDockingPanePaintManager::AdjustCaptionRect(container, rect);
    const BOOL caption = container->IsCaptionVisible();
    // The edge next to the caption stays where the base put it: left for a vertical caption, top
    // for a horizontal one. Without a caption both are inset. From a base result of (0, 0, 200,
    // 100) with no caption this gives (3, 3, 197, 97).
    if (caption && container->IsCaptionVertical()) {
        rect.top += kVisioInset;
    } else {
        rect.left += kVisioInset;
        if (!caption) {
            rect.top += kVisioInset;
        }
    }
    rect.right -= kVisioInset;
    rect.bottom -= kVisioInset;
    // Leaves room for the one-pixel frame that DrawPane draws around content without tabs, so (3,
    // 3, 197, 97) becomes (4, 4, 196, 96).
    if (!container->IsTabsVisible() && m_pPaneTabPaintManager->m_nClientFrame != 2) {
        rect.DeflateRect(1, 1);
    }
}

CRect CUTKDockingPaneOffice2002VisioTheme::GetVisioCaptionRect(DockingCaptionOwner* container,
                                                               CRect rect) const
{
    // The top and bottom margins act across the band, so for a vertical caption they apply to left
    // and right. With a band of 20, margins of 2 and 1 and a pane of (0, 0, 200, 100), the caption
    // is (3, 2, 197, 19) when horizontal and (2, 3, 19, 97) when vertical.
    const int band = GetCaptionBand();
    if (container->IsCaptionVertical()) {
        return CRect(rect.left + m_rcCaptionMargin.top, rect.top + kVisioInset,
                     rect.left + band - m_rcCaptionMargin.bottom, rect.bottom - kVisioInset);
    }
    return CRect(rect.left + kVisioInset, rect.top + m_rcCaptionMargin.top,
                 rect.right - kVisioInset, rect.top + band - m_rcCaptionMargin.bottom);
}

void CUTKDockingPaneOffice2002VisioTheme::DrawPane(CDC* dc, DockingCaptionOwner* container,
                                                   CRect rect)
{
    dc->FillSolidRect(&rect, GetColor(container->IsActive() ? 31 : 30));
    dc->SetBkMode(TRANSPARENT);
    if (container->IsCaptionVisible()) {
        dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, m_clrSplitterFace);
    }
    // A copy, because AdjustCaptionRect changes its argument while the caption and the corner
    // pixels still need the whole pane.
    CRect client = rect;
    AdjustCaptionRect(container, client);
    if (container->IsTabsVisible() && container->GetTabManager() != nullptr) {
        m_pPaneTabPaintManager->DrawTabControl(container->GetTabManager(), dc, client);
    } else if (CUTKTabPaintManager::CColorSet* colors = m_pPaneTabPaintManager->GetColorSet()) {
        // One pixel outside the content, so the frame surrounds it without covering it.
        CRect frame = client;
        frame.InflateRect(1, 1);
        dc->Draw3dRect(&frame, colors->m_clrFrameBorder, colors->m_clrFrameBorder);
    }
    if (container->IsCaptionVisible()) {
        DrawCaption(dc, container, rect);
    }
    // The corners come last so that nothing paints over them. Right and bottom are exclusive,
    // hence the -1, and an empty rectangle has no corner pixels to set.
    if (!rect.IsRectEmpty()) {
        SetPixelColor(dc, rect.left, rect.top, 51);
        SetPixelColor(dc, rect.right - 1, rect.top, 51);
        SetPixelColor(dc, rect.left, rect.bottom - 1, 51);
        SetPixelColor(dc, rect.right - 1, rect.bottom - 1, 51);
    }
}

void CUTKDockingPaneOffice2002VisioTheme::DrawCaptionLines(CDC* dc, CRect rect, int start,
                                                           int end, BOOL vertical,
                                                           COLORREF color) const
{
    // A title that fills the caption leaves start at or past end, and then no lines are drawn.
    if (start >= end) {
        return;
    }
    // For a caption from 2 to 19 the middle is 10, so the lines lie at 7, 9, 11 and 13 with
    // one-pixel gaps.
    const int middle = vertical ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    for (int offset : {-3, -1, 1, 3}) {
        if (vertical) {
            dc->FillSolidRect(middle + offset, start, 1, end - start, color);
        } else {
            dc->FillSolidRect(start, middle + offset, end - start, 1, color);
        }
    }
}

void CUTKDockingPaneOffice2002VisioTheme::DrawCaption(CDC* dc, DockingCaptionOwner* container,
                                                      CRect rect)
{
    const BOOL vertical = container->IsCaptionVertical();
    const BOOL active = IsOwnerActive(container);
    CRect caption = GetVisioCaptionRect(container, rect);
    DrawCaptionButtons(dc, container->GetCaptionButtons(), caption, RGB(0, 0, 0), 16, 0,
                       vertical);
    dc->SetTextColor(IsCaptionEnabled(container) ? GetColor(COLOR_BTNTEXT)
                                                 : m_clrDisabledCaptionText.GetColor());
    // Copied after the buttons are drawn, and indented by 4 along the caption; the lines below
    // still measure their end from the caption itself.
    CRect text = caption;
    if (vertical) {
        text.top += 4;
    } else {
        text.left += 4;
    }
    DrawCaptionIcon(dc, container, text, vertical);
    // The width returned tells where the lines begin: 4 pixels after the title, or right at the
    // text's edge when it is 0. A text edge at 7 and a width of 60 start them at 71.
    const int width = DrawCaptionText(dc, container->GetTitle(), text, vertical, TRUE);
    const COLORREF lines = GetColor(active ? COLOR_BTNTEXT : 38);
    if (vertical) {
        DrawCaptionLines(dc, caption, text.top + width + (width > 0 ? 4 : 0), caption.bottom - 2,
                         TRUE, lines);
    } else {
        DrawCaptionLines(dc, caption, text.left + width + (width > 0 ? 4 : 0), caption.right - 2,
                         FALSE, lines);
    }
}

void CUTKDockingPaneOffice2002VisioTheme::DrawFloatingFrame(CDC* dc, DockingCaptionOwner* frame,
                                                            CRect rect)
{
    const COLORREF face = GetColor(IsOwnerActive(frame) ? 31 : 30);
    // Three one-pixel frames, each drawn one pixel further in, so the caption starts 3 pixels
    // inside the window.
    dc->Draw3dRect(&rect, face, RGB(0, 0, 0));
    rect.DeflateRect(1, 1);
    dc->Draw3dRect(&rect, GetColor(COLOR_BTNHIGHLIGHT), GetColor(COLOR_BTNSHADOW));
    rect.DeflateRect(1, 1);
    dc->Draw3dRect(&rect, face, face);
    rect.DeflateRect(1, 1);
    const CRect caption(rect.left, rect.top, rect.right, rect.top + m_nCaptionFontHeight + 3);
    dc->FillSolidRect(&caption, face);
    CRect buttons = caption;
    buttons.right -= 2;
    DrawCaptionButtons(dc, frame->GetCaptionButtons(), buttons, GetColor(COLOR_BTNTEXT), 16, 0,
                       FALSE);
    const CString title = frame->GetTitle();
    // Stays 0 for an empty title, and the lines then start 14 pixels from the caption's left edge.
    int width = 0;
    if (!title.IsEmpty()) {
        CUTKFontDC font(dc, GetCaptionFont());
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(IsCaptionEnabled(frame) ? GetColor(COLOR_BTNTEXT)
                                                 : m_clrDisabledCaptionText.GetColor());
        CRect text(caption.left + 4, caption.top, buttons.right, caption.bottom);
        // DT_CALCRECT changes the rectangle instead of drawing, so it works on a copy and the text
        // keeps its full room for centring and the ellipsis.
        CRect measure = text;
        UTKScriptText::Draw(dc, title, &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        width = measure.Width();
        UTKScriptText::Draw(dc, title, &text,
                            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // The width is that of the uncut title. With the caption at 3 and a width of 60 the text runs
    // from 7 to 67 and the lines start at 77; a title too long for the caption pushes the start
    // past the end, and no lines appear.
    DrawCaptionLines(dc, caption, caption.left + width + 14, buttons.right - 4, FALSE,
                     GetColor(IsOwnerActive(frame) ? COLOR_BTNTEXT : 38));
}

}  // namespace UTKDockingPanePaintThemes
