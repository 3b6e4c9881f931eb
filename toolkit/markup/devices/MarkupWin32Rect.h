// The markup core's rectangles as the window system's and back, for the files that hand them
// to GDI or take them from there: the same four edges.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

#include <windows.h>

inline RECT MarkupToRect(const MarkupRect& rect) noexcept
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline MarkupRect MarkupFromRect(const RECT& rect) noexcept
{
    return MarkupRect{rect.left, rect.top, rect.right, rect.bottom};
}
