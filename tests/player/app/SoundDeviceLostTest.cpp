// The sound device lost while a presentation plays, from disk and from a URL (nginx, a peer of
// scripts/net-peers.sh): the program plays its sound through a sound server of the test's own,
// which is killed once the counter passes 2 s, as a sound server that crashes or a headset pulled
// out leaves a player. The pictures play on (the counter passes a later second, both videos'
// pictures move) and the user is told once, in one sentence in the status line and no box, that
// the device was lost (not that none could be opened): the keys pressed while it is said do
// their work, a seek among them.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/ReadOnlyFolder.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/app/SamplePlaying.h"
#include "tests/player/shell/RealInput.h"
#include "tests/player/shell/ShellWindows.h"
#include "tests/support/NetPeers.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace playertest;
using shelltest::WaitFor;

constexpr DWORD kStartMs = 30000;

// Runs a Unix shell script of the folder (Wine starts it without a process to wait for: the
// caller waits for what the script leaves behind).
bool RunScript(const std::string& script)
{
    return readonlyfolder::StartShell("exec /bin/sh $1", script);
}

std::wstring WindowsPath(const std::string& unixPath)
{
    std::wstring path = L"Z:";
    for (const char c : unixPath) {
        path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    }
    return path;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A PulseAudio server with a null sink at the socket the test's entry names in PULSE_SERVER
// ("unix:<folder>/native", a folder of this build tree's own), which only this test's programs
// play through: Wine takes the sound server, as its library overrides, from the environment a
// process starts in, and the player inherits the test's. It lives at most five minutes,
// should the test itself be ended.
class OwnSoundServer {
public:
    explicit OwnSoundServer(const std::string& address)
        : m_dir(address.substr(5, address.rfind('/') - 5))
    {
        ::CreateDirectoryW(WindowsPath(m_dir).c_str(), nullptr);
        Write("start.sh",
              "cd \"$(dirname \"$0\")\"\n"
              "[ -f pid ] && pkill -9 -P \"$(cat pid)\"\n"
              "rm -f native log killed\n"
              "echo $$ >pid\n"
              "XDG_RUNTIME_DIR=\"$PWD\" exec timeout 300 pulseaudio -n --daemonize=no "
              "--system=no --exit-idle-time=-1 --use-pid-file=no --log-level=info "
              "--log-target=\"file:$PWD/log\" -L \"module-null-sink sink_name=lost_null\" "
              "-L \"module-native-protocol-unix auth-anonymous=1 socket=$PWD/native\" "
              "</dev/null >/dev/null 2>&1\n");
        Write("kill.sh",
              "cd \"$(dirname \"$0\")\"\n"
              "pkill -9 -P \"$(cat pid)\" && touch killed\n");
        Write("end.sh",
              "cd \"$(dirname \"$0\")\"\n"
              "pkill -9 -P \"$(cat pid)\"\n"
              "cd / && rm -rf \"$(dirname \"$0\")\"\n");
        RunScript(m_dir + "/start.sh");
    }
    // Waits for the folder to go: the script runs on its own, and the next server's folder has
    // the same name.
    ~OwnSoundServer()
    {
        RunScript(m_dir + "/end.sh");
        WaitFor([&] { return !Exists(WindowsPath(m_dir)); }, 10000);
    }
    OwnSoundServer(const OwnSoundServer&) = delete;
    OwnSoundServer& operator=(const OwnSoundServer&) = delete;

    bool WaitReady()
    {
        return WaitFor(
            [&] { return Log().find("Daemon startup complete") != std::string::npos; }, 10000);
    }
    // What the server wrote of itself.
    std::string Log() const
    {
        std::ifstream in(Path("log").c_str());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The server gone at once, as a crash takes it.
    bool Kill()
    {
        RunScript(m_dir + "/kill.sh");
        return WaitFor([&] { return Exists(Path("killed")); }, 10000);
    }

private:
    void Write(const char* name, const char* text) const
    {
        std::ofstream(Path(name).c_str(), std::ios::binary) << text;
    }
    std::wstring Path(const char* name) const
    {
        return WindowsPath(m_dir + "/" + name);
    }

    std::string m_dir;
};

struct LostCase {
    const char* name;
    const char* peer;  // the server it plays from; none: from disk
};

class SoundDeviceLost : public testing::TestWithParam<LostCase> {};

TEST_P(SoundDeviceLost, ThePicturesPlayOnAndTheUserIsToldOnce)
{
    const LostCase& c = GetParam();
    std::wstring target = orvane::test::MediaPath(L"sample.wmv");
    const wchar_t* started = L"Play from 0.000";
    if (c.peer != nullptr) {
        ASSERT_FALSE(orvane::test::NetPeerDir().empty()) << "the peer fixture did not run";
        target = L"http://127.0.0.1:" + std::to_wstring(orvane::test::NetPeerPort(c.peer)) +
                 L"/sample.wmv";
        started = L"Play URL started";
    }
    char address[512] = {};
    GetEnvironmentVariableA("PULSE_SERVER", address, sizeof address);
    ASSERT_EQ(std::string(address).rfind("unix:/", 0), 0u)
        << "run through its test entry, which names the test's own sound server";
    OwnSoundServer server(address);
    ASSERT_TRUE(server.WaitReady()) << server.Log();
    const std::string name = c.name;
    const PlayerRun run =
        PrepareRun((L"sound-device-lost-" + std::wstring(name.begin(), name.end())).c_str(),
                   Engine::Real);
    SamplePlaying playing;
    // A box, were one shown, would wait for the user as it does for users.
    ASSERT_NO_FATAL_FAILURE(StartPlaying(run, target, kStartMs, &playing, Boxes::kShown));
    const HWND main = playing.main;
    // The user has the player in front before anything is said.
    SetForegroundWindow(main);
    shelltest::SettleFocus(main);
    EXPECT_TRUE(WaitFor([&] { return ReadCounter(main).position >= 2.0; }, kStartMs))
        << "the counter stands at " << ReadCounter(main).position;
    // The sound went to this test's server, and the device was there: nothing said yet.
    EXPECT_TRUE(WaitFor(
        [&] { return server.Log().find("Created input") != std::string::npos; }, 10000))
        << server.Log();
    EXPECT_EQ(CountIn(ReadTrace(run), L"Mess: "), 0u) << ReadTrace(run);

    ASSERT_TRUE(server.Kill());
    const double lostAt = ReadCounter(main).position;
    ExpectPicturesMoveUntil(playing, lostAt + 4.0, kStartMs);

    // Said in the status line, in no box: the keys go on doing their work, back to the start
    // and playing on from there among them.
    int held = 0;
    ExpectKeysWorkWhileSaid(run, playing, kSoundDeviceLostTold, kStartMs, &held);
    EXPECT_EQ(held, 0) << "keys held";

    CloseToldOnceWithoutSound(run, kStartMs, playing, started, kSoundDeviceLostTold);
}

INSTANTIATE_TEST_SUITE_P(Sources, SoundDeviceLost,
                         testing::Values(LostCase{"Disk", nullptr}, LostCase{"Http", "nginx"}),
                         [](const testing::TestParamInfo<LostCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
