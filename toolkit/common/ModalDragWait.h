// The modal mouse loops of the toolkit. The wait of a splitter drag: the next message, or word
// that the drag is over although no message said so (a button released where another thread's
// window gets the message, or a capture taken away while nothing is queued). And the capture
// loop of a press or drag: one message at a time while a window holds the capture. And the pump
// of a modal loop that reads some messages itself and dispatches the rest.
#pragma once

#include <windows.h>

#include <functional>

enum class DragWaitResult {
    message,         // msg holds the next message
    captureLost,     // the capture window lost the mouse (or is gone)
    buttonReleased,  // the left button is up and its release was not queued to this thread
};

// Waits for the next message of a drag for which capture holds the mouse, polling the capture
// and the button while nothing comes.
[[nodiscard]] DragWaitResult WaitForDragMessage(HWND capture, MSG& msg);

// Whether the logical left button is physically down (swapped buttons taken into account).
[[nodiscard]] bool IsLeftButtonDown();

// How a capture loop ended.
enum class CaptureLoopEnd {
    released,      // the left button came up over the capture (point holds where)
    cancelled,     // WM_CANCELMODE, the right button or Escape
    stopped,       // the move handler asked to stop
    captureTaken,  // a message came after another window took the capture (it was dispatched)
    captureGone,   // the capture went while a message was handled
    quit,          // WM_QUIT came (quitCode holds its code)
};

struct CaptureLoopResult {
    CaptureLoopEnd end = CaptureLoopEnd::captureGone;
    POINT point{};      // client coordinates of the release
    WPARAM quitCode = 0;

    // Posts again the WM_QUIT the loop took, for the thread's own loop; nothing for another end.
    void RepostQuit() const;
};

// Runs the loop of `window`, which the caller has given the capture: mouse moves go to onMove
// (client coordinates; false ends the loop), the release, cancel messages and keys are taken,
// anything else is dispatched. The capture is released at the end if the window still has it.
CaptureLoopResult RunCaptureLoop(HWND window, const std::function<bool(POINT)>& onMove);

// How the filter of a modal loop took a message.
enum class ModalMessage {
    pass,   // not the loop's: translated and dispatched
    taken,  // handled by the filter
    end,    // handled by the filter, and the loop is over
};

// The pump of a modal loop that reads some messages itself (a control's press, drag or wait):
// while `running` answers true it takes the next message, gives it to `filter` and translates
// and dispatches what the filter passes. Ends stopped when the filter ends it, captureGone when
// `running` turned false (or the wait failed), quit on WM_QUIT (RepostQuit gives it back). The
// caller owns the capture, if any, and its timers.
CaptureLoopResult PumpMessagesWhile(const std::function<bool()>& running,
                                    const std::function<ModalMessage(const MSG&)>& filter);
