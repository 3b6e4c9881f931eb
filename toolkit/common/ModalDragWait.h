// The wait of a modal mouse loop (splitter drags): the next message, or word that the drag is
// over although no message said so. A button released where another thread's window gets the
// message, or a capture taken away while nothing is queued, must still end the loop.
#pragma once

#include <windows.h>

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
