// Reader wrapper over the engine double: registrations and callbacks through the shared-file
// registry it is handed (the test's own, the program's untouched), durations and format texts,
// the sound renderer of the maker it is handed, error texts, and the callbacks' HRESULTs.
#include "player/core/playback/VideoReader.h"
#include "player/core/playback/SingleOpenFile.h"
#include "tests/support/ComPrinters.h"
#include "tests/support/EngineDouble.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using orvane::test::EngineDouble;
using orvane::test::ReaderDouble;

// The path is built on the first call and kept for the rest of the run, so a c_str() pointer taken
// from it stays valid in all the tests that use it.
const std::wstring& Sample()
{
    static const std::wstring path = orvane::test::MediaPath(L"sample.wmv");
    return path;
}

TEST(VideoReader, OpenReadsThroughTheRegistryItIsHanded)
{
    EngineDouble engine;
    SingleOpenFile files;
    // The program's registry is shared by the whole process, so its count is taken beforehand and
    // compared later instead of being expected to be zero.
    const int programs = GetSOF().InstanceCount();
    {
        // The inner block makes the reader's destructor run before the last two checks: nobody
        // calls Close here, yet both instances and the engine's reader must be gone.
        VideoReader reader(engine, files);
        // An end of -1 means the end of the file, so both the scan end and the window length come
        // out as 1659648. The last argument, 3, also asks for format texts and tags; the next test
        // passes 0.
        ASSERT_EQ(reader.Open(0, Sample().c_str(), 0, -1, 3), L"");
        ReaderDouble& r = *engine.readers.back();
        ASSERT_EQ(r.firstBytes.size(), 8u);
        EXPECT_EQ(r.firstBytes[0], 0x30);  // ASF header object id
        EXPECT_EQ(r.scanEnd, 1659648);
        EXPECT_EQ(reader.WindowLength(), 1659648);
        // The main and the scan reading each register under an id of their own, which is why one
        // file gives two instances.
        EXPECT_NE(r.main->sofId, r.scan->sofId);
        EXPECT_EQ(files.InstanceCount(), 2);
        EXPECT_EQ(files.FileCount(), 1) << "both instances share the file's one handle";
        EXPECT_EQ(GetSOF().InstanceCount(), programs) << "the program's registry is not reached";
        EXPECT_NEAR(reader.Duration(), 12.34568, 1e-9);
        EXPECT_EQ(reader.AudioFormatText(), L"WMA 2");
        EXPECT_EQ(reader.CameraFormatText(), L"WMV 2 cam");
        EXPECT_EQ(reader.ScreenFormatText(), L"");
        EXPECT_STREQ(reader.Tags().text[3], L"Engine title");
        // The end is compared in its resolved form: the raw -1 counts as another source although
        // Open turned it into 1659648. The two calls after the matching one change a single
        // argument each, first the source number, then the id.
        EXPECT_TRUE(reader.IsOtherSource(0, reader.MainAccess().sofId, 0, -1));
        EXPECT_FALSE(reader.IsOtherSource(0, reader.MainAccess().sofId, 0, 1659648));
        EXPECT_TRUE(reader.IsOtherSource(1, reader.MainAccess().sofId, 0, 1659648));
        EXPECT_TRUE(reader.IsOtherSource(0, 999, 0, 1659648));
    }
    EXPECT_EQ(files.InstanceCount(), 0);
    EXPECT_EQ(engine.readersAlive, 0);
}

TEST(VideoReader, FlagsZeroSkipFormatsAndTags)
{
    EngineDouble engine;
    SingleOpenFile files;
    VideoReader reader(engine, files);
    ASSERT_EQ(reader.Open(0, Sample().c_str(), 1000, 5000, 0), L"");
    EXPECT_EQ(engine.readers.back()->tags, nullptr);
    // The end is a position in the file and not a length: a window from 1000 to 5000 gives 5000
    // here, not 4000.
    EXPECT_EQ(engine.readers.back()->scanEnd, 5000);
    EXPECT_EQ(reader.AudioFormatText(), L"");
}

TEST(VideoReader, FailedRegistrationLeavesNothing)
{
    EngineDouble engine;
    SingleOpenFile files;
    VideoReader reader(engine, files);
    // The added ending names a file that does not exist, so registration fails before the engine
    // is asked for a reader and the engine's list stays empty.
    EXPECT_NE(reader.Open(0, (Sample() + L".none").c_str(), 0, -1, 3), L"");
    EXPECT_EQ(files.InstanceCount(), 0);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(engine.readers.size(), 0u);
}

TEST(VideoReader, NullEngineReaderIsAnError)
{
    EngineDouble engine;
    engine.failReaders = true;
    SingleOpenFile files;
    VideoReader reader(engine, files);
    EXPECT_NE(reader.Open(0, Sample().c_str(), 0, -1, 3), L"");
    EXPECT_EQ(files.InstanceCount(), 0);
    // Without an engine reader the operations are quiet no-ops: the empty text is the answer for
    // no error, so callers need not ask IsOpen first.
    EXPECT_EQ(reader.SetReadRange(0, 10), L"");
    EXPECT_EQ(reader.ShowVideo(), L"");
}

TEST(VideoReader, EngineErrorAndCloseDoNotTouchReusedIds)
{
    EngineDouble engine;
    engine.nextOpenError = L"cannot read";
    SingleOpenFile files;
    VideoReader reader(engine, files);
    // The engine's own text comes back unchanged as the result of Open.
    EXPECT_EQ(reader.Open(0, Sample().c_str(), 0, -1, 3), L"cannot read");
    const int mainId = reader.MainAccess().sofId;
    reader.Close();
    // Another reader gets the freed ids; closing the first again must leave them alone.
    int other = 0;
    ASSERT_EQ(files.OpenSFile(&other, Sample().c_str(), 0, -1), L"");
    // This equality is what gives the test its point: only when the registry hands out the freed
    // id again could a second Close hit the other reader's file.
    EXPECT_EQ(other, mainId);
    reader.Close();
    // A name that is still found shows that the second Close did not release the reused id.
    EXPECT_EQ(files.GetSFileName(other).empty(), false);
    files.CloseSFile(other);
}

TEST(VideoReader, PlaybackOperations)
{
    EngineDouble engine;
    SingleOpenFile files;
    VideoReader reader(engine, files);
    ASSERT_EQ(reader.Open(0, Sample().c_str(), 0, -1, 0), L"");
    ReaderDouble& r = *engine.readers.back();
    EXPECT_EQ(reader.Play(nullptr, TRUE, FALSE, 1.5, 1.0), L"");
    // The last argument of Play is the volume: 1.0 reaches the engine as 0 and 0.0 as -10000, the
    // two ends of the DirectSound scale in hundredths of a decibel.
    EXPECT_EQ(r.playVolume, 0);
    EXPECT_EQ(r.playDevice, nullptr);
    EXPECT_EQ(reader.Play(nullptr, TRUE, FALSE, 1.0, 0.0), L"");
    EXPECT_EQ(r.playVolume, -10000);
    double pos = 0;
    EXPECT_EQ(reader.Stop(&pos), L"");
    EXPECT_EQ(r.stopArgument, TRUE);
    EXPECT_EQ(pos, 4.5);
    // The double refuses to pause, and its text must reach the caller as it is.
    EXPECT_EQ(reader.Pause(), L"cannot pause");
    int64_t found = 0;
    EXPECT_EQ(reader.FindFrame(0, 100, 50, FALSE, &found), L"");
    EXPECT_EQ(found, 5);
    BOOL ok = FALSE;
    EXPECT_EQ(reader.GetFrameTime(0, &ok, &found), L"no frames");
}

TEST(VideoReader, CallbackOfUnregisteredIdReportsAnError)
{
    EngineDouble engine;
    SingleOpenFile files;
    VideoReader reader(engine, files);
    // The context is filled by hand with an id that was never registered. The callbacks are
    // static, so the reader pointer in it is their only way to the registry.
    READER_CB_PARAMS gone;
    gone.reader = &reader;
    gone.sofId = 4242;
    unsigned char buffer[4];
    HRESULT hr = S_OK;
    // All bits set is the failure value, which cannot be mistaken for a byte count such as 4 or 0;
    // the reason travels separately in hr.
    EXPECT_EQ(VideoReader::ReadCallback(buffer, 4, &gone, &hr), 0xFFFFFFFFu);
    // ERROR_INVALID_HANDLE is 6, so the expected value is 0x80070006, the Win32 error in its
    // HRESULT form.
    EXPECT_HR(static_cast<HRESULT>(0x80070000u | ERROR_INVALID_HANDLE), hr);
    EXPECT_EQ(VideoReader::SeekCallback(0, 0, &gone, &hr), -1);
    // A context that names no reader has no registry to ask.
    READER_CB_PARAMS nobody;
    EXPECT_EQ(VideoReader::ReadCallback(buffer, 4, &nobody, &hr), 0xFFFFFFFFu);
    EXPECT_HR(E_POINTER, hr);
    EXPECT_EQ(VideoReader::SeekCallback(0, 0, &nobody, &hr), -1);
    EXPECT_HR(E_POINTER, hr);
}

// Each play hands the engine the device it is told, with the volume and mute, and no renderer:
// the engine makes the device's renderer itself.
TEST(VideoReader, PlaysTheDeviceItIsToldWithoutARendererOfItsOwn)
{
    EngineDouble engine;
    SingleOpenFile files;
    VideoReader reader(engine, files);
    ASSERT_EQ(reader.Open(0, Sample().c_str(), 0, -1, 0), L"");
    auto* device = reinterpret_cast<IMoniker*>(&files);  // an address the reader only passes on
    EXPECT_EQ(reader.Play(device, TRUE, TRUE, 1.0, 1.0), L"");
    const ReaderDouble& r = *engine.readers.back();
    EXPECT_EQ(r.playDevice, device);
    // Mute goes along as a flag of its own: the volume stays at 0, which is full, and does not
    // drop to -10000.
    EXPECT_EQ(r.playVolume, 0);
    EXPECT_EQ(r.playMute, TRUE);
}

}  // namespace
