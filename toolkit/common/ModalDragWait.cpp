// A modal mouse loop's wait that also ends the drag when the release went elsewhere: input
// queued before the press was handled is routed by the pointer's position, not by the capture,
// so a release outside the frame can land in another thread's queue. And the blocking capture
// loop of tab presses and drags.
#include "toolkit/common/ModalDragWait.h"

#include <windowsx.h>

namespace {

// Often enough that a lost release ends the drag at once for the user, rarely enough to cost
// nothing while the button is held still.
constexpr DWORD kPollMs = 50;

}  // namespace

bool IsLeftButtonDown()
{
    // The asynchronous state is the physical button's.
    const int key = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

DragWaitResult WaitForDragMessage(HWND capture, MSG& msg)
{
    for (;;) {
        if (!::IsWindow(capture) || ::GetCapture() != capture) {
            return DragWaitResult::captureLost;
        }
        // The button state first: a release queued to this thread changes the state and joins
        // the queue in one step, so an empty input queue after an up state means it went
        // elsewhere.
        const bool releasedElsewhere =
            !IsLeftButtonDown() && HIWORD(::GetQueueStatus(QS_INPUT)) == 0;
        // Messages already queued (a posted quit request, moves or keys posted by code) are
        // handled before a release elsewhere ends the drag.
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            return DragWaitResult::message;
        }
        if (releasedElsewhere) {
            return DragWaitResult::buttonReleased;
        }
        ::MsgWaitForMultipleObjectsEx(0, nullptr, kPollMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void CaptureLoopResult::RepostQuit() const
{
    if (end == CaptureLoopEnd::quit) {
        ::PostQuitMessage(static_cast<int>(quitCode));
    }
}

CaptureLoopResult RunCaptureLoop(HWND window, const std::function<bool(POINT)>& onMove)
{
    CaptureLoopResult result;
    while (::GetCapture() == window) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            result.end = CaptureLoopEnd::quit;
            result.quitCode = msg.wParam;
            break;
        }
        if (::GetCapture() != window) {
            ::DispatchMessageW(&msg);
            result.end = CaptureLoopEnd::captureTaken;
            break;
        }
        const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        bool stop = false;
        switch (msg.message) {
        case WM_CANCELMODE:
        case WM_RBUTTONDOWN:
            result.end = CaptureLoopEnd::cancelled;
            stop = true;
            break;
        case WM_KEYDOWN:
            // Other keys are swallowed: the keyboard does nothing while the mouse is held.
            if (msg.wParam == VK_ESCAPE) {
                result.end = CaptureLoopEnd::cancelled;
                stop = true;
            }
            break;
        case WM_MOUSEMOVE:
            if (!onMove(point)) {
                result.end = CaptureLoopEnd::stopped;
                stop = true;
            }
            break;
        case WM_LBUTTONUP:
            result.end = CaptureLoopEnd::released;
            result.point = point;
            stop = true;
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
        if (stop) {
            break;
        }
    }
    if (::GetCapture() == window) {
        ::ReleaseCapture();
    }
    return result;
}

CaptureLoopResult PumpMessagesWhile(const std::function<bool()>& running,
                                    const std::function<ModalMessage(const MSG&)>& filter)
{
    CaptureLoopResult result;
    while (running()) {
        MSG msg;
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) {
            return result;
        }
        if (got == 0) {
            result.end = CaptureLoopEnd::quit;
            result.quitCode = msg.wParam;
            return result;
        }
        switch (filter(msg)) {
        case ModalMessage::pass:
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            break;
        case ModalMessage::taken:
            break;
        case ModalMessage::end:
            result.end = CaptureLoopEnd::stopped;
            return result;
        }
    }
    return result;
}
