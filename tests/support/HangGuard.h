// Ends the test process with a message when a call has not returned in time, so that a call
// that never returns (a freeze) fails its test at once with its name rather than holding the
// whole run until the harness's time-out. Not a timing check: the limit is far above any
// honest run.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

namespace orvane::test {

class HangGuard {
public:
    HangGuard(std::string what, DWORD limitMs)
        : m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_thread([this, what = std::move(what), limitMs] {
              if (WaitForSingleObject(m_done, limitMs) == WAIT_TIMEOUT) {
                  std::fprintf(stderr, "HANG: %s did not return within %lu ms\n", what.c_str(),
                               static_cast<unsigned long>(limitMs));
                  std::fflush(stderr);
                  TerminateProcess(GetCurrentProcess(), 3);
              }
          })
    {
    }
    ~HangGuard()
    {
        SetEvent(m_done);
        m_thread.join();
        CloseHandle(m_done);
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    HANDLE m_done;
    std::thread m_thread;
};

}  // namespace orvane::test
