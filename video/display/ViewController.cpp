// Renderer creation, insertion and removal per stream, positioning, repainting, full screen
// and the screen-saver hold of the view controller.
// The framework first: the system's message-cracker macros would rename its members.
#include "video/display/ViewController.h"

#include "video/display/CFullScrPanel.h"
#include "video/display/CFullScrWindow.h"
#include "video/display/CPrerollGate.h"
#include "video/display/CVmrGdiPresenter.h"

#include "video/formats/DXVideoFunc.h"
#include "video/graph/GraphWiring.h"
#include "video/display/DisplayText.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/diagnostics/CInternalGraphDebug.h"
#include "platform/framework/window/CWaitCursor.h"
#include "video/diagnostics/FilterGraphDump.h"
#include "video/display/MonitorList.h"
#include "video/display/PlaySettings.h"
#include "platform/base/TimeUnits.h"

#include <d3d9.h>
#include <evr.h>
#include <vmr9.h>

#include <new>

namespace {

// Media Foundation's renderer and its display service, not in every import library.
const CLSID kClsidEvr = {0xfa10746c, 0x9b63, 0x4b6c, {0xbc, 0x49, 0xfc, 0x30, 0x0e, 0xa5,
                                                      0xf2, 0x56}};
const GUID kVideoRenderService = {0x1092a86c, 0xab1a, 0x459a, {0xa3, 0x36, 0x83, 0x1f, 0xbc,
                                                               0x4d, 0x11, 0xff}};
const IID kIidGetService = {0xfa993888, 0x4383, 0x415a, {0xa9, 0x30, 0xdd, 0x47, 0x2a, 0x8c,
                                                         0xf6, 0xf7}};
const IID kIidDisplayControl = {0xa490b1e4, 0xab84, 0x4d31, {0xa1, 0xb2, 0x18, 0x1e, 0x03,
                                                             0xb1, 0x07, 0x7a}};

constexpr DWORD kInproc = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
const wchar_t kRendererName[] = L"Video Renderer";

// Holds the critical section for a scope, so early returns release it too. A critical section may
// be entered again by the thread that owns it, which the methods here depend on: AttachReader,
// DetachReader, RemoveAllRenderers and RemoveVideoRender nest while each takes the same lock.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CRITICAL_SECTION* lock) : m_lock(lock)
    {
        EnterCriticalSection(m_lock);
    }
    ~CriticalSectionLock() { LeaveCriticalSection(m_lock); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CRITICAL_SECTION* m_lock;
};

// The VMR-9 and VMR-7 windowless controls share their operations; calls go to whichever the
// slot holds.
template <class F>
HRESULT WithVmr(IUnknown* control, F call)
{
    // The callable is a generic lambda, compiled once for each interface type, so it may use just
    // the operations both have under the same name. The VMR-9 interface is tried first, and
    // E_NOINTERFACE comes back when the object has neither. The control must not be null, hence
    // the callers' checks of the slot beforehand.
    CComPtr<IVMRWindowlessControl9> vmr9;
    if (SUCCEEDED(control->QueryInterface(IID_IVMRWindowlessControl9,
                                          reinterpret_cast<void**>(&vmr9)))) {
        return call(vmr9.p);
    }
    CComPtr<IVMRWindowlessControl> vmr7;
    if (SUCCEEDED(control->QueryInterface(IID_IVMRWindowlessControl,
                                          reinterpret_cast<void**>(&vmr7)))) {
        return call(vmr7.p);
    }
    return E_NOINTERFACE;
}

// Border colours and rendering preferences are cosmetic: a renderer without them still
// draws, so their absence is logged rather than fatal.
void LogCosmeticFailure(HRESULT hr, const wchar_t* function)
{
    LOG_UNEXPECTED(CALL_FAILURE(function, hr, L""));
}

// Wine's ntdll exports its version query; Windows' does not.
bool RunsUnderWine()
{
    // The static is initialised once, on the first call, so the lookup and its log line do not
    // repeat for later renderers.
    static const bool wine = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        const bool found = ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
        if (found) {
            LOG_INFO(L"Automatic renderer choice: VMR9, VMR7, then EVR (Wine)");
        }
        return found;
    }();
    return wine;
}

// A renderer's connected input pin and the pin feeding it; false (nothing held) when the
// renderer is not connected.
bool ConnectedInput(IBaseFilter* renderer, IPin** input, IPin** upstream)
{
    *input = nullptr;
    *upstream = nullptr;
    CComPtr<IEnumPins> pins;
    if (renderer == nullptr || FAILED(renderer->EnumPins(&pins))) {
        return false;
    }
    CComPtr<IPin> pin;
    while (*input == nullptr && pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction = PINDIR_OUTPUT;
        // An input pin counts just when ConnectedTo succeeds, so unconnected inputs of a mixing
        // renderer are passed over. Both pins are handed out with a reference that the caller must
        // release.
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_INPUT &&
            SUCCEEDED(pin->ConnectedTo(upstream))) {
            *input = pin.Detach();
        }
    }
    return *input != nullptr;
}

// Whether the pin belongs to a DirectX Media Object in its wrapper filter.
bool IsDmoWrapperPin(IPin* pin)
{
    // CLSID_DMOWrapperFilter, which not every import library names.
    static const CLSID kDmoWrapper = {0x94297043, 0xbd82, 0x4dfd,
                                      {0xb0, 0xde, 0x81, 0x77, 0x73, 0x9c, 0x6d, 0x20}};
    // QueryPinInfo returns the owning filter with a reference added, which is why the filter is
    // released below on the path that gets one.
    PIN_INFO info{};
    if (pin == nullptr || FAILED(pin->QueryPinInfo(&info)) || info.pFilter == nullptr) {
        return false;
    }
    CLSID id = CLSID_NULL;
    const bool wrapper = SUCCEEDED(info.pFilter->GetClassID(&id)) && id == kDmoWrapper;
    info.pFilter->Release();
    return wrapper;
}

// Wine's video decompressor offers every output type its codec's query accepts, and its
// codecs accept YUV types they then fill with RGB: the picture comes out with wrong colours and
// at a quarter of its size. There the link to the renderer is made again with plain RGB of the
// stream's own depth (16-bit RGB means 5-5-5), when the decoder offers it. A media object's
// YUV is what it says (the WMV decoder's planar pictures go to the renderer as they are).
void PreferPlainRgbUnderWine(IGraphBuilder* graph, IBaseFilter* renderer, IPin* streamPin)
{
    if (!RunsUnderWine()) {
        return;
    }
    // Stays 0 when the stream's type cannot be read. The test for more than 8 bits below then
    // fails and the link is left as it is.
    int streamBits = 0;
    AM_MEDIA_TYPE streamType{};
    if (SUCCEEDED(streamPin->ConnectionMediaType(&streamType))) {
        streamBits = DXVideoFunc::BitCountOf(streamType);
        FreeMediaType(streamType);
    }
    CComPtr<IPin> input;
    CComPtr<IPin> decoderOutput;
    if (!ConnectedInput(renderer, &input, &decoderOutput) || IsDmoWrapperPin(decoderOutput)) {
        return;
    }
    AM_MEDIA_TYPE current{};
    if (SUCCEEDED(input->ConnectionMediaType(&current))) {
        const BITMAPINFOHEADER* header = DXVideoFunc::BitmapHeaderOf(current);
        const bool plainRgb = header && header->biCompression == BI_RGB;
        AM_MEDIA_TYPE* wanted = nullptr;
        CComPtr<IEnumMediaTypes> types;
        // Nothing is changed when the link already carries plain RGB, or when the stream has 8
        // bits or fewer. A 24-bit stream linked as YUV, for instance, looks for an offered type
        // with BI_RGB and biBitCount 24.
        if (!plainRgb && streamBits > 8 && SUCCEEDED(decoderOutput->EnumMediaTypes(&types))) {
            AM_MEDIA_TYPE* type = nullptr;
            while (wanted == nullptr && types->Next(1, &type, nullptr) == S_OK) {
                const BITMAPINFOHEADER* offered = DXVideoFunc::BitmapHeaderOf(*type);
                if (offered && offered->biCompression == BI_RGB &&
                    offered->biBitCount == streamBits) {
                    // The matching type is kept past the loop and freed after the reconnection;
                    // the ones that do not match are freed at once.
                    wanted = type;
                } else {
                    DeleteMediaType(type);
                }
            }
            types.Release();
        }
        if (wanted != nullptr) {
            // Disconnect breaks one side of a connection, so it is called for both pins before
            // they can be joined again.
            graph->Disconnect(decoderOutput);
            graph->Disconnect(input);
            HRESULT hr = graph->ConnectDirect(decoderOutput, input, wanted);
            if (FAILED(hr)) {
                LOG_UNEXPECTED(CALL_FAILURE(L"IGraphBuilder::ConnectDirect", hr, L"RGB"));
                // Falls back to the type the link had before, so a refused RGB type does not cost
                // the picture. This is why current is freed after the attempt and not before.
                hr = graph->ConnectDirect(decoderOutput, input, &current);
                if (FAILED(hr)) {
                    LOG_UNEXPECTED(CALL_FAILURE(L"IGraphBuilder::ConnectDirect", hr, L"back"));
                }
            }
            DeleteMediaType(wanted);
        }
        FreeMediaType(current);
    }
}

}  // namespace

// The lock is set up first because the methods that follow in the object's life take it. The
// boards keep a pointer to this controller, so it has to stay at its address while they use it.
ViewController::ViewController()
{
    InitializeCriticalSection(&m_lock);
    for (int i = 0; i < 2; ++i) {
        m_placeholderBoard[i].SetController(this);
        m_rendererBoard[i].SetController(this);
    }
}

// The order matters. Full-screen windows go first, while the boards and renderers they hand back
// still exist; then the renderers are removed, with the reader still known; then the boards let go
// of their windows. The screen-saver hold can be dropped once no renderer filter is left, and the
// lock goes last because the steps before it enter it.
ViewController::~ViewController()
{
    LeaveFullScreen();
    DetachReader();
    for (int i = 0; i < 2; ++i) {
        m_placeholderBoard[i].Detach();
        m_rendererBoard[i].Detach();
    }
    AllowScreenSaver(TRUE);
    DeleteCriticalSection(&m_lock);
}

// The text is just stored here. InsertVideoRender parses it for each new renderer and full screen
// reads it when entered, so a change does not touch a renderer that is already connected. Null
// becomes empty text, which PlaySettings turns into the defaults.
void ViewController::SetPlaySettingsText(const wchar_t* text)
{
    CriticalSectionLock lock(&m_lock);
    m_settingsText = text ? text : L"";
}

std::wstring ViewController::PlaySettingsText() const
{
    // The returned string is copied before the lock is released, so another thread's change cannot
    // reach it halfway.
    CriticalSectionLock lock(&m_lock);
    return m_settingsText;
}

// Both results stay null unless the whole chain succeeds, and on success the caller owns a
// reference to each. Adding the filter to the graph is the last step that can fail, so an error
// leaves no filter behind in the graph and needs no removal, unlike in CreateVmr.
std::wstring ViewController::CreateEvr(IGraphBuilder* graph, HWND window, IBaseFilter** renderer,
                                       IMFVideoDisplayControl** control)
{
    *renderer = nullptr;
    *control = nullptr;
    CComPtr<IBaseFilter> filter;
    CComPtr<IMFGetService> service;
    CComPtr<IMFVideoDisplayControl> display;
    std::wstring error;
    HRESULT hr = CoCreateInstance(kClsidEvr, nullptr, kInproc, IID_IBaseFilter,
                                  reinterpret_cast<void**>(&filter));
    if (FAILED(hr)) {
        error = CALL_FAILURE(L"CoCreateInstance", hr, L"EVR");
    } else if (FAILED(hr = filter->QueryInterface(kIidGetService,
                                                  reinterpret_cast<void**>(&service)))) {
        error = CALL_FAILURE(L"QueryInterface", hr, L"IID_IMFGetService");
    } else if (FAILED(hr = service->GetService(kVideoRenderService, kIidDisplayControl,
                                               reinterpret_cast<void**>(&display)))) {
        error = CALL_FAILURE(L"GetService", hr, L"IID_IMFVideoDisplayControl");
    } else {
        if (FAILED(hr = display->SetBorderColor(0))) {
            LogCosmeticFailure(hr, L"IMFVideoDisplayControl::SetBorderColor");
        }
        if (FAILED(hr = display->SetVideoWindow(window))) {
            error = CALL_FAILURE(L"IMFVideoDisplayControl::SetVideoWindow", hr, L"");
        } else if (FAILED(hr = display->SetAspectRatioMode(MFVideoARMode_PreservePicture))) {
            error = CALL_FAILURE(L"IMFVideoDisplayControl::SetAspectRatioMode", hr, L"");
        } else if (FAILED(hr = graph->AddFilter(filter, kRendererName))) {
            error = CALL_FAILURE(L"IGraphBuilder::AddFilter", hr, L"EVR");
        }
    }
    service.Release();
    if (!error.empty()) {
        return error;
    }
    *renderer = filter.Detach();
    *control = display.Detach();
    LOG_INFO(L"EVR: OK");
    return L"";
}

// Mode 1 makes a VMR-9 and other modes a VMR-7. The filter enters the graph first and is
// configured there, still unconnected, since the rendering mode has to be chosen before the pins
// are connected. Each later step runs just while error is empty, so the first failure falls
// through to the single clean-up at the end.
std::wstring ViewController::CreateVmr(IGraphBuilder* graph, int mode, HWND window,
                                       IBaseFilter** renderer, IUnknown** control)
{
    *renderer = nullptr;
    *control = nullptr;
    const BOOL vmr9 = mode == 1;
    wchar_t detail[16];
    FormatBuf16(detail, L"VMR9=%i", vmr9 ? 1 : 0);
    CComPtr<IBaseFilter> filter;
    CComPtr<IUnknown> windowless;
    BOOL added = FALSE;
    std::wstring error;
    HRESULT hr = CoCreateInstance(vmr9 ? CLSID_VideoMixingRenderer9 : CLSID_VideoMixingRenderer,
                                  nullptr, kInproc, IID_IBaseFilter,
                                  reinterpret_cast<void**>(&filter));
    if (FAILED(hr)) {
        return CALL_FAILURE(L"CoCreateInstance", hr, detail);
    }
    if (FAILED(hr = graph->AddFilter(filter, kRendererName))) {
        error = CALL_FAILURE(L"IGraphBuilder::AddFilter", hr, detail);
    } else {
        added = TRUE;
    }
    if (error.empty() && vmr9 && RunsUnderWine()) {
        // Wine's windowless presenter makes a Direct3D device on the video window at each
        // start and keeps them all; one whose window moves or goes locks the X display up
        // against the window thread. Its renderless mode with a presenter of our own keeps one
        // device for the process and draws with GDI.
        CComPtr<IVMRWindowlessControl9> control;
        if (FAILED(hr = CVmrGdiPresenter::Attach(filter, &control))) {
            error = CALL_FAILURE(L"CVmrGdiPresenter::Attach", hr, L"Mode_Renderless");
        } else {
            windowless = control;
        }
    } else if (error.empty() && vmr9) {
        CComPtr<IVMRFilterConfig9> config;
        if (FAILED(hr = filter->QueryInterface(IID_IVMRFilterConfig9,
                                               reinterpret_cast<void**>(&config)))) {
            error = CALL_FAILURE(L"QueryInterface", hr, L"IID_IVMRFilterConfig9");
        } else {
            // Windowless mode has to be set before the windowless control is asked for, because
            // the renderer offers that interface for use in this mode.
            if (FAILED(hr = config->SetRenderingMode(VMR9Mode_Windowless))) {
                error = CALL_FAILURE(L"SetRenderingMode", hr, L"Mode_Windowless");
            } else if (FAILED(hr = filter->QueryInterface(
                                  IID_IVMRWindowlessControl9,
                                  reinterpret_cast<void**>(&windowless)))) {
                error = CALL_FAILURE(L"QueryInterface", hr, L"IID_IVMRWindowlessControl9");
            }
        }
    } else if (error.empty()) {
        CComPtr<IVMRFilterConfig> config;
        if (FAILED(hr = filter->QueryInterface(IID_IVMRFilterConfig,
                                               reinterpret_cast<void**>(&config)))) {
            error = CALL_FAILURE(L"QueryInterface", hr, L"IID_IVMRFilterConfig");
        } else {
            if (FAILED(hr = config->SetRenderingMode(VMRMode_Windowless))) {
                error = CALL_FAILURE(L"SetRenderingMode", hr, L"Mode_Windowless");
            } else {
                if (FAILED(hr = config->SetRenderingPrefs(0))) {
                    LogCosmeticFailure(hr, L"SetRenderingPrefs");
                }
                if (FAILED(hr = filter->QueryInterface(IID_IVMRWindowlessControl,
                                                       reinterpret_cast<void**>(&windowless)))) {
                    error = CALL_FAILURE(L"QueryInterface", hr, L"IID_IVMRWindowlessControl");
                }
            }
        }
    }
    if (error.empty()) {
        // From here the three ways of creation share one path: windowless is a plain IUnknown, and
        // WithVmr finds out which control it is.
        hr = WithVmr(windowless, [&](auto* c) { return c->SetVideoClippingWindow(window); });
        if (FAILED(hr)) {
            error = CALL_FAILURE(L"SetVideoClippingWindow", hr, L"");
        }
    }
    if (error.empty()) {
        hr = WithVmr(windowless,
                     [&](auto* c) { return c->SetAspectRatioMode(VMR_ARMODE_LETTER_BOX); });
        if (FAILED(hr)) {
            error = CALL_FAILURE(L"SetAspectRatioMode", hr, L"VMR_ARMODE_LETTER_BOX");
        }
    }
    if (error.empty()) {
        hr = WithVmr(windowless, [&](auto* c) { return c->SetBorderColor(0); });
        if (FAILED(hr)) {
            LogCosmeticFailure(hr, L"IVMRWindowlessControl::SetBorderColor");
        }
    }
    if (!error.empty()) {
        // A half-configured renderer must not stay in the graph: the next choice would find
        // a stray "Video Renderer" beside its own.
        if (added) {
            // The filter is still referenced by the local pointer here, so it can be named for
            // removal. When AddFilter itself failed, there is nothing to take out.
            graph->RemoveFilter(filter);
        }
        return error;
    }
    *renderer = filter.Detach();
    *control = windowless.Detach();
    LOG_INFO(FormatText(L"%s: OK", RendererName(vmr9 ? kRendererVmr9 : kRendererVmr7)));
    return L"";
}

// Tries the renderers in turn, EVR, VMR-9, VMR-7, and stops at the first that works. The error of
// a failed attempt is logged here before the next one starts, while the last one's error is
// returned for the caller to report. A failed attempt leaves its outputs null and the graph
// without its filter, so the next can use the same variables.
std::wstring ViewController::CreateAutoRenderer(IGraphBuilder* graph, HWND window,
                                                IBaseFilter** renderer, IUnknown** vmrControl,
                                                IMFVideoDisplayControl** evrControl)
{
    *vmrControl = nullptr;
    if (RunsUnderWine()) {
        // Wine's EVR crashes when a connected input is taken down, which every stop of a
        // presentation does: there the VMRs come first and the EVR is the last resort.
        std::wstring error = CreateVmr(graph, 1, window, renderer, vmrControl);
        if (error.empty()) {
            return error;
        }
        LOG_UNEXPECTED(error);
        error = CreateVmr(graph, 2, window, renderer, vmrControl);
        if (error.empty()) {
            return error;
        }
        LOG_UNEXPECTED(error);
        return CreateEvr(graph, window, renderer, evrControl);
    }
    std::wstring error = CreateEvr(graph, window, renderer, evrControl);
    if (error.empty()) {
        return error;
    }
    LOG_UNEXPECTED(error);
    error = CreateVmr(graph, 1, window, renderer, vmrControl);
    if (error.empty()) {
        return error;
    }
    LOG_UNEXPECTED(error);
    return CreateVmr(graph, 2, window, renderer, vmrControl);
}

// An empty slot counts as painting its own borders, so the band painting and its timer, which ask
// for FALSE, leave it alone.
void ViewController::ReleaseControls(int index)
{
    m_evrControl[index].Release();
    m_vmrControl[index].Release();
    m_paintsBorders[index] = TRUE;
}

// The slot's references are released even when stopping or removal fails; such failures are just
// logged. Without removeFromGraph the filter stays in its graph and the slot merely forgets it.
void ViewController::ReleaseRenderer(int index, BOOL removeFromGraph)
{
    if (removeFromGraph && m_rendererGraph[index] && m_rendererFilter[index]) {
        // Pins of a running graph do not disconnect: the source stops first, as the reader
        // stops its graph before its renderers go.
        CComPtr<IMediaControl> control;
        if (SUCCEEDED(m_rendererGraph[index]->QueryInterface(
                IID_IMediaControl, reinterpret_cast<void**>(&control)))) {
            const HRESULT hr = control->Stop();
            if (FAILED(hr)) {
                LOG_UNEXPECTED_HR(hr, L"IMediaControl::Stop");
            }
        }
        const HRESULT hr = m_rendererGraph[index]->RemoveFilter(m_rendererFilter[index]);
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, L"IGraphBuilder::RemoveFilter");
        }
    }
    m_rendererFilter[index].Release();
    m_rendererGraph[index].Release();
}

// Replaces the slot's renderer: remove the old one, create one by the settings, connect it to the
// pin, put the gate before it, then record it and place the picture. The board must already have a
// window. On failure the slot is left empty and the returned text says why; an empty text means
// success.
std::wstring ViewController::InsertVideoRender(IPin* output, IGraphBuilder* graph, int index)
{
    CriticalSectionLock lock(&m_lock);
    wchar_t detail[16];
    FormatBuf16(detail, L"%i", index);
    if (index < 0 || index > 1) {
        return CALL_FAILURE(L"InsertVideoRender", E_INVALIDARG, detail);
    }
    // Comes before the checks on window, pin and graph, so a call that fails those still takes the
    // old renderer away. It also stops the attached reader's graph, which is why ReinsertRenderer
    // saves the state and position beforehand.
    RemoveVideoRender(index);
    HWND window = m_rendererBoard[index].Window();
    if (!window || !IsWindow(window) || !output || !graph) {
        return CALL_FAILURE(L"InsertVideoRender", E_POINTER, detail);
    }
    // The settings are parsed afresh for each insertion, and GetValues validates them, so the
    // renderer number used below lies within 0 to 2.
    PlaySettings settings;
    settings.SetText(m_settingsText.c_str());
    PlaySettingsValues values;
    settings.GetValues(&values);

    CComPtr<IBaseFilter> renderer;
    std::wstring error;
    if (values.AutoRender) {
        error = CreateAutoRenderer(graph, window, &renderer, &m_vmrControl[index],
                                   &m_evrControl[index]);
        // The technical cause goes to the log, and the caller gets a display text instead.
        if (!error.empty()) {
            ReleaseControls(index);
            renderer.Release();
            LOG_UNEXPECTED(error);
            return DisplayString(200);
        }
    } else {
        // A renderer picked by the user is not replaced by another when it fails; the message
        // names the one that could not be made.
        const int kind = values.VideoRender;
        if (kind == kRendererEvr) {
            error = CreateEvr(graph, window, &renderer, &m_evrControl[index]);
        } else {
            error = CreateVmr(graph, kind == kRendererVmr9 ? 1 : 2, window, &renderer,
                              &m_vmrControl[index]);
        }
        if (!error.empty()) {
            ReleaseControls(index);
            renderer.Release();
            LOG_UNEXPECTED(error);
            return FormatText(DisplayString(214), RendererName(kind));
        }
    }
    // A gate left by the stream's last renderer stays in the link: the new one goes after it.
    CComPtr<IPin> source;
    // Attach takes over the reference that RendererSide returns, without adding a second one.
    source.Attach(CPrerollGate::RendererSide(output));
    const HRESULT hr = GraphWiring::ConnectFilters(renderer, graph, source);
    if (FAILED(hr)) {
        // The filter leaves the graph while this pointer still holds it. The slot's filter and
        // graph members are not set yet, so the controls are the only slot state to undo.
        graph->RemoveFilter(renderer);
        renderer.Release();
        ReleaseControls(index);
        // These results are treated as a missing decoder, but just when the stream comes from a
        // reader. Other failures, and pins from elsewhere, get the plain call error below.
        const bool noDecoder = hr == VFW_E_CANNOT_CONNECT || hr == VFW_E_CANNOT_RENDER ||
                               hr == static_cast<HRESULT>(0x80040255) || hr == E_NOINTERFACE;
        if (m_readerSource && noDecoder) {
            LOG_UNEXPECTED(FormatText(L"ConnectFilters: 0x%X", static_cast<unsigned>(hr)));
            std::wstring fourCc;
            bool damaged = false;
            CComPtr<IEnumMediaTypes> types;
            if (SUCCEEDED(output->EnumMediaTypes(&types))) {
                AM_MEDIA_TYPE* type = nullptr;
                // The first type the pin offers stands for the stream. If none can be read, fourCc
                // stays empty and damaged stays false, so the codec message is used without a
                // name.
                if (types->Next(1, &type, nullptr) == S_OK && type) {
                    fourCc = DXVideoFunc::FourCcText(*type, FALSE);
                    damaged = DXVideoFunc::PictureSizeDamaged(*type);
                    DeleteMediaType(type);
                }
            }
            // A decoder refuses a picture size no picture has as it refuses a codec it lacks:
            // the user is told which of the two it was.
            if (damaged) {
                return FormatText(DisplayString(250), EngineString(index == 0 ? 219 : 220));
            }
            CharUpperW(fourCc.data());
            return FormatText(DisplayString(199), fourCc.c_str());
        }
        return CALL_FAILURE(L"GraphWiring::ConnectFilters", hr, detail);
    }
    // Runs before the gate goes in, because it looks at the pin that feeds the renderer directly;
    // in a new link that is the decoder's output, and once a gate sits between them it would be
    // the gate's.
    PreferPlainRgbUnderWine(graph, renderer, output);
    const HRESULT gated = CPrerollGate::InsertBefore(graph, renderer);
    if (FAILED(gated)) {
        // The renderer keeps its direct link: a still picture may then be the key frame's.
        LOG_UNEXPECTED(CALL_FAILURE(L"CPrerollGate::InsertBefore", gated, detail));
    }
    // The slot is filled after the connection has succeeded, so a filter recorded here is one that
    // was connected. AllowScreenSaver below looks at these members.
    m_rendererFilter[index] = std::move(renderer);
    m_rendererGraph[index] = graph;
    // Asked once more, quietly: the creation logged a refusal already.
    m_paintsBorders[index] =
        SUCCEEDED(m_evrControl[index]
                      ? m_evrControl[index]->SetBorderColor(0)
                      : WithVmr(m_vmrControl[index], [](auto* c) { return c->SetBorderColor(0); }));
    AllowScreenSaver(FALSE);
    // The board stops filling its window, since the renderer now draws there. RemoveVideoRender
    // turns the fill on again.
    m_rendererBoard[index].SetFill(FALSE);
    return UpdateVideoPosition(window);
}

// The order is fixed: the reader's graph is stopped, the controls are released, the filter leaves
// the graph, and then the decoder behind the stream's pin is removed. The other stream's renderer
// stays, but its graph is stopped as well, so a caller that wants playback to go on has to restart
// it.
void ViewController::RemoveVideoRender(int index)
{
    if (index < 0 || index > 1) {
        return;
    }
    CriticalSectionLock lock(&m_lock);
    if (m_reader) {
        const std::wstring error = m_reader->StopGraph();
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
    }
    ReleaseControls(index);
    ReleaseRenderer(index, TRUE);
    if (m_reader && m_reader->Playback().Builder() && m_reader->VideoPin(index)) {
        // The decoder between the stream and its renderer goes too, so that the pin can be
        // connected afresh.
        GraphWiring::RemoveDownstreamOfPin(m_reader->Playback().Builder(),
                                           m_reader->VideoPin(index));
    }
    // Takes effect just when the other slot is empty too: with slot 0 removed while slot 1 still
    // has its filter, AllowScreenSaver returns at once and the hold stays.
    AllowScreenSaver(TRUE);
    m_rendererBoard[index].SetFill(TRUE);
}

void ViewController::RemoveAllRenderers()
{
    CriticalSectionLock lock(&m_lock);
    // The filters are checked besides the flag because a connection that failed halfway leaves the
    // flag FALSE with one renderer possibly in place. With nothing to remove, the reader's graph
    // is not stopped.
    if (m_renderersConnected || m_rendererFilter[0] || m_rendererFilter[1]) {
        m_renderersConnected = FALSE;
        RemoveVideoRender(0);
        RemoveVideoRender(1);
    }
}

// The reader is borrowed, not owned, so it has to be detached before it is destroyed. The previous
// reader is let go first, even if the new one turns out to be unusable. A reader with sound alone
// is attached successfully without renderers, and m_renderersConnected stays FALSE.
std::wstring ViewController::AttachReader(ShownReader* reader)
{
    CriticalSectionLock lock(&m_lock);
    DetachReader();
    if (reader == nullptr || reader->Playback().Builder() == nullptr) {
        return CALL_FAILURE(L"GetGraph", E_POINTER, L"");
    }
    m_reader = reader;
    m_readerSource = TRUE;
    if (reader->IsAudioOnly()) {
        return L"";
    }
    return ConnectRenderers();
}

// Compares the address of the graph object, so a reader that has meanwhile been replaced cannot
// take away the renderers of its successor.
void ViewController::DetachReader(const PlaybackGraph& playback)
{
    CriticalSectionLock lock(&m_lock);
    if (m_reader != nullptr && &m_reader->Playback() == &playback) {
        DetachReader();
    }
}

void ViewController::DetachReader()
{
    CriticalSectionLock lock(&m_lock);
    // Must come before the pointer is cleared: RemoveVideoRender uses m_reader to stop the graph
    // and to remove the decoders behind its pins.
    RemoveAllRenderers();
    m_reader = nullptr;
}

// The flag belongs to the attached reader, so another reader gets FALSE even while renderers are
// connected.
BOOL ViewController::AreRenderersConnected(const ShownReader* reader)
{
    CriticalSectionLock lock(&m_lock);
    return reader != nullptr && reader == m_reader && m_renderersConnected;
}

// A playing or paused reader is left untouched, since connecting would need its graph stopped. For
// a stopped one the call is harmless to repeat, because ConnectRenderers returns at once when the
// renderers are in place.
std::wstring ViewController::PrepareRenderers()
{
    CriticalSectionLock lock(&m_lock);
    if (IsReaderPlaying() || IsReaderPaused()) {
        return L"";
    }
    return ConnectRenderers();
}

// Hands both pins and this controller to the graph's chain building, which ends at the first
// failure. The connected flag is set once that has succeeded, so a failed attempt can be repeated
// by the next PrepareRenderers. On success the graph is left paused, after the reader has adjusted
// its position.
std::wstring ViewController::ConnectRenderers()
{
    CriticalSectionLock lock(&m_lock);
    if (m_renderersConnected || m_reader == nullptr) {
        return L"";
    }
    IPin* const pins[2] = {m_reader->VideoPin(0), m_reader->VideoPin(1)};
    const std::wstring error = m_reader->Playback().ConnectVideoChains(
        *this, pins, PlaybackGraph::VideoChains::kFirstFailureEnds);
    if (!error.empty()) {
        return error;
    }
    RefreshEvrFrame();
    StoredGraphText() = L"LastPlayGraph:";
    CInternalGraphDebug dump(0);
    DumpFilterGraph(&dump, m_reader->Playback().Builder());
    m_renderersConnected = TRUE;
    m_reader->SetFinalFramePosIfNeed(0);
    return m_reader->Playback().Pause();
}

BOOL ViewController::IsReaderPlaying()
{
    CriticalSectionLock lock(&m_lock);
    return m_reader && m_reader->State() == kReaderPlaying;
}

BOOL ViewController::IsReaderPaused()
{
    CriticalSectionLock lock(&m_lock);
    return m_reader && m_reader->State() == kReaderPaused;
}

// The volume is passed on while the reader plays; at other times the call has no effect, and the
// value is not kept here for later.
void ViewController::SetVolume(long volume, BOOL mute)
{
    CriticalSectionLock lock(&m_lock);
    if (IsReaderPlaying()) {
        m_reader->ApplyVolume(volume, mute);
    }
}

// While the reader plays, the coming frames redraw the window. Otherwise nothing would, so the
// bands of both boards are painted here.
void ViewController::OnMainWindowMoved()
{
    if (!IsReaderPlaying()) {
        RepaintBands(m_rendererBoard[0].Window());
        RepaintBands(m_rendererBoard[1].Window());
    }
}

// An empty result means either that the frame is shown or that there was nothing to do, as while
// playing or without a renderer. For video the sequence is: adjust the position, pause, wait for
// the graph to settle, paint the bands. Sound alone needs just the pause, without the wait.
std::wstring ViewController::RenderStillFrame()
{
    ShownReader* reader = m_reader;
    if (reader == nullptr) {
        RepaintAll();  // a renderer without a reader keeps its last frame
        return L"";
    }
    if (reader->State() == kReaderPlaying) {
        return L"";
    }
    if (reader->IsAudioOnly()) {
        return reader->Playback().Pause();
    }
    if (!HasDisplayControl(0) && !HasDisplayControl(1)) {
        return L"";
    }
    CWaitCursor wait;
    reader->SetFinalFramePosIfNeed(1);
    // A paused graph moved to a new position has flushed its renderers: they stay in
    // transition until the decoder, started afresh from the key frame, hands them the
    // position's picture (the gate before each lets only that one through). Pausing a
    // stopped graph does the same from the position. Either way the wait ends when the
    // pictures are there, without another round of reading and decoding.
    std::wstring error = reader->Playback().Pause();
    if (error.empty()) {
        error = reader->Playback().WaitForStateChange();
    }
    if (!error.empty()) {
        return error;
    }
    // The pause has presented the frame.
    RepaintBands(m_rendererBoard[0].Window());
    RepaintBands(m_rendererBoard[1].Window());
    return L"";
}

// Needed for the EVR alone. It runs and pauses the graph twice, so it must not touch a reader that
// is playing, nor one that stands at its previous frame. Errors are logged and the second round is
// still tried. The read range is applied again afterwards because the short runs move the graph
// on.
void ViewController::RefreshEvrFrame()
{
    ShownReader* reader = m_reader;
    if (!HasEvrControl() || reader == nullptr || reader->State() == kReaderPlaying ||
        reader->IsAtPreviousFrame()) {
        return;
    }
    for (int round = 0; round < 2; ++round) {
        std::wstring error = reader->Playback().Run();
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
        error = reader->Playback().Pause();
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
    }
    reader->ReapplyReadRange();
}

HWND ViewController::GetBoardWindow(int index) const
{
    return index >= 0 && index < 2 ? m_rendererBoard[index].Window() : nullptr;
}

void ViewController::DetachBoard(int index)
{
    if (index >= 0 && index < 2) {
        CriticalSectionLock lock(&m_lock);
        m_rendererBoard[index].Detach();
    }
}

// Moves a stream's output to another window, whether or not it has a renderer yet. Without one the
// board just fills and repaints itself. With one, the renderer is pointed at the new window, or
// replaced if it refuses to change.
std::wstring ViewController::InsertVideoWindow(HWND window, int index)
{
    wchar_t detail[16];
    FormatBuf16(detail, L"%i", index);
    if (index < 0 || index >= 2) {
        return CALL_FAILURE(L"InsertVideoWindow", E_INVALIDARG, detail);
    }
    CriticalSectionLock lock(&m_lock);
    CVideoBoard& board = m_rendererBoard[index];
    if (board.Window() != window && !board.Attach(window)) {
        return CALL_FAILURE(L"InsertVideoWindow", E_INVALIDARG, detail);
    }
    // The fill stays on until the renderer has accepted the window, so the error returns below
    // leave a board that paints itself instead of one nobody draws.
    board.SetFill(TRUE);
    if (!HasDisplayControl(index)) {
        board.StartRepaintTimer();
        return L"";
    }
    if (m_vmrControl[index]) {
        auto setWindow = [&](auto* c) { return c->SetVideoClippingWindow(window); };
        HRESULT hr = WithVmr(m_vmrControl[index], setWindow);
        if (hr == VFW_E_WRONG_STATE) {
            // A renderer that keeps its window once connected is replaced by one made for
            // the new window, on the same upstream pin.
            return ReinsertRenderer(index);
        }
        if (FAILED(hr)) {
            return CALL_FAILURE(L"SetVideoClippingWindow", hr, L"");
        }
    } else {
        const HRESULT hr = m_evrControl[index]->SetVideoWindow(window);
        if (FAILED(hr)) {
            return CALL_FAILURE(L"SetVideoWindow", hr, L"");
        }
    }
    board.SetFill(FALSE);
    return UpdateVideoPosition(board.Window());
}

// Two cases: a stream of the attached reader is rebuilt from the reader's own pin, and another
// graph's from the pin that fed the old renderer. In both, the playback state is read before
// InsertVideoRender and restored after it.
std::wstring ViewController::ReinsertRenderer(int index)
{
    CComPtr<IPin> upstream;
    // Held here: inserting the new renderer lets go of the slot's own reference.
    const CComPtr<IGraphBuilder> graph = m_rendererGraph[index];
    CComPtr<IPin> input;
    if (!ConnectedInput(m_rendererFilter[index], &input, &upstream) || !graph) {
        return CALL_FAILURE(L"SetVideoClippingWindow", VFW_E_WRONG_STATE, L"");
    }
    // The old renderer's pin is not needed any more; the upstream pin is kept as the place to
    // connect the new renderer.
    input.Release();
    if (m_reader && m_reader->Playback().Builder() == graph && m_reader->VideoPin(index)) {
        // The removal takes the decoder along and stops the graph: the stream is connected
        // afresh from the reader's pin, and playing goes on where it was.
        upstream.Release();
        const ReaderPlayState readerState = m_reader->State();
        double seconds = 0;
        // A position counts just for a playing or paused reader that could report it. Otherwise
        // there is nothing to continue, and a still frame is shown in the new window.
        const bool known =
            readerState != kReaderStopped && m_reader->GetPositionSeconds(&seconds).empty();
        std::wstring error = InsertVideoRender(m_reader->VideoPin(index), graph, index);
        if (error.empty() && known) {
            error = m_reader->ContinueAfterStop(SecondsToRefTime(seconds), readerState);
        } else if (error.empty()) {
            error = RenderStillFrame();
        }
        return error;
    }
    OAFilterState state = State_Stopped;
    CComPtr<IMediaControl> control;
    if (SUCCEEDED(graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)))) {
        // Waits at most 100 ms for a state change in progress. Without a media control the state
        // stays State_Stopped and the graph is not restarted.
        control->GetState(100, &state);
    }
    std::wstring error = InsertVideoRender(upstream, graph, index);
    if (error.empty() && control) {
        // The removal stopped the graph: it goes back to where it was.
        if (state == State_Running) {
            control->Run();
        } else if (state == State_Paused) {
            control->Pause();
        }
    }
    return error;
}

// Fits the picture to the whole client area; keeping the proportions is left to the renderer,
// which was set to preserve them at creation. It works on the slot whose board has this window, so
// a window without a renderer gives success with nothing done.
std::wstring ViewController::UpdateVideoPosition(HWND window)
{
    if (!window) {
        return L"";
    }
    for (int i = 0; i < 2; ++i) {
        if (!HasDisplayControl(i) || m_rendererBoard[i].Window() != window) {
            continue;
        }
        // The hidden window keeps this empty rectangle, so its renderer is given no area to draw
        // in.
        RECT target{};
        if (window != m_hiddenWindow) {
            GetClientRect(window, &target);
        }
        wchar_t detail[64];
        FormatBuf64(detail, L"[%i, %i, %i, %i]", static_cast<int>(target.left),
                    static_cast<int>(target.top), static_cast<int>(target.right),
                    static_cast<int>(target.bottom));
        if (m_evrControl[i]) {
            // The whole picture as source: the system's presenter does not take "unchanged"
            // (no source rectangle) in every version.
            const MFVideoNormalizedRect whole{0.0f, 0.0f, 1.0f, 1.0f};
            const HRESULT hr = m_evrControl[i]->SetVideoPosition(&whole, &target);
            if (FAILED(hr)) {
                return CALL_FAILURE(L"IMFVideoDisplayControl::SetVideoPosition", hr, detail);
            }
        } else {
            const HRESULT hr = WithVmr(m_vmrControl[i], [&](auto* c) {
                return c->SetVideoPosition(nullptr, &target);
            });
            if (FAILED(hr)) {
                return CALL_FAILURE(L"IVMRWindowlessControl::SetVideoPosition", hr, detail);
            }
        }
        if (!m_paintsBorders[i] && window != m_hiddenWindow) {
            // The picture moved: its new bands are painted.
            RepaintBands(window);
        }
    }
    return L"";
}

// The device context is optional: a caller's own is used as it is, otherwise one is borrowed for
// the window and released below. The update rectangle decides whether the renderer is asked to
// redraw; a null one stands for the whole window. The bands are painted regardless when the
// renderer leaves them out.
void ViewController::RepaintVideo(HWND window, HDC dc, const RECT* update)
{
    if (!window) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (!HasDisplayControl(i) || m_rendererBoard[i].Window() != window) {
            continue;
        }
        HDC used = dc ? dc : GetDC(window);
        const BOOL repaint = NeedsRendererRepaint(i, window, update);
        if (!repaint) {
            // Left to the next frame.
        } else if (m_evrControl[i]) {
            const HRESULT hr = m_evrControl[i]->RepaintVideo();
            if (FAILED(hr)) {
                LOG_UNEXPECTED_HR(hr, FormatText(L"IMFVideoDisplayControl::RepaintVideo(%i)", i));
            }
        } else {
            const HRESULT hr =
                WithVmr(m_vmrControl[i], [&](auto* c) { return c->RepaintVideo(window, used); });
            if (FAILED(hr)) {
                LOG_UNEXPECTED_HR(hr, FormatText(L"IVMRWindowlessControl::RepaintVideo(%i)", i));
            }
        }
        // Comes after the renderer's repaint, which may cover the bands. The timer paints them
        // once more later, in case the renderer presents its picture after this call has returned.
        if (!m_paintsBorders[i]) {
            PaintBorders(window, used);
            if (repaint) {
                m_rendererBoard[i].StartBandsTimer();
            }
        }
        if (!dc) {
            ReleaseDC(window, used);
        }
    }
}

void ViewController::RepaintBands(HWND window)
{
    // An empty update rectangle overlaps no picture, so a renderer that leaves its borders out is
    // not asked to redraw and just the bands are painted. A renderer that paints its own borders
    // ignores the rectangle and repaints the whole.
    const RECT nothing{};
    RepaintVideo(window, nullptr, &nothing);
    // A still frame the renderer presents on its own thread shows its whole surface, bands
    // included: they are painted again once it has landed.
    for (int i = 0; i < 2; ++i) {
        if (window && !m_paintsBorders[i] && m_rendererBoard[i].Window() == window) {
            m_rendererBoard[i].StartBandsTimer();
        }
    }
}

// The tests go from certain to detailed: a renderer with borders of its own is asked to repaint, a
// running one is not, and otherwise the update must touch the picture. With the picture at {0, 75,
// 800, 525}, an update of {0, 0, 800, 50} lies in the top band and gives FALSE, while {0, 0, 800,
// 100} overlaps it and gives TRUE.
BOOL ViewController::NeedsRendererRepaint(int index, HWND window, const RECT* update) const
{
    if (m_paintsBorders[index]) {
        return TRUE;
    }
    // Frames are coming while the renderer runs (a file's or a stream's graph alike).
    FILTER_STATE state = State_Stopped;
    if (m_rendererFilter[index] && SUCCEEDED(m_rendererFilter[index]->GetState(0, &state)) &&
        state == State_Running) {
        return FALSE;
    }
    if (update == nullptr) {
        return TRUE;
    }
    RECT client{};
    RECT picture{};
    GetClientRect(window, &client);
    // Without a known picture size it cannot be told apart from the bands, so a non-empty update
    // is enough for a repaint.
    if (!PictureRect(index, client, &picture)) {
        return !IsRectEmpty(update);
    }
    RECT overlap{};
    return IntersectRect(&overlap, update, &picture);
}

// Just the target rectangle is passed on; the source one is required by the calls and dropped.
BOOL ViewController::VideoPosition(int index, RECT* target) const
{
    if (!HasDisplayControl(index) || target == nullptr) {
        return FALSE;
    }
    HRESULT hr = E_FAIL;
    if (m_evrControl[index]) {
        MFVideoNormalizedRect source{};
        hr = m_evrControl[index]->GetVideoPosition(&source, target);
    } else {
        RECT source{};
        hr = WithVmr(m_vmrControl[index],
                     [&](auto* c) { return c->GetVideoPosition(&source, target); });
    }
    return SUCCEEDED(hr);
}

// An index out of range answers TRUE like an empty slot, so a caller does not start painting bands
// for it.
BOOL ViewController::RendererPaintsBorders(int index) const
{
    return index >= 0 && index < 2 ? m_paintsBorders[index] : TRUE;
}

// Works out where the letterboxed picture lies within the target from the video's native size and
// aspect. It returns FALSE, leaving picture untouched, while there is no renderer or no size yet,
// and callers must then not use the rectangle.
BOOL ViewController::PictureRect(int index, const RECT& target, RECT* picture) const
{
    if (!HasDisplayControl(index)) {
        return FALSE;
    }
    LONG width = 0;
    LONG height = 0;
    LONG aspectX = 0;
    LONG aspectY = 0;
    HRESULT hr = E_FAIL;
    if (m_evrControl[index]) {
        SIZE video{};
        SIZE aspect{};
        hr = m_evrControl[index]->GetNativeVideoSize(&video, &aspect);
        width = video.cx;
        height = video.cy;
        aspectX = aspect.cx;
        aspectY = aspect.cy;
    } else {
        hr = WithVmr(m_vmrControl[index], [&](auto* c) {
            return c->GetNativeVideoSize(&width, &height, &aspectX, &aspectY);
        });
    }
    if (FAILED(hr) || width <= 0 || height <= 0) {
        return FALSE;
    }
    *picture = CVmrGdiPresenter::LetterBox(target, width, height, aspectX, aspectY);
    return TRUE;
}

void ViewController::PaintBorders(HWND window, HDC dc)
{
    if (!window || window == m_hiddenWindow || !dc) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (!HasDisplayControl(i) || m_rendererBoard[i].Window() != window) {
            continue;
        }
        RECT client{};
        RECT picture{};
        GetClientRect(window, &client);
        if (!PictureRect(i, client, &picture)) {
            continue;
        }
        const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        // Above, below, left and right of the picture; the side bands span just the picture's
        // height, so the four do not overlap. For a client area of 800 by 600 and a picture at {0,
        // 75, 800, 525}, the top band is {0, 0, 800, 75}, the bottom one {0, 525, 800, 600}, and
        // the side bands have no width and are skipped below.
        const RECT bands[] = {
            {client.left, client.top, client.right, picture.top},
            {client.left, picture.bottom, client.right, client.bottom},
            {client.left, picture.top, picture.left, picture.bottom},
            {picture.right, picture.top, client.right, picture.bottom},
        };
        for (const RECT& band : bands) {
            if (band.right > band.left && band.bottom > band.top) {
                FillRect(dc, &band, black);
            }
        }
    }
}

// True for a normal window whose renderer holds a standing frame of the attached reader. In full
// screen it is FALSE for both boards.
BOOL ViewController::ShowsStillPicture(HWND window)
{
    if (window == nullptr || m_reader == nullptr || m_reader->State() == kReaderPlaying ||
        IsFullScreen()) {
        return FALSE;
    }
    for (int i = 0; i < 2; ++i) {
        if (HasDisplayControl(i) && m_rendererBoard[i].Window() == window) {
            return TRUE;
        }
    }
    return FALSE;
}

void ViewController::RefreshStillPicture(HWND window)
{
    // The check also guarantees that m_reader is set, which the call below relies on.
    if (!ShowsStillPicture(window)) {
        return;
    }
    LOG_INFO(L"RefreshStillPicture");
    m_reader->ReapplyReadRange();
}

void ViewController::RepaintAll()
{
    RepaintVideo(m_rendererBoard[0].Window(), nullptr);
    RepaintVideo(m_rendererBoard[1].Window(), nullptr);
}

BOOL ViewController::OnPreTranslateMessage(const MSG* message)
{
    if (message && message->message == WM_DISPLAYCHANGE) {
        OnDisplayModeChanged();
    }
    // The message is just observed, so FALSE lets its normal handling go on.
    return FALSE;
}

// The windowless VMR has to be told of a change of display mode by its host. Slots with an EVR are
// skipped, and a failure in one slot does not keep the other from being told.
void ViewController::OnDisplayModeChanged()
{
    LOG_INFO(L"OnDisplayModeChanged");
    for (int i = 0; i < 2; ++i) {
        if (m_vmrControl[i] && m_rendererBoard[i].Window()) {
            const HRESULT hr =
                WithVmr(m_vmrControl[i], [](auto* c) { return c->DisplayModeChanged(); });
            if (FAILED(hr)) {
                LOG_UNEXPECTED_HR(hr,
                                  FormatText(L"IVMRWindowlessControl::DisplayModeChanged(%i)", i));
            }
        }
    }
}

void ViewController::OnBoardTimer(UINT_PTR id)
{
    for (CFullScrWindow* window : m_fullScreen) {
        if (window) {
            window->OnTimer(id);
        }
    }
}

BOOL ViewController::IsCursorOverPanel()
{
    if (!IsFullScreen()) {
        return FALSE;
    }
    for (CFullScrWindow* window : m_fullScreen) {
        if (window && window->IsCursorOverPanel()) {
            return TRUE;
        }
    }
    return FALSE;
}

// A window may exist without a panel, so both are checked before the panel is asked.
BOOL ViewController::IsPanelShown()
{
    if (!IsFullScreen()) {
        return FALSE;
    }
    for (CFullScrWindow* window : m_fullScreen) {
        if (window && window->Panel() && window->Panel()->IsShown()) {
            return TRUE;
        }
    }
    return FALSE;
}

CFullScrWindow* ViewController::FullScreenWindow(int index) const
{
    return index >= 0 && index < 2 ? m_fullScreen[index] : nullptr;
}

BOOL ViewController::IsFullScreen()
{
    for (CFullScrWindow* window : m_fullScreen) {
        if (window && window->IsShown()) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL ViewController::CanFullScreen()
{
    return HasDisplayControl(0) || HasDisplayControl(1);
}

// The placeholders release the normal windows first, before the full-screen windows give the
// renderers back to them. Calling this without a full-screen window is harmless, as deleting a
// null pointer does nothing.
void ViewController::LeaveFullScreen()
{
    for (int i = 0; i < 2; ++i) {
        m_placeholderBoard[i].Detach();
    }
    for (CFullScrWindow*& window : m_fullScreen) {
        // Its destruction hands the stream's renderer back to the normal window.
        delete window;
        window = nullptr;
    }
}

std::wstring ViewController::EnterFullScreen(int index)
{
    // Read before the full-screen window is shown, because the board's window may change then, and
    // the placeholder needs the normal one.
    HWND normal = m_rendererBoard[index].Window();
    auto* window = new (std::nothrow)
        CFullScrWindow(this, normal, index + 1, PlaySettingsText().c_str());
    if (!window) {
        return CALL_FAILURE(L"new", E_OUTOFMEMORY, L"CFullScrWindow");
    }
    // Recorded before Show, so that calls which look through m_fullScreen find the window while it
    // is being shown. The error path below takes it out again.
    m_fullScreen[index] = window;
    const std::wstring error = window->Show(TRUE);
    if (!error.empty()) {
        delete window;
        m_fullScreen[index] = nullptr;
        return error;
    }
    // The renderer has left the normal window, so a second board takes over filling and repainting
    // it until LeaveFullScreen detaches it.
    if (m_placeholderBoard[index].Attach(normal)) {
        m_placeholderBoard[index].SetFill(TRUE);
        m_placeholderBoard[index].StartRepaintTimer();
    }
    return L"";
}

// Turning full screen off runs even when it is not on and ends with a still frame; turning it on
// does nothing without a renderer or when a full-screen window is already shown. The requester
// matters just when both streams would land on one monitor.
std::wstring ViewController::SetFullScreen(HWND requester, BOOL on)
{
    LOG_INFO(FormatText(L"OnFull: %s", on ? L"ON" : L"OFF"));
    if (!on) {
        LeaveFullScreen();
        RefreshEvrFrame();
        return RenderStillFrame();
    }
    if (!CanFullScreen() || IsFullScreen()) {
        return L"";
    }
    const std::wstring settings = PlaySettingsText();
    MonitorList monitors;
    const MonitorInfo* camera =
        HasDisplayControl(0) ? monitors.GetForStream(1, settings.c_str()) : nullptr;
    const MonitorInfo* screen =
        HasDisplayControl(1) ? monitors.GetForStream(2, settings.c_str()) : nullptr;
    // Both pointers refer to entries of the same list, so equal addresses mean the same monitor.
    // The list has to live as long as they are used.
    if (camera && screen && camera == screen) {
        // One monitor for both: only one stream can cover it.
        BOOL cameraChosen = TRUE;
        if (requester && IsWindow(requester)) {
            // The stream whose window asked wins: the camera if it is slot 0's window, the screen
            // for another valid window.
            cameraChosen = requester == m_rendererBoard[0].Window();
        } else {
            // Stays 0 when there is no engine callback, which chooses the camera; the value 1
            // alone chooses the screen.
            int mode = 0;
            if (QVRInstance* player = GetEngineCallback()) {
                player->RunCommand(11, reinterpret_cast<INT_PTR>(&mode), 0);
            }
            cameraChosen = mode != 1;
        }
        (cameraChosen ? screen : camera) = nullptr;
    }
    if (camera) {
        const std::wstring error = EnterFullScreen(0);
        if (!error.empty()) {
            return error;
        }
    }
    if (screen) {
        const std::wstring error = EnterFullScreen(1);
        if (!error.empty()) {
            return error;
        }
    }
    // The renderers now draw in other windows, so a standing picture has to be produced again
    // there. Both calls leave a playing reader alone.
    RefreshEvrFrame();
    return RenderStillFrame();
}

// Called at each insertion and removal, so it has to bear repetition: releasing is refused while a
// slot still has its renderer, and a request for the state already in force is dropped.
void ViewController::AllowScreenSaver(BOOL allow)
{
    if (allow && (m_rendererFilter[0] || m_rendererFilter[1])) {
        return;
    }
    // With allow TRUE and nothing held, both sides are 1 and the call ends here; with allow FALSE
    // and the hold in place, both are 0.
    if (allow == !m_screenSaverHeld) {
        return;
    }
    // Held per thread for as long as video shows; the user's own screen-saver setting is
    // never changed, so a crash cannot leave it switched off.
    const EXECUTION_STATE state =
        allow ? ES_CONTINUOUS : (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    // Zero means failure, other values being the thread's previous state. ES_CONTINUOUS on its own
    // clears the earlier display and system requests. The request belongs to the calling thread,
    // so the release has to come from the thread that made it.
    if (!SetThreadExecutionState(state)) {
        LOG_UNEXPECTED(FormatText(L"SetThreadExecutionState[%i] Err=%u", allow ? 1 : 0,
                                  static_cast<unsigned>(GetLastError())));
    }
    m_screenSaverHeld = !allow;
}

// The pointer is lent without an added reference and is good for as long as the slot keeps its
// renderer.
IBaseFilter* ViewController::RendererFilter(int index) const
{
    return index >= 0 && index < 2 ? m_rendererFilter[index].p : nullptr;
}

BOOL ViewController::HasEvrControl() const
{
    return m_evrControl[0] || m_evrControl[1];
}

// Checks the range as well, so callers may pass an index they have not tested. The code that uses
// a slot looks for the EVR control first and otherwise takes the VMR one, so this check has to
// precede such a use.
BOOL ViewController::HasDisplayControl(int index) const
{
    return index >= 0 && index < 2 && (m_evrControl[index] || m_vmrControl[index]);
}
