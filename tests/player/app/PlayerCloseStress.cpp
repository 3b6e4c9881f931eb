// Stress of the player's start and close (scripts/close-stress.sh): rounds of a start on a
// presentation that plays, a close after a play time that changes from round to round (so that
// the close meets the start-up's and the first idle's workers at every stage), and the next start
// right after the process ended. Counts the rounds that crashed (an exception code as the exit
// code), ended silently (the trace's "Init: exit" without a shown window and without a message),
// or hung, and prints each such round's trace tail.
//   player_close_stress.exe <rounds> <file>   (exit code 1 when any round went wrong)
#include "platform/base/CHandle.h"
#include "tests/player/ProgramProbe.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace playertest;

bool Has(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

void PrintTail(const std::wstring& trace, size_t lines)
{
    size_t at = trace.size();
    for (size_t n = 0; n <= lines && at != std::wstring::npos && at > 0; ++n) {
        at = trace.rfind(L'\n', at - 1);
    }
    const std::wstring tail = trace.substr(at == std::wstring::npos ? 0 : at + 1);
    wprintf(L"%ls\n", tail.c_str());
}

enum class Outcome { Closed, Crashed, Silent, Failed, Hung };

struct Round {
    Outcome outcome = Outcome::Failed;
    DWORD code = 0;
};

Round OneRound(const std::wstring& exe, const std::wstring& settings, const std::wstring& file,
               DWORD playMs)
{
    Round round;
    StartedRun started = StartOnPresentation(exe, settings, file);
    if (!started.process) {
        return round;
    }
    const CHandle& process = started.process;
    HWND main = nullptr;
    bool ended = false;
    for (int i = 0; i < 1200; ++i) {
        main = MainWindowOf(started.id);
        if (main != nullptr && Has(NewestTrace(settings), L"Play from")) {
            break;
        }
        if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        Sleep(playMs);
        if (main != nullptr) {
            PostMessageW(main, WM_CLOSE, 0, 0);
        }
        if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) {
            TerminateProcess(process, 1);
            round.outcome = Outcome::Hung;
            return round;
        }
    }
    GetExitCodeProcess(process, &round.code);
    const std::wstring trace = NewestTrace(settings);
    if (round.code >= 0xC0000000u || round.code == 0x80000003u) {
        round.outcome = Outcome::Crashed;
    } else if (!Has(trace, L"Init: shown") && !Has(trace, L"Mess:")) {
        round.outcome = Outcome::Silent;
    } else if (round.code == 0 && !ended) {
        round.outcome = Outcome::Closed;
    }
    return round;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        fwprintf(stderr, L"usage: player_close_stress <rounds> <file>\n");
        return 2;
    }
    const int rounds = std::max(1, _wtoi(argv[1]));
    const std::wstring exe = BinDir() + L"\\QVP.exe";
    const std::wstring settings = TestDir() + L"\\close-stress-settings";
    CreateDirectoryW(settings.c_str(), nullptr);
    int counts[5] = {};
    for (int i = 0; i < rounds; ++i) {
        // From a close right after the first frame to one after a second and a half.
        const DWORD playMs = static_cast<DWORD>((i * 37) % 1500);
        const Round round = OneRound(exe, settings, argv[2], playMs);
        ++counts[static_cast<int>(round.outcome)];
        static const wchar_t* const kNames[] = {L"closed", L"CRASHED", L"ENDED SILENTLY",
                                                L"FAILED", L"HUNG"};
        wprintf(L"round %3i: play %4lu ms, exit code 0x%08lX, %ls\n", i + 1, playMs, round.code,
                kNames[static_cast<int>(round.outcome)]);
        if (round.outcome != Outcome::Closed) {
            PrintTail(NewestTrace(settings), 12);
        }
        fflush(stdout);
    }
    wprintf(L"rounds %i: closed %i, crashed %i, ended silently %i, failed otherwise %i, hung %i\n",
            rounds, counts[0], counts[1], counts[2], counts[3], counts[4]);
    return counts[0] == rounds ? 0 : 1;
}
