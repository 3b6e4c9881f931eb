// Filter state changes and graph membership shared by every filter.
#include "platform/dshow/CBaseFilter.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CBasePin.h"
#include "platform/dshow/CEnumPins.h"

#include <cwchar>
#include <new>

#include <vfwmsgs.h>
#include <evcode.h>

// Carries a filter through its stopped, paused and running states and keeps what the graph hands
// it: clock, name, graph pointer and event sink. Stop, Pause and Run take the lock the derived
// filter supplied, walk the pins through GetPinCount and GetPin, and pass the change to the
// connected ones. Run stores the start time that StreamTime later subtracts from the clock.
// JoinFilterGraph fetches the sink that NotifyEvent sends through, so events reach nobody before
// the filter has joined a graph.
CBaseFilter::CBaseFilter(LPCTSTR pName, LPUNKNOWN pUnk, CCritSec* pLock, REFCLSID clsid)
    : CUnknown(pName, pUnk), m_clsid(clsid), m_pLock(pLock)
{
}

// The HRESULT pointer is unnamed and never written, so a caller that tests the value must set it
// to a success code first.
CBaseFilter::CBaseFilter(LPCTSTR pName, LPUNKNOWN pUnk, CCritSec* pLock, REFCLSID clsid,
                         HRESULT*)
    : CBaseFilter(pName, pUnk, pLock, clsid)
{
}

// Only the name copy is freed by hand; the graph and sink pointers are uncounted and must not be
// released here.
CBaseFilter::~CBaseFilter()
{
    delete[] m_pName;
}

// IBaseFilter derives from IMediaFilter, which derives from IPersist, so those three requests give
// the same address. IAMovieSetup is a separate base with its own address, which is why each case
// casts explicitly. Other IIDs go to CUnknown.
STDMETHODIMP CBaseFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IBaseFilter) {
        return GetInterface(static_cast<IBaseFilter*>(this), ppv);
    }
    if (riid == IID_IMediaFilter) {
        return GetInterface(static_cast<IMediaFilter*>(this), ppv);
    }
    if (riid == IID_IPersist) {
        return GetInterface(static_cast<IPersist*>(this), ppv);
    }
    if (riid == IID_IAMovieSetup) {
        return GetInterface(static_cast<IAMovieSetup*>(this), ppv);
    }
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseFilter::GetClassID(CLSID* pClsID)
{
    if (!pClsID) {
        return E_POINTER;
    }
    *pClsID = m_clsid;
    return S_OK;
}

// Stopping goes through to the end even when pins fail: the remaining pins are still told, and the
// state becomes stopped in any case.
STDMETHODIMP CBaseFilter::Stop()
{
    CAutoLock lock(m_pLock);
    HRESULT hr = S_OK;
    if (m_State != State_Stopped) {
        const int count = GetPinCount();
        for (int i = 0; i < count; ++i) {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected()) {
                const HRESULT hrPin = pin->Inactive();
                // Keeps the first failure only. If pins 0 and 2 both fail, the caller gets the
                // code of pin 0.
                if (FAILED(hrPin) && SUCCEEDED(hr)) {
                    hr = hrPin;
                }
            }
        }
    }
    m_State = State_Stopped;
    return hr;
}

// Activates pins only when coming from stopped; from running it just changes the state, because
// the pins are active already. The state is written last, after every connected pin has accepted.
STDMETHODIMP CBaseFilter::Pause()
{
    CAutoLock lock(m_pLock);
    if (m_State == State_Stopped) {
        const int count = GetPinCount();
        for (int i = 0; i < count; ++i) {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected()) {
                const HRESULT hr = pin->Active();
                if (FAILED(hr)) {
                    return hr;
                }
            }
        }
    }
    m_State = State_Paused;
    return S_OK;
}

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME tStart)
{
    CAutoLock lock(m_pLock);
    if (m_State == State_Stopped) {
        // Pause takes m_pLock again on this thread, so the lock has to be recursive. On success
        // the state is paused, which leads into the block below.
        const HRESULT hr = Pause();
        if (FAILED(hr)) {
            return hr;
        }
    }
    // Stored before the pins run, so a pin that asks for the stream time inside its Run already
    // gets the new base. A call while already running changes only this value.
    m_tStart = tStart;
    if (m_State == State_Paused) {
        const int count = GetPinCount();
        for (int i = 0; i < count; ++i) {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected()) {
                const HRESULT hr = pin->Run(tStart);
                if (FAILED(hr)) {
                    return hr;
                }
            }
        }
    }
    m_State = State_Running;
    return S_OK;
}

// The timeout is ignored: the state changes here finish before they return, so there is no
// transition to wait for.
STDMETHODIMP CBaseFilter::GetState(DWORD, FILTER_STATE* State)
{
    if (!State) {
        return E_POINTER;
    }
    *State = m_State;
    return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* pClock)
{
    CAutoLock lock(m_pLock);
    m_pClock = pClock;
    return S_OK;
}

STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** pClock)
{
    if (!pClock) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    *pClock = m_pClock;
    // The caller receives its own reference and must release it; without a clock the result is
    // S_OK with a null pointer.
    if (m_pClock) {
        m_pClock->AddRef();
    }
    return S_OK;
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** ppEnum)
{
    if (!ppEnum) {
        return E_POINTER;
    }
    *ppEnum = new (std::nothrow) CEnumPins(this, nullptr);
    return *ppEnum ? S_OK : E_OUTOFMEMORY;
}

// A pin's id is its name, compared with case; pins without a name are skipped and the first match
// wins. The pin is returned with a reference, and a miss sets the output to null.
STDMETHODIMP CBaseFilter::FindPin(LPCWSTR Id, IPin** ppPin)
{
    if (!Id || !ppPin) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    const int count = GetPinCount();
    for (int i = 0; i < count; ++i) {
        CBasePin* pin = GetPin(i);
        if (pin && pin->Name() && std::wcscmp(pin->Name(), Id) == 0) {
            *ppPin = pin;
            pin->AddRef();
            return S_OK;
        }
    }
    *ppPin = nullptr;
    return VFW_E_NOT_FOUND;
}

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* pInfo)
{
    if (!pInfo) {
        return E_POINTER;
    }
    pInfo->achName[0] = L'\0';
    if (m_pName) {
        // wcsncpy writes no terminator when it cuts a name short, hence the explicit one below.
        // With MAX_FILTER_NAME at 128, a name of 200 characters comes back as its first 127.
        wcsncpy(pInfo->achName, m_pName, MAX_FILTER_NAME - 1);
        pInfo->achName[MAX_FILTER_NAME - 1] = L'\0';
    }
    pInfo->pGraph = m_pGraph;
    // The reference belongs to the caller, who must release pGraph after use.
    if (m_pGraph) {
        m_pGraph->AddRef();
    }
    return S_OK;
}

STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* pGraph, LPCWSTR pName)
{
    CAutoLock lock(m_pLock);
    m_pGraph = pGraph;
    m_pSink = nullptr;
    if (pGraph) {
        CComPtr<IMediaEventSink> sink;
        if (SUCCEEDED(pGraph->QueryInterface(IID_IMediaEventSink,
                                             reinterpret_cast<void**>(&sink)))) {
            // The graph outlives its membership; a counted reference would be a cycle.
            m_pSink = sink;
        }
    }
    // The old name goes first, so joining again replaces it and a null pName leaves the filter
    // unnamed.
    delete[] m_pName;
    m_pName = nullptr;
    if (pName) {
        const size_t length = std::wcslen(pName) + 1;
        m_pName = new (std::nothrow) WCHAR[length];
        if (!m_pName) {
            return E_OUTOFMEMORY;
        }
        std::wmemcpy(m_pName, pName, length);
    }
    return S_OK;
}

STDMETHODIMP CBaseFilter::QueryVendorInfo(LPWSTR*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CBaseFilter::Register()
{
    return S_FALSE;
}

STDMETHODIMP CBaseFilter::Unregister()
{
    return S_FALSE;
}

// Times are in units of 100 ns: a clock at 50,000,000 with a start time of 20,000,000 gives
// 30,000,000, or 3 seconds. The result is negative while the start time is still ahead.
HRESULT CBaseFilter::StreamTime(CRefTime& rtStream)
{
    if (!m_pClock) {
        return VFW_E_NO_CLOCK;
    }
    REFERENCE_TIME now = 0;
    const HRESULT hr = m_pClock->GetTime(&now);
    if (FAILED(hr)) {
        return hr;
    }
    rtStream = now - m_tStart.m_time;
    return S_OK;
}

LONG CBaseFilter::GetPinVersion()
{
    return m_PinVersion;
}

void CBaseFilter::IncrementPinVersion()
{
    InterlockedIncrement(&m_PinVersion);
}

BOOL CBaseFilter::IsActive()
{
    CAutoLock lock(m_pLock);
    return m_State == State_Paused || m_State == State_Running;
}

// Takes no lock, unlike IsActive, so it does not wait for a state change in progress on another
// thread.
BOOL CBaseFilter::IsStopped()
{
    return m_State == State_Stopped;
}

HRESULT CBaseFilter::NotifyEvent(long EventCode, LONG_PTR EventParam1, LONG_PTR EventParam2)
{
    IMediaEventSink* sink = m_pSink;
    if (!sink) {
        return S_FALSE;
    }
    if (EventCode == EC_COMPLETE && EventParam2 == 0) {
        // The cast matters: with several bases, the address of the IBaseFilter part can differ
        // from that of the object, and the graph needs the interface pointer.
        EventParam2 = reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this));
    }
    return sink->Notify(EventCode, EventParam1, EventParam2);
}
