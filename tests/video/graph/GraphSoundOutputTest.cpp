// The sound output's rules of telling: what the play goes without is told once per open, in the
// order it came: the device's sentences to be said in no box, the rest as one notice for a box;
// a new open tells it again.
#include "video/graph/GraphSoundOutput.h"

#include "WinNT_SP/Include_VS2005/Volume.h"
#include "tests/video/TestInstance.h"
#include "video/report/EngineText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::wstring kNoDevice = EngineString(227);
const std::wstring kLost = EngineString(228);
const std::wstring kOffRealTime = EngineString(229);
const std::wstring kRefusal = L"The sound track of \"x.wmv\" cannot be played.";

}  // namespace

TEST(GraphSoundOutput, TheEngineHasEachSentence)
{
    EXPECT_FALSE(kNoDevice.empty());
    EXPECT_FALSE(kLost.empty());
    EXPECT_FALSE(kOffRealTime.empty());
}

// What waits to be told since the last asking, taken as the position timer takes it: the
// sentences about the device, each said, then the notice for a box.
namespace {

std::vector<std::wstring> Told(GraphSoundOutput& out)
{
    std::vector<std::wstring> told;
    for (const std::wstring& sentence : out.TakeSaid()) {
        told.push_back(L"said: " + sentence);
    }
    if (const std::wstring notice = out.TakeNotice(); !notice.empty()) {
        told.push_back(L"box: " + notice);
    }
    return told;
}

}  // namespace

// Each case does what two plays of one open do, then what two plays of the next open do: what
// is told after each play is what that play newly went without, nothing told twice; the
// device's sentences are said, in no box.
TEST(GraphSoundOutput, TellsEachThingOncePerOpen)
{
    using Step = std::function<void(GraphSoundOutput&)>;
    const Step noDevice = [](GraphSoundOutput& out) {
        out.DropDevice(L"no device in this test");
        out.TellNoDevice();
    };
    const Step offRealTime = [](GraphSoundOutput& out) { out.OffRealTime(); };
    const Step refusal = [](GraphSoundOutput& out) { out.TellRefusal(kRefusal); };
    const Step dropped = [](GraphSoundOutput& out) { out.AddNotice(L"dropped"); };
    const struct {
        const char* name;
        std::vector<Step> play;
        std::vector<std::wstring> first;  // what the first play of an open tells
    } cases[] = {
        {"nothing", {}, {}},
        {"no device", {noDevice}, {L"said: " + kNoDevice}},
        {"off real time", {offRealTime}, {L"said: " + kOffRealTime}},
        // A device that cannot be opened is not said to run off real time.
        {"no device, then off real time", {noDevice, offRealTime}, {L"said: " + kNoDevice}},
        {"off real time, then no device", {offRealTime, noDevice},
         {L"said: " + kOffRealTime, L"said: " + kNoDevice}},
        // A track is told refused only once it was found so (by a chain that was built).
        {"refusal not found", {refusal}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphSoundOutput out;
        for (int open = 0; open < 2; ++open) {
            SCOPED_TRACE(open);
            out.Reset();
            for (int play = 0; play < 2; ++play) {
                for (const Step& step : c.play) {
                    step(out);
                }
                EXPECT_EQ(Told(out), play == 0 ? c.first : std::vector<std::wstring>{})
                    << "play " << play;
            }
        }
    }
    // What is not about the device stays a notice for a box, beside what is said.
    GraphSoundOutput out;
    offRealTime(out);
    dropped(out);
    EXPECT_EQ(Told(out), (std::vector<std::wstring>{L"said: " + kOffRealTime, L"box: dropped"}));
}

TEST(GraphSoundOutput, ADeviceLostWithoutAChainIsNotTold)
{
    GraphSoundOutput out;
    EXPECT_FALSE(out.LoseDevice());
    EXPECT_FALSE(out.NoDevice());
    EXPECT_EQ(Told(out), std::vector<std::wstring>{});
}

// The sentence is the first reason's: a device that could not be opened stays that, whatever
// is said of it later in the open; a new open drops what waited untold.
TEST(GraphSoundOutput, TheFirstReasonForNoDeviceIsTheOneTold)
{
    GraphSoundOutput out;
    out.DropDevice(L"could not be opened");
    out.DropDevice(L"lost", 228);
    out.TellNoDevice();
    EXPECT_EQ(Told(out), std::vector<std::wstring>{L"said: " + kNoDevice});
    out.Reset();
    out.DropDevice(L"lost", 228);
    out.TellNoDevice();
    EXPECT_EQ(Told(out), std::vector<std::wstring>{L"said: " + kLost});
    out.OffRealTime();
    out.Reset();
    EXPECT_EQ(Told(out), std::vector<std::wstring>{});
}

TEST(GraphSoundOutput, KeepsTheVolumeInTheRendererRangeUntilTheNextOpen)
{
    GraphSoundOutput out;
    const struct {
        long given;
        long kept;
    } cases[] = {{0, 0}, {1, 0}, {-2500, -2500}, {kSilentDirectShowVolume, kSilentDirectShowVolume},
                 {kSilentDirectShowVolume - 1, kSilentDirectShowVolume}, {-2147483647L, kSilentDirectShowVolume}};
    for (const auto& c : cases) {
        out.ApplyVolume(c.given, TRUE);
        EXPECT_EQ(out.Volume(), c.kept) << c.given;
        EXPECT_TRUE(out.Mute());
    }
    out.Reset();
    EXPECT_EQ(out.Volume(), 0);
    EXPECT_FALSE(out.Mute());
}

// The notice goes to the player as one box; nothing waiting shows none. The device's sentences
// go to it one by one, marked to be said in no box.
TEST(GraphSoundOutput, ShowsTheNoticeInOneBoxAndSaysTheSentences)
{
    ScopedCallback callback;
    GraphSoundOutput::Show(L"");
    EXPECT_TRUE(callback.instance.boxes.empty());
    GraphSoundOutput out;
    out.AddNotice(L"one");
    out.AddNotice(L"two");
    GraphSoundOutput::Show(out.TakeNotice());
    ASSERT_EQ(callback.instance.boxes.size(), 1u);
    EXPECT_EQ(callback.instance.boxes[0], L"one\r\n\r\ntwo");
    EXPECT_EQ(out.TakeNotice(), L"");
    EXPECT_TRUE(callback.instance.said.empty()) << "a notice was said";
    GraphSoundOutput::Say({});
    GraphSoundOutput::Say({kOffRealTime, kLost});
    EXPECT_EQ(callback.instance.said, (std::vector<std::wstring>{kOffRealTime, kLost}));
    EXPECT_EQ(callback.instance.boxes.size(), 3u);
}
