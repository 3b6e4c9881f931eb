// Start-up and memory benchmark of the player with its whole shell.
// Start-up: time from process creation to a visible main window, for the player with its engine
// library beside it and for a bare Win32 program that only shows a window, measured alternately
// in the same run. Prints both medians and their ratio (target: the player within twice the bare
// program), the slowest start-up steps taken from the player's own trace (median of the runs),
// and as informative lines the player with the engine test double and two floors: the bare
// program importing the system libraries the player imports at load time, and the same making
// the system calls the player's start-up must make before its window.
// Memory: the player playing a one-hour presentation and once it is closed, over cycles of
// open, play and close (PlayerMemoryBench.h).
#include "tests/player/ProgramProbe.h"
#include "tests/player/app/BenchProcess.h"
#include "tests/player/app/PlayerMemoryBench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playertest;
using namespace playerbench;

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

}  // namespace

// "memory": the memory block alone.
int wmain(int argc, wchar_t** argv)
{
    const bool memoryOnly = argc > 1 && wcscmp(argv[1], L"memory") == 0;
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
        FileExistsAt(std::wstring(otherDir) + L"\\QVP.exe");
    const std::wstring otherPlayer = std::wstring(otherDir) + L"\\QVP.exe";
    const std::wstring otherSettings = benchDir + L"\\settings-other";
    CreateDirectoryW(otherSettings.c_str(), nullptr);
    DeleteTraces(otherSettings);
    const std::wstring bare = testDir + L"\\bare_window.exe";
    // The memory block: this build and, given, the other one in the same rounds.
    std::vector<PlayerBuild> builds{{L"player", player, realDir + L"\\QVPVideo.dll",
                                     binDir + L"\\wine\\wmvcore.dll"}};
    if (haveOther) {
        builds.push_back({L"other player", otherPlayer,
                          std::wstring(otherDir) + L"\\QVPVideo.dll",
                          std::wstring(otherDir) + L"\\wmvcore.dll"});
    }
    if (memoryOnly) {
        MeasureMemory(bare, testDir, builds, benchDir);
        return 0;
    }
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
    MeasureMemory(bare, testDir, builds, benchDir);
    return 0;
}
