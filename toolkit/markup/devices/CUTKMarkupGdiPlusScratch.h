// CUTKMarkupGdiPlusScratch: the memory bitmap (32 bits, alpha premultiplied) that the GDI+
// device draws a render's shapes into, with one GDI+ graphics object over it for the whole
// render. Each shape is drawn into a cleared corner of it and blended onto the device, which is
// what GDI+ does itself on a device, minus a bitmap and a memory DC made for every shape (most
// of its cost under Wine). One bitmap is kept from render to render: making it again for each
// render, and again larger as its shapes grow, cost about as much as a third of the shapes.
#pragma once

#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusShapeCache.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

class CUTKMarkupGdiPlusScratch {
public:
    CUTKMarkupGdiPlusScratch() = default;
    CUTKMarkupGdiPlusScratch(const CUTKMarkupGdiPlusScratch&) = delete;
    CUTKMarkupGdiPlusScratch& operator=(const CUTKMarkupGdiPlusScratch&) = delete;
    ~CUTKMarkupGdiPlusScratch();

    // The entry points the scratch needs beside those of the shapes.
    static bool Bind();

    // The bitmap for a render: the one kept from an earlier render, unless another render
    // holds it now; a new one otherwise.
    static std::unique_ptr<CUTKMarkupGdiPlusScratch> Take();
    // The render is done with its bitmap: it is kept for the next render while GDI+ runs the
    // start its objects were made in and while it is no larger than kKeptPixels; freed
    // otherwise.
    static void Keep(std::unique_ptr<CUTKMarkupGdiPlusScratch> scratch);
    // Frees the kept bitmap (GDI+ is about to shut down).
    static void FreeKept();
    // The largest bitmap kept between renders (1 MB): a render of larger shapes frees its own.
    static constexpr long long kKeptPixels = 512 * 512;

    // Makes the bitmap hold at least width x height pixels (made again, larger, when it does
    // not) and clears that corner to transparent. False when it cannot be made.
    bool Prepare(int width, int height);

    gdip::Graphics* GetGraphics() const noexcept { return m_pGraphics; }
    HDC GetDC() const noexcept { return m_hDC; }

    // The smallest part of the corner of width x height that holds drawn pixels (not wholly
    // transparent ones, whose blend changes nothing); empty when there are none.
    MarkupRect FindDrawn(int width, int height) const;
    // Blends the part of the corner onto the device, the corner's top left at (x, y) in the
    // device's logical units.
    void BlendOnto(HDC target, int x, int y, const MarkupRect& part) const;
    // The pixels of a part of the corner as drawn, row by row; and such pixels put back.
    std::vector<std::uint32_t> Copy(const MarkupRect& part) const;
    void Put(const MarkupRect& part, const std::uint32_t* pixels);

    // What GDI+ drew into this bitmap for shapes drawn lately.
    CUTKMarkupGdiPlusShapeCache& GetShapes() noexcept { return m_shapes; }

private:
    void Free();
    // Whether its GDI+ objects belong to the start of GDI+ that runs now.
    bool IsCurrent() const noexcept;

    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    std::uint32_t* m_pBits = nullptr;
    int m_width = 0;
    int m_height = 0;
    gdip::Image* m_pImage = nullptr;
    gdip::Graphics* m_pGraphics = nullptr;
    // The start of GDI+ its objects were made in.
    unsigned m_startCount = 0;
    CUTKMarkupGdiPlusShapeCache m_shapes;
};
