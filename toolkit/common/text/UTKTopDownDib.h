// A top-down 32-bit DIB section: rows from the top, each pixel a DWORD (0x00RRGGBB), for the
// drawings whose pixels are read back or blended by hand.
#pragma once

#include <windows.h>

// Null, and *bits null, when it cannot be made.
inline HBITMAP UTKCreateTopDownDib(HDC dc, int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    *bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (bitmap == nullptr) {
        *bits = nullptr;
    }
    return bitmap;
}
