// Memory of the player over cycles of open, play and close: each cycle plays the presentation
// for 10 s (the first started with it on the command line and "/P", the others opened from the
// recent-file list and played with Play), measures, closes it (File, Close) and measures again
// 5 s after the window's title gave the file up; the empty player and the bare program are
// measured at the same moments. Given several files, each cycle opens them in a row, each handed
// over to the player as a second copy hands it (to play) while the one before plays.
#include "tests/player/app/PlayerMemoryBench.h"

#include "player/core/program/HandOver.h"
#include "player/core/program/PlayerResource.h"
#include "tests/player/ProgramProbe.h"
#include "tests/player/app/BenchProcess.h"
#include "tests/player/app/ProcessMemory.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace playerbench {

namespace {

using namespace playertest;

// File, Close: the framework's new empty document in place of the presentation.
constexpr UINT kFileClose = 0xE100;

// A file of the media folder (ORVANE_MEDIA, a Unix path) as the program sees it.
std::wstring MediaFile(const std::wstring& name)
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

// The names of a list separated by ';'.
std::vector<std::wstring> Names(const std::wstring& list)
{
    std::vector<std::wstring> names;
    for (size_t at = 0; at <= list.size();) {
        const size_t end = std::min(list.find(L';', at), list.size());
        if (end > at) {
            names.push_back(list.substr(at, end - at));
        }
        at = end + 1;
    }
    return names;
}

std::wstring Setting(const wchar_t* name, const wchar_t* otherwise)
{
    wchar_t text[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, text, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(text) : std::wstring(otherwise);
}

int Count(const wchar_t* name, int otherwise)
{
    const std::wstring text = Setting(name, L"");
    return text.empty() ? otherwise : std::max(1, _wtoi(text.c_str()));
}

// Copies the build into dir; false when a file could not be copied.
bool Place(const PlayerBuild& build, const std::wstring& dir)
{
    CreateDirectoryW(dir.c_str(), nullptr);
    return CopyFileW(build.program.c_str(), (dir + L"\\QVP.exe").c_str(), FALSE) &&
           CopyFileW(build.engine.c_str(), (dir + L"\\QVPVideo.dll").c_str(), FALSE) &&
           (build.standIn.empty() || !FileExistsAt(build.standIn) ||
            CopyFileW(build.standIn.c_str(), (dir + L"\\wmvcore.dll").c_str(), FALSE));
}

// One moment's figures of one program over the rounds, with the round of each.
struct Figures {
    std::vector<double> workingSet, privateBytes, resident, anonymous, linuxPrivate, threads;
    std::vector<int> rounds;
    void Add(const Memory& memory, int round)
    {
        rounds.push_back(round);
        threads.push_back(memory.threads);
        workingSet.push_back(memory.workingSetMB);
        privateBytes.push_back(memory.privateMB);
        resident.push_back(memory.residentMB);
        anonymous.push_back(memory.anonymousMB);
        linuxPrivate.push_back(memory.linuxPrivateMB);
    }
};

// The moments of a round: each cycle's playing and closed.
struct Moment {
    int cycle;
    bool closed;
    bool operator<(const Moment& other) const
    {
        return cycle != other.cycle ? cycle < other.cycle : closed < other.closed;
    }
};

std::wstring MomentText(const Moment& moment)
{
    wchar_t text[64];
    swprintf(text, 64, L"cycle %d, %ls", moment.cycle + 1, moment.closed ? L"closed" : L"playing");
    return text;
}

// One program run: what it is, where it runs from and with what.
struct Run {
    std::wstring label;
    std::wstring program;
    std::wstring dir;
    std::wstring args;
    std::wstring settings;
    std::string marker;
    bool plays = false;
    size_t emptyOf = 0;  // a playing run: the empty player of its build
    std::map<Moment, Figures> figures;
    std::map<Moment, PrivateOwners> owners;  // of the last round
    Started started;
    HWND window = nullptr;
};

// Waits until each window asked has a title other than the one it had, at most `ms`.
void AwaitTitleChange(const std::vector<Run>& runs, const std::vector<std::wstring>& titles,
                      DWORD ms)
{
    const ULONGLONG asked = GetTickCount64();
    for (bool all = false; !all && GetTickCount64() - asked < ms; Sleep(50)) {
        all = true;
        for (size_t i = 0; i < runs.size(); ++i) {
            all = all && (titles[i].empty() || Caption(runs[i].window) != titles[i]);
        }
    }
}

// Hands a file over to every playing run's window to play, as a second copy of the player
// does; their titles as they were.
std::vector<std::wstring> HandOver(const std::vector<Run>& runs, const std::wstring& file)
{
    HAND_OVER_RECORD record = {};
    record.play = 1;
    wcsncpy(record.path, file.c_str(), kHandOverPathChars - 1);
    COPYDATASTRUCT data = {kHandOverTag, sizeof record, &record};
    std::vector<std::wstring> titles(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].plays && runs[i].window != nullptr) {
            titles[i] = Caption(runs[i].window);
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(runs[i].window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                SMTO_ABORTIFHUNG, 15000, &answer);
        }
    }
    return titles;
}

// Posts a command to every playing run's window; their titles as they were.
std::vector<std::wstring> Command(const std::vector<Run>& runs, UINT id)
{
    std::vector<std::wstring> titles(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].plays && runs[i].window != nullptr) {
            titles[i] = Caption(runs[i].window);
            PostMessageW(runs[i].window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        }
    }
    return titles;
}

void MeasureAll(std::vector<Run>& runs, const Moment& moment, int round)
{
    for (Run& run : runs) {
        if (run.window != nullptr) {
            run.figures[moment].Add(MemoryOf(run.started.info.hProcess, run.marker), round);
            run.owners[moment] = OwnersOf(run.started.info.hProcess, run.marker);
        }
    }
}

// One round: every run started, then the cycles; false when a window never showed. Of several
// files, each cycle's first is the command line's or handed over, and the others are handed
// over in a row, each 3 s after the one before.
bool PlayRound(std::vector<Run>& runs, const std::vector<std::wstring>& files, int cycles,
               int round)
{
    for (Run& run : runs) {
        run.started = Launch(run.program, run.dir, run.args, run.settings);
        run.window = nullptr;
    }
    const ULONGLONG start = GetTickCount64();
    for (bool all = false; !all && GetTickCount64() - start < 30000; Sleep(20)) {
        all = true;
        for (Run& run : runs) {
            if (run.started.ok && run.window == nullptr) {
                run.window = VisibleWindow(run.started.info.dwProcessId);
            }
            all = all && (run.window != nullptr || !run.started.ok);
        }
    }
    const bool shown =
        std::all_of(runs.begin(), runs.end(), [](const Run& run) { return run.window != nullptr; });
    for (int cycle = 0; shown && cycle < cycles; ++cycle) {
        if (cycle > 0 && files.size() > 1) {
            AwaitTitleChange(runs, HandOver(runs, files.front()), 15000);
        } else if (cycle > 0) {
            // The presentation again from the recent-file list (its first entry), then Play.
            AwaitTitleChange(runs, Command(runs, ID_FILE_MRU_FILE1), 15000);
            Command(runs, ID_PLAY_PLAY);
        }
        for (size_t i = 1; i < files.size(); ++i) {
            Sleep(3000);
            AwaitTitleChange(runs, HandOver(runs, files[i]), 15000);
        }
        Sleep(10000);
        MeasureAll(runs, {cycle, false}, round);
        AwaitTitleChange(runs, Command(runs, kFileClose), 15000);
        Sleep(5000);
        MeasureAll(runs, {cycle, true}, round);
    }
    for (Run& run : runs) {
        if (run.started.ok) {
            Finish(run.started, run.window);
        }
    }
    return shown;
}

void PrintLine(const std::wstring& what, const Figures& f)
{
    if (!f.privateBytes.empty()) {
        wprintf(L"%-52ls private bytes %6.1f MB, working set %6.1f MB, resident %6.1f MB,"
                L" Linux's anonymous %6.1f MB and private %6.1f MB, %.0f threads (median of %zu)\n",
                what.c_str(), Median(f.privateBytes), Median(f.workingSet), Median(f.resident),
                Median(f.anonymous), Median(f.linuxPrivate), Median(f.threads),
                f.privateBytes.size());
    }
}

// The median of the differences of the rounds both were measured in: a thread of Wine's that
// one process has and the next lacks moves both of a round alike.
void PrintAgainst(const std::wstring& what, const Figures& a, const Figures& b)
{
    std::vector<double> privateBytes, workingSet, resident, anonymous, linuxPrivate, threads;
    for (size_t i = 0; i < a.rounds.size(); ++i) {
        for (size_t j = 0; j < b.rounds.size(); ++j) {
            if (a.rounds[i] == b.rounds[j]) {
                privateBytes.push_back(a.privateBytes[i] - b.privateBytes[j]);
                workingSet.push_back(a.workingSet[i] - b.workingSet[j]);
                resident.push_back(a.resident[i] - b.resident[j]);
                anonymous.push_back(a.anonymous[i] - b.anonymous[j]);
                linuxPrivate.push_back(a.linuxPrivate[i] - b.linuxPrivate[j]);
                threads.push_back(a.threads[i] - b.threads[j]);
            }
        }
    }
    if (!privateBytes.empty()) {
        wprintf(L"%-40ls %+6.1f MB private bytes, %+6.1f MB working set, %+6.1f MB resident,"
                L" %+6.1f MB Linux's anonymous, %+6.1f MB Linux's private, %+.0f threads"
                L" (median of %zu rounds)\n",
                what.c_str(), Median(privateBytes), Median(workingSet), Median(resident),
                Median(anonymous), Median(linuxPrivate), Median(threads), privateBytes.size());
    }
}

}  // namespace

void MeasureMemory(const std::wstring& bare, const std::wstring& testDir,
                   const std::vector<PlayerBuild>& builds, const std::wstring& benchDir)
{
    const std::wstring name = Setting(L"ORVANE_BENCH_MEMORY_FILE", L"hour-wmv2.wmv");
    std::vector<std::wstring> files;
    for (const std::wstring& each : Names(name)) {
        files.push_back(MediaFile(each));
        if (files.back().empty() || !FileExistsAt(files.back())) {
            wprintf(L"memory: %ls is missing (make-media.sh --bench-memory)\n", each.c_str());
            return;
        }
    }
    if (files.empty()) {
        return;
    }
    const std::wstring& file = files.front();
    // Each run its own settings folder (and trace files).
    const auto settingsFolder = [&](const std::wstring& folder) {
        const std::wstring dir = benchDir + L"\\settings-" + folder;
        CreateDirectoryW(dir.c_str(), nullptr);
        DeleteTraces(dir);
        return dir;
    };
    std::vector<Run> runs;
    runs.push_back(
        {L"bare Win32 window program", bare, testDir, L"", settingsFolder(L"bare"), Marker(bare)});
    for (size_t b = 0; b < builds.size(); ++b) {
        const PlayerBuild& build = builds[b];
        const std::wstring emptyDir = benchDir + L"\\mem-empty-" + std::to_wstring(b);
        const std::wstring playDir = benchDir + L"\\mem-play-" + std::to_wstring(b);
        if (!Place(build, emptyDir) || !Place(build, playDir)) {
            wprintf(L"memory: %ls could not be copied\n", build.label.c_str());
            return;
        }
        const size_t empty = runs.size();
        runs.push_back({build.label + L", nothing open", emptyDir + L"\\QVP.exe", emptyDir, L"",
                        settingsFolder(L"mem-empty-" + std::to_wstring(b)),
                        Marker(emptyDir + L"\\QVP.exe")});
        runs.push_back({build.label + L", the presentation", playDir + L"\\QVP.exe", playDir,
                        L"\"" + file + L"\" /P", settingsFolder(L"mem-play-" + std::to_wstring(b)),
                        Marker(playDir + L"\\QVP.exe"), true, empty});
    }
    // More rounds give steadier medians: a thread of Wine's that comes and goes moves a
    // round's private bytes by 2 MB.
    const int rounds = Count(L"ORVANE_BENCH_MEMORY_ROUNDS", 2);
    const int cycles = Count(L"ORVANE_BENCH_MEMORY_CYCLES", 5);
    if (files.size() > 1) {
        wprintf(L"memory: %ls, %d cycles of opening each while the one before plays (3 s),"
                L" the last played 10 s, Ctrl+N, wait 5 s; %d rounds\n",
                name.c_str(), cycles, rounds);
    } else {
        wprintf(L"memory: %ls, %d cycles of open, play 10 s, close, wait 5 s; %d rounds\n",
                name.c_str(), cycles, rounds);
    }
    int plays = 0;
    int shownRounds = 0;
    for (int round = 0; round < rounds; ++round) {
        shownRounds += PlayRound(runs, files, cycles, round) ? 1 : 0;
        for (const Run& run : runs) {
            for (const std::wstring& trace : TraceFiles(run.settings)) {
                const std::string text = FileBytes(trace);
                for (size_t at = text.find("Play from"); run.plays && at != std::string::npos;
                     at = text.find("Play from", at + 1)) {
                    ++plays;
                }
                DeleteFileW(trace.c_str());
            }
        }
    }
    const Moment first{0, false};
    const Moment firstClosed{0, true};
    const Moment lastClosed{cycles - 1, true};
    for (const Run& run : runs) {
        const auto found = run.figures.find(first);
        if (found != run.figures.end()) {
            PrintLine(run.label + (run.plays ? L" playing" : L""), found->second);
        }
    }
    for (const Run& run : runs) {
        const auto found = run.figures.find(lastClosed);
        if (run.plays && found != run.figures.end()) {
            PrintLine(run.label + L" closed, last cycle", found->second);
        }
    }
    wprintf(L"committed private memory by owner (the last round):\n");
    for (const Run& run : runs) {
        for (const Moment& moment : {first, firstClosed, lastClosed}) {
            const auto found = run.owners.find(moment);
            if (found != run.owners.end() && (run.plays || moment.closed == false)) {
                PrintOwners(run.label + L", " + MomentText(moment), found->second);
            }
        }
    }
    for (const Run& run : runs) {
        if (!run.plays) {
            continue;
        }
        const Run& empty = runs[run.emptyOf];
        for (const auto& [moment, figures] : run.figures) {
            const auto same = empty.figures.find(moment);
            if (same != empty.figures.end()) {
                PrintAgainst(run.label + L", " + MomentText(moment) + L":", figures, same->second);
            }
        }
    }
    // The growth from the first close to the last, a cycle, of each round.
    for (const Run& run : runs) {
        const auto a = run.figures.find(firstClosed);
        const auto b = run.figures.find(lastClosed);
        if (!run.plays || cycles < 2 || a == run.figures.end() || b == run.figures.end()) {
            continue;
        }
        std::vector<double> privateBytes, anonymous;
        for (size_t i = 0; i < a->second.rounds.size() && i < b->second.rounds.size(); ++i) {
            privateBytes.push_back((b->second.privateBytes[i] - a->second.privateBytes[i]) /
                                   (cycles - 1));
            anonymous.push_back((b->second.anonymous[i] - a->second.anonymous[i]) / (cycles - 1));
        }
        wprintf(L"%-40ls %+6.2f MB private bytes, %+6.2f MB Linux's anonymous a cycle from the"
                L" first close to the last (median of %zu rounds)\n",
                (run.label + L", closed:").c_str(), Median(privateBytes), Median(anonymous),
                privateBytes.size());
    }
    wprintf(L"(the presentation played %d times in %d rounds of %d cycles for %zu builds; "
            L"%d rounds showed every window)\n",
            plays, rounds, cycles, builds.size(), shownRounds);
}

}  // namespace playerbench
