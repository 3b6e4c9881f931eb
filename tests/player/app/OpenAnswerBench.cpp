// How long the player's window leaves a question unanswered while a presentation opens: the
// program started on a file ("/P", as the damaged-file test starts it), its main window asked
// for an answer (WM_NULL) every 50 ms from a thread of this program, and the longest wait of a
// question asked between the trace's "File open:" and its "Play from" printed. A file given as
// "<URL>|<file>" is opened after the URL has played a while: the program started on the URL,
// then a second copy hands it the file ("/InPlayer <file> /P"), measured from the trace's
// "Hand-over received" on, so the network presentation's close counts too. Several programs
// (another build's copy, say) take turns on each file in each round, so one run compares them
// on the same machine load.
//   player_open_answer_bench.exe <rounds> <program.exe>... <file or URL|file>...
#include "platform/base/CHandle.h"
#include "tests/player/ProgramProbe.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace playertest;

constexpr DWORD kPingEveryMs = 50;
constexpr DWORD kPingLimitMs = 60000;
constexpr int kStartTries = 1200;  // of 50 ms: a minute for the start, the open and the play

long long DayTick() { return static_cast<long long>(GetTickCount64() % 86400000ULL); }

struct Ping {
    long long begin;  // day tick
    long long took;   // ms
};

// Asks the window every kPingEveryMs and keeps every question's time.
class Pinger {
public:
    explicit Pinger(HWND window)
        : m_thread([this, window] {
              while (!m_stop) {
                  const long long begin = DayTick();
                  DWORD_PTR answer = 0;
                  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kPingLimitMs, &answer);
                  const long long took = DayTick() - begin;
                  if (!IsWindow(window)) {
                      break;
                  }
                  {
                      std::lock_guard<std::mutex> hold(m_lock);
                      m_pings.push_back({begin, took});
                  }
                  Sleep(kPingEveryMs);
              }
          })
    {
    }
    ~Pinger() { Stop(); }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    // The longest wait of a question that was waiting at some time in [from, to].
    Ping LongestWithin(long long from, long long to)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        Ping longest{from, 0};
        for (const Ping& p : m_pings) {
            if (p.begin <= to && p.begin + p.took >= from && p.took > longest.took) {
                longest = p;
            }
        }
        return longest;
    }

private:
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<Ping> m_pings;
    std::thread m_thread;
};

struct Run {
    long long open = -1;     // "File open:" -> "Play from", ms
    long long longest = -1;  // the longest unanswered question in that time, ms
    long long at = -1;       // when it was asked, ms after "File open:"
};

// The tick of the first line holding the text at or after from (a position in the trace), or
// -1; *at receives that position.
long long LineTickFrom(const std::wstring& trace, size_t from, const wchar_t* text, size_t* at)
{
    *at = from == std::wstring::npos ? std::wstring::npos : trace.find(text, from);
    if (*at == std::wstring::npos) {
        return -1;
    }
    const size_t line = trace.rfind(L'\n', *at);
    return LineTick(trace.substr(line == std::wstring::npos ? 0 : line + 1), text);
}

// Hands the file to the running copy as a user's second start would, and waits for that
// copy's end.
void HandOver(const std::wstring& exe, const std::wstring& file)
{
    std::wstring line = L"\"" + exe + L"\" /InPlayer \"" + file + L"\" /P";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION info = {};
    if (CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       FolderOf(exe).c_str(), &si, &info)) {
        CloseHandle(info.hThread);
        if (WaitForSingleObject(info.hProcess, 30000) != WAIT_OBJECT_0) {
            TerminateProcess(info.hProcess, 1);
        }
        CloseHandle(info.hProcess);
    }
}

Run OneRun(const std::wstring& exe, const std::wstring& settings, const std::wstring& source)
{
    Run run;
    // "<URL>|<file>": the file opened into the copy that plays the URL.
    const size_t bar = source.find(L'|');
    const std::wstring url = bar == std::wstring::npos ? std::wstring() : source.substr(0, bar);
    const std::wstring file = bar == std::wstring::npos ? source : source.substr(bar + 1);
    StartedRun started = StartOnPresentation(exe, settings, url.empty() ? file : url);
    if (!started.process) {
        return run;
    }
    const CHandle& process = started.process;
    HWND main = nullptr;
    for (int i = 0; i < kStartTries && main == nullptr; ++i) {
        main = MainWindowOf(started.id);
        if (main == nullptr && WaitForSingleObject(process, 20) == WAIT_OBJECT_0) {
            return run;
        }
    }
    if (main == nullptr) {
        TerminateProcess(process, 1);
        return run;
    }
    const wchar_t* const begins = url.empty() ? L"File open: " : L"Hand-over received";
    if (!url.empty()) {
        // The URL plays a while first, as a user would watch it before opening a file.
        bool playing = false;
        for (int i = 0; i < kStartTries && !playing; ++i) {
            playing = NewestTrace(settings).find(L"Play URL started") != std::wstring::npos;
            if (!playing && WaitForSingleObject(process, 50) == WAIT_OBJECT_0) {
                return run;
            }
        }
        if (!playing) {
            PostMessageW(main, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process, 20000) != WAIT_OBJECT_0) {
                TerminateProcess(process, 1);
            }
            return run;
        }
        Sleep(2000);
    }
    Pinger pinger(main);
    if (!url.empty()) {
        HandOver(exe, file);
    }
    std::wstring trace;
    size_t begun = std::wstring::npos;
    size_t at = std::wstring::npos;
    for (int i = 0; i < kStartTries; ++i) {
        trace = NewestTrace(settings);
        begun = trace.find(begins);
        if (LineTickFrom(trace, begun, L"Play from", &at) >= 0 ||
            WaitForSingleObject(process, 50) == WAIT_OBJECT_0) {
            break;
        }
    }
    Sleep(300);  // a question asked just before the play's line comes back
    pinger.Stop();
    PostMessageW(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(process, 1);
    }
    const long long opened = LineTickFrom(trace, 0, begins, &at);
    const long long played = LineTickFrom(trace, begun, L"Play from", &at);
    if (opened >= 0 && played >= opened) {
        run.open = played - opened;
        const Ping longest = pinger.LongestWithin(opened, played);
        run.longest = longest.took;
        run.at = longest.begin - opened;
    }
    return run;
}

bool IsProgram(const std::wstring& arg)
{
    return arg.size() > 4 && _wcsicmp(arg.c_str() + arg.size() - 4, L".exe") == 0;
}

std::wstring NameOf(const std::wstring& source)
{
    const size_t bar = source.find(L'|');
    const std::wstring file = source.substr(bar == std::wstring::npos ? 0 : bar + 1);
    const std::wstring name = file.substr(file.rfind(L'\\') + 1);
    return bar == std::wstring::npos ? name : name + L" after " + source.substr(0, source.find(L':'));
}

void Print(const std::wstring& program, const std::wstring& file, std::vector<long long> longest,
           std::vector<long long> open, long long worstAt, int rounds)
{
    std::sort(longest.begin(), longest.end());
    std::sort(open.begin(), open.end());
    if (longest.empty()) {
        wprintf(L"%-40ls %-30ls no open measured (%d rounds)\n", program.c_str(), file.c_str(),
                rounds);
        return;
    }
    std::wstring all;
    for (long long v : longest) {
        all += (all.empty() ? L"" : L" ") + std::to_wstring(v);
    }
    wprintf(L"%-40ls %-30ls longest unanswered %5lld ms (asked at +%lld ms; median %lld; each: "
            L"%ls), open %5lld ms (median of %zu)\n",
            program.c_str(), file.c_str(), longest.back(), worstAt, longest[longest.size() / 2],
            all.c_str(), open[open.size() / 2], open.size());
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::wstring> programs;
    std::vector<std::wstring> files;
    for (int a = 2; a < argc; ++a) {
        (IsProgram(argv[a]) ? programs : files).push_back(argv[a]);
    }
    if (argc < 2 || programs.empty() || files.empty()) {
        fwprintf(stderr, L"usage: player_open_answer_bench <rounds> <program.exe>... <file>...\n");
        return 2;
    }
    const int rounds = std::max(1, _wtoi(argv[1]));
    const std::wstring settings = TestDir() + L"\\open-answer-bench-settings";
    CreateDirectoryW(settings.c_str(), nullptr);
    struct Figures {
        std::vector<long long> longest;
        std::vector<long long> open;
        long long worst = -1;
        long long worstAt = -1;
    };
    std::vector<Figures> figures(programs.size() * files.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t f = 0; f < files.size(); ++f) {
            for (size_t p = 0; p < programs.size(); ++p) {
                const Run run = OneRun(programs[p], settings, files[f]);
                Figures& g = figures[p * files.size() + f];
                if (run.longest >= 0) {
                    g.longest.push_back(run.longest);
                    g.open.push_back(run.open);
                    if (run.longest > g.worst) {
                        g.worst = run.longest;
                        g.worstAt = run.at;
                    }
                }
            }
        }
    }
    for (size_t p = 0; p < programs.size(); ++p) {
        for (size_t f = 0; f < files.size(); ++f) {
            const Figures& g = figures[p * files.size() + f];
            Print(programs[p], NameOf(files[f]), g.longest, g.open, g.worstAt, rounds);
        }
    }
    return 0;
}
