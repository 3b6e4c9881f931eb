// The ink of texts as the system draws a run of one script: a reference drawn by Uniscribe's
// ScriptString functions in one named face (no fallback: the face the test names must have the
// run), the ink of any picture read back (a window's pixels, a memory bitmap), and where a
// reference's ink stands in a picture's. Tests of the script drawing read a text from the
// screen and look for the references of its runs in it, and for the box a face draws for a
// character it lacks.
#pragma once

#include "toolkit/common/text/UTKTopDownDib.h"

#include <windows.h>
#include <usp10.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvane::test {

struct InkPicture {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;  // row by row

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height &&
               ink[static_cast<size_t>(y * width + x)];
    }
    int Count() const { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }
};

// The screen's pixels in the rectangle, row by row from the top (0x00RRGGBB); empty when the
// rectangle is.
inline std::vector<DWORD> ScreenPixels(const RECT& rc)
{
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    std::vector<DWORD> pixels;
    if (w <= 0 || h <= 0) {
        return pixels;
    }
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bmp = UTKCreateTopDownDib(screen, w, h, &bits);
    if (bmp != nullptr) {
        HGDIOBJ old = ::SelectObject(mem, bmp);
        ::BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
        ::SelectObject(mem, old);
        ::GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        pixels.assign(p, p + static_cast<size_t>(w) * h);
        ::DeleteObject(bmp);
    }
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// The ink of 32-bit pixels (0x00RRGGBB, row by row): each pixel that stands apart from the
// background, the most common colour, whatever the colours of text and background.
inline InkPicture InkOf(const std::vector<DWORD>& pixels, int width, int height)
{
    std::map<DWORD, int> counts;
    for (DWORD p : pixels) {
        ++counts[p & 0xFFFFFF];
    }
    DWORD background = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    InkPicture picture;
    picture.width = width;
    picture.height = height;
    for (DWORD p : pixels) {
        int distance = 0;
        for (int shift : {0, 8, 16}) {
            distance += std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                 static_cast<int>((background >> shift) & 0xFF));
        }
        picture.ink.push_back(distance > 120);
    }
    return picture;
}

// The ink of a text of a known colour on a background that changes across (a caption's gradient):
// each pixel that stands apart from its column's background by as large a part of the way to the
// text colour as InkOf asks of black text on white (120 of 765). Drawing a text takes pixels
// toward its colour, never away: a column's background is its colour farthest from the text's,
// not its most common one, which in a caption a few rows high is often the text's own colour
// where a strengthened stroke fills most of a column.
inline InkPicture InkOfColumns(const std::vector<DWORD>& pixels, int width, int height,
                               COLORREF text)
{
    auto distance = [](DWORD a, DWORD b) {
        int sum = 0;
        for (int shift : {0, 8, 16}) {
            sum += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                            static_cast<int>((b >> shift) & 0xFF));
        }
        return sum;
    };
    const DWORD ink = (static_cast<DWORD>(GetRValue(text)) << 16) |
                      (static_cast<DWORD>(GetGValue(text)) << 8) | GetBValue(text);
    InkPicture picture;
    picture.width = width;
    picture.height = height;
    picture.ink.assign(static_cast<size_t>(width) * static_cast<size_t>(height), false);
    for (int x = 0; x < width; ++x) {
        DWORD background = ink;
        for (int y = 0; y < height; ++y) {
            const DWORD p = pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
            if (distance(p, ink) > distance(background, ink)) {
                background = p;
            }
        }
        const int threshold = distance(ink, background) * 120 / 765;
        for (int y = 0; y < height; ++y) {
            const DWORD p = pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
            picture.ink[static_cast<size_t>(y) * width + x] =
                threshold > 0 && distance(p, background) > threshold;
        }
    }
    return picture;
}

// The part of the picture that holds its ink (empty when it has none).
inline InkPicture CroppedInk(const InkPicture& picture)
{
    int left = picture.width;
    int top = picture.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    InkPicture cropped;
    if (right < 0) {
        return cropped;
    }
    cropped.width = right - left + 1;
    cropped.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            cropped.ink.push_back(picture.At(x, y));
        }
    }
    return cropped;
}

// The 32-bit pixels of a memory bitmap the drawing fills, black text on white.
template <typename Draw>
std::vector<DWORD> DrawnPixels(int width, int height, Draw draw)
{
    void* bits = nullptr;
    HBITMAP bitmap = UTKCreateTopDownDib(nullptr, width, height, &bits);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    draw(dc);
    ::GdiFlush();
    const auto* first = static_cast<const DWORD*>(bits);
    std::vector<DWORD> pixels(first, first + static_cast<size_t>(width) * height);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    return pixels;
}

// The run as the system draws it in the face, at the font's size, weight and quality: one
// ScriptString analysis of the whole run in that face alone, cropped to its ink; retouch, when
// given, changes the drawn pixels first (black text on white).
inline InkPicture ReferenceInk(const LOGFONTW& font, const wchar_t* face, const std::wstring& run,
                               const std::function<void(std::vector<DWORD>&)>& retouch = {})
{
    LOGFONTW inFace = font;
    ::lstrcpynW(inFace.lfFaceName, face, LF_FACESIZE);
    inFace.lfCharSet = DEFAULT_CHARSET;
    inFace.lfWidth = 0;
    const int width = 40 + 4 * std::abs(static_cast<int>(font.lfHeight)) *
                               static_cast<int>(run.size());
    const int height = 4 * std::abs(static_cast<int>(font.lfHeight)) + 8;
    std::vector<DWORD> pixels = DrawnPixels(width, height, [&](HDC dc) {
        HFONT handle = ::CreateFontIndirectW(&inFace);
        HGDIOBJ old = ::SelectObject(dc, handle);
        SCRIPT_STRING_ANALYSIS analysis = nullptr;
        const int length = static_cast<int>(run.size());
        if (SUCCEEDED(::ScriptStringAnalyse(dc, run.c_str(), length, length * 3 / 2 + 16, -1,
                                            SSA_GLYPHS, 0, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, &analysis))) {
            ::ScriptStringOut(analysis, 20, height / 4, 0, nullptr, 0, 0, FALSE);
            ::ScriptStringFree(&analysis);
        }
        ::SelectObject(dc, old);
        ::DeleteObject(handle);
    });
    if (retouch) {
        retouch(pixels);
    }
    return CroppedInk(InkOf(pixels, width, height));
}

struct InkMatch {
    int x = -1;
    int y = -1;
    int differing = 0x7FFFFFFF;  // pixels of the reference's box that differ at the best place
    int outside = 0;             // the reference's ink that falls outside the picture there
};

// Where the reference's ink stands in the picture: the place with the fewest differing pixels
// over the part of the reference's box inside the picture. The reference may stand a third of
// its height over the picture's top or bottom edge: a window clips a glyph that reaches past
// its line (a Devanagari mark under the cell's last row).
inline InkMatch FindInk(const InkPicture& picture, const InkPicture& reference)
{
    InkMatch best;
    const int overhang = reference.height / 3;
    for (int y = -overhang; y + reference.height <= picture.height + overhang; ++y) {
        for (int x = 0; x + reference.width <= picture.width; ++x) {
            int differing = 0;
            int outside = 0;
            for (int ry = 0; ry < reference.height &&
                             differing + outside < best.differing + best.outside;
                 ++ry) {
                const bool inside = y + ry >= 0 && y + ry < picture.height;
                for (int rx = 0; rx < reference.width; ++rx) {
                    if (!inside) {
                        outside += reference.At(rx, ry) ? 1 : 0;
                    } else if (picture.At(x + rx, y + ry) != reference.At(rx, ry)) {
                        ++differing;
                    }
                }
            }
            if (differing + outside < best.differing + best.outside) {
                best = InkMatch{x, y, differing, outside};
            }
        }
    }
    return best;
}

// Whether the reference stands in the picture: a tenth of its ink differing or clipped at
// most, for the edges antialiasing puts on either side of the threshold.
inline bool HoldsInk(const InkPicture& picture, const InkPicture& reference, InkMatch* where)
{
    const InkMatch match = FindInk(picture, reference);
    if (where != nullptr) {
        *where = match;
    }
    return reference.Count() > 0 && match.x >= 0 &&
           (match.differing + match.outside) * 10 <= reference.Count();
}

// How many times the reference stands in the picture, each place as HoldsInk judges it and
// none overlapping another: the boxes of missing glyphs in a drawn text, with the box a face
// draws for a character it lacks as the reference.
inline int CountInk(const InkPicture& picture, const InkPicture& reference)
{
    const int count = reference.Count();
    if (count == 0) {
        return 0;
    }
    struct Place {
        int x;
        int y;
        int differing;
    };
    std::vector<Place> places;
    for (int y = 0; y + reference.height <= picture.height; ++y) {
        for (int x = 0; x + reference.width <= picture.width; ++x) {
            int differing = 0;
            for (int ry = 0; ry < reference.height && differing * 10 <= count; ++ry) {
                for (int rx = 0; rx < reference.width; ++rx) {
                    differing += picture.At(x + rx, y + ry) != reference.At(rx, ry) ? 1 : 0;
                }
            }
            if (differing * 10 <= count) {
                places.push_back(Place{x, y, differing});
            }
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.differing < b.differing; });
    std::vector<Place> taken;
    for (const Place& p : places) {
        const bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const Place& t) {
            return std::abs(p.x - t.x) < reference.width && std::abs(p.y - t.y) < reference.height;
        });
        if (!overlaps) {
            taken.push_back(p);
        }
    }
    return static_cast<int>(taken.size());
}

}  // namespace orvane::test
