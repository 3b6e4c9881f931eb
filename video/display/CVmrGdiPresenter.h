// The VMR-9's allocator-presenter where the system's windowless one cannot be kept (Wine's makes
// a Direct3D device on the video window at each start and keeps them all; a device whose window
// moves or goes locks the X display up). The renderer is given no Direct3D device at all: frames
// land in surfaces of plain memory (CMemorySurface) and are drawn into the video window with
// GDI: 32-bit RGB straight from the surface, other formats converted to it once. To the view
// controller it is the renderer's windowless control.
#pragma once

#include "platform/base/CComPtr.h"
#include "platform/base/PageAllocator.h"
#include "platform/dshow/CCritSec.h"
#include "video/display/CMemorySurface.h"
#include "video/display/SmoothingChoice.h"

#include <windows.h>
#include <d3d9.h>
#include <dshow.h>
#include <vmr9.h>

#include <vector>

class CVmrGdiPresenter final : public IVMRSurfaceAllocator9,
                               public IVMRImagePresenter9,
                               public IVMRWindowlessControl9 {
public:
    // Puts a VMR-9 filter (not yet connected) into its renderless mode with a new presenter and
    // hands back the presenter's windowless control.
    static HRESULT Attach(IBaseFilter* vmr9, IVMRWindowlessControl9** control);

    // Where a picture of width x height with that aspect ratio lies letter-boxed in target.
    static RECT LetterBox(const RECT& target, LONG width, LONG height, LONG aspectX, LONG aspectY);
    // The formats a frame can arrive in: 32, 24, 16-bit RGB, packed 4:2:2 YUV and planar YV12
    // (the decoders' own output, which the renderer then copies without converting).
    static bool IsDrawableFormat(D3DFORMAT format);
    // The header of a DIB a frame is drawn from.
    struct DibHeader {
        BITMAPINFOHEADER header;
    };
    // One frame of a surface (pitch bytes a row) as a top-down 32-bit DIB, whatever the
    // surface's format: GDI draws it without a copy of its own.
    static void CopyFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG width, LONG height,
                          DibHeader* info, PageBytes* bits);
    // The same for a surface of `rows` rows: YV12's V and U planes (half the pitch, rows / 2
    // rows each) follow its luma rows.
    static void CopyFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG rows, LONG width,
                          LONG height, DibHeader* info, PageBytes* bits);
    // The same drawn at outWidth x outHeight, each output pixel the source pixel it falls on
    // (as GDI's colour-on-colour stretch): a picture shown smaller is converted only at the
    // size it is shown.
    static void ScaleFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG rows, LONG width,
                           LONG height, LONG outWidth, LONG outHeight, DibHeader* info,
                           PageBytes* bits);

    // The frames every presenter of the process has presented since the last call, how many
    // of them were drawn larger than their pixels and how many of those smoothed, and the time
    // presenting them took (converting, scaling and drawing), all and the enlarged ones, for the
    // benchmark.
    struct PresentTimes {
        LONGLONG frames = 0;
        LONGLONG enlarged = 0;
        LONGLONG smoothed = 0;
        double ms = 0;
        double enlargedMs = 0;
    };
    static PresentTimes TakePresentTimes();

    // How long a picture presented stays on the screen before the next is drawn over it, where
    // the next is not yet due to be replaced itself. Under Wine a picture drawn within a
    // millisecond of the one before reaches the X server right behind it and never shows, and
    // a renderer held up on a loaded machine hands a late picture and the next over back to back.
    static constexpr double kMomentMs = 4;

    // The clock, in milliseconds, that smoothed draws are timed by and the choice to smooth is
    // made on, and that each picture's moment on the screen is kept by: the performance
    // counter, unless a test stands another in (a slower one for a busy machine). nullptr puts
    // the performance counter back.
    using Clock = double (*)();
    static void UseClock(Clock clock);
    // The running stream's time in milliseconds, which tells a picture handed over late from
    // one with time to spare: the gate that feeds the renderer, unless a test stands a clock
    // in. nullptr puts the gate back.
    static void UseStreamClock(Clock clock);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IVMRSurfaceAllocator9
    STDMETHODIMP InitializeDevice(DWORD_PTR id, VMR9AllocationInfo* info, DWORD* buffers) override;
    STDMETHODIMP TerminateDevice(DWORD_PTR id) override;
    STDMETHODIMP GetSurface(DWORD_PTR id, DWORD index, DWORD flags,
                            IDirect3DSurface9** surface) override;
    STDMETHODIMP AdviseNotify(IVMRSurfaceAllocatorNotify9* notify) override;

    // IVMRImagePresenter9
    STDMETHODIMP StartPresenting(DWORD_PTR id) override;
    STDMETHODIMP StopPresenting(DWORD_PTR id) override;
    STDMETHODIMP PresentImage(DWORD_PTR id, VMR9PresentationInfo* info) override;

    // IVMRWindowlessControl9
    STDMETHODIMP GetNativeVideoSize(LONG* width, LONG* height, LONG* aspectX,
                                    LONG* aspectY) override;
    STDMETHODIMP GetMinIdealVideoSize(LONG* width, LONG* height) override;
    STDMETHODIMP GetMaxIdealVideoSize(LONG* width, LONG* height) override;
    STDMETHODIMP SetVideoPosition(const RECT* source, const RECT* target) override;
    STDMETHODIMP GetVideoPosition(RECT* source, RECT* target) override;
    STDMETHODIMP GetAspectRatioMode(DWORD* mode) override;
    STDMETHODIMP SetAspectRatioMode(DWORD mode) override;
    STDMETHODIMP SetVideoClippingWindow(HWND window) override;
    STDMETHODIMP RepaintVideo(HWND window, HDC dc) override;
    STDMETHODIMP DisplayModeChanged() override;
    STDMETHODIMP GetCurrentImage(BYTE** dib) override;
    STDMETHODIMP SetBorderColor(COLORREF colour) override;
    STDMETHODIMP GetBorderColor(COLORREF* colour) override;

private:
    CVmrGdiPresenter() = default;
    ~CVmrGdiPresenter();
    CVmrGdiPresenter(const CVmrGdiPresenter&) = delete;
    CVmrGdiPresenter& operator=(const CVmrGdiPresenter&) = delete;

    void ReleaseSurfaces();
    // Waits, before a picture is drawn, until the one presented last has been on the screen
    // its moment, unless this picture's own successor falls due first: a renderer that is
    // behind must not fall further behind.
    void GiveMoment(const VMR9PresentationInfo& info);
    // The running stream's time now, in milliseconds, from the gate; false when not known.
    static bool StreamNowMs(IBaseFilter* gate, double* now);
    // How a frame was drawn: at its size or smaller, or larger, smoothed or with hard steps.
    enum class Drawn { AtSize, Smoothed, Rough };
    // Draws the last frame and the border around it; the caller holds m_lock. A still picture
    // (not a frame of a running graph) is smoothed whatever drawing costs.
    Drawn Draw(HDC dc, bool still);
    Drawn DrawFrame(HDC dc, const RECT& picture, bool still);

    LONG m_refs = 1;
    CCritSec m_lock;
    std::vector<CComPtr<CMemorySurface>> m_surfaces;
    D3DFORMAT m_format = D3DFMT_UNKNOWN;
    LONG m_width = 0;
    LONG m_height = 0;
    SIZE m_aspect{};
    HWND m_window = nullptr;
    RECT m_source{};
    RECT m_target{};
    DWORD m_aspectMode = VMR9ARMode_LetterBox;
    COLORREF m_border = RGB(0, 0, 0);
    // The last frame presented, kept for repaints: a 32-bit RGB frame is drawn from its surface
    // (the renderer refills it only with the next frame), one of another format from its
    // conversion, and either from its smoothed enlargement.
    DibHeader m_surfaceInfo{};
    CComPtr<CMemorySurface> m_shown;
    // The surface of the last frame of another format (YUV, 24 or 16-bit RGB), converted when
    // it is drawn, at the size it is shown when that is smaller.
    CComPtr<CMemorySurface> m_unconverted;
    // What m_frame holds of the last frame: its size (empty: nothing yet) and whether it was
    // smoothed; m_native is a frame converted at its own size on the way to an enlargement.
    DibHeader m_frameInfo{};
    PageBytes m_frame;
    SIZE m_converted{};
    bool m_convertedSmooth = false;
    DibHeader m_nativeInfo{};
    PageBytes m_native;
    // Whether a picture drawn larger than its pixels is smoothed at its place (m_smoothPlace).
    SmoothingChoice m_smoothing;
    RECT m_smoothPlace{};
    bool m_running = false;             // between StartPresenting and StopPresenting
    Drawn m_lastDrawn = Drawn::AtSize;  // how the last frame presented was drawn
    double m_frameMs = 0;               // the time a frame is shown at normal speed (0: not known)
    double m_sentAt = -1e300;           // when the last picture presented went to the screen
    // The renderer that holds this presenter, without a reference (it owns the presenter and
    // is the one that starts it), and, while it presents, the gate that feeds it, whose stream
    // time the moments are judged by.
    IBaseFilter* m_renderer = nullptr;
    CComPtr<IBaseFilter> m_gate;
};
