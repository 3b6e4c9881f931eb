// Made-up codec information and the stream configurations that carry its formats.
#include "tests/video/formats/FakeCodecInfo.h"

#include <nserror.h>
#include <uuids.h>

#include <cstring>

namespace {

// A stream configuration whose only readable property is its media type.
class FakeStreamConfig final : public IWMStreamConfig, public IWMMediaProps {
public:
    // Set copies the format block too, so the configuration stays valid after the codec list it
    // came from has changed or gone.
    explicit FakeStreamConfig(const AM_MEDIA_TYPE& type) { m_type.Set(type); }

    // IUnknown is always answered through IWMStreamConfig, because COM requires the same pointer
    // for it whichever interface is asked.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IWMStreamConfig))) {
            *out = static_cast<IWMStreamConfig*>(this);
        } else if (IsEqualIID(iid, __uuidof(IWMMediaProps))) {
            *out = static_cast<IWMMediaProps*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // Both interfaces share this plain counter, which is not interlocked, so an object has to stay
    // on one thread.
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // Kept in a local because the member no longer exists after the delete.
        const ULONG refs = --m_refs;
        if (refs == 0) {
            delete this;
        }
        return refs;
    }
    STDMETHODIMP GetStreamType(GUID* type) override
    {
        *type = m_type.majortype;
        return S_OK;
    }
    // The remaining stream properties refuse, so code that begins to depend on one gets an error
    // and not an invented value.
    STDMETHODIMP GetStreamNumber(WORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetStreamNumber(WORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetStreamName(WCHAR*, WORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetStreamName(LPCWSTR_WMSDK_TYPE_SAFE) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectionName(WCHAR*, WORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetConnectionName(LPCWSTR_WMSDK_TYPE_SAFE) override { return E_NOTIMPL; }
    STDMETHODIMP GetBitrate(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetBitrate(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetBufferWindow(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetBufferWindow(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetType(GUID* type) override
    {
        *type = m_type.majortype;
        return S_OK;
    }
    // Meant to be called twice: first without a buffer to learn the size, then with a buffer of at
    // least that size.
    STDMETHODIMP GetMediaType(WM_MEDIA_TYPE* type, DWORD* size) override
    {
        // Structure and format bytes share the caller's buffer, so an 18-byte wave format needs 18
        // bytes more than the structure.
        const DWORD need = sizeof(WM_MEDIA_TYPE) + m_type.cbFormat;
        if (!type) {
            *size = need;
            return S_OK;
        }
        if (*size < need) {
            return E_INVALIDARG;
        }
        // WM_MEDIA_TYPE has the same layout as AM_MEDIA_TYPE, so the structure can be copied
        // whole. Its pointers must then be replaced, since they would still refer to this object's
        // memory.
        std::memcpy(type, static_cast<const AM_MEDIA_TYPE*>(&m_type), sizeof(WM_MEDIA_TYPE));
        type->pUnk = nullptr;
        // The format follows the structure directly; a type without one gets a null pointer.
        type->pbFormat = m_type.cbFormat ? reinterpret_cast<BYTE*>(type + 1) : nullptr;
        if (m_type.cbFormat) {
            std::memcpy(type->pbFormat, m_type.pbFormat, m_type.cbFormat);
        }
        return S_OK;
    }
    STDMETHODIMP SetMediaType(WM_MEDIA_TYPE*) override { return E_NOTIMPL; }

private:
    // Private so that only Release can destroy the object.
    ~FakeStreamConfig() = default;
    CMediaType m_type;
    // The first reference belongs to whoever receives the new object, which is why it is handed
    // out without AddRef.
    ULONG m_refs = 1;
};

// Follows the same two-call pattern, with the size in characters including the terminator: "codec"
// needs 6.
HRESULT CopyText(const std::wstring& text, WCHAR* out, DWORD* size)
{
    const DWORD need = static_cast<DWORD>(text.size() + 1);
    if (!out) {
        *size = need;
        return S_OK;
    }
    if (*size < need) {
        return E_INVALIDARG;
    }
    // The count is in characters and the copy in bytes; the terminator from c_str is included.
    std::memcpy(out, text.c_str(), need * sizeof(WCHAR));
    *size = need;
    return S_OK;
}

}  // namespace

// The later interfaces derive from the earlier ones, so one pointer serves all of them.
HRESULT FakeCodecInfo::QueryInterface(REFIID iid, void** out)
{
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IWMCodecInfo)) ||
        IsEqualIID(iid, __uuidof(IWMCodecInfo2)) || IsEqualIID(iid, __uuidof(IWMCodecInfo3))) {
        *out = static_cast<IWMCodecInfo3*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG FakeCodecInfo::Release()
{
    const ULONG refs = --m_refs;
    if (refs == 0) {
        delete this;
    }
    return refs;
}

// Any GUID other than audio selects the video list. An index past the end gives null, which the
// callers turn into E_INVALIDARG. The pointer lasts only until that list is changed.
const FakeCodec* FakeCodecInfo::Codec(REFGUID guid, DWORD codec) const
{
    const std::vector<FakeCodec>& list = IsEqualGUID(guid, MEDIATYPE_Audio) ? audio : video;
    return codec < list.size() ? &list[codec] : nullptr;
}

HRESULT FakeCodecInfo::GetCodecInfoCount(REFGUID guid, DWORD* count)
{
    *count = static_cast<DWORD>((IsEqualGUID(guid, MEDIATYPE_Audio) ? audio : video).size());
    return S_OK;
}

HRESULT FakeCodecInfo::GetCodecFormatCount(REFGUID guid, DWORD codec, DWORD* count)
{
    const FakeCodec* c = Codec(guid, codec);
    if (!c) {
        return E_INVALIDARG;
    }
    *count = static_cast<DWORD>(c->formats.size());
    return S_OK;
}

// Each successful call creates a configuration that the caller must release; a bad index leaves
// the output pointer untouched.
HRESULT FakeCodecInfo::GetCodecFormat(REFGUID guid, DWORD codec, DWORD format,
                                      IWMStreamConfig** config)
{
    const FakeCodec* c = Codec(guid, codec);
    if (!c || format >= c->formats.size()) {
        return E_INVALIDARG;
    }
    *config = new FakeStreamConfig(c->formats[format].type);
    return S_OK;
}

HRESULT FakeCodecInfo::GetCodecName(REFGUID guid, DWORD codec, WCHAR* name, DWORD* size)
{
    const FakeCodec* c = Codec(guid, codec);
    return c ? CopyText(c->name, name, size) : E_INVALIDARG;
}

HRESULT FakeCodecInfo::GetCodecFormatDesc(REFGUID guid, DWORD codec, DWORD format,
                                          IWMStreamConfig** config, WCHAR* text, DWORD* size)
{
    const FakeCodec* c = Codec(guid, codec);
    if (!c || format >= c->formats.size()) {
        return E_INVALIDARG;
    }
    // Asking for the configuration is optional. Every call that does gets a new one, even a call
    // that only queries the text size, so it should be requested once and released once.
    if (config) {
        *config = new FakeStreamConfig(c->formats[format].type);
    }
    return CopyText(c->formats[format].description, text, size);
}

HRESULT FakeCodecInfo::GetCodecProp(REFGUID guid, DWORD codec, const WCHAR* name,
                                    WMT_ATTR_DATATYPE* type, BYTE* value, DWORD* size)
{
    const FakeCodec* c = Codec(guid, codec);
    if (!c) {
        return E_INVALIDARG;
    }
    const auto it = c->props.find(name);
    // A missing property has its own code, distinct from that of a bad codec index.
    if (it == c->props.end()) {
        return NS_E_UNSUPPORTED_PROPERTY;
    }
    *type = WMT_TYPE_DWORD;
    // There is no size query here: a buffer below 4 bytes is an error.
    if (*size < sizeof(DWORD)) {
        return E_INVALIDARG;
    }
    // Copied bytewise because the caller's buffer is a byte pointer with no promised alignment.
    std::memcpy(value, &it->second, sizeof(DWORD));
    *size = sizeof(DWORD);
    return S_OK;
}

// The value itself is ignored, so a codec accepts or refuses a setting the same way for every
// value, and its format list does not change with it.
HRESULT FakeCodecInfo::SetCodecEnumerationSetting(REFGUID guid, DWORD codec, const WCHAR* name,
                                                  WMT_ATTR_DATATYPE, const BYTE*, DWORD)
{
    // Counts refused calls and calls with a bad codec index as well.
    ++settingsCalls;
    const FakeCodec* c = Codec(guid, codec);
    if (!c) {
        return E_INVALIDARG;
    }
    // Wrapped in a string to compare the characters; two raw pointers would compare addresses.
    if (std::wstring(name) == L"_VBRENABLED") {
        return c->vbrResult;
    }
    if (std::wstring(name) == L"_PASSESUSED") {
        return c->passesResult;
    }
    return NS_E_UNSUPPORTED_PROPERTY;
}
