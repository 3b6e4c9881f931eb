// The status line, the counter and the slider when the network fails the player, by real input
// with the real engine against the real peers (scripts/net-peers.sh): the recorded lecture from
// a server whose answers to a read further on never come, moved while it plays. While the move
// waits the line says so (never "Playing"), and the counter, the slider and the Screen keep the
// place and picture from before; a Stop then, or the reader's failure at the end of its wait,
// leaves all three there (the line says "Stopped", or the failure's sentence). A server that
// dies while it sends: the line says why the playing stopped. A server of the test's own that
// stalls until the reader gives up on it, then answers again: Stop and Play play on past what
// had come, asking the server again.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/frame/NetLecture.h"
#include "tests/player/shell/frame/ProgramPictures.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetPeers.h"
#include "tests/support/TestEnv.h"
#include "tests/video/CameraFrames.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

struct StallCase {
    const char* name;
    bool stop;  // stopped while the move waits; else the reader's wait ends in its failure
};

const StallCase kStallCases[] = {
    {"StoppedMeanwhile", true},
    {"ItsWaitFails", false},
};

using NetStalledMove = NetPeerProgramTest<StallCase>;

TEST_P(NetStalledMove, TheWaitIsToldAndItsEndKeepsThePlaceOfThePicturesShown)
{
    const StallCase& c = GetParam();
    NetLectureRun lecture("net-stalled-move", c.name, "nginx_seek_stalled", L"http");
    ASSERT_TRUE(lecture.Playing());
    ProgramSession& s = lecture.session;
    const CameraFrames& pictures = lecture.pictures;
    HWND panel = ControlPanel(s.main);
    ASSERT_NE(panel, nullptr);
    HWND status = ::GetDlgItem(panel, kPanelStatus);
    HWND slider = ::GetDlgItem(panel, kPanelSlider);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(slider, nullptr);
    ScreenRound round(s, pictures, lecture.screen, lecture.name);
    auto shownNow = [&] {
        return pictures.StampedMatch(PictureIn(lecture.screen), kScreenBands, kScreenLimit);
    };
    round.WaitPanel([](double, double now) { return now >= 2.0; });
    ASSERT_TRUE(WaitFor([&] { return Text(status).rfind(L"Playing", 0) == 0; }));

    // A jump far ahead of what has come: the reader asks the server for that part, which
    // never answers.
    round.Jump(L"0:38");
    ::Sleep(500);
    const double place = PanelPosition(s.main);
    const int picture = shownNow();
    ASSERT_LT(place, 10.0) << "the counter went to the new place before its pictures";
    ASSERT_GE(picture, 0) << "the Screen shows a picture of before";
    // Looked at for three seconds: the line says the move waits, and the counter, the slider
    // and the Screen stand where they were.
    for (int look = 0; look < 15; ++look) {
        ::Sleep(200);
        const std::wstring said = Text(status);
        EXPECT_EQ(said.rfind(L"Playing", 0), std::wstring::npos)
            << "the line says \"" << Narrow(said) << "\" while nothing moves";
        EXPECT_EQ(said.rfind(L"Waiting for the network", 0), 0u) << Narrow(said);
        EXPECT_NEAR(PanelPosition(s.main), place, 0.001);
        EXPECT_EQ(shownNow(), picture);
    }

    if (c.stop) {
        ASSERT_TRUE(round.Command('T', L"Stop URL"));
        EXPECT_TRUE(WaitFor([&] { return Text(status) == L"Stopped"; }, 5000))
            << "the line says \"" << Narrow(Text(status)) << "\"";
    } else {
        // The reader gives up on the server: one message, and the line keeps its sentence.
        const size_t messages = CountOf(s.Trace(), L"Mess: ");
        ASSERT_TRUE(WaitCount(s.run, L"URL error: ", 1, 90000)) << "the wait never ended";
        ASSERT_TRUE(WaitCount(s.run, L"Mess: ", messages + 1, 10000));
        std::wstring said;
        EXPECT_TRUE(WaitFor(
            [&] {
                said = Text(status);
                return !said.empty() && said.rfind(L"Waiting", 0) != 0 &&
                       said.rfind(L"Playing", 0) != 0;
            },
            5000))
            << "the line says \"" << Narrow(said) << "\"";
        std::printf("%s: the line says \"%s\"\n", lecture.name.c_str(), Narrow(said).c_str());
        EXPECT_NE(said, L"Stopped") << "the failure is told, not a stop";
    }
    // The pictures from before stay, and the counter and the slider with them.
    ::Sleep(1000);
    const double counter = PanelPosition(s.main);
    const LRESULT thumb = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
    EXPECT_NEAR(counter, place, 0.06) << "the counter left the pictures shown";
    EXPECT_LE(std::abs(thumb - counter * kSliderSteps / kLectureEnd), 1.5)
        << "the slider stands at " << thumb << " of " << kSliderSteps;
    EXPECT_EQ(shownNow(), picture);
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetStalledMove, testing::ValuesIn(kStallCases),
                         [](const testing::TestParamInfo<StallCase>& info) {
                             return std::string(info.param.name);
                         });

using NetDying = NetPeerProgramTest<const char*>;

// The server's worker dies 2 s into the transfer while the presentation plays: one message, and
// the status line says why the playing stopped.
TEST_P(NetDying, TheStatusLineSaysWhyThePlayingStopped)
{
    ProgramSession s(L"net-dying",
                     L"http://127.0.0.1:" + std::to_wstring(orvane::test::NetPeerPort(GetParam())) +
                         L"/sample-video1.wmv /P",
                     Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"Play URL started", kProgramStartMs));
    ASSERT_TRUE(WaitCount(s.run, L"URL error: ", 1, 60000)) << "the server's end was not heard";
    HWND status = ::GetDlgItem(ControlPanel(s.main), kPanelStatus);
    ASSERT_NE(status, nullptr);
    std::wstring said;
    EXPECT_TRUE(WaitFor(
        [&] {
            said = Text(status);
            return said.rfind(L"The connection ended before all the data had arrived", 0) == 0;
        },
        5000))
        << "the line says \"" << Narrow(said) << "\"";
    EXPECT_EQ(said.find(L"0x"), std::wstring::npos) << "no code in the line";
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Peers, NetDying, testing::Values("nginx_killed"),
                         [](const auto&) { return std::string("Killed"); });

// ---- a stall that ends ----

std::vector<char> LectureBytes()
{
    const std::wstring path = orvane::test::MediaPath(L"screen-recording.wmv");
    std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct EndedStallCase {
    const char* name;
    bool cut;  // the connection is lost; else the server stalls until the reader gives up
};

const EndedStallCase kEndedStallCases[] = {
    {"TimedOut", false},
    {"Cut", true},
};

using NetStallEnds = NetPeerProgramTest<EndedStallCase>;

// The lecture from a server that sends its first fifth (some 8 s) and then stalls until the
// reader gives up on it, or drops the connection there, and afterwards answers again: after
// the failure is told, Stop and Play play on past what had come, the Screen showing the
// pictures of 20 s and on, and the server is asked again for the rest.
TEST_P(NetStallEnds, StopAndPlayAfterItAsksAgainAndPlaysOn)
{
    const EndedStallCase& c = GetParam();
    const std::string name = std::string("net-stall-ends-") + c.name;
    const std::vector<char> bytes = LectureBytes();
    ASSERT_GT(bytes.size(), 1000000u);
    orvane::test::LoopbackHttpServer server("/screen-recording.wmv", bytes);
    server.GrantRanges();
    if (c.cut) {
        server.CutAfter(bytes.size() / 5);
    } else {
        server.HoldAfter(bytes.size() / 5);
    }
    ProgramSession s(std::wstring(name.begin(), name.end()).c_str(),
                     L"http://127.0.0.1:" + std::to_wstring(server.Port()) +
                         L"/screen-recording.wmv /P",
                     Engine::Real);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"Play URL started", kProgramStartMs));
    const CameraFrames pictures = LectureScreenPictures();
    ASSERT_EQ(pictures.Count(), 80);
    HWND screen = ShownVideoWindow(s.main, L"Screen");
    ASSERT_NE(screen, nullptr);
    HWND status = ::GetDlgItem(ControlPanel(s.main), kPanelStatus);
    ASSERT_NE(status, nullptr);
    auto shownNow = [&] {
        return pictures.StampedMatch(PictureIn(screen), kScreenBands, kScreenLimit);
    };

    // What had come plays out; the reader's failure is told once.
    int before = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            before = std::max(before, shownNow());
            return CountOf(s.Trace(), L"URL error: ") > 0;
        },
        90000))
        << "the stall was never told";
    ASSERT_TRUE(WaitCount(s.run, L"Mess: ", 1, 10000));
    ::Sleep(1000);
    before = std::max(before, shownNow());
    const std::wstring failure = Text(status);
    const size_t asked = server.RequestLines().size();
    std::printf("%s: played to picture %d, %zu requests, the line says \"%s\"\n", name.c_str(),
                before, asked, Narrow(failure).c_str());
    ASSERT_GE(before, 0) << "the Screen showed the start";
    ASSERT_LT(before, pictures.Index(20.0)) << "the stall is before 20 s";

    // The server answers again; the user presses Stop (the failure has stopped it already)
    // and Play.
    if (c.cut) {
        server.CutAfter(SIZE_MAX);
    } else {
        server.ReleaseHold();
    }
    s.Front();
    Press('T', {VK_CONTROL});
    ScreenRound round(s, pictures, screen, name);
    ASSERT_TRUE(round.Command('P', L"Play URL started", true));
    const size_t errors = CountOf(s.Trace(), L"URL error: ");
    int highest = -1;
    const DWORD begin = ::GetTickCount();
    WaitFor(
        [&] {
            highest = std::max(highest, shownNow());
            return highest >= pictures.Index(20.0) || CountOf(s.Trace(), L"URL error: ") > errors;
        },
        90000);
    const std::vector<std::string> heads = server.RequestHeads();
    std::printf("%s: played again to picture %d in %lu ms, %zu requests\n", name.c_str(), highest,
                static_cast<unsigned long>(::GetTickCount() - begin), heads.size());
    EXPECT_GE(highest, pictures.Index(20.0)) << "the play stopped at picture " << highest;
    EXPECT_EQ(CountOf(s.Trace(), L"URL error: "), errors) << "it failed again";
    ASSERT_GT(heads.size(), asked) << "the server was not asked again";
    EXPECT_NE(heads.back().find("\r\nRange: bytes="), std::string::npos) << heads.back();
    EXPECT_EQ(Text(status).rfind(L"Playing", 0), 0u) << Narrow(Text(status));
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Server, NetStallEnds, testing::ValuesIn(kEndedStallCases),
                         [](const testing::TestParamInfo<EndedStallCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
