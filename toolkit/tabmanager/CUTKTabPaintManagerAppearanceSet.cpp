/*
 * Works out the default geometry of a tab strip and its page, and hands the drawing and layout
 * themselves to the paint manager. Depth is built up in stages: the measured font gives a text
 * row, the row with margins and icons gives a tab row, and the rows give the header. The control's
 * rectangle is then split into header and page from that depth. The geometry methods use
 * m_pPaintManager unchecked, so a set must be tied to its paint manager before they run.
 */
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"

#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

using PM = CUTKTabPaintManager;

void PM::CAppearanceSet::RefreshMetrics()
{
    HDC screen = ::GetDC(nullptr);
    // With no screen DC or no paint manager the row height keeps its last value, which starts at
    // 18.
    if (screen == nullptr || m_pPaintManager == nullptr) {
        if (screen != nullptr) {
            ::ReleaseDC(nullptr, screen);
        }
        return;
    }
    CDC dc;
    dc.Attach(screen);
    {
        // The inner block destroys the font helper before the DC is detached. A space is enough to
        // measure, since the extent's height comes from the font: 16 gives a row of 19, 12 gives
        // 18.
        CUTKFontDC font(&dc, m_pPaintManager->GetFont());
        m_nRowHeight = TextRowHeightFor(dc.GetTextExtent(CString(L" ")).cy);
    }
    // Without the detach, CDC's destructor would delete a handle that has to go back through
    // ReleaseDC.
    dc.Detach();
    ::ReleaseDC(nullptr, screen);
}

int PM::CAppearanceSet::GetHeaderExtent(CUTKTabManager* manager)
{
    if (!m_pPaintManager->m_bShowTabs) {
        return 0;
    }
    // An empty strip still counts as one row, so the header doesn't collapse.
    const int rows = std::max(manager->GetRowIndexer()->GetRowCount(), 1);
    const CRect margin = GetHeaderMargin();
    int rowsTerm = rows * GetHeaderHeight(manager);
    // In the rotated layout a tab's length runs across the header, so the longest tab can set the
    // depth.
    if (m_pPaintManager->GetLayout() == layoutRotated) {
        for (int i = 0; i < manager->GetItemCount(); ++i) {
            rowsTerm = std::max(rowsTerm, manager->GetItem(i)->m_nLength);
        }
    }
    // A negative row margin makes rows overlap: margins 2 and 0 with two rows of 22 and a row
    // margin of -2 give 2 + 44 - 2 = 44.
    return margin.top + margin.bottom + rowsTerm + (rows - 1) * m_nRowMargin;
}

CRect PM::CAppearanceSet::GetHeaderRect(CRect client, CUTKTabManager* manager)
{
    const int extent = GetHeaderExtent(manager);
    CRect header = client;
    switch (manager->GetPosition()) {
    case positionLeft:
        header.right = header.left + extent;
        break;
    case positionBottom:
        header.top = header.bottom - extent;
        break;
    case positionRight:
        header.left = header.right - extent;
        break;
    default:
        header.bottom = header.top + extent;
        break;
    }
    return header;
}

CRect PM::CAppearanceSet::GetHeaderClipBox(CDC* dc, CUTKTabManager* manager)
{
    // The result is empty when the clip box and the header don't meet.
    CRect clip;
    dc->GetClipBox(&clip);
    CRect result;
    const CRect header = manager->GetHeaderRect();
    (void)result.IntersectRect(&clip, &header);
    return result;
}

CRect PM::CAppearanceSet::GetClientRect(CRect client, CUTKTabManager* manager)
{
    if (!m_pPaintManager->m_bShowTabs) {
        return client;
    }
    const CRect header = GetHeaderRect(client, manager);
    switch (manager->GetPosition()) {
    case positionLeft:
        // Page and header share one pixel line, where the page frame runs under the tabs. With
        // tabs on top, a header ending at 24 gives a page starting at 23.
        client.left = header.right - 1;
        break;
    case positionBottom:
        client.bottom = header.top + 1;
        break;
    case positionRight:
        client.right = header.left + 1;
        break;
    default:
        client.top = header.bottom - 1;
        break;
    }
    return client;
}

CRect PM::CAppearanceSet::GetClientMargin()
{
    return m_pPaintManager->m_rcClientMargin;
}

int PM::CAppearanceSet::GetButtonLength(CDC* dc, CUTKTabManagerItem* item)
{
    // With FALSE and an empty rectangle the call only measures.
    return m_pPaintManager->DrawSingleButton(dc, item, CRect(), FALSE);
}

int PM::CAppearanceSet::GetHeaderHeight(CUTKTabManager* manager)
{
    const CRect& im = m_pPaintManager->m_rcItemMargin;
    int height = im.top + im.bottom + m_nRowHeight;
    CSize minimum(0, 0);
    manager->GetItemMetrics(nullptr, &minimum, nullptr);
    height = std::max(height, static_cast<int>(minimum.cy));
    if (m_pPaintManager->m_bShowIcons) {
        CSize icon = m_pPaintManager->m_szIcon;
        (void)manager->DrawIcon(nullptr, CPoint(0, 0), nullptr, FALSE, icon);
        // The larger icon side is used, plus 4. Without item margins, a 16 by 16 icon needs 20 and
        // outweighs a text row of 18.
        height = std::max(height, static_cast<int>(im.top + im.bottom +
                                                   std::max(icon.cx, icon.cy) + 4));
    }
    return height;
}

CRect PM::CAppearanceSet::GetButtonDrawRect(const CUTKTabManagerItem* item)
{
    CRect rect = item->m_rcItem;
    rect.InflateRect(2, 2);
    return rect;
}

void PM::CAppearanceSet::DrawTabControl(CUTKTabManager* manager, CDC* dc, CRect rect)
{
    m_pPaintManager->DrawTabStrip(manager, dc, rect);
}

CRect PM::CAppearanceSet::FillTabControl(CUTKTabManager* manager, CDC* dc, CRect rect)
{
    (void)manager;
    (void)dc;
    (void)rect;
    return CRect();
}

void PM::CAppearanceSet::RepositionTabControl(CUTKTabManager* manager, CDC* dc, CRect rect)
{
    m_pPaintManager->LayoutTabStrip(manager, dc, rect);
}

void PM::CAppearanceSet::AdjustClientRect(CUTKTabManager* manager, CRect& rect)
{
    const int position = manager->GetPosition();
    // The order matters: the header is cut from what the control margin leaves, and the client
    // margin and frame from the page. For a 300 by 200 control with tabs on top, no margins, a
    // header of 24 and client frame 0, the page starts at 23 and the result is 2, 25, 298, 198.
    DeflateRectForTabPosition(rect, m_pPaintManager->m_rcControlMargin, position);
    rect = GetClientRect(rect, manager);
    DeflateRectForTabPosition(rect, GetClientMargin(), position);
    if (m_pPaintManager->m_nClientFrame == 0) {
        DeflateRectForTabPosition(rect, 2, 2, 2, 2, position);
    } else if (m_pPaintManager->m_nClientFrame == 1) {
        DeflateRectForTabPosition(rect, 0, 2, 0, 0, position);
    }
}

void PM::CAppearanceSet::DrawSingleButton(CDC* dc, CUTKTabManagerItem* item)
{
    (void)dc;
    (void)item;
}

void PM::CAppearanceSet::DrawWorkspacePart(CDC* dc, CRect* rect, int part)
{
    CColorSet* colors = m_pPaintManager->GetColorSet();
    const COLORREF headerFace = colors->m_clrHeaderFace.clrLight;
    // Without a static frame, part 1 only grows the caller's rectangle, and parts 2 and 3 are
    // plain fills.
    if (!m_pPaintManager->m_bStaticFrame) {
        if (part == 1) {
            rect->InflateRect(2, 2);
        } else if (part == 2 || part == 3) {
            dc->FillSolidRect(rect, headerFace);
        }
        return;
    }
    switch (part) {
    case 0:
        dc->Draw3dRect(rect->left + 1, rect->top, rect->Width() - 2, rect->Height() - 1,
                       CColorSet::Sys(COLOR_BTNFACE), CColorSet::Sys(COLOR_BTNFACE));
        // Drawn second, so the border covers the top line of the face-coloured rectangle, which
        // stays visible inside the other three sides.
        dc->Draw3dRect(rect, colors->m_clrFrameBorder, colors->m_clrFrameBorder);
        break;
    case 1:
        rect->top -= 1;
        break;
    case 2:
        dc->FillSolidRect(rect, headerFace);
        VerticalLine(dc, rect->right - 1, rect->top, rect->Height(), colors->m_clrFrameBorder);
        break;
    case 3:
        dc->FillSolidRect(rect, headerFace);
        HorizontalLine(dc, rect->left, rect->bottom - 1, rect->Width(), colors->m_clrFrameBorder);
        break;
    default:
        break;
    }
}

void PM::CAppearanceSet::DrawText(CDC* dc, CUTKTabManager* manager, const CString& text,
                                  CRect* rect, UINT format)
{
    (void)manager;
    UTKScriptText::Draw(dc, text, rect, format);
}
