// Runs of the program on presentations damaged in their header or their data (made from the
// sample at build time): a duration of 218 years or of ten days (the data's 20 s taken instead),
// a header that declares 10 s more than its data holds, a late audio object whose size claims
// 7 MB, 4 KB of random bytes over three packets. The window answers throughout; what the file
// holds plays to its end; a data end before a declared one that is not absurd is told once, as
// for a cut file, and a damaged packet is passed over in the trace, not told as an end. One byte of the sound's format damaged: both
// videos play to the end without sound, and the user is told so once, in words; its extra
// data's size past the bytes there: cut to them, it plays with its sound.
#include "tests/player/AnswerWatch.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/DamagedCopies.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

using namespace playertest;

constexpr DWORD kStartMs = 30000;
// A freeze, not a slow answer: the figures themselves come from the campaign (make torture).
constexpr DWORD kAnswerLimitMs = 5000;
constexpr double kDataSeconds = 20.0;  // what the sample's data holds
constexpr wchar_t kEndsEarly[] = L"Mess: The file ends early or its data is damaged.";
constexpr wchar_t kDataLost[] = L"data lost before ";

size_t Count(const std::wstring& trace, const wchar_t* text)
{
    size_t n = 0;
    for (size_t at = trace.find(text); at != std::wstring::npos; at = trace.find(text, at + 1)) {
        ++n;
    }
    return n;
}

struct DamagedCase {
    const char* name;
    const wchar_t* file;
    bool endsEarly;  // the data ends before the header's duration: told once at its end
    bool dataLost;   // samples were passed over, and the trace says so
    const wchar_t* told = nullptr;  // how the one message that says why begins
};

class DamagedPlay : public testing::TestWithParam<DamagedCase> {};

// Each file is a play of the sample's 20 s of data: a case apiece, so that the suite can run
// them side by side.
TEST_P(DamagedPlay, TheWindowAnswersAndWhatTheFileHoldsPlays)
{
    ASSERT_TRUE(EngineLibraryThere());
    const DamagedCase& c = GetParam();
    const PlayerRun run = PrepareRun(c.file, Engine::Real);
    const std::wstring file = orvane::test::MediaPath(c.file);
    ASSERT_TRUE(FileExistsAt(file));
    CHandle process = StartPlayer(run, L"\"" + file + L"\" /P");
    ASSERT_NE(process, nullptr);
    HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    if (main == nullptr) {
        WaitPlayer(process, 0);
        FAIL() << "no main window";
    }
    AnswerWatch watch(main, kAnswerLimitMs);
    const DWORD playMs = kStartMs + static_cast<DWORD>(kDataSeconds * 1000);
    const bool ended = WaitTrace(run, L"Stop at ", playMs);
    EXPECT_TRUE(ended);
    if (ended && c.endsEarly) {
        EXPECT_TRUE(WaitTrace(run, kEndsEarly, kStartMs));
    }
    watch.Stop();
    const DWORD from = watch.LongestBegin();
    EXPECT_FALSE(watch.Unanswered())
        << "longest wait " << watch.Longest() << " ms from tick " << from / 3600000 << ':'
        << from / 60000 % 60 << ':' << from / 1000 % 60 << '.' << from % 1000;
    EXPECT_LT(watch.Longest(), kAnswerLimitMs);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);

    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {L"Play from 0.000", L"Stop at "});
    // The play ends where the data ends, not at the end the header declares.
    const double end = NumberAfter(trace, L"Stop at ");
    EXPECT_GE(end, kDataSeconds - 0.5) << trace;
    EXPECT_LE(end, kDataSeconds + 0.5) << trace;
    const double played =
        (LineTick(trace, L"Stop at ") - LineTick(trace, L"Play from 0.000")) / 1000.0;
    EXPECT_GE(played, end * 0.8) << trace;
    EXPECT_EQ(Count(trace, L"Mess: "), c.endsEarly || c.told != nullptr ? 1u : 0u) << trace;
    if (c.told != nullptr) {
        // In words: no code, no function, no source line.
        ExpectInOrder(trace, {L"Play from 0.000", c.told, L"Stop at "});
        const size_t told = trace.find(c.told);
        const std::wstring line = trace.substr(told, trace.find(L'\n', told) - told);
        EXPECT_NE(line.find(std::wstring(c.file) + L"\" cannot be played"), std::wstring::npos)
            << line;
        EXPECT_NE(line.find(L"plays without sound"), std::wstring::npos) << line;
        EXPECT_EQ(line.find(L"0x"), std::wstring::npos) << line;
    }
    if (c.endsEarly) {
        ExpectInOrder(trace, {L"Stop at ", kEndsEarly, L"System error code: 0xC00D002F"});
    }
    EXPECT_EQ(trace.find(kDataLost) != std::wstring::npos, c.dataLost) << trace;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPlay,
    testing::Values(DamagedCase{"DurationYears", L"damaged-duration-years.wmv", false, false},
                    DamagedCase{"DurationDays", L"damaged-duration-days.wmv", false, false},
                    DamagedCase{"DurationLonger", L"damaged-duration-longer.wmv", true, false},
                    DamagedCase{"ObjectSize", L"damaged-object-size.wmv", false, true},
                    DamagedCase{"Packets", L"damaged-packets.wmv", false, true},
                    DamagedCase{"SoundChannels0", L"damaged-sound-channels-0.wmv", false, false,
                                L"Mess: The sound track of \""},
                    // The size of the sound's extra data past the bytes the format holds: cut
                    // to them, the sound plays with the videos.
                    DamagedCase{"SoundExtraSize11", L"damaged-sound-extra-size-11.wmv", false,
                                false},
                    DamagedCase{"SoundExtraSize255", L"damaged-sound-extra-size-255.wmv", false,
                                false}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
