// The icons of one command keyed by width.
#include "toolkit/common/CUTKImageManagerIconSet.h"

#include "toolkit/common/CUTKImageManager.h"

#include <cstdlib>

// Keeps the icons of a command in a map from width to icon, the map owning one reference to each.
// The image setters go through CreateIcon, so an unknown width gets its icon first, while GetIcon
// only searches. SetAt and RemoveAll clear an icon's images before releasing it, so whoever still
// holds that icon keeps an empty one.
IMPLEMENT_DYNAMIC(CUTKImageManagerIconSet, CCmdTarget)

CUTKImageManagerIconSet::CUTKImageManagerIconSet(UINT id, CUTKImageManager* manager)
    : m_nID(id), m_pImageManager(manager)
{
}

CUTKImageManagerIconSet::~CUTKImageManagerIconSet()
{
    RemoveAll();
}

CUTKImageManagerIcon* CUTKImageManagerIconSet::GetIcon(int width, BOOL scaled)
{
    if (m_mapIcons.GetCount() == 0) {
        return nullptr;
    }
    CUTKImageManagerIcon* found = nullptr;
    // 0 and 1 are selectors rather than widths, so they skip both the exact lookup and the scaled
    // test.
    if (width != 0 && width != 1) {
        if (m_mapIcons.Lookup(static_cast<UINT>(width), found)) {
            return found;
        }
        if (!scaled) {
            return nullptr;
        }
    }
    int best = 0;
    POSITION pos = m_mapIcons.GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        CUTKImageManagerIcon* icon = nullptr;
        m_mapIcons.GetNextAssoc(pos, key, icon);
        const int w = static_cast<int>(key);
        bool better = false;
        // The first icon met is taken unconditionally, so the initial best of 0 is never compared.
        if (found == nullptr) {
            better = true;
        } else if (width == 0) {
            better = w < best;
        } else if (width == 1) {
            better = w > best;
        } else {
            // With icons of 16 and 32, a request for 20 picks 16 (4 against 12). For 24 both are 8
            // away, and the strict comparison keeps the one met first in map order.
            better = std::abs(w - width) < std::abs(best - width);
        }
        if (better) {
            found = icon;
            best = w;
        }
    }
    return found;
}

CUTKImageManagerIcon* CUTKImageManagerIconSet::CreateIcon(int width)
{
    CUTKImageManagerIcon* icon = nullptr;
    if (!m_mapIcons.Lookup(static_cast<UINT>(width), icon)) {
        // The height of 15 is a starting value until a normal image brings its own size. The new
        // icon's initial reference becomes the map's.
        icon = new CUTKImageManagerIcon(m_nID, width, 15, this);
        m_mapIcons.SetAt(static_cast<UINT>(width), icon);
    }
    return icon;
}

void CUTKImageManagerIconSet::SetAt(int width, CUTKImageManagerIcon* icon)
{
    CUTKImageManagerIcon* old = nullptr;
    // Putting in the icon already held must not clear it, hence the comparison.
    if (m_mapIcons.Lookup(static_cast<UINT>(width), old) && old != icon) {
        old->Clear();
        old->InternalRelease();  // the map's reference
    }
    m_mapIcons.SetAt(static_cast<UINT>(width), icon);
}

void CUTKImageManagerIconSet::SetIcon(const IconImageHandle& image, int width)
{
    CreateIcon(width)->SetNormalIcon(image);
}

void CUTKImageManagerIconSet::SetDisabledIcon(const IconImageHandle& image, int width)
{
    CreateIcon(width)->SetDisabledIcon(image);
}

void CUTKImageManagerIconSet::SetHotIcon(const IconImageHandle& image, int width)
{
    CreateIcon(width)->SetHotIcon(image);
}

void CUTKImageManagerIconSet::SetCheckedIcon(const IconImageHandle& image, int width)
{
    CreateIcon(width)->SetCheckedIcon(image);
}

void CUTKImageManagerIconSet::SetPressedIcon(const IconImageHandle& image, int width)
{
    CreateIcon(width)->SetPressedIcon(image);
}

void CUTKImageManagerIconSet::RemoveAll()
{
    POSITION pos = m_mapIcons.GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        CUTKImageManagerIcon* icon = nullptr;
        m_mapIcons.GetNextAssoc(pos, key, icon);
        icon->Clear();
        // The icon may outlive the set through another holder, so its pointer back is cut before
        // the release.
        icon->m_pIconSet = nullptr;
        icon->InternalRelease();  // the map's reference
    }
    m_mapIcons.RemoveAll();
}

void CUTKImageManagerIconSet::RefreshAll()
{
    POSITION pos = m_mapIcons.GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        CUTKImageManagerIcon* icon = nullptr;
        m_mapIcons.GetNextAssoc(pos, key, icon);
        icon->Refresh();
    }
}
