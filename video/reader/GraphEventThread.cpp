// The graph event thread: start, bounded stop and the wait-and-dispatch loop.
#include "video/reader/GraphEventThread.h"

#include "platform/base/CComPtr.h"
#include "video/EngineGlobals.h"
#include "video/EngineText.h"

namespace {

// The stop gives up waiting after this; an event handler never takes longer.
constexpr DWORD kEventThreadStopMs = 10000;

}  // namespace

GraphEventThread::GraphEventThread() : m_stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

GraphEventThread::~GraphEventThread()
{
    Stop();
}

std::wstring GraphEventThread::StartThread(LPTHREAD_START_ROUTINE entry, void* context)
{
    if (m_thread != nullptr) {
        return std::wstring();
    }
    ResetEvent(m_stopEvent);
    m_thread.Attach(CreateThread(nullptr, 0, entry, context, 0, nullptr));
    if (!m_thread) {
        return CALL_FAILURE(L"CreateThread", HRESULT_FROM_WIN32(GetLastError()), L"");
    }
    return std::wstring();
}

void GraphEventThread::Stop()
{
    if (m_thread == nullptr) {
        return;
    }
    SetEvent(m_stopEvent);
    // Bounded: a handler waits for its owner's lock only while it also watches the stop
    // request, so this wait ends even when the caller holds that lock.
    const DWORD result = WaitForSingleObject(m_thread, kEventThreadStopMs);
    if (result != WAIT_OBJECT_0) {
        LOG_UNEXPECTED(FormatText(L"WaitForSingleObject: %i", static_cast<int>(result)));
    }
    m_thread.Close();
}

bool GraphEventThread::WaitForStop(DWORD ms) const
{
    return WaitForSingleObject(m_stopEvent, ms) == WAIT_OBJECT_0;
}

DWORD GraphEventThread::Run(IMediaEventEx* graphEvents, IGraphEventSink& sink)
{
    CComPtr<IMediaEventEx> events = graphEvents;  // held until the loop ends
    if (events == nullptr) {
        return 0;
    }
    OAEVENT handle = 0;
    HRESULT hr = events->GetEventHandle(&handle);
    if (FAILED(hr)) {
        sink.OnEventLoopFailure(CALL_FAILURE(L"IMediaEventEx::GetEventHandle", hr, L""));
        return 0;
    }
    HANDLE waits[2] = {m_stopEvent, reinterpret_cast<HANDLE>(handle)};
    for (;;) {
        const DWORD result = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (result == WAIT_OBJECT_0) {
            return 0;
        }
        if (result == WAIT_FAILED) {
            sink.OnEventLoopFailure(CALL_FAILURE(
                L"WaitForMultipleObjects", HRESULT_FROM_WIN32(GetLastError()), L"WAIT_FAILED"));
            return 0;
        }
        long code = 0;
        LONG_PTR p1 = 0;
        LONG_PTR p2 = 0;
        while (events->GetEvent(&code, &p1, &p2, 0) == S_OK) {
            sink.OnGraphEvent(code, p1, p2);
            hr = events->FreeEventParams(code, p1, p2);
            if (FAILED(hr)) {
                sink.OnEventLoopFailure(CALL_FAILURE(L"IMediaEventEx::FreeEventParams", hr, L""));
            }
            if (WaitForStop(0)) {
                return 0;
            }
        }
        sink.OnEventsDone();
    }
}
