// The engine object: readers and format records it hands out, the settings text, the graph
// dump markers, the volume routed to a playing reader, and the display slots without video.
#include "video/engine/IVideo.h"
#include "video/reader/IVideoReader.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "tests/support/TestEnv.h"
#include "tests/video/splitter/TestFileCallbacks.h"
#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include <gtest/gtest.h>

#include <uuids.h>

#include <string>
#include <vector>

namespace {

// Keeps each dumped line as its own string copy, in the order written, so a test can check both
// the count and the sequence.
class LineSink : public CReleaseModeDebug {
public:
    void Output(unsigned, const wchar_t* text) override { lines.emplace_back(text); }
    std::vector<std::wstring> lines;
};

// Ties the engine's life to the scope: a failed ASSERT returns from the test early, and the
// destructor still destroys the engine.
struct EngineRig {
    IQVRVideo* engine = IVideo::Create();
    ~EngineRig() { engine->Destroy(); }
};

TEST(EngineObject, HandsOutAndTakesBackRecords)
{
    // Declared before the rig, so it is destroyed after it and still exists while the engine shuts
    // down.
    ReaderTestInstance callback;
    EngineRig rig;
    IQVRAudioFormat* audio = rig.engine->CreateAudioFormat();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetChannels(), 2u) << "the default record: PCM stereo";
    rig.engine->ReleaseAudioFormat(audio);
    IQVRVideoFormat* video = rig.engine->CreateVideoFormat();
    ASSERT_NE(video, nullptr);
    rig.engine->ReleaseVideoFormat(video);
    IQVRVideoReader* reader = rig.engine->CreateReader();
    ASSERT_NE(reader, nullptr);
    rig.engine->ReleaseReader(reader);
    // Null is ignored by every release slot.
    rig.engine->ReleaseReader(nullptr);
    rig.engine->ReleaseAudioFormat(nullptr);
    rig.engine->ReleaseVideoFormat(nullptr);
    rig.engine->ReleaseNetReceiver(nullptr);
}

TEST(EngineObject, SettingsTextOnlyForKindZero)
{
    ReaderTestInstance callback;
    EngineRig rig;
    IVideo* engine = static_cast<IVideo*>(rig.engine);
    rig.engine->SetSettingsText(0, L"(PlaySettingsVer=10000)");
    // Written after kind 0 on purpose: if the kind were ignored, the text read back next would be
    // "other".
    rig.engine->SetSettingsText(1, L"other");
    EXPECT_EQ(engine->SettingsText(), L"(PlaySettingsVer=10000)");
    // Null empties the stored text instead of leaving the previous one in place.
    rig.engine->SetSettingsText(0, nullptr);
    EXPECT_EQ(engine->SettingsText(), L"");
    EXPECT_EQ(rig.engine->CreateSettingsDlg(1, L"", nullptr, nullptr), nullptr);
}

TEST(EngineObject, DisplaySlotsWithoutVideo)
{
    ReaderTestInstance callback;
    EngineRig rig;
    EXPECT_FALSE(rig.engine->CanFullScreen());
    EXPECT_FALSE(rig.engine->IsFullScreen());
    // A reader or engine call reports failure as a text, so null here means no error; only the
    // IsFullScreen check that follows shows that the mode did not change.
    EXPECT_EQ(rig.engine->SetFullScreen(TRUE), nullptr) << "nothing to show: refused silently";
    EXPECT_FALSE(rig.engine->IsFullScreen());
    EXPECT_EQ(rig.engine->SetFullScreen(FALSE), nullptr);
    // Two null windows while no board holds one: nothing changes.
    rig.engine->SetVideoWindows(nullptr, nullptr);
    IVideo* engine = static_cast<IVideo*>(rig.engine);
    EXPECT_EQ(engine->View().GetBoardWindow(0), nullptr);
    EXPECT_EQ(engine->View().GetBoardWindow(1), nullptr);
    IQVRNetReceiver* receiver = rig.engine->CreateNetReceiver();
    EXPECT_NE(receiver, nullptr);
    rig.engine->ReleaseNetReceiver(receiver);
    EXPECT_FALSE(rig.engine->PreTranslateMessage(nullptr, nullptr));
}

TEST(EngineObject, DumpGraphsBeforePlaybackWritesTheMarkers)
{
    ReaderTestInstance callback;
    EngineRig rig;
    LineSink sink;
    // A null sink has to be tolerated. The two lines counted below come from the second call
    // alone.
    rig.engine->DumpGraphs(nullptr);
    rig.engine->DumpGraphs(&sink);
    // ASSERT, not EXPECT, because the lines are indexed next.
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_NE(sink.lines[0].find(L"--- Graphs list"), std::wstring::npos);
    EXPECT_NE(sink.lines[1].find(L"--- End of Graphs list"), std::wstring::npos);
}

TEST(EngineObject, VolumeReachesThePlayingReader)
{
    ReaderTestInstance callback;
    EngineRig rig;
    IQVRVideoReader* reader = rig.engine->CreateReader();
    // The reader is given the addresses of both contexts, so it is released at the end of the
    // test, before they go out of scope.
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    ASSERT_TRUE(main.OpenFile(orvane::test::MediaPath(L"one-video.wmv")));
    ASSERT_TRUE(scan.OpenFile(orvane::test::MediaPath(L"one-video.wmv")));
    // FALSE keeps the graph's clock, so playback runs in real time and is still going when the
    // volume is set.
    ASSERT_EQ(reader->Open(FALSE, L"one-video.wmv", TestRead, TestSeek, &main, &scan, nullptr),
              nullptr);
    // An end of 0 sets no limit: the range runs to the end of the media.
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr) << "the volume goes to the shown presentation";
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{}), nullptr);
    // Volume is in hundredths of a decibel, so -3000 is -30 dB. It is set after Play to show that
    // it reaches a renderer already in use.
    rig.engine->SetVolume(-3000, FALSE);
    // The pointer comes with a reference, which the test gives back below.
    IBaseFilter* renderer = static_cast<IVideoReader*>(reader)->AudioRenderer();
    ASSERT_NE(renderer, nullptr);
    IBasicAudio* audio = nullptr;
    ASSERT_EQ(renderer->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&audio)), S_OK);
    long volume = 0;
    EXPECT_EQ(audio->get_Volume(&volume), S_OK);
    EXPECT_EQ(volume, -3000);
    // Mute overrides the level: the same -3000 now reads back as -10000, the scale's silence.
    rig.engine->SetVolume(-3000, TRUE);
    EXPECT_EQ(audio->get_Volume(&volume), S_OK);
    EXPECT_EQ(volume, -10000);
    audio->Release();
    renderer->Release();
    double at = 0;
    EXPECT_EQ(reader->Stop(FALSE, &at), nullptr);
    rig.engine->ReleaseReader(reader);
}

}  // namespace
