// The VMR-9's allocator-presenter where the system's windowless one cannot be kept (Wine's makes
// a Direct3D device on the video window at each start and keeps them all; a device whose window
// moves or goes locks the X display up). The renderer is given one Direct3D device for the whole
// process, on a window of its own that never moves; frames land in surfaces of plain memory
// (CMemorySurface) and are drawn into the video window with GDI: RGB straight from the surface,
// YUV converted once. To the view controller it is the renderer's windowless control.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <dshow.h>
#include <vmr9.h>

#include <vector>

#include "platform/base/CComPtr.h"
#include "platform/dshow/CCritSec.h"
#include "video/display/CMemorySurface.h"

class CVmrGdiPresenter final : public IVMRSurfaceAllocator9,
                               public IVMRImagePresenter9,
                               public IVMRWindowlessControl9 {
public:
    // Puts a VMR-9 filter (not yet connected) into its renderless mode with a new presenter and
    // hands back the presenter's windowless control.
    static HRESULT Attach(IBaseFilter* vmr9, IVMRWindowlessControl9** control);

    // Where a picture of width x height with that aspect ratio lies letter-boxed in target.
    static RECT LetterBox(const RECT& target, LONG width, LONG height, LONG aspectX,
                          LONG aspectY);
    // The formats a frame can arrive in: 32, 24, 16-bit RGB, packed 4:2:2 YUV and planar YV12
    // (the decoders' own output, which the renderer then copies without converting).
    static bool IsDrawableFormat(D3DFORMAT format);
    // A DIB's header with room for the colour masks of 5-6-5 RGB.
    struct DibHeader {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    };
    // One frame of a surface (pitch bytes a row) as a top-down DIB: 32-bit for YUV, the
    // surface's own depth for RGB. The rows of bits are padded to four bytes.
    static void CopyFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG width,
                          LONG height, DibHeader* info, std::vector<BYTE>* bits);
    // The same for a surface of `rows` rows: YV12's V and U planes (half the pitch, rows / 2
    // rows each) follow its luma rows.
    static void CopyFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG rows,
                          LONG width, LONG height, DibHeader* info, std::vector<BYTE>* bits);
    // The same drawn at outWidth x outHeight, each output pixel the source pixel it falls on
    // (as GDI's colour-on-colour stretch): a picture shown smaller is converted only at the
    // size it is shown.
    static void ScaleFrame(D3DFORMAT format, const BYTE* source, LONG pitch, LONG rows,
                           LONG width, LONG height, LONG outWidth, LONG outHeight,
                           DibHeader* info, std::vector<BYTE>* bits);

    // The frames every presenter of the process has presented since the last call, and the
    // time presenting them took (converting, scaling and drawing), for the benchmark.
    struct PresentTimes {
        LONGLONG frames = 0;
        double ms = 0;
    };
    static PresentTimes TakePresentTimes();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IVMRSurfaceAllocator9
    STDMETHODIMP InitializeDevice(DWORD_PTR id, VMR9AllocationInfo* info,
                                  DWORD* buffers) override;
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
    // Draws the last frame and the border around it; the caller holds m_lock.
    void Draw(HDC dc);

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
    // The last frame presented, kept for repaints: an RGB frame is drawn from its surface (the
    // renderer refills it only with the next frame), a YUV one from its conversion.
    DibHeader m_frameInfo{};
    std::vector<BYTE> m_frame;
    CComPtr<CMemorySurface> m_shown;
    // The surface of the last YUV frame, converted when it is drawn, at the size it is shown
    // when that is smaller; m_converted is that conversion's size (empty: none yet).
    CComPtr<CMemorySurface> m_yuv;
    SIZE m_converted{};
    // Smoothing of a stretched picture is dropped for the place it is shown at when drawing
    // there takes longer than playback allows (the picture is drawn with hard steps).
    RECT m_roughTarget{};
    double m_smoothMs = 0;  // the last smoothed draws' time, averaged
    int m_smoothDraws = 0;
    double m_frameMs = 0;  // the time a frame is shown at normal speed (0: not known)
};
