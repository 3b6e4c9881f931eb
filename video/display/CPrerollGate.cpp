// The gate that lets, of the pictures stamped before the segment start, only the one covering
// the start through to the renderer.
#include "video/display/CPrerollGate.h"

#include "platform/base/CComPtr.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// {6C2F3B9E-4D1A-4E57-9B0C-2A7E51D4C8F3}: only to tell the gate apart in a graph.
const CLSID kGateClass = {0x6c2f3b9e, 0x4d1a, 0x4e57, {0x9b, 0x0c, 0x2a, 0x7e, 0x51, 0xd4, 0xc8, 0xf3}};

constexpr wchar_t kGateName[] = L"Preroll gate";

// Finds the first input pin that is connected, passing over free ones, and hands out that pin and
// the pin feeding it, each with a reference the caller releases. On failure both stay null.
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
        // Next writes the following pin over this pointer, so its reference has to go first.
        pin.Release();
    }
    return VFW_E_NOT_CONNECTED;
}

// Looks the pin up by direction alone, which is enough because a gate has one input and one
// output. The pin comes with a reference.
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

// The gate's input: the decoder's pool gets one buffer more than a renderer needs, the one
// a held picture occupies while the decoder makes the next.
class CGateInputPin : public CTransInPlaceInputPin {
public:
    CGateInputPin(CTransInPlaceFilter* filter, HRESULT* phr)
        : CTransInPlaceInputPin(L"Gate input pin", filter, phr, L"Input")
    {
    }

    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* pProps) override
    {
        if (pProps == nullptr) {
            return E_POINTER;
        }
        // The base class refuses while the gate's output is not connected yet. The requirements
        // are then zeroed, so that only the buffer count below is asked for: 0 becomes 2, while a
        // count of 5 stays 5.
        if (CTransInPlaceInputPin::GetAllocatorRequirements(pProps) != S_OK) {
            *pProps = ALLOCATOR_PROPERTIES{};
        }
        pProps->cBuffers = std::max<LONG>(pProps->cBuffers, CPrerollGate::kPoolBuffers);
        return S_OK;
    }

    STDMETHODIMP NotifyAllocator(IMemAllocator* pAllocator, BOOL bReadOnly) override
    {
        // A decoder that takes no requirements set the pool before: it grows here, before
        // it is committed.
        ALLOCATOR_PROPERTIES props{};
        // A pool with too few buffers is grown and its other properties are kept. One without a
        // buffer size has not been set up yet and is left alone. A refusal by the allocator does
        // not fail the connection.
        if (pAllocator != nullptr && SUCCEEDED(pAllocator->GetProperties(&props)) &&
            props.cBuffers < CPrerollGate::kPoolBuffers && props.cbBuffer > 0) {
            ALLOCATOR_PROPERTIES wanted = props;
            wanted.cBuffers = CPrerollGate::kPoolBuffers;
            ALLOCATOR_PROPERTIES actual{};
            pAllocator->SetProperties(&wanted, &actual);
        }
        return CTransInPlaceInputPin::NotifyAllocator(pAllocator, bReadOnly);
    }
};

}  // namespace

// Makes the filter and gives it its first reference. The constructor reports trouble only through
// hr, so a gate that was allocated but failed is deleted here and never handed out.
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
        // The base classes start an object with a count of zero: this is the reference the caller
        // owns.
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

// Only the major type counts: the gate copies pictures as plain bytes and never looks into them,
// so every video subtype will do.
HRESULT CPrerollGate::CheckInputType(const CMediaType* mtIn)
{
    if (mtIn == nullptr) {
        return E_POINTER;
    }
    return mtIn->majortype == MEDIATYPE_Video ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CPrerollGate::Transform(IMediaSample* pSample)
{
    // What passes is shown: a renderer would drop a picture marked as preroll.
    if (pSample != nullptr && pSample->IsPreroll() == S_OK) {
        pSample->SetPreroll(FALSE);
    }
    // S_OK makes the base class deliver the sample; S_FALSE would make it drop it.
    return S_OK;
}

// Sorts pictures by start time, in 100 ns units relative to the segment. With pictures at -600000,
// -200000 and 200000, the second replaces the first, and the third sends the second on before
// itself. Were the third at 0, the second would be dropped. A picture without a time also lets the
// held one go first.
HRESULT CPrerollGate::Receive(IMediaSample* pSample)
{
    // Anything that is not media data has no place in the segment's timing and goes straight to
    // the base class.
    if (pSample == nullptr || m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) {
        return CTransInPlaceFilter::Receive(pSample);
    }
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    const HRESULT timed = pSample->GetTime(&start, &stop);
    // GetTime also succeeds when a sample has a start but no stop, with a code other than S_OK;
    // that difference is passed on as the validity of the stop.
    if (SUCCEEDED(timed) && start < 0) {
        // On the way to the start: the last of these is the one shown at the start.
        Hold(pSample, stop, timed == S_OK);
        // Success tells the decoder to carry on, though the renderer has got nothing yet.
        return S_OK;
    }
    // Taken out before it is delivered, so that m_heldLock is free while the delivery may block
    // and a flush can get in.
    const Held held = TakeHeld();
    // A picture exactly at the start is the start's own: the held one is not needed.
    if (held.present && !(SUCCEEDED(timed) && start == 0)) {
        const HRESULT hr = DeliverHeld(held);
        if (FAILED(hr)) {
            return hr;
        }
    }
    return CTransInPlaceFilter::Receive(pSample);
}

// The held picture must go before the end-of-stream notice, as nothing may follow that. The notice
// is passed on even when the picture could not be delivered.
HRESULT CPrerollGate::EndOfStream()
{
    // The stream ends before the start: its last picture is the one shown there.
    const Held held = TakeHeld();
    if (held.present) {
        DeliverHeld(held);
    }
    return CTransInPlaceFilter::EndOfStream();
}

HRESULT CPrerollGate::BeginFlush()
{
    // The held picture belongs to the position being left; kept, it would be shown at the new one.
    TakeHeld();
    return CTransInPlaceFilter::BeginFlush();
}

HRESULT CPrerollGate::NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
{
    // Stamps count from the start of their own segment, so a picture held from the last one says
    // nothing about this one.
    TakeHeld();
    return CTransInPlaceFilter::NewSegment(tStart, tStop, dRate);
}

STDMETHODIMP CPrerollGate::Stop()
{
    // Stopped before the base class, whose Stop may have to wait for a delivery in progress.
    m_streamClock.Stop();
    return CTransInPlaceFilter::Stop();
}

STDMETHODIMP CPrerollGate::Pause()
{
    m_streamClock.Pause();
    return CTransInPlaceFilter::Pause();
}

STDMETHODIMP CPrerollGate::Run(REFERENCE_TIME tStart)
{
    const HRESULT hr = CTransInPlaceFilter::Run(tStart);
    // The stream time starts only once the base class has really gone into the running state.
    if (SUCCEEDED(hr)) {
        CComPtr<IReferenceClock> clock;
        {
            // The clock can be replaced from another thread, so a reference is taken under the
            // filter lock and used after the lock is released.
            CAutoLock lock(m_pLock);
            clock = m_pClock;
        }
        m_streamClock.Run(clock, tStart);
    }
    return hr;
}

HRESULT CPrerollGate::StopStreaming()
{
    // Without this, a picture held when the stream stopped could come out at the start of the next
    // one.
    TakeHeld();
    return CTransInPlaceFilter::StopStreaming();
}

// Keeps a copy of the sample in place of the one before, so that only the latest picture before
// the start survives.
void CPrerollGate::Hold(IMediaSample* sample, REFERENCE_TIME stop, bool stopValid)
{
    BYTE* data = nullptr;
    const LONG length = sample->GetActualDataLength();
    const bool readable = SUCCEEDED(sample->GetPointer(&data)) && data != nullptr && length > 0;
    CAutoLock lock(&m_heldLock);
    // Copied into the memory the picture before it had.
    m_held.present = readable;
    // A picture that cannot be read still replaces the older one: that one no longer covers the
    // start.
    if (!readable) {
        m_held.bytes.clear();
        return;
    }
    m_held.bytes.assign(data, data + length);
    m_held.stop = stop;
    m_held.stopValid = stopValid;
    m_held.syncPoint = sample->IsSyncPoint() == S_OK;
}

CPrerollGate::Held CPrerollGate::TakeHeld()
{
    CAutoLock lock(&m_heldLock);
    Held held = std::move(m_held);
    // Moving empties the byte vector but only copies the flags, so present would stay true and the
    // picture would be taken twice.
    m_held = Held{};
    return held;
}

// Copies the held bytes into a fresh buffer and stamps it from 0 to its old stop: a picture from
// -300000 to 100000 goes out as 0 to 100000. Called without m_heldLock, since both getting the
// buffer and delivering it can block.
HRESULT CPrerollGate::DeliverHeld(const Held& held)
{
    if (!m_pOutput->IsConnected()) {
        return S_OK;
    }
    // Shown from the start on: stamped there, so that no renderer counts it late.
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = held.stop;
    // A stop at or before the start, as when the stream has a gap there, would end the picture
    // before it begins, so it is sent without one.
    const bool stopValid = held.stopValid && stop > 0;
    CComPtr<IMediaSample> out;
    // During Receive the next picture still occupies its own buffer. If the pool had only that
    // one, this wait would never end.
    HRESULT hr = m_pOutput->GetDeliveryBuffer(&out, &start, stopValid ? &stop : nullptr, 0);
    if (FAILED(hr)) {
        return hr;
    }
    BYTE* to = nullptr;
    const LONG length = static_cast<LONG>(held.bytes.size());
    if (length > out->GetSize() || FAILED(out->GetPointer(&to)) ||
        FAILED(out->SetActualDataLength(length))) {
        return S_OK;  // a picture that does not fit is skipped, not a stream failure
    }
    std::memcpy(to, held.bytes.data(), held.bytes.size());
    out->SetTime(&start, stopValid ? &stop : nullptr);
    out->SetSyncPoint(held.syncPoint ? TRUE : FALSE);
    out->SetPreroll(FALSE);
    out->SetDiscontinuity(FALSE);
    return m_pOutput->Deliver(out);
}

// Makes both pins at the first call, in place of the base class's, so that the input is the one
// asking for the larger pool. There are either both pins or none: a failure deletes what was made,
// and a later call tries again. The pin returned carries no extra reference.
CBasePin* CPrerollGate::GetPin(int n)
{
    if (m_pInput == nullptr) {
        HRESULT hr = S_OK;
        m_pInput = new (std::nothrow) CGateInputPin(this, &hr);
        if (m_pInput == nullptr || FAILED(hr)) {
            delete m_pInput;
            m_pInput = nullptr;
            return nullptr;
        }
        m_pOutput = new (std::nothrow)
            CTransInPlaceOutputPin(L"Gate output pin", this, &hr, L"Output");
        if (m_pOutput == nullptr || FAILED(hr)) {
            delete m_pInput;
            m_pInput = nullptr;
            delete m_pOutput;
            m_pOutput = nullptr;
            return nullptr;
        }
    }
    return n == 0 ? static_cast<CBasePin*>(m_pInput)
                  : (n == 1 ? static_cast<CBasePin*>(m_pOutput) : nullptr);
}

bool CPrerollGate::IsGate(IBaseFilter* filter)
{
    CLSID id = CLSID_NULL;
    return filter != nullptr && SUCCEEDED(filter->GetClassID(&id)) && id == kGateClass;
}

IBaseFilter* CPrerollGate::Feeding(IBaseFilter* renderer)
{
    if (renderer == nullptr) {
        return nullptr;
    }
    CComPtr<IPin> input;
    CComPtr<IPin> peer;
    if (FAILED(InputAndPeer(renderer, &input, &peer))) {
        return nullptr;
    }
    return GateOf(peer);
}

IBaseFilter* CPrerollGate::GateOf(IPin* pin)
{
    PIN_INFO info{};
    if (FAILED(pin->QueryPinInfo(&info)) || info.pFilter == nullptr) {
        return nullptr;
    }
    CComPtr<IBaseFilter> filter;
    // QueryPinInfo hands the filter out with a reference. Attached here, it is released when the
    // filter is no gate and passed to the caller when it is.
    filter.Attach(info.pFilter);
    return IsGate(filter) ? filter.Detach() : nullptr;
}

bool CPrerollGate::RunningStreamTime(IBaseFilter* gate, LONGLONG* time)
{
    if (!IsGate(gate) || time == nullptr) {
        return false;
    }
    // Only gates answer to the gate's class.
    auto* own = static_cast<CPrerollGate*>(static_cast<CBaseFilter*>(gate));
    return own->m_streamClock.RunningTime(time);
}

// Gives the gate's output only when that is certainly unconnected. A free pin, one feeding another
// kind of filter and one whose gate still has a renderer come back themselves.
IPin* CPrerollGate::RendererSide(IPin* output)
{
    if (output == nullptr) {
        return nullptr;
    }
    // Taken first, so that each path returning the pin itself hands out the promised reference.
    output->AddRef();
    CComPtr<IPin> peer;
    if (FAILED(output->ConnectedTo(&peer)) || peer == nullptr) {
        return output;
    }
    CComPtr<IBaseFilter> gate;
    gate.Attach(GateOf(peer));
    CComPtr<IPin> gateOut;
    CComPtr<IPin> next;
    if (!IsGate(gate) || FAILED(GatePin(gate, PINDIR_OUTPUT, &gateOut)) ||
        gateOut->ConnectedTo(&next) != VFW_E_NOT_CONNECTED) {
        return output;
    }
    // The gate's pin is returned instead, so the reference taken at the top is given back.
    output->Release();
    return gateOut.Detach();
}

// Returns S_FALSE when a gate is there already. The filters should be stopped, as DirectShow's
// base pins refuse to disconnect while active.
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
    {
        CComPtr<IBaseFilter> gate;
        gate.Attach(GateOf(peer));
        if (gate != nullptr) {
            return S_FALSE;
        }
    }
    AM_MEDIA_TYPE type{};
    // Read while the link still exists, as the type goes with it. The call may allocate a format
    // block, so every way out from here frees the type.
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
    // Disconnect frees only the pin it is given, so each end of the link needs its own call.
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
        // The caller hears of the failure even with the old link restored; an error in restoring
        // it matters more and is returned first.
        return FAILED(back) ? back : hr;
    }
    FreeMediaType(type);
    return S_OK;
}
