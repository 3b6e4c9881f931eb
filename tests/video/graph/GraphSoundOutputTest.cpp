// The sound output's rules of telling: what the play goes without is told once per open, in the
// order it came, as one notice its owner reads; a new open tells it again.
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

std::wstring Joined(const std::vector<std::wstring>& texts)
{
    std::wstring joined;
    for (const std::wstring& text : texts) {
        joined += (joined.empty() ? L"" : L"\r\n\r\n") + text;
    }
    return joined;
}

}  // namespace

TEST(GraphSoundOutput, TheEngineHasEachSentence)
{
    EXPECT_FALSE(kNoDevice.empty());
    EXPECT_FALSE(kLost.empty());
    EXPECT_FALSE(kOffRealTime.empty());
}

// Each case does what two plays of one open do, then what two plays of the next open do: the
// notice read after each play holds what that play newly went without, nothing told twice.
TEST(GraphSoundOutput, TellsEachThingOncePerOpen)
{
    using Step = std::function<void(GraphSoundOutput&)>;
    const Step noDevice = [](GraphSoundOutput& out) {
        out.DropDevice(L"no device in this test");
        out.TellNoDevice();
    };
    const Step offRealTime = [](GraphSoundOutput& out) { out.OffRealTime(); };
    const Step refusal = [](GraphSoundOutput& out) { out.TellRefusal(kRefusal); };
    const struct {
        const char* name;
        std::vector<Step> play;
        std::wstring first;  // what the first play of an open tells
    } cases[] = {
        {"nothing", {}, L""},
        {"no device", {noDevice}, kNoDevice},
        {"off real time", {offRealTime}, kOffRealTime},
        // A device that cannot be opened is not said to run off real time.
        {"no device, then off real time", {noDevice, offRealTime}, kNoDevice},
        {"off real time, then no device", {offRealTime, noDevice},
         Joined({kOffRealTime, kNoDevice})},
        // A track is told refused only once it was found so (by a chain that was built).
        {"refusal not found", {refusal}, L""},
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
                EXPECT_EQ(out.TakeNotice(), play == 0 ? c.first : L"") << "play " << play;
            }
        }
    }
}

TEST(GraphSoundOutput, ADeviceLostWithoutAChainIsNotTold)
{
    GraphSoundOutput out;
    EXPECT_FALSE(out.LoseDevice());
    EXPECT_FALSE(out.NoDevice());
    EXPECT_EQ(out.TakeNotice(), L"");
}

// The sentence is the first reason's: a device that could not be opened stays that, whatever
// is said of it later in the open.
TEST(GraphSoundOutput, TheFirstReasonForNoDeviceIsTheOneTold)
{
    GraphSoundOutput out;
    out.DropDevice(L"could not be opened");
    out.DropDevice(L"lost", 228);
    out.TellNoDevice();
    EXPECT_EQ(out.TakeNotice(), kNoDevice);
    out.Reset();
    out.DropDevice(L"lost", 228);
    out.TellNoDevice();
    EXPECT_EQ(out.TakeNotice(), kLost);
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

// The notice goes to the player as one box; nothing waiting shows none.
TEST(GraphSoundOutput, ShowsTheNoticeInOneBox)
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
}
