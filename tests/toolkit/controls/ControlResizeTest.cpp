// The customisation edge-resize loop on a bar window made with CreateEx, driven by posted
// input: release accepts, Escape cancels, the width never goes below the control's minimum,
// and WM_QUIT or a lost capture end the loop with the desktop unlocked and WM_QUIT posted again.
#include "toolkit/controls/CUTKControl.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/controls/CUTKControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives up one reference, for toolkit objects that are counted and must not be deleted directly.
struct Release {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <class T>
using Held = std::unique_ptr<T, Release>;

// Allows the edge resize and sets the lower limit of 30 that the minimum width test expects.
class ResizableControl : public CUTKControl {
public:
    BOOL IsCustomizeResizeAllow() const override { return TRUE; }
    int GetCustomizeMinWidth() const override { return 30; }
};

// Private message that tells the helper window to release the capture. DropCaptureProc answers it.
constexpr UINT kDropCaptureMessage = WM_APP + 7;

// The control spans x 10 to 110 in the bar, a width of 100 from which the tests work out their
// results. GetWidth reads 0 until a resize is accepted, so 0 after a test means that nothing was
// stored.
class ControlResize : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bars.reset(new CUTKCommandBars());
        // The resize belongs to customisation, so the mode is on before the bar is attached.
        m_bars->SetCustomizeMode(TRUE);
        m_bar.reset(new CUTKCommandBar());
        m_bar->SetCommandBars(m_bars.get());
        ASSERT_TRUE(m_bar->CreateEx(0, AfxRegisterWndClass(0), L"resize", WS_POPUP, 50, 50, 300,
                                    40, nullptr, nullptr));
        ::ShowWindow(m_bar->GetSafeHwnd(), SW_SHOWNOACTIVATE);
        m_control = new ResizableControl();
        m_bar->GetControls()->AddControl(m_control, 100);
        m_control->SetRect(CRect(10, 5, 110, 27));
        Drain();
    }
    // The bar goes before the manager it was attached to, and its window before the bar itself.
    // The checks cover a SetUp that stopped at CreateEx.
    void TearDown() override
    {
        Drain();
        if (m_bar && m_bar->GetSafeHwnd()) {
            m_bar->DestroyWindow();
        }
        m_bar.reset();
        m_bars.reset();
    }
    static void Drain()
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A leftover WM_QUIT is dropped, so it cannot end a loop in the next test.
            if (msg.message == WM_QUIT) {
                continue;
            }
            ::DispatchMessageW(&msg);
        }
    }
    void PostMove(int x)
    {
        ::PostMessageW(m_bar->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 10));
    }
    // TRUE when no window holds the desktop's update lock.
    bool DesktopUnlocked()
    {
        // Windows lets one window at a time hold the update lock, so taking it succeeds only if
        // nobody else has it. The lock is given back at once.
        const bool locked = ::LockWindowUpdate(m_bar->GetSafeHwnd()) != FALSE;
        if (locked) {
            ::LockWindowUpdate(nullptr);
        }
        return locked;
    }

    Held<CUTKCommandBars> m_bars;
    Held<CUTKCommandBar> m_bar;
    // Borrowed: the bar's collection keeps the control.
    ResizableControl* m_control = nullptr;
};

// CustomizeStartResize runs its loop until the resize ends, so the input is queued first. The last
// position counts: 138 - 109 = 29 gives 100 + 29 = 129, while the earlier move to 140 would have
// given 131.
TEST_F(ControlResize, ReleaseAcceptsTheNewWidth)
{
    PostMove(140);
    PostMove(138);
    ::PostMessageW(m_bar->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(138, 10));
    EXPECT_TRUE(m_control->CustomizeStartResize(CPoint(109, 10)));
    EXPECT_EQ(129, m_control->GetWidth());  // the right edge followed the pointer by +29
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(DesktopUnlocked());
}

// Dragging the left edge from 11 to 1 moves it outwards by 10, so the width grows from 100 to 110.
TEST_F(ControlResize, TheLeftEdgeMovesToo)
{
    PostMove(1);
    ::PostMessageW(m_bar->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(1, 10));
    EXPECT_TRUE(m_control->CustomizeStartResize(CPoint(11, 10)));
    EXPECT_EQ(110, m_control->GetWidth());
}

TEST_F(ControlResize, EscapeLeavesTheWidthUnchanged)
{
    PostMove(200);
    ::PostMessageW(m_bar->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    // TRUE says that a resize was started, not that a width was accepted.
    EXPECT_TRUE(m_control->CustomizeStartResize(CPoint(109, 10)));
    EXPECT_EQ(0, m_control->GetWidth());
    EXPECT_TRUE(DesktopUnlocked());
}

// The pointer goes from 109 to 12, which would leave 100 - 97 = 3, so the minimum of 30 applies.
TEST_F(ControlResize, NeverNarrowerThanTheMinimum)
{
    PostMove(12);
    ::PostMessageW(m_bar->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(12, 10));
    EXPECT_TRUE(m_control->CustomizeStartResize(CPoint(109, 10)));
    EXPECT_EQ(30, m_control->GetWidth());
}

TEST_F(ControlResize, APointAwayFromTheEdgesIsNoResize)
{
    // 13 and 107 lie 3 pixels inside the edges, already too far, while the other tests grab at 11
    // and 109. No input is queued, so a loop started by mistake would not return.
    const CPoint points[] = {CPoint(13, 10), CPoint(107, 10), CPoint(60, 10), CPoint(200, 10)};
    for (const CPoint& point : points) {
        EXPECT_FALSE(m_control->CustomizeStartResize(point)) << point.x;
    }
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ControlResize, WmQuitEndsTheLoopAndIsPostedAgain)
{
    // Posted messages are delivered before WM_QUIT, so the loop has followed the pointer to 200 by
    // the time it ends. The width must still be 0.
    PostMove(200);
    ::PostQuitMessage(5);
    EXPECT_TRUE(m_control->CustomizeStartResize(CPoint(109, 10)));
    EXPECT_EQ(0, m_control->GetWidth());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(DesktopUnlocked());
    MSG msg{};
    // Tells a WM_QUIT that was found from a queue that simply ran empty.
    bool quit = false;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            EXPECT_EQ(5u, msg.wParam);
            break;
        }
        ::DispatchMessageW(&msg);
    }
    EXPECT_TRUE(quit);
}

// A window that drops the capture when told, as another program taking the mouse would.
LRESULT CALLBACK DropCaptureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // ReleaseCapture acts on whichever window of the thread has the capture, so this helper can
    // take it from the bar.
    if (message == kDropCaptureMessage) {
        ::ReleaseCapture();
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(ControlResize, ALostCaptureEndsTheLoop)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DropCaptureProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvaneDropCapture";
    ::RegisterClassW(&wc);
    HWND dropper = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                     nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, dropper);
    // The move comes first, so a drag is under way when the capture goes. The loop must also
    // dispatch messages for windows other than the bar, or the helper would not get its own.
    PostMove(200);
    ::PostMessageW(dropper, kDropCaptureMessage, 0, 0);
    EXPECT_TRUE(m_control->CustomizeStartResize(CPoint(109, 10)));
    EXPECT_EQ(0, m_control->GetWidth());
    EXPECT_TRUE(DesktopUnlocked());
    ::DestroyWindow(dropper);
}

}  // namespace
