// Open presentation over the engine double and the sample file: what an open builds, the
// format texts, a failed open's key, seeking and frame steps across the timeline; the window of
// the opening thread answering while a long presentation is read, also when another open comes
// in meanwhile.
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlaybackReport.h"
#include "player/core/playback/SingleOpenFile.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/playback/VideoReader.h"
#include "player/core/playback/WMTag.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "player/core/presentation/QVRFile.h"
#include "player/core/settings/Sett.h"
#include "tests/player/core/ProgramNeeds.h"
#include "tests/player/core/StoredVolumeCases.h"
#include "tests/support/EngineDouble.h"
#include "tests/support/TestEnv.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <variant>

namespace {

using orvane::test::EngineDouble;
using orvane::test::ReaderDouble;

std::wstring Sample() { return orvane::test::MediaPath(L"sample.wmv"); }

// A window of the test's thread, which another thread asks for an answer; WM_APP runs the
// window's errand (set by the test) while answering.
class AskedWindow {
public:
    AskedWindow()
    {
        WNDCLASSW type{};
        type.lpfnWndProc = &AskedWindow::Proc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = kClass;
        RegisterClassW(&type);
        m_window = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   type.hInstance, nullptr);
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~AskedWindow() { DestroyWindow(m_window); }
    AskedWindow(const AskedWindow&) = delete;
    AskedWindow& operator=(const AskedWindow&) = delete;
    HWND Handle() const { return m_window; }
    std::function<void()> errand;
    // Whether the window answers a message from another thread within 3 s.
    bool AnswersAnotherThread(UINT message = WM_NULL) const
    {
        bool answered = false;
        std::thread asker([this, message, &answered] {
            DWORD_PTR result = 0;
            answered = SendMessageTimeoutW(m_window, message, 0, 0, SMTO_NORMAL, 3000,
                                           &result) != 0;
        });
        asker.join();
        return answered;
    }

private:
    static constexpr const wchar_t* kClass = L"QVRFileTestAskedWindow";
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<AskedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_APP && self != nullptr && self->errand) {
            self->errand();
            return 1;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND m_window = nullptr;
};

// The hour-long presentation's 300 markers: "Slide n" every 12 s, in order.
void ExpectEveryHourMarker(const Bookmarks* bookmarks)
{
    ASSERT_NE(bookmarks, nullptr);
    ASSERT_EQ(bookmarks->Count(), 300);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(bookmarks->Item(i).name, L"Slide " + std::to_wstring(i + 1)) << i;
        EXPECT_NEAR(bookmarks->Item(i).time, i * 12.0, 0.01) << i;
    }
}

TEST(QVRFile, OpenBuildsFormatsBlocksAndBookmarks)
{
    EngineDouble engine;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    EXPECT_NEAR(file.GetDuration(), 12.34568, 1e-9);
    EXPECT_NEAR(file.GetMainFileDuration(), 12.34568, 1e-9);
    ASSERT_EQ(file.Blocks().Count(), 1);
    EXPECT_EQ(file.Blocks().Block(0).length, 1659648);
    ASSERT_NE(file.GetBookmarks(), nullptr);
    // The double's presentation lasts 12.3 s: the sample's marker at 15.5 s lies past its end,
    // is left out, and the user is told.
    EXPECT_EQ(file.GetBookmarks()->Count(), 4);
    EXPECT_NE(file.BookmarkNotice().find(L"Bookmarks shown: 4."), std::wstring::npos)
        << file.BookmarkNotice();
    const StreamFormat audio = file.GetStreamFormat(StreamKind::Audio);
    EXPECT_EQ(audio.name, L"Short WMA 2");
    EXPECT_EQ(audio.parameters, L"Params WMA 2");
    EXPECT_EQ(audio.shortParameters, L"Alt WMA 2");
    EXPECT_EQ(audio.summary, L"Short WMA 2; Params WMA 2");
    EXPECT_EQ(file.GetStreamFormat(StreamKind::Camera).name, L"Short WMV 2 cam");
    EXPECT_EQ(file.GetStreamFormat(StreamKind::Screen).shortParameters, L"-");
    EXPECT_TRUE(file.HasVideo());
    EXPECT_EQ(file.GetTitle(), L"Engine title");
    EXPECT_EQ(file.GetFilePath(), Sample());
    file.Close();
    EXPECT_EQ(file.Key(), 0);
    EXPECT_EQ(engine.readersAlive, 0);
    EXPECT_EQ(engine.formatsCreated, engine.formatsReleased);
}

TEST(QVRFile, AudioOnlyHasNoVideo)
{
    EngineDouble engine;
    engine.withCamera = false;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    EXPECT_FALSE(file.HasVideo());
    EXPECT_EQ(file.GetStreamFormat(StreamKind::Camera).shortParameters, L"-");
}

// The properties dialog's facts of a file: the file's own, and only the streams it has, an
// absent one empty rather than its joined empty texts.
TEST(QVRFile, FactsAreTheFilesWithItsStreamsOnly)
{
    EngineDouble engine;
    engine.withCamera = false;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    const SourceFacts facts = file.GetFacts();
    ASSERT_TRUE(std::holds_alternative<FileFacts>(facts.kind));
    const FileFacts& own = std::get<FileFacts>(facts.kind);
    EXPECT_EQ(own.path, Sample());
    EXPECT_GT(own.size, 0u);
    EXPECT_FALSE(own.sizeText.empty());
    EXPECT_NEAR(own.mainDuration, 12.34568, 1e-9);
    EXPECT_EQ(facts.formats[StreamIndex(StreamKind::Audio)], L"Short WMA 2; Params WMA 2");
    EXPECT_EQ(facts.formats[StreamIndex(StreamKind::Camera)], L"");
}

TEST(QVRFile, FailedOpenGivesItsKeyBackOnce)
{
    EngineDouble engine;
    engine.nextOpenError = L"engine cannot read";
    const int before = GetSOF().InstanceCount();
    auto* file = new QVRFile(playertest::ProgramNeedsWith(&engine));
    EXPECT_EQ(file->Open(Sample().c_str()), L"engine cannot read");
    EXPECT_EQ(GetSOF().InstanceCount(), before);
    EXPECT_EQ(file->Key(), 0);
    int other = 0;
    ASSERT_EQ(GetSOF().OpenSFile(&other, Sample().c_str(), 0, -1), L"");
    delete file;
    EXPECT_EQ(GetSOF().GetSFileName(other), Sample());
    GetSOF().CloseSFile(other);
    EXPECT_EQ(engine.readersAlive, 0);
}

TEST(QVRFile, MissingFileGivesTheRegistryText)
{
    EngineDouble engine;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    EXPECT_NE(file.Open((Sample() + L".none").c_str()), L"");
    EXPECT_EQ(engine.readers.size(), 0u);
}

TEST(QVRFile, SeekAndPlayOnAfterTheOnlyBlock)
{
    EngineDouble engine;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    ReaderDouble& r = *engine.readers.back();
    EXPECT_EQ(file.Seek(2.5), L"");
    EXPECT_EQ(file.CurrentBlock(), 0);
    EXPECT_EQ(r.rangeStart, 25000000);
    EXPECT_EQ(r.rangeLength, static_cast<LONGLONG>((12.34568 - 2.5) * 10000000.0 + 0.499999));
    EXPECT_EQ(r.shows, 1);
    EXPECT_EQ(engine.readers.size(), 1u);  // same source: the reader stays
    EXPECT_EQ(file.Seek(file.GetDuration()), L"");
    EXPECT_NEAR(file.BlockOffset(), 12.34568, 1e-9);
    EXPECT_EQ(file.NextBlock(), 1);
    bool ended = false;
    EXPECT_EQ(file.PlayNextBlock(1.0, &ended), L"");
    EXPECT_TRUE(ended);  // one block only: it was the last
}

// The end of the last block is the controller's stop, made inside its own command: the shell is
// not called to stop (which re-entered the controller and drew twice), and the playing ends with
// the speed going back to normal.
TEST(QVRFile, TheLastBlockEndsAsTheControllersOwnStop)
{
    EngineDouble engine;
    auto owned = std::make_unique<QVRFile>(playertest::ProgramNeedsWith(&engine));
    QVRFile& file = *owned;
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    ASSERT_EQ(file.Seek(file.GetDuration()), L"");
    PlayerState state;
    SpeedPlay list;
    list.LoadFromText(L"");
    CPlaybackController playback(state, list);
    PlaybackTestAccess(playback).ReplaceOpenFile(std::move(owned));
    PlaybackTestAccess(playback).MarkPlaying();
    const PlaybackOutcome out = playback.PlayNextBlock();
    EXPECT_FALSE(state.Playing());
    EXPECT_TRUE(out.resetSpeed);
    EXPECT_TRUE(out.errors.empty());
}

// The sample as two blocks: 10 s from its start, then 5 s from 20 s of it.
void OpenTwoBlocks(QVRFile& file)
{
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    MediaBlock later = file.Blocks().Block(0);
    file.EditBlocks().Build(&file, later.source, later.length, 10);
    later.start = 20;
    later.duration = 5;
    file.EditBlocks().Append(later);
}

// What the presentation reports of its read range, and from whom.
class RangeReport final : public IPlaybackReport {
public:
    void RangeOffset(const IPlaybackSource* from, double seconds) override
    {
        this->from = from;
        offsets.push_back(seconds);
    }
    void NetStartPosition(const IPlaybackSource*, double) override {}
    void ThreadError(const wchar_t*) override {}
    const IPlaybackSource* from = nullptr;
    std::vector<double> offsets;
};

// A move into a later block reads its source from there: the presentation tells what it was
// handed how far the reader's time is from the timeline's (10 s of timeline, read from 22 s of
// the source: -10 s), and reports nothing before it is handed anything.
TEST(QVRFile, ReportsItsReadRangeWhereItIsTold)
{
    EngineDouble engine;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    ASSERT_NO_FATAL_FAILURE(OpenTwoBlocks(file));
    RangeReport report;
    ASSERT_EQ(file.Seek(12), L"");
    EXPECT_TRUE(report.offsets.empty());
    file.SetReport(&report);
    ASSERT_EQ(file.Seek(12), L"");
    ASSERT_EQ(report.offsets.size(), 1u);
    EXPECT_NEAR(report.offsets[0], -10.0, 1e-6);
    EXPECT_EQ(report.from, &file);
    ASSERT_EQ(file.Seek(2.5), L"");
    ASSERT_EQ(report.offsets.size(), 2u);
    EXPECT_NEAR(report.offsets[1], 0.0, 1e-6);
}

// The next block plays at the speed the presentation is handed.
TEST(QVRFile, NextBlockPlaysAtTheSpeedItIsHanded)
{
    EngineDouble engine;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    ASSERT_NO_FATAL_FAILURE(OpenTwoBlocks(file));
    ASSERT_EQ(file.Seek(0), L"");
    bool ended = true;
    ASSERT_EQ(file.PlayNextBlock(1.5, &ended), L"");
    EXPECT_FALSE(ended);
    EXPECT_DOUBLE_EQ(engine.readers.back()->playSpeed, 1.5);
}

// Playing starts where it is told: a still shown elsewhere moves the reader there first (12 s of
// the timeline is 2 s into the later block, read from 22 s of the source); a still shown there
// already is not read again, and once the reader played on from a still it moves again.
TEST(QVRFile, PlaysFromThePositionItIsTold)
{
    const struct {
        const char* name;
        double still;
        bool playedOnce;  // played from the still before
        double from;
        int block;
        LONGLONG rangeStart;
        int newShows;
    } cases[] = {
        {"still elsewhere", 3.0, false, 12.0, 1, 220000000, 1},
        {"still there", 12.0, false, 12.0, 1, 220000000, 0},
        {"still there, played from it before", 12.0, true, 12.0, 1, 220000000, 1},
        {"still in the later block, played from the first", 12.0, false, 2.5, 0, 25000000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineDouble engine;
        QVRFile file(playertest::ProgramNeedsWith(&engine));
        ASSERT_NO_FATAL_FAILURE(OpenTwoBlocks(file));
        ASSERT_EQ(file.Seek(c.still), L"");
        if (c.playedOnce) {
            ASSERT_EQ(file.Play(c.still, 1.0), L"");
        }
        ReaderDouble& reader = *engine.readers.back();
        const int shows = reader.shows;
        ASSERT_EQ(file.Play(c.from, 1.5), L"");
        EXPECT_EQ(file.CurrentBlock(), c.block);
        EXPECT_EQ(engine.readers.size(), 1u) << "one source: one reader";
        EXPECT_EQ(reader.rangeStart, c.rangeStart);
        EXPECT_EQ(reader.shows - shows, c.newShows);
        EXPECT_DOUBLE_EQ(reader.playSpeed, 1.5);
    }
}

// A stored volume that is no number or past an end reaches the engine kept inside 0..1 at the
// next block as at the start: a damaged setting no longer drops the sound to -40 dB there.
TEST(QVRFile, NextBlockPlaysAtTheStoredVolumeKeptInRange)
{
    playertest::StoredVolumeHolder stored;
    for (const auto& c : playertest::kStoredVolumeCases) {
        stored.Store(c.stored);
        EngineDouble engine;
        QVRFile file(playertest::ProgramNeedsWith(&engine));
        ASSERT_NO_FATAL_FAILURE(OpenTwoBlocks(file));
        ASSERT_EQ(file.Seek(0), L"");
        ASSERT_EQ(file.NextBlock(), 1);
        ASSERT_EQ(file.Play(0, 1.0), L"");
        EXPECT_EQ(engine.readers.back()->playVolume, VolumeToDirectShow(0, c.played))
            << "start, stored " << c.stored;
        bool ended = true;
        ASSERT_EQ(file.PlayNextBlock(1.0, &ended), L"");
        ASSERT_FALSE(ended);
        EXPECT_EQ(engine.readers.back()->playVolume, VolumeToDirectShow(0, c.played))
            << "next block, stored " << c.stored;
    }
}

TEST(QVRFile, FrameSteps)
{
    EngineDouble engine;
    engine.findRelative = true;
    engine.findResult = 400000;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    double position = -1;
    EXPECT_EQ(file.StepFrame(FALSE, &position, 2.0), L"");
    EXPECT_NEAR(position, 2.04, 1e-9);
    engine.readers.back()->findResult = -1;
    EXPECT_EQ(file.StepFrame(TRUE, &position, 0), L"");
    EXPECT_EQ(position, 0);
    EXPECT_EQ(file.StepFrame(FALSE, &position, 12.0), L"");
    EXPECT_NEAR(position, file.GetDuration(), 1e-9);
    EXPECT_EQ(engine.readersAlive, 1);
}

TEST(QVRFile, BackwardStepCrossesIntoThePreviousBlock)
{
    EngineDouble engine;
    engine.findResult = -1;  // no frame before the start of the later block
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    MediaBlock later = file.Blocks().Block(0);
    const MediaBlock whole = later;
    file.EditBlocks().Build(&file, whole.source, whole.length, 10);
    later.start = 20;
    later.duration = 5;
    file.EditBlocks().Append(later);
    ReaderDouble& r = *engine.readers.back();
    r.frameTimeError = nullptr;
    r.frameTimeOffset = -400000;
    double position = -1;
    ASSERT_EQ(file.StepFrame(TRUE, &position, 10.0), L"");
    EXPECT_NEAR(position, 9.96, 1e-9);
    r.frameTimeError = L"engine failed";
    EXPECT_EQ(file.StepFrame(TRUE, &position, 10.0), L"engine failed");
    EXPECT_EQ(engine.readersAlive, 1);
}

TEST(QVRFile, TitleFromFileNameWithoutTag)
{
    EngineDouble engine;
    engine.title = nullptr;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    EXPECT_EQ(file.GetTitle(), L"sample");
}

TEST(QVRFile, BlockOfAnotherSourceGetsItsOwnReader)
{
    EngineDouble engine;
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(Sample().c_str()), L"");
    int other = 0;
    int64_t size = 0;
    const std::wstring otherPath = orvane::test::MediaPath(L"one-video.wmv");
    ASSERT_EQ(GetSOF().OpenSFile(&other, otherPath.c_str(), 0, -1, &size), L"");
    MediaBlock b;
    b.source = other;
    b.length = size;
    b.start = 2;
    b.timeBase = 1;
    b.duration = 3;
    file.EditBlocks().Append(b);
    EXPECT_NEAR(file.GetDuration(), 15.34568, 1e-9);
    EXPECT_NEAR(file.GetMainFileDuration(), 12.34568, 1e-9);

    ASSERT_EQ(file.Seek(13.34568), L"");
    EXPECT_EQ(file.CurrentBlock(), 1);
    ASSERT_EQ(engine.readers.size(), 2u);
    EXPECT_EQ(engine.readersAlive, 1);
    EXPECT_EQ(engine.readers[1]->rangeStart, 20000000);  // source 3 s, time base 1 s
    EXPECT_NEAR(file.RangePosition(), 13.34568, 1e-9);
    EXPECT_EQ(GetSOF().GetSFileName(file.Reader()->MainAccess().sofId), otherPath);

    ASSERT_EQ(file.Seek(1), L"");
    EXPECT_EQ(engine.readers.size(), 3u);
    EXPECT_EQ(engine.readersAlive, 1);

    // A block whose source is gone: the error comes back and the reader in use stays.
    MediaBlock gone = b;
    gone.source = 9999;
    file.EditBlocks().Append(gone);
    VideoReader* before = file.Reader();
    EXPECT_NE(file.Seek(16), L"");
    EXPECT_EQ(file.Reader(), before);
    file.Close();
    GetSOF().CloseSFile(other);
    EXPECT_EQ(engine.readersAlive, 0);
}

TEST(QVRFile, WindowAnswersWhileALongPresentationIsRead)
{
    AskedWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    EngineDouble engine;
    engine.durations[0] = 3600.0;  // the file's hour: its last marker lies at 59:48
    bool answered = false;
    DWORD readOn = 0;
    engine.duringOpen = [&] {
        readOn = GetCurrentThreadId();
        answered = window.AnswersAnotherThread();
    };
    QVRFile file(playertest::ProgramNeedsWith(&engine));
    file.SetReaderMode(0);
    ASSERT_EQ(file.Open(orvane::test::MediaPath(L"hour-300-markers.wmv").c_str()), L"");
    EXPECT_TRUE(answered);
    EXPECT_NE(readOn, GetCurrentThreadId());
    ExpectEveryHourMarker(file.GetBookmarks());
    EXPECT_EQ(file.Blocks().Count(), 1);
    EXPECT_EQ(file.GetStreamFormat(StreamKind::Camera).name, L"Short WMV 2 cam");
    file.Close();
    EXPECT_EQ(engine.readersAlive, 0);
}

// A second open that comes in while the first is read (a message answered meanwhile opens
// another presentation): each keeps its own file, markers and reader.
TEST(QVRFile, OpenWhileAnotherIsRead)
{
    AskedWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    EngineDouble firstEngine;
    firstEngine.durations[0] = 3600.0;
    EngineDouble secondEngine;
    secondEngine.durations[0] = 20.0;
    QVRFile second(playertest::ProgramNeedsWith(&secondEngine));
    second.SetReaderMode(0);
    std::wstring secondError = L"not opened";
    window.errand = [&] { secondError = second.Open(Sample().c_str()); };
    bool answered = false;
    firstEngine.duringOpen = [&] { answered = window.AnswersAnotherThread(WM_APP); };
    QVRFile first(playertest::ProgramNeedsWith(&firstEngine));
    first.SetReaderMode(0);
    const std::wstring hour = orvane::test::MediaPath(L"hour-300-markers.wmv");
    ASSERT_EQ(first.Open(hour.c_str()), L"");
    EXPECT_TRUE(answered);
    EXPECT_EQ(secondError, L"");
    ExpectEveryHourMarker(first.GetBookmarks());
    EXPECT_EQ(first.GetFilePath(), hour);
    ASSERT_NE(second.GetBookmarks(), nullptr);
    EXPECT_EQ(second.GetBookmarks()->Count(), 5);
    EXPECT_EQ(second.GetFilePath(), Sample());
    EXPECT_EQ(firstEngine.readersAlive, 1);
    EXPECT_EQ(secondEngine.readersAlive, 1);
    EXPECT_NE(first.Key(), second.Key());
    second.Close();
    first.Close();
    EXPECT_EQ(firstEngine.readersAlive, 0);
    EXPECT_EQ(secondEngine.readersAlive, 0);
}

TEST(QVRFile, FileBaseNames)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\x\\talk.wmv", L"talk"}, {L"", L""},          {L"noext", L"noext"},
        {L"C:\\a.b\\c", L"c"},         {L"a.b.c", L"a.b"},
    };
    for (const auto& [path, base] : cases) {
        EXPECT_EQ(GetFileBaseName(path), base) << testing::PrintToString(path);
    }
}

TEST(QVRFile, NoOpenPresentation)
{
    const PlayerState state;
    EXPECT_EQ(GetOpenFilePath(state), L"");
    EXPECT_FALSE(IsOpenFileModified());
    EXPECT_FALSE(GetOpenFileTitle(state).empty());
}

}  // namespace
