// CUTKMarkupGdiPlusScratch: the memory bitmap (32 bits, alpha premultiplied) that the GDI+
// device draws a render's shapes into, with one GDI+ graphics object over it for the whole
// render. Each shape is drawn into a cleared corner of it and blended onto the device, which is
// what GDI+ does itself on a device, minus a bitmap and a memory DC made for every shape (most
// of its cost under Wine).
#pragma once

#include <windows.h>

#include <cstdint>

#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"

class CUTKMarkupGdiPlusScratch {
public:
    CUTKMarkupGdiPlusScratch() = default;
    CUTKMarkupGdiPlusScratch(const CUTKMarkupGdiPlusScratch&) = delete;
    CUTKMarkupGdiPlusScratch& operator=(const CUTKMarkupGdiPlusScratch&) = delete;
    ~CUTKMarkupGdiPlusScratch();

    // The entry points the scratch needs beside those of the shapes.
    static bool Bind();

    // Makes the bitmap hold at least width x height pixels (made again, larger, when it does
    // not) and clears that corner to transparent. False when it cannot be made.
    bool Prepare(int width, int height);

    gdip::Graphics* GetGraphics() const noexcept { return m_pGraphics; }
    HDC GetDC() const noexcept { return m_hDC; }

    // Blends the corner of width x height onto the device at (x, y), in its logical units.
    void BlendOnto(HDC target, int x, int y, int width, int height) const;

private:
    void Free();

    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    std::uint32_t* m_pBits = nullptr;
    int m_width = 0;
    int m_height = 0;
    gdip::Image* m_pImage = nullptr;
    gdip::Graphics* m_pGraphics = nullptr;
};
