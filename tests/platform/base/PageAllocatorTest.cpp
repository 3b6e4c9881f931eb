// Buffers on pages of their own: each starts its own committed pages, reads as zeros, keeps its
// bytes when it grows, gives its pages back when it goes; a size the address space cannot hold
// is refused with bad_alloc (what a surface's Create turns into "none"), and a count whose
// bytes overflow with bad_array_new_length, before any page is asked for.
#include "platform/base/PageAllocator.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace {

MEMORY_BASIC_INFORMATION RegionOf(const void* at)
{
    MEMORY_BASIC_INFORMATION region{};
    ::VirtualQuery(at, &region, sizeof(region));
    return region;
}

TEST(PageAllocator, ABufferHoldsPagesOfItsOwnUntilItGoes)
{
    const void* first = nullptr;
    {
        PageBytes bytes(10000);
        first = bytes.data();
        EXPECT_EQ(RegionOf(first).AllocationBase, first);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](BYTE b) { return b == 0; }));
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<BYTE>(i * 7);
        }
        bytes.resize(3 * 1024 * 1024);
        EXPECT_EQ(RegionOf(bytes.data()).AllocationBase, bytes.data());
        EXPECT_EQ(RegionOf(first).State, static_cast<DWORD>(MEM_FREE)) << "the first pages went";
        for (size_t i = 0; i < 10000; ++i) {
            ASSERT_EQ(bytes[i], static_cast<BYTE>(i * 7)) << "byte " << i << " kept";
        }
        first = bytes.data();
    }
    EXPECT_EQ(RegionOf(first).State, static_cast<DWORD>(MEM_FREE)) << "the pages went with it";
}

TEST(PageAllocator, ASizeBeyondTheAddressSpaceIsRefused)
{
    PageAllocator<uint32_t> allocator;
    // More than the address space a process has, 32-bit or 64-bit, but no overflow.
    const size_t huge = sizeof(void*) == 4 ? 0x7FFFFFF0u : static_cast<size_t>(1) << 60;
    EXPECT_THROW(allocator.allocate(huge / sizeof(uint32_t)), std::bad_alloc);
    EXPECT_THROW(allocator.allocate(std::numeric_limits<size_t>::max() / 2),
                 std::bad_array_new_length);
    PageBytes bytes;
    EXPECT_THROW(bytes.resize(huge), std::bad_alloc);
    EXPECT_TRUE(bytes.empty()) << "a refused buffer stays as it was";
}

}  // namespace
