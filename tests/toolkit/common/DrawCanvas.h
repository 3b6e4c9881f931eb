// A 32-bit top-down memory DC for reading back what the drawing helpers paint.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "tests/support/ScriptInk.h"
#include "toolkit/common/text/UTKTopDownDib.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace orvane::test {

class DrawCanvas {
public:
    DrawCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        void* bits = nullptr;
        m_bitmap = UTKCreateTopDownDib(nullptr, width, height, &bits);
        m_bits = static_cast<uint32_t*>(bits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
        Fill(fill);
    }
    ~DrawCanvas()
    {
        ::SelectObject(m_dc.m_hDC, m_old);
        m_dc.DeleteDC();
        ::DeleteObject(m_bitmap);
    }
    DrawCanvas(const DrawCanvas&) = delete;
    DrawCanvas& operator=(const DrawCanvas&) = delete;

    CDC* dc() { return &m_dc; }
    HDC hdc() const { return m_dc.m_hDC; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    HBITMAP bitmap() const { return m_bitmap; }
    void Fill(COLORREF colour)
    {
        for (int i = 0; i < m_width * m_height; ++i) {
            m_bits[i] = Raw(colour);
        }
    }
    // The pixel as a COLORREF (alpha dropped).
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const uint32_t p = m_bits[y * m_width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    uint32_t& RawAt(int x, int y)
    {
        ::GdiFlush();
        return m_bits[y * m_width + x];
    }
    // Writes the pixels as an opaque 32-bit BMP file (GDI leaves the alpha byte 0, which
    // viewers take for transparent).
    bool Save(const std::string& path) const
    {
        ::GdiFlush();
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            return false;
        }
        BITMAPFILEHEADER header = {};
        BITMAPINFOHEADER info = {};
        header.bfType = 0x4D42;
        header.bfOffBits = sizeof(header) + sizeof(info);
        header.bfSize = header.bfOffBits + static_cast<DWORD>(m_width * m_height * 4);
        info.biSize = sizeof(info);
        info.biWidth = m_width;
        info.biHeight = -m_height;
        info.biPlanes = 1;
        info.biBitCount = 32;
        std::fwrite(&header, sizeof(header), 1, file);
        std::fwrite(&info, sizeof(info), 1, file);
        std::vector<uint32_t> pixels(m_bits, m_bits + static_cast<size_t>(m_width) * m_height);
        for (uint32_t& pixel : pixels) {
            pixel |= 0xFF000000u;
        }
        std::fwrite(pixels.data(), 4, pixels.size(), file);
        return std::fclose(file) == 0;
    }
    static uint32_t Raw(COLORREF c)
    {
        return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
    }

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_bits = nullptr;
    CDC m_dc;
    HGDIOBJ m_old = nullptr;
};

// Largest per-channel difference of two colours.
inline int ColourDistance(COLORREF a, COLORREF b)
{
    const int d[3] = {GetRValue(a) - GetRValue(b), GetGValue(a) - GetGValue(b),
                      GetBValue(a) - GetBValue(b)};
    int m = 0;
    for (int v : d) {
        m = v < 0 ? (-v > m ? -v : m) : (v > m ? v : m);
    }
    return m;
}

// How far the pixel is from the paper towards the ink, 0 to 1, where it is a blend of the two
// as smoothed text leaves its edges: every channel that tells them apart the same part of the
// way (give or take rounding and the blend's gamma), the others where they were. -1 for a pixel
// that is no such blend, or for an ink the paper's own colour hides.
inline double InkPart(COLORREF pixel, COLORREF ink, COLORREF paper)
{
    const int p[3] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
    const int i[3] = {GetRValue(ink), GetGValue(ink), GetBValue(ink)};
    const int b[3] = {GetRValue(paper), GetGValue(paper), GetBValue(paper)};
    double low = 2.0;
    double high = -1.0;
    for (int c = 0; c < 3; ++c) {
        const int span = i[c] - b[c];
        if (span > -32 && span < 32) {
            const int least = (i[c] < b[c] ? i[c] : b[c]) - 16;
            const int most = (i[c] > b[c] ? i[c] : b[c]) + 16;
            if (p[c] < least || p[c] > most) {
                return -1.0;
            }
            continue;
        }
        const double part = static_cast<double>(p[c] - b[c]) / span;
        low = part < low ? part : low;
        high = part > high ? part : high;
    }
    if (high < low || low < -0.05 || high > 1.05 || high - low > 0.35) {
        return -1.0;
    }
    const double part = (low + high) / 2;
    return part < 0.0 ? 0.0 : part > 1.0 ? 1.0 : part;
}

// The pixels of the canvas's rows top..bottom and columns left..right (exclusive) that hold at
// least `atLeast` of the ink over the paper: with 0.9, the text's solid stems, smoothed or not.
inline int CountInk(const DrawCanvas& canvas, int left, int top, int right, int bottom,
                    COLORREF ink, COLORREF paper, double atLeast)
{
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            n += InkPart(canvas.At(x, y), ink, paper) >= atLeast ? 1 : 0;
        }
    }
    return n;
}

// The pixels that are neither the paper nor a blend of it with the ink: whatever was drawn in
// another colour.
inline int CountNotInk(const DrawCanvas& canvas, int left, int top, int right, int bottom,
                       COLORREF ink, COLORREF paper)
{
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const COLORREF pixel = canvas.At(x, y);
            n += pixel != paper && InkPart(pixel, ink, paper) < 0.0 ? 1 : 0;
        }
    }
    return n;
}

// The handle-table slot the next GDI object takes. GetGuiResources answers 0 under Wine, so
// drawing code's leaks show here instead: objects made and deleted give their slots back and
// the next object lands in the same slot after every round; a kept one moves it elsewhere.
inline WORD NextGdiSlot()
{
    HBRUSH probe = ::CreateSolidBrush(RGB(9, 9, 9));
    const WORD slot = LOWORD(reinterpret_cast<UINT_PTR>(probe));
    ::DeleteObject(probe);
    return slot;
}

// The screen's pixels in rect (screen coordinates), row by row.
inline std::vector<COLORREF> ReadScreen(const CRect& rect)
{
    std::vector<COLORREF> pixels;
    for (DWORD p : ScreenPixels(rect)) {
        pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    return pixels;
}

}  // namespace orvane::test
