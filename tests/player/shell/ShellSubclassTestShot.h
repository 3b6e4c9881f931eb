// Screen shots of the shell tests: a screen rectangle written as a 24-bit BMP into the folder
// that ORVANE_SHOT_DIR names (nothing without it); scripts turn them into the docs' PNGs.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace shelltest {

inline void Shot(const wchar_t* name, const RECT& rc)
{
    wchar_t dir[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"ORVANE_SHOT_DIR", dir, MAX_PATH) == 0) {
        return;
    }
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0) {
        return;
    }
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp != nullptr) {
        HGDIOBJ old = ::SelectObject(mem, bmp);
        ::BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
        ::SelectObject(mem, old);
        ::GdiFlush();
        const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(BITMAPINFOHEADER);
        file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(h);
        const std::wstring path = std::wstring(dir) + L"\\" + name;
        if (FILE* f = _wfopen(path.c_str(), L"wb")) {
            fwrite(&file, sizeof(file), 1, f);
            fwrite(&info.bmiHeader, sizeof(BITMAPINFOHEADER), 1, f);
            fwrite(bits, stride * static_cast<DWORD>(h), 1, f);
            fclose(f);
        }
        ::DeleteObject(bmp);
    }
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

}  // namespace shelltest
