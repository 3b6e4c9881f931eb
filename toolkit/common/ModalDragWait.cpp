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

bool DispatchPendingPaints(int limit, WPARAM& quitCode)
{
    MSG msg;
    for (int n = 0; n < limit && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
         ++n) {
        if (msg.message == WM_QUIT) {
            quitCode = msg.wParam;
            return false;
        }
        ::DispatchMessageW(&msg);
    }
    return true;
}

namespace {

bool StillHeld(const ModalLoop& loop)
{
    if (loop.capture != nullptr &&
        (!::IsWindow(loop.capture) || ::GetCapture() != loop.capture)) {
        return false;
    }
    return !loop.holds || loop.holds();
}

ModalLoopResult RunModalTurns(const ModalLoop& loop)
{
    ModalLoopResult result;
    for (;;) {
        if (!StillHeld(loop)) {
            result.end = ModalLoopEnd::captureLost;
            return result;
        }
        if (loop.paintsPerTurn > 0 &&
            !DispatchPendingPaints(loop.paintsPerTurn, result.quitCode)) {
            result.end = ModalLoopEnd::quit;
            return result;
        }
        if (loop.onTurn && !loop.onTurn()) {
            result.end = ModalLoopEnd::stopped;
            return result;
        }
        // The paints and the turn may have moved the capture.
        if (!StillHeld(loop)) {
            result.end = ModalLoopEnd::captureLost;
            return result;
        }
        // As in WaitForDragMessage: the button's state before the queue's.
        const bool releasedElsewhere = loop.endOnReleaseElsewhere && !IsLeftButtonDown() &&
                                       HIWORD(::GetQueueStatus(QS_INPUT)) == 0;
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (releasedElsewhere) {
                result.end = ModalLoopEnd::buttonReleased;
                return result;
            }
            const DWORD wait = loop.nextWait ? loop.nextWait() : loop.waitMs;
            ::MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (msg.message == WM_QUIT) {
            result.end = ModalLoopEnd::quit;
            result.quitCode = msg.wParam;
            return result;
        }
        switch (loop.onMessage ? loop.onMessage(msg) : LoopMessage::dispatch) {
        case LoopMessage::dispatch:
            if (loop.translate) {
                ::TranslateMessage(&msg);
            }
            ::DispatchMessageW(&msg);
            break;
        case LoopMessage::handled:
            break;
        case LoopMessage::end:
            result.end = ModalLoopEnd::ended;
            return result;
        }
    }
}

}  // namespace

ModalLoopResult ModalLoop::Run() const
{
    const ModalLoopResult result = RunModalTurns(*this);
    if (result.end == ModalLoopEnd::quit && repostQuit) {
        ::PostQuitMessage(static_cast<int>(result.quitCode));
    }
    if (releaseCapture && capture != nullptr && ::GetCapture() == capture) {
        ::ReleaseCapture();
    }
    return result;
}
