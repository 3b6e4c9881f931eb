// The graph event wait: start, stop and the dispatch of each batch of events.
#include "video/graph/GraphEventWait.h"

#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/graph/EngineWaitThread.h"

GraphEventWait::GraphEventWait() : m_stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

GraphEventWait::~GraphEventWait()
{
    Stop();
}

std::wstring GraphEventWait::Start(IMediaEventEx* events, IGraphEventSink& sink)
{
    if (m_added) {
        return std::wstring();
    }
    if (events == nullptr) {
        return CALL_FAILURE(L"GraphEventWait::Start", E_POINTER, L"");
    }
    OAEVENT handle = 0;
    const HRESULT hr = events->GetEventHandle(&handle);
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaEventEx::GetEventHandle", hr, L"");
    }
    ResetEvent(m_stopEvent);
    m_events = events;
    m_sink = &sink;
    sink.OnEventWaitStart();
    if (!EngineWaitThread::The().Add(reinterpret_cast<HANDLE>(handle), this)) {
        m_events.Release();
        m_sink = nullptr;
        return CALL_FAILURE(L"EngineWaitThread::Add", E_FAIL, L"");
    }
    m_added = true;
    return std::wstring();
}

void GraphEventWait::Stop()
{
    if (!m_added) {
        return;
    }
    SetEvent(m_stopEvent);
    // A handler waits for its owner's lock only while it also watches the stop request, so
    // this ends even when the caller holds that lock.
    EngineWaitThread::The().Remove(this);
    m_added = false;
    m_events.Release();
    m_sink = nullptr;
}

bool GraphEventWait::WaitForStop(DWORD ms) const
{
    return WaitForSingleObject(m_stopEvent, ms) == WAIT_OBJECT_0;
}

void GraphEventWait::OnSignalled()
{
    // Held for the batch: a stop from a handler of this wait releases the member.
    CComPtr<IMediaEventEx> events = m_events;
    IGraphEventSink* sink = m_sink;
    if (events == nullptr || sink == nullptr || WaitForStop(0)) {
        return;
    }
    long code = 0;
    LONG_PTR p1 = 0;
    LONG_PTR p2 = 0;
    while (events->GetEvent(&code, &p1, &p2, 0) == S_OK) {
        sink->OnGraphEvent(code, p1, p2);
        const HRESULT hr = events->FreeEventParams(code, p1, p2);
        if (FAILED(hr)) {
            sink->OnEventLoopFailure(CALL_FAILURE(L"IMediaEventEx::FreeEventParams", hr, L""));
        }
        if (WaitForStop(0)) {
            return;
        }
    }
    sink->OnEventsDone();
}
