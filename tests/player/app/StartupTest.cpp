// Runs of the program itself under Wine: the start-up order in the trace file, opening and
// playing the command line's file, shut-down order, the failure branches of start-up, the
// libraries it leaves for later, the hand-over from a second copy to a running one, and a refused
// line that names a URL with a password: shown and traced masked, kept nowhere.
#include "tests/player/KeptNowhere.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"
#include "tests/player/shell/ProgramSession.h"
#include "player/core/program/HandOver.h"
#include "player/core/program/StartMark.h"

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

using namespace playertest;

constexpr DWORD kStartMs = 30000;

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

std::wstring ReadRegistryRecent()
{
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER,
                     L"Software\\Tamsel\\OrvanePresentationPlayer\\Recent File List", L"File1",
                     RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return L"";
    }
    return value;
}

std::wstring ReadText(const std::wstring& path)
{
    const CHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    if (!file) {
        return L"";
    }
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    return std::wstring(bytes.begin(), bytes.begin() + read);
}

void CloseAndWait(const CHandle& process)
{
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
}

TEST(Startup, OpensAndPlaysTheCommandLineFileAndShutsDownInOrder)
{
    const PlayerRun run = PrepareRun(L"play", Engine::Fake);
    const std::wstring sample = orvane::test::MediaPath(L"sample.wmv");
    CHandle process = StartPlayer(run, Quoted(sample) + L" /P");
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(WaitTrace(run, L"FakeEngine: Play", kStartMs));
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    wchar_t title[600] = {};
    GetWindowTextW(main, title, 600);
    const std::wstring caption = title;
    EXPECT_NE(caption.find(L"sample.wmv ("), std::wstring::npos);
    RECT rc;
    GetWindowRect(main, &rc);
    EXPECT_EQ(rc.left, 0) << "without a stored placement the window goes to the top left";
    EXPECT_EQ(rc.top, 0);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);

    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {
        L"Init: trace header", L"Init: toolkit sounds off", L"Init: registry key",
        L"Init: recent file list",
        L"Init: title", L"Init: icons",
        L"Init: main window class", L"Init: command line", L"Init: hidden owner window",
        L"WMA=", L"Init: callback object", L"FakeEngine: created", L"Init: engine library",
        L"Init: player core services", L"Init: settings", L"Init: trace file",
        // The sound devices, listed ahead by a worker, in their place in the system dump.
        L"CentralProcessor", L"Microsoft\\DirectX", L" WIn\r\n", L" WOut\r\n", L" Mix\r\n",
        L" WinVista devs\r\n", L"Software\\Tamsel", L"Init: system dump", L"Init: audio devices",
        L"FakeEngine: SetSettingsText 0 []", L"Init: engine settings",
        L"Init: presentation owner", L"Init: document template", L"Init: step list",
        L"FakeEngine: SetVideoWindows 1 1", L"Init: main frame", L"Init: shown",
        L"Open \"", L"File open: ", L"FakeEngine: Open", L"(ASF)", L"File chars: ",
        L"FakeEngine: Play x1", L"Play from",
        // Closing the frame stops playback before the program winds down.
        L"FakeEngine: Stop", L"Init: exit", L"FakeEngine: released", L"Exit: engine released",
        L"Exit: callback object destroyed", L"Exit: settings saved",
    });
    const std::wstring settings = ReadText(run.settings + L"\\QVPSettings.xml");
    EXPECT_NE(settings.find(L"LastUsedDir"), std::wstring::npos);
    EXPECT_EQ(_wcsicmp(ReadRegistryRecent().c_str(), sample.c_str()), 0)
        << std::string(sample.begin(), sample.end());
}

struct FailureCase {
    const char* name;
    Engine engine;
    const wchar_t* args;
    const wchar_t* env;
    const wchar_t* message;  // start of the text after "Mess: "
    bool runtimeLoaded;
    bool runtimeWithoutEntries = false;
};

class StartupFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailure, EndsWithTheMessageAndSavesNothing)
{
    const FailureCase& c = GetParam();
    const std::wstring name(c.name, c.name + strlen(c.name));
    const PlayerRun run = PrepareRun(name.c_str(), c.engine);
    if (c.runtimeWithoutEntries) {
        // A library of that name beside the program, without the runtime's entry points.
        CopyFileW((TestDir() + L"\\playerfakes\\FakeEngineOneExport.dll").c_str(),
                  (run.dir + L"\\wmvcore.dll").c_str(), FALSE);
    }
    std::vector<std::wstring> env;
    if (c.env) {
        env.push_back(c.env);
    }
    CHandle process = StartPlayer(run, c.args, env);
    ASSERT_NE(process, nullptr);
    WaitPlayer(process, kStartMs);
    const std::wstring trace = ReadTrace(run);
    EXPECT_NE(trace.find(std::wstring(L"Mess: ") + c.message), std::wstring::npos)
        << std::string(trace.begin(), trace.end());
    EXPECT_EQ(trace.find(L"Init: settings"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"FakeEngine: created") != std::wstring::npos, false);
    EXPECT_EQ(trace.find(L"WMA=") != std::wstring::npos, c.runtimeLoaded);
    EXPECT_FALSE(FileExistsAt(run.settings + L"\\QVPSettings.xml"));
}

const FailureCase kFailures[] = {
    {"NoEngineLibrary", Engine::None, L"", nullptr,
     L"Failed to load Dynamic Link Library \"", true},
    {"EngineWithoutReleaseExport", Engine::FakeOneExport, L"", nullptr, L"The video dll \"",
     true},
    {"NullEngineObject", Engine::Fake, L"", L"ORVANE_FAKE_ENGINE=null", L"The video dll \"",
     true},
    {"RuntimeWithoutEntries", Engine::Fake, L"", nullptr,
     L"Failed to load Dynamic Link Library \"wmvcore.dll\".\nSystem error 127 (", false, true},
    {"InvalidCommandLine", Engine::Fake, L"/x", nullptr,
     L"Invalid command line parameters:\r\n\"/x\".", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartupFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

std::wstring WindowTitle(HWND window)
{
    wchar_t text[600] = {};
    GetWindowTextW(window, text, 600);
    return text;
}

struct OwnedSearch {
    HWND owner;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK MatchOwnedTitle(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    if (GetWindow(window, GW_OWNER) == search->owner && std::wcscmp(text, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Under Wine the video windows are borderless windows the main window owns.
HWND FindOwnedTitled(HWND owner, const wchar_t* title)
{
    OwnedSearch search{owner, title, nullptr};
    EnumWindows(MatchOwnedTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(Startup, RealEngineOpensAndPlaysTheCommandLineFile)
{
    ASSERT_TRUE(EngineLibraryThere());
    const PlayerRun run = PrepareRun(L"realengine", Engine::Real);
    const std::wstring sample = orvane::test::MediaPath(L"sample.wmv");
    CHandle process = StartPlayer(run, Quoted(sample) + L" /P");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitTrace(run, L"Play from", kStartMs));
    const std::wstring title = WindowTitle(main);
    EXPECT_NE(title.find(L"sample.wmv ("), std::wstring::npos);
    // Both videos play: the camera in the view, the screen in the second video pane.
    const HWND camera = FindOwnedTitled(main, L"Camera");
    const HWND screen = FindOwnedTitled(main, L"Screen");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(screen, nullptr);
    int cameraColours = 0;
    int screenColours = 0;
    for (int i = 0; i < 100 && (cameraColours <= 4 || screenColours <= 4); ++i) {
        Sleep(100);
        cameraColours = shelltest::PictureColours(camera);
        screenColours = shelltest::PictureColours(screen);
    }
    EXPECT_GT(cameraColours, 4);
    EXPECT_GT(screenColours, 4);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);

    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {
        L"Init: player core services", L"Init: settings", L"Init: system dump",
        L"Init: audio devices", L"Init: engine settings",
        L"Init: presentation owner", L"Init: document template", L"Init: step list",
        L"Init: main frame", L"Init: shown", L"File open: ", L"File chars: A=(",
        L"Play from", L"Init: exit", L"Exit: engine released", L"Exit: settings saved",
    });
    EXPECT_EQ(trace.find(L"OpenQVRFile exc"), std::wstring::npos);
}

TEST(Startup, VideoWithoutDecoderIsReportedAndThePlayerStaysUsable)
{
    ASSERT_TRUE(EngineLibraryThere());
    const PlayerRun run = PrepareRun(L"nocodec", Engine::Real);
    // The sample with a FourCC that no decoder takes.
    const std::wstring sample = orvane::test::MediaPath(L"unknown-codec.wmv");
    CHandle process = StartPlayer(run, Quoted(sample) + L" /P");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitTrace(run, L"no codec for the QZ99 video format", kStartMs));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
    const std::wstring trace = ReadTrace(run);
    EXPECT_EQ(trace.find(L"Play from"), std::wstring::npos);
    ExpectInOrder(trace, {L"File open: ", L"no codec for the QZ99 video format", L"Init: exit",
                          L"Exit: engine released", L"Exit: settings saved"});
}

TEST(Startup, DamagedSettingsGoOnAndAreSavedAtExit)
{
    const PlayerRun run = PrepareRun(L"damaged", Engine::Fake);
    const std::wstring file = run.settings + L"\\QVPSettings.xml";
    {
        const CHandle h(
            CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        const char junk[] = "<QVPSettings><LastUsedDir>unterminated";
        DWORD written = 0;
        WriteFile(h, junk, sizeof junk - 1, &written, nullptr);
    }
    CHandle process = StartPlayer(run, L"");
    ASSERT_NE(process, nullptr);
    CloseAndWait(process);
    EXPECT_TRUE(FileExistsAt(file + L".bad"));
    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {L"Init: settings", L"Init: shown", L"Exit: settings saved"});
    EXPECT_NE(ReadText(file).find(L"LastUsedDir"), std::wstring::npos);
}

TEST(Startup, UnusableTraceFolderDoesNotStopTheStart)
{
    const PlayerRun run = PrepareRun(L"notrace", Engine::Fake);
    // A file where the trace folder should be: the trace file cannot be created.
    CHandle(CreateFileW((run.settings + L"\\DebInfo").c_str(), GENERIC_WRITE, 0, nullptr,
                        CREATE_ALWAYS, 0, nullptr))
        .Close();
    CHandle process = StartPlayer(run, L"");
    ASSERT_NE(process, nullptr);
    CloseAndWait(process);
    EXPECT_TRUE(FileExistsAt(run.settings + L"\\QVPSettings.xml")) << "settings still saved";
}

TEST(Startup, SecondCopyHandsItsFileToTheRunningOne)
{
    const PlayerRun first = PrepareRun(L"handover-a", Engine::Fake);
    const PlayerRun second = PrepareRun(L"handover-b", Engine::Fake);
    CHandle running = StartPlayer(first, L"");
    ASSERT_NE(running, nullptr);
    if (!WaitMainWindow(GetProcessId(running), kStartMs)) {
        WaitPlayer(running, 0);
        FAIL() << "the first copy shows no window";
    }
    EXPECT_TRUE(WaitTrace(first, L"Init: shown", kStartMs));
    const std::wstring sample = orvane::test::MediaPath(L"sample.wmv");
    CHandle starting = StartPlayer(second, L"/InPlayer " + Quoted(sample) + L" /P");
    ASSERT_NE(starting, nullptr);
    const DWORD start = GetTickCount();
    WaitPlayer(starting, kStartMs);
    EXPECT_LT(GetTickCount() - start, 15000u);
    EXPECT_EQ(ReadTrace(second), L"") << "the copy that handed over leaves no trace";
    EXPECT_TRUE(WaitTrace(first, L"FakeEngine: Play", kStartMs));
    ExpectInOrder(ReadTrace(first), {L"Init: shown", L"Hand-over received: \"", L"play=1",
                                     L"FakeEngine: Open", L"FakeEngine: Play x1"});
    CloseAndWait(running);
}

// Whether the trace has the presentation played after the text (the open of a file).
bool PlayedAfter(const std::wstring& trace, const std::wstring& text)
{
    const size_t at = trace.find(text);
    return at != std::wstring::npos && trace.find(L"FakeEngine: Play x1", at) != std::wstring::npos;
}

// How often the run's copies opened the file, over all their traces.
size_t OpensOf(const std::vector<std::wstring>& traces, const std::wstring& file)
{
    size_t opens = 0;
    for (const std::wstring& trace : traces) {
        opens += shelltest::CountOf(trace, L"Open \"" + file + L"\"");
    }
    return opens;
}

// Two files opened in a row (a double click on each, one settings folder): the second copy
// starts 0.5, 1 or 2 s after the first, while the first is still starting. It never hangs, and
// each file is opened once: the second copy hands its file over once the first is ready and
// ends, and the first plays it after its own (its title names the second file); or, when the
// first is not ready within the second's wait, the second opens its file itself and stays.
TEST(Startup, ACopyStartedWhileTheFirstStartsHandsItsFileOverOnceItIsReady)
{
    const std::wstring firstFile = orvane::test::MediaPath(L"sample.wmv");
    const std::wstring secondFile = orvane::test::MediaPath(L"one-video.wmv");
    // The second copy's own start, its look for a window, its wait for the first copy's start
    // and its hand-over: each is bounded.
    const DWORD bound = kStartMs + kHandOverTimeoutMs + kStartWaitMs + kStartWaitMs / 2;
    for (DWORD delay : {500u, 1000u, 2000u}) {
        SCOPED_TRACE(delay);
        const bool failedBefore = HasFailure();
        const PlayerRun run =
            PrepareRun((L"handover-starting-" + std::to_wstring(delay)).c_str(), Engine::Fake);
        CHandle running = StartPlayer(run, L"/InPlayer " + Quoted(firstFile) + L" /P");
        ASSERT_NE(running, nullptr);
        Sleep(delay);
        CHandle starting = StartPlayer(run, L"/InPlayer " + Quoted(secondFile) + L" /P");
        ASSERT_NE(starting, nullptr);
        const ULONGLONG secondStarted = GetTickCount64();
        // Until the second copy ends or shows a window of its own; meanwhile when the first
        // copy's window comes.
        HWND firstMain = nullptr;
        ULONGLONG firstShown = 0;
        HWND secondMain = nullptr;
        const bool settled = shelltest::WaitFor(
            [&] {
                if (firstMain == nullptr &&
                    (firstMain = MainWindowOf(GetProcessId(running))) != nullptr) {
                    firstShown = GetTickCount64();
                }
                return WaitForSingleObject(starting, 0) == WAIT_OBJECT_0 ||
                       (secondMain = MainWindowOf(GetProcessId(starting))) != nullptr;
            },
            bound);
        const ULONGLONG settledAt = GetTickCount64();
        ASSERT_TRUE(settled) << "the second copy hangs";
        if (firstMain == nullptr) {
            firstMain = WaitMainWindow(GetProcessId(running), kStartMs);
            firstShown = GetTickCount64();
        }
        ASSERT_NE(firstMain, nullptr) << "the first copy is a player";
        const bool handedOver = secondMain == nullptr;
        std::printf("after %lu ms: %s, the first copy's window %llu ms after the second's start, "
                    "the second settled after %llu ms\n",
                    static_cast<unsigned long>(delay),
                    handedOver ? "handed over" : "opened by the second copy itself",
                    firstShown - secondStarted, settledAt - secondStarted);
        if (!handedOver) {
            // Only a first copy not ready within the second's wait leaves the file to it.
            EXPECT_GE(settledAt - secondStarted, kStartWaitMs)
                << "the second copy became a player without waiting for the first";
            EXPECT_GT(firstShown - secondStarted, kStartWaitMs / 2)
                << "the first copy was ready in time, yet the second opened its file itself";
        }
        if (handedOver) {
            EXPECT_EQ(WaitPlayer(starting, 0), 0) << "the copy that handed over ends";
            EXPECT_TRUE(shelltest::WaitFor(
                [&] {
                    const std::vector<std::wstring> traces = ReadTraces(run);
                    return Caption(firstMain).find(L"one-video.wmv (") != std::wstring::npos &&
                           traces.size() == 1 && PlayedAfter(traces[0], L"Open \"" + secondFile);
                },
                kStartMs))
                << "the first copy plays the second file last";
            EXPECT_EQ(ReadTraces(run).size(), 1u) << "the copy that handed over leaves no trace";
        } else {
            EXPECT_TRUE(shelltest::WaitFor(
                [&] {
                    return Caption(firstMain).find(L"sample.wmv (") != std::wstring::npos &&
                           Caption(secondMain).find(L"one-video.wmv (") != std::wstring::npos;
                },
                kStartMs))
                << "each copy shows its own file";
        }
        const std::vector<std::wstring> traces = ReadTraces(run);
        EXPECT_EQ(OpensOf(traces, firstFile), 1u);
        EXPECT_EQ(OpensOf(traces, secondFile), 1u);
        if (HasFailure() && !failedBefore) {
            for (const std::wstring& trace : traces) {
                ADD_FAILURE() << std::string(trace.begin(), trace.end());
            }
        }
        if (!handedOver) {
            CloseAndWait(starting);
        }
        CloseAndWait(running);
    }
}

// The lower-case names of the libraries a process has loaded.
std::vector<std::wstring> LoadedLibraries(HANDLE process)
{
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    std::vector<std::wstring> names;
    if (!EnumProcessModulesEx(process, modules.data(), DWORD(modules.size() * sizeof(HMODULE)),
                              &needed, LIST_MODULES_ALL)) {
        return names;
    }
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE module : modules) {
        wchar_t name[MAX_PATH] = {};
        if (GetModuleBaseNameW(process, module, name, MAX_PATH) > 0) {
            std::wstring lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), std::towlower);
            names.push_back(lower);
        }
    }
    return names;
}

// The Windows Media runtime is loaded for its check before the window, but only HTTPS needs its
// security and certificate libraries, whose packages cost the start-up much under Wine.
TEST(Startup, ShowsItsWindowWithoutTheSecurityLibraries)
{
    const PlayerRun run = PrepareRun(L"no-security", Engine::Fake);
    CHandle process = StartPlayer(run, L"");
    ASSERT_NE(process, nullptr);
    ASSERT_NE(WaitMainWindow(GetProcessId(process), kStartMs), nullptr);
    const std::vector<std::wstring> loaded = LoadedLibraries(process);
    const auto has = [&loaded](const wchar_t* name) {
        return std::find(loaded.begin(), loaded.end(), name) != loaded.end();
    };
    EXPECT_TRUE(has(L"wmvcore.dll")) << "the runtime check loaded the runtime";
    for (const wchar_t* name : {L"secur32.dll", L"crypt32.dll", L"kerberos.dll", L"msv1_0.dll"}) {
        EXPECT_FALSE(has(name)) << name << " loaded before any HTTPS";
    }
    CloseAndWait(process);
}

TEST(Startup, InPlayerWithoutRunningCopyStartsNormally)
{
    const PlayerRun run = PrepareRun(L"inplayer-alone", Engine::Fake);
    CHandle process = StartPlayer(run, L"/InPlayer");
    ASSERT_NE(process, nullptr);
    CloseAndWait(process);
    ExpectInOrder(ReadTrace(run), {L"Init: no running copy took the request", L"Init: shown"});
}

// The program's visible dialog (its message box), waiting up to ms for it.
HWND WaitProcessDialog(DWORD process, DWORD ms)
{
    HWND found = nullptr;
    const DWORD start = GetTickCount();
    while (found == nullptr && GetTickCount() - start < ms) {
        found = FirstWindow([process](HWND window) {
            return ProcessOf(window) == process && ClassOf(window) == L"#32770" &&
                   IsWindowVisible(window);
        });
        if (found == nullptr) {
            Sleep(50);
        }
    }
    return found;
}

// A second copy started while the running one shows a message box (its main window disabled):
// the running copy takes the file and keeps it until the box is answered, then opens and plays
// it; the second copy ends at once and no second player comes up.
TEST(Startup, SecondCopyHandsItsFileOverWhileTheRunningOneShowsABox)
{
    const PlayerRun first = PrepareRun(L"handover-box-a", Engine::Fake);
    const PlayerRun second = PrepareRun(L"handover-box-b", Engine::Fake);
    // A file that is not there: the running copy says so in a box that waits for its answer.
    CHandle running =
        StartPlayer(first, Quoted(first.dir + L"\\gone.wmv"), {L"ORVANE_MSGBOX_ANSWER="});
    ASSERT_NE(running, nullptr);
    const HWND main = WaitMainWindow(GetProcessId(running), kStartMs);
    const HWND box = WaitProcessDialog(GetProcessId(running), kStartMs);
    if (main == nullptr || box == nullptr) {
        WaitPlayer(running, 0);
        FAIL() << "no main window or no message box";
    }
    EXPECT_FALSE(IsWindowEnabled(main)) << "the box disables the main window";
    const std::wstring sample = orvane::test::MediaPath(L"sample.wmv");
    CHandle starting = StartPlayer(second, L"/InPlayer " + Quoted(sample) + L" /P");
    ASSERT_NE(starting, nullptr);
    // A second player would stay: its process is ended after the wait.
    EXPECT_NE(WaitPlayer(starting, 20000), -1) << "the second copy became a player of its own";
    EXPECT_EQ(ReadTrace(second), L"") << "the copy that handed over leaves no trace";
    EXPECT_TRUE(WaitTrace(first, L"Hand-over received: \"", kStartMs));
    EXPECT_TRUE(IsWindowVisible(box)) << "the box is still up";
    EXPECT_EQ(ReadTrace(first).find(L"FakeEngine: Open"), std::wstring::npos)
        << "opened under the box";
    // The box answered: the file opens and plays.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitTrace(first, L"FakeEngine: Play", kStartMs));
    ExpectInOrder(ReadTrace(first),
                  {L"Mess: ", L"Hand-over received: \"", L"kept until the window is enabled",
                   L"FakeEngine: Open", L"FakeEngine: Play x1"});
    CloseAndWait(running);
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

struct BoxChild {
    HWND window;
    std::wstring text;
};

// The box's controls with their texts, in order (asked with a time limit: the box is another
// process's).
std::vector<BoxChild> BoxChildren(HWND box)
{
    std::vector<BoxChild> children;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t buffer[2048] = {};
        SendMessageTimeoutW(child, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(buffer),
                            SMTO_ABORTIFHUNG, 2000, nullptr);
        children.push_back({child, buffer});
    }
    return children;
}

// The texts of the box's controls, one after the other.
std::wstring BoxTexts(HWND box)
{
    std::wstring texts;
    for (const BoxChild& child : BoxChildren(box)) {
        texts += child.text;
        texts += L"\n";
    }
    return texts;
}

// A URL far too long for the command line: the message names the line, whole, in a box that
// stays inside the work area with its explanation readable at the top of its message, which
// scrolls to the rest.
TEST(Startup, OverlongUrlGivesAMessageInsideTheWorkArea)
{
    const PlayerRun run = PrepareRun(L"overlong-url", Engine::Fake);
    const std::wstring url = L"http://example.com/" + std::wstring(3960, L'a') + L"/talk.wmv";
    CHandle process = StartPlayer(run, url, {L"ORVANE_MSGBOX_ANSWER="});
    ASSERT_NE(process, nullptr);
    const HWND box = WaitProcessDialog(GetProcessId(process), kStartMs);
    if (box == nullptr) {
        WaitPlayer(process, 0);
        FAIL() << "no message box";
    }
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    EXPECT_TRUE(Inside(boxRect, work))
        << boxRect.left << "," << boxRect.top << " " << boxRect.right << "," << boxRect.bottom;
    HWND text = GetDlgItem(box, playertest::kBoxMessage);
    ASSERT_NE(text, nullptr) << "no control shows the explanation";
    RECT textRect{};
    GetWindowRect(text, &textRect);
    EXPECT_TRUE(Inside(textRect, work));
    const std::wstring shown = playertest::BoxMessage(box);
    EXPECT_EQ(shown.rfind(L"Invalid command line parameters:\r\n\"" + url, 0), 0u);
    // Its first line is in view.
    DWORD_PTR firstLine = 1;
    SendMessageTimeoutW(text, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_ABORTIFHUNG, 2000, &firstLine);
    EXPECT_EQ(firstLine, 0u);
    shelltest::Shot(L"overlong-url-message.bmp", boxRect);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitPlayer(process, kStartMs);
    // The trace keeps the line uncut (as far as a trace line goes).
    EXPECT_NE(ReadTrace(run).find(L"Mess: Invalid command line parameters:\r\n\"" +
                                  url.substr(0, 200)),
              std::wstring::npos);
}

// A URL with a user name and password on a line refused for an unknown switch, typed with
// backslashes (an address without its "//", said so in one sentence), or with a password whose
// unencoded "/", "#", "?" or "@" leaves no valid address (said so in one sentence): the box and
// the trace show what could be the password masked, and
// after the run no file of the prefix, HOME or the run and no registry value holds any part of
// the password.
TEST(Startup, RefusedLineShowsAndKeepsNoPasswordOfItsUrl)
{
    const wchar_t kUnclear[] = L"\" cannot be opened because it is unclear where its password "
                               L"ends: write a \"/\", \"?\", \"#\" or \"@\" in the user name or "
                               L"password percent-encoded";
    const struct {
        const wchar_t* name;
        const wchar_t* secret;
        const wchar_t* url;  // "%s" for the secret
        const wchar_t* args;
        std::wstring shown;  // in the box and the trace
        bool staysOpen;      // the program goes on after the box
    } cases[] = {
        {L"refused-url-password", L"pw-Line58q", L"http://user:%s@127.0.0.1:9/x.wmv", L" /P /Q",
         L"Invalid command line parameters:\r\n\"http://****@127.0.0.1:9/x.wmv /P /Q\".", false},
        {L"refused-backslash-url", L"pw-Back61r", L"http:\\\\user:%s@127.0.0.1:9\\a\\x.wmv",
         L" /P /Q",
         L"Invalid command line parameters:\r\n\"http:\\\\****@127.0.0.1:9\\a\\x.wmv /P /Q\".",
         false},
        {L"missing-backslash-url", L"pw-Miss64s", L"http:\\\\user:%s@127.0.0.1:9\\a\\x.wmv",
         L" /P",
         L"The URL \"http:\\\\****@127.0.0.1:9\\a\\x.wmv\" cannot be opened: its form needs "
         L"\"//\" after \"http:\"",
         true},
        {L"refused-user-with-at", L"pw-Corp67wK", L"http://bob@corp.example:%s@127.0.0.1:9/x.wmv",
         L" /P /Q",
         L"Invalid command line parameters:\r\n\"http://****@127.0.0.1:9/x.wmv /P /Q\".", false},
        // Typed unencoded, a "/", "#", "?" or "@" in the password leaves unclear where it ends.
        {L"unclear-slash-password", L"pw-Sl65u/xq7Kt", L"http://user:%s@127.0.0.1:9/a/x.wmv",
         L" /P", std::wstring(L"The URL \"http://user:****@127.0.0.1:9/a/x.wmv") + kUnclear,
         true},
        {L"unclear-hash-password", L"pw-Hs66v#xq8Lt", L"http://user:%s@127.0.0.1:9/a/x.wmv",
         L" /P", std::wstring(L"The URL \"http://user:****@127.0.0.1:9/a/x.wmv") + kUnclear,
         true},
        {L"unclear-at-before-slash", L"Wq91xA@Xr52yB:Tk63zC/Kz74wD#Qy85vE",
         L"http://alice:%s@127.0.0.1:9/a/x.wmv", L" /P",
         std::wstring(L"The URL \"http://****@127.0.0.1:9/a/x.wmv") + kUnclear, true},
        {L"unclear-slash-before-at", L"Qv16aF/Rb27bG#Sc38cH?Td49dI@Ue50eJ",
         L"http://alice:%s@127.0.0.1:9/a/x.wmv", L" /P",
         std::wstring(L"The URL \"http://alice:****@127.0.0.1:9/a/x.wmv") + kUnclear, true},
    };
    // One search of the prefix for every case's password after all have run: each search reads
    // the whole prefix.
    std::vector<std::wstring> secrets;
    std::vector<std::wstring> runDirs;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        const PlayerRun run = PrepareRun(c.name, Engine::Fake);
        runDirs.push_back(run.dir);
        std::wstring url = c.url;
        url.replace(url.find(L"%s"), 2, c.secret);
        CHandle process = StartPlayer(run, Quoted(url) + c.args, {L"ORVANE_MSGBOX_ANSWER="});
        ASSERT_NE(process, nullptr);
        const HWND box = WaitProcessDialog(GetProcessId(process), kStartMs);
        if (box == nullptr) {
            WaitPlayer(process, 0);
            FAIL() << "no message box";
        }
        const std::wstring shown = BoxTexts(box);
        RECT boxRect{};
        GetWindowRect(box, &boxRect);
        shelltest::Shot((std::wstring(c.name) + L".bmp").c_str(), boxRect);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        if (c.staysOpen) {
            PostMessageW(WaitMainWindow(GetProcessId(process), kStartMs), WM_CLOSE, 0, 0);
        }
        WaitPlayer(process, kStartMs);
        EXPECT_NE(shown.find(c.shown), std::wstring::npos)
            << std::string(shown.begin(), shown.end());
        const std::wstring trace = ReadTrace(run);
        EXPECT_NE(trace.find(c.shown), std::wstring::npos)
            << std::string(trace.begin(), trace.end());
        // Each part of the password on its own: in a path its "/" is a "\\".
        const std::wstring secret = c.secret;
        std::vector<std::wstring> parts;
        for (size_t from = 0; from < secret.size();) {
            const size_t cut = std::min(secret.find_first_of(L"/#?@:", from), secret.size());
            parts.push_back(secret.substr(from, cut - from));
            from = cut + 1;
        }
        for (const std::wstring& part : parts) {
            EXPECT_EQ(shown.find(part), std::wstring::npos)
                << std::string(shown.begin(), shown.end());
            EXPECT_EQ(trace.find(part), std::wstring::npos)
                << std::string(trace.begin(), trace.end());
        }
        secrets.insert(secrets.end(), parts.begin(), parts.end());
    }
    playertest::ExpectKeptNowhere(secrets, L"pw-MarkerStart41", runDirs);
}

}  // namespace
