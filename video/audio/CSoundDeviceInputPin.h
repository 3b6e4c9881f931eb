// The sound renderer's input: takes PCM, hands each sample and the stream's end, flushes and
// segments to its renderer.
#pragma once

#include "platform/dshow/streams.h"

class CSoundDeviceRenderer;

class CSoundDeviceInputPin : public CBaseInputPin {
public:
    CSoundDeviceInputPin(CSoundDeviceRenderer* renderer, CCritSec* lock, HRESULT* phr);

    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    HRESULT BreakConnect() override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

private:
    CSoundDeviceRenderer* m_renderer;  // the owner
};
