// Command icons: strip 139 (23 icons), strip 147 (2 icons, not in the program's resources) and
// icon resource 140.
#include "WinNT_SP/Include_VS2005/ui/IconManager.h"

#include "platform/framework/window/FrameworkWindows.h"
#include "WinNT_SP/Include_VS2005/ui/ResourceBitmap.h"
#include "WinNT_SP/Include_VS2005/ui/SupportUiResource.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr UINT kExtraStrip = 147;
// The colour both cutting paths treat as transparent.
constexpr COLORREF kStripMask = 0xC0C0C0;

}  // namespace

// The manager owns each handle it gave out, so none may be used after this runs. Icon 25 is
// destroyed like the others because it is loaded without LR_SHARED.
IconManager::~IconManager()
{
    for (HICON& icon : m_icons) {
        if (icon) {
            ::DestroyIcon(icon);
            icon = nullptr;
        }
    }
}

// Fills count slots from firstSlot. GetIcon calls it with m_lock held and ignores the result,
// since the slot itself shows whether its icon was made.
bool IconManager::LoadStrip(UINT resourceId, int count, int firstSlot)
{
    BOOL hasAlpha = FALSE;
    HBITMAP strip = LoadResourceBitmap(resourceId, &hasAlpha);
    if (!strip) {
        return false;
    }
    BITMAP info = {};
    ::GetObjectW(strip, sizeof(info), &info);
    // Cells lie side by side at equal width: a strip 368 pixels wide with 23 icons gives 16. A
    // strip narrower than count gives 0 and is refused below.
    const int width = info.bmWidth / count;
    bool ok = false;
    if (width > 0 && info.bmHeight > 0) {
        ok = hasAlpha ? CutThroughImageList(strip, width, info.bmHeight, count, firstSlot)
                      : CutMasked(strip, width, count, firstSlot);
    }
    ::DeleteObject(strip);
    return ok;
}

bool IconManager::CutThroughImageList(HBITMAP strip, int width, int height, int count,
                                      int firstSlot)
{
    bool ok = false;
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, count, 0);
    // One call adds the whole strip: the list works out the number of images from the bitmap's
    // width. It returns -1 on failure.
    if (list && ImageList_AddMasked(list, strip, kStripMask) >= 0) {
        for (int i = 0; i < count; ++i) {
            // ImageList_GetIcon makes a new icon that belongs to the caller, so the icons outlive
            // the list destroyed below.
            m_icons[firstSlot + i] = ImageList_GetIcon(list, i, ILD_NORMAL);
        }
        ok = true;
    }
    if (list) {
        ImageList_Destroy(list);
    }
    return ok;
}

// Each cell straight into an icon, as an image list keyed on the mask colour would give it
// (the keyed pixels black in the colours and set in the mask), without the list: under Wine an
// icon taken out of a list costs about a millisecond.
bool IconManager::CutMasked(HBITMAP strip, int width, int count, int firstSlot)
{
    BITMAP info = {};
    ::GetObjectW(strip, sizeof(info), &info);
    const int stripWidth = info.bmWidth;
    const int height = info.bmHeight;
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(header.bmiHeader);
    header.bmiHeader.biWidth = stripWidth;
    // A negative height asks for rows from the top down, the order in which CreateBitmap takes
    // them later.
    header.bmiHeader.biHeight = -height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(stripWidth) * static_cast<size_t>(height));
    HDC dc = ::CreateCompatibleDC(nullptr);
    // Converts the strip, whatever its depth, to 32-bit pixels and returns the number of rows
    // copied; anything but the full height counts as failure.
    const int rows = dc != nullptr ? ::GetDIBits(dc, strip, 0, static_cast<UINT>(height),
                                                 pixels.data(), &header, DIB_RGB_COLORS)
                                   : 0;
    if (dc != nullptr) {
        ::DeleteDC(dc);
    }
    if (rows != height) {
        return false;
    }
    // The pixels are 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so the key is put together again in
    // pixel order.
    const uint32_t key = (uint32_t{GetRValue(kStripMask)} << 16) |
                         (uint32_t{GetGValue(kStripMask)} << 8) | GetBValue(kStripMask);
    // Rows of a monochrome bitmap made from bits are whole 16-bit words.
    const size_t maskStride = (static_cast<size_t>(width) + 15) / 16 * 2;
    std::vector<uint32_t> colours(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<BYTE> mask(maskStride * static_cast<size_t>(height));
    for (int i = 0; i < count; ++i) {
        // The mask buffer is shared by all cells and only ever has bits set, so the previous
        // cell's bits must go first. The colours need no clearing, as each pixel is written.
        std::fill(mask.begin(), mask.end(), BYTE{0});
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = pixels.data() + static_cast<size_t>(y) * stripWidth +
                                  static_cast<size_t>(i) * width;
            uint32_t* out = colours.data() + static_cast<size_t>(y) * width;
            BYTE* maskRow = mask.data() + static_cast<size_t>(y) * maskStride;
            for (int x = 0; x < width; ++x) {
                // The top byte carries no colour and would upset the comparison with the key.
                const uint32_t colour = row[x] & 0x00FFFFFFu;
                if (colour == key) {
                    out[x] = 0;
                    // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte
                    // 1.
                    maskRow[x / 8] = static_cast<BYTE>(maskRow[x / 8] | (0x80 >> (x % 8)));
                } else {
                    out[x] = colour;
                }
            }
        }
        HBITMAP colourBitmap = ::CreateBitmap(width, height, 1, 32, colours.data());
        HBITMAP maskBitmap = ::CreateBitmap(width, height, 1, 1, mask.data());
        if (colourBitmap != nullptr && maskBitmap != nullptr) {
            // CreateIconIndirect copies both bitmaps, so they are deleted below whether or not it
            // succeeds.
            ICONINFO icon = {TRUE, 0, 0, maskBitmap, colourBitmap};
            m_icons[firstSlot + i] = ::CreateIconIndirect(&icon);
        }
        if (colourBitmap != nullptr) {
            ::DeleteObject(colourBitmap);
        }
        if (maskBitmap != nullptr) {
            ::DeleteObject(maskBitmap);
        }
        if (m_icons[firstSlot + i] == nullptr) {
            return false;
        }
    }
    return true;
}

// The lock is held through loading, so two threads asking for the same missing icon do not cut the
// strip twice.
HICON IconManager::GetIcon(UINT index)
{
    if (index >= kIconCount) {
        return nullptr;
    }
    ::AcquireSRWLockExclusive(&m_lock);
    if (!m_icons[index]) {
        // One missing icon loads its whole strip: a first request for index 5 fills slots 0 to 22.
        if (index <= 22) {
            LoadStrip(IDB_COMMAND_STRIP, 23, 0);
        } else if (index <= 24) {
            LoadStrip(kExtraStrip, 2, 23);
        } else {
            m_icons[25] = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(),
                                                          MAKEINTRESOURCEW(IDI_COMMAND_EXTRA),
                                                          IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
        }
    }
    HICON icon = m_icons[index];
    ::ReleaseSRWLockExclusive(&m_lock);
    return icon;
}

IconManager& TheIconManager()
{
    // Initialisation of a local static is thread-safe, so the first call may come from any thread.
    static IconManager manager;
    return manager;
}
