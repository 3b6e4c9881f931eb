// The kept copy of a damaged settings file (see SettingsFileCopy.h). The file is read in the
// units of its encoding, so that whatever is not a secret is written back exactly as it was.
#include "player/core/settings/SettingsFileCopy.h"

#include "WinNT_SP/Include_VS2005/BstrText.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/XMLDoc.h"
#include "platform/base/CComPtr.h"
#include "player/core/settings/ProxyPassword.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

constexpr size_t npos = std::wstring::npos;

enum class Encoding { kBytes, kUtf16Le, kUtf16Be };

// The file as the units of its encoding: a byte each (markup in ASCII, UTF-8 or another), or a
// 16-bit unit each.
struct FileUnits {
    Encoding encoding = Encoding::kBytes;
    std::string mark;   // the byte-order mark, kept as it was
    std::wstring text;  // the units after it
    std::string rest;   // an odd last byte of a UTF-16 file
};

FileUnits Decode(const std::string& bytes)
{
    FileUnits file;
    const auto at = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t start = 0;
    if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        file.encoding = Encoding::kUtf16Le;
        start = 2;
    } else if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        file.encoding = Encoding::kUtf16Be;
        start = 2;
    } else if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        start = 3;
    } else if (bytes.size() >= 2 && at(0) != 0 && at(1) == 0) {
        // Without a mark, the markup's first character in 16 bits tells the byte order.
        file.encoding = Encoding::kUtf16Le;
    } else if (bytes.size() >= 2 && at(0) == 0 && at(1) != 0) {
        file.encoding = Encoding::kUtf16Be;
    }
    file.mark = bytes.substr(0, start);
    if (file.encoding == Encoding::kBytes) {
        file.text.reserve(bytes.size() - start);
        for (size_t i = start; i < bytes.size(); ++i) {
            file.text.push_back(static_cast<wchar_t>(at(i)));
        }
        return file;
    }
    const bool little = file.encoding == Encoding::kUtf16Le;
    file.text.reserve((bytes.size() - start) / 2);
    size_t i = start;
    for (; i + 1 < bytes.size(); i += 2) {
        file.text.push_back(static_cast<wchar_t>(little ? at(i) | (at(i + 1) << 8)
                                                        : (at(i) << 8) | at(i + 1)));
    }
    file.rest = bytes.substr(i);
    return file;
}

std::string Encode(const FileUnits& file)
{
    std::string bytes = file.mark;
    const size_t perUnit = file.encoding == Encoding::kBytes ? 1 : 2;
    bytes.reserve(file.mark.size() + file.text.size() * perUnit + file.rest.size());
    for (const wchar_t unit : file.text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>((unit >> 8) & 0xFF);
        if (file.encoding == Encoding::kBytes) {
            bytes.push_back(low);
        } else if (file.encoding == Encoding::kUtf16Le) {
            bytes.push_back(low);
            bytes.push_back(high);
        } else {
            bytes.push_back(high);
            bytes.push_back(low);
        }
    }
    return bytes + file.rest;
}

// Units of the file as text: bytes read as UTF-8 (false for bytes that are none; lenient reads
// them as the settings load does), 16-bit units as they are.
bool UnitsAsText(const std::wstring& units, Encoding encoding, bool lenient, std::wstring* text)
{
    if (encoding != Encoding::kBytes) {
        *text = units;
        return true;
    }
    text->clear();
    if (units.empty()) {
        return true;
    }
    const std::string bytes(units.begin(), units.end());
    const DWORD flags = lenient ? 0 : MB_ERR_INVALID_CHARS;
    const int n = MultiByteToWideChar(CP_UTF8, flags, bytes.data(), static_cast<int>(bytes.size()),
                                      nullptr, 0);
    if (n <= 0) {
        return false;
    }
    text->resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, flags, bytes.data(), static_cast<int>(bytes.size()),
                        text->data(), n);
    return true;
}

// Text as units of the file's encoding: UTF-8 bytes, or the 16-bit units themselves.
std::wstring TextAsUnits(const std::wstring& text, Encoding encoding)
{
    if (encoding != Encoding::kBytes || text.empty()) {
        return text;
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    std::wstring units;
    for (const char c : bytes) {
        units.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return units;
}

bool StartsAt(const std::wstring& text, size_t at, const wchar_t* what)
{
    return text.compare(at, std::wcslen(what), what) == 0;
}

bool SameNameIgnoringCase(const std::wstring& name, const wchar_t* wanted)
{
    const size_t length = std::wcslen(wanted);
    if (name.size() != length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (std::towlower(name[i]) != std::towlower(wanted[i])) {
            return false;
        }
    }
    return true;
}

bool AllBlank(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
}

// A password as stored: empty, blank or already protected.
bool NoClearPassword(const std::wstring& value)
{
    const size_t first = value.find_first_not_of(L" \t\r\n");
    return first == npos || value.compare(first, std::wcslen(ProxyPassword::kStoredPrefix),
                                          ProxyPassword::kStoredPrefix) == 0;
}

// Where the text of an element that starts at `from` ends: at the next markup that is neither a
// CDATA section nor a comment (its end tag, or whatever a damaged file has there), or at the end
// of a file cut inside it.
size_t ElementTextEnd(const std::wstring& text, size_t from)
{
    size_t i = from;
    while (i < text.size()) {
        if (StartsAt(text, i, L"<![CDATA[")) {
            const size_t close = text.find(L"]]>", i + 9);
            i = close == npos ? text.size() : close + 3;
        } else if (StartsAt(text, i, L"<!--")) {
            const size_t close = text.find(L"-->", i + 4);
            i = close == npos ? text.size() : close + 3;
        } else if (text[i] == L'<') {
            return i;
        } else {
            ++i;
        }
    }
    return text.size();
}

// An element's text as the XML reader gives it: CDATA sections as they are, comments left out,
// character and the five named references replaced; false for one that is not XML.
bool XmlTextDecoded(const std::wstring& raw, std::wstring* out)
{
    static const struct {
        const wchar_t* name;
        wchar_t c;
    } kNamed[] = {{L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"quot", L'"'}, {L"apos", L'\''}};
    out->clear();
    for (size_t i = 0; i < raw.size();) {
        if (StartsAt(raw, i, L"<![CDATA[")) {
            const size_t close = std::min(raw.find(L"]]>", i + 9), raw.size());
            out->append(raw, i + 9, close - i - 9);
            i = std::min(close + 3, raw.size());
        } else if (StartsAt(raw, i, L"<!--")) {
            const size_t close = raw.find(L"-->", i + 4);
            i = close == npos ? raw.size() : close + 3;
        } else if (raw[i] == L'&') {
            const size_t semicolon = raw.find(L';', i);
            if (semicolon == npos) {
                return false;
            }
            const std::wstring name = raw.substr(i + 1, semicolon - i - 1);
            bool known = false;
            for (const auto& named : kNamed) {
                if (name == named.name) {
                    out->push_back(named.c);
                    known = true;
                }
            }
            if (!known && name.size() > 1 && name[0] == L'#') {
                const bool hex = name[1] == L'x';
                const std::wstring digits = name.substr(hex ? 2 : 1);
                wchar_t* stop = nullptr;
                const unsigned long code = std::wcstoul(digits.c_str(), &stop, hex ? 16 : 10);
                if (digits.empty() || *stop != 0 || code == 0 || code > 0x10FFFF) {
                    return false;
                }
                if (code >= 0x10000) {
                    out->push_back(static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10)));
                    out->push_back(static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
                } else {
                    out->push_back(static_cast<wchar_t>(code));
                }
                known = true;
            }
            if (!known) {
                return false;
            }
            i = semicolon + 1;
        } else {
            out->push_back(raw[i]);
            ++i;
        }
    }
    return true;
}

// Each "Password" element's text in clear, however the element is written (a prefix, any case,
// attributes such as xml:space, blanks in the tag, CDATA, references, comments, cut short):
// protected, or left out when it cannot be read as text or protected now.
bool ProtectPasswordElements(FileUnits* file)
{
    std::wstring& text = file->text;
    bool changed = false;
    size_t from = 0;
    for (size_t lt = text.find(L'<'); lt != npos; lt = text.find(L'<', from)) {
        from = lt + 1;
        size_t nameEnd = lt + 1;
        while (nameEnd < text.size() && !std::iswspace(text[nameEnd]) && text[nameEnd] != L'/' &&
               text[nameEnd] != L'>' && text[nameEnd] != L'<') {
            ++nameEnd;
        }
        const std::wstring name = text.substr(lt + 1, nameEnd - lt - 1);
        const size_t prefix = name.rfind(L':');
        if (!SameNameIgnoringCase(prefix == npos ? name : name.substr(prefix + 1), L"Password")) {
            continue;
        }
        // The start tag ends at the first ">" outside its attributes' quotes.
        size_t gt = nameEnd;
        wchar_t quote = 0;
        for (; gt < text.size(); ++gt) {
            const wchar_t c = text[gt];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == L'"' || c == L'\'') {
                quote = c;
            } else if (c == L'>' || c == L'<') {
                break;
            }
        }
        if (gt >= text.size() || text[gt] != L'>' || text[gt - 1] == L'/') {
            continue;  // cut inside the tag, or an element without text
        }
        const size_t start = gt + 1;
        const size_t end = ElementTextEnd(text, start);
        from = end;
        std::wstring raw;
        std::wstring value;
        const bool read = UnitsAsText(text.substr(start, end - start), file->encoding, false,
                                      &raw) &&
                          XmlTextDecoded(raw, &value);
        if (read && (AllBlank(value) || NoClearPassword(value))) {
            continue;
        }
        std::wstring sealed;
        if (read) {
            ProxyPassword::Protect(value, &sealed);  // "dpapi:" and base64, or nothing
        }
        SecureZeroMemory(raw.data(), raw.size() * sizeof(wchar_t));
        SecureZeroMemory(value.data(), value.size() * sizeof(wchar_t));
        const std::wstring units = TextAsUnits(sealed, file->encoding);
        SecureZeroMemory(text.data() + start, (end - start) * sizeof(wchar_t));
        text.replace(start, end - start, units);
        from = start + units.size();
        changed = true;
    }
    return changed;
}

// The user info of every address masked, within each stretch of text between two marks of
// markup (so that no address runs on into the next element).
bool MaskAddresses(std::wstring* text)
{
    std::wstring out;
    out.reserve(text->size());
    bool changed = false;
    for (size_t i = 0; i <= text->size();) {
        const size_t stop = std::min(text->find_first_of(L"<>", i), text->size());
        const std::wstring stretch = text->substr(i, stop - i);
        const std::wstring masked = MaskURLPassword(stretch);
        changed = changed || masked != stretch;
        out += masked;
        if (stop < text->size()) {
            out.push_back((*text)[stop]);
        }
        i = stop + 1;
    }
    if (changed) {
        text->swap(out);
    }
    return changed;
}

// A text holding an address's user info that is not masked.
bool HoldsUserInfo(const std::wstring& text)
{
    size_t begin = 0;
    size_t end = 0;
    for (size_t from = 0; FindURLUserInfo(text, from, &begin, &end); from = end + 1) {
        if (end > begin && text.compare(begin, end - begin, L"****") != 0) {
            return true;
        }
    }
    return false;
}

std::wstring NodeValue(IXMLDOMNode* node)
{
    VARIANT value;
    VariantInit(&value);
    std::wstring text;
    if (SUCCEEDED(node->get_nodeValue(&value)) && value.vt == VT_BSTR && value.bstrVal) {
        text.assign(value.bstrVal, SysStringLen(value.bstrVal));
    }
    VariantClear(&value);
    return text;
}

void PutNodeValue(IXMLDOMNode* node, const std::wstring& text)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    node->put_nodeValue(value);
    VariantClear(&value);
}

// What the reader finds wrong in a node put right in its document; true when it found any.
bool PutNodeRight(IXMLDOMNode* node, DOMNodeType type)
{
    if (type == NODE_TEXT || type == NODE_CDATA_SECTION || type == NODE_ATTRIBUTE) {
        const std::wstring value = NodeValue(node);
        if (!HoldsUserInfo(value)) {
            return false;
        }
        PutNodeValue(node, MaskURLPassword(value));
        return true;
    }
    BSTR nameB = nullptr;
    const bool named = SUCCEEDED(node->get_baseName(&nameB)) && nameB != nullptr;
    const std::wstring name = named ? std::wstring(nameB, SysStringLen(nameB)) : std::wstring();
    SysFreeString(nameB);
    if (type != NODE_ELEMENT || !SameNameIgnoringCase(name, L"Password")) {
        return false;
    }
    std::wstring value;
    if (!XmlNodeText(node, &value) || AllBlank(value) || NoClearPassword(value)) {
        return false;
    }
    std::wstring sealed;
    ProxyPassword::Protect(value, &sealed);
    SecureZeroMemory(value.data(), value.size() * sizeof(wchar_t));
    const BstrText text(sealed.c_str());
    node->put_text(text.Get());
    return true;
}

// The copy as the system's XML reader reads it: where it still finds a password in clear or an
// address's user info, those are put right in its document, which becomes the copy. False when
// the reader does not take the text or finds nothing wrong.
bool PutRightWithTheXmlReader(FileUnits* file)
{
    std::wstring text;
    UnitsAsText(file->text, file->encoding, true, &text);
    XMLDoc doc;
    if (!doc.Create().empty() || !doc.LoadText(text, L"", nullptr).empty()) {
        return false;
    }
    bool putRight = false;
    std::vector<CComPtr<IXMLDOMNode>> pending;
    pending.emplace_back(doc.Document());
    while (!pending.empty()) {
        CComPtr<IXMLDOMNode> node = pending.back();
        pending.pop_back();
        const DOMNodeType type = XmlNodeType(node);
        if (PutNodeRight(node, type)) {
            putRight = true;
            if (type == NODE_ELEMENT) {
                continue;  // a password's text, put right whole
            }
        }
        CComPtr<IXMLDOMNamedNodeMap> attributes;
        long count = 0;
        if (type == NODE_ELEMENT && SUCCEEDED(node->get_attributes(&attributes)) && attributes &&
            SUCCEEDED(attributes->get_length(&count))) {
            for (long i = 0; i < count; ++i) {
                CComPtr<IXMLDOMNode> attribute;
                if (SUCCEEDED(attributes->get_item(i, &attribute)) && attribute &&
                    PutNodeRight(attribute, NODE_ATTRIBUTE)) {
                    putRight = true;
                }
            }
        }
        CComPtr<IXMLDOMNode> child;
        node->get_firstChild(&child);
        while (child) {
            pending.push_back(child);
            CComPtr<IXMLDOMNode> next;
            child->get_nextSibling(&next);
            child = next;
        }
    }
    if (!putRight) {
        return false;
    }
    BSTR xml = nullptr;
    if (FAILED(doc.Document()->get_xml(&xml)) || xml == nullptr) {
        return false;
    }
    const std::wstring written(xml, SysStringLen(xml));
    SysFreeString(xml);
    file->text = TextAsUnits(written, file->encoding);
    return true;
}

}  // namespace

namespace SettingsFileCopy {

bool ProtectSecrets(std::string* bytes)
{
    FileUnits file = Decode(*bytes);
    bool changed = ProtectPasswordElements(&file);
    changed = MaskAddresses(&file.text) || changed;
    changed = PutRightWithTheXmlReader(&file) || changed;
    if (changed) {
        std::string written = Encode(file);
        SecureZeroMemory(bytes->data(), bytes->size());
        bytes->swap(written);
    }
    SecureZeroMemory(file.text.data(), file.text.size() * sizeof(wchar_t));
    return changed;
}

}  // namespace SettingsFileCopy
