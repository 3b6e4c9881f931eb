// Shut-down benchmark of the player: a presentation played from disk or from a URL, then the
// main window closed. Prints, per source, the medians of the time from the close to the trace's
// "Exit: settings saved" and from that line to the end of the process (the trace's times are
// the same tick count as this program's).
//   player_exit_bench.exe <runs> <file or URL>...   (PLAYER_EXIT_PLAY_MS: play time before the
//   close, default 1500)
#include "platform/base/CHandle.h"
#include "tests/player/ProgramProbe.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace playertest;

long long DayTick(ULONGLONG tick) { return static_cast<long long>(tick % 86400000ULL); }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

struct Run {
    double toSaved = -1;  // close -> "Exit: settings saved"
    double toEnd = -1;    // "Exit: settings saved" -> process ended
};

Run OneRun(const std::wstring& exe, const std::wstring& settings, const std::wstring& source,
           DWORD playMs)
{
    Run run;
    StartedRun started = StartOnPresentation(exe, settings, source);
    if (!started.process) {
        return run;
    }
    const CHandle& process = started.process;
    // Playing: a file traces "Play from", a URL "Play URL started".
    HWND main = nullptr;
    for (int i = 0; i < 600; ++i) {
        const std::wstring trace = NewestTrace(settings);
        main = MainWindowOf(started.id);
        if (main != nullptr && (trace.find(L"Play from") != std::wstring::npos ||
                                trace.find(L"Play URL started") != std::wstring::npos)) {
            break;
        }
        if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) {
            return run;
        }
    }
    Sleep(playMs);
    const ULONGLONG closed = GetTickCount64();
    if (main != nullptr) {
        PostMessageW(main, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(process, 1);
        return run;
    }
    const ULONGLONG ended = GetTickCount64();
    const long long saved = LineTick(NewestTrace(settings), L"Exit: settings saved");
    if (saved >= 0) {
        run.toSaved = static_cast<double>(saved - DayTick(closed));
        run.toEnd = static_cast<double>(DayTick(ended) - saved);
    }
    return run;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        fwprintf(stderr, L"usage: player_exit_bench <runs> <file or URL>...\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    // How long each plays before the close (PLAYER_EXIT_PLAY_MS, default 1500).
    wchar_t text[16] = {};
    const DWORD playMs = GetEnvironmentVariableW(L"PLAYER_EXIT_PLAY_MS", text, 16) > 0
                             ? static_cast<DWORD>(_wtoi(text))
                             : 1500;
    const std::wstring exe = BinDir() + L"\\QVP.exe";
    const std::wstring settings = TestDir() + L"\\exit-bench-settings";
    CreateDirectoryW(settings.c_str(), nullptr);
    for (int a = 2; a < argc; ++a) {
        const std::wstring source = argv[a];
        std::vector<double> toSaved;
        std::vector<double> toEnd;
        std::vector<double> all;
        for (int i = 0; i < runs; ++i) {
            const Run run = OneRun(exe, settings, source, playMs);
            if (run.toSaved >= 0) {
                toSaved.push_back(run.toSaved);
                toEnd.push_back(run.toEnd);
                all.push_back(run.toSaved + run.toEnd);
            }
        }
        const bool url = source.find(L"://") != std::wstring::npos;
        std::sort(all.begin(), all.end());
        wprintf(L"exit after playing %-5ls close->saved %6.0f ms, saved->end %6.0f ms, "
                L"close->end %6.0f ms (median of %zu; range %.0f-%.0f ms)\n",
                url ? L"a URL" : L"a file", Median(toSaved), Median(toEnd), Median(all),
                all.size(), all.empty() ? -1.0 : all.front(), all.empty() ? -1.0 : all.back());
    }
    return 0;
}
