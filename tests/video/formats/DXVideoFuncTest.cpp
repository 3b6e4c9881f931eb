// Media-type text form and its faults, the format checks, the display texts and the media-type
// readers of the engine's helpers.
#include "video/formats/CodecInventory.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineText.h"
#include "tests/video/MediaTypes.h"
#include "tests/video/TestInstance.h"
#include "WinNT_SP/Include_VS2005/TypedValue.h"

#include <gtest/gtest.h>

#include <cstring>

using orvane::test::AudioType;
using orvane::test::VideoType;

namespace {

// A four-character code is read from its lowest byte: 0x57, 0x4D, 0x56, 0x33 spell WMV3.
constexpr DWORD kWmv3 = 0x33564D57;

// Compares by content, so two types with separate format blocks can be equal. The block sizes are
// compared before the bytes, which keeps memcmp inside both blocks.
bool SameType(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b)
{
    return IsEqualGUID(a.majortype, b.majortype) && IsEqualGUID(a.subtype, b.subtype) &&
           IsEqualGUID(a.formattype, b.formattype) &&
           a.bFixedSizeSamples == b.bFixedSizeSamples &&
           a.bTemporalCompression == b.bTemporalCompression &&
           // The sample size of variable-size samples carries no meaning.
           (!a.bFixedSizeSamples || a.lSampleSize == b.lSampleSize) &&
           a.cbFormat == b.cbFormat &&
           (a.cbFormat == 0 || std::memcmp(a.pbFormat, b.pbFormat, a.cbFormat) == 0);
}

// The state of a freshly made CMediaType, where samples count as fixed size with a size of 1. The
// reader must return to it after a fault.
bool IsEmptyType(const AM_MEDIA_TYPE& t)
{
    return IsEqualGUID(t.majortype, GUID_NULL) && IsEqualGUID(t.formattype, GUID_NULL) &&
           t.cbFormat == 0 && t.pbFormat == nullptr && t.bFixedSizeSamples && t.lSampleSize == 1;
}

// A media-type text with freely chosen member sizes, for the reader's fault paths.
std::wstring CraftedText(size_t majorBytes, const GUID& major, size_t formatBytes)
{
    // Slots of the record: the header, seven members in the order in which the text lists them,
    // and the end marker. The header is given the full count of nine.
    enum { kHeader, kMajor, kSub, kFt, kFix, kTmp, kSs, kFmt, kEnd, kCount };
    TypedValue v[kCount];
    InitBinaryValue(v[kMajor], L"Majortype");
    InitBinaryValue(v[kSub], L"Subtype");
    InitBinaryValue(v[kFt], L"FormatType");
    InitIntValue(v[kFix], L"IsFixSzSmpls");
    InitIntValue(v[kTmp], L"IsTmprlCmprs");
    InitIntValue(v[kSs], L"SampleSize");
    InitBinaryValue(v[kFmt], L"Format");
    InitEndMarker(v[kEnd]);
    InitRecordHeader(v[kHeader], nullptr, kCount, false);
    // Source for the format bytes as well as for the null subtype and format type, so formatBytes
    // must not exceed 128.
    const BYTE zeros[128] = {};
    // A size below 16 stores only part of the GUID, which is the fault wanted. A size above 16
    // would read past it.
    v[kMajor].SetBinary(static_cast<uint32_t>(majorBytes), &major);
    v[kSub].SetBinary(16, zeros);
    v[kFt].SetBinary(16, zeros);
    v[kFmt].SetBinary(static_cast<uint32_t>(formatBytes), zeros);
    // Marks every member as set, including the three integers that are given no value here, so
    // that only the chosen sizes can be at fault.
    for (int i = kMajor; i <= kFmt; ++i) {
        v[i].MarkSet();
    }
    std::wstring text = v[kHeader].ToText(1);
    // The text is already in a string of its own, so the record can be reset before returning it.
    v[kHeader].Reset();
    return text;
}

TEST(MediaTypeText, RoundTripsVideoAndAudio)
{
    CMediaType video = VideoType(kWmv3, 640, 480, 2000000);
    video.bTemporalCompression = TRUE;
    video.bFixedSizeSamples = FALSE;  // variable-size samples carry a sample size of 0
    video.lSampleSize = 0;
    CMediaType audio = AudioType(0x161, 44100, 2, 8000);
    // A non-zero sample size also marks the samples as fixed size, so audio covers the fixed case
    // and video the variable one.
    audio.SetSampleSize(4);
    for (const CMediaType* type : {&video, &audio}) {
        const std::wstring text = DXVideoFunc::MediaTypeToText(*type);
        // Searching backwards from position 0 can only match at the start, which makes this a test
        // for the prefix.
        EXPECT_EQ(text.rfind(L"(Majortype=", 0), 0u) << text;
        for (const wchar_t* key : {L",Subtype=", L",FormatType=", L",IsFixSzSmpls=",
                                   L",IsTmprlCmprs=", L",SampleSize=", L",Format="}) {
            EXPECT_NE(text.find(key), std::wstring::npos) << key;
        }
        CMediaType back;
        // Opened after the text has been written, so the check for an empty log concerns the
        // reading.
        ScopedCallback log;
        DXVideoFunc::TextToMediaType(text.c_str(), back);
        EXPECT_TRUE(SameType(*type, back)) << text;
        EXPECT_TRUE(log.instance.lines.empty()) << log.instance.All();
    }
}

TEST(MediaTypeText, SampleSizeDecidesFixedSize)
{
    CMediaType type = AudioType(1, 8000, 1, 16000);
    // The flag says fixed while the size is 0. The reader goes by the size and returns
    // variable-size samples with a size of 1 instead of the 0 in the text.
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = 0;
    CMediaType back;
    DXVideoFunc::TextToMediaType(DXVideoFunc::MediaTypeToText(type).c_str(), back);
    EXPECT_FALSE(back.bFixedSizeSamples);
    EXPECT_EQ(back.lSampleSize, 1u);
}

TEST(MediaTypeText, VariableSizeSamplesSurviveRepeatedRoundTrips)
{
    CMediaType type = VideoType(kWmv3, 320, 240, 666666);
    type.bFixedSizeSamples = FALSE;
    // The member holds 1, but the text must carry 0, the value that reads back as variable size.
    type.lSampleSize = 1;
    std::wstring text = DXVideoFunc::MediaTypeToText(type);
    EXPECT_NE(text.find(L",IsFixSzSmpls=0,IsTmprlCmprs=0,SampleSize=0,"), std::wstring::npos);
    // Each round writes the type just read, and the new text feeds the next round, so any drift in
    // the sample size would show.
    for (int i = 0; i < 3; ++i) {
        CMediaType back;
        DXVideoFunc::TextToMediaType(text.c_str(), back);
        EXPECT_FALSE(back.bFixedSizeSamples) << i;
        const std::wstring again = DXVideoFunc::MediaTypeToText(back);
        EXPECT_EQ(again, text);
        text = again;
    }
}

TEST(MediaTypeText, TypeWithoutFormatBlockReadsBackEmpty)
{
    CMediaType type;
    type.majortype = MEDIATYPE_Text;
    const std::wstring text = DXVideoFunc::MediaTypeToText(type);
    ScopedCallback log;
    // Filled beforehand so that the check proves the reader clears the old content when it rejects
    // a text.
    CMediaType back = VideoType(0, 1, 1, 1);
    DXVideoFunc::TextToMediaType(text.c_str(), back);
    EXPECT_TRUE(IsEmptyType(back));
    EXPECT_TRUE(log.instance.Logged(L"Format Size")) << log.instance.All();
}

TEST(MediaTypeText, BadTextsLeaveAnEmptyTypeAndALogLine)
{
    struct Case {
        std::wstring text;
        const wchar_t* logged;  // null: no log line at all
    };
    // The sizes sit just under the limits: 87 bytes against the 88 of VIDEOINFOHEADER, 16 against
    // the 18 of WAVEFORMATEX, 31 against the 32 of DVINFO. The case with a 4-byte major type has a
    // full 88-byte format, so only the GUID is wrong. In the first logged case, 11 is the length
    // of the text.
    const Case cases[] = {
        {L"", nullptr},
        {L"(Majortype=", L"DescrSize: -1 != 11"},
        {L"no typed value", L"DescrSize: -1"},
        {CraftedText(4, MEDIATYPE_Video, 88), L"GUID Size"},
        {CraftedText(16, MEDIATYPE_Video, 87), L"VFormatLength 87"},
        {CraftedText(16, MEDIATYPE_Audio, 16), L"AFormatLength 16"},
        {CraftedText(16, MEDIATYPE_Interleaved, 31), L"DvFormatLength 31"},
        {CraftedText(16, MEDIATYPE_Video, 0), L"Format Size"},
    };
    for (const Case& c : cases) {
        ScopedCallback log;
        // A used type as target, so content left over from before the call would be noticed.
        CMediaType out = AudioType(1, 1, 1, 1);
        DXVideoFunc::TextToMediaType(c.text.c_str(), out);
        EXPECT_TRUE(IsEmptyType(out)) << c.text;
        if (c.logged) {
            EXPECT_TRUE(log.instance.Logged(c.logged)) << c.text << "\n" << log.instance.All();
            EXPECT_TRUE(log.instance.Logged(L"V.Unexp.cond.(DXVideoFunc, "));
        } else {
            EXPECT_TRUE(log.instance.lines.empty());
        }
    }
    // Other major types have no minimum format size.
    CMediaType text;
    // A single format byte is enough here, where video, audio or interleaved types would be
    // refused.
    DXVideoFunc::TextToMediaType(CraftedText(16, MEDIATYPE_Text, 1).c_str(), text);
    EXPECT_EQ(text.cbFormat, 1u);
}

TEST(FormatChecks, AudioTypes)
{
    EXPECT_EQ(DXVideoFunc::CheckAudioType(AudioType(1, 44100, 2, 176400)), L"");

    CMediaType video = VideoType(0, 320, 240, 400000);
    // An empty result means the type is fine; otherwise it is the message. The GUID is
    // FORMAT_VideoInfo, printed with its last two groups joined.
    EXPECT_EQ(DXVideoFunc::CheckAudioType(video),
              L"Invalid audio format: unsupported AM_MEDIA_TYPE::format type "
              L"(05589F80-C356-11CE-BF0100AA0055595A).");

    CMediaType noBlock = AudioType(1, 44100, 2, 176400);
    // Leaves the format type as it was but with no block behind it, so the message has no size to
    // name.
    DXVideoFunc::AllocZeroedFormat(noBlock, 0);
    EXPECT_NE(DXVideoFunc::CheckAudioType(noBlock).find(L"Function: Format ()"),
              std::wstring::npos);

    CMediaType shortBlock = AudioType(1, 44100, 2, 176400);
    // Only the stated size shrinks, to less than the 18 bytes of a WAVEFORMATEX; the message
    // reports that size.
    shortBlock.cbFormat = 10;
    EXPECT_NE(DXVideoFunc::CheckAudioType(shortBlock).find(L"Function: Format (cbFormat=10)"),
              std::wstring::npos);
}

TEST(FormatChecks, VideoTypes)
{
    EXPECT_EQ(DXVideoFunc::CheckVideoType(VideoType(0, 320, 240, 400000)), L"");
    // A negative height marks a top-down picture and is accepted, while a negative width or a zero
    // height is not.
    EXPECT_EQ(DXVideoFunc::CheckVideoType(VideoType(0, 320, -240, 400000)), L"");
    EXPECT_EQ(DXVideoFunc::CheckVideoType(VideoType(0, -5, 240, 0)),
              L"Invalid video size: -5*240");
    EXPECT_EQ(DXVideoFunc::CheckVideoType(VideoType(0, 320, 0, 0)), L"Invalid video size: 320*0");

    CMediaType shortBlock = VideoType(0, 320, 240, 400000);
    // 40 bytes cannot hold a VIDEOINFOHEADER, so the size counts as 0*0 although the block still
    // contains 320 and 240.
    shortBlock.cbFormat = 40;
    EXPECT_EQ(DXVideoFunc::CheckVideoType(shortBlock), L"Invalid video size: 0*0");

    // The block remains a valid video header; the format type alone causes the refusal. Only the
    // start of the message is compared because the GUID differs each time.
    for (const GUID* formatType : {&FORMAT_MPEG2Video, &FORMAT_DvInfo, &GUID_NULL}) {
        CMediaType other = VideoType(0, 320, 240, 400000);
        other.formattype = *formatType;
        EXPECT_EQ(DXVideoFunc::CheckVideoType(other).rfind(
                      L"Invalid video format: unsupported AM_MEDIA_TYPE::format type (", 0),
                  0u);
    }
}

TEST(FormatTexts, AudioCodecNames)
{
    struct Case {
        WORD tag;
        const wchar_t* longName;
        const wchar_t* shortName;
    };
    // Some codecs have the same long and short name, and an unknown tag gives a question mark for
    // both.
    const Case cases[] = {
        {0x0001, L"PCM", L"PCM"},
        {0x0055, L"MPEG Layer-3", L"MP3"},
        {0x0130, L"Sipro Labs ACELP", L"Sipro Labs ACELP"},
        {0x0161, L"Windows Media Audio V7", L"WMA V7"},
        {0x0162, L"Windows Media Audio 9 Professional", L"WMA 9 Prof."},
        {0x0163, L"Windows Media Audio 9 Lossless", L"WMA Lossless"},
        {0x000A, L"Windows Media Audio 9 Voice", L"WMA Voice"},
        {0x1234, L"?", L"?"},
    };
    for (const Case& c : cases) {
        const CMediaType type = AudioType(c.tag, 44100, 2, 16000);
        EXPECT_EQ(DXVideoFunc::AudioCodecName(type, TRUE), c.longName) << c.tag;
        EXPECT_EQ(DXVideoFunc::AudioCodecName(type, FALSE), c.shortName) << c.tag;
    }
    // Without a wave format there is no tag or rate to read, so both texts fall back to the
    // question mark.
    CMediaType none;
    EXPECT_EQ(DXVideoFunc::AudioCodecName(none, TRUE), L"?");
    EXPECT_EQ(DXVideoFunc::AudioParamsText(none), L"?");
}

TEST(FormatTexts, AudioParameters)
{
    struct Case {
        DWORD bytes;
        DWORD rate;
        WORD channels;
        const wchar_t* text;
    };
    // 176400 bytes per second times 8 is 1411.2 kbit, cut to 1411, and 44100 Hz is cut to 44 kHz.
    // A zero bit rate is left out but its comma stays. In the fourth case the rate of 300000 Hz
    // and the 12 channels are left out too.
    const Case cases[] = {
        {176400, 44100, 2, L"1411 kbps, 44 kHz, 2 ch"},
        {8000, 22050, 1, L"64 kbps, 22 kHz, 1 ch"},
        {0, 44100, 2, L", 44 kHz, 2 ch"},
        {16000, 300000, 12, L"128 kbps"},
        {0, 0, 0, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DXVideoFunc::AudioParamsText(AudioType(1, c.rate, c.channels, c.bytes)),
                  c.text);
    }
}

TEST(FormatTexts, VideoParameters)
{
    // A frame time of 333667 units of 100 ns gives 10000000 / 333667 = 29.97 frames per second.
    // The short form rounds this to 30 and omits the bit count.
    const CMediaType ntsc = VideoType(kWmv3, 320, 240, 333667, 24);
    EXPECT_EQ(DXVideoFunc::VideoParamsText(ntsc, TRUE), L"320x240, 24 bit, 29.97 fps");
    EXPECT_EQ(DXVideoFunc::VideoParamsText(ntsc, FALSE), L"320x240, 30 fps");
    // A negative height suppresses the picture size, so the text begins with the comma before the
    // bit count.
    EXPECT_EQ(DXVideoFunc::VideoParamsText(VideoType(0, 640, -480, 400000, 32), TRUE),
              L", 32 bit, 25.00 fps");
    EXPECT_EQ(DXVideoFunc::VideoParamsText(VideoType(0, 640, 480, 0, 0), TRUE), L"640x480");
    EXPECT_EQ(DXVideoFunc::FourCcText(ntsc, FALSE), L"WMV3");
    // Code 0 stands for an uncompressed type here and is shown as RGB.
    EXPECT_EQ(DXVideoFunc::FourCcText(VideoType(0, 1, 1, 1), TRUE), L"RGB");
}

TEST(MediaTypeReaders, DvFormats)
{
    for (bool fifty : {true, false}) {
        CMediaType dv;
        dv.majortype = MEDIATYPE_Interleaved;
        dv.subtype = MEDIASUBTYPE_dvsd;
        dv.formattype = FORMAT_DvInfo;
        DXVideoFunc::AllocZeroedFormat(dv, 32);
        const DWORD aux = fifty ? 0x200000 : 0;
        // Offset 16 is the fifth DWORD of DVINFO, the video source pack. The bit set there selects
        // 720x576 at 25 frames; without it the readers report 720x480 at 30000/1001 frames.
        std::memcpy(dv.pbFormat + 16, &aux, sizeof(aux));
        EXPECT_EQ(DXVideoFunc::WidthOf(dv), 720);
        EXPECT_EQ(DXVideoFunc::HeightOf(dv), fifty ? 576 : 480);
        EXPECT_EQ(DXVideoFunc::BitCountOf(dv), 24);
        EXPECT_DOUBLE_EQ(DXVideoFunc::FrameRateOf(dv), fifty ? 25.0 : 29.97002997002997);
        EXPECT_EQ(DXVideoFunc::FourCcText(dv, FALSE), L"DVSD");
    }
}

TEST(MediaTypeReaders, SameWaveFormat)
{
    WAVEFORMATEX a = {};
    a.wFormatTag = 0x161;
    a.nChannels = 2;
    a.nSamplesPerSec = 44100;
    a.nAvgBytesPerSec = 8000;
    a.nBlockAlign = 2973;
    a.cbSize = 10;
    WAVEFORMATEX b = a;
    EXPECT_TRUE(DXVideoFunc::SameWaveFormat(a, b));
    // This byte rate matches any other in the comparison below, whichever side it is on. A plain
    // difference of one byte, 8001 against 8000, is a mismatch.
    b.nAvgBytesPerSec = 0x7FFFFF32;
    EXPECT_TRUE(DXVideoFunc::SameWaveFormat(a, b));
    EXPECT_TRUE(DXVideoFunc::SameWaveFormat(b, a));
    b.nAvgBytesPerSec = 8001;
    EXPECT_FALSE(DXVideoFunc::SameWaveFormat(a, b));
    // Starting again from the first format leaves exactly one differing field in each check.
    b = a;
    b.cbSize = 0;
    EXPECT_FALSE(DXVideoFunc::SameWaveFormat(a, b));
    b = a;
    b.nChannels = 1;
    EXPECT_FALSE(DXVideoFunc::SameWaveFormat(a, b));
}

TEST(MediaTypeReaders, CopyIntoOneBlock)
{
    AM_MEDIA_TYPE* block = nullptr;
    EXPECT_NE(DXVideoFunc::CopyMediaTypeToBlock(nullptr, nullptr).find(L"CopyMediaType"),
              std::wstring::npos);
    // With no source the target pointer must stay null, so a caller has nothing to free.
    EXPECT_NE(DXVideoFunc::CopyMediaTypeToBlock(&block, nullptr).find(L"Source"),
              std::wstring::npos);
    EXPECT_EQ(block, nullptr);
    const CMediaType audio = AudioType(0x161, 44100, 2, 8000);
    EXPECT_EQ(DXVideoFunc::CopyMediaTypeToBlock(&block, &audio), L"");
    ASSERT_NE(block, nullptr);
    // The format bytes lie directly behind the structure in the same allocation, so pbFormat must
    // not be freed separately.
    EXPECT_EQ(block->pbFormat, reinterpret_cast<BYTE*>(block) + sizeof(AM_MEDIA_TYPE));
    EXPECT_TRUE(SameType(*block, audio));
    // Released as the byte array it was allocated as, which takes the format bytes with it.
    delete[] reinterpret_cast<BYTE*>(block);
}

TEST(MediaTypeReaders, UncompressedAudioType)
{
    CMediaType pcm;
    EXPECT_EQ(DXVideoFunc::SetAudioTypeToUncompressed(pcm, AudioType(0x161, 32000, 2, 4000)),
              S_OK);
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(pcm.pbFormat);
    EXPECT_EQ(wave->wFormatTag, 1);
    EXPECT_EQ(wave->nChannels, 2);
    EXPECT_EQ(wave->nSamplesPerSec, 32000u);
    // Two channels of 16 bits make 4 bytes per sample frame, and 32000 frames give 128000 bytes
    // per second. The compressed source's 4000 bytes per second is not carried over.
    EXPECT_EQ(wave->nBlockAlign, 4);
    EXPECT_EQ(wave->nAvgBytesPerSec, 128000u);
    EXPECT_EQ(pcm.lSampleSize, 4u);
    EXPECT_TRUE(IsEqualGUID(pcm.subtype, MEDIASUBTYPE_PCM));
    CMediaType none;
    // A source without a wave format has no rate or channel count to take over.
    EXPECT_EQ(DXVideoFunc::SetAudioTypeToUncompressed(pcm, none), E_POINTER);
}

TEST(MediaTypeReaders, NoStreamObjectIsAnError)
{
    std::wstring error;
    CMediaType out = AudioType(1, 8000, 1, 16000);
    DXVideoFunc::MediaTypeFromProps(nullptr, error, out);
    EXPECT_NE(error.find(L"Function: QueryInterface (IID_IWMMediaProps)"), std::wstring::npos);
    // After the failure the target still has a wave format block.
    EXPECT_EQ(out.cbFormat, sizeof(WAVEFORMATEX));
}

}  // namespace
