// A settings file in the units of its encoding (see SettingsFileUnits.h).
#include "player/core/settings/SettingsFileUnits.h"

#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

namespace SettingsFileUnits {

namespace {

// Turns a file's raw bytes into wide units and back, so that callers can search and edit markup in
// any encoding and write untouched parts back unchanged. Decode picks the encoding and keeps the
// byte-order mark and any odd last byte beside the text; Encode joins the three again. A unit is
// one byte or one 16-bit value, not yet a character: UnitsAsText and TextAsUnits convert between
// units and real text. XmlTextDecoded expects real text, so units go through UnitsAsText first.
constexpr size_t npos = std::wstring::npos;

}  // namespace

// Tests for a byte-order mark first, then for a zero in one of the first two bytes. With neither,
// the encoding stays the one a new FileUnits has.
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
        // Only the mark is skipped here; UTF-8 is handled as plain bytes.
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
        // One unit per byte, 0 to 255, so even invalid UTF-8 survives the round trip.
        for (size_t i = start; i < bytes.size(); ++i) {
            file.text.push_back(static_cast<wchar_t>(at(i)));
        }
        return file;
    }
    const bool little = file.encoding == Encoding::kUtf16Le;
    file.text.reserve((bytes.size() - start) / 2);
    size_t i = start;
    for (; i + 1 < bytes.size(); i += 2) {
        file.text.push_back(
            static_cast<wchar_t>(little ? at(i) | (at(i + 1) << 8) : (at(i) << 8) | at(i + 1)));
    }
    // A file with an odd number of bytes leaves one over; it is kept here for Encode to append.
    // Otherwise this is empty.
    file.rest = bytes.substr(i);
    return file;
}

// The inverse of Decode. In the byte encoding only the low 8 bits of a unit are written, so new
// text must pass through TextAsUnits before it is put in.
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

// False only for byte units that do not convert. Strict mode refuses invalid UTF-8; lenient mode
// lets the system put replacement characters in its place.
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
    // Narrowing loses nothing, as units of this encoding are at most 0xFF.
    const std::string bytes(units.begin(), units.end());
    const DWORD flags = lenient ? 0 : MB_ERR_INVALID_CHARS;
    const int n = MultiByteToWideChar(CP_UTF8, flags, bytes.data(), static_cast<int>(bytes.size()),
                                      nullptr, 0);
    if (n <= 0) {
        return false;
    }
    text->resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, flags, bytes.data(), static_cast<int>(bytes.size()), text->data(),
                        n);
    return true;
}

// In the byte encoding each UTF-8 byte becomes a unit: U+00E9 gives 0xC3 and 0xA9, so the result
// can be longer than the text. A failed conversion gives an empty string.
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
    // Through unsigned char, or bytes from 0x80 up would be sign-extended.
    for (const char c : bytes) {
        units.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return units;
}

// `at` may equal the text's size (no match) but not exceed it, or compare throws.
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

// Whatever stands before the last colon is dropped as a namespace prefix, so "a:PASSWORD" matches
// too.
bool IsPasswordName(const std::wstring& name)
{
    const size_t prefix = name.rfind(L':');
    return SameNameIgnoringCase(prefix == npos ? name : name.substr(prefix + 1), L"Password");
}

// Undoes CDATA, comments and references. False at the first reference it cannot resolve, with
// `out` holding what was decoded up to there.
bool XmlTextDecoded(const std::wstring& raw, std::wstring* out)
{
    static const struct {
        const wchar_t* name;
        wchar_t c;
    } kNamed[] = {{L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"quot", L'"'}, {L"apos", L'\''}};
    out->clear();
    for (size_t i = 0; i < raw.size();) {
        if (StartsAt(raw, i, L"<![CDATA[")) {
            // An unclosed section runs to the end of the text; the second min keeps `i` within it.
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
                // Trailing non-digits, zero and values past Unicode's last code point are refused;
                // an overflow yields ULONG_MAX and fails the same test.
                if (digits.empty() || *stop != 0 || code == 0 || code > 0x10FFFF) {
                    return false;
                }
                // Split into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and
                // 0xDE00.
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

}  // namespace SettingsFileUnits
