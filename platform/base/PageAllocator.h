// PageAllocator: an allocator for the large buffers a play keeps while it lasts (pictures and
// their conversions), taken straight from the system's pages and given back whole when freed.
// From the C runtime's heap they grew it by megabytes during a play, and Wine never gives back
// a heap's free pages below its highest block in use: a few small blocks the play left for
// good at the top kept the rest of the grown heap committed after the close.
#pragma once

#include <windows.h>

#include <cstddef>
#include <new>
#include <vector>

template <typename T>
class PageAllocator {
public:
    using value_type = T;

    PageAllocator() noexcept = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        // Committed pages read as zeros, as value-initialised ones would.
        void* pages = VirtualAlloc(nullptr, count * sizeof(T), MEM_COMMIT | MEM_RESERVE,
                                   PAGE_READWRITE);
        if (pages == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(pages);
    }

    void deallocate(T* at, std::size_t) noexcept
    {
        if (at != nullptr) {
            VirtualFree(at, 0, MEM_RELEASE);
        }
    }

    template <typename U>
    bool operator==(const PageAllocator<U>&) const noexcept
    {
        return true;
    }
};

// Bytes of a buffer that holds its own pages.
using PageBytes = std::vector<BYTE, PageAllocator<BYTE>>;
