// A sound renderer whose device fails, as the player may hand one to the engine: it refuses to
// join a graph, refuses the sound it is offered, fails once it is to play, or loses its device
// a moment after it began to play (it then says so once, as a renderer tells the graph of a
// device error, and goes on taking the sound).
#pragma once

#include "platform/dshow/CBaseFilter.h"
#include "platform/dshow/CBaseInputPin.h"

enum class SoundDeviceFailure {
    kJoin,     // JoinFilterGraph fails: the graph will not take it
    kConnect,  // every format is refused: nothing connects to it
    kPlay,     // pausing or running it from stopped fails
    kLost,     // its device goes 1.5 s after each run began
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
    STDMETHODIMP Stop() override;

    SoundDeviceFailure Failure() const { return m_failure; }

private:
    static DWORD WINAPI LoseDevice(void* self);
    void EndLoss();

    CCritSec m_lock;
    FailingSoundPin* m_pin;
    const SoundDeviceFailure m_failure;
    HANDLE m_stopLoss;
    HANDLE m_lossThread = nullptr;
};
