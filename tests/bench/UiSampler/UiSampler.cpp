// Samples the main thread of a program it starts: about once a millisecond the thread is stopped,
// its instruction pointer and the return addresses on its stack are read, and one line per sample
// is written for scripts/ui-profile.py, which names the functions from the debug files.
//
// There is no unwinder for another process's stack here, so the stack is scanned: a word counts
// as a return address only if it points into an image just after a call instruction. Slots of
// locals that still hold an old return address can slip through; they are rare next to the real
// frames and the report counts each function once per sample.
//
// Usage: ui_sampler OUT [--shown MS | --for MS] [--every MS] [--dir DIR] -- PROGRAM [ARGS...]
//   --shown MS  stop MS milliseconds after the program's first visible top-level window (default 0)
//   --for MS    stop after MS milliseconds whatever is shown
//   --every MS  pause between samples (default 1; 0 samples as fast as the system allows)
// The program is closed (WM_CLOSE, then terminated) when sampling ends.
#include <windows.h>
#include <mmsystem.h>
#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

#ifdef _WIN64
uintptr_t InstructionPointer(const CONTEXT& c) { return c.Rip; }
uintptr_t StackPointer(const CONTEXT& c) { return c.Rsp; }
#else
uintptr_t InstructionPointer(const CONTEXT& c) { return c.Eip; }
uintptr_t StackPointer(const CONTEXT& c) { return c.Esp; }
#endif

struct Module {
    uintptr_t base = 0;
    uintptr_t size = 0;
    std::wstring path;
    std::vector<unsigned char> image;  // read only for the program's own images (call checks)
    bool own = false;
};

struct Target {
    HANDLE process = nullptr;
    std::vector<Module> modules;
    std::wstring folder;  // images from the program's folder are its own
    ULONGLONG lastScan = 0;
};

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool SameFolder(const std::wstring& a, const std::wstring& b)
{
    return !a.empty() && _wcsicmp(a.c_str(), b.c_str()) == 0;
}

// New images since the last scan get a line each, so that samples refer to them by index.
void ScanModules(Target& target, FILE* out)
{
    const ULONGLONG now = GetTickCount64();
    if (now - target.lastScan < 50) {
        return;
    }
    target.lastScan = now;
    HMODULE handles[1024];
    DWORD needed = 0;
    if (!EnumProcessModulesEx(target.process, handles, sizeof handles, &needed,
                              LIST_MODULES_ALL)) {
        return;
    }
    const size_t count = needed / sizeof(HMODULE) < 1024 ? needed / sizeof(HMODULE) : 1024;
    for (size_t i = 0; i < count; ++i) {
        const uintptr_t base = reinterpret_cast<uintptr_t>(handles[i]);
        bool known = false;
        for (const Module& m : target.modules) {
            known = known || m.base == base;
        }
        MODULEINFO info = {};
        wchar_t path[MAX_PATH] = {};
        if (known || !GetModuleInformation(target.process, handles[i], &info, sizeof info) ||
            !GetModuleFileNameExW(target.process, handles[i], path, MAX_PATH)) {
            continue;
        }
        Module m;
        m.base = base;
        m.size = info.SizeOfImage;
        m.path = path;
        m.own = SameFolder(FolderOf(m.path), target.folder);
        if (m.own) {
            m.image.resize(m.size);
            SIZE_T read = 0;
            // Sections the loader left unreadable stay zero: no call is found there.
            for (uintptr_t at = 0; at < m.size; at += 4096) {
                ReadProcessMemory(target.process, reinterpret_cast<void*>(base + at),
                                  m.image.data() + at, m.size - at < 4096 ? m.size - at : 4096,
                                  &read);
            }
        }
        fwprintf(out, L"module %zu %llx %llx %d %ls\n", target.modules.size(),
                 static_cast<unsigned long long>(m.base), static_cast<unsigned long long>(m.size),
                 m.own ? 1 : 0, m.path.c_str());
        target.modules.push_back(std::move(m));
    }
}

int ModuleOf(const Target& target, uintptr_t address)
{
    for (size_t i = 0; i < target.modules.size(); ++i) {
        const Module& m = target.modules[i];
        if (address >= m.base && address - m.base < m.size) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Whether the bytes before `offset` end with a call: E8 rel32, or FF /2 in any of its forms.
bool FollowsCall(const std::vector<unsigned char>& image, size_t offset)
{
    if (offset >= image.size() || offset < 8) {
        return false;
    }
    if (image[offset - 5] == 0xE8) {
        return true;
    }
    for (size_t length : {2, 3, 4, 6, 7}) {
        const size_t at = offset - length;
        if (image[at] != 0xFF) {
            continue;
        }
        const unsigned char modrm = image[at + 1];
        if ((modrm & 0x38) != 0x10) {
            continue;
        }
        const int mod = modrm >> 6;
        const int rm = modrm & 7;
        size_t implied = 2;
        if (mod != 3 && rm == 4) {
            implied += 1;
            if (mod == 0 && (image[at + 2] & 7) == 5) {
                implied += 4;
            }
        }
        if (mod == 0 && rm == 5) {
            implied += 4;
        } else if (mod == 1) {
            implied += 1;
        } else if (mod == 2) {
            implied += 4;
        }
        if (implied == length) {
            return true;
        }
    }
    return false;
}

struct FindWindowOf {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK VisibleWindowOf(HWND window, LPARAM param)
{
    auto* find = reinterpret_cast<FindWindowOf*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == find->pid && IsWindowVisible(window)) {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleWindow(DWORD pid)
{
    FindWindowOf find = {pid, nullptr};
    EnumWindows(VisibleWindowOf, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

std::wstring Quoted(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring quoted = L"\"";
    for (wchar_t c : arg) {
        if (c == L'"') {
            quoted += L'\\';
        }
        quoted += c;
    }
    return quoted + L"\"";
}

int Usage()
{
    fwprintf(stderr, L"usage: ui_sampler OUT [--shown MS | --for MS] [--every MS] [--dir DIR] -- PROGRAM "
                     L"[ARGS...]\n");
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        return Usage();
    }
    const wchar_t* outPath = argv[1];
    long afterShown = 0;
    long forMs = -1;
    DWORD interval = 1;
    std::wstring dir;
    int i = 2;
    for (; i < argc && wcscmp(argv[i], L"--") != 0; ++i) {
        if (wcscmp(argv[i], L"--shown") == 0 && i + 1 < argc) {
            afterShown = wcstol(argv[++i], nullptr, 10);
        } else if (wcscmp(argv[i], L"--for") == 0 && i + 1 < argc) {
            forMs = wcstol(argv[++i], nullptr, 10);
        } else if (wcscmp(argv[i], L"--every") == 0 && i + 1 < argc) {
            interval = static_cast<DWORD>(wcstol(argv[++i], nullptr, 10));
        } else if (wcscmp(argv[i], L"--dir") == 0 && i + 1 < argc) {
            dir = argv[++i];
        } else {
            return Usage();
        }
    }
    if (i + 1 >= argc) {
        return Usage();
    }
    wchar_t program[MAX_PATH] = {};
    if (GetFullPathNameW(argv[i + 1], MAX_PATH, program, nullptr) == 0) {
        return Usage();
    }
    std::wstring commandLine = Quoted(program);
    for (int a = i + 2; a < argc; ++a) {
        commandLine += L" " + Quoted(argv[a]);
    }
    FILE* out = _wfopen(outPath, L"w");
    if (out == nullptr) {
        fwprintf(stderr, L"ui_sampler: cannot write %ls\n", outPath);
        return 2;
    }
    timeBeginPeriod(1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    LARGE_INTEGER frequency, started;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&started);
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &startup, &info)) {
        fwprintf(stderr, L"ui_sampler: cannot start %ls (error %lu)\n", program, GetLastError());
        fclose(out);
        return 2;
    }
    Target target;
    target.process = info.hProcess;
    target.folder = FolderOf(program);
    fwprintf(out, L"program %ls\n", program);
    auto elapsed = [&]() {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return double(now.QuadPart - started.QuadPart) * 1000.0 / double(frequency.QuadPart);
    };
    std::vector<uintptr_t> stack(64 * 1024);
    double shownAt = -1;
    HWND shown = nullptr;
    double lookedAt = -100;
    size_t samples = 0;
    for (;;) {
        const double t = elapsed();
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) {
            fwprintf(out, L"exited %.2f\n", t);
            break;
        }
        if (forMs >= 0 && t >= forMs) {
            break;
        }
        if (shown == nullptr && t - lookedAt >= 10 &&
            (lookedAt = t, shown = VisibleWindow(info.dwProcessId)) != nullptr) {
            shownAt = t;
            fwprintf(out, L"shown %.2f\n", t);
        }
        if (forMs < 0 && shownAt >= 0 && t - shownAt >= afterShown) {
            break;
        }
        if (target.modules.empty()) {
            ScanModules(target, out);
        }
        if (SuspendThread(info.hThread) == static_cast<DWORD>(-1)) {
            break;
        }
        CONTEXT context = {};
        context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
        const bool haveContext = GetThreadContext(info.hThread, &context) != FALSE;
        SIZE_T read = 0;
        if (haveContext) {
            MEMORY_BASIC_INFORMATION region = {};
            const uintptr_t sp = StackPointer(context);
            if (VirtualQueryEx(info.hProcess, reinterpret_cast<void*>(sp), &region,
                               sizeof region) != 0) {
                const uintptr_t top =
                    reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
                SIZE_T bytes = top - sp;
                if (bytes > stack.size() * sizeof(uintptr_t)) {
                    bytes = stack.size() * sizeof(uintptr_t);
                }
                ReadProcessMemory(info.hProcess, reinterpret_cast<void*>(sp), stack.data(), bytes,
                                  &read);
            }
        }
        ResumeThread(info.hThread);
        if (!haveContext) {
            continue;
        }
        const uintptr_t ip = InstructionPointer(context);
        int ipModule = ModuleOf(target, ip);
        if (ipModule < 0) {
            ScanModules(target, out);
            ipModule = ModuleOf(target, ip);
        }
        fwprintf(out, L"s %.2f %d %llx", t, ipModule,
                 static_cast<unsigned long long>(ipModule >= 0 ? ip - target.modules[ipModule].base
                                                               : ip));
        for (size_t w = 0; w < read / sizeof(uintptr_t); ++w) {
            const int m = ModuleOf(target, stack[w]);
            if (m < 0 || !target.modules[m].own) {
                continue;
            }
            const size_t offset = stack[w] - target.modules[m].base;
            if (FollowsCall(target.modules[m].image, offset)) {
                fwprintf(out, L" %d:%zx", m, offset);
            }
        }
        fwprintf(out, L"\n");
        ++samples;
        if (interval > 0) {
            Sleep(interval);
        }
    }
    fwprintf(out, L"end %.2f %zu\n", elapsed(), samples);
    fclose(out);
    if (WaitForSingleObject(info.hProcess, 0) != WAIT_OBJECT_0) {
        if (shown != nullptr) {
            PostMessageW(shown, WM_CLOSE, 0, 0);
        }
        if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(info.hProcess, 1);
            WaitForSingleObject(info.hProcess, 5000);
        }
    }
    timeEndPeriod(1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    fwprintf(stderr, L"ui_sampler: %zu samples in %ls\n", samples, outPath);
    return 0;
}
