// A small coverage-guided fuzzer for entries that only build for Windows and so cannot use
// the native libFuzzer: the code under test is compiled with -fsanitize-coverage=trace-pc,
// every basic block it enters reports here, and an input that reaches a block never seen is
// kept in the corpus. Runs for a bounded time under Wine and prints inputs run, per second and
// coverage (distinct blocks). A failed property or a crash leaves the input beside the corpus.
//   <program> SECONDS MAX_LEN CORPUS_DIR
#include "tests/toolkit/common/fuzz/ArchiveFuzzEntry.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Distinct block addresses, open addressing; a full table stops counting, never overflows.
constexpr size_t kSlots = size_t(1) << 18;
// Zero marks a free slot, which the zero-initialised global gives from the start. Entries are not
// removed, so coverage adds up over the whole run.
uintptr_t g_blocks[kSlots];
size_t g_blockCount = 0;
// Raised by the coverage hook and cleared by the main loop before each input, so it tells whether
// that one input reached something new.
bool g_newBlock = false;

// The input being run is global so that OnCrash can still write it out after the entry has
// faulted.
Bytes g_current;
std::wstring g_crashPath;

// Replaces an existing file. A file that cannot be created is skipped silently, and the fuzzing
// goes on.
void Save(const std::wstring& path, const Bytes& bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool Load(const std::wstring& path, Bytes* bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Files of 16 MiB or more are refused, which also keeps the size within the DWORD that
    // ReadFile takes.
    LARGE_INTEGER size{};
    const bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 24);
    if (ok) {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr);
        // Cuts the buffer to what was really read; a failed read leaves it empty but still counts
        // as loaded.
        bytes->resize(got);
    }
    CloseHandle(file);
    return ok;
}

// Runs as the process's unhandled exception filter. It ends the process itself with code 2, which
// sets a crash apart from a failed property, code 1.
LONG WINAPI OnCrash(EXCEPTION_POINTERS* info)
{
    Save(g_crashPath, g_current);
    std::printf("fuzz: crash 0x%08lX at %p; input saved\n",
                static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                info->ExceptionRecord->ExceptionAddress);
    std::fflush(stdout);
    ExitProcess(2);
}

// A xorshift generator: the state must not be zero, since shifts and XORs of zero would give zero
// for ever.
struct Rng {
    uint64_t state;
    uint64_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Gives 0 to n - 1, and 0 for an empty range, which avoids a division by zero.
    size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
};

// Values at the edges of lengths and counts, written over 1, 2, 4 or 8 bytes.
constexpr uint64_t kInteresting[] = {0,      1,          0x7F,       0x80,       0xFF,
                                     0xFFFE, 0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000,
                                     0xFFFFFFFF, 0x0FF0ADBF, UINT64_MAX};

// Applies one to four random edits to a copy of the seed. The corpus must not be empty, as the
// splice picks one of its inputs.
Bytes Mutate(const std::vector<Bytes>& corpus, const Bytes& seed, Rng& rng, size_t maxLen)
{
    Bytes b = seed;
    const int edits = 1 + static_cast<int>(rng.Below(4));
    for (int i = 0; i < edits; ++i) {
        // The position may be one past the last byte, which lets insertions append; edits that
        // touch an existing byte check for it.
        const size_t at = rng.Below(b.size() + 1);
        switch (rng.Below(7)) {
        case 0:
            if (at < b.size()) {
                // Drops 1 to 16 bytes, stopping at the end: with 10 bytes, position 8 and a draw
                // of 5, the end is min(10, 14), so two bytes go.
                b.erase(b.begin() + static_cast<long>(at),
                        b.begin() + static_cast<long>(std::min(b.size(), at + 1 + rng.Below(16))));
            }
            break;
        case 1:
            b.insert(b.begin() + static_cast<long>(at), 1 + rng.Below(8),
                     static_cast<uint8_t>(rng.Next()));
            break;
        case 2:
            if (at < b.size()) {
                b[at] ^= static_cast<uint8_t>(1u << rng.Below(8));
            }
            break;
        case 3:
            if (at < b.size()) {
                b[at] = static_cast<uint8_t>(rng.Next());
            }
            break;
        case 4: {
            // The width is 1, 2, 4 or 8, and the low bytes of the value are written. A value wider
            // than that is cut, so 0x10000 over 2 bytes writes zeros.
            const size_t width = size_t(1) << rng.Below(4);
            if (at + width <= b.size()) {
                const uint64_t v = kInteresting[rng.Below(std::size(kInteresting))];
                std::memcpy(&b[at], &v, width);
            }
            break;
        }
        case 5: {
            // A piece of another input spliced in.
            const Bytes& other = corpus[rng.Below(corpus.size())];
            if (!other.empty()) {
                const size_t from = rng.Below(other.size());
                // Takes 1 to 64 bytes, but no more than the other input has left after the
                // starting point.
                const size_t n = std::min(other.size() - from, 1 + rng.Below(64));
                b.insert(b.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                         other.begin() + static_cast<long>(from + n));
            }
            break;
        }
        default:
            // Cuts the input off at the position: 0 empties it, and the end leaves it unchanged.
            b.resize(at);
            break;
        }
    }
    // Insertions can grow the input past the limit, so it is cut once after all edits.
    if (b.size() > maxLen) {
        b.resize(maxLen);
    }
    return b;
}

}  // namespace

// The instrumented code calls this on entering a block, so the return address identifies the
// block. It runs very often, and therefore only touches a fixed table and allocates nothing.
extern "C" void __sanitizer_cov_trace_pc()
{
    const uintptr_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    // The multiplication spreads nearby addresses over the table. The mask works as a modulo
    // because the slot count is a power of two.
    size_t slot = (pc * 0x9E3779B97F4A7C15ull >> 20) & (kSlots - 1);
    // At most 64 neighbouring slots are tried. A block that finds neither itself nor a free slot
    // is left uncounted, so a crowded table costs coverage but not time.
    for (size_t probe = 0; probe < 64; ++probe) {
        if (g_blocks[slot] == pc) {
            return;
        }
        if (g_blocks[slot] == 0) {
            g_blocks[slot] = pc;
            ++g_blockCount;
            g_newBlock = true;
            return;
        }
        slot = (slot + 1) & (kSlots - 1);
    }
}

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::printf("usage: SECONDS MAX_LEN CORPUS_DIR\n");
        return 2;
    }
    const double seconds = _wtof(argv[1]);
    const size_t maxLen = static_cast<size_t>(_wtoi(argv[2]));
    const std::wstring dir = argv[3];
    CreateDirectoryW(dir.c_str(), nullptr);
    // The name is added to the folder's own, so "work" gives "work-crash.bin" beside it, and a
    // later run does not load that file as corpus.
    g_crashPath = dir + L"-crash.bin";
    SetUnhandledExceptionFilter(OnCrash);

    // The built-in seeds come first, so a new folder still gives Mutate something to work on.
    std::vector<Bytes> corpus = orvane::fuzz::ArchiveExchangeSeeds();
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            Bytes kept;
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                Load(dir + L"\\" + found.cFileName, &kept)) {
                corpus.push_back(kept);
            }
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    // Fixed before the loop, because the corpus grows later: inputs below this index are replayed
    // as they are, later ones are mutations.
    const size_t loaded = corpus.size();
    // The tick count makes runs differ; a finding is reproduced from its saved input and not from
    // the random sequence.
    Rng rng{0x2545F4914F6CDD1Dull ^ GetTickCount64()};
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    LARGE_INTEGER now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    uint64_t runs = 0;
    size_t added = 0;
    double elapsed = 0;
    for (size_t i = 0;; ++i) {
        // The seeds and the kept inputs first, then mutations of them.
        g_current = i < loaded ? corpus[i] : Mutate(corpus, corpus[rng.Below(corpus.size())], rng,
                                                    maxLen);
        g_newBlock = false;
        if (!orvane::fuzz::ArchiveExchangeEntry(g_current.data(), g_current.size())) {
            Save(g_crashPath, g_current);
            std::printf("fuzz: a property failed after %llu inputs; input saved\n",
                        static_cast<unsigned long long>(runs));
            return 1;
        }
        ++runs;
        // A replayed input is already in the corpus, so only mutations that reached a new block
        // are added and saved.
        if (g_newBlock && i >= loaded) {
            corpus.push_back(g_current);
            wchar_t name[32];
            swprintf(name, 32, L"\\kept-%llu", static_cast<unsigned long long>(runs));
            Save(dir + name, g_current);
            ++added;
        }
        // The clock is read once in 64 inputs to keep its cost low. Even a limit of 0 seconds
        // therefore runs 64 inputs, and a short limit can end the run during the replay.
        if ((runs & 63) == 0) {
            QueryPerformanceCounter(&now);
            elapsed = double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
            if (elapsed >= seconds) {
                break;
            }
        }
    }
    std::printf("fuzz: %llu inputs, %.0f per second, coverage %zu blocks, corpus %zu "
                "(%zu new)\n",
                static_cast<unsigned long long>(runs), double(runs) / elapsed, g_blockCount,
                corpus.size(), added);
    return 0;
}
