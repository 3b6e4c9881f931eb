// One audio output device of the DirectShow audio renderer category: its moniker, the names it is known by (DirectShow and Core Audio) and its wave device's
// interface path and endpoint id.
#pragma once

#include "platform/framework/CComPtr.h"

#include <windows.h>
#include <strmif.h>

#include <memory>
#include <string>

// Traces a failed device call ("Err: ..."), or only counts it when quietFailures is given (a
// quiet enumeration).
void TraceAudioDeviceError(HRESULT hr, const wchar_t* call, int* quietFailures);

class DxAudioDev {
public:
    DxAudioDev() = default;
    virtual ~DxAudioDev();
    DxAudioDev(const DxAudioDev&) = delete;
    DxAudioDev& operator=(const DxAudioDev&) = delete;

    // Reads the class and names from the device's record and, with `bindFilter`, checks that the
    // device makes its renderer (released at once: a kept renderer holds a sound device with its
    // threads for as long as the record lives); false when the device is not offered (a failure,
    // or the wave-out renderer, which the list leaves out). Takes a reference to the
    // moniker only when accepted. Failures are traced, or with `quietFailures` only counted there.
    bool InitFromMoniker(IMoniker* moniker, int* quietFailures = nullptr, bool bindFilter = true);
    // A copy of the names, kind and ids without the COM objects: it shows the device but
    // cannot bind it, and another thread may hold it.
    std::unique_ptr<DxAudioDev> CopyRecord() const;
    std::wstring GetDisplayName() const;
    std::wstring GetDescription() const;

    CComPtr<IMoniker> moniker;
    CComPtr<IPropertyBag> propertyBag;
    int kind = 0;  // 0 other, 1 audio capture filter, 2 DirectSound renderer
    GUID classId = GUID_NULL;
    std::wstring friendlyName;
    std::wstring endpointName;
    int waveId = -1;
    std::wstring interfacePath;
    std::wstring endpointId;

private:
    bool ReadClassId(int* quietFailures);
};
