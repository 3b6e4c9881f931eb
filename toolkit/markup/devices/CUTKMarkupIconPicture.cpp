// An icon of an image manager as a markup picture.
#include "toolkit/markup/devices/CUTKMarkupIconPicture.h"

#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"

// Keeps an image manager and one of its icons referenced together for the picture's lifetime,
// takes the picture's size from the icon, and draws it scaled at the origin of the lent device
// context.
CUTKMarkupIconPicture::CUTKMarkupIconPicture(CUTKRef<CUTKImageManager> manager,
                                             CUTKRef<CUTKImageManagerIcon> icon)
    : m_pImageManager(std::move(manager)), m_pIcon(std::move(icon))
{
}

MarkupSize CUTKMarkupIconPicture::GetSize() const
{
    return MarkupSize{m_pIcon->GetWidth(), m_pIcon->GetHeight()};
}

void CUTKMarkupIconPicture::Draw(CUTKMarkupDrawingContext* dc, const MarkupSize& size)
{
    HDC handle = static_cast<HDC>(dc->GetDC());
    if (handle != nullptr) {
        CDC device;
        device.Attach(handle);
        m_pIcon->DrawScaled(&device, CPoint(0, 0), CSize(size.cx, size.cy));
        // Detached before the CDC goes out of scope, because its destructor would delete the
        // borrowed handle.
        device.Detach();
    }
    dc->ReleaseDC(handle);
}
