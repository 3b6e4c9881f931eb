// Attribute, marker and codec queries over the parsed header.
#include "platform/wmvcore/WmvHeaderInfo.h"

#include "platform/wmvcore/WmvCommon.h"

#include <cstring>
#include <limits>

namespace orvane::wmv {

namespace {

// Answers header queries by copying out of the parsed header into buffers the caller owns. The
// getters check their pointers and the attached header, find an entry through Nth or a scan by
// name, and pass its value to CopyAttribute, which rebuilds text pairs and leaves the copying to
// CopyValue. CopyValue's length is the buffer size going in and the value's size coming out; a
// null buffer only asks for the size. The header is read and not changed, and the editing methods
// refuse without looking at their arguments.
template <typename Length>
HRESULT CopyValue(const std::vector<uint8_t>& value, BYTE* out, Length* length)
{
    if (length == nullptr) {
        return E_POINTER;
    }
    // A value longer than the length type can express is refused before the length is touched:
    // with a WORD, 70000 bytes cannot be reported, while the DWORD form of GetAttributeByIndexEx
    // can hand them out.
    if (value.size() > std::numeric_limits<Length>::max()) {
        return kAsfBufferTooSmall;
    }
    if (out == nullptr) {
        *length = static_cast<Length>(value.size());
        return S_OK;
    }
    // Nothing is copied in part; the caller learns the size needed and can call again.
    if (*length < value.size()) {
        *length = static_cast<Length>(value.size());
        return kAsfBufferTooSmall;
    }
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!value.empty()) {
        std::memcpy(out, value.data(), value.size());
    }
    *length = static_cast<Length>(value.size());
    return S_OK;
}

// "WM/UserWebURL" and "WM/UserText" are handed out as the runtime's structure: two text
// pointers (description, then URL or text) followed by the texts, the pointers aimed into the
// caller's own buffer. The file stores the texts one after the other; a single text is the
// second member. Handing out the stored bytes instead would give callers garbage pointers.
bool IsTextPair(const asf::AsfAttribute& a)
{
    return a.type == asf::AsfAttrType::kBinary &&
           (a.name == u"WM/UserWebURL" || a.name == u"WM/UserText");
}

// Lays out room for two pointers, then both texts with their terminators. With 8-byte pointers,
// stored "ab" and "cd" give the first text at 16, the second at 16 + 3 * 2 = 22, and 28 bytes in
// all. The pointer slots stay zero here because the final buffer's address is not known yet.
std::vector<uint8_t> TextPairValue(const std::vector<uint8_t>& stored, size_t* secondOffset)
{
    std::u16string texts[2];
    int which = 0;
    // Reads little-endian 16-bit units; an odd last byte is ignored, and reading stops after the
    // second terminator, which also keeps the index inside texts.
    for (size_t i = 0; i + 1 < stored.size() && which < 2; i += 2) {
        const char16_t c = static_cast<char16_t>(stored[i] | stored[i + 1] << 8);
        if (c == 0) {
            ++which;
        } else {
            texts[which].push_back(c);
        }
    }
    // With just one text stored it landed in the first slot, so the swap moves it to the second
    // and leaves the description empty.
    if (texts[1].empty()) {
        std::swap(texts[0], texts[1]);
    }
    const size_t first = 2 * sizeof(WCHAR*);
    *secondOffset = first + (texts[0].size() + 1) * 2;
    // The zero fill supplies both terminators, so that the copies below need only the characters.
    std::vector<uint8_t> value(*secondOffset + (texts[1].size() + 1) * 2, 0);
    std::memcpy(value.data() + first, texts[0].data(), texts[0].size() * 2);
    std::memcpy(value.data() + *secondOffset, texts[1].data(), texts[1].size() * 2);
    return value;
}

// Size queries and short buffers end in CopyValue with the rebuilt size, not the stored one, so
// the size a caller is told already includes the two pointers.
template <typename Length>
HRESULT CopyAttribute(const asf::AsfAttribute& a, BYTE* out, Length* length)
{
    if (!IsTextPair(a)) {
        return CopyValue(a.value, out, length);
    }
    size_t second = 0;
    const std::vector<uint8_t> value = TextPairValue(a.value, &second);
    const HRESULT hr = CopyValue(value, out, length);
    // The pointers are aimed into the caller's buffer only after a full copy. They hold for that
    // address alone: a caller that moves the bytes elsewhere must not use them.
    if (hr == S_OK && out != nullptr) {
        WCHAR* pointers[2] = {reinterpret_cast<WCHAR*>(out + 2 * sizeof(WCHAR*)),
                              reinterpret_cast<WCHAR*>(out + second)};
        // Copied as bytes because a BYTE buffer need not be aligned for pointers.
        std::memcpy(out, pointers, sizeof(pointers));
    }
    return hr;
}

}  // namespace

// Asking the owner keeps one COM identity: every face of the object answers for the same set of
// interfaces.
STDMETHODIMP WmvHeaderInfo::QueryInterface(REFIID iid, void** out)
{
    return owner_->QueryInterface(iid, out);
}

STDMETHODIMP_(ULONG) WmvHeaderInfo::AddRef() { return owner_->AddRef(); }
// Refcounting: a part of the reader shares its owner's count.
STDMETHODIMP_(ULONG) WmvHeaderInfo::Release() { return owner_->Release(); }

size_t WmvHeaderInfo::Count(WORD stream) const
{
    size_t n = 0;
    for (const asf::AsfAttribute& a : header_->attributes) {
        n += a.stream == stream;
    }
    return n;
}

// The index counts within one stream. It is lowered only on a stream match, since the right side
// of the && is not evaluated otherwise: for streams 0, 1, 0 and index 1 of stream 0, the third
// entry is returned.
const asf::AsfAttribute* WmvHeaderInfo::Nth(WORD stream, size_t index) const
{
    for (const asf::AsfAttribute& a : header_->attributes) {
        if (a.stream == stream && index-- == 0) {
            return &a;
        }
    }
    return nullptr;
}

STDMETHODIMP WmvHeaderInfo::GetAttributeCount(WORD stream, WORD* count)
{
    return GetAttributeCountEx(stream, count);
}

// The count is capped at 65535, the largest a WORD holds, instead of wrapping to a small number.
STDMETHODIMP WmvHeaderInfo::GetAttributeCountEx(WORD stream, WORD* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    if (header_ == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    *count = static_cast<WORD>(std::min<size_t>(Count(stream), 0xFFFF));
    return S_OK;
}

STDMETHODIMP WmvHeaderInfo::GetAttributeByIndex(WORD index, WORD* stream, WCHAR* name,
                                                WORD* nameLength, WMT_ATTR_DATATYPE* type,
                                                BYTE* value, WORD* length)
{
    if (stream == nullptr || nameLength == nullptr || type == nullptr || length == nullptr) {
        return E_POINTER;
    }
    if (header_ == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    // The stream is input here although it is passed by pointer; it is not written back.
    const asf::AsfAttribute* a = Nth(*stream, index);
    if (a == nullptr) {
        return E_INVALIDARG;
    }
    // The name goes first: if it does not fit, the type, value and value length are left as the
    // caller had them.
    HRESULT hr = CopyText(a->name, name, nameLength);
    if (FAILED(hr)) {
        return hr;
    }
    *type = static_cast<WMT_ATTR_DATATYPE>(a->type);
    return CopyAttribute(*a, value, length);
}

// Returns the first attribute of that name in file order. Further ones of the same name are
// reached through GetAttributeIndices and GetAttributeByIndexEx.
STDMETHODIMP WmvHeaderInfo::GetAttributeByName(WORD* stream, LPCWSTR name,
                                               WMT_ATTR_DATATYPE* type, BYTE* value,
                                               WORD* length)
{
    if (stream == nullptr || name == nullptr || type == nullptr || length == nullptr) {
        return E_POINTER;
    }
    if (header_ == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    const std::u16string wanted = FromWide(name);
    for (const asf::AsfAttribute& a : header_->attributes) {
        if (a.stream == *stream && a.name == wanted) {
            *type = static_cast<WMT_ATTR_DATATYPE>(a.type);
            return CopyAttribute(a, value, length);
        }
    }
    return kAsfNotFound;
}

STDMETHODIMP WmvHeaderInfo::GetAttributeByIndexEx(WORD stream, WORD index, LPWSTR name,
                                                  WORD* nameLength, WMT_ATTR_DATATYPE* type,
                                                  WORD* language, BYTE* value, DWORD* length)
{
    if (nameLength == nullptr || type == nullptr || length == nullptr) {
        return E_POINTER;
    }
    if (header_ == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    const asf::AsfAttribute* a = Nth(stream, index);
    if (a == nullptr) {
        return E_INVALIDARG;
    }
    HRESULT hr = CopyText(a->name, name, nameLength);
    if (FAILED(hr)) {
        return hr;
    }
    *type = static_cast<WMT_ATTR_DATATYPE>(a->type);
    // The language is optional for the caller, unlike the other outputs checked above.
    if (language != nullptr) {
        *language = a->language;
    }
    return CopyAttribute(*a, value, length);
}

// Lists the per-stream indices that GetAttributeByIndexEx accepts. For a stream holding Title,
// Author, Title, asking for Title gives 0 and 2. A null language matches any language. The work
// allocates, so it runs inside Guarded.
STDMETHODIMP WmvHeaderInfo::GetAttributeIndices(WORD stream, LPCWSTR name, WORD* language,
                                                WORD* indices, WORD* count)
{
    return Guarded([&]() -> HRESULT {
        if (name == nullptr || count == nullptr) {
            return E_POINTER;
        }
        if (header_ == nullptr) {
            return NS_E_INVALID_REQUEST;
        }
        const std::u16string wanted = FromWide(name);
        std::vector<WORD> found;
        WORD index = 0;
        for (const asf::AsfAttribute& a : header_->attributes) {
            if (a.stream != stream) {
                continue;
            }
            if (a.name == wanted && (language == nullptr || *language == a.language)) {
                found.push_back(index);
            }
            // Counted for each attribute of the stream, matching or not, to stay in step with the
            // numbering of Nth.
            ++index;
        }
        if (indices == nullptr) {
            *count = static_cast<WORD>(found.size());
            return S_OK;
        }
        // As with values, too small an array gets the needed count and no indices.
        if (*count < found.size()) {
            *count = static_cast<WORD>(found.size());
            return kAsfBufferTooSmall;
        }
        std::copy(found.begin(), found.end(), indices);
        *count = static_cast<WORD>(found.size());
        return S_OK;
    });
}

STDMETHODIMP WmvHeaderInfo::GetMarkerCount(WORD* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    if (header_ == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    // Unreadable markers are counted too: the caller learns of them from their answers.
    *count = static_cast<WORD>(header_->markers.size() + header_->markersUnfound);
    return S_OK;
}

// Tells two failures apart. With 3 entries in the list and 2 unfound, indices 3 and 4 give
// NS_E_INVALID_DATA, as does a listed marker that is not readable, while 5 is beyond the count and
// gives E_INVALIDARG.
STDMETHODIMP WmvHeaderInfo::GetMarker(WORD index, WCHAR* name, WORD* nameLength, QWORD* time)
{
    if (nameLength == nullptr || time == nullptr) {
        return E_POINTER;
    }
    if (header_ == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    if (index >= header_->markers.size() + header_->markersUnfound) {
        return E_INVALIDARG;
    }
    if (index >= header_->markers.size() || !header_->markers[index].readable) {
        return NS_E_INVALID_DATA;
    }
    const asf::AsfMarker& m = header_->markers[index];
    *time = m.time;
    return CopyText(m.name, name, nameLength);
}

// Scripts are reported as none, so GetScript has no valid index and refuses each one.
STDMETHODIMP WmvHeaderInfo::GetScriptCount(WORD* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return header_ == nullptr ? NS_E_INVALID_REQUEST : S_OK;
}

STDMETHODIMP WmvHeaderInfo::GetScript(WORD, WCHAR*, WORD*, WCHAR*, WORD*, QWORD*)
{
    return E_INVALIDARG;
}

STDMETHODIMP WmvHeaderInfo::GetCodecInfoCount(DWORD* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    if (header_ == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    *count = static_cast<DWORD>(header_->codecs.size());
    return S_OK;
}

// Copies name, description and info in that order and stops at the first failure, so later lengths
// are then not updated. The type is written even when a copy failed.
STDMETHODIMP WmvHeaderInfo::GetCodecInfo(DWORD index, WORD* nameLength, WCHAR* name,
                                         WORD* descriptionLength, WCHAR* description,
                                         WMT_CODEC_INFO_TYPE* type, WORD* infoLength, BYTE* info)
{
    if (header_ == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    if (index >= header_->codecs.size()) {
        return E_INVALIDARG;
    }
    if (type == nullptr) {
        return E_POINTER;
    }
    const asf::AsfCodec& c = header_->codecs[index];
    HRESULT hr = CopyText(c.name, name, nameLength);
    if (SUCCEEDED(hr)) {
        hr = CopyText(c.description, description, descriptionLength);
    }
    if (SUCCEEDED(hr)) {
        hr = CopyValue(c.info, info, infoLength);
    }
    *type = c.type == 1 ? WMT_CODECINFO_VIDEO
                        : (c.type == 2 ? WMT_CODECINFO_AUDIO : WMT_CODECINFO_UNKNOWN);
    return hr;
}

// Editing: this runtime stand-in reads presentations and never rewrites them.
STDMETHODIMP WmvHeaderInfo::SetAttribute(WORD, LPCWSTR, WMT_ATTR_DATATYPE, const BYTE*, WORD)
{
    return NS_E_INVALID_REQUEST;
}

STDMETHODIMP WmvHeaderInfo::AddMarker(LPCWSTR_WMSDK_TYPE_SAFE, QWORD)
{
    return NS_E_INVALID_REQUEST;
}

STDMETHODIMP WmvHeaderInfo::RemoveMarker(WORD) { return NS_E_INVALID_REQUEST; }
STDMETHODIMP WmvHeaderInfo::AddScript(LPCWSTR_WMSDK_TYPE_SAFE, LPCWSTR_WMSDK_TYPE_SAFE, QWORD)
{
    return NS_E_INVALID_REQUEST;
}

STDMETHODIMP WmvHeaderInfo::RemoveScript(WORD) { return NS_E_INVALID_REQUEST; }
STDMETHODIMP WmvHeaderInfo::ModifyAttribute(WORD, WORD, WMT_ATTR_DATATYPE, WORD, const BYTE*, DWORD)
{
    return NS_E_INVALID_REQUEST;
}

STDMETHODIMP WmvHeaderInfo::AddAttribute(WORD, LPCWSTR, WORD*, WMT_ATTR_DATATYPE, WORD,
                                         const BYTE*, DWORD)
{
    return NS_E_INVALID_REQUEST;
}

STDMETHODIMP WmvHeaderInfo::DeleteAttribute(WORD, WORD) { return NS_E_INVALID_REQUEST; }
STDMETHODIMP WmvHeaderInfo::AddCodecInfo(LPCWSTR_WMSDK_TYPE_SAFE, LPCWSTR_WMSDK_TYPE_SAFE,
                                         WMT_CODEC_INFO_TYPE, WORD, BYTE*)
{
    return NS_E_INVALID_REQUEST;
}

}  // namespace orvane::wmv
