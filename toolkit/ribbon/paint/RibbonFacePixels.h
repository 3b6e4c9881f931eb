// RibbonFacePixels: what drawing one markup face of one size did to the pixels under it, kept
// per background it was drawn over. A ribbon draws the same face over the same pixels many
// times (every idle button of a row, every repaint of an unchanged bar); the kept result is
// then copied in place of laying out and rendering the tree again, which under GDI+ costs far
// more than the copy. Only faces drawn into a 32-bit memory DC in plain pixel units are kept.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class RibbonFacePixels {
public:
    // Draws the face into the DC with its top left at the point (the render itself).
    using Render = std::function<void(HDC dc, const RECT& rc)>;

    // How far beyond its rectangle a face is looked for when its reach is found. A face that
    // reaches the edge of that margin is never kept; one with a part drawn wholly beyond it,
    // apart from the rest, would be copied without that part: the ribbon's faces draw within
    // a few pixels of their rectangles.
    static constexpr int kReachMargin = 64;
    // A face of this many pixels or more (a groups' back, a caption row) costs too much to
    // render twice over the margin: only the bands around its rectangle are rendered, as far
    // as kBandMargin, and its whole rectangle counts as reached.
    static constexpr long long kBandArea = 16384;
    static constexpr int kBandMargin = 8;
    // Backgrounds kept per face and size, and the pixels kept by one store in all.
    static constexpr size_t kMaxBackgrounds = 16;
    static constexpr size_t kMaxBytes = 24u << 20;
    // Faces and sizes known at once; past it the store starts over.
    static constexpr size_t kMaxFaces = 4096;

    RibbonFacePixels();
    ~RibbonFacePixels();
    RibbonFacePixels(const RibbonFacePixels&) = delete;
    RibbonFacePixels& operator=(const RibbonFacePixels&) = delete;

    // Whether pixels drawn into this DC can be kept and put back: a memory DC with a 32-bit
    // bitmap, logical units that are its pixels (moved only), clipped to one rectangle or not.
    static bool CanKeep(HDC dc);

    // The pixels a face of this size touches, relative to its rectangle's top left: found by
    // rendering it over black and over white. FALSE when it reaches the edge of the area
    // looked at (it is then never kept); an empty rectangle when it touches nothing.
    static BOOL FindReach(SIZE size, const Render& render, RECT* reach);

    // The face (any identity the caller keeps for one face, such as its text) drawn at rc:
    // put back from a kept result when the pixels under its reach are those it was kept over,
    // otherwise rendered (and kept, where the DC allows). TRUE when it was not rendered: put
    // back, or none of what it touches visible (an empty clip, or a known reach outside it).
    bool Draw(HDC dc, const RECT& rc, const void* face, const Render& render);

    // Forgets every kept result and reach: the faces may draw otherwise from now on.
    void Clear();
    size_t GetBytes() const noexcept { return m_bytes; }
    size_t GetKeptCount() const noexcept;

private:
    struct Kept {
        RECT part;  // the visible part of the reach, relative to the face's top left
        std::vector<std::uint32_t> before;
        std::vector<std::uint32_t> after;
    };
    // One face and size: its reach and kept results, the newest last.
    struct Face {
        // Drawn once so far: its reach is looked for at its second draw, so that a size drawn
        // only once (the groups' back at each width of a resize) costs no more than a render.
        bool seenOnce = true;
        bool bounded = false;  // its reach was found within the margin
        RECT reach{0, 0, 0, 0};
        std::vector<Kept> kept;
    };
    using FaceKey = std::tuple<const void*, int, int>;

    // A top-down 32-bit DIB section selected into a memory DC of its own.
    struct Surface;

    // Copies the DC's pixels of the rectangle (logical units) into m_grab's bits.
    bool Grab(HDC dc, const RECT& rect);
    std::uint32_t* GrabbedRow(int y) const noexcept;
    void CopyGrabbed(int width, int height, std::vector<std::uint32_t>* out) const;
    bool SameAsGrabbed(int width, int height, const std::vector<std::uint32_t>& pixels) const;

    std::map<FaceKey, Face> m_faces;
    size_t m_bytes = 0;

    std::unique_ptr<Surface> m_grab;  // grown to the largest part grabbed so far
    int m_grabWidth = 0;
    int m_grabHeight = 0;
};
