// CUTKControlGallery: layout and drawing of the items, scrolling (immediate and animated),
// hot tracking with the live preview, mouse and keyboard, tooltips, saved state and copies.
#include "toolkit/controls/CUTKControlGallery.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/controls/CUTKControlGalleryPaintManager.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>
#include <cstdlib>

// Shows a list of items inside a bar control and turns mouse, keyboard and accessibility input
// into a selected item and preview notifications to the site. The items come from the object
// attached to the control's action; RecalcItems turns them into m_metrics and m_positions, two
// arrays parallel to the list and holding unscrolled rectangles. Drawing, redrawing and hit
// testing combine those with m_scrollOffset, so a scroll changes a single number. EnsureLayout
// rebuilds the arrays when the list or its change count differs, and has to run before code
// indexes them. In the reduced state the control hands its work to CUTKControlPopup and acts as a
// popup button.
IMPLEMENT_SERIAL(CUTKControlGallery, CUTKControlPopup, kUtkControlSchema)

namespace {

// Galleries whose animation timer runs, so the timer procedure finds them by window.
std::vector<CUTKControlGallery*>& AnimatingGalleries()
{
    // The list holds plain pointers and owns nothing, so a gallery has to leave it through
    // StopAnimation before it is destroyed.
    static std::vector<CUTKControlGallery*> galleries;
    return galleries;
}

// Answers null for a control without a bar and for a bar whose window is not there yet or already
// gone. Callers take null as a reason to skip timers, repaints and accessibility events.
HWND BarWindowOf(const CUTKControl* control)
{
    IUTKControlSite* bar = control->GetParentSite();
    HWND hwnd = bar != nullptr ? bar->GetSiteHwnd() : nullptr;
    return hwnd != nullptr && ::IsWindow(hwnd) ? hwnd : nullptr;
}

// The string handed out belongs to the caller, who frees it with SysFreeString. An empty text is
// still a valid answer, so null after the allocation can only mean that memory ran out.
HRESULT AnswerText(const CString& text, BSTR* result)
{
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = ::SysAllocString(text.GetString());
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

CUTKControlGallery::CUTKControlGallery()
{
    m_controlType = utkControlGallery;
    m_width = 120;
    m_height = 60;
    m_flags = utkFlagShowPopupBarTip;
    m_spi.vertical = TRUE;
}

CUTKControlGallery::~CUTKControlGallery()
{
    // A gallery that dies while it scrolls would leave its pointer in the timer's list, and the
    // next tick would call into freed memory.
    StopAnimation();
}

// ---- items ----

CUTKControlGalleryItems* CUTKControlGallery::GetItems() const
{
    // The list is looked up afresh on each call and not kept as an owner, so galleries on the same
    // action show the same items, and a change of the attached object is noticed at the next
    // EnsureLayout.
    CUTKControlAction* action = GetAction();
    CCmdTarget* attached = action != nullptr ? action->GetAttachedObject() : nullptr;
    // Another kind of object on the action is not a list of items.
    if (attached == nullptr || !attached->IsKindOf(RUNTIME_CLASS(CUTKControlGalleryItems))) {
        return nullptr;
    }
    return static_cast<CUTKControlGalleryItems*>(attached);
}

int CUTKControlGallery::GetItemCount() const
{
    CUTKControlGalleryItems* items = GetItems();
    return items != nullptr ? items->GetItemCount() : 0;
}

CUTKControlGalleryItem* CUTKControlGallery::GetItem(int index) const
{
    CUTKControlGalleryItems* items = GetItems();
    return items != nullptr ? items->GetItem(index) : nullptr;
}

CString CUTKControlGallery::GetItemCaption(int index) const
{
    CUTKControlGalleryItem* item = GetItem(index);
    return item != nullptr ? item->GetCaption() : CString();
}

// Reduced means shown as a popup button without inline items. Layout, hit testing and input test
// this first, and the positions are not maintained while it holds.
BOOL CUTKControlGallery::IsReduced() const
{
    return m_reducedStyle == 4 || GetStyle() == utkButtonIcon;
}

// The check goes by item id and not by index, so it stays with its item when the list is
// reordered, and items that share an id are shown checked together.
BOOL CUTKControlGallery::IsItemChecked(CUTKControlGalleryItem* item) const
{
    return item != nullptr && item->GetID() == m_checkedItem;
}

// Changes the mark alone: the selection, the scroll position and the preview stay as they are, and
// the site is not notified.
void CUTKControlGallery::SetCheckedItem(int id)
{
    if (id != m_checkedItem) {
        m_checkedItem = id;
        Redraw();
    }
}

// Searches the list once round, beginning after start, so that repeated calls step through the
// matches. With 5 items and start 3 the order is 4, 0, 1, 2, 3: the start item comes last and is
// found again if it is the sole match. Returns -1 for empty text or no match.
int CUTKControlGallery::FindItem(int start, LPCWSTR text, BOOL exact) const
{
    CUTKControlGalleryItems* items = GetItems();
    if (items == nullptr || text == nullptr || *text == 0) {
        return -1;
    }
    const int count = items->GetItemCount();
    if (count == 0) {
        return -1;
    }
    // Start after the given item; anything outside the list (INT_MAX too) starts at the top.
    const int begin = start >= -1 && start < count - 1 ? start + 1 : 0;
    const int length = static_cast<int>(::wcslen(text));
    for (int k = 0; k < count; ++k) {
        const int i = (begin + k) % count;
        const CString caption = items->GetItem(i)->GetCaption();
        // Both modes ignore case. The prefix mode compares just the first length characters, so a
        // shorter caption has to be ruled out beforehand; CompareStringW reports equality as
        // CSTR_EQUAL and not as 0.
        if (exact) {
            if (caption.CompareNoCase(text) == 0) {
                return i;
            }
        } else if (caption.GetLength() >= length &&
                   ::CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, caption.GetString(),
                                    length, text, length) == CSTR_EQUAL) {
            return i;
        }
    }
    return -1;
}

// ---- layout ----

BOOL CUTKControlGallery::HasSeparator() const
{
    // The separator strip exists only in a popup and only for a gallery without borders.
    // GetItemsMargins depends on this exclusion when it sets the bottom margin.
    if (m_parent == nullptr || m_parent->GetType() != utkBarTypePopup || m_showBorders) {
        return FALSE;
    }
    CUTKControls* controls = m_parent->GetControls();
    if (controls == nullptr) {
        return FALSE;
    }
    const int next = controls->GetNext(m_index, 1);
    // The search may come round to this control or an earlier one, so only a higher index proves
    // that another control follows below.
    return next > m_index;
}

// Adds up what surrounds the items: border, scroll bar, separator and the configured margin. With
// borders, a command bar, no painter and a zero m_galleryMargin the result is left 1, top 1, right
// 1 + 16 = 17, bottom 1.
void CUTKControlGallery::GetItemsMargins(CRect* margins) const
{
    if (margins == nullptr) {
        return;
    }
    margins->SetRect(0, 0, 0, 0);
    if (m_showBorders) {
        margins->SetRect(1, 1, 1, 1);
    }
    if (m_parent != nullptr) {
        if (m_showScrollBar) {
            auto* painter =
                static_cast<CUTKControlGalleryPaintManager*>(GetScrollBarPaintManager());
            // A gallery on a command bar has the narrow button column, elsewhere a normal scroll
            // bar. GetScrollBarRect picks its width by the same test, and the two must agree or
            // the items would run under the bar.
            if (m_commandBar != nullptr) {
                margins->right += painter != nullptr ? painter->m_cxPopup : 16;
            } else {
                margins->right +=
                    painter != nullptr ? painter->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
            }
        }
        if (HasSeparator()) {
            // Assigned and not added: HasSeparator is false when borders are shown, so the bottom
            // margin is still 0 here.
            margins->bottom = 2;
        }
    }
    margins->left += m_galleryMargin.left;
    margins->top += m_galleryMargin.top;
    margins->right += m_galleryMargin.right;
    margins->bottom += m_galleryMargin.bottom;
}

// The area in bar coordinates in which items are laid out and clipped. Its height can be negative
// when the control is smaller than its margins, so code that needs a size must clamp it.
CRect CUTKControlGallery::GetItemsRect() const
{
    CRect margins;
    GetItemsMargins(&margins);
    CRect rc = m_rcControl;
    rc.left += margins.left;
    rc.top += margins.top;
    rc.right -= margins.right;
    rc.bottom -= margins.bottom;
    return rc;
}

// Takes a snapshot of the list for the layout code, one entry per item at the same index. It is
// emptied when there is no list, which makes the layout empty too.
void CUTKControlGallery::CollectMetrics(std::vector<UTK_GALLERY_ITEM_METRICS>& metrics) const
{
    metrics.clear();
    CUTKControlGalleryItems* items = GetItems();
    if (items == nullptr) {
        return;
    }
    const int count = items->GetItemCount();
    metrics.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CUTKControlGalleryItem* item = items->GetItem(i);
        UTK_GALLERY_ITEM_METRICS& m = metrics[static_cast<size_t>(i)];
        m.label = item->IsLabel();
        m.enabled = item->GetEnabled();
        // Labels have no width of their own and a fixed height, whatever size the item reports.
        m.size = m.label ? CSize(0, CUTKControlGalleryLayout::kLabelHeight) : item->GetSize();
    }
}

void CUTKControlGallery::RecalcItems()
{
    // Leaves m_layoutValid untouched, so a layout marked stale stays stale until the control has a
    // bar and shows its items again.
    if (m_parent == nullptr || IsReduced()) {
        return;
    }
    CUTKControlGalleryItems* items = GetItems();
    // The list, its change count and the valid flag are recorded before the work starts. An
    // EnsureLayout reached from the steps below then finds the layout current and does not start
    // it again.
    m_laidOutItems = items;
    m_laidOutChanges = items != nullptr ? items->GetChangeCount() : 0;
    m_layoutValid = TRUE;
    CollectMetrics(m_metrics);
    const CRect area = GetItemsRect();
    m_contentHeight = CUTKControlGalleryLayout::Layout(m_metrics, area, m_showLabels, m_positions);
    // The content may have shrunk or the area grown since the last scroll. If the largest offset
    // is now 40 and the view stood at 90, it moves back to 40, so no blank space is left at the
    // end.
    const int largest = CUTKControlGalleryLayout::MaxOffset(m_contentHeight, area.Height());
    if (m_scrollOffset > largest) {
        m_scrollOffset = largest;
    }
    m_scrollOffset = std::max(m_scrollOffset, 0);
    // A selection past the end of a shrunk list names nothing.
    if (m_selectedItem >= static_cast<int>(m_positions.size())) {
        m_selectedItem = -1;
    }
    // Comes last because GetScrollInfo reports m_contentHeight and m_scrollOffset, and both have
    // their final values only now.
    UpdateScrollBar();
}

// Rebuilds the layout when it was marked stale, when the action carries another list, or when the
// list's change count moved. The arrays serve as a cache, which is why a const method may refresh
// them through the cast.
void CUTKControlGallery::EnsureLayout() const
{
    CUTKControlGalleryItems* items = GetItems();
    const DWORD changes = items != nullptr ? items->GetChangeCount() : 0;
    if (!m_layoutValid || items != m_laidOutItems || changes != m_laidOutChanges) {
        const_cast<CUTKControlGallery*>(this)->RecalcItems();
    }
}

int CUTKControlGallery::GetContentHeight() const
{
    EnsureLayout();
    return m_contentHeight;
}

int CUTKControlGallery::GetMaxOffset() const
{
    EnsureLayout();
    return CUTKControlGalleryLayout::MaxOffset(m_contentHeight, GetItemsRect().Height());
}

// Item rectangles include the control's origin, so even a move without a change of size needs a
// new layout.
void CUTKControlGallery::SetRect(CRect rcControl)
{
    // Compared before the base call, after which m_rcControl may already hold the new rectangle
    // and the difference would be lost.
    const BOOL changed = rcControl != m_rcControl;
    CUTKControlPopup::SetRect(rcControl);
    if (changed || !m_layoutValid) {
        RecalcItems();
    }
}

void CUTKControlGallery::SetAction(CUTKControlAction* action)
{
    CUTKControlPopup::SetAction(action);
    // Marked stale first because RecalcItems does nothing without a bar or in the reduced state.
    // The mark then makes a later EnsureLayout or SetRect catch up.
    m_layoutValid = FALSE;
    RecalcItems();
}

void CUTKControlGallery::SetShowLabels(BOOL show)
{
    m_showLabels = show;
    RecalcItems();
}

void CUTKControlGallery::SetShowScrollBar(BOOL show)
{
    // The bar takes its width from the right margin, so switching it changes the room for the
    // items and needs a new layout and not just a repaint.
    m_showScrollBar = show;
    RecalcItems();
}

void CUTKControlGallery::SetShowBorders(BOOL show)
{
    m_showBorders = show;
    RecalcItems();
}

void CUTKControlGallery::SetGalleryMargin(CRect margin)
{
    m_galleryMargin = margin;
    RecalcItems();
}

// Takes a point in bar coordinates and returns an item index or -1. A disabled gallery has no hits
// at all, so hovering, pressing and tooltips find no item there.
int CUTKControlGallery::HitTestItem(CPoint point, CRect* rc) const
{
    if (!GetEnabled() || IsReduced()) {
        return -1;
    }
    EnsureLayout();
    return CUTKControlGalleryLayout::HitTest(m_metrics, m_positions, GetItemsRect(), m_scrollOffset,
                                             point, rc);
}

// Turns the stored unscrolled rectangle into the place on the bar: an item stored at top 130 with
// an offset of 50 is drawn at 80. The result is not clipped to the items area. An index out of
// range, -1 included, gives an empty rectangle, which RedrawItems uses for "no item".
CRect CUTKControlGallery::GetItemDrawRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_positions.size())) {
        return CRect(0, 0, 0, 0);
    }
    CRect rc = m_positions[static_cast<size_t>(index)].rc;
    rc.OffsetRect(0, -m_scrollOffset);
    return rc;
}

// ---- size and drawing ----

CSize CUTKControlGallery::GetSize(CDC* pDC)
{
    if (IsReduced()) {
        // Measured as a popup button, whatever size the inline face has.
        const int width = m_width;
        const int height = m_height;
        m_width = 0;
        m_height = 0;
        const CSize size = CUTKControlPopup::GetSize(pDC);
        // Put back at once, since these fields hold the inline size and are needed when the
        // gallery leaves the reduced state.
        m_width = width;
        m_height = height;
        return size;
    }
    int width = m_width;
    // A resizable gallery is never narrower than its customise minimum. With a width of 120, items
    // 140 wide and margins of 16 in total, that minimum is 156 and wins, unless an opening gallery
    // dictates the width.
    if (m_resizable) {
        width = std::max(width, GetCustomizeMinWidth());
    }
    return CSize(width, m_height);
}

void CUTKControlGallery::DrawBackground(CDC* pDC, CRect rc)
{
    auto* painter = static_cast<CUTKControlGalleryPaintManager*>(GetScrollBarPaintManager());
    if (painter != nullptr) {
        painter->FillBackground(pDC, this, rc);
    }
}

void CUTKControlGallery::Draw(CDC* pDC)
{
    if (IsReduced()) {
        CUTKControlPopup::Draw(pDC);
        return;
    }
    if (pDC == nullptr) {
        return;
    }
    EnsureLayout();
    DrawBackground(pDC, m_rcControl);

    CUTKControlGalleryItems* items = GetItems();
    if (items != nullptr) {
        const CRect area = GetItemsRect();
        // The clip keeps half scrolled items off the border and the scroll bar. Saving the DC lets
        // the clip the caller had set come back afterwards.
        const int saved = pDC->SaveDC();
        pDC->IntersectClipRect(&area);
        // A hidden selection keeps its index in m_selectedItem but must not be drawn.
        const int selected = m_hideSelection ? -1 : m_selectedItem;
        const BOOL controlEnabled = GetEnabled();
        // The smaller of both counts is used, so neither the list nor the positions can be indexed
        // past its end.
        const int count = std::min(items->GetItemCount(), static_cast<int>(m_positions.size()));
        for (int i = 0; i < count; ++i) {
            CRect rc = m_positions[static_cast<size_t>(i)].rc;
            rc.OffsetRect(0, -m_scrollOffset);
            // Positions run from top to bottom, so the first item below the area ends the loop,
            // while items above it are merely skipped. With an area of 10 to 110 and an offset of
            // 50, an item at 20 to 40 moves to -30 to -10 and is skipped; one at 170 moves to 120
            // and ends the loop.
            if (rc.top >= area.bottom) {
                break;
            }
            if (rc.bottom <= area.top || rc.IsRectEmpty()) {
                continue;
            }
            CUTKControlGalleryItem* item = items->GetItem(i);
            const BOOL enabled = item->GetEnabled() && controlEnabled;
            const BOOL isSelected = i == selected;
            const BOOL pressed = isSelected && m_pressedItem;
            const BOOL checked = IsItemChecked(item);
            // The list gets the first chance to draw; an answer other than FALSE means it has
            // drawn the item and the item's own Draw is left out.
            if (!items->PreDrawItem(pDC, this, item, rc, enabled, isSelected, pressed, checked)) {
                item->Draw(pDC, this, rc, enabled, isSelected, pressed, checked);
            }
        }
        pDC->RestoreDC(saved);
    }

    // Drawn after RestoreDC because the bar lies outside the items area and would be clipped away
    // before it.
    if (m_showScrollBar) {
        auto* painter = static_cast<CUTKControlGalleryPaintManager*>(GetScrollBarPaintManager());
        if (painter != nullptr) {
            if (m_commandBar != nullptr) {
                painter->DrawScrollButtons(pDC, this);
            } else {
                painter->DrawScrollBar(pDC, this);
            }
        }
    }
}

void CUTKControlGallery::Redraw()
{
    if (m_parent != nullptr && BarWindowOf(this) != nullptr) {
        m_parent->Redraw(&m_rcControl, FALSE);
    }
}

// Repaints up to two items, typically the old and the new selection; -1 stands for none. Both
// rectangles use the current scroll offset, so an item that is about to be scrolled has to be
// repainted before the scroll.
void CUTKControlGallery::RedrawItems(int first, int second)
{
    if (m_parent == nullptr || BarWindowOf(this) == nullptr) {
        return;
    }
    CUTKControlGalleryItems* items = GetItems();
    // Repainting single rectangles is done only for a list that reports clipped items; for others
    // the whole gallery is repainted.
    if (items == nullptr || !items->IsClipItems()) {
        Redraw();
        return;
    }
    const CRect area = GetItemsRect();
    for (int index : {first, second}) {
        CRect rc = GetItemDrawRect(index);
        // An item scrolled partly or wholly out of view must not cause a repaint outside the items
        // area.
        rc.IntersectRect(&rc, &area);
        if (!rc.IsRectEmpty()) {
            m_parent->Redraw(&rc, FALSE);
        }
    }
}

// ---- scrolling ----

void CUTKControlGallery::UpdateScrollBar()
{
    RecalcScrollBar();
}

BOOL CUTKControlGallery::IsScrollBarEnabled() const
{
    return GetEnabled();
}

CWnd* CUTKControlGallery::GetParentWindow() const
{
    return m_parent != nullptr ? m_parent->GetSiteWnd() : nullptr;
}

CUTKScrollBarPaintManager* CUTKControlGallery::GetScrollBarPaintManager() const
{
    CUTKPaintManager* paint = GetPaintManager();
    return paint != nullptr ? paint->GetGalleryPaintManager() : nullptr;
}

// Has to mirror GetItemsMargins in bar width, border and separator. m_galleryMargin is left out,
// so the bar stays at the control's edge and that margin lies between it and the items. With the
// control's right side at 200, borders and a width of 16, the bar covers 183 to 199.
void CUTKControlGallery::GetScrollBarRect(CRect* rc)
{
    if (rc == nullptr) {
        return;
    }
    if (!m_showScrollBar) {
        rc->SetRectEmpty();
        return;
    }
    auto* painter = static_cast<CUTKControlGalleryPaintManager*>(GetScrollBarPaintManager());
    int width;
    if (m_commandBar != nullptr) {
        width = painter != nullptr ? painter->m_cxPopup : 16;
    } else {
        width = painter != nullptr ? painter->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
    }
    const int border = m_showBorders ? 1 : 0;
    rc->right = m_rcControl.right - border;
    rc->left = rc->right - width;
    rc->top = m_rcControl.top + border;
    rc->bottom = m_rcControl.bottom - border - (HasSeparator() ? 2 : 0);
}

void CUTKControlGallery::GetScrollInfo(SCROLLINFO* si)
{
    if (si == nullptr) {
        return;
    }
    si->nMin = 0;
    // The maximum is inclusive, as in Win32 scroll bars: a content height of 300 gives 299, and
    // with a page of 100 the last position is 299 - 100 + 1 = 200.
    si->nMax = std::max(m_contentHeight - 1, 0);
    // nPage is unsigned, so a negative height would turn into a huge page if it were not clamped
    // to 0.
    si->nPage = static_cast<UINT>(std::max(GetItemsRect().Height(), 0));
    si->nPos = m_scrollOffset;
}

// Outside a command bar the base computes an ordinary bar with a thumb. On a command bar the strip
// is divided into three buttons, and the fields for track and thumb are filled so that they take
// up no room.
void CUTKControlGallery::CalcScrollBarInfo(LPRECT rc, UTK_SCROLLBAR_POSINFO* sbInfo, SCROLLINFO* si)
{
    if (m_commandBar == nullptr) {
        CUTKScrollBase::CalcScrollBarInfo(rc, sbInfo, si);
        return;
    }
    if (rc == nullptr || sbInfo == nullptr || si == nullptr) {
        return;
    }
    // The small buttons: up, down and the popup button; no track and no thumb.
    auto* painter = static_cast<CUTKControlGalleryPaintManager*>(GetScrollBarPaintManager());
    const int up = painter != nullptr ? painter->m_cyPopupUp : 19;
    const int down = painter != nullptr ? painter->m_cyPopupDown : 19;
    sbInfo->vertical = TRUE;
    sbInfo->rc = *rc;
    sbInfo->posMin = si->nMin;
    sbInfo->posMax = si->nMax;
    // Limited before the cast, since a page above INT_MAX would become negative.
    sbInfo->page = static_cast<int>(std::min<UINT>(si->nPage, INT_MAX));
    sbInfo->pos = si->nPos;
    sbInfo->pxTop = rc->top;
    sbInfo->pxBottom = rc->bottom;
    sbInfo->pxLeft = rc->left;
    sbInfo->pxRight = rc->right;
    // The buttons are stacked and cut off at the bottom edge. For a strip from 0 to 60 and heights
    // of 19, up covers 0 to 19, down 19 to 38 and the popup button the rest to 60. In a strip of
    // only 30, down ends at 30 and nothing is left for the popup button.
    sbInfo->pxUpArrow = std::min<int>(rc->top + up, rc->bottom);
    sbInfo->pxDownArrow = sbInfo->pxUpArrow;
    sbInfo->pxPopup = std::min<int>(sbInfo->pxUpArrow + down, rc->bottom);
    sbInfo->pxMin = sbInfo->pxUpArrow;
    // Thumb top and bottom fall on the same line, so the thumb has no height.
    sbInfo->pxThumbTop = sbInfo->pxDownArrow;
    sbInfo->pxThumbBottom = sbInfo->pxDownArrow;
    sbInfo->thumbLength = 0;
    sbInfo->trackLength = 0;
}

void CUTKControlGallery::RedrawScrollBar()
{
    Redraw();
}

// Jumps at once and cancels a running animation. Offsets outside the range are allowed and are
// clamped, which DoScroll uses for its page steps and for SB_BOTTOM.
void CUTKControlGallery::ScrollTo(int offset)
{
    if (m_bAnimating) {
        StopAnimation();
        m_scrollOffset = -1;  // the new value counts as a change
    }
    offset = std::clamp(offset, 0, GetMaxOffset());
    if (offset == m_scrollOffset) {
        return;
    }
    m_scrollOffset = offset;
    // Repeats the layout so that the scroll bar is brought in line with the new offset before the
    // repaint.
    RecalcItems();
    Redraw();
}

void CUTKControlGallery::ScrollToAnimated(int offset)
{
    offset = std::clamp(offset, 0, GetMaxOffset());
    // During an animation the request is compared with the target and not with the momentary
    // offset. A repeated request for the same target thus leaves the animation alone, and one for
    // the current position in between still counts as a change.
    if (m_bAnimating ? offset == m_scrollTarget : offset == m_scrollOffset) {
        return;
    }
    HWND bar = BarWindowOf(this);
    if (bar == nullptr) {
        // No window to carry the timer: the steps would never come.
        ScrollTo(offset);
        return;
    }
    m_scrollTarget = offset;
    m_scrollStep =
        CUTKControlGalleryLayout::AnimationStep(m_scrollOffset, offset, GetAutoRepeatPeriod());
    // A new target during an animation only redirects it; the gallery must not enter the list
    // twice.
    if (!m_bAnimating) {
        m_bAnimating = TRUE;
        AnimatingGalleries().push_back(this);
    }
    // Kept so that StopAnimation kills the timer on the window where it was set, even if the
    // gallery has another bar by then. Setting a timer again with the same window and id replaces
    // it, so galleries on one bar share one timer.
    m_animationWindow = bar;
    ::SetTimer(bar, kAnimationTimer, kAnimationPeriod, &CUTKControlGallery::AnimationTimerProc);
    // The first step is taken now, so the view reacts to the click without waiting for the first
    // tick.
    DoAnimate();
}

void CUTKControlGallery::StopAnimation()
{
    auto& galleries = AnimatingGalleries();
    // Removed before the search for sharers below, so that this gallery does not count as one
    // itself. Calling this without an animation is harmless: nothing is erased and there is no
    // window to handle.
    galleries.erase(std::remove(galleries.begin(), galleries.end(), this), galleries.end());
    if (m_animationWindow != nullptr) {
        // The timer belongs to the bar window; another gallery there may still need it.
        const HWND window = m_animationWindow;
        const bool shared =
            std::any_of(galleries.begin(), galleries.end(),
                        [window](CUTKControlGallery* g) { return g->m_animationWindow == window; });
        if (!shared && ::IsWindow(window)) {
            ::KillTimer(window, kAnimationTimer);
        }
    }
    m_animationWindow = nullptr;
    m_bAnimating = FALSE;
}

void CALLBACK CUTKControlGallery::AnimationTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    // A copy: a step may end an animation and change the list.
    const std::vector<CUTKControlGallery*> galleries = AnimatingGalleries();
    bool any = false;
    for (CUTKControlGallery* gallery : galleries) {
        const auto& current = AnimatingGalleries();
        if (gallery->m_animationWindow == hwnd &&
            std::find(current.begin(), current.end(), gallery) != current.end()) {
            any = true;
            gallery->DoAnimate();
        }
    }
    // No gallery on this window is animating, so the timer has no more work and removes itself.
    if (!any) {
        ::KillTimer(hwnd, kAnimationTimer);
    }
}

void CUTKControlGallery::DoAnimate()
{
    if (!m_bAnimating) {
        return;
    }
    BOOL finished = FALSE;
    m_scrollOffset = CUTKControlGalleryLayout::AnimateOffset(m_scrollOffset, m_scrollTarget,
                                                             m_scrollStep, &finished);
    // Stopped before the repaint, so the state is already at rest when the last step is drawn.
    if (finished) {
        StopAnimation();
    }
    RecalcItems();
    Redraw();
    // Paints right away. Otherwise paint messages, which have low priority, could merge several
    // steps into one visible jump.
    if (HWND bar = BarWindowOf(this)) {
        ::UpdateWindow(bar);
    }
}

void CUTKControlGallery::DoScroll(int cmd, int pos)
{
    // Starts from the target of a running animation so that quick clicks add up: with lines of 20,
    // a second click while the view is still moving from 0 to 20 aims at 40.
    const int from = m_bAnimating ? m_scrollTarget : m_scrollOffset;
    CUTKControlGalleryItems* items = GetItems();
    const int line = items != nullptr ? items->GetItemSize().cy : 0;
    const int page = GetItemsRect().Height();
    int to = from;
    switch (cmd) {
    case SB_LINEUP:
        to = from - line;
        break;
    case SB_LINEDOWN:
        to = from + line;
        break;
    case SB_PAGEUP:
        to = from - page;
        break;
    case SB_PAGEDOWN:
        to = from + page;
        break;
    case SB_THUMBTRACK:
        to = pos;
        break;
    case SB_TOP:
        to = 0;
        break;
    case SB_BOTTOM:
        // Deliberately past the end; the clamp in ScrollTo reduces it to the largest offset.
        to = m_contentHeight;
        break;
    default:
        break;
    }
    // On a command bar the arrow buttons scroll smoothly. SB_ENDSCROLL takes the same way because
    // its offset is unchanged: ScrollToAnimated sees its own target and returns, whereas ScrollTo
    // would break off the animation when the button is released.
    if (m_commandBar != nullptr &&
        (cmd == SB_LINEUP || cmd == SB_LINEDOWN || cmd == SB_ENDSCROLL)) {
        ScrollToAnimated(to);
    } else {
        ScrollTo(to);
    }
}

// Moves three item heights per message, whatever the size of delta; items 24 high give 72 pixels,
// downwards for a negative delta. The message counts as handled even at the end of the list, where
// the offset can no longer change.
BOOL CUTKControlGallery::OnHookMouseWheel(UINT, short delta, CPoint)
{
    CUTKControlGalleryItems* items = GetItems();
    if (items == nullptr) {
        return FALSE;
    }
    const int line = 3 * items->GetItemSize().cy;
    ScrollTo(m_scrollOffset + (delta < 0 ? line : -line));
    return TRUE;
}

// Scrolls to the offset the layout code proposes for the item. Without a bar window or for an
// index outside the list, -1 included, nothing happens, so SetSelectedItem may pass its index
// unchecked.
void CUTKControlGallery::EnsureVisible(int index)
{
    if (BarWindowOf(this) == nullptr || index < 0 || index >= GetItemCount()) {
        return;
    }
    EnsureLayout();
    const int offset = CUTKControlGalleryLayout::EnsureVisibleOffset(
        m_metrics, m_positions, GetItemsRect(), m_scrollOffset, index, m_showLabels);
    if (offset != m_scrollOffset) {
        ScrollTo(offset);
    }
}

int CUTKControlGallery::ScrollToItem(int index)
{
    if (index < 0 || index >= GetItemCount()) {
        return -1;
    }
    EnsureLayout();
    if (index >= static_cast<int>(m_positions.size())) {
        return -1;
    }
    // Stored rectangles begin at the top of the items area, so the difference is the offset: an
    // item at 130 in an area starting at 10 needs 120. Near the end the clamp may keep the item
    // from reaching the top, and its index is returned all the same.
    ScrollTo(m_positions[static_cast<size_t>(index)].rc.top - GetItemsRect().top);
    return index;
}

// ---- selection and live preview ----

void CUTKControlGallery::OnSelectedItemChanged()
{
    NotifySite(utkGallerySelChange);
}

// Hides the selection without forgetting it: m_selectedItem keeps its value, and m_hideSelection
// makes drawing and hovering treat it as none.
void CUTKControlGallery::HideSelection()
{
    m_hideSelection = TRUE;
    m_keyboardSelection = FALSE;
    RedrawItems(m_selectedItem, -1);
    if (m_previewStarted) {
        // The site first hears of the change, with the selection already hidden, and then of the
        // end. The flag is cleared before the end is sent, so a handler that leads back here does
        // not end the preview a second time.
        NotifySite(utkGalleryPreviewChange);
        m_previewStarted = FALSE;
        NotifySite(utkGalleryPreviewEnd);
    }
    OnSelectedItemChanged();
}

// Selects an item on behalf of the keyboard or an accessibility client. Unlike a mouse move it
// starts the preview without the hover delay and scrolls the item into view. An index outside the
// list clears the selection.
void CUTKControlGallery::SetSelectedItem(int index)
{
    if (index < -1 || index >= GetItemCount()) {
        index = -1;
    }
    const int old = m_selectedItem;
    m_selectedItem = index;
    m_hideSelection = FALSE;
    // Marks the selection as not made by the mouse, so that OnMouseMove keeps it while the pointer
    // is off the items and OnClick does not press it.
    m_keyboardSelection = TRUE;
    m_pressedItem = FALSE;
    // The old item is repainted before EnsureVisible and the new one after it, because the scroll
    // changes where both are drawn.
    RedrawItems(old, -1);
    EnsureVisible(index);
    RedrawItems(index, -1);
    if (index != -1) {
        if (HWND bar = BarWindowOf(this)) {
            // Accessibility child ids count from 1, since 0 is the control itself; ItemFromChild
            // makes the reverse step.
            AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, bar, m_id, index + 1);
        }
        // The start is sent once per preview, while every further selection sends just a change.
        if (!m_previewStarted) {
            m_previewStarted = TRUE;
            NotifySite(utkGalleryPreviewStart);
        }
        NotifySite(utkGalleryPreviewChange);
    } else if (m_previewStarted) {
        NotifySite(utkGalleryPreviewChange);
        m_previewStarted = FALSE;
        NotifySite(utkGalleryPreviewEnd);
    }
    OnSelectedItemChanged();
}

void CUTKControlGallery::OnMouseMove(CPoint point)
{
    if (IsReduced()) {
        CUTKControlPopup::OnMouseMove(point);
        return;
    }
    // The point (-1, -1) is the signal that the mouse has left the control, not a position.
    const BOOL left = point.x == -1 && point.y == -1;
    const int hit = left ? -1 : HitTestItem(point);
    if (hit == -1 && m_keyboardSelection) {
        // A keyboard selection stays while the mouse is off the items.
    } else if (left && m_selectedItem != -1) {
        HideSelection();
        return;
    } else if (hit != m_selectedItem || m_hideSelection || m_keyboardSelection) {
        // Reached for another item, and also for the same item when it was hidden or chosen by the
        // keyboard, so that the mouse takes it over again. A hit of -1 here means a spot between
        // the items.
        const int old = m_selectedItem;
        m_selectedItem = hit;
        m_hideSelection = FALSE;
        m_keyboardSelection = FALSE;
        // A press belongs to the item on which it began; moving to another one drops it.
        m_pressedItem = FALSE;
        RedrawItems(old, hit);
        // A running preview follows the mouse at once. Otherwise the hover timer is started, and
        // OnMouseHover begins the preview if the mouse stays.
        if (m_previewStarted) {
            NotifySite(utkGalleryPreviewChange);
        } else if (hit != -1) {
            if (HWND bar = BarWindowOf(this)) {
                ::SetTimer(bar, IUTKControlSite::kHoverTimerId, kPreviewDelay, nullptr);
            }
        }
        // The mouse is on no item, so the preview ends after the change sent above, in the same
        // order as in HideSelection.
        if (hit == -1 && m_previewStarted) {
            m_previewStarted = FALSE;
            NotifySite(utkGalleryPreviewEnd);
        }
        OnSelectedItemChanged();
    }

    if (m_pressedItem && (m_pressPoint.x != 0 || m_pressPoint.y != 0) && !left &&
        (std::abs(point.x - m_pressPoint.x) > kDragDistance ||
         std::abs(point.y - m_pressPoint.y) > kDragDistance)) {
        // The point (0, 0) means that no drag is awaited. Resetting it limits the notification to
        // one per press.
        m_pressPoint = CPoint(0, 0);
        NotifySite(utkGalleryPreviewDrag);
    }

    // While the scroll bar is being tracked, the hot part is left alone. Otherwise the bar is
    // repainted only when the part under the mouse differs.
    if (m_showScrollBar && GetTrackInfo() == nullptr) {
        const int hot = left ? UTK_HTNONE : HitScrollBar(point);
        if (hot != m_spi.hotPart) {
            m_spi.hotPart = hot;
            RedrawScrollBar();
        }
    }
}

void CUTKControlGallery::OnMouseHover()
{
    // The timer may fire after the selection was hidden, the gallery left or the preview started
    // by the keyboard, so all of this is tested again before the start is sent.
    if (!IsReduced() && !m_hideSelection && m_selectedItem != -1 && !m_previewStarted &&
        m_selected != utkSelectedNone) {
        m_previewStarted = TRUE;
        NotifySite(utkGalleryPreviewStart);
        NotifySite(utkGalleryPreviewChange);
    }
    if (m_parent != nullptr && m_parent->IsHoverPopup()) {
        CUTKControlPopup::OnMouseHover();
    }
}

// Connects the bar's selection of the control with the selection of an item inside it. Losing the
// bar's selection hides the item and ends the preview; gaining it by keyboard picks an item to
// begin with.
BOOL CUTKControlGallery::SetSelected(int selected)
{
    if (IsReduced()) {
        return CUTKControlPopup::SetSelected(selected);
    }
    if (selected == utkSelectedNone) {
        m_pressedItem = FALSE;
        m_spi.hotPart = UTK_HTNONE;
        HideSelection();
    } else if ((selected == utkSelectedKeyboard || selected == utkSelectedKeyboardAlt) &&
               (m_selectedItem == -1 || m_hideSelection)) {
        // On a command bar the keyboard first reaches the gallery as a whole, with no item
        // selected. OnHookKeyDown recognises this state and lets Enter or Space open the popup.
        if (m_commandBar != nullptr) {
            m_selectedItem = -1;
        } else {
            // The metrics must be current before the first or last item is looked up.
            // utkSelectedKeyboard enters at the first item and utkSelectedKeyboardAlt at the last.
            EnsureLayout();
            SetSelectedItem(selected == utkSelectedKeyboard
                                ? CUTKControlGalleryLayout::FirstItem(m_metrics)
                                : CUTKControlGalleryLayout::LastItem(m_metrics));
        }
    }
    return CUTKControlPopup::SetSelected(selected);
}

BOOL CUTKControlGallery::IsFocused() const
{
    // Any kind of selection by the bar counts as focus, not just one made by the keyboard.
    return !IsReduced() && m_selected != utkSelectedNone;
}

void CUTKControlGallery::OnCalcDynamicSize(DWORD)
{
    // The selection is dropped without a notification or a change to the preview state.
    m_selectedItem = -1;
    m_hideSelection = FALSE;
    m_pressedItem = FALSE;
}

// ---- mouse buttons and execution ----

void CUTKControlGallery::OnClick(BOOL keyboard, CPoint pt)
{
    if (IsReduced()) {
        CUTKControlPopup::OnClick(keyboard, pt);
        return;
    }
    // While the bars are being customised a click takes hold of the control itself: open popups
    // are closed, the bar's selection is cleared and a drag begins. No item is pressed.
    if (m_parent != nullptr && m_parent->IsCustomizeMode()) {
        if (IUTKControlBarsSite* bars = GetBarsSite()) {
            bars->ClosePopups();
        }
        m_parent->SetSelected(-1, utkSelectMouse);
        CustomizeStartDrag(pt);
        return;
    }
    // Keyboard clicks are not used here; Enter reaches the items through OnHookKeyDown.
    if (!GetEnabled() || keyboard || m_parent == nullptr) {
        return;
    }
    m_parent->SetPopuped(-1);
    m_parent->SetSelected(m_index, utkSelectMouse);
    // Brings the selection to the clicked point first, because a click may arrive without a
    // preceding move. The press below acts on m_selectedItem and not on the point.
    OnMouseMove(pt);
    const int part = m_showScrollBar ? HitScrollBar(pt) : UTK_HTNONE;
    if (part == UTK_HTSCROLLPOPUP) {
        m_parent->SetPopuped(m_index, FALSE);
    } else if (part != UTK_HTNONE) {
        TrackScrollBar(m_parent->GetSiteWnd(), pt, &m_spi, (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    } else if (m_selectedItem != -1 && !m_keyboardSelection) {
        // Only remembered here; the command runs when the button is released. A keyboard selection
        // that survived a click beside the items is excluded by the condition above.
        m_pressedItem = TRUE;
        m_pressPoint = pt;
        RedrawItems(m_selectedItem, -1);
    }
}

void CUTKControlGallery::OnLButtonUp(CPoint point)
{
    if (IsReduced()) {
        CUTKControlPopup::OnLButtonUp(point);
        return;
    }
    // In a popup a release over a selected item is enough, even if the button was pressed
    // elsewhere, as when the user presses on the opener and drags into the popup.
    const BOOL popupSelection = m_parent != nullptr && m_parent->GetPosition() == utkBarPopup &&
                                m_selectedItem != -1 && !m_hideSelection;
    if (m_pressedItem || popupSelection) {
        // Reset before the command runs, so that the item is not left marked as pressed while the
        // command is at work.
        m_pressedItem = FALSE;
        Redraw();
        OnExecute();
    }
}

void CUTKControlGallery::OnExecute()
{
    // A commit takes the place of the end notification. With the flag cleared, a later
    // HideSelection or SetPopuped does not send an end that would follow the commit.
    if (m_previewStarted) {
        NotifySite(utkGalleryPreviewCommit);
        m_previewStarted = FALSE;
    }
    CUTKControlPopup::OnExecute();
}

BOOL CUTKControlGallery::SetPopuped(BOOL popuped)
{
    // Opening or closing the popup ends this gallery's preview first, so that it does not overlap
    // with one in the popup.
    if (m_previewStarted) {
        m_previewStarted = FALSE;
        NotifySite(utkGalleryPreviewEnd);
    }
    return CUTKControlPopup::SetPopuped(popuped);
}

// ---- keyboard ----

BOOL CUTKControlGallery::OnHookKeyDown(UINT key, LPARAM)
{
    if (!IsFocused()) {
        return FALSE;
    }
    // The gallery is selected as a whole on a command bar, so only the keys that open its popup
    // are of use; arrows are left to the bar.
    if (m_selectedItem == -1 && m_commandBar != nullptr) {
        if ((key == VK_RETURN || key == VK_SPACE) && m_parent != nullptr) {
            m_parent->SetPopuped(m_index, TRUE);
            return TRUE;
        }
        return FALSE;
    }
    HWND bar = BarWindowOf(this);
    // In a mirrored window the items run from right to left, so the arrows are swapped here and
    // the navigation code can work with one direction.
    if (bar != nullptr && (::GetWindowLongW(bar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) {
        if (key == VK_LEFT) {
            key = VK_RIGHT;
        } else if (key == VK_RIGHT) {
            key = VK_LEFT;
        }
    }
    if (key == VK_RETURN) {
        OnExecute();
        return FALSE;
    }
    EnsureLayout();
    CUTKControlGalleryItems* items = GetItems();
    // Navigation works on the measured snapshot and its positions alone, which is why EnsureLayout
    // comes first.
    CUTKControlGalleryLayout::NavInput in;
    in.items = &m_metrics;
    in.positions = &m_positions;
    in.itemsArea = GetItemsRect();
    in.itemWidth = items != nullptr ? items->GetItemSize().cx : 0;
    in.selected = m_selectedItem;
    in.shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    int index = -1;
    const int result = CUTKControlGalleryLayout::Navigate(in, key, &index);
    if (result == CUTKControlGalleryLayout::navMoved) {
        SetSelectedItem(index);
        return TRUE;
    }
    // The key leads past the first or last item. With other controls in the bar FALSE is returned,
    // so the key is not used up here.
    if (result == CUTKControlGalleryLayout::navAskPrev ||
        result == CUTKControlGalleryLayout::navAskNext) {
        const BOOL down = result == CUTKControlGalleryLayout::navAskNext;
        CUTKControls* controls = m_parent != nullptr ? m_parent->GetControls() : nullptr;
        if (controls != nullptr && controls->GetNext(m_index, down ? 1 : -1) == m_index) {
            // Alone in the bar: wrap round inside the gallery.
            SetSelectedItem(down ? CUTKControlGalleryLayout::FirstItem(m_metrics)
                                 : CUTKControlGalleryLayout::LastItem(m_metrics));
            return TRUE;
        }
    }
    return FALSE;
}

// ---- customisation and tooltips ----

BOOL CUTKControlGallery::IsCustomizeResizeAllow() const
{
    return IsReduced() ? FALSE : m_resizable;
}

// The smallest usable width is one item, counted as at least 16, plus the margins: items 10 wide
// with margins of 17 give 33. Returns 0 where no minimum applies.
int CUTKControlGallery::GetCustomizeMinWidth() const
{
    CUTKControlGalleryItems* items = GetItems();
    if (IsReduced() || m_parent == nullptr || items == nullptr) {
        return 0;
    }
    {
        // A gallery in a popup opened by another gallery takes that gallery's width as its
        // minimum, so the popup is not narrower than its opener.
        CUTKControl* opener = m_parent->GetControlPopup();
        if (opener != nullptr && opener != this && opener->GetType() == utkControlGallery) {
            return opener->GetRect().Width();
        }
    }
    CRect margins;
    GetItemsMargins(&margins);
    return std::max<int>(items->GetItemSize().cx, 16) + margins.left + margins.right;
}

int CUTKControlGallery::GetCustomizeMinHeight() const
{
    CUTKControlGalleryItems* items = GetItems();
    if (m_parent == nullptr || items == nullptr) {
        return 0;
    }
    CRect margins;
    GetItemsMargins(&margins);
    // The floor of 32 applies to the sum with the margins, unlike the width, where the floor
    // covers the item alone: 24 + 2 = 26 becomes 32.
    return std::max<int>(items->GetItemSize().cy + margins.top + margins.bottom, 32);
}

// Leaves an empty rectangle one pixel left of the top left corner: (50, 10, 200, 70) becomes (49,
// 10, 49, 10).
void CUTKControlGallery::AdjustExcludeRect(CRect& rc, BOOL vertical)
{
    if (IsReduced()) {
        CUTKControlPopup::AdjustExcludeRect(rc, vertical);
        return;
    }
    // The popup may cover the gallery itself.
    rc.SetRect(rc.left - 1, rc.top, rc.left - 1, rc.top);
}

// Returns -1 when the gallery shows no items of its own, 0 when the point is on no item, and
// otherwise the item's image id. pTI may be null when just the id is wanted.
INT_PTR CUTKControlGallery::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CUTKControlGalleryItems* items = GetItems();
    if (IsReduced() || items == nullptr) {
        return -1;
    }
    CRect rc;
    const int hit = HitTestItem(point, &rc);
    CUTKControlGalleryItem* item = items->GetItem(hit);
    if (item == nullptr) {
        return 0;
    }
    const int id = item->GetImageID();
    if (pTI != nullptr) {
        const CString tip = item->GetToolTip();
        const CString description = item->GetDescription();
        CUTKToolTipContext::FillToolInfoEx(pTI, BarWindowOf(this), rc, id, tip.GetString(),
                                           tip.GetString(), description.GetString(),
                                           items->GetImageManager());
    }
    return id;
}

// ---- saved state and copies ----

void CUTKControlGallery::DoPropExchange(CUTKPropExchange* px)
{
    // The base fields come first; the order must be the same for saving and loading.
    CUTKControlPopup::DoPropExchange(px);
    if (px == nullptr) {
        return;
    }
    ExchangeBoolProp(px, L"ShowLabels", m_showLabels, TRUE);
    // The default differs from a new gallery's: saved with borders, nothing is written.
    ExchangeBoolProp(px, L"ShowBorders", m_showBorders, TRUE);
    ExchangeBoolProp(px, L"ShowScrollBar", m_showScrollBar, TRUE);
    ExchangeRectProp(px, L"GalleryMargin", m_galleryMargin, CRect(0, 0, 0, 0));
    // Older schemas have no such entry, so the current value is kept for them.
    if (px->m_nSchema > 23) {
        int resizable = m_resizable;
        ExchangeIntPropDefault(px, L"Resizable", resizable, 0);
        m_resizable = resizable;
    }
    // Loading writes the fields directly and not through the setters, so the layout has to be
    // marked stale here.
    if (px->IsLoading()) {
        m_layoutValid = FALSE;
    }
}

// Copies the appearance settings; the checked item, the selection and the scroll position are not
// taken over here. A source of another class contributes just what the base copies.
void CUTKControlGallery::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControlPopup::Copy(source, recursive);
    auto* gallery = dynamic_cast<CUTKControlGallery*>(source);
    if (gallery == nullptr || gallery == this) {
        return;
    }
    m_showLabels = gallery->m_showLabels;
    m_showBorders = gallery->m_showBorders;
    m_showScrollBar = gallery->m_showScrollBar;
    m_galleryMargin = gallery->m_galleryMargin;
    m_resizable = gallery->m_resizable;
    m_layoutValid = FALSE;
}

// The new control belongs to the caller.
CUTKControl* CUTKControlGallery::Clone(BOOL recursive)
{
    auto* clone = new CUTKControlGallery();
    clone->Copy(this, recursive);
    return clone;
}

// ---- accessibility ----

int CUTKControlGallery::ItemFromChild(const VARIANT& varChild) const
{
    // Turns a child id into an index: 3 becomes 2, the control itself gives -1, and an id that
    // names no item gives -2. Callers must keep the two negative results apart, as -1 goes to the
    // base class and -2 is an error.
    const long child = GetChildIndex(&varChild);
    if (child == CHILDID_SELF) {
        return -1;
    }
    // Only ids of existing items; anything else names nothing.
    if (child < 1 || child > GetItemCount()) {
        return -2;
    }
    return static_cast<int>(child - 1);
}

HRESULT CUTKControlGallery::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr) {
        return E_POINTER;
    }
    *pcountChildren = GetItemCount();
    return S_OK;
}

// The control itself is refused like an unknown id, since its result of -1 is not an item index.
HRESULT CUTKControlGallery::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr) {
        return E_POINTER;
    }
    *ppdispChild = nullptr;
    // Items are simple elements without objects of their own.
    return ItemFromChild(varChild) >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT CUTKControlGallery::get_accName(VARIANT varChild, BSTR* pszName)
{
    const int index = ItemFromChild(varChild);
    if (index == -1) {
        return CUTKControlPopup::get_accName(varChild, pszName);
    }
    if (index < 0) {
        return E_INVALIDARG;
    }
    CUTKControlGalleryItem* item = GetItem(index);
    CString name = item->GetCaption();
    // The ampersand marks the access key and is not to be read aloud. Items without a caption,
    // such as plain pictures, are named by their tooltip.
    name.Remove(L'&');
    if (name.IsEmpty()) {
        name = item->GetToolTip();
    }
    return AnswerText(name, pszName);
}

HRESULT CUTKControlGallery::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr) {
        return E_POINTER;
    }
    const int index = ItemFromChild(varChild);
    // Unlike most of the methods here, the control itself is answered below as well, as the list
    // that contains the items.
    if (index < -1) {
        return E_INVALIDARG;
    }
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    pvarRole->lVal = index == -1 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CUTKControlGallery::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    const int index = ItemFromChild(varChild);
    if (index == -1) {
        return CUTKControlPopup::get_accState(varChild, pvarState);
    }
    if (pvarState == nullptr) {
        return E_POINTER;
    }
    if (index < 0) {
        return E_INVALIDARG;
    }
    // For items the selection under the mouse or keyboard is reported as focus, while the selected
    // state stands for the checked item. Both can be set on different items at once.
    long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (index == m_selectedItem) {
        state |= STATE_SYSTEM_FOCUSED;
    }
    if (IsItemChecked(GetItem(index))) {
        state |= STATE_SYSTEM_SELECTED;
    }
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    pvarState->lVal = state;
    return S_OK;
}

HRESULT CUTKControlGallery::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    const int index = ItemFromChild(varChild);
    if (index == -1) {
        return CUTKControlPopup::get_accDefaultAction(varChild, pszDefaultAction);
    }
    if (index < 0) {
        return E_INVALIDARG;
    }
    return AnswerText(CString(L"Click"), pszDefaultAction);
}

HRESULT CUTKControlGallery::accSelect(long flagsSelect, VARIANT varChild)
{
    const int index = ItemFromChild(varChild);
    if (index == -1) {
        return CUTKControlPopup::accSelect(flagsSelect, varChild);
    }
    if (index < 0) {
        return E_INVALIDARG;
    }
    SetSelectedItem(index);
    return S_OK;
}

HRESULT CUTKControlGallery::accDoDefaultAction(VARIANT varChild)
{
    const int index = ItemFromChild(varChild);
    if (index == -1) {
        return CUTKControlPopup::accDoDefaultAction(varChild);
    }
    if (index < 0) {
        return E_INVALIDARG;
    }
    SetSelectedItem(index);
    return S_OK;
}

HRESULT CUTKControlGallery::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                        VARIANT varChild)
{
    const int index = ItemFromChild(varChild);
    if (index == -1) {
        return CUTKControlPopup::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    }
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr) {
        return E_POINTER;
    }
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (index < 0) {
        return E_INVALIDARG;
    }
    HWND bar = BarWindowOf(this);
    // Without a window there are no screen coordinates; the caller gets the zeros set above and
    // success.
    if (bar == nullptr) {
        return S_OK;
    }
    EnsureLayout();
    CRect rc = GetItemDrawRect(index);
    const CRect area = GetItemsRect();
    // Reports just the visible part, so an item scrolled out of view has no width and height.
    // Mapping both corners in one call lets Windows treat them as a rectangle, which matters for
    // mirrored windows.
    rc.IntersectRect(&rc, &area);
    ::MapWindowPoints(bar, HWND_DESKTOP, reinterpret_cast<POINT*>(&rc), 2);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CUTKControlGallery::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    // The base first decides whether the point belongs to the control; its answer stands unless an
    // item is found under the point.
    const HRESULT hr = CUTKControlPopup::accHitTest(xLeft, yTop, pvarChild);
    HWND bar = BarWindowOf(this);
    if (hr != S_OK || bar == nullptr) {
        return hr;
    }
    // The point arrives in screen coordinates, while item rectangles are relative to the bar's
    // client area.
    POINT client{xLeft, yTop};
    ::ScreenToClient(bar, &client);
    const int hit = HitTestItem(CPoint(client));
    if (hit >= 0) {
        pvarChild->vt = VT_I4;
        // Hit index 0 is reported as child 1, matching ItemFromChild.
        pvarChild->lVal = hit + 1;
    }
    return S_OK;
}
