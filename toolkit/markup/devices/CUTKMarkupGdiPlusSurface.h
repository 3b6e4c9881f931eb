// CUTKMarkupGdiPlusSurface: where the GDI+ markup device draws one shape, and the GDI+ brushes,
// pens and paths it draws with. On the render's memory bitmap (CUTKMarkupGdiPlusScratch): the
// visible part of the shape's reach is cleared there, the shape drawn into it and that part
// blended onto the device when the surface ends. Otherwise a graphics object is made on the
// device for the shape. Empty when GDI+ cannot draw: the shape then goes to GDI. Either way
// smoothing and pixel offset start as high quality and half.
#pragma once

#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusShapeCache.h"
#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class CUTKMarkupGdiPlusScratch;

// The entry points every brush and pen may need.
#define MARKUP_GDIP_BRUSH_ENTRIES                                                                  \
    CUTKMarkupGdiPlusLoader::entryCreateSolidFill, CUTKMarkupGdiPlusLoader::entryCreateLineBrush,  \
        CUTKMarkupGdiPlusLoader::entrySetLinePresetBlend,                                          \
        CUTKMarkupGdiPlusLoader::entryDeleteBrush
#define MARKUP_GDIP_PEN_ENTRIES                                                                    \
    MARKUP_GDIP_BRUSH_ENTRIES, CUTKMarkupGdiPlusLoader::entryCreatePen1,                           \
        CUTKMarkupGdiPlusLoader::entryCreatePen2, CUTKMarkupGdiPlusLoader::entryDeletePen

class CUTKMarkupGdiPlusSurface {
public:
    using Loader = CUTKMarkupGdiPlusLoader;

    // For a shape whose pixels fall within reach (logical units of the target); scratch is the
    // render's memory bitmap, or null where the device needs a graphics object of its own.
    CUTKMarkupGdiPlusSurface(HDC target, HDC attributeDC, CUTKMarkupGdiPlusScratch* scratch,
                             const MarkupRect& reach, std::initializer_list<Loader::Entry> entries);
    ~CUTKMarkupGdiPlusSurface();
    CUTKMarkupGdiPlusSurface(const CUTKMarkupGdiPlusSurface&) = delete;
    CUTKMarkupGdiPlusSurface& operator=(const CUTKMarkupGdiPlusSurface&) = delete;

    explicit operator bool() const noexcept { return m_pGraphics != nullptr; }
    // Whether any of the reach lies in the visible part: a shape wholly outside is not drawn.
    bool IsVisible() const noexcept { return m_visible; }
    // On the memory bitmap, a shape the device draws whole (not cut to the visible part first)
    // is looked up by its key, what it is drawn from, and the visible part of its reach: when
    // its pixels are kept, they are blended as drawn and true says the shape is done;
    // otherwise what is drawn now is kept under the key when the surface ends.
    bool Replay(CUTKMarkupGdiPlusShapeCache::Key key);
    // The graphics object for one drawing call of the shape.
    gdip::Graphics* Get() noexcept
    {
        m_drawnSinceCommit = true;
        return m_pGraphics;
    }
    // Ends one drawing call of the shape: on the memory bitmap, what it drew is blended onto
    // the device and the part cleared again, so that a stroke over a fill is blended over it
    // on the device as GDI+ does there (blended in the bitmap first, it rounds otherwise). The
    // end of the surface blends only what was drawn after it: a cleared part changes nothing.
    void Commit();

    void SetSmoothing(int mode)
    {
        Loader::Get<gdip::SetSmoothingModeFn>(Loader::entrySetSmoothingMode)(m_pGraphics, mode);
    }
    // Half moves every coordinate up and left by half a pixel, which is what the half-pixel
    // offset mode means; given as a translation, since Wine's GDI+ ignores the mode for strokes
    // (a 1-pixel outline on half coordinates came out a pixel right of and below its place)
    // and, for fills, takes a gradient's colour for a pixel at its corner, not its middle.
    // Either way a pixel's colour is taken where the translation puts its corner (brushes are
    // laid out for that, MakeBrush).
    void SetPixelOffset(int mode)
    {
        Loader::Get<gdip::SetPixelOffsetModeFn>(Loader::entrySetPixelOffsetMode)(
            m_pGraphics, gdip::kPixelOffsetDefault);
        Translate(mode == gdip::kPixelOffsetHalf ? 0.5f : 0.0f);
    }
    // Odd widths fall on whole pixels without the half-pixel offset.
    void SetStrokeOffsetForWidth(int width)
    {
        SetPixelOffset(width % 2 == 0 ? gdip::kPixelOffsetHalf : gdip::kPixelOffsetDefault);
    }

    // Whether the memory bitmap can stand for the device: its logical units are its pixels,
    // moved only, and it measures on itself; a raster display or memory.
    static bool CanUseScratch(HDC dc, HDC attributeDC);

    struct BrushDeleter {
        void operator()(gdip::Brush* brush) const
        {
            Loader::Get<gdip::DeleteBrushFn>(Loader::entryDeleteBrush)(brush);
        }
    };
    struct PenDeleter {
        void operator()(gdip::Pen* pen) const
        {
            Loader::Get<gdip::DeletePenFn>(Loader::entryDeletePen)(pen);
        }
    };
    struct PathDeleter {
        void operator()(gdip::Path* path) const
        {
            Loader::Get<gdip::DeletePathFn>(Loader::entryDeletePath)(path);
        }
    };
    using BrushPtr = std::unique_ptr<gdip::Brush, BrushDeleter>;
    using PenPtr = std::unique_ptr<gdip::Pen, PenDeleter>;
    using PathPtr = std::unique_ptr<gdip::Path, PathDeleter>;

    // What a GDI+ brush is made with, worked out from the markup brush over the bounds: a
    // solid colour, or a gradient's line, its first and last colour and its preset blend.
    struct BrushSpec {
        enum Kind { none, solid, linear } kind = none;
        gdip::PointF from{0, 0};
        gdip::PointF to{0, 0};
        std::vector<gdip::ARGB> colours;
        std::vector<gdip::REAL> positions;
    };
    // shift: how far a gradient's line is moved along both axes; reach: how far past the
    // bounds the brush is drawn (a pen's half width). A line brush only tiles past the ends of
    // its line, so the line reaches as far as the brush is drawn and holds the end colours
    // past the gradient's ends, as the GDI device and a browser do.
    static BrushSpec DescribeBrush(CUTKMarkupBrush* brush, const MarkupRect& bounds,
                                   gdip::REAL shift = 0, gdip::REAL reach = 0);
    static BrushPtr MakeBrush(const BrushSpec& spec);
    // A GDI+ brush for the markup brush over the bounds; none for other brushes and gradients
    // without stops. A gradient gives each pixel the colour at its middle, as the GDI device
    // does, under the pixel offset set now.
    BrushPtr MakeBrush(CUTKMarkupBrush* brush, const MarkupRect& bounds) const;
    // A pen of the stroke's colour, or of its brush over the bounds (as MakeBrush).
    PenPtr MakePen(int width, CUTKMarkupBrush* stroke, const MarkupRect& bounds) const;
    // The figures as a GDI+ path filled by the alternate rule.
    static PathPtr MakePath(const MarkupPathFigures& path);
    // Adds to the key what the brush made over the bounds is made with (and so what a pen of
    // it is made with, beside the width).
    static void AddBrushToKey(CUTKMarkupBrush* brush, const MarkupRect& bounds,
                              CUTKMarkupGdiPlusShapeCache::Key* key);

private:
    void Translate(gdip::REAL half)
    {
        m_half = half;
        Loader::Get<gdip::ResetWorldTransformFn>(Loader::entryResetWorldTransform)(m_pGraphics);
        Loader::Get<gdip::TranslateWorldTransformFn>(Loader::entryTranslateWorldTransform)(
            m_pGraphics, m_originX - half, m_originY - half, gdip::kMatrixOrderPrepend);
    }
    void Start()
    {
        SetSmoothing(gdip::kSmoothingHighQuality);
        SetPixelOffset(gdip::kPixelOffsetHalf);
    }

    HDC m_hTarget;
    gdip::Graphics* m_pGraphics = nullptr;
    bool m_ownsGraphics = false;
    CUTKMarkupGdiPlusScratch* m_pScratch = nullptr;
    // Blends what was drawn since the last blend (only the part that holds drawn pixels), and
    // keeps it as one blend of the shape being recorded.
    void BlendDrawn();

    MarkupRect m_area;
    bool m_visible = false;
    bool m_uncut = false;
    bool m_drawnSinceCommit = false;
    // The key the shape's pixels are kept under when the surface ends, and those pixels.
    std::optional<CUTKMarkupGdiPlusShapeCache::Key> m_recordKey;
    CUTKMarkupGdiPlusShapeCache::Drawing m_recorded;
    gdip::REAL m_originX = 0;
    gdip::REAL m_originY = 0;
    // The translation of the pixel offset set now: a pixel's colour is taken that far past
    // its corner.
    gdip::REAL m_half = 0;
    // How far a gradient's line moves so that a pixel's colour is the one at its middle.
    gdip::REAL GradientShift() const noexcept { return m_half - 0.5f; }
};
