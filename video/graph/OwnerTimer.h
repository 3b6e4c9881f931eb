// A timer of one object: it ticks on the thread that first started it (the player's), through a
// message-only window of its own that knows the timer, so that no process-wide pointer names
// whose tick it is and two owners never take each other's ticks. Start and Stop may come from
// any thread: another thread's change reaches the window's thread by a posted message, and a
// stopped timer's tick that was already on its way is dropped.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

class OwnerTimer {
public:
    explicit OwnerTimer(std::function<void()> tick);
    ~OwnerTimer();
    OwnerTimer(const OwnerTimer&) = delete;
    OwnerTimer& operator=(const OwnerTimer&) = delete;

    // Ticks every `ms` from now; a timer already ticking at that period goes on as it is.
    void Start(UINT ms);
    void Stop();
    bool Running() const { return m_period.load() != 0; }
    UINT Period() const { return m_period.load(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnWindowThread() const;
    // Sets the system's timer to the period asked for, or kills it (the window's thread).
    void Arm();
    // Arms it now on the window's thread, else by a message to it.
    void ArmOnItsThread();

    std::function<void()> m_tick;
    std::atomic<UINT> m_period{0};  // 0: stopped
    HWND m_window = nullptr;
    DWORD m_windowThread = 0;
    WNDPROC m_windowsOwnProc = nullptr;
    UINT m_armed = 0;  // the period the system's timer runs at; the window's thread only
};
