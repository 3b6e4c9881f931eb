// The audio filters' sink over the engine's callback object.
#include "video/graph/EngineAudioSink.h"

#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

// The callback is fetched anew for each call, here and in the other reports; while none is set,
// the report is dropped.
void EngineAudioSink::Log(const std::wstring& line)
{
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        // The line goes in as an argument, so a percent sign in it is not read as a format
        // directive.
        callback->Log(0, L"%s", line.c_str());
    }
}

void EngineAudioSink::LogMediaType(const AM_MEDIA_TYPE& type)
{
    Log(DXVideoFunc::MediaTypeToText(type));
}

void EngineAudioSink::OnAsyncError(int code, const std::wstring& text)
{
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        callback->OnAsyncError(code, text.c_str());
    }
}

void EngineAudioSink::OnAudioData(int source, const WAVEFORMATEX* format, const BYTE* data,
                                  long length)
{
    QVRInstance* callback = GetEngineCallback();
    if (callback != nullptr) {
        callback->OnAudioData(source, format, data, length);
    }
}

std::wstring EngineAudioSink::FormatCallFailure(const wchar_t* call, HRESULT hr,
                                                const wchar_t* detail, const char* file,
                                                unsigned line)
{
    // The leading colons pick the free function; without them this method would call itself
    // without end.
    return ::FormatCallFailure(call, hr, detail, file, line);
}

EngineAudioSink* EngineAudioSink::Instance()
{
    // Built on the first call and kept until the process ends; callers must not delete it.
    static EngineAudioSink sink;
    return &sink;
}
