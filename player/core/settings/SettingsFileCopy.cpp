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
#include <cctype>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>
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

// An element name that stands for a password: "Password" in any case, with or without a prefix.
bool IsPasswordName(const std::wstring& name)
{
    const size_t prefix = name.rfind(L':');
    return SameNameIgnoringCase(prefix == npos ? name : name.substr(prefix + 1), L"Password");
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
// protected, or left out when it cannot be read as text or protected now. The passwords read go
// to found.
bool ProtectPasswordElements(FileUnits* file, std::vector<std::wstring>* found)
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
        if (!IsPasswordName(text.substr(lt + 1, nameEnd - lt - 1))) {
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
            found->push_back(value);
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
// markup (so that no address runs on into the next element); each user info, and the password
// in it, goes to found.
bool MaskAddresses(FileUnits* file, std::vector<std::wstring>* found)
{
    std::wstring* text = &file->text;
    std::wstring out;
    out.reserve(text->size());
    bool changed = false;
    for (size_t i = 0; i <= text->size();) {
        const size_t stop = std::min(text->find_first_of(L"<>", i), text->size());
        const std::wstring stretch = text->substr(i, stop - i);
        size_t begin = 0;
        size_t end = 0;
        for (size_t from = 0; stretch.find(L'@') != npos &&
                              FindURLUserInfo(stretch, from, &begin, &end);
             from = end + 1) {
            std::wstring info;
            if (end > begin &&
                UnitsAsText(stretch.substr(begin, end - begin), file->encoding, true, &info)) {
                const size_t colon = info.find(L':');
                if (colon != npos && colon + 1 < info.size()) {
                    found->push_back(info.substr(colon + 1));
                }
                found->push_back(std::move(info));
            }
        }
        const std::wstring masked =
            stretch.find(L'@') == npos ? stretch : MaskURLPassword(stretch);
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

// How far two short names lie apart: the edits (a character changed, added or left out) that
// make one of the other, counted up to limit + 1.
size_t NameDistance(const std::wstring& a, const std::wstring& b, size_t limit)
{
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) {
        return limit + 1;
    }
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const bool same = std::towlower(a[i - 1]) == std::towlower(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A name a damaged "Password" tag may have become: a few edits from it, and not it.
bool NearPasswordName(const std::wstring& name)
{
    const size_t prefix = name.rfind(L':');
    const std::wstring local = prefix == npos ? name : name.substr(prefix + 1);
    return !SameNameIgnoringCase(local, L"Password") && NameDistance(local, L"Password", 3) <= 3;
}

bool IsNameStart(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L':' ||
           c >= 0x80;
}

bool IsNameChar(wchar_t c)
{
    return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// What reading the copy's markup found.
struct MarkupReading {
    // No password can stand in the copy unread: every element that holds one is read whole by
    // its tags (which nothing else lies close to), no text names one, and the file's markup
    // stands where its encoding puts it. Damage elsewhere (a tag of another element changed,
    // its end tag unlike it, a stray "<") leaves the passwords where they were read.
    bool whole = true;
    // An address whose user info only a reader of references finds ("&#64;" for its "@").
    bool hiddenAddress = false;
};

bool HoldsPasswordWord(const std::wstring& text)
{
    static const wchar_t kWord[] = L"password";
    for (size_t i = 0; i + 8 <= text.size(); ++i) {
        size_t k = 0;
        while (k < 8 && std::towlower(text[i + k]) == kWord[k]) {
            ++k;
        }
        if (k == 8) {
            return true;
        }
    }
    return false;
}

// A text of the file (element text or attribute value, as units) checked for what may hide a
// password: the word itself (word: the markup of a password element whose "<" was lost), an
// address the masking did not find.
void CheckText(const std::wstring& units, Encoding encoding, bool word, MarkupReading* reading)
{
    std::wstring raw;
    UnitsAsText(units, encoding, true, &raw);
    if (word && HoldsPasswordWord(raw)) {
        reading->whole = false;
        return;
    }
    if (raw.find(L'@') == npos && raw.find(L'&') == npos && raw.find(L"//") == npos) {
        return;
    }
    std::wstring text;
    if (!XmlTextDecoded(raw, &text)) {
        text = raw;
    }
    if (word && HoldsPasswordWord(text)) {
        reading->whole = false;
        return;
    }
    const std::wstring masked = MaskURLPassword(text);
    if (masked != text) {
        reading->hiddenAddress = true;
    }
    // After a scheme's slashes, a colon that begins no port: an address whose "@" is damaged
    // may still hold a password there.
    for (size_t slashes = masked.find(L"//"); slashes != npos;
         slashes = masked.find(L"//", slashes + 2)) {
        const size_t end = std::min(masked.find_first_of(L"/?#\t\r\n ", slashes + 2), masked.size());
        const size_t colon = masked.find(L':', slashes + 2);
        if (colon < end && masked.find(L'[', slashes + 2) > colon) {
            for (size_t k = colon + 1; k < end; ++k) {
                if (masked[k] < L'0' || masked[k] > L'9') {
                    reading->whole = false;
                    return;
                }
            }
        }
    }
    // An "@" after a colon in the same word, where no address was found: an address whose
    // scheme or slashes are damaged may still hold a password before it.
    for (size_t at = masked.find(L'@'); at != npos; at = masked.find(L'@', at + 1)) {
        size_t word = at;
        while (word > 0 && !IsBlank(masked[word - 1]) && masked[word - 1] != L'"' &&
               masked[word - 1] != L'(' && masked[word - 1] != L',' && masked[word - 1] != L'=') {
            --word;
        }
        const bool masks = at >= 4 && masked.compare(at - 4, 4, L"****") == 0;
        const size_t colon = masked.rfind(L':', at);
        const bool drive = colon == word + 1;  // "C:\\Users\\ann@corp"
        if (!masks && colon != npos && colon >= word && !drive) {
            reading->whole = false;
            return;
        }
    }
}

// The file's markup stands where its encoding puts it: no NUL byte among bytes (a UTF-16 text
// read so), and in UTF-16 no markup of single bytes (a UTF-8 text read so) nor of units at the
// other byte (a file that lost a byte from there on).
bool MarkupWhereItsEncodingPutsIt(const std::string& bytes, const FileUnits& file)
{
    const size_t start = file.mark.size();
    if (file.encoding == Encoding::kBytes) {
        return bytes.find('\0', start) == std::string::npos;
    }
    const bool little = file.encoding == Encoding::kUtf16Le;
    for (size_t i = start; i + 1 < bytes.size(); ++i) {
        const char c = bytes[i];
        const char next = bytes[i + 1];
        if ((c == '<' && (next == '/' || next == '?' || std::isalpha(static_cast<unsigned char>(next)))) ||
            (c == '>' && next == '<')) {
            return false;  // markup of bytes
        }
        const bool odd = (i - start) % 2 != 0;
        const bool unit = little ? (c == '<' || c == '>') && next == '\0'
                                 : c == '\0' && (next == '<' || next == '>');
        if (unit && odd) {
            return false;  // a markup unit at the other byte
        }
    }
    return true;
}

// Reads the file's markup for the places a password may stand (see MarkupReading); word: a text
// naming a password counts as one where its "<" was lost. A file cut short anywhere is read up
// to its end.
MarkupReading ReadMarkup(const FileUnits& file, bool word)
{
    const std::wstring& text = file.text;
    const size_t n = text.size();
    MarkupReading reading;
    const auto fail = [&reading]() {
        reading.whole = false;
        return reading;
    };
    std::vector<std::wstring> open;
    bool passwordOpen = false;  // the innermost open element is a password's
    size_t i = 0;
    while (i < n) {
        // Text up to the next markup (a "<" that begins none is text here, as damage makes it).
        size_t stop = i;
        while (stop < n) {
            stop = std::min(text.find(L'<', stop), n);
            if (stop + 1 >= n || IsNameStart(text[stop + 1]) || text[stop + 1] == L'/' ||
                text[stop + 1] == L'!' || text[stop + 1] == L'?') {
                break;
            }
            if (passwordOpen) {
                return fail();  // a "<" in a password's text: where it ends is unclear
            }
            ++stop;
        }
        if (stop > i) {
            CheckText(text.substr(i, stop - i), file.encoding, word, &reading);
            if (!reading.whole) {
                return reading;
            }
        }
        i = stop;
        if (i >= n) {
            break;
        }
        // A declaration, comment or CDATA section: its text checked as any text is. One that
        // never ends (damage made its opening) ends nothing: what follows is read on.
        bool skipped = false;
        for (const auto& [open, close] : {std::pair{L"<?", L"?>"}, std::pair{L"<!--", L"-->"},
                                          std::pair{L"<![CDATA[", L"]]>"}}) {
            if (skipped || !StartsAt(text, i, open)) {
                continue;
            }
            const size_t from = i + std::wcslen(open);
            const size_t closeAt = text.find(close, from);
            CheckText(text.substr(from, std::min(closeAt, n) - from), file.encoding, word, &reading);
            if (!reading.whole) {
                return reading;
            }
            i = closeAt == npos ? from : closeAt + std::wcslen(close);
            skipped = true;
        }
        if (skipped) {
            continue;
        }
        if (text[i + 1] == L'!') {
            return fail();  // a declaration (a DOCTYPE may define entities)
        }
        const bool closing = text[i + 1] == L'/';
        size_t at = i + (closing ? 2 : 1);
        const size_t nameStart = at;
        while (at < n && IsNameChar(text[at])) {
            ++at;
        }
        const std::wstring name = text.substr(nameStart, at - nameStart);
        const bool password = IsPasswordName(name);
        if (NearPasswordName(name) || (passwordOpen && !(closing && password))) {
            return fail();  // a damaged password tag, or markup inside a password's text
        }
        if (at >= n) {
            break;  // cut inside the tag
        }
        if (closing) {
            while (at < n && IsBlank(text[at])) {
                ++at;
            }
            const bool clean = at < n && text[at] == L'>';
            if (password && !(clean && passwordOpen)) {
                return fail();  // the end of a password whose start was not read
            }
            // Another element's end, even one unlike its start: closes the element it names
            // when one is open, else the innermost.
            size_t closes = open.size();
            while (closes > 0 && open[closes - 1] != name) {
                --closes;
            }
            open.resize(closes > 0 ? closes - 1 : (open.empty() ? 0 : open.size() - 1));
            passwordOpen = false;
            i = clean ? at + 1 : at;
            continue;
        }
        // Attributes: a name, "=" and a quoted value each; the tag ends at ">" or "/>". A tag
        // that is not so is damaged: it ends at the next ">" or "<", and only a password's must
        // be whole.
        bool empty = false;
        bool clean = !name.empty();
        for (;;) {
            const size_t before = at;
            while (at < n && IsBlank(text[at])) {
                ++at;
            }
            if (at >= n) {
                break;
            }
            if (text[at] == L'>' || (text[at] == L'/' && at + 1 < n && text[at + 1] == L'>')) {
                empty = text[at] == L'/';
                at += empty ? 2 : 1;
                break;
            }
            bool attribute = at > before && IsNameStart(text[at]);
            while (attribute && at < n && IsNameChar(text[at])) {
                ++at;
            }
            while (attribute && at < n && IsBlank(text[at])) {
                ++at;
            }
            attribute = attribute && at < n && text[at] == L'=';
            ++at;
            while (attribute && at < n && IsBlank(text[at])) {
                ++at;
            }
            attribute = attribute && at < n && (text[at] == L'"' || text[at] == L'\'');
            if (!attribute) {
                clean = false;
                at = std::min({text.find(L'>', before), text.find(L'<', before), n});
                at = at < n && text[at] == L'>' ? at + 1 : at;
                break;
            }
            // A value ends at its quote; a "<" before it (no value holds one) is damage, and
            // the markup goes on from there.
            const wchar_t quote = text[at];
            const size_t valueEnd = std::min({text.find(quote, at + 1), text.find(L'<', at + 1), n});
            CheckText(text.substr(at + 1, valueEnd - at - 1), file.encoding, word, &reading);
            if (!reading.whole) {
                return reading;
            }
            if (valueEnd < n && text[valueEnd] == L'<') {
                clean = false;
                at = valueEnd;
                break;
            }
            at = valueEnd + 1;
        }
        if (at > n || (at == n && text.back() != L'>')) {
            break;  // cut inside the tag
        }
        if (password && !clean) {
            return fail();  // a password's start tag the masking may not have read
        }
        if (!empty && !name.empty()) {
            open.push_back(name);
            passwordOpen = password;
        }
        i = at;
    }
    return reading;
}

// A text as a saved settings file holds it in an element.
void XmlEscape(const std::wstring& text, std::wstring* escaped)
{
    escaped->clear();
    for (const wchar_t c : text) {
        switch (c) {
        case L'&': *escaped += L"&amp;"; break;
        case L'<': *escaped += L"&lt;"; break;
        case L'>': *escaped += L"&gt;"; break;
        case L'\r': *escaped += L"&#13;"; break;
        default: *escaped += c; break;
        }
    }
}

// Each secret blanked wherever its bytes stand in the copy: in UTF-8 and in UTF-16 of either
// byte order (at any byte, so that a file that lost a byte hides none), as written and with
// XML's escapes; each occurrence keeps its length, "*" in its own encoding. False when a secret
// too short to blank everywhere (or all blanks) stands in it: the copy cannot be kept in clear.
bool BlankSecrets(std::string* bytes, const std::vector<std::wstring>& secrets)
{
    constexpr size_t kShortest = 4;
    bool clear = true;
    for (const std::wstring& secret : secrets) {
        if (secret.empty()) {
            continue;
        }
        std::wstring escaped;
        XmlEscape(secret, &escaped);
        for (const std::wstring& text : {secret, escaped}) {
            const std::wstring utf8 = TextAsUnits(text, Encoding::kBytes);
            for (const Encoding encoding : {Encoding::kBytes, Encoding::kUtf16Le, Encoding::kUtf16Be}) {
                FileUnits form;
                form.encoding = encoding;
                form.text = encoding == Encoding::kBytes ? utf8 : text;
                const std::string pattern = Encode(form);
                form.text.assign(form.text.size(), L'*');
                const std::string blank = Encode(form);
                for (size_t at = bytes->find(pattern); at != std::string::npos;
                     at = bytes->find(pattern, at + 1)) {
                    if (secret.size() < kShortest || AllBlank(secret)) {
                        clear = false;
                        break;
                    }
                    bytes->replace(at, pattern.size(), blank);
                }
            }
            if (escaped == secret) {
                break;
            }
        }
    }
    return clear;
}

}  // namespace

namespace SettingsFileCopy {

bool ProtectSecrets(std::string* bytes, const std::vector<std::wstring>& known,
                    std::vector<std::wstring>* found)
{
    FileUnits file = Decode(*bytes);
    std::vector<std::wstring> read;
    bool changed = ProtectPasswordElements(&file, &read);
    changed = MaskAddresses(&file, &read) || changed;
    MarkupReading reading = ReadMarkup(file, true);
    reading.whole = reading.whole && MarkupWhereItsEncodingPutsIt(*bytes, file);
    if (reading.hiddenAddress && !PutRightWithTheXmlReader(&file)) {
        reading.whole = false;  // the reader does not take the file: the address stays in it
    } else if (reading.hiddenAddress) {
        changed = true;
    }
    if (changed) {
        std::string written = Encode(file);
        SecureZeroMemory(bytes->data(), bytes->size());
        bytes->swap(written);
    }
    SecureZeroMemory(file.text.data(), file.text.size() * sizeof(wchar_t));
    std::vector<std::wstring> secrets = known;
    secrets.insert(secrets.end(), read.begin(), read.end());
    const bool blanked = BlankSecrets(bytes, secrets);
    for (std::wstring& secret : secrets) {
        SecureZeroMemory(secret.data(), secret.size() * sizeof(wchar_t));
    }
    if (found != nullptr) {
        found->insert(found->end(), read.begin(), read.end());
    }
    return reading.whole && blanked;
}

bool MayHideSecret(const std::wstring& text)
{
    FileUnits fragment;
    fragment.encoding = Encoding::kUtf16Le;  // the units are the text's own
    fragment.text = text;
    // A piece of a line may name the word in its own right ("Password=dpapi:***" in a text form).
    return !ReadMarkup(fragment, false).whole;
}

}  // namespace SettingsFileCopy
