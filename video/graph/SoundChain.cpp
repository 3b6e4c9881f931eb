/*
 * Joins a sound pin to a renderer in stages, on a graph the caller owns. The level tap and the
 * renderer are added first, then the sound pin is connected through a decoder to the tap, a speed
 * filter is put behind the tap when the rate is not 1.0, and the last filter is connected to the
 * renderer. A failure leaves by one of two ways: a missing device or a refused format takes the
 * added filters out again, while a failed step of the engine's own returns with the graph as it
 * stands.
 */
#include "video/graph/SoundChain.h"

#include "video/graph/GraphWiring.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/audio/CAudioGrabberFilter.h"
#include "video/audio/CSoundDeviceRenderer.h"
#include "video/audio/CSoundSpeedFlt.h"
#include "video/graph/CWmaDecoderFlt.h"
#include "video/graph/EngineAudioSink.h"

#include <source_location>
#include <utility>

namespace {

// The default argument is evaluated at the call, so the text names the place in Build that failed
// and not this helper.
std::wstring Failure(const wchar_t* function, HRESULT code, const wchar_t* detail,
                     std::source_location where = std::source_location::current())
{
    return FormatCallFailureAt(function, code, detail, where);
}

}  // namespace

SoundChain::Result SoundChain::Build(IGraphBuilder* graph, IPin* soundPin, const CMediaType& pcm,
                                     IBaseFilter* renderer, double rate)
{
    Result result;
    // Leaves the renderer and speed filter already stored in the result, so the caller sees how
    // far the chain got; the graph is not touched.
    auto failed = [&](std::wstring failure) {
        result.outcome = Outcome::kFailed;
        result.failure = std::move(failure);
        return result;
    };
    HRESULT hr = S_OK;
    CComPtr<CAudioGrabberFilter> tap;  // the graph holds the level tap once added
    tap.Attach(CAudioGrabberFilter::Create(pcm, EngineAudioSink::Instance(), &hr));
    if (tap == nullptr) {
        return failed(Failure(L"new", E_OUTOFMEMORY, L"CAudioGrabberFilter"));
    }
    // Any code but S_OK ends the build here, other success codes included, while the renderer
    // below is only tested with FAILED.
    hr = graph->AddFilter(tap, nullptr);
    if (hr != S_OK) {
        return failed(Failure(L"AddFilter", hr, L"Grabber"));
    }
    // What was added, taken out again with whatever joined the sound pin.
    auto takeOut = [&](Outcome outcome, std::wstring failure, IBaseFilter* added) {
        // The connected chain goes first, because it can only be followed while the sound pin is
        // still joined. The loop then covers filters that were added but never connected, such as
        // the tap when the renderer fails. The speed filter needs no entry there: once takeOut can
        // meet it, it is already connected behind the tap.
        if (GraphWiring::IsPinConnected(soundPin)) {
            GraphWiring::RemoveDownstreamOfPin(graph, soundPin);
        }
        // A filter gone with the chain is not found again.
        for (IBaseFilter* filter : {static_cast<IBaseFilter*>(tap), added}) {
            if (filter != nullptr) {
                graph->RemoveFilter(filter);
            }
        }
        // A fresh result drops the references to the renderer and the speed filter, so the caller
        // gets neither from a chain that was taken out.
        result = Result();
        result.outcome = outcome;
        result.failure = std::move(failure);
        return result;
    };
    // A renderer that cannot be made, joined or connected is a sound device that cannot be
    // opened (Wine without a sound driver refuses the system's renderer with E_INVALIDARG).
    CComPtr<IBaseFilter> output;
    if (renderer != nullptr) {
        hr = graph->AddFilter(renderer, nullptr);
        if (FAILED(hr)) {
            return takeOut(Outcome::kNoDevice, Failure(L"AddFilter", hr, L"Renderer"), nullptr);
        }
        output = renderer;
    } else {
        hr = CSoundDeviceRenderer::AddTo(graph, nullptr, &output);
        // A success code without a filter counts as no device too; E_FAIL then takes its place so
        // that the text does not report a success.
        if (FAILED(hr) || output == nullptr) {
            return takeOut(Outcome::kNoDevice,
                           Failure(L"CSoundDeviceRenderer", FAILED(hr) ? hr : E_FAIL, L"Null"),
                           nullptr);
        }
    }
    result.renderer = output;
    hr = ConnectDecoder(graph, soundPin, tap);
    if (FAILED(hr)) {
        return takeOut(Outcome::kRefused, Failure(L"ConnectFilters", hr, L"Grabber"), output);
    }
    // The filter that feeds the renderer: the tap at rate 1.0, the speed filter at another rate.
    IBaseFilter* last = tap;
    if (rate != 1.0) {
        hr = S_OK;
        result.speed.Attach(CSoundSpeedFlt::Create(rate, pcm, EngineAudioSink::Instance(), &hr));
        if (result.speed == nullptr) {
            return failed(Failure(L"new", E_OUTOFMEMORY, L"CSoundSpeedFlt"));
        }
        hr = graph->AddFilter(result.speed, nullptr);
        if (hr != S_OK) {
            return failed(Failure(L"AddFilter", hr, L"SoundSpeed"));
        }
        hr = GraphWiring::ConnectFilters(tap, graph, result.speed);
        if (FAILED(hr)) {
            return failed(Failure(L"ConnectFilters", hr, L"Render"));
        }
        last = result.speed;
    }
    // The sound is already decoded at this point, so a failure is put down to the device and not
    // to the format.
    hr = GraphWiring::ConnectFilters(last, graph, output);
    if (FAILED(hr)) {
        return takeOut(Outcome::kNoDevice, Failure(L"ConnectFilters", hr, L"Render"), output);
    }
    result.outcome = Outcome::kBuilt;
    return result;
}

// Returns the result of the last attempt. The engine's decoder counts only when both its sides
// connect, pin 0 to the sound pin and pin 1 to the tap; otherwise the graph is left to find a way
// by itself.
HRESULT SoundChain::ConnectDecoder(IGraphBuilder* graph, IPin* soundPin, IBaseFilter* tap)
{
    CComPtr<CWmaDecoderFlt> decoder;
    decoder.Attach(CWmaDecoderFlt::Create());  // created holding one reference, ours
    if (decoder != nullptr) {
        HRESULT hr = graph->AddFilter(decoder, nullptr);
        if (SUCCEEDED(hr)) {
            hr = graph->ConnectDirect(soundPin, decoder->GetPin(0), nullptr);
            if (SUCCEEDED(hr)) {
                hr = GraphWiring::ConnectFilters(tap, graph, decoder->GetPin(1));
            }
            if (FAILED(hr)) {
                LOG_UNEXPECTED_HR(hr, L"WMA decoder");
                // Removing the filter also breaks a connection already made to the sound pin,
                // which must be free for the attempt below.
                graph->RemoveFilter(decoder);
            }
        }
        if (SUCCEEDED(hr)) {
            return hr;
        }
    }
    return GraphWiring::ConnectFilters(tap, graph, soundPin);
}
