// Text a face draws in greys, its ink strengthened (UTKTextInk.h).
#include "toolkit/common/text/UTKTextInk.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/text/UTKTopDownDib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A channel whose ink and background differ by less than this tells too little of how far
// the drawing went: the pixel's most different channel tells it.
constexpr int kTellingChannel = 48;

int Channel(std::uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// The DC's pixels can be read back and written again unchanged: a display or memory DC,
// unmirrored, untransformed, of 24 bits a pixel or more.
bool Readable(HDC dc)
{
    const DWORD type = ::GetObjectType(dc);
    if (type != OBJ_DC && type != OBJ_MEMDC) {
        return false;
    }
    if (::GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY || ::GetMapMode(dc) != MM_TEXT ||
        (::GetLayout(dc) & LAYOUT_RTL) != 0) {
        return false;
    }
    if (::GetGraphicsMode(dc) == GM_ADVANCED) {
        XFORM transform{};
        if (!::GetWorldTransform(dc, &transform) || transform.eM11 != 1.0F ||
            transform.eM22 != 1.0F || transform.eM12 != 0.0F || transform.eM21 != 0.0F) {
            return false;
        }
    }
    int bits = ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
    if (type == OBJ_MEMDC) {
        BITMAP bitmap{};
        HGDIOBJ selected = ::GetCurrentObject(dc, OBJ_BITMAP);
        if (selected == nullptr || ::GetObjectW(selected, sizeof(bitmap), &bitmap) == 0) {
            return false;
        }
        bits = bitmap.bmBitsPixel * bitmap.bmPlanes;
    }
    return bits >= 24;
}

}  // namespace

int UTKTextInk::Strengthen(int share)
{
    // Two fifths of a pixel or more is the colour itself.
    return std::clamp(share * 5 / 2, 0, 255);
}

void UTKTextInk::StrengthenPixels(const std::uint32_t* before, std::uint32_t* drawn,
                                  std::size_t count, COLORREF ink)
{
    // The ink as a DIB holds a pixel: blue in the low byte.
    const int inkChannel[3] = {GetBValue(ink), GetGValue(ink), GetRValue(ink)};
    for (std::size_t i = 0; i < count; ++i) {
        if ((before[i] & 0xFFFFFF) == (drawn[i] & 0xFFFFFF)) {
            continue;
        }
        int back[3];
        int now[3];
        int telling = 0;
        for (int c = 0; c < 3; ++c) {
            back[c] = Channel(before[i], 8 * c);
            now[c] = Channel(drawn[i], 8 * c);
            if (std::abs(inkChannel[c] - back[c]) > std::abs(inkChannel[telling] - back[telling])) {
                telling = c;
            }
        }
        const auto share = [&](int c) {
            const int span = inkChannel[c] - back[c];
            return std::clamp((now[c] - back[c]) * 255 / span, 0, 255);
        };
        if (std::abs(inkChannel[telling] - back[telling]) < 8) {
            continue;  // the ink is the background's colour
        }
        const int whole = share(telling);
        std::uint32_t out = drawn[i] & 0xFF000000;
        for (int c = 0; c < 3; ++c) {
            // Smoothing by thirds of a pixel moves each channel its own way.
            const int moved = std::abs(inkChannel[c] - back[c]) >= kTellingChannel ? share(c)
                                                                                    : whole;
            const int value = back[c] + (inkChannel[c] - back[c]) * Strengthen(moved) / 255;
            out |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << (8 * c);
        }
        drawn[i] = out;
    }
}

BOOL UTKTextInk::Draw(HDC dc, const RECT& box, const std::function<void(HDC)>& draw)
{
    if (dc == nullptr || !Readable(dc)) {
        return FALSE;
    }
    RECT area{};
    RECT clipBox{};
    if (::GetClipBox(dc, &clipBox) == ERROR) {
        return FALSE;
    }
    if (!::IntersectRect(&area, &box, &clipBox)) {
        return TRUE;  // nothing of it shows
    }
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    void* bits = nullptr;
    HBITMAP bitmap = UTKCreateTopDownDib(dc, width, height, &bits);
    if (bitmap == nullptr || bits == nullptr) {
        return FALSE;
    }
    HDC copy = ::CreateCompatibleDC(dc);
    if (copy == nullptr) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    BOOL done = FALSE;
    {
        CSelectGuard selectBitmap(copy, bitmap);
        CSelectGuard selectFont(copy, ::GetCurrentObject(dc, OBJ_FONT));
        ::SetWindowOrgEx(copy, area.left, area.top, nullptr);
        const COLORREF ink = ::GetTextColor(dc);
        ::SetBkColor(copy, ::GetBkColor(dc));
        ::SetBkMode(copy, ::GetBkMode(dc));
        ::SetTextAlign(copy, ::GetTextAlign(dc));
        ::SetTextCharacterExtra(copy, ::GetTextCharacterExtra(dc));
        if (::BitBlt(copy, area.left, area.top, width, height, dc, area.left, area.top,
                     SRCCOPY)) {
            ::GdiFlush();
            const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
            auto* pixels = static_cast<std::uint32_t*>(bits);
            if (::GetBkMode(dc) == OPAQUE) {
                // What lies under the text is the background it fills: drawn in that colour,
                // the text leaves the fill alone.
                ::SetTextColor(copy, ::GetBkColor(dc));
                draw(copy);
                ::GdiFlush();
            }
            const std::vector<std::uint32_t> before(pixels, pixels + count);
            ::SetTextColor(copy, ink);
            draw(copy);
            ::GdiFlush();
            StrengthenPixels(before.data(), pixels, count, ink);
            done = ::BitBlt(dc, area.left, area.top, width, height, copy, area.left, area.top,
                            SRCCOPY);
        }
    }
    ::DeleteDC(copy);
    ::DeleteObject(bitmap);
    return done;
}
