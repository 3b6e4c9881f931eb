// The program playing URLs under Wine against the real peers (scripts/net-peers.sh): a
// presentation from nginx played to its end with its header as ffprobe sees it, over http and
// over https (the peers' test authority trusted in this prefix), a live stream that Stop closes
// and Play opens again, failures that end in their error texts (certificates that do not verify
// among them, in words) while the main window keeps answering, interrupted stalled opens (no
// answer, no handshake), passwords kept out of the title and the trace, and an older settings
// file's proxy password in clear that still reaches the server through the proxy and is then
// kept only protected; a recent URL with a password that opens after a restart, damaged sound
// formats, a link too slow for its presentation told in words, and the counter of a
// presentation whose header declares an absurd duration.
#include "player/core/program/PlayerResource.h"
#include "tests/player/KeptNowhere.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/DebugFilesRun.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellWindows.h"
#include "tests/support/NetPeers.h"
#include "tests/support/SystemProxy.h"
#include "tests/support/TestAuthority.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace playertest;
using shelltest::WaitFor;

constexpr DWORD kStartMs = 30000;
constexpr DWORD kWatchdogMs = 6000;
constexpr UINT kPlay = ID_PLAY_PLAY;
constexpr UINT kStop = ID_PLAY_STOP;
constexpr int kPanelStatus = 1011;  // the control panel's status line

using orvane::test::NetPeerDir;
using orvane::test::NetPeerPort;

std::string TextOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::wstring PeerUrl(const std::string& name, const std::wstring& path,
                     const std::wstring& scheme = L"http", const std::wstring& userInfo = L"")
{
    return scheme + L"://" + userInfo + L"127.0.0.1:" + std::to_wstring(NetPeerPort(name)) + path;
}

// The control panel's position slider (control 2364) among the frame's descendants.
BOOL CALLBACK MatchPositionSlider(HWND window, LPARAM param)
{
    if (GetDlgCtrlID(window) == 2364) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

HWND PositionSlider(HWND main)
{
    HWND slider = nullptr;
    EnumChildWindows(main, MatchPositionSlider, reinterpret_cast<LPARAM>(&slider));
    return slider;
}

std::wstring WindowTitle(HWND window)
{
    wchar_t text[600] = {};
    GetWindowTextW(window, text, 600);
    return text;
}

// Asks the main window every 200 ms while it runs; records the longest wait for an answer.
class Watchdog {
public:
    explicit Watchdog(HWND window)
        : m_thread([this, window] {
              while (!m_stop) {
                  const DWORD begin = GetTickCount();
                  DWORD_PTR answer = 0;
                  if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kWatchdogMs,
                                           &answer) &&
                      IsWindow(window)) {
                      m_failed = true;
                  }
                  const DWORD took = GetTickCount() - begin;
                  if (took > m_longest) {
                      m_longest = took;
                  }
                  Sleep(200);
              }
          })
    {
    }
    ~Watchdog() { Stop(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    bool Failed() const { return m_failed; }
    DWORD Longest() const { return m_longest; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::atomic<DWORD> m_longest{0};
    std::thread m_thread;
};

// A run whose settings choose no proxy. The default, the browser's, is the system's proxy of
// the prefix, which other entries running there may set meanwhile: these runs keep their own.
PlayerRun PrepareNetRun(const wchar_t* name, Engine engine)
{
    PlayerRun run = PrepareRun(name, engine);
    std::ofstream out((run.settings + L"\\QVPSettings.xml").c_str(), std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot Vers=\"1.0\"><Settings>"
           "<Networking><Proxy><el><Protocol>HTTP</Protocol><ProxyType>direct</ProxyType>"
           "<Server></Server><Port>80</Port><ByPass></ByPass><UserName></UserName>"
           "<Password></Password></el><el><Protocol>RTSP</Protocol><ProxyType>auto</ProxyType>"
           "<Server></Server><Port>554</Port><ByPass></ByPass><UserName></UserName>"
           "<Password></Password></el></Proxy></Networking></Settings></QVRSettRoot>";
    return run;
}

// Presses button 1 of the opening dialog once it reads the text; false when it never did.
bool PressWhenReads(const std::wstring& text)
{
    for (int i = 0; i < 100; ++i) {
        HWND dialog = FindWindowW(nullptr, L"Opening URL");
        wchar_t shown[40] = {};
        if (dialog != nullptr && GetDlgItemTextW(dialog, IDOK, shown, 40) > 0 && text == shown) {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return true;
        }
        Sleep(100);
    }
    return false;
}

class NetPlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(NetPeerDir().empty()) << "the peer fixture did not run";
        ASSERT_TRUE(EngineLibraryThere());
        // The program started below runs in this prefix and so trusts it too.
        m_trust =
            std::make_unique<orvane::test::TrustedTestAuthority>(NetPeerDir() + "/tls/ca.der");
        ASSERT_TRUE(m_trust->Trusted());
    }
    // The program started on the peer's file with /P: its main window, once it shows and the
    // play has started (null when no window showed; a play that never started fails the test).
    HWND StartPlaying(const PlayerRun& run, const char* peer, const wchar_t* path,
                      const wchar_t* scheme, CHandle* process)
    {
        *process = StartPlayer(run, PeerUrl(peer, path, scheme) + L" /P");
        if (*process == nullptr) {
            return nullptr;
        }
        const HWND main = WaitMainWindow(GetProcessId(*process), kStartMs);
        if (main != nullptr) {
            EXPECT_TRUE(WaitTrace(run, L"Play URL started", kStartMs));
        }
        return main;
    }
    void Close(const CHandle& process, HWND main)
    {
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
    }

    std::unique_ptr<orvane::test::TrustedTestAuthority> m_trust;
};

struct PlayCase {
    const char* name;
    const char* peer;
    const wchar_t* scheme;
    const wchar_t* opened;  // the address the network reader is given
};

class NetPlays : public NetPlayTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(NetPlays, APresentationToItsEnd)
{
    const PlayCase& c = GetParam();
    const std::wstring runName = L"net-play-" + std::wstring(c.scheme);
    const PlayerRun run = PrepareNetRun(runName.c_str(), Engine::Real);
    CHandle process;
    const HWND main = StartPlaying(run, c.peer, L"/sample-video1.wmv", c.scheme, &process);
    ASSERT_NE(main, nullptr);
    // The control panel's position slider advances while it plays.
    const HWND slider = PositionSlider(main);
    ASSERT_NE(slider, nullptr);
    LRESULT first = 0;
    for (int i = 0; i < 150 && first <= 0; ++i) {
        Sleep(100);
        first = SendMessageW(slider, TBM_GETPOS, 0, 0);
    }
    EXPECT_GT(first, 0);
    LRESULT later = first;
    for (int i = 0; i < 50 && later <= first; ++i) {
        Sleep(100);
        later = SendMessageW(slider, TBM_GETPOS, 0, 0);
    }
    EXPECT_GT(later, first);
    EXPECT_TRUE(WaitTrace(run, L"URL end of stream", kStartMs + 20000));
    const std::wstring title = WindowTitle(main);
    EXPECT_NE(title.find(L"sample-video1.wmv ("), std::wstring::npos)
        << std::string(title.begin(), title.end());
    Close(process, main);

    // The header as ffprobe saw the file.
    std::map<std::string, std::string> tags;
    std::istringstream in(TextOf(std::string(std::getenv("ORVANE_MEDIA")) +
                                 "/sample-video1.wmv.tags.txt"));
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            tags[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    const std::wstring trace = ReadTrace(run);
    const std::string title8 = tags["title"];
    const double seconds = std::stoll(tags.at("duration_ms")) / 1000.0;
    wchar_t expected[400];
    swprintf(expected, 400, L"URL opened: title=[%hs] duration=%.3f live=0 bookmarks=5",
             title8.c_str(), seconds);
    ExpectInOrder(trace, {L"Open URL \"" + std::wstring(c.scheme) + L":",
                          L"OpenInetURL: [" + std::wstring(c.opened) + L"://127.0.0.1:",
                          expected, L"Play URL started", L"URL status 11: Reading started",
                          L"URL end of stream", L"Stop URL", L"Init: exit"});
    // Both videos and the sound had formats.
    EXPECT_EQ(trace.find(L"URL format 0: -"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"URL format 1: -"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"URL format 2: -"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Peers, NetPlays,
                         testing::Values(PlayCase{"PrivateScheme", "nginx", L"vexohttp", L"http"},
                                         PlayCase{"Https", "nginx_tls", L"https", L"https"}),
                         [](const auto& info) { return std::string(info.param.name); });

class NetDurations : public NetPlayTest, public testing::WithParamInterface<PlayCase> {};

// The 40-s lecture whose header declares 2^63 - 1: the counter gives the 40 s its data holds,
// and the play goes on.
TEST_P(NetDurations, TheCounterGivesTheLengthTheDataHolds)
{
    const PlayCase& c = GetParam();
    const std::wstring runName = L"net-duration-" + std::wstring(c.scheme);
    const PlayerRun run = PrepareNetRun(runName.c_str(), Engine::Real);
    CHandle process;
    const HWND main = StartPlaying(run, c.peer, L"/damaged-duration-max.wmv", c.scheme, &process);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitFor([&] { return ReadCounter(main).position >= 2.0; }, kStartMs))
        << "the position stands";
    EXPECT_NEAR(ReadCounter(main).length, 40.0, 0.3);
    Close(process, main);
}

INSTANTIATE_TEST_SUITE_P(Peers, NetDurations,
                         testing::Values(PlayCase{"Http", "nginx", L"http", L"http"},
                                         PlayCase{"Https", "nginx_tls", L"https", L"https"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetPlayTest, LiveHasNoDurationStopClosesAndPlayOpensAgain)
{
    const PlayerRun run = PrepareNetRun(L"net-live", Engine::Real);
    CHandle process = StartPlayer(run, PeerUrl("live", L"/x.asf") + L" /P");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Play URL started", kStartMs));
    EXPECT_NE(ReadTrace(run).find(L"duration=0.000 live=1"), std::wstring::npos);
    Sleep(1000);
    {
        Watchdog watchdog(main);
        PostMessageW(main, WM_COMMAND, kStop, 0);
        ASSERT_TRUE(WaitTrace(run, L"Stop URL", kStartMs));
        // The sender restarts after the stop's disconnect: Play opens the URL again.
        // Play is refused (with its message) until the sender listens again.
        for (int i = 0; i < 20; ++i) {
            Sleep(500);
            PostMessageW(main, WM_COMMAND, kPlay, 0);
            Sleep(500);
            const std::wstring trace = ReadTrace(run);
            const size_t stop = trace.find(L"Stop URL");
            if (trace.find(L"Play URL started", stop) != std::wstring::npos) {
                break;
            }
        }
        watchdog.Stop();
        EXPECT_FALSE(watchdog.Failed());
    }
    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {L"Play URL started", L"Stop URL", L"WMT_CLOSED", L"Play URL started"});
    Close(process, main);
}

TEST_F(NetPlayTest, FailuresEndInTheirTextsWhileTheWindowAnswers)
{
    // Longer than a hand-over record, within the command line's limit: opened by this copy.
    std::wstring longPath = L"/";
    longPath.append(900, L'b');
    const struct {
        const wchar_t* name;
        std::wstring url;
        const wchar_t* text;  // in the failure's trace line
        const wchar_t* words;  // the text the user reads there
        bool trusted = true;   // the peers' test authority is trusted in the prefix
        const wchar_t* said = nullptr;  // the sentence the user reads, when not the words
    } cases[] = {
        // The server's not-found: the trace keeps the runtime's words for the code, the user
        // reads the server's, no disk being involved.
        {L"net-404", PeerUrl("nginx", L"/missing.wmv"), L"0xC00D001A", L"The file was not found",
         true, L"The server has no file at this address."},
        // Sent on from address to address more often than a reader follows.
        {L"net-redirects", PeerUrl("nginx", L"/loop/talk.wmv"), L"0xC00D0028",
         L"sent the request elsewhere too often"},
        {L"net-notasf", PeerUrl("nginx", L"/not-asf.wmv"), L"Open URL failed: ", L""},
        // Nothing listens on the port.
        {L"net-refused", L"http://127.0.0.1:9/sample-video1.wmv", L"Open URL failed: ",
         L"The connection to the server could not be made"},
        {L"net-rtsp", PeerUrl("nginx", L"/sample-video1.wmv", L"rtsp"), L"0xC00D2EE0",
         L"protocol that cannot be played"},
        {L"net-long", PeerUrl("nginx", longPath), L"Open URL failed: ", L""},
        // A refused password is told in the runtime's words, not as a system "access denied".
        {L"net-auth", PeerUrl("nginx_auth", L"/sample-video1.wmv", L"http", L"ann:wrong@"),
         L"0xC00D2EFB", L"The server refused the user name or password."},
        {L"net-tls-selfsigned", PeerUrl("nginx_tls_selfsigned", L"/sample-video1.wmv", L"https"),
         L"0x80072F0D", L"not issued by an authority this computer trusts"},
        {L"net-tls-wrongname", PeerUrl("nginx_tls_wrongname", L"/sample-video1.wmv", L"https"),
         L"0x80072F06", L"made out to another name than the one in the address"},
        {L"net-tls-expired", PeerUrl("nginx_tls_expired", L"/sample-video1.wmv", L"https"),
         L"0x80072F05", L"has expired or is not valid yet"},
        {L"net-tls-auth", PeerUrl("nginx_tls_auth", L"/sample-video1.wmv", L"https",
                                  L"ann:wrong@"),
         L"0xC00D2EFB", L"The server refused the user name or password."},
        // The server that plays above, while nothing in the prefix trusts its authority (last:
        // the cases above need it trusted).
        {L"net-tls-untrusted", PeerUrl("nginx_tls", L"/sample-video1.wmv", L"https"),
         L"0x80072F0D", L"not issued by an authority this computer trusts", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url.begin(), c.url.begin() + std::min<size_t>(80,
                                                                                  c.url.size())));
        if (!c.trusted) {
            m_trust.reset();
        }
        const PlayerRun run = PrepareNetRun(c.name, Engine::Real);
        CHandle process = StartPlayer(run, c.url);
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        Watchdog watchdog(main);
        // The opening dialog shows the failure until the user closes it; the status line says
        // it as soon as it is known, while the dialog still shows it.
        ASSERT_TRUE(WaitTrace(run, L"Inet (err): ", kStartMs + 15000));
        HWND status = Descendant(main, kPanelStatus);
        std::wstring said;
        const std::wstring expected = c.said != nullptr ? c.said : c.words;
        EXPECT_TRUE(WaitFor(
            [&] {
                said = WindowTitle(status);
                return !said.empty() && said.find(expected) != std::wstring::npos;
            },
            5000))
            << "while the dialog shows it, the status line says: "
            << std::string(said.begin(), said.end());
        EXPECT_NE(FindWindowW(nullptr, L"Opening URL"), nullptr);
        PressWhenReads(L"Close");
        EXPECT_TRUE(WaitTrace(run, L"Open URL failed: ", kStartMs));
        watchdog.Stop();
        EXPECT_FALSE(watchdog.Failed()) << watchdog.Longest();
        const std::wstring trace = ReadTrace(run);
        const size_t failed = trace.find(L"Open URL failed: ");
        ASSERT_NE(failed, std::wstring::npos);
        EXPECT_NE(trace.find(c.text, failed), std::wstring::npos);
        EXPECT_NE(trace.find(c.words, failed), std::wstring::npos);
        // And keeps it once the dialog is gone; never the disk for an address.
        EXPECT_TRUE(WaitFor([&] { return !(said = WindowTitle(status)).empty(); }, 5000))
            << "the status line says nothing";
        EXPECT_NE(said.find(c.said != nullptr ? c.said : c.words), std::wstring::npos)
            << std::string(said.begin(), said.end());
        EXPECT_EQ(said.find(L"disk"), std::wstring::npos);
        // Nothing was played from it.
        EXPECT_EQ(trace.find(L"URL opened: "), std::wstring::npos);
        EXPECT_EQ(trace.find(L"Play URL started"), std::wstring::npos);
        EXPECT_EQ(trace.find(L"s3cret"), std::wstring::npos);
        Close(process, main);
    }
}

TEST_F(NetPlayTest, UrlsTooLongAreRefusedNotCut)
{
    // Past the command line's limit: the program says so and ends.
    {
        std::wstring path = L"/";
        path.append(4000, L'c');
        const PlayerRun run = PrepareNetRun(L"net-toolong", Engine::Fake);
        CHandle process = StartPlayer(run, PeerUrl("nginx", path));
        ASSERT_NE(process, nullptr);
        WaitPlayer(process, kStartMs);
        const std::wstring trace = ReadTrace(run);
        EXPECT_EQ(trace.find(L"OpenInetURL"), std::wstring::npos);
    }
    // Too long for the record a running copy receives: refused by the new copy; the running
    // one never sees a cut address.
    const PlayerRun first = PrepareNetRun(L"net-running", Engine::Fake);
    const PlayerRun second = PrepareNetRun(L"net-handover", Engine::Fake);
    CHandle running = StartPlayer(first, L"");
    ASSERT_NE(running, nullptr);
    HWND main = WaitMainWindow(GetProcessId(running), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(first, L"Init: shown", kStartMs));
    std::wstring path = L"/";
    path.append(600, L'd');
    CHandle starting = StartPlayer(second, L"/InPlayer " + PeerUrl("nginx", path));
    ASSERT_NE(starting, nullptr);
    EXPECT_NE(WaitPlayer(starting, kStartMs), -1);
    Sleep(500);
    const std::wstring trace = ReadTrace(first);
    EXPECT_EQ(trace.find(L"Hand-over received"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"OpenInetURL"), std::wstring::npos);
    Close(running, main);
}

class NetStalls : public NetPlayTest, public testing::WithParamInterface<const char*> {};

TEST_P(NetStalls, InterruptEndsTheOpen)
{
    const bool secure = std::string(GetParam()) == "nginx_tls_stalled";
    const PlayerRun run =
        PrepareNetRun(secure ? L"net-stalled-tls" : L"net-stalled", Engine::Real);
    CHandle process = StartPlayer(
        run, PeerUrl(GetParam(), L"/sample-video1.wmv", secure ? L"https" : L"http"));
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"OpenInetURL: [", kStartMs));
    Watchdog watchdog(main);
    // Button 1 reads "Interrupt" while the open runs.
    ASSERT_TRUE(PressWhenReads(L"Interrupt"));
    EXPECT_TRUE(WaitTrace(run, L"Open URL failed: *", kWatchdogMs));
    watchdog.Stop();
    EXPECT_FALSE(watchdog.Failed());
    EXPECT_LT(watchdog.Longest(), kWatchdogMs);
    Close(process, main);
}

// A server that never answers, and one that never starts the secure handshake.
INSTANTIATE_TEST_SUITE_P(Peers, NetStalls, testing::Values("nginx_stalled", "nginx_tls_stalled"),
                         [](const auto& info) { return std::string(info.param); });

// The control panel's line of the two videos (control 1010) once it names a format.
BOOL CALLBACK MatchVideoLine(HWND window, LPARAM param)
{
    if (GetDlgCtrlID(window) == 1010) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring VideoLine(HWND main)
{
    HWND line = nullptr;
    EnumChildWindows(main, MatchVideoLine, reinterpret_cast<LPARAM>(&line));
    for (int i = 0; i < 150 && line != nullptr; ++i) {
        const std::wstring text = WindowTitle(line);
        if (text.find(L"Camera: ") == 0 && text.find(L"x") != std::wstring::npos) {
            return text;
        }
        Sleep(100);
    }
    return L"";
}

TEST_F(NetPlayTest, InfoLineNamesTheVideosAsTheFileDoes)
{
    // Video streams 1 (320x240) and 2 (640x480), the sound 3: the windows show stream 2 as the
    // camera, opened from disk or over HTTP; so must the line that names them.
    const std::wstring disk = L"\"" + orvane::test::MediaPath(L"video-streams-first.wmv") + L"\"";
    const std::wstring url = PeerUrl("nginx", L"/video-streams-first.wmv");
    std::wstring lines[2];
    for (int i = 0; i < 2; ++i) {
        const PlayerRun run =
            PrepareNetRun(i == 0 ? L"net-info-disk" : L"net-info-url", Engine::Real);
        CHandle process = StartPlayer(run, i == 0 ? disk : url);
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        lines[i] = VideoLine(main);
        Close(process, main);
    }
    // The sizes, in the same places (the rates are known over HTTP only later).
    for (const std::wstring& line : lines) {
        const std::string shown(line.begin(), line.end());
        EXPECT_EQ(line.find(L"Camera: 640x480"), 0u) << shown;
        EXPECT_NE(line.find(L"; Screen: 320x240"), std::wstring::npos) << shown;
    }
}

class NetPasswords : public NetPlayTest, public testing::WithParamInterface<const char*> {};

TEST_P(NetPasswords, StayOutOfTitleAndTrace)
{
    const bool secure = std::string(GetParam()) == "nginx_tls_auth";
    const PlayerRun run =
        PrepareNetRun(secure ? L"net-password-tls" : L"net-password", Engine::Real);
    CHandle process = StartPlayer(run, PeerUrl(GetParam(), L"/sample-video1.wmv",
                                               secure ? L"https" : L"http", L"ann:s3cret@"));
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"URL opened: ", kStartMs));
    std::wstring title;
    for (int i = 0; i < 50; ++i) {
        title = WindowTitle(main);
        if (title.find(L"****@") != std::wstring::npos) {
            break;
        }
        Sleep(100);
    }
    EXPECT_NE(title.find(L"://****@127.0.0.1"), std::wstring::npos)
        << std::string(title.begin(), title.end());
    EXPECT_EQ(title.find(L"s3cret"), std::wstring::npos);
    Close(process, main);
    const std::wstring trace = ReadTrace(run);
    EXPECT_NE(trace.find(L"//****@"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"s3cret"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Peers, NetPasswords, testing::Values("nginx_auth", "nginx_tls_auth"),
                         [](const auto& info) { return std::string(info.param); });

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// nginx's log lines of the request (its path and query), each with the Via field last.
std::vector<std::string> NginxLinesOf(const std::wstring& request)
{
    const std::string log = TextOf(NetPeerDir() + "/nginx/access.log");
    const std::string wanted = "GET " + Narrow(request) + " ";
    std::vector<std::string> lines;
    for (size_t at = log.find(wanted); at != std::string::npos; at = log.find(wanted, at + 1)) {
        lines.push_back(log.substr(at, log.find('\n', at) - at));
    }
    return lines;
}

TEST_F(NetPlayTest, OlderClearProxyPasswordStillConnectsAndIsKeptProtected)
{
    // tinyproxy_auth_rare's credentials (scripts/net-peers.sh), as an older program stored them:
    // a password no file of the prefix holds by chance.
    const std::string port = std::to_string(NetPeerPort("tinyproxy_auth_rare"));
    const std::string settings =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot Vers=\"1.0\"><Settings>"
        "<Networking><Proxy><el><Protocol>HTTP</Protocol><ProxyType>manual</ProxyType>"
        "<Server>127.0.0.1</Server><Port>" +
        port +
        "</Port><ByPass></ByPass><UserName>gate</UserName>"
        "<Password>pw-Keeper63z</Password></el>"
        "<el><Protocol>RTSP</Protocol><ProxyType>auto</ProxyType><Server></Server>"
        "<Port>554</Port><ByPass></ByPass><UserName></UserName><Password></Password></el>"
        "</Proxy></Networking></Settings></QVRSettRoot>";
    const PlayerRun run = PrepareRun(L"net-old-proxy", Engine::Real);
    const std::wstring file = run.settings + L"\\QVPSettings.xml";
    {
        std::ofstream out(file.c_str(), std::ios::binary);
        out << settings;
    }
    // Two starts: the first reads the clear password, the second the protected one it saved.
    const std::wstring token = std::to_wstring(GetTickCount());
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const std::wstring request =
            L"/sample-video1.wmv?oldproxy=" + token + L"-" + std::to_wstring(start);
        CHandle process = StartPlayer(run, PeerUrl("nginx", request) + L" /P");
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        // This start's trace: the request named, then the play.
        bool played = false;
        for (int i = 0; i < 300 && !played; ++i) {
            const std::wstring trace = ReadTrace(run);
            const size_t named = trace.find(request);
            played = named != std::wstring::npos &&
                     trace.find(L"Play URL started", named) != std::wstring::npos;
            Sleep(played ? 0 : 100);
        }
        EXPECT_TRUE(played);
        Close(process, main);
        const std::vector<std::string> lines = NginxLinesOf(request);
        ASSERT_FALSE(lines.empty()) << "nginx served the request";
        EXPECT_NE(lines.front().find("tinyproxy"), std::string::npos)
            << "through the proxy: " << lines.front();
        const std::string saved = TextOf(Narrow(file));
        EXPECT_EQ(saved.find("pw-Keeper63z"), std::string::npos) << saved;
        EXPECT_NE(saved.find("<Password>dpapi:"), std::string::npos) << saved;
    }
    playertest::ExpectKeptNowhere(L"pw-Keeper63z", L"pw-MarkerNetPlay52", run.dir);
}

// A URL with a password opened once, then File > 1 after a restart: the entry opens with the
// password (the server lets it in), while the entry shows it masked and nothing of the prefix
// holds it in clear.
TEST_F(NetPlayTest, RecentUrlWithAPasswordReopensAfterARestart)
{
    const wchar_t kSecret[] = L"s3cret";
    const PlayerRun first = PrepareNetRun(L"net-recent-first", Engine::Real);
    const std::wstring request = L"/sample-video1.wmv?recent=" + std::to_wstring(GetTickCount());
    {
        CHandle process = StartPlayer(first, PeerUrl("nginx_auth", request, L"http",
                                                     std::wstring(L"ann:") + kSecret + L"@"));
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitTrace(first, L"URL opened: ", kStartMs));
        Close(process, main);
    }
    const PlayerRun second = PrepareNetRun(L"net-recent-second", Engine::Real);
    CHandle process = StartPlayer(second, L"");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(second, L"Init: shown", kStartMs));
    PostMessageW(main, WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    EXPECT_TRUE(WaitTrace(second, L"URL opened: ", kStartMs));
    Close(process, main);
    const std::wstring trace = ReadTrace(second);
    EXPECT_NE(trace.find(L"Open URL \"http://****@127.0.0.1:"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"Open URL failed"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"Recent file dropped"), std::wstring::npos);
    EXPECT_EQ(trace.find(kSecret), std::wstring::npos);
    // The server saw the second request with the password (nginx logs 200 for it).
    const std::vector<std::string> lines = NginxLinesOf(request);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.back().find(" 200 "), std::string::npos) << lines.back();
    playertest::ExpectKeptNowhere(kSecret, L"pw-MarkerRecent73", second.dir);
}

// How often the trace holds the text.
size_t CountIn(const std::wstring& trace, const std::wstring& text)
{
    size_t count = 0;
    for (size_t at = trace.find(text); at != std::wstring::npos; at = trace.find(text, at + 1)) {
        ++count;
    }
    return count;
}

// File > Open URL with the address typed into its field and OK: the dialog, still up when the
// check refused the address (null when it never showed).
// Fails for each secret the text shows, with where it was and the text around it.
void ExpectShowsNone(const std::wstring& text, const std::vector<std::wstring>& secrets,
                     const char* where)
{
    for (const std::wstring& secret : secrets) {
        const size_t at = text.find(secret);
        const size_t from = at == std::wstring::npos || at < 80 ? 0 : at - 80;
        EXPECT_EQ(at, std::wstring::npos)
            << where << " shows " << Narrow(secret) << ": " << Narrow(text.substr(from, 200));
    }
}

HWND OpenUrlDialog(HWND main, const std::wstring& url)
{
    PostMessageW(main, WM_COMMAND, ID_FILE_OPEN_URL, 0);
    HWND dialog = shelltest::WaitProcessDialog(playertest::ProcessOf(main), L"Open URL", 10000);
    if (dialog != nullptr) {
        SetDlgItemTextW(dialog, 1279, url.c_str());
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return dialog;
}

// Each form a user types a password in: a user name holding "@" or "\", a password holding "@",
// "/", "#" and "?" written percent-encoded, the same password typed unencoded, and one whose "/"
// comes before its "@" (where the password ends is unclear and the address read as it stands
// is no valid one: said in one sentence, not opened). Opened
// through File > Open URL, then after a restart one of them from the command line and the
// others from the recent files: the server lets each in again, the title and the trace show
// the addresses masked, the Open URL list keeps them without user name and password, and no
// file of the run (the trace, both system dumps, the settings and their copies), the prefix or
// HOME and no registry value holds any part of a password, as typed or percent-encoded, in
// UTF-8 or UTF-16.
TEST_F(NetPlayTest, EveryFormOfAPasswordIsInClearNowhereAfterARestart)
{
    const std::vector<std::wstring> kAtSlash = {L"Wq91xA", L"Xr52yB", L"Tk63zC", L"Kz74wD",
                                                L"Qy85vE"};
    const struct {
        const wchar_t* userInfo;
        bool opens;
        std::vector<std::wstring> parts;  // of the password, each searched on its own
    } forms[] = {
        {L"bob@corp.example:pw-Bob71xQ@", true, {L"pw-Bob71xQ"}},
        {L"CORP\\alice:pw-Corp72xR@", true, {L"pw-Corp72xR"}},
        {L"alice:Wq91xA%40Xr52yB%2FTk63zC%23Kz74wD%3FQy85vE@", true, kAtSlash},
        {L"alice:Wq91xA@Xr52yB:Tk63zC/Kz74wD#Qy85vE@", false, kAtSlash},
        {L"alice:Qv16aF/Rb27bG#Sc38cH?Td49dI@Ue50eJ@", false,
         {L"Qv16aF", L"Rb27bG", L"Sc38cH", L"Td49dI", L"Ue50eJ"}},
    };
    std::vector<std::wstring> secrets = {L"Wq91xA%40Xr52yB%2FTk63zC%23Kz74wD%3FQy85vE"};
    const std::wstring token = std::to_wstring(GetTickCount());
    std::vector<std::wstring> urls;
    for (size_t i = 0; i < std::size(forms); ++i) {
        urls.push_back(PeerUrl("nginx_auth",
                               L"/sample-video1.wmv?form=" + token + L"-" + std::to_wstring(i),
                               L"http", forms[i].userInfo));
        secrets.insert(secrets.end(), forms[i].parts.begin(), forms[i].parts.end());
    }
    const auto expectMasked = [&secrets](const std::wstring& text, const char* where) {
        ExpectShowsNone(text, secrets, where);
    };
    const PlayerRun run = PrepareNetRun(L"net-password-forms", Engine::Real);
    {
        CHandle process = StartPlayer(run, L"");
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
        size_t opened = 0;
        size_t told = 0;
        for (size_t i = 0; i < std::size(forms); ++i) {
            SCOPED_TRACE(Narrow(urls[i]));
            HWND dialog = OpenUrlDialog(main, urls[i]);
            ASSERT_NE(dialog, nullptr) << "File > Open URL";
            if (forms[i].opens) {
                ++opened;
                EXPECT_TRUE(WaitFor(
                    [&] { return CountIn(ReadTrace(run), L"URL opened: ") == opened; }, kStartMs));
                std::wstring title;
                WaitFor(
                    [&] {
                        title = WindowTitle(main);
                        return title.find(L"(http://****@127.0.0.1:") != std::wstring::npos;
                    },
                    5000);
                EXPECT_NE(title.find(L"(http://****@127.0.0.1:"), std::wstring::npos)
                    << Narrow(title);
                expectMasked(title, "the title");
                continue;
            }
            // The check's sentence in the dialog's box (answered at once here), the dialog left
            // for another address.
            ++told;
            EXPECT_TRUE(WaitFor(
                [&] {
                    return CountIn(ReadTrace(run),
                                   L"\" cannot be opened because it is unclear where its "
                                   L"password ends: write a \"/\", \"?\", \"#\" or \"@\"") == told;
                },
                10000));
            EXPECT_NE(ReadTrace(run).find(L"Mess: The URL \"http://****@127.0.0.1:"),
                      std::wstring::npos);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            EXPECT_TRUE(WaitFor([dialog] { return !IsWindow(dialog); }, 5000));
        }
        expectMasked(ReadTrace(run), "the trace");
        Close(process, main);
    }
    // After a restart: the first address from the command line (a system dump lists it), the
    // others from the recent files; each opens, so what was kept for it was whole.
    CHandle process = StartPlayer(run, urls[0]);
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"URL opened: ", kStartMs));
    expectMasked(WindowTitle(main), "the title after a restart");
    // File > Open URL shows the last address it opened first: without user name and password.
    PostMessageW(main, WM_COMMAND, ID_FILE_OPEN_URL, 0);
    HWND dialog = shelltest::WaitProcessDialog(GetProcessId(process), L"Open URL", 10000);
    ASSERT_NE(dialog, nullptr);
    const std::wstring listed = shelltest::ItemText(dialog, 1279);
    EXPECT_EQ(listed.rfind(L"http://127.0.0.1:", 0), 0u) << Narrow(listed);
    expectMasked(listed, "the Open URL list");
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    WaitFor([dialog] { return !IsWindow(dialog); }, 5000);
    for (const UINT entry : {ID_FILE_MRU_FILE1 + 1, ID_FILE_MRU_FILE1 + 2}) {
        const size_t before = CountIn(ReadTrace(run), L"URL opened: ");
        PostMessageW(main, WM_COMMAND, entry, 0);
        EXPECT_TRUE(WaitFor(
            [&] { return CountIn(ReadTrace(run), L"URL opened: ") == before + 1; }, kStartMs))
            << "recent file " << entry - ID_FILE_MRU_FILE1 + 1;
        expectMasked(WindowTitle(main), "the title of a recent file");
    }
    const std::string dump = WriteDebugFiles(main, run, kStartMs);
    EXPECT_NE(dump.find("http://****@127.0.0.1:"), std::string::npos) << dump;
    expectMasked(std::wstring(dump.begin(), dump.end()), "the system dump");
    const std::wstring trace = ReadTrace(run);
    EXPECT_EQ(trace.find(L"Open URL failed"), std::wstring::npos) << Narrow(trace);
    EXPECT_EQ(trace.find(L"Recent file dropped"), std::wstring::npos) << Narrow(trace);
    expectMasked(trace, "the trace after a restart");
    Close(process, main);
    // The server let each address that opens in, in both runs.
    for (size_t i = 0; i < std::size(forms); ++i) {
        if (forms[i].opens) {
            const std::wstring request = urls[i].substr(urls[i].find(L"/sample-video1.wmv"));
            const std::vector<std::string> lines = NginxLinesOf(request);
            ASSERT_GE(lines.size(), 2u) << Narrow(request);
            EXPECT_NE(lines.back().find(" 200 "), std::string::npos) << lines.back();
        }
    }
    // The Open URL list as the next start shows it: the addresses without user name and
    // password.
    const std::string settings = TextOf(Narrow(run.settings + L"\\QVPSettings.xml"));
    EXPECT_NE(settings.find("http://127.0.0.1:"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("bob@"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("alice"), std::string::npos) << settings;
    playertest::ExpectKeptNowhere(secrets, L"pw-MarkerForms74", {run.dir});
}

// Addresses the check refuses, each with its password where a refusal once quoted it: digits and
// a letter and then a "/" (a port that is none), a tab typed into it (from File > Open URL) and
// a line end (from the command line), a private scheme written without its slashes (in the
// dialog, and from the command line: said to need them, never a missing file). Each is told
// once, masked,
// and none is opened; the title, every message (the trace keeps each), the trace, the system
// dump and no file of the run, the prefix or HOME holds any part of a password.
TEST_F(NetPlayTest, EveryFormOfAPasswordTheCheckRefusesIsToldMasked)
{
    const std::wstring host = L"@127.0.0.1:" + std::to_wstring(NetPeerPort("nginx_auth"));
    const std::wstring path = L"/sample-video1.wmv";
    const struct {
        std::wstring url;
        bool commandLine;
        const wchar_t* told;  // the start of the refusal's message
        std::vector<std::wstring> parts;
    } forms[] = {
        {L"http://u16:20245x/Rw16Pd1" + host + path, false, L"Mess: The URL \"http://u16:****@",
         {L"20245x", L"Rw16Pd1"}},
        {L"http://ann:Tb2xQ\tTq71Zx" + host + path, false, L"Mess: The URL \"http://****",
         {L"Tb2xQ", L"Tq71Zx"}},
        {L"http://ann:Lf3xQ\nLq72Zx" + host + path, true, L"Mess: The URL \"http://****",
         {L"Lf3xQ", L"Lq72Zx"}},
        {L"vexohttp:u19:Sl4Nq73Zx" + host + path, false, L"Mess: The URL \"vexohttp:****",
         {L"Sl4Nq73Zx"}},
        {L"vexohttp:u19:Cm5Nq74Zx" + host + path, true, L"Mess: The URL \"vexohttp:****@",
         {L"Cm5Nq74Zx"}},
    };
    std::vector<std::wstring> secrets;
    for (const auto& form : forms) {
        secrets.insert(secrets.end(), form.parts.begin(), form.parts.end());
    }
    const auto expectMasked = [&secrets](const std::wstring& text, const char* where) {
        ExpectShowsNone(text, secrets, where);
    };
    const PlayerRun run = PrepareNetRun(L"net-password-refused", Engine::Real);
    for (const auto& form : forms) {
        if (!form.commandLine) {
            continue;
        }
        SCOPED_TRACE(Narrow(form.url));
        CHandle process = StartPlayer(run, L"\"" + form.url + L"\"");
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(WaitFor([&] { return CountIn(ReadTrace(run), form.told) == 1; }, kStartMs))
            << Narrow(ReadTrace(run));
        expectMasked(WindowTitle(main), "the title");
        const std::string dump = WriteDebugFiles(main, run, kStartMs);
        EXPECT_FALSE(dump.empty());
        expectMasked(std::wstring(dump.begin(), dump.end()), "the system dump");
        const std::wstring trace = ReadTrace(run);
        EXPECT_EQ(trace.find(L"URL opened: "), std::wstring::npos) << Narrow(trace);
        EXPECT_EQ(CountIn(trace, L"Mess: "), 1u) << Narrow(trace);
        expectMasked(trace, "the trace");
        Close(process, main);
    }
    CHandle process = StartPlayer(run, L"");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Init: shown", kStartMs));
    size_t told = 0;
    for (const auto& form : forms) {
        if (form.commandLine) {
            continue;
        }
        SCOPED_TRACE(Narrow(form.url));
        HWND dialog = OpenUrlDialog(main, form.url);
        ASSERT_NE(dialog, nullptr) << "File > Open URL";
        ++told;
        EXPECT_TRUE(WaitFor([&] { return CountIn(ReadTrace(run), L"Mess: ") == told; }, 10000));
        EXPECT_NE(ReadTrace(run).rfind(form.told), std::wstring::npos) << Narrow(ReadTrace(run));
        expectMasked(WindowTitle(main), "the title");
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        EXPECT_TRUE(WaitFor([dialog] { return !IsWindow(dialog); }, 5000));
    }
    const std::wstring trace = ReadTrace(run);
    EXPECT_EQ(trace.find(L"URL opened: "), std::wstring::npos) << Narrow(trace);
    EXPECT_EQ(trace.find(L"OpenInetURL"), std::wstring::npos) << Narrow(trace);
    expectMasked(trace, "the trace");
    Close(process, main);
    const std::string settings = TextOf(Narrow(run.settings + L"\\QVPSettings.xml"));
    EXPECT_NE(settings.find("<Settings>"), std::string::npos) << settings;
    expectMasked(std::wstring(settings.begin(), settings.end()), "the settings");
    playertest::ExpectKeptNowhere(secrets, L"pw-MarkerRefused75", {run.dir});
}

// Addresses as browsers read them, each from the command line: an "@" and ":" after the host
// (in the path, the query, behind a redirect, after a user info), an IPv6 host, a path beyond
// ASCII, and a user name and password beyond ASCII typed or percent-encoded. Each opens what it
// names (nginx answers the request it names with 200), the title names the file in its own
// characters, and no title or trace holds a password.
TEST_F(NetPlayTest, AddressesAsBrowsersReadThemOpenWhatTheyName)
{
    const std::wstring token = std::to_wstring(GetTickCount());
    const std::wstring plain = std::to_wstring(NetPeerPort("nginx"));
    const std::wstring euro = L"\u00e9\u00df\u20ac\U0001F600x7";
    const struct {
        std::wstring url;
        std::wstring request;   // as nginx logs it
        const wchar_t* titled;  // in the title
    } cases[] = {
        // Masked from the port's colon to the last "@": a password could stand there.
        {PeerUrl("nginx", L"/talks/a@b.wmv?at=" + token), L"/talks/a@b.wmv?at=" + token,
         L"b.wmv (http://127.0.0.1:****@b.wmv?at="},
        {PeerUrl("nginx", L"/sample-video1.wmv?u=a@b.example&t=1:2&q=" + token),
         L"/sample-video1.wmv?u=a@b.example&t=1:2&q=" + token,
         L"http://127.0.0.1:****@b.example&t=1:2&q="},
        {PeerUrl("nginx", L"/to-at/x.wmv#frag@x"), L"/u/ann@example.com/10:30.wmv",
         L"x (http://127.0.0.1:****@x)"},
        {L"http://[::1]:" + plain + L"/sample-video1.wmv?six=" + token,
         L"/sample-video1.wmv?six=" + token, L"sample-video1.wmv (http://[::1]:"},
        {PeerUrl("nginx", L"/Caf%C3%A9%20%C3%BC.wmv?name=" + token),
         L"/Caf%C3%A9%20%C3%BC.wmv?name=" + token, L"Caf\u00e9 \u00fc.wmv ("},
        {PeerUrl("nginx", L"/Caf\u00e9%20\u00fc.wmv?typed=" + token),
         L"/Caf%C3%A9%20%C3%BC.wmv?typed=" + token, L"Caf\u00e9 \u00fc.wmv ("},
        {PeerUrl("nginx_auth", L"/sample-video1.wmv?raw=" + token, L"http",
                 L"zo\u00eb:" + euro + L"@"),
         L"/sample-video1.wmv?raw=" + token, L"sample-video1.wmv (http://****@127.0.0.1:"},
        {PeerUrl("nginx_auth", L"/sample-video1.wmv?encoded=" + token, L"http",
                 L"zo%C3%AB:%C3%A9%C3%9F%E2%82%AC%F0%9F%98%80x7@"),
         L"/sample-video1.wmv?encoded=" + token, L"sample-video1.wmv (http://****@127.0.0.1:"},
        {PeerUrl("nginx_auth", L"/talks/a@b.wmv?ann=" + token, L"vexohttp", L"ann:s3cret@"),
         L"/talks/a@b.wmv?ann=" + token, L"b.wmv (http://****@b.wmv"},
    };
    const std::vector<std::wstring> secrets = {euro, L"%C3%A9%C3%9F%E2%82%AC", L"s3cret"};
    int opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.url));
        const PlayerRun run = PrepareNetRun(L"net-browser-forms", Engine::Real);
        CHandle process = StartPlayer(run, L"\"" + c.url + L"\"");
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        const bool didOpen = WaitTrace(run, L"URL opened: ", kStartMs);
        EXPECT_TRUE(didOpen) << Narrow(ReadTrace(run));
        opened += didOpen ? 1 : 0;
        std::wstring title;
        WaitFor([&] { return (title = WindowTitle(main)).find(c.titled) != std::wstring::npos; },
                5000);
        EXPECT_NE(title.find(c.titled), std::wstring::npos) << Narrow(title);
        ExpectShowsNone(title, secrets, "the title");
        Close(process, main);
        ExpectShowsNone(ReadTrace(run), secrets, "the trace");
        const std::vector<std::string> lines = NginxLinesOf(c.request);
        ASSERT_FALSE(lines.empty()) << Narrow(c.request);
        EXPECT_NE(lines.back().find(" 200 "), std::string::npos) << lines.back();
    }
    std::printf("browser forms: %d of %d opened\n", opened, static_cast<int>(std::size(cases)));
}

// Presentations whose sound format is damaged, played from nginx: the videos play and one
// sentence says the sound cannot be played; a sound size byte past its data plays with its
// sound; sound alone that cannot be played stops with a sentence. No code, call or source line
// in what the user reads.
TEST_F(NetPlayTest, DamagedSoundFormatsPlayTheirVideosOrStopInWords)
{
    const struct {
        const wchar_t* file;
        const wchar_t* told;  // the one message, or none
        bool plays;           // played to its end
    } cases[] = {
        {L"damaged-sound-channels-0.wmv",
         L"Mess: The sound track of this presentation cannot be played", true},
        {L"damaged-sound-extra-size-11.wmv", nullptr, true},
        {L"damaged-sound-only.wma", L"Mess: This presentation cannot be played", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.file));
        const PlayerRun run =
            PrepareNetRun((std::wstring(L"net-") + c.file).c_str(), Engine::Real);
        CHandle process = StartPlayer(run, PeerUrl("nginx", std::wstring(L"/") + c.file) + L" /P");
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        Watchdog watchdog(main);
        if (c.plays) {
            EXPECT_TRUE(WaitTrace(run, L"URL end of stream", kStartMs + 25000));
            // Both videos had their pictures.
            const std::wstring line = VideoLine(main);
            EXPECT_EQ(line.find(L"Camera: 320x240"), 0u) << Narrow(line);
            EXPECT_NE(line.find(L"; Screen: 640x480"), std::wstring::npos) << Narrow(line);
        } else {
            EXPECT_TRUE(WaitTrace(run, c.told, kStartMs));
        }
        watchdog.Stop();
        EXPECT_FALSE(watchdog.Failed());
        Close(process, main);
        const std::wstring trace = ReadTrace(run);
        EXPECT_NE(trace.find(L"Play URL started"), std::wstring::npos);
        size_t messages = 0;
        for (size_t at = trace.find(L"Mess: "); at != std::wstring::npos;
             at = trace.find(L"Mess: ", at + 1)) {
            ++messages;
            const std::wstring said = trace.substr(at, trace.find(L'\n', at) - at);
            EXPECT_EQ(said.find(L"0x"), std::wstring::npos) << Narrow(said);
            EXPECT_EQ(said.find(L".cpp"), std::wstring::npos) << Narrow(said);
            EXPECT_EQ(said.find(L"SysErr"), std::wstring::npos) << Narrow(said);
        }
        EXPECT_EQ(messages, c.told != nullptr ? 1u : 0u) << Narrow(trace);
        if (c.told != nullptr) {
            EXPECT_NE(trace.find(c.told), std::wstring::npos) << Narrow(trace);
        }
    }
}

// The lecture with its marker list damaged, played from nginx: it opens and plays with the
// bookmarks that can be read (none past its end), and one sentence says the list is damaged.
TEST_F(NetPlayTest, ADamagedMarkerListPlaysWithTheBookmarksThatCanBeRead)
{
    const struct {
        const wchar_t* file;
        int bookmarks;
    } cases[] = {
        {L"damaged-markers-count-max.wmv", 5},
        {L"damaged-markers-name-length.wmv", 0},
        {L"damaged-markers-entry-length.wmv", 2},
        {L"damaged-markers-times.wmv", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.file));
        const PlayerRun run =
            PrepareNetRun((std::wstring(L"net-") + c.file).c_str(), Engine::Real);
        CHandle process = StartPlayer(run, PeerUrl("nginx", std::wstring(L"/") + c.file) + L" /P");
        ASSERT_NE(process, nullptr);
        HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(WaitTrace(run, L"Play URL started", kStartMs));
        const std::wstring told = std::wstring(L"Mess: The bookmark list of \"") + c.file +
                                  L"\" is damaged";
        EXPECT_TRUE(WaitTrace(run, told.c_str(), kStartMs));
        Close(process, main);
        const std::wstring trace = ReadTrace(run);
        EXPECT_NE(trace.find(L"bookmarks=" + std::to_wstring(c.bookmarks) + L" "),
                  std::wstring::npos)
            << Narrow(trace);
        size_t messages = 0;
        for (size_t at = trace.find(L"Mess: "); at != std::wstring::npos;
             at = trace.find(L"Mess: ", at + 1)) {
            ++messages;
        }
        EXPECT_EQ(messages, 1u) << Narrow(trace);
    }
}

// A link far slower than the presentation (2 KB/s): after a while the status line says the
// connection is too slow, with the rate received and the rate needed.
TEST_F(NetPlayTest, ALinkTooSlowIsToldWithItsRates)
{
    const PlayerRun run = PrepareNetRun(L"net-trickle", Engine::Real);
    CHandle process = StartPlayer(run, PeerUrl("nginx_trickle", L"/sample-video1.wmv") + L" /P");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitTrace(run, L"Play URL started", kStartMs + 30000));
    const HWND status = Descendant(main, 1011);
    ASSERT_NE(status, nullptr);
    std::wstring shown;
    for (int i = 0; i < 400 && shown.find(L"too slow") == std::wstring::npos; ++i) {
        Sleep(100);
        shown = WindowTitle(status);
    }
    Close(process, main);
    EXPECT_NE(shown.find(L"The connection is too slow for this presentation: "),
              std::wstring::npos)
        << Narrow(shown);
    // The rate received is about 2 KB/s, the one needed far more.
    double received = 0;
    double needed = 0;
    const size_t at = shown.find(L"presentation: ");
    ASSERT_NE(at, std::wstring::npos);
    ASSERT_EQ(swscanf(shown.c_str() + at, L"presentation: %lf KB/s received, %lf KB/s needed",
                      &received, &needed),
              2)
        << Narrow(shown);
    EXPECT_GT(received, 0.5);
    EXPECT_LT(received, 4.0);
    EXPECT_GT(needed, 10.0);
    EXPECT_TRUE(WaitTrace(run, L"Slow link: ", 0));
}

// Through a system proxy of the prefix set while it runs, the program still goes straight to the
// server: its settings, not the prefix, say which proxy it takes (nginx names tinyproxy in the
// Via field of what came through it).
TEST_F(NetPlayTest, ASystemProxySetMeanwhileIsNotTaken)
{
    const orvane::test::SystemProxy system(
        1, L"127.0.0.1:" + std::to_wstring(NetPeerPort("tinyproxy")), L"");
    const PlayerRun run = PrepareNetRun(L"net-system-proxy", Engine::Real);
    const std::wstring request =
        L"/sample-video1.wmv?systemproxy=" + std::to_wstring(GetTickCount());
    CHandle process = StartPlayer(run, PeerUrl("nginx", request));
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitTrace(run, L"URL opened: ", kStartMs));
    Close(process, main);
    const std::vector<std::string> lines = NginxLinesOf(request);
    ASSERT_FALSE(lines.empty()) << "nginx served the request";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("tinyproxy"), std::string::npos) << "not through the proxy: " << line;
    }
}

}  // namespace
