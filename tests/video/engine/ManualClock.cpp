/*
 * Keeps a time that only Advance moves, and a list of advice requests waiting for it. Advance and
 * both advise methods end in SignalDueLocked, so a request whose time has already been reached is
 * signalled before the call returns. One mutex guards the time, the cookies and the list, since a
 * graph's threads may ask while the test moves the clock.
 */
#include "tests/video/engine/ManualClock.h"

void ManualClock::Advance(REFERENCE_TIME by)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_now += by;
    SignalDueLocked();
}

void ManualClock::SignalDueLocked()
{
    // The index moves on only past entries that stay; after an erase the next entry has taken the
    // same place.
    for (size_t i = 0; i < m_advice.size();) {
        Advice& advice = m_advice[i];
        if (advice.due > m_now) {
            ++i;
        } else if (advice.period > 0) {
            // One release for each period reached, however far the clock jumped: due at 10000000
            // with a period of 1000000, a move to 12500000 releases three times and leaves
            // 13000000 as the next due time.
            while (advice.due <= m_now) {
                ReleaseSemaphore(advice.handle, 1, nullptr);
                advice.due += advice.period;
            }
            ++i;
        } else {
            // A one-time request is forgotten once signalled, so a later Unadvise with its cookie
            // returns S_FALSE.
            SetEvent(advice.handle);
            m_advice.erase(m_advice.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

STDMETHODIMP ManualClock::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IReferenceClock) {
        *object = static_cast<IReferenceClock*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) ManualClock::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

STDMETHODIMP_(ULONG) ManualClock::Release()
{
    return static_cast<ULONG>(InterlockedDecrement(&m_refs));
}

STDMETHODIMP ManualClock::GetTime(REFERENCE_TIME* time)
{
    if (time == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(m_lock);
    *time = m_now;
    return S_OK;
}

STDMETHODIMP ManualClock::AdviseTime(REFERENCE_TIME base, REFERENCE_TIME offset, HEVENT event,
                                     DWORD_PTR* cookie)
{
    if (cookie == nullptr || event == 0) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(m_lock);
    *cookie = m_nextCookie++;
    m_advice.push_back(Advice{*cookie, base + offset, 0, reinterpret_cast<HANDLE>(event)});
    SignalDueLocked();
    return S_OK;
}

STDMETHODIMP ManualClock::AdvisePeriodic(REFERENCE_TIME start, REFERENCE_TIME period,
                                         HSEMAPHORE semaphore, DWORD_PTR* cookie)
{
    if (cookie == nullptr || semaphore == 0) {
        return E_POINTER;
    }
    // A period of 0 marks a one-time event in the list, so it cannot be taken here.
    if (period <= 0) {
        return E_INVALIDARG;
    }
    std::lock_guard<std::mutex> hold(m_lock);
    *cookie = m_nextCookie++;
    m_advice.push_back(Advice{*cookie, start, period, reinterpret_cast<HANDLE>(semaphore)});
    SignalDueLocked();
    return S_OK;
}

STDMETHODIMP ManualClock::Unadvise(DWORD_PTR cookie)
{
    // Signalling happens under the same lock, so once this returns the removed request's handle is
    // no longer touched.
    std::lock_guard<std::mutex> hold(m_lock);
    for (size_t i = 0; i < m_advice.size(); ++i) {
        if (m_advice[i].cookie == cookie) {
            m_advice.erase(m_advice.begin() + static_cast<std::ptrdiff_t>(i));
            return S_OK;
        }
    }
    return S_FALSE;
}
