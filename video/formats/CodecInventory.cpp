// Building and reading the codec lists from the Windows Media runtime's codec information.
#include "video/formats/CodecInventory.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "Common/WmaFormatEnum.h"
#include "Common/WmFormatHelpers.h"
#include "Common/WmRuntime.h"

#include <dshow.h>

#include <new>

namespace {

// Builds two lists of Windows Media codecs on first access and answers lookups by index from them.
// The getters start the build while their list is empty; the build reads the codec information set
// by UseCodecInfo or, without one, the runtime's, and leaves out a codec or format it cannot read
// instead of giving up the list. The inventory owns the entries and hands out plain pointers. One
// global pointer names the inventory that the format texts use; the free functions at the end go
// through it and report no codecs while it is NULL.
CodecInventory* g_inventory = nullptr;

struct CodeDescription {
    const wchar_t* code;
    UINT stringId;
};

// The codes are compared letter by letter with the text from FourCcText, which is upper case, so a
// new row must be upper case too. The number is the id that EngineString gets.
constexpr CodeDescription kDescriptions[] = {
    {L"WMV1", 206}, {L"WMV2", 207}, {L"WMV3", 208}, {L"MSS1", 209}, {L"MSS2", 210},
};

// Codecs with these codes are logged and left out of the video list. As above, the match is exact
// and needs upper case.
constexpr const wchar_t* kExcludedCodes[] = {L"WMVP", L"WVP2", L"MP43", L"MP4S", L"WVC1"};

// The two audio codecs whose formats the inventory lists (rows of the codec name table).
constexpr WORD kListedAudioTags[] = {0x0161, 0x000A};

std::wstring Trim(const std::wstring& text)
{
    TRACE_FUNCTION();
    const size_t first = text.find_first_not_of(L" \t\r\n");
    // Text of blanks alone must end here: substr with npos as its start would throw.
    if (first == std::wstring::npos) {
        return std::wstring();
    }
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

AudioFormatEntry::~AudioFormatEntry()
{
    TRACE_FUNCTION();
    // CopyMediaTypeToBlock allocated the type and its format as one BYTE array, so one array
    // delete frees both. The format must not be freed by itself, and waveFormat, which points into
    // the block, ends with it.
    delete[] reinterpret_cast<BYTE*>(mediaType);
}

CodecInventory::~CodecInventory()
{
    TRACE_FUNCTION();
}

void CodecInventory::UseCodecInfo(IWMCodecInfo3* info)
{
    TRACE_FUNCTION();
    // Has an effect just on lists still empty: a list already built is kept, so the source must be
    // set before the first access.
    m_source = info;
}

std::wstring CodecInventory::DescriptionOfCode(const std::wstring& codeText)
{
    TRACE_FUNCTION();
    for (const CodeDescription& d : kDescriptions) {
        if (codeText == d.code) {
            return EngineString(d.stringId);
        }
    }
    return std::wstring();
}

bool CodecInventory::IsExcludedCode(const std::wstring& codeText)
{
    TRACE_FUNCTION();
    for (const wchar_t* code : kExcludedCodes) {
        if (codeText == code) {
            return true;
        }
    }
    return false;
}

int CodecInventory::GetVideoCodecCount()
{
    TRACE_FUNCTION();
    // An empty list means "not built yet", so a build that found nothing is tried again at the
    // next call. For the same reason, entries placed with AddVideoCodec before the first access
    // keep the installed codecs from being read.
    if (m_video.empty()) {
        BuildVideoCodecList();
    }
    return static_cast<int>(m_video.size());
}

const VideoCodecEntry* CodecInventory::GetVideoCodec(int index)
{
    TRACE_FUNCTION();
    const int count = GetVideoCodecCount();
    // The pointer stays good when the list grows, because the vector moves its unique_ptrs and not
    // the entries. It ends with the inventory.
    return (index < 0 || index >= count) ? nullptr : m_video[index].get();
}

int CodecInventory::GetAudioCodecCount()
{
    TRACE_FUNCTION();
    if (m_audio.empty()) {
        BuildAudioCodecList();
    }
    return static_cast<int>(m_audio.size());
}

const AudioCodecEntry* CodecInventory::GetAudioCodec(int index)
{
    TRACE_FUNCTION();
    const int count = GetAudioCodecCount();
    return (index < 0 || index >= count) ? nullptr : m_audio[index].get();
}

void CodecInventory::AddVideoCodec(std::unique_ptr<VideoCodecEntry> entry)
{
    TRACE_FUNCTION();
    if (entry) {
        m_video.push_back(std::move(entry));
    }
}

void CodecInventory::AddAudioCodec(std::unique_ptr<AudioCodecEntry> entry)
{
    TRACE_FUNCTION();
    if (entry) {
        m_audio.push_back(std::move(entry));
    }
}

void CodecInventory::BuildVideoCodecList()
{
    TRACE_FUNCTION();
    if (!m_video.empty()) {
        return;
    }
    CComPtr<IWMCodecInfo3> info = m_source;
    HRESULT hr = S_OK;
    if (!info) {
        hr = DXVideoFunc::GetIWMCodecInfo3(&info);
    }
    if (FAILED(hr) || !info) {
        LOG_UNEXPECTED_HR(hr, L"GetIWMCodecInfo3");
        return;
    }
    DWORD count = 0;
    hr = info->GetCodecInfoCount(MEDIATYPE_Video, &count);
    if (FAILED(hr)) {
        LOG_UNEXPECTED_HR(hr, L"GetCodecInfoCount");
        return;
    }
    if (count == 0) {
        LOG_UNEXPECTED_HR(E_FAIL, L"No WMVCodecs");
        return;
    }
    for (DWORD i = 0; i < count; ++i) {
        const int n = static_cast<int>(i);
        auto entry = std::make_unique<VideoCodecEntry>();
        DWORD chars = 0;
        // Without a buffer the call just reports the length needed; the second call below fetches
        // the name.
        hr = info->GetCodecName(MEDIATYPE_Video, i, nullptr, &chars);
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, FormatText(L"GetCodecName[%i]", n));
            continue;
        }
        wchar_t* name = new (std::nothrow) wchar_t[chars + 1];
        if (!name) {
            LOG_UNEXPECTED_HR(E_OUTOFMEMORY,
                              FormatText(L"malloc[%i] %i", n, static_cast<int>(chars)));
            continue;
        }
        name[0] = L'\0';
        hr = info->GetCodecName(MEDIATYPE_Video, i, name, &chars);
        name[chars] = L'\0';
        const std::wstring codecName = name;
        delete[] name;
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, FormatText(L"GetCodecName[%i]", n));
            continue;
        }
        CComPtr<IWMStreamConfig> config;
        // Format 0 is enough here, as it is read for the compression code alone.
        hr = info->GetCodecFormat(MEDIATYPE_Video, i, 0, &config);
        if (FAILED(hr) || !config) {
            LOG_UNEXPECTED_HR(FAILED(hr) ? hr : E_POINTER, FormatText(L"GetCodecFormat[%i]", n));
            continue;
        }
        CMediaType type;
        std::wstring error;
        DXVideoFunc::MediaTypeFromProps(config, error, type);
        config.Release();
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
            continue;
        }
        const BITMAPINFOHEADER* bmi = DXVideoFunc::BitmapHeaderOf(type);
        if (!type.pbFormat || !bmi) {
            // Without a video info block there is no compression code to read.
            LOG_UNEXPECTED_HR(E_POINTER, FormatText(L"VIDEOINFOHEADER[%i]", n));
            continue;
        }
        const DWORD code = bmi->biCompression;
        // The short form is needed: the long form looks the name up through GetVideoCodecCount,
        // which would start this build again while the list is still empty, and so on without end.
        const std::wstring codeText = DXVideoFunc::FourCcText(type, FALSE);
        if (IsExcludedCode(codeText)) {
            LOG_INFO(FormatText(L"Miss WMV codec %s", codeText.c_str()));
            continue;
        }
        entry->codeText = codeText;
        entry->name = codecName;
        entry->code = code;
        // The runtime's number for the codec, not its position in the list. If codec 1 of three is
        // left out, position 1 holds the entry with index 2.
        entry->index = n;
        entry->description = DescriptionOfCode(codeText);
        DWORD maximum = 0;
        DWORD live = 0;
        DWORD offline = 0;
        hr = DXVideoFunc::GetWMCodecComplexity(info, i, &maximum, &live, &offline);
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, FormatText(L"GetWMCodecComplexity[%i]", n));
        }
        entry->complexityMax = static_cast<int32_t>(maximum);
        entry->complexityLive = static_cast<int32_t>(live);
        entry->complexityOffline = static_cast<int32_t>(offline);
        m_video.push_back(std::move(entry));
    }
}

void CodecInventory::BuildAudioCodecList()
{
    TRACE_FUNCTION();
    if (!m_audio.empty()) {
        return;
    }
    // With a source set by UseCodecInfo the runtime is not bound at all.
    if (!m_source && !WmRuntime::Bind()) {
        LOG_UNEXPECTED_HR(E_FAIL, L"LoadWMALib");
        return;
    }
    int rows = 0;
    const AudioCodecRow* table = DXVideoFunc::AudioCodecTable(&rows);
    for (WORD tag : kListedAudioTags) {
        const AudioCodecRow* row = nullptr;
        for (int r = 0; r < rows; ++r) {
            // A row whose use is 0 is passed over, so its codec would be missing from the list
            // even if its tag were among the listed ones.
            if (table[r].formatTag == tag && table[r].use) {
                row = &table[r];
                break;
            }
        }
        if (!row) {
            continue;
        }
        auto codec = std::make_unique<AudioCodecEntry>();
        codec->formatTag = row->formatTag;
        codec->longName = row->longName;
        codec->shortName = row->shortName;
        // {0000xxxx-0000-0010-8000-00AA00389B71} with the row's format tag.
        const GUID subtype = {row->formatTag, 0x0000, 0x0010,
                              {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
        WmaFormatEnum walk;
        if (m_source) {
            walk.InitWith(m_source, &subtype);
        } else {
            walk.Init(&subtype);
        }
        WmaFormatEntry format;
        while (walk.Next(format)) {
            if (format.passes != 1) {
                continue;
            }
            auto entry = std::make_unique<AudioFormatEntry>();
            wchar_t description[128];
            GetAudioFormatDesc(walk.CodecInfo(), format.codecIndex, format.formatIndex,
                               description);
            entry->description = Trim(description);
            entry->codecIndex = static_cast<int32_t>(format.codecIndex);
            entry->formatIndex = static_cast<int32_t>(format.formatIndex);
            entry->passes = static_cast<int32_t>(format.passes);
            entry->vbr = format.variableBitRate;
            entry->streamConfig = format.streamConfig;
            // Copied because the entry outlives the walk's current format. On an error the entry
            // is dropped with its mediaType still NULL, which its destructor can delete.
            const std::wstring error = DXVideoFunc::CopyMediaTypeToBlock(
                &entry->mediaType, reinterpret_cast<const AM_MEDIA_TYPE*>(format.mediaType));
            if (!error.empty()) {
                LOG_UNEXPECTED(error);
                continue;
            }
            // Points into the block just copied, or is NULL when the type holds no wave format;
            // FormatNameInCodec passes over such entries.
            entry->waveFormat = DXVideoFunc::WaveFormatOf(*entry->mediaType);
            codec->formats.push_back(std::move(entry));
        }
        // Added even when no single-pass format was found. The list is then no longer empty, and
        // the next access does not repeat the walk.
        m_audio.push_back(std::move(codec));
    }
}

void SetEngineCodecInventory(CodecInventory* inventory)
{
    TRACE_FUNCTION();
    // Stores the bare pointer without taking ownership, so the owner must set NULL or another
    // inventory here before it destroys this one.
    g_inventory = inventory;
}

CodecInventory* GetEngineCodecInventory()
{
    TRACE_FUNCTION();
    return g_inventory;
}

int GetVideoCodecCount()
{
    TRACE_FUNCTION();
    // With 0 codecs the display texts fall back on what they can make from the media type itself.
    return g_inventory ? g_inventory->GetVideoCodecCount() : 0;
}

const VideoCodecEntry* GetVideoCodec(int index)
{
    TRACE_FUNCTION();
    return g_inventory ? g_inventory->GetVideoCodec(index) : nullptr;
}

int GetAudioCodecCount()
{
    TRACE_FUNCTION();
    return g_inventory ? g_inventory->GetAudioCodecCount() : 0;
}

const AudioCodecEntry* GetAudioCodec(int index)
{
    TRACE_FUNCTION();
    return g_inventory ? g_inventory->GetAudioCodec(index) : nullptr;
}
