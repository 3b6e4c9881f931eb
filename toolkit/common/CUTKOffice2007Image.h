// One skin image of the Office 2007 image set: a bitmap kept as 32-bit bottom-up pixels that
// draws any rectangle of itself into any destination with fixed borders (sizing margins, a
// nine-grid stretch), alpha-blended or opaque, with a key colour, mirrored on right-to-left
// device contexts. Images of k states stack them vertically, each height / k rows high.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <cstdint>
#include <vector>

class CUTKOffice2007Images;

class CUTKOffice2007Image : public CCmdTarget {
public:
    // DrawImageFlags: draw a non-alpha image through an alpha layer in which the key colour
    // becomes fully transparent and every other pixel opaque.
    static constexpr DWORD kDrawAlphaKey = 1;

    explicit CUTKOffice2007Image(CUTKOffice2007Images* owner);
    ~CUTKOffice2007Image() override;
    CUTKOffice2007Image(const CUTKOffice2007Image&) = delete;
    CUTKOffice2007Image& operator=(const CUTKOffice2007Image&) = delete;

    // A "PNG" resource (with alpha), a 32-bit bitmap (alpha) or any other bitmap resource.
    BOOL LoadFromResource(HMODULE module, LPCWSTR resourceName);
    // Takes over the bitmap: copies its pixels and deletes it, whatever the outcome.
    void SetBitmap(HBITMAP bitmap, BOOL alpha);

    // The rectangle of state `state` of `count`; empty for an image without pixels or a
    // count that is not positive.
    CRect GetSource(int state = 0, int count = 1);
    int GetWidth() const noexcept { return m_nWidth; }
    int GetHeight() const noexcept { return m_nHeight; }
    CSize GetExtent() const noexcept { return CSize(m_nWidth, m_nHeight); }
    BOOL IsAlphaImage() const noexcept { return m_bAlpha; }
    BOOL HasPixels() const noexcept { return !m_pixels.empty(); }
    // The colour of the pixel in column x of row y (counted from the top), as it shows where
    // it is opaque; CLR_NONE outside the image and where the pixel is wholly transparent.
    COLORREF GetPixelColor(int x, int y) const noexcept;

    // Painters set it on images whose picture reads by direction (never cleared): an alpha
    // image so marked is drawn with its pixels mirrored into right-to-left contexts.
    void PreserveOrientation() noexcept { m_bMirrorInRTL = TRUE; }
    BOOL IsMirrorInRTL() const noexcept { return m_bMirrorInRTL; }

    void DrawImage(CDC* dc, const CRect& dest, const CRect& src);
    // The core draw; margins' left, top, right and bottom are the fixed border widths.
    void DrawImagePart(CDC* dc, const CRect& dest, const CRect& src, const CRect& margins);
    // transparent: the key colour, or -1 for none.
    void DrawImageTransparent(CDC* dc, const CRect& dest, const CRect& src, const CRect& margins,
                              COLORREF transparent);
    void DrawImageFlags(CDC* dc, const CRect& dest, const CRect& src, const CRect& margins,
                        COLORREF transparent, DWORD flags);

    // The name the set caches it under (for the draw observer).
    const CString& GetName() const noexcept { return m_strName; }
    void SetName(LPCWSTR name) { m_strName = name; }

private:
    BOOL LoadBits(HBITMAP bitmap);
    void MirrorBits();
    // The draws without telling the observer (the public ones tell it once).
    void DrawCore(CDC* dc, const CRect& dest, CRect src, CRect margins);
    void DrawKeyed(CDC* dc, const CRect& dest, const CRect& src, const CRect& margins,
                   COLORREF transparent);
    void DrawAlphaKeyed(CDC* dc, const CRect& dest, const CRect& src, const CRect& margins,
                        COLORREF transparent);
    void NotifyDrawn(const CRect& src, const CRect& margins) const;
    // One piece of the nine-grid from the staging context; pieces of no size are skipped.
    void DrawPart(CDC* dc, HDC staging, const CRect& dest, const CRect& src) const;
    // Whether there is anything to draw of src with these margins.
    BOOL CanDraw(const CRect& src, const CRect& margins) const noexcept;

    // width x height, rows bottom-up, blue green red alpha; premultiplied in alpha images
    std::vector<uint32_t> m_pixels;
    BOOL m_bAlpha = FALSE;
    BOOL m_bMirrorInRTL = FALSE;
    BOOL m_bMirrored = FALSE;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CUTKOffice2007Images* m_pImages = nullptr;
    CString m_strName;
};
