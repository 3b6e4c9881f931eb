// CUTKDockBar: the rows of one frame side. The array holds the toolbars row by row with a null
// before every row; layout hands the visible ones to DockBarRowLayout and moves their windows
// to the placements it returns.
#include "toolkit/commandbars/CUTKDockBar.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/window/CDC.h"
#include "platform/framework/window/CPaintDC.h"
#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKDockContext.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/commandbars/DockBarRowLayout.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>
#include <vector>

// Accepts dropped toolbars, keeps their order and gives the frame the strip they need. DockBar
// picks an index through InsertBar, moves the window under this one, drops the toolbar's former
// entry and asks the manager for a frame layout. Layout arrives as WM_SIZEPARENT: OnSizeParent has
// CalcDockBarSize measure the rows, then cuts the result off the rectangle left for the other
// windows. Index 0 holds the leading separator, so toolbars sit at 1 or higher and the searches
// test for an index above 0. The manager pointer may be null, in which case the rows still work
// but no frame layout is requested.
IMPLEMENT_DYNCREATE(CUTKDockBar, CWnd)

BEGIN_MESSAGE_MAP(CUTKDockBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgndMessage)
    ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDownMessage)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
END_MESSAGE_MAP()

namespace {

void RegisterDockBarClass()
{
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSW wc{};
    // Each constructor calls this function, so from the second dock bar on the class is found here
    // and is not registered again.
    if (::GetClassInfoW(instance, CUTKDockBar::kClassName, &wc))
        return;
    // No cursor, brush or icon: the dock bar paints itself and leaves the cursor alone. The
    // framework's procedure: made through CWnd, a dock bar needs no creation hook.
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = CUTKDockBar::kClassName;
    ::RegisterClassW(&wc);
}

// Converts a child's window rectangle to the parent's client coordinates, the system the row
// placements use. Passing both corners in one call lets MapWindowPoints treat them as a rectangle,
// which keeps left and right in order in a mirrored window.
CRect ClientRectOf(const CWnd* parent, HWND child)
{
    CRect rc(0, 0, 0, 0);
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

// Insertion and layout share this test, so a toolbar that is hidden or has no window takes no room
// and is not a drop target either.
BOOL IsShownBar(const CUTKToolBar* bar)
{
    return bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsVisible();
}

// The toolbars as the row layout measures them.
class ToolBarMeasure : public DockBarRowLayout::Measure {
public:
    explicit ToolBarMeasure(const std::vector<CUTKToolBar*>& bars) : m_bars(bars) {}
    // The bar number is a position in the vector given to the constructor. CalcDockBarSize fills
    // the row lists and the records with the same numbers, so the three must stay in step.
    CSize CalcDockingLayout(int bar, int length, DWORD mode) override
    {
        return m_bars[static_cast<size_t>(bar)]->CalcDockingLayout(length, mode);
    }

private:
    // Held by reference, so the vector has to outlive this object.
    const std::vector<CUTKToolBar*>& m_bars;
};

// The manager's menu bar, its last customise mode and its toolbars menu, asked for only where
// the manager offers them (a bare manager has no menu bar and shows no menu).
template <class Bars>
CUTKToolBar* MenuBarOf(const Bars* bars)
{
    // The test depends on the template parameter, so a missing member makes it false instead of
    // failing to compile. In an ordinary function the same expression would be an error.
    if constexpr (requires { bars->GetMenuBar(); })
        return bars->GetMenuBar();
    else
        return nullptr;
}

template <class Bars>
BOOL IsLastCustomizeModeOf(const Bars* bars)
{
    // Without the method the answer is FALSE, which makes CalcDockBarSize forbid hiding whenever
    // customise mode is on.
    if constexpr (requires { bars->IsLastCustomizeMode(); })
        return bars->IsLastCustomizeMode();
    else
        return FALSE;
}

template <class Bars>
void ShowToolbarsMenu(Bars* bars, CPoint pt)
{
    if constexpr (requires { bars->ContextMenu(nullptr, pt); })
        bars->ContextMenu(nullptr, pt);
}

} // namespace

CUTKDockBar::CUTKDockBar()
{
    // The leading separator has to exist before any toolbar is added: the layout starts reading at
    // index 1, and RemoveBar treats index 0 as not found.
    m_arrBars.Add(nullptr);
    RegisterDockBarClass();
}

CUTKDockBar::~CUTKDockBar()
{
    // The window is destroyed only while the permanent handle map still names this object for it.
    // A handle mapped to another object is left alone.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

BOOL CUTKDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Stored before the window is made because GetPosition, which picks the window name below,
    // reads it. The names follow the position numbers 0 to 3.
    m_dwBarStyle = dwStyle & kBarStyleMask;
    static const wchar_t* const kNames[] = {L"utkBarTop", L"utkBarBottom", L"utkBarLeft",
                                            L"utkBarRight"};
    // The bar style's bits mean nothing to the window (0x400000 would even give it a frame).
    const DWORD windowStyle = (dwStyle & ~kBarStyleMask) | WS_CLIPSIBLINGS;
    // The window starts with no area; its real rectangle comes from OnSizeParent.
    const CRect empty(0, 0, 0, 0);
    return CreateEx(0, kClassName, kNames[GetPosition()], windowStyle, empty, pParentWnd, nID);
}

// An alignment bit or the border bit of the opposite side is enough, and the first match wins. A
// style with all four alignment bits gives 0, and one with none of the tested bits gives 3.
int CUTKDockBar::PositionOfStyle(DWORD dwBarStyle)
{
    if (dwBarStyle & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return 0;
    if (dwBarStyle & (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        return 1;
    if (dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT))
        return 2;
    return 3;
}

int CUTKDockBar::GetPosition() const
{
    return PositionOfStyle(m_dwBarStyle);
}

CUTKToolBar* CUTKDockBar::GetAt(int nIndex) const
{
    return m_arrBars.GetAt(nIndex);
}

int CUTKDockBar::FindBar(CUTKToolBar* pBar, int nSkipIndex) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // The default of -1 excludes nothing. DockBar passes the index it has just filled, so the
        // search finds the toolbar's older entry instead of the new one.
        if (i != nSkipIndex && m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

int CUTKDockBar::InsertAt(int nIndex, CUTKToolBar* pBar)
{
    // GetBars hands out the array for changes, so it may have been emptied. The separator is put
    // back first, since the clamp below needs an upper bound of at least 1.
    if (GetCount() == 0)
        m_arrBars.Add(nullptr);
    // With four entries, 0 becomes 1 and 9 becomes 4, which appends.
    const int index = std::clamp(nIndex, 1, GetCount());
    m_arrBars.InsertAt(index, pBar);
    return index;
}

BOOL CUTKDockBar::IsFirstRowReserved(CUTKToolBar* pInserted) const
{
    // A ribbon being inserted is exempt, so it can still enter the first row itself.
    if (m_pCommandBars == nullptr || (pInserted != nullptr && pInserted->IsRibbonBar()))
        return FALSE;
    CUTKToolBar* menuBar = MenuBarOf(m_pCommandBars);
    return menuBar != nullptr && menuBar->IsRibbonBar() && menuBar->GetDockBar() == this;
}

// Walks the array and decides at each separator whether the point lies before the far edge of the
// row just ended. Take [null, A, B, null, C, null] with A and B ending at 26 and C at 52. A point
// at 30 fails at index 3, passes at index 5 and puts the toolbar at index 4, in front of C. A
// point at 26 gives the same index but equals the previous row's end, so a separator follows it
// and it gets its own row.
int CUTKDockBar::InsertBar(CUTKToolBar* pBar, CRect /*rect*/, CPoint centre)
{
    const BOOL horizontal = IsHorizontal();
    const int p = horizontal ? centre.y : centre.x;
    const BOOL reserved = IsFirstRowReserved(pBar);

    int farEdge = 0;
    int previousRowEnd = 0;
    int rowSeparator = -1;  // the separator that begins the row being walked
    for (int i = 0; i < GetCount(); ++i) {
        CUTKToolBar* entry = m_arrBars[i];
        if (entry != nullptr) {
            if (IsShownBar(entry)) {
                const CRect rc = ClientRectOf(this, entry->GetSafeHwnd());
                // The edge is a running maximum over all rows so far, so a row with only hidden
                // toolbars leaves it unchanged.
                farEdge = std::max<int>(farEdge, horizontal ? rc.bottom : rc.right);
            }
            continue;
        }
        // A separator ends the row that began at rowSeparator (nothing for the leading one).
        const BOOL firstRow = rowSeparator <= 0;
        // A reserved first row is passed over even when the point lies inside it; the walk then
        // tries the next row or ends in a new last one.
        if (p < farEdge && !(reserved && firstRow)) {
            const int at = (rowSeparator < 0 ? i : rowSeparator) + 1;
            m_arrBars.InsertAt(at, pBar);
            // Before the first row, or right on the boundary in front of the chosen row: a row
            // of its own.
            if (rowSeparator < 0 || p == previousRowEnd)
                m_arrBars.InsertAt(at + 1, static_cast<CUTKToolBar*>(nullptr));
            return at;
        }
        previousRowEnd = farEdge;
        rowSeparator = i;
    }
    // A new row at the end; the array keeps ending with a separator.
    if (m_arrBars[GetCount() - 1] != nullptr)
        m_arrBars.Add(nullptr);
    const int at = static_cast<int>(m_arrBars.Add(pBar));
    m_arrBars.Add(nullptr);
    return at;
}

void CUTKDockBar::DockBar(CUTKToolBar* pBar, LPCRECT lpScreenRect)
{
    if (pBar == nullptr)
        return;
    HWND hwndBar = pBar->GetSafeHwnd();
    // A toolbar already here is left alone when no rectangle is given, or when the rectangle
    // equals its present window. This spares a layout for drag steps that change nothing.
    if (FindBar(pBar) > 0) {
        if (lpScreenRect == nullptr)
            return;
        CRect rcWindow(0, 0, 0, 0);
        if (hwndBar != nullptr)
            ::GetWindowRect(hwndBar, &rcWindow);
        if (rcWindow == CRect(*lpScreenRect))
            return;
    }
    CUTKDockContext* context = pBar->GetDockContext();
    int newIndex = -1;
    if (lpScreenRect != nullptr) {
        CRect rc(*lpScreenRect);
        ScreenToClient(&rc);
        // The new entry goes in while the old one is still present, because InsertBar works from
        // the windows as they stand on screen. The old entry is removed further down.
        newIndex = InsertBar(pBar, rc, rc.CenterPoint());
        // Kept in client coordinates of this dock bar. CalcDockBarSize reads its left or top as
        // the toolbar's wanted place along the row, so it must be set before the layout runs.
        if (context != nullptr)
            context->m_rectMRUDockPos = rc;
    } else {
        // The array normally ends with a separator, so the toolbar and a new separator after it
        // form the last row.
        newIndex = static_cast<int>(m_arrBars.Add(pBar));
        m_arrBars.Add(nullptr);
        if (context != nullptr)
            context->m_rectMRUDockPos.SetRectEmpty();
    }
    if (hwndBar != nullptr && m_hWnd != nullptr && ::GetParent(hwndBar) != m_hWnd) {
        // A floating bar's popup window cannot live inside the dock bar as it is.
        if (pBar->GetStyle() & WS_POPUP)
            pBar->ModifyStyle(WS_POPUP, WS_CHILD);
        ::SetParent(hwndBar, m_hWnd);
    }
    CUTKDockBar* oldDockBar = pBar->GetDockBar();
    if (oldDockBar != nullptr && oldDockBar != this)
        oldDockBar->RemoveBar(pBar);
    if (FindBar(pBar, newIndex) > 0)
        RemoveBar(pBar, newIndex);
    // RemoveBar clears the toolbar's dock bar when it still points to the bar doing the removing,
    // so the new owner can be set only after both removals.
    pBar->SetDockBar(this);
    // Works on the final entries, after the old one is gone and before the last frame layout.
    NormalizeRows();
    if (m_pCommandBars != nullptr)
        m_pCommandBars->RecalcFrameLayout(TRUE);
}

BOOL CUTKDockBar::RemoveBar(CUTKToolBar* pBar, int nSkipIndex)
{
    const int index = FindBar(pBar, nSkipIndex);
    // Covers both an absent toolbar (-1) and the leading separator (0), which has to stay.
    if (index <= 0)
        return FALSE;
    // Removing A from [null, A, null, B, null] leaves two separators side by side; the second one
    // goes as well, giving [null, B, null].
    m_arrBars.RemoveAt(index);
    // The row it leaves empty loses its separator too.
    if (index < GetCount() && m_arrBars[index - 1] == nullptr && m_arrBars[index] == nullptr)
        m_arrBars.RemoveAt(index);
    // A toolbar that already names another dock bar keeps it.
    if (pBar->GetDockBar() == this)
        pBar->SetDockBar(nullptr);
    if (m_pCommandBars != nullptr)
        m_pCommandBars->RecalcFrameLayout(TRUE);
    return TRUE;
}

void CUTKDockBar::GetVisibleRow(int nIndex, CBarArray& arrRow) const
{
    arrRow.RemoveAll();
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    // Steps back to the separator in front of the row. An index that is itself a separator stands
    // for the row after it.
    int start = nIndex;
    while (start > 0 && m_arrBars[start] != nullptr)
        --start;
    const BOOL vertical = !IsHorizontal();
    std::vector<std::pair<int, CUTKToolBar*>> row;
    for (int i = start + 1; i < GetCount() && m_arrBars[i] != nullptr; ++i) {
        CUTKToolBar* bar = m_arrBars[i];
        if (!bar->IsVisible())
            continue;
        CRect rc(0, 0, 0, 0);
        if (bar->GetSafeHwnd() != nullptr)
            ::GetWindowRect(bar->GetSafeHwnd(), &rc);
        row.emplace_back(vertical ? rc.top : rc.left, bar);
    }
    // Only the edges are compared, and toolbars with equal edges, such as those without a window
    // (edge 0), keep their array order.
    std::stable_sort(row.begin(), row.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : row)
        arrRow.Add(entry.second);
}

// For a stretched S in [null, A, S, B, null] a separator goes in on each side, giving [null, A,
// null, S, null, B, null]. A stretched toolbar already alone gets none, so repeated calls change
// nothing.
void CUTKDockBar::NormalizeRows()
{
    for (int i = 0; i < GetCount(); ++i) {
        CUTKToolBar* bar = m_arrBars[i];
        if (bar == nullptr || (bar->GetFlags() & utkFlagStretched) == 0)
            continue;
        if (i > 0 && m_arrBars[i - 1] != nullptr) {
            m_arrBars.InsertAt(i, static_cast<CUTKToolBar*>(nullptr));
            // The insertion pushed the toolbar one place on; the index follows it so that the next
            // test looks at its right neighbour.
            ++i;
        }
        if (i + 1 < GetCount() && m_arrBars[i + 1] != nullptr)
            m_arrBars.InsertAt(i + 1, static_cast<CUTKToolBar*>(nullptr));
    }
}

CSize CUTKDockBar::CalcDockBarSize(int nLength, DWORD dwMode, AFX_SIZEPARENTPARAMS* pLayout)
{
    const BOOL horizontal = IsHorizontal();
    // A pass without a deferral handle only asks for the size; no window is moved and no context
    // is changed.
    const BOOL commit = pLayout != nullptr && pLayout->hDWP != nullptr;
    BOOL hideAllowed = TRUE;
    if (m_pCommandBars != nullptr && m_pCommandBars->IsCustomizeMode() &&
        !IsLastCustomizeModeOf(m_pCommandBars))
        hideAllowed = FALSE;

    std::vector<CUTKToolBar*> bars;
    std::vector<DockBarRowLayout::Bar> records;
    std::vector<std::vector<int>> rows(1);
    for (int i = 1; i < GetCount(); ++i) {
        CUTKToolBar* bar = m_arrBars[i];
        if (bar == nullptr) {
            // A new row is opened only after one with shown toolbars, so rows that are wholly
            // hidden collapse. After the closing separator the list still ends with one empty row.
            if (!rows.back().empty())
                rows.emplace_back();
            continue;
        }
        if (!IsShownBar(bar))
            continue;
        DockBarRowLayout::Bar record;
        record.flags = bar->GetFlags();
        if (CUTKDockContext* context = bar->GetDockContext())
            record.dockedEdge = horizontal ? context->m_rectMRUDockPos.left
                                           : context->m_rectMRUDockPos.top;
        // The index is taken before the push, so it names the same toolbar in both vectors.
        rows.back().push_back(static_cast<int>(bars.size()));
        bars.push_back(bar);
        records.push_back(record);
    }

    ToolBarMeasure measure(bars);
    DockBarRowLayout layout(measure, records, horizontal, hideAllowed);
    // The starting size follows the mode: a stretching layout asks for the whole length.
    const CSize size = layout.CalcDockBarSize(rows, nLength, (dwMode & LM_STRETCH) != 0, commit);
    if (!commit)
        return size;

    // The batch is begun at the first bar that moves: a pass that moves none makes no call.
    HDWP hdwp = nullptr;
    BOOL batchTried = FALSE;
    std::vector<CUTKToolBar*> moved;
    for (const DockBarRowLayout::Placement& placement : layout.GetPlacements()) {
        CUTKToolBar* bar = bars[static_cast<size_t>(placement.bar)];
        // Recorded for unmoved toolbars too, because ToggleDocking uses it to find the dock bar to
        // return to.
        if (CUTKDockContext* context = bar->GetDockContext())
            context->m_uMRUDockID = GetPosition();
        const CRect current = ClientRectOf(this, bar->GetSafeHwnd());
        if (current == placement.rect)
            continue;
        if (!batchTried) {
            batchTried = TRUE;
            hdwp = ::BeginDeferWindowPos(std::max(GetCount(), 1));
        }
        if (hdwp != nullptr) {
            hdwp = ::DeferWindowPos(hdwp, bar->GetSafeHwnd(), nullptr, placement.rect.left,
                                    placement.rect.top, placement.rect.Width(),
                                    placement.rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // A failed begin or a failed deferral leaves a null handle, and no second batch is
        // started. This toolbar and the later ones are then moved directly.
        if (hdwp == nullptr) {
            ::SetWindowPos(bar->GetSafeHwnd(), nullptr, placement.rect.left, placement.rect.top,
                           placement.rect.Width(), placement.rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
        moved.push_back(bar);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    // Deferred windows reach their places only when the batch ends, so redrawing has to wait until
    // here.
    for (CUTKToolBar* bar : moved)
        bar->Redraw();
    return size;
}

LRESULT CUTKDockBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (layout == nullptr || (GetStyle() & WS_VISIBLE) == 0)
        return 0;
    const CRect avail(layout->rect);
    // Windows served earlier may have used up more than there was, so a negative remainder counts
    // as zero.
    const int width = std::max<int>(avail.Width(), 0);
    const int height = std::max<int>(avail.Height(), 0);
    const DWORD stretch = layout->bStretch ? LM_STRETCH : 0;
    const int position = GetPosition();
    const BOOL horizontal = position < 2;
    DWORD mode;
    if ((m_dwBarStyle & CBRS_FLOATING) && (m_dwBarStyle & CBRS_SIZE_DYNAMIC))
        mode = LM_HORZ | LM_MRUWIDTH | stretch;
    else
        mode = (horizontal ? (LM_HORZDOCK | LM_HORZ) : LM_VERTDOCK) | stretch;

    CSize size = CalcDockBarSize(horizontal ? width : height, mode, layout);
    size.cx = std::min<LONG>(size.cx, width);
    size.cy = std::min<LONG>(size.cy, height);

    // The strip starts at the top left; bottom and right bars shift it to the far side. With 800
    // by 600 available and a bottom strip 26 high, it moves down by 574, and the bottom left for
    // the others goes from 600 to 574.
    CRect rect(avail.TopLeft(), size);
    if (horizontal) {
        // Thickness adds up over the dock bars, while the length is the largest one asked for.
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max<LONG>(layout->sizeTotal.cx, size.cx);
        if (position == 0) {
            layout->rect.top += size.cy;
        } else {
            rect.OffsetRect(0, avail.Height() - size.cy);
            layout->rect.bottom -= size.cy;
        }
    } else {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max<LONG>(layout->sizeTotal.cy, size.cy);
        if (position == 2) {
            layout->rect.left += size.cx;
        } else {
            rect.OffsetRect(avail.Width() - size.cx, 0);
            layout->rect.right -= size.cx;
        }
    }
    // A measuring pass has no handle and stops at the rectangle arithmetic above.
    if (layout->hDWP != nullptr)
        AfxRepositionWindow(layout, m_hWnd, &rect);
    Invalidate();
    return 0;
}

void CUTKDockBar::FillBackground(HDC hdc)
{
    CUTKPaintManager* paint = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager()
                                                        : CUTKPaintManager::GetGlobalPaintManager();
    if (paint == nullptr || hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    paint->FillDockBar(&dc, this);
    // The device context belongs to the caller. Without the detach, the destructor of the wrapper
    // would delete it.
    dc.Detach();
}

LRESULT CUTKDockBar::OnPaintMessage(WPARAM, LPARAM)
{
    // Constructed even if no paint manager is found, since it validates the update region and so
    // ends the paint request.
    CPaintDC dc(this);
    FillBackground(dc.GetSafeHdc());
    return 0;
}

LRESULT CUTKDockBar::OnPrintClient(WPARAM wParam, LPARAM)
{
    FillBackground(reinterpret_cast<HDC>(wParam));
    return TRUE;
}

LRESULT CUTKDockBar::OnEraseBkgndMessage(WPARAM, LPARAM)
{
    // Reports the background as erased; the whole area is filled in WM_PAINT, which avoids a flash
    // between the two.
    return TRUE;
}

LRESULT CUTKDockBar::OnRButtonDownMessage(WPARAM, LPARAM lParam)
{
    if (m_pCommandBars != nullptr) {
        // The halves are signed, so negative coordinates survive the conversion.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ClientToScreen(&pt);
        ShowToolbarsMenu(m_pCommandBars, pt);
    }
    return 0;
}

LRESULT CUTKDockBar::OnNcHitTestMessage(WPARAM, LPARAM)
{
    if (GetPosition() == 0 && m_pCommandBars != nullptr) {
        CUTKToolBar* menuBar = MenuBarOf(m_pCommandBars);
        // HTTRANSPARENT passes the mouse to the window below in the same thread, so the bare area
        // beside a ribbon does not take it.
        if (menuBar != nullptr && menuBar->IsRibbonBar() && menuBar->GetDockBar() == this)
            return HTTRANSPARENT;
    }
    return Default();
}
