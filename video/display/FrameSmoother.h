// Enlarges a 32-bit picture smoothly, each output pixel mixed from the four source pixels
// around its centre (bilinear), in integer arithmetic: the presenter's smoothed full-screen
// picture, cheaper under Wine than a halftone stretch of the same size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FrameSmoother {
public:
    // source: height rows of width 32-bit pixels (BGRX), pitch bytes apart. out: outHeight rows
    // of outWidth pixels, no padding (a 32-bit DIB's rows need none). The fourth byte of each
    // pixel is mixed like the others.
    static void Enlarge(const std::uint8_t* source, long pitch, long width, long height,
                        long outWidth, long outHeight, std::vector<std::uint8_t>* out);
};
