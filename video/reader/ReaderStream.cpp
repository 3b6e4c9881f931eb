// Stream slots of the playback graph.
#include "video/reader/ReaderStream.h"

#include "video/splitter/CWMFOutputPin.h"
#include "video/report/EngineText.h"
#include "platform/base/TimeUnits.h"

#include <uuids.h>

// Fills and empties one stream slot. Init clears the slot, takes the Windows Media stream number
// and configuration from the splitter pin, then asks the pin's IMediaSeeking for the length. The
// pin itself is stored last, so a non-null pin marks a slot whose Init ran to the end.
ReaderStream::~ReaderStream()
{
    Reset();
}

void ReaderStream::Reset()
{
    // mediaType is not cleared here, so read it only while pin is set.
    pin.Release();
    streamConfig.Release();
    duration = 0;
    kind = kNone;
    isVideo = FALSE;
    streamNumber = 0;
}

std::wstring ReaderStream::Init(IPin* newPin, int newKind, const AM_MEDIA_TYPE& type)
{
    Reset();
    kind = newKind;
    // Every pin of the engine's graph comes from its own splitter.
    CWMFOutputPin* splitterPin = static_cast<CWMFOutputPin*>(newPin);
    streamNumber = splitterPin->GetStreamNumber(&streamConfig);
    isVideo = type.majortype == MEDIATYPE_Video;
    CComPtr<IMediaSeeking> seeking;
    HRESULT hr = newPin->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking));
    if (FAILED(hr) || seeking == nullptr) {
        return CALL_FAILURE(L"IPin::QueryInterface", FAILED(hr) ? hr : E_NOINTERFACE,
                            L"IMediaSeeking");
    }
    LONGLONG length = 0;
    hr = seeking->GetDuration(&length);
    seeking.Release();
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaSeeking::GetDuration", hr, L"");
    }
    // A zero length is refused like a negative one, so a filled slot has a positive length.
    if (length <= 0) {
        return CALL_FAILURE(L"GetDuration", E_FAIL, FormatText(L"%i", isVideo).c_str());
    }
    duration = RefTimeToSeconds(length);
    mediaType.Set(type);
    pin = newPin;
    return std::wstring();
}
