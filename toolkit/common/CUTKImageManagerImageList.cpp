// A system image list presented as command icons.
#include "toolkit/common/CUTKImageManagerImageList.h"

#include "toolkit/common/CUTKImageManagerIcon.h"

#include <commctrl.h>

// Presents an image list as command icons, an id's distance from the base being its image index.
// GetIcon makes a wrapper of the list's icon size when the map has none and takes the id as given;
// Lookup is the range test. The map holds one reference to each wrapper, which RemoveIcons drops.
CUTKImageManagerImageList::CUTKImageManagerImageList(HIMAGELIST imageList, UINT baseId,
                                                     BOOL owned)
    : m_hImageList(imageList), m_bDestroyImageList(owned), m_nBaseCommand(baseId)
{
}

CUTKImageManagerImageList::~CUTKImageManagerImageList()
{
    if (m_bDestroyImageList && m_hImageList != nullptr) {
        ::ImageList_Destroy(m_hImageList);
    }
    RemoveIcons();
}

BOOL CUTKImageManagerImageList::Lookup(UINT id) const
{
    const int count = m_hImageList != nullptr ? ::ImageList_GetImageCount(m_hImageList) : 0;
    // Comparing with the base first keeps the unsigned subtraction from wrapping. With base 100
    // and 3 images, 100 to 102 pass; without a list none does.
    return id >= m_nBaseCommand && id - m_nBaseCommand < static_cast<UINT>(count) ? TRUE : FALSE;
}

CUTKImageManagerIcon* CUTKImageManagerImageList::GetIcon(UINT id)
{
    CUTKImageManagerIcon* icon = nullptr;
    if (!m_mapIcons.Lookup(id, icon)) {
        const CSize size = GetIconSize();
        icon = new CUTKImageManagerIcon(id, size.cx, size.cy, this);
        m_mapIcons.SetAt(id, icon);
    }
    return icon;
}

CSize CUTKImageManagerImageList::GetIconSize() const
{
    int cx = 0;
    int cy = 0;
    if (m_hImageList != nullptr) {
        ::ImageList_GetIconSize(m_hImageList, &cx, &cy);
    }
    return CSize(cx, cy);
}

void CUTKImageManagerImageList::RemoveIcons()
{
    POSITION pos = m_mapIcons.GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        CUTKImageManagerIcon* icon = nullptr;
        m_mapIcons.GetNextAssoc(pos, key, icon);
        icon->InternalRelease();  // the map's reference
    }
    m_mapIcons.RemoveAll();
}
