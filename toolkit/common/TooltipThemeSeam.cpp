// The Office 2007 image set as the tooltips see it: the "Window" colours of its style and its
// tooltip frame image.
#include "toolkit/common/TooltipThemeSeam.h"

#include "toolkit/common/CUTKOffice2007Images.h"

namespace TooltipThemeSeam {

COLORREF GetWindowColor(LPCWSTR key, COLORREF fallback)
{
    return GetOffice2007Images()->GetImageColor(L"Window", key, fallback);
}

BOOL DrawTooltipFrame(CDC* dc, const RECT& rect)
{
    CUTKOffice2007Image* image = GetOffice2007Images()->LoadFile(L"TOOLTIPFRAME");
    if (image == nullptr || dc == nullptr) {
        return FALSE;
    }
    image->DrawImageTransparent(dc, CRect(rect), image->GetSource(0, 1), CRect(3, 3, 3, 3),
                                RGB(255, 0, 255));
    return TRUE;
}

}  // namespace TooltipThemeSeam
