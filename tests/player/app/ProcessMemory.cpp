// Reading another process's memory from outside: its address space walked, its threads found
// through their blocks, its resident set through Linux's /proc.
#include "tests/player/app/ProcessMemory.h"

#include "platform/base/CHandle.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <cstdio>
#include <map>

namespace playerbench {

namespace {

// The threads a process runs now, or -1.
double ThreadsOf(DWORD process)
{
    CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return -1;
    }
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == process) {
            return entry.cntThreads;
        }
    }
    return -1;
}

// Private bytes as Windows counts them: the committed private memory of the process. Wine
// leaves the counter of the memory information at 0, so the address space is walked instead.
double CommittedPrivateMB(HANDLE process)
{
    unsigned long long total = 0;
    MEMORY_BASIC_INFORMATION info = {};
    const char* at = nullptr;
    while (VirtualQueryEx(process, at, &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) {
            total += info.RegionSize;
        }
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (next <= at) {
            break;
        }
        at = next;
    }
    return double(total) / (1024.0 * 1024.0);
}

using QueryThreadInformation = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);

// Calls each(query, thread) for every thread of the process, opened for queries (a thread that
// cannot be opened comes as a null handle); false when the threads cannot be listed.
template <typename Each>
bool ForEachThreadOf(DWORD pid, Each each)
{
    const auto query = reinterpret_cast<QueryThreadInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (query == nullptr || !snapshot) {
        return false;
    }
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == pid) {
            CHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID));
            each(query, thread);
        }
    }
    return true;
}

// The base of each stack the process's threads run on (the allocation below their TEB's stack
// base).
std::vector<const char*> StackBases(HANDLE process, DWORD pid)
{
    std::vector<const char*> bases;
    struct BasicInformation {
        LONG exitStatus;
        void* teb;
        void* clientId[2];
        ULONG_PTR affinity;
        LONG priority;
        LONG basePriority;
    };
    ForEachThreadOf(pid, [&](QueryThreadInformation query, const CHandle& thread) {
        BasicInformation info = {};
        NT_TIB tib = {};
        SIZE_T read = 0;
        MEMORY_BASIC_INFORMATION region = {};
        if (thread && query(thread, 0, &info, sizeof info, nullptr) >= 0 && info.teb != nullptr &&
            ReadProcessMemory(process, info.teb, &tib, sizeof tib, &read) &&
            VirtualQueryEx(process, static_cast<const char*>(tib.StackBase) - 1, &region,
                           sizeof region) == sizeof region) {
            bases.push_back(static_cast<const char*>(region.AllocationBase));
        }
    });
    return bases;
}

// Where each thread of the process started: the module holding its start address and the
// offset into it ("QVPVideo.dll+1a2b0"), to name the code that made it.
std::vector<std::wstring> ThreadStarts(HANDLE process, DWORD pid)
{
    std::vector<std::wstring> starts;
    HMODULE modules[512];
    DWORD needed = 0;
    if (!EnumProcessModulesEx(process, modules, sizeof modules, &needed, LIST_MODULES_ALL)) {
        needed = 0;
    }
    const DWORD moduleCount = std::min<DWORD>(needed / sizeof(HMODULE), 512);
    ForEachThreadOf(pid, [&](QueryThreadInformation query, const CHandle& thread) {
        void* start = nullptr;
        constexpr int kWin32StartAddress = 9;
        if (!thread || query(thread, kWin32StartAddress, &start, sizeof start, nullptr) < 0) {
            starts.push_back(L"?");
            return;
        }
        const char* at = static_cast<const char*>(start);
        std::wstring text;
        for (DWORD i = 0; i < moduleCount && text.empty(); ++i) {
            MODULEINFO info = {};
            wchar_t name[MAX_PATH] = {};
            const char* base = reinterpret_cast<const char*>(modules[i]);
            if (GetModuleInformation(process, modules[i], &info, sizeof info) && at >= base &&
                at < base + info.SizeOfImage &&
                GetModuleBaseNameW(process, modules[i], name, MAX_PATH) > 0) {
                wchar_t offset[32];
                swprintf(offset, 32, L"+%llx", static_cast<unsigned long long>(at - base));
                text = std::wstring(name) + offset;
            }
        }
        if (text.empty()) {
            wchar_t address[32];
            swprintf(address, 32, L"%p", start);
            text = address;
        }
        starts.push_back(text);
    });
    std::sort(starts.begin(), starts.end());
    return starts;
}

// The whole of a small file (a /proc entry reads as empty until read).
std::string SmallFile(const std::wstring& path, size_t most = 65536)
{
    std::string text;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return text;
    }
    char buffer[4096];
    DWORD read = 0;
    while (text.size() < most && ReadFile(file, buffer, sizeof buffer, &read, nullptr) &&
           read > 0) {
        text.append(buffer, read);
    }
    CloseHandle(file);
    return text;
}

// A figure in kB of a /proc text ("Name:   1234 kB"), in MB; 0 when it is missing.
double ProcFigureMB(const std::string& text, const char* name)
{
    const size_t at = text.find(name);
    return at == std::string::npos ? 0 : std::atof(text.c_str() + at + strlen(name)) / 1024.0;
}

// The /proc folder of the Linux process whose command line holds `marker` (as Wine shows a
// Windows process's), seen through Wine's Z: drive; empty when none is found.
std::wstring LinuxProcess(const std::string& marker)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) {
        return std::wstring();
    }
    std::wstring folder;
    do {
        const std::wstring name = found.cFileName;
        if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) {
            continue;
        }
        std::string line = SmallFile(L"Z:\\proc\\" + name + L"\\cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        std::transform(line.begin(), line.end(), line.begin(),
                       [](char c) { return static_cast<char>(tolower(c)); });
        if (line.find(marker) != std::string::npos &&
            SmallFile(L"Z:\\proc\\" + name + L"\\status").find("VmRSS:") != std::string::npos) {
            folder = L"Z:\\proc\\" + name;
        }
    } while (folder.empty() && FindNextFileW(search, &found));
    FindClose(search);
    return folder;
}

// The Linux process's resident set (VmRSS), its anonymous resident memory (RssAnon) and its
// private pages (smaps_rollup's Private_Clean and Private_Dirty), which count what Wine's own
// Linux libraries allocate too. Each stays -1 when no such process is found.
void LinuxFigures(const std::string& marker, Memory* memory)
{
    const std::wstring folder = LinuxProcess(marker);
    if (folder.empty()) {
        return;
    }
    const std::string status = SmallFile(folder + L"\\status");
    memory->residentMB = ProcFigureMB(status, "VmRSS:");
    memory->anonymousMB = ProcFigureMB(status, "RssAnon:");
    const std::string rollup = SmallFile(folder + L"\\smaps_rollup");
    memory->linuxPrivateMB =
        ProcFigureMB(rollup, "Private_Clean:") + ProcFigureMB(rollup, "Private_Dirty:");
}

// Linux's private pages of the process by what holds them: the mappings Windows sees as
// committed (by their type: private, image, mapped) and those only Linux knows of, Wine's own
// Linux libraries and their allocations (by the mapping's file, "[heap]" or "anonymous").
std::vector<std::pair<std::wstring, double>> LinuxOwners(HANDLE process, const std::string& marker)
{
    const std::wstring folder = LinuxProcess(marker);
    std::map<std::wstring, double> owners;
    if (folder.empty()) {
        return {};
    }
    const std::string smaps = SmallFile(folder + L"\\smaps", 64u << 20);
    std::wstring owner;
    size_t at = 0;
    while (at < smaps.size()) {
        size_t end = smaps.find('\n', at);
        if (end == std::string::npos) {
            end = smaps.size();
        }
        const std::string line = smaps.substr(at, end - at);
        at = end + 1;
        unsigned long long start = 0;
        unsigned long long stop = 0;
        char name[512] = {};
        if (sscanf(line.c_str(), "%llx-%llx %*s %*s %*s %*s %511[^\n]", &start, &stop, name) >= 2 &&
            line.find(':') > line.find(' ')) {
            MEMORY_BASIC_INFORMATION info = {};
            const bool seen = VirtualQueryEx(process, reinterpret_cast<const void*>(start), &info,
                                             sizeof info) == sizeof info &&
                              info.State == MEM_COMMIT;
            std::wstring path;
            for (const char* c = name; *c != 0; ++c) {
                path += static_cast<wchar_t>(static_cast<unsigned char>(*c));
            }
            if (seen) {
                owner = info.Type == MEM_IMAGE    ? L"Windows: images"
                        : info.Type == MEM_MAPPED ? L"Windows: mapped views"
                                                  : L"Windows: committed private";
            } else {
                owner = L"Linux's own: " + (path.empty() ? std::wstring(L"anonymous") : path);
            }
            continue;
        }
        if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0) {
            owners[owner] += std::atof(line.c_str() + 14) / 1024.0;
        }
    }
    std::vector<std::pair<std::wstring, double>> sorted(owners.begin(), owners.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

}  // namespace

PrivateOwners OwnersOf(HANDLE process, const std::string& marker)
{
    PrivateOwners owners;
    if (GetEnvironmentVariableW(L"ORVANE_BENCH_LINUX", nullptr, 0) != 0) {
        owners.linuxOwners = LinuxOwners(process, marker);
    }
    owners.threadStarts = ThreadStarts(process, GetProcessId(process));
    const std::vector<const char*> stacks = StackBases(process, GetProcessId(process));
    std::map<const char*, PrivateOwners::Block> blocks;
    MEMORY_BASIC_INFORMATION info = {};
    const char* at = nullptr;
    while (VirtualQueryEx(process, at, &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) {
            PrivateOwners::Block& block = blocks[static_cast<const char*>(info.AllocationBase)];
            block.base = static_cast<const char*>(info.AllocationBase);
            block.mb += double(info.RegionSize) / (1024.0 * 1024.0);
            ++block.regions;
        }
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (next <= at) {
            break;
        }
        at = next;
    }
    for (auto& [base, block] : blocks) {
        if (std::find(stacks.begin(), stacks.end(), base) != stacks.end()) {
            ++owners.stacks;
            owners.stacksMB += block.mb;
            continue;
        }
        SIZE_T read = 0;
        ReadProcessMemory(process, base, block.head, sizeof block.head, &read);
        owners.others.push_back(block);
    }
    std::sort(owners.others.begin(), owners.others.end(),
              [](const auto& a, const auto& b) { return a.mb > b.mb; });
    return owners;
}

void PrintOwners(const std::wstring& what, const PrivateOwners& owners)
{
    int large = 0;
    double largeMB = 0, restMB = 0;
    for (const PrivateOwners::Block& block : owners.others) {
        if (block.mb >= 1.0) {
            ++large;
            largeMB += block.mb;
        } else {
            restMB += block.mb;
        }
    }
    wprintf(L"  %-50ls %d stacks %.1f MB, %d allocations of 1 MB or more %.1f MB, rest %.1f MB\n",
            what.c_str(), owners.stacks, owners.stacksMB, large, largeMB, restMB);
    // ORVANE_BENCH_THREADS: where each thread started.
    if (GetEnvironmentVariableW(L"ORVANE_BENCH_THREADS", nullptr, 0) != 0) {
        for (const std::wstring& start : owners.threadStarts) {
            wprintf(L"    thread %ls\n", start.c_str());
        }
    }
    for (const auto& [owner, mb] : owners.linuxOwners) {
        if (mb >= 0.5) {
            wprintf(L"    Linux's private %7.1f MB: %ls\n", mb, owner.c_str());
        }
    }
    if (GetEnvironmentVariableW(L"ORVANE_BENCH_REGIONS", nullptr, 0) == 0) {
        return;
    }
    for (const PrivateOwners::Block& block : owners.others) {
        if (block.mb < 0.25) {
            continue;
        }
        wprintf(L"    %p %7.3f MB in %d regions:", static_cast<const void*>(block.base), block.mb,
                block.regions);
        for (unsigned char c : block.head) {
            wprintf(L" %02x", c);
        }
        wprintf(L"\n");
    }
}

Memory MemoryOf(HANDLE process, const std::string& marker)
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    Memory memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters)) {
        memory.workingSetMB = double(counters.WorkingSetSize) / (1024.0 * 1024.0);
        memory.privateMB = double(counters.PrivateUsage) / (1024.0 * 1024.0);
    }
    if (memory.privateMB <= 0) {
        memory.privateMB = CommittedPrivateMB(process);
    }
    LinuxFigures(marker, &memory);
    memory.threads = ThreadsOf(GetProcessId(process));
    return memory;
}

std::string Marker(const std::wstring& path)
{
    std::string text;
    for (wchar_t c : path) {
        text += static_cast<char>(towlower(c));
    }
    return text;
}

}  // namespace playerbench
