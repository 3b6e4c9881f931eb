// The image manager: icon sets by command id, loading from strips, toolbars, icons and image
// lists, and lookups by id and width.
#include "toolkit/common/CUTKImageManager.h"

#include "platform/base/CSelectGuard.h"
#include "imaging/ImageRecordFormats.h"

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CUTKImageManager, CCmdTarget)

namespace {

// Hands a strip's cells in order to the ids that take them, as an image list of the strip
// would: when the ids are not one per cell, a zero id (a separator) takes no cell; ids past
// the last cell get none. store(cell, id) answers false to stop with FALSE.
template <typename Store>
BOOL ForEachStripCell(const UINT* ids, int count, int cells, Store store)
{
    int cell = 0;
    for (int j = 0; j < count; ++j) {
        // With ids {10, 0, 11} over 2 cells, 10 gets cell 0 and 11 gets cell 1, the zero being a
        // gap. Over 3 cells the counts agree, so the zero id takes cell 1 itself and 11 gets cell
        // 2.
        if (ids != nullptr && count != cells && ids[j] == 0) {
            continue;
        }
        if (cell >= cells) {
            break;
        }
        // Without ids the cells are numbered from 0, so cell 3 is stored under id 3. A refusal
        // ends the walk but undoes nothing: cells stored before it stay.
        if (!store(cell, ids != nullptr ? ids[j] : static_cast<UINT>(j))) {
            return FALSE;
        }
        ++cell;
    }
    return TRUE;
}

}  // namespace

CUTKImageManager::CUTKImageManager()
{
    // The bucket count has to be set while the map is still empty, so this comes before any set is
    // added.
    m_mapImages.InitHashTable(127);
}

CUTKImageManager::~CUTKImageManager()
{
    // RemoveAll leaves its containers empty, so an explicit call made earlier leaves nothing here
    // to be freed twice.
    RemoveAll();
}

CUTKImageManager* GetImageManager()
{
    // Built on the first call and destroyed at process exit, when its destructor releases the icon
    // sets, resources and image lists.
    static CUTKImageManager manager;
    return &manager;
}

// A mask of -1 makes SetIconsFromBitmap take the colour of each strip's pixel at (0, 0) instead.
// The old value is returned so that a caller can set a mask for one load and put the previous one
// back.
COLORREF CUTKImageManager::SetMaskColor(COLORREF mask)
{
    const COLORREF previous = m_clrMask;
    m_clrMask = mask;
    return previous;
}

// Returns null for an unknown id and never creates a set; IconForState does that. The pointer is
// borrowed: no reference is added for the caller, and RemoveAll releases the one the map holds.
CUTKImageManagerIconSet* CUTKImageManager::GetIconSet(UINT id)
{
    CUTKImageManagerIconSet* iconSet = nullptr;
    return m_mapImages.Lookup(id, iconSet) ? iconSet : nullptr;
}

BOOL CUTKImageManager::SetIconImage(const IconImageHandle& image, UINT id, int cx, int cy,
                                    int state)
{
    if (image.IsEmpty()) {
        return FALSE;
    }
    // The image's own extent is used only when both sides are zero. After that the width alone
    // selects the icon within the set; the height plays no further part here.
    if (cx == 0 && cy == 0) {
        const CSize size = image.GetExtent();
        cx = size.cx;
        cy = size.cy;
        if (cx == 0) {
            return FALSE;
        }
    }
    // Nothing is stored for a state the manager does not know: say so.
    CUTKImageManagerIcon* icon = IconForState(id, cx, state);
    if (icon == nullptr) {
        return FALSE;
    }
    switch (state) {
    case 0:
        icon->SetNormalIcon(image);
        break;
    case 1:
        icon->SetDisabledIcon(image);
        break;
    case 2:
        icon->SetHotIcon(image);
        break;
    case 3:
        icon->SetCheckedIcon(image);
        break;
    // Only state 4 gets here, because IconForState has already answered null for anything outside
    // 0 to 4.
    default:
        icon->SetPressedIcon(image);
        break;
    }
    return TRUE;
}

// Finds the icon that an image of this state goes into, for SetIconImage and both strip loaders.
// Only state 0 may start a new set, so normal images must be loaded first: state 2 for an id
// without a set gives null, and the same call succeeds once state 0 has been stored.
CUTKImageManagerIcon* CUTKImageManager::IconForState(UINT id, int cx, int state)
{
    if (state < 0 || state > 4) {
        return nullptr;
    }
    CUTKImageManagerIconSet* iconSet = GetIconSet(id);
    if (iconSet == nullptr) {
        if (state != 0) {
            return nullptr;
        }
        // The set's initial reference becomes the map's, which RemoveAll gives up with
        // InternalRelease.
        iconSet = new CUTKImageManagerIconSet(id, this);
        m_mapImages.SetAt(id, iconSet);
    }
    return iconSet->CreateIcon(cx);
}

// Works out the cell size, then picks one of three routes: alpha strips are split by their pixels,
// masked strips go into a shared resource when resources are in use, and the rest pass through a
// temporary image list. The strip remains the caller's.
BOOL CUTKImageManager::SetIconsFromBitmap(CBitmap* strip, const UINT* ids, int count, int cx,
                                          int cy, int state, BOOL alpha)
{
    BITMAP object = {};
    if (strip == nullptr || strip->GetSafeHandle() == nullptr || strip->GetBitmap(&object) == 0) {
        return FALSE;
    }
    // Whichever of cell width and count is missing is derived from the other. A strip of 64 by 16
    // pixels with 4 ids gives cells of 16 by 16; the same strip with cx 16 and a count of 0 gives
    // 4 cells. With neither known, cx stays 0 and the call fails below.
    if (cx == 0 && cy == 0 && count > 0) {
        cx = object.bmWidth / count;
        cy = object.bmHeight;
    }
    if (count == 0 && cx > 0) {
        count = object.bmWidth / cx;
    }
    if (cx <= 0) {
        return FALSE;
    }
    if (cy <= 0) {
        cy = object.bmHeight;
    }
    // The cell height is not passed on: cells of an alpha strip take the full height of the
    // bitmap.
    if (alpha) {
        return SetIconsFromBitmapSplit(static_cast<HBITMAP>(strip->GetSafeHandle()), ids, count,
                                       cx, state);
    }
    COLORREF mask = m_clrMask;
    if (mask == static_cast<COLORREF>(-1)) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        {
            // The inner block ends the guard's life before the DC it works on is deleted.
            CSelectGuard select(dc, strip->GetSafeHandle());
            mask = ::GetPixel(dc, 0, 0);
        }
        ::DeleteDC(dc);
    }
    // An icon per cell costs far more than the cell itself: cells of the strip's own height go
    // straight into the shared resource when the icons would be kept there.
    if (m_bUseResources && object.bmHeight == cy && object.bmWidth >= cx && (mask >> 24) == 0) {
        return SetIconsFromMaskedStrip(static_cast<HBITMAP>(strip->GetSafeHandle()), ids, count,
                                       cx, cy, state, mask);
    }
    CImageList list;
    if (!list.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 0, 1)) {
        return FALSE;
    }
    if (::ImageList_AddMasked(list.m_hImageList, static_cast<HBITMAP>(strip->GetSafeHandle()),
                              mask) < 0) {
        return FALSE;
    }
    // The temporary list only has to live through this call, since each cell is extracted from it
    // as an icon of its own.
    return SetIconsFromImageList(&list, ids, count, cx, cy, state);
}

// Cuts a 32-bit strip into cells of its full height. cx must be above zero, because the width is
// divided by it, and a strip that is not a whole number of cells wide is refused: 70 pixels at cx
// 16 fail, 64 give 4 cells.
BOOL CUTKImageManager::SetIconsFromBitmapSplit(HBITMAP strip, const UINT* ids, int count, int cx,
                                               int state)
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    if (!ReadBitmapPixels32(strip, width, height, pixels)) {
        return FALSE;
    }
    if (width % cx != 0) {
        return FALSE;
    }
    if (m_bUseResources) {
        return SetIconsFromAlphaStrip(pixels, width, height, ids, count, cx, state);
    }
    return ForEachStripCell(ids, count, width / cx, [&](int cell, UINT id) {
        void* bits = nullptr;
        HBITMAP image = Create32BitDIBSection(nullptr, cx, height, &bits);
        if (image == nullptr) {
            return false;
        }
        auto* out = static_cast<uint32_t*>(bits);
        // Rows of the strip are width pixels long and rows of the cell cx pixels, so the cell is
        // copied row by row. For cell 2 at cx 16 in a strip 64 wide, row 1 starts at pixel 64 + 32
        // = 96.
        for (int y = 0; y < height; ++y) {
            std::memcpy(out + static_cast<size_t>(y) * static_cast<size_t>(cx),
                        pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) +
                            static_cast<size_t>(cell) * static_cast<size_t>(cx),
                        static_cast<size_t>(cx) * 4);
        }
        ::GdiFlush();
        IconImageHandle handle;
        handle = image;
        (void)SetIconImage(handle, id, cx, height, state);
        // A cell whose image SetIconImage refuses, such as a hot image for an id without a set, is
        // passed over and the walk goes on. Only a failed bitmap creation stops it.
        return true;
    });
}

// Puts the cells into the resource shared by all images of this size rather than making a bitmap
// for each. The caller's pixel buffer is premultiplied in place, so it no longer holds the
// original colours afterwards.
BOOL CUTKImageManager::SetIconsFromAlphaStrip(std::vector<uint32_t>& pixels, int width,
                                              int height, const UINT* ids, int count, int cx,
                                              int state)
{
    CUTKImageManagerResource* resource = GetResource(cx, height);
    if (resource == nullptr) {
        return FALSE;
    }
    // The resource keeps premultiplied pixels, as an image of one cell would be made.
    (void)PremultiplyPixels(pixels.data(), pixels.size());
    return ForEachStripCell(ids, count, width / cx, [&](int cell, UINT id) {
        // The cell is not copied out first: the pointer is to its first pixel, and width tells the
        // resource how far apart its rows lie. At cx 16, cell 2 starts 32 pixels into the row.
        UTK_IMAGERESOURCE_INFO* slot = resource->AddAlphaCell(
            reinterpret_cast<const BYTE*>(pixels.data() +
                                          static_cast<size_t>(cell) * static_cast<size_t>(cx)),
            width);
        if (slot == nullptr) {
            return false;
        }
        IconImageHandle image;
        image.SetManager(this);
        image.AttachSlot(slot, CSize(cx, height));
        if (CUTKImageManagerIcon* icon = IconForState(id, cx, state)) {
            icon->TakeImage(state, image);
        }
        return true;
    });
}

// Does the keying an image list would do, but on the whole strip at once: one pass yields cleaned
// colours and a 1-bit mask, and each cell is then taken from both at the same horizontal offset.
// It accepts only strips exactly cy high.
BOOL CUTKImageManager::SetIconsFromMaskedStrip(HBITMAP strip, const UINT* ids, int count, int cx,
                                               int cy, int state, COLORREF mask)
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    if (!ReadBitmapPixels32(strip, width, height, pixels) || height != cy || cx <= 0) {
        return FALSE;
    }
    CUTKImageManagerResource* resource = GetResource(cx, cy);
    if (resource == nullptr) {
        return FALSE;
    }
    // As an image list keys the strip: a pixel equal to the mask colour, alpha byte included,
    // is transparent (set in the mask, black in the colours); the others lose their alpha byte.
    const uint32_t key = (uint32_t{GetRValue(mask)} << 16) | (uint32_t{GetGValue(mask)} << 8) |
                         GetBValue(mask);
    // Rows of a 1-bit DIB are padded to 4 bytes. A width of 48 gives (48 + 31) / 32 = 2 groups of
    // 4, so 8 bytes, although 6 would hold the bits.
    const size_t stride = (static_cast<size_t>(width) + 31) / 32 * 4;
    std::vector<BYTE> maskBits(stride * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        BYTE* maskRow = maskBits.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            if (row[x] == key) {
                row[x] = 0;
                // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x80 >> 2 = 0x20
                // in byte 1.
                maskRow[x / 8] = static_cast<BYTE>(maskRow[x / 8] | (0x80 >> (x % 8)));
            } else {
                row[x] &= 0x00FFFFFFu;
            }
        }
    }
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A positive height makes this a bottom-up DIB, so the first row of maskBits is the bottom row
    // of the mask bitmap.
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    // Entry 0 stays black from the zeroed struct and entry 1 is white, so the bits set for
    // transparent pixels arrive as 1 in the monochrome bitmap.
    info.colours[1] = RGBQUAD{255, 255, 255, 0};
    HBITMAP maskBitmap = ::CreateBitmap(width, height, 1, 1, nullptr);
    HDC maskDC = ::CreateCompatibleDC(nullptr);
    BOOL result = maskBitmap != nullptr && maskDC != nullptr &&
                  ::SetDIBits(maskDC, maskBitmap, 0, static_cast<UINT>(height), maskBits.data(),
                              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == height;
    if (result) {
        // The mask is selected only now because SetDIBits requires a bitmap that is not selected
        // into a DC. The guard goes out of scope before the DC and the bitmap are deleted.
        CSelectGuard select(maskDC, maskBitmap);
        // The cells are taken in order, as from an image list of the strip.
        result = ForEachStripCell(ids, count, width / cx, [&](int cell, UINT id) {
            UTK_IMAGERESOURCE_INFO* slot = resource->AddMaskedCell(
                reinterpret_cast<const BYTE*>(pixels.data() + static_cast<size_t>(cell) *
                                                                  static_cast<size_t>(cx)),
                width, maskDC, cell * cx);
            if (slot == nullptr) {
                return false;
            }
            IconImageHandle image;
            image.SetManager(this);
            image.AttachSlot(slot, CSize(cx, cy));
            // No icon comes back for a state that may not start a set; the cell then counts as
            // taken and the next id gets the next cell.
            if (CUTKImageManagerIcon* icon = IconForState(id, cx, state)) {
                icon->TakeImage(state, image);
            }
            return true;
        });
    }
    if (maskDC != nullptr) {
        ::DeleteDC(maskDC);
    }
    if (maskBitmap != nullptr) {
        ::DeleteObject(maskBitmap);
    }
    return result;
}

BOOL CUTKImageManager::SetIconsFromResource(LPCWSTR bitmapName, const UINT* ids, int count,
                                            int cx, int cy, int state)
{
    BOOL alpha = FALSE;
    HBITMAP loaded = LoadResourceBitmap(bitmapName, &alpha);
    if (loaded == nullptr) {
        return FALSE;
    }
    CBitmap strip;
    // The CBitmap owns the loaded handle from here and deletes it on return, whether or not the
    // icons were stored.
    strip.Attach(loaded);
    return SetIconsFromBitmap(&strip, ids, count, cx, cy, state, alpha);
}

BOOL CUTKImageManager::SetIconsFromResource(UINT bitmapId, const UINT* ids, int count, int cx,
                                            int cy, int state)
{
    return SetIconsFromResource(MAKEINTRESOURCEW(bitmapId), ids, count, cx, cy, state);
}

BOOL CUTKImageManager::SetIconsFromToolBar(UINT toolBarId, UINT bitmapId, int state)
{
    UINT* ids = nullptr;
    int count = 0;
    SIZE size = {0, 0};
    if (!ReadToolBarResource(toolBarId, ids, count, size)) {
        return FALSE;
    }
    // Ownership is taken before the count is tested, so the array is freed on the empty path too.
    std::unique_ptr<UINT[]> owned(ids);
    if (count == 0) {
        return FALSE;
    }
    // The zero size makes SetIconsFromBitmap divide the strip's width by the number of ids.
    return SetIconsFromResource(bitmapId, owned.get(), count, 0, 0, state);
}

BOOL CUTKImageManager::SetIconsFromImageList(CImageList* list, const UINT* ids, int count, int cx,
                                             int cy, int state)
{
    if (list == nullptr || list->m_hImageList == nullptr) {
        return FALSE;
    }
    const int images = ::ImageList_GetImageCount(list->m_hImageList);
    // All images are taken only when neither ids nor a count is given. A zero count with ids
    // stores nothing and still returns TRUE.
    if (count == 0 && ids == nullptr) {
        count = images;
    }
    // Image 0 stands for the whole list here, as the images of one list share a size.
    if (cx == 0 && cy == 0 && count > 0) {
        IMAGEINFO info = {};
        if (::ImageList_GetImageInfo(list->m_hImageList, 0, &info)) {
            cx = info.rcImage.right - info.rcImage.left;
            cy = info.rcImage.bottom - info.rcImage.top;
        }
    }
    return ForEachStripCell(ids, count, images, [&](int cell, UINT id) {
        // ImageList_GetIcon creates a new icon on each call, and the handle below receives it. The
        // list itself is left as it was.
        HICON icon = ::ImageList_GetIcon(list->m_hImageList, cell, 0);
        if (icon == nullptr) {
            return false;
        }
        IconImageHandle handle;
        handle = icon;
        (void)SetIconImage(handle, id, cx, cy, state);
        return true;
    });
}

// Stores the matching images of an icon group under one id, each by its own width. With no size
// given every entry is stored; otherwise both sides must match exactly, so a request for 16 by 16
// takes just that entry from a group that also holds 32 by 32.
BOOL CUTKImageManager::SetIconsFromGroupIcon(HMODULE module, LPCWSTR name, UINT id, int cx,
                                             int cy, int state)
{
    HRSRC info = ::FindResourceW(module, name, RT_GROUP_ICON);
    HGLOBAL loaded = info != nullptr ? ::LoadResource(module, info) : nullptr;
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    // There is no group of that name, so the name is tried as a single image.
    if (data == nullptr) {
        IconImageHandle single;
        if (!single.LoadFromResource(module, name, cx, cy, FALSE)) {
            return FALSE;
        }
        return SetIconImage(single, id, cx, cy, state);
    }
    std::vector<orvane::IconDirectoryEntry> entries;
    if (!orvane::ParseIconDirectory(static_cast<const uint8_t*>(data),
                                    ::SizeofResource(module, info), entries)) {
        return FALSE;
    }
    BOOL stored = FALSE;
    for (const orvane::IconDirectoryEntry& entry : entries) {
        if ((cx != 0 || cy != 0) && (entry.width != cx || entry.height != cy)) {
            continue;
        }
        IconImageHandle image;
        if (!image.LoadFromResource(module, MAKEINTRESOURCEW(entry.id), entry.width,
                                    entry.height, FALSE) ||
            !SetIconImage(image, id, entry.width, entry.height, state)) {
            // Entries stored before the failing one remain in the set although the call reports
            // FALSE.
            return FALSE;
        }
        stored = TRUE;
    }
    // A group without a matching entry stored nothing.
    return stored;
}

BOOL CUTKImageManager::SetIconFromResource(LPCWSTR name, UINT id, int cx, int cy, int state)
{
    HMODULE module = AfxGetResourceHandle();
    if (::FindResourceW(module, name, RT_GROUP_ICON) != nullptr) {
        return SetIconsFromGroupIcon(module, name, id, cx, cy, state);
    }
    IconImageHandle image;
    if (!image.LoadFromResource(module, name, cx, cy, FALSE)) {
        return FALSE;
    }
    return SetIconImage(image, id, cx, cy, state);
}

// A group icon in the resources wins over a file of the same name. When there is no such group,
// the name is used as a file path, which is why a numeric resource id ends the search.
BOOL CUTKImageManager::SetIconFromNameOrFile(LPCWSTR name, UINT id, int cx, int cy, int state)
{
    if (name == nullptr) {
        return FALSE;
    }
    HMODULE module = AfxGetResourceHandle();
    if (::FindResourceW(module, name, RT_GROUP_ICON) != nullptr) {
        return SetIconsFromGroupIcon(module, name, id, cx, cy, state);
    }
    if (IS_INTRESOURCE(name)) {
        return FALSE;
    }
    // With a zero size and no LR_DEFAULTSIZE, LoadImage keeps the size found in the file, and
    // SetIconImage then reads it from the image.
    auto* icon = static_cast<HICON>(
        ::LoadImageW(nullptr, name, IMAGE_ICON, cx, cy, LR_LOADFROMFILE | LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        return FALSE;
    }
    IconImageHandle image;
    image = icon;
    return SetIconImage(image, id, cx, cy, state);
}

CUTKImageManagerIcon* CUTKImageManager::GetImage(UINT id, int width)
{
    // A set for the id settles the lookup even if it returns null: the image lists are asked only
    // for ids without a set.
    if (CUTKImageManagerIconSet* iconSet = GetIconSet(id)) {
        return iconSet->GetIcon(width, TRUE);
    }
    for (INT_PTR i = 0; i < m_arrImageList.GetSize(); ++i) {
        if (m_arrImageList[i]->Lookup(id)) {
            return m_arrImageList[i]->GetIcon(id);
        }
    }
    return nullptr;
}

BOOL CUTKImageManager::IsImageAvailable(UINT id, int width)
{
    if (CUTKImageManagerIconSet* iconSet = GetIconSet(id)) {
        // Unlike in GetImage, a set that lacks the width does not end the search, and the lists
        // below still get their turn.
        if (width == 0 ? iconSet->GetIcon(0) != nullptr : iconSet->GetIcon(width, FALSE) != nullptr) {
            return TRUE;
        }
    }
    for (INT_PTR i = 0; i < m_arrImageList.GetSize(); ++i) {
        if (m_arrImageList[i]->Lookup(id)) {
            // The first list that knows the id decides. If its icons are 16 wide, a request for 24
            // is FALSE even when a later list could match.
            return width == 0 || m_arrImageList[i]->GetIconSize().cx == width ? TRUE : FALSE;
        }
    }
    return FALSE;
}

void CUTKImageManager::RefreshAll()
{
    POSITION pos = m_mapImages.GetStartPosition();
    while (pos != nullptr) {
        UINT id = 0;
        CUTKImageManagerIconSet* iconSet = nullptr;
        m_mapImages.GetNextAssoc(pos, id, iconSet);
        iconSet->RefreshAll();
    }
    for (INT_PTR i = 0; i < m_arrImageList.GetSize(); ++i) {
        // Only the icons made from the list are dropped; the list stays registered and keeps
        // answering for its ids.
        m_arrImageList[i]->RemoveIcons();
    }
}

void CUTKImageManager::RemoveAll()
{
    POSITION pos = m_mapImages.GetStartPosition();
    while (pos != nullptr) {
        UINT id = 0;
        CUTKImageManagerIconSet* iconSet = nullptr;
        m_mapImages.GetNextAssoc(pos, id, iconSet);
        iconSet->RemoveAll();
        // A set that someone else still references outlives this call, but its icons have already
        // been removed.
        iconSet->InternalRelease();  // the map's reference
    }
    m_mapImages.RemoveAll();
    // Icons are gone from the sets; what a holder keeps no longer points into a resource.
    POSITION resources = m_mapResources.GetStartPosition();
    while (resources != nullptr) {
        DWORD key = 0;
        CUTKImageManagerResource* resource = nullptr;
        m_mapResources.GetNextAssoc(resources, key, resource);
        delete resource;
    }
    m_mapResources.RemoveAll();
    for (INT_PTR i = 0; i < m_arrImageList.GetSize(); ++i) {
        delete m_arrImageList[i];
    }
    m_arrImageList.RemoveAll();
}

CUTKImageManagerResource* CUTKImageManager::GetResource(int cx, int cy)
{
    // The height fills the upper 16 bits and the width the lower: 16 wide by 24 high gives
    // 0x00180010, while 24 by 16 gives 0x00100018. Each size therefore has one resource, created
    // on first request and deleted in RemoveAll.
    const DWORD key = (static_cast<DWORD>(cy) << 16) | (static_cast<DWORD>(cx) & 0xFFFF);
    CUTKImageManagerResource* resource = nullptr;
    if (!m_mapResources.Lookup(key, resource)) {
        resource = new CUTKImageManagerResource(this, cx, cy);
        m_mapResources.SetAt(key, resource);
    }
    return resource;
}

void CUTKImageManager::AddImageList(HIMAGELIST imageList, UINT baseId, BOOL owned)
{
    if (imageList != nullptr) {
        // Lists are searched in the order they were added, so an earlier one wins where id ranges
        // overlap. The wrapper lives until RemoveAll deletes it.
        m_arrImageList.Add(new CUTKImageManagerImageList(imageList, baseId, owned));
    }
}
