// Bitmap and icon helpers and the strip loaders of the image manager.
#include "imaging/UTKImageFunctions.h"

#include "platform/base/CHandle.h"
#include "platform/base/CSelectGuard.h"
#include "platform/framework/CComPtr.h"
#include "imaging/CUTKGraphicBitmapPng.h"
#include "imaging/ImageRecordFormats.h"

#include <commctrl.h>
#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A view into the module's own resource data: nothing here is freed, and the pointer holds only
// while the module stays loaded. Null with size 0 means not found.
struct ResourceBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// Each step runs only if the one before it succeeded, so a null name or a missing resource ends in
// the empty result. Callers hand pointer and size together to the orvane checks.
ResourceBytes FindResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    ResourceBytes bytes;
    HRSRC info = name != nullptr ? ::FindResourceW(module, name, type) : nullptr;
    HGLOBAL loaded = info != nullptr ? ::LoadResource(module, info) : nullptr;
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data != nullptr) {
        bytes.data = static_cast<const uint8_t*>(data);
        bytes.size = ::SizeofResource(module, info);
    }
    return bytes;
}

// The first bytes of a file (fewer when it is shorter); empty when it cannot be opened.
std::vector<uint8_t> ReadFileHead(LPCWSTR path, DWORD count)
{
    std::vector<uint8_t> head;
    if (path == nullptr) {
        return head;
    }
    CHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return head;
    }
    // Sized for the full request, then cut to what ReadFile delivered: a 30-byte file asked for 54
    // leaves 30 bytes, and a failed read leaves none.
    head.resize(count);
    DWORD read = 0;
    if (!::ReadFile(file, head.data(), count, &read, nullptr)) {
        read = 0;
    }
    head.resize(read);
    return head;
}

// Takes the alpha flag first, then detaches the handle so that the bitmap outlives the loaders'
// local png object.
HBITMAP DetachPng(CUTKGraphicBitmapPng& png, BOOL* alpha)
{
    if (alpha != nullptr) {
        *alpha = png.m_bAlpha;
    }
    return static_cast<HBITMAP>(png.Detach());
}

// A picture file that neither PNG nor BMP loading reads, rendered over the button face.
HBITMAP LoadPictureFile(LPCWSTR path)
{
    CComPtr<IPicture> picture;
    if (FAILED(::OleLoadPicturePath(const_cast<LPOLESTR>(path), nullptr, 0, 0, IID_IPicture,
                                    reinterpret_cast<void**>(&picture))) ||
        !picture) {
        return nullptr;
    }
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    if (FAILED(picture->get_Width(&himetricWidth)) ||
        FAILED(picture->get_Height(&himetricHeight))) {
        return nullptr;
    }
    HDC screen = ::GetDC(nullptr);
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch: a picture 5080 units wide
    // on a 96 dpi screen becomes 192 pixels.
    const int width = ::MulDiv(himetricWidth, ::GetDeviceCaps(screen, LOGPIXELSX), 2540);
    const int height = ::MulDiv(himetricHeight, ::GetDeviceCaps(screen, LOGPIXELSY), 2540);
    ::ReleaseDC(nullptr, screen);
    HBITMAP bitmap = Create32BitDIBSection(nullptr, width, height);
    if (bitmap == nullptr) {
        return nullptr;
    }
    HDC dc = ::CreateCompatibleDC(nullptr);
    {
        CSelectGuard select(dc, bitmap);
        const RECT all = {0, 0, width, height};
        ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
        // HIMETRIC y runs upwards while the DC's y runs downwards, so the source starts at the
        // picture's top edge and has a negative height; otherwise the picture would come out
        // upside down.
        if (FAILED(picture->Render(dc, 0, 0, width, height, 0, himetricHeight - 1,
                                   himetricWidth, -himetricHeight, nullptr))) {
            ::DeleteObject(bitmap);
            bitmap = nullptr;
        }
    }
    ::DeleteDC(dc);
    return bitmap;
}

}  // namespace

HBITMAP Create32BitDIBSection(HDC dc, int cx, int cy, void** bits)
{
    // Cleared before anything can fail, so a caller never keeps a stale pixel pointer. On success
    // the pointer belongs to the bitmap and ends with it.
    if (bits != nullptr) {
        *bits = nullptr;
    }
    if (cx <= 0 || cy <= 0) {
        return nullptr;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(cx) * static_cast<DWORD>(cy) * 4;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr || pixels == nullptr) {
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
        return nullptr;
    }
    if (bits != nullptr) {
        *bits = pixels;
    }
    return bitmap;
}

// GetIconInfo makes new bitmaps for its caller, so both are deleted below whether or not the mask
// could be measured. A 32 by 64 mask without a colour bitmap gives 32 by 32.
SIZE GetIconSize(HICON icon)
{
    SIZE size = {0, 0};
    ICONINFO info = {};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) {
        return size;
    }
    BITMAP mask = {};
    if (info.hbmMask != nullptr && ::GetObjectW(info.hbmMask, sizeof(mask), &mask) != 0) {
        size.cx = mask.bmWidth;
        // A monochrome icon keeps its image and its mask one above the other in the mask.
        size.cy = info.hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2;
    }
    if (info.hbmMask != nullptr) {
        ::DeleteObject(info.hbmMask);
    }
    if (info.hbmColor != nullptr) {
        ::DeleteObject(info.hbmColor);
    }
    return size;
}

// cx and cy are the icon's present size as the caller knows it, for instance from GetIconSize. The
// same width gives a plain copy; otherwise a one-image list of the new size does the scaling.
// Either way the result is a new icon for the caller to destroy, and the one passed in is left
// alone.
HICON ResizeIcon(HICON icon, int cx, int cy, int newCx)
{
    if (icon == nullptr || newCx <= 0 || cx <= 0 || cy <= 0) {
        return nullptr;
    }
    if (newCx == cx) {
        return ::CopyIcon(icon);
    }
    // A 32 by 48 icon made 16 wide becomes 24 high. A very flat one can round to nothing: 64 by 1
    // made 16 wide gives 0 and is refused.
    const int newCy = ::MulDiv(cy, newCx, cx);
    if (newCy <= 0) {
        return nullptr;
    }
    HIMAGELIST list = ::ImageList_Create(newCx, newCy, ILC_COLOR32 | ILC_MASK, 1, 1);
    if (list == nullptr) {
        return nullptr;
    }
    HICON result = nullptr;
    // Index -1 appends, and the list is empty, so success is index 0; a failure answers -1.
    if (::ImageList_ReplaceIcon(list, -1, icon) == 0) {
        // The icon made here is independent of the list, which can therefore be destroyed right
        // after.
        result = ::ImageList_GetIcon(list, 0, ILD_NORMAL);
    }
    ::ImageList_Destroy(list);
    return result;
}

// GetDIBits converts from whatever depth the bitmap has. The outputs are emptied first and the
// sizes set only at the end, so a failure leaves 0, 0 and no pixels.
bool ReadBitmapPixels32(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels)
{
    width = 0;
    height = 0;
    pixels.clear();
    BITMAP object = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(object), &object) == 0 ||
        object.bmWidth <= 0 || object.bmHeight <= 0) {
        return false;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = object.bmWidth;
    // The positive height asks for bottom-up rows, the same layout as Create32BitDIBSection, and
    // 32-bit rows need no padding. PremultiplyBitmap relies on both to copy everything in one
    // block.
    info.bmiHeader.biHeight = object.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.resize(static_cast<size_t>(object.bmWidth) * static_cast<size_t>(object.bmHeight));
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int rows = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(object.bmHeight),
                                 pixels.data(), &info, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    // Fewer rows than asked for count as a failure, so no caller sees a partly filled buffer.
    if (rows != object.bmHeight) {
        pixels.clear();
        return false;
    }
    width = object.bmWidth;
    height = object.bmHeight;
    return true;
}

// The depth is tested before the pixels are read because ReadBitmapPixels32 accepts other depths
// too, and those have no alpha to multiply by. The source bitmap is not changed; the caller owns
// the copy.
HBITMAP PremultiplyBitmap(HBITMAP bitmap, BOOL* hasAlpha)
{
    if (hasAlpha != nullptr) {
        *hasAlpha = FALSE;
    }
    BITMAP object = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(object), &object) == 0 ||
        object.bmBitsPixel != 32) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    if (!ReadBitmapPixels32(bitmap, width, height, pixels)) {
        return nullptr;
    }
    void* bits = nullptr;
    HBITMAP copy = Create32BitDIBSection(nullptr, width, height, &bits);
    if (copy == nullptr) {
        return nullptr;
    }
    const bool anyAlpha = PremultiplyPixels(pixels.data(), pixels.size());
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(uint32_t));
    ::GdiFlush();
    if (hasAlpha != nullptr) {
        *hasAlpha = anyAlpha ? TRUE : FALSE;
    }
    return copy;
}

// Each colour becomes colour * alpha / 255, rounded down: 0x80FF4000 turns into 0x80802000 (255 to
// 128, 64 to 32). Alpha 0 clears the whole pixel, so a bitmap that leaves its alpha bytes at 0
// comes out entirely zero and the answer is false; a caller that wants its colours must keep the
// original. Running it twice darkens the pixels again.
bool PremultiplyPixels(uint32_t* pixels, size_t count) noexcept
{
    bool anyAlpha = false;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t a = p >> 24;
        anyAlpha = anyAlpha || a != 0;
        const uint32_t b = (p & 0xFF) * a / 255;
        const uint32_t g = ((p >> 8) & 0xFF) * a / 255;
        const uint32_t r = ((p >> 16) & 0xFF) * a / 255;
        pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return anyAlpha;
}

HBITMAP Load32BitBitmapResource(HMODULE module, LPCWSTR name)
{
    const ResourceBytes bytes = FindResourceBytes(module, name, RT_BITMAP);
    orvane::DibLayout layout;
    size_t offset = 0;
    // This check has to come before the copy below: it establishes that imageBytes bytes really
    // follow offset inside the resource.
    if (!orvane::Check32BitBitmapResource(bytes.data, bytes.size, layout, offset)) {
        return nullptr;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = layout.width;
    // The stored sign is kept, so top-down data gets a top-down section and the rows can be copied
    // as one block without reordering.
    info.bmiHeader.biHeight = layout.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(layout.imageBytes);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
        return nullptr;
    }
    std::memcpy(bits, bytes.data + offset, layout.imageBytes);
    return bitmap;
}

// Goes by the content as well as the type: a "PNG" resource without the signature does not count,
// and LoadModuleResourceBitmap then looks for a bitmap resource of the same name.
BOOL IsPngResource(HMODULE module, LPCWSTR name)
{
    const ResourceBytes bytes = FindResourceBytes(module, name, L"PNG");
    return orvane::HasPngSignature(bytes.data, bytes.size) ? TRUE : FALSE;
}

// Looks at the header's bit count only. Load32BitBitmapResource makes the full check, so TRUE here
// can still be followed by a null bitmap.
BOOL Is32BitBitmapResource(HMODULE module, LPCWSTR name)
{
    const ResourceBytes bytes = FindResourceBytes(module, name, RT_BITMAP);
    return orvane::IsDibResource32(bytes.data, bytes.size) ? TRUE : FALSE;
}

BOOL IsPngFile(LPCWSTR path)
{
    // Four bytes are enough for the one 32-bit value that HasPngSignature compares.
    const std::vector<uint8_t> head = ReadFileHead(path, 4);
    return orvane::HasPngSignature(head.data(), head.size()) ? TRUE : FALSE;
}

BOOL Is32BitBitmapFile(LPCWSTR path)
{
    // The 14-byte file header and the 40-byte info header, which holds the bit count.
    const std::vector<uint8_t> head = ReadFileHead(path, 14 + 40);
    return orvane::IsBmpFile32(head.data(), head.size()) ? TRUE : FALSE;
}

// Tries PNG, then 32-bit bitmap, then whatever LoadImage can read. The first kind that matches
// decides: if its loader fails the result is null, and the later ones are not tried.
HBITMAP LoadModuleResourceBitmap(HMODULE module, LPCWSTR name, BOOL* alpha)
{
    if (alpha != nullptr) {
        *alpha = FALSE;
    }
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    if (IsPngResource(module, name)) {
        CUTKGraphicBitmapPng png;
        HRSRC info = ::FindResourceW(module, name, L"PNG");
        return png.LoadFromResource(module, info) ? DetachPng(png, alpha) : nullptr;
    }
    if (Is32BitBitmapResource(module, name)) {
        HBITMAP bitmap = Load32BitBitmapResource(module, name);
        // Alpha is reported from the 32-bit depth alone; PremultiplyBitmap is what tells whether
        // any alpha byte is set.
        if (bitmap != nullptr && alpha != nullptr) {
            *alpha = TRUE;
        }
        return bitmap;
    }
    return static_cast<HBITMAP>(
        ::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE));
}

HBITMAP LoadResourceBitmap(LPCWSTR name, BOOL* alpha)
{
    return LoadModuleResourceBitmap(AfxGetResourceHandle(), name, alpha);
}

// MAKEINTRESOURCEW packs the id into the pointer value, so the name passed down these loaders is
// not always a string that can be read.
HBITMAP LoadResourceBitmap(UINT id, BOOL* alpha)
{
    return LoadResourceBitmap(MAKEINTRESOURCEW(id), alpha);
}

// The order matters: PNG by signature, then the header check for BMP files, then LoadImage, and
// last OLE for formats such as JPEG or GIF. A PNG that fails to load ends in null, whereas a file
// that LoadImage turns down still goes to LoadPictureFile.
HBITMAP LoadBitmapFromFile(LPCWSTR path, BOOL* alpha)
{
    if (path == nullptr) {
        return nullptr;
    }
    if (IsPngFile(path)) {
        CUTKGraphicBitmapPng png;
        if (alpha != nullptr) {
            *alpha = FALSE;
        }
        return png.LoadFromFile(path) ? DetachPng(png, alpha) : nullptr;
    }
    // A file that calls itself a BMP must hold what its headers promise; the system loaders
    // are not given one that does not.
    const std::vector<uint8_t> head =
        ReadFileHead(path, static_cast<DWORD>(14 + orvane::kImageMaxHeaderBlock));
    if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M') {
        WIN32_FILE_ATTRIBUTE_DATA attributes = {};
        if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &attributes)) {
            return nullptr;
        }
        const uint64_t size = (static_cast<uint64_t>(attributes.nFileSizeHigh) << 32) |
                              attributes.nFileSizeLow;
        // The size is asked for after the head was read and the file may have changed in between,
        // so the head counts for no more than the size now reported.
        if (!orvane::CheckBmpFile(head.data(), std::min<uint64_t>(head.size(), size), size)) {
            return nullptr;
        }
    }
    const BOOL bits32 = Is32BitBitmapFile(path);
    UINT flags = LR_LOADFROMFILE | LR_DEFAULTSIZE;
    // Without this flag LoadImage would return a bitmap in the display's format; a DIB section
    // keeps the file's 32-bit pixels.
    if (bits32) {
        flags |= LR_CREATEDIBSECTION;
    }
    if (auto* bitmap = static_cast<HBITMAP>(
            ::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, flags))) {
        if (alpha != nullptr) {
            *alpha = bits32;
        }
        return bitmap;
    }
    return LoadPictureFile(path);
}

// ids and count are reset before anything can fail, so a caller may delete ids after FALSE as
// well; size is written only on success.
BOOL ReadToolBarResource(UINT toolBarId, UINT*& ids, int& count, SIZE& size)
{
    ids = nullptr;
    count = 0;
    HMODULE module = AfxGetResourceHandle();
    const ResourceBytes bytes =
        FindResourceBytes(module, MAKEINTRESOURCEW(toolBarId), MAKEINTRESOURCEW(241));
    orvane::ToolBarResource toolBar;
    if (!orvane::ParseToolBarResource(bytes.data, bytes.size, toolBar)) {
        return FALSE;
    }
    // The caller owns the array (the interface hands it over as a plain pointer).
    auto array = std::make_unique<UINT[]>(static_cast<size_t>(toolBar.itemCount) + 1);
    // The elements start at 0 and separators are already left out: 5 items with 2 separators give
    // an array of 6 holding 3 ids, then zeros, and a count of 3.
    for (size_t i = 0; i < toolBar.ids.size(); ++i) {
        array[i] = toolBar.ids[i];
    }
    // Ownership passes to the caller only here, after the allocation and the copy are done.
    ids = array.release();
    count = static_cast<int>(toolBar.ids.size());
    size.cx = toolBar.buttonWidth;
    size.cy = toolBar.buttonHeight;
    return TRUE;
}
