// Shared image bitmaps of one cell size: slot allocation, copies in and out, drawing.
#include "toolkit/common/CUTKImageManagerResource.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKModuleHandle.h"
#include "toolkit/common/CriticalSectionLock.h"

#include <cstring>
#include <vector>

namespace {

// Zero means no override, so zero itself can never be forced as a version. The value is shared by
// every resource in the process and read without a lock.
DWORD g_comCtlVersionOverride = 0;

DWORD ComCtlVersion()
{
    return g_comCtlVersionOverride != 0 ? g_comCtlVersionOverride : GetComCtlVersion();
}

}  // namespace

// Puts back the bitmap the DC held first. It does nothing if SetBitmap(nullptr) has already run,
// because that call clears m_hOldBitmap.
CUTKImageManagerResource::CBitmapDC::~CBitmapDC()
{
    if (m_hOldBitmap != nullptr && m_hDC != nullptr) {
        ::SelectObject(m_hDC, m_hOldBitmap);
    }
}

// Selects a bitmap, or with null restores the one the DC started with. Callers finish with null
// because GDI cannot delete a bitmap while it is selected into a DC, and AllocSlot and Clear
// delete the shared ones.
void CUTKImageManagerResource::CBitmapDC::SetBitmap(HBITMAP bitmap)
{
    if (bitmap != nullptr) {
        HGDIOBJ previous = ::SelectObject(m_hDC, bitmap);
        // Only the first displaced bitmap is kept. When AddIcon selects the image and then the
        // mask, the second call displaces the image, and saving that would lose the DC's original
        // bitmap.
        if (m_hOldBitmap == nullptr) {
            m_hOldBitmap = previous;
        }
    } else if (m_hOldBitmap != nullptr) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        m_hOldBitmap = nullptr;
    }
}

void CUTKImageManagerResource::OverrideComCtlVersion(DWORD version) noexcept
{
    g_comCtlVersionOverride = version;
}

// Fixes the cell size for the object's lifetime and makes the memory DC through which the shared
// bitmaps are read and drawn. No bitmap exists until the first AllocSlot.
CUTKImageManagerResource::CUTKImageManagerResource(CUTKImageManager* manager, int cx, int cy)
    : m_pImageManager(manager), m_nWidth(cx), m_nHeight(cy)
{
    HDC screen = ::GetDC(nullptr);
    m_dc.Attach(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    ::InitializeCriticalSection(&m_cs);
}

CUTKImageManagerResource::~CUTKImageManagerResource()
{
    Clear();
    ::DeleteCriticalSection(&m_cs);
    m_dc.SetBitmap(nullptr);
    // Detaching first leaves the CDC base without a handle, so the DC is deleted once, here.
    HDC dc = m_dc.Detach();
    if (dc != nullptr) {
        ::DeleteDC(dc);
    }
}

// Returns the object to its state before the first slot. Every slot record is deleted, in use or
// free, so pointers that callers still hold become invalid. It takes no lock itself: FreeSlot
// calls it under the lock, the destructor without one.
void CUTKImageManagerResource::Clear()
{
    for (INT_PTR i = 0; i < m_arrAlloc.GetSize(); ++i) {
        delete m_arrAlloc[i];
    }
    for (INT_PTR i = 0; i < m_arrFree.GetSize(); ++i) {
        delete m_arrFree[i];
    }
    m_arrAlloc.RemoveAll();
    m_arrFree.RemoveAll();
    if (m_hbmpImage != nullptr) {
        ::DeleteObject(m_hbmpImage);
    }
    if (m_hbmpMask != nullptr) {
        ::DeleteObject(m_hbmpMask);
    }
    DropSilhouettes();
    m_hbmpImage = nullptr;
    m_hbmpMask = nullptr;
    m_pBits = nullptr;
    // The next AllocSlot computes its width from this, so it starts again with bitmaps one cell
    // wide.
    m_nUsedWidth = 0;
}

// Hands out a freed cell if there is one, otherwise replaces both bitmaps with copies one cell
// wider. It takes no lock; the Add methods call it with m_cs held. Null means the cell size is not
// positive or a bitmap could not be created, and the existing cells are then untouched.
UTK_IMAGERESOURCE_INFO* CUTKImageManagerResource::AllocSlot()
{
    if (m_arrFree.GetSize() > 0) {
        // The most recently freed slot is reused first. Its rc still names the same cell, so the
        // bitmaps stay as they are.
        UTK_IMAGERESOURCE_INFO* slot = m_arrFree[m_arrFree.GetSize() - 1];
        m_arrFree.RemoveAt(m_arrFree.GetSize() - 1);
        m_arrAlloc.Add(slot);
        return slot;
    }
    if (m_nWidth <= 0 || m_nHeight <= 0) {
        return nullptr;
    }
    // With 16-pixel cells and 32 pixels used, the new width is 48 and the new slot covers x from
    // 32 up to 48.
    const int newWidth = m_nUsedWidth + m_nWidth;
    void* bits = nullptr;
    HBITMAP image = Create32BitDIBSection(nullptr, newWidth, m_nHeight, &bits);
    HBITMAP mask = ::CreateBitmap(newWidth, m_nHeight, 1, 1, nullptr);
    if (image == nullptr || mask == nullptr) {
        if (image != nullptr) {
            ::DeleteObject(image);
        }
        if (mask != nullptr) {
            ::DeleteObject(mask);
        }
        return nullptr;
    }
    // Growing moves the pixels and deletes the old bitmaps, so handles got earlier from
    // GetColorBitmap or GetMaskBitmap, and pointers into m_pBits, are dead afterwards. Slots
    // survive because they hold coordinates, not addresses.
    if (m_hbmpImage != nullptr) {
        ::GdiFlush();
        const size_t oldRow = static_cast<size_t>(m_nUsedWidth) * 4;
        const size_t newRow = static_cast<size_t>(newWidth) * 4;
        // The row length changes with the width, so one block copy would shear the image. Going
        // from 32 to 48 pixels, rows of 128 bytes are placed 192 bytes apart. 32-bit rows need no
        // padding.
        for (int y = 0; y < m_nHeight; ++y) {
            std::memcpy(static_cast<BYTE*>(bits) + newRow * static_cast<size_t>(y),
                        m_pBits + oldRow * static_cast<size_t>(y), oldRow);
        }
        HDC target = ::CreateCompatibleDC(m_dc.m_hDC);
        {
            CSelectGuard select(target, mask);
            ::PatBlt(target, 0, 0, newWidth, m_nHeight, WHITENESS);
            m_dc.SetBitmap(m_hbmpMask);
            ::BitBlt(target, 0, 0, m_nUsedWidth, m_nHeight, m_dc.m_hDC, 0, 0, SRCCOPY);
            m_dc.SetBitmap(nullptr);
        }
        ::DeleteDC(target);
        ::DeleteObject(m_hbmpImage);
        ::DeleteObject(m_hbmpMask);
    }
    DropSilhouettes();
    m_hbmpImage = image;
    m_hbmpMask = mask;
    m_pBits = static_cast<LPBYTE>(bits);
    auto* slot = new UTK_IMAGERESOURCE_INFO{FALSE, CRect(m_nUsedWidth, 0, newWidth, m_nHeight),
                                            this};
    m_nUsedWidth = newWidth;
    m_arrAlloc.Add(slot);
    return slot;
}

// Moves the slot to the free list without touching its pixels. A pointer that is not in m_arrAlloc
// moves nothing.
void CUTKImageManagerResource::FreeSlot(UTK_IMAGERESOURCE_INFO* slot)
{
    CriticalSectionLock lock(&m_cs);
    for (INT_PTR i = 0; i < m_arrAlloc.GetSize(); ++i) {
        if (m_arrAlloc[i] == slot) {
            m_arrAlloc.RemoveAt(i);
            m_arrFree.Add(slot);
            break;
        }
    }
    // True when every cell is free: with 16-pixel cells and 48 pixels used, three free slots give
    // 3 * 16 = 48. The bitmaps and all slot records are then released together.
    if (m_arrFree.GetSize() * m_nWidth == m_nUsedWidth) {
        Clear();
    }
}

// Overwrites the slot's colour pixels straight in the DIB memory, leaving mask and bAlpha to the
// caller. The silhouettes go first since they are derived from these pixels, and the flush lets
// pending GDI drawing finish before the memory is written.
void CUTKImageManagerResource::CopyCell(const BYTE* source, int sourceWidth,
                                        UTK_IMAGERESOURCE_INFO* slot)
{
    // Both are bottom-up 32-bit rows; the cell is m_nWidth pixels of each.
    DropSilhouettes();
    ::GdiFlush();
    const size_t row = static_cast<size_t>(m_nUsedWidth) * 4;
    const size_t cell = static_cast<size_t>(m_nWidth) * 4;
    for (int y = 0; y < m_nHeight; ++y) {
        // Source and destination have different row lengths. With 48 pixels used and a slot at
        // left 16, row 2 starts at byte 2 * 192 + 64 = 448.
        std::memcpy(m_pBits + row * static_cast<size_t>(y) + static_cast<size_t>(slot->rc.left) * 4,
                    source + static_cast<size_t>(sourceWidth) * 4 * static_cast<size_t>(y), cell);
    }
}

BOOL CUTKImageManagerResource::AddIcon(HICON icon, UTK_IMAGERESOURCE_INFO* slot)
{
    // The version carries the major number in the high word and the minor in the low one, so
    // 0x60000 is 6.0, and 5.82 (0x50052) falls below it.
    if (ComCtlVersion() >= 0x60000) {
        ICONINFO info = {};
        // GetIconInfo creates new bitmaps for the caller, which is why both are deleted below
        // whether or not the pixels were used.
        if (::GetIconInfo(icon, &info)) {
            BOOL hasAlpha = FALSE;
            HBITMAP premultiplied =
                info.hbmColor != nullptr ? PremultiplyBitmap(info.hbmColor, &hasAlpha) : nullptr;
            if (premultiplied != nullptr && hasAlpha) {
                DIBSECTION section = {};
                ::GetObjectW(premultiplied, sizeof(section), &section);
                // CopyCell is told that source rows are m_nWidth pixels long and reads m_nHeight
                // of them, so a bitmap of any other size would be misread.
                if (section.dsBm.bmWidth == m_nWidth && section.dsBm.bmHeight == m_nHeight) {
                    CopyCell(static_cast<const BYTE*>(section.dsBm.bmBits), m_nWidth, slot);
                    slot->bAlpha = TRUE;
                }
            }
            if (premultiplied != nullptr) {
                ::DeleteObject(premultiplied);
            }
            if (info.hbmColor != nullptr) {
                ::DeleteObject(info.hbmColor);
            }
            if (info.hbmMask != nullptr) {
                ::DeleteObject(info.hbmMask);
            }
            if (slot->bAlpha) {
                return TRUE;
            }
        }
    }
    const CRect& rc = slot->rc;
    DropSilhouettes();
    {
        // Drawing over black leaves the icon's transparent pixels black, which the later XOR
        // drawing relies on to keep the target unchanged there. The fill also wipes whatever a
        // reused cell held before.
        m_dc.SetBitmap(m_hbmpImage);
        ::PatBlt(m_dc.m_hDC, rc.left, 0, m_nWidth, m_nHeight, BLACKNESS);
        ::DrawIconEx(m_dc.m_hDC, rc.left, 0, icon, m_nWidth, m_nHeight, 0, nullptr, DI_NORMAL);
        m_dc.SetBitmap(m_hbmpMask);
        ::PatBlt(m_dc.m_hDC, rc.left, 0, m_nWidth, m_nHeight, BLACKNESS);
        ::DrawIconEx(m_dc.m_hDC, rc.left, 0, icon, m_nWidth, m_nHeight, 0, nullptr, DI_MASK);
        m_dc.SetBitmap(nullptr);
    }
    slot->bAlpha = FALSE;
    return TRUE;
}

// Accepts an icon or a bitmap, but only of exactly the cell size; nothing is scaled to fit. Null
// means that no slot was taken.
UTK_IMAGERESOURCE_INFO* CUTKImageManagerResource::Add(const IconImageHandle& image)
{
    CriticalSectionLock lock(&m_cs);
    if (image.IsEmpty() || image.GetExtent() != CSize(m_nWidth, m_nHeight) ||
        (image.GetIcon() == nullptr && image.GetBitmap() == nullptr)) {
        return nullptr;
    }
    LPBYTE bits = nullptr;
    // The bitmap's pixels are fetched before AllocSlot, so a failure here cannot leave a slot
    // allocated with nothing in it.
    if (image.GetIcon() == nullptr) {
        // The image's premultiplied pixels, made now when they are not yet.
        bits = const_cast<IconImageHandle&>(image).GetBits();
        if (bits == nullptr) {
            return nullptr;
        }
    }
    UTK_IMAGERESOURCE_INFO* slot = AllocSlot();
    if (slot == nullptr) {
        return nullptr;
    }
    if (image.GetIcon() != nullptr) {
        (void)AddIcon(image.GetIcon(), slot);
    } else {
        CopyCell(bits, m_nWidth, slot);
        slot->bAlpha = TRUE;
    }
    return slot;
}

UTK_IMAGERESOURCE_INFO* CUTKImageManagerResource::AddMaskedCell(const BYTE* colours,
                                                                int sourceWidth, HDC maskDC,
                                                                int maskX)
{
    CriticalSectionLock lock(&m_cs);
    if (colours == nullptr || maskDC == nullptr) {
        return nullptr;
    }
    // The allocation may replace the shared bitmaps, so colours must not point into m_pBits.
    // AddChangedCell passes its own copy for this reason.
    UTK_IMAGERESOURCE_INFO* slot = AllocSlot();
    if (slot == nullptr) {
        return nullptr;
    }
    // CopyCell has dropped the silhouettes the new mask would make stale.
    CopyCell(colours, sourceWidth, slot);
    m_dc.SetBitmap(m_hbmpMask);
    ::BitBlt(m_dc.m_hDC, slot->rc.left, 0, m_nWidth, m_nHeight, maskDC, maskX, 0, SRCCOPY);
    m_dc.SetBitmap(nullptr);
    slot->bAlpha = FALSE;
    return slot;
}

UTK_IMAGERESOURCE_INFO* CUTKImageManagerResource::AddAlphaCell(const BYTE* premultiplied,
                                                               int sourceWidth)
{
    CriticalSectionLock lock(&m_cs);
    // A source narrower than the cell would make each row's copy run on into the next row, and the
    // last one past the end of the buffer.
    if (premultiplied == nullptr || sourceWidth < m_nWidth) {
        return nullptr;
    }
    UTK_IMAGERESOURCE_INFO* slot = AllocSlot();
    if (slot == nullptr) {
        return nullptr;
    }
    CopyCell(premultiplied, sourceWidth, slot);
    // The cell's mask is not written: Draw and CopyFromResource test bAlpha before using the mask,
    // and DrawSilhouette refuses such cells.
    slot->bAlpha = TRUE;
    return slot;
}

// Copies the source cell's colours and mask out, changes the opaque colours, and stores the result
// through AddMaskedCell. That call takes m_cs again, which works because a critical section may be
// re-entered by the thread that owns it.
UTK_IMAGERESOURCE_INFO* CUTKImageManagerResource::AddChangedCell(
    const UTK_IMAGERESOURCE_INFO* source, const std::function<uint32_t(uint32_t)>& change)
{
    CriticalSectionLock lock(&m_cs);
    if (source == nullptr || source->bAlpha || source->pResource != this ||
        m_hbmpImage == nullptr || !change) {
        return nullptr;
    }
    // Read before a new slot may move the cells into larger bitmaps.
    ::GdiFlush();
    const size_t row = static_cast<size_t>(m_nUsedWidth) * 4;
    const size_t cell = static_cast<size_t>(m_nWidth);
    std::vector<uint32_t> colours(cell * static_cast<size_t>(m_nHeight));
    for (int y = 0; y < m_nHeight; ++y) {
        std::memcpy(colours.data() + cell * static_cast<size_t>(y),
                    m_pBits + row * static_cast<size_t>(y) + static_cast<size_t>(source->rc.left) * 4,
                    cell * 4);
    }
    HBITMAP mask = ::CreateBitmap(m_nWidth, m_nHeight, 1, 1, nullptr);
    HDC maskDC = ::CreateCompatibleDC(m_dc.m_hDC);
    UTK_IMAGERESOURCE_INFO* slot = nullptr;
    if (mask != nullptr && maskDC != nullptr) {
        {
            // This guard's scope ends before the mask is read back, so the mask is out of the DC
            // when ReadBitmapPixels32 receives it. It is selected again below for AddMaskedCell.
            CSelectGuard select(maskDC, mask);
            m_dc.SetBitmap(m_hbmpMask);
            ::BitBlt(maskDC, 0, 0, m_nWidth, m_nHeight, m_dc.m_hDC, source->rc.left, 0, SRCCOPY);
            m_dc.SetBitmap(nullptr);
        }
        int width = 0;
        int height = 0;
        std::vector<uint32_t> masks;
        if (ReadBitmapPixels32(mask, width, height, masks) && width == m_nWidth &&
            height == m_nHeight) {
            for (size_t i = 0; i < colours.size(); ++i) {
                // Only the low 24 bits are compared, so the top byte cannot matter. Black in the
                // mask means opaque; transparent pixels keep their colour, since altering their
                // black would show up when the cell is XORed onto a target.
                if ((masks[i] & 0xFFFFFFu) == 0) {
                    colours[i] = change(colours[i]);
                }
            }
            CSelectGuard select(maskDC, mask);
            slot = AddMaskedCell(reinterpret_cast<const BYTE*>(colours.data()), m_nWidth, maskDC,
                                 0);
        }
    }
    if (maskDC != nullptr) {
        ::DeleteDC(maskDC);
    }
    if (mask != nullptr) {
        ::DeleteObject(mask);
    }
    return slot;
}

// Rebuilds a standalone image from a cell. The target is emptied first, so every early return
// leaves it empty rather than holding its old image.
void CUTKImageManagerResource::CopyFromResource(IconImageHandle& target,
                                                UTK_IMAGERESOURCE_INFO* slot)
{
    CriticalSectionLock lock(&m_cs);
    target.Clear();
    if (slot == nullptr || m_hbmpImage == nullptr) {
        return;
    }
    void* bits = nullptr;
    HBITMAP colour = Create32BitDIBSection(nullptr, m_nWidth, m_nHeight, &bits);
    if (colour == nullptr) {
        return;
    }
    ::GdiFlush();
    const size_t row = static_cast<size_t>(m_nUsedWidth) * 4;
    const size_t cell = static_cast<size_t>(m_nWidth) * 4;
    for (int y = 0; y < m_nHeight; ++y) {
        std::memcpy(static_cast<BYTE*>(bits) + cell * static_cast<size_t>(y),
                    m_pBits + row * static_cast<size_t>(y) + static_cast<size_t>(slot->rc.left) * 4,
                    cell);
    }
    if (slot->bAlpha) {
        // The bitmap is handed over to the target here, hence no DeleteObject on this path.
        target.SetPremultipliedBitmap(colour);
        return;
    }
    HBITMAP mask = ::CreateBitmap(m_nWidth, m_nHeight, 1, 1, nullptr);
    if (mask != nullptr) {
        HDC target_dc = ::CreateCompatibleDC(m_dc.m_hDC);
        {
            CSelectGuard select(target_dc, mask);
            m_dc.SetBitmap(m_hbmpMask);
            ::BitBlt(target_dc, 0, 0, m_nWidth, m_nHeight, m_dc.m_hDC, slot->rc.left, 0, SRCCOPY);
            m_dc.SetBitmap(nullptr);
        }
        ::DeleteDC(target_dc);
        // CreateIconIndirect copies both bitmaps, so the local ones are still to be deleted
        // afterwards.
        ICONINFO info = {TRUE, 0, 0, mask, colour};
        target = ::CreateIconIndirect(&info);
        ::DeleteObject(mask);
    }
    ::DeleteObject(colour);
}

// Draws a cell in one of three ways: alpha cells are blended, masked cells on a composited target
// go through a temporary 32-bit layer with alpha, and other masked cells use the classic AND then
// XOR pair.
void CUTKImageManagerResource::Draw(CDC* dc, UTK_IMAGERESOURCE_INFO* slot, CPoint point,
                                    CSize size, BOOL composited)
{
    CriticalSectionLock lock(&m_cs);
    if (dc == nullptr || slot == nullptr || m_hbmpImage == nullptr || size.cx == 0 ||
        size.cy == 0) {
        return;
    }
    const CRect& rc = slot->rc;
    if (slot->bAlpha) {
        m_dc.SetBitmap(m_hbmpImage);
        const RECT target = {point.x, point.y, point.x + size.cx, point.y + size.cy};
        (void)CUTKImageManager::AlphaBlend(dc->m_hDC, target, m_dc.m_hDC, rc);
        m_dc.SetBitmap(nullptr);
        return;
    }
    // This mode drops or repeats pixels when scaling instead of averaging them. Averaged values
    // would no longer be pure mask black or white, and mask and colours would stop matching at the
    // edges.
    const int oldMode = ::SetStretchBltMode(dc->m_hDC, COLORONCOLOR);
    if (composited) {
        const int width = size.cx < 0 ? -size.cx : size.cx;
        void* bits = nullptr;
        HBITMAP layer = Create32BitDIBSection(nullptr, width, size.cy, &bits);
        if (layer != nullptr) {
            HDC layerDC = ::CreateCompatibleDC(dc->m_hDC);
            {
                CSelectGuard select(layerDC, layer);
                ::SetStretchBltMode(layerDC, COLORONCOLOR);
                ::SetBkColor(layerDC, RGB(255, 255, 255));
                ::SetTextColor(layerDC, RGB(0, 0, 0));
                m_dc.SetBitmap(m_hbmpMask);
                ::StretchBlt(layerDC, 0, 0, width, size.cy, m_dc.m_hDC, rc.left, 0, m_nWidth,
                             m_nHeight, SRCCOPY);
                ::GdiFlush();
                auto* pixels = static_cast<uint32_t*>(bits);
                const size_t count = static_cast<size_t>(width) * static_cast<size_t>(size.cy);
                for (size_t i = 0; i < count; ++i) {
                    // Turns the stretched mask into alpha: opaque pixels become 0xFF000000,
                    // transparent ones 0. XORing the colours in then gives 0xFF336699 for an
                    // opaque 0x00336699, while transparent black stays 0, so the layer is already
                    // premultiplied.
                    pixels[i] = (pixels[i] & 0xFFFFFF) == 0 ? 0xFF000000u : 0;
                }
                m_dc.SetBitmap(m_hbmpImage);
                ::StretchBlt(layerDC, 0, 0, width, size.cy, m_dc.m_hDC, rc.left, 0, m_nWidth,
                             m_nHeight, SRCINVERT);
                m_dc.SetBitmap(nullptr);
                const RECT target = {point.x, point.y, point.x + width, point.y + size.cy};
                const RECT from = {0, 0, width, size.cy};
                (void)CUTKImageManager::AlphaBlend(dc->m_hDC, target, layerDC, from);
            }
            ::DeleteDC(layerDC);
            ::DeleteObject(layer);
        }
    } else {
        // A negative width makes StretchBlt flip the image. At x = 10 with width 16, the call
        // starts from x = 26 with width -16 and covers the same area.
        if (IsImageMirrored(m_pImageManager, dc)) {
            point.x += size.cx;
            size.cx = -size.cx;
        }
        // When a monochrome bitmap is drawn to a colour DC, clear bits take the text colour and
        // set bits the background colour. Black and white are needed for the mask to work as a
        // mask, and the caller's colours are restored at the end.
        const COLORREF oldText = ::SetTextColor(dc->m_hDC, RGB(0, 0, 0));
        const COLORREF oldBack = ::SetBkColor(dc->m_hDC, RGB(255, 255, 255));
        ::SetTextColor(m_dc.m_hDC, RGB(0, 0, 0));
        ::SetBkColor(m_dc.m_hDC, RGB(255, 255, 255));
        // The AND keeps the target where the mask is white and blackens it where the mask is
        // black. The XOR then writes the colours into the black area, and black transparent pixels
        // change nothing.
        m_dc.SetBitmap(m_hbmpMask);
        ::StretchBlt(dc->m_hDC, point.x, point.y, size.cx, size.cy, m_dc.m_hDC, rc.left, 0,
                     m_nWidth, m_nHeight, SRCAND);
        m_dc.SetBitmap(m_hbmpImage);
        ::StretchBlt(dc->m_hDC, point.x, point.y, size.cx, size.cy, m_dc.m_hDC, rc.left, 0,
                     m_nWidth, m_nHeight, SRCINVERT);
        m_dc.SetBitmap(nullptr);
        ::SetTextColor(dc->m_hDC, oldText);
        ::SetBkColor(dc->m_hDC, oldBack);
    }
    ::SetStretchBltMode(dc->m_hDC, oldMode);
}

void CUTKImageManagerResource::DropSilhouettes()
{
    if (m_hbmpSilhouette != nullptr) {
        ::DeleteObject(m_hbmpSilhouette);
        m_hbmpSilhouette = nullptr;
    }
}

// Builds one monochrome bitmap for all cells on first use and keeps it until DropSilhouettes.
// FALSE means there are no cells yet or a GDI call failed. The caller must hold m_cs.
BOOL CUTKImageManagerResource::UpdateSilhouettes()
{
    if (m_hbmpSilhouette != nullptr) {
        return TRUE;
    }
    if (m_hbmpImage == nullptr || m_hbmpMask == nullptr || m_nUsedWidth <= 0) {
        return FALSE;
    }
    // Monochrome bitmap bits: top-down rows padded to 16 bits, the leftmost pixel the high bit.
    const size_t stride = static_cast<size_t>((m_nUsedWidth + 15) / 16 * 2);
    // A width of 20 pixels gives (20 + 15) / 16 * 2 = 4 bytes per row, 48 pixels give 6.
    const size_t bytes = stride * static_cast<size_t>(m_nHeight);
    std::vector<BYTE> mask(bytes);
    if (::GetBitmapBits(m_hbmpMask, static_cast<LONG>(bytes), mask.data()) !=
        static_cast<LONG>(bytes)) {
        return FALSE;
    }
    // A cell painted on white: transparent pixels give white xor their colour (black in a
    // well-formed cell), opaque ones their colour.
    std::vector<BYTE> white(bytes, 0);
    ::GdiFlush();
    const auto* colours = reinterpret_cast<const uint32_t*>(m_pBits);
    for (int y = 0; y < m_nHeight; ++y) {
        // The colour rows are stored bottom-up and the mask rows top-down, so the row index is
        // flipped: with a height of 16, mask row 0 pairs with colour row 15.
        const uint32_t* row =
            colours + static_cast<size_t>(m_nUsedWidth) * static_cast<size_t>(m_nHeight - 1 - y);
        const size_t line = stride * static_cast<size_t>(y);
        for (int x = 0; x < m_nUsedWidth; ++x) {
            // Pixel 10 is in byte 1 of its row, under bit 0x80 >> 2 = 0x20.
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            const size_t at = line + static_cast<size_t>(x / 8);
            const uint32_t painted =
                ((mask[at] & bit) != 0 ? 0xFFFFFFu : 0u) ^ (row[x] & 0xFFFFFFu);
            // A transparent black pixel gives 0xFFFFFF ^ 0, which is white and sets the bit.
            // Opaque red stays 0xFF0000 and leaves it clear. Opaque white also sets the bit, so it
            // is not coloured later.
            if (painted == 0xFFFFFFu) {
                white[at] |= bit;
            }
        }
    }
    m_hbmpSilhouette = ::CreateBitmap(m_nUsedWidth, m_nHeight, 1, 1, white.data());
    return m_hbmpSilhouette != nullptr;
}

// On FALSE from the checks nothing has been drawn, and the caller has to draw the cell another
// way.
BOOL CUTKImageManagerResource::DrawSilhouette(CDC* dc, UTK_IMAGERESOURCE_INFO* slot, CPoint point,
                                              COLORREF colour)
{
    CriticalSectionLock lock(&m_cs);
    if (dc == nullptr || slot == nullptr || slot->bAlpha || slot->pResource != this) {
        return FALSE;
    }
    HDC hdc = dc->m_hDC;
    // The painted copy is a bitmap of the target's format: fewer bits round colours to white.
    int bitsPerPixel = 0;
    const DWORD type = ::GetObjectType(hdc);
    // A memory DC's depth is that of its selected bitmap. Any type other than the two handled
    // here, such as a metafile, keeps a depth of 0 and is refused below.
    if (type == OBJ_MEMDC) {
        BITMAP selected = {};
        if (::GetObjectW(::GetCurrentObject(hdc, OBJ_BITMAP), sizeof(selected), &selected) != 0) {
            bitsPerPixel = selected.bmBitsPixel;
        }
    } else if (type == OBJ_DC) {
        bitsPerPixel = ::GetDeviceCaps(hdc, BITSPIXEL);
    }
    // UpdateSilhouettes stands last so that the bitmap is not built for a target that is refused
    // anyway.
    if (bitsPerPixel < 24 || ::GetLayout(hdc) != 0 || IsImageMirrored(m_pImageManager, dc) ||
        !UpdateSilhouettes()) {
        return FALSE;
    }
    HBRUSH brush = ::CreateSolidBrush(colour);
    if (brush == nullptr) {
        return FALSE;
    }
    const HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    // Black for clear bits and white for set bits, so that the raster operation sees the
    // silhouette as all zeros or all ones in each pixel.
    const COLORREF oldText = ::SetTextColor(hdc, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(hdc, RGB(255, 255, 255));
    m_dc.SetBitmap(m_hbmpSilhouette);
    // The brush where the silhouette is clear, the target where it is set.
    constexpr DWORD kBrushWhereClear = 0x00B8074A;
    const BOOL drawn = ::BitBlt(hdc, point.x, point.y, m_nWidth, m_nHeight, m_dc.m_hDC,
                                slot->rc.left, 0, kBrushWhereClear);
    m_dc.SetBitmap(nullptr);
    ::SetTextColor(hdc, oldText);
    ::SetBkColor(hdc, oldBack);
    ::SelectObject(hdc, oldBrush);
    ::DeleteObject(brush);
    return drawn;
}
