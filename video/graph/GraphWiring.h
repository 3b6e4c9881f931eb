// The wiring of a filter graph that the engine's rooms share: a filter's pins found, counted
// and connected, a pin's preferred media type, what stands downstream of a filter or pin taken
// out, the graph's clock handed to its filters again, and whether a filter stayed stopped.
#pragma once

#include "platform/dshow/CMediaType.h"

#include <windows.h>
#include <strmif.h>

class GraphWiring {
public:
    static HRESULT GetPin(int index, IBaseFilter* filter, IPin** out);
    static HRESULT FindUnconnectedPin(IBaseFilter* filter, IPin** out, PIN_DIRECTION direction);
    static HRESULT ConnectFilters(IBaseFilter* downstream, IGraphBuilder* graph, IPin* output);
    static HRESULT ConnectFilters(IBaseFilter* upstream, IGraphBuilder* graph,
                                  IBaseFilter* downstream);
    static HRESULT AddFilterByCLSID(IBaseFilter** out, IGraphBuilder* graph);
    static HRESULT CountPins(IBaseFilter* filter, int* inputs, int* outputs);
    static BOOL IsPinConnected(IPin* pin);
    // Whether the filter stayed stopped after the graph was paused or run: a renderer whose
    // device failed to start (Wine's graph does not pass such a failure on).
    static bool StayedStopped(IBaseFilter* filter);
    static HRESULT GetPreferredMediaType(IPin* pin, CMediaType& out);
    static void RemoveDownstream(IBaseFilter* filter, IFilterGraph* graph);
    static void RemoveDownstreamOfPin(IFilterGraph* graph, IPin* pin);
    // Hands the graph's reference clock (its default one where it has none) to every filter in
    // it again: filters added after the clock was chosen are not given it, and a renderer or tap
    // without it takes its samples as fast as they come. HRESULT of the last call.
    static HRESULT ReapplyGraphClock(IGraphBuilder* graph);

private:
    static bool RemovePinDownstream(IFilterGraph* graph, IPin* pin);
};
