// Sits between a video decoder and its renderer and lets through, of the pictures stamped
// before the start of the segment (those the decoder made on its way from the key frame to a
// new position), only the last one: the picture whose time span covers the position. A paused
// renderer shows the first picture it gets, so without the gate a seek or a frame step while
// paused or stopped would show the key frame, and without the hold-back it would show the
// picture after the position. Each picture before the start is held until the next one
// arrives: when that one is stamped after the start, the held one covers the start and goes
// first. Decoders differ in whether they honour the preroll mark; the gate does it for all.
// Sending a held picture on takes a second buffer from the pool the decoder fills, besides
// the one the next picture is in: the gate asks for it.
#pragma once

#include "platform/dshow/streams.h"
#include "video/splitter/StreamClock.h"

#include <dshow.h>

#include <vector>


class CPrerollGate : public CTransInPlaceFilter {
public:
    // Buffers the decoder's pool needs: one for the picture after the start, one for the
    // held picture sent on before it.
    static constexpr LONG kPoolBuffers = 2;

    // A new filter holding one reference (the creator's); null with *phr set on failure.
    static CPrerollGate* Create(HRESULT* phr);

    HRESULT CheckInputType(const CMediaType* mtIn) override;
    HRESULT Transform(IMediaSample* pSample) override;
    HRESULT Receive(IMediaSample* pSample) override;
    HRESULT EndOfStream() override;
    HRESULT BeginFlush() override;
    HRESULT NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate) override;
    HRESULT StopStreaming() override;
    CBasePin* GetPin(int n) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME tStart) override;

    // Puts a gate on the link into the renderer's input: the link is made again through the
    // gate with the type it had. When that fails the direct link is restored. Does nothing
    // when the renderer is fed by a gate already.
    static HRESULT InsertBefore(IGraphBuilder* graph, IBaseFilter* renderer);

    // The pin a new renderer connects to for the output pin: the free output of the gate the
    // pin feeds (left behind by a renderer that went), else the pin itself. One reference.
    static IPin* RendererSide(IPin* output);

    // True when the filter is a gate.
    static bool IsGate(IBaseFilter* filter);

    // The gate that feeds the renderer, with a reference; null when none does. Asks the
    // renderer's pin, so it is for the renderer's own state changes, not its streaming thread.
    static IBaseFilter* Feeding(IBaseFilter* renderer);
    // The stream time now (100 ns units) of a gate Feeding handed out: the time of the picture
    // the renderer is due to show. False while the graph is not running, or for a filter that
    // is no gate. Takes no filter lock: a renderer's streaming thread may ask.
    static bool RunningStreamTime(IBaseFilter* gate, LONGLONG* time);

private:
    explicit CPrerollGate(HRESULT* phr);

    // The gate a pin belongs to, with a reference; null when its filter is none.
    static IBaseFilter* GateOf(IPin* pin);

    // A picture stamped before the start, waiting for the next one: a copy of its bytes, as
    // the decoder may write into a buffer it has handed on once the call has returned.
    struct Held {
        std::vector<BYTE> bytes;
        REFERENCE_TIME stop = 0;
        bool stopValid = false;
        bool syncPoint = false;
        bool present = false;
    };

    void Hold(IMediaSample* sample, REFERENCE_TIME stop, bool stopValid);
    // Takes the held picture out (not present when none).
    Held TakeHeld();
    // Sends a held picture on in a buffer of the pool, as the picture from the start on.
    HRESULT DeliverHeld(const Held& held);

    // Guards m_held: a flush drops it while a delivery may be blocked in the renderer.
    CCritSec m_heldLock;
    Held m_held;
    // The stream time of the running graph, with a lock of its own: the filter lock can be
    // held by a state change waiting for the delivery the renderer asks from.
    StreamClock m_streamClock;
};
