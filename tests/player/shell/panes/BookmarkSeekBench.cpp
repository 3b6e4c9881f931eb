// Benchmark of a move to a bookmark (figures only): in the one-hour presentation whose camera is
// one flat colour per 30-second segment, the time from a real double click on a bookmark in the
// program's bookmark pane to the first frame of that segment on the screen (the camera window's
// pixels polled), playing and paused; against the engine seeking alone to the same positions in
// this host, in the same run. Prints the medians and their ratio.
#include "player/core/playback/ProgramReaderNeeds.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/playback/VideoReader.h"
#include "player/core/presentation/QVRFile.h"
#include "player/core/program/PlayerResource.h"
#include "tests/player/EngineHost.h"
#include "tests/player/ProgramProbe.h"
#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellBenchClock.h"
#include "tests/support/CallbackDouble.h"
#include "tests/support/TestEnv.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using shellbench::Median;
using shellbench::NowMs;

// Segment n starts at n * 30 s, so target 40 is a seek to 1200 s. The same zero-based number is
// the bookmark's row in the program's list; the printed figures add one to it.
constexpr double kSegmentSeconds = 30;
// The segments visited, each far from the one before.
const int kTargets[] = {40, 7, 95, 23, 118, 61, 12, 80};

// Reads the screen's device context, not the window's own, so the colour is what is really
// displayed there. Whatever covers the middle of the window is read in its place.
COLORREF CentrePixel(HWND window)
{
    RECT rc{};
    GetClientRect(window, &rc);
    POINT point{rc.right / 2, rc.bottom / 2};
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Sums the three channel differences, from 0 for equal colours to 765 for black against white.
// RGB(200, 10, 10) and RGB(190, 25, 10) are 10 + 15 + 0 = 25 apart, which is within the 40 that
// the callers accept as the same colour.
int Distance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The result keeps the order of the windows, because MeasureEngine uses an index into it to tell
// which window is the camera.
std::vector<COLORREF> Colours(const std::vector<HWND>& windows)
{
    std::vector<COLORREF> colours;
    for (HWND window : windows) {
        colours.push_back(CentrePixel(window));
    }
    return colours;
}

// The windows that do not show the colour now (the still test card may come near a segment's
// colour; the camera shows another segment before the move).
std::vector<HWND> NotShowing(const std::vector<HWND>& windows, COLORREF target)
{
    std::vector<HWND> out;
    for (HWND window : windows) {
        // The exact opposite of the test in WaitColour, so a window kept here cannot end the wait
        // until its picture changes. When every window already matches, the list is empty and the
        // wait runs to its limit and gives -1.
        if (Distance(CentrePixel(window), target) > 40) {
            out.push_back(window);
        }
    }
    return out;
}

// Milliseconds from start until one of the windows shows the segment's colour; -1 after 10 s.
double WaitColour(const std::vector<HWND>& windows, COLORREF target, double start, bool pump)
{
    // The caller takes the start time before it triggers the move, so the figure includes the seek
    // call or the click itself.
    while (NowMs() - start < 10000) {
        for (HWND window : windows) {
            if (Distance(CentrePixel(window), target) <= 40) {
                return NowMs() - start;
            }
        }
        // The engine run shows its video in this process's windows, whose messages must be
        // dispatched while it polls. The program pumps its own messages, so its run passes false.
        if (pump) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&msg);
            }
        }
        Sleep(2);
    }
    return -1;
}

// One entry in milliseconds for each move tried, in the order of kTargets, with -1 for a move that
// failed or timed out. Both lists stay empty when the run could not start.
struct Figures {
    std::vector<double> paused;
    std::vector<double> playing;
};

// Each visited segment's camera colour as the engine shows it once settled, learnt first.
COLORREF g_segmentColour[std::size(kTargets)];

// The engine alone: the open presentation seeks (and plays on, when playing) in this process.
Figures MeasureEngine(const std::wstring& media)
{
    Figures figures;
    // Static, so it is still alive after the early return below, which leaves it registered.
    static orvane::test::CallbackDouble callback;
    SetVideoCallback(&callback);
    const std::wstring error = LoadVideoLibraryFrom(EngineLibrary());
    if (!error.empty() || VideoEngine() == nullptr) {
        wprintf(L"engine host: the engine library did not load: %ls\n", error.c_str());
        return figures;
    }
    const std::vector<HWND> windows = {MakeVideoWindow(0), MakeVideoWindow(340)};
    VideoEngine()->SetVideoWindows(windows[0], windows[1]);
    {
        // The inner block ends the file's life before the windows are detached and the engine
        // library is unloaded below.
        QVRFile file(ProgramReaderNeeds());
        file.SetReaderMode(0);
        const std::wstring opened = file.Open(media.c_str());
        if (!opened.empty()) {
            wprintf(L"engine host: open failed: %ls\n", opened.c_str());
        } else {
            // Paused as the program is: played a moment, then paused.
            file.Seek(0);
            if (file.Reader() != nullptr) {
                file.Reader()->Play(nullptr, TRUE, TRUE, 1.0, 0);
                Pump(1000);
                file.Reader()->Pause();
            }
            Pump(500);
            // The camera is the window whose colour differs between segments; the screen is a
            // still test card.
            std::vector<std::vector<COLORREF>> settled;
            // An untimed pass that learns the colours: each target gets 1.5 s to settle before
            // both windows are read.
            for (int segment : kTargets) {
                file.Seek(segment * kSegmentSeconds);
                Pump(1500);
                settled.push_back(Colours(windows));
            }
            // Compares window 0 at the first two targets, segments 40 and 7. If its colour changed
            // it is the camera, otherwise window 1 is taken. This needs those two segments to have
            // different colours.
            const size_t camera = settled[0][0] != settled[1][0] ? 0 : 1;
            for (size_t i = 0; i < settled.size(); ++i) {
                g_segmentColour[i] = settled[i][camera];
            }
            // Segment 0 is not among the targets, so the first timed move starts from a different
            // segment.
            file.Seek(0);
            Pump(1000);
            for (int playing = 0; playing < 2; ++playing) {
                for (size_t i = 0; i < std::size(kTargets); ++i) {
                    const int segment = kTargets[i];
                    // Read before the clock starts, so that these pixel reads are not part of the
                    // figure.
                    const std::vector<HWND> polled = NotShowing(windows, g_segmentColour[i]);
                    const double start = NowMs();
                    std::wstring result = file.Seek(segment * kSegmentSeconds);
                    // When playing, the time covers the seek and the start of playback together,
                    // as the reader was stopped after the previous move.
                    if (result.empty() && playing && file.Reader() != nullptr) {
                        result = file.Reader()->Play(nullptr, TRUE, TRUE, 1.0, 0);
                    }
                    // An error text from the seek or from Play records -1 at once, without the
                    // ten-second wait.
                    const double ms =
                        result.empty() ? WaitColour(polled, g_segmentColour[i], start, true) : -1;
                    (playing ? figures.playing : figures.paused).push_back(ms);
                    wprintf(L"  engine %ls, segment %i: %.1f ms\n",
                            playing ? L"playing" : L"paused", segment + 1, ms);
                    if (playing && file.Reader() != nullptr) {
                        double stopped = 0;
                        file.Reader()->Stop(&stopped);
                    }
                    Pump(300);
                }
            }
        }
    }
    // The engine lets go of the windows before they are destroyed at the end.
    VideoEngine()->SetVideoWindows(nullptr, nullptr);
    UnloadVideoLibrary();
    SetVideoCallback(nullptr);
    for (HWND window : windows) {
        DestroyWindow(window);
    }
    return figures;
}

// ---- the program ----

Figures MeasureProgram(const std::wstring& media)
{
    Figures figures;
    const std::wstring settings = TestDir() + L"\\bookmark-seek-bench";
    CreateDirectoryW(settings.c_str(), nullptr);
    // Removes the settings of an earlier run, so that each run starts from the same state.
    DeleteFileW((settings + L"\\QVPSettings.xml").c_str());
    // Set in this process before CreateProcessW, which gets no environment block of its own, so
    // the program inherits it.
    SetEnvironmentVariableW(L"ORVANE_SETTINGS_DIR", settings.c_str());
    SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", L"1");
    const std::wstring exe = BinDir() + L"\\QVP.exe";
    // Not const, because CreateProcessW may write into the command line buffer. The quotes keep
    // paths with spaces in one piece.
    std::wstring line = L"\"" + exe + L"\" \"" + media + L"\" /P";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        BinDir().c_str(), &si, &info)) {
        wprintf(L"program: not started\n");
        return figures;
    }
    HWND main = nullptr;
    // Up to 300 tries 100 ms apart, about 30 s for the main window to appear.
    for (int i = 0; i < 300 && main == nullptr; ++i) {
        main = MainWindowOf(info.dwProcessId);
        Sleep(100);
    }
    HWND list = nullptr;
    HWND camera = nullptr;
    HWND screen = nullptr;
    for (int i = 0; i < 100 && main != nullptr && (list == nullptr || camera == nullptr); ++i) {
        Sleep(100);
        list = BookmarkList(main);
        camera = VideoWindow(main, L"Camera");
        screen = VideoWindow(main, L"Screen");
        // One bookmark for each 30 s of the hour makes 120. A list still being filled counts as
        // not found, since the rows clicked go up to 118.
        if (list != nullptr && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) < 120) {
            list = nullptr;
        }
    }
    if (list == nullptr || camera == nullptr) {
        wprintf(L"program: no bookmark list or camera window\n");
    } else {
        // The clicks are real input and the colours come from the screen, so the program has to be
        // in front.
        SetForegroundWindow(main);
        Sleep(2000);
        // Playing comes first because the program was started with /P; a single play/pause command
        // then switches to the paused round.
        for (int playing = 1; playing >= 0; --playing) {
            if (!playing) {
                PostMessageW(main, WM_COMMAND, ID_PLAY_PAUSE, 0);
                Sleep(1000);
            }
            for (size_t i = 0; i < std::size(kTargets); ++i) {
                const int segment = kTargets[i];
                // Scrolls the row into view before its screen point is asked for; the pause lets
                // the list redraw.
                SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(segment), FALSE);
                Sleep(400);
                const POINT at = ListRowPoint(list, segment);
                INPUT move = shelltest::MouseAt(at, MOUSEEVENTF_MOVE);
                SendInput(1, &move, sizeof move);
                Sleep(100);
                // Both clicks go in one SendInput call, so no other input can fall between them
                // and they arrive close enough to count as a double click.
                INPUT clicks[4] = {shelltest::MouseAt(at, MOUSEEVENTF_LEFTDOWN),
                                   shelltest::MouseAt(at, MOUSEEVENTF_LEFTUP),
                                   shelltest::MouseAt(at, MOUSEEVENTF_LEFTDOWN),
                                   shelltest::MouseAt(at, MOUSEEVENTF_LEFTUP)};
                // Both video windows, as in the engine host: only the camera takes the colour.
                std::vector<HWND> videos = {camera};
                if (screen != nullptr) {
                    videos.push_back(screen);
                }
                // Uses the colours learnt by MeasureEngine, which therefore has to run first.
                const std::vector<HWND> polled = NotShowing(videos, g_segmentColour[i]);
                const double start = NowMs();
                SendInput(4, clicks, sizeof(INPUT));
                const double ms = WaitColour(polled, g_segmentColour[i], start, false);
                (playing ? figures.playing : figures.paused).push_back(ms);
                wprintf(L"  program %ls, segment %i: %.1f ms\n", playing ? L"playing" : L"paused",
                        segment + 1, ms);
                Sleep(700);
            }
        }
    }
    if (main != nullptr) {
        PostMessageW(main, WM_CLOSE, 0, 0);
    }
    // Gives the program 20 s to close by itself, then ends it, so no instance stays behind.
    // Without a main window no close was posted, and the wait simply runs out.
    if (WaitForSingleObject(info.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(info.hProcess, 1);
    }
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return figures;
}

void Print(const wchar_t* what, const std::vector<double>& values)
{
    int failed = 0;
    std::vector<double> good;
    // Failed moves are counted apart and kept out of the statistics: 40, -1 and 60 give two moves,
    // min 40, max 60 and one without a new frame.
    for (double v : values) {
        if (v < 0) {
            ++failed;
        } else {
            good.push_back(v);
        }
    }
    wprintf(L"%-46ls median %7.1f ms, min %7.1f, max %7.1f (%zu moves, %i without a new frame)\n",
            what, Median(good), good.empty() ? -1 : *std::min_element(good.begin(), good.end()),
            good.empty() ? -1 : *std::max_element(good.begin(), good.end()), good.size(), failed);
}

}  // namespace

// Returns 0 even when the presentation is missing or a run fails, since the benchmark only reports
// figures.
int main()
{
    const std::wstring media = orvane::test::MediaPath(L"hour-markers.wmv");
    if (GetFileAttributesW(media.c_str()) == INVALID_FILE_ATTRIBUTES) {
        wprintf(L"bookmark seek: the one-hour presentation is missing (make-media.sh --bench)\n");
        return 0;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Figures engine = MeasureEngine(media);
    // If the engine run failed before learning the colours, the array still holds its initial
    // zeros and the first two entries are equal. The program is then not started, as there would
    // be no colour to wait for.
    const Figures program = g_segmentColour[0] != g_segmentColour[1] ? MeasureProgram(media)
                                                                     : Figures();
    CoUninitialize();
    Print(L"engine alone, paused: seek to first frame", engine.paused);
    Print(L"program, paused: double click to first frame", program.paused);
    Print(L"engine alone, playing: seek to first frame", engine.playing);
    Print(L"program, playing: double click to first frame", program.playing);
    const double ep = Median(engine.paused);
    const double pp = Median(program.paused);
    const double eg = Median(engine.playing);
    const double pg = Median(program.playing);
    // A ratio needs two positive medians, so a run without figures prints none. 120 ms against 80
    // ms prints 1.50.
    if (ep > 0 && pp > 0) {
        wprintf(L"ratio program / engine, paused:  %.2f\n", pp / ep);
    }
    if (eg > 0 && pg > 0) {
        wprintf(L"ratio program / engine, playing: %.2f\n", pg / eg);
    }
    return 0;
}
