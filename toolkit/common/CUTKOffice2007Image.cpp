// One image of the Office 2007 image set: loading its pixels from a resource, its state
// rectangles and the mirroring kept for right-to-left drawing.
#include "toolkit/common/CUTKOffice2007Image.h"

#include "imaging/UTKImageFunctions.h"
#include "toolkit/common/CUTKOffice2007Images.h"

#include <algorithm>
#include <new>

namespace {

// Larger skins than this are no skins; the cap keeps width x height x 4 far from overflow.
constexpr int kMaxSide = 8192;

}  // namespace

// The owner is kept as a plain pointer and is not freed here. It may be null: GetSource and
// NotifyDrawn then skip the observer, while DrawCore draws nothing, since it needs the owner's
// lock and staging bitmap.
CUTKOffice2007Image::CUTKOffice2007Image(CUTKOffice2007Images* owner) : m_pImages(owner) {}

CUTKOffice2007Image::~CUTKOffice2007Image() = default;

// Everything from an earlier load is dropped before the arguments are checked, so a failed load
// leaves an empty image and not the old picture. The m_bMirrorInRTL mark survives a reload.
BOOL CUTKOffice2007Image::LoadFromResource(HMODULE module, LPCWSTR resourceName)
{
    m_bAlpha = FALSE;
    m_bMirrored = FALSE;
    m_pixels.clear();
    m_nWidth = 0;
    m_nHeight = 0;
    if (module == nullptr || resourceName == nullptr) {
        return FALSE;
    }
    BOOL alpha = FALSE;
    HBITMAP bitmap = LoadModuleResourceBitmap(module, resourceName, &alpha);
    if (bitmap == nullptr) {
        return FALSE;
    }
    // SetBitmap consumes the handle, which must not be used after this call. It returns nothing,
    // so success is read from whether pixels arrived.
    SetBitmap(bitmap, alpha);
    return HasPixels();
}

void CUTKOffice2007Image::SetBitmap(HBITMAP bitmap, BOOL alpha)
{
    // This must be set before LoadBits runs, because LoadBits picks its way of copying by it.
    m_bAlpha = alpha;
    m_bMirrored = FALSE;
    m_pixels.clear();
    m_nWidth = 0;
    m_nHeight = 0;
    if (bitmap == nullptr) {
        return;
    }
    if (!LoadBits(bitmap)) {
        m_pixels.clear();
        m_nWidth = 0;
        m_nHeight = 0;
    }
    ::DeleteObject(bitmap);
}

// Works on a local buffer and swaps it into the members only at the end, so no failing path leaves
// half-filled pixels. The caller keeps the duty of deleting the bitmap.
BOOL CUTKOffice2007Image::LoadBits(HBITMAP bitmap)
{
    BITMAP object = {};
    if (::GetObjectW(bitmap, sizeof(object), &object) == 0 || object.bmWidth <= 0 ||
        object.bmHeight <= 0 || object.bmWidth > kMaxSide || object.bmHeight > kMaxSide) {
        return FALSE;
    }
    // Straight alpha can only be read from a bitmap that has a fourth byte per pixel, so other
    // depths are refused.
    if (m_bAlpha && object.bmBitsPixel != 32) {
        return FALSE;
    }
    const int width = object.bmWidth;
    const int height = object.bmHeight;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint32_t> pixels;
    try {
        pixels.resize(count);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }

    HDC screenCompatible = ::CreateCompatibleDC(nullptr);
    if (screenCompatible == nullptr) {
        return FALSE;
    }
    BOOL copied = FALSE;
    if (m_bAlpha) {
        // The buffer is exactly width x height x 4 bytes and GetDIBits is asked for exactly
        // that: the bitmap's own width, its height in rows, 32 bits each.
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A positive height asks for bottom-up rows, the order that GetPixelColor and DrawCore
        // index by.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // GetDIBits returns the number of rows it copied, so a partial copy counts as a failure.
        copied = ::GetDIBits(screenCompatible, bitmap, 0, static_cast<UINT>(height),
                             pixels.data(), &info, DIB_RGB_COLORS) == height;
        if (copied) {
            // The blend takes premultiplied pixels; resources hold them straight.
            for (uint32_t& pixel : pixels) {
                const uint32_t a = pixel >> 24;
                if (a != 255) {
                    // Adding 127 rounds to nearest: a channel of 200 at alpha 128 gives (25600 +
                    // 127) / 255 = 100. Alpha 0 clears the colour too, and alpha 255 would change
                    // nothing, so it is skipped.
                    const uint32_t b = ((pixel & 0xFF) * a + 127) / 255;
                    const uint32_t g = (((pixel >> 8) & 0xFF) * a + 127) / 255;
                    const uint32_t r = (((pixel >> 16) & 0xFF) * a + 127) / 255;
                    pixel = (a << 24) | (r << 16) | (g << 8) | b;
                }
            }
        }
    } else {
        void* bits = nullptr;
        // Blitting into a 32-bit section lets GDI convert any source depth, palettes included.
        HBITMAP layer = Create32BitDIBSection(screenCompatible, width, height, &bits);
        DIBSECTION section = {};
        // The stride and height are verified because the pixels are later copied as one block of
        // count values, with no padding between rows.
        if (layer != nullptr && ::GetObjectW(layer, sizeof(section), &section) == sizeof(section) &&
            section.dsBm.bmWidthBytes == width * 4 && section.dsBm.bmHeight == height) {
            HDC source = ::CreateCompatibleDC(nullptr);
            if (source != nullptr) {
                HGDIOBJ oldLayer = ::SelectObject(screenCompatible, layer);
                HGDIOBJ oldSource = ::SelectObject(source, bitmap);
                copied = ::BitBlt(screenCompatible, 0, 0, width, height, source, 0, 0, SRCCOPY);
                ::SelectObject(source, oldSource);
                ::SelectObject(screenCompatible, oldLayer);
                ::DeleteDC(source);
            }
            ::GdiFlush();
            if (copied) {
                std::copy_n(static_cast<const uint32_t*>(bits), count, pixels.begin());
            }
        }
        if (layer != nullptr) {
            ::DeleteObject(layer);
        }
    }
    ::DeleteDC(screenCompatible);
    if (!copied) {
        return FALSE;
    }
    // From here the image has pixels; size and buffer change together, so the index arithmetic
    // elsewhere stays within the buffer.
    m_pixels.swap(pixels);
    m_nWidth = width;
    m_nHeight = height;
    return TRUE;
}

// Reverses each row in place, so a second call restores the picture. The flag records which way
// the rows now lie, and DrawCore compares it with the direction of the context.
void CUTKOffice2007Image::MirrorBits()
{
    if (!m_bAlpha || m_pixels.empty()) {
        return;
    }
    for (int row = 0; row < m_nHeight; ++row) {
        auto first = m_pixels.begin() + static_cast<ptrdiff_t>(row) * m_nWidth;
        std::reverse(first, first + m_nWidth);
    }
    m_bMirrored = !m_bMirrored;
}

COLORREF CUTKOffice2007Image::GetPixelColor(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || m_pixels.empty()) {
        return CLR_NONE;
    }
    // Rows are kept bottom-up (mirrored while drawn into a right-to-left context), the colour
    // premultiplied in an alpha image.
    const int column = m_bMirrored ? m_nWidth - 1 - x : x;
    // Row 0 is the top but is stored last: in an image 10 rows high, y = 0 reads stored row 9.
    const uint32_t p = m_pixels[static_cast<size_t>(m_nHeight - 1 - y) * m_nWidth + column];
    const uint32_t alpha = m_bAlpha ? p >> 24 : 255;
    if (alpha == 0) {
        return CLR_NONE;
    }
    // Undoes the premultiplication, with a small rounding loss: a stored 100 at alpha 128 gives
    // 25500 / 128 = 199 where the resource held 200. With alpha 255 the channel comes back
    // unchanged.
    const auto channel = [&](int shift) {
        return static_cast<BYTE>(std::min<uint32_t>(((p >> shift) & 0xFF) * 255 / alpha, 255));
    };
    return RGB(channel(16), channel(8), channel(0));
}

CRect CUTKOffice2007Image::GetSource(int state, int count)
{
    if (m_pImages != nullptr && m_pImages->GetDrawObserver() != nullptr) {
        m_pImages->GetDrawObserver()->OnStateRequested(m_strName, state, count);
    }
    if (m_pixels.empty() || count <= 0) {
        return CRect();
    }
    // The division drops any remainder: 100 rows in 3 states give 33 each, so state 2 covers rows
    // 66 to 99 and the last row belongs to no state. The state itself is not range-checked;
    // DrawCore cuts a rectangle reaching outside the image.
    const int stateHeight = m_nHeight / count;
    return CRect(0, state * stateHeight, m_nWidth, (state + 1) * stateHeight);
}

BOOL CUTKOffice2007Image::CanDraw(const CRect& src, const CRect& margins) const noexcept
{
    // Only the height is tested. A source exactly as high as its two margins passes and simply has
    // no middle band.
    return !m_pixels.empty() && src.Height() >= margins.top + margins.bottom;
}

void CUTKOffice2007Image::NotifyDrawn(const CRect& src, const CRect& margins) const
{
    if (m_pImages != nullptr && m_pImages->GetDrawObserver() != nullptr) {
        m_pImages->GetDrawObserver()->OnImageDrawn(m_strName, src, margins);
    }
}
