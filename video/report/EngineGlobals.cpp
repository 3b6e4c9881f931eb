// Process-wide engine and callback pointers and the engine's four log line formats.
#include "video/report/EngineGlobals.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include "video/report/EngineText.h"

namespace {

// Keeps two process-wide pointers and one text behind accessors, and turns each log call into a
// line for the callback's Log. The pointers are plain: nothing here locks or counts references, so
// whoever sets one must keep the object alive until it is replaced or set to null. While no
// callback is set, log lines are dropped.
IQVRVideo* g_engine = nullptr;
QVRInstance* g_callback = nullptr;
std::wstring g_graphText;

}  // namespace

IQVRVideo* GetEngineObject()
{
    TRACE_FUNCTION();
    return g_engine;
}

QVRInstance* GetEngineCallback()
{
    TRACE_FUNCTION();
    return g_callback;
}

void SetEngineObject(IQVRVideo* engine)
{
    TRACE_FUNCTION();
    g_engine = engine;
}

void SetEngineCallback(QVRInstance* callback)
{
    TRACE_FUNCTION();
    g_callback = callback;
}

// Hands out the string itself, so a caller changes the stored text in place.
std::wstring& StoredGraphText()
{
    TRACE_FUNCTION();
    return g_graphText;
}

void LogUnexpected(const char* file, unsigned line, const std::wstring& text)
{
    TRACE_FUNCTION();
    // The temporary title lives until the Log call returns, so its c_str() is valid for that call
    // and no longer.
    if (g_callback) {
        g_callback->Log(0, L"V.Unexp.cond.(%s, %u): %s", SourceFileTitle(file).c_str(), line,
                        text.c_str());
    }
}

void LogUnexpectedHr(const char* file, unsigned line, HRESULT code, const std::wstring& text)
{
    TRACE_FUNCTION();
    if (g_callback) {
        // The cast matches %X: E_FAIL comes out as HR=0x80004005.
        g_callback->Log(0, L"V.Unexp.cond.(%s, %u): HR=0x%X %s", SourceFileTitle(file).c_str(),
                        line, static_cast<unsigned>(code), text.c_str());
    }
}

void LogLocalError(const char* file, unsigned line, const std::wstring& text)
{
    TRACE_FUNCTION();
    if (g_callback) {
        g_callback->Log(0, L"V.Unexp. local err (%s, %u): %s", SourceFileTitle(file).c_str(),
                        line, text.c_str());
    }
}

void LogInfo(const char* file, unsigned line, const std::wstring& text)
{
    TRACE_FUNCTION();
    if (g_callback) {
        g_callback->Log(0, L"V.Info.(%s, %u): %s", SourceFileTitle(file).c_str(), line,
                        text.c_str());
    }
}

void ReplaceErrorText(std::wstring& stored, const std::wstring& text, const char* file,
                      unsigned line)
{
    // With "A" stored, a new "B" is logged and then stored; a first text, or "A" again, is stored
    // without a log line.
    if (!stored.empty() && stored != text) {
        LogLocalError(file, line, text);
    }
    stored = text;
}
