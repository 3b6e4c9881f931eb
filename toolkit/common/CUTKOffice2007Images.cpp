// The Office 2007 image set: the resource module with its style text, the image cache and the
// shared staging bitmap every image draws through.
#include "toolkit/common/CUTKOffice2007Images.h"

#include "imaging/UTKImageFunctions.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CriticalSectionLock.h"

namespace {

constexpr wchar_t kDefaultStyleName[] = L"OFFICE2007BLUE_INI";
constexpr wchar_t kStyleResourceType[] = L"TEXTFILE";

// The first text resource the module lists: its name, or its id kept as an integer resource.
struct FirstTextResource {
    CString name;
    WORD id = 0;
    BOOL found = FALSE;
};

BOOL CALLBACK TakeFirstName(HMODULE /*module*/, LPCWSTR /*type*/, LPWSTR name, LONG_PTR param)
{
    auto* first = reinterpret_cast<FirstTextResource*>(param);
    if (IS_INTRESOURCE(name)) {
        first->id = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    } else {
        first->name = name;
    }
    first->found = TRUE;
    return FALSE;  // the first name is all that is wanted
}

}  // namespace

CUTKOffice2007Images* GetOffice2007Images()
{
    // Built once even when two threads race to the first call. Never destroyed: the process
    // theme is released among the statics at exit, after a static set would already be gone,
    // and its destructor still empties the set's cache. The system reclaims it all at exit.
    static CUTKOffice2007Images* const images = new CUTKOffice2007Images();
    return images;
}

CUTKOffice2007Images::CBitmapDC::~CBitmapDC()
{
    SetBitmap(nullptr);
}

void CUTKOffice2007Images::CBitmapDC::SetBitmap(HBITMAP bitmap)
{
    if (m_hDC == nullptr) {
        return;
    }
    if (bitmap != nullptr) {
        HGDIOBJ previous = ::SelectObject(m_hDC, bitmap);
        if (m_hOldBitmap == nullptr && previous != nullptr && previous != HGDI_ERROR) {
            m_hOldBitmap = previous;
        }
    } else if (m_hOldBitmap != nullptr) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        m_hOldBitmap = nullptr;
    }
}

CUTKOffice2007Images::CUTKOffice2007Images()
{
    ::InitializeCriticalSection(&m_lock);
    m_mapImages.InitHashTable(199);
    SetResourceModule(AfxGetInstanceHandle(), nullptr, FALSE);
    void* bits = nullptr;
    m_hStagingBitmap = Create32BitDIBSection(nullptr, kStagingSize, kStagingSize, &bits);
    m_pStagingBits = m_hStagingBitmap != nullptr ? static_cast<uint32_t*>(bits) : nullptr;
    m_dc.CreateCompatibleDC(nullptr);
}

CUTKOffice2007Images::~CUTKOffice2007Images()
{
    RemoveAll();
    if (m_bFreeModule && m_hResourceModule != nullptr) {
        ::FreeLibrary(m_hResourceModule);
    }
    // The staging context gives the bitmap back before either goes.
    m_dc.SetBitmap(nullptr);
    if (m_hStagingBitmap != nullptr) {
        ::DeleteObject(m_hStagingBitmap);
    }
    ::DeleteCriticalSection(&m_lock);
}

BOOL CUTKOffice2007Images::SetResourceModule(HMODULE module, LPCWSTR styleName, BOOL freeModule)
{
    const BOOL named = styleName != nullptr && styleName[0] != L'\0';
    CString name = named ? styleName : kDefaultStyleName;
    name.Replace(L'.', L'_');

    HMODULE previous = nullptr;
    {
        CriticalSectionLock lock(&m_lock);
        // The text lives in the module: it is let go before the module can be freed.
        m_pTextBegin = nullptr;
        m_pTextEnd = nullptr;
        previous = m_bFreeModule ? m_hResourceModule : nullptr;
        m_bFreeModule = freeModule;
        m_hResourceModule = module;
    }
    RemoveAll();
    if (previous != nullptr) {
        ::FreeLibrary(previous);
    }
    if (module == nullptr) {
        return FALSE;
    }

    HRSRC resource = ::FindResourceW(module, name, kStyleResourceType);
    if (resource == nullptr && !named) {
        FirstTextResource first;
        ::EnumResourceNamesW(module, kStyleResourceType, TakeFirstName,
                             reinterpret_cast<LONG_PTR>(&first));
        if (first.found) {
            resource = ::FindResourceW(
                module, first.id != 0 ? MAKEINTRESOURCEW(first.id) : first.name.GetString(),
                kStyleResourceType);
        }
    }
    if (resource == nullptr) {
        return FALSE;
    }
    HGLOBAL loaded = ::LoadResource(module, resource);
    const auto* text = loaded != nullptr ? static_cast<const char*>(::LockResource(loaded))
                                         : nullptr;
    if (text == nullptr) {
        return FALSE;
    }
    m_pTextBegin = text;
    m_pTextEnd = text + ::SizeofResource(module, resource);
    return TRUE;
}

CUTKOffice2007Image* CUTKOffice2007Images::LoadFile(LPCWSTR imageName)
{
    if (imageName == nullptr) {
        return nullptr;
    }
    CUTKOffice2007Image* image = nullptr;
    {
        CriticalSectionLock lock(&m_lock);
        if (m_hResourceModule != nullptr && imageName[0] != L'\0' &&
            !m_mapImages.Lookup(imageName, image)) {
            auto made = UTKAdoptRef(new CUTKOffice2007Image(this));
            // Not cached when it does not load: a later request tries again.
            if (made->LoadFromResource(m_hResourceModule, GetImageFileName(imageName))) {
                made->SetName(imageName);
                image = made.Detach();  // the cache's reference
                m_mapImages.SetAt(imageName, image);
            }
        }
    }
    if (m_pObserver != nullptr) {
        m_pObserver->OnImageRequested(imageName, image != nullptr);
    }
    return image;
}

void CUTKOffice2007Images::RemoveAll()
{
    CriticalSectionLock lock(&m_lock);
    POSITION position = m_mapImages.GetStartPosition();
    while (position != nullptr) {
        CString name;
        CUTKOffice2007Image* image = nullptr;
        m_mapImages.GetNextAssoc(position, name, image);
        // The cache holds the one reference an image is made with.
        const auto cached = UTKAdoptRef(image);
    }
    m_mapImages.RemoveAll();
}

INT_PTR CUTKOffice2007Images::GetCachedCount() const
{
    CriticalSectionLock lock(&m_lock);
    return m_mapImages.GetCount();
}
