// The check of a settings file's markup (see SettingsMarkupCheck.h).
#include "player/core/settings/SettingsMarkupCheck.h"

#include "WinNT_SP/Include_VS2005/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

namespace SettingsMarkupCheck {

using namespace SettingsFileUnits;

namespace {

constexpr size_t npos = std::wstring::npos;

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
        const size_t end =
            std::min(masked.find_first_of(L"/?#\t\r\n ", slashes + 2), masked.size());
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

}  // namespace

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
        const bool letter = std::isalpha(static_cast<unsigned char>(next)) != 0;
        if ((c == '<' && (next == '/' || next == '?' || letter)) || (c == '>' && next == '<')) {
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
            CheckText(text.substr(from, std::min(closeAt, n) - from), file.encoding, word,
                      &reading);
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
            const size_t valueEnd =
                std::min({text.find(quote, at + 1), text.find(L'<', at + 1), n});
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

}  // namespace SettingsMarkupCheck
