// A surface of process memory for the GDI presenter.
#include "video/display/CMemorySurface.h"

#include <new>

namespace {

// The D3DFORMAT enumeration has no name for YV12, so the value is built from its four characters.
constexpr D3DFORMAT kYv12 = static_cast<D3DFORMAT>(MAKEFOURCC('Y', 'V', '1', '2'));

// Bytes of one pixel of the first plane.
int BytesOf(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
        return 4;
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_YUY2:
    case D3DFMT_UYVY:
        return 2;
    default:
        // Zero means the format is refused, and Holds relies on that. YV12 counts one byte because
        // its first plane holds luma only.
        return format == kYv12 ? 1 : 0;
    }
}

}  // namespace

bool CMemorySurface::Holds(D3DFORMAT format) { return BytesOf(format) != 0; }

LONG CMemorySurface::PitchOf(D3DFORMAT format, UINT width)
{
    // Planar rows stay even, so that the half-width chroma rows the renderer writes at half
    // the pitch line up.
    const UINT bytes = width * static_cast<UINT>(BytesOf(format));
    // A 24-bit row of 321 pixels has 963 bytes and is padded to 964. A YV12 row of 321 pixels is
    // padded to 328, which gives chroma rows of 164.
    return static_cast<LONG>(format == kYv12 ? (bytes + 7) & ~7u : (bytes + 3) & ~3u);
}

CMemorySurface* CMemorySurface::Create(D3DFORMAT format, UINT width, UINT height)
{
    // The size limit also keeps the arithmetic in range: at four bytes a pixel the largest surface
    // takes 65536 * 16384 bytes, 1 GB, which fits a 32-bit size_t.
    if (!Holds(format) || width == 0 || height == 0 || width > 16384 || height > 16384) {
        return nullptr;
    }
    auto* surface = new (std::nothrow) CMemorySurface;
    if (surface == nullptr) {
        return nullptr;
    }
    surface->m_pitch = PitchOf(format, width);
    size_t size = static_cast<size_t>(surface->m_pitch) * height;
    // For 320 by 241 the luma plane takes 77120 bytes and the two chroma planes of 121 rows
    // together 160 * 242 = 38720, in all 115840.
    if (format == kYv12) {
        // Two chroma planes of half the pitch, one row more each for an odd height.
        size += static_cast<size_t>(surface->m_pitch / 2) * (height + 1);
    }
    try {
        surface->m_bits.resize(size);
    } catch (const std::bad_alloc&) {
        // Deleted directly, since no caller has a reference yet. The exception stops here and the
        // caller sees only null.
        delete surface;
        return nullptr;
    }
    D3DSURFACE_DESC& desc = surface->m_desc;
    desc.Format = format;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = 0;
    desc.Pool = D3DPOOL_SYSTEMMEM;
    desc.MultiSampleType = D3DMULTISAMPLE_NONE;
    desc.MultiSampleQuality = 0;
    desc.Width = width;
    desc.Height = height;
    return surface;
}

STDMETHODIMP CMemorySurface::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    // One pointer serves all three interfaces because they form a single line of inheritance. The
    // caller owns the reference added here.
    if (iid == IID_IUnknown || iid == __uuidof(IDirect3DResource9) ||
        iid == __uuidof(IDirect3DSurface9)) {
        *object = static_cast<IDirect3DSurface9*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CMemorySurface::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

STDMETHODIMP_(ULONG) CMemorySurface::Release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) {
        delete this;
    }
    return static_cast<ULONG>(refs);
}

STDMETHODIMP CMemorySurface::GetDevice(IDirect3DDevice9** device)
{
    if (device != nullptr) {
        *device = nullptr;
    }
    // There is no device behind this memory, so the call fails, with the caller's pointer cleared.
    return D3DERR_INVALIDCALL;
}

STDMETHODIMP CMemorySurface::SetPrivateData(REFGUID, const void*, DWORD, DWORD)
{
    return D3DERR_INVALIDCALL;
}

STDMETHODIMP CMemorySurface::GetPrivateData(REFGUID, void*, DWORD*) { return D3DERR_NOTFOUND; }

STDMETHODIMP CMemorySurface::FreePrivateData(REFGUID) { return D3DERR_NOTFOUND; }

STDMETHODIMP_(DWORD) CMemorySurface::SetPriority(DWORD) { return 0; }

STDMETHODIMP_(DWORD) CMemorySurface::GetPriority() { return 0; }

STDMETHODIMP_(void) CMemorySurface::PreLoad() {}

STDMETHODIMP_(D3DRESOURCETYPE) CMemorySurface::GetType() { return D3DRTYPE_SURFACE; }

STDMETHODIMP CMemorySurface::GetContainer(REFIID, void** container)
{
    if (container != nullptr) {
        *container = nullptr;
    }
    return E_NOINTERFACE;
}

STDMETHODIMP CMemorySurface::GetDesc(D3DSURFACE_DESC* desc)
{
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = m_desc;
    return D3D_OK;
}

// Keeps no lock state and ignores the flags: the pointer leads straight into the surface's own
// memory, and a second lock gets the same bytes.
STDMETHODIMP CMemorySurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD)
{
    if (locked == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    size_t offset = 0;
    if (rect != nullptr) {
        // Right and bottom are exclusive, so they may equal the width and height. Empty and
        // reversed rectangles are refused.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
            rect->top >= rect->bottom || static_cast<UINT>(rect->right) > m_desc.Width ||
            static_cast<UINT>(rect->bottom) > m_desc.Height) {
            return D3DERR_INVALIDCALL;
        }
        // For a 32-bit surface 640 wide the pitch is 2560, so a rectangle starting at 10,2 begins
        // at 5120 + 40 = 5160. For YV12 the offset lies in the luma plane.
        offset = static_cast<size_t>(rect->top) * m_pitch +
                 static_cast<size_t>(rect->left) * BytesOf(m_desc.Format);
    }
    locked->Pitch = m_pitch;
    locked->pBits = m_bits.data() + offset;
    return D3D_OK;
}

// Nothing has to be copied back, as the caller wrote into the surface itself.
STDMETHODIMP CMemorySurface::UnlockRect() { return D3D_OK; }

STDMETHODIMP CMemorySurface::GetDC(HDC* dc)
{
    if (dc != nullptr) {
        *dc = nullptr;
    }
    return D3DERR_INVALIDCALL;
}

STDMETHODIMP CMemorySurface::ReleaseDC(HDC) { return D3DERR_INVALIDCALL; }
