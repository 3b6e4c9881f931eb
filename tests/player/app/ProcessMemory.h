// The memory of another process as the player's memory benchmark reads it: private bytes (its
// committed private memory, walked: Wine leaves the counter at 0), working set, Linux's resident
// set and its threads; and the private memory by owner (stacks, allocations) with where each
// thread started.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace playerbench {

struct Memory {
    double workingSetMB = -1;
    double privateMB = -1;
    double residentMB = -1;      // Linux's resident set
    double anonymousMB = -1;     // Linux's anonymous resident memory
    double linuxPrivateMB = -1;  // Linux's private pages, Wine's own libraries' included
    double threads = -1;         // under Wine each costs its stack reservation, committed whole
};

// `marker`: what the process's command line holds and no other's (lower case, `Marker`).
Memory MemoryOf(HANDLE process, const std::string& marker);

// The lower-case narrow text of a path, as a marker for its process's command line.
std::string Marker(const std::wstring& path);

// The committed private memory of a process by owner: the threads' stacks (each thread's
// region below its stack base, found through its TEB) and every other allocation, largest
// first, with its first bytes (a heap's header tells itself apart from a buffer's data).
struct PrivateOwners {
    int stacks = 0;
    double stacksMB = 0;
    struct Block {
        const char* base = nullptr;
        double mb = 0;
        int regions = 0;
        unsigned char head[16] = {};
    };
    std::vector<Block> others;               // largest first
    std::vector<std::wstring> threadStarts;  // "module+offset" of each thread's start
    // With ORVANE_BENCH_LINUX set: Linux's private pages by what holds them, largest first.
    std::vector<std::pair<std::wstring, double>> linuxOwners;
};

PrivateOwners OwnersOf(HANDLE process, const std::string& marker);

// One line of the owners: stacks, the allocations of 1 MB or more, and the rest; with
// ORVANE_BENCH_REGIONS set, each allocation of 256 KB or more on a line of its own, and with
// ORVANE_BENCH_THREADS where each thread started.
void PrintOwners(const std::wstring& what, const PrivateOwners& owners);

}  // namespace playerbench
