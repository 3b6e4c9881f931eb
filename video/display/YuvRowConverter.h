// Converts rows of YUV samples to BGRX pixels (the presenter's YUV frames, drawn as 32-bit
// DIBs), eight pixels at a time with SSE2 and the rest one pair at a time, with the same
// integer arithmetic throughout so that every pixel is the same whichever way it went.
#pragma once

#include <cstdint>

class YuvRowConverter {
public:
    // width pixels from y, with one u and one v for each two pixels (a YV12 or I420 row).
    static void SharedChroma(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v,
                             long width, std::uint8_t* out);
    // width pixels from y, u and v, one of each per pixel (rows sampled for another size).
    static void OwnChroma(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v,
                          long width, std::uint8_t* out);
    // One pixel: BT.601 video levels, 8 bits of fraction, rounded, clamped to 0..255.
    static void Pixel(int y, int u, int v, std::uint8_t* out);
};
