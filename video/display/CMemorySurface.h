// A Direct3D 9 surface that is only a block of process memory: what the GDI presenter hands the
// VMR-9 to copy its samples into. The renderer only describes, locks and unlocks the surfaces of
// a renderless presenter; a real device surface would make each lock a round trip through the
// device's command thread, which under Wine costs more than the whole picture's drawing.
#pragma once

#include "platform/base/PageAllocator.h"

#include <windows.h>
#include <d3d9.h>

class CMemorySurface final : public IDirect3DSurface9 {
public:
    // The formats it holds: RGB of 16, 24 or 32 bits, packed 4:2:2 YUV and planar YV12.
    static bool Holds(D3DFORMAT format);
    // The bytes of one row of the first plane: the DIB stride for RGB (rows padded to four
    // bytes), so a frame can be drawn from the surface as it is.
    static LONG PitchOf(D3DFORMAT format, UINT width);
    // A new surface with one reference, or null when the format or size is refused or memory
    // runs out.
    static CMemorySurface* Create(D3DFORMAT format, UINT width, UINT height);

    const BYTE* Bits() const { return m_bits.data(); }
    LONG Pitch() const { return m_pitch; }
    const D3DSURFACE_DESC& Desc() const { return m_desc; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDirect3DResource9
    STDMETHODIMP GetDevice(IDirect3DDevice9** device) override;
    STDMETHODIMP SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override;
    STDMETHODIMP GetPrivateData(REFGUID guid, void* data, DWORD* size) override;
    STDMETHODIMP FreePrivateData(REFGUID guid) override;
    STDMETHODIMP_(DWORD) SetPriority(DWORD priority) override;
    STDMETHODIMP_(DWORD) GetPriority() override;
    STDMETHODIMP_(void) PreLoad() override;
    STDMETHODIMP_(D3DRESOURCETYPE) GetType() override;

    // IDirect3DSurface9
    STDMETHODIMP GetContainer(REFIID iid, void** container) override;
    STDMETHODIMP GetDesc(D3DSURFACE_DESC* desc) override;
    STDMETHODIMP LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    STDMETHODIMP UnlockRect() override;
    STDMETHODIMP GetDC(HDC* dc) override;
    STDMETHODIMP ReleaseDC(HDC dc) override;

private:
    CMemorySurface() = default;
    ~CMemorySurface() = default;
    CMemorySurface(const CMemorySurface&) = delete;
    CMemorySurface& operator=(const CMemorySurface&) = delete;

    LONG m_refs = 1;
    D3DSURFACE_DESC m_desc{};
    LONG m_pitch = 0;
    PageBytes m_bits;  // pages of its own, given back with the surface
};
