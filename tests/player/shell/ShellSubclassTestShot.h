// The screen as the shell tests see it: a rectangle's or window's pixels and how two looks
// differ, a grid of points in a window, and
// screen shots written as 24-bit BMPs into the folder that ORVANE_SHOT_DIR names (nothing without
// it); scripts turn them into the docs' PNGs.
#pragma once

#include "tests/support/ScriptInk.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace shelltest {

// The screen's pixels in the rectangle, row by row from the top (0x00RRGGBB).
using orvane::test::ScreenPixels;

// The screen's pixels in a window's client area.
inline std::vector<DWORD> ClientPixels(HWND window)
{
    RECT rc{};
    ::GetClientRect(window, &rc);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return ScreenPixels(rc);
}

// How many pixels of two looks of one size differ in any channel by more than `threshold`
// (every pixel when the sizes differ).
inline int DifferingPixels(const std::vector<DWORD>& a, const std::vector<DWORD>& b,
                           int threshold)
{
    if (a.size() != b.size()) {
        return static_cast<int>(a.size() > b.size() ? a.size() : b.size());
    }
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((a[i] >> shift) & 0xFF) -
                          static_cast<int>((b[i] >> shift) & 0xFF);
            if (d > threshold || -d > threshold) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// A window's pixels once they stand still: two looks 300 ms apart differ in no more than
// `same` pixels by more than `threshold` (the last look after 6 s).
inline std::vector<DWORD> SettledPixels(HWND window, int threshold, int same)
{
    std::vector<DWORD> last = ClientPixels(window);
    for (int look = 0; look < 20; ++look) {
        ::Sleep(300);
        std::vector<DWORD> now = ClientPixels(window);
        if (DifferingPixels(now, last, threshold) <= same) {
            return now;
        }
        last.swap(now);
    }
    return last;
}

// The screen's colours at a grid of (n - 1) x (n - 1) points inside the window's client area.
inline std::vector<COLORREF> PixelGrid(HWND window, int n)
{
    std::vector<COLORREF> out;
    RECT rc{};
    ::GetClientRect(window, &rc);
    HDC screen = ::GetDC(nullptr);
    for (int y = 1; y < n; ++y) {
        for (int x = 1; x < n; ++x) {
            POINT point{rc.right * x / n, rc.bottom * y / n};
            ::ClientToScreen(window, &point);
            out.push_back(::GetPixel(screen, point.x, point.y));
        }
    }
    ::ReleaseDC(nullptr, screen);
    return out;
}

// The screen's colours at a grid of points inside the picture a window shows: both videos are
// 4:3, letter-boxed into their windows with bands beside them. The points are the centres of
// n x n cells: the camera's test pattern has its bars' edges at every other 16th of the
// picture, and points on an edge took either bar's colour depending on the size drawn.
inline std::vector<COLORREF> PictureGrid(HWND window, int n)
{
    std::vector<COLORREF> out;
    RECT rc{};
    ::GetClientRect(window, &rc);
    int w = rc.right;
    int h = rc.bottom;
    if (w * 3 > h * 4) {
        w = h * 4 / 3;
    } else {
        h = w * 3 / 4;
    }
    const int left = (rc.right - w) / 2;
    const int top = (rc.bottom - h) / 2;
    HDC screen = ::GetDC(nullptr);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            POINT point{left + w * (2 * x + 1) / (2 * n), top + h * (2 * y + 1) / (2 * n)};
            ::ClientToScreen(window, &point);
            out.push_back(::GetPixel(screen, point.x, point.y));
        }
    }
    ::ReleaseDC(nullptr, screen);
    return out;
}

// How many different colours the picture's grid shows: one for an empty or covered window,
// many for a test pattern.
inline int PictureColours(HWND window)
{
    std::vector<COLORREF> seen;
    for (COLORREF colour : PictureGrid(window, 8)) {
        bool known = false;
        for (COLORREF s : seen) {
            known = known || s == colour;
        }
        if (!known) {
            seen.push_back(colour);
        }
    }
    return static_cast<int>(seen.size());
}

// How many places of two pictures differ.
inline int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

inline void Shot(const wchar_t* name, const RECT& rc)
{
    wchar_t dir[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"ORVANE_SHOT_DIR", dir, MAX_PATH) == 0) {
        return;
    }
    const std::vector<DWORD> pixels = ScreenPixels(rc);
    if (pixels.empty()) {
        return;
    }
    // A BMP's rows run from the bottom, three bytes a pixel, each row padded to four bytes.
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    std::vector<BYTE> rows(stride * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        BYTE* row = rows.data() + stride * static_cast<size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const DWORD p = pixels[static_cast<size_t>(y) * w + x];
            row[x * 3] = static_cast<BYTE>(p & 0xFF);
            row[x * 3 + 1] = static_cast<BYTE>((p >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<BYTE>((p >> 16) & 0xFF);
        }
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
    const std::wstring path = std::wstring(dir) + L"\\" + name;
    if (FILE* f = _wfopen(path.c_str(), L"wb")) {
        fwrite(&file, sizeof(file), 1, f);
        fwrite(&header, sizeof header, 1, f);
        fwrite(rows.data(), rows.size(), 1, f);
        fclose(f);
    }
}

}  // namespace shelltest
