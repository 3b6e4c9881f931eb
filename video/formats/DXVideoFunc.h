// The engine's toolbox around DirectShow media types: the text form of a media type, display
// texts of audio and video formats, the format checks of the format records, media-type
// readers and the Windows Media format readers. The wiring of graphs is video/graph's
// GraphWiring.
#pragma once

#include "platform/dshow/CMediaType.h"

#include <windows.h>
#include <strmif.h>
#include <wmsdkidl.h>

#include <string>

struct AudioCodecEntry;

// A row of the Windows Media audio codec name table.
struct AudioCodecRow {
    WORD formatTag;
    const wchar_t* longName;
    const wchar_t* shortName;
    int use;
};

class DXVideoFunc {
public:
    // ---- text form and checks ---------------------------------------------------------------
    static std::wstring MediaTypeToText(const AM_MEDIA_TYPE& type);
    static void TextToMediaType(const wchar_t* text, CMediaType& out);
    static std::wstring CheckAudioType(const AM_MEDIA_TYPE& type);
    static std::wstring CheckVideoType(const AM_MEDIA_TYPE& type);
    // Whether a video format's picture size cannot be a picture's: none, or sides beyond
    // any screen (a damaged header), as opposed to a sound format no decoder knows.
    static bool PictureSizeDamaged(const AM_MEDIA_TYPE& type);

    // ---- display texts ----------------------------------------------------------------------
    static std::wstring AudioCodecName(const AM_MEDIA_TYPE& type, BOOL longForm);
    static std::wstring AudioParamsText(const AM_MEDIA_TYPE& type);
    static std::wstring FourCcText(const AM_MEDIA_TYPE& type, BOOL longForm);
    static std::wstring VideoParamsText(const AM_MEDIA_TYPE& type, BOOL longForm);
    static int GuidText(const GUID& guid, wchar_t (&buffer)[64]);
    static const AudioCodecRow* AudioCodecTable(int* count);

    // ---- media-type readers -----------------------------------------------------------------
    // The WAVEFORMATEX of an audio type: NULL unless the format type is FORMAT_WaveFormatEx and
    // the block holds at least the 16 bytes before the extra-size field.
    static const WAVEFORMATEX* WaveFormatOf(const AM_MEDIA_TYPE& type);
    static const BITMAPINFOHEADER* BitmapHeaderOf(const AM_MEDIA_TYPE& type);
    static DWORD FourCcOf(const AM_MEDIA_TYPE& type);
    static int BitCountOf(const AM_MEDIA_TYPE& type);
    static int WidthOf(const AM_MEDIA_TYPE& type);
    static int HeightOf(const AM_MEDIA_TYPE& type);
    static double FrameRateOf(const AM_MEDIA_TYPE& type);
    static BOOL SameWaveFormat(const WAVEFORMATEX& a, const WAVEFORMATEX& b);
    static std::wstring FormatNameInCodec(const AudioCodecEntry& codec,
                                          const WAVEFORMATEX& format);
    static std::wstring CopyMediaTypeToBlock(AM_MEDIA_TYPE** out, const AM_MEDIA_TYPE* source);
    // Replaces the format block with `bytes` zeroed bytes (none for 0); false when memory runs
    // out, the type then having no format block.
    static bool AllocZeroedFormat(CMediaType& type, ULONG bytes);

    static HRESULT SetAudioTypeToUncompressed(CMediaType& out, const AM_MEDIA_TYPE& source);

    // ---- Windows Media ----------------------------------------------------------------------
    static void MediaTypeFromProps(IUnknown* streamObject, std::wstring& error,
                                   CMediaType& out);
    static HRESULT GetIWMCodecInfo3(IWMCodecInfo3** out);
    static HRESULT GetWMCodecComplexity(IWMCodecInfo3* info, DWORD codec, DWORD* maximum,
                                        DWORD* live, DWORD* offline);

};
