// The decoder trial over the DirectX Media Objects of the video decoder category.
#include "video/reader/VideoDecoderTrial.h"

#include "platform/base/CComPtr.h"

#include <dmoreg.h>
#include <mediaobj.h>

namespace {

using DmoEnumFunction = HRESULT(WINAPI*)(REFGUID, DWORD, DWORD, const DMO_PARTIAL_MEDIATYPE*,
                                         DWORD, const DMO_PARTIAL_MEDIATYPE*, IEnumDMO**);

// The system's enumerator, bound on first use: only an open asks.
DmoEnumFunction DmoEnum()
{
    // The initializer runs once, even when several threads arrive together. A failed load or a
    // missing export is kept as null for the life of the process, and the module is not freed, so
    // the pointer stays valid.
    static const DmoEnumFunction function = [] {
        HMODULE module = LoadLibraryW(L"msdmo.dll");
        return module != nullptr
                   ? reinterpret_cast<DmoEnumFunction>(
                         reinterpret_cast<void*>(GetProcAddress(module, "DMOEnum")))
                   : nullptr;
    }();
    return function;
}

}  // namespace

bool VideoDecoderTrial::RefusedByEveryDecoder(const AM_MEDIA_TYPE& type)
{
    const DmoEnumFunction enumerate = DmoEnum();
    if (enumerate == nullptr) {
        return false;
    }
    // Only the major type and subtype narrow the search; the format block is judged later by each
    // decoder.
    const DMO_PARTIAL_MEDIATYPE wanted = {type.majortype, type.subtype};
    CComPtr<IEnumDMO> decoders;
    if (FAILED(enumerate(DMOCATEGORY_VIDEO_DECODER, 0, 1, &wanted, 0, nullptr, &decoders)) ||
        decoders == nullptr) {
        return false;
    }
    bool asked = false;
    CLSID id = {};
    WCHAR* name = nullptr;
    // The enumerator allocates each name with the COM task allocator, so it is freed here although
    // nobody reads it.
    while (decoders->Next(1, &id, &name, nullptr) == S_OK) {
        if (name != nullptr) {
            CoTaskMemFree(name);
            name = nullptr;
        }
        CComPtr<IMediaObject> decoder;
        if (FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IMediaObject),
                                    reinterpret_cast<void**>(&decoder))) ||
            decoder == nullptr) {
            // A decoder that is registered but cannot be created has given no answer, so it does
            // not count as asked.
            continue;
        }
        // The test-only flag makes the decoder judge the type without adopting it. Anything but
        // S_OK counts as a refusal, and the first S_OK ends the search.
        asked = true;
        // The two records are laid out alike.
        if (decoder->SetInputType(0, reinterpret_cast<const DMO_MEDIA_TYPE*>(&type),
                                  DMO_SET_TYPEF_TEST_ONLY) == S_OK) {
            return false;
        }
    }
    return asked;
}
