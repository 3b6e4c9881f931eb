// Pin connection protocol: the output pin drives Connect, trying types until the input pin's
// ReceiveConnection accepts one; either side can refuse and every failure path leaves both
// pins unconnected.
#include "platform/dshow/CBasePin.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CEnumMediaTypes.h"

#include <cstring>
#include <cwchar>
#include <new>

#include <vfwmsgs.h>

// pFilter and pLock are kept as plain pointers, so both must outlive the pin. phr is written only
// when the name cannot be allocated; the caller must set it to S_OK beforehand.
CBasePin::CBasePin(LPCTSTR pObjectName, CBaseFilter* pFilter, CCritSec* pLock, HRESULT* phr,
                   LPCWSTR pName, PIN_DIRECTION dir)
    : CUnknown(pObjectName, nullptr), m_dir(dir), m_pLock(pLock), m_pFilter(pFilter)
{
    if (pName) {
        // The length includes the terminator, so the copy below ends the string too: a name of 2
        // characters takes 3.
        const size_t length = std::wcslen(pName) + 1;
        m_pName = new (std::nothrow) WCHAR[length];
        if (m_pName) {
            std::wmemcpy(m_pName, pName, length);
        } else if (phr) {
            *phr = E_OUTOFMEMORY;
        }
    }
}

CBasePin::~CBasePin()
{
    delete[] m_pName;
}

STDMETHODIMP CBasePin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IPin) {
        return GetInterface(static_cast<IPin*>(this), ppv);
    }
    if (riid == IID_IQualityControl) {
        return GetInterface(static_cast<IQualityControl*>(this), ppv);
    }
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP_(ULONG) CBasePin::NonDelegatingAddRef()
{
    // The pin's own count is only kept in step; the count returned, and the one that decides
    // lifetime, is the filter's.
    InterlockedIncrement(&m_cRef);
    return m_pFilter->AddRef();
}

STDMETHODIMP_(ULONG) CBasePin::NonDelegatingRelease()
{
    // Our count goes down first because the filter's Release may destroy the filter and this pin
    // with it; no member may be touched after that call.
    InterlockedDecrement(&m_cRef);
    // Refcounting base: a pin's references are its filter's.
    return m_pFilter->Release();
}

STDMETHODIMP CBasePin::Connect(IPin* pReceivePin, const AM_MEDIA_TYPE* pmt)
{
    if (!pReceivePin) {
        return E_POINTER;
    }
    // Held through the whole negotiation, including the calls into the peer, so the overridable
    // steps run under it.
    CAutoLock lock(m_pLock);
    if (m_Connected) {
        return VFW_E_ALREADY_CONNECTED;
    }
    if (!IsStopped() && !m_bCanReconnectWhenActive) {
        return VFW_E_NOT_STOPPED;
    }
    // A peer that cannot fit at all is refused here with its own error, before any type is
    // enumerated.
    HRESULT hr = CheckConnect(pReceivePin);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    CMediaType wanted;
    if (pmt) {
        hr = wanted.Set(*pmt);
        if (FAILED(hr)) {
            BreakConnect();
            return hr;
        }
    }
    hr = AgreeMediaType(pReceivePin, &wanted);
    if (FAILED(hr)) {
        // AttemptConnection cleans up after itself, but AgreeMediaType can also fail without one
        // attempt (no enumerator, no matching type), and then what CheckConnect took above must
        // still be given back.
        BreakConnect();
    }
    return hr;
}

// One complete try with a single type: check the peer, check and record the type, offer it to the
// peer, then run our last step. Any failure leaves the pin ready for the next type.
HRESULT CBasePin::AttemptConnection(IPin* pReceivePin, const CMediaType* pmt)
{
    // Every failed attempt ends in BreakConnect, so each attempt checks the peer afresh.
    HRESULT hr = CheckConnect(pReceivePin);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    hr = CheckMediaType(pmt);
    // Only S_OK accepts. S_FALSE, E_FAIL and E_INVALIDARG become VFW_E_TYPE_NOT_ACCEPTED, which
    // TryMediaTypes treats as a plain refusal; another error, such as E_OUTOFMEMORY, goes through
    // unchanged and is remembered there.
    if (hr != S_OK) {
        BreakConnect();
        return SUCCEEDED(hr) || hr == E_FAIL || hr == E_INVALIDARG ? VFW_E_TYPE_NOT_ACCEPTED
                                                                     : hr;
    }
    // Set before the remaining steps because SetMediaType and CompleteConnect overrides, and a
    // peer that calls back through ConnectedTo, may need to know the other end.
    m_Connected = pReceivePin;
    hr = SetMediaType(pmt);
    if (SUCCEEDED(hr)) {
        hr = pReceivePin->ReceiveConnection(static_cast<IPin*>(this), pmt);
        if (SUCCEEDED(hr)) {
            hr = CompleteConnect(pReceivePin);
            if (SUCCEEDED(hr)) {
                return hr;
            }
            // The peer took the connection before we failed: take it back.
            pReceivePin->Disconnect();
        }
    }
    // BreakConnect runs while m_Connected still names the peer, so an override can still reach it;
    // only then are the peer and the type dropped.
    BreakConnect();
    m_Connected.Release();
    m_mt.InitMediaType();
    return FAILED(hr) ? hr : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CBasePin::TryMediaTypes(IPin* pReceivePin, const CMediaType* pmt, IEnumMediaTypes* pEnum)
{
    // The enumerator may have been read before, so the walk starts from its first type.
    HRESULT hr = pEnum->Reset();
    if (FAILED(hr)) {
        return hr;
    }
    HRESULT hrFailure = VFW_E_NO_ACCEPTABLE_TYPES;
    for (;;) {
        AM_MEDIA_TYPE* candidate = nullptr;
        ULONG fetched = 0;
        hr = pEnum->Next(1, &candidate, &fetched);
        // The end of the list, an error from Next and an empty answer all end the walk alike, with
        // the best failure seen so far.
        if (hr != S_OK || fetched != 1 || !candidate) {
            return hrFailure;
        }
        CMediaType type;
        // Copied and freed at once, so that none of the exits below has to free the enumerator's
        // structure.
        const HRESULT hrCopy = type.Set(*candidate);
        DeleteMediaType(candidate);
        if (FAILED(hrCopy)) {
            return hrCopy;
        }
        // The caller's partial type acts as a filter: a type that does not match is skipped
        // without an attempt and leaves hrFailure as it was.
        if (pmt && !type.MatchesPartial(pmt)) {
            continue;
        }
        hr = AttemptConnection(pReceivePin, &type);
        if (SUCCEEDED(hr)) {
            return hr;
        }
        // Keep the most telling failure: a refusal for a reason other than the type (for
        // example the allocator) explains more than "no acceptable types".
        if (hr != VFW_E_TYPE_NOT_ACCEPTED && hr != E_FAIL && hr != E_INVALIDARG) {
            hrFailure = hr;
        }
    }
}

HRESULT CBasePin::AgreeMediaType(IPin* pReceivePin, const CMediaType* pmt)
{
    if (pmt && !pmt->IsPartiallySpecified()) {
        return AttemptConnection(pReceivePin, pmt);
    }
    HRESULT hrFailure = VFW_E_NO_ACCEPTABLE_TYPES;
    for (int pass = 0; pass < 2; ++pass) {
        // With m_bTryMyTypesFirst FALSE, pass 0 gives true == false, so the peer's types come
        // first and ours in pass 1; with TRUE the order is reversed.
        const bool mine = (pass == 0) == (m_bTryMyTypesFirst != FALSE);
        CComPtr<IEnumMediaTypes> types;
        HRESULT hr = mine ? EnumMediaTypes(&types) : pReceivePin->EnumMediaTypes(&types);
        // A side that cannot list its types only loses its pass; the other side's types are still
        // tried.
        if (FAILED(hr) || !types) {
            continue;
        }
        hr = TryMediaTypes(pReceivePin, pmt, types);
        types.Release();
        if (SUCCEEDED(hr)) {
            return hr;
        }
        // A second pass that found nothing must not hide a more precise failure from the first.
        if (hr != VFW_E_NO_ACCEPTABLE_TYPES) {
            hrFailure = hr;
        }
    }
    return hrFailure;
}

// The accepting half of AttemptConnection: it judges the one type offered and enumerates nothing.
// A failure here sends the connector on to its next candidate, if it has one.
STDMETHODIMP CBasePin::ReceiveConnection(IPin* pConnector, const AM_MEDIA_TYPE* pmt)
{
    if (!pConnector || !pmt) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    if (m_Connected) {
        return VFW_E_ALREADY_CONNECTED;
    }
    if (!IsStopped() && !m_bCanReconnectWhenActive) {
        return VFW_E_NOT_STOPPED;
    }
    HRESULT hr = CheckConnect(pConnector);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    CMediaType type;
    hr = type.Set(*pmt);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    hr = CheckMediaType(&type);
    // Mapped as in AttemptConnection, so the connector sees an ordinary refusal of the type and
    // not an unusual error worth reporting.
    if (hr != S_OK) {
        BreakConnect();
        return SUCCEEDED(hr) || hr == E_FAIL || hr == E_INVALIDARG ? VFW_E_TYPE_NOT_ACCEPTED
                                                                     : hr;
    }
    m_Connected = pConnector;
    hr = SetMediaType(&type);
    if (SUCCEEDED(hr)) {
        hr = CompleteConnect(pConnector);
        if (SUCCEEDED(hr)) {
            return S_OK;
        }
    }
    m_Connected.Release();
    m_mt.InitMediaType();
    BreakConnect();
    return hr;
}

// Takes no lock and does not look at the filter's state; the caller sees to both. Without a
// connection it still calls BreakConnect, which may be repeated, and answers S_FALSE.
HRESULT CBasePin::DisconnectInternal()
{
    if (!m_Connected) {
        BreakConnect();
        return S_FALSE;
    }
    const HRESULT hr = BreakConnect();
    // If an override fails to break the connection, the peer and the type stay as they were and
    // the pin still counts as connected.
    if (FAILED(hr)) {
        return hr;
    }
    m_Connected.Release();
    m_mt.InitMediaType();
    return S_OK;
}

STDMETHODIMP CBasePin::Disconnect()
{
    CAutoLock lock(m_pLock);
    // Only this end is undone; the peer needs a Disconnect of its own.
    if (!IsStopped()) {
        return VFW_E_NOT_STOPPED;
    }
    return DisconnectInternal();
}

STDMETHODIMP CBasePin::ConnectedTo(IPin** pPin)
{
    if (!pPin) {
        return E_POINTER;
    }
    // No filter lock: seeking pass-throughs call this on streaming threads (a renderer asks
    // for the stop position while handling end of stream), and a Stop that holds the filter
    // lock waits for those threads. The peer changes only while the filter is stopped.
    IPin* peer = m_Connected;
    *pPin = peer;
    // The out pointer is already null here when there is no peer; otherwise the caller must
    // release the reference added below.
    if (!peer) {
        return VFW_E_NOT_CONNECTED;
    }
    peer->AddRef();
    return S_OK;
}

STDMETHODIMP CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* pmt)
{
    if (!pmt) {
        return E_POINTER;
    }
    CAutoLock lock(m_pLock);
    if (!m_Connected) {
        CMediaType empty;
        *pmt = empty;
        // With these fields cleared the caller's structure owns nothing and shares nothing with
        // the local, so freeing it later is harmless.
        pmt->pbFormat = nullptr;
        pmt->cbFormat = 0;
        pmt->pUnk = nullptr;
        return VFW_E_NOT_CONNECTED;
    }
    // A deep copy: the caller frees the format block and releases pUnk.
    return CopyMediaType(pmt, &m_mt);
}

STDMETHODIMP CBasePin::QueryPinInfo(PIN_INFO* pInfo)
{
    if (!pInfo) {
        return E_POINTER;
    }
    pInfo->pFilter = m_pFilter;
    // The filter pointer in PIN_INFO is counted, and the caller must release it.
    if (m_pFilter) {
        m_pFilter->AddRef();
    }
    pInfo->achName[0] = L'\0';
    if (m_pName) {
        wcsncpy(pInfo->achName, m_pName, MAX_PIN_NAME - 1);
        // wcsncpy writes no terminator when the name fills the space, so a long name is cut and
        // ended here.
        pInfo->achName[MAX_PIN_NAME - 1] = L'\0';
    }
    pInfo->dir = m_dir;
    return S_OK;
}

STDMETHODIMP CBasePin::QueryDirection(PIN_DIRECTION* pPinDir)
{
    if (!pPinDir) {
        return E_POINTER;
    }
    *pPinDir = m_dir;
    return S_OK;
}

STDMETHODIMP CBasePin::QueryId(LPWSTR* Id)
{
    if (!Id) {
        return E_POINTER;
    }
    const WCHAR* name = m_pName ? m_pName : L"";
    // In bytes with the terminator: 2 characters give (2 + 1) * 2 = 6. The caller frees the string
    // with CoTaskMemFree.
    const size_t bytes = (std::wcslen(name) + 1) * sizeof(WCHAR);
    *Id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*Id) {
        return E_OUTOFMEMORY;
    }
    std::memcpy(*Id, name, bytes);
    return S_OK;
}

STDMETHODIMP CBasePin::QueryAccept(const AM_MEDIA_TYPE* pmt)
{
    if (!pmt) {
        return E_POINTER;
    }
    CMediaType type;
    if (FAILED(type.Set(*pmt))) {
        return E_OUTOFMEMORY;
    }
    const HRESULT hr = CheckMediaType(&type);
    // Errors from CheckMediaType also become S_FALSE, since the question was only whether the type
    // would do. Nothing is recorded, and no lock is taken here.
    return hr == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP CBasePin::EnumMediaTypes(IEnumMediaTypes** ppEnum)
{
    if (!ppEnum) {
        return E_POINTER;
    }
    *ppEnum = new (std::nothrow) CEnumMediaTypes(this, nullptr);
    return *ppEnum ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CBasePin::QueryInternalConnections(IPin**, ULONG*)
{
    // By IPin's convention this tells the graph that each input pin connects to each output pin.
    return E_NOTIMPL;
}

STDMETHODIMP CBasePin::EndOfStream()
{
    return S_OK;
}

STDMETHODIMP CBasePin::NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
{
    // Only stored: a pin that must pass the segment downstream has to do it in an override.
    m_tStart = tStart;
    m_tStop = tStop;
    m_dRate = dRate;
    return S_OK;
}

STDMETHODIMP CBasePin::Notify(IBaseFilter*, Quality)
{
    return E_NOTIMPL;
}

STDMETHODIMP CBasePin::SetSink(IQualityControl* piqc)
{
    CAutoLock lock(m_pLock);
    m_pQSink = piqc;
    return S_OK;
}

HRESULT CBasePin::SetMediaType(const CMediaType* pmt)
{
    return m_mt.Set(*pmt);
}

HRESULT CBasePin::GetMediaType(int, CMediaType*)
{
    // The base has no types to offer; a pin that offers some overrides this.
    return E_UNEXPECTED;
}

LONG CBasePin::GetMediaTypeVersion()
{
    return m_TypeVersion;
}

void CBasePin::IncrementTypeVersion()
{
    InterlockedIncrement(&m_TypeVersion);
}

HRESULT CBasePin::CheckConnect(IPin* pPin)
{
    PIN_DIRECTION dir;
    const HRESULT hr = pPin->QueryDirection(&dir);
    if (FAILED(hr)) {
        return hr;
    }
    return dir == m_dir ? VFW_E_INVALID_DIRECTION : S_OK;
}

HRESULT CBasePin::BreakConnect()
{
    // Overrides also run after a failed CheckConnect and on an unconnected pin, so they must cope
    // with resources that were not taken.
    return S_OK;
}

HRESULT CBasePin::CompleteConnect(IPin*)
{
    return S_OK;
}

HRESULT CBasePin::Active()
{
    return S_OK;
}

HRESULT CBasePin::Inactive()
{
    // Cleared on stopping, so that the next start does not inherit the error.
    m_bRunTimeError = FALSE;
    return S_OK;
}

HRESULT CBasePin::Run(REFERENCE_TIME)
{
    return S_OK;
}
