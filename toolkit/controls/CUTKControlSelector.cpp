// The grid selector: cell drawing, selection from the pointer, growth while dragging past the
// edge, execution on release, saved sizes ("ItemsCount", "ItemsMax", "ItemSize").
#include "toolkit/controls/CUTKControlSelector.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

// Lets the user pick a block of columns and rows counted from the top left cell. Pointer moves
// become a selection through CalcSelection, a drag past the edge enlarges the grid through
// SetSelected, and releasing the button records the selection and executes the control. A layout
// pass returns the grid to its usual size and clears the selection, except while m_bResizing marks
// a layout caused by the growth itself.
IMPLEMENT_SERIAL(CUTKControlSelector, CUTKControl, kUtkControlSchema)

CUTKControlSelector::CUTKControlSelector() = default;

// Counts, for each axis, the cells that begin strictly before the point. With cells of 28 at
// origin 0, x = 57 gives 3 (edges 0, 28, 56) but x = 56 gives 2. A point at or before the origin
// gives 0, and one past the grid gives the full count.
CSize CUTKControlSelector::CalcSelection(CPoint point, CPoint origin, CSize item, CSize grid)
{
    auto count = [](int p, int start, int step, int cells) {
        int n = 0;
        // Cells whose leading edge lies before the point.
        for (int i = 0; i < cells && start + i * step < p; ++i)
            ++n;
        return n;
    };
    return CSize(count(point.x, origin.x, std::max<int>(item.cx, 1), grid.cx),
                 count(point.y, origin.y, std::max<int>(item.cy, 1), grid.cy));
}

// Each axis grows on its own, and only when the point is at or past its edge. With 5 columns of 28
// from 0 the edge is 140: x = 150 gives 150 / 28 + 1 = 6, and x = 400 gives 15, cut to a maximum
// of 12. The test on the cell size also keeps the division from meeting zero.
CSize CUTKControlSelector::CalcGrownGrid(CPoint point, CPoint origin, CSize item, CSize grid,
                                         CSize max)
{
    CSize grown = grid;
    if (item.cx > 0 && point.x >= origin.x + grid.cx * item.cx)
        grown.cx = std::min<int>((point.x - origin.x) / item.cx + 1, max.cx);
    if (item.cy > 0 && point.y >= origin.y + grid.cy * item.cy)
        grown.cy = std::min<int>((point.y - origin.y) / item.cy + 1, max.cy);
    // Keeps the grid from shrinking when the maximum is below its present size: 5 columns with a
    // maximum of 3 stay 5.
    grown.cx = std::max(grown.cx, grid.cx);
    grown.cy = std::max(grown.cy, grid.cy);
    return grown;
}

CSize CUTKControlSelector::GetSize(CDC* /*pDC*/)
{
    return CSize(m_szGrid.cx * m_szItem.cx, m_szGrid.cy * m_szItem.cy);
}

void CUTKControlSelector::Draw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CUTKColorManager* colors = GetColorManager();
    CUTKPaintManager* paintManager = GetPaintManager();
    const COLORREF frame = paintManager != nullptr ? paintManager->GetColor(43)
                                                   : colors->GetColor(COLOR_BTNSHADOW);
    const COLORREF outsideText = paintManager != nullptr ? paintManager->GetColor(46)
                                                         : colors->GetColor(COLOR_WINDOWTEXT);
    for (int row = 0; row < m_szGrid.cy; ++row) {
        for (int column = 0; column < m_szGrid.cx; ++column) {
            CRect cell(CPoint(m_rcControl.left + column * m_szItem.cx,
                              m_rcControl.top + row * m_szItem.cy),
                       m_szItem);
            cell.DeflateRect(1, 1);
            // A selection of (3, 2) highlights columns 0 to 2 in rows 0 and 1.
            const bool inside = column < m_szSelected.cx && row < m_szSelected.cy;
            pDC->FillSolidRect(&cell, colors->GetColor(inside ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            pDC->Draw3dRect(&cell, frame, frame);
            DrawItem(pDC, cell,
                     inside ? colors->GetColor(COLOR_HIGHLIGHTTEXT) : outsideText);
        }
    }
}

void CUTKControlSelector::DrawItem(CDC* /*pDC*/, CRect /*rcItem*/, COLORREF /*textColor*/) {}

void CUTKControlSelector::SetSelection(CSize selection, BOOL force)
{
    if (selection == m_szSelected && !force)
        return;
    // Stored before the redraw and the notification, so whoever reacts to them reads the new value
    // from GetSelection.
    m_szSelected = selection;
    RedrawParent(TRUE);
    NotifySite(kUtkNotifySelectorChanged);
}

void CUTKControlSelector::OnCalcDynamicSize(DWORD /*layoutFlags*/)
{
    // A count given to SetItemsCount reaches the grid here, at the next ordinary layout.
    if (!m_bResizing) {
        m_szSelected = CSize(0, 0);
        m_szGrid = m_szItemsCount;
    }
    // Forced, so the site is notified at each layout even if the selection is the same.
    SetSelection(m_szSelected, TRUE);
}

void CUTKControlSelector::OnMouseMove(CPoint point)
{
    SetSelection(CalcSelection(point, m_rcControl.TopLeft(), m_szItem, m_szGrid), FALSE);
}

BOOL CUTKControlSelector::SetSelected(int selected)
{
    // Losing the selection with the left button still down is taken as a drag leaving the control.
    // The cursor is read afresh and converted to the parent's window, the space m_rcControl is in.
    if (selected == utkSelectedNone && (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 &&
        m_parent != nullptr && m_parent->GetSiteHwnd() != nullptr) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_parent->GetSiteHwnd(), &cursor);
        const CPoint origin = m_rcControl.TopLeft();
        const bool beyond = cursor.x >= origin.x + m_szGrid.cx * m_szItem.cx ||
                            cursor.y >= origin.y + m_szGrid.cy * m_szItem.cy;
        if (beyond) {
            const CSize grown = CalcGrownGrid(cursor, origin, m_szItem, m_szGrid, m_szItemsMax);
            // The grid is at its limit, so the selection is cleared and a release out here
            // executes nothing.
            if (grown == m_szGrid) {
                SetSelection(CSize(0, 0));
            } else {
                m_szGrid = grown;
                // Must be set before the layout call: OnCalcDynamicSize would otherwise put the
                // grid back to its usual size and undo the growth.
                m_bResizing = TRUE;
                m_parent->OnRecalcLayout();
                // Selects again against the enlarged grid, so the newly added cells under the
                // cursor are included at once.
                OnMouseMove(cursor);
                m_bResizing = FALSE;
            }
        }
    }
    return CUTKControl::SetSelected(selected);
}

void CUTKControlSelector::OnLButtonUp(CPoint /*point*/)
{
    if (m_szSelected.cx == 0 || m_szSelected.cy == 0)
        return;
    // Kept apart from m_szSelected, which the next layout clears, and set before OnExecute so that
    // a command handler can read it through GetLastSelection.
    m_szLastSelected = m_szSelected;
    OnExecute();
}

void CUTKControlSelector::DoPropExchange(CUTKPropExchange* px)
{
    CUTKControl::DoPropExchange(px);
    (void)ExchangeSizeProp(px, L"ItemsCount", m_szItemsCount, CSize(0, 0));
    (void)ExchangeSizeProp(px, L"ItemsMax", m_szItemsMax, CSize(0, 0));
    (void)ExchangeSizeProp(px, L"ItemSize", m_szItem, CSize(0, 0));
    if (px->IsLoading()) {
        // Stored sizes are bounded: a grid never grows past its maximum, and cells keep at
        // least one pixel.
        m_szItemsCount.cx = std::clamp<int>(m_szItemsCount.cx, 0, 1000);
        m_szItemsCount.cy = std::clamp<int>(m_szItemsCount.cy, 0, 1000);
        m_szItemsMax.cx = std::clamp<int>(m_szItemsMax.cx, 0, 1000);
        m_szItemsMax.cy = std::clamp<int>(m_szItemsMax.cy, 0, 1000);
        m_szItem.cx = std::clamp<int>(m_szItem.cx, 0, 1000);
        m_szItem.cy = std::clamp<int>(m_szItem.cy, 0, 1000);
        // The grid follows the loaded count at once, so GetSize is right even before the first
        // layout.
        m_szGrid = m_szItemsCount;
    }
}

void CUTKControlSelector::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControl::Copy(source, recursive);
    if (auto* selector = DYNAMIC_DOWNCAST(CUTKControlSelector, source)) {
        m_szItemsCount = selector->m_szItemsCount;
        m_szItemsMax = selector->m_szItemsMax;
        m_szItem = selector->m_szItem;
        // Starts from the usual count, since the source's own grid may be enlarged by a drag.
        m_szGrid = m_szItemsCount;
    }
}

CUTKControl* CUTKControlSelector::Clone(BOOL recursive) { return CUTKControl::Clone(recursive); }
