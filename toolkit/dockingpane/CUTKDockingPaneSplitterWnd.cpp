// The splitter window: painting through the docking paint manager, the resize cursor, the
// drag range, and the outline or live drag that moves space between two neighbours.
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"

#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/SplitterTracker.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/DockingSplitLayout.h"

#include <algorithm>

// Turns a mouse drag on the bar between two docked neighbours into new docking sizes for both. A
// press passes the lock, range and veto checks in OnLButtonDown and then takes one of two ways: an
// outline tracker whose result is applied once, or TrackLive, which applies positions while the
// pointer moves. Both ways go through ApplyBarPosition, which only stores sizes; the manager's
// RecalcFrameLayout must follow before anything moves on screen. The window itself may be adopted
// from the manager's spare windows and given back later, so the object and its handle have
// separate lifetimes.
IMPLEMENT_DYNAMIC(CUTKDockingPaneSplitterWnd, CWnd)

namespace {

constexpr UINT kCursorHorizontalResize = 9970;
constexpr UINT kCursorVerticalResize = 9971;
constexpr int kDefaultSplitterSize = 4;

}  // namespace

BEGIN_MESSAGE_MAP(CUTKDockingPaneSplitterWnd, CWnd)
    // void OnPaint()
    ON_WM_PAINT()
    // LRESULT OnPrintClient(WPARAM hdc, LPARAM flags)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    // BOOL OnEraseBkgnd(CDC*)
    ON_WM_ERASEBKGND()
    // BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message)
    ON_WM_SETCURSOR()
    // void OnLButtonDown(UINT flags, CPoint point)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CUTKDockingPaneSplitterWnd::CUTKDockingPaneSplitterWnd() = default;

// After GiveUpWindow the handle is null, so a window that was handed over outlives this object.
CUTKDockingPaneSplitterWnd::~CUTKDockingPaneSplitterWnd()
{
    if (GetSafeHwnd()) {
        DestroyWindow();
    }
}

// The members are filled before the window exists, so messages arriving during creation already
// find the manager and the orientation. They keep their values even when FALSE is returned for a
// missing parent or a failed creation.
BOOL CUTKDockingPaneSplitterWnd::Create(CUTKDockingPaneManager* manager, CWnd* parent,
                                        CUTKDockingPaneSplitterContainer* container,
                                        CUTKDockingPaneBase* first, CUTKDockingPaneBase* second,
                                        BOOL vertical)
{
    m_pManager = manager;
    m_pContainer = container;
    m_pFirst = first;
    m_pSecond = second;
    m_bVertical = vertical;
    m_hCursor = GetResourceManager()->LoadCursor(vertical ? kCursorVerticalResize
                                                          : kCursorHorizontalResize);
    // The system cursor stands in when the resource does not load. With vertical set the
    // neighbours are stacked and the bar moves up and down, hence the north-south arrow.
    if (!m_hCursor) {
        m_hCursor = ::LoadCursorW(nullptr, vertical ? IDC_SIZENS : IDC_SIZEWE);
    }
    if (!parent || !parent->GetSafeHwnd()) {
        return FALSE;
    }
    if (manager) {
        const CUTKDockingPaneManager::SpareWindow spare =
            manager->TakeSpareWindow(CUTKDockingPaneManager::spareSplitter, parent->GetSafeHwnd());
        // Attach binds the handle to this object but does not bring the window procedure that
        // unhandled messages go on to. That one travels in the spare and has to be restored here.
        if (spare.hwnd && Attach(spare.hwnd)) {
            m_pfnSuper = spare.super;
            return TRUE;
        }
        // A spare that could not be attached has left the manager's keeping, so it is destroyed
        // here before a new window is created in its place.
        if (spare.hwnd) {
            ::DestroyWindow(spare.hwnd);
        }
    }
    RegisterWndClass(nullptr, L"UTKDockingPaneSplitter", 0);
    // Created with an empty rectangle; a layout pass gives the bar its place.
    return CreateEx(0, L"UTKDockingPaneSplitter", L"Splitter",
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    CRect(0, 0, 0, 0), parent, 0);
}

// The super procedure goes along with the handle because the next owner needs both, as the
// adoption in Create shows. Detach leaves m_hWnd null without destroying the window.
CUTKDockingPaneManager::SpareWindow CUTKDockingPaneSplitterWnd::GiveUpWindow()
{
    CUTKDockingPaneManager::SpareWindow spare;
    spare.super = m_pfnSuper;
    m_pfnSuper = nullptr;
    spare.hwnd = Detach();
    return spare;
}

// Zero unless a paint manager exists and shows captions. ApplyBarPosition hands the value to
// BarSizes.
int CUTKDockingPaneSplitterWnd::GetSplitterIndent() const
{
    const CUTKDockingPanePaintManager* paint =
        m_pManager ? m_pManager->GetPaintManager() : nullptr;
    return paint && paint->m_bShowCaption ? paint->m_nCaptionSplitterIndent : 0;
}

// Without a manager the splitters count as unlocked. The cursor and the button press both ask
// here, so they agree.
BOOL CUTKDockingPaneSplitterWnd::SplittersLocked() const
{
    return m_pManager && m_pManager->m_bLockSplitters;
}

// Shared by WM_PAINT and WM_PRINTCLIENT, so a printed copy matches the screen. Without a paint
// manager the bar is a plain fill in the system face colour.
void CUTKDockingPaneSplitterWnd::Draw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CUTKDockingPanePaintManager* paint = m_pManager ? m_pManager->GetPaintManager() : nullptr;
    if (!paint) {
        dc->FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));
        return;
    }
    CWnd* site = m_pManager->GetSite();
    paint->DrawSplitter(dc, client, m_bVertical, m_hWnd, site ? site->GetSafeHwnd() : nullptr);
}

void CUTKDockingPaneSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

LRESULT CUTKDockingPaneSplitterWnd::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    CDC dc;
    dc.m_hDC = dc.m_hAttribDC = reinterpret_cast<HDC>(wParam);
    Draw(&dc);
    // The device context belongs to the sender of the message. The CDC destructor deletes the
    // handle it still holds, so both handles are cleared first.
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    return 0;
}

BOOL CUTKDockingPaneSplitterWnd::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    // Reports the background as dealt with, which leaves the pixels to Draw and avoids a flash
    // between erasing and painting.
    return TRUE;
}

BOOL CUTKDockingPaneSplitterWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The resize cursor appears under the conditions that OnLButtonDown checks before it asks the
    // panes. A range whose two ends meet has no width and counts as empty, so a bar that cannot
    // move keeps the normal cursor.
    if (m_pContainer && !SplittersLocked() && !GetTrackRect().IsRectEmpty()) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

// Joins both neighbours' window rectangles and lets DragRange narrow the axis by their minimum and
// maximum sizes, the gap and the bar's thickness. Across the axis the result keeps the full extent
// of the two neighbours.
CRect CUTKDockingPaneSplitterWnd::GetTrackRect() const
{
    // A bar without two neighbours gets the empty rectangle, which the callers read as not
    // draggable.
    if (!m_pManager || !m_pFirst || !m_pSecond) {
        return CRect(0, 0, 0, 0);
    }
    const CRect first = m_pFirst->GetWindowRect();
    const CRect second = m_pSecond->GetWindowRect();
    CRect bounds;
    bounds.UnionRect(first, second);
    MINMAXINFO one;
    MINMAXINFO two;
    m_pFirst->GetMinMaxInfo(&one);
    m_pSecond->GetMinMaxInfo(&two);
    const CUTKDockingPanePaintManager* paint = m_pManager->GetPaintManager();
    const int splitter = paint ? paint->m_nSplitterSize : kDefaultSplitterSize;
    const int minFree = m_pManager->m_nSplitterGap;

    if (!m_bVertical) {
        const auto range = DockingSplitLayout::DragRange(
            bounds.left, bounds.right, one.ptMinTrackSize.x, one.ptMaxTrackSize.x,
            two.ptMinTrackSize.x, two.ptMaxTrackSize.x, minFree, splitter);
        return range.valid() ? CRect(range.low, bounds.top, range.high, bounds.bottom)
                             : CRect(0, 0, 0, 0);
    }
    const auto range = DockingSplitLayout::DragRange(
        bounds.top, bounds.bottom, one.ptMinTrackSize.y, one.ptMaxTrackSize.y,
        two.ptMinTrackSize.y, two.ptMaxTrackSize.y, minFree, splitter);
    return range.valid() ? CRect(bounds.left, range.low, bounds.right, range.high)
                         : CRect(0, 0, 0, 0);
}

// Divides the sum of the two stored docking sizes anew, so those sizes must be current beforehand;
// OnLButtonDown calls SyncDockingSizes for that. The caller has to run the layout afterwards.
BOOL CUTKDockingPaneSplitterWnd::ApplyBarPosition(int position)
{
    if (!m_pManager || !m_pFirst || !m_pSecond) {
        return FALSE;
    }
    CRect bounds;
    bounds.UnionRect(m_pFirst->GetWindowRect(), m_pSecond->GetWindowRect());
    const CUTKDockingPanePaintManager* paint = m_pManager->GetPaintManager();
    const int splitter = paint ? paint->m_nSplitterSize : kDefaultSplitterSize;
    const BOOL horizontal = !m_bVertical;
    // References to the size along the drag axis, so one code path serves both orientations. They
    // are written after BarSizes succeeded, so a refused position leaves both neighbours as they
    // were.
    LONG& first = horizontal ? m_pFirst->m_szDocking.cx : m_pFirst->m_szDocking.cy;
    LONG& second = horizontal ? m_pSecond->m_szDocking.cx : m_pSecond->m_szDocking.cy;
    // A right-to-left layout mirrors the x axis alone, so stacked neighbours are not affected.
    const bool rtl = horizontal && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    int newFirst = 0;
    int newSecond = 0;
    if (!DockingSplitLayout::BarSizes(first + second, splitter, position, GetSplitterIndent(),
                                      horizontal ? bounds.left : bounds.top,
                                      horizontal ? bounds.Width() : bounds.Height(), rtl,
                                      newFirst, newSecond)) {
        return FALSE;
    }
    first = newFirst;
    second = newSecond;
    return TRUE;
}

void CUTKDockingPaneSplitterWnd::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    if (!m_pContainer || SplittersLocked()) {
        return;
    }
    CRect bar;
    CWnd::GetWindowRect(&bar);
    const CRect range = GetTrackRect();
    // The order matters: the panes are asked after the range is known to be usable, so a bar that
    // cannot move sends no notice. A nonzero answer refuses the drag.
    if (range.IsRectEmpty() || m_pContainer->NotifyAllPanes(actionSplitterResizing)) {
        return;
    }
    m_pContainer->SyncDockingSizes();
    // Kept in locals because messages and layout passes run during the drag; the steps after it
    // then do not depend on this object's members.
    CUTKDockingPaneSplitterContainer* container = m_pContainer;
    CUTKDockingPaneManager* manager = m_pManager;
    // The press arrives in client coordinates, while the range, the bar and both ways of dragging
    // use screen coordinates.
    ClientToScreen(&point);

    if (manager->m_bUseSplitterTracker) {
        SplitterTracker tracker(FALSE, TRUE);
        CRect tracked = bar;
        // The outline way changes nothing until Track succeeds, so a cancelled drag leaves the
        // sizes alone. One delayed layout is then enough.
        if (tracker.Track(this, range, tracked, point, !m_bVertical)) {
            (void)ApplyBarPosition(m_bVertical ? tracked.top : tracked.left);
            manager->RecalcFrameLayout(container, TRUE);
        }
    } else {
        TrackLive(point, bar, range);
    }
    // Sent after a cancelled drag as well, so a resizing notice that was not refused is paired
    // with a resized one.
    container->NotifyAllPanes(actionSplitterResized);
}

void CUTKDockingPaneSplitterWnd::TrackLive(CPoint start, CRect bar, CRect range)
{
    const HWND self = m_hWnd;
    CUTKDockingPaneSplitterContainer* container = m_pContainer;
    CUTKDockingPaneManager* manager = m_pManager;
    const BOOL horizontal = !m_bVertical;
    ::SetCapture(self);

    // What was waiting to be painted shows before the first move. A quit request met there
    // goes back for the outer loop, and the drag does not start.
    WPARAM quitCode = 0;
    if (!DispatchPendingPaints(ModalLoop::kAllPaints, quitCode)) {
        ::PostQuitMessage(static_cast<int>(quitCode));
        // The capture may have gone to another window while the paints ran; it is released only if
        // it is still held here.
        if (::GetCapture() == self) {
            ::ReleaseCapture();
        }
        return;
    }

    // Distance from the bar's leading edge to the pointer, kept through the drag so that the bar
    // does not jump. With the bar at 200 and a press at 202 it is 2; a pointer at 250 then asks
    // for 248, and a range ending at 240 limits that to 240.
    const int grab = horizontal ? start.x - bar.left : start.y - bar.top;
    const int low = horizontal ? range.left : range.top;
    const int high = horizontal ? range.right : range.bottom;
    int current = horizontal ? bar.left : bar.top;
    // Moves the bar to follow the pointer (screen coordinates) and lays out at once.
    const auto follow = [&](CPoint point) {
        const int wanted = (horizontal ? point.x : point.y) - grab;
        const int position = std::max(low, std::min(high, wanted));
        // Moves that end at the same position, such as those beyond the limit, cost no layout.
        if (position != current) {
            current = position;
            if (ApplyBarPosition(position)) {
                manager->RecalcFrameLayout(container, FALSE);
            }
        }
    };

    ModalLoop loop;
    loop.capture = self;
    loop.waitMs = ModalLoop::kDragPollMs;
    loop.endOnReleaseElsewhere = true;
    loop.translate = true;
    // The loop leaves the capture alone; this method gives it up at the end, after a possible last
    // move.
    loop.releaseCapture = false;
    loop.onMessage = [&](MSG& msg) {
        if (msg.message == WM_MOUSEMOVE) {
            // With the mouse captured, positions left of or above the window are negative. LOWORD
            // yields 65531 for -5, and the cast to short restores the sign.
            CPoint point(static_cast<short>(LOWORD(msg.lParam)),
                         static_cast<short>(HIWORD(msg.lParam)));
            ::ClientToScreen(msg.hwnd, &point);
            follow(point);
            return LoopMessage::handled;
        }
        // Escape ends the loop just as the button does: sizes applied by earlier moves stay.
        if (msg.message == WM_LBUTTONUP ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) {
            return LoopMessage::end;
        }
        return LoopMessage::dispatch;
    };
    if (loop.Run().end == ModalLoopEnd::buttonReleased) {
        // Released where the message went to another window: the pointer is where it
        // happened.
        CPoint point;
        ::GetCursorPos(&point);
        follow(point);
    }
    if (::GetCapture() == self) {
        ::ReleaseCapture();
    }
}
