// The audio format walk, the format descriptions, the complexity reader and the codec
// inventory against made-up codec information with known codecs and settings behaviour.
#include "video/formats/CodecInventory.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineText.h"
#include "tests/video/formats/FakeCodecInfo.h"
#include "tests/video/MediaTypes.h"
#include "tests/video/TestInstance.h"
#include "Common/WmFormatHelpers.h"
#include "Common/WmaFormatEnum.h"

#include <gtest/gtest.h>

#include <nserror.h>

#include <string>
#include <vector>

using orvane::test::AudioType;
using orvane::test::VideoType;

namespace {

// Format tags of the two audio codecs these tests offer; the inventory test below expects both to
// be listed and tag 0x162 to be left out.
constexpr WORD kWma = 0x161;
constexpr WORD kVoice = 0x000A;

// The tag goes into the first GUID field and the rest is the fixed tail shared by wave subtypes,
// so tag 0x000A gives 0000000A-0000-0010-8000-00AA00389B71.
GUID WaveSubtype(WORD tag)
{
    return {tag, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

// Stereo throughout, with an average byte rate of half the sample rate: 8000 Hz gives 4000 bytes
// per second.
FakeFormat Format(WORD tag, DWORD rate, const wchar_t* description)
{
    FakeFormat f;
    f.type = AudioType(tag, rate, 2, rate / 2);
    f.description = description;
    return f;
}

// Sample rates rise in steps of 8000 Hz, so the formats of one codec differ from each other. The
// results for the two enumeration settings keep their FakeCodec defaults; tests that need a
// refusal set them afterwards.
FakeCodec AudioCodec(WORD tag, int formats)
{
    FakeCodec codec;
    codec.name = L"codec";
    for (int i = 0; i < formats; ++i) {
        codec.formats.push_back(Format(tag, 8000u * (i + 1), L"format"));
    }
    return codec;
}

// Plain copy of the entry fields that identify one step, so a whole walk can be kept and compared
// after its entry has been reused.
struct Visit {
    DWORD codec;
    DWORD format;
    DWORD passes;
    BOOL vbr;
    bool operator==(const Visit& o) const
    {
        return codec == o.codec && format == o.format && passes == o.passes && vbr == o.vbr;
    }
};

// Runs a walk to its end and returns its steps in order. The caller keeps its own reference to the
// codec information and still has to release it.
std::vector<Visit> Walk(FakeCodecInfo* info, const GUID* filter)
{
    WmaFormatEnum walk;
    walk.InitWith(info, filter);
    EXPECT_TRUE(walk.IsReady());
    std::vector<Visit> visits;
    WmaFormatEntry entry;
    // The cap keeps a walk that never ends from hanging the test; reaching it also fails the
    // readiness check after the loop.
    while (walk.Next(entry) && visits.size() < 1000) {
        EXPECT_NE(entry.waveFormat, nullptr);
        EXPECT_NE(entry.streamConfig, nullptr);
        visits.push_back({entry.codecIndex, entry.formatIndex, entry.passes,
                          entry.variableBitRate});
    }
    // A walk stops being ready once Next has returned false.
    EXPECT_FALSE(walk.IsReady());
    return visits;
}

TEST(WmaFormatWalk, EveryCombinationInOrder)
{
    FakeCodecInfo* info = new FakeCodecInfo();
    info->audio.push_back(AudioCodec(kWma, 2));
    // Two formats, two passes values and two bit-rate modes make eight steps. The format changes
    // fastest, then the passes value, and the bit-rate mode slowest, with constant before
    // variable.
    const std::vector<Visit> expected = {
        {0, 0, 1, FALSE}, {0, 1, 1, FALSE}, {0, 0, 2, FALSE}, {0, 1, 2, FALSE},
        {0, 0, 1, TRUE},  {0, 1, 1, TRUE},  {0, 0, 2, TRUE},  {0, 1, 2, TRUE},
    };
    EXPECT_EQ(Walk(info, nullptr), expected);
    info->Release();
}

TEST(WmaFormatWalk, RefusedSettings)
{
    // Holds what the first codec answers to each setting and the steps that should remain for it.
    struct Case {
        HRESULT vbr;
        HRESULT passes;
        std::vector<Visit> visits;
    };
    const Case cases[] = {
        // Unsupported passes setting: walked once per bit-rate mode, reported as one pass.
        {S_OK, NS_E_UNSUPPORTED_PROPERTY, {{0, 0, 1, FALSE}, {0, 0, 1, TRUE}}},
        // Unsupported bit-rate setting: walked once per passes value, reported as constant.
        {NS_E_UNSUPPORTED_PROPERTY, S_OK, {{0, 0, 1, FALSE}, {0, 0, 2, FALSE}}},
        // Any other refusal skips the codec's remaining combinations.
        {E_FAIL, S_OK, {}},
        {S_OK, E_FAIL, {}},
    };
    for (const Case& c : cases) {
        FakeCodecInfo* info = new FakeCodecInfo();
        info->audio.push_back(AudioCodec(kWma, 1));
        info->audio[0].vbrResult = c.vbr;
        info->audio[0].passesResult = c.passes;
        // A second, willing codec shows that a refusal ends only the refusing codec's part and not
        // the whole walk.
        info->audio.push_back(AudioCodec(kVoice, 1));
        std::vector<Visit> visits = Walk(info, nullptr);
        // The second codec accepts everything and always follows with its four combinations.
        ASSERT_GE(visits.size(), 4u);
        // Drops the second codec's steps so only the first codec's are compared: with an
        // unsupported passes setting, six steps become two. The assertion before it keeps the
        // unsigned subtraction from wrapping.
        visits.resize(visits.size() - 4);
        EXPECT_EQ(visits, c.visits) << std::hex << c.vbr << " " << c.passes;
        info->Release();
    }
}

TEST(WmaFormatWalk, SubtypeFilter)
{
    FakeCodecInfo* info = new FakeCodecInfo();
    info->audio.push_back(AudioCodec(kWma, 2));
    info->audio.push_back(AudioCodec(kVoice, 1));
    const GUID voice = WaveSubtype(kVoice);
    // The codec index stays the position in the full codec list, so the only matching codec is
    // reported as 1 and not 0.
    const std::vector<Visit> voiceOnly = {
        {1, 0, 1, FALSE}, {1, 0, 2, FALSE}, {1, 0, 1, TRUE}, {1, 0, 2, TRUE}};
    EXPECT_EQ(Walk(info, &voice), voiceOnly);

    // The first format of another subtype ends that codec's part of the walk.
    FakeCodecInfo* mixed = new FakeCodecInfo();
    FakeCodec codec = AudioCodec(kVoice, 1);
    codec.formats.push_back(Format(kWma, 8000, L"other"));
    codec.formats.push_back(Format(kVoice, 16000, L"later"));
    mixed->audio.push_back(std::move(codec));
    // One step instead of four or more: the mismatch at format 1 drops the later matching format
    // and also the remaining passes and bit-rate combinations.
    const std::vector<Visit> firstOnly = {{0, 0, 1, FALSE}};
    EXPECT_EQ(Walk(mixed, &voice), firstOnly);
    info->Release();
    mixed->Release();
}

TEST(WmaFormatWalk, NoCodecsEndsAtOnce)
{
    FakeCodecInfo* info = new FakeCodecInfo();
    WmaFormatEnum walk;
    walk.InitWith(info, nullptr);
    WmaFormatEntry entry;
    // With an empty codec list the very first step fails, and the walk is no longer ready
    // afterwards.
    EXPECT_FALSE(walk.Next(entry));
    EXPECT_FALSE(walk.IsReady());
    info->Release();
}

TEST(WmaFormatWalk, DescriptionIsCut)
{
    FakeCodecInfo* info = new FakeCodecInfo();
    info->audio.push_back(AudioCodec(kWma, 1));
    // The fake refuses a buffer shorter than the whole text, here 201 characters with the
    // terminator, so the cutting has to happen in GetAudioFormatDesc itself.
    info->audio[0].formats[0].description = std::wstring(200, L'd');
    wchar_t text[128];
    EXPECT_TRUE(GetAudioFormatDesc(info, 0, 0, text));
    // The 128-character buffer holds 127 characters and the terminator.
    EXPECT_EQ(std::wstring(text), std::wstring(127, L'd'));
    // Format 5 does not exist. The buffer must come back empty, or the caller would still see the
    // description from the call before.
    EXPECT_FALSE(GetAudioFormatDesc(info, 0, 5, text));
    EXPECT_STREQ(text, L"");
    info->Release();
}

TEST(CodecComplexity, ReadsWhatTheCodecHas)
{
    FakeCodecInfo* info = new FakeCodecInfo();
    FakeCodec full;
    full.props = {{L"_COMPLEXITYEXMAX", 4}, {L"_COMPLEXITYEXLIVE", 2},
                  {L"_COMPLEXITYEXOFFLINE", 3}};
    FakeCodec maxOnly;
    maxOnly.props = {{L"_COMPLEXITYEXMAX", 5}};
    info->video = {full, maxOnly, FakeCodec()};
    struct Case {
        DWORD codec;
        DWORD max;
        DWORD live;
        DWORD offline;
        size_t logLines;
    };
    // A codec with only the maximum reads 0 for the other two and logs a line for each. A codec
    // without even the maximum reads 0 throughout and logs nothing.
    const Case cases[] = {{0, 4, 2, 3, 0}, {1, 5, 0, 0, 2}, {2, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        ScopedCallback log;
        // Starting at 9, a value found in no case, shows that a missing property is overwritten
        // with 0 and not just left alone.
        DWORD max = 9;
        DWORD live = 9;
        DWORD offline = 9;
        EXPECT_EQ(DXVideoFunc::GetWMCodecComplexity(info, c.codec, &max, &live, &offline), S_OK);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(live, c.live);
        EXPECT_EQ(offline, c.offline);
        EXPECT_EQ(log.instance.lines.size(), c.logLines) << log.instance.All();
    }
    info->Release();
    EXPECT_EQ(DXVideoFunc::GetIWMCodecInfo3(nullptr), E_POINTER);
}

// Builds a codec with a single 320x240 format at 25 frames per second (400000 units of 100 ns) and
// all three complexity properties.
FakeCodec VideoCodec(const wchar_t* name, DWORD code)
{
    FakeCodec codec;
    codec.name = name;
    FakeFormat format;
    format.type = VideoType(code, 320, 240, 400000);
    codec.formats.push_back(std::move(format));
    codec.props = {{L"_COMPLEXITYEXMAX", 4}, {L"_COMPLEXITYEXLIVE", 1},
                   {L"_COMPLEXITYEXOFFLINE", 2}};
    return codec;
}

TEST(CodecInventoryBuild, VideoCodecs)
{
    FakeCodecInfo* info = new FakeCodecInfo();
    info->video.push_back(VideoCodec(L"Windows Media Video 9", 0x33564D57));  // WMV3
    info->video.push_back(VideoCodec(L"Windows Media Video 9 Advanced", 0x31435657));  // WVC1
    info->video.push_back(FakeCodec());  // no format at all
    FakeCodec audioLike;
    audioLike.name = L"odd";
    audioLike.formats.push_back(Format(kWma, 8000, L""));
    info->video.push_back(std::move(audioLike));
    info->video.push_back(VideoCodec(L"Windows Media Screen 9", 0x3253534D));  // MSS2

    ScopedCallback log;
    CodecInventory inventory;
    inventory.UseCodecInfo(info);
    // Three of the five codecs drop out: WVC1, the one without a format and the one whose format
    // is audio. Stopping here also protects the entry pointers used below.
    ASSERT_EQ(inventory.GetVideoCodecCount(), 2) << log.instance.All();
    const VideoCodecEntry* wmv3 = inventory.GetVideoCodec(0);
    EXPECT_EQ(wmv3->index, 0);
    EXPECT_EQ(wmv3->codeText, L"WMV3");
    EXPECT_EQ(wmv3->name, L"Windows Media Video 9");
    EXPECT_EQ(wmv3->description, EngineString(208));
    EXPECT_EQ(wmv3->complexityMax, 4);
    EXPECT_EQ(wmv3->complexityLive, 1);
    EXPECT_EQ(wmv3->complexityOffline, 2);
    const VideoCodecEntry* mss2 = inventory.GetVideoCodec(1);
    // The entry keeps the codec's position in the codec information, 4, although it is the second
    // one in the inventory.
    EXPECT_EQ(mss2->index, 4);
    EXPECT_EQ(mss2->description, EngineString(210));
    EXPECT_TRUE(log.instance.Logged(L"V.Info.(CodecInventory, ")) << log.instance.All();
    EXPECT_TRUE(log.instance.Logged(L"Miss WMV codec WVC1"));
    EXPECT_TRUE(log.instance.Logged(L"GetCodecFormat[2]"));
    EXPECT_TRUE(log.instance.Logged(L"VIDEOINFOHEADER[3]"));

    // Built once: a second access reads the list without asking the codecs again.
    const size_t lines = log.instance.lines.size();
    EXPECT_EQ(inventory.GetVideoCodecCount(), 2);
    EXPECT_EQ(log.instance.lines.size(), lines);
    info->Release();
}

TEST(CodecInventoryBuild, NoVideoCodecsIsLoggedOnEveryAccess)
{
    FakeCodecInfo* info = new FakeCodecInfo();
    ScopedCallback log;
    CodecInventory inventory;
    inventory.UseCodecInfo(info);
    EXPECT_EQ(inventory.GetVideoCodecCount(), 0);
    EXPECT_EQ(inventory.GetVideoCodec(0), nullptr);
    EXPECT_TRUE(log.instance.Logged(L"HR=0x80004005 No WMVCodecs")) << log.instance.All();
    // One line for the count and one for the entry lookup, since each access to an empty list
    // reports again.
    EXPECT_EQ(log.instance.lines.size(), 2u);
    info->Release();
}

TEST(CodecInventoryBuild, AudioFormatsOfTheTwoListedCodecs)
{
    FakeCodecInfo* info = new FakeCodecInfo();
    FakeCodec wma = AudioCodec(kWma, 2);
    // The spaces at both ends are there to be trimmed; the check below expects the text without
    // them.
    wma.formats[0].description = L"  48 kbps, 44 kHz, stereo  ";
    info->audio.push_back(std::move(wma));
    info->audio.push_back(AudioCodec(0x162, 3));  // not listed
    info->audio.push_back(AudioCodec(kVoice, 1));

    CodecInventory inventory;
    inventory.UseCodecInfo(info);
    ASSERT_EQ(inventory.GetAudioCodecCount(), 2);
    const AudioCodecEntry* first = inventory.GetAudioCodec(0);
    EXPECT_EQ(first->formatTag, kWma);
    EXPECT_EQ(first->longName, L"Windows Media Audio V7");
    // Single-pass formats only: each format under both bit-rate modes.
    ASSERT_EQ(first->formats.size(), 4u);
    EXPECT_EQ(first->formats[0]->description, L"48 kbps, 44 kHz, stereo");
    // Constant bit rate comes first, so entries 0 and 1 are the two formats at constant rate and
    // entries 2 and 3 the same formats at variable rate.
    EXPECT_EQ(first->formats[0]->vbr, 0);
    EXPECT_EQ(first->formats[2]->vbr, 1);
    for (const auto& format : first->formats) {
        EXPECT_EQ(format->passes, 1);
        EXPECT_EQ(format->codecIndex, 0);
        ASSERT_NE(format->waveFormat, nullptr);
        EXPECT_EQ(format->waveFormat->wFormatTag, kWma);
        EXPECT_NE(format->streamConfig, nullptr);
    }
    const AudioCodecEntry* voice = inventory.GetAudioCodec(1);
    EXPECT_EQ(voice->formatTag, kVoice);
    ASSERT_EQ(voice->formats.size(), 2u);
    // The skipped codec 0x162 still counts in the codec information, so the second inventory entry
    // refers to codec 2.
    EXPECT_EQ(voice->formats[0]->codecIndex, 2);
    info->Release();
}

}  // namespace
