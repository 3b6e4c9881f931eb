// What this process's memory holds, for the engine's memory benchmark: every heap walked (the
// committed bytes of its regions and its busy blocks, each with what its first word points at)
// and the committed private memory by allocation, with what one moment holds beyond another.
#pragma once

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

namespace enginebench {

// A busy heap block: its size and what its first word points at.
struct HeapBlock {
    SIZE_T size;
    const void* first;
};

// Every process heap walked.
struct HeapFigures {
    double committedMB = 0;
    double busyMB = 0;
    size_t busyBlocks = 0;
    std::vector<HeapBlock> blocks;
    // Each heap's committed and busy megabytes, by its handle.
    std::map<HANDLE, std::pair<double, double>> heaps;
};

HeapFigures WalkHeaps();

// Each heap's committed and busy megabytes at `after`, and how they changed since `before`.
void PrintHeaps(const HeapFigures& before, const HeapFigures& after);

// The blocks `after` holds beyond `before`, by size and by the module their first word points
// into (only words that point into a module: an object's class table names its code), the
// largest totals first.
void PrintHeldBlocks(const HeapFigures& before, const HeapFigures& after);

// The committed private memory by allocation, in MB.
std::map<const void*, double> PrivateRegions();
// The committed private memory of the process (private bytes as Windows counts them; Wine
// leaves the counter at 0), in MB.
double PrivateMB();

// The allocations that came or grew between two moments, with their first bytes.
void PrintGrownRegions(const std::map<const void*, double>& before,
                       const std::map<const void*, double>& after);

}  // namespace enginebench
