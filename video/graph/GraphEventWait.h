// The wait for a filter graph's events on the engine's service thread, which hands them to
// their owner (the presentation reader and the network receiver), and the stop signal that
// ends it. The owner stops the wait before it releases the graph or goes itself; while the
// wait is added it holds a reference to the graph's event interface.
#pragma once

#include "platform/base/CComPtr.h"
#include "platform/base/CHandle.h"
#include "video/graph/IEngineWaitSink.h"

#include <windows.h>

#include <control.h>

#include <string>

// What the wait calls, on the engine's service thread.
class IGraphEventSink {
public:
    virtual void OnGraphEvent(long code, LONG_PTR param1, LONG_PTR param2) = 0;
    // After every batch of events.
    virtual void OnEventsDone() {}
    // A failed call of the wait's own; text is a call-failure text.
    virtual void OnEventLoopFailure(const std::wstring& text) = 0;
    // On the caller's thread, as the wait starts.
    virtual void OnEventWaitStart() {}

protected:
    ~IGraphEventSink() = default;
};

class GraphEventWait : private IEngineWaitSink {
public:
    GraphEventWait();
    ~GraphEventWait();
    GraphEventWait(const GraphEventWait&) = delete;
    GraphEventWait& operator=(const GraphEventWait&) = delete;

    // Starts handing the graph's events to the sink; nothing when it does already. Empty on
    // success, else the failure text.
    std::wstring Start(IMediaEventEx* events, IGraphEventSink& sink);
    // Asks the wait to stop, and returns once no event is being handed on or will be (from a
    // handler of its own, once that handler returns).
    void Stop();
    // Waits up to ms for the stop request; true when the wait is asked to stop.
    bool WaitForStop(DWORD ms) const;

private:
    // Hands each waiting event to the sink and frees it; after the batch, OnEventsDone.
    void OnSignalled() override;

    CHandle m_stopEvent;  // manual reset: stays set for every wait after the request
    CComPtr<IMediaEventEx> m_events;
    IGraphEventSink* m_sink = nullptr;
    bool m_added = false;
};
