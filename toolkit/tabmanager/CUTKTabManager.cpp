/*
 * Keeps a strip's tabs, selection and scroll offset consistent and has the host lay the strip out
 * again after a change. Adding and deleting tabs end in OnItemsChanged, which renumbers them and
 * calls Reposition. A click or key press goes through PerformItemClick, where OnBeforeItemClick
 * may veto it, and then through OnItemClick to SetSelectedItem. The strip owns its navigation
 * buttons outright, while tabs are reference counted and may outlive it. The paint manager comes
 * from the host and may be null, so the queries that need it have a fallback.
 */
#include "toolkit/tabmanager/CUTKTabManager.h"

#include "toolkit/tabmanager/CUTKTabManagerNavigateButtons.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"
#include "toolkit/tabmanager/TabMarkupSeam.h"
#include "toolkit/tabmanager/TabToolTipSeam.h"

#include <algorithm>
#include <utility>

namespace {

// ResolveAutomaticColor indexes this table by the offset from kAutomaticColorBase. Its upper bound
// and the modulo in AddItem both assume eight entries, so the three must change together.
constexpr COLORREF kAutomaticColors[8] = {
    RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
    RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192),
};

}  // namespace

CUTKTabManager::CRowIndexer::CRowIndexer(CUTKTabManager* manager) : m_pManager(manager)
{
    (void)SetRowCount(1);
}

// Asking for the current count keeps the rows, apart from row 0, which is reset to span the whole
// strip; a different count clears them all. On an empty strip row 0 becomes 0 to -1, so a loop
// from first to last does nothing. The returned pointer goes stale at the next change of count.
CUTKTabManager::CRowIndexer::ROW_ITEMS* CUTKTabManager::CRowIndexer::SetRowCount(int count)
{
    count = std::max(count, 0);
    if (count != GetRowCount()) {
        // New entries start zeroed, never holding what the memory held before.
        m_rows.assign(static_cast<size_t>(count), ROW_ITEMS{});
    }
    if (count >= 1) {
        m_rows[0].nFirstItem = 0;
        m_rows[0].nLastItem = m_pManager->GetItemCount() - 1;
    }
    return m_rows.data();
}

// The row indexer reads the item count while it is being built. That works because m_arrItems is
// declared before m_pRowIndexer and so already exists.
CUTKTabManager::CUTKTabManager() : m_pRowIndexer(std::make_unique<CRowIndexer>(this))
{
    using Button = CUTKTabManagerNavigateButton;
    m_arrNavigateButtons.push_back(new CNavigateButtonArrowLeft(this, Button::showWhenNeeded));
    m_arrNavigateButtons.push_back(new CNavigateButtonArrowRight(this, Button::showWhenNeeded));
    m_arrNavigateButtons.push_back(new CNavigateButtonClose(this, Button::showNever));
}

// The derived host is already destroyed here and its overrides are out of reach. Dropping the tabs
// through DeleteAllItems would end in the pure Reposition, so they are released directly.
CUTKTabManager::~CUTKTabManager()
{
    AttachPaintManager(nullptr);
    std::vector<CUTKRef<CUTKTabManagerItem>> items;
    items.swap(m_arrItems);
    m_pSelected = m_pHighlighted = m_pPressed = nullptr;
    for (CUTKRef<CUTKTabManagerItem>& item : items) {
        // Clears the tab's back pointer before the reference goes, so a tab still held elsewhere
        // doesn't call into a destroyed strip.
        item->OnRemoved();
        item.Reset();
    }
    std::vector<CUTKTabManagerNavigateButton*> buttons;
    buttons.swap(m_arrNavigateButtons);
    for (CUTKTabManagerNavigateButton* button : buttons) {
        delete button;
    }
}

void CUTKTabManager::SetMarkupContext(CUTKRef<CUTKMarkupContext> context)
{
    m_pMarkupContext = std::move(context);
}

void CUTKTabManager::AttachPaintManager(CUTKTabPaintManager* paint)
{
    if (paint == m_pAttachedPaintManager) {
        return;
    }
    if (m_pAttachedPaintManager != nullptr) {
        // The old paint manager is told before the assignment below, which drops this strip's
        // reference and could destroy it.
        m_pAttachedPaintManager->DetachManager(this);
    }
    m_pAttachedPaintManager = paint;
    if (paint != nullptr) {
        paint->AttachManager(this);
    }
}

// The base lies just above 0xFFFFFF, the largest plain RGB value, so the two ranges can't collide.
// For example, 0x1000003 gives entry 3, RGB(240, 158, 159), while 0x1000008 is past the table and
// comes back unchanged.
COLORREF CUTKTabManager::ResolveAutomaticColor(COLORREF color)
{
    if (color >= kAutomaticColorBase && color < kAutomaticColorBase + 8) {
        return kAutomaticColors[color - kAutomaticColorBase];
    }
    return color;
}

CString CUTKTabManager::GetItemCaption(const CUTKTabManagerItem* item) const
{
    // Reads the field rather than calling the tab's GetCaption, which asks this slot and would
    // recurse without end. The same holds for GetItemColor and the tab's GetColor.
    return item->m_strCaption;
}

int CUTKTabManager::GetItemImage(const CUTKTabManagerItem* item) const
{
    return item->m_nImage;
}

COLORREF CUTKTabManager::GetItemColor(const CUTKTabManagerItem* item) const
{
    return ResolveAutomaticColor(item->m_clrItem);
}

CString CUTKTabManager::GetItemTooltip(const CUTKTabManagerItem* item) const
{
    return item->m_strToolTip;
}

// Must run after each insertion or removal: a tab's Remove deletes by m_nIndex, and the tooltip
// hit test returns it. An override has to keep the renumbering.
void CUTKTabManager::OnItemsChanged()
{
    for (size_t i = 0; i < m_arrItems.size(); ++i) {
        m_arrItems[i]->m_nIndex = static_cast<int>(i);
    }
    Reposition();
}

// Selecting the current tab again does nothing, not even scrolling it into view. Null clears the
// selection; EnsureVisible ignores it.
void CUTKTabManager::SetSelectedItem(CUTKTabManagerItem* item)
{
    if (m_pSelected == item) {
        return;
    }
    m_pSelected = item;
    Reposition();
    EnsureVisible(item);
}

// Accepts null, so keyboard navigation can pass on the result of FindNextFocusable unchecked.
void CUTKTabManager::PerformItemClick(CUTKTabManagerItem* item)
{
    if (item != nullptr && OnBeforeItemClick(item)) {
        OnItemClick(item);
    }
}

// Each output pointer is optional. Without a paint manager the outputs are left untouched, so
// callers must initialise them.
void CUTKTabManager::GetItemMetrics(CSize* fixed, CSize* minimum, CSize* maximum) const
{
    CUTKTabPaintManager* paint = GetPaintManager();
    if (paint == nullptr) {
        return;
    }
    if (fixed != nullptr) {
        *fixed = CSize(paint->m_nFixedTabWidth, 0);
    }
    if (minimum != nullptr) {
        *minimum = CSize(paint->m_nMinTabWidth, 0);
    }
    if (maximum != nullptr) {
        *maximum = CSize(paint->m_nMaxTabWidth, 0);
    }
}

int CUTKTabManager::GetItemsLength() const
{
    CUTKTabPaintManager* paint = GetPaintManager();
    // In the rotated layout each tab takes the header height along the strip, whatever its own
    // length: 5 tabs with a header height of 24 give 120.
    if (paint != nullptr && paint->GetLayout() == CUTKTabPaintManager::layoutRotated &&
        paint->GetAppearanceSet() != nullptr) {
        return GetItemCount() *
               paint->GetAppearanceSet()->GetHeaderHeight(const_cast<CUTKTabManager*>(this));
    }
    int total = 0;
    for (const CUTKTabManagerItem* item : m_arrItems) {
        total += item->m_nLength;
    }
    return total;
}

void CUTKTabManager::OnHook(int argument)
{
    (void)argument;
}

BOOL CUTKTabManager::IsAllowReorder() const
{
    return m_bAllowReorder;
}

void CUTKTabManager::SetAllowReorder(BOOL allow)
{
    m_bAllowReorder = allow;
}

BOOL CUTKTabManager::IsDrawStaticFrame() const
{
    CUTKTabPaintManager* paint = GetPaintManager();
    return paint != nullptr && paint->m_bStaticFrame;
}

int CUTKTabManager::GetPosition() const
{
    CUTKTabPaintManager* paint = GetPaintManager();
    return paint != nullptr ? paint->GetPosition() : CUTKTabPaintManager::positionTop;
}

// Offsets are zero or negative, so moving towards the end subtracts. With a delta of 20, -20
// becomes -40; scrolling back from 0 asks for 20, which SetScrollOffset cuts to 0 and drops as no
// change.
void CUTKTabManager::OnScroll(BOOL towardsEnd)
{
    SetScrollOffset(towardsEnd ? m_nHeaderOffset - m_nScrollDelta
                               : m_nHeaderOffset + m_nScrollDelta);
}

// Returns the index of the button or tab whose tooltip was filled in, or -1 for none. A button
// without tooltip text doesn't end the search: the tab beneath it gets its turn.
INT_PTR CUTKTabManager::PerformToolHitTest(HWND window, CPoint point, TOOLINFOW* toolInfo) const
{
    if (IsMouseLocked()) {
        return -1;
    }
    int index = -1;
    if (CUTKTabManagerNavigateButton* button = HitTestNavigateButton(point, FALSE, &index)) {
        if (!button->GetTooltip().IsEmpty()) {
            TabFillToolInfo(toolInfo, window, button->GetRect(), index, button->GetTooltip());
            return index;
        }
    }
    CUTKTabManagerItem* item = HitTest(point);
    CUTKTabPaintManager* paint = GetPaintManager();
    // Behaviour 0 turns tab tooltips off and 2 limits them to tabs squeezed below their ideal
    // length, such as 80 where 120 was wanted. Other values show them regardless of length.
    if (item != nullptr && paint != nullptr && paint->m_nToolTipBehaviour != 0 &&
        (paint->m_nToolTipBehaviour != 2 || item->m_nLength < item->m_nIdealLength)) {
        const CString tooltip = GetItemTooltip(item);
        if (!tooltip.IsEmpty()) {
            TabFillToolInfoEx(toolInfo, window, item->m_rcItem, item->m_nIndex, tooltip,
                              GetItemCaption(item));
            return item->m_nIndex;
        }
    }
    return -1;
}

// TRUE means the key belongs to the strip, even when the selection can't move; FALSE is returned
// for an empty strip and for other keys.
BOOL CUTKTabManager::PerformKeyDown(HWND window, UINT key)
{
    const int count = GetItemCount();
    if (count == 0) {
        return FALSE;
    }
    // A right-to-left window is mirrored, so the arrows are swapped to keep the selection moving
    // the way the key points.
    if (window != nullptr && (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) {
        if (key == VK_LEFT) {
            key = VK_RIGHT;
        } else if (key == VK_RIGHT) {
            key = VK_LEFT;
        }
    }
    const BOOL horizontal = IsHorizontalPosition();
    const int selected = GetCurSel();
    switch (key) {
    case VK_HOME:
        // FindNextFocusable steps before it looks, so starting at -1 tests tab 0 first, and
        // starting at count for VK_END tests the last tab first.
        PerformItemClick(FindNextFocusable(-1, +1));
        return TRUE;
    case VK_END:
        PerformItemClick(FindNextFocusable(count, -1));
        return TRUE;
    case VK_LEFT:
    case VK_UP:
        // The comparison holds for VK_LEFT on a horizontal strip and VK_UP on a vertical one. The
        // arrow across the strip is consumed without moving. With no selection, selected is -1 and
        // nothing happens either.
        if ((key == VK_LEFT) == (horizontal != FALSE) && selected > 0) {
            PerformItemClick(FindNextFocusable(selected, -1));
        }
        return TRUE;
    case VK_RIGHT:
    case VK_DOWN:
        if ((key == VK_RIGHT) == (horizontal != FALSE) && selected >= 0 && selected < count - 1) {
            PerformItemClick(FindNextFocusable(selected, +1));
        }
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CUTKTabManager::DrawParentBackground(CDC* dc, CRect rect)
{
    (void)dc;
    (void)rect;
    return FALSE;
}

CUTKMarkupContext* CUTKTabManager::GetMarkupContext() const
{
    return m_pMarkupContext;
}

// Only the close button depends on the selection: it needs a selected tab that can be closed.
BOOL CUTKTabManager::IsNavigateButtonAllowed(const CUTKTabManagerNavigateButton* button) const
{
    if (button->GetId() != CUTKTabManagerNavigateButton::idClose) {
        return TRUE;
    }
    return m_pSelected != nullptr && m_pSelected->IsClosable();
}

void CUTKTabManager::OnItemClick(CUTKTabManagerItem* item)
{
    SetSelectedItem(item);
}

BOOL CUTKTabManager::OnBeforeItemClick(CUTKTabManagerItem* item)
{
    (void)item;
    return TRUE;
}

void CUTKTabManager::OnItemsSwapped(CUTKTabManagerItem* item, CUTKTabManagerItem* other)
{
    (void)item;
    (void)other;
}

void CUTKTabManager::OnItemReordered(CUTKTabManagerItem* item, int oldIndex, int newIndex)
{
    (void)item;
    (void)oldIndex;
    (void)newIndex;
}

void CUTKTabManager::OnNavigateButtonClickId(int id)
{
    (void)id;
}

void CUTKTabManager::OnNavigateButtonClick(CUTKTabManagerNavigateButton* button)
{
    OnNavigateButtonClickId(button->GetId());
}

BOOL CUTKTabManager::IsMouseLocked() const
{
    return FALSE;
}

BOOL CUTKTabManager::HeaderHasFocus() const
{
    return FALSE;
}

void CUTKTabManager::OnHook(int first, int second, int third)
{
    (void)first;
    (void)second;
    (void)third;
}

CUTKTabManagerItem* CUTKTabManager::AddItem(int index, CUTKTabManagerItem* item)
{
    // Takes over the caller's reference without adding one, so the caller must not release it
    // afterwards.
    return AddItem(index, UTKAdoptRef(item));
}

CUTKTabManagerItem* CUTKTabManager::AddItem(int index, CUTKRef<CUTKTabManagerItem> held)
{
    if (held == nullptr) {
        held = UTKAdoptRef(new CUTKTabManagerItem());
    }
    // Kept as a plain pointer because held is empty once it has been moved into the vector.
    CUTKTabManagerItem* item = held;
    item->m_pTabManager = this;
    const int count = GetItemCount();
    if (index < 0 || index > count) {
        index = count;
    }
    m_arrItems.insert(m_arrItems.begin() + index, std::move(held));
    if (CUTKTabPaintManager* paint = GetPaintManager()) {
        // Replaces a colour set on the tab before it was added. The modulo wraps the running index
        // into the table: 10 becomes 2, stored as 0x1000002.
        item->m_clrItem = kAutomaticColorBase + static_cast<COLORREF>(paint->NextTabColorIndex() % 8);
    }
    // The close button is created only while adding, so SetCloseButtonMode doesn't affect tabs
    // already in the strip. The tab owns the button and deletes it.
    if (m_nCloseButtonMode != 0) {
        item->m_arrButtons.push_back(new CNavigateButtonTabClose(this, item, m_nCloseButtonMode));
    }
    OnItemsChanged();
    return item;
}

BOOL CUTKTabManager::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount()) {
        return FALSE;
    }
    CUTKTabManagerItem* item = m_arrItems[static_cast<size_t>(index)];
    // Worked out now because the tab may be destroyed by held.Reset below; after that the pointer
    // must not be used.
    const BOOL wasSelected = item == m_pSelected;
    if (m_pHighlighted == item) {
        m_pHighlighted = nullptr;
    }
    // A click loop may hold this tab: it keeps its own reference, the pointer goes.
    if (m_pPressed == item) {
        m_pPressed = nullptr;
    }
    // Moving the reference out keeps the tab alive through OnRemoved; erasing the slot directly
    // could destroy it first.
    CUTKRef<CUTKTabManagerItem> held = std::move(m_arrItems[static_cast<size_t>(index)]);
    m_arrItems.erase(m_arrItems.begin() + index);
    item->OnRemoved();
    held.Reset();  // the strip's reference
    if (wasSelected) {
        m_pSelected = nullptr;
        // The following tab has slid into this index, and SetCurSel clamps when there is none:
        // deleting tab 2 of 3 leaves two, so tab 1 is selected. An emptied strip ends with no
        // selection.
        SetCurSel(index);
    }
    OnItemsChanged();
    return TRUE;
}

// The tabs are taken out and the pointers cleared before OnRemoved runs, so the strip already
// looks empty by then. SetSelectedItem isn't called, so an override of it doesn't hear of this
// change.
void CUTKTabManager::DeleteAllItems()
{
    std::vector<CUTKRef<CUTKTabManagerItem>> items;
    items.swap(m_arrItems);
    m_pPressed = m_pSelected = m_pHighlighted = nullptr;
    for (CUTKRef<CUTKTabManagerItem>& item : items) {
        item->OnRemoved();
        item.Reset();
    }
    OnItemsChanged();
}

CUTKTabManagerItem* CUTKTabManager::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount()) {
        return nullptr;
    }
    return m_arrItems[static_cast<size_t>(index)].Get();
}

// The pointers carry no references and are good only while the tabs stay in the strip.
std::vector<CUTKTabManagerItem*> CUTKTabManager::ItemPointers() const
{
    std::vector<CUTKTabManagerItem*> items;
    items.reserve(m_arrItems.size());
    for (const CUTKRef<CUTKTabManagerItem>& item : m_arrItems) {
        items.push_back(item.Get());
    }
    return items;
}

// Searches by address instead of trusting m_nIndex, so the answer is right even between a change
// to the list and the renumbering.
int CUTKTabManager::FindIndex(const CUTKTabManagerItem* item) const
{
    auto it = std::find(m_arrItems.begin(), m_arrItems.end(), item);
    return it == m_arrItems.end() ? -1 : static_cast<int>(it - m_arrItems.begin());
}

int CUTKTabManager::GetCurSel() const
{
    return m_pSelected != nullptr ? FindIndex(m_pSelected) : -1;
}

// Out-of-range values are clamped, so -1 selects the first tab and doesn't clear the selection; of
// four tabs, 9 selects tab 3.
void CUTKTabManager::SetCurSel(int index)
{
    const int count = GetItemCount();
    if (count == 0) {
        SetSelectedItem(nullptr);
        return;
    }
    SetSelectedItem(m_arrItems[static_cast<size_t>(std::clamp(index, 0, count - 1))]);
}

CUTKTabManagerItem* CUTKTabManager::HitTest(CPoint point) const
{
    if (!m_rcControl.PtInRect(point)) {
        return nullptr;
    }
    // An empty header rectangle means no header limit; otherwise tabs scrolled outside the header
    // can't be hit.
    if (!m_rcHeaderRect.IsRectEmpty() && !m_rcHeaderRect.PtInRect(point)) {
        return nullptr;
    }
    for (CUTKTabManagerItem* item : m_arrItems) {
        if (item->m_rcItem.PtInRect(point) && item->IsVisible() && item->IsEnabled()) {
            return item;
        }
    }
    return nullptr;
}

// The strip's own buttons are tried before those of the tab under the point, and headerOnly leaves
// the latter out. The index counts within the list where the button was found and is written only
// on success.
CUTKTabManagerNavigateButton* CUTKTabManager::HitTestNavigateButton(CPoint point,
                                                                    BOOL headerOnly,
                                                                    int* index) const
{
    const std::vector<CUTKTabManagerNavigateButton*>* lists[2] = {&m_arrNavigateButtons,
                                                                  nullptr};
    if (!headerOnly) {
        if (CUTKTabManagerItem* item = HitTest(point)) {
            lists[1] = &item->m_arrButtons;
        }
    }
    for (const auto* list : lists) {
        if (list == nullptr) {
            continue;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            CUTKTabManagerNavigateButton* button = (*list)[i];
            if (!button->GetRect().PtInRect(point)) {
                continue;
            }
            // The first button under the point decides, even a disabled one.
            if (!button->IsEnabled()) {
                return nullptr;
            }
            if (index != nullptr) {
                *index = static_cast<int>(i);
            }
            return button;
        }
    }
    return nullptr;
}

CUTKTabManagerNavigateButton* CUTKTabManager::FindNavigateButton(int id) const
{
    for (CUTKTabManagerNavigateButton* button : m_arrNavigateButtons) {
        if (button->GetId() == id) {
            return button;
        }
    }
    return nullptr;
}

// Looks from the neighbour of index onwards, skipping hidden and disabled tabs, and doesn't wrap
// round. From 1 with step 1, a disabled tab 2 leads to tab 3. A step of 0 would never leave a tab
// that is skipped.
CUTKTabManagerItem* CUTKTabManager::FindNextFocusable(int index, int step) const
{
    const int count = GetItemCount();
    for (index += step; index >= 0 && index < count; index += step) {
        CUTKTabManagerItem* item = m_arrItems[static_cast<size_t>(index)];
        if (item == nullptr) {
            return nullptr;
        }
        if (item->IsVisible() && item->IsEnabled()) {
            return item;
        }
    }
    return nullptr;
}

void CUTKTabManager::SetScrollOffset(int offset)
{
    // Only the upper end is limited here; how far the strip may scroll towards the end isn't
    // checked.
    offset = std::min(offset, 0);
    if (offset == m_nHeaderOffset) {
        return;
    }
    m_nHeaderOffset = offset;
    Reposition();
}

void CUTKTabManager::EnsureVisible(CUTKTabManagerItem* item)
{
    if (item == nullptr) {
        return;
    }
    if (CUTKTabPaintManager* paint = GetPaintManager()) {
        paint->EnsureVisible(this, item);
    }
}

int CUTKTabManager::GetLayout() const
{
    CUTKTabPaintManager* paint = GetPaintManager();
    return paint != nullptr ? paint->GetLayout() : CUTKTabPaintManager::layoutAutoSize;
}

void CUTKTabManager::SetActive(BOOL active)
{
    if (m_bActive != active) {
        m_bActive = active;
        Reposition();
    }
}

BOOL CUTKTabManager::IsHorizontalPosition() const
{
    const int position = GetPosition();
    return position == CUTKTabPaintManager::positionTop ||
           position == CUTKTabPaintManager::positionBottom;
}

// Measures along the strip: a rectangle 100 wide and 30 high gives 100 at the top or bottom and 30
// at the sides. Without a paint manager the strip counts as being at the top.
int CUTKTabManager::GetRectLength(const RECT& rect) const
{
    return IsHorizontalPosition() ? rect.right - rect.left : rect.bottom - rect.top;
}
