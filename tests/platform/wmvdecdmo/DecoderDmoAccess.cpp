/*
 * Loads the decoder DLL from a path relative to the running program and creates decoders through
 * its class factory, without going through COM registration. InputType builds the media type that
 * describes the compressed video, and SetOutput then picks an output type from those the decoder
 * offers. Loading and creation report failure through an empty pointer, file reading through an
 * empty vector, and only SetOutput returns an HRESULT.
 */
#include "tests/platform/wmvdecdmo/DecoderDmoAccess.h"

// mingw's header declares the DMO runtime without C linkage.
extern "C" {
#include <dmort.h>
}
#include <amvideo.h>
#include <uuids.h>

#include <cstddef>
#include <cstring>

namespace {

using GetClassObjectFn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);

// A program at C:\w\tests\bin\t.exe gives C:\w\tests\bin\..\..\bin\wine\wmvdecdmo.dll, which is
// C:\w\bin\wine\wmvdecdmo.dll. The current directory plays no part.
std::wstring DmoPath()
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring dir(exe);
    dir.resize(dir.find_last_of(L'\\'));
    // tests/bin -> bin/wine
    return dir + L"\\..\\..\\bin\\wine\\wmvdecdmo.dll";
}

}  // namespace

CComPtr<IClassFactory> Factory()
{
    // Loaded on the first call and kept; a failed load is not tried again.
    static HMODULE module = LoadLibraryW(DmoPath().c_str());
    CComPtr<IClassFactory> factory;
    if (module == nullptr) {
        return factory;
    }
    auto get = reinterpret_cast<GetClassObjectFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    if (get != nullptr) {
        get(kWmvDecoderClass, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    }
    return factory;
}

// Drops the result of CreateInstance, so callers test the returned pointer.
CComPtr<IMediaObject> NewDecoder()
{
    CComPtr<IMediaObject> dmo;
    CComPtr<IClassFactory> factory = Factory();
    if (factory) {
        factory->CreateInstance(nullptr, IID_IMediaObject, reinterpret_cast<void**>(&dmo));
    }
    return dmo;
}

// A missing file, a failed read and an empty file all give an empty vector.
std::vector<uint8_t> ReadBytes(const std::wstring& path)
{
    std::vector<uint8_t> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    bytes.resize(GetFileSize(file, nullptr));
    DWORD got = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
        got = 0;
    }
    // Cuts the vector to what was really read, which is nothing after a failure.
    bytes.resize(got);
    CloseHandle(file);
    return bytes;
}

InputType::InputType(DWORD fourcc, int width, int height, const std::vector<uint8_t>& extra)
{
    const DWORD size = static_cast<DWORD>(sizeof(VIDEOINFOHEADER) + extra.size());
    // Allocates the format block that the destructor frees. With 4 bytes of extra data its size is
    // 88 + 4 = 92.
    MoInitMediaType(&type, size);
    type.majortype = MEDIATYPE_Video;
    type.subtype = SubtypeOf(fourcc);
    type.bTemporalCompression = TRUE;
    type.formattype = FORMAT_VideoInfo;
    // The allocation does not clear the block, and not every field is filled in below.
    memset(type.pbFormat, 0, size);
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat);
    // In 100 ns units, so about 15 frames per second.
    info->AvgTimePerFrame = 666666;
    // Counts the extra data too: 40 + 4 = 44 for 4 bytes. The data directly follows the bitmap
    // header, which is the last member of VIDEOINFOHEADER.
    info->bmiHeader.biSize = static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + extra.size());
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 24;
    info->bmiHeader.biCompression = fourcc;
    if (!extra.empty()) {
        memcpy(type.pbFormat + sizeof(VIDEOINFOHEADER), extra.data(), extra.size());
    }
}

// Needs at least a whole BITMAPINFOHEADER, 40 bytes, as that much is copied out to find the codec.
// The bytes go in unchanged behind the 48 bytes that precede bmiHeader, so biSize stays as given
// and the frame time stays 0.
InputType::InputType(const std::vector<uint8_t>& bitmapInfo)
{
    const DWORD size =
        static_cast<DWORD>(offsetof(VIDEOINFOHEADER, bmiHeader) + bitmapInfo.size());
    MoInitMediaType(&type, size);
    type.majortype = MEDIATYPE_Video;
    BITMAPINFOHEADER header{};
    memcpy(&header, bitmapInfo.data(), sizeof header);
    type.subtype = SubtypeOf(header.biCompression);
    type.formattype = FORMAT_VideoInfo;
    memset(type.pbFormat, 0, size);
    memcpy(type.pbFormat + offsetof(VIDEOINFOHEADER, bmiHeader), bitmapInfo.data(),
           bitmapInfo.size());
}

InputType::~InputType()
{
    MoFreeMediaType(&type);
}

HRESULT SetOutput(IMediaObject* dmo, const GUID& subtype, DMO_MEDIA_TYPE* chosen)
{
    for (DWORD i = 0;; ++i) {
        DMO_MEDIA_TYPE type{};
        HRESULT hr = dmo->GetOutputType(0, i, &type);
        // Running past the end of the decoder's list also fails, so a subtype that is not offered
        // ends here with that code.
        if (FAILED(hr)) {
            return hr;
        }
        if (type.subtype == subtype) {
            hr = dmo->SetOutputType(0, &type, 0);
            // The copy has a format block of its own, which the caller must free. It is made even
            // if SetOutputType refused the type, so the result has to be checked first.
            if (chosen != nullptr) {
                MoCopyMediaType(chosen, &type);
            }
            MoFreeMediaType(&type);
            return hr;
        }
        MoFreeMediaType(&type);
    }
}
