// Scroll-bar geometry, hit testing and the modal tracking loop of a self-drawn scroll bar.
// Stored ranges and pages come from the owner and may be inconsistent (a page above the range,
// a bar too short for its arrows): every division and every position is clamped so the thumb
// never leaves the track and a reported position never leaves the range.
#include "toolkit/controls/CUTKScrollBase.h"

#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/UTKScrollSnapBack.h"
#include "toolkit/controls/CUTKScrollBarPaintManager.h"
#include "toolkit/controls/ScrollTrackingLock.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>

namespace {

// Turns a scroll range into pixel positions, and pointer positions back into scroll positions.
// RecalcScrollBar fills m_spi through CalcScrollBarInfo and CalcGeometry, and hit testing and
// tracking read that result, so the geometry must be current before either is used. TrackScrollBar
// blocks until the button is released or the loop ends. Meanwhile it hands mouse input to
// MoveThumb for a thumb drag, or to ContinueScroll for arrows and page areas. Both report through
// DoScroll and finish through EndTracking, while m_pTrack holds the state of the one drag in
// progress.
int Along(const UTK_SCROLLBAR_POSINFO& s, POINT pt) { return s.vertical ? pt.y : pt.x; }

// Sets the start or end of a rectangle along the bar's axis.
void SetAxisStart(const UTK_SCROLLBAR_POSINFO& s, CRect& rc, int value)
{
    (s.vertical ? rc.top : rc.left) = value;
}
void SetAxisEnd(const UTK_SCROLLBAR_POSINFO& s, CRect& rc, int value)
{
    (s.vertical ? rc.bottom : rc.right) = value;
}

// posMax - posMin + 1 without overflow, kept in int range.
int64_t RangeOf(const UTK_SCROLLBAR_POSINFO& s)
{
    return static_cast<int64_t>(s.posMax) - s.posMin + 1;
}

// MulDiv takes ints, so the 64-bit values are narrowed through here rather than cast, which could
// wrap them to a wrong sign.
int ClampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The last position a thumb can report: posMax - page + 1 (posMax without a page), never below
// posMin.
int LastPosition(const UTK_SCROLLBAR_POSINFO& s)
{
    // With posMax 99 and a page of 10 the last position is 90. A page of 200 gives -100, which is
    // raised to posMin below.
    int64_t last = s.page != 0 ? static_cast<int64_t>(s.posMax) - s.page + 1 : s.posMax;
    return ClampToInt(std::max<int64_t>(last, s.posMin));
}

}  // namespace

CUTKScrollBase::CUTKScrollBase() = default;

CUTKScrollBase::~CUTKScrollBase() = default;

// Fills s from the bar rectangle and scroll values. s->vertical is an input and must be set
// beforehand; pxTop and pxBottom then run along the bar's axis, so for a horizontal bar they hold
// its left and right. Example: a bar from 0 to 134 with arrows of 17, range 0 to 99, page 10 and
// position 45 gets a thumb of 10, a trackLength of 90, and a thumb from 62 to 72.
void CUTKScrollBase::CalcGeometry(const RECT& rc, UTK_SCROLLBAR_POSINFO* s, const SCROLLINFO& si,
                                  int arrowMetric, int fixedThumbLength)
{
    s->rc = rc;
    s->pxPopup = 0;
    if (s->vertical) {
        s->pxTop = rc.top;
        s->pxBottom = rc.bottom;
        s->pxLeft = rc.left;
        s->pxRight = rc.right;
    } else {
        s->pxTop = rc.left;
        s->pxBottom = rc.right;
        s->pxLeft = rc.top;
        s->pxRight = rc.bottom;
    }
    int arrow = arrowMetric;
    s->thumbLength = arrowMetric;
    s->posMin = si.nMin;
    s->posMax = si.nMax;
    s->page = static_cast<int>(std::min<UINT>(si.nPage, INT_MAX));
    s->pos = si.nPos;

    // The arrows share a short bar equally: 20 pixels with a metric of 17 gives two arrows of 10
    // and nothing between them.
    int half = std::max((s->pxBottom - s->pxTop) / 2, 0);
    if (half < arrow)
        arrow = half;
    s->pxUpArrow = s->pxTop + arrow;
    s->pxDownArrow = s->pxBottom - arrow;

    const int64_t range = RangeOf(*s);
    if (s->page != 0 && range > 0) {
        // The thumb takes the same share of the space between the arrows as the page takes of the
        // range, but at least half an arrow so it can still be grabbed. A fixed length, applied
        // next, overrides both.
        const int thumb = ::MulDiv(s->pxDownArrow - s->pxUpArrow, s->page, ClampToInt(range));
        s->thumbLength = std::max(thumb, arrowMetric / 2);
    }
    if (fixedThumbLength > 0)
        s->thumbLength = fixedThumbLength;

    // trackLength is the distance the thumb's top edge can travel, not the space between the
    // arrows: the thumb's own length is already taken off.
    s->pxMin = s->pxTop + arrow;
    // A bar shorter than its arrows and thumb has no track, not a negative one.
    s->trackLength = std::max(s->pxBottom - s->thumbLength - s->pxMin - arrow, 0);

    // Without a page the thumb stands for one position, so a range of 0 to 99 leaves 99 steps to
    // travel.
    const int64_t page = s->page != 0 ? s->page : 1;
    const int64_t room = range - page;
    if (room <= 0) {
        // The whole range fits one page (or the page exceeds it): the bar is disabled and its
        // thumb sits one pixel before the track.
        s->pxThumbTop = s->pxMin - 1;
    } else {
        int64_t offset = std::clamp<int64_t>(static_cast<int64_t>(s->pos) - s->posMin, 0, room);
        s->pxThumbTop =
            s->pxMin + ::MulDiv(ClampToInt(offset), s->trackLength, ClampToInt(room));
    }
    s->pxThumbBottom = s->pxThumbTop + s->thumbLength;
}

// The order of the tests matters, as each relies on the earlier ones having ruled out what lies
// before it. The right and bottom edges of the rectangle count as outside. The popup area exists
// only if pxPopup is set after CalcGeometry, which resets it to 0.
int CUTKScrollBase::HitTest(const UTK_SCROLLBAR_POSINFO& s, POINT pt)
{
    if (!::PtInRect(&s.rc, pt))
        return UTK_HTNONE;
    const int p = Along(s, pt);
    if (p < s.pxUpArrow)
        return UTK_HTSCROLLUP;
    if (s.pxPopup > 0 && s.pxPopup < p)
        return UTK_HTSCROLLPOPUP;
    if (p >= s.pxDownArrow)
        return UTK_HTSCROLLDOWN;
    if (p < s.pxThumbTop)
        return UTK_HTSCROLLUPPAGE;
    if (p < s.pxThumbBottom)
        return UTK_HTSCROLLTHUMB;
    return UTK_HTSCROLLDOWNPAGE;
}

// The inverse of the thumb placement in CalcGeometry. With its example values, pixel 62 is 45
// pixels into a track of 90, and 45/90 of a span of 90 gives position 45 again.
int CUTKScrollBase::PosFromThumbPixel(const UTK_SCROLLBAR_POSINFO& s, int pixel)
{
    if (pixel < s.pxMin)
        return s.posMin;
    const int last = LastPosition(s);
    // Without a track every pixel stands for the first position (not one before it).
    if (s.trackLength <= 0)
        return s.posMin;
    if (pixel >= s.pxMin + s.trackLength)
        return last;
    // The span leaves out the last page, matching LastPosition. A page larger than the range would
    // make it negative, so it is held at 0 and the result is posMin.
    int64_t span = static_cast<int64_t>(s.posMax) - s.posMin - (s.page != 0 ? s.page - 1 : 0);
    span = std::max<int64_t>(span, 0);
    int64_t pos = s.posMin + ::MulDiv(ClampToInt(span), pixel - s.pxMin, s.trackLength);
    return ClampToInt(std::clamp<int64_t>(pos, s.posMin, last));
}

CRect CUTKScrollBase::CalcDragRect(const UTK_SCROLLBAR_POSINFO& s, int systemThumbSize)
{
    return CRect(UTKScrollSnapBackRect(s.rc, s.vertical, systemThumbSize));
}

void CUTKScrollBase::CalcScrollBarInfo(LPRECT rc, UTK_SCROLLBAR_POSINFO* sbInfo, SCROLLINFO* si)
{
    if (rc == nullptr || sbInfo == nullptr || si == nullptr)
        return;
    const CUTKScrollBarPaintManager* painter = GetScrollBarPaintManager();
    // The arrow size is the one along the axis: height for a vertical bar, width for a horizontal
    // one. The painter's stored sizes come first, and the system is asked only without a painter.
    int arrow;
    if (painter != nullptr)
        arrow = sbInfo->vertical ? painter->m_cyVScroll : painter->m_cxHScroll;
    else
        arrow = ::GetSystemMetrics(sbInfo->vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    CalcGeometry(*rc, sbInfo, *si, arrow, painter != nullptr ? painter->m_nThumbLength : 0);
}

void CUTKScrollBase::RecalcScrollBar()
{
    CRect rc;
    GetScrollBarRect(&rc);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(&si);
    CalcScrollBarInfo(&rc, &m_spi, &si);
}

int CUTKScrollBase::HitScrollBar(POINT pt) const { return HitTest(m_spi, pt); }

// A style set on the bar itself wins; 0 means derive it from the theme. The 5 returned for themes
// 5 and 6 is neither of the styles CUTKScrollBarPaintManager::DrawScrollBar tests for, so that
// painter draws it with the classic frame controls.
int CUTKScrollBase::GetScrollBarStyle() const
{
    if (m_scrollBarStyle != 0)
        return m_scrollBarStyle;
    const CUTKScrollBarPaintManager* painter = GetScrollBarPaintManager();
    const int theme = painter != nullptr ? painter->GetBaseTheme() : 0;
    if (theme == 0)
        return 2;
    if (theme == 5 || theme == 6)
        return 5;
    return 3;
}

void CUTKScrollBase::CalcTrackDragRect(UTK_SCROLLBAR_TRACKINFO* track) const
{
    if (track == nullptr || track->sbInfo == nullptr)
        return;
    // While the pointer is outside this rectangle, MoveThumb puts the thumb back where the drag
    // began.
    track->trackRect = CRect(UTKScrollSnapBackRect(track->sbInfo->rc, track->sbInfo->vertical));
}

void CUTKScrollBase::SetTicks(const double* ticks, int count)
{
    // The values are copied, so the caller's array may go away afterwards. A null array or a count
    // of zero or less just clears the ticks.
    m_ticks.clear();
    if (ticks != nullptr && count > 0)
        m_ticks.assign(ticks, ticks + count);
}

int CUTKScrollBase::FixedThumbLength() const
{
    const CUTKScrollBarPaintManager* painter = GetScrollBarPaintManager();
    return painter != nullptr ? painter->m_nThumbLength : 0;
}

// Tracks one press, from button down to release, and returns only when it and any animation are
// over. point is in client coordinates of wnd, and sbInfo must stay valid throughout because it is
// read and changed until the end. A call made while m_pTrack is set does nothing.
void CUTKScrollBase::TrackScrollBar(CWnd* wnd, CPoint point, UTK_SCROLLBAR_POSINFO* sbInfo,
                                    BOOL direct)
{
    HWND hwnd = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
    if (hwnd == nullptr || !::IsWindow(hwnd) || sbInfo == nullptr || m_pTrack)
        return;

    auto track = std::make_unique<UTK_SCROLLBAR_TRACKINFO>();
    track->window = hwnd;
    track->sbInfo = sbInfo;
    UTK_SCROLLBAR_POSINFO& s = *sbInfo;
    const int p = Along(s, point);
    // The rectangle is cut down to the pressed part, and ContinueScroll repeats the scroll only
    // while the pointer is within it. The thumb gets its own drag rectangle further down.
    CRect rc(s.rc);
    int part;
    if (p < s.pxUpArrow) {
        part = UTK_HTSCROLLUP;
        track->scrollCode = SB_LINEUP;
        SetAxisEnd(s, rc, s.pxUpArrow);
    } else if (p < s.pxDownArrow) {
        if (p < s.pxThumbTop) {
            part = UTK_HTSCROLLUPPAGE;
            track->scrollCode = SB_PAGEUP;
            SetAxisStart(s, rc, s.pxUpArrow);
            SetAxisEnd(s, rc, s.pxThumbTop);
        } else if (p < s.pxThumbBottom) {
            part = UTK_HTSCROLLTHUMB;
        } else {
            part = UTK_HTSCROLLDOWNPAGE;
            track->scrollCode = SB_PAGEDOWN;
            SetAxisStart(s, rc, s.pxThumbBottom);
            SetAxisEnd(s, rc, s.pxDownArrow);
        }
    } else {
        part = UTK_HTSCROLLDOWN;
        track->scrollCode = SB_LINEDOWN;
        SetAxisStart(s, rc, s.pxDownArrow);
    }
    track->trackRect = rc;
    s.hotPart = part;

    const bool pageArea = part == UTK_HTSCROLLUPPAGE || part == UTK_HTSCROLLDOWNPAGE;
    if (part == UTK_HTSCROLLTHUMB || (direct && pageArea)) {
        if (s.thumbLength >= s.pxDownArrow - s.pxUpArrow)
            return;  // the thumb does not fit: nothing to drag
        track->scrollCode = SB_THUMBPOSITION;
        CalcTrackDragRect(track.get());
        s.thumbStart = s.pxThumbTop;
        track->thumbPixel = s.pxThumbTop;
        track->posReported = track->posNew = s.pos;
        // Added to the pointer position to give the thumb's top. A direct press centres the thumb:
        // length 10 gives -5, so a press at 100 puts the top at 95. Otherwise the grabbed spot
        // stays under the pointer: a thumb at 62 pressed at 65 gives -3.
        track->grabOffset = direct ? -s.thumbLength / 2 : s.pxThumbTop - p;
        track->thumb = TRUE;
        s.hotPart = UTK_HTSCROLLTHUMB;
    }

    // Stored before the first DoScroll, because MoveThumb, ContinueScroll and EndTracking all work
    // on m_pTrack.
    m_pTrack = std::move(track);
    m_bTrackEnded = FALSE;
    ::SetCapture(hwnd);
    if (m_pTrack->thumb) {
        DoScroll(SB_THUMBTRACK, s.pos);
        // DoScroll may have ended the tracking, so this is tested again before MoveThumb uses
        // m_pTrack. The immediate MoveThumb lets a direct press jump without waiting for a mouse
        // move.
        if (m_pTrack && !m_bTrackEnded) {
            MoveThumb(WM_LBUTTONDOWN, point, MK_LBUTTON);
            RedrawScrollBar();
        }
    } else {
        ContinueScroll(WM_LBUTTONDOWN, point);
    }

    {
        // Popups must not close or hot-track while the bar is tracked.
        ScrollTrackingLock lock;
        ModalLoop loop;
        loop.capture = hwnd;
        loop.holds = [this] { return !m_bTrackEnded; };
        loop.translate = true;
        // Ending the track gives the capture up, below.
        loop.releaseCapture = false;
        // Mouse input and the two timers are consumed here, so the window procedure does not see
        // them during the drag. Other messages, painting among them, are dispatched as usual.
        loop.onMessage = [this, hwnd](MSG& msg) {
            if (!::IsWindow(hwnd))
                return LoopMessage::end;
            if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kAutoRepeatTimer) {
                OnAutoRepeat();
                return LoopMessage::handled;
            }
            if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kAnimationTimer) {
                DoAnimate();
                return LoopMessage::handled;
            }
            if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSEWHEEL) {
                // Wheel messages carry screen coordinates and the other mouse messages client
                // coordinates of the window they were sent to, so both are converted to those of
                // hwnd.
                POINT pt = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
                if (msg.message == WM_MOUSEWHEEL)
                    ::ScreenToClient(hwnd, &pt);
                else if (msg.hwnd != hwnd && msg.hwnd != nullptr)
                    ::MapWindowPoints(msg.hwnd, hwnd, &pt, 1);
                if (m_pTrack->thumb)
                    MoveThumb(msg.message, pt, LOWORD(msg.wParam));
                else
                    ContinueScroll(msg.message, pt);
                return LoopMessage::handled;
            }
            return LoopMessage::dispatch;
        };
        (void)loop.Run();
    }

    // A loop ended by WM_QUIT, a lost capture or a destroyed window still ends the scroll, so
    // the owner never stays in a thumb drag.
    if (!m_bTrackEnded && ::IsWindow(hwnd))
        EndTracking();
    else if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    if (::IsWindow(hwnd))
        ::KillTimer(hwnd, kAutoRepeatTimer);
    // This also lifts the guard at the top, so a new press can be tracked from here on.
    m_pTrack.reset();

    if (::IsWindow(hwnd)) {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(hwnd, &cursor);
        // hotPart still names the pressed part, so it is worked out again from where the pointer
        // is now.
        s.hotPart = HitTest(s, cursor);
        RedrawScrollBar();
    }

    // The owner's scroll animation finishes before control returns.
    ModalLoop wait;
    wait.holds = [this, hwnd] { return m_bAnimating && ::IsWindow(hwnd); };
    wait.translate = true;
    wait.onMessage = [this, hwnd](MSG& msg) {
        if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kAnimationTimer) {
            DoAnimate();
            return LoopMessage::handled;
        }
        return LoopMessage::dispatch;
    };
    (void)wait.Run();
}

// Handles one pointer event for a pressed arrow or page area. It scrolls only when the pointer
// enters the rectangle with a button press or a move; the steps that follow come from
// OnAutoRepeat.
void CUTKScrollBase::ContinueScroll(UINT message, CPoint pt)
{
    UTK_SCROLLBAR_TRACKINFO& t = *m_pTrack;
    UTK_SCROLLBAR_POSINFO& s = *t.sbInfo;
    // Paging stops when the thumb reaches the pointer.
    if (t.scrollCode == SB_PAGEUP)
        SetAxisEnd(s, t.trackRect, s.pxThumbTop);
    else if (t.scrollCode == SB_PAGEDOWN)
        SetAxisStart(s, t.trackRect, s.pxThumbBottom);

    const BOOL inside = t.trackRect.PtInRect(pt);
    const bool cameInside = inside && !t.inside;
    if (inside != t.inside) {
        t.inside = inside;
        RedrawScrollBar();
    }

    const int doubleClick = static_cast<int>(::GetDoubleClickTime());
    int period = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
        // With a double-click time of 500 ms the first repeat comes 400 ms after the press, while
        // coming back into the part with a move repeats after 50 ms.
        period = doubleClick * 4 / 5;
        break;
    case WM_MOUSEMOVE:
        period = doubleClick / 10;
        break;
    case WM_LBUTTONUP:
        EndTracking();
        return;
    default:
        break;
    }
    if (cameInside && period > 0) {
        m_autoRepeatPeriod = period;
        t.timerId = ::SetTimer(t.window, kAutoRepeatTimer, static_cast<UINT>(period), nullptr);
        DoScroll(t.scrollCode, 0);
        // Only the bar's own geometry can be recalculated here; whoever supplied another sbInfo
        // has to keep that one current.
        if (t.sbInfo == &m_spi)
            RecalcScrollBar();
    }
}

void CUTKScrollBase::OnAutoRepeat()
{
    UTK_SCROLLBAR_TRACKINFO& t = *m_pTrack;
    if (t.thumb)
        return;
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(t.window, &cursor);
    // WM_TIMER leaves the period at 0, so this call only updates the paging rectangle and the
    // inside flag, without scrolling. The scroll below then depends on that fresh flag, which
    // stops paging once the thumb has reached the pointer.
    ContinueScroll(WM_TIMER, cursor);
    if (m_bTrackEnded || !t.inside)
        return;
    const int period = static_cast<int>(::GetDoubleClickTime()) / 10;
    m_autoRepeatPeriod = period;
    // Setting the timer again under the same id replaces the long first delay with the short
    // period. When the pointer is outside, the return above leaves the timer running, so repeating
    // resumes on its return.
    t.timerId = ::SetTimer(t.window, kAutoRepeatTimer, static_cast<UINT>(period), nullptr);
    DoScroll(t.scrollCode, 0);
    if (t.sbInfo == &m_spi)
        RecalcScrollBar();
}

void CUTKScrollBase::MoveThumb(UINT message, CPoint pt, WPARAM keys)
{
    UTK_SCROLLBAR_TRACKINFO& t = *m_pTrack;
    UTK_SCROLLBAR_POSINFO& s = *t.sbInfo;
    // A message without the left button held also ends the drag, which covers a release that never
    // arrived here.
    if (message == WM_LBUTTONUP || (keys & MK_LBUTTON) == 0) {
        EndTracking();
        return;
    }
    int pixel;
    // With a fixed thumb length the drag never snaps back, however far the pointer strays.
    if (t.trackRect.PtInRect(pt) || FixedThumbLength() > 0)
        pixel = std::clamp(Along(s, pt) + t.grabOffset, s.pxMin, s.pxMin + s.trackLength);
    else
        pixel = s.thumbStart;  // dragged too far away: back to where the drag began
    const int pos = PosFromThumbPixel(s, pixel);
    t.posNew = pos;
    // Several pixels can stand for the same position, so the owner is told only when the position
    // changes.
    if (pos != t.posReported) {
        t.posReported = pos;
        DoScroll(SB_THUMBTRACK, pos);
    }
    // The thumb is placed at the pixel, not at the rounded position, so it follows the pointer
    // smoothly. Doing this after DoScroll also overrides any geometry recalculated during that
    // call.
    s.pxThumbTop = pixel;
    s.pxThumbBottom = pixel + s.thumbLength;
    t.thumbPixel = pixel;
    RedrawScrollBar();
}

void CUTKScrollBase::EndTracking()
{
    UTK_SCROLLBAR_TRACKINFO& t = *m_pTrack;
    // Set before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at once
    // and the tracking must already count as over. m_pTrack is left in place, since t is still
    // used below and TrackScrollBar clears it after its loop.
    m_bTrackEnded = TRUE;
    if (::GetCapture() == t.window)
        ::ReleaseCapture();
    if (t.thumb) {
        // The final position is the last one reported while dragging. SB_ENDSCROLL follows it, and
        // closes arrow and page scrolling as well.
        DoScroll(SB_THUMBPOSITION, t.posReported);
        RedrawScrollBar();
    } else {
        ::KillTimer(t.window, kAutoRepeatTimer);
        t.timerId = 0;
    }
    DoScroll(SB_ENDSCROLL, 0);
}
