// What the runtime's callbacks hand on to the network reader (runtime threads), and the
// reader's count of references, which the runtime's hold on its callback is one of.
#pragma once

#include <windows.h>
#include <wmsdk.h>

class InetRuntimeEvents {
public:
    virtual ULONG HoldReader() = 0;
    virtual ULONG ReleaseReader() = 0;
    virtual void OnRuntimeStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE type,
                                 BYTE* value, void* context) = 0;
    virtual HRESULT OnRuntimeSample(WORD stream, QWORD time, QWORD duration, DWORD flags,
                                    INSSBuffer* sample, void* context) = 0;
    virtual HRESULT OnRuntimeCredentials(WCHAR* site, WCHAR* userName, DWORD userNameChars,
                                         WCHAR* password, DWORD passwordChars, HRESULT hr,
                                         DWORD* flags) = 0;

protected:
    ~InetRuntimeEvents() = default;
};
