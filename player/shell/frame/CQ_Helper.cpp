// The mute command's two images and the split of an image strip into halves.
#include "player/shell/frame/CQ_Helper.h"

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/IconImageHandle.h"
#include "imaging/UTKImageFunctions.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

BOOL SplitBitmapInTwo(HBITMAP bitmap, HBITMAP* halves)
{
    if (halves == nullptr) {
        return FALSE;
    }
    halves[0] = nullptr;
    halves[1] = nullptr;
    if (bitmap == nullptr) {
        return FALSE;
    }
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return FALSE;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // Header only: the call fills in the size and orientation without reading bits.
    if (::GetDIBits(dc, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) == 0) {
        ::DeleteDC(dc);
        return FALSE;
    }
    const LONG width = info.bmiHeader.biWidth;
    const LONG rows = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight
                                                  : info.bmiHeader.biHeight;
    const LONG half = width / 2;
    if (width <= 0 || rows <= 0 || half <= 0) {
        ::DeleteDC(dc);
        return FALSE;
    }
    // Whole rows of the real width: with an odd width the last column belongs to no half, and
    // the rows are read at their true stride, never past the buffer.
    std::vector<DWORD> pixels;
    try {
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(rows));
    } catch (const std::bad_alloc&) {
        ::DeleteDC(dc);
        return FALSE;
    }
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width * rows * 4);
    info.bmiHeader.biClrUsed = 0;
    info.bmiHeader.biClrImportant = 0;
    const int read = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(rows), pixels.data(), &info,
                                 DIB_RGB_COLORS);
    ::DeleteDC(dc);
    if (read != rows) {
        return FALSE;
    }

    BITMAPINFO halfInfo = info;
    halfInfo.bmiHeader.biWidth = half;
    halfInfo.bmiHeader.biSizeImage = static_cast<DWORD>(half * rows * 4);
    DWORD* bits[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        void* out = nullptr;
        halves[i] = ::CreateDIBSection(nullptr, &halfInfo, DIB_RGB_COLORS, &out, nullptr, 0);
        if (halves[i] == nullptr || out == nullptr) {
            for (int j = 0; j <= i; ++j) {
                if (halves[j] != nullptr) {
                    ::DeleteObject(halves[j]);
                    halves[j] = nullptr;
                }
            }
            return FALSE;
        }
        bits[i] = static_cast<DWORD*>(out);
    }
    // Same header orientation for source and halves, so rows keep their order either way.
    for (LONG y = 0; y < rows; ++y) {
        const DWORD* source = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        std::memcpy(bits[0] + static_cast<size_t>(y) * static_cast<size_t>(half), source,
                    static_cast<size_t>(half) * sizeof(DWORD));
        std::memcpy(bits[1] + static_cast<size_t>(y) * static_cast<size_t>(half), source + half,
                    static_cast<size_t>(half) * sizeof(DWORD));
    }
    ::GdiFlush();
    return TRUE;
}

void SetMuteButtonImages(CUTKImageManager* imageManager)
{
    if (imageManager == nullptr) {
        return;
    }
    BOOL alpha = FALSE;
    HBITMAP strip = LoadResourceBitmap(IDR_MUTE_IMAGES, &alpha);
    if (strip == nullptr) {
        return;
    }
    BITMAP header{};
    ::GetObjectW(strip, sizeof(header), &header);
    const int width = header.bmWidth / 2;
    const int height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
    HBITMAP halves[2] = {nullptr, nullptr};
    const BOOL split = SplitBitmapInTwo(strip, halves);
    ::DeleteObject(strip);
    if (!split) {
        return;
    }
    {
        // Non-owning views: the manager copies what it keeps.
        const IconImageHandle normal(halves[0]);
        const IconImageHandle checked(halves[1]);
        (void)imageManager->SetIconImage(normal, ID_MUTE_COMMAND, width, height, 0);
        (void)imageManager->SetIconImage(checked, ID_MUTE_COMMAND, width, height, 3);
    }
    ::DeleteObject(halves[0]);
    ::DeleteObject(halves[1]);
}
