// Runs of the program on copies of the 40-s lecture damaged at build time in one place each:
// its marker list (a count of all ones or above the entries there, a name length or an entry
// length past the object, markers at 2^63 - 1, 2^64 - 1 and a year, the list's own size), its
// header extension's size, its declared duration (2^63 - 1, 5 s, 0), one stream's properties
// (a number no packet carries, a picture size no picture has, WMV2 pictures labelled WMV3, a
// length past its object, a format size of 0 or 65535, the number 0 or another stream's, a
// size one byte off), its describing objects (description, extended description, metadata,
// codec list, the extension's size of what it holds, the screen's extended properties, a bit
// rate list), an object of its own before the data, and its packets (none can be read). What
// the user sees: what is whole plays, with the bookmarks that can be read and a counter and
// slider of its 40 s; one sentence in words says what was damaged; what cannot play at all is
// refused in one sentence. A folder named like a presentation is said to be one. And copies of
// the small lecture and of a sound alone whose data object the test damages.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/DamagedCopies.h"
#include "tests/player/app/MainWindowReads.h"
#include "tests/player/shell/ShellWindows.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using shelltest::WaitFor;

constexpr DWORD kStartMs = 30000;
constexpr double kLectureSeconds = 40.0;
constexpr int kSliderId = 2364;
constexpr int kBookmarkListId = 1002;
constexpr int kSoundLineId = 1009;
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

// The position slider spans the length: where it stands is the position at its steps over
// that many seconds. It is read before the counter, which a refresh sets with it or later, so
// it never stands past the counter's position; a span longer than the data's holds it near
// the start, a shorter one puts it ahead.
void ExpectSliderSpans(HWND main, double seconds)
{
    const HWND slider = Descendant(main, kSliderId);
    ASSERT_NE(slider, nullptr);
    const double steps = static_cast<double>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0));
    ASSERT_GT(steps, 0);
    double stands = -1;
    double position = -1;
    const bool spans = WaitFor(
        [&] {
            stands = static_cast<double>(SendMessageW(slider, TBM_GETPOS, 0, 0)) * seconds / steps;
            position = ReadCounter(main).position;
            return stands >= seconds / 20 && stands <= position + seconds / steps;
        },
        10000);
    EXPECT_TRUE(spans) << "the slider stands for " << stands << " s of " << seconds
                       << " s when the counter is at " << position << " s";
}

// The program started on the file, told to play it: its main window, or null when none shows
// (the process then ended).
HWND StartPlaying(const PlayerRun& run, const std::wstring& file, CHandle& process)
{
    process = StartPlayer(run, L"\"" + file + L"\" /P");
    if (process == nullptr) {
        return nullptr;
    }
    const HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    if (main == nullptr) {
        WaitPlayer(process, 0);
    }
    return main;
}

struct MediaCase {
    const char* name;
    const wchar_t* file;
    const wchar_t* told;  // how the one message begins (after "Mess: "); none when null
    bool plays;
    int bookmarks;  // the lecture's first markers listed
    const wchar_t* says = nullptr;  // words the message holds further on
    bool folder = false;  // file names a folder the run makes
    // The status line of the videos that play (and then the sound plays too); not looked at
    // when null.
    const wchar_t* videos = nullptr;
};

constexpr wchar_t kBothVideos[] = L"Camera: 320x240, 15 fps; Screen: 640x480, 2 fps";

// A lecture whose every stream plays, with every bookmark and no word.
MediaCase Whole(const char* name, const wchar_t* file)
{
    return MediaCase{name, file, nullptr, true, 5, nullptr, false, kBothVideos};
}

class DamagedMedia : public testing::TestWithParam<MediaCase> {};

TEST_P(DamagedMedia, WhatIsWholePlaysAndOneSentenceSaysWhatIsDamaged)
{
    ASSERT_TRUE(EngineLibraryThere());
    const MediaCase& c = GetParam();
    const PlayerRun run = PrepareRun(c.file, Engine::Real);
    std::wstring file = orvane::test::MediaPath(c.file);
    if (c.folder) {
        file = run.dir + L"\\" + c.file;
        ASSERT_TRUE(CreateDirectoryW(file.c_str(), nullptr) ||
                    GetLastError() == ERROR_ALREADY_EXISTS);
    } else {
        ASSERT_TRUE(FileExistsAt(file));
    }
    CHandle process;
    const HWND main = StartPlaying(run, file, process);
    ASSERT_NE(main, nullptr) << "no main window";
    if (c.plays) {
        EXPECT_TRUE(WaitTrace(run, L"Play from 0.000", kStartMs));
        if (c.told != nullptr) {
            EXPECT_TRUE(WaitTrace(run, (std::wstring(L"Mess: ") + c.told).c_str(), kStartMs));
        }
        // It plays on, and the counter gives the lecture's length.
        EXPECT_TRUE(WaitFor([&] { return ReadCounter(main).position >= 2.0; }, kStartMs))
            << "the position stands";
        const Counter counter = ReadCounter(main);
        EXPECT_NEAR(counter.length, kLectureSeconds, 0.3) << "counter length";
        ExpectSliderSpans(main, kLectureSeconds);
        std::vector<std::wstring> rows;
        WaitFor([&] { return (rows = BookmarkRows(main)).size() == size_t(c.bookmarks); }, 5000);
        ASSERT_EQ(rows.size(), size_t(c.bookmarks));
        for (int i = 0; i < c.bookmarks; ++i) {
            EXPECT_EQ(rows[i], kLectureMarkers[i]);
        }
        if (c.videos != nullptr) {
            std::wstring line;
            WaitFor([&] { return (line = TextOf(Descendant(main, kVideoLineId))) == c.videos; },
                    5000);
            EXPECT_EQ(line, c.videos);
            const std::wstring sound = TextOf(Descendant(main, kSoundLineId));
            EXPECT_EQ(sound.rfind(L"Audio: ", 0), 0u) << sound;
            EXPECT_NE(sound, L"Audio: -");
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
        if (c.says != nullptr) {
            EXPECT_NE(told[0].find(c.says), std::wstring::npos) << told[0];
        }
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
const wchar_t kScreenLeftOut[] = L"The screen video of \"";
const wchar_t kSoundLeftOut[] = L"The sound track of \"";
const wchar_t kDataDamaged[] = L"The presentation \"";
const wchar_t kCannotPlay[] = L"\" cannot be played because its data is damaged.";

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
                  0},
        // No packet can be read: one sentence, nothing plays.
        MediaCase{"DataZero", L"damaged-data-zero.wmv", kDataDamaged, false, 0, kCannotPlay},
        MediaCase{"DataAllOnes", L"damaged-data-ff.wmv", kDataDamaged, false, 0, kCannotPlay},
        MediaCase{"DataStreams", L"damaged-data-streams.wmv", kDataDamaged, false, 0,
                  kCannotPlay},
        Whole("DataSize60", L"damaged-data-size-60.wmv"),
        Whole("DataIdentifier", L"damaged-data-identifier.wmv"),
        Whole("DataSizeLowered", L"damaged-data-size-lowered.wmv"),
        Whole("DataSizeShort", L"damaged-data-size-short.wmv"),
        MediaCase{"DataPacketSize", L"damaged-data-packet-size.wmv", kDataDamaged, false, 0,
                  kCannotPlay},
        // A duration the samples outrun: the data's length and every bookmark, no word.
        MediaCase{"DurationShort", L"damaged-duration-short.wmv", nullptr, true, 5},
        MediaCase{"DurationZero", L"damaged-duration-zero.wmv", nullptr, true, 5},
        // One stream that cannot be read: the rest plays, one sentence names it.
        MediaCase{"SoundRenumbered", L"damaged-sound-renumbered.wmv", kSoundLeftOut, true, 5,
                  L"the file holds none of its sound"},
        MediaCase{"SoundErrorLength", L"damaged-sound-error-length.wmv", kSoundLeftOut, true, 5,
                  L"its format is damaged"},
        MediaCase{"ScreenLabelledWmv3", L"damaged-screen-labelled-wmv3.wmv", kScreenLeftOut,
                  true, 5, L"no decoder takes them"},
        MediaCase{"ScreenFormatSize0", L"damaged-screen-format-size-0.wmv", kScreenLeftOut, true,
                  5, L"its format is damaged"},
        MediaCase{"ScreenFormatSizeMax", L"damaged-screen-format-size-max.wmv", kScreenLeftOut,
                  true, 5, L"its format is damaged"},
        MediaCase{"ScreenBitmapSize", L"damaged-screen-bitmap-size.wmv", kScreenLeftOut, true, 5,
                  L"its format is damaged"},
        MediaCase{"ScreenNumber0", L"damaged-screen-number-0.wmv", kScreenLeftOut, true, 5,
                  L"its format is damaged"},
        MediaCase{"ScreenNumberTwice", L"damaged-screen-number-twice.wmv", kScreenLeftOut, true,
                  5, L"its format is damaged"},
        MediaCase{"CameraTypeLength", L"damaged-camera-type-length.wmv", kCameraDamaged, true, 5,
                  L"its format is damaged"},
        // A size the header's own size still bounds: everything plays, every bookmark, no word.
        MediaCase{"MarkerSize30", L"damaged-marker-size-30.wmv", nullptr, true, 5},
        MediaCase{"MarkerSizeHuge", L"damaged-marker-size-huge.wmv", nullptr, true, 5},
        MediaCase{"ExtensionSize0", L"damaged-extension-size-0.wmv", nullptr, true, 5},
        MediaCase{"ExtensionSizeHuge", L"damaged-extension-size-huge.wmv", nullptr, true, 5},
        // Damage in what describes the lecture, or in a stream object's size: every stream
        // plays, every bookmark, no word.
        Whole("DescTitleLength", L"damaged-desc-title-length.wmv"),
        Whole("DescNameLength", L"damaged-desc-name-length.wmv"),
        Whole("DescMetadataLength", L"damaged-desc-metadata-length.wmv"),
        Whole("DescCodecName", L"damaged-desc-codec-name.wmv"),
        Whole("DescExtensionDataSize", L"damaged-desc-extension-data-size.wmv"),
        Whole("ObjBeforeData", L"damaged-obj-before-data.wmv"),
        Whole("ObjCameraFrameTime", L"damaged-obj-camera-frame-time.wmv"),
        Whole("ObjDetailsNameCount", L"damaged-obj-details-name-count.wmv"),
        Whole("ObjDetailsTwice", L"damaged-obj-details-twice.wmv"),
        Whole("ObjBitrateCount", L"damaged-obj-bitrate-count.wmv"),
        Whole("ObjCameraSize", L"damaged-obj-camera-size.wmv"),
        // The camera given the screen's number: the camera cannot be read, the screen plays.
        MediaCase{"ObjCameraNumbered3", L"damaged-obj-camera-numbered-3.wmv", kCameraDamaged,
                  true, 5, L"its format is damaged", false, L"Camera: -; Screen: 640x480, 2 fps"},
        // A folder is there: it is no presentation, in plain words.
        MediaCase{"Folder", L"lecture.wmv", L"\"", false, 0,
                  L"\\lecture.wmv\" is a folder, not a presentation", true}),
    [](const testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

// Small presentations whose data object the test damages, every packet whole: one byte of
// its identifier, its size lowered below every packet or short of the last one. Each plays to
// the data's end with every stream, the counter and the slider spanning the data's length, and
// nothing is said. Where packets are really gone (the copy cut in its data as well), what is
// there plays and the user is told the file ends early.
constexpr double kSmallSeconds = 3.0;
constexpr wchar_t kEndsEarly[] = L"Mess: The file ends early or its data is damaged.";

enum class DataDamage { None, Identifier, SizeLowered, SizeShort, SizeLoweredAndCut };

struct DataCase {
    const char* name;
    const wchar_t* file;
    DataDamage damage;
    const wchar_t* videos;  // the status line of the videos
};

class DamagedData : public testing::TestWithParam<DataCase> {};

TEST_P(DamagedData, EveryWholePacketPlaysAndOnlyWhatIsLostIsTold)
{
    ASSERT_TRUE(EngineLibraryThere());
    const DataCase& c = GetParam();
    std::vector<char> bytes = ReadAll(orvane::test::MediaPath(c.file));
    const AsfLayout layout = LayoutOf(bytes);
    ASSERT_LE(layout.dataEnd, bytes.size()) << "the data object ends in the file";
    ASSERT_GT(layout.packetCount, 8u);
    const uint64_t dataSize = layout.dataEnd - layout.headerSize;
    const uint64_t packetSize = (dataSize - 50) / layout.packetCount;
    const size_t sizeAt = static_cast<size_t>(layout.headerSize) + 16;
    uint64_t keep = bytes.size();
    switch (c.damage) {
    case DataDamage::None:
        break;
    case DataDamage::Identifier:
        bytes.at(static_cast<size_t>(layout.headerSize) + 5) ^= 0x5A;
        break;
    case DataDamage::SizeShort:
        PutU64(bytes, sizeAt, dataSize - 16);
        break;
    case DataDamage::SizeLowered:
    case DataDamage::SizeLoweredAndCut:
        // Its second byte 0: below the first packet's end in these files.
        PutU64(bytes, sizeAt, dataSize & ~uint64_t{0xFF00});
        ASSERT_LT(U64At(bytes, sizeAt), 50 + packetSize);
        if (c.damage == DataDamage::SizeLoweredAndCut) {
            keep = layout.packets + packetSize * (layout.packetCount / 2) + packetSize / 2;
        }
        break;
    }
    const bool cut = keep < bytes.size();
    const std::wstring name(c.name, c.name + strlen(c.name));
    const PlayerRun run = PrepareRun(name.c_str(), Engine::Real);
    const std::wstring file = run.dir + L"\\" + c.file;
    WriteStart(file, bytes, keep);

    CHandle process;
    const HWND main = StartPlaying(run, file, process);
    ASSERT_NE(main, nullptr) << "no main window";
    EXPECT_TRUE(WaitTrace(run, L"Play from 0.000", kStartMs));
    if (!cut) {
        EXPECT_TRUE(WaitFor([&] { return ReadCounter(main).position >= 1.0; }, kStartMs))
            << "the position stands";
        EXPECT_NEAR(ReadCounter(main).length, kSmallSeconds, 0.3) << "counter length";
        ExpectSliderSpans(main, kSmallSeconds);
    }
    std::wstring videos;
    WaitFor([&] { return (videos = TextOf(Descendant(main, kVideoLineId))) == c.videos; }, 5000);
    EXPECT_EQ(videos, c.videos);
    const std::wstring sound = TextOf(Descendant(main, kSoundLineId));
    EXPECT_EQ(sound.rfind(L"Audio: ", 0), 0u) << sound;
    EXPECT_NE(sound, L"Audio: -");
    EXPECT_TRUE(WaitTrace(run, L"Stop at ", kStartMs + static_cast<DWORD>(kSmallSeconds * 1000)));
    if (cut) {
        EXPECT_TRUE(WaitTrace(run, kEndsEarly, kStartMs));
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);

    const std::wstring trace = ReadTrace(run);
    ExpectInOrder(trace, {L"Play from 0.000", L"Stop at "});
    // It played up to the data's end (its middle, where cut), in time.
    const double end = NumberAfter(trace, L"Stop at ");
    if (cut) {
        EXPECT_GT(end, kSmallSeconds / 4) << trace;
        EXPECT_LT(end, kSmallSeconds * 3 / 4) << trace;
    } else {
        EXPECT_NEAR(end, kSmallSeconds, 0.2) << trace;
    }
    const double played =
        (LineTick(trace, L"Stop at ") - LineTick(trace, L"Play from 0.000")) / 1000.0;
    EXPECT_GE(played, end * 0.8) << trace;
    const std::vector<std::wstring> told = Lines(trace, L"Mess: ");
    ASSERT_EQ(told.size(), cut ? 1u : 0u) << trace;
    if (cut) {
        ExpectInOrder(trace, {L"Stop at ", kEndsEarly});
    }
}

constexpr wchar_t kSmallVideos[] = L"Camera: 32x24, 5 fps; Screen: 48x32, 2 fps";
constexpr wchar_t kNoVideo[] = L"Camera: -; Screen: -";

INSTANTIATE_TEST_SUITE_P(
    Small, DamagedData,
    testing::Values(
        DataCase{"LectureIntact", L"small-lecture.wmv", DataDamage::None, kSmallVideos},
        DataCase{"LectureIdentifier", L"small-lecture.wmv", DataDamage::Identifier, kSmallVideos},
        DataCase{"LectureSizeLowered", L"small-lecture.wmv", DataDamage::SizeLowered,
                 kSmallVideos},
        DataCase{"LectureSizeShort", L"small-lecture.wmv", DataDamage::SizeShort, kSmallVideos},
        DataCase{"LectureSizeLoweredAndCut", L"small-lecture.wmv",
                 DataDamage::SizeLoweredAndCut, kSmallVideos},
        DataCase{"SpeechIntact", L"small-sound-alone.wma", DataDamage::None, kNoVideo},
        DataCase{"SpeechIdentifier", L"small-sound-alone.wma", DataDamage::Identifier, kNoVideo},
        DataCase{"SpeechSizeLowered", L"small-sound-alone.wma", DataDamage::SizeLowered,
                 kNoVideo},
        DataCase{"SpeechSizeShort", L"small-sound-alone.wma", DataDamage::SizeShort, kNoVideo}),
    [](const testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

// A stream no packet carries has no format in the status lines: a sound shows no rate (the
// line reads as for a presentation without sound), a screen is not named, only the camera is.
struct LineCase {
    const char* name;
    const wchar_t* file;
    const wchar_t* runName;
    std::vector<const wchar_t*> videoHas;
    std::vector<const wchar_t*> videoLacks;
    const wchar_t* sound;  // the whole sound line, or null where it is not looked at
};

class DamagedMediaLine : public testing::TestWithParam<LineCase> {};

TEST_P(DamagedMediaLine, AStreamWithoutPacketsHasNoFormat)
{
    const LineCase& c = GetParam();
    ASSERT_TRUE(EngineLibraryThere());
    const std::wstring file = orvane::test::MediaPath(c.file);
    const PlayerRun run = PrepareRun(c.runName, Engine::Real);
    CHandle process = StartPlayer(run, L"\"" + file + L"\"");
    ASSERT_NE(process, nullptr);
    const HWND main = WaitMainWindow(GetProcessId(process), kStartMs);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitTrace(run, L"File chars: ", kStartMs));
    std::wstring line;
    WaitFor([&] { return (line = TextOf(Descendant(main, kVideoLineId))).find(L"Camera: 320x240") == 0; },
            10000);
    EXPECT_EQ(line.find(L"Camera: 320x240"), 0u) << line;
    for (const wchar_t* has : c.videoHas) {
        EXPECT_NE(line.find(has), std::wstring::npos) << line;
    }
    for (const wchar_t* lacks : c.videoLacks) {
        EXPECT_EQ(line.find(lacks), std::wstring::npos) << line;
    }
    if (c.sound != nullptr) {
        EXPECT_EQ(TextOf(Descendant(main, kSoundLineId)), c.sound);
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedMediaLine,
    testing::Values(
        LineCase{"LineOfASoundWithoutPackets", L"damaged-sound-renumbered.wmv",
                 L"sound-renumbered-line", {L"640x480"}, {}, L"Audio: -"},
        LineCase{"LineOfAScreenWithoutPictures", L"damaged-screen-renumbered.wmv",
                 L"screen-renumbered-line", {L"; Screen: -"}, {L"640x480"}, nullptr}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
