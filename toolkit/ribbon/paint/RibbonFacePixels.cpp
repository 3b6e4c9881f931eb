// RibbonFacePixels: a face's result kept with the pixels it was drawn over. Drawing a face is a
// fixed sequence of opaque fills and blends, each of which reads at most the pixel it writes;
// so over the same pixels of its reach it leaves the same pixels again, and copying them back
// draws exactly what rendering would.
#include "toolkit/ribbon/paint/RibbonFacePixels.h"

#include <algorithm>
#include <cstring>

namespace {

// The negative height puts the top row first in memory, so row y starts at y times the width. At
// 32 bits a row needs no padding, which lets the pixel vectors be handed to GDI as they are.
BITMAPINFO TopDownInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

// Owns the DC and the bitmap as a pair. The constructor does not throw on a GDI failure; it leaves
// bits null, and the bool conversion reports that, so callers test it before touching dc or bits.
struct RibbonFacePixels::Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    std::uint32_t* bits = nullptr;

    Surface(int width, int height)
    {
        const BITMAPINFO info = TopDownInfo(width, height);
        void* memory = nullptr;
        bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        dc = bitmap != nullptr ? ::CreateCompatibleDC(nullptr) : nullptr;
        // The bits are published once the DC exists as well, so a non-null pointer means both
        // handles are usable.
        if (dc != nullptr) {
            old = ::SelectObject(dc, bitmap);
            bits = static_cast<std::uint32_t*>(memory);
        }
    }
    ~Surface()
    {
        // The first bitmap goes back into the DC before anything is deleted, since GDI does not
        // delete a bitmap that is still selected.
        if (dc != nullptr) {
            ::SelectObject(dc, old);
            ::DeleteDC(dc);
        }
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
    }
    // A copy would delete the same handles a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    explicit operator bool() const noexcept { return bits != nullptr; }
};

// Defined here and not in the header because the unique_ptr member needs the complete Surface type
// to destroy it.
RibbonFacePixels::RibbonFacePixels() = default;
RibbonFacePixels::~RibbonFacePixels() = default;

bool RibbonFacePixels::CanKeep(HDC dc)
{
    if (dc == nullptr || ::GetObjectType(dc) != OBJ_MEMDC || ::GetMapMode(dc) != MM_TEXT) {
        return false;
    }
    // A mirrored DC draws the face at other columns than the reach was found at.
    const DWORD layout = ::GetLayout(dc);
    if (layout == GDI_ERROR || (layout & LAYOUT_RTL) != 0) {
        return false;
    }
    // A world transform exists in advanced graphics mode alone, and there it has to be the
    // identity, offsets included. A scaled or turned face would not match pixels kept at one unit
    // per pixel.
    XFORM transform{};
    if (::GetGraphicsMode(dc) == GM_ADVANCED &&
        (!::GetWorldTransform(dc, &transform) || transform.eM11 != 1 || transform.eM12 != 0 ||
         transform.eM21 != 0 || transform.eM22 != 1 || transform.eDx != 0 || transform.eDy != 0)) {
        return false;
    }
    BITMAP bitmap{};
    HGDIOBJ selected = ::GetCurrentObject(dc, OBJ_BITMAP);
    if (selected == nullptr || ::GetObjectW(selected, sizeof(bitmap), &bitmap) == 0 ||
        bitmap.bmBitsPixel != 32) {
        return false;
    }
    // A region of several rectangles would let a result be kept with holes in it.
    RECT box{};
    return ::GetClipBox(dc, &box) == SIMPLEREGION;
}

BOOL RibbonFacePixels::FindReach(SIZE size, const Render& render, RECT* reach)
{
    // The product is taken in 64 bits so that large sizes do not overflow. A 128 by 128 face gives
    // 16384 and is banded; a 100 by 22 one gives 2200 and is rendered whole.
    const bool banded = static_cast<long long>(size.cx) * size.cy >= kBandArea;
    const int margin = banded ? kBandMargin : kReachMargin;
    const int width = size.cx + 2 * margin;
    const int height = size.cy + 2 * margin;
    if (size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0) {
        return FALSE;
    }
    Surface black(width, height);
    Surface white(width, height);
    if (!black || !white) {
        return FALSE;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The black surface needs no fill, as the section starts with zero bits.
    std::fill(white.bits, white.bits + count, 0x00FFFFFFu);
    const RECT at{margin, margin, margin + size.cx, margin + size.cy};
    if (banded) {
        // Pixels of the rectangle a face does not touch are copied back as they were, so
        // counting all of them as reached costs nothing but the memory.
        const RECT bands[] = {{0, 0, width, margin},
                              {0, at.bottom, width, height},
                              {0, margin, margin, at.bottom},
                              {at.right, margin, width, at.bottom}};
        // The bands do not overlap: the top and bottom ones take the corners. For 800 by 94 with a
        // margin of 8 the surface is 816 by 110, and the bands are rows 0 to 8, rows 102 to 110,
        // and columns 0 to 8 and 808 to 816 between them.
        for (const RECT& band : bands) {
            for (HDC dc : {black.dc, white.dc}) {
                // The clip is restored after each band; otherwise the next one would be
                // intersected with it and come out empty. The face still gets its full rectangle,
                // so its layout is the real one.
                const int saved = ::SaveDC(dc);
                ::IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
                render(dc, at);
                ::RestoreDC(dc, saved);
            }
        }
    } else {
        render(black.dc, at);
        render(white.dc, at);
    }
    ::GdiFlush();
    // A pixel the face writes or blends changes over black or over white (a blend that leaves
    // one unchanged darkens or lightens the other).
    RECT touched{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* b = black.bits + static_cast<size_t>(y) * static_cast<size_t>(width);
        const std::uint32_t* w = white.bits + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            if (b[x] != 0 || w[x] != 0x00FFFFFFu) {
                touched.left = std::min<LONG>(touched.left, x);
                touched.top = std::min<LONG>(touched.top, y);
                touched.right = std::max<LONG>(touched.right, x + 1);
                touched.bottom = std::max<LONG>(touched.bottom, y + 1);
            }
        }
    }
    // The inside was not rendered, so the scan found nothing there; the rectangle is added whole.
    // A shadow 3 pixels past the right edge of an 800 by 94 face then gives a reach of 0, 0, 803,
    // 94.
    if (banded) {
        touched.left = std::min<LONG>(touched.left, at.left);
        touched.top = std::min<LONG>(touched.top, at.top);
        touched.right = std::max<LONG>(touched.right, at.right);
        touched.bottom = std::max<LONG>(touched.bottom, at.bottom);
    }
    // The bounds began inverted, so they are still inverted when no pixel changed.
    if (touched.left >= touched.right) {
        *reach = RECT{0, 0, 0, 0};
        return TRUE;
    }
    // A change in the outermost row or column may go on beyond the surface, so the reach is
    // unknown.
    if (touched.left == 0 || touched.top == 0 || touched.right == width ||
        touched.bottom == height) {
        return FALSE;
    }
    *reach = RECT{touched.left - margin, touched.top - margin, touched.right - margin,
                  touched.bottom - margin};
    return TRUE;
}

bool RibbonFacePixels::Draw(HDC dc, const RECT& rc, const void* face, const Render& render)
{
    const SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    RECT box{};
    if (dc != nullptr && ::GetClipBox(dc, &box) == NULLREGION) {
        // Nothing can be drawn through an empty clip.
        return true;
    }
    if (!CanKeep(dc)) {
        render(dc, rc);
        return false;
    }
    // The face is compared by address, not by content, so that address must go on meaning the same
    // face until Clear is called.
    const FaceKey key{face, size.cx, size.cy};
    auto found = m_faces.find(key);
    if (found == m_faces.end()) {
        if (m_faces.size() >= kMaxFaces) {
            Clear();
        }
        m_faces.emplace(key, Face{});
        render(dc, rc);
        return false;
    }
    Face& entry = found->second;
    if (entry.seenOnce) {
        entry.seenOnce = false;
        // Tried once per entry: after a failure, whether from the margin or from a surface that
        // could not be made, the face is rendered at every draw until the store is cleared.
        entry.bounded = FindReach(size, render, &entry.reach) != FALSE;
    }
    // The reach moved to rc and cut to the clip box. With rc at 100, 50, a reach of -1, 0, 47, 46
    // and a clip starting at column 120, the part is 120, 50, 147, 96.
    RECT part{std::max<LONG>(rc.left + entry.reach.left, box.left),
              std::max<LONG>(rc.top + entry.reach.top, box.top),
              std::min<LONG>(rc.left + entry.reach.right, box.right),
              std::min<LONG>(rc.top + entry.reach.bottom, box.bottom)};
    // Must come before the empty test: an unbounded entry still has a zero reach, and its empty
    // part would pass for a face that is not visible.
    if (!entry.bounded) {
        render(dc, rc);
        return false;
    }
    if (part.left >= part.right || part.top >= part.bottom) {
        // None of the pixels it touches is visible.
        return true;
    }
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    if (!Grab(dc, part)) {
        render(dc, rc);
        return false;
    }
    const RECT relative{part.left - rc.left, part.top - rc.top, part.right - rc.left,
                        part.bottom - rc.top};
    // Parts are compared relative to the face, so a result made at one place serves another where
    // the pixels below are equal.
    for (const Kept& kept : entry.kept) {
        if (::EqualRect(&kept.part, &relative) && SameAsGrabbed(width, height, kept.before)) {
            const BITMAPINFO info = TopDownInfo(width, height);
            ::SetDIBitsToDevice(dc, part.left, part.top, static_cast<DWORD>(width),
                                static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height),
                                kept.after.data(), &info, DIB_RGB_COLORS);
            return true;
        }
    }
    Kept made;
    made.part = relative;
    // The pixels from before are copied out now, because the second Grab overwrites the same
    // surface.
    CopyGrabbed(width, height, &made.before);
    render(dc, rc);
    if (!Grab(dc, part)) {
        return false;
    }
    CopyGrabbed(width, height, &made.after);
    const size_t bytes = (made.before.size() + made.after.size()) * sizeof(std::uint32_t);
    // Going over the limit drops the kept results of all faces but leaves their reaches, so none
    // has to be searched for again.
    if (m_bytes + bytes > kMaxBytes) {
        for (auto& [k, other] : m_faces) {
            other.kept.clear();
        }
        m_bytes = 0;
    }
    // One result can exceed the limit alone: 2000 by 2000 pixels, before and after, take
    // 32,000,000 bytes against 25,165,824.
    if (bytes > kMaxBytes) {
        return false;
    }
    // The oldest result leaves first, and a hit does not renew it. Its bytes are subtracted before
    // the erase, while its sizes can still be read.
    if (entry.kept.size() >= kMaxBackgrounds) {
        m_bytes -= (entry.kept.front().before.size() + entry.kept.front().after.size()) *
                   sizeof(std::uint32_t);
        entry.kept.erase(entry.kept.begin());
    }
    entry.kept.push_back(std::move(made));
    m_bytes += bytes;
    return false;
}

void RibbonFacePixels::Clear()
{
    m_faces.clear();
    m_bytes = 0;
}

size_t RibbonFacePixels::GetKeptCount() const noexcept
{
    size_t count = 0;
    for (const auto& [key, face] : m_faces) {
        count += face.kept.size();
    }
    return count;
}

bool RibbonFacePixels::Grab(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Each side grows separately and does not shrink: 100 by 20 followed by 30 by 50 leaves 100 by
    // 50. The old surface is released first and the sizes zeroed, so after a failed allocation the
    // next call tries again instead of using a null surface.
    if (width > m_grabWidth || height > m_grabHeight) {
        const int newWidth = std::max(width, m_grabWidth);
        const int newHeight = std::max(height, m_grabHeight);
        m_grab.reset();
        m_grabWidth = m_grabHeight = 0;
        auto surface = std::make_unique<Surface>(newWidth, newHeight);
        if (!*surface) {
            return false;
        }
        m_grab = std::move(surface);
        m_grabWidth = newWidth;
        m_grabHeight = newHeight;
    }
    // The pixels land in the top left corner of the surface. The flush after it matters because
    // the bits are then read directly, and GDI may still be holding the copy in its batch.
    if (!::BitBlt(m_grab->dc, 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY)) {
        return false;
    }
    ::GdiFlush();
    return true;
}

std::uint32_t* RibbonFacePixels::GrabbedRow(int y) const noexcept
{
    // The step is the surface's width, which can be larger than that of the part last grabbed.
    return m_grab->bits + static_cast<size_t>(y) * static_cast<size_t>(m_grabWidth);
}

void RibbonFacePixels::CopyGrabbed(int width, int height, std::vector<std::uint32_t>* out) const
{
    out->resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are packed without the surface's spare columns, the layout that TopDownInfo(width,
        // height) describes when the result is put back.
        std::memcpy(out->data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                    GrabbedRow(y), static_cast<size_t>(width) * sizeof(std::uint32_t));
    }
}

bool RibbonFacePixels::SameAsGrabbed(int width, int height,
                                     const std::vector<std::uint32_t>& pixels) const
{
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        // All four bytes of a pixel count, the unused one too; a difference there costs a render,
        // not a wrong picture.
        if (std::memcmp(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                        GrabbedRow(y), static_cast<size_t>(width) * sizeof(std::uint32_t)) != 0) {
            return false;
        }
    }
    return true;
}
