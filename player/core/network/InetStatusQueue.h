// The network reader's status items on their way to the user-interface thread: queued under a
// lock by any thread, each announced by a message posted to the owner's window, and taken there
// in their order. Without a window they are traced only; without an owner (none set, or
// forgotten) not even that.
#pragma once

#include "player/core/playback/PlayerState.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <vector>

// Where status items are announced: the reader posts (window, message, 0, 0).
struct INET_NOTIFY_MSG {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class InetStatusQueue {
public:
    void SetNotify(const INET_NOTIFY_MSG& notify);
    void Queue(const INET_STATUS_INFO& item);
    // Appends the waiting items to `items` in their order and empties the queue.
    void Take(std::vector<INET_STATUS_INFO>* items);
    void Clear();
    // The owner let go: nothing is queued or announced any more.
    void Forget();

private:
    std::mutex m_lock;  // the queue and the notify record
    std::unique_ptr<INET_NOTIFY_MSG> m_notify;
    std::vector<INET_STATUS_INFO> m_items;
};
