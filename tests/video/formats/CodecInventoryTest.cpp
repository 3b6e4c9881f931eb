// Codec inventory: accessor bounds, the code descriptions and exclusions, the format texts that
// look codecs up, and a build against the Windows Media runtime that is installed here (which
// may offer no codecs at all: the lists must then say so honestly).
#include "video/formats/CodecInventory.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineText.h"
#include "tests/video/MediaTypes.h"
#include "tests/video/TestInstance.h"

#include <gtest/gtest.h>

#include <memory>

using orvane::test::AudioType;
using orvane::test::VideoType;

namespace {

// The four characters of the code sit lowest byte first: 0x57 is W, 0x4D is M, 0x56 is V and 0x33
// is 3, which matches the "WMV3" code text given to the entry below.
constexpr DWORD kWmv3 = 0x33564D57;

// Makes its own inventory the one the free lookup functions and the format texts read, for the
// length of a scope. The destructor sets null rather than the previous inventory, so two of these
// must not be nested. It clears the pointer before the member is destroyed.
class ScopedInventory {
public:
    ScopedInventory() { SetEngineCodecInventory(&inventory); }
    ~ScopedInventory() { SetEngineCodecInventory(nullptr); }
    // A copy's destructor would clear the shared pointer while the first object still lives.
    ScopedInventory(const ScopedInventory&) = delete;
    ScopedInventory& operator=(const ScopedInventory&) = delete;
    CodecInventory inventory;
};

// Builds a listed format that owns a copy of the media type. An empty text from the copy means
// success. The check is an EXPECT because gtest's ASSERT macros need a function returning void.
std::unique_ptr<AudioFormatEntry> FormatEntry(const CMediaType& type, const wchar_t* text)
{
    auto entry = std::make_unique<AudioFormatEntry>();
    entry->description = text;
    EXPECT_EQ(DXVideoFunc::CopyMediaTypeToBlock(&entry->mediaType, &type), L"");
    // Read from the entry's own copy, since the caller's type may be a temporary that ends with
    // the call.
    entry->waveFormat = DXVideoFunc::WaveFormatOf(*entry->mediaType);
    return entry;
}

// Lists exactly one video and one audio codec, and the tests' counts and bounds rest on that. Each
// entry is moved in, so it must be complete before it is added.
void FillKnownCodecs(CodecInventory& inventory)
{
    auto video = std::make_unique<VideoCodecEntry>();
    video->index = 0;
    video->code = kWmv3;
    video->name = L"Windows Media Video 9";
    video->codeText = L"WMV3";
    inventory.AddVideoCodec(std::move(video));

    auto audio = std::make_unique<AudioCodecEntry>();
    audio->formatTag = 0x161;
    audio->longName = L"Windows Media Audio V7";
    audio->shortName = L"WMA V7";
    // 8000 bytes a second times 8 gives the 64 kbps of the text.
    audio->formats.push_back(
        FormatEntry(AudioType(0x161, 44100, 2, 8000), L"64 kbps, 44 kHz, stereo CBR"));
    inventory.AddAudioCodec(std::move(audio));
}

TEST(CodecInventory, AccessorBounds)
{
    ScopedInventory scoped;
    FillKnownCodecs(scoped.inventory);
    EXPECT_EQ(GetVideoCodecCount(), 1);
    EXPECT_NE(GetVideoCodec(0), nullptr);
    // With one entry only index 0 is valid: both -1 and the count itself must give null.
    EXPECT_EQ(GetVideoCodec(-1), nullptr);
    EXPECT_EQ(GetVideoCodec(1), nullptr);
    EXPECT_EQ(GetAudioCodecCount(), 1);
    EXPECT_EQ(GetAudioCodec(-1), nullptr);
    EXPECT_EQ(GetAudioCodec(1), nullptr);
}

TEST(CodecInventory, NoInventoryMeansNoCodecs)
{
    // Set here explicitly, so the result does not hang on which test ran before.
    SetEngineCodecInventory(nullptr);
    EXPECT_EQ(GetVideoCodecCount(), 0);
    EXPECT_EQ(GetVideoCodec(0), nullptr);
    EXPECT_EQ(GetAudioCodecCount(), 0);
    EXPECT_EQ(GetAudioCodec(0), nullptr);
}

TEST(CodecInventory, DescriptionsAndExclusions)
{
    EXPECT_EQ(CodecInventory::DescriptionOfCode(L"WMV3"), EngineString(208));
    EXPECT_EQ(CodecInventory::DescriptionOfCode(L"MSS2"), EngineString(210));
    // The lookup is case-sensitive, and an unknown code gives an empty text, not an error.
    EXPECT_EQ(CodecInventory::DescriptionOfCode(L"wmv3"), L"");
    EXPECT_EQ(CodecInventory::DescriptionOfCode(L"WVC1"), L"");
    for (const wchar_t* code : {L"WMVP", L"WVP2", L"MP43", L"MP4S", L"WVC1"}) {
        EXPECT_TRUE(CodecInventory::IsExcludedCode(code)) << code;
    }
    EXPECT_FALSE(CodecInventory::IsExcludedCode(L"WMV3"));
}

TEST(CodecInventory, FormatTextsUseTheListedCodecs)
{
    ScopedInventory scoped;
    FillKnownCodecs(scoped.inventory);
    const CMediaType video = VideoType(kWmv3, 320, 240, 666666);
    // TRUE asks for the listed name, FALSE for the short code text.
    EXPECT_EQ(DXVideoFunc::FourCcText(video, TRUE), L"Windows Media Video 9");
    EXPECT_EQ(DXVideoFunc::FourCcText(video, FALSE), L"WMV3");
    EXPECT_EQ(DXVideoFunc::AudioParamsText(AudioType(0x161, 44100, 2, 8000)),
              L"64 kbps, 44 kHz, stereo CBR");
    // A quality-based rate matches a listed format whatever its byte rate.
    EXPECT_EQ(DXVideoFunc::AudioParamsText(AudioType(0x161, 44100, 2, 0x7FFFFF32)),
              L"64 kbps, 44 kHz, stereo CBR");
    // No listed format has 22050 Hz, so the text is put together from the type itself: 8000 bytes
    // a second become 64 kbps, and the channels read "2 ch" instead of the listed "stereo CBR".
    EXPECT_EQ(DXVideoFunc::AudioParamsText(AudioType(0x161, 22050, 2, 8000)),
              L"64 kbps, 22 kHz, 2 ch");
}

TEST(CodecInventory, BuildFromTheInstalledRuntime)
{
    // Declared before the inventory so that it catches what the build logs.
    ScopedCallback log;
    CodecInventory inventory;
    const int videoCount = inventory.GetVideoCodecCount();
    for (int i = 0; i < videoCount; ++i) {
        const VideoCodecEntry* entry = inventory.GetVideoCodec(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_GE(entry->index, 0);
        EXPECT_FALSE(CodecInventory::IsExcludedCode(entry->codeText)) << entry->codeText;
        EXPECT_EQ(entry->description, CodecInventory::DescriptionOfCode(entry->codeText));
    }
    if (videoCount == 0) {
        // Nothing found is said in the log, and every access tries again.
        EXPECT_TRUE(log.instance.Logged(L"V.Unexp.cond.(")) << log.instance.All();
        // A second call must add lines; a remembered empty result would leave the number
        // unchanged.
        const size_t lines = log.instance.lines.size();
        EXPECT_EQ(inventory.GetVideoCodecCount(), 0);
        EXPECT_GT(log.instance.lines.size(), lines);
    }

    const int audioCount = inventory.GetAudioCodecCount();
    // Unlike the video list, this one may not be empty. The ASSERT stops the test before entries 0
    // and 1 are dereferenced.
    ASSERT_EQ(audioCount, 2) << log.instance.All();
    EXPECT_EQ(inventory.GetAudioCodec(0)->formatTag, 0x161);
    EXPECT_EQ(inventory.GetAudioCodec(0)->shortName, L"WMA V7");
    EXPECT_EQ(inventory.GetAudioCodec(1)->formatTag, 0x000A);
    EXPECT_EQ(inventory.GetAudioCodec(1)->longName, L"Windows Media Audio 9 Voice");
    for (int i = 0; i < audioCount; ++i) {
        for (const auto& format : inventory.GetAudioCodec(i)->formats) {
            EXPECT_EQ(format->passes, 1);
            ASSERT_NE(format->mediaType, nullptr);
            // An audio subtype made from a wave format tag carries that tag in the GUID's first
            // field, so each format must belong to its codec.
            EXPECT_EQ(format->mediaType->subtype.Data1, inventory.GetAudioCodec(i)->formatTag);
        }
    }
}

}  // namespace
