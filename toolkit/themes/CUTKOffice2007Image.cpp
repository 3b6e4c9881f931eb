// One image of the Office 2007 image set: loading its pixels and the nine-grid draw.
#include "toolkit/themes/CUTKOffice2007Image.h"

#include "toolkit/themes/CUTKOffice2007Images.h"

// Forwards the simpler drawing calls of one image to the fuller ones. DrawImageFlags passes
// everything but its flags to DrawImageTransparent, which passes everything but the colour to
// DrawImagePart, and DrawImage arrives there directly with empty margins. A change in
// DrawImagePart therefore reaches all four.
CUTKOffice2007Image::CUTKOffice2007Image(CUTKOffice2007Images* owner) : m_pImages(owner) {}

CUTKOffice2007Image::~CUTKOffice2007Image() = default;

BOOL CUTKOffice2007Image::LoadFromResource(HMODULE module, LPCWSTR resourceName)
{
    (void)module;
    (void)resourceName;
    return FALSE;
}

// Takes the handle over: a bitmap passed in is deleted before the return, so the caller must
// neither use nor delete it afterwards. Null is accepted.
void CUTKOffice2007Image::SetBitmap(HBITMAP bitmap, BOOL alpha)
{
    (void)alpha;
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
}

// Callers test the result with IsRectEmpty and skip the drawing when it is empty.
CRect CUTKOffice2007Image::GetSource(int state, int count)
{
    (void)state;
    (void)count;
    return CRect();
}

void CUTKOffice2007Image::DrawImage(CDC* dc, const CRect& dest, const CRect& src)
{
    DrawImagePart(dc, dest, src, CRect());
}

void CUTKOffice2007Image::DrawImagePart(CDC* dc, const CRect& dest, const CRect& src,
                                        const CRect& margins)
{
    (void)dc;
    (void)dest;
    (void)src;
    (void)margins;
}

void CUTKOffice2007Image::DrawImageTransparent(CDC* dc, const CRect& dest, const CRect& src,
                                               const CRect& margins, COLORREF transparent)
{
    (void)transparent;
    DrawImagePart(dc, dest, src, margins);
}

void CUTKOffice2007Image::DrawImageFlags(CDC* dc, const CRect& dest, const CRect& src,
                                         const CRect& margins, COLORREF transparent, DWORD flags)
{
    (void)flags;
    DrawImageTransparent(dc, dest, src, margins, transparent);
}

BOOL CUTKOffice2007Image::LoadBits(HBITMAP bitmap)
{
    (void)bitmap;
    return FALSE;
}

void CUTKOffice2007Image::MirrorBits() {}

void CUTKOffice2007Image::DrawPart(CDC* dc, HDC staging, const CRect& dest,
                                   const CRect& src) const
{
    (void)dc;
    (void)staging;
    (void)dest;
    (void)src;
}

// The top and bottom margins must fit into the source: margins of 3 and 4 need at least 7 rows.
BOOL CUTKOffice2007Image::CanDraw(const CRect& src, const CRect& margins) const noexcept
{
    return HasPixels() && src.Height() >= margins.top + margins.bottom;
}
