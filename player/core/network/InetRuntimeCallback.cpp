// The runtime's callbacks handed on to the network reader, counted as the reader's references.
#include "player/core/network/InetRuntimeCallback.h"

#include "player/core/network/InetRuntimeEvents.h"

// Passes the runtime's calls on to the reader and holds nothing but a reference to it. Statuses,
// stream samples and credential requests go through; the other notifications are accepted and
// dropped, and both allocation calls are declined.
STDMETHODIMP InetRuntimeCallback::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    // IUnknown must give the same pointer at each query, since COM compares it for identity, so
    // one of the three bases is fixed for it.
    if (iid == IID_IUnknown || iid == IID_IWMReaderCallback) {
        *out = static_cast<IWMReaderCallback*>(this);
    } else if (iid == IID_IWMReaderCallbackAdvanced) {
        *out = static_cast<IWMReaderCallbackAdvanced*>(this);
    } else if (iid == IID_IWMCredentialCallback) {
        *out = static_cast<IWMCredentialCallback*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Counted only once an interface is handed out; an unknown iid has already returned with a
    // null pointer.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) InetRuntimeCallback::AddRef() { return m_reader.HoldReader(); }

// The last release may end the reader and this object inside it, so no member is used after the
// call.
STDMETHODIMP_(ULONG) InetRuntimeCallback::Release() { return m_reader.ReleaseReader(); }

STDMETHODIMP InetRuntimeCallback::OnStatus(WMT_STATUS status, HRESULT hr,
                                           WMT_ATTR_DATATYPE type, BYTE* value, void* context)
{
    // The outcome travels in hr; the runtime gets S_OK even for a failed status.
    m_reader.OnRuntimeStatus(status, hr, type, value, context);
    return S_OK;
}

STDMETHODIMP InetRuntimeCallback::OnSample(DWORD, QWORD, QWORD, DWORD, INSSBuffer*, void*)
{
    return S_OK;
}

STDMETHODIMP InetRuntimeCallback::OnStreamSample(WORD stream, QWORD time, QWORD duration,
                                                 DWORD flags, INSSBuffer* sample, void* context)
{
    // The reader's own result goes back to the runtime, so a failure from PushSample reaches it.
    return m_reader.OnRuntimeSample(stream, time, duration, flags, sample, context);
}

STDMETHODIMP InetRuntimeCallback::OnTime(QWORD, void*) { return S_OK; }

STDMETHODIMP InetRuntimeCallback::OnStreamSelection(WORD, WORD*, WMT_STREAM_SELECTION*, void*)
{
    return S_OK;
}

STDMETHODIMP InetRuntimeCallback::OnOutputPropsChanged(DWORD, WM_MEDIA_TYPE*, void*)
{
    return S_OK;
}

STDMETHODIMP InetRuntimeCallback::AllocateForStream(WORD, DWORD, INSSBuffer**, void*)
{
    return E_NOTIMPL;
}

STDMETHODIMP InetRuntimeCallback::AllocateForOutput(DWORD, DWORD, INSSBuffer**, void*)
{
    return E_NOTIMPL;
}

STDMETHODIMP InetRuntimeCallback::AcquireCredentials(WCHAR*, WCHAR* site, WCHAR* userName,
                                                     DWORD userNameChars, WCHAR* password,
                                                     DWORD passwordChars, HRESULT hr,
                                                     DWORD* flags)
{
    return m_reader.OnRuntimeCredentials(site, userName, userNameChars, password, passwordChars,
                                         hr, flags);
}
