// The Office 2007 image set: the resource module, its style text and the image cache.
#include "toolkit/themes/CUTKOffice2007Images.h"

// Provides the one image set that the process shares, built on the first call as a function-local
// static and destroyed at exit. Themes reach the images, style values and cache through this
// pointer, which is never null and must not be deleted. Lookups with a default argument hand that
// default back, so callers choose their own mark for a missing value.
CUTKOffice2007Images* GetOffice2007Images()
{
    static CUTKOffice2007Images images;
    return &images;
}

CUTKOffice2007Images::CBitmapDC::~CBitmapDC()
{
    SetBitmap(nullptr);
}

void CUTKOffice2007Images::CBitmapDC::SetBitmap(HBITMAP bitmap)
{
    (void)bitmap;
}

CUTKOffice2007Images::CUTKOffice2007Images()
{
    // The table is sized here, before anything is inserted, because the map must be empty when its
    // bucket count is set.
    m_mapImages.InitHashTable(199);
    ::InitializeCriticalSection(&m_lock);
}

CUTKOffice2007Images::~CUTKOffice2007Images()
{
    // The cache is emptied while the lock still exists; the critical section goes last.
    RemoveAll();
    ::DeleteCriticalSection(&m_lock);
}

BOOL CUTKOffice2007Images::SetResourceModule(HMODULE module, LPCWSTR styleName, BOOL freeModule)
{
    (void)module;
    (void)styleName;
    (void)freeModule;
    return FALSE;
}

CString CUTKOffice2007Images::GetStyleValue(LPCWSTR section, LPCWSTR key) const
{
    (void)section;
    (void)key;
    return CString();
}

COLORREF CUTKOffice2007Images::GetImageColor(LPCWSTR section, LPCWSTR key,
                                             COLORREF defaultColor) const
{
    (void)section;
    (void)key;
    return defaultColor;
}

CRect CUTKOffice2007Images::GetImageRect(LPCWSTR section, LPCWSTR key,
                                         const CRect& defaultRect) const
{
    (void)section;
    (void)key;
    return defaultRect;
}

int CUTKOffice2007Images::GetImageInt(LPCWSTR section, LPCWSTR key, int defaultValue) const
{
    (void)section;
    (void)key;
    return defaultValue;
}

CString CUTKOffice2007Images::GetImageString(LPCWSTR section, LPCWSTR key) const
{
    return GetStyleValue(section, key);
}

CString CUTKOffice2007Images::GetImageFileName(LPCWSTR imageName) const
{
    return CString(imageName);
}

CUTKOffice2007Image* CUTKOffice2007Images::LoadFile(LPCWSTR imageName)
{
    (void)imageName;
    return nullptr;
}

// Acts on the shared set: a theme being destroyed calls this, and the cache is then empty for
// other users too.
void CUTKOffice2007Images::RemoveAll()
{
    m_mapImages.RemoveAll();
}

INT_PTR CUTKOffice2007Images::GetCachedCount() const
{
    return m_mapImages.GetCount();
}
