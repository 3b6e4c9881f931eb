// Enlarges a 32-bit picture to the size it is shown at, either smoothly, each output pixel mixed
// from the four source pixels around its centre (bilinear), or by repeating each source pixel:
// the presenter's enlarged pictures, drawn then at their size, which costs far less under Wine
// than a stretch by GDI of the same size.
#pragma once

#include "platform/base/PageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FrameEnlarger {
public:
    // source: height rows of width 32-bit pixels (BGRX), pitch bytes apart (a multiple of four).
    // out: outHeight rows of outWidth pixels, no padding (a 32-bit DIB's rows need none). The
    // fourth byte of each pixel is treated like the others.
    static void Smooth(const std::uint8_t* source, long pitch, long width, long height,
                       long outWidth, long outHeight, PageBytes* out);
    // The same, each output pixel the source pixel its centre falls on (as GDI's
    // colour-on-colour stretch).
    static void Repeat(const std::uint8_t* source, long pitch, long width, long height,
                       long outWidth, long outHeight, PageBytes* out);
};
