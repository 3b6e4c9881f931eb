// Images of icons: forms, copies, loading from icon resources and drawing.
#include "toolkit/common/IconImageHandle.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKImageManager.h"
#include "imaging/ImageRecordFormats.h"

#include <commctrl.h>

#include <cstring>
#include <utility>

namespace {

// A copy of a 32-bit DIB as a new bottom-up DIB section; the bits pointer of the copy goes
// through bits.
HBITMAP CopyAlphaBitmap(HBITMAP source, LPBYTE* bits)
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    *bits = nullptr;
    if (!ReadBitmapPixels32(source, width, height, pixels)) {
        return nullptr;
    }
    void* out = nullptr;
    HBITMAP copy = Create32BitDIBSection(nullptr, width, height, &out);
    if (copy != nullptr) {
        // Rows of 32-bit pixels have no padding, so one copy fills the section: 16 by 16 pixels
        // are 1024 bytes.
        std::memcpy(out, pixels.data(), pixels.size() * 4);
        *bits = static_cast<LPBYTE>(out);
    }
    return copy;
}

// GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
// smaller size and the result is null. The pointer belongs to the bitmap and dies with it.
LPBYTE DibBits(HBITMAP bitmap)
{
    DIBSECTION section = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(section), &section) != sizeof(section)) {
        return nullptr;
    }
    return static_cast<LPBYTE>(section.dsBm.bmBits);
}

}  // namespace

BOOL IsImageMirrored(CUTKImageManager* manager, CDC* dc)
{
    CUTKImageManager* owner = manager != nullptr ? manager : GetImageManager();
    const int mode = owner->m_nMirrorMode;
    // Mode 1 mirrors whatever the DC's layout is; modes other than 1 and 2 leave the image as it
    // is.
    return mode == 1 || (mode == 2 && CUTKDrawHelpers::IsContextRTL(dc)) ? TRUE : FALSE;
}

// m_bOwned stays FALSE, so Clear forgets the icon without destroying it.
IconImageHandle::IconImageHandle(HICON icon) : m_hIcon(icon), m_szIcon(GetIconSize(icon))
{
}

IconImageHandle::IconImageHandle(HBITMAP bitmap) : m_hBitmap(bitmap)
{
    BITMAP object = {};
    // When the bitmap cannot be queried the size stays 0 by 0, and IsEmpty then reports the handle
    // as empty.
    if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof(object), &object) != 0) {
        m_szIcon = CSize(object.bmWidth, object.bmHeight);
    }
}

IconImageHandle::~IconImageHandle()
{
    Clear();
}

IconImageHandle& IconImageHandle::operator=(HICON icon)
{
    // Clear destroys an owned icon before the new one is stored, so icon must not be the one
    // already owned here.
    Clear();
    m_hIcon = icon;
    m_bOwned = TRUE;
    m_szIcon = GetIconSize(icon);
    return *this;
}

IconImageHandle& IconImageHandle::operator=(HBITMAP bitmap)
{
    Clear();
    m_hBitmap = bitmap;
    m_bOwned = TRUE;
    BITMAP object = {};
    if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof(object), &object) != 0) {
        m_szIcon = CSize(object.bmWidth, object.bmHeight);
    }
    return *this;
}

void IconImageHandle::SetPremultipliedBitmap(HBITMAP bitmap)
{
    *this = bitmap;
    // Set after the assignment, whose Clear resets m_pBits. A non-null m_pBits marks the pixels as
    // premultiplied, and GetBits then does not premultiply them again.
    m_pBits = DibBits(bitmap);
}

// Owning a slot means giving it back with FreeSlot in Clear. The size comes from the caller and is
// not measured here.
void IconImageHandle::AttachSlot(UTK_IMAGERESOURCE_INFO* slot, CSize size)
{
    Clear();
    m_pResource = slot;
    m_bOwned = TRUE;
    m_szIcon = size;
}

BOOL IconImageHandle::IsEmpty() const
{
    if (m_hIcon == nullptr && m_hBitmap == nullptr && m_pResource == nullptr) {
        return TRUE;
    }
    // A handle whose size could not be read counts as empty too, but only when both dimensions are
    // 0.
    return m_szIcon.cx == 0 && m_szIcon.cy == 0 ? TRUE : FALSE;
}

BOOL IconImageHandle::IsAlpha() const
{
    // A bitmap counts as alpha without a look at its depth, and an icon handle does not, whatever
    // its pixels hold.
    return m_hBitmap != nullptr || (m_pResource != nullptr && m_pResource->bAlpha) ? TRUE : FALSE;
}

// Asks the held object itself; m_szIcon can differ, since CopyHandle and GetBits carry a recorded
// size over to a new bitmap.
CSize IconImageHandle::GetExtent() const
{
    if (m_pResource != nullptr) {
        return m_pResource->pResource->GetExtent();
    }
    if (m_hIcon != nullptr) {
        return GetIconSize(m_hIcon);
    }
    if (m_hBitmap != nullptr) {
        BITMAP object = {};
        if (::GetObjectW(m_hBitmap, sizeof(object), &object) != 0) {
            return CSize(object.bmWidth, object.bmHeight);
        }
    }
    return CSize(0, 0);
}

void IconImageHandle::Clear()
{
    if (m_bOwned) {
        if (m_hIcon != nullptr) {
            ::DestroyIcon(m_hIcon);
        }
        if (m_hBitmap != nullptr) {
            ::DeleteObject(m_hBitmap);
        }
        if (m_pResource != nullptr) {
            // The slot goes back to the resource that it names as its own, not to the current
            // manager.
            m_pResource->pResource->FreeSlot(m_pResource);
        }
    }
    // m_pImageManager is left alone: CopyHandle clears first and then still needs the manager to
    // choose the form of the copy.
    m_hIcon = nullptr;
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_pResource = nullptr;
    m_bOwned = FALSE;
    m_szIcon = CSize(0, 0);
}

LPBYTE IconImageHandle::GetBits()
{
    if (m_pBits != nullptr) {
        return m_pBits;
    }
    if (m_hBitmap == nullptr) {
        return nullptr;
    }
    // The premultiplied pixels are a new bitmap that replaces m_hBitmap. A bitmap owned here is
    // deleted by the assignment; a wrapped one stays with its owner, and this object owns the new
    // one instead. On failure the old bitmap stays.
    HBITMAP premultiplied = PremultiplyBitmap(m_hBitmap);
    if (premultiplied == nullptr) {
        return nullptr;
    }
    // Saved because the assignment measures the new bitmap and would overwrite a recorded size.
    const CSize size = m_szIcon;
    CUTKImageManager* manager = m_pImageManager;
    *this = premultiplied;  // owned from now on
    m_pImageManager = manager;
    m_szIcon = size;
    m_pBits = DibBits(premultiplied);
    return m_pBits;
}

void IconImageHandle::CopyHandle(const IconImageHandle& source)
{
    // Runs before source is read, so source must be another object; copying a handle to itself
    // would only empty it.
    Clear();
    if (source.IsEmpty()) {
        return;
    }
    const CSize size = source.m_szIcon;
    // Without image resources the copy is made directly: an icon stays an icon, a bitmap stays a
    // bitmap, and CopyFromResource fills this object from a slot.
    if (m_pImageManager == nullptr || !m_pImageManager->m_bUseResources) {
        if (source.m_hIcon != nullptr) {
            *this = ::CopyIcon(source.m_hIcon);
        } else if (source.m_hBitmap != nullptr) {
            LPBYTE bits = nullptr;
            HBITMAP copy = CopyAlphaBitmap(source.m_hBitmap, &bits);
            *this = copy;
            // The copy keeps the source's premultiplied state.
            m_pBits = source.m_pBits != nullptr ? bits : nullptr;
        } else if (source.m_pResource != nullptr) {
            source.m_pResource->pResource->CopyFromResource(*this, source.m_pResource);
        }
        // A failed copy leaves the handle empty, and its size must then stay 0 by 0.
        if (!IsEmpty()) {
            m_szIcon = size;
        }
        return;
    }
    // Resources are asked for by size. If there is none, or Add yields no slot, this object stays
    // empty.
    CUTKImageManagerResource* resource = m_pImageManager->GetResource(size.cx, size.cy);
    UTK_IMAGERESOURCE_INFO* slot = nullptr;
    if (source.m_pResource != nullptr) {
        // A temporary handle carries the image from the source's resource to Add and releases what
        // it holds at the end of the block.
        IconImageHandle detached;
        source.m_pResource->pResource->CopyFromResource(detached, source.m_pResource);
        slot = resource != nullptr ? resource->Add(detached) : nullptr;
    } else if (source.m_hBitmap != nullptr && source.m_pBits == nullptr) {
        // The resource wants premultiplied pixels: premultiply a private copy, not the source.
        IconImageHandle premultiplied;
        premultiplied = PremultiplyBitmap(source.m_hBitmap);
        premultiplied.m_pBits = DibBits(premultiplied.m_hBitmap);
        premultiplied.m_szIcon = size;
        slot = resource != nullptr ? resource->Add(premultiplied) : nullptr;
    } else {
        // Reached by icons and by bitmaps whose pixels are already premultiplied.
        slot = resource != nullptr ? resource->Add(source) : nullptr;
    }
    if (slot != nullptr) {
        AttachSlot(slot, size);
    }
}

void IconImageHandle::TakeHandle(IconImageHandle& source) noexcept
{
    // Without this test Clear would release the very image that is to be kept.
    if (&source == this) {
        return;
    }
    Clear();
    // Each exchange empties source, so only one of the two objects releases the image. The
    // ownership flag moves along, so a non-owning wrapper stays non-owning. The managers do not
    // move.
    m_hIcon = std::exchange(source.m_hIcon, nullptr);
    m_hBitmap = std::exchange(source.m_hBitmap, nullptr);
    m_pBits = std::exchange(source.m_pBits, nullptr);
    m_bOwned = std::exchange(source.m_bOwned, FALSE);
    m_pResource = std::exchange(source.m_pResource, nullptr);
    m_szIcon = std::exchange(source.m_szIcon, CSize(0, 0));
}

BOOL IconImageHandle::LoadFromResource(HMODULE module, LPCWSTR name, int cx, int cy, BOOL group)
{
    // The old image is gone even when loading fails below.
    Clear();
    if (group) {
        HRSRC info = ::FindResourceW(module, name, RT_GROUP_ICON);
        HGLOBAL loaded = info != nullptr ? ::LoadResource(module, info) : nullptr;
        const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
        // When no group of this name is found, the name is tried as a single image below.
        if (data != nullptr) {
            std::vector<orvane::IconDirectoryEntry> entries;
            if (!orvane::ParseIconDirectory(static_cast<const uint8_t*>(data),
                                            ::SizeofResource(module, info), entries)) {
                return FALSE;
            }
            // Searched from the back, so the last entry of the exact size wins: with 16 by 16 at
            // entries 0 and 3, entry 3 is loaded. There is no nearest match; asking for 20 by 20
            // from a group of 16 and 32 gives FALSE.
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if (it->width == cx && it->height == cy) {
                    // The entry's id names a single image, so the call goes one level deep.
                    return LoadFromResource(module, MAKEINTRESOURCEW(it->id), cx, cy, FALSE);
                }
            }
            return FALSE;
        }
    }
    HRSRC info = ::FindResourceW(module, name, RT_ICON);
    HGLOBAL loaded = info != nullptr ? ::LoadResource(module, info) : nullptr;
    auto* data = loaded != nullptr ? static_cast<BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = info != nullptr ? ::SizeofResource(module, info) : 0;
    // The header is read next, so a resource shorter than it must be turned away here.
    if (data == nullptr || size < sizeof(BITMAPINFOHEADER)) {
        return FALSE;
    }
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(data);
    // The colour depth decides the form: 32 bits become an alpha bitmap in the resource's own
    // size, whatever cx and cy say; other depths become an icon handle scaled to cx by cy.
    if (header->biBitCount != 32) {
        *this = ::CreateIconFromResourceEx(data, size, TRUE, 0x30000, cx, cy, LR_DEFAULTCOLOR);
    } else {
        orvane::DibLayout layout;
        size_t offset = 0;
        if (!orvane::Check32BitIconResource(data, size, layout, offset)) {
            return FALSE;
        }
        void* bits = nullptr;
        HBITMAP bitmap = ::Create32BitDIBSection(nullptr, layout.width, layout.height, &bits);
        if (bitmap == nullptr) {
            return FALSE;
        }
        // The pixels go in as stored and m_pBits stays null, so GetBits premultiplies them on the
        // first draw.
        std::memcpy(bits, data + offset, layout.imageBytes);
        *this = bitmap;
    }
    return IsEmpty() ? FALSE : TRUE;
}

void IconImageHandle::Draw(CDC* dc, CPoint point, CSize size, BOOL composited)
{
    if (dc == nullptr || IsEmpty()) {
        return;
    }
    if (m_pResource != nullptr) {
        m_pResource->pResource->Draw(dc, m_pResource, point, size, composited);
        return;
    }
    if (m_hIcon != nullptr) {
        if (IsImageMirrored(m_pImageManager, dc)) {
            // A negative width starting at the right edge flips the icon within the same area: x
            // 10 and width 16 become x 26 and width -16, still covering 10 to 26.
            point.x += size.cx;
            size.cx = -size.cx;
        }
        if (composited) {
            CUTKImageManager::DrawIconComposited(dc, point, size, m_hIcon);
        } else {
            ::DrawIconEx(dc->m_hDC, point.x, point.y, m_hIcon, size.cx, size.cy, 0, nullptr,
                         DI_NORMAL);
        }
        return;
    }
    DrawAlphaBitmap(dc, point, size);
}

void IconImageHandle::DrawAlphaBitmap(CDC* dc, CPoint point, CSize size)
{
    // Must come before m_hBitmap is used, because GetBits may replace it with the premultiplied
    // bitmap.
    if (GetBits() == nullptr) {
        return;
    }
    const CSize extent = m_szIcon;
    int sourceY = 0;
    int sourceHeight = extent.cy;
    // Only for an unscaled height, where one target row is one source row. With y -4 and height
    // 16, source rows 4 to 15 are drawn at y 0 with height 12; at y -16 nothing is left.
    if (point.y < 0 && size.cy == extent.cy) {
        // Only the part below the DC's origin is drawn.
        sourceY = -point.y;
        sourceHeight = size.cy + point.y;
        size.cy = sourceHeight;
        point.y = 0;
        if (sourceHeight <= 0) {
            return;
        }
    }
    HDC source = ::CreateCompatibleDC(dc->m_hDC);
    {
        // The inner block ends the guard's life before DeleteDC, while the DC it was given still
        // exists.
        CSelectGuard select(source, m_hBitmap);
        const RECT target = {point.x, point.y, point.x + size.cx, point.y + size.cy};
        const RECT from = {0, sourceY, extent.cx, sourceY + sourceHeight};
        (void)CUTKImageManager::AlphaBlend(dc->m_hDC, target, source, from);
    }
    ::DeleteDC(source);
}
