// The scroll-bar tracking loop on a real window: the loop reads its input with GetMessage, so
// input posted before it starts drives it step by step. Thumb drags (the snap-back beyond
// eight bar thicknesses, Shift+click), arrow auto-repeat, paging up to the pointer, WM_QUIT.
#include "tests/toolkit/common/DrawCanvas.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/controls/CUTKScrollBarPaintManager.h"
#include "toolkit/controls/CUTKScrollBase.h"
#include "toolkit/controls/CUTKSliderPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Call = std::pair<int, int>;  // scroll code, position

// A real popup window that serves as the target of the tracking loop. Each test first fills the
// thread's queue with mouse, timer or quit messages and then calls TrackScrollBar, which runs
// nested and takes them in the order posted; afterwards the test compares the calls its bar
// recorded. The window needs no handling of its own, so DefWindowProcW is enough. As a popup
// without a border at (0, 0), its client and screen coordinates are the same.
class LoopWindow {
public:
    LoopWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvaneScrollLoopTest";
        ::RegisterClassW(&wc);
        // The size leaves room to the right of the bar: the farthest pointer positions used, x =
        // 168 and x = 300, still lie in the client area.
        m_hwnd = ::CreateWindowExW(0, L"OrvaneScrollLoopTest", L"scroll", WS_POPUP | WS_VISIBLE,
                                   0, 0, 400, 300, nullptr, nullptr, wc.hInstance, nullptr);
        m_wnd.Attach(m_hwnd);
        // Keep the real pointer away, so that only posted input moves the loop.
        ::SetCursorPos(780, 580);
        // Creating the window and moving the cursor queue messages of their own. They must be gone
        // before a test posts its input, or the loop would see them first.
        Drain();
    }
    ~LoopWindow()
    {
        // The wrapper gives up the handle before the window is destroyed, so m_wnd never holds a
        // dead handle.
        m_wnd.Detach();
        ::DestroyWindow(m_hwnd);
        Drain();
    }
    HWND hwnd() const { return m_hwnd; }
    CWnd* wnd() { return &m_wnd; }
    void Post(UINT message, CPoint p, WPARAM keys = MK_LBUTTON)
    {
        ::PostMessageW(m_hwnd, message, keys, MAKELPARAM(p.x, p.y));
    }
    static void Drain()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // PM_REMOVE has already taken WM_QUIT out, so it is posted again for whoever should
            // see it. The return is needed as well: another turn of the loop would fetch the new
            // WM_QUIT and never end.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            ::DispatchMessageW(&msg);
        }
    }

private:
    HWND m_hwnd = nullptr;
    CWnd m_wnd;
};

// A vertical bar at (10, 0)-(27, 200) scrolling 0..99 by pages of 10; scrolling moves the
// position the way a list would, and every call is recorded.
class TestScroll : public CUTKScrollBase {
public:
    // RecalcScrollBar runs inside this constructor, so virtual calls made from it reach the
    // overrides of this class and not those of a derived one. m_painter is still null then. A test
    // that changes m_si or m_painter afterwards has to call RecalcScrollBar again, as the geometry
    // was worked out from the old values.
    explicit TestScroll(CWnd* wnd) : m_wnd(wnd)
    {
        m_si.cbSize = sizeof(m_si);
        m_si.fMask = SIF_ALL;
        m_si.nMin = 0;
        m_si.nMax = 99;
        m_si.nPage = 10;
        RecalcScrollBar();
    }
    BOOL IsScrollBarEnabled() const override { return TRUE; }
    CWnd* GetParentWindow() const override { return m_wnd; }
    void GetScrollBarRect(CRect* rc) override { *rc = m_rect; }
    void GetScrollInfo(SCROLLINFO* si) override { *si = m_si; }
    void DoScroll(int cmd, int pos) override
    {
        // The call is recorded before the position moves, along with the lock count and repeat
        // period in force at that moment, so index i means the same call in all three vectors.
        m_calls.emplace_back(cmd, pos);
        m_locks.push_back(GetThreadMouseManager()->GetLockCount());
        m_periods.push_back(GetAutoRepeatPeriod());
        int next = m_si.nPos;
        switch (cmd) {
        case SB_LINEUP: next -= 1; break;
        case SB_LINEDOWN: next += 1; break;
        case SB_PAGEUP: next -= 10; break;
        case SB_PAGEDOWN: next += 10; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: next = pos; break;
        // SB_ENDSCROLL ends here: it is recorded but leaves the position as it was.
        default: break;
        }
        // The last position is nMax - nPage + 1 = 99 - 10 + 1 = 90, where the final page shows
        // 90..99. A page down from 85 therefore stops at 90.
        m_si.nPos = std::max(0, std::min(next, 90));
    }
    void RedrawScrollBar() override { ++m_redraws; }
    CUTKScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_painter; }

    CWnd* m_wnd;
    CUTKScrollBarPaintManager* m_painter = nullptr;  // null: the system metrics
    CRect m_rect{10, 0, 27, 200};
    SCROLLINFO m_si = {};
    std::vector<Call> m_calls;
    std::vector<int> m_periods;
    std::vector<int> m_locks;  // the mouse manager's lock count at each call
    int m_redraws = 0;
};

}  // namespace

TEST(ScrollTrack, ThumbSnapsBackBeyondEightThicknesses)
{
    LoopWindow window;
    TestScroll bar(window.wnd());
    const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    ASSERT_EQ(arrow, s.pxMin);
    ASSERT_GT(s.trackLength, 60);
    const int grabY = s.pxThumbTop + 2;
    const int movedY = grabY + 40;  // the thumb top moves 40 px down
    // Computed before tracking starts, because s refers to the bar's live geometry and the thumb
    // top changes once the bar scrolls.
    const int moved = CUTKScrollBase::PosFromThumbPixel(s, s.pxThumbTop + 40);
    ASSERT_GT(moved, 0);
    // 17 px wide bar at x 10..27: the drag rectangle reaches 8 x 17 = 136 px to each side.
    const int farRight = 27 + 8 * 17 + 5;
    // The right limit is 27 + 136 = 163, so 168 is five pixels outside and 158 five inside. Both
    // points keep the same y, which leaves the sideways distance as the only difference.
    const int nearRight = 27 + 8 * 17 - 5;
    window.Post(WM_MOUSEMOVE, {18, movedY});
    window.Post(WM_MOUSEMOVE, {farRight, movedY});   // outside: back to the start
    window.Post(WM_MOUSEMOVE, {nearRight, movedY});  // inside again: the drag resumes
    window.Post(WM_LBUTTONUP, {nearRight, movedY}, 0);
    bar.TrackScrollBar(window.wnd(), {18, grabY}, &bar.GetScrollBarPosInfo(), FALSE);

    // The first call comes from the press itself, before any posted message is read. The three
    // moves give the next three calls, and the release gives the final position followed by
    // SB_ENDSCROLL.
    const std::vector<Call> expected = {{SB_THUMBTRACK, 0}, {SB_THUMBTRACK, moved},
                                        {SB_THUMBTRACK, 0}, {SB_THUMBTRACK, moved},
                                        {SB_THUMBPOSITION, moved}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, bar.m_calls);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(nullptr, bar.GetTrackInfo());
    // Popups stay locked while the loop reads messages, and are unlocked after it.
    const int before = GetThreadMouseManager()->GetLockCount();
    ASSERT_EQ(expected.size(), bar.m_locks.size());
    // Checks indices 1 to 3 of the six calls, those made for the posted moves. The first call and
    // the last two are left out, as they belong to the start and the end of the drag. Writing i +
    // 2 on the left avoids an unsigned subtraction that could wrap.
    for (size_t i = 1; i + 2 < bar.m_locks.size(); ++i)
        EXPECT_EQ(before + 1, bar.m_locks[i]) << i;
}

TEST(ScrollTrack, ThumbDragEndsWhenTheButtonIsNoLongerDown)
{
    LoopWindow window;
    TestScroll bar(window.wnd());
    const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
    const int grabY = s.pxThumbTop + 1;
    // Only the first move, 30 pixels down, counts. The second one is at 60 pixels but carries no
    // button flag, so it ends the drag and its position is not used: the final call still has the
    // value for 30.
    const int moved = CUTKScrollBase::PosFromThumbPixel(s, s.pxThumbTop + 30);
    window.Post(WM_MOUSEMOVE, {18, grabY + 30});
    window.Post(WM_MOUSEMOVE, {18, grabY + 60}, 0);  // released outside the window
    bar.TrackScrollBar(window.wnd(), {18, grabY}, &bar.GetScrollBarPosInfo(), FALSE);
    const std::vector<Call> expected = {{SB_THUMBTRACK, 0}, {SB_THUMBTRACK, moved},
                                        {SB_THUMBPOSITION, moved}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, bar.m_calls);
}

TEST(ScrollTrack, ShiftClickCentresTheThumbOnThePointer)
{
    LoopWindow window;
    TestScroll bar(window.wnd());
    const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
    const int y = 150;
    // The thumb's middle goes to the pointer, so its top is half a thumb length above y. With a
    // thumb of 20 pixels the top would be at 150 - 10 = 140.
    const int jumped = CUTKScrollBase::PosFromThumbPixel(s, y - s.thumbLength / 2);
    ASSERT_GT(jumped, 0);
    // The release is the only input, so both SB_THUMBTRACK calls must come from the press: one at
    // the old position 0, one after the jump.
    window.Post(WM_LBUTTONUP, {18, y}, 0);
    bar.TrackScrollBar(window.wnd(), {18, y}, &bar.GetScrollBarPosInfo(), TRUE);
    const std::vector<Call> expected = {{SB_THUMBTRACK, 0}, {SB_THUMBTRACK, jumped},
                                        {SB_THUMBPOSITION, jumped}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, bar.m_calls);
}

TEST(ScrollTrack, HeldArrowStepsAtOnceThenRepeats)
{
    LoopWindow window;
    TestScroll bar(window.wnd());
    const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
    const CPoint onArrow(18, s.pxDownArrow + 3);
    // The repeat tick reads the cursor: put it on the arrow.
    POINT screen = onArrow;
    ::ClientToScreen(window.hwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageW(window.hwnd(), WM_TIMER, CUTKScrollBase::kAutoRepeatTimer, 0);
    ::PostMessageW(window.hwnd(), WM_TIMER, CUTKScrollBase::kAutoRepeatTimer, 0);
    // Windows makes a real WM_TIMER only when no posted message is waiting. The two posted ticks
    // and this release are therefore taken first, and the number of steps does not depend on the
    // speed of the machine.
    window.Post(WM_LBUTTONUP, onArrow, 0);
    bar.TrackScrollBar(window.wnd(), onArrow, &bar.GetScrollBarPosInfo(), FALSE);
    ::SetCursorPos(780, 580);

    // One step for the press and one for each of the two ticks. Line commands carry position 0;
    // the bar works out the new position itself and ends at 3.
    const std::vector<Call> expected = {{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0},
                                        {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, bar.m_calls);
    const int dbl = static_cast<int>(::GetDoubleClickTime());
    ASSERT_EQ(4u, bar.m_periods.size());
    // The first wait is long and the later ones short, so a brief click gives a single step. With
    // a double-click time of 500 ms the periods are 400 and 50 ms.
    EXPECT_EQ(dbl * 4 / 5, bar.m_periods[0]);
    EXPECT_EQ(dbl / 10, bar.m_periods[1]);
    EXPECT_EQ(3, bar.m_si.nPos);
}

TEST(ScrollTrack, HeldPageAreaStopsWhenTheThumbReachesThePointer)
{
    LoopWindow window;
    TestScroll bar(window.wnd());
    const CPoint onTrack(18, 120);
    POINT screen = onTrack;
    ::ClientToScreen(window.hwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    // More ticks than paging can use: with the press they could give 13 pages, so a count below 13
    // shows that some ticks no longer scrolled.
    for (int i = 0; i < 12; ++i)
        ::PostMessageW(window.hwnd(), WM_TIMER, CUTKScrollBase::kAutoRepeatTimer, 0);
    window.Post(WM_LBUTTONUP, onTrack, 0);
    bar.TrackScrollBar(window.wnd(), onTrack, &bar.GetScrollBarPosInfo(), FALSE);
    ::SetCursorPos(780, 580);

    // Paging went on while the thumb was above the pointer, and not once past it.
    const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
    // Needed before back() and before the subtraction below, which would wrap on an empty vector.
    // It also demands at least one page besides SB_ENDSCROLL.
    ASSERT_GE(bar.m_calls.size(), 2u);
    EXPECT_EQ(Call(SB_ENDSCROLL, 0), bar.m_calls.back());
    const size_t pages = bar.m_calls.size() - 1;
    for (size_t i = 0; i < pages; ++i)
        EXPECT_EQ(SB_PAGEDOWN, bar.m_calls[i].first);
    EXPECT_LT(pages, 13u);
    EXPECT_GT(s.pxThumbBottom, onTrack.y);
    EXPECT_LE(s.pxThumbTop, onTrack.y + 1);
    // One page less would leave the thumb above the pointer.
    UTK_SCROLLBAR_POSINFO before = s;
    SCROLLINFO si = bar.m_si;
    si.nPos -= 10;
    // Works on copies, so the bar keeps its state while the geometry is computed for the position
    // one page earlier. If the bar stopped at 50, this gives the thumb at 40, whose bottom must
    // not yet have reached y = 120.
    CUTKScrollBase::CalcGeometry(s.rc, &before, si, ::GetSystemMetrics(SM_CYVSCROLL), 0);
    EXPECT_LE(before.pxThumbBottom, onTrack.y);
}

TEST(ScrollTrack, QuitEndsTheLoopAndIsPostedAgain)
{
    LoopWindow window;
    TestScroll bar(window.wnd());
    const CPoint onArrow(18, 3);
    // Position 50 leaves room to scroll up; at 0 the step would have nowhere to go.
    bar.m_si.nPos = 50;
    bar.RecalcScrollBar();
    ::PostQuitMessage(7);
    // No button release is posted, so WM_QUIT alone has to end the loop. The step made by the
    // press is still followed by SB_ENDSCROLL, and the capture is released.
    bar.TrackScrollBar(window.wnd(), onArrow, &bar.GetScrollBarPosInfo(), FALSE);
    const std::vector<Call> expected = {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, bar.m_calls);
    EXPECT_EQ(nullptr, ::GetCapture());
    MSG msg;
    // The loop's GetMessage consumed the quit, so finding it here with its exit code 7 shows that
    // it was posted again. PM_REMOVE also keeps it from reaching later message loops in this
    // thread.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
}

TEST(ScrollTrack, ThumbThatDoesNotFitIsNotDragged)
{
    LoopWindow window;
    TestScroll bar(window.wnd());
    bar.m_si.nPage = 100;  // one page holds everything: the thumb fills the track
    bar.RecalcScrollBar();
    const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
    // Nothing has been posted, so TrackScrollBar must return before it waits for input. Shift is
    // passed as TRUE to show that the jump to the pointer does not happen either.
    bar.TrackScrollBar(window.wnd(), {18, (s.pxUpArrow + s.pxDownArrow) / 2},
                       &bar.GetScrollBarPosInfo(), TRUE);
    EXPECT_TRUE(bar.m_calls.empty());
    EXPECT_EQ(nullptr, ::GetCapture());
}

namespace {

// A bar whose scrolling starts an animation of three steps (timer 23346 ticks).
class AnimatedScroll : public TestScroll {
public:
    using TestScroll::TestScroll;
    void DoScroll(int cmd, int pos) override
    {
        TestScroll::DoScroll(cmd, pos);
        // The animation starts only with the last call of a tracking run, so its ticks are handled
        // after the drag or repeat has ended.
        if (cmd == SB_ENDSCROLL)
            SetAnimating(TRUE);
    }
    void DoAnimate() override
    {
        if (++m_steps >= 3)
            SetAnimating(FALSE);
    }
    int m_steps = 0;
};

}  // namespace

TEST(ScrollTrack, TrailingAnimationIsPumpedToItsEnd)
{
    LoopWindow window;
    AnimatedScroll bar(window.wnd());
    const CPoint onArrow(18, 3);
    bar.m_si.nPos = 50;
    bar.RecalcScrollBar();
    // The release goes first: it ends tracking, SB_ENDSCROLL starts the animation, and the ticks
    // behind it then drive DoAnimate. Five are posted but three are enough, so two must stay in
    // the queue.
    window.Post(WM_LBUTTONUP, onArrow, 0);
    for (int i = 0; i < 5; ++i)
        ::PostMessageW(window.hwnd(), WM_TIMER, CUTKScrollBase::kAnimationTimer, 0);
    bar.TrackScrollBar(window.wnd(), onArrow, &bar.GetScrollBarPosInfo(), FALSE);
    EXPECT_EQ(3, bar.m_steps);
    EXPECT_FALSE(bar.IsAnimating());
    // The two ticks after the animation ended are still queued.
    MSG msg;
    int left = 0;
    while (::PeekMessageW(&msg, window.hwnd(), WM_TIMER, WM_TIMER, PM_REMOVE))
        ++left;
    EXPECT_EQ(2, left);
}

TEST(ScrollTrack, QuitEndsTheTrailingAnimation)
{
    LoopWindow window;
    AnimatedScroll bar(window.wnd());
    const CPoint onArrow(18, 3);
    bar.m_si.nPos = 50;
    bar.RecalcScrollBar();
    window.Post(WM_LBUTTONUP, onArrow, 0);
    ::PostMessageW(window.hwnd(), WM_TIMER, CUTKScrollBase::kAnimationTimer, 0);
    ::PostQuitMessage(3);
    bar.TrackScrollBar(window.wnd(), onArrow, &bar.GetScrollBarPosInfo(), FALSE);
    // WM_QUIT from PostQuitMessage is delivered after the messages already posted. The release and
    // one tick are therefore handled first, and the quit stops the pump with two of the three
    // steps still to go.
    EXPECT_EQ(1, bar.m_steps);
    EXPECT_TRUE(bar.IsAnimating());
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}

TEST(ScrollTrack, FixedThumbFollowsThePointerFarSideways)
{
    // A slider's thumb (fixed length) has no snap-back.
    LoopWindow window;
    // Declared before the bar, so it is destroyed after it; the bar holds only a plain pointer to
    // it.
    CUTKSliderPaintManager slider(nullptr);
    slider.RefreshMetrics();
    TestScroll bar(window.wnd());
    bar.m_painter = &slider;
    bar.RecalcScrollBar();
    const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
    ASSERT_EQ(11, s.thumbLength);
    const int grabY = s.pxThumbTop + 2;
    const int moved = CUTKScrollBase::PosFromThumbPixel(s, s.pxThumbTop + 40);
    // For the 17 pixel bar of the first test the drag rectangle ended at x = 163. Here x = 300
    // must still give the moved position and not the start.
    window.Post(WM_MOUSEMOVE, {300, grabY + 40});  // far outside the drag rectangle
    window.Post(WM_LBUTTONUP, {300, grabY + 40}, 0);
    bar.TrackScrollBar(window.wnd(), {18, grabY}, &bar.GetScrollBarPosInfo(), FALSE);
    const std::vector<Call> expected = {{SB_THUMBTRACK, 0}, {SB_THUMBTRACK, moved},
                                        {SB_THUMBPOSITION, moved}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, bar.m_calls);
}

namespace {

// Draws itself flat at every redraw and keeps the first arrow's top-left pixel.
class DrawnScroll : public TestScroll {
public:
    using TestScroll::TestScroll;
    void RedrawScrollBar() override
    {
        TestScroll::RedrawScrollBar();
        // Each redraw gets a fresh canvas, so a corner pixel cannot be left over from the previous
        // one. The bar's rectangle, up to (27, 200), fits into 40 x 210, and m_painter must be set
        // before the first redraw because it is used without a null check.
        orvane::test::DrawCanvas canvas(40, 210, RGB(1, 2, 3));
        m_painter->DrawScrollBar(canvas.dc(), this);
        m_corners.push_back(canvas.At(10, 0));
    }
    std::vector<COLORREF> m_corners;
};

}  // namespace

TEST(ScrollTrack, HeldArrowIsDrawnPressedUntilReleased)
{
    LoopWindow window;
    CUTKScrollBarPaintManager painter(nullptr);
    DrawnScroll bar(window.wnd());
    bar.m_painter = &painter;
    bar.m_si.nPos = 50;
    bar.RecalcScrollBar();
    // The colours compared below are those of the flat frame, so the test stops here if the
    // painter uses another style.
    ASSERT_EQ(2, bar.GetScrollBarStyle());
    const CPoint onArrow(18, 3);
    window.Post(WM_LBUTTONUP, onArrow, 0);
    bar.TrackScrollBar(window.wnd(), onArrow, &bar.GetScrollBarPosInfo(), FALSE);
    // Pressed: the flat frame turns round (shadow top-left); afterwards it is raised again.
    const COLORREF shadow = GetColorManager()->GetColor(16);
    const COLORREF light = GetColorManager()->GetColor(20);
    // At least two redraws, so that front() and back() are different samples: the first taken
    // while the arrow is held, the last after its release.
    ASSERT_GE(bar.m_corners.size(), 2u);
    EXPECT_EQ(shadow, bar.m_corners.front());
    EXPECT_EQ(light, bar.m_corners.back());
}
