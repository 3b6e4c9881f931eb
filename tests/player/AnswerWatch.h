// Asks a window for an answer (WM_NULL) over and over from a thread of its own, as a user's
// input would wait for one, and keeps the longest wait: how long the window's thread was
// kept from its messages. Free of the test framework, so the damaged-file campaign's watcher
// uses it too.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

namespace playertest {

class AnswerWatch {
public:
    // Asks every intervalMs; a wait longer than limitMs counts as no answer.
    AnswerWatch(HWND window, DWORD limitMs, DWORD intervalMs = 50)
        : m_thread([this, window, limitMs, intervalMs] {
              while (!m_stop) {
                  const DWORD begin = GetTickCount();
                  DWORD_PTR answer = 0;
                  const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                                            limitMs, &answer) != 0;
                  const DWORD took = GetTickCount() - begin;
                  if (!IsWindow(window)) {
                      break;  // gone while asked: the program is closing
                  }
                  if (!answered) {
                      m_unanswered = true;
                  }
                  if (took > m_longest) {
                      m_longest = took;
                      m_longestBegin = begin;
                  }
                  ++m_asked;
                  Sleep(intervalMs);
              }
          })
    {
    }
    ~AnswerWatch() { Stop(); }
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    // A question went unanswered for the whole limit.
    bool Unanswered() const { return m_unanswered; }
    // The longest wait for an answer, in milliseconds.
    DWORD Longest() const { return m_longest; }
    // When the longest wait began (GetTickCount), to find it in the program's trace.
    DWORD LongestBegin() const { return m_longestBegin; }
    unsigned Asked() const { return m_asked; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_unanswered{false};
    std::atomic<DWORD> m_longest{0};
    std::atomic<DWORD> m_longestBegin{0};
    std::atomic<unsigned> m_asked{0};
    std::thread m_thread;
};

}  // namespace playertest
