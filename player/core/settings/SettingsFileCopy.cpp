// The kept copy of a damaged settings file (see SettingsFileCopy.h). The file is read in the
// units of its encoding, so that whatever is not a secret is written back exactly as it was.
#include "player/core/settings/SettingsFileCopy.h"

#include "WinNT_SP/Include_VS2005/BstrText.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/XMLDoc.h"
#include "platform/base/CComPtr.h"
#include "player/core/settings/ProxyPassword.h"
#include "player/core/settings/SettingsFileUnits.h"
#include "player/core/settings/SettingsMarkupCheck.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

using namespace SettingsFileUnits;
using SettingsMarkupCheck::MarkupReading;

constexpr size_t npos = std::wstring::npos;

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

bool AsciiAlnum(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// What an address's authority may hold as written (a domain user's "\" among it).
bool AuthorityChar(wchar_t c)
{
    return AsciiAlnum(c) || (c != 0 && std::wcschr(L"-._~!$&()*+,;=:@%[]\\", c) != nullptr);
}

// Whether the host part of an authority, text[from, end), can hold no password: a colon in it
// is a port's, digits to its end.
bool HostWithPortOnly(const std::wstring& text, size_t from, size_t end)
{
    const size_t colon = text.find(L':', from);
    if (colon >= end) {
        return true;
    }
    for (size_t i = colon + 1; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9') {
            return false;
        }
    }
    return true;
}

// Whether every address in the masked copy's text reads whole, so that no user info can stand
// in it unmasked: every "@" ends a masked user info, and the authority of every address (after
// a scheme and its slashes) holds only what an authority may, up to where one ends ("/", "?",
// "#"); or, where no password can stand in it (no colon but a port's), up to the end of its
// text or a quote. A byte turned into a "<", a tab or a line end in or beside an address leaves
// one of these untrue.
bool AddressesReadWhole(const std::wstring& text)
{
    for (size_t at = text.find(L'@'); at != npos; at = text.find(L'@', at + 1)) {
        if (at < 4 || text.compare(at - 4, 4, L"****") != 0) {
            return false;
        }
    }
    for (size_t colon = text.find(L':'); colon != npos; colon = text.find(L':', colon + 1)) {
        size_t scheme = colon;
        while (scheme > 0 && (AsciiAlnum(text[scheme - 1]) || text[scheme - 1] == L'+' ||
                              text[scheme - 1] == L'-' || text[scheme - 1] == L'.')) {
            --scheme;
        }
        const size_t start = text.find_first_not_of(L"/\\", colon + 1);
        if (colon - scheme < 2 || start == colon + 1) {
            continue;  // no scheme, a drive letter, or no address after it
        }
        if (start == npos) {
            return true;
        }
        size_t end = start;
        while (end < text.size() && text[end] != L'/' && text[end] != L'?' &&
               text[end] != L'#' && AuthorityChar(text[end])) {
            ++end;
        }
        const bool endsAsOne = end < text.size() && (text[end] == L'/' || text[end] == L'?' ||
                                                     text[end] == L'#');
        const bool endsItsText = end == text.size() || text[end] == L'<' || text[end] == L'"' ||
                                 text[end] == L'\'';
        const size_t lastAt = text.rfind(L'@', end == start ? start : end - 1);
        const size_t host = lastAt != npos && lastAt >= start ? lastAt + 1 : start;
        if (!endsAsOne && !(endsItsText && HostWithPortOnly(text, host, end))) {
            return false;
        }
    }
    return true;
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
            for (const Encoding encoding :
                 {Encoding::kBytes, Encoding::kUtf16Le, Encoding::kUtf16Be}) {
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
    MarkupReading reading = SettingsMarkupCheck::ReadMarkup(file, true);
    reading.whole =
        reading.whole && SettingsMarkupCheck::MarkupWhereItsEncodingPutsIt(*bytes, file);
    if (reading.hiddenAddress && !PutRightWithTheXmlReader(&file)) {
        reading.whole = false;  // the reader does not take the file: the address stays in it
    } else if (reading.hiddenAddress) {
        changed = true;
    }
    reading.whole = reading.whole && AddressesReadWhole(file.text);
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
    return !SettingsMarkupCheck::ReadMarkup(fragment, false).whole;
}

}  // namespace SettingsFileCopy
