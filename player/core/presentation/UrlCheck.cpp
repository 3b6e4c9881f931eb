// URL check and schemes.
#include "player/core/presentation/UrlCheck.h"

#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "platform/base/UrlAuthority.h"

#include <cwctype>

namespace UrlCheck {

namespace {

// Splits a URL into scheme, user info, host, port and path, and from that split decides whether
// the player may open it, which message explains a refusal and which short name it gets. ParseUrl
// does the splitting; CheckURL and IsSupportedURL both add the demand for a host and for an
// accepted scheme followed by "://", and CheckURL answers with a filled-in text from Message.
// Where the user info ends comes from ReadUrlAuthority, for the split and for UserInfoUnclear
// alike. No function changes shared state, so the calls need no order.
const wchar_t kProduct[] = L"Orvane Presentation Player";
// CheckURL names the schemes other than http and https once more for its final verdict. A scheme
// added only here would pass IsSupportedURL and still be refused by CheckURL with message 194.
const wchar_t* const kAccepted[] = {L"http", L"https", L"mms", L"rtsp", L"vexohttp", L"vexomms"};
const struct {
    const wchar_t* privateScheme;
    const wchar_t* publicScheme;
} kPrivate[] = {{L"vexohttp", L"http"}, {L"vexomms", L"mms"}};

std::wstring Lower(std::wstring s)
{
    for (wchar_t& c : s) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return s;
}

bool SameText(const std::wstring& a, const std::wstring& b) { return Lower(a) == Lower(b); }

bool Accepted(const std::wstring& scheme)
{
    for (const wchar_t* accepted : kAccepted) {
        if (SameText(scheme, accepted)) {
            return true;
        }
    }
    return false;
}

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    return -1;
}

// The length of the UTF-8 sequence at bytes[at] and its code point; 0 for none.
size_t Utf8Sequence(const std::string& bytes, size_t at, char32_t* code)
{
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    size_t n = 0;
    char32_t value = 0;
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could start only overlong forms, and 0xF5
    // upward only values past 0x10FFFF, so these leads fall through to the final 0.
    if (lead < 0x80) {
        *code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the run is refused before its missing bytes are read.
    if (at + n > bytes.size()) {
        return 0;
    }
    for (size_t k = 1; k < n; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        value = (value << 6) | (byte(at + k) & 0x3F);
    }
    // Overlong forms, surrogates and what lies past the last code point are no text.
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length; one-byte sequences have returned already, so n is 2
    // to 4. E0 9F BF gives 0x7FF, under the 0x800 that three bytes must reach, and is refused.
    if (value < kLeast[n] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *code = value;
    return n;
}

void AppendCodePoint(char32_t code, std::wstring* out)
{
    // A wchar_t holds 16 bits on Windows, so higher code points become a surrogate pair: 0x1F600
    // less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
    if (code >= 0x10000) {
        code -= 0x10000;
        out->push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
        out->push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
    } else {
        out->push_back(static_cast<wchar_t>(code));
    }
}

// Percent-escapes read as the bytes of UTF-8 text, as every browser shows them; a run of
// escapes that is no UTF-8 stays as it was written.
std::wstring Decoded(const std::wstring& s)
{
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        std::string bytes;
        size_t next = i;
        // The whole run of escapes is gathered before decoding, since one character may span
        // several of them. An incomplete or non-hex escape such as "%4" or "%zz" ends the run, and
        // its "%" is then copied as an ordinary character.
        while (next + 2 < s.size() && s[next] == L'%' && HexValue(s[next + 1]) >= 0 &&
               HexValue(s[next + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexValue(s[next + 1]) * 16 + HexValue(s[next + 2])));
            next += 3;
        }
        if (bytes.empty()) {
            out.push_back(s[i++]);
            continue;
        }
        size_t used = 0;
        while (used < bytes.size()) {
            char32_t code = 0;
            const size_t n = Utf8Sequence(bytes, used, &code);
            if (n == 0) {
                // i still marks the start of the run and each byte took three characters there, so
                // byte number used was written at i + used * 3. In "%41%FF%42" the second byte is
                // no UTF-8, and the result is "A%FFB".
                out.append(s, i + used * 3, 3);  // as written
                ++used;
                continue;
            }
            AppendCodePoint(code, &out);
            used += n;
        }
        i = next;
    }
    return out;
}

// The mms, rtsp and private schemes have no class of their own and come back as kUnknown, which is
// why CheckURL goes on to compare those by name.
SchemeClass ClassOf(const std::wstring& scheme)
{
    const std::wstring s = Lower(scheme);
    if (s == L"http") {
        return SchemeClass::kHttp;
    }
    if (s == L"https") {
        return SchemeClass::kHttps;
    }
    if (s == L"file") {
        return SchemeClass::kFile;
    }
    if (s == L"ftp") {
        return SchemeClass::kFtp;
    }
    if (s == L"gopher") {
        return SchemeClass::kGopher;
    }
    if (s == L"news") {
        return SchemeClass::kNews;
    }
    if (s == L"mailto") {
        return SchemeClass::kMailto;
    }
    return SchemeClass::kUnknown;
}

}  // namespace

std::wstring Message(int id)
{
    switch (id) {
    case 190: return L"The URL cannot be empty.";
    case 191: return L"The URL \"%s\" is not a valid URL.";
    case 192:
        return L"Protocol in the URL is missing (URL should start with something like "
               L"\"http://\").";
    case 193: return L"A local file cannot be opened as a URL.";
    case 194: return L"The protocol \"%s\" is not supported by %s.";
    // The "%2F" and its like can stand here unescaped because CheckURL's formatter looks for "%s"
    // alone; a printf-style call would take them for conversions.
    case 195:
        return L"The URL \"%s\" cannot be opened because it is unclear where its password ends: "
               L"write a \"/\", \"?\", \"#\" or \"@\" in the user name or password "
               L"percent-encoded (%2F, %3F, %23, %40).";
    case 196:
        return L"The URL \"%s\" cannot be opened: its form needs \"//\" after \"%s:\", as in "
               L"\"%s://server/talk.wmv\".";
    default: return std::wstring();
    }
}

// The parts are built in a local and moved to *out at the very end, so a false return leaves the
// caller's value untouched. An empty host is no failure here; CheckURL and IsSupportedURL test for
// it themselves.
bool ParseUrl(const std::wstring& url, bool decode, UrlParts* out)
{
    const size_t colon = url.find(L':');
    if (colon == std::wstring::npos || colon == 0) {
        return false;
    }
    UrlParts parts;
    parts.scheme = url.substr(0, colon);
    for (wchar_t c : parts.scheme) {
        // iswalnum may accept letters beyond ASCII, depending on the locale; the 0x7F limit keeps
        // those out of a scheme.
        if (!(std::iswalnum(c) || c == L'+' || c == L'-' || c == L'.') || c > 0x7F) {
            return false;
        }
    }
    if (!std::iswalpha(parts.scheme[0])) {
        return false;
    }
    parts.schemeClass = ClassOf(parts.scheme);
    std::wstring rest = url.substr(colon + 1);
    for (wchar_t c : rest) {
        if (c < 0x20 || c == 0x7F) {
            return false;  // control characters never belong to a URL
        }
    }
    if (rest.rfind(L"//", 0) == 0) {
        // Where the user info ends is the one reading every masking shares.
        const UrlAuthority read = ReadUrlAuthority(url, colon + 3, url.size());
        const size_t hostBegin = read.at == UrlAuthority::npos ? read.begin : read.at + 1;
        std::wstring authority = url.substr(hostBegin, read.end - hostBegin);
        parts.path = url.substr(read.end);
        if (read.at != UrlAuthority::npos) {
            const std::wstring info = url.substr(read.begin, read.at - read.begin);
            // The first colon divides the user info, so a password may hold more of them:
            // "ann:a:b" is user "ann" with password "a:b". Without a colon all of it is the user.
            const size_t split = info.find(L':');
            parts.user = info.substr(0, split);
            parts.password = split == std::wstring::npos ? std::wstring() : info.substr(split + 1);
        }
        // An IPv6 host is bracketed, its colons its own: "[::1]:8080".
        size_t portColon = std::wstring::npos;
        if (!authority.empty() && authority[0] == L'[') {
            const size_t close = authority.find(L']');
            // The shortest address let through is "[::]", with its bracket at 3. Just hex digits,
            // colons and dots may stand between the brackets, and what follows them must be a port
            // colon or nothing.
            if (close == std::wstring::npos || close < 3 ||
                authority.find_first_not_of(L"0123456789abcdefABCDEF:.", 1) != close ||
                (close + 1 < authority.size() && authority[close + 1] != L':')) {
                return false;
            }
            portColon = close + 1 < authority.size() ? close + 1 : std::wstring::npos;
        } else {
            portColon = authority.rfind(L':');
        }
        if (portColon != std::wstring::npos) {
            const std::wstring digits = authority.substr(portColon + 1);
            // "host:" with nothing after the colon is accepted and leaves the port 0, the same as
            // no colon at all.
            if (!digits.empty()) {
                // At most five digits reach stoul, so it can neither overflow nor throw; "99999"
                // still converts and is then refused by the range check.
                if (digits.size() > 5 || digits.find_first_not_of(L"0123456789") !=
                                             std::wstring::npos) {
                    return false;
                }
                parts.port = static_cast<unsigned>(std::stoul(digits));
                if (parts.port > 65535) {
                    return false;
                }
            }
            authority.resize(portColon);
        }
        if (authority.find_first_of(L" \\[]") != std::wstring::npos &&
            !(authority.size() > 2 && authority.front() == L'[' && authority.back() == L']')) {
            return false;
        }
        parts.host = authority;
    } else {
        // Without slashes there is no authority: "mailto:ann" and even "C:\talk" split into a
        // scheme and a path with an empty host.
        parts.path = rest;
    }
    // The fragment goes before decoding, so an escaped "#" stays part of the path: "a%23b#top" is
    // cut to "a%23b" and decodes to "a#b".
    const size_t hash = parts.path.find(L'#');
    if (hash != std::wstring::npos) {
        parts.path.resize(hash);
    }
    // Decoding has to come last. Done earlier, an escaped "/", "@" or ":" would be taken for a
    // separator and move the borders of host, user and password.
    if (decode) {
        parts.user = Decoded(parts.user);
        parts.password = Decoded(parts.password);
        parts.path = Decoded(parts.path);
    }
    *out = std::move(parts);
    return true;
}

std::wstring GetURLScheme(const std::wstring& url)
{
    const size_t colon = url.find(L':');
    if (colon == std::wstring::npos || colon == 0) {
        return std::wstring();
    }
    return url.substr(0, colon);
}

// The tests run from the most specific complaint to the most general, and the first that applies
// is the answer: empty text, no colon, missing slashes, a split that fails or has no host, a local
// file, an unsupported scheme.
std::wstring CheckURL(const std::wstring& url)
{
    if (url.empty()) {
        return Message(190);
    }
    // Each value in the next "%s" of the pattern, never in one a value brought along.
    auto format = [](const std::wstring& pattern, const std::wstring& value,
                     const std::wstring& second = std::wstring(),
                     const std::wstring& third = std::wstring()) {
        std::wstring out = pattern;
        size_t at = 0;
        for (const std::wstring* next : {&value, &second, &third}) {
            at = out.find(L"%s", at);
            // The patterns have one to three places; values left over are dropped.
            if (at == std::wstring::npos) {
                break;
            }
            out.replace(at, 2, *next);
            at += next->size();
        }
        return out;
    };
    if (url.find(L':') == std::wstring::npos) {
        return format(Message(191), url) + L"\r\n" + Message(192);
    }
    const std::wstring scheme = GetURLScheme(url);
    // The scheme ends inside the text, so the comparison stays in range even for a bare "http:",
    // which simply differs from "://".
    if (Accepted(scheme) && url.compare(scheme.size(), 3, L"://") != 0) {
        // Without its slashes no one can say where the host begins: told, never guessed.
        return format(Message(196), MaskURLPassword(url), scheme, scheme);
    }
    UrlParts parts;
    if (!ParseUrl(url, false, &parts) || parts.host.empty()) {
        // The refused text may still hold a password, so the message shows it masked.
        return format(Message(UserInfoUnclear(url) ? 195 : 191), MaskURLPassword(url));
    }
    if (parts.schemeClass == SchemeClass::kFile) {
        return Message(193);
    }
    if (parts.schemeClass == SchemeClass::kHttp || parts.schemeClass == SchemeClass::kHttps) {
        return std::wstring();
    }
    if (parts.schemeClass == SchemeClass::kUnknown &&
        (SameText(scheme, L"mms") || SameText(scheme, L"rtsp") ||
         SameText(scheme, L"vexohttp") || SameText(scheme, L"vexomms"))) {
        return std::wstring();
    }
    return format(Message(194), scheme, kProduct);
}

// A yes-or-no form of CheckURL that must keep to the same rules; a change to one of them needs the
// same change in the other.
bool IsSupportedURL(const std::wstring& text)
{
    UrlParts parts;
    if (!ParseUrl(text, false, &parts) || parts.schemeClass == SchemeClass::kFile ||
        parts.host.empty()) {
        return false;
    }
    return Accepted(GetURLScheme(text)) && text.compare(parts.scheme.size(), 3, L"://") == 0;
}

std::wstring MapPrivateScheme(const std::wstring& url)
{
    std::wstring out = url;
    for (const auto& row : kPrivate) {
        const std::wstring prefix = std::wstring(row.privateScheme) + L":";
        if (out.size() >= prefix.size() && SameText(out.substr(0, prefix.size()), prefix)) {
            out = std::wstring(row.publicScheme) + L":" + out.substr(prefix.size());
        }
    }
    return out;
}

std::wstring GetURLFileName(const std::wstring& url, bool stripExtension)
{
    UrlParts parts;
    if (!ParseUrl(url, true, &parts)) {
        return std::wstring();
    }
    std::wstring name = parts.path;
    // The query goes first, otherwise a slash inside it would count as the last one:
    // "/talk.wmv?from=/a" has to give "talk.wmv".
    const size_t query = name.find(L'?');
    if (query != std::wstring::npos) {
        name.resize(query);
    }
    // The extension is cut in the last segment only: "/set.2/talk" is "talk", not "set".
    const size_t slash = name.rfind(L'/');
    if (slash != std::wstring::npos) {
        name = name.substr(slash + 1);
    }
    if (stripExtension) {
        const size_t dot = name.rfind(L'.');
        if (dot != std::wstring::npos) {
            name.resize(dot);
        }
    }
    return name.empty() ? parts.host : name;
}

bool NamesURL(const std::wstring& text)
{
    // "vexohttp:ann@host/t.wmv" too: a scheme the player opens, whatever follows, is no path.
    return Accepted(GetURLScheme(text));
}

bool UserInfoUnclear(const std::wstring& url)
{
    // With the colon as the last character the comparison starts at the end of the text, which is
    // allowed and simply finds no slashes.
    const size_t colon = url.find(L':');
    return colon != std::wstring::npos && url.compare(colon + 1, 2, L"//") == 0 &&
           ReadUrlAuthority(url, colon + 3, url.size()).unclear;
}

// The leading "::" is needed: inside this namespace the one-argument function hides the global one
// of the same name.
std::wstring MaskURLPassword(const std::wstring& url) { return ::MaskURLPassword(url, true); }

std::wstring WithoutURLUserInfo(const std::wstring& url) { return ::WithoutURLUserInfo(url, true); }

}  // namespace UrlCheck
