// The callback object the network reader hands the runtime: its three callback interfaces in
// one object inside the reader, which forwards statuses, stream samples and a proxy's request
// for credentials to the reader and counts its references as the reader's, so that the reader
// lives while the runtime holds its callback. Output samples and allocations are not used.
#pragma once

#include <windows.h>
#include <wmsdk.h>

class InetRuntimeEvents;

class InetRuntimeCallback final : public IWMReaderCallback,
                                  public IWMReaderCallbackAdvanced,
                                  public IWMCredentialCallback {
public:
    explicit InetRuntimeCallback(InetRuntimeEvents& reader) : m_reader(reader) {}
    InetRuntimeCallback(const InetRuntimeCallback&) = delete;
    InetRuntimeCallback& operator=(const InetRuntimeCallback&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IWMStatusCallback, IWMReaderCallback
    STDMETHODIMP OnStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE type, BYTE* value,
                          void* context) override;
    STDMETHODIMP OnSample(DWORD output, QWORD time, QWORD duration, DWORD flags,
                          INSSBuffer* sample, void* context) override;
    // IWMReaderCallbackAdvanced
    STDMETHODIMP OnStreamSample(WORD stream, QWORD time, QWORD duration, DWORD flags,
                                INSSBuffer* sample, void* context) override;
    STDMETHODIMP OnTime(QWORD time, void* context) override;
    STDMETHODIMP OnStreamSelection(WORD count, WORD* streams, WMT_STREAM_SELECTION* selections,
                                   void* context) override;
    STDMETHODIMP OnOutputPropsChanged(DWORD output, WM_MEDIA_TYPE* type, void* context) override;
    STDMETHODIMP AllocateForStream(WORD stream, DWORD size, INSSBuffer** sample,
                                   void* context) override;
    STDMETHODIMP AllocateForOutput(DWORD output, DWORD size, INSSBuffer** sample,
                                   void* context) override;
    // IWMCredentialCallback
    STDMETHODIMP AcquireCredentials(WCHAR* realm, WCHAR* site, WCHAR* userName,
                                    DWORD userNameChars, WCHAR* password, DWORD passwordChars,
                                    HRESULT hr, DWORD* flags) override;

private:
    InetRuntimeEvents& m_reader;
};
