// A sound renderer whose device fails, as the player may hand one to the engine: it refuses to
// join a graph, refuses the sound it is offered, or fails once it is to play.
#pragma once

#include "platform/dshow/CBaseFilter.h"
#include "platform/dshow/CBaseInputPin.h"

enum class SoundDeviceFailure {
    kJoin,     // JoinFilterGraph fails: the graph will not take it
    kConnect,  // every format is refused: nothing connects to it
    kPlay,     // pausing or running it from stopped fails
};

class FailingSoundRenderer;

class FailingSoundPin : public CBaseInputPin {
public:
    FailingSoundPin(FailingSoundRenderer* filter, CCritSec* lock);
    HRESULT CheckMediaType(const CMediaType* type) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;

private:
    FailingSoundRenderer* m_renderer;
};

class FailingSoundRenderer : public CBaseFilter {
public:
    explicit FailingSoundRenderer(SoundDeviceFailure failure);
    ~FailingSoundRenderer() override;
    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;

    SoundDeviceFailure Failure() const { return m_failure; }

private:
    CCritSec m_lock;
    FailingSoundPin* m_pin;
    const SoundDeviceFailure m_failure;
};
