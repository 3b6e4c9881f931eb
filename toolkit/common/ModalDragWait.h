// The modal mouse loops of the toolkit. The wait of a splitter drag: the next message, or word
// that the drag is over although no message said so (a button released where another thread's
// window gets the message, or a capture taken away while nothing is queued). And the capture
// loop of a press or drag: one message at a time while a window holds the capture. And the
// general modal loop the toolkit's other drags, presses and waits run on.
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

// Dispatches up to `limit` waiting paints, so that windows show where they are before a drag
// goes on. A WM_QUIT comes out of the filtered peek too: it stops the pump and is not
// dispatched (false, its code in quitCode).
[[nodiscard]] bool DispatchPendingPaints(int limit, WPARAM& quitCode);

// What a modal loop does with the message its handler was given.
enum class LoopMessage {
    dispatch,  // translated if the loop translates, then dispatched
    handled,   // the handler took it
    end,       // the handler took it and the loop ends
};

// How a modal loop ended.
enum class ModalLoopEnd {
    ended,           // the message handler ended it
    stopped,         // the turn callback ended it
    captureLost,     // the capture window lost the mouse (or is gone)
    buttonReleased,  // the left button is up and its release was not queued to this thread
    quit,            // WM_QUIT came (posted again unless the loop says otherwise)
};

struct ModalLoopResult {
    ModalLoopEnd end = ModalLoopEnd::ended;
    WPARAM quitCode = 0;
};

// A modal loop. Each turn: the capture is checked, waiting paints are dispatched, the turn
// callback runs, then one message goes to the handler; when none is queued the loop waits
// for one (at most the wait) and turns again.
struct ModalLoop {
    static constexpr int kAllPaints = 0x7fffffff;
    // The wait of a drag that must see a capture taken away while nothing is queued.
    static constexpr DWORD kDragPollMs = 50;

    // The window the loop holds the capture for: the loop ends when it loses it or is
    // destroyed. Null for a loop that holds no capture.
    HWND capture = nullptr;
    // What else the loop holds on to (an object still in its place, a state not yet ended):
    // checked with the capture, false ends the loop as a lost capture does.
    std::function<bool()> holds;
    // Waiting paints dispatched at the start of each turn, at most this many.
    int paintsPerTurn = 0;
    // At the start of each turn (after the paints); false ends the loop.
    std::function<bool()> onTurn;
    // Each message but WM_QUIT.
    std::function<LoopMessage(MSG&)> onMessage;
    // The longest wait for a message before the next turn; nextWait, when set, tells it
    // before each wait instead.
    DWORD waitMs = INFINITE;
    std::function<DWORD()> nextWait;
    // Ends the loop (buttonReleased) when nothing is queued, the left button is up and its
    // release did not come here: it went to another thread's window.
    bool endOnReleaseElsewhere = false;
    // Messages passed on are translated before they are dispatched.
    bool translate = false;
    // A WM_QUIT is posted again at once for the thread's own loop.
    bool repostQuit = true;
    // The capture is given up at the end if the window still has it.
    bool releaseCapture = true;

    ModalLoopResult Run() const;
};
