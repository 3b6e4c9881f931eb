// Base of a renderer filter: one input pin (CRendererInputPin), IMediaSeeking passed upstream,
// and what every renderer does with its state and stream:
// - Paused from stopped while connected, it is cueing: GetState reports the intermediate state
//   (waiting up to its time-out) until the first sample or the stream's end has come; a flush
//   while paused cues it again. Pause answers S_FALSE while cueing. (CueComplete says when.)
// - Each sample goes to the derived filter's DoRenderSample as it comes, paused or running;
//   the derived filter times its own rendering. A sample after the stream's end is refused.
// - The end of the stream reaches the graph as one EC_COMPLETE: once the derived filter says it
//   has rendered everything up to the end (EndOfStreamRendered), and only while running (an end
//   rendered while paused is told when the filter runs), once until a stop or a flush.
// - A flush drops the end of stream; a stop drops it too.
// The state of the stream is one value (RendererStream). Lock order: the filter lock
// (m_InterfaceLock: state changes, connection, flushing), then the renderer lock
// (m_RendererLock: the stream's state). The streaming thread takes only the renderer lock, and
// never holds it while DoRenderSample runs (which may wait).
#pragma once

#include "platform/dshow/CAMEvent.h"
#include "platform/dshow/CBaseFilter.h"
#include "platform/dshow/CCritSec.h"
#include "platform/dshow/CMediaType.h"

#include <windows.h>
#include <strmif.h>

#include <atomic>
#include <memory>

class CPosPassThru;
class CRendererInputPin;

// Where a renderer's stream stands since the last stop or flush.
enum class RendererStream : int {
    kEmpty,         // nothing received
    kCued,          // a sample received
    kEnded,         // the end of stream received, not all rendered yet
    kEndRendered,   // everything up to the end rendered; EC_COMPLETE waits for the run
    kEndDelivered,  // EC_COMPLETE sent
};

class CBaseRenderer : public CBaseFilter {
public:
    CBaseRenderer(REFCLSID clsid, LPCTSTR pName, LPUNKNOWN pUnk, HRESULT* phr);
    ~CBaseRenderer() override;

    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override;

    // IMediaFilter: the state changes above, the derived filter's handlers called under the
    // filter lock after the state has changed.
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME tStart) override;
    STDMETHODIMP GetState(DWORD dwMSecs, FILTER_STATE* State) override;

    // What the derived filter does. The type check and the connection's handlers run under the
    // filter lock; DoRenderSample, OnEndOfStream and OnNewSegment on the streaming thread.
    virtual HRESULT CheckMediaType(const CMediaType* pmt) = 0;
    virtual HRESULT DoRenderSample(IMediaSample* pSample, const AM_SAMPLE2_PROPERTIES& props) = 0;
    virtual HRESULT CompleteConnect(IPin* /*pReceivePin*/, const CMediaType& /*mt*/) { return S_OK; }
    virtual HRESULT BreakConnect() { return S_OK; }
    // Entering and leaving the running state.
    virtual void OnStartStreaming() {}
    virtual void OnStopStreaming() {}
    // Stopped: drop what is held and let a waiting DoRenderSample go.
    virtual void OnStopped() {}
    // A flush begins (drop what is held, let a waiting DoRenderSample go) and ends.
    virtual void OnBeginFlush() {}
    virtual void OnEndFlush() {}
    // The stream's end came; a renderer that holds nothing says at once that it has rendered
    // it (the default).
    virtual void OnEndOfStream() { EndOfStreamRendered(); }
    virtual void OnNewSegment(REFERENCE_TIME /*tStart*/, REFERENCE_TIME /*tStop*/, double /*rate*/) {}

    // Everything up to the stream's end has been rendered: EC_COMPLETE now when running, else
    // at the run. Nothing happens without an end of stream, or after the end was told. Any
    // thread, no lock held.
    void EndOfStreamRendered();
    RendererStream Stream();
    bool IsRunning() const { return m_running.load(); }
    // Samples may come: paused or running, and not flushing.
    bool IsStreaming();
    CRendererInputPin* InputPin() const { return m_pInputPin.get(); }

    // From the pin.
    HRESULT Receive(IMediaSample* pSample, const AM_SAMPLE2_PROPERTIES& props);
    HRESULT EndOfStream();
    void BeginFlush();
    void EndFlush();

protected:
    friend class CRendererInputPin;
    // Whether a pause is complete now (filter lock held): unconnected, or once something of the
    // stream came. A renderer that takes its stream whatever its state and holds nothing back
    // for a cue may answer true always.
    virtual bool CueComplete();

    CCritSec m_InterfaceLock;
    CCritSec m_RendererLock;

private:
    // Sets or resets the ready event by CueComplete; whether the pause is complete.
    bool CompleteStateChange();
    // EC_COMPLETE when the end was rendered and the filter runs; called with no lock held.
    void DeliverEndOfStream();

    std::unique_ptr<CRendererInputPin> m_pInputPin;
    std::unique_ptr<CPosPassThru> m_pPosition;
    RendererStream m_stream = RendererStream::kEmpty;  // under m_RendererLock
    std::atomic<bool> m_running{false};
    CAMEvent m_ready{TRUE};  // set while no pause is waiting for its cue
};
