// The thread that waits for a filter graph's events and hands them to their owner (the
// presentation reader and the network receiver), and the stop signal that ends it. The owner
// stops the thread before it releases the graph or goes itself; while the loop runs it holds a
// reference to the graph's event interface.
#pragma once

#include "platform/base/CHandle.h"

#include <windows.h>

#include <control.h>

#include <string>

// What the event loop calls, on the event thread.
class IGraphEventSink {
public:
    virtual void OnGraphEvent(long code, LONG_PTR param1, LONG_PTR param2) = 0;
    // After every batch of events.
    virtual void OnEventsDone() {}
    // A failed call of the loop's own (a failed wait ends the loop); text is a call-failure
    // text.
    virtual void OnEventLoopFailure(const std::wstring& text) = 0;

protected:
    ~IGraphEventSink() = default;
};

class GraphEventThread {
public:
    GraphEventThread();
    ~GraphEventThread();
    GraphEventThread(const GraphEventThread&) = delete;
    GraphEventThread& operator=(const GraphEventThread&) = delete;

    // Starts a thread that runs owner->GraphEventLoop(); nothing when one runs already. Empty
    // on success, else the failure text.
    template <class Owner>
    std::wstring Start(Owner* owner)
    {
        return StartThread(&Entry<Owner>, owner);
    }
    // Asks the thread to stop and waits for it, bounded.
    void Stop();
    // Waits up to ms for the stop request; true when the thread is asked to stop.
    bool WaitForStop(DWORD ms) const;
    // The loop: waits for the stop request or the graph's events and hands each event to the
    // sink, then frees it; after each batch, OnEventsDone. Returns when asked to stop.
    DWORD Run(IMediaEventEx* events, IGraphEventSink& sink);

private:
    template <class Owner>
    static DWORD WINAPI Entry(void* owner)
    {
        return static_cast<Owner*>(owner)->GraphEventLoop();
    }
    std::wstring StartThread(LPTHREAD_START_ROUTINE entry, void* context);

    CHandle m_stopEvent;  // manual reset: stays set for every wait after the request
    CHandle m_thread;
};
