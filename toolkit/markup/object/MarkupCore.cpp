// Text helpers of the markup engine's portable core.
#include "toolkit/markup/object/MarkupCore.h"

#include <climits>

// Measures, compares, parses and formats UTF-16 text with plain loops, independent of the locale
// and of the width of wchar_t. The functions keep no state and accept null text; the case-blind
// comparison and the integer reader are what the converters build on.
std::size_t MarkupStrLen(const char16_t* text) noexcept
{
    std::size_t n = 0;
    if (text != nullptr) {
        while (text[n] != 0) {
            ++n;
        }
    }
    return n;
}

bool MarkupStrEqual(const char16_t* a, const char16_t* b) noexcept
{
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    for (; *a == *b; ++a, ++b) {
        if (*a == 0) {
            return true;
        }
    }
    return false;
}

namespace {

// Only a to z change; accented and other letters must match exactly.
char16_t FoldLatin(char16_t c) noexcept
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

}  // namespace

bool MarkupStrEqualNoCase(const char16_t* text, std::size_t length, const char* name) noexcept
{
    if (text == nullptr || name == nullptr) {
        return false;
    }
    std::size_t i = 0;
    for (; i < length; ++i) {
        // The name's end is tested first, so a longer text never reads past it.
        if (name[i] == 0 ||
            FoldLatin(text[i]) != FoldLatin(static_cast<char16_t>(static_cast<unsigned char>(name[i])))) {
            return false;
        }
    }
    // Rejects a text that is only the beginning of the name, as "Wrap" is of "WrapWithOverflow".
    return name[i] == 0;
}

bool MarkupIsBlank(char16_t c) noexcept
{
    // Vertical tab (11) is not blank here, though MarkupReadInt skips it.
    return c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

int MarkupReadInt(const char16_t* text, const char16_t** end) noexcept
{
    if (text == nullptr) {
        if (end != nullptr) {
            *end = text;
        }
        return 0;
    }
    const char16_t* p = text;
    // The C library's white space: tab, line feed, vertical tab, form feed, return, space.
    while (*p == 32 || (*p >= 9 && *p <= 13)) {
        ++p;
    }
    bool negative = false;
    if (*p == u'-' || *p == u'+') {
        negative = *p == u'-';
        ++p;
    }
    long long value = 0;
    // One larger for negatives, so that INT_MIN itself can be read.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    const char16_t* digits = p;
    while (*p >= u'0' && *p <= u'9') {
        // At the limit further digits are still passed over but no longer added, so *end lands
        // behind the whole number.
        if (value < limit) {
            value = value * 10 + (*p - u'0');
            if (value > limit) {
                value = limit;
            }
        }
        ++p;
    }
    if (end != nullptr) {
        *end = p == digits ? text : p;
    }
    return static_cast<int>(negative ? -value : value);
}

// Arguments are used in order: "%s: %i%%" with "Width" and 5 gives "Width: 5%".
std::u16string MarkupFormat(const char16_t* format, std::initializer_list<MarkupFormatArg> args)
{
    std::u16string out;
    auto next = args.begin();
    for (const char16_t* p = format; p != nullptr && *p != 0; ++p) {
        if (*p != u'%') {
            out.push_back(*p);
            continue;
        }
        const char16_t* spec = p + 1;
        if (*spec == u'%') {
            out.push_back(u'%');
            p = spec;
            continue;
        }
        if (*spec == u'l' && spec[1] == u's') {
            ++spec;
        }
        // An unknown specifier stays as text: the "%" is copied here, the rest by the next rounds.
        if (*spec != u's' && *spec != u'i') {
            out.push_back(*p);
            continue;
        }
        p = spec;
        if (next == args.end()) {
            continue;
        }
        // An argument of the wrong kind is used up but writes nothing.
        const MarkupFormatArg& arg = *next++;
        if (*spec == u'i' && arg.m_isNumber) {
            const std::string digits = std::to_string(arg.m_number);
            out.append(digits.begin(), digits.end());
        } else if (*spec == u's' && !arg.m_isNumber) {
            out.append(arg.m_text);
        }
    }
    return out;
}
