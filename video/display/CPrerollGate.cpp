// The gate that keeps pictures stamped before the segment start from the renderer.
#include "video/display/CPrerollGate.h"

#include <new>

#include "platform/base/CComPtr.h"

namespace {

// {6C2F3B9E-4D1A-4E57-9B0C-2A7E51D4C8F3}: only to tell the gate apart in a graph.
const CLSID kGateClass = {0x6c2f3b9e, 0x4d1a, 0x4e57, {0x9b, 0x0c, 0x2a, 0x7e, 0x51, 0xd4, 0xc8, 0xf3}};

constexpr wchar_t kGateName[] = L"Preroll gate";

HRESULT InputAndPeer(IBaseFilter* renderer, IPin** input, IPin** peer)
{
    *input = nullptr;
    *peer = nullptr;
    CComPtr<IEnumPins> pins;
    HRESULT hr = renderer->EnumPins(&pins);
    if (FAILED(hr)) {
        return hr;
    }
    CComPtr<IPin> pin;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction = PINDIR_OUTPUT;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_INPUT &&
            SUCCEEDED(pin->ConnectedTo(peer))) {
            *input = pin.Detach();
            return S_OK;
        }
        pin.Release();
    }
    return VFW_E_NOT_CONNECTED;
}

HRESULT GatePin(IBaseFilter* gate, PIN_DIRECTION wanted, IPin** out)
{
    *out = nullptr;
    CComPtr<IEnumPins> pins;
    HRESULT hr = gate->EnumPins(&pins);
    if (FAILED(hr)) {
        return hr;
    }
    CComPtr<IPin> pin;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction = PINDIR_OUTPUT;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted) {
            *out = pin.Detach();
            return S_OK;
        }
        pin.Release();
    }
    return E_FAIL;
}

}  // namespace

CPrerollGate* CPrerollGate::Create(HRESULT* phr)
{
    HRESULT hr = S_OK;
    auto* gate = new (std::nothrow) CPrerollGate(&hr);
    if (gate == nullptr) {
        hr = E_OUTOFMEMORY;
    } else if (FAILED(hr)) {
        delete gate;
        gate = nullptr;
    } else {
        gate->NonDelegatingAddRef();
    }
    if (phr != nullptr) {
        *phr = hr;
    }
    return gate;
}

CPrerollGate::CPrerollGate(HRESULT* phr)
    : CTransInPlaceFilter(kGateName, nullptr, kGateClass, phr, false)
{
}

HRESULT CPrerollGate::CheckInputType(const CMediaType* mtIn)
{
    if (mtIn == nullptr) {
        return E_POINTER;
    }
    return mtIn->majortype == MEDIATYPE_Video ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CPrerollGate::Transform(IMediaSample* pSample)
{
    if (pSample == nullptr) {
        return S_OK;
    }
    if (pSample->IsPreroll() == S_OK) {
        return S_FALSE;
    }
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    const HRESULT hr = pSample->GetTime(&start, &stop);
    // Stamped before the segment start: a picture on the way from the key frame.
    if (SUCCEEDED(hr) && start < 0) {
        return S_FALSE;
    }
    return S_OK;
}

bool CPrerollGate::IsGate(IBaseFilter* filter)
{
    CLSID id = CLSID_NULL;
    return filter != nullptr && SUCCEEDED(filter->GetClassID(&id)) && id == kGateClass;
}

IPin* CPrerollGate::RendererSide(IPin* output)
{
    if (output == nullptr) {
        return nullptr;
    }
    output->AddRef();
    CComPtr<IPin> peer;
    if (FAILED(output->ConnectedTo(&peer)) || peer == nullptr) {
        return output;
    }
    PIN_INFO info{};
    if (FAILED(peer->QueryPinInfo(&info)) || info.pFilter == nullptr) {
        return output;
    }
    CComPtr<IBaseFilter> gate;
    gate.Attach(info.pFilter);
    CComPtr<IPin> gateOut;
    CComPtr<IPin> next;
    if (!IsGate(gate) || FAILED(GatePin(gate, PINDIR_OUTPUT, &gateOut)) ||
        gateOut->ConnectedTo(&next) != VFW_E_NOT_CONNECTED) {
        return output;
    }
    output->Release();
    return gateOut.Detach();
}

HRESULT CPrerollGate::InsertBefore(IGraphBuilder* graph, IBaseFilter* renderer)
{
    if (graph == nullptr || renderer == nullptr) {
        return E_POINTER;
    }
    CComPtr<IPin> input;
    CComPtr<IPin> peer;
    HRESULT hr = InputAndPeer(renderer, &input, &peer);
    if (FAILED(hr)) {
        return hr;
    }
    PIN_INFO info{};
    if (SUCCEEDED(peer->QueryPinInfo(&info)) && info.pFilter != nullptr) {
        const bool gated = IsGate(info.pFilter);
        info.pFilter->Release();
        if (gated) {
            return S_FALSE;
        }
    }
    AM_MEDIA_TYPE type{};
    hr = input->ConnectionMediaType(&type);
    if (FAILED(hr)) {
        return hr;
    }
    CComPtr<IBaseFilter> gate;
    {
        CPrerollGate* made = Create(&hr);
        if (made == nullptr) {
            FreeMediaType(type);
            return hr;
        }
        gate.Attach(made);
    }
    hr = graph->AddFilter(gate, kGateName);
    if (FAILED(hr)) {
        FreeMediaType(type);
        return hr;
    }
    CComPtr<IPin> gateIn;
    CComPtr<IPin> gateOut;
    GatePin(gate, PINDIR_INPUT, &gateIn);
    GatePin(gate, PINDIR_OUTPUT, &gateOut);
    graph->Disconnect(peer);
    graph->Disconnect(input);
    hr = gateIn && gateOut ? graph->ConnectDirect(peer, gateIn, &type) : E_FAIL;
    if (SUCCEEDED(hr)) {
        hr = graph->ConnectDirect(gateOut, input, &type);
    }
    if (FAILED(hr)) {
        // Back to the direct link the renderer had.
        graph->RemoveFilter(gate);
        graph->Disconnect(peer);
        graph->Disconnect(input);
        const HRESULT back = graph->ConnectDirect(peer, input, &type);
        FreeMediaType(type);
        return FAILED(back) ? back : hr;
    }
    FreeMediaType(type);
    return S_OK;
}
