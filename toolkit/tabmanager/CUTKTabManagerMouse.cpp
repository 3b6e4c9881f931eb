// The tab manager's mouse handling: hot tracking and the modal click and reorder loops. The
// loops hold a reference to their tab, so a tab deleted by a message they dispatch stays
// valid until they end, and they never click or select a tab that has left the strip.
#include "toolkit/tabmanager/CUTKTabManager.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"

#include <algorithm>

// Accepts a null item, so callers can pass the old or the new hot tab without checking which of
// them exists. The tab's own rectangle is only the fallback: with an appearance set present, its
// draw rectangle is invalidated instead.
void CUTKTabManager::RedrawItem(const CUTKTabManagerItem* item, BOOL leaving)
{
    if (item == nullptr) {
        return;
    }
    CRect rect = item->m_rcItem;
    CUTKTabPaintManager* paint = GetPaintManager();
    if (paint != nullptr && paint->GetAppearanceSet() != nullptr) {
        rect = paint->GetAppearanceSet()->GetButtonDrawRect(item);
    }
    RedrawControl(&rect, leaving);
}

// TME_LEAVE is a one-shot request: Windows drops it once WM_MOUSELEAVE has been posted. That is
// why PerformMouseMove asks again on each change of hot tab or hot button.
void CUTKTabManager::ArmMouseLeave(HWND window) const
{
    if (window == nullptr) {
        return;
    }
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    track.dwHoverTime = 0;
    ::TrackMouseEvent(&track);
}

void CUTKTabManager::PerformMouseMove(HWND window, CPoint point)
{
    if (!IsTopParentActive(window) || IsMouseLocked()) {
        if (m_pHighlighted != nullptr) {
            // The member is cleared before the redraw, so painting triggered by RedrawItem already
            // finds no hot tab.
            CUTKTabManagerItem* old = m_pHighlighted;
            m_pHighlighted = nullptr;
            RedrawItem(old, TRUE);
        }
        return;
    }
    CUTKTabPaintManager* paint = GetPaintManager();
    if (paint != nullptr && paint->m_bHotTracking) {
        CUTKTabManagerItem* hot = HitTest(point);
        // Nothing is repainted while the mouse stays on one tab. On a change both tabs are
        // redrawn, and either may be null when the mouse enters or leaves the tabs.
        if (hot != m_pHighlighted) {
            CUTKTabManagerItem* old = m_pHighlighted;
            m_pHighlighted = hot;
            RedrawItem(old, TRUE);
            RedrawItem(hot, FALSE);
            ArmMouseLeave(window);
        }
    }
    CUTKTabManagerNavigateButton* button = HitTestNavigateButton(point, FALSE);
    if (button != m_pHighlightedNavigateButton) {
        CUTKTabManagerNavigateButton* old = m_pHighlightedNavigateButton;
        m_pHighlightedNavigateButton = button;
        if (old != nullptr) {
            const CRect rect = old->GetRect();
            RedrawControl(&rect, TRUE);
        }
        if (button != nullptr) {
            const CRect rect = button->GetRect();
            RedrawControl(&rect, FALSE);
        }
        ArmMouseLeave(window);
    }
}

// Returns TRUE when the press was used up. Buttons are tested before tabs, so a close button lying
// on a tab takes the press. With noItemClick set only buttons react, and a refusal by
// OnBeforeItemClick also gives FALSE.
BOOL CUTKTabManager::PerformClick(HWND window, CPoint point, BOOL noItemClick)
{
    if (CUTKTabManagerNavigateButton* button = HitTestNavigateButton(point, FALSE)) {
        button->PerformClick(window, point);
        return TRUE;
    }
    if (noItemClick) {
        return FALSE;
    }
    CUTKTabManagerItem* item = HitTest(point);
    if (item == nullptr || !OnBeforeItemClick(item)) {
        return FALSE;
    }
    CUTKTabPaintManager* paint = GetPaintManager();
    // Reordering comes first: when it is allowed, m_bSelectOnButtonDown has no effect, because
    // ReOrder makes its own OnItemClick call after the drag.
    if (IsAllowReorder()) {
        ReOrder(window, point, item);
    } else if (paint != nullptr && paint->m_bSelectOnButtonDown) {
        OnItemClick(item);
    } else {
        TrackClick(window, point, item);
    }
    return TRUE;
}

// Follows a press on a tab until the capture loop ends, and clicks only if the button is released
// over the same tab. Pressing tab A and releasing over tab B therefore clicks neither.
void CUTKTabManager::TrackClick(HWND window, CPoint point, CUTKTabManagerItem* item)
{
    if (item == nullptr) {
        return;
    }
    const auto hold = UTKHoldRef(item);
    CUTKTabPaintManager* paint = GetPaintManager();
    const BOOL hotTracking = paint != nullptr && paint->m_bHotTracking;
    if (hotTracking) {
        m_pHighlighted = item;
    }
    m_pPressed = item;
    Reposition();
    ::SetCapture(window);

    const CaptureLoopResult loop = RunCaptureLoop(window, [&](POINT at) {
        point = at;
        // Looked up on each call, because a dispatched message may have taken the tab out of the
        // strip; its stale rectangle must then not make it hot again.
        const BOOL inStrip = FindIndex(item) >= 0;
        if (hotTracking) {
            CUTKTabManagerItem* hot = inStrip && item->m_rcItem.PtInRect(point) ? item : nullptr;
            if (hot != m_pHighlighted) {
                m_pHighlighted = hot;
                RedrawItem(item, TRUE);
            }
        }
        return true;
    });
    const BOOL click = loop.end == CaptureLoopEnd::released;
    if (click) {
        point = loop.point;
    }
    loop.RepostQuit();
    // Cleared before the hot state is recomputed and the strip redrawn, so the tab is no longer
    // painted as pressed when OnItemClick runs.
    m_pPressed = nullptr;
    PerformMouseMove(window, point);
    RedrawControl(nullptr, FALSE);
    if (click && FindIndex(item) >= 0 && item->m_rcItem.PtInRect(point)) {
        OnItemClick(item);
    }
}

// Exchanges the dragged tab with the one whose slot holds the point; the tabs between them keep
// their places. With A, B, C in slots 0-50, 50-100 and 100-150, dragging A to x = 120 gives C, B,
// A. Further moves inside that slot do nothing, since j then equals current. The tab passed as
// fixed is never displaced.
void CUTKTabManager::SwapIntoSlot(CUTKTabManagerItem* item, int current,
                                  const std::vector<CRect>& slots, CPoint point,
                                  const CUTKTabManagerItem* fixed)
{
    // Tabs can leave or join during the drag while slots keeps its first size, so the smaller
    // count bounds both arrays.
    const int count = std::min(static_cast<int>(slots.size()), GetItemCount());
    for (int j = 0; j < count; ++j) {
        CUTKTabManagerItem* other = m_arrItems[static_cast<size_t>(j)];
        if (j == current || other == fixed ||
            !slots[static_cast<size_t>(j)].PtInRect(point)) {
            continue;
        }
        std::swap(m_arrItems[static_cast<size_t>(current)], m_arrItems[static_cast<size_t>(j)]);
        OnItemsChanged();
        OnItemsSwapped(item, other);
        return;
    }
}

void CUTKTabManager::ReOrder(HWND window, CPoint point, CUTKTabManagerItem* item)
{
    if (item == nullptr) {
        return;
    }
    const auto hold = UTKHoldRef(item);
    CUTKTabManagerItem* remembered = m_pSelected;
    const auto holdSelected = UTKHoldRef(remembered);
    // Selected for the length of the drag only, by writing the member directly, so OnItemClick has
    // not run yet.
    m_pSelected = item;
    CUTKTabPaintManager* paint = GetPaintManager();
    if (paint != nullptr && paint->m_bHotTracking) {
        m_pHighlighted = item;
    }
    Reposition();

    // The slots stay where the tabs were when the drag began.
    std::vector<CRect> slots;
    slots.reserve(m_arrItems.size());
    for (const CUTKTabManagerItem* each : m_arrItems) {
        slots.push_back(each->m_rcItem);
    }
    const int oldIndex = FindIndex(item);
    ::SetCapture(window);

    const CaptureLoopResult loop = RunCaptureLoop(window, [&](POINT at) {
        point = at;
        // The index must be fetched afresh, as each swap moves the tab and a removal makes it -1.
        const int current = FindIndex(item);
        if (current >= 0) {
            SwapIntoSlot(item, current, slots, point);
        }
        return true;
    });
    if (loop.end == CaptureLoopEnd::released) {
        point = loop.point;
    }
    loop.RepostQuit();
    PerformMouseMove(window, point);
    // Back to the earlier selection, so that the dragged tab is selected the normal way.
    m_pSelected = FindIndex(remembered) >= 0 ? remembered : nullptr;
    const int newIndex = FindIndex(item);
    if (newIndex >= 0) {
        OnItemClick(item);
        // The order is click first, then the reorder notice, and the notice is sent only if the
        // position really changed. Both indexes were taken before OnItemClick, so what that call
        // does to the strip does not alter them.
        if (newIndex != oldIndex) {
            OnItemReordered(item, oldIndex, newIndex);
        }
    }
}
