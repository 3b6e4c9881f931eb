// A modal mouse loop's wait that also ends the drag when the release went elsewhere: input
// queued before the press was handled is routed by the pointer's position, not by the capture,
// so a release outside the frame can land in another thread's queue.
#include "toolkit/common/ModalDragWait.h"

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
