// Sits between a video decoder and its renderer and drops the pictures stamped before the
// start of the segment: those the decoder made on its way from the key frame to a new
// position. A paused renderer shows the first picture it gets, so without the gate a seek or a
// frame step while paused or stopped would show the key frame instead of the position's own
// picture. Decoders differ in whether they honour the preroll mark; the gate does it for all.
#pragma once

#include "platform/dshow/streams.h"

#include <dshow.h>

class CPrerollGate : public CTransInPlaceFilter {
public:
    // A new filter holding one reference (the creator's); null with *phr set on failure.
    static CPrerollGate* Create(HRESULT* phr);

    HRESULT CheckInputType(const CMediaType* mtIn) override;
    HRESULT Transform(IMediaSample* pSample) override;

    // Puts a gate on the link into the renderer's input: the link is made again through the
    // gate with the type it had. When that fails the direct link is restored. Does nothing
    // when the renderer is fed by a gate already.
    static HRESULT InsertBefore(IGraphBuilder* graph, IBaseFilter* renderer);

    // The pin a new renderer connects to for the output pin: the free output of the gate the
    // pin feeds (left behind by a renderer that went), else the pin itself. One reference.
    static IPin* RendererSide(IPin* output);

    // True when the filter is a gate.
    static bool IsGate(IBaseFilter* filter);

private:
    explicit CPrerollGate(HRESULT* phr);
};
