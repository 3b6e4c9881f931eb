// The WMV decoder DMO as the tests and the decode benchmark drive it: its class object loaded
// straight from the built DLL, input types as the engine's splitter gives them, and the
// choice of an output type from the decoder's own list.
#pragma once

#include "platform/framework/CComPtr.h"

#include <windows.h>
#include <mediaobj.h>

#include <cstdint>
#include <string>
#include <vector>

// The class of the system's WMV decoder DMO.
inline constexpr CLSID kWmvDecoderClass = {
    0x82d353df, 0x90bd, 0x4382, {0x8b, 0xc2, 0x3f, 0x61, 0x92, 0xb7, 0x6e, 0x34}};

// The class object straight from the DLL, whatever the registry says.
CComPtr<IClassFactory> Factory();
CComPtr<IMediaObject> NewDecoder();

std::vector<uint8_t> ReadBytes(const std::wstring& path);

constexpr DWORD FourCc(const char (&text)[5])
{
    return static_cast<DWORD>(static_cast<BYTE>(text[0])) |
           (static_cast<DWORD>(static_cast<BYTE>(text[1])) << 8) |
           (static_cast<DWORD>(static_cast<BYTE>(text[2])) << 16) |
           (static_cast<DWORD>(static_cast<BYTE>(text[3])) << 24);
}

constexpr GUID SubtypeOf(DWORD fourcc)
{
    return GUID{fourcc, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

// The input type as the engine's splitter gives it: a VIDEOINFOHEADER whose biSize counts
// the codec's private data behind the bitmap header.
struct InputType {
    DMO_MEDIA_TYPE type{};
    InputType(DWORD fourcc, int width, int height, const std::vector<uint8_t>& extra);
    // From the stream's header in the file.
    explicit InputType(const std::vector<uint8_t>& bitmapInfo);
    ~InputType();
    InputType(const InputType&) = delete;
    InputType& operator=(const InputType&) = delete;
};

// Sets the output type of the given subtype from the decoder's own list.
HRESULT SetOutput(IMediaObject* dmo, const GUID& subtype, DMO_MEDIA_TYPE* chosen = nullptr);
