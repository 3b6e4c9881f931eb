// The open presentation over the real engine library and the sample presentation: formats and
// durations, single-frame steps, and playing on from one media block into the next.
#include "player/core/playback/ProgramReaderNeeds.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/playback/VideoReader.h"
#include "player/core/presentation/QVRFile.h"
#include "tests/player/EngineHost.h"
#include "tests/player/ProgramProbe.h"
#include "tests/support/CallbackDouble.h"
#include "tests/support/TestEnv.h"
#include "tests/video/CameraFrames.h"
#include "tests/video/LecturePictures.h"
#include "tests/video/PositionWaits.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using orvane::test::CallbackDouble;
using playertest::EngineLibrary;
using playertest::MakeVideoWindow;
using playertest::Pump;
using playertest::PumpUntil;

class RealEngineTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        SetVideoCallback(&callback());
        loadError() = LoadVideoLibraryFrom(EngineLibrary());
    }
    static void TearDownTestSuite()
    {
        UnloadVideoLibrary();
        SetVideoCallback(nullptr);
        CoUninitialize();
    }
    void SetUp() override
    {
        ASSERT_EQ(loadError(), L"");
        ASSERT_NE(VideoEngine(), nullptr);
    }
    static CallbackDouble& callback()
    {
        static CallbackDouble c;
        c.videoSettings = L"";
        return c;
    }
    static std::wstring& loadError()
    {
        static std::wstring e;
        return e;
    }
};

TEST_F(RealEngineTest, OpenGivesDurationsFormatsAndBookmarks)
{
    QVRFile file(ProgramReaderNeeds());
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(orvane::test::MediaPath(L"sample.wmv").c_str()), L"");
    EXPECT_NEAR(file.GetDuration(), 20.0, 0.5);
    EXPECT_TRUE(file.HasVideo());
    for (StreamKind stream : kStreamKinds) {
        EXPECT_NE(file.GetStreamFormat(stream).name, L"") << StreamIndex(stream);
    }
    ASSERT_NE(file.GetBookmarks(), nullptr);
    EXPECT_EQ(file.GetBookmarks()->Count(), 5);
}

TEST_F(RealEngineTest, FrameSteps)
{
    QVRFile file(ProgramReaderNeeds());
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(orvane::test::MediaPath(L"sample.wmv").c_str()), L"");
    double next = -1;
    ASSERT_EQ(file.StepFrame(FALSE, &next, 5.0), L"");
    EXPECT_GT(next, 5.0);
    EXPECT_LT(next, 5.5);
    double previous = -1;
    ASSERT_EQ(file.StepFrame(TRUE, &previous, 5.0), L"");
    EXPECT_LT(previous, 5.0);
    EXPECT_GT(previous, 4.5);
    double start = -1;
    ASSERT_EQ(file.StepFrame(TRUE, &start, 0), L"");
    EXPECT_EQ(start, 0);
}

TEST_F(RealEngineTest, PlaysOnIntoTheNextBlock)
{
    QVRFile file(ProgramReaderNeeds());
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(orvane::test::MediaPath(L"sample.wmv").c_str()), L"");
    MediaBlock first = file.Blocks().Block(0);
    MediaBlock second = first;
    first.duration = 1.0;
    second.start = 10.0;
    second.duration = 1.0;
    MediaBlockList& blocks = file.EditBlocks();
    const MediaBlock whole = blocks.Block(0);
    blocks.Build(&file, whole.source, whole.length, 1.0);
    blocks.Append(second);
    ASSERT_NEAR(file.GetDuration(), 2.0, 1e-9);

    ASSERT_EQ(file.Seek(0), L"");
    EXPECT_EQ(file.NextBlock(), 1);
    ASSERT_EQ(file.Reader()->Play(nullptr, TRUE, TRUE, 1.0, 0), L"");
    ASSERT_EQ(PumpUntil(callback().playEnd, 15000), WAIT_OBJECT_0);
    bool ended = true;
    ASSERT_EQ(file.PlayNextBlock(1.0, &ended), L"");
    ASSERT_FALSE(ended);
    EXPECT_EQ(file.CurrentBlock(), 1);
    EXPECT_NEAR(file.RangeStart(), 10.0, 1e-9);
    EXPECT_NEAR(file.RangePosition(), 1.0, 1e-9);
    ASSERT_EQ(PumpUntil(callback().playEnd, 15000), WAIT_OBJECT_0);
    double stopped = 0;
    file.Reader()->Stop(&stopped);
    {
        std::lock_guard<std::mutex> hold(callback().lock);
        bool sawSecondBlock = false;
        for (double p : callback().positions) {
            sawSecondBlock = sawSecondBlock || (p >= 10.0 && p <= 12.1);
        }
        EXPECT_TRUE(sawSecondBlock) << testing::PrintToString(callback().positions);
        ASSERT_EQ(callback().ends.size(), 2u);
        // The engine reports where its graph stopped: at the range end or up to the following
        // key frame.
        EXPECT_GE(callback().ends[0], 0.99);
        EXPECT_LE(callback().ends[0], 2.01);
        EXPECT_GE(callback().ends[1], 10.99);
        EXPECT_LE(callback().ends[1], 12.01);
    }
    EXPECT_EQ(file.PlayNextBlock(1.0, &ended), L"");
    EXPECT_TRUE(ended);  // after the last block: nothing more to play
}

// Paused, the presentation's seeks and single-frame steps show ffmpeg's picture of the new
// position in the camera's window, not the key frame the decoding starts from.
TEST_F(RealEngineTest, PausedSeeksAndFrameStepsShowThePictureAtThePosition)
{
    const CameraFrames frames;
    ASSERT_EQ(frames.Count(), 45);
    HWND windows[2] = {MakeVideoWindow(0), MakeVideoWindow(340)};
    VideoEngine()->SetVideoWindows(windows[0], windows[1]);
    {
        QVRFile file(ProgramReaderNeeds());
        file.SetReaderMode(0);
        ASSERT_EQ(file.Open(orvane::test::MediaPath(L"sample.wmv").c_str()), L"");
        ASSERT_EQ(file.Seek(0), L"");
        ASSERT_EQ(file.Reader()->Play(nullptr, TRUE, TRUE, 1.0, 0), L"");
        Pump(700);
        ASSERT_EQ(file.Reader()->Pause(), L"");
        // The camera video goes into the first window.
        auto expectShown = [&](double at, const char* what) {
            double difference = 0;
            const int shown = frames.SettledMatch(windows[0], [] { Pump(300); }, &difference);
            EXPECT_LT(difference, CameraFrames::kSamePicture)
                << what << " at " << at << ": one of ffmpeg's pictures";
            // The position's own picture, not the key frame the decoding starts from.
            EXPECT_EQ(shown, CameraFrames::IndexAt(at)) << what << " at " << at;
        };
        ASSERT_EQ(file.Seek(10.0), L"");
        expectShown(10.0, "seek");
        double x = 10.0;
        for (int step = 0; step < 3; ++step) {
            double next = -1;
            ASSERT_EQ(file.StepFrame(FALSE, &next, x), L"");
            ASSERT_GT(next, x);
            ASSERT_EQ(file.Seek(next), L"");
            expectShown(next, "step forward");
            x = next;
        }
        for (int step = 0; step < 4; ++step) {
            double previous = -1;
            ASSERT_EQ(file.StepFrame(TRUE, &previous, x), L"");
            ASSERT_LT(previous, x);
            ASSERT_EQ(file.Seek(previous), L"");
            expectShown(previous, "step back");
            x = previous;
        }
        ASSERT_EQ(file.Seek(11.5), L"");
        expectShown(11.5, "seek");
        double stopped = 0;
        file.Reader()->Stop(&stopped);
    }
    VideoEngine()->SetVideoWindows(nullptr, nullptr);
    DestroyWindow(windows[0]);
    DestroyWindow(windows[1]);
}

// A recorded lecture whose screen, captured twice a second, has a key frame only every 6 s
// (13 s in MS Video 1); every picture carries its time and number. After each kind of seek
// the program makes (a jump, a bookmark, the slider, the start and the end, frame steps),
// paused and stopped, and after a pause and a stop while playing, each window shows the whole
// of ffmpeg's picture whose span covers the position.
class RealEngineLecture : public RealEngineTest,
                          public testing::WithParamInterface<LectureCase> {};

TEST_P(RealEngineLecture, EverySeekPauseAndStopShowsThePositionsPicture)
{
    const LecturePictures pictures(GetParam());
    ASSERT_TRUE(pictures.Complete());
    HWND windows[2] = {MakeVideoWindow(0), MakeVideoWindow(340)};
    VideoEngine()->SetVideoWindows(windows[0], windows[1]);
    {
        QVRFile file(ProgramReaderNeeds());
        file.SetReaderMode(0);
        ASSERT_EQ(file.Open(orvane::test::MediaPath(GetParam().file).c_str()), L"");
        ASSERT_NE(file.GetBookmarks(), nullptr);
        ASSERT_EQ(file.GetBookmarks()->Count(), 5);
        auto expectShown = [&](double at, const std::string& what) {
            pictures.ExpectShown(windows[0], windows[1], at, what, Pump);
        };
        ASSERT_EQ(file.Seek(0), L"");
        ASSERT_EQ(file.Reader()->Play(nullptr, TRUE, TRUE, 1.0, 0), L"");
        WaitPosition(callback(), 0.5, Pump);
        ASSERT_EQ(file.Reader()->Pause(), L"");
        for (const bool stopped : {false, true}) {
            const std::string state = stopped ? "stopped, " : "paused, ";
            if (stopped) {
                double at = 0;
                file.Reader()->Stop(&at);
            }
            // Jumps and the slider, then the bookmarks "Agenda" (5.2 s) and "Figures"
            // (20.2 s), from after and before the screen's next key frame.
            for (const double from : {20.2, 13.37, 30.0}) {
                ASSERT_EQ(file.Seek(from), L"");
                expectShown(from, state + "jump");
                const BM_Item& agenda = file.GetBookmarks()->Item(1);
                ASSERT_EQ(file.Seek(agenda.time), L"");
                expectShown(agenda.time, state + "bookmark after " + std::to_string(from));
            }
            ASSERT_EQ(file.Seek(file.GetBookmarks()->Item(3).time), L"");
            expectShown(20.2, state + "bookmark");
            // Frame steps across a change of the screen's picture and back.
            double x = 5.2;
            ASSERT_EQ(file.Seek(x), L"");
            for (const BOOL backward : {FALSE, TRUE}) {
                for (int step = 0; step < 6; ++step) {
                    double next = -1;
                    ASSERT_EQ(file.StepFrame(backward, &next, x), L"");
                    ASSERT_NE(next, x);
                    ASSERT_EQ(file.Seek(next), L"");
                    expectShown(next, state + (backward ? "step back" : "step forward"));
                    x = next;
                }
            }
            // The start and the end.
            ASSERT_EQ(file.Seek(0), L"");
            expectShown(0.046, state + "start");
            ASSERT_EQ(file.Seek(39.9), L"");
            expectShown(39.9, state + "near the end");
            ASSERT_EQ(file.Seek(file.GetDuration()), L"");
            expectShown(file.GetDuration(), state + "end");
        }
        // Paused and stopped while playing: the picture of the position the reader reports.
        ASSERT_EQ(file.Seek(4.6), L"");
        ASSERT_EQ(file.Reader()->Play(nullptr, TRUE, TRUE, 1.0, 0), L"");
        // Paused inside a screen picture's span (5.046 s to 5.546 s), clear of its changes.
        WaitPosition(callback(), 5.2, Pump);
        ASSERT_EQ(file.Reader()->Pause(), L"");
        const double paused = WaitPositionStill(callback(), Pump);
        ASSERT_GE(paused, 0);
        expectShown(paused, "paused while playing");
        ASSERT_EQ(file.Reader()->Resume(), L"");
        WaitPosition(callback(), paused + 0.3, Pump);
        double stopped = 0;
        file.Reader()->Stop(&stopped);
        expectShown(stopped, "stopped while playing");
    }
    VideoEngine()->SetVideoWindows(nullptr, nullptr);
    DestroyWindow(windows[0]);
    DestroyWindow(windows[1]);
}

INSTANTIATE_TEST_SUITE_P(Codecs, RealEngineLecture, testing::ValuesIn(kLectureCases),
                         [](const testing::TestParamInfo<LectureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
