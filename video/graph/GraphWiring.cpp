// The wiring of a filter graph: pins found, counted and connected, a pin's preferred type,
// what stands downstream taken out, the graph's clock handed to its filters again.
#include "video/graph/GraphWiring.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"
#include "platform/base/CComPtr.h"

#include <dshow.h>

namespace {

// Frees a media type that an enumerator allocated: first what the structure holds, then the block
// itself, since FreeMediaType leaves the structure's own memory alone. Null is accepted, so
// callers may pass whatever Next left.
void DeleteEnumeratedType(AM_MEDIA_TYPE* type)
{
    TRACE_FUNCTION();
    if (type) {
        FreeMediaType(*type);
        CoTaskMemFree(type);
    }
}

}  // namespace

// Counts output pins only, from zero in enumeration order. With pins in, out, out and index 1, the
// first output moves `seen` from 0 to 1 and the second is returned. An index past the last output,
// or a negative one, gives E_FAIL with `*out` null. The caller owns the returned reference.
HRESULT GraphWiring::GetPin(int index, IBaseFilter* filter, IPin** out)
{
    TRACE_FUNCTION();
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    if (!filter) {
        return E_POINTER;
    }
    CComPtr<IEnumPins> pins;
    HRESULT hr = filter->EnumPins(&pins);
    if (FAILED(hr) || !pins) {
        return FAILED(hr) ? hr : E_FAIL;
    }
    int seen = 0;
    CComPtr<IPin> pin;
    hr = E_FAIL;
    while (pins->Next(1, &pin, nullptr) == S_OK && pin) {
        PIN_DIRECTION direction = PINDIR_INPUT;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT) {
            if (seen++ == index) {
                *out = pin.Detach();
                hr = S_OK;
                break;
            }
        }
    }
    return hr;
}

HRESULT GraphWiring::FindUnconnectedPin(IBaseFilter* filter, IPin** out,
                                        PIN_DIRECTION direction)
{
    TRACE_FUNCTION();
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    if (!filter) {
        return E_POINTER;
    }
    CComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(&pins)) || !pins) {
        return E_FAIL;
    }
    CComPtr<IPin> pin;
    HRESULT hr = E_FAIL;
    while (pins->Next(1, &pin, nullptr) == S_OK && pin) {
        PIN_DIRECTION dir = PINDIR_INPUT;
        if (SUCCEEDED(pin->QueryDirection(&dir)) && dir == direction) {
            CComPtr<IPin> peer;
            // ConnectedTo fails on a pin without a peer, so failure is the sign of a free pin
            // here.
            if (FAILED(pin->ConnectedTo(&peer))) {
                *out = pin.Detach();
                hr = S_OK;
                break;
            }
        }
    }
    return hr;
}

// The order of arguments differs between the two overloads: this one takes the downstream filter
// first, the other the upstream one. Connect may put further filters between the two pins when
// they do not agree directly.
HRESULT GraphWiring::ConnectFilters(IBaseFilter* downstream, IGraphBuilder* graph, IPin* output)
{
    TRACE_FUNCTION();
    if (!downstream || !graph || !output) {
        return E_POINTER;
    }
    CComPtr<IPin> input;
    const HRESULT hr = FindUnconnectedPin(downstream, &input, PINDIR_INPUT);
    if (FAILED(hr)) {
        return hr;
    }
    return graph->Connect(output, input);
}

HRESULT GraphWiring::ConnectFilters(IBaseFilter* upstream, IGraphBuilder* graph,
                                    IBaseFilter* downstream)
{
    TRACE_FUNCTION();
    if (!upstream || !graph || !downstream) {
        return E_POINTER;
    }
    CComPtr<IPin> output;
    const HRESULT hr = FindUnconnectedPin(upstream, &output, PINDIR_OUTPUT);
    if (FAILED(hr)) {
        return hr;
    }
    return ConnectFilters(downstream, graph, output);
}

// The class is fixed to the DirectSound renderer; no CLSID is passed in. `*out` is set only once
// the graph has taken the filter, and the caller then holds a reference besides the graph's.
HRESULT GraphWiring::AddFilterByCLSID(IBaseFilter** out, IGraphBuilder* graph)
{
    TRACE_FUNCTION();
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    if (!graph) {
        return E_POINTER;
    }
    CComPtr<IBaseFilter> filter;
    HRESULT hr = CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    if (FAILED(hr)) {
        return hr;
    }
    hr = graph->AddFilter(filter, nullptr);
    if (FAILED(hr)) {
        return hr;
    }
    *out = filter.Detach();
    return S_OK;
}

HRESULT GraphWiring::CountPins(IBaseFilter* filter, int* inputs, int* outputs)
{
    TRACE_FUNCTION();
    if (!filter || !inputs || !outputs) {
        return E_POINTER;
    }
    *inputs = 0;
    *outputs = 0;
    CComPtr<IEnumPins> pins;
    HRESULT hr = filter->EnumPins(&pins);
    if (FAILED(hr) || !pins) {
        return FAILED(hr) ? hr : E_FAIL;
    }
    hr = S_OK;
    CComPtr<IPin> pin;
    while (pins->Next(1, &pin, nullptr) == S_OK && pin) {
        PIN_DIRECTION direction = PINDIR_OUTPUT;
        hr = pin->QueryDirection(&direction);
        if (SUCCEEDED(hr) && direction == PINDIR_INPUT) {
            ++*inputs;
        } else {
            ++*outputs;
        }
    }
    return hr;
}

BOOL GraphWiring::IsPinConnected(IPin* pin)
{
    TRACE_FUNCTION();
    if (!pin) {
        return FALSE;
    }
    CComPtr<IPin> peer;
    if (FAILED(pin->ConnectedTo(&peer)) || !peer) {
        return FALSE;
    }
    return TRUE;
}

// A zero timeout asks for the state without waiting for a transition to end. A null filter or a
// failed query gives false, so only a reported State_Stopped counts.
bool GraphWiring::StayedStopped(IBaseFilter* filter)
{
    FILTER_STATE state = State_Running;
    return filter != nullptr && SUCCEEDED(filter->GetState(0, &state)) && state == State_Stopped;
}

HRESULT GraphWiring::GetPreferredMediaType(IPin* pin, CMediaType& out)
{
    TRACE_FUNCTION();
    if (!pin) {
        return E_POINTER;
    }
    CComPtr<IEnumMediaTypes> types;
    HRESULT hr = pin->EnumMediaTypes(&types);
    if (FAILED(hr) || !types) {
        return FAILED(hr) ? hr : E_FAIL;
    }
    AM_MEDIA_TYPE* type = nullptr;
    hr = types->Next(1, &type, nullptr);
    types.Release();
    if (hr != S_OK || !type) {
        DeleteEnumeratedType(type);
        // An enumerator with no type to offer ends in S_FALSE, which passes a FAILED test although
        // `out` was not set; compare with S_OK to tell the two apart.
        return hr == S_OK ? S_FALSE : hr;
    }
    hr = out.Set(*type);
    DeleteEnumeratedType(type);
    return hr;
}

// Takes out everything fed by this pin, furthest filter first. For source, decoder, renderer, a
// call on the source's output recurses into the decoder, removes the renderer, then the decoder.
// False means only that the peer could not be asked for its info. The graph must be stopped
// beforehand, as connected pins refuse to disconnect while running; the results are not checked
// here.
bool GraphWiring::RemovePinDownstream(IFilterGraph* graph, IPin* pin)
{
    TRACE_FUNCTION();
    CComPtr<IPin> peer;
    if (FAILED(pin->ConnectedTo(&peer)) || !peer) {
        return true;
    }
    PIN_INFO info = {};
    if (FAILED(peer->QueryPinInfo(&info))) {
        return false;
    }
    CComPtr<IBaseFilter> peerFilter;
    peerFilter.Attach(info.pFilter);  // QueryPinInfo's reference
    // Only a peer that is an input lies downstream. The recursion also meets each filter's own
    // input pin, whose peer is an upstream output; without this test it would climb back and
    // remove the source.
    if (info.dir == PINDIR_INPUT) {
        if (info.pFilter) {
            RemoveDownstream(info.pFilter, graph);
        }
        // Disconnect breaks one side of a connection only, so it is called for both pins.
        graph->Disconnect(peer);
        graph->Disconnect(pin);
        if (info.pFilter) {
            graph->RemoveFilter(info.pFilter);
        }
    }
    return true;
}

// The given filter itself stays in the graph; only what its outputs feed is removed. It and
// RemovePinDownstream call each other until a filter has no connected output left.
void GraphWiring::RemoveDownstream(IBaseFilter* filter, IFilterGraph* graph)
{
    TRACE_FUNCTION();
    if (!filter || !graph) {
        return;
    }
    CComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(&pins)) || !pins) {
        return;
    }
    pins->Reset();
    CComPtr<IPin> pin;
    while (pins->Next(1, &pin, nullptr) == S_OK && pin) {
        const bool goOn = RemovePinDownstream(graph, pin);
        if (!goOn) {
            break;
        }
    }
}

HRESULT GraphWiring::ReapplyGraphClock(IGraphBuilder* graph)
{
    if (graph == nullptr) {
        return E_POINTER;
    }
    CComPtr<IMediaFilter> filter;
    HRESULT hr = graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter));
    if (FAILED(hr) || filter == nullptr) {
        return FAILED(hr) ? hr : E_NOINTERFACE;
    }
    CComPtr<IReferenceClock> clock;
    hr = filter->GetSyncSource(&clock);
    if (FAILED(hr)) {
        return hr;
    }
    // A graph that is meant to run without a clock would be given one here, which is why
    // PlaybackGraph::ReapplyClock returns early for such a graph.
    if (clock == nullptr) {
        return graph->SetDefaultSyncSource();
    }
    return filter->SetSyncSource(clock);
}

// Both arguments are checked here because RemovePinDownstream uses them unchecked. The filter that
// owns the pin stays, and so do the chains on its other pins.
void GraphWiring::RemoveDownstreamOfPin(IFilterGraph* graph, IPin* pin)
{
    TRACE_FUNCTION();
    if (graph && pin) {
        RemovePinDownstream(graph, pin);
    }
}
