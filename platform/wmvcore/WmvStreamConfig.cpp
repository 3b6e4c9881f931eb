// Stream configuration and media type of one ASF stream.
#include "platform/wmvcore/WmvStreamConfig.h"

#include "platform/wmvcore/WmvCommon.h"
#include "platform/wmvcore/WmvGuids.h"

#include <cstring>
#include <new>

namespace orvane::wmv {

namespace {

// FourCC and wave-tag subtypes share one base GUID.
GUID SubtypeFromCode(DWORD code)
{
    // Only the first field varies: wave tag 0x0161 gives 00000161-0000-0010-8000-00AA00389B71, and
    // a FourCC fills the same field with its four characters.
    GUID g = {code, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    return g;
}

}  // namespace

WmvStreamConfig::WmvStreamConfig(const asf::AsfStream& stream) : stream_(stream)
{
    // The connection name starts as the stream name but is kept apart, so a later SetStreamName
    // does not change it.
    connection_ = stream.name;
}

WmvStreamConfig* WmvStreamConfig::Create(const asf::AsfStream& stream)
{
    // Null when the allocation fails; otherwise the count is already 1 and that reference belongs
    // to the caller.
    return new (std::nothrow) WmvStreamConfig(stream);
}

GUID WmvStreamConfig::MajorType(const asf::AsfStream& stream)
{
    switch (stream.kind) {
    case asf::AsfStreamKind::kAudio: return guids::kMediaTypeAudio;
    case asf::AsfStreamKind::kVideo: return guids::kMediaTypeVideo;
    case asf::AsfStreamKind::kCommand: return guids::kMediaTypeScript;
    case asf::AsfStreamKind::kOther: break;
    }
    return guids::kMediaTypeFileTransfer;
}

std::vector<uint8_t> WmvStreamConfig::BuildMediaType(const asf::AsfStream& stream)
{
    WM_MEDIA_TYPE mt = {};
    mt.majortype = MajorType(stream);
    std::vector<uint8_t> format;
    if (stream.kind == asf::AsfStreamKind::kVideo) {
        // VIDEOINFOHEADER with the file's BITMAPINFOHEADER and its codec data behind it.
        guids::VideoInfoPrefix vih = {};
        // Both rectangles cover the whole picture: 640 by 480 gives 0, 0, 640, 480.
        vih.source = {0, 0, LONG(stream.width), LONG(stream.height)};
        vih.target = vih.source;
        vih.bitRate = stream.bitrate;
        vih.averageTimePerFrame = static_cast<LONGLONG>(stream.averageTimePerFrame);
        const size_t before = sizeof(vih);
        // The bitmap header must land directly behind the prefix, where VIDEOINFOHEADER has its
        // bmiHeader. Any padding at the end of VideoInfoPrefix would shift it for readers of the
        // format block.
        format.resize(before + stream.bitmapInfo.size());
        std::memcpy(format.data(), &vih, before);
        std::memcpy(format.data() + before, stream.bitmapInfo.data(), stream.bitmapInfo.size());
        BITMAPINFOHEADER bih;
        // Copied into a local because a byte buffer promises no alignment for the structure. Its
        // biCompression, the FourCC, becomes the subtype.
        std::memcpy(&bih, stream.bitmapInfo.data(), sizeof(bih));
        mt.subtype = SubtypeFromCode(bih.biCompression);
        mt.bTemporalCompression = TRUE;
        mt.formattype = guids::kFormatVideoInfo;
    } else if (stream.kind == asf::AsfStreamKind::kAudio) {
        // The type data is passed on whole as a WAVEFORMATEX, with any codec bytes behind it. The
        // format tag sits at offset 0 and the block alignment at offset 12, so the data must hold
        // at least 14 bytes.
        format = stream.typeData;
        WORD tag = 0;
        WORD align = 0;
        std::memcpy(&tag, format.data(), 2);
        std::memcpy(&align, format.data() + 12, 2);
        mt.subtype = SubtypeFromCode(tag);
        mt.bFixedSizeSamples = TRUE;
        mt.lSampleSize = align;
        mt.formattype = guids::kFormatWaveFormatEx;
    } else if (stream.kind == asf::AsfStreamKind::kCommand) {
        mt.subtype = guids::kScriptTypeTwoStrings;
        mt.formattype = guids::kFormatScript;
    }
    // Command and other streams have an empty format, so cbFormat is 0 and the block is the bare
    // structure. For other streams the subtype and format type also stay zero from the
    // initialisation of mt.
    mt.cbFormat = static_cast<ULONG>(format.size());
    std::vector<uint8_t> block(sizeof(WM_MEDIA_TYPE) + format.size());
    std::memcpy(block.data(), &mt, sizeof(mt));
    if (!format.empty()) {
        std::memcpy(block.data() + sizeof(WM_MEDIA_TYPE), format.data(), format.size());
    }
    // pbFormat is still null in this block, because its value depends on where the block ends up;
    // GetMediaType sets it after copying.
    return block;
}

STDMETHODIMP WmvStreamConfig::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    // The two bases have separate vtables, so each id needs the cast to its own base. IUnknown
    // keeps to the IWMStreamConfig side, which gives callers one stable identity pointer.
    if (iid == IID_IUnknown || iid == IID_IWMStreamConfig) {
        *out = static_cast<IWMStreamConfig*>(this);
    } else if (iid == IID_IWMMediaProps) {
        *out = static_cast<IWMMediaProps*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) WmvStreamConfig::AddRef() { return ++refs_; }

STDMETHODIMP_(ULONG) WmvStreamConfig::Release()
{
    const ULONG n = --refs_;
    if (n == 0) {
        delete this;
    }
    return n;
}

STDMETHODIMP WmvStreamConfig::GetStreamType(GUID* type)
{
    if (type == nullptr) {
        return E_POINTER;
    }
    *type = MajorType(stream_);
    return S_OK;
}

STDMETHODIMP WmvStreamConfig::GetStreamNumber(WORD* number)
{
    if (number == nullptr) {
        return E_POINTER;
    }
    *number = stream_.number;
    return S_OK;
}

STDMETHODIMP WmvStreamConfig::SetStreamNumber(WORD number)
{
    // ASF stream numbers run from 1 to 127. Duplicates are not checked here, and the change shows
    // at once in profile lookups, which compare Number().
    if (number == 0 || number > 127) {
        return E_INVALIDARG;
    }
    stream_.number = number;
    return S_OK;
}

STDMETHODIMP WmvStreamConfig::GetStreamName(WCHAR* name, WORD* length)
{
    return CopyText(stream_.name, name, length);
}

STDMETHODIMP WmvStreamConfig::SetStreamName(LPCWSTR_WMSDK_TYPE_SAFE name)
{
    stream_.name = FromWide(name);
    return S_OK;
}

STDMETHODIMP WmvStreamConfig::GetConnectionName(WCHAR* name, WORD* length)
{
    return CopyText(connection_, name, length);
}

STDMETHODIMP WmvStreamConfig::SetConnectionName(LPCWSTR_WMSDK_TYPE_SAFE name)
{
    connection_ = FromWide(name);
    return S_OK;
}

// A stored bit rate wins, and zero falls back to the average byte rate: 16000 bytes per second
// gives 128000. SetBitrate(0) therefore brings the derived value back.
STDMETHODIMP WmvStreamConfig::GetBitrate(DWORD* bitrate)
{
    if (bitrate == nullptr) {
        return E_POINTER;
    }
    *bitrate = stream_.bitrate != 0 ? stream_.bitrate : stream_.averageBytesPerSecond * 8;
    return S_OK;
}

STDMETHODIMP WmvStreamConfig::SetBitrate(DWORD bitrate)
{
    stream_.bitrate = bitrate;
    return S_OK;
}

STDMETHODIMP WmvStreamConfig::GetBufferWindow(DWORD* window)
{
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = stream_.bufferWindow;
    return S_OK;
}

STDMETHODIMP WmvStreamConfig::SetBufferWindow(DWORD window)
{
    stream_.bufferWindow = window;
    return S_OK;
}

STDMETHODIMP WmvStreamConfig::GetType(GUID* type) { return GetStreamType(type); }

STDMETHODIMP WmvStreamConfig::GetMediaType(WM_MEDIA_TYPE* type, DWORD* size)
{
    // Building the block allocates vectors, which can throw, and an exception must not cross a COM
    // call, so the whole body runs inside Guarded.
    return Guarded([&]() -> HRESULT {
        if (size == nullptr) {
            return E_POINTER;
        }
        const std::vector<uint8_t> block = BuildMediaType(stream_);
        // First half of the usual two calls: a null type asks only for the size, and the incoming
        // *size is ignored.
        if (type == nullptr) {
            *size = static_cast<DWORD>(block.size());
            return S_OK;
        }
        // The capacity must cover the structure and the format behind it. When it is too small,
        // the needed size is written back and type is left untouched, so the caller can allocate
        // and call again.
        if (*size < block.size()) {
            *size = static_cast<DWORD>(block.size());
            return kAsfBufferTooSmall;
        }
        std::memcpy(type, block.data(), block.size());
        type->pUnk = nullptr;
        // type + 1 is the first byte behind the structure, where the block holds the format, so
        // the pointer refers to the caller's own buffer. It must be set after the copy, which
        // would overwrite it with null.
        type->pbFormat = type->cbFormat ? reinterpret_cast<BYTE*>(type + 1) : nullptr;
        *size = static_cast<DWORD>(block.size());
        return S_OK;
    });
}

STDMETHODIMP WmvStreamConfig::SetMediaType(WM_MEDIA_TYPE* type)
{
    // The file's format is what it is: reading never converts it.
    return type == nullptr ? E_POINTER : NS_E_INVALID_REQUEST;
}

}  // namespace orvane::wmv
