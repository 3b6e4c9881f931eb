// The renderless VMR-9's presenter: surfaces of plain memory, no Direct3D device, and frames
// drawn with GDI, letter-boxed with their border.
#include "video/display/CVmrGdiPresenter.h"

#include "platform/base/CComPtr.h"
#include "platform/dshow/CAutoLock.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/display/CPrerollGate.h"
#include "video/display/FrameEnlarger.h"
#include "video/display/YuvRowConverter.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

namespace {

// The one surface set the renderer asks for (no mixer, one stream).
constexpr DWORD_PTR kCookie = 1;

constexpr D3DFORMAT kYv12 = static_cast<D3DFORMAT>(MAKEFOURCC('Y', 'V', '1', '2'));

// The share of a frame's time a smoothed draw may take on average, leaving the decoders and
// the other video theirs; the time when the frames carry none (half a frame at 30 a second).
constexpr double kSmoothShare = 0.5;
constexpr double kSmoothBudgetMs = 16;

// Counts of PresentImage over the process (TakePresentTimes).
std::atomic<LONGLONG> g_presentedFrames{0};
std::atomic<LONGLONG> g_enlargedFrames{0};
std::atomic<LONGLONG> g_smoothedFrames{0};
std::atomic<LONGLONG> g_presentTicks{0};
std::atomic<LONGLONG> g_enlargedTicks{0};

LONGLONG Ticks()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double CounterMs()
{
    static const double perMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    return static_cast<double>(Ticks()) / perMs;
}

std::atomic<CVmrGdiPresenter::Clock> g_clock{&CounterMs};

double ClockMs()
{
    return g_clock.load()();
}

// A test's stand-in for the stream's time (null: the gate's).
std::atomic<CVmrGdiPresenter::Clock> g_streamClock{nullptr};

// The longest a picture's moment is waited for on the performance counter, should a test's
// stand-in clock stand still.
constexpr double kStandStillMs = 1000;

// Studio-range BT.601 in integers, the decoders' own sums: a luma term and the chroma terms
// of each channel, looked up per byte value.
struct YuvTables {
    int luma[256];
    int blueU[256];
    int greenU[256];
    int greenV[256];
    int redV[256];
    YuvTables()
    {
        for (int i = 0; i < 256; ++i) {
            luma[i] = 298 * (i - 16) + 128;
            blueU[i] = 516 * (i - 128);
            greenU[i] = -100 * (i - 128);
            greenV[i] = -208 * (i - 128);
            redV[i] = 409 * (i - 128);
        }
    }
};

const YuvTables& Tables()
{
    static const YuvTables tables;
    return tables;
}

inline BYTE Clamp(int value)
{
    value >>= 8;
    return static_cast<BYTE>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// Two pixels sharing one U and one V into BGRX.
inline void PutPair(const YuvTables& t, int y0, int y1, int u, int v, BYTE* out, bool second)
{
    const int blue = t.blueU[u];
    const int green = t.greenU[u] + t.greenV[v];
    const int red = t.redV[v];
    const int l0 = t.luma[y0];
    out[0] = Clamp(l0 + blue);
    out[1] = Clamp(l0 + green);
    out[2] = Clamp(l0 + red);
    out[3] = 0;
    if (second) {
        const int l1 = t.luma[y1];
        out[4] = Clamp(l1 + blue);
        out[5] = Clamp(l1 + green);
        out[6] = Clamp(l1 + red);
        out[7] = 0;
    }
}

int BitsOf(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_YUY2:
    case D3DFMT_UYVY:
        return 32;
    case D3DFMT_R8G8B8:
        return 24;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        return 16;
    default:
        return format == kYv12 ? 32 : 0;
    }
}

bool IsYuv(D3DFORMAT format)
{
    return format == D3DFMT_YUY2 || format == D3DFMT_UYVY || format == kYv12;
}

// Converted as drawn: the depths GDI would otherwise convert at every draw, in buffers Wine
// takes from its Linux allocator, whose arenas keep a frame's worth for each drawing thread.
bool IsConverted(D3DFORMAT format)
{
    return IsYuv(format) || BitsOf(format) != 32;
}

// One pixel of 32, 24 or 16-bit RGB as 32-bit BGRX, 5 and 6-bit fields widened by repeating
// their top bits (as GDI widens them).
inline void PutRgb(D3DFORMAT format, const BYTE* in, BYTE* out)
{
    if (format == D3DFMT_R8G8B8) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 0;
        return;
    }
    if (BitsOf(format) == 32) {
        std::copy(in, in + 4, out);
        return;
    }
    const unsigned value = in[0] | (in[1] << 8);
    const bool six = format == D3DFMT_R5G6B5;
    const unsigned red = six ? value >> 11 : (value >> 10) & 0x1F;
    const unsigned green = six ? (value >> 5) & 0x3F : (value >> 5) & 0x1F;
    const unsigned blue = value & 0x1F;
    out[0] = static_cast<BYTE>((blue << 3) | (blue >> 2));
    out[1] = static_cast<BYTE>(six ? (green << 2) | (green >> 4) : (green << 3) | (green >> 2));
    out[2] = static_cast<BYTE>((red << 3) | (red >> 2));
    out[3] = 0;
}

// A top-down 32-bit DIB header, the only depth drawn.
void MakeHeader(LONG width, LONG height, CVmrGdiPresenter::DibHeader* info)
{
    *info = CVmrGdiPresenter::DibHeader{};
    info->header.biSize = sizeof(BITMAPINFOHEADER);
    info->header.biWidth = width;
    info->header.biHeight = -height;  // top-down, as the surface
    info->header.biPlanes = 1;
    info->header.biBitCount = 32;
    info->header.biCompression = BI_RGB;
}

}  // namespace

HRESULT CVmrGdiPresenter::Attach(IBaseFilter* vmr9, IVMRWindowlessControl9** control)
{
    if (vmr9 == nullptr || control == nullptr) {
        return E_POINTER;
    }
    *control = nullptr;
    CComPtr<IVMRFilterConfig9> config;
    HRESULT hr = vmr9->QueryInterface(IID_IVMRFilterConfig9, reinterpret_cast<void**>(&config));
    if (SUCCEEDED(hr)) {
        hr = config->SetRenderingMode(VMR9Mode_Renderless);
    }
    CComPtr<IVMRSurfaceAllocatorNotify9> notify;
    if (SUCCEEDED(hr)) {
        hr = vmr9->QueryInterface(IID_IVMRSurfaceAllocatorNotify9,
                                  reinterpret_cast<void**>(&notify));
    }
    if (FAILED(hr)) {
        return hr;
    }
    CVmrGdiPresenter* made = new (std::nothrow) CVmrGdiPresenter;
    if (made == nullptr) {
        return E_OUTOFMEMORY;
    }
    made->m_renderer = vmr9;
    CComPtr<IVMRSurfaceAllocator9> presenter;
    presenter.Attach(made);
    // The renderer holds the presenter; the presenter keeps no reference back, so that the two
    // go together when the renderer is released. It gets no Direct3D device: it only
    // describes, locks and unlocks the presenter's surfaces, and a device would load the
    // system's OpenGL and its compiler for the process's life (tens of megabytes under Wine).
    hr = notify->AdviseSurfaceAllocator(kCookie, presenter);
    if (FAILED(hr)) {
        return hr;
    }
    return presenter->QueryInterface(IID_IVMRWindowlessControl9, reinterpret_cast<void**>(control));
}

RECT CVmrGdiPresenter::LetterBox(const RECT& target, LONG width, LONG height, LONG aspectX,
                                 LONG aspectY)
{
    if (aspectX <= 0 || aspectY <= 0) {
        aspectX = width;
        aspectY = height;
    }
    RECT picture = target;
    if (aspectX <= 0 || aspectY <= 0) {
        return picture;
    }
    const LONG targetWidth = target.right - target.left;
    const LONG targetHeight = target.bottom - target.top;
    if (static_cast<LONGLONG>(targetWidth) * aspectY >
        static_cast<LONGLONG>(targetHeight) * aspectX) {
        const LONG shown = MulDiv(targetHeight, aspectX, aspectY);
        picture.left = target.left + (targetWidth - shown) / 2;
        picture.right = picture.left + shown;
    } else {
        const LONG shown = MulDiv(targetWidth, aspectY, aspectX);
        picture.top = target.top + (targetHeight - shown) / 2;
        picture.bottom = picture.top + shown;
    }
    return picture;
}

bool CVmrGdiPresenter::IsDrawableFormat(D3DFORMAT format)
{
    return BitsOf(format) != 0;
}

void CVmrGdiPresenter::CopyFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG width,
                                 LONG height, DibHeader* info, PageBytes* bits)
{
    CopyFrame(format, source, pitch, height, width, height, info, bits);
}

void CVmrGdiPresenter::ScaleFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG rows,
                                  LONG width, LONG height, LONG outWidth, LONG outHeight,
                                  DibHeader* info, PageBytes* bits)
{
    if (outWidth == width && outHeight == height) {
        CopyFrame(format, source, pitch, rows, width, height, info, bits);
        return;
    }
    MakeHeader(outWidth, outHeight, info);
    const size_t stride = static_cast<size_t>(outWidth) * 4;
    const int bytes = BitsOf(format) / 8;
    bits->resize(stride * static_cast<size_t>(outHeight));
    const YuvTables& tables = Tables();
    const bool yv12 = format == kYv12;
    const bool yuy2 = format == D3DFMT_YUY2;
    const bool uyvy = format == D3DFMT_UYVY;
    const LONG chromaPitch = pitch / 2;
    const LONG chromaRows = rows / 2;
    const BYTE* vPlane = source + static_cast<size_t>(pitch) * rows;
    const BYTE* uPlane = vPlane + static_cast<size_t>(chromaPitch) * chromaRows;
    // Source positions in 16.16 fixed point, sampled at the centre of each output pixel.
    const LONGLONG stepX = (static_cast<LONGLONG>(width) << 16) / outWidth;
    const LONGLONG stepY = (static_cast<LONGLONG>(height) << 16) / outHeight;
    // YV12: the row's samples taken at their places first, then converted together.
    std::vector<BYTE> taken(yv12 ? static_cast<size_t>(outWidth) * 3 : 0);
    for (LONG row = 0; row < outHeight; ++row) {
        const LONG sy =
            std::min<LONG>(static_cast<LONG>((row * stepY + stepY / 2) >> 16), height - 1);
        const BYTE* in = source + static_cast<size_t>(sy) * pitch;
        BYTE* out = bits->data() + static_cast<size_t>(row) * stride;
        const LONG chromaRow = std::min<LONG>(sy / 2, std::max<LONG>(chromaRows - 1, 0));
        const BYTE* u = uPlane + static_cast<size_t>(chromaRow) * chromaPitch;
        const BYTE* v = vPlane + static_cast<size_t>(chromaRow) * chromaPitch;
        if (yv12) {
            BYTE* ys = taken.data();
            BYTE* us = ys + outWidth;
            BYTE* vs = us + outWidth;
            LONGLONG fx = stepX / 2;
            for (LONG x = 0; x < outWidth; ++x, fx += stepX) {
                const LONG sx = std::min<LONG>(static_cast<LONG>(fx >> 16), width - 1);
                ys[x] = in[sx];
                us[x] = u[sx / 2];
                vs[x] = v[sx / 2];
            }
            YuvRowConverter::OwnChroma(ys, us, vs, outWidth, out);
            continue;
        }
        LONGLONG fx = stepX / 2;
        for (LONG x = 0; x < outWidth; ++x, fx += stepX) {
            const LONG sx = std::min<LONG>(static_cast<LONG>(fx >> 16), width - 1);
            BYTE* pixel = out + static_cast<size_t>(x) * 4;
            if (yuy2 || uyvy) {
                const BYTE* pair = in + static_cast<size_t>(sx & ~1) * 2;
                const int y = yuy2 ? pair[(sx & 1) * 2] : pair[(sx & 1) * 2 + 1];
                PutPair(tables, y, 0, yuy2 ? pair[1] : pair[0], yuy2 ? pair[3] : pair[2], pixel,
                        false);
            } else {
                PutRgb(format, in + static_cast<size_t>(sx) * bytes, pixel);
            }
        }
    }
}

void CVmrGdiPresenter::CopyFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG rows,
                                 LONG width, LONG height, DibHeader* info, PageBytes* bits)
{
    MakeHeader(width, height, info);
    const size_t stride = static_cast<size_t>(width) * 4;
    const int bytes = BitsOf(format) / 8;
    // Sized once for a run of frames of one size: every byte is written below.
    bits->resize(stride * static_cast<size_t>(height));
    const YuvTables& tables = Tables();
    const bool yuy2 = format == D3DFMT_YUY2;
    const bool uyvy = format == D3DFMT_UYVY;
    const bool yv12 = format == kYv12;
    // YV12: V then U, each half the pitch and rows / 2 rows.
    const LONG chromaPitch = pitch / 2;
    const LONG chromaRows = rows / 2;
    const BYTE* vPlane = source + static_cast<size_t>(pitch) * rows;
    const BYTE* uPlane = vPlane + static_cast<size_t>(chromaPitch) * chromaRows;
    for (LONG row = 0; row < height; ++row) {
        const BYTE* in = source + static_cast<size_t>(row) * pitch;
        BYTE* out = bits->data() + static_cast<size_t>(row) * stride;
        if (yv12) {
            const LONG chromaRow = std::min<LONG>(row / 2, std::max<LONG>(chromaRows - 1, 0));
            const BYTE* u = uPlane + static_cast<size_t>(chromaRow) * chromaPitch;
            const BYTE* v = vPlane + static_cast<size_t>(chromaRow) * chromaPitch;
            YuvRowConverter::SharedChroma(in, u, v, width, out);
            continue;
        }
        if (!yuy2 && !uyvy) {
            for (LONG x = 0; x < width; ++x) {
                PutRgb(format, in + static_cast<size_t>(x) * bytes,
                       out + static_cast<size_t>(x) * 4);
            }
            continue;
        }
        // Two pixels share one U and one V: Y0 U Y1 V (YUY2) or U Y0 V Y1 (UYVY).
        for (LONG x = 0; x < width; x += 2) {
            const BYTE* pair = in + static_cast<size_t>(x) * 2;
            const int y0 = yuy2 ? pair[0] : pair[1];
            const int u = yuy2 ? pair[1] : pair[0];
            const int y1 = yuy2 ? pair[2] : pair[3];
            const int v = yuy2 ? pair[3] : pair[2];
            PutPair(tables, y0, y1, u, v, out + static_cast<size_t>(x) * 4, x + 1 < width);
        }
    }
}

CVmrGdiPresenter::~CVmrGdiPresenter()
{
    ReleaseSurfaces();
}

STDMETHODIMP CVmrGdiPresenter::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IVMRSurfaceAllocator9) {
        *object = static_cast<IVMRSurfaceAllocator9*>(this);
    } else if (iid == IID_IVMRImagePresenter9) {
        *object = static_cast<IVMRImagePresenter9*>(this);
    } else if (iid == IID_IVMRWindowlessControl9) {
        *object = static_cast<IVMRWindowlessControl9*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CVmrGdiPresenter::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

STDMETHODIMP_(ULONG) CVmrGdiPresenter::Release()
{
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) {
        delete this;
    }
    return static_cast<ULONG>(refs);
}

void CVmrGdiPresenter::ReleaseSurfaces()
{
    m_shown.Release();
    m_unconverted.Release();
    m_converted = SIZE{};
    m_surfaces.clear();
}

STDMETHODIMP CVmrGdiPresenter::InitializeDevice(DWORD_PTR, VMR9AllocationInfo* info, DWORD* buffers)
{
    if (info == nullptr || buffers == nullptr) {
        return E_POINTER;
    }
    if (!IsDrawableFormat(info->Format) || !CMemorySurface::Holds(info->Format) ||
        info->dwWidth == 0 || info->dwHeight == 0 || info->dwWidth > 16384 ||
        info->dwHeight > 16384) {
        // The renderer offers its next format.
        return E_FAIL;
    }
    CAutoLock lock(&m_lock);
    ReleaseSurfaces();
    const DWORD count = std::max<DWORD>(1, std::min<DWORD>(*buffers, 16));
    for (DWORD i = 0; i < count; ++i) {
        CComPtr<CMemorySurface> surface;
        surface.Attach(CMemorySurface::Create(info->Format, info->dwWidth, info->dwHeight));
        if (!surface) {
            ReleaseSurfaces();
            return E_OUTOFMEMORY;
        }
        m_surfaces.push_back(std::move(surface));
    }
    *buffers = count;
    m_format = info->Format;
    // The renderer gives the native size; surfaces may be larger.
    m_width = info->szNativeSize.cx > 0 ? info->szNativeSize.cx : static_cast<LONG>(info->dwWidth);
    m_height =
        info->szNativeSize.cy > 0 ? info->szNativeSize.cy : static_cast<LONG>(info->dwHeight);
    m_width = std::min<LONG>(m_width, static_cast<LONG>(info->dwWidth));
    m_height = std::min<LONG>(m_height, static_cast<LONG>(info->dwHeight));
    m_aspect = info->szAspectRatio;
    LOG_INFO(FormatText(L"VMR9 presenter: %i surfaces %ix%i, format 0x%X", static_cast<int>(count),
                        static_cast<int>(m_width), static_cast<int>(m_height),
                        static_cast<unsigned>(m_format)));
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::TerminateDevice(DWORD_PTR)
{
    CAutoLock lock(&m_lock);
    ReleaseSurfaces();
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::GetSurface(DWORD_PTR, DWORD index, DWORD,
                                          IDirect3DSurface9** surface)
{
    if (surface == nullptr) {
        return E_POINTER;
    }
    CAutoLock lock(&m_lock);
    *surface = nullptr;
    if (index >= m_surfaces.size()) {
        return E_INVALIDARG;
    }
    *surface = m_surfaces[index];
    (*surface)->AddRef();
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::AdviseNotify(IVMRSurfaceAllocatorNotify9*)
{
    // Surfaces are made here, of plain memory: the renderer's helper is not needed.
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::StartPresenting(DWORD_PTR)
{
    // Looked up here, in the renderer's own start, rather than while presenting: asking the
    // renderer's pin from its streaming thread could wait on a lock its state change holds.
    CComPtr<IBaseFilter> gate;
    gate.Attach(CPrerollGate::Feeding(m_renderer));
    CAutoLock lock(&m_lock);
    m_running = true;
    m_gate = gate;
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::StopPresenting(DWORD_PTR)
{
    CAutoLock lock(&m_lock);
    m_running = false;
    m_gate.Release();
    if (m_lastDrawn == Drawn::Rough) {
        // The frame left standing is a still picture now: it is shown smoothed.
        m_lastDrawn = Draw(nullptr, true);
    }
    return S_OK;
}

void CVmrGdiPresenter::UseClock(Clock clock)
{
    g_clock = clock ? clock : &CounterMs;
}

void CVmrGdiPresenter::UseStreamClock(Clock clock)
{
    g_streamClock = clock;
}

bool CVmrGdiPresenter::StreamNowMs(IBaseFilter* gate, double* now)
{
    if (const Clock stand = g_streamClock.load()) {
        *now = stand();
        return true;
    }
    LONGLONG time = 0;
    if (!CPrerollGate::RunningStreamTime(gate, &time)) {
        return false;
    }
    *now = static_cast<double>(time) / 10000.0;
    return true;
}

void CVmrGdiPresenter::GiveMoment(const VMR9PresentationInfo& info)
{
    if ((info.dwFlags & VMR9Sample_TimeValid) == 0 || info.rtEnd <= info.rtStart) {
        return;
    }
    double until = 0;
    CComPtr<IBaseFilter> gate;
    {
        CAutoLock lock(&m_lock);
        if (!m_running) {
            return;
        }
        until = m_sentAt + kMomentMs;
        gate = m_gate;
    }
    const double now = ClockMs();
    double streamNow = 0;
    if (until <= now || !StreamNowMs(gate, &streamNow)) {
        return;
    }
    // The picture after this one is due at this one's end: waiting past it would put every
    // picture behind it later still.
    if (streamNow + (until - now) > static_cast<double>(info.rtEnd) / 10000.0) {
        return;
    }
    // Spun out rather than slept: on a loaded machine a sleeping thread wakes tens of
    // milliseconds late. The performance counter ends it should a stand-in clock stand still.
    const double realUntil = CounterMs() + kStandStillMs;
    while (ClockMs() < until && CounterMs() < realUntil) {
        YieldProcessor();
    }
}

CVmrGdiPresenter::PresentTimes CVmrGdiPresenter::TakePresentTimes()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    PresentTimes times;
    times.frames = g_presentedFrames.exchange(0);
    times.enlarged = g_enlargedFrames.exchange(0);
    times.smoothed = g_smoothedFrames.exchange(0);
    times.ms = static_cast<double>(g_presentTicks.exchange(0)) * 1000.0 /
               static_cast<double>(frequency.QuadPart);
    times.enlargedMs = static_cast<double>(g_enlargedTicks.exchange(0)) * 1000.0 /
                       static_cast<double>(frequency.QuadPart);
    return times;
}

STDMETHODIMP CVmrGdiPresenter::PresentImage(DWORD_PTR, VMR9PresentationInfo* info)
{
    if (info == nullptr || info->lpSurf == nullptr) {
        return E_POINTER;
    }
    GiveMoment(*info);
    const LONGLONG begin = Ticks();
    CAutoLock lock(&m_lock);
    CMemorySurface* own = nullptr;
    for (const CComPtr<CMemorySurface>& surface : m_surfaces) {
        if (static_cast<IDirect3DSurface9*>(surface.p) == info->lpSurf) {
            own = surface;
        }
    }
    if (own == nullptr) {
        // Only surfaces of this presenter are presented.
        return E_UNEXPECTED;
    }
    const D3DSURFACE_DESC& description = own->Desc();
    const LONG width = std::min<LONG>(m_width, static_cast<LONG>(description.Width));
    const LONG height = std::min<LONG>(m_height, static_cast<LONG>(description.Height));
    if (width <= 0 || height <= 0) {
        return E_UNEXPECTED;
    }
    m_converted = SIZE{};
    if (IsConverted(description.Format)) {
        // Converted as it is drawn, at the size it is shown.
        m_shown.Release();
        m_unconverted = own;
    } else {
        // The surface's rows are the DIB's: drawn from where the renderer put them.
        m_unconverted.Release();
        m_shown = own;
        MakeHeader(static_cast<LONG>(description.Width), static_cast<LONG>(description.Height),
                   &m_surfaceInfo);
    }
    if (info->szAspectRatio.cx > 0 && info->szAspectRatio.cy > 0) {
        m_aspect = info->szAspectRatio;
    }
    if ((info->dwFlags & VMR9Sample_TimeValid) != 0 && info->rtEnd > info->rtStart) {
        m_frameMs = static_cast<double>(info->rtEnd - info->rtStart) / 10000.0;
    }
    const Drawn drawn = Draw(nullptr, !m_running);
    m_lastDrawn = drawn;
    m_sentAt = ClockMs();
    const LONGLONG ticks = Ticks() - begin;
    if (drawn != Drawn::AtSize) {
        ++g_enlargedFrames;
        g_smoothedFrames += drawn == Drawn::Smoothed ? 1 : 0;
        g_enlargedTicks += ticks;
    }
    g_presentTicks += ticks;
    ++g_presentedFrames;
    return S_OK;
}

CVmrGdiPresenter::Drawn CVmrGdiPresenter::DrawFrame(HDC dc, const RECT& picture, bool still)
{
    const LONG shownWidth = picture.right - picture.left;
    const LONG shownHeight = picture.bottom - picture.top;
    if (shownWidth <= 0 || shownHeight <= 0) {
        return Drawn::AtSize;
    }
    if (!EqualRect(&m_smoothPlace, &picture)) {
        // What smoothing costs at a new size is judged afresh.
        m_smoothing.Restart();
        m_smoothPlace = picture;
    }
    const RECT whole{0, 0, m_width, m_height};
    RECT source = IsRectEmpty(&m_source) ? whole : m_source;
    const bool wholeSource = EqualRect(&source, &whole) != FALSE;
    const bool enlarged =
        shownWidth > source.right - source.left || shownHeight > source.bottom - source.top;
    const double start = enlarged ? ClockMs() : 0;
    const bool smooth = enlarged && m_smoothing.Smooth(start, still);
    const D3DSURFACE_DESC& description = m_unconverted ? m_unconverted->Desc() : m_shown->Desc();
    // A whole picture (frames of other formats are converted to 32-bit RGB) is enlarged here
    // and drawn at its size: GDI's stretches of a full-screen picture cost several times as
    // much under Wine. One shown smaller is converted at its shown size; anything else is
    // stretched by GDI.
    const bool ownEnlarging = enlarged && wholeSource;
    SIZE size{m_width, m_height};
    if (ownEnlarging ||
        (m_unconverted && wholeSource && shownWidth <= m_width && shownHeight <= m_height)) {
        size = SIZE{shownWidth, shownHeight};
    }
    bool worked = false;  // whether this draw did the smoothing's work, and is timed
    const BYTE* bits = nullptr;
    const DibHeader* info = &m_surfaceInfo;
    if (m_unconverted || ownEnlarging) {
        if (m_converted.cx != size.cx || m_converted.cy != size.cy || m_convertedSmooth != smooth) {
            if (ownEnlarging) {
                const BYTE* pixels = m_shown ? m_shown->Bits() : nullptr;
                LONG pitch = m_shown ? m_shown->Pitch() : 0;
                if (m_unconverted) {
                    CopyFrame(description.Format, m_unconverted->Bits(), m_unconverted->Pitch(),
                              static_cast<LONG>(description.Height), m_width, m_height,
                              &m_nativeInfo, &m_native);
                    pixels = m_native.data();
                    pitch = m_width * 4;
                }
                if (smooth) {
                    FrameEnlarger::Smooth(pixels, pitch, m_width, m_height, size.cx, size.cy,
                                          &m_frame);
                    worked = true;
                } else {
                    FrameEnlarger::Repeat(pixels, pitch, m_width, m_height, size.cx, size.cy,
                                          &m_frame);
                }
                MakeHeader(size.cx, size.cy, &m_frameInfo);
            } else {
                ScaleFrame(description.Format, m_unconverted->Bits(), m_unconverted->Pitch(),
                           static_cast<LONG>(description.Height), m_width, m_height, size.cx,
                           size.cy, &m_frameInfo, &m_frame);
            }
            m_converted = size;
            m_convertedSmooth = smooth;
        }
        if (size.cx != m_width || size.cy != m_height) {
            source = RECT{0, 0, size.cx, size.cy};
        }
        bits = m_frame.data();
        info = &m_frameInfo;
    } else {
        bits = m_shown->Bits();
    }
    // Wine filters a halftone stretch; colour-on-colour repeats pixels.
    const bool halftone = smooth && (source.right - source.left != shownWidth ||
                                     source.bottom - source.top != shownHeight);
    worked = worked || halftone;
    const int mode = SetStretchBltMode(dc, halftone ? HALFTONE : COLORONCOLOR);
    POINT brushOrigin{};
    if (halftone) {
        SetBrushOrgEx(dc, 0, 0, &brushOrigin);
    }
    StretchDIBits(dc, picture.left, picture.top, shownWidth, shownHeight, source.left, source.top,
                  source.right - source.left, source.bottom - source.top, bits,
                  reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, SRCCOPY);
    if (halftone) {
        SetBrushOrgEx(dc, brushOrigin.x, brushOrigin.y, nullptr);
    }
    SetStretchBltMode(dc, mode);
    if (worked) {
        const double end = ClockMs();
        const double budget = m_frameMs > 0 ? m_frameMs * kSmoothShare : kSmoothBudgetMs;
        m_smoothing.Measured(end, end - start, budget, still);
    }
    if (!enlarged) {
        return Drawn::AtSize;
    }
    return smooth ? Drawn::Smoothed : Drawn::Rough;
}

CVmrGdiPresenter::Drawn CVmrGdiPresenter::Draw(HDC dc, bool still)
{
    if (m_window == nullptr || IsRectEmpty(&m_target)) {
        return Drawn::AtSize;
    }
    HDC used = dc ? dc : GetDC(m_window);
    if (used == nullptr) {
        return Drawn::AtSize;
    }
    const bool frame = m_shown || m_unconverted;
    RECT picture = m_target;
    if (frame && m_aspectMode == VMR9ARMode_LetterBox) {
        picture = LetterBox(m_target, m_width, m_height, m_aspect.cx, m_aspect.cy);
    }
    const Drawn drawn = frame ? DrawFrame(used, picture, still) : Drawn::AtSize;
    HBRUSH border = CreateSolidBrush(m_border);
    const RECT bands[] = {
        {m_target.left, m_target.top, m_target.right, picture.top},
        {m_target.left, picture.bottom, m_target.right, m_target.bottom},
        {m_target.left, picture.top, picture.left, picture.bottom},
        {picture.right, picture.top, m_target.right, picture.bottom},
    };
    for (const RECT& band : bands) {
        if (!frame) {
            FillRect(used, &m_target, border);
            break;
        }
        if (band.right > band.left && band.bottom > band.top) {
            FillRect(used, &band, border);
        }
    }
    DeleteObject(border);
    if (dc == nullptr) {
        ReleaseDC(m_window, used);
        // Wine keeps what GDI draws into a window in the window's surface and sends it to the X
        // server only as a thread of the process next waits for messages. The player's window
        // thread may wait again only at its next message, a tenth of a second off, and the
        // frames drawn in between would be drawn over unseen: the drawing thread sends its
        // picture out itself, with a wait that returns at once.
        MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    }
    return drawn;
}

STDMETHODIMP CVmrGdiPresenter::GetNativeVideoSize(LONG* width, LONG* height, LONG* aspectX,
                                                  LONG* aspectY)
{
    CAutoLock lock(&m_lock);
    if (width) {
        *width = m_width;
    }
    if (height) {
        *height = m_height;
    }
    if (aspectX) {
        *aspectX = m_aspect.cx > 0 ? m_aspect.cx : m_width;
    }
    if (aspectY) {
        *aspectY = m_aspect.cy > 0 ? m_aspect.cy : m_height;
    }
    return m_width > 0 ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CVmrGdiPresenter::GetMinIdealVideoSize(LONG* width, LONG* height)
{
    return GetNativeVideoSize(width, height, nullptr, nullptr);
}

STDMETHODIMP CVmrGdiPresenter::GetMaxIdealVideoSize(LONG* width, LONG* height)
{
    return GetNativeVideoSize(width, height, nullptr, nullptr);
}

STDMETHODIMP CVmrGdiPresenter::SetVideoPosition(const RECT* source, const RECT* target)
{
    if (source == nullptr && target == nullptr) {
        return E_POINTER;
    }
    CAutoLock lock(&m_lock);
    if (source) {
        m_source = *source;
    }
    if (target) {
        m_target = *target;
    }
    // The picture there is shown at its new place at once, as a windowless renderer does,
    // without waiting for the next frame (none comes while paused or stopped).
    Draw(nullptr, true);
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::GetVideoPosition(RECT* source, RECT* target)
{
    if (source == nullptr || target == nullptr) {
        return E_POINTER;
    }
    CAutoLock lock(&m_lock);
    *source = IsRectEmpty(&m_source) ? RECT{0, 0, m_width, m_height} : m_source;
    *target = m_target;
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::GetAspectRatioMode(DWORD* mode)
{
    if (mode == nullptr) {
        return E_POINTER;
    }
    CAutoLock lock(&m_lock);
    *mode = m_aspectMode;
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::SetAspectRatioMode(DWORD mode)
{
    if (mode != VMR9ARMode_None && mode != VMR9ARMode_LetterBox) {
        return E_INVALIDARG;
    }
    CAutoLock lock(&m_lock);
    m_aspectMode = mode;
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::SetVideoClippingWindow(HWND window)
{
    if (window == nullptr || !IsWindow(window)) {
        return E_INVALIDARG;
    }
    CAutoLock lock(&m_lock);
    m_window = window;
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::RepaintVideo(HWND window, HDC dc)
{
    if (dc == nullptr) {
        return E_POINTER;
    }
    CAutoLock lock(&m_lock);
    if (window != m_window) {
        return E_INVALIDARG;
    }
    Draw(dc, true);
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::DisplayModeChanged()
{
    // System-memory surfaces and GDI drawing outlive a mode change.
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::GetCurrentImage(BYTE** dib)
{
    if (dib == nullptr) {
        return E_POINTER;
    }
    *dib = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CVmrGdiPresenter::SetBorderColor(COLORREF colour)
{
    CAutoLock lock(&m_lock);
    m_border = colour;
    return S_OK;
}

STDMETHODIMP CVmrGdiPresenter::GetBorderColor(COLORREF* colour)
{
    if (colour == nullptr) {
        return E_POINTER;
    }
    CAutoLock lock(&m_lock);
    *colour = m_border;
    return S_OK;
}
