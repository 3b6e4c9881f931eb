// The drag context's loop, target search, preview and drop. The sticker windows and their
// update live beside it in CUTKDockingPaneSticker.cpp; the geometry is DragTargetSearch's.
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"

#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/MultiMonitorApi.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneClientContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneSidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSticker.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/dockingpane/DragTargetSearch.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <set>

namespace {

constexpr int kOutline = 4;      // thickness of the XOR outline
constexpr int kTabBand = 20;     // height of the tab band of an attach preview
constexpr int kTabIndent = 5;    // the preview tab starts this far right of the left edge
constexpr int kTabWidth = 50;
// Out of 255, so the preview covers about 39 percent and what lies below shows through.
constexpr BYTE kPreviewAlpha = 100;

CRect WorkAreaOf(const CRect& rect)
{
    RECT area = {};
    GetMultiMonitorApi()->GetWorkAreaFromRect(&area, rect);
    return CRect(area);
}

CRect WorkAreaAt(CPoint point)
{
    RECT area = {};
    GetMultiMonitorApi()->GetWorkAreaFromPoint(&area, point);
    return CRect(area);
}

// TRUE when window a lies above window b in the z-order of their top-level windows.
BOOL IsAbove(HWND a, HWND b)
{
    // Child windows are not in the same z-order list as other frames, so the comparison is made
    // between their top-level windows. Two windows of one frame, or a null one, give FALSE:
    // neither counts as above the other.
    a = ::GetAncestor(a, GA_ROOT);
    b = ::GetAncestor(b, GA_ROOT);
    if (a == b || a == nullptr || b == nullptr) {
        return FALSE;
    }
    // GW_HWNDNEXT steps downwards, so meeting b on the way from a proves that a is higher.
    for (HWND next = ::GetWindow(a, GW_HWNDNEXT); next != nullptr;
         next = ::GetWindow(next, GW_HWNDNEXT)) {
        if (next == b) {
            return TRUE;
        }
    }
    return FALSE;
}

// Adds the ring to what target already holds, so several rings can be gathered in one region.
void AddRing(HRGN target, const CRect& rect)
{
    if (rect.IsRectEmpty()) {
        return;
    }
    HRGN outer = ::CreateRectRgnIndirect(rect);
    CRect inner = rect;
    inner.DeflateRect(kOutline, kOutline);
    // A rectangle of 8 pixels or less in either direction has no inside left after the deflation.
    // The hole is then empty and the whole rectangle is filled.
    HRGN hole = ::CreateRectRgnIndirect(inner.IsRectEmpty() ? CRect(0, 0, 0, 0) : inner);
    ::CombineRgn(outer, outer, hole, RGN_DIFF);
    ::CombineRgn(target, target, outer, RGN_OR);
    ::DeleteObject(hole);
    ::DeleteObject(outer);
}

// The outline of a preview: the 4-pixel ring inside the rectangle or, to attach, the ring of
// the body above a tab band joined with the ring of a tab below it, open where they meet.
HRGN CreateOutlineRegion(const CRect& rect, BOOL attach)
{
    // The caller owns the returned region and has to delete it. An empty rectangle gives an empty
    // region rather than null, so DrawOutline can combine it without a special case.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    if (rect.IsRectEmpty()) {
        return region;
    }
    if (!attach) {
        AddRing(region, rect);
        return region;
    }
    // For a rectangle from (0, 0) to (100, 60) the band is 20, the body ends at 40, and the tab
    // runs from (5, 36) to (55, 60). The tab starts one outline thickness above the body's end, so
    // that the two rings overlap there.
    const int band = std::min(kTabBand, rect.Height() / 2);
    CRect body = rect;
    body.bottom -= band;
    CRect tab(rect.left + kTabIndent, body.bottom - kOutline,
              rect.Width() <= kTabIndent + kTabWidth ? rect.right
                                                       : rect.left + kTabIndent + kTabWidth,
              rect.bottom);
    AddRing(region, body);
    AddRing(region, tab);
    CRect joint;
    if (joint.IntersectRect(body, tab)) {
        // In the example above the overlap is 5 to 55 across and 36 to 40 down. Cutting out 9 to
        // 51 opens the passage and leaves the tab's 4-pixel side walls standing.
        joint.DeflateRect(kOutline, 0);
        if (!joint.IsRectEmpty()) {
            HRGN open = ::CreateRectRgnIndirect(joint);
            ::CombineRgn(region, region, open, RGN_DIFF);
            ::DeleteObject(open);
        }
    }
    return region;
}

// A container's window rectangle on the screen.
CRect ScreenRectOf(CUTKDockingPaneTabbedContainer* container)
{
    // Without a window the rectangle stays empty and so contains no point.
    CRect rect(0, 0, 0, 0);
    if (container->m_hWnd != nullptr) {
        ::GetWindowRect(container->m_hWnd, &rect);
    }
    return rect;
}

}  // namespace

// ---- the translucent preview window -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CUTKDockingPaneContextAlphaWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CUTKDockingPaneContextAlphaWnd::CreateAlpha(
    CWnd* parent, const CRect& rect, BOOL(WINAPI* setLayered)(HWND, COLORREF, BYTE, DWORD))
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // The window is created hidden. UpdatePreview shows it once its opacity has been set, so it
    // never flashes up solid.
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP, rect,
                  parent, 0)) {
        return FALSE;
    }
    if (setLayered != nullptr) {
        setLayered(m_hWnd, 0, kPreviewAlpha, LWA_ALPHA);
    }
    return TRUE;
}

BOOL CUTKDockingPaneContextAlphaWnd::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    // OnPaint fills the whole client area, so erasing first would just add flicker.
    return TRUE;
}

void CUTKDockingPaneContextAlphaWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_HIGHLIGHT));
}

// ---- the desktop lock ---------------------------------------------------------------------------

void CUTKDockingPaneContext::DesktopDc::Acquire()
{
    // Gives back an earlier device context and lock first, so a repeated call does not leak them.
    Release();
    HWND desktop = ::GetDesktopWindow();
    // While the desktop is locked, other windows cannot paint over the inverted outline, which
    // would spoil its removal. The lock can be refused, as the system grants one at a time, and
    // the result decides both the flag below and the later unlock.
    m_bLocked = ::LockWindowUpdate(desktop);
    // DCX_LOCKWINDOWUPDATE lets this context draw in spite of the lock.
    m_dc = ::GetDCEx(desktop, nullptr,
                     DCX_WINDOW | DCX_CACHE | (m_bLocked ? DCX_LOCKWINDOWUPDATE : 0));
}

void CUTKDockingPaneContext::DesktopDc::Release()
{
    // The context goes back before the lock is lifted, the reverse of Acquire.
    if (m_dc != nullptr) {
        ::ReleaseDC(::GetDesktopWindow(), m_dc);
        m_dc = nullptr;
    }
    if (m_bLocked) {
        ::LockWindowUpdate(nullptr);
        m_bLocked = FALSE;
    }
}

// ---- construction -------------------------------------------------------------------------------

CUTKDockingPaneContext::CUTKDockingPaneContext(CUTKDockingPaneManager* manager)
    : m_pManager(manager)
{
    // The function is looked up at run time. If it is not found the pointer is null, and StartDrag
    // falls back to the inverted outline.
    if (HMODULE user32 = ::GetModuleHandleW(L"USER32")) {
        m_pfnSetLayeredWindowAttributes =
            reinterpret_cast<BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD)>(
                reinterpret_cast<void*>(::GetProcAddress(user32, "SetLayeredWindowAttributes")));
    }
}

CUTKDockingPaneContext::~CUTKDockingPaneContext()
{
    DestroyAlphaWindows();
    DestroyStickers();
    m_desktop.Release();
}

CWnd* CUTKDockingPaneContext::GetSite() const
{
    return m_pManager != nullptr ? m_pManager->GetSite() : nullptr;
}

// ---- starting -----------------------------------------------------------------------------------

void CUTKDockingPaneContext::Drag(CUTKDockingPaneBase* object, CPoint point)
{
    if (object == nullptr || m_pManager == nullptr) {
        return;
    }
    // The drag starts from the object's present rectangle; the code below changes its size alone,
    // so that the preview shows the size the object would have when floating. The top-left corner
    // stays.
    CRect rect = object->GetWindowRect();
    CUTKDockingPane* pane = nullptr;
    if (object->GetType() == dockingPaneTypePane) {
        pane = static_cast<CUTKDockingPane*>(object);
    } else if (object->GetType() == dockingPaneTypeTabbedContainer) {
        pane = static_cast<CUTKDockingPaneTabbedContainer*>(object)->GetSelected();
    }
    if (pane != nullptr && !pane->IsFloating()) {
        CUTKDockingPaneBase* holder = m_pManager->GetPaneHolder(pane, TRUE);
        HWND frame = holder != nullptr && holder->GetPaneHwnd() != nullptr
                         ? ::GetAncestor(holder->GetPaneHwnd(), GA_ROOT)
                         : nullptr;
        if (holder == nullptr) {
            // A pane that never floated previews at its docking size (a size never set keeps
            // the docked one).
            if (pane->m_szDocking.cx > 0) {
                // A docked rectangle of 300 by 400 with a docking size of 200 by 0 previews at 200
                // by 400.
                rect.right = rect.left + pane->m_szDocking.cx;
            }
            if (pane->m_szDocking.cy > 0) {
                rect.bottom = rect.top + pane->m_szDocking.cy;
            }
        } else if (frame != nullptr) {
            CRect frameRect;
            ::GetWindowRect(frame, &frameRect);
            // A pane with a holder previews at the size of that holder's top-level frame.
            rect.right = rect.left + frameRect.Width();
            rect.bottom = rect.top + frameRect.Height();
        }
    }
    StartDrag(object, point, rect);
}

// Runs the whole drag before returning: sets up the state, loops in Track, which also carries out
// the drop, and cleans up. A call made while a drag is running is ignored through m_bTracking.
void CUTKDockingPaneContext::StartDrag(CUTKDockingPaneBase* object, CPoint point, CRect rect)
{
    CWnd* site = GetSite();
    if (object == nullptr || site == nullptr || site->m_hWnd == nullptr || m_bTracking) {
        return;
    }
    // The point (-1, -1) stands for a start from the keyboard. A real starting point is then
    // derived from the rectangle and the cursor is moved there.
    m_bKeyboard = point == CPoint(-1, -1);
    if (m_bKeyboard) {
        point = DragTargetSearch::KeyboardStartPoint(rect);
        ::SetCursorPos(point.x, point.y);
    }
    m_ptLast = point;
    m_ptPress = point;
    m_bStarted = FALSE;
    // Both rectangles start equal and then part. m_rcMoving follows the pointer exactly, while
    // m_rcFloating is the one kept on screen and snapped.
    m_rcFloating = m_rcMoving = DragTargetSearch::PlaceAroundPoint(rect, point);
    m_pDragged = object;
    m_pTarget = nullptr;
    m_rcTarget.SetRectEmpty();
    m_nDirection = -1;
    m_bAttach = FALSE;
    m_bSideDrop = FALSE;
    m_bAlphaAttachShown = FALSE;
    m_bCanFloat = TRUE;
    m_bCanDock = TRUE;
    m_bAlphaMode = m_pManager->m_bAlphaDockingContext && m_pfnSetLayeredWindowAttributes != nullptr;
    // Stickers need the layered preview, so without alpha mode they stay off whatever the
    // manager's option says.
    m_bStickerMode = m_pManager->m_bShowDockingContextStickers && m_bAlphaMode;
    // One pane that may not float or dock decides for the whole dragged object. A nonzero answer
    // from NotifyAction is a veto; a pane with the no-float option is not asked at all.
    for (CUTKDockingPane* pane : CollectDraggedPanes()) {
        if ((pane->GetOptions() & PaneOptNoFloat) ||
            m_pManager->NotifyAction(actionFloating, pane, m_pTarget)) {
            m_bCanFloat = FALSE;
        }
        if (pane->GetOptions() & PaneOptNoDock) {
            m_bCanDock = FALSE;
        }
    }
    if (m_pManager->m_bShowSizeCursorWhileDragging) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    }
    // Set before InitLoop because that already dispatches paint messages, during which another
    // drag must not begin.
    m_bTracking = TRUE;
    m_bQuit = FALSE;
    InitLoop();
    Track();
    // Track may leave early (another window holds the capture): nothing of the loop stays,
    // and the sticker shapes are kept for one drag only.
    m_bTracking = FALSE;
    DestroyAlphaWindows();
    DestroyStickers();
    m_desktop.Release();
    m_pDragged = nullptr;
}

// Clears what the previous drag left in the preview and sticker state. Without this the first
// DrawOutline would try to remove an outline that is no longer on the screen.
void CUTKDockingPaneContext::InitLoop()
{
    m_rcLastDrawn.SetRectEmpty();
    m_bLastDrawnAttach = FALSE;
    m_pStickerTarget = nullptr;
    m_rcSticker.SetRectEmpty();
    m_pShownStickerTarget = nullptr;
    if (!m_bAlphaMode) {
        // Pending paints have to finish before the desktop is locked: the outline is removed by
        // inverting the same pixels again, which fails if they change in between. A quit request
        // met here sets m_bQuit, and Track then leaves without looping.
        m_bQuit = !DispatchPaint();
        m_desktop.Acquire();
    }
}

// ---- the loop -----------------------------------------------------------------------------------

BOOL CUTKDockingPaneContext::DispatchPaint()
{
    // A filtered peek still hands out a quit request: it goes back for the outer loop.
    WPARAM quitCode = 0;
    if (!DispatchPendingPaints(ModalLoop::kAllPaints, quitCode)) {
        ::PostQuitMessage(static_cast<int>(quitCode));
        return FALSE;
    }
    return TRUE;
}

// Takes the capture and turns messages into moves until the drag ends. A drop needs both an ending
// by button release or Enter and at least one Move before it; other endings only cancel.
void CUTKDockingPaneContext::Track()
{
    CWnd* site = GetSite();
    if (site == nullptr || ::GetCapture() != nullptr) {
        return;
    }
    if (m_bQuit) {
        return;
    }
    site->SetCapture();
    const HWND capture = site->m_hWnd;
    BOOL dropped = FALSE;
    ModalLoop loop;
    loop.capture = capture;
    loop.paintsPerTurn = ModalLoop::kAllPaints;
    loop.translate = true;
    loop.releaseCapture = false;  // CancelLoop gives it up
    loop.onTurn = [this] {
        if (m_pfnLoopHook != nullptr) {
            m_pfnLoopHook(this, m_pLoopHookData);
        }
        return true;
    };
    loop.onMessage = [&](MSG& msg) {
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: {
            const BOOL down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
            const UINT key = static_cast<UINT>(msg.wParam);
            if (key == VK_ESCAPE) {
                // Escape ends the loop with dropped still FALSE. Its key-up message is merely
                // swallowed.
                return down ? LoopMessage::end : LoopMessage::handled;
            }
            if (key == VK_CONTROL) {
                // Move reads the Ctrl state, so pressing or releasing the key recomputes the
                // target at the same point. It also counts as a start, so a release after it drops
                // even when the mouse never left the press point.
                Move(m_ptLast);
                m_bStarted = TRUE;
            } else if (m_bKeyboard && down && key == VK_RETURN) {
                // Enter before an arrow or Ctrl key has been used ends the drag without a drop,
                // since m_bStarted is still FALSE.
                dropped = TRUE;
                return LoopMessage::end;
            } else if (m_bKeyboard && down &&
                       (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)) {
                const int step = DragTargetSearch::kKeyStep;
                const int dx = key == VK_LEFT ? -step : key == VK_RIGHT ? step : 0;
                const int dy = key == VK_UP ? -step : key == VK_DOWN ? step : 0;
                // The step starts from the last point and is held against the work area there. The
                // cursor is then put on the result, so that mouse and keyboard go on from the same
                // place.
                const CPoint point =
                    DragTargetSearch::StepPoint(m_ptLast, dx, dy, WorkAreaAt(m_ptLast));
                ::SetCursorPos(point.x, point.y);
                Move(point);
                m_bStarted = TRUE;
            }
            return LoopMessage::handled;
        }
        case WM_MOUSEMOVE: {
            // These macros keep the sign. Under capture the pointer may lie left of or above the
            // client area, where the coordinates are negative.
            CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(capture, &point);
            // Small jitter after the press does not start a drag. Once started the distance no
            // longer matters, so coming back to the press point still moves the preview.
            if (m_bStarted || DragTargetSearch::HasLeftPress(m_ptPress, point)) {
                Move(point);
                m_bStarted = TRUE;
            }
            return LoopMessage::handled;
        }
        case WM_LBUTTONUP:
            dropped = TRUE;
            return LoopMessage::end;
        default:
            return LoopMessage::dispatch;
        }
    };
    (void)loop.Run();
    // Capture, preview and desktop lock have to be gone before Drop, which lays out windows and
    // lets them repaint. Drop works from the target and rectangles that the last Move stored.
    CancelLoop();
    if (dropped && m_bStarted) {
        Drop();
    }
}

void CUTKDockingPaneContext::CancelLoop()
{
    // The capture is released only if the site still holds it; another window may have taken it
    // and ended the loop that way.
    if (CWnd* site = GetSite(); site != nullptr && ::GetCapture() == site->m_hWnd) {
        ::ReleaseCapture();
    }
    if (m_bAlphaMode) {
        DestroyAlphaWindows();
        DestroyStickers();
    } else {
        // Removing the outline needs the desktop context, so this has to come before the release
        // below.
        UpdatePreview(TRUE);
        m_desktop.Release();
    }
    // The map owns its bitmaps, so they are deleted before the entries are dropped.
    for (auto& [id, bitmap] : m_mapStickerBitmaps) {
        delete bitmap;
    }
    m_mapStickerBitmaps.clear();
}

// ---- moving -------------------------------------------------------------------------------------

void CUTKDockingPaneContext::Move(CPoint point)
{
    // Offsets are added to the raw rectangle, never to the snapped one. A snap that pulled the
    // frame 6 pixels aside is therefore forgotten at the next move and does not pile up.
    CRect moving = m_rcMoving;
    moving.OffsetRect(point.x - m_ptLast.x, point.y - m_ptLast.y);
    m_rcMoving = moving;
    CRect meet;
    // When the raw rectangle no longer meets the work area of the monitor the floating one is on,
    // the floating rectangle keeps its last place.
    if (meet.IntersectRect(moving, WorkAreaOf(m_rcFloating))) {
        m_rcFloating = moving;
    }
    m_rcFloating = DragTargetSearch::KeepRectOnScreen(m_rcFloating, WorkAreaOf(m_rcFloating));
    if (m_pManager->m_bSnapEnabled) {
        SnapFloatingRect(m_rcFloating);
    }
    // The result of the previous point is wiped before the search; otherwise a target that the
    // pointer has left could still take the drop.
    m_pTarget = nullptr;
    m_rcTarget.SetRectEmpty();
    m_nDirection = -1;
    m_bAttach = FALSE;
    m_bSideDrop = FALSE;
    m_pStickerTarget = nullptr;
    m_rcSticker.SetRectEmpty();
    // GetKeyState is negative while the key is down, so holding Ctrl skips the search for a
    // docking target.
    if (::GetKeyState(VK_CONTROL) >= 0 && m_bCanDock) {
        FindDropTarget(point);
    }
    // Stored after the offset above has been taken from the old value.
    m_ptLast = point;
    if (m_bStickerMode) {
        UpdateStickers();
        CUTKDockingPaneContextStickerWnd* answered = nullptr;
        UINT accepted = 0;
        // Ends at the first sticker with a part under the pointer, even if that part is then
        // refused.
        for (POSITION pos = m_lstStickers.GetHeadPosition(); pos != nullptr && answered == nullptr;) {
            CUTKDockingPaneContextStickerWnd* sticker = m_lstStickers.GetNext(pos);
            const UINT part = sticker->HitTestSticker(point);
            if (part == 0) {
                continue;
            }
            answered = sticker;
            // A cross sticker acts on the container or client area found under the pointer, the
            // others on the whole docked area.
            CUTKDockingPaneBase* target = (sticker->GetKind() & StickerRegion::kCross)
                                              ? m_pStickerTarget
                                              : m_pManager->GetTopContainer();
            if (part == StickerRegion::kPartCentre) {
                if (target != nullptr && IsAllowed(actionAttaching, target, -1)) {
                    m_pTarget = target;
                    m_bAttach = TRUE;
                    m_rcTarget = target->GetWindowRect();
                    accepted = part;
                } else {
                    // A refused centre also clears an attach target that FindDropTarget had found,
                    // so that the sticker has the last word.
                    m_pTarget = nullptr;
                    m_bAttach = FALSE;
                }
                continue;
            }
            // Directions are 0 left, 1 right, 2 top and 3 bottom, here and in the calls to
            // DockPane and the notices.
            const int direction = part == StickerRegion::kPartLeft    ? 0
                                  : part == StickerRegion::kPartRight ? 1
                                  : part == StickerRegion::kPartTop   ? 2
                                                                      : 3;
            if (target != nullptr && IsAllowed(actionDocking, target, direction)) {
                m_pTarget = target;
                m_nDirection = direction;
                m_bAttach = FALSE;
                m_rcTarget = m_pManager->GetDockingRect(m_pDragged, direction, target);
                accepted = part;
            } else {
                m_pTarget = nullptr;
            }
        }
        // Only the sticker that answered lights its part; the others show none.
        for (POSITION pos = m_lstStickers.GetHeadPosition(); pos != nullptr;) {
            CUTKDockingPaneContextStickerWnd* sticker = m_lstStickers.GetNext(pos);
            sticker->SetHighlighted(sticker == answered ? accepted : 0);
        }
    }
    UpdatePreview(FALSE);
}

// ---- finding the target -------------------------------------------------------------------------

BOOL CUTKDockingPaneContext::IsPartOfDragged(CUTKDockingPaneBase* container) const
{
    // The dragged object cannot be its own target, nor can anything inside it. A container that
    // holds just the dragged pane is ruled out too, as docking beside it would change nothing;
    // with two panes in it, it stays a target for either one.
    return m_pDragged != nullptr &&
           (container == m_pDragged || m_pDragged->ContainPane(container) != nullptr ||
            (m_pDragged->GetType() == dockingPaneTypePane &&
             container->ContainPane(m_pDragged) != nullptr &&
             static_cast<CUTKDockingPaneBaseContainer*>(container)->GetPaneCount() == 1));
}

BOOL CUTKDockingPaneContext::TestEdges(const CRect& rect, CPoint point,
                                       CUTKDockingPaneBase* container, BOOL inside)
{
    // EdgeTest is told whether floating is possible at all. The permission question comes second,
    // so handlers are asked only when an edge has really been hit, and on FALSE the target fields
    // stay as they were.
    const int direction = DragTargetSearch::EdgeTest(rect, point, inside != FALSE, m_bCanFloat != FALSE);
    if (direction == DragTargetSearch::kNone || !IsAllowed(actionDocking, container, direction)) {
        return FALSE;
    }
    m_pTarget = container;
    m_nDirection = direction;
    m_rcTarget = m_pManager->GetDockingRect(m_pDragged, direction, container);
    return TRUE;
}

// Goes from the most specific place to the most general and stops at the first that accepts, so
// the order of the steps decides which target wins. It leaves its result in the target fields, or
// in the sticker fields when stickers are on.
void CUTKDockingPaneContext::FindDropTarget(CPoint point)
{
    CUTKDockingPaneLayout* layout = m_pManager->GetLiveLayout();
    if (layout == nullptr) {
        return;
    }
    // The containers in the order of the pane list, each once.
    std::vector<CUTKDockingPaneTabbedContainer*> containers;
    std::set<CUTKDockingPaneBase*> seen;
    for (POSITION pos = layout->m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPane* pane = layout->m_lstPanes.GetNext(pos).pPane;
        CUTKDockingPaneBase* holder = pane != nullptr ? pane->GetContainer() : nullptr;
        // Tabbed panes share a container, so the set keeps the first mention. The no-dock test
        // comes before the insertion: in a container with panes A (no dock) and B, A is passed
        // over without marking it and B still brings it in.
        if (holder == nullptr || holder->GetType() != dockingPaneTypeTabbedContainer ||
            (pane->GetOptions() & PaneOptNoDock) || !seen.insert(holder).second) {
            continue;
        }
        containers.push_back(static_cast<CUTKDockingPaneTabbedContainer*>(holder));
    }
    // Reads the parent's type, so a container outside a splitter or side panel, such as one
    // without a parent, is no target; neither is a hidden one.
    auto usable = [this](CUTKDockingPaneTabbedContainer* container) {
        CUTKDockingPaneBase* parent = container->GetContainer();
        return parent != nullptr &&
               (parent->GetType() == dockingPaneTypeSplitterContainer ||
                parent->GetType() == dockingPaneTypeSidePanel) &&
               container->m_hWnd != nullptr && ::IsWindowVisible(container->m_hWnd) &&
               !IsPartOfDragged(container);
    };

    // 1. The topmost floating container under the point shuts out everything else.
    CUTKDockingPaneTabbedContainer* floating = nullptr;
    for (CUTKDockingPaneTabbedContainer* container : containers) {
        CUTKDockingPane* selected = container->GetSelected();
        if (!usable(container) ||
            container->GetContainer()->GetType() != dockingPaneTypeSplitterContainer ||
            selected == nullptr || !selected->IsFloating() ||
            !ScreenRectOf(container).PtInRect(point)) {
            continue;
        }
        // Frames can overlap, so of two that contain the point the higher one is taken.
        if (floating == nullptr || IsAbove(container->m_hWnd, floating->m_hWnd)) {
            floating = container;
        }
    }

    // 2. Each container: its caption or tab band attaches, else its edges dock.
    for (CUTKDockingPaneTabbedContainer* container : containers) {
        if ((floating != nullptr && container != floating) || !usable(container)) {
            continue;
        }
        const CRect rect = ScreenRectOf(container);
        // The band is tested before the edges because the two areas overlap at the container's
        // rim. A vetoed attach falls through to the edge test.
        if (container->IsPointInDockingBand(rect, point) &&
            IsAllowed(actionAttaching, container, -1)) {
            m_pTarget = container;
            m_bAttach = TRUE;
            m_rcTarget = rect;
            return;
        }
        // A container in a side panel can be attached to, but nothing docks at its edges.
        if (container->GetContainer()->GetType() == dockingPaneTypeSidePanel) {
            continue;
        }
        // With stickers the container is only remembered for the cross, and the loop goes on,
        // since the band of a later container may still attach. IsAbove is FALSE within one frame,
        // so there the first container found stays.
        if (m_bStickerMode) {
            if (rect.PtInRect(point) &&
                (m_pStickerTarget == nullptr ||
                 IsAbove(container->m_hWnd, m_pStickerTarget->GetPaneHwnd()))) {
                m_pStickerTarget = container;
                m_rcSticker = rect;
            }
        } else if (TestEdges(rect, point, container, TRUE)) {
            return;
        }
    }

    // 3. Over a floating frame nothing of the main frame is offered.
    if (floating != nullptr) {
        return;
    }

    CUTKDockingPaneBase* client = m_pManager->GetClientContainer();
    CUTKDockingPaneBase* top = m_pManager->GetTopContainer();
    const CRect clientRect = client != nullptr ? client->GetWindowRect() : CRect(0, 0, 0, 0);
    const CRect topRect = top != nullptr ? top->GetWindowRect() : CRect(0, 0, 0, 0);
    // 4. With side panels on, a rectangle brought near an edge of the client area lies there.
    if (m_pManager->m_bSidePanelEnabled && client != nullptr) {
        CRect side;
        // This tests the floating rectangle and not the pointer. Being ahead of the sticker step,
        // it applies with stickers on as well.
        const int edge = CUTKDockingPaneSidePanel::FindDrop(m_pManager, m_rcFloating, &side);
        if (edge >= 0 && IsAllowed(actionDocking, client, edge)) {
            m_bSideDrop = TRUE;
            m_pTarget = client;
            m_nDirection = edge;
            m_rcTarget = side;
            return;
        }
    }
    // 5. Stickers: the client area, else the whole docked area without a container.
    if (m_bStickerMode) {
        if (m_pStickerTarget == nullptr && m_rcSticker.IsRectEmpty()) {
            if (client != nullptr && clientRect.PtInRect(point)) {
                m_pStickerTarget = client;
                m_rcSticker = clientRect;
            } else if (topRect.PtInRect(point)) {
                // No sticker target is set here, so Move would refuse the parts of a cross; the
                // docked area is reached through the outer stickers.
                m_rcSticker = topRect;
            }
        }
        return;
    }
    // 6. The client's edges from inside, then the frame's outer edges.
    if (client != nullptr && TestEdges(clientRect, point, client, TRUE)) {
        return;
    }
    if (top != nullptr) {
        // The last resort, so its answer is not needed: without a hit the target stays null and
        // the object floats.
        TestEdges(topRect, point, top, FALSE);
    }
}

// ---- permissions and notices --------------------------------------------------------------------

std::vector<CUTKDockingPane*> CUTKDockingPaneContext::CollectDraggedPanes() const
{
    std::vector<CUTKDockingPane*> panes;
    if (m_pDragged == nullptr) {
        return panes;
    }
    if (m_pDragged->GetType() == dockingPaneTypePane) {
        panes.push_back(static_cast<CUTKDockingPane*>(m_pDragged));
        return panes;
    }
    // A container is searched for the panes it holds, because options, permissions and notices
    // belong to panes and not to containers.
    CUTKDockingPaneBaseList list(10);
    m_pDragged->CollectPanes(dockingPaneTypePane, &list);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        panes.push_back(static_cast<CUTKDockingPane*>(list.GetNext(pos)));
    }
    return panes;
}

BOOL CUTKDockingPaneContext::IsAllowed(int action, CUTKDockingPaneBase* target,
                                       int direction) const
{
    for (CUTKDockingPane* pane : CollectDraggedPanes()) {
        // The direction travels in the pointer-sized last argument, with -1 for an attach. The
        // first veto ends the questions, so later panes may not be asked; without panes the action
        // is allowed.
        if (m_pManager->NotifyAction(action, pane, target,
                                     reinterpret_cast<void*>(static_cast<INT_PTR>(direction)))) {
            return FALSE;
        }
    }
    return TRUE;
}

void CUTKDockingPaneContext::NotifyPanes(const std::vector<CUTKDockingPane*>& panes, int action,
                                         CUTKDockingPaneBase* target, int direction) const
{
    for (CUTKDockingPane* pane : panes) {
        // These notices come after the fact, so the answer is ignored.
        m_pManager->NotifyAction(action, pane, target,
                                 reinterpret_cast<void*>(static_cast<INT_PTR>(direction)));
    }
}

// ---- the drop -----------------------------------------------------------------------------------

void CUTKDockingPaneContext::Drop()
{
    // Panes, target and direction are copied before the calls that rearrange the layout, so the
    // notices afterwards name what was really dragged.
    const std::vector<CUTKDockingPane*> panes = CollectDraggedPanes();
    CUTKDockingPaneBase* target = m_pTarget;
    const int direction = m_nDirection;
    // A side drop also has a target and a direction, so it must be tested before the ordinary
    // docking branch, which would otherwise take it.
    if (m_bSideDrop && target != nullptr) {
        if (CUTKDockingPaneSidePanel::DropAt(m_pManager, m_pDragged, direction, m_rcTarget) !=
            nullptr) {
            NotifyPanes(panes, actionDocked, target, direction);
        }
    } else if (m_bAttach && target != nullptr) {
        m_pManager->AttachPane(m_pDragged, target);
        m_pManager->RecalcFrameLayout(target, TRUE);
        NotifyPanes(panes, actionAttached, target, direction);
    } else if (target != nullptr && direction >= 0) {
        // The direction is mapped for right-to-left layouts just for docking; the notice carries
        // the direction as seen on the screen.
        m_pManager->DockPane(m_pDragged, m_pManager->MapDirectionRTL(direction), target);
        m_pManager->RecalcFrameLayout(target, TRUE);
        NotifyPanes(panes, actionDocked, target, direction);
    } else if (m_bCanFloat) {
        const CRect rect =
            DragTargetSearch::KeepCaptionOnScreen(m_rcFloating, WorkAreaOf(m_rcFloating));
        if (CUTKDockingPaneMiniWnd* frame = FrameOfDragged(); frame != nullptr) {
            // A floating frame dragged by its caption only moves.
            ::SetWindowPos(frame->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(),
                           rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            NotifyPanes(panes, actionFloated, nullptr, -1);
        } else if (m_pManager->FloatPane(m_pDragged, rect) != nullptr) {
            // Floated is reported only when a frame took the object.
            NotifyPanes(panes, actionFloated, nullptr, -1);
        }
    }
}

// ---- the preview --------------------------------------------------------------------------------

void CUTKDockingPaneContext::DestroyAlphaWindows()
{
    if (m_wndPreview.m_hWnd != nullptr) {
        m_wndPreview.DestroyWindow();
    }
    if (m_wndTabPreview.m_hWnd != nullptr) {
        m_wndTabPreview.DestroyWindow();
    }
    m_bAlphaAttachShown = FALSE;
}

// Moves the outline from its last place to the new one in a single inversion. Inverting the same
// pixels twice restores them, so an empty rectangle simply removes what is shown.
void CUTKDockingPaneContext::DrawOutline(const CRect& rect, BOOL attach)
{
    HDC dc = m_desktop.Get();
    if (dc == nullptr) {
        return;
    }
    HRGN next = CreateOutlineRegion(rect, attach);
    HRGN last = CreateOutlineRegion(m_rcLastDrawn, m_bLastDrawnAttach);
    // What both show stays; the rest flips.
    ::CombineRgn(next, next, last, RGN_XOR);
    CRect box;
    // An unchanged outline gives an empty difference, and nothing is drawn.
    if (::GetRgnBox(next, &box) != NULLREGION) {
        ::SelectClipRgn(dc, next);
        // The halftone brush is shared by the framework, so it is deselected afterwards but not
        // deleted.
        CBrush* halftone = CDC::GetHalftoneBrush();
        HGDIOBJ old = ::SelectObject(dc, halftone != nullptr ? halftone->m_hObject : nullptr);
        ::PatBlt(dc, box.left, box.top, box.Width(), box.Height(), PATINVERT);
        if (old != nullptr) {
            ::SelectObject(dc, old);
        }
        ::SelectClipRgn(dc, nullptr);
    }
    ::DeleteObject(last);
    ::DeleteObject(next);
    // Has to match what is on the screen, as the next call removes exactly this outline.
    m_rcLastDrawn = rect;
    m_bLastDrawnAttach = attach;
}

// Shows the target's rectangle if there is one, else the floating one if the object may float.
// With neither, or with remove set, the rectangle is empty, which takes the preview away.
void CUTKDockingPaneContext::UpdatePreview(BOOL remove)
{
    // When UpdateLiveMove answers TRUE it has dealt with this update, and no preview is drawn.
    if (UpdateLiveMove(remove)) {
        return;
    }
    CRect rect(0, 0, 0, 0);
    if (!remove) {
        if (m_pTarget != nullptr) {
            rect = m_rcTarget;
        } else if (m_bCanFloat) {
            rect = m_rcFloating;
        }
    }
    const BOOL attach = m_bAttach && !rect.IsRectEmpty();
    if (!m_bAlphaMode) {
        DrawOutline(rect, attach);
        return;
    }
    if (rect.IsRectEmpty()) {
        DestroyAlphaWindows();
        return;
    }
    CWnd* site = GetSite();
    if (attach) {
        const int band = std::min(kTabBand, rect.Height() / 2);
        // For a rectangle from (0, 0) to (200, 100) the tab is (5, 80) to (55, 100) and the body
        // keeps a height of 80. At a width of 40 the tab is 35 wide and ends at the right edge.
        // The tab has to be worked out before the band is taken off the body below.
        const CRect tab(rect.left + kTabIndent, rect.bottom - band,
                        rect.left + kTabIndent + std::min(kTabWidth, rect.Width() - kTabIndent),
                        rect.bottom);
        rect.bottom -= band;
        if (m_wndTabPreview.m_hWnd == nullptr) {
            m_wndTabPreview.CreateAlpha(site, tab, m_pfnSetLayeredWindowAttributes);
        }
        if (m_wndTabPreview.m_hWnd != nullptr) {
            m_wndTabPreview.SetWindowPos(nullptr, tab.left, tab.top, tab.Width(), tab.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    } else if (m_wndTabPreview.m_hWnd != nullptr) {
        // Leaving an attach target removes the tab, and the body then covers the full rectangle
        // again.
        m_wndTabPreview.DestroyWindow();
    }
    m_bAlphaAttachShown = attach;
    BOOL created = FALSE;
    if (m_wndPreview.m_hWnd != nullptr) {
        CRect shown;
        m_wndPreview.GetWindowRect(&shown);
        // A window of the right size is just moved; a change of size destroys it and makes a new
        // one.
        if (shown.Size() != rect.Size()) {
            m_wndPreview.DestroyWindow();
        }
    }
    if (m_wndPreview.m_hWnd == nullptr) {
        created = m_wndPreview.CreateAlpha(site, rect, m_pfnSetLayeredWindowAttributes);
    }
    if (m_wndPreview.m_hWnd != nullptr) {
        // Showing without activation leaves the focus where it was during the drag.
        m_wndPreview.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    if (created) {
        // A new preview comes out on top; the stickers stay above it.
        for (POSITION pos = m_lstStickers.GetHeadPosition(); pos != nullptr;) {
            CUTKDockingPaneContextStickerWnd* sticker = m_lstStickers.GetNext(pos);
            ::SetWindowPos(sticker->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

// ---- snapping -----------------------------------------------------------------------------------

CUTKDockingPaneMiniWnd* CUTKDockingPaneContext::FrameOfDragged() const
{
    // Finds a frame only when its whole content, the splitter directly inside it, is being
    // dragged. For a pane or tabbed container the result is null, and Drop then asks the manager
    // to float it.
    if (m_pDragged == nullptr || m_pDragged->GetType() != dockingPaneTypeSplitterContainer) {
        return nullptr;
    }
    CUTKDockingPaneBase* parent = m_pDragged->GetContainer();
    if (parent == nullptr || parent->GetType() != dockingPaneTypeMiniWnd) {
        return nullptr;
    }
    auto* frame = static_cast<CUTKDockingPaneMiniWnd*>(parent);
    return frame->GetSafeHwnd() != nullptr ? frame : nullptr;
}

std::vector<CRect> CUTKDockingPaneContext::OtherFloatingFrames(const CWnd* except) const
{
    std::vector<CRect> rects;
    CUTKDockingPaneLayout* layout = m_pManager->GetLiveLayout();
    if (layout == nullptr) {
        return rects;
    }
    // Hidden frames and those without a window are passed over, so nothing snaps to something the
    // user cannot see. A null exception leaves no frame out.
    for (POSITION pos = layout->m_lstObjects.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* object = layout->m_lstObjects.GetNext(pos);
        if (object->GetType() != dockingPaneTypeMiniWnd) {
            continue;
        }
        auto* frame = static_cast<CUTKDockingPaneMiniWnd*>(object);
        const HWND window = frame->GetSafeHwnd();
        if (window == nullptr || frame == except || !::IsWindowVisible(window)) {
            continue;
        }
        CRect rect;
        ::GetWindowRect(window, &rect);
        rects.push_back(rect);
    }
    return rects;
}

void CUTKDockingPaneContext::SnapFloatingRect(CRect& rect)
{
    const int distance = m_pManager->m_nSnapDistance;
    // Each snap works on the result of the one before, in the order work area, site, other frames,
    // so a later one can shift the rectangle again.
    rect = DragTargetSearch::SnapToWorkArea(rect, WorkAreaOf(rect), distance);
    CWnd* site = GetSite();
    // A child site has no frame of its own to snap to, and the window rectangle of a minimized one
    // does not show where it normally lies.
    if (site != nullptr && site->m_hWnd != nullptr &&
        !(site->GetStyle() & WS_CHILD) && !site->IsIconic()) {
        CRect frame;
        site->GetWindowRect(&frame);
        rect = DragTargetSearch::SnapToWindow(rect, frame, distance);
    }
    // Then to every other floating frame, the dragged one excepted.
    for (const CRect& other : OtherFloatingFrames(FrameOfDragged())) {
        rect = DragTargetSearch::SnapToWindow(rect, other, distance);
    }
}

void CUTKDockingPaneContext::OnSizingFloatingFrame(CWnd* frame, UINT side, LPRECT rect)
{
    if (!m_pManager->m_bSnapEnabled || rect == nullptr) {
        return;
    }
    // The edges are adjusted in a copy, which is written back to the caller's rectangle once at
    // the end. The side being dragged is passed along so that the snap knows which edge to adjust.
    CRect sized(*rect);
    CWnd* site = GetSite();
    if (site != nullptr && site != frame && site->m_hWnd != nullptr &&
        !(site->GetStyle() & WS_CHILD) && !site->IsIconic()) {
        CRect other;
        site->GetWindowRect(&other);
        sized = DragTargetSearch::SnapSizingEdge(sized, side, other, m_pManager->m_nSnapDistance);
    }
    // The frame being sized is left out, as it would otherwise snap to its own present border.
    for (const CRect& other : OtherFloatingFrames(frame)) {
        sized = DragTargetSearch::SnapSizingEdge(sized, side, other, m_pManager->m_nSnapDistance);
    }
    *rect = sized;
}

// ---- the manager's context ----------------------------------------------------------------------

void CUTKDockingPaneContextDeleter::operator()(CUTKDockingPaneContext* context) const
{
    // Deleting here, where the class is complete, lets code that holds the smart pointer manage
    // with a forward declaration.
    delete context;
}

CUTKDockingPaneContext* CUTKDockingPaneManager::GetDockingContext()
{
    // The context is made on first use and then kept, so later drags share it. The manager owns it
    // and callers must not delete it.
    if (!m_pDockingContext) {
        m_pDockingContext.reset(new CUTKDockingPaneContext(this));
    }
    return m_pDockingContext.get();
}
