// Media types the engine tests build: audio and video formats with chosen fields.
#pragma once

#include "platform/dshow/CMediaType.h"
#include "video/formats/DXVideoFunc.h"

#include <dshow.h>
#include <dvdmedia.h>

#include <cstring>

namespace orvane::test {

// Builds the type around one format tag, which goes into both the subtype and the WAVEFORMATEX so
// the two agree; rate and bytesPerSecond are stored as given, not checked against each other.
inline CMediaType AudioType(WORD tag, DWORD rate, WORD channels, DWORD bytesPerSecond,
                                WORD bits = 16)
{
    CMediaType type;
    type.majortype = MEDIATYPE_Audio;
    type.subtype = MEDIASUBTYPE_PCM;
    // Wave subtypes share the PCM GUID's tail and differ in Data1, so tag 1 leaves PCM and 0x55
    // gives the MP3 subtype.
    type.subtype.Data1 = tag;
    type.formattype = FORMAT_WaveFormatEx;
    DXVideoFunc::AllocZeroedFormat(type, sizeof(WAVEFORMATEX));
    auto* wave = reinterpret_cast<WAVEFORMATEX*>(type.pbFormat);
    wave->wFormatTag = tag;
    wave->nSamplesPerSec = rate;
    wave->nChannels = channels;
    wave->nAvgBytesPerSec = bytesPerSecond;
    wave->wBitsPerSample = bits;
    // Derived from channels and bits for any tag: 2 channels of 16 bits give 4 bytes.
    wave->nBlockAlign = static_cast<WORD>(channels * bits / 8);
    return type;
}

// `code` and `bits` reach only the bitmap header; the subtype stays RGB24 whatever they are.
inline CMediaType VideoType(DWORD code, LONG width, LONG height, REFERENCE_TIME perFrame,
                                WORD bits = 24)
{
    CMediaType type;
    type.majortype = MEDIATYPE_Video;
    type.subtype = MEDIASUBTYPE_RGB24;
    type.formattype = FORMAT_VideoInfo;
    DXVideoFunc::AllocZeroedFormat(type, sizeof(VIDEOINFOHEADER));
    auto* video = reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat);
    // Counted in 100 ns units: 400000 is 40 ms, or 25 pictures a second.
    video->AvgTimePerFrame = perFrame;
    video->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    video->bmiHeader.biWidth = width;
    video->bmiHeader.biHeight = height;
    video->bmiHeader.biBitCount = bits;
    video->bmiHeader.biCompression = code;
    return type;
}

}  // namespace orvane::test
