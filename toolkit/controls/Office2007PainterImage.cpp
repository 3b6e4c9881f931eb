// Office2007PainterImage: the painters' lookups in the process-wide Office 2007 image set.
// Called directly rather than through the theme, which answers from the same set.
#include "toolkit/controls/Office2007PainterImage.h"

#include "toolkit/common/CUTKOffice2007Images.h"

// Looks an image up by name in the process-wide set at construction and keeps the bare pointer,
// which the set owns. The size, source and draw methods forward to it and test it first, so a
// missing image needs no check by the caller. The style colour lookup is static and asks the set
// directly, with no image involved.
Office2007PainterImage::Office2007PainterImage(LPCWSTR name)
    : m_image(GetOffice2007Images()->LoadFile(name))
{
}

CSize Office2007PainterImage::GetExtent() const
{
    return m_image != nullptr ? m_image->GetExtent() : CSize(0, 0);
}

CRect Office2007PainterImage::GetSource(int state, int count) const
{
    return m_image != nullptr ? m_image->GetSource(state, count) : CRect(0, 0, 0, 0);
}

void Office2007PainterImage::DrawTransparent(CDC* dc, const CRect& dst, const CRect& src,
                                             const CRect& margins) const
{
    if (m_image != nullptr && dc != nullptr)
        m_image->DrawImageTransparent(dc, dst, src, margins, kKeyColor);
}

void Office2007PainterImage::DrawPart(CDC* dc, const CRect& dst, const CRect& src,
                                      const CRect& margins) const
{
    if (m_image != nullptr && dc != nullptr)
        m_image->DrawImagePart(dc, dst, src, margins);
}

COLORREF Office2007PainterImage::StyleColor(LPCWSTR section, LPCWSTR key)
{
    // As a COLORREF the fallback is 0xFFFFFFFF, which no RGB() value equals, so callers can tell a
    // missing key from black.
    return GetOffice2007Images()->GetImageColor(section, key, static_cast<COLORREF>(-1));
}
