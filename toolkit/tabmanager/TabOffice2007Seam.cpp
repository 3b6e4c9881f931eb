// Tab strips' view of the Office 2007 image set: loaded while it has a style text.
#include "toolkit/tabmanager/TabOffice2007Seam.h"

#include "toolkit/common/CUTKOffice2007Images.h"

BOOL TabOffice2007IsLoaded()
{
    return GetOffice2007Images()->IsValid();
}

BOOL TabOffice2007GetColor(LPCWSTR section, LPCWSTR key, COLORREF& color)
{
    // A style colour is at most 0x00FFFFFF, so -1 can only mean the key is missing.
    const COLORREF found =
        GetOffice2007Images()->GetImageColor(section, key, static_cast<COLORREF>(-1));
    if (found == static_cast<COLORREF>(-1)) {
        return FALSE;
    }
    color = found;
    return TRUE;
}

BOOL TabOffice2007DrawImage(CDC* dc, LPCWSTR image, const RECT& rect, int state, int stateCount,
                            const RECT& sizingMargins, COLORREF transparent)
{
    CUTKOffice2007Image* loaded = GetOffice2007Images()->LoadFile(image);
    if (loaded == nullptr || dc == nullptr) {
        return FALSE;
    }
    loaded->DrawImageTransparent(dc, CRect(rect), loaded->GetSource(state, stateCount),
                                 CRect(sizingMargins), transparent);
    return TRUE;
}
