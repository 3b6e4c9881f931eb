// A reference clock (IReferenceClock) over a private time that a derived clock gives (system
// time by default). The private time may step back for a while; GetTime never does: it stays at
// its last answer (S_FALSE) until the private time passes it. One-shot and periodic advises are
// kept in one list and fired on the reference time by a thread of the clock's own, which wakes at
// the next advise, at least every kMostWaitMs (a private time may run faster than the wall's),
// and when TriggerThread is called; or, for an owner that has a thread of its own running anyway
// (under Wine a thread costs two megabytes), by the owner's thread (ServeAdvises). Aggregatable:
// a renderer that is its graph's clock hands out this object's IReferenceClock, its references
// the renderer's.
#pragma once

#include "platform/dshow/CAMEvent.h"
#include "platform/dshow/CCritSec.h"
#include "platform/dshow/CUnknown.h"

#include <windows.h>
#include <strmif.h>

#include <vector>

class CBaseReferenceClock : public CUnknown, public IReferenceClock {
public:
    // The longest the advise thread sleeps between two looks at the clock.
    static constexpr DWORD kMostWaitMs = 10;

    // With `served` the clock makes no thread: its owner calls ServeAdvises on a thread of its
    // own, and the clock sets that event whenever the owner must look again.
    CBaseReferenceClock(LPCTSTR pName, LPUNKNOWN pUnk, HRESULT* phr, HANDLE served = nullptr);
    // A derived clock whose private time needs the derived object must call StopAdviseThread in
    // its own destructor: the thread asks for the time until it has ended.
    ~CBaseReferenceClock() override;

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IReferenceClock. E_POINTER without an out pointer; advises: E_INVALIDARG without a handle
    // or for a time not above 0 (a period not above 0); Unadvise: S_FALSE for no such advise.
    STDMETHODIMP GetTime(REFERENCE_TIME* pTime) override;
    STDMETHODIMP AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT hEvent,
                            DWORD_PTR* pdwAdviseCookie) override;
    STDMETHODIMP AdvisePeriodic(REFERENCE_TIME startTime, REFERENCE_TIME periodTime,
                                HSEMAPHORE hSemaphore, DWORD_PTR* pdwAdviseCookie) override;
    STDMETHODIMP Unadvise(DWORD_PTR dwAdviseCookie) override;

    // System time in 100 ns units (the performance counter): the private time of a clock
    // that gives none of its own.
    static REFERENCE_TIME SystemTime();
    // The clock's own time in 100 ns units. Called on any thread with no lock of the clock's
    // held, so a derived clock may take its owner's locks here.
    virtual REFERENCE_TIME GetPrivateTime();
    // The private time moved otherwise than the wall's (it jumped, or stood and runs again):
    // the advise thread looks at the advises now. Takes no lock.
    void TriggerThread();
    // Served by the owner: fires what is due now; the milliseconds until the clock must be
    // looked at again (INFINITE with no advise). No lock of the owner's may be held.
    DWORD ServeAdvises();
    // How many advises wait (periodic ones included).
    size_t PendingAdvises();

protected:
    void StopAdviseThread();

private:
    struct Advise {
        DWORD_PTR cookie;
        REFERENCE_TIME at;
        REFERENCE_TIME period;  // 0: once
        HANDLE handle;          // an event, or a semaphore for a periodic advise
    };

    static DWORD WINAPI AdviseThread(void* self);
    void AdviseLoop();
    HRESULT Add(REFERENCE_TIME at, REFERENCE_TIME period, HANDLE handle, DWORD_PTR* cookie);
    // Fires what is due at `now`; the milliseconds to wait for the next advise.
    DWORD FireDue(REFERENCE_TIME now);

    CCritSec m_lock;  // the last answer and the advises; never held while asking the time
    REFERENCE_TIME m_last = 0;
    std::vector<Advise> m_advises;
    DWORD_PTR m_nextCookie = 1;
    CAMEvent m_wake;
    HANDLE m_served;  // the owner's event, when it serves the advises
    HANDLE m_thread = nullptr;
    volatile LONG m_quit = 0;
};
