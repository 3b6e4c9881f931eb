// The presentation reader under Wine on the generated presentations: opening, the information
// block and format records, playing to the end at speed 1 and 2, pause, resume and stop,
// seeking into the middle, volume and mute at the renderer, damaged files (a damaged sound
// format among them), repeated opening.
#include "video/reader/IVideoReader.h"
#include "video/splitter/QvrGraphEvent.h"
#include "tests/support/FilterDevice.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "tests/support/HandleCount.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TestEnv.h"
#include "tests/video/splitter/TestFileCallbacks.h"
#include "tests/video/splitter/SplitterRig.h"
#include "tests/video/splitter/TestSinkFilter.h"

#include "video/splitter/CWMFSplitterFlt.h"
#include "WinNT_SP/Include_VS2005/WMRuntimeTable.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>

#include <psapi.h>
#include <tlhelp32.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <vector>
#include <memory>
#include <thread>

namespace {

constexpr LONGLONG kSecond = 10000000;

int ThreadCount()
{
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL ok = Thread32First(snap, &entry); ok; ok = Thread32Next(snap, &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    }
    CloseHandle(snap);
    return count;
}

int SettledThreadCount(int atMost)
{
    int count = ThreadCount();
    for (int i = 0; i < 100 && count > atMost; ++i) {
        ReaderTestInstance::Pump(20);
        count = ThreadCount();
    }
    return count;
}

std::wstring Text(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

// A reader over a generated presentation with its two file contexts.
struct ReaderRig {
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    std::unique_ptr<IVideoReader> reader = std::make_unique<IVideoReader>();

    std::wstring Open(const wchar_t* name, BOOL noClock = FALSE, WM_METADATA* tags = nullptr)
    {
        return OpenPath(orvane::test::MediaPath(name), name, noClock, tags);
    }
    std::wstring OpenPath(const std::wstring& path, const wchar_t* name, BOOL noClock = FALSE,
                          WM_METADATA* tags = nullptr)
    {
        if (!main.OpenFile(path) || !scan.OpenFile(path)) {
            return L"cannot open the test file";
        }
        return Text(reader->Open(noClock, name, TestRead, TestSeek, &main, &scan, tags));
    }
    double Duration()
    {
        BYTE info[QVR_READER_INFO_BYTES];
        reader->GetInfo(info);
        double d[3];
        memcpy(d, info + QVR_READER_INFO_AUDIO_DURATION, sizeof(d));
        return std::max(d[0], std::max(d[1], d[2]));
    }
};

TEST(Reader, OpensTheSampleWithInfoAndFormats)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"sample.wmv"), L"");
    BYTE info[QVR_READER_INFO_BYTES];
    EXPECT_EQ(rig.reader->GetInfo(info), nullptr);
    double d[3];
    memcpy(d, info + QVR_READER_INFO_AUDIO_DURATION, sizeof(d));
    for (double seconds : d) {
        EXPECT_NEAR(seconds, 20.0, 0.2);
    }
    const wchar_t* texts = reinterpret_cast<const wchar_t*>(info);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NE(texts[i * 256], L'\0') << "text " << i;
    }
    // Stream number 2 (the 320x240 camera) takes the camera slot; the other video stream the
    // screen slot.
    int width = 0;
    int height = 0;
    rig.reader->GetVideoFormat(0)->GetFrameSize(&width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    rig.reader->GetVideoFormat(1)->GetFrameSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(rig.reader->GetVideoFormat(2), nullptr);
    EXPECT_EQ(rig.reader->GetVideoFormat(-1), nullptr);
    EXPECT_EQ(rig.reader->GetAudioFormat()->GetChannels(), 2u);
    EXPECT_NE(rig.reader->GetWMReader(), nullptr);
    EXPECT_FALSE(rig.reader->IsAudioOnly());
    // The last frames both videos still show, one frame apart.
    EXPECT_GT(rig.reader->FinalFrameTime(), 19 * kSecond);
    EXPECT_LT(rig.reader->PreviousFrameTime(), rig.reader->FinalFrameTime());
}

TEST(Reader, OpenFillsTheHeaderAttributeRecord)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    auto tags = std::make_unique<WM_METADATA>();
    memset(tags.get(), 0, sizeof(WM_METADATA));
    ASSERT_EQ(rig.Open(L"sample.wmv", FALSE, tags.get()), L"");
    std::map<std::wstring, std::wstring> byName;
    for (int i = 0; i < kWMMetadataCount; ++i) {
        byName[kWMMetadataNames[i]] = tags->text[i];
    }
    // The values the generated file was written with.
    EXPECT_EQ(byName[L"Title"], L"Orvane Sample Talk");
    EXPECT_EQ(byName[L"Author"], L"Dana Whitfield");
    EXPECT_EQ(byName[L"WM/AlbumTitle"], L"Orvane Test Series");
    // Written as "date=2026": the file keeps it under "date", not "WM/Year".
    EXPECT_EQ(byName[L"WM/Year"], L"2026");
}

TEST(Reader, AudioOnlyPresentation)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"audio-only.wma"), L"");
    EXPECT_TRUE(rig.reader->IsAudioOnly());
    BYTE info[QVR_READER_INFO_BYTES];
    rig.reader->GetInfo(info);
    const wchar_t* texts = reinterpret_cast<const wchar_t*>(info);
    EXPECT_NE(texts[0], L'\0');
    EXPECT_EQ(texts[3 * 256], L'\0');
    LONGLONG frame = 0;
    EXPECT_EQ(rig.reader->FindFrame(0, 10 * kSecond, 3 * kSecond, FALSE, FALSE, &frame),
              nullptr);
    EXPECT_EQ(frame, 3 * kSecond) << "no video: the time itself";
}

// A header's duration that no data supports (2^63 - 1 for the 40-s lecture, 218 years or ten
// days for the 20-s sample) gives way to where the samples end. One that overstates by some
// seconds is kept (the play is told to end early), and so is the header of a file cut short,
// even one cut to a tenth: its end is told when the play reaches the cut.
TEST(Reader, AnAbsurdDeclaredDurationGivesWayToTheData)
{
    ReaderTestInstance callback;
    // The one-hour lecture cut to a tenth, as a download that stopped leaves it.
    const std::wstring hour = orvane::test::MediaPath(L"hour-300-markers.wmv");
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring cut =
        std::wstring(temp) + L"hour-cut-" + std::to_wstring(GetCurrentProcessId()) + L".wmv";
    {
        std::ifstream in(hour.c_str(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 100000u);
        std::ofstream out(cut.c_str(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 10));
    }
    const struct {
        std::wstring path;
        double duration;
    } cases[] = {
        {orvane::test::MediaPath(L"damaged-duration-max.wmv"), 40.0},
        {orvane::test::MediaPath(L"damaged-duration-years.wmv"), 20.0},
        {orvane::test::MediaPath(L"damaged-duration-days.wmv"), 20.0},
        {orvane::test::MediaPath(L"damaged-duration-longer.wmv"), 30.0},
        {orvane::test::MediaPath(L"screen-recording.wmv"), 40.0},
        {cut, 3600.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        ReaderRig rig;
        ASSERT_EQ(rig.OpenPath(c.path, L"damaged.wmv"), L"");
        EXPECT_NEAR(rig.Duration(), c.duration, 0.3);
    }
    DeleteFileW(cut.c_str());
}

TEST(Reader, DamagedAndForeignFilesFailWithTheEngineText)
{
    ReaderTestInstance callback;
    const int threads = ThreadCount();
    for (const wchar_t* name : {L"damaged-zero.wmv", L"damaged-header-flipped.wmv",
                                L"tone.wav"}) {
        ReaderRig rig;
        const std::wstring error = rig.Open(name);
        EXPECT_NE(error.find(L"may be corrupted"), std::wstring::npos) << name << error;
        EXPECT_NE(error.find(name), std::wstring::npos) << error;
        EXPECT_EQ(rig.reader->GetWMReader(), nullptr);
    }
    EXPECT_LE(SettledThreadCount(threads), threads) << "a thread was left behind";
}

TEST(Reader, ReadFailureAtOpenNamesTheCall)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    rig.main.readFailure = E_ACCESSDENIED;
    const std::wstring error = rig.Open(L"sample.wmv");
    EXPECT_NE(error.find(L"Function: Read"), std::wstring::npos) << error;
}

TEST(Reader, PlaysToTheEndAtSpeedOne)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"one-video.wmv"), L"");
    const double duration = rig.Duration();
    ASSERT_NEAR(duration, 5.0, 0.2);
    ASSERT_EQ(rig.reader->SetReadRange(2 * kSecond, 0), nullptr);
    const DWORD start = GetTickCount();
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
    EXPECT_EQ(rig.reader->State(), 2);
    ASSERT_TRUE(callback.WaitPlayEnd(15000)) << callback.All();
    const double elapsed = (GetTickCount() - start) / 1000.0;
    // Playing keeps to the clock: never faster; slower only by what a loaded machine adds.
    EXPECT_GE(elapsed, duration - 2.0 - 0.3);
    EXPECT_LT(elapsed, duration - 2.0 + 5.0);
    std::lock_guard<std::mutex> hold(callback.lock);
    EXPECT_NEAR(callback.playEnds.front(), duration, 0.01);
    EXPECT_GT(callback.positions.size(), 10u) << "position notices every 100 ms";
    EXPECT_EQ(rig.reader->State(), 0);
}

struct SpeedCase {
    double speed;
    BOOL keepPitch;
    bool soundSpeedFilter;
    double graphRate;
    // Wine's DirectSound renderer plays at its own pace whatever the graph's rate, so only the
    // sound-speed path shortens the playing time there.
    bool timedBySpeed;
};

class ReaderSpeed : public testing::TestWithParam<SpeedCase> {};

TEST_P(ReaderSpeed, EndArrivesAtTheRangeOverTheSpeed)
{
    const SpeedCase c = GetParam();
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"sample.wmv"), L"");
    ASSERT_EQ(rig.reader->SetReadRange(14 * kSecond, 3 * kSecond), nullptr);
    const DWORD start = GetTickCount();
    ASSERT_EQ(Text(rig.reader->Play(c.speed, c.keepPitch, QVRSoundOutput{})), L"");
    EXPECT_EQ(rig.reader->HasSoundSpeedFilter(), c.soundSpeedFilter);
    // The graph's rate reaches the splitter, which divides its time stamps by it.
    double rate = 0;
    rig.reader->Splitter()->GetPositions(nullptr, nullptr, &rate);
    EXPECT_EQ(rate, c.graphRate);
    ASSERT_TRUE(callback.WaitPlayEnd(15000)) << callback.All();
    const double elapsed = (GetTickCount() - start) / 1000.0;
    // Never faster than the speed allows; a sped-up run must end clearly before the 3 s an
    // unsped one takes, a loaded machine only adds to the rest.
    const double expected = c.timedBySpeed ? 3.0 / c.speed : 3.0;
    EXPECT_GE(elapsed, expected - 0.3) << c.speed;
    EXPECT_LT(elapsed, expected < 3.0 ? 2.6 : expected + 5.0) << c.speed;
    std::lock_guard<std::mutex> hold(callback.lock);
    EXPECT_NEAR(callback.playEnds.front(), 17.0, 0.01);
    EXPECT_TRUE(callback.errors.empty()) << callback.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReaderSpeed,
                         testing::Values(SpeedCase{2.0, TRUE, true, 1.0, true},
                                         SpeedCase{2.0, FALSE, false, 2.0, false},
                                         SpeedCase{1.0, TRUE, false, 1.0, true}));

TEST(Reader, PauseResumeAndStop)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"sample.wmv"), L"");
    ASSERT_EQ(rig.reader->SetReadRange(5 * kSecond, 0), nullptr);
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
    ReaderTestInstance::Pump(700);
    ASSERT_EQ(Text(rig.reader->Pause()), L"");
    EXPECT_EQ(rig.reader->State(), 1);
    double paused = 0;
    EXPECT_EQ(rig.reader->GetPositionSeconds(&paused), L"");
    EXPECT_GT(paused, 5.2);
    EXPECT_LT(paused, 6.5);
    ReaderTestInstance::Pump(500);
    double still = 0;
    rig.reader->GetPositionSeconds(&still);
    EXPECT_NEAR(still, paused, 0.05) << "paused: the position stands";
    ASSERT_EQ(Text(rig.reader->Resume()), L"");
    EXPECT_EQ(rig.reader->State(), 2);
    ReaderTestInstance::Pump(500);
    double stopped = 0;
    ASSERT_EQ(Text(rig.reader->Stop(FALSE, &stopped)), L"");
    EXPECT_EQ(rig.reader->State(), 0);
    EXPECT_GT(stopped, paused + 0.2);
    EXPECT_LT(stopped, paused + 1.5);
}

TEST(Reader, SeekIntoTheMiddleAndPlay)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"sample.wmv"), L"");
    ASSERT_EQ(rig.reader->SetReadRange(3 * kSecond, 0), nullptr);
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
    ReaderTestInstance::Pump(300);
    // A new range while playing: the player stops, sets the range and plays again.
    double at = 0;
    ASSERT_EQ(Text(rig.reader->Stop(FALSE, &at)), L"");
    ASSERT_EQ(rig.reader->SetReadRange(10 * kSecond, kSecond), nullptr);
    callback.Clear();
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
    ASSERT_TRUE(callback.WaitPlayEnd(10000)) << callback.All();
    std::lock_guard<std::mutex> hold(callback.lock);
    EXPECT_NEAR(callback.playEnds.front(), 11.0, 0.01);
    for (double p : callback.positions) {
        EXPECT_GE(p, 9.99);
        EXPECT_LE(p, 11.01);
    }
}

TEST(Reader, VolumeAndMuteReachTheRenderer)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"one-video.wmv"), L"");
    ASSERT_EQ(rig.reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -2000})), L"");
    IBaseFilter* renderer = rig.reader->AudioRenderer();
    ASSERT_NE(renderer, nullptr);
    IBasicAudio* audio = nullptr;
    ASSERT_EQ(renderer->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&audio)), S_OK);
    const struct {
        long volume;
        BOOL mute;
        long applied;
    } cases[] = {{-2000, FALSE, -2000}, {500, FALSE, 0}, {-20000, FALSE, -10000},
                 {-1500, TRUE, -10000}, {-1500, FALSE, -1500}};
    for (const auto& c : cases) {
        rig.reader->ApplyVolume(c.volume, c.mute);
        long volume = 1;
        ASSERT_EQ(audio->get_Volume(&volume), S_OK);
        EXPECT_EQ(volume, c.applied) << c.volume << " mute " << c.mute;
    }
    audio->Release();
    renderer->Release();
    double position = 0;
    EXPECT_EQ(Text(rig.reader->Stop(FALSE, &position)), L"");
}

// The file's data ends at 8.6 s while its header promises more: the end of play still comes,
// where the data ends, and only then the one error that says why, in words.
TEST(Reader, StreamEndingBeforeTheHeaderDurationEndsPlay)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"damaged-data-truncated.wmv"), L"");
    ASSERT_GT(rig.Duration(), 9.0);
    for (LONGLONG start : {7 * kSecond, 0LL}) {
        SCOPED_TRACE(start);
        callback.Clear();
        ASSERT_EQ(rig.reader->SetReadRange(start, 0), nullptr);
        ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
        EXPECT_TRUE(callback.WaitPlayEnd(start == 0 ? 15000 : 8000)) << callback.All();
        EXPECT_EQ(rig.reader->State(), 0);
        const bool first = start != 0;
        if (first) {
            EXPECT_TRUE(callback.WaitAsyncError(3000));
        } else {
            ReaderTestInstance::Pump(500);
        }
        // As the player does at the end of play: the position stays where the data ended.
        double stoppedAt = -1;
        EXPECT_EQ(Text(rig.reader->Stop(FALSE, &stoppedAt)), L"");
        std::lock_guard<std::mutex> hold(callback.lock);
        ASSERT_EQ(callback.playEnds.size(), 1u);
        EXPECT_DOUBLE_EQ(stoppedAt, callback.playEnds[0]);
        EXPECT_GT(callback.playEnds[0], 8.0);
        EXPECT_LT(callback.playEnds[0], 9.0);
        EXPECT_EQ(callback.errorsAtPlayEnd[0], 0u);
        // Once per open: the second run to the cut ends as quietly as a whole file.
        ASSERT_EQ(callback.errors.size(), first ? 1u : 0u);
        if (first) {
            const std::wstring& text = callback.errors[0];
            EXPECT_EQ(text.rfind(L"The file ends early or its data is damaged.", 0), 0u) << text;
            EXPECT_NE(text.find(L"System error code: 0xC00D002F"), std::wstring::npos) << text;
        }
    }
}

TEST(Reader, DeclaredDurationBeyondTheDataOpensAndFindsTheLastFrames)
{
    // The sample's own final frames, then the same data under headers that declare 10 s more,
    // ten days and 218 years.
    LONGLONG final = -1;
    LONGLONG previous = -1;
    {
        ReaderTestInstance callback;
        ReaderRig rig;
        ASSERT_EQ(rig.Open(L"sample.wmv"), L"");
        final = rig.reader->FinalFrameTime();
        previous = rig.reader->PreviousFrameTime();
    }
    ASSERT_GT(final, 19 * kSecond);
    const struct {
        const wchar_t* file;
        double duration;  // seconds
        double tolerance;
    } cases[] = {
        {L"damaged-duration-longer.wmv", 30.046, 0.03},  // the sample's 20.046 s and 10 s
        // Ten days and 218 years: the data's 20 s instead.
        {L"damaged-duration-days.wmv", 20.0, 0.2},
        {L"damaged-duration-years.wmv", 20.0, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file, c.file + wcslen(c.file)));
        ReaderTestInstance callback;
        ReaderRig rig;
        {
            // The open ran the final-frame scan back from the declared end a second at a
            // time: 218 years never returned.
            orvane::test::HangGuard guard("IVideoReader::Open", 60000);
            ASSERT_EQ(rig.Open(c.file), L"");
        }
        EXPECT_NEAR(rig.Duration(), c.duration, c.tolerance);
        EXPECT_EQ(rig.reader->FinalFrameTime(), final);
        EXPECT_EQ(rig.reader->PreviousFrameTime(), previous);
    }
}

TEST(Reader, DataEndingBeforeTheDeclaredEndEndsAsACutFileDoes)
{
    // One rule for a cut file and for a header that declares more than the data holds (but not
    // absurdly more: 218 years give way to the data's 20 s): the play ends where the data does,
    // and the player hears once that the file ends early.
    for (const wchar_t* file : {L"damaged-duration-longer.wmv"}) {
        SCOPED_TRACE(std::string(file, file + wcslen(file)));
        ReaderTestInstance callback;
        ReaderRig rig;
        ASSERT_EQ(rig.Open(file), L"");
        ASSERT_EQ(rig.reader->SetReadRange(17 * kSecond, 0), nullptr);
        ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
        ASSERT_TRUE(callback.WaitPlayEnd(15000)) << callback.All();
        EXPECT_TRUE(callback.WaitAsyncError(3000));
        double stoppedAt = -1;
        EXPECT_EQ(Text(rig.reader->Stop(FALSE, &stoppedAt)), L"");
        std::lock_guard<std::mutex> hold(callback.lock);
        ASSERT_EQ(callback.playEnds.size(), 1u);
        EXPECT_NEAR(callback.playEnds[0], 20.0, 0.2);
        EXPECT_DOUBLE_EQ(stoppedAt, callback.playEnds[0]);
        ASSERT_EQ(callback.errors.size(), 1u);
        EXPECT_EQ(callback.errors[0].rfind(L"The file ends early or its data is damaged.", 0), 0u)
            << callback.errors[0];
    }
}

// A presentation of sound alone whose sound format is damaged: nothing can play, and Play
// says so in words.
TEST(Reader, ASoundOnlyPresentationWithADamagedSoundFormatIsRefusedInWords)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"damaged-sound-only.wma"), L"");
    const std::wstring error = Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{}));
    EXPECT_EQ(error.rfind(L"\"damaged-sound-only.wma\" cannot be played", 0), 0u) << error;
    EXPECT_EQ(error.find(L"0x"), std::wstring::npos) << error;
    EXPECT_EQ(error.find(L"Line "), std::wstring::npos) << error;
    EXPECT_NE(rig.reader->State(), 2);
    ReaderTestInstance::Pump(300);
    std::lock_guard<std::mutex> hold(callback.lock);
    EXPECT_TRUE(callback.boxes.empty());
}

// The buffer size the splitter's pin for the stream asked its allocator for (from its log
// line "DecideBufferSize(N): count, size bytes"); -1 when there is none.
long LoggedBufferSize(const std::wstring& log, int stream)
{
    const std::wstring head = L"DecideBufferSize(" + std::to_wstring(stream) + L"): ";
    const size_t at = log.find(head);
    const size_t comma = at == std::wstring::npos ? at : log.find(L", ", at);
    return comma == std::wstring::npos ? -1 : std::wcstol(log.c_str() + comma + 2, nullptr, 10);
}

TEST(Reader, DamagedDataIsPassedOverAndThePlayGoesOn)
{
    const struct {
        const wchar_t* file;
        LONGLONG from;  // before the damage
    } cases[] = {
        // A late audio object whose size claims 7 MB: neither the buffers nor the play take it.
        {L"damaged-object-size.wmv", 15 * kSecond},
        // 4 KB of random bytes over three packets sent at about 6.4 s.
        {L"damaged-packets.wmv", 5 * kSecond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file, c.file + wcslen(c.file)));
        ReaderTestInstance callback;
        ReaderRig rig;
        ASSERT_EQ(rig.Open(c.file), L"");
        ASSERT_EQ(rig.reader->SetReadRange(c.from, 0), nullptr);
        ASSERT_EQ(Text(rig.reader->Play(2.0, TRUE, QVRSoundOutput{})), L"");
        // The damaged size must not size the buffers: they hold what a stream of this rate
        // can hold (ten seconds of it), far below the 7 MB claimed.
        const long audioBuffer = LoggedBufferSize(callback.All(), 1);
        EXPECT_GT(audioBuffer, 0);
        EXPECT_LT(audioBuffer, 1024 * 1024);
        ASSERT_TRUE(callback.WaitPlayEnd(20000)) << callback.All();
        ReaderTestInstance::Pump(500);
        std::lock_guard<std::mutex> hold(callback.lock);
        ASSERT_EQ(callback.playEnds.size(), 1u);
        EXPECT_NEAR(callback.playEnds[0], 20.0, 0.2);
        EXPECT_TRUE(callback.errors.empty()) << callback.errors.front();
        EXPECT_TRUE(callback.Logged(L"data lost before ")) << callback.All();
    }
}

TEST(Reader, NewRangeWhilePlayingRestartsThere)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"sample.wmv"), L"");
    ASSERT_EQ(rig.reader->SetReadRange(2 * kSecond, 0), nullptr);
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
    ReaderTestInstance::Pump(300);
    ASSERT_EQ(rig.reader->SetReadRange(12 * kSecond, kSecond), nullptr);
    callback.Clear();
    ASSERT_TRUE(callback.WaitPlayEnd(10000)) << callback.All();
    std::lock_guard<std::mutex> hold(callback.lock);
    EXPECT_NEAR(callback.playEnds.front(), 13.0, 0.01);
}

TEST(Reader, NoClockRangeRunsTheGraphAgain)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"one-video.wmv", TRUE), L"");
    EXPECT_EQ(rig.reader->FinalFrameTime(), -1) << "computed only for a clocked open";
    ASSERT_EQ(rig.reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
    ASSERT_EQ(Text(rig.reader->Pause()), L"");
    // Without a clock a new range stops the graph, positions it and runs it again.
    ASSERT_EQ(rig.reader->SetReadRange(kSecond, kSecond), nullptr);
    IMediaControl* control = nullptr;
    ASSERT_EQ(rig.reader->Graph()->QueryInterface(IID_IMediaControl,
                                                  reinterpret_cast<void**>(&control)),
              S_OK);
    OAFilterState state = State_Stopped;
    EXPECT_EQ(control->GetState(5000, &state), S_OK);
    EXPECT_EQ(state, State_Running);
    control->Release();
}

// Opened without a clock, the graph stays without one once the sound chain is added at play:
// with the default clock it would be paced in real time.
TEST(Reader, NoClockPlayLeavesTheGraphWithoutAClock)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"one-video.wmv", TRUE), L"");
    ASSERT_EQ(rig.reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
    IMediaFilter* filter = nullptr;
    ASSERT_EQ(rig.reader->Graph()->QueryInterface(IID_IMediaFilter,
                                                  reinterpret_cast<void**>(&filter)),
              S_OK);
    IReferenceClock* clock = reinterpret_cast<IReferenceClock*>(1);
    EXPECT_EQ(filter->GetSyncSource(&clock), S_OK);
    EXPECT_EQ(clock, nullptr);
    if (clock != nullptr && clock != reinterpret_cast<IReferenceClock*>(1)) {
        clock->Release();
    }
    filter->Release();
    ASSERT_EQ(Text(rig.reader->Pause()), L"");
}

// Frame times of the main video stream (stream number 2, the camera slot) against ffprobe.
TEST(Reader, FrameTimesAndKeyFramesOfTheMainStream)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"sample.wmv"), L"");
    std::vector<ExpectedPacket> frames;
    for (const ExpectedPacket& p : ExpectedPackets(L"sample.wmv")) {
        if (p.streamIndex == 1) {
            frames.push_back(p);
        }
    }
    ASSERT_GT(frames.size(), 20u);
    for (size_t i = 1; i + 1 < frames.size(); i += 7) {
        LONGLONG t = -2;
        BOOL key = 2;
        ASSERT_EQ(rig.reader->GetFrameTime(frames[i].time - 1, &key, &t), nullptr);
        EXPECT_EQ(t, frames[i].time) << i;
        LONGLONG next = -2;
        ASSERT_EQ(rig.reader->FindFrame(0, 30 * kSecond, frames[i].time, FALSE, FALSE, &next),
                  nullptr);
        EXPECT_EQ(next, frames[i + 1].time) << i;
        LONGLONG previous = -2;
        ASSERT_EQ(rig.reader->FindFrame(0, 30 * kSecond, frames[i].time, FALSE, TRUE,
                                        &previous),
                  nullptr);
        // Back to the first picture is back to the range's start, which shows it too.
        EXPECT_EQ(previous, i == 1 ? 0 : frames[i - 1].time) << i;
        // A position between two pictures shows the earlier (its span covers the position):
        // the neighbours are that picture's.
        const LONGLONG between = (frames[i].time + frames[i + 1].time) / 2;
        ASSERT_EQ(rig.reader->FindFrame(0, 30 * kSecond, between, FALSE, FALSE, &next), nullptr);
        EXPECT_EQ(next, frames[i + 1].time) << i << " from between";
        ASSERT_EQ(rig.reader->FindFrame(0, 30 * kSecond, between, FALSE, TRUE, &previous),
                  nullptr);
        EXPECT_EQ(previous, i == 1 ? 0 : frames[i - 1].time) << i << " from between";
    }
    // Before the first picture the first is shown: a step forward goes to the second.
    LONGLONG second = -2;
    ASSERT_EQ(rig.reader->FindFrame(0, 30 * kSecond, 0, FALSE, FALSE, &second), nullptr);
    EXPECT_EQ(second, frames[1].time);
    // At or after the duration: the time itself, not a key frame.
    LONGLONG t = 0;
    BOOL key = TRUE;
    ASSERT_EQ(rig.reader->GetFrameTime(25 * kSecond, &key, &t), nullptr);
    EXPECT_EQ(t, 25 * kSecond);
    EXPECT_FALSE(key);
}

TEST(Reader, RateOfZeroIsRefused)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"one-video.wmv"), L"");
    const std::wstring error = Text(rig.reader->Play(0.0, FALSE, QVRSoundOutput{}));
    EXPECT_NE(error.find(L"Function: Play"), std::wstring::npos) << error;
    EXPECT_EQ(rig.reader->State(), 0);
}

TEST(Reader, ReadFailureWhilePlayingReachesThePlayerOnce)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"sample.wmv"), L"");
    ASSERT_EQ(rig.reader->SetReadRange(0, 0), nullptr);
    {
        std::lock_guard<std::mutex> hold(rig.main.lock);
        rig.main.readFailure = E_ACCESSDENIED;
    }
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
    ASSERT_TRUE(callback.WaitAsyncError(5000)) << callback.All();
    ReaderTestInstance::Pump(300);
    std::lock_guard<std::mutex> hold(callback.lock);
    EXPECT_EQ(callback.errors.size(), 1u);
    EXPECT_NE(callback.errors.front().find(L"Unable to read file \"sample.wmv\""),
              std::wstring::npos);
}

// An error event that the event thread handles while the player's thread reopens the reader
// (holding the reader lock) must not deadlock: the event thread is stopped outside the lock.
TEST(Reader, ReopenDuringAnErrorEventDoesNotDeadlock)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"one-video.wmv"), L"");
    for (int i = 0; i < 5; ++i) {
        rig.reader->Splitter()->NotifyEvent(QVR_ERROR_DS_EVENT, E_FAIL, 0);
        const DWORD start = GetTickCount();
        const std::wstring error = Text(rig.reader->Open(FALSE, L"one-video.wmv", TestRead,
                                                         TestSeek, &rig.main, &rig.scan,
                                                         nullptr));
        EXPECT_EQ(error, L"");
        EXPECT_LT(GetTickCount() - start, 3000u);
    }
}

// A sound renderer that is slow to pause, as a renderer waiting for its first data is: from a
// run it pauses in transition, has another thread ask a window of the thread that paused it (as
// another program asks the player's window) and settles when that question has come back. The
// question gives up after 10 s, so a pausing thread that does not answer shows as a question
// unanswered while the graph settled, not as a hang.
class SlowPausingSinkFilter : public TestSinkFilter {
public:
    explicit SlowPausingSinkFilter(HWND window)
        : m_window(window), m_settled(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~SlowPausingSinkFilter() override
    {
        if (m_asker.joinable()) {
            m_asker.join();
        }
        CloseHandle(m_settled);
    }

    STDMETHODIMP Pause() override
    {
        const bool fromRun = m_State == State_Running;
        const HRESULT hr = TestSinkFilter::Pause();
        if (FAILED(hr) || !fromRun || m_asker.joinable()) {
            return hr;
        }
        m_asker = std::thread([this] {
            DWORD_PTR answer = 0;
            m_answered = SendMessageTimeoutW(m_window, WM_NULL, 0, 0, SMTO_NORMAL, 10000,
                                             &answer) != 0;
            SetEvent(m_settled);
        });
        return S_FALSE;
    }
    STDMETHODIMP GetState(DWORD ms, FILTER_STATE* state) override
    {
        const HRESULT hr = TestSinkFilter::GetState(ms, state);
        if (FAILED(hr) || !m_asker.joinable()) {
            return hr;
        }
        // Settles only when the question came back (or gave up), whatever the caller's limit.
        WaitForSingleObject(m_settled, 15000);
        if (m_answered) {
            m_answeredWhileSettling = true;
        }
        return hr;
    }
    bool AnsweredWhileSettling() const { return m_answeredWhileSettling; }

private:
    HWND m_window;
    HANDLE m_settled;
    std::thread m_asker;
    std::atomic<bool> m_answered{false};
    std::atomic<bool> m_answeredWhileSettling{false};
};

// Renderers take seconds to settle on a loaded machine: the thread that pauses the play answers
// the messages sent to its windows while the graph settles.
TEST(Reader, PauseAnswersTheCallersWindowsWhileTheGraphSettles)
{
    ReaderTestInstance callback;
    ReaderRig rig;
    ASSERT_EQ(rig.Open(L"one-video.wmv"), L"");
    ASSERT_EQ(rig.reader->SetReadRange(0, 0), nullptr);
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    auto* sink = new SlowPausingSinkFilter(window);
    sink->AddRef();
    ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{.device = orvane::test::FilterDevice(sink)})), L"");
    {
        orvane::test::HangGuard guard("Pause with a renderer slow to settle", 60000);
        EXPECT_EQ(Text(rig.reader->Pause()), L"");
    }
    EXPECT_TRUE(sink->AnsweredWhileSettling());
    double position = 0;
    EXPECT_EQ(Text(rig.reader->Stop(FALSE, &position)), L"");
    rig.reader.reset();
    sink->Release();
    DestroyWindow(window);
}

// Opening presentation after presentation keeps the handle count: each open's graph, files,
// threads and events go with its close, opened only or played too.
TEST(Reader, OpenAndClose50TimesKeepsHandlesAndThreads)
{
    ReaderTestInstance callback;
    struct Case {
        const char* name;
        bool play;
    };
    for (const Case& c : {Case{"opened", false}, Case{"played", true}}) {
        SCOPED_TRACE(c.name);
        auto once = [&] {
            ReaderRig rig;
            ASSERT_EQ(rig.Open(L"one-video.wmv"), L"");
            if (c.play) {
                ASSERT_EQ(rig.reader->SetReadRange(4 * kSecond, 0), nullptr);
                ASSERT_EQ(Text(rig.reader->Play(1.0, FALSE, QVRSoundOutput{})), L"");
                ReaderTestInstance::Pump(50);
                double at = 0;
                ASSERT_EQ(rig.reader->Stop(FALSE, &at), nullptr);
            }
        };
        once();
        const int threads = SettledThreadCount(1000);
        const int handles = orvane::test::ProcessHandleCount();
        PROCESS_MEMORY_COUNTERS_EX memory{};
        GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
        const int times = c.play ? 20 : 50;
        for (int i = 0; i < times; ++i) {
            once();
        }
        // The graph's threads end a moment after the close, each holding its handle until
        // then: the count is read once they have gone, and given as long to settle.
        EXPECT_LE(SettledThreadCount(threads), threads);
        int handlesAfter = orvane::test::ProcessHandleCount();
        for (int i = 0; i < 100 && handlesAfter > handles + 5; ++i) {
            ReaderTestInstance::Pump(20);
            handlesAfter = orvane::test::ProcessHandleCount();
        }
        EXPECT_LE(handlesAfter, handles + 5) << times << " opens";
        PROCESS_MEMORY_COUNTERS_EX memoryAfter{};
        GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memoryAfter),
                             sizeof(memoryAfter));
        // Fifty opens of a 5-second file: a leak of its graph or buffers would show in
        // megabytes.
        EXPECT_LT(static_cast<double>(memoryAfter.PrivateUsage) - memory.PrivateUsage,
                  8.0 * 1024 * 1024);
    }
}

}  // namespace
