// The reference clock's time and advises (see CBaseReferenceClock.h).
#include "platform/dshow/CBaseReferenceClock.h"

#include "platform/dshow/CAutoLock.h"

#include <algorithm>
#include <new>

namespace {

// Reference times count 100 ns units: 10,000,000 to the second and 10,000 to the millisecond.
constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;
constexpr REFERENCE_TIME kUnitsPerMs = 10000;
// The latest time an advise may ask for (MAX_TIME of the DirectShow headers).
constexpr REFERENCE_TIME kMaxTime = 0x7FFFFFFFFFFFFFFF;
constexpr SIZE_T kAdviseStackBytes = 64 * 1024;

}  // namespace

CBaseReferenceClock::CBaseReferenceClock(LPCTSTR pName, LPUNKNOWN pUnk, HRESULT* phr,
                                         HANDLE served)
    : CUnknown(pName, pUnk, phr), m_served(served)
{
}

void CBaseReferenceClock::TriggerThread()
{
    if (m_served != nullptr) {
        SetEvent(m_served);
    } else {
        m_wake.Set();
    }
}

DWORD CBaseReferenceClock::ServeAdvises()
{
    REFERENCE_TIME now = 0;
    // The result code can be ignored: S_FALSE still fills in the time, held at the last answer.
    // The time is read before FireDue takes the lock.
    GetTime(&now);
    return FireDue(now);
}

CBaseReferenceClock::~CBaseReferenceClock()
{
    StopAdviseThread();
}

void CBaseReferenceClock::StopAdviseThread()
{
    // No thread exists when the owner serves the advises, before the first advise, or after an
    // earlier stop, so a derived destructor and this class's own can both call this.
    if (m_thread == nullptr) {
        return;
    }
    // The flag must be set before the wake. The other way round the thread could wake, still read
    // 0 and sleep again, without end if no advise waits, and the wait below would hang. The caller
    // must not hold m_lock, which the thread needs to finish its pass.
    InterlockedExchange(&m_quit, 1);
    m_wake.Set();
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

STDMETHODIMP CBaseReferenceClock::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IReferenceClock) {
        return GetInterface(static_cast<IReferenceClock*>(this), ppv);
    }
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

REFERENCE_TIME CBaseReferenceClock::GetPrivateTime()
{
    return SystemTime();
}

REFERENCE_TIME CBaseReferenceClock::SystemTime()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    // Seconds and remainder are scaled apart because the whole counter times 10,000,000 would
    // overflow after about a day at 10 MHz. At 3,000,000 ticks a second, a count of 7,500,000
    // gives 20,000,000 + 5,000,000, which is 2.5 seconds.
    return now.QuadPart / frequency * kUnitsPerSecond +
           now.QuadPart % frequency * kUnitsPerSecond / frequency;
}

STDMETHODIMP CBaseReferenceClock::GetTime(REFERENCE_TIME* pTime)
{
    if (pTime == nullptr) {
        return E_POINTER;
    }
    const REFERENCE_TIME now = GetPrivateTime();
    CAutoLock hold(&m_lock);
    HRESULT hr = S_FALSE;
    // Private times of 100, 90 and 120 are answered with 100 (S_OK), 100 (S_FALSE) and 120 (S_OK).
    // The comparison under the lock also settles two threads that read the time in one order and
    // arrive here in the other.
    if (now > m_last) {
        m_last = now;
        hr = S_OK;
    }
    *pTime = m_last;
    return hr;
}

STDMETHODIMP CBaseReferenceClock::AdviseTime(REFERENCE_TIME baseTime, REFERENCE_TIME streamTime,
                                             HEVENT hEvent, DWORD_PTR* pdwAdviseCookie)
{
    if (pdwAdviseCookie == nullptr) {
        return E_POINTER;
    }
    *pdwAdviseCookie = 0;
    // The sum must lie above 0 and below the latest time, without overflowing.
    if (hEvent == 0 || baseTime < 0 || streamTime < 0 || baseTime > kMaxTime - streamTime ||
        baseTime + streamTime <= 0) {
        return E_INVALIDARG;
    }
    // A period of 0 marks the advise as one-shot, to be dropped from the list once fired.
    return Add(baseTime + streamTime, 0, reinterpret_cast<HANDLE>(hEvent), pdwAdviseCookie);
}

STDMETHODIMP CBaseReferenceClock::AdvisePeriodic(REFERENCE_TIME startTime,
                                                 REFERENCE_TIME periodTime,
                                                 HSEMAPHORE hSemaphore, DWORD_PTR* pdwAdviseCookie)
{
    if (pdwAdviseCookie == nullptr) {
        return E_POINTER;
    }
    *pdwAdviseCookie = 0;
    // The period must be above 0 because 0 means one-shot in the list and FireDue divides by it.
    if (hSemaphore == 0 || startTime <= 0 || periodTime <= 0) {
        return E_INVALIDARG;
    }
    return Add(startTime, periodTime, reinterpret_cast<HANDLE>(hSemaphore), pdwAdviseCookie);
}

HRESULT CBaseReferenceClock::Add(REFERENCE_TIME at, REFERENCE_TIME period, HANDLE handle,
                                 DWORD_PTR* cookie)
{
    {
        CAutoLock hold(&m_lock);
        if (m_thread == nullptr && m_served == nullptr) {
            // Started with the first advise: it asks a derived clock for the time, which it
            // cannot answer while it is being made.
            // It only waits and sets events: a small stack (Wine commits a thread's whole
            // stack, a megabyte by default).
            m_thread = CreateThread(nullptr, kAdviseStackBytes, &CBaseReferenceClock::AdviseThread,
                                    this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
            if (m_thread == nullptr) {
                return HRESULT_FROM_WIN32(GetLastError());
            }
            // Pictures are drawn at its advises: they must come on time on a loaded machine.
            SetThreadPriority(m_thread, THREAD_PRIORITY_TIME_CRITICAL);
        }
        try {
            // The cookie number is used up only once the advise is stored; on failure the caller
            // keeps the 0 written earlier, which is no advise's cookie since numbering starts at
            // 1.
            m_advises.push_back(Advise{m_nextCookie, at, period, handle});
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        *cookie = m_nextCookie++;
    }
    // The new advise may be due before the present sleep ends, and that sleep is endless when the
    // list was empty. The lock is free by now, so the woken thread need not wait for it.
    TriggerThread();
    return S_OK;
}

STDMETHODIMP CBaseReferenceClock::Unadvise(DWORD_PTR dwAdviseCookie)
{
    CAutoLock hold(&m_lock);
    const auto found =
        std::find_if(m_advises.begin(), m_advises.end(),
                     [dwAdviseCookie](const Advise& a) { return a.cookie == dwAdviseCookie; });
    // A one-shot advise that has fired is already gone and ends here too. Handles are signalled
    // under the same lock, so once this method returns the clock no longer uses the handle for
    // this cookie.
    if (found == m_advises.end()) {
        return S_FALSE;
    }
    m_advises.erase(found);
    return S_OK;
}

size_t CBaseReferenceClock::PendingAdvises()
{
    CAutoLock hold(&m_lock);
    return m_advises.size();
}

DWORD WINAPI CBaseReferenceClock::AdviseThread(void* self)
{
    static_cast<CBaseReferenceClock*>(self)->AdviseLoop();
    return 0;
}

void CBaseReferenceClock::AdviseLoop()
{
    while (InterlockedCompareExchange(&m_quit, 0, 0) == 0) {
        // Each pass fires what is due and sleeps for the time returned, or until TriggerThread or
        // StopAdviseThread sets the event.
        m_wake.Wait(ServeAdvises());
    }
}

DWORD CBaseReferenceClock::FireDue(REFERENCE_TIME now)
{
    CAutoLock hold(&m_lock);
    DWORD wait = kMostWaitMs;
    // Until an advise due after now, in whole milliseconds rounded up.
    const auto waitFor = [&](REFERENCE_TIME at) {
        // Rounding up avoids waking just before the time: 15,001 units left give 2 ms, not 1. The
        // result is capped at the present wait before it is narrowed to a DWORD, so a distant time
        // is not truncated.
        const REFERENCE_TIME left = (at - now + kUnitsPerMs - 1) / kUnitsPerMs;
        wait = std::min<DWORD>(wait, static_cast<DWORD>(std::min<REFERENCE_TIME>(left, wait)));
    };
    for (size_t i = 0; i < m_advises.size();) {
        Advise& advise = m_advises[i];
        // The list is in order of arrival, not of time, so each pass looks at all of it. An advise
        // due exactly now is fired.
        if (advise.at > now) {
            waitFor(advise.at);
            ++i;
            continue;
        }
        if (advise.period == 0) {
            SetEvent(advise.handle);
            // The index stays, because the next advise moves into the freed place.
            m_advises.erase(m_advises.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // One release, then the due time jumps along its own grid: due at 100 with period 50 and
        // now 230, it moves by 50 * (130 / 50 + 1) = 150 to 250, the first step after now.
        ReleaseSemaphore(advise.handle, 1, nullptr);
        // A period the thread was late for is given once, not in a burst.
        advise.at += advise.period * ((now - advise.at) / advise.period + 1);
        waitFor(advise.at);
        ++i;
    }
    return m_advises.empty() ? INFINITE : wait;
}
