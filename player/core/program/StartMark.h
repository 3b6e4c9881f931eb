// The mark a copy of the program holds from the start of its start-up until its main window
// takes hand-overs: a named mutex of the session. A copy started to hand a file over that finds
// no window to take it, while another copy holds the mark, waits for that copy to be ready (or
// gone) instead of becoming a second player beside it; the wait is bounded, so that a copy stuck
// in its start leaves the later one to open its file itself.
#pragma once

#include "platform/base/CHandle.h"

#include <windows.h>

// How long a copy waits for another one's start before it opens its file itself.
constexpr DWORD kStartWaitMs = 30000;

class StartMark {
public:
    // The mark of the session's copies; a test names one of its own.
    explicit StartMark(const wchar_t* name = L"Local\\OrvanePresentationPlayer.Start");
    StartMark(const StartMark&) = delete;
    StartMark& operator=(const StartMark&) = delete;
    ~StartMark() { Release(); }

    // Takes the mark when no other copy holds it; true when this copy holds it then.
    bool TryTake() { return Take(0); }
    // Waits up to ms for the copy that holds the mark to let it go (ready, or ended); true when
    // this copy holds it then, false when the wait ran out or there is no mark to wait on.
    bool Take(DWORD ms);
    bool Held() const { return m_held; }
    // Lets the mark go: this copy's window takes hand-overs from now on.
    void Release();

private:
    CHandle m_mutex;
    bool m_held = false;
};
