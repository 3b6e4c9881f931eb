// Runs of the program on copies of the 40-s lecture damaged at build time in one place each:
// its marker list (a count of all ones or above the entries there, a name length or an entry
// length past the object, markers at 2^63 - 1, 2^64 - 1 and a year), its declared duration
// (2^63 - 1), the number of its screen stream (no packet carries it) and its camera's picture
// size (2^31 - 1 square, or none). What the user sees: the lecture plays with the bookmarks that
// can be read and a counter of its 40 s; one sentence in words says what was damaged; a video
// that cannot be decoded is one box that tells a damaged format from a missing codec.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/shell/ShellWindows.h"
#include "tests/support/TestEnv.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using shelltest::WaitFor;

constexpr DWORD kStartMs = 30000;
constexpr int kBookmarkListId = 1002;
constexpr int kVideoLineId = 1010;
const wchar_t* const kLectureMarkers[] = {L"Welcome", L"Agenda", L"Live demo", L"Figures",
                                          L"Questions"};

// The bookmark pane's rows, their names (the third column), read through memory in the
// player's process.
std::vector<std::wstring> BookmarkRows(HWND main)
{
    std::vector<std::wstring> rows;
    HWND list = Descendant(main, kBookmarkListId);
    if (list == nullptr) {
        return rows;
    }
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        RemoteMemory remote(list, sizeof(LVITEMW) + 512);
        LVITEMW item{};
        item.iSubItem = 2;
        item.cchTextMax = 256;
        item.pszText = reinterpret_cast<LPWSTR>(remote.At(sizeof(LVITEMW)));
        remote.Write(&item, sizeof item);
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(remote.At(0)));
        wchar_t text[256] = {};
        remote.Read(text, sizeof text - sizeof(wchar_t), sizeof(LVITEMW));
        rows.emplace_back(text);
    }
    return rows;
}

std::vector<std::wstring> Lines(const std::wstring& trace, const wchar_t* start)
{
    std::vector<std::wstring> lines;
    for (size_t at = trace.find(start); at != std::wstring::npos; at = trace.find(start, at + 1)) {
        lines.push_back(trace.substr(at, trace.find(L'\n', at) - at));
    }
    return lines;
}

struct MediaCase {
    const char* name;
    const wchar_t* file;
    const wchar_t* told;  // how the one message begins (after "Mess: "); none when null
    bool plays;
    int bookmarks;  // the lecture's first markers listed
};

class DamagedMedia : public testing::TestWithParam<MediaCase> {};

TEST_P(DamagedMedia, WhatIsWholePlaysAndOneSentenceSaysWhatIsDamaged)
{
    if (!FileExistsAt(BinDir() + L"\\QVPVideo.dll")) {
        GTEST_SKIP() << "engine library not built";
    }
    const MediaCase& c = GetParam();
    const std::wstring file = orvane::test::MediaPath(c.file);
    ASSERT_TRUE(FileExistsAt(file));
    const PlayerRun run = PrepareRun(c.file, Engine::Real);
    CHandle process = StartPlayer(run, L"\"" + file + L"\" /P");
    ASSERT_NE(process, nullptr);
    const HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    if (main == nullptr) {
        WaitPlayer(process, 0);
        FAIL() << "no main window";
    }
    if (c.plays) {
        EXPECT_TRUE(WaitTrace(run, L"Play from 0.000", kStartMs));
        if (c.told != nullptr) {
            EXPECT_TRUE(WaitTrace(run, (std::wstring(L"Mess: ") + c.told).c_str(), kStartMs));
        }
        // It plays on, and the counter gives the lecture's length.
        EXPECT_TRUE(WaitFor([&] { return ReadCounter(main).position >= 2.0; }, kStartMs))
            << "the position stands";
        const Counter counter = ReadCounter(main);
        EXPECT_NEAR(counter.length, 40.0, 0.3) << "counter length";
        std::vector<std::wstring> rows;
        WaitFor([&] { return (rows = BookmarkRows(main)).size() == size_t(c.bookmarks); }, 5000);
        ASSERT_EQ(rows.size(), size_t(c.bookmarks));
        for (int i = 0; i < c.bookmarks; ++i) {
            EXPECT_EQ(rows[i], kLectureMarkers[i]);
        }
    } else {
        EXPECT_TRUE(WaitTrace(run, L"Mess: ", kStartMs));
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);

    const std::wstring trace = ReadTrace(run);
    const std::vector<std::wstring> told = Lines(trace, L"Mess: ");
    ASSERT_EQ(told.size(), c.told != nullptr ? 1u : 0u) << trace;
    if (c.told != nullptr) {
        EXPECT_EQ(told[0].rfind(std::wstring(L"Mess: ") + c.told, 0), 0u) << told[0];
        // In words: no code, no function, no source line.
        EXPECT_EQ(told[0].find(L"0x"), std::wstring::npos) << told[0];
        EXPECT_EQ(told[0].find(L".cpp"), std::wstring::npos) << told[0];
    }
    EXPECT_EQ(trace.find(L"Play from") != std::wstring::npos, c.plays) << trace;
}

// A file refused because of a video no decoder takes: the one message names the file's
// damage or its missing codec, never both, and the player is left with nothing open. A video
// whose format is damaged beside a whole one and the sound costs only itself.
const wchar_t kDamagedFormat[] =
    L"Cannot open the file because the format of its screen video is damaged";
const wchar_t kCameraDamaged[] = L"The camera video of \"";

INSTANTIATE_TEST_SUITE_P(
    Lecture, DamagedMedia,
    testing::Values(
        MediaCase{"MarkersCountMax", L"damaged-markers-count-max.wmv",
                  L"The bookmark list of \"", true, 5},
        MediaCase{"MarkersCountAbove", L"damaged-markers-count-above.wmv",
                  L"The bookmark list of \"", true, 5},
        MediaCase{"MarkersNameLength", L"damaged-markers-name-length.wmv",
                  L"The bookmark list of \"", true, 0},
        MediaCase{"MarkersEntryLength", L"damaged-markers-entry-length.wmv",
                  L"The bookmark list of \"", true, 2},
        MediaCase{"MarkersTimes", L"damaged-markers-times.wmv", L"The bookmark list of \"", true,
                  2},
        MediaCase{"DurationMax", L"damaged-duration-max.wmv", nullptr, true, 5},
        MediaCase{"ScreenRenumbered", L"damaged-screen-renumbered.wmv",
                  L"The screen video of \"", true, 5},
        MediaCase{"PictureSizeMax", L"damaged-picture-size-max.wmv", kCameraDamaged, true, 5},
        MediaCase{"PictureSizeZero", L"damaged-picture-size-zero.wmv", kCameraDamaged, true, 5},
        MediaCase{"PictureSizeAlone", L"damaged-picture-size-alone.wmv", kDamagedFormat, false,
                  0},
        MediaCase{"UnknownCodec", L"unknown-codec.wmv",
                  L"Cannot open the file because no codec for the QZ99 video format", false,
                  0}),
    [](const testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

// The screen no packet carries has no format in the line that names the videos: only the
// camera has, which is what shows.
TEST(DamagedMediaLine, AScreenWithoutPicturesIsNotNamed)
{
    if (!FileExistsAt(BinDir() + L"\\QVPVideo.dll")) {
        GTEST_SKIP() << "engine library not built";
    }
    const std::wstring file = orvane::test::MediaPath(L"damaged-screen-renumbered.wmv");
    const PlayerRun run = PrepareRun(L"screen-renumbered-line", Engine::Real);
    CHandle process = StartPlayer(run, L"\"" + file + L"\"");
    ASSERT_NE(process, nullptr);
    const HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitTrace(run, L"File chars: ", kStartMs));
    std::wstring line;
    WaitFor([&] { return (line = TextOf(Descendant(main, kVideoLineId))).find(L"Camera: 320x240") == 0; },
            10000);
    EXPECT_EQ(line.find(L"Camera: 320x240"), 0u) << line;
    EXPECT_NE(line.find(L"; Screen: -"), std::wstring::npos) << line;
    EXPECT_EQ(line.find(L"640x480"), std::wstring::npos) << line;
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
}

}  // namespace
