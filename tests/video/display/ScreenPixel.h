// The colour the screen shows at a window's client point. Under Wine the screen's pixels are
// read back from the X server: what it shows, not what the window's own drawing holds.
#pragma once

#include <windows.h>

inline COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}
