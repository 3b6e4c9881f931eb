// Heaps walked and private memory listed in this process, and the differences of two moments.
#include "tests/video/engine/HeapWalk.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace enginebench {

namespace {

constexpr double kMB = 1024.0 * 1024.0;

// The module a pointer points into, with the offset ("QVPVideo.dll+1a2b0"); empty for none.
std::string ModuleOf(const void* address)
{
    HMODULE module = nullptr;
    // The first flag makes the call take any address inside a module instead of a name, and fail
    // for one outside them all, so arbitrary block contents can be passed in. The second leaves
    // the module's reference count alone, so there is nothing to free afterwards.
    if (address == nullptr || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                      GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                  static_cast<LPCWSTR>(address), &module)) {
        return std::string();
    }
    char name[MAX_PATH] = {};
    GetModuleFileNameA(module, name, MAX_PATH);
    const char* base = strrchr(name, '\\');
    char text[MAX_PATH + 32];
    // The offset is counted from the module's load address, so it stays comparable between runs:
    // 0x18001a2b0 in a module loaded at 0x180000000 gives +1a2b0.
    snprintf(text, sizeof text, "%s+%llx", base != nullptr ? base + 1 : name,
             static_cast<unsigned long long>(static_cast<const char*>(address) -
                                             reinterpret_cast<const char*>(module)));
    return text;
}

}  // namespace

HeapFigures WalkHeaps()
{
    HeapFigures figures;
    HANDLE heaps[256];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(256, heaps), 256);
    for (DWORD i = 0; i < count; ++i) {
        // The lock keeps other threads from changing the heap during the walk. A heap that cannot
        // be locked is left out of the figures.
        if (!HeapLock(heaps[i])) {
            continue;
        }
        std::pair<double, double>& sizes = figures.heaps[heaps[i]];
        PROCESS_HEAP_ENTRY entry{};
        // The zeroed entry starts the walk at the heap's beginning; each call then moves it on to
        // the next element until there are no more.
        while (HeapWalk(heaps[i], &entry)) {
            // Busy blocks lie inside the regions, so the two sums are separate measures and must
            // not be added together. Free and uncommitted ranges carry neither flag and are passed
            // over.
            if ((entry.wFlags & PROCESS_HEAP_REGION) != 0) {
                sizes.first += static_cast<double>(entry.Region.dwCommittedSize) / kMB;
            } else if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                sizes.second += static_cast<double>(entry.cbData) / kMB;
                ++figures.busyBlocks;
                const void* first = nullptr;
                // A block too small to hold a pointer keeps a null first word, which ModuleOf
                // later answers with an empty name.
                if (entry.cbData >= sizeof first) {
                    memcpy(&first, entry.lpData, sizeof first);
                }
                figures.blocks.push_back({entry.cbData, first});
            }
        }
        HeapUnlock(heaps[i]);
        figures.committedMB += sizes.first;
        figures.busyMB += sizes.second;
    }
    return figures;
}

void PrintHeaps(const HeapFigures& before, const HeapFigures& after)
{
    // Goes by the later moment: a heap that is new since then counts from zero, and one destroyed
    // meanwhile is not listed.
    for (const auto& [heap, sizes] : after.heaps) {
        const auto then = before.heaps.find(heap);
        const std::pair<double, double> was =
            then != before.heaps.end() ? then->second : std::pair<double, double>{};
        std::printf("heap %p%s: %.2f MB committed (%+.2f), %.2f MB busy (%+.2f)\n", heap,
                    heap == GetProcessHeap() ? " (the process's)" : "", sizes.first,
                    sizes.first - was.first, sizes.second, sizes.second - was.second);
    }
}

void PrintHeldBlocks(const HeapFigures& before, const HeapFigures& after)
{
    std::map<SIZE_T, long> bySize;
    std::map<std::string, long> byClass;
    std::map<std::string, SIZE_T> classBytes;
    // Blocks are not matched by address, only counted: those of the earlier moment take one off,
    // those of the later add one. Three blocks of 64 bytes before and five after leave +2, and a
    // block freed and replaced by one of equal size cancels out.
    const auto count = [&](const HeapBlock& block, long step) {
        bySize[block.size] += step;
        const std::string owner = ModuleOf(block.first);
        if (!owner.empty()) {
            byClass[owner] += step;
            classBytes[owner] = block.size;
        }
    };
    for (const HeapBlock& block : before.blocks) {
        count(block, -1);
    }
    for (const HeapBlock& block : after.blocks) {
        count(block, 1);
    }
    std::vector<std::pair<double, SIZE_T>> sizes;
    for (const auto& [size, blocks] : bySize) {
        // Sizes with as many or fewer blocks than before are dropped, so the list shows growth
        // alone.
        if (blocks > 0) {
            sizes.emplace_back(static_cast<double>(size) * static_cast<double>(blocks), size);
        }
    }
    // Sorting through reverse iterators puts the largest total first; equal totals go by block
    // size.
    std::sort(sizes.rbegin(), sizes.rend());
    std::printf("heap blocks held beyond the earlier moment, by size (largest totals):\n");
    for (size_t i = 0; i < sizes.size() && i < 15; ++i) {
        std::printf("  %8zu bytes x %ld = %.1f KB\n", static_cast<size_t>(sizes[i].second),
                    bySize[sizes[i].second], sizes[i].first / 1024.0);
    }
    std::printf("of them, those whose first word points into a module:\n");
    for (const auto& [owner, blocks] : byClass) {
        if (blocks > 0) {
            std::printf("  %-40s x %ld (%zu bytes each)\n", owner.c_str(), blocks,
                        static_cast<size_t>(classBytes[owner]));
        }
    }
}

std::map<const void*, double> PrivateRegions()
{
    std::map<const void*, double> regions;
    MEMORY_BASIC_INFORMATION info = {};
    const char* at = nullptr;
    // Steps through the address space from null, one run of like pages at a time, until
    // VirtualQuery fails beyond the last address it can describe.
    while (VirtualQuery(at, &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) {
            // One allocation may be split into several runs by differing state or protection, so
            // they are summed under its base: 0.25 MB and 0.75 MB of one allocation make 1.00.
            regions[info.AllocationBase] += static_cast<double>(info.RegionSize) / kMB;
        }
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        // Stops if the address wraps round at the top, which would otherwise start the walk over.
        if (next <= at) {
            break;
        }
        at = next;
    }
    return regions;
}

double PrivateMB()
{
    double total = 0;
    for (const auto& [base, mb] : PrivateRegions()) {
        total += mb;
    }
    return total;
}

void PrintGrownRegions(const std::map<const void*, double>& before,
                       const std::map<const void*, double>& after)
{
    for (const auto& [base, mb] : after) {
        const auto was = before.find(base);
        const double grown = mb - (was != before.end() ? was->second : 0);
        // Passes over shrunk allocations and small growth: 60 KB is about 0.059 MB and is skipped,
        // 64 KB is 0.0625 and is printed.
        if (grown < 0.06) {
            continue;
        }
        // Read as another process would be: a region may begin with a guard page.
        unsigned char head[8] = {};
        SIZE_T read = 0;
        // An unreadable page makes this call fail where a direct read would fault; head then keeps
        // its zeros and eight 00 are printed.
        ReadProcessMemory(GetCurrentProcess(), base, head, sizeof head, &read);
        std::printf("  region %p: %+.2f MB (%.2f MB), first bytes", base, grown, mb);
        for (unsigned char c : head) {
            std::printf(" %02x", c);
        }
        std::printf("\n");
    }
}

}  // namespace enginebench
