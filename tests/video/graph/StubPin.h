// A pin of a graph's source that is connected or not, living on the test's stack; nothing else
// is asked of it.
#pragma once

#include <windows.h>

#include <strmif.h>
#include <vfwmsgs.h>

// Answers the identity and connection questions of IPin and refuses every other pin operation with
// E_NOTIMPL. The flag given at construction decides what ConnectedTo reports, and a connected pin
// names itself as its own peer. References are counted, but a count of zero destroys nothing, so
// the object has to outlive each pointer it hands out.
class StubPin final : public IPin {
public:
    explicit StubPin(bool connected = false) : m_connected(connected) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IPin) {
            *out = static_cast<IPin*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override { return --m_refs; }  // lives on the stack
    STDMETHODIMP Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP Disconnect() override { return E_NOTIMPL; }
    STDMETHODIMP ConnectedTo(IPin** peer) override
    {
        *peer = m_connected ? this : nullptr;
        // By COM rules the peer handed out carries a reference that the caller releases. An
        // unconnected pin gives null and leaves the count alone.
        if (m_connected) {
            AddRef();
        }
        return m_connected ? S_OK : VFW_E_NOT_CONNECTED;
    }
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryPinInfo(PIN_INFO*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryDirection(PIN_DIRECTION*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryId(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes**) override { return E_NOTIMPL; }
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP EndOfStream() override { return E_NOTIMPL; }
    STDMETHODIMP BeginFlush() override { return E_NOTIMPL; }
    STDMETHODIMP EndFlush() override { return E_NOTIMPL; }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return E_NOTIMPL; }

private:
    bool m_connected;
    // Starts at 1 for the test that declares the pin, so balanced AddRef and Release calls return
    // it to 1.
    ULONG m_refs = 1;
};
