// Format records and media-type reading from the stream objects of a real presentation, as the
// Windows Media runtime here reports them (the generated sample: a 320x240 and a 640x480 WMV2
// stream and a stereo WMA2 stream).
#include "video/formats/CQVRAudioFormat.h"
#include "video/formats/CQVRVideoFormat.h"
#include "video/formats/DXVideoFunc.h"
#include "tests/support/TestEnv.h"
#include "tests/video/TestInstance.h"

#include <gtest/gtest.h>

#include <wmsdkidl.h>

#include <uuids.h>

#include <string>
#include <vector>

namespace {

// Opens the sample with a synchronous reader and sorts the stream configurations of its profile
// into video and audio. The tests pass these objects to the format records or to
// MediaTypeFromProps, then check the values, the description texts and the round trip through
// descriptor text. The fixture owns one reference to each configuration and to the reader until
// TearDown, so the tests only borrow them.
typedef HRESULT(WINAPI* CreateSyncReaderFn)(IUnknown*, DWORD, IWMSyncReader**);

class SampleStreams : public testing::Test {
protected:
    void SetUp() override
    {
        HMODULE runtime = LoadLibraryW(L"wmvcore.dll");
        ASSERT_NE(runtime, nullptr);
        // Going through void* keeps the compiler from warning about a cast between unrelated
        // function types.
        auto create = reinterpret_cast<CreateSyncReaderFn>(
            reinterpret_cast<void*>(GetProcAddress(runtime, "WMCreateSyncReader")));
        ASSERT_NE(create, nullptr);
        ASSERT_EQ(create(nullptr, 0, &reader), S_OK);
        const std::wstring file = orvane::test::MediaPath(L"sample.wmv");
        ASSERT_EQ(reader->Open(file.c_str()), S_OK);
        IWMProfile* profile = nullptr;
        ASSERT_EQ(reader->QueryInterface(__uuidof(IWMProfile),
                                         reinterpret_cast<void**>(&profile)),
                  S_OK);
        DWORD count = 0;
        ASSERT_EQ(profile->GetStreamCount(&count), S_OK);
        for (DWORD i = 0; i < count; ++i) {
            IWMStreamConfig* config = nullptr;
            // The reference received here moves into one of the vectors and is given back in
            // TearDown.
            ASSERT_EQ(profile->GetStream(i, &config), S_OK);
            // Whatever is not audio lands in the video list, so a stream of another kind would
            // show up in the size checks below.
            GUID type = GUID_NULL;
            config->GetStreamType(&type);
            (IsEqualGUID(type, MEDIATYPE_Audio) ? audio : video).push_back(config);
        }
        profile->Release();
        // The tests index video[0], video[1] and audio[0] without checking, so these sizes are
        // their precondition.
        ASSERT_EQ(video.size(), 2u);
        ASSERT_EQ(audio.size(), 1u);
    }
    void TearDown() override
    {
        for (IWMStreamConfig* config : video) {
            config->Release();
        }
        for (IWMStreamConfig* config : audio) {
            config->Release();
        }
        // TearDown also runs after a failed assertion in SetUp, when the reader may not have been
        // created.
        if (reader) {
            reader->Close();
            reader->Release();
        }
    }

    IWMSyncReader* reader = nullptr;
    std::vector<IWMStreamConfig*> video;
    std::vector<IWMStreamConfig*> audio;
};

TEST_F(SampleStreams, VideoRecordsFromStreamObjects)
{
    // The sizes follow the order in which the profile lists its streams, which SetUp preserves.
    const int widths[] = {320, 640};
    const int heights[] = {240, 480};
    for (int i = 0; i < 2; ++i) {
        ScopedCallback log;
        CQVRVideoFormat record;
        record.SetFromMediaProps(video[i]);
        EXPECT_TRUE(log.instance.lines.empty()) << log.instance.All();
        int w = 0;
        int h = 0;
        record.GetFrameSize(&w, &h);
        EXPECT_EQ(w, widths[i]);
        EXPECT_EQ(h, heights[i]);
        wchar_t block[4 * 256];
        record.GetDescription(block);
        EXPECT_STREQ(block + 256, L"WMV2");
        EXPECT_EQ(std::wstring(block + 512).rfind(std::to_wstring(widths[i]) + L"x", 0), 0u)
            << (block + 512);

        // The descriptor reads back into the same format.
        CQVRVideoFormat copy;
        copy.SetText(record.GetText());
        // Comparing the whole text covers every field the descriptor carries, not just the frame
        // size.
        EXPECT_STREQ(copy.GetText(), record.GetText());
        EXPECT_TRUE(log.instance.lines.empty()) << log.instance.All();
    }
}

TEST_F(SampleStreams, AudioRecordFromStreamObject)
{
    ScopedCallback log;
    CQVRAudioFormat record;
    record.SetFromMediaProps(audio[0]);
    EXPECT_TRUE(log.instance.lines.empty()) << log.instance.All();
    EXPECT_EQ(record.GetChannels(), 2u);
    EXPECT_GT(record.GetSamplesPerSec(), 0u);
    wchar_t block[4 * 256];
    record.GetDescription(block);
    EXPECT_STREQ(block, L"Windows Media Audio V7");
    EXPECT_STREQ(block + 256, L"WMA V7");
    // The rate is left open, since only the channel count of the sample is fixed here.
    EXPECT_NE(std::wstring(block + 512).find(L" kHz, 2 ch"), std::wstring::npos)
        << (block + 512);
    CQVRAudioFormat copy;
    copy.SetText(record.GetText());
    EXPECT_EQ(copy.GetSamplesPerSec(), record.GetSamplesPerSec());
    EXPECT_TRUE(log.instance.lines.empty()) << log.instance.All();
}

TEST_F(SampleStreams, MediaTypeFromProps)
{
    // Starts non-empty to show that a successful call clears the error rather than leaving it
    // alone.
    std::wstring error = L"stale";
    CMediaType type;
    DXVideoFunc::MediaTypeFromProps(video[0], error, type);
    EXPECT_EQ(error, L"");
    EXPECT_TRUE(IsEqualGUID(type.majortype, MEDIATYPE_Video));
    EXPECT_TRUE(IsEqualGUID(type.formattype, FORMAT_VideoInfo));
    EXPECT_EQ(DXVideoFunc::FourCcText(type, FALSE), L"WMV2");
    EXPECT_EQ(DXVideoFunc::CheckVideoType(type), L"");
    // The same error and type objects are used again, so the audio type must fully replace the
    // video type for the checks below to hold.
    DXVideoFunc::MediaTypeFromProps(audio[0], error, type);
    EXPECT_EQ(error, L"");
    EXPECT_EQ(DXVideoFunc::CheckAudioType(type), L"");
    EXPECT_EQ(DXVideoFunc::AudioCodecName(type, FALSE), L"WMA V7");
}

}  // namespace
