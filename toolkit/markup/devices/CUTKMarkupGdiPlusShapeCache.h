// CUTKMarkupGdiPlusShapeCache: what GDI+ drew for the shapes drawn lately, pixel for pixel, by
// what the device handed it. A repaint draws the same shapes again, and a page of like rows
// draws each of them once per row; GDI+ under Wine takes 15 to 150 microseconds a shape, a copy
// of its pixels a few. The pixels are kept as GDI+ left them in the memory bitmap, before they
// are blended, so a shape found here is blended onto whatever the device holds now, as drawn.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

class CUTKMarkupGdiPlusShapeCache {
public:
    // Everything a shape's pixels depend on: the operation, its geometry, brushes and pen as
    // the device turns them into GDI+ objects, and the part of the memory bitmap drawn into.
    class Key {
    public:
        explicit Key(int operation) { Add(operation); }
        Key& Add(int value);
        Key& Add(std::uint32_t value);
        // By its bits: two values GDI+ would tell apart stay apart.
        Key& Add(float value);
        Key& Add(double value);
        Key& Add(const MarkupRect& rect);
        const std::string& Bytes() const noexcept { return m_bytes; }

    private:
        std::string m_bytes;
    };

    // The drawn pixels of one blend of the shape (a fill, then a stroke over it: two): the
    // part of the shape's width x height that holds them, premultiplied 32-bit pixels, rows
    // top-down.
    struct Blend {
        MarkupRect part;
        std::vector<std::uint32_t> pixels;
    };
    struct Drawing {
        int width = 0;
        int height = 0;
        std::vector<Blend> blends;
    };

    // What is kept at most; the shapes used longest ago go first.
    static constexpr std::size_t kBudgetBytes = 2 * 1024 * 1024;
    // A shape larger than this is not kept (a quarter of the budget).
    static constexpr std::size_t kLargestBytes = kBudgetBytes / 4;

    // The drawing kept for the key (now the most recently used), or null.
    const Drawing* Find(const Key& key);
    // Keeps the drawing under the key, unless it is larger than kLargestBytes.
    void Store(const Key& key, Drawing drawing);
    void Clear() noexcept;
    std::size_t GetBytes() const noexcept { return m_bytes; }

private:
    struct Entry {
        std::string key;
        Drawing drawing;
        std::size_t bytes = 0;
    };
    std::list<Entry> m_entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
    std::size_t m_bytes = 0;
};
