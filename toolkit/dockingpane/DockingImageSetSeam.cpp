// The docking themes' view of the Office 2007 image set.
#include "toolkit/dockingpane/DockingImageSetSeam.h"

#include "toolkit/common/CUTKOffice2007Images.h"

BOOL IsDockingImageSetLoaded()
{
    return GetOffice2007Images()->IsValid();
}

COLORREF GetDockingImageSetColor(LPCWSTR section, LPCWSTR key)
{
    return GetOffice2007Images()->GetImageColor(section, key, static_cast<COLORREF>(-1));
}
