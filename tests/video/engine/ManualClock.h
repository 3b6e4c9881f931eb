// A reference clock that stands still until the test moves it on: a graph run on it shows
// exactly the pictures whose times it has reached, however busy the machine is. Advice for a
// time (a renderer waiting for a sample's time) is signalled when the clock reaches it.
#pragma once

#include <windows.h>
#include <strmif.h>

#include <mutex>
#include <vector>

class ManualClock final : public IReferenceClock {
public:
    ManualClock() = default;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves the time on and signals the advice it reaches.
    void Advance(REFERENCE_TIME by);

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTime(REFERENCE_TIME* time) override;
    STDMETHODIMP AdviseTime(REFERENCE_TIME base, REFERENCE_TIME offset, HEVENT event,
                            DWORD_PTR* cookie) override;
    STDMETHODIMP AdvisePeriodic(REFERENCE_TIME start, REFERENCE_TIME period,
                                HSEMAPHORE semaphore, DWORD_PTR* cookie) override;
    STDMETHODIMP Unadvise(DWORD_PTR cookie) override;

private:
    struct Advice {
        DWORD_PTR cookie;
        REFERENCE_TIME due;
        REFERENCE_TIME period;  // 0: once, an event; else a semaphore each period
        HANDLE handle;
    };
    // Signals what is due; m_lock held.
    void SignalDueLocked();

    // The test owns the clock (on its stack): the graph's references do not free it.
    LONG m_refs = 1;
    std::mutex m_lock;
    REFERENCE_TIME m_now = 10000000;  // one second: a clock never starts at 0
    DWORD_PTR m_nextCookie = 1;
    std::vector<Advice> m_advice;
};
