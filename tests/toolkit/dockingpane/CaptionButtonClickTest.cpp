// The caption button's modal click on a real window, driven by posted input.
#include "tests/toolkit/dockingpane/TestCaptionOwner.h"

#include <windows.h>

#include <gtest/gtest.h>

using orvane::test::TestCaptionOwner;
using Button = CUTKDockingPaneCaptionButton;

namespace {

// The pointer is parked at (780, 580), away from the 200 by 60 popup at the origin, and the queue
// is drained before returning, so a test's own posted messages are what the click loop meets, not
// leftovers of creating the window.
HWND MakeWindow()
{
    ::SetCursorPos(780, 580);
    HWND window = ::CreateWindowExW(0, L"STATIC", L"caption", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                    60, nullptr, nullptr, nullptr, nullptr);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&msg);
    }
    return window;
}

}  // namespace

TEST(CaptionButtonClick, ResultDependsOnWhereAndHowTheLoopEnds)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        CPoint point;
        BOOL result;
    };
    // The button covers 10 to 24 both ways, so (15, 15) is on it and (100, 50) is off it but still
    // in the window. Escape and the right button keep the point on the button, so position cannot
    // explain their FALSE.
    const Case cases[] = {
        {"released on it", WM_LBUTTONUP, 0, CPoint(15, 15), TRUE},
        {"released outside", WM_LBUTTONUP, 0, CPoint(100, 50), FALSE},
        {"escape", WM_KEYDOWN, VK_ESCAPE, CPoint(15, 15), FALSE},
        {"right button", WM_RBUTTONDOWN, 0, CPoint(15, 15), FALSE},
    };
    for (const Case& c : cases) {
        HWND window = MakeWindow();
        ASSERT_NE(window, nullptr);
        TestCaptionOwner owner({Button::idClose});
        owner.m_window = window;
        Button* button = (*owner.GetCaptionButtons())[0];
        button->SetRect(CRect(10, 10, 24, 24));
        ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(c.point.x, c.point.y));
        ::PostMessageW(window, c.message, c.wParam, MAKELPARAM(c.point.x, c.point.y));
        // Click runs its loop inside this call, so the move and the message that ends it have to
        // be queued beforehand.
        EXPECT_EQ(button->Click(window, CPoint(15, 15)), c.result) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        EXPECT_FALSE(button->IsPressed()) << c.name;
        ::DestroyWindow(window);
    }
}

TEST(CaptionButtonClick, GivesUpWhileAnotherWindowHoldsTheCaptureAndPassesQuitOn)
{
    HWND window = MakeWindow();
    HWND other = MakeWindow();
    TestCaptionOwner owner({Button::idClose});
    owner.m_window = window;
    Button* button = (*owner.GetCaptionButtons())[0];
    button->SetRect(CRect(10, 10, 24, 24));
    ::SetCapture(other);
    // The refusal is checked only if the capture really went to the other window.
    if (::GetCapture() == other) {
        EXPECT_FALSE(button->Click(window, CPoint(15, 15)));
        EXPECT_EQ(::GetCapture(), other);
        ::ReleaseCapture();
    }
    ::PostQuitMessage(3);
    // With a quit pending the click ends without any button input, and the quit must remain for
    // the outer loop with its exit code 3.
    EXPECT_FALSE(button->Click(window, CPoint(15, 15)));
    EXPECT_EQ(::GetCapture(), nullptr);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    ::DestroyWindow(other);
    ::DestroyWindow(window);
}
