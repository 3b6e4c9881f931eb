// Start-up and memory benchmark of the player with its whole shell.
// Start-up: time from process creation to a visible main window, for the player with its engine
// library beside it and for a bare Win32 program that only shows a window, measured alternately
// in the same run. Prints both medians and their ratio (target: the player within twice the bare
// program), the slowest start-up steps taken from the player's own trace (median of the runs),
// and as informative lines the player with the engine test double and two floors: the bare
// program importing the system libraries the player imports at load time, and the same making
// the system calls the player's start-up must make before its window.
// Memory: working set, private bytes and resident set of the player playing the one-hour
// presentation for 10 s, beside the bare program and the empty player measured after the same
// 10 s; then the same once the presentation is closed (File, Close), the player left running.
#include "platform/base/CHandle.h"
#include "tests/player/ProgramProbe.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playertest;

// The first visible window of the process (the bare program has no frame of the player's).
HWND VisibleWindow(DWORD process)
{
    return FirstWindow([process](HWND window) {
        return ProcessOf(window) == process && IsWindowVisible(window);
    });
}

// A started program with the tick count of its creation.
struct Started {
    PROCESS_INFORMATION info = {};
    ULONGLONG createdTick = 0;
    bool ok = false;
};

Started Launch(const std::wstring& exe, const std::wstring& dir, const std::wstring& args,
               const std::wstring& settings)
{
    SetEnvironmentVariableW(L"ORVANE_SETTINGS_DIR", settings.c_str());
    SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", L"1");
    std::wstring line = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    Started started;
    started.createdTick = GetTickCount64();
    started.ok = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                dir.c_str(), &si, &started.info) != FALSE;
    return started;
}

// Closes the program's window (when it has one) and waits for its end; ends it when it hangs.
void Finish(Started& started, HWND window)
{
    if (window != nullptr) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(started.info.hProcess, 15000) != WAIT_OBJECT_0) {
        TerminateProcess(started.info.hProcess, 1);
    }
    CloseHandle(started.info.hThread);
    CloseHandle(started.info.hProcess);
    started.ok = false;
}

// Milliseconds to the first visible window, or -1.
double TimeToWindow(const std::wstring& exe, const std::wstring& dir, const std::wstring& args,
                    const std::wstring& settings)
{
    LARGE_INTEGER freq, start, now;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&start);
    Started started = Launch(exe, dir, args, settings);
    if (!started.ok) {
        return -1;
    }
    double ms = -1;
    HWND found = nullptr;
    for (;;) {
        found = VisibleWindow(started.info.dwProcessId);
        QueryPerformanceCounter(&now);
        const double elapsed =
            double(now.QuadPart - start.QuadPart) * 1000.0 / double(freq.QuadPart);
        if (found != nullptr) {
            ms = elapsed;
            break;
        }
        if (elapsed > 30000 || WaitForSingleObject(started.info.hProcess, 0) == WAIT_OBJECT_0) {
            break;
        }
        Sleep(1);
    }
    Finish(started, found);
    return ms;
}

// The windows of a process at one moment: its top-level windows (without the input-method
// window every thread gets) and all their descendants, parents before children, each line
// "parent owner class classStyle style exStyle x y width height id shown text" with tabs between
// (parent and owner are line numbers, -1 for none; "shown" marks the visible top-level window).
// The bare program's frame copy makes these again (BareWindow.cpp).
struct WindowList {
    std::vector<HWND> windows;
    std::wstring text;
};

// Windows a system control makes itself (a combo box's list, a list view's header, a toolbar's
// tooltips): the copy's controls make them again.
bool MadeByControl(HWND window)
{
    const std::wstring name = ClassOf(window);
    const HWND parent = GetParent(window);
    const std::wstring parentName =
        parent != nullptr && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0
            ? ClassOf(parent)
            : std::wstring();
    return name == L"ComboLBox" || name == L"tooltips_class32" ||
           (name == L"SysHeader32" && parentName == L"SysListView32") ||
           (name == L"Edit" && parentName == L"ComboBox");
}

void ListWindow(WindowList& list, HWND window, int parent)
{
    if (MadeByControl(window)) {
        return;
    }
    const int index = static_cast<int>(list.windows.size());
    list.windows.push_back(window);
    RECT rect = {};
    GetWindowRect(window, &rect);
    if (parent >= 0) {
        MapWindowPoints(nullptr, list.windows[parent], reinterpret_cast<POINT*>(&rect), 2);
    }
    int owner = -1;
    const HWND ownerWindow = parent < 0 ? GetWindow(window, GW_OWNER) : nullptr;
    for (size_t i = 0; ownerWindow != nullptr && i < list.windows.size(); ++i) {
        if (list.windows[i] == ownerWindow) {
            owner = static_cast<int>(i);
        }
    }
    wchar_t line[512];
    swprintf(
        line, 512, L"%d\t%d\t%ls\t%lx\t%lx\t%lx\t%ld\t%ld\t%ld\t%ld\t%d\t%d\t%ls\n", parent, owner,
        ClassOf(window).c_str(), static_cast<unsigned long>(GetClassLongPtrW(window, GCL_STYLE)),
        static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)),
        static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)), rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent >= 0 ? GetDlgCtrlID(window) : 0,
        parent < 0 && IsWindowVisible(window) ? 1 : 0, Caption(window).c_str());
    list.text += line;
    // Children from the top of the order down: a new child window goes below its siblings.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        ListWindow(list, child, index);
    }
}

WindowList WindowsOf(DWORD process)
{
    std::vector<HWND> tops;
    FirstWindow([&](HWND window) {
        if (ProcessOf(window) == process && ClassOf(window) != L"IME") {
            tops.push_back(window);
        }
        return false;
    });
    // Owners before the windows they own, so that each line names its owner's earlier line.
    WindowList list;
    std::vector<HWND> listed;
    for (bool more = true; more;) {
        more = false;
        for (HWND top : tops) {
            const HWND owner = GetWindow(top, GW_OWNER);
            if (std::find(listed.begin(), listed.end(), top) == listed.end() &&
                (owner == nullptr ||
                 std::find(listed.begin(), listed.end(), owner) != listed.end() ||
                 std::find(tops.begin(), tops.end(), owner) == tops.end())) {
                listed.push_back(top);
                ListWindow(list, top, -1);
                more = true;
            }
        }
    }
    return list;
}

// Starts the player once and writes its windows at the moment its main window shows to the
// file (UTF-16) the bare program's frame copy reads. Returns that count and, as a check on
// what the start-up leaves for later, the count one second on.
std::pair<size_t, size_t> WriteFrameWindows(const std::wstring& player, const std::wstring& dir,
                                            const std::wstring& args, const std::wstring& settings,
                                            const std::wstring& file)
{
    Started started = Launch(player, dir, args, settings);
    if (!started.ok) {
        return {0, 0};
    }
    HWND shown = nullptr;
    const ULONGLONG start = GetTickCount64();
    while (shown == nullptr && GetTickCount64() - start < 30000 &&
           WaitForSingleObject(started.info.hProcess, 0) == WAIT_TIMEOUT) {
        shown = VisibleWindow(started.info.dwProcessId);
    }
    WindowList list;
    if (shown != nullptr) {
        list = WindowsOf(started.info.dwProcessId);
    }
    Sleep(1000);
    const size_t later = shown != nullptr ? WindowsOf(started.info.dwProcessId).windows.size() : 0;
    Finish(started, shown);
    HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(out, list.text.data(), DWORD(list.text.size() * sizeof(wchar_t)), &written,
                  nullptr);
        CloseHandle(out);
    }
    return {list.windows.size(), later};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void PrintLine(const wchar_t* what, const std::vector<double>& times)
{
    wprintf(L"%-40ls %.1f ms (median of %zu)\n", what, Median(times), times.size());
}

void PrintRatio(const wchar_t* what, double playerMs, double bareMs)
{
    if (bareMs > 0 && playerMs > 0) {
        wprintf(L"%-40ls %.2f (target: at most 2.00) %ls\n", what, playerMs / bareMs,
                playerMs <= 2 * bareMs ? L"OK" : L"OVER");
    }
}

// The trace files of a settings folder.
std::vector<std::wstring> TraceFiles(const std::wstring& settings)
{
    std::vector<std::wstring> files;
    const std::wstring traces = settings + L"\\DebInfo";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((traces + L"\\QVR_*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            files.push_back(traces + L"\\" + found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return files;
}

void DeleteTraces(const std::wstring& settings)
{
    for (const std::wstring& file : TraceFiles(settings)) {
        DeleteFileW(file.c_str());
    }
}

// Milliseconds since boot of a trace line's "H:MM:SS.mmm" stamp, or -1.
double StampMs(const std::string& line)
{
    int h = 0, m = 0, s = 0, ms = 0;
    if (sscanf(line.c_str(), "%d:%d:%d.%d", &h, &m, &s, &ms) != 4) {
        return -1;
    }
    return ((h * 60.0 + m) * 60.0 + s) * 1000.0 + ms;
}

// The duration of each start-up step of one run: the time from the previous step's line (the
// process creation for the first) to the step's own line, which the program writes at its end.
std::vector<std::pair<std::string, double>> StepTimes(const std::string& trace,
                                                      ULONGLONG createdTick)
{
    std::vector<std::pair<std::string, double>> steps;
    double previous = static_cast<double>(createdTick);
    size_t at = 0;
    while (at < trace.size()) {
        size_t end = trace.find('\n', at);
        if (end == std::string::npos) {
            end = trace.size();
        }
        std::string line = trace.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t init = line.find(" Init: ");
        const double stamp = init == std::string::npos ? -1 : StampMs(line);
        if (stamp < 0) {
            continue;
        }
        steps.emplace_back(line.substr(init + 7), stamp - previous);
        previous = stamp;
        if (line.compare(init + 7, std::string::npos, "shown") == 0) {
            break;
        }
    }
    if (!steps.empty()) {
        // Before the first line: the process, its libraries and the run-time's start-up.
        steps.front().first = "(process creation to the first trace line)";
    }
    return steps;
}

struct Memory {
    double workingSetMB = -1;
    double privateMB = -1;
    double residentMB = -1;
    double threads = -1;  // under Wine each costs its stack reservation, committed whole
};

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
    std::vector<Block> others;  // largest first
    std::vector<std::wstring> threadStarts;  // "module+offset" of each thread's start
};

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

// The base of each stack the process's threads run on (the allocation below their TEB's stack base).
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

PrivateOwners OwnersOf(HANDLE process)
{
    PrivateOwners owners;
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

// One line of the owners: stacks, the allocations of 1 MB or more, and the rest; with
// ORVANE_BENCH_REGIONS set, each allocation of 256 KB or more on a line of its own.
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

// The whole of a small file (a /proc entry reads as empty until read).
std::string SmallFile(const std::wstring& path)
{
    std::string text;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return text;
    }
    char buffer[4096];
    DWORD read = 0;
    while (text.size() < 65536 && ReadFile(file, buffer, sizeof buffer, &read, nullptr) &&
           read > 0) {
        text.append(buffer, read);
    }
    CloseHandle(file);
    return text;
}

// The resident set (VmRSS) of the Linux process whose command line holds `marker` (as Wine
// shows a Windows process's), read from /proc through Wine's Z: drive; -1 when none is found.
double ResidentMB(const std::string& marker)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) {
        return -1;
    }
    double mb = -1;
    do {
        const std::wstring name = found.cFileName;
        if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) {
            continue;
        }
        std::string line = SmallFile(L"Z:\\proc\\" + name + L"\\cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        std::transform(line.begin(), line.end(), line.begin(),
                       [](char c) { return static_cast<char>(tolower(c)); });
        if (line.find(marker) == std::string::npos) {
            continue;
        }
        const std::string status = SmallFile(L"Z:\\proc\\" + name + L"\\status");
        const size_t at = status.find("VmRSS:");
        if (at != std::string::npos) {
            mb = std::atof(status.c_str() + at + 6) / 1024.0;
            break;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return mb;
}

// `marker`: what the process's command line holds and no other's (lower case).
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
    memory.residentMB = ResidentMB(marker);
    memory.threads = ThreadsOf(GetProcessId(process));
    return memory;
}

// The lower-case narrow text of a path, as a marker for its process's command line.
std::string Marker(const std::wstring& path)
{
    std::string text;
    for (wchar_t c : path) {
        text += static_cast<char>(towlower(c));
    }
    return text;
}

// A presentation of the media folder (ORVANE_MEDIA, a Unix path) as the program sees it.
std::wstring MediaFile(const wchar_t* name)
{
    const char* dir = std::getenv("ORVANE_MEDIA");
    if (dir == nullptr) {
        return std::wstring();
    }
    std::wstring path = L"Z:";
    for (const char* p = dir; *p; ++p) {
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    }
    return path + L"\\" + name;
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A player build measured by the memory block: its program and engine library, and the
// Windows Media stand-in beside them (the program's folder comes first in the search), each
// copied to a folder of its own per run so that its command line tells its process apart.
struct PlayerBuild {
    std::wstring label;
    std::wstring program;  // QVP.exe
    std::wstring engine;   // QVPVideo.dll
    std::wstring standIn;  // wmvcore.dll; empty: the prefix's
};

// Copies the build into dir; false when a file could not be copied.
bool Place(const PlayerBuild& build, const std::wstring& dir)
{
    CreateDirectoryW(dir.c_str(), nullptr);
    return CopyFileW(build.program.c_str(), (dir + L"\\QVP.exe").c_str(), FALSE) &&
           CopyFileW(build.engine.c_str(), (dir + L"\\QVPVideo.dll").c_str(), FALSE) &&
           (build.standIn.empty() || !FileExists(build.standIn) ||
            CopyFileW(build.standIn.c_str(), (dir + L"\\wmvcore.dll").c_str(), FALSE));
}

// Side by side: the bare window, and of each build the empty player and the player playing the
// one-hour presentation; each measured 10 s after its window shows. Then the presentation is
// closed (File, Close) and the players measured again, 5 s after the window's title gave the
// file up. Private bytes, working set and resident set (Linux's, of the Wine process).
void MeasureMemory(const std::wstring& bare, const std::wstring& testDir,
                   const std::vector<PlayerBuild>& builds, const std::wstring& benchDir)
{
    const std::wstring hour = MediaFile(L"hour-markers.wmv");
    if (hour.empty() || !FileExists(hour)) {
        wprintf(L"memory: the one-hour presentation is missing (make-media.sh --bench)\n");
        return;
    }
    // Each run its own settings folder (and trace files).
    const auto settingsFolder = [&](const std::wstring& name) {
        const std::wstring dir = benchDir + L"\\settings-" + name;
        CreateDirectoryW(dir.c_str(), nullptr);
        DeleteTraces(dir);
        return dir;
    };
    struct Figures {
        std::wstring what;
        std::vector<double> workingSet, privateBytes, resident, threads;
        std::vector<int> rounds;  // the round of each figure
        void Add(const Memory& memory, int round)
        {
            rounds.push_back(round);
            threads.push_back(memory.threads);
            workingSet.push_back(memory.workingSetMB);
            privateBytes.push_back(memory.privateMB);
            resident.push_back(memory.residentMB);
        }
    };
    // One program run: what it is, where it runs from and with what.
    struct Run {
        std::wstring program;
        std::wstring dir;
        std::wstring args;
        std::wstring settings;
        std::string marker;
        Figures shown;   // 10 s after its window showed
        Figures closed;  // the players again once the presentation is closed
        bool plays = false;
        size_t emptyOf = 0;  // a playing run: the empty player of its build
        PrivateOwners shownOwners, closedOwners;  // of the last round
    };
    std::vector<Run> runs;
    runs.push_back({bare, testDir, L"", settingsFolder(L"bare"), Marker(bare),
                    {L"bare Win32 window program"}, {}, false, 0});
    for (size_t b = 0; b < builds.size(); ++b) {
        const PlayerBuild& build = builds[b];
        const std::wstring emptyDir = benchDir + L"\\mem-empty-" + std::to_wstring(b);
        const std::wstring playDir = benchDir + L"\\mem-play-" + std::to_wstring(b);
        if (!Place(build, emptyDir) || !Place(build, playDir)) {
            wprintf(L"memory: %ls could not be copied\n", build.label.c_str());
            return;
        }
        const size_t empty = runs.size();
        runs.push_back({emptyDir + L"\\QVP.exe", emptyDir, L"",
                        settingsFolder(L"mem-empty-" + std::to_wstring(b)),
                        Marker(emptyDir + L"\\QVP.exe"), {build.label + L", nothing open"},
                        {build.label + L", nothing open (again)"}, false, 0});
        runs.push_back({playDir + L"\\QVP.exe", playDir, L"\"" + hour + L"\" /P",
                        settingsFolder(L"mem-play-" + std::to_wstring(b)),
                        Marker(playDir + L"\\QVP.exe"),
                        {build.label + L", one-hour presentation playing"},
                        {build.label + L", the presentation closed"}, true, empty});
    }
    // ORVANE_BENCH_MEMORY_ROUNDS: more rounds for steadier medians (2 by default): a thread
    // of Wine's that comes and goes moves a round's private bytes by 2 MB.
    wchar_t roundsText[16] = {};
    const int kRounds =
        GetEnvironmentVariableW(L"ORVANE_BENCH_MEMORY_ROUNDS", roundsText, 16) > 0
            ? std::max(1, _wtoi(roundsText))
            : 2;
    int played = 0;
    int closes = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Started> started;
        std::vector<HWND> windows(runs.size(), nullptr);
        for (const Run& run : runs) {
            started.push_back(Launch(run.program, run.dir, run.args, run.settings));
        }
        const ULONGLONG start = GetTickCount64();
        bool allShown = false;
        while (!allShown && GetTickCount64() - start < 30000) {
            allShown = true;
            for (size_t i = 0; i < runs.size(); ++i) {
                if (started[i].ok && windows[i] == nullptr) {
                    windows[i] = VisibleWindow(started[i].info.dwProcessId);
                }
                allShown = allShown && (windows[i] != nullptr || !started[i].ok);
            }
            Sleep(20);
        }
        Sleep(10000);
        for (size_t i = 0; i < runs.size(); ++i) {
            if (started[i].ok && windows[i] != nullptr) {
                runs[i].shown.Add(MemoryOf(started[i].info.hProcess, runs[i].marker), round);
                runs[i].shownOwners = OwnersOf(started[i].info.hProcess);
            }
        }
        // File, Close: the framework's new empty document in place of the presentation.
        std::vector<std::wstring> titles(runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].plays && started[i].ok && windows[i] != nullptr) {
                titles[i] = Caption(windows[i]);
                PostMessageW(windows[i], WM_COMMAND, MAKEWPARAM(0xE100, 0), 0);
            }
        }
        const ULONGLONG asked = GetTickCount64();
        bool allClosed = false;
        while (!allClosed && GetTickCount64() - asked < 15000) {
            allClosed = true;
            for (size_t i = 0; i < runs.size(); ++i) {
                allClosed = allClosed && (titles[i].empty() || Caption(windows[i]) != titles[i]);
            }
            Sleep(50);
        }
        Sleep(5000);
        for (size_t i = 0; i < runs.size(); ++i) {
            if (!titles[i].empty() && Caption(windows[i]) != titles[i]) {
                ++closes;
                runs[i].closed.Add(MemoryOf(started[i].info.hProcess, runs[i].marker), round);
                runs[i].closedOwners = OwnersOf(started[i].info.hProcess);
                const size_t e = runs[i].emptyOf;
                if (started[e].ok && windows[e] != nullptr) {
                    runs[e].closed.Add(MemoryOf(started[e].info.hProcess, runs[e].marker), round);
                    runs[e].closedOwners = OwnersOf(started[e].info.hProcess);
                }
            }
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            if (started[i].ok) {
                Finish(started[i], windows[i]);
            }
        }
        for (const Run& run : runs) {
            for (const std::wstring& file : TraceFiles(run.settings)) {
                if (run.plays && FileBytes(file).find("Play from") != std::string::npos) {
                    ++played;
                }
                DeleteFileW(file.c_str());
            }
        }
    }
    const auto line = [](const Figures& f) {
        if (!f.what.empty() && !f.privateBytes.empty()) {
            wprintf(L"%-52ls private bytes %6.1f MB, working set %6.1f MB, resident %6.1f MB,"
                    L" %.0f threads (median of %zu)\n",
                    f.what.c_str(), Median(f.privateBytes), Median(f.workingSet),
                    Median(f.resident), Median(f.threads), f.privateBytes.size());
        }
    };
    // The median of the differences of the rounds both were measured in: a thread of Wine's
    // that one process has and the next lacks moves both of a round alike.
    const auto against = [](const std::wstring& what, const Figures& a, const Figures& b) {
        std::vector<double> privateBytes, workingSet, resident, threads;
        for (size_t i = 0; i < a.rounds.size(); ++i) {
            for (size_t j = 0; j < b.rounds.size(); ++j) {
                if (a.rounds[i] == b.rounds[j]) {
                    privateBytes.push_back(a.privateBytes[i] - b.privateBytes[j]);
                    workingSet.push_back(a.workingSet[i] - b.workingSet[j]);
                    resident.push_back(a.resident[i] - b.resident[j]);
                    threads.push_back(a.threads[i] - b.threads[j]);
                }
            }
        }
        if (!privateBytes.empty()) {
            wprintf(L"%-52ls %+.1f MB private bytes, %+.1f MB working set, %+.1f MB resident,"
                    L" %+.0f threads (median of %zu rounds)\n",
                    what.c_str(), Median(privateBytes), Median(workingSet), Median(resident),
                    Median(threads), privateBytes.size());
        }
    };
    for (const Run& run : runs) {
        line(run.shown);
    }
    for (const Run& run : runs) {
        line(run.closed);
    }
    wprintf(L"committed private memory by owner (the last round):\n");
    for (const Run& run : runs) {
        if (!run.shown.privateBytes.empty()) {
            PrintOwners(run.shown.what, run.shownOwners);
        }
    }
    for (const Run& run : runs) {
        if (!run.closed.privateBytes.empty()) {
            PrintOwners(run.closed.what, run.closedOwners);
        }
    }
    for (size_t b = 0; b < builds.size(); ++b) {
        const Run& play = runs[2 + 2 * b];
        const Run& empty = runs[play.emptyOf];
        against(builds[b].label + L", playing against its empty player:", play.shown,
                empty.shown);
        against(builds[b].label + L", closed against its empty player:", play.closed,
                empty.closed);
    }
    wprintf(L"(the presentation played: %d of %d runs traced \"Play from\"; %d of them closed)\n",
            played, kRounds * static_cast<int>(builds.size()), closes);
}

}  // namespace

int wmain()
{
    const std::wstring testDir = TestDir();
    const std::wstring binDir = BinDir();
    // Each player copy has its own folder, so that each loads its own engine library.
    const std::wstring benchDir = testDir + L"\\playerbench";
    const std::wstring realDir = benchDir + L"\\engine";
    const std::wstring fakeDir = benchDir + L"\\fake";
    const std::wstring settings = benchDir + L"\\settings";
    const std::wstring fakeSettings = benchDir + L"\\settings-fake";
    for (const std::wstring& dir : {benchDir, realDir, fakeDir, settings, fakeSettings}) {
        CreateDirectoryW(dir.c_str(), nullptr);
    }
    // Trace files of earlier bench runs would make every start list a longer folder.
    DeleteTraces(settings);
    DeleteTraces(fakeSettings);
    const std::wstring player = realDir + L"\\QVP.exe";
    const std::wstring fakePlayer = fakeDir + L"\\QVP.exe";
    const bool haveEngine =
        CopyFileW((binDir + L"\\QVPVideo.dll").c_str(), (realDir + L"\\QVPVideo.dll").c_str(),
                  FALSE) &&
        CopyFileW((binDir + L"\\QVP.exe").c_str(), player.c_str(), FALSE);
    if (!haveEngine) {
        wprintf(L"engine library or player missing in %ls\n", binDir.c_str());
        return 1;
    }
    const bool haveFake =
        CopyFileW((testDir + L"\\playerfakes\\FakeEngine.dll").c_str(),
                  (fakeDir + L"\\QVPVideo.dll").c_str(), FALSE) &&
        CopyFileW((binDir + L"\\QVP.exe").c_str(), fakePlayer.c_str(), FALSE);
    // ORVANE_BENCH_OTHER names a folder with another build's QVP.exe and QVPVideo.dll, and its
    // wmvcore.dll where the memory block should use its own (a Windows path): it starts in the
    // same rounds, so that a change is measured before and after on the same machine load.
    wchar_t otherDir[MAX_PATH] = {};
    const bool haveOther =
        GetEnvironmentVariableW(L"ORVANE_BENCH_OTHER", otherDir, MAX_PATH) > 0 &&
        FileExists(std::wstring(otherDir) + L"\\QVP.exe");
    const std::wstring otherPlayer = std::wstring(otherDir) + L"\\QVP.exe";
    const std::wstring otherSettings = benchDir + L"\\settings-other";
    CreateDirectoryW(otherSettings.c_str(), nullptr);
    DeleteTraces(otherSettings);
    const std::wstring bare = testDir + L"\\bare_window.exe";
    // The player's windows as its main window shows, for the floor that makes them again.
    const std::wstring frameFile = benchDir + L"\\frame-windows.txt";
    const auto [frameWindows, laterWindows] =
        WriteFrameWindows(player, realDir, L"", settings, frameFile);
    // The copy's own list, to check that it made them all.
    const size_t copyWindows =
        WriteFrameWindows(testDir + L"\\bare_window_frame.exe", testDir, L"\"" + frameFile + L"\"",
                          settings, benchDir + L"\\frame-windows-copy.txt")
            .first;
    struct Floor {
        std::wstring program;
        std::wstring args;
        const wchar_t* what;
        const wchar_t* ratio;
        std::vector<double> times;
    } floors[] = {
        {testDir + L"\\bare_window_imports.exe",
         L"",
         L"(bare program with the player's imports:",
         L" its ratio, the floor of the imports)",
         {}},
        {testDir + L"\\bare_window_services.exe",
         L"",
         L"(the same with the start-up's system calls:",
         L" its ratio, the floor of that work)",
         {}},
        {testDir + L"\\bare_window_frame.exe",
         L"\"" + frameFile + L"\"",
         L"(the same making the player's windows:",
         L" its ratio, the floor of its windows)",
         {}},
    };
    // ORVANE_BENCH_ROUNDS: more rounds for a before/after comparison (7 by default).
    wchar_t roundsText[16] = {};
    const int kRounds = GetEnvironmentVariableW(L"ORVANE_BENCH_ROUNDS", roundsText, 16) > 0
                            ? std::max(1, _wtoi(roundsText))
                            : 7;
    std::vector<double> playerTimes, fakeTimes, bareTimes, otherTimes;
    std::map<std::string, std::vector<double>> steps;
    std::vector<std::string> stepOrder;
    // One unmeasured start of each warms the file cache and the Wine server.
    TimeToWindow(bare, testDir, L"", settings);
    for (Floor& floor : floors) {
        TimeToWindow(floor.program, testDir, floor.args, settings);
    }
    TimeToWindow(player, realDir, L"", settings);
    if (haveOther) {
        TimeToWindow(otherPlayer, otherDir, L"", otherSettings);
    }
    if (haveFake) {
        TimeToWindow(fakePlayer, fakeDir, L"", fakeSettings);
    }
    DeleteTraces(settings);
    for (int i = 0; i < kRounds; ++i) {
        const double b = TimeToWindow(bare, testDir, L"", settings);
        const ULONGLONG created = GetTickCount64();
        const double p = TimeToWindow(player, realDir, L"", settings);
        // The run's trace: the one file of the folder, taken away for the next run.
        for (const std::wstring& file : TraceFiles(settings)) {
            for (const auto& [name, ms] : StepTimes(FileBytes(file), created)) {
                if (steps.find(name) == steps.end()) {
                    stepOrder.push_back(name);
                }
                steps[name].push_back(ms);
            }
            DeleteFileW(file.c_str());
        }
        const double f = haveFake ? TimeToWindow(fakePlayer, fakeDir, L"", fakeSettings) : -1;
        DeleteTraces(fakeSettings);
        if (haveOther) {
            const double o = TimeToWindow(otherPlayer, otherDir, L"", otherSettings);
            DeleteTraces(otherSettings);
            if (o >= 0) {
                otherTimes.push_back(o);
            }
        }
        for (Floor& floor : floors) {
            const double w = TimeToWindow(floor.program, testDir, floor.args, settings);
            if (w >= 0) {
                floor.times.push_back(w);
            }
        }
        if (b >= 0) {
            bareTimes.push_back(b);
        }
        if (p >= 0) {
            playerTimes.push_back(p);
        }
        if (f >= 0) {
            fakeTimes.push_back(f);
        }
    }
    const double bareMs = Median(bareTimes);
    PrintLine(L"player start-up to shown window:", playerTimes);
    PrintLine(L"bare Win32 window program:", bareTimes);
    PrintRatio(L"ratio:", Median(playerTimes), bareMs);
    if (!fakeTimes.empty()) {
        PrintLine(L"(player with the engine test double:", fakeTimes);
        PrintRatio(L" its ratio, for comparison)", Median(fakeTimes), bareMs);
    }
    if (!otherTimes.empty()) {
        PrintLine(L"(the other player, ORVANE_BENCH_OTHER:", otherTimes);
        PrintRatio(L" its ratio)", Median(otherTimes), bareMs);
    }
    for (const Floor& floor : floors) {
        if (!floor.times.empty()) {
            PrintLine(floor.what, floor.times);
            PrintRatio(floor.ratio, Median(floor.times), bareMs);
        }
    }
    wprintf(L"%-40ls %zu as the main window shows, %zu a second later; its copy %zu)\n",
            L"(the player's windows:", frameWindows, laterWindows, copyWindows);
    std::vector<std::pair<double, std::string>> slowest;
    for (const std::string& name : stepOrder) {
        slowest.emplace_back(Median(steps[name]), name);
    }
    std::sort(slowest.begin(), slowest.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    wprintf(L"slowest start-up steps (median ms, from the player's trace):\n");
    for (size_t i = 0; i < slowest.size() && i < 6; ++i) {
        wprintf(L"  %7.1f  %hs\n", slowest[i].first, slowest[i].second.c_str());
    }
    // The memory block: this build and, given, the other one in the same rounds.
    std::vector<PlayerBuild> builds{{L"player", player, realDir + L"\\QVPVideo.dll",
                                     binDir + L"\\wine\\wmvcore.dll"}};
    if (haveOther) {
        builds.push_back({L"other player", otherPlayer,
                          std::wstring(otherDir) + L"\\QVPVideo.dll",
                          std::wstring(otherDir) + L"\\wmvcore.dll"});
    }
    MeasureMemory(bare, testDir, builds, benchDir);
    return 0;
}
