// The recorded lecture played from the real peers (scripts/net-peers.sh) for the network
// program tests: a fixture that trusts the peers' test authority in the prefix, ffmpeg's
// pictures of the lecture's screen, and a run of the program playing the lecture from a peer
// with its Screen window shown.
#pragma once

#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/support/NetPeers.h"
#include "tests/support/TestAuthority.h"
#include "tests/support/TestEnv.h"
#include "tests/video/CameraFrames.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace shelltest {

// The peers run and the engine is built; the program started by a test trusts the peers'
// authority, as this prefix does while the test runs.
template <class Param>
class NetPeerProgramTest : public testing::TestWithParam<Param> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(orvane::test::NetPeerDir().empty()) << "the peer fixture did not run";
        ASSERT_TRUE(playertest::EngineLibraryThere());
        m_trust = std::make_unique<orvane::test::TrustedTestAuthority>(
            orvane::test::NetPeerDir() + "/tls/ca.der");
        ASSERT_TRUE(m_trust->Trusted());
    }

    std::unique_ptr<orvane::test::TrustedTestAuthority> m_trust;
};

// The lecture's length: its last picture's end.
constexpr double kLectureEnd = 40.046;

// ffmpeg's pictures of the lecture's screen: 2 a second from 46 ms on, each with its time and
// number burned in.
inline CameraFrames LectureScreenPictures()
{
    return CameraFrames(L"screen-recording-screen.bgr", 0.046, 2);
}

// ffmpeg's pictures of the lecture camera's last second: 15 a second from 39.046 s, the last
// (14) at 39.979 s. Each carries its time at the top and its number at the bottom.
inline CameraFrames LectureCameraEndPictures()
{
    return CameraFrames(L"screen-recording-camera-39s-40s.bgr", 39.046, 15);
}
constexpr CameraFrames::Bands kCameraBands{6, 44, 196, 236};
constexpr double kCameraLimit = 0.2;

// The program playing the lecture (or another file of the peers') from a peer
// ("<scheme>://127.0.0.1:<port>/..."), in a run named "<what>-<caseName>" (its folder and its
// pictures' names), with ffmpeg's pictures of the lecture's screen to compare the Screen
// against.
class NetLectureRun {
public:
    NetLectureRun(const std::string& what, const std::string& caseName, const char* peer,
                  const wchar_t* scheme, const wchar_t* file = L"screen-recording.wmv")
        : name(what + "-" + caseName),
          session(std::wstring(name.begin(), name.end()).c_str(),
                  std::wstring(scheme) + L"://127.0.0.1:" +
                      std::to_wstring(orvane::test::NetPeerPort(peer)) + L"/" + file + L" /P",
                  playertest::Engine::Real)
    {
    }

    // Waits until it plays with its Screen window shown, the frame in front; false when it
    // does not, or when ffmpeg's pictures are not all there.
    bool Playing()
    {
        if (pictures.Count() != 80) {
            ADD_FAILURE() << "ffmpeg's pictures of the lecture: " << pictures.Count() << " of 80";
            return false;
        }
        if (session.main == nullptr ||
            !playertest::WaitTrace(session.run, L"Play URL started", kProgramStartMs)) {
            return false;
        }
        session.Front();
        screen = ShownVideoWindow(session.main, L"Screen");
        return screen != nullptr;
    }

    const std::string name;
    const CameraFrames pictures = LectureScreenPictures();
    ProgramSession session;
    HWND screen = nullptr;
};

}  // namespace shelltest
