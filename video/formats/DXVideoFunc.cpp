// Media-type text form, format display texts and checks, media-type readers and the Windows
// Media format readers of the engine.
#include "video/formats/DXVideoFunc.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include "video/formats/CFourCcDescr.h"
#include "video/formats/CodecInventory.h"
#include "Common/WmFormatHelpers.h"
#include "Common/WmRuntime.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "WinNT_SP/Include_VS2005/TypedValue.h"
#include "platform/base/CComPtr.h"
#include "platform/base/TimeUnits.h"

#include <dshow.h>
#include <dvdmedia.h>

#include <cstring>
#include <cwctype>
#include <new>

namespace {

// The media-type text schema: header, seven members, end.
struct MediaTypeSchema {
    // Turns media types into text and back, checks them, and reads sizes, rates, codes and names
    // from their format blocks. WaveFormatOf and BitmapHeaderOf test format type and length before
    // they hand out a pointer; most other readers and the display texts build on them and answer 0
    // or "?" when they give NULL. Some texts ask the codec inventory for names, while the
    // inventory, as it builds its lists, calls back here for the codec interface, media types and
    // complexity. Functions that return an error text return it empty on success.
    enum { kHeader, kMajor, kSub, kFormatType, kFixed, kTemporal, kSampleSize, kFormat, kEnd,
           kCount };
    TypedValue v[kCount];

    // The enumerators are the positions in v, and the header is told kCount, 9 with itself and the
    // end marker. A new member needs its enumerator between kHeader and kEnd, an Init call here,
    // and code in both MediaTypeToText and TextToMediaType.
    MediaTypeSchema()
    {
        InitBinaryValue(v[kMajor], L"Majortype");
        InitBinaryValue(v[kSub], L"Subtype");
        InitBinaryValue(v[kFormatType], L"FormatType");
        InitIntValue(v[kFixed], L"IsFixSzSmpls");
        InitIntValue(v[kTemporal], L"IsTmprlCmprs");
        InitIntValue(v[kSampleSize], L"SampleSize");
        InitBinaryValue(v[kFormat], L"Format");
        InitEndMarker(v[kEnd]);
        InitRecordHeader(v[kHeader], nullptr, kCount, false);
    }
    ~MediaTypeSchema() { v[kHeader].Reset(); }
    MediaTypeSchema(const MediaTypeSchema&) = delete;
    MediaTypeSchema& operator=(const MediaTypeSchema&) = delete;
};

// The last column decides whether BuildAudioCodecList may list the codec. AudioCodecName does not
// look at it, so tag 0x0130 has a name to show although its use is 0.
constexpr AudioCodecRow kAudioCodecs[] = {
    {0x0130, L"Sipro Labs ACELP", L"Sipro Labs ACELP", 0},
    {0x0161, L"Windows Media Audio V7", L"WMA V7", 1},
    {0x0162, L"Windows Media Audio 9 Professional", L"WMA 9 Prof.", 1},
    {0x0163, L"Windows Media Audio 9 Lossless", L"WMA Lossless", 1},
    {0x000A, L"Windows Media Audio 9 Voice", L"WMA Voice", 1},
};

constexpr DWORD kFieldBit50 = 0x200000;
constexpr size_t kDvVideoAuxSourceOffset = 16;  // dwDVVAuxSrc within DVINFO
constexpr size_t kDvInfoBytes = 32;

// Puts the first character into the lowest byte, the order in which CFourCcDescr reads it back:
// 'd','v','s','d' gives 0x64737664. The casts to unsigned char keep a negative char from filling
// the higher bytes with ones.
DWORD MakeCode(char a, char b, char c, char d)
{
    TRACE_FUNCTION();
    return static_cast<DWORD>(static_cast<unsigned char>(a)) |
           (static_cast<DWORD>(static_cast<unsigned char>(b)) << 8) |
           (static_cast<DWORD>(static_cast<unsigned char>(c)) << 16) |
           (static_cast<DWORD>(static_cast<unsigned char>(d)) << 24);
}

bool IsDvInfo(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    return IsEqualGUID(type.formattype, FORMAT_DvInfo);
}

bool DvIs50Field(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    // A missing or short block counts as not 50-field, so HeightOf then gives 480 and FrameRateOf
    // 29.97. The length test also covers the four bytes copied from offset 16.
    if (!type.pbFormat || type.cbFormat < kDvInfoBytes) {
        return false;
    }
    DWORD aux = 0;
    // Copied bytewise, so the block needs no particular alignment.
    std::memcpy(&aux, type.pbFormat + kDvVideoAuxSourceOffset, sizeof(aux));
    return (aux & kFieldBit50) != 0;
}

// Average time per frame of a VideoInfo or MPEG-2 type (both keep it at the same place).
bool AvgTimePerFrameOf(const AM_MEDIA_TYPE& type, REFERENCE_TIME* perFrame)
{
    TRACE_FUNCTION();
    if (IsEqualGUID(type.formattype, FORMAT_VideoInfo) && type.pbFormat &&
        type.cbFormat >= sizeof(VIDEOINFOHEADER)) {
        *perFrame = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->AvgTimePerFrame;
        return true;
    }
    if (IsEqualGUID(type.formattype, FORMAT_MPEG2Video) && type.pbFormat &&
        type.cbFormat >= sizeof(VIDEOINFOHEADER2)) {
        *perFrame = reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->AvgTimePerFrame;
        return true;
    }
    // perFrame is left untouched for other format types and for blocks that are too short.
    // FrameRateOf answers 0.0 in that case.
    return false;
}

std::wstring GuidFormText(const GUID& guid)
{
    TRACE_FUNCTION();
    wchar_t buffer[36];
    return FormatGuidText(guid, buffer);
}

}  // namespace

// ---- text form and checks -------------------------------------------------------------------

std::wstring DXVideoFunc::MediaTypeToText(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    // The schema allocates while it is filled and written; when memory runs out the caller gets an
    // empty text, the same as when ToText gives none.
    try {
        MediaTypeSchema s;
        s.v[MediaTypeSchema::kMajor].SetBinary(sizeof(GUID), &type.majortype);
        s.v[MediaTypeSchema::kSub].SetBinary(sizeof(GUID), &type.subtype);
        s.v[MediaTypeSchema::kFormatType].SetBinary(sizeof(GUID), &type.formattype);
        s.v[MediaTypeSchema::kFixed].SetInt(type.bFixedSizeSamples);
        s.v[MediaTypeSchema::kTemporal].SetInt(type.bTemporalCompression);
        // Variable-size samples are written with size 0: the reader turns any other size
        // into fixed-size samples, so a repeated round trip would change the type.
        s.v[MediaTypeSchema::kSampleSize].SetInt(
            type.bFixedSizeSamples ? static_cast<int32_t>(type.lSampleSize) : 0);
        // The length follows the pointer: a type with a cbFormat but no block is written with 0
        // bytes, so nothing is read through NULL.
        s.v[MediaTypeSchema::kFormat].SetBinary(type.pbFormat ? type.cbFormat : 0,
                                                type.pbFormat);
        // Marks the seven members between header and end marker as set. TextToMediaType refuses a
        // GUID or format that is not set.
        for (int i = MediaTypeSchema::kMajor; i <= MediaTypeSchema::kFormat; ++i) {
            s.v[i].MarkSet();
        }
        const wchar_t* text = s.v[MediaTypeSchema::kHeader].ToText(1);
        return text ? std::wstring(text) : std::wstring();
    } catch (const std::bad_alloc&) {
        return std::wstring();
    }
}

void DXVideoFunc::TextToMediaType(const wchar_t* text, CMediaType& out)
{
    TRACE_FUNCTION();
    // Done first, so that text that is NULL, empty or refused leaves an initialized type without
    // content. The caller gets no error code; the reasons for refusing a text go to the log.
    out.InitMediaType();
    if (!text || !*text) {
        return;
    }
    try {
        MediaTypeSchema s;
        const int result = s.v[MediaTypeSchema::kHeader].Parse(text);
        if (result < 0) {
            LOG_UNEXPECTED(FormatText(L"DescrSize: %i != %i", result,
                                      static_cast<int>(wcslen(text))));
            return;
        }
        const TypedValue& major = s.v[MediaTypeSchema::kMajor];
        const TypedValue& sub = s.v[MediaTypeSchema::kSub];
        const TypedValue& formatType = s.v[MediaTypeSchema::kFormatType];
        // The copies below take 16 bytes from each value without looking at its size, so all three
        // must be present and exactly that long.
        for (const TypedValue* g : {&major, &sub, &formatType}) {
            if (!g->IsSet() || g->size != sizeof(GUID) || !g->Ptr()) {
                LOG_UNEXPECTED(L"GUID Size");
                return;
            }
        }
        // Everything is gathered in a type of its own and handed to out as the last step, so a
        // text that fails halfway does not leave out half filled.
        CMediaType fresh;
        std::memcpy(&fresh.majortype, major.Ptr(), sizeof(GUID));
        std::memcpy(&fresh.subtype, sub.Ptr(), sizeof(GUID));
        std::memcpy(&fresh.formattype, formatType.Ptr(), sizeof(GUID));
        if (s.v[MediaTypeSchema::kFixed].GetInt(0) == 0) {
            fresh.bFixedSizeSamples = FALSE;
        }
        fresh.bTemporalCompression = s.v[MediaTypeSchema::kTemporal].GetInt(0) != 0;
        fresh.SetSampleSize(static_cast<ULONG>(s.v[MediaTypeSchema::kSampleSize].GetInt(0)));

        const TypedValue& format = s.v[MediaTypeSchema::kFormat];
        // A format of at least one byte is required. The text of a type without a format block,
        // which MediaTypeToText writes with size 0, is therefore refused here.
        if (!format.IsSet() || format.size < 1 || !format.Ptr()) {
            LOG_UNEXPECTED(L"Format Size");
            return;
        }
        const int size = static_cast<int>(format.size);
        // The least lengths are those of the structures the readers lay over the block: 88 bytes
        // for VIDEOINFOHEADER (48 and a 40-byte bitmap header), 32 for DVINFO, 18 for
        // WAVEFORMATEX. The choice goes by major type, not by format type, so the readers still
        // test the length for the format they find. Other major types pass with any length from 1.
        if (IsEqualGUID(fresh.majortype, MEDIATYPE_Video) && format.size < 88) {
            LOG_UNEXPECTED(FormatText(L"VFormatLength %i", size));
            return;
        }
        if (IsEqualGUID(fresh.majortype, MEDIATYPE_Interleaved) && format.size < 32) {
            LOG_UNEXPECTED(FormatText(L"DvFormatLength %i", size));
            return;
        }
        if (IsEqualGUID(fresh.majortype, MEDIATYPE_Audio) && format.size < 18) {
            LOG_UNEXPECTED(FormatText(L"AFormatLength %i", size));
            return;
        }
        if (!DXVideoFunc::AllocZeroedFormat(fresh, format.size)) {
            LOG_UNEXPECTED(FormatText(L"CoTaskMemAlloc: %i", size));
            return;
        }
        std::memcpy(fresh.pbFormat, format.Ptr(), format.size);
        if (FAILED(out.Set(fresh))) {
            LOG_UNEXPECTED(FormatText(L"CoTaskMemAlloc: %i", size));
        }
    } catch (const CNoMemExc& e) {
        // Clears whatever had reached out before memory ran out, so this path ends like a refused
        // text.
        out.InitMediaType();
        LOG_UNEXPECTED(FormatText(L"malloc: %u", static_cast<unsigned>(e.Bytes())));
    } catch (const std::bad_alloc&) {
        // A plain bad_alloc does not tell how many bytes were asked for, hence the 0.
        out.InitMediaType();
        LOG_UNEXPECTED(FormatText(L"malloc: %u", 0u));
    }
}

std::wstring DXVideoFunc::CheckAudioType(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    // String 203 serves as the format and must keep one place for a wide string, the GUID's text.
    if (!IsEqualGUID(type.formattype, FORMAT_WaveFormatEx)) {
        return FormatText(EngineString(203), GuidFormText(type.formattype).c_str());
    }
    if (!type.pbFormat || type.cbFormat == 0) {
        return CALL_FAILURE(L"Format", E_POINTER, L"");
    }
    // The readers take a whole WAVEFORMATEX from the block.
    if (type.cbFormat < sizeof(WAVEFORMATEX)) {
        wchar_t detail[256];
        return CALL_FAILURE(L"Format", E_INVALIDARG,
                            FormatBuf256(detail, L"cbFormat=%u",
                                         static_cast<unsigned>(type.cbFormat)));
    }
    return std::wstring();
}

std::wstring DXVideoFunc::CheckVideoType(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    // Stricter than the readers: MPEG-2 and DV types are refused here although WidthOf and
    // HeightOf can read them. Their GUID goes into string 201.
    if (!IsEqualGUID(type.formattype, FORMAT_VideoInfo)) {
        return FormatText(EngineString(201), GuidFormText(type.formattype).c_str());
    }
    const int w = WidthOf(type);
    const int h = HeightOf(type);
    // A negative height passes, since a bitmap header uses it for rows stored top-down: 640 by
    // -480 is accepted, 640 by 0 is not. A block too short to read gives 0 by 0 and fails on the
    // height.
    if (w >= 0 && h != 0) {
        return std::wstring();
    }
    // String 202 is a format for two integers, width first.
    return FormatText(EngineString(202), w, h);
}

bool DXVideoFunc::PictureSizeDamaged(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    // Four times the sides of the largest screens recorded today.
    constexpr int kLargestSide = 32768;
    const int w = WidthOf(type);
    const int h = HeightOf(type);
    // Unlike CheckVideoType this refuses a width of 0 as well. The height is compared with both
    // limits instead of through abs, which has no result for the lowest int; -32768 still passes
    // and -32769 does not.
    return w <= 0 || h == 0 || w > kLargestSide || h > kLargestSide || h < -kLargestSide;
}

// ---- display texts --------------------------------------------------------------------------

const AudioCodecRow* DXVideoFunc::AudioCodecTable(int* count)
{
    TRACE_FUNCTION();
    // The count is optional; the table itself is constant and stays for the life of the program.
    if (count) {
        *count = static_cast<int>(sizeof(kAudioCodecs) / sizeof(kAudioCodecs[0]));
    }
    return kAudioCodecs;
}

std::wstring DXVideoFunc::AudioCodecName(const AM_MEDIA_TYPE& type, BOOL longForm)
{
    TRACE_FUNCTION();
    const WAVEFORMATEX* wave = WaveFormatOf(type);
    // "?" stands for a type that is no readable wave format and, at the end, for a tag the table
    // does not know.
    if (!wave) {
        return L"?";
    }
    if (wave->wFormatTag == WAVE_FORMAT_PCM) {
        return L"PCM";
    }
    if (wave->wFormatTag == 0x55) {
        return longForm ? L"MPEG Layer-3" : L"MP3";
    }
    for (const AudioCodecRow& row : kAudioCodecs) {
        if (row.formatTag == wave->wFormatTag) {
            const wchar_t* name = longForm ? row.longName : row.shortName;
            return name ? name : L"";
        }
    }
    return L"?";
}

std::wstring DXVideoFunc::AudioParamsText(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    const WAVEFORMATEX* wave = WaveFormatOf(type);
    if (!wave) {
        return L"?";
    }
    // A name from the installed codec's own format list comes first; the first call may build that
    // list. The numbers below are put together when no inventory is set or none of its formats
    // matches.
    const int codecs = GetAudioCodecCount();
    for (int i = 0; i < codecs; ++i) {
        const AudioCodecEntry* codec = GetAudioCodec(i);
        if (codec && codec->formatTag == wave->wFormatTag) {
            const std::wstring name = FormatNameInCodec(*codec, *wave);
            if (!name.empty()) {
                return name;
            }
        }
    }
    std::wstring text;
    const DWORD bytes = wave->nAvgBytesPerSec;
    if (bytes > 0) {
        // Rounds to the nearest kbps: 8062 bytes are 64.496 and give 64, 8063 bytes are 64.504 and
        // give 65. Multiplying as double keeps a large DWORD from overflowing.
        text += FormatText(L"%i kbps", static_cast<int>(bytes * 8.0 / 1000.0 + 0.499999));
    }
    const DWORD rate = wave->nSamplesPerSec;
    // Values beyond these limits are left out of the text rather than shown. The division cuts
    // off, so 44100 reads "44 kHz".
    if (rate > 0 && rate <= 200000) {
        text += FormatText(L", %u kHz", static_cast<unsigned>(rate / 1000));
    }
    const WORD channels = wave->nChannels;
    if (channels > 0 && channels < 10) {
        text += FormatText(L", %i ch", static_cast<int>(channels));
    }
    return text;
}

std::wstring DXVideoFunc::FourCcText(const AM_MEDIA_TYPE& type, BOOL longForm)
{
    TRACE_FUNCTION();
    const DWORD code = FourCcOf(type);
    CFourCcDescr describer;
    std::wstring text = describer.Describe(code);
    // The inventory compares this text with upper-case tables, so "wmv3" and "WMV3" must come out
    // alike. The bitmap names for codes 0 to 5 are upper case already.
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(std::towupper(c));
    }
    if (longForm) {
        // Compares the numeric code, not the upper-case text, so the case of the letters counts
        // here. The first codec with the code gives the name; without one the short text is
        // returned. Asking for the count may build the video list, which is why that build itself
        // must use the short form.
        const int codecs = GetVideoCodecCount();
        for (int i = 0; i < codecs; ++i) {
            const VideoCodecEntry* codec = GetVideoCodec(i);
            if (codec && codec->code == code) {
                return codec->name;
            }
        }
    }
    return text;
}

std::wstring DXVideoFunc::VideoParamsText(const AM_MEDIA_TYPE& type, BOOL longForm)
{
    TRACE_FUNCTION();
    std::wstring text;
    const int w = WidthOf(type);
    const int h = HeightOf(type);
    // Sizes outside these ranges, negative heights included, are left out. A 1920 by 1080 type
    // with 24 bits and 25 frames reads "1920x1080, 24 bit, 25.00 fps" in the long form and
    // "1920x1080, 25 fps" in the short one.
    if (w >= 1 && w <= 3999 && h >= 1 && h <= 1999) {
        text += FormatText(L"%ix%i", w, h);
    }
    if (longForm) {
        const int bits = BitCountOf(type);
        if (bits >= 1 && bits <= 32) {
            text += FormatText(L", %i bit", bits);
        }
    }
    const double fps = FrameRateOf(type);
    if (fps > 0 && fps <= 200) {
        // The short form rounds to a whole number: 29.97 gives 30. Because slightly less than a
        // half is added, an exact half goes down, so 12.5 gives 12.
        text += longForm ? FormatText(L", %.2f fps", fps)
                         : FormatText(L", %i fps", static_cast<int>(fps + 0.499999));
    }
    return text;
}

int DXVideoFunc::GuidText(const GUID& g, wchar_t (&buffer)[64])
{
    TRACE_FUNCTION();
    // Writes 32 hex digits and 4 hyphens without braces, 36 characters and the end mark, so the 64
    // places suffice. The casts match the arguments to %lX.
    FormatBufN(buffer, 64, L"%08lX-%04lX-%04lX-%02lX%02lX-%02lX%02lX%02lX%02lX%02lX%02lX",
               static_cast<unsigned long>(g.Data1), static_cast<unsigned long>(g.Data2),
               static_cast<unsigned long>(g.Data3), static_cast<unsigned long>(g.Data4[0]),
               static_cast<unsigned long>(g.Data4[1]), static_cast<unsigned long>(g.Data4[2]),
               static_cast<unsigned long>(g.Data4[3]), static_cast<unsigned long>(g.Data4[4]),
               static_cast<unsigned long>(g.Data4[5]), static_cast<unsigned long>(g.Data4[6]),
               static_cast<unsigned long>(g.Data4[7]));
    return static_cast<int>(wcslen(buffer));
}

// ---- media-type readers ---------------------------------------------------------------------

const WAVEFORMATEX* DXVideoFunc::WaveFormatOf(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    // Callers must expect NULL: for another format type, a missing block, or one shorter than the
    // 16 bytes of a PCMWAVEFORMAT. The pointer leads into the type's own block and lasts no longer
    // than that.
    if (!IsEqualGUID(type.formattype, FORMAT_WaveFormatEx) || !type.pbFormat ||
        type.cbFormat < sizeof(PCMWAVEFORMAT)) {
        return nullptr;
    }
    return reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
}

const BITMAPINFOHEADER* DXVideoFunc::BitmapHeaderOf(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    if (!type.pbFormat) {
        return nullptr;
    }
    // The bitmap header lies at a different offset in the two structures, so the format type
    // decides which one is laid over the block, and the length must cover the whole of it. DV
    // types end at the NULL below; their readers ask IsDvInfo first.
    if (IsEqualGUID(type.formattype, FORMAT_VideoInfo) &&
        type.cbFormat >= sizeof(VIDEOINFOHEADER)) {
        return &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
    }
    if (IsEqualGUID(type.formattype, FORMAT_MPEG2Video) &&
        type.cbFormat >= sizeof(VIDEOINFOHEADER2)) {
        return &reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->bmiHeader;
    }
    return nullptr;
}

DWORD DXVideoFunc::FourCcOf(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    if (IsDvInfo(type)) {
        // A DVINFO block carries no compression code, so one is made from the subtype.
        // MEDIASUBTYPE_dvsd becomes the code whose text is "DVSD"; a DV subtype not tested here
        // gives 0.
        if (IsEqualGUID(type.subtype, MEDIASUBTYPE_dvsd)) {
            return MakeCode('d', 'v', 's', 'd');
        }
        if (IsEqualGUID(type.subtype, MEDIASUBTYPE_dvsl)) {
            return MakeCode('d', 'v', 's', 'l');
        }
        if (IsEqualGUID(type.subtype, MEDIASUBTYPE_dvhd)) {
            return MakeCode('d', 'v', 'h', 'd');
        }
        return 0;
    }
    const BITMAPINFOHEADER* bmi = BitmapHeaderOf(type);
    return bmi ? bmi->biCompression : 0;
}

int DXVideoFunc::BitCountOf(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    // DV has no bitmap header to ask, so depth and width are fixed values, and height and frame
    // rate follow from the 50-field bit.
    if (IsDvInfo(type)) {
        return 24;
    }
    const BITMAPINFOHEADER* bmi = BitmapHeaderOf(type);
    return bmi ? bmi->biBitCount : 0;
}

int DXVideoFunc::WidthOf(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    if (IsDvInfo(type)) {
        return 720;
    }
    const BITMAPINFOHEADER* bmi = BitmapHeaderOf(type);
    return bmi ? static_cast<int>(bmi->biWidth) : 0;
}

int DXVideoFunc::HeightOf(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    if (IsDvInfo(type)) {
        return DvIs50Field(type) ? 576 : 480;
    }
    const BITMAPINFOHEADER* bmi = BitmapHeaderOf(type);
    // May be negative, as the header stores it; callers that need the number of rows must drop the
    // sign.
    return bmi ? static_cast<int>(bmi->biHeight) : 0;
}

double DXVideoFunc::FrameRateOf(const AM_MEDIA_TYPE& type)
{
    TRACE_FUNCTION();
    if (IsDvInfo(type)) {
        // 30000/1001 is the NTSC rate, about 29.97.
        return DvIs50Field(type) ? 25.0 : 30000.0 / 1001.0;
    }
    REFERENCE_TIME perFrame = 0;
    if (!AvgTimePerFrameOf(type, &perFrame)) {
        return 0.0;
    }
    const double seconds = RefTimeToSeconds(perFrame);
    // Times count in 100 ns units: 400000 is 0.04 s and gives 25 frames per second. A time of 0 or
    // less gives 0.0 instead of a division by zero, and CQVRVideoFormat::GetFrameRate turns that
    // into its default.
    return seconds > 0 ? 1.0 / seconds : 0.0;
}

BOOL DXVideoFunc::SameWaveFormat(const WAVEFORMATEX& a, const WAVEFORMATEX& b)
{
    TRACE_FUNCTION();
    // These fields must agree exactly; the byte rate is left to the looser test below.
    if (a.wFormatTag != b.wFormatTag || a.nChannels != b.nChannels ||
        a.nSamplesPerSec != b.nSamplesPerSec || a.wBitsPerSample != b.wBitsPerSample ||
        a.nBlockAlign != b.nBlockAlign || a.cbSize != b.cbSize) {
        return FALSE;
    }
    // True for byte rates from 0x7FFFFF00 to 0x7FFFFFFF, where Windows Media keeps a quality level
    // in the low byte instead of a real rate. One such value on either side is enough: 0x7FFFFF62
    // matches any rate as long as the other fields agree.
    const auto isQualityBased = [](DWORD bytes) { return (bytes >> 8) == 0x7FFFFF; };
    return a.nAvgBytesPerSec == b.nAvgBytesPerSec || isQualityBased(a.nAvgBytesPerSec) ||
           isQualityBased(b.nAvgBytesPerSec);
}

std::wstring DXVideoFunc::FormatNameInCodec(const AudioCodecEntry& codec,
                                            const WAVEFORMATEX& format)
{
    TRACE_FUNCTION();
    for (const auto& entry : codec.formats) {
        // The first match wins, so when several formats of the codec differ just in a
        // quality-based rate, the earliest one gives the description.
        if (entry && entry->waveFormat && SameWaveFormat(*entry->waveFormat, format)) {
            return entry->description;
        }
    }
    return std::wstring();
}

std::wstring DXVideoFunc::CopyMediaTypeToBlock(AM_MEDIA_TYPE** out, const AM_MEDIA_TYPE* source)
{
    TRACE_FUNCTION();
    if (!out) {
        return CALL_FAILURE(L"CopyMediaType", E_POINTER, L"");
    }
    *out = nullptr;
    if (!source) {
        return CALL_FAILURE(L"Source", E_POINTER, L"");
    }
    // A source without a block counts as length 0 whatever its cbFormat says, so the copy ends up
    // with both fields agreeing.
    const ULONG formatBytes = source->pbFormat ? source->cbFormat : 0;
    const size_t total = sizeof(AM_MEDIA_TYPE) + formatBytes;
    // One array holds the structure and the format behind it, so the caller frees both with a
    // single delete[] on a BYTE pointer, as ~AudioFormatEntry does. FreeMediaType or a separate
    // release of pbFormat would not fit this block.
    BYTE* block = new (std::nothrow) BYTE[total];
    if (!block) {
        wchar_t detail[256];
        return CALL_FAILURE(L"new", E_OUTOFMEMORY,
                            FormatBuf256(detail, L"%i", static_cast<int>(total)));
    }
    auto* copy = reinterpret_cast<AM_MEDIA_TYPE*>(block);
    *copy = *source;
    copy->cbFormat = formatBytes;
    // The structure copy above brought along the source's pbFormat; it must be turned to the
    // copy's own bytes, or the two types would share one block.
    copy->pbFormat = formatBytes ? block + sizeof(AM_MEDIA_TYPE) : nullptr;
    if (formatBytes) {
        std::memcpy(copy->pbFormat, source->pbFormat, formatBytes);
    }
    *out = copy;
    return std::wstring();
}

bool DXVideoFunc::AllocZeroedFormat(CMediaType& type, ULONG bytes)
{
    TRACE_FUNCTION();
    // The old block goes first, so none of its bytes carry over into the new one. A request for 0
    // bytes succeeds and leaves the type without a block.
    type.ResetFormatBuffer();
    return bytes == 0 || type.ReallocFormatBuffer(bytes) != nullptr;
}

HRESULT DXVideoFunc::SetAudioTypeToUncompressed(CMediaType& out, const AM_MEDIA_TYPE& source)
{
    TRACE_FUNCTION();
    // Happens before source is read, so source must not be the same object as out. After a failure
    // out has already been changed and must not be used.
    out.InitMediaType();
    out.majortype = MEDIATYPE_Audio;
    out.formattype = FORMAT_WaveFormatEx;
    if (!DXVideoFunc::AllocZeroedFormat(out, sizeof(WAVEFORMATEX))) {
        return E_OUTOFMEMORY;
    }
    const WAVEFORMATEX* from = WaveFormatOf(source);
    if (!from) {
        return E_POINTER;
    }
    auto* wave = reinterpret_cast<WAVEFORMATEX*>(out.pbFormat);
    wave->wFormatTag = WAVE_FORMAT_PCM;
    wave->wBitsPerSample = 16;
    wave->nChannels = from->nChannels;
    wave->nSamplesPerSec = from->nSamplesPerSec;
    // Two bytes for each 16-bit sample: stereo at 44100 Hz gives a block of 4 bytes, 176400 bytes
    // per second and a sample size of 4.
    wave->nBlockAlign = static_cast<WORD>(wave->nChannels * 2);
    wave->nAvgBytesPerSec = wave->nBlockAlign * wave->nSamplesPerSec;
    out.subtype = MEDIASUBTYPE_PCM;
    out.bFixedSizeSamples = TRUE;
    out.bTemporalCompression = FALSE;
    out.lSampleSize = wave->nBlockAlign;
    if (out.pUnk) {
        // A media type is a C structure: its pUnk field holds a counted reference by contract.
        out.pUnk->Release();
        out.pUnk = nullptr;
    }
    return S_OK;
}

// ---- Windows Media --------------------------------------------------------------------------

void DXVideoFunc::MediaTypeFromProps(IUnknown* streamObject, std::wstring& error,
                                     CMediaType& out)
{
    TRACE_FUNCTION();
    error.clear();
    CComPtr<IWMMediaProps> props;
    // A NULL object is reported with the same text as one that lacks the interface.
    if (!streamObject ||
        FAILED(streamObject->QueryInterface(__uuidof(IWMMediaProps),
                                            reinterpret_cast<void**>(&props))) ||
        !props) {
        error = CALL_FAILURE(L"QueryInterface", E_NOINTERFACE, L"IID_IWMMediaProps");
        return;
    }
    WM_MEDIA_TYPE* blob = GetMediaTypeBlob(props);
    props.Release();
    if (!blob) {
        // Nothing to copy: reported like a missing interface, the out value stays as it was.
        error = CALL_FAILURE(L"IWMMediaProps::GetMediaType", E_FAIL, L"");
        return;
    }
    CMediaType value;
    // Takes a copy of its own, so the blob can be freed at once; freeing it before the result is
    // tested covers the failing path as well. out is not touched until the copy has succeeded.
    const HRESULT hr = value.Set(*reinterpret_cast<AM_MEDIA_TYPE*>(blob));
    FreeMediaTypeBlob(blob);
    if (FAILED(hr)) {
        error = CALL_FAILURE(L"CoTaskMemAlloc", hr, L"");
        return;
    }
    out.Set(value);
}

HRESULT DXVideoFunc::GetIWMCodecInfo3(IWMCodecInfo3** out)
{
    TRACE_FUNCTION();
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    // The runtime must be bound before the profile manager can be created from it.
    if (!WmRuntime::Bind()) {
        LOG_UNEXPECTED_HR(E_FAIL, L"LoadWMALib");
        return E_FAIL;
    }
    CComPtr<IWMProfileManager> manager;
    HRESULT hr = WmRuntime::CreateProfileManager(&manager);
    if (FAILED(hr) || !manager) {
        hr = FAILED(hr) ? hr : E_FAIL;
        LOG_UNEXPECTED_HR(hr, L"WMCreateProfileManager");
        return hr;
    }
    // The caller receives one reference and must release it. That reference keeps the object alive
    // after the manager's own is given back.
    hr = manager->QueryInterface(__uuidof(IWMCodecInfo3), reinterpret_cast<void**>(out));
    manager.Release();
    if (FAILED(hr) || !*out) {
        // Covers a success code that came without a pointer too, so a caller sees S_OK together
        // with a usable interface or an error with NULL.
        hr = FAILED(hr) ? hr : E_NOINTERFACE;
        *out = nullptr;
        LOG_UNEXPECTED_HR(hr, L"QueryInterface");
        return hr;
    }
    return S_OK;
}

HRESULT DXVideoFunc::GetWMCodecComplexity(IWMCodecInfo3* info, DWORD codec, DWORD* maximum,
                                          DWORD* live, DWORD* offline)
{
    TRACE_FUNCTION();
    // Gives an output the caller does not want a place to go, so the code below can write through
    // all three pointers without testing them.
    DWORD dummy[3];
    maximum = maximum ? maximum : &dummy[0];
    live = live ? live : &dummy[1];
    offline = offline ? offline : &dummy[2];
    *maximum = 0;
    *live = 0;
    *offline = 0;
    // No codec information is not an error: the three values stay 0.
    if (!info) {
        return S_OK;
    }
    WMT_ATTR_DATATYPE type = WMT_TYPE_DWORD;
    DWORD size = sizeof(DWORD);
    // A codec without this property is taken as one without complexity levels: all values stay 0,
    // nothing is logged and the result is still S_OK. The two properties after it are expected
    // once this one exists, so their absence is logged and gives 0 for that value alone.
    if (FAILED(info->GetCodecProp(MEDIATYPE_Video, codec, L"_COMPLEXITYEXMAX", &type,
                                  reinterpret_cast<BYTE*>(maximum), &size))) {
        *maximum = 0;
        return S_OK;
    }
    DWORD offlineValue = 0;
    // The call can change size, so it is set to the room available before each use.
    size = sizeof(DWORD);
    HRESULT hr = info->GetCodecProp(MEDIATYPE_Video, codec, L"_COMPLEXITYEXOFFLINE", &type,
                                    reinterpret_cast<BYTE*>(&offlineValue), &size);
    if (FAILED(hr)) {
        offlineValue = 0;
        LOG_UNEXPECTED_HR(hr, FormatText(L"GetCodecProp(g_wszComplexityOffline): %i",
                                         static_cast<int>(codec)));
    }
    DWORD liveValue = 0;
    size = sizeof(DWORD);
    hr = info->GetCodecProp(MEDIATYPE_Video, codec, L"_COMPLEXITYEXLIVE", &type,
                            reinterpret_cast<BYTE*>(&liveValue), &size);
    if (FAILED(hr)) {
        liveValue = 0;
        LOG_UNEXPECTED_HR(hr, FormatText(L"GetCodecProp(g_wszComplexityLive): %i",
                                         static_cast<int>(codec)));
    }
    *live = liveValue;
    *offline = offlineValue;
    return S_OK;
}
