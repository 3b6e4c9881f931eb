// Device records. Every COM failure is traced with the failing call (or only counted, for a
// quiet enumeration) and drops the device.
#include "player/core/devices/DxAudioDev.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"

#include <mmsystem.h>
#include <uuids.h>

namespace {

// Fills one audio device record from a DirectShow moniker and turns it into display and trace
// text. InitFromMoniker opens the property bag, lets ReadClassId decide whether the device is
// wanted, optionally tries to make its filter, and then reads the names and wave ids. Only the
// class, the friendly name and the optional filter test can reject a device; a missing wave id
// just leaves those fields at their defaults. The endpoint name is not set here, so GetDisplayName
// falls back to the friendly name until someone fills it in.
constexpr UINT kQueryDeviceInterface = 0x080C;
constexpr UINT kQueryFunctionInstanceId = 0x0811;

// The wave functions accept a device id in place of an open handle for such queries, hence the
// casts. The size is passed in bytes, the last character is forced to zero, and an error yields an
// empty text.
std::wstring QueryWaveText(int id, UINT message, bool input)
{
    wchar_t buffer[512] = {};
    const MMRESULT r =
        input ? waveInMessage(reinterpret_cast<HWAVEIN>(static_cast<UINT_PTR>(id)), message,
                              reinterpret_cast<DWORD_PTR>(buffer), sizeof buffer)
              : waveOutMessage(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(id)), message,
                               reinterpret_cast<DWORD_PTR>(buffer), sizeof buffer);
    buffer[511] = 0;
    return r == MMSYSERR_NOERROR ? buffer : L"";
}

}  // namespace

void TraceAudioDeviceError(HRESULT hr, const wchar_t* call, int* quietFailures)
{
    if (quietFailures != nullptr) {
        ++*quietFailures;
        return;
    }
    TraceLine(0, L"Err: %s!", FormatSystemError(static_cast<DWORD>(hr), call).c_str());
}

DxAudioDev::~DxAudioDev() = default;

bool DxAudioDev::ReadClassId(int* quietFailures)
{
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = propertyBag->Read(L"CLSID", &v, nullptr);
    // A value of the wrong type is turned into a failure code, so that both kinds of error share
    // the clean-up and reporting below.
    if (SUCCEEDED(hr) && (v.vt != VT_BSTR || v.bstrVal == nullptr)) {
        hr = DISP_E_TYPEMISMATCH;
    }
    if (SUCCEEDED(hr)) {
        hr = CLSIDFromString(v.bstrVal, &classId);
    }
    // Frees the string on success and failure alike, and only after CLSIDFromString has read it.
    VariantClear(&v);
    if (FAILED(hr)) {
        TraceAudioDeviceError(hr, L"IPropertyBag::Read(CLSID)", quietFailures);
        return false;
    }
    return true;
}

// The order matters: the class is checked before binding, so an unwanted wave-out renderer is
// never created. That rejection is not reported as a failure, so it does not raise the quiet
// count.
bool DxAudioDev::InitFromMoniker(IMoniker* source, int* quietFailures, bool bindFilter)
{
    HRESULT hr = source->BindToStorage(nullptr, nullptr, IID_IPropertyBag,
                                       reinterpret_cast<void**>(&propertyBag));
    if (FAILED(hr)) {
        (void)propertyBag.Detach();
        TraceAudioDeviceError(hr, L"IMoniker::BindToStorage", quietFailures);
        return false;
    }
    // The class the moniker makes, as the device's record names it (a bound wave-out renderer
    // may report another class).
    if (!ReadClassId(quietFailures) || IsEqualGUID(classId, CLSID_AudioRender)) {
        return false;
    }
    if (bindFilter) {
        // The pointer's scope ends with this block, which releases the filter as soon as the test
        // is over.
        CComPtr<IBaseFilter> filter;
        hr = source->BindToObject(nullptr, nullptr, IID_IBaseFilter,
                                  reinterpret_cast<void**>(&filter));
        if (FAILED(hr)) {
            // A failed call may leave anything there: forget it without releasing it.
            (void)filter.Detach();
            TraceAudioDeviceError(hr, L"IMoniker::BindToObject", quietFailures);
            return false;
        }
    }
    kind = IsEqualGUID(classId, CLSID_AudioRecord) ? 1
           : IsEqualGUID(classId, CLSID_DSoundRender) ? 2
                                                       : 0;
    VARIANT v;
    VariantInit(&v);
    hr = propertyBag->Read(L"FriendlyName", &v, nullptr);
    if (FAILED(hr) || v.vt != VT_BSTR) {
        VariantClear(&v);
        TraceAudioDeviceError(FAILED(hr) ? hr : DISP_E_TYPEMISMATCH, L"IPropertyBag::Read(FriendlyName)",
                   quietFailures);
        return false;
    }
    friendlyName = v.bstrVal ? v.bstrVal : L"";
    VariantClear(&v);
    // Only kinds 1 and 2 are asked for a wave id; other devices keep waveId at -1 and both texts
    // empty.
    if (kind != 0) {
        const bool input = kind == 1;
        VariantInit(&v);
        if (SUCCEEDED(propertyBag->Read(input ? L"WaveInId" : L"WaveOutId", &v, nullptr)) &&
            v.vt == VT_I4) {
            waveId = v.lVal;
            interfacePath = QueryWaveText(waveId, kQueryDeviceInterface, input);
            if (IsWindowsVistaOrLater()) {
                endpointId = QueryWaveText(waveId, kQueryFunctionInstanceId, input);
            }
        }
        VariantClear(&v);
    }
    // Stored last, so that a rejected device never holds a reference to the moniker.
    moniker = source;
    return true;
}

// Fields are copied one by one because the class forbids copying; a new plain field must be added
// here too or copies will lack it. The moniker and property bag stay null in the copy.
std::unique_ptr<DxAudioDev> DxAudioDev::CopyRecord() const
{
    auto copy = std::make_unique<DxAudioDev>();
    copy->kind = kind;
    copy->classId = classId;
    copy->friendlyName = friendlyName;
    copy->endpointName = endpointName;
    copy->waveId = waveId;
    copy->interfacePath = interfacePath;
    copy->endpointId = endpointId;
    return copy;
}

std::wstring DxAudioDev::GetDisplayName() const
{
    return endpointName.empty() ? friendlyName : endpointName;
}

// Builds one line with the shown name and, when an interface path is known, a second indented line
// with that path.
std::wstring DxAudioDev::GetDescription() const
{
    const std::wstring path =
        interfacePath.empty() ? L"" : FormatNewString(L"\r\n  Intrf=[%s]", interfacePath.c_str());
    const std::wstring mixer = kind == 1 ? L"Mix: -" : L"";
    return FormatNewString(L"[%s]; %s%s%s", GetDisplayName().c_str(), mixer.c_str(), path.c_str(),
                           L"");
}
