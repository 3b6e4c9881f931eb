// The Office 2007 image set: one process-wide object over a resource module that holds a style
// text (sections of keys giving colours, numbers and rectangles, "OFFICE2007BLUE_INI" unless
// named) and named skin images, loaded on first request into a cache keyed by the exact name.
// Draws of every image go through one shared 512 x 512 staging bitmap under the set's lock.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include "toolkit/common/CUTKOffice2007Image.h"

// What tests see of the set's use: every image asked for, every state rectangle taken from an
// image and every draw. Installed with SetDrawObserver; called on the drawing thread.
class IUTKOffice2007DrawObserver {
public:
    virtual ~IUTKOffice2007DrawObserver() = default;
    virtual void OnImageRequested(LPCWSTR name, BOOL found) = 0;
    virtual void OnStateRequested(LPCWSTR name, int state, int count) = 0;
    virtual void OnImageDrawn(LPCWSTR name, const RECT& source, const RECT& margins) = 0;
};

class CUTKOffice2007Images : public CCmdTarget {
public:
    static constexpr int kStagingSize = 512;

    // The staging context: remembers the bitmap selected before the staging one so that it
    // can be selected back (SetBitmap(nullptr), and always before the context goes).
    class CBitmapDC : public CDC {
    public:
        CBitmapDC() = default;
        ~CBitmapDC() override;
        CBitmapDC(const CBitmapDC&) = delete;
        CBitmapDC& operator=(const CBitmapDC&) = delete;
        void SetBitmap(HBITMAP bitmap);

    private:
        HGDIOBJ m_hOldBitmap = nullptr;
    };

    CUTKOffice2007Images();
    ~CUTKOffice2007Images() override;
    CUTKOffice2007Images(const CUTKOffice2007Images&) = delete;
    CUTKOffice2007Images& operator=(const CUTKOffice2007Images&) = delete;

    // Finds the style text in module (styleName, else "OFFICE2007BLUE_INI", else the first
    // text resource) and empties the cache; freeModule hands the module to the set, which
    // frees it when it is replaced or the set goes. TRUE when a style text was found.
    BOOL SetResourceModule(HMODULE module, LPCWSTR styleName = nullptr, BOOL freeModule = FALSE);
    HMODULE GetResourceModule() const noexcept { return m_hResourceModule; }
    BOOL IsValid() const noexcept { return m_pTextBegin != nullptr; }

    // The key's value in the section, upper-cased and trimmed; empty when missing.
    CString GetStyleValue(LPCWSTR section, LPCWSTR key) const;
    // The same lookup in any style text of [begin, end) (ANSI, lines ending in CR or at end).
    static CString ReadStyleValue(const char* begin, const char* end, LPCWSTR section,
                                  LPCWSTR key);
    COLORREF GetImageColor(LPCWSTR section, LPCWSTR key,
                           COLORREF defaultColor = static_cast<COLORREF>(-1)) const;
    CRect GetImageRect(LPCWSTR section, LPCWSTR key, const CRect& defaultRect = CRect()) const;
    int GetImageInt(LPCWSTR section, LPCWSTR key, int defaultValue = 0) const;
    CString GetImageString(LPCWSTR section, LPCWSTR key) const;
    // The resource name of an image: its "Images" entry when there is one, '.' and '\' as '_'.
    CString GetImageFileName(LPCWSTR imageName) const;

    // The cached image of that exact name, loaded on first request; null when it cannot be
    // loaded (not cached: a later request tries again). The set keeps ownership.
    CUTKOffice2007Image* LoadFile(LPCWSTR imageName);
    void RemoveAll();
    INT_PTR GetCachedCount() const;

    void SetDrawObserver(IUTKOffice2007DrawObserver* observer) noexcept { m_pObserver = observer; }
    IUTKOffice2007DrawObserver* GetDrawObserver() const noexcept { return m_pObserver; }

private:
    friend class CUTKOffice2007Image;

    HMODULE m_hResourceModule = nullptr;
    const char* m_pTextBegin = nullptr;
    const char* m_pTextEnd = nullptr;
    BOOL m_bFreeModule = FALSE;
    mutable CRITICAL_SECTION m_lock{};
    CBitmapDC m_dc;
    HBITMAP m_hStagingBitmap = nullptr;
    uint32_t* m_pStagingBits = nullptr;
    CMap<CString, LPCWSTR, CUTKOffice2007Image*, CUTKOffice2007Image*> m_mapImages{10};
    IUTKOffice2007DrawObserver* m_pObserver = nullptr;
};

// The process-wide set, built on the first call (from any thread) and kept to the end of the
// process, so that what is released among the statics at exit can still reach it.
CUTKOffice2007Images* GetOffice2007Images();
