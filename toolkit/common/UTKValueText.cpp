/*
 * Turns stored values into text and back, keeping no state between calls. The scanning readers
 * share ScanOne and MatchLiteral, which move a position along the text; they take what matches
 * from the front and ignore the rest. The exact readers refuse the whole text for one stray
 * character. Most readers build their result in locals and hand it over on success, so a failed
 * call leaves the caller's value alone; ScanInts instead stores each number as it is read.
 */
#include "toolkit/common/UTKValueText.h"

#include <algorithm>
#include <limits>

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The 99 for a character that is no digit lies above every base in use, so the single test "<
// base" in ScanOne ends a number at a letter, a separator or an 8 in octal alike.
int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return 99;
}

// One scanf integer conversion at text[pos]: blanks, an optional sign, then digits of the
// base (0: detect "0x" and "0" prefixes as %i does). False when no digit follows.
bool ScanOne(std::u16string_view text, size_t& pos, int base, uint64_t limit, int64_t& value)
{
    // Works on a copy of the position, so a failed scan leaves both pos and value as they were.
    size_t p = pos;
    while (p < text.size() && IsBlank(text[p])) {
        ++p;
    }
    bool negative = false;
    if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) {
        negative = text[p] == u'-';
        ++p;
    }
    if (base == 0) {
        base = 10;
        if (p < text.size() && text[p] == u'0') {
            base = 8;
            // The prefix counts only with a hexadecimal digit behind it: "0x1F" reads as 31, while
            // "0xg" reads as octal 0 and stops at the x.
            if (p + 2 < text.size() && (text[p + 1] == u'x' || text[p + 1] == u'X') &&
                DigitValue(text[p + 2]) < 16) {
                base = 16;
                p += 2;
            }
        }
    }
    const size_t first = p;
    uint64_t magnitude = 0;
    while (p < text.size() && DigitValue(text[p]) < base) {
        // Cannot overflow: the callers' limits fit in 32 bits, so even limit * 16 + 15 is far
        // below what 64 bits hold.
        magnitude = magnitude * static_cast<uint64_t>(base) +
                    static_cast<uint64_t>(DigitValue(text[p]));
        if (magnitude > limit) {
            magnitude = limit;  // saturate; keep consuming digits
        }
        ++p;
    }
    if (p == first) {
        return false;
    }
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    pos = p;
    return true;
}

// Literal separator of a scanf format: a blank in the format matches any run of blanks
// (including none), any other character must match exactly.
bool MatchLiteral(std::u16string_view text, size_t& pos, std::u16string_view literal)
{
    // On a mismatch pos may already stand past the part that matched, so a caller has to stop
    // there or start again from a position of its own, as ParseDate does.
    for (char16_t f : literal) {
        if (f == u' ') {
            while (pos < text.size() && IsBlank(text[pos])) {
                ++pos;
            }
        } else if (pos < text.size() && text[pos] == f) {
            ++pos;
        } else {
            return false;
        }
    }
    return true;
}

// "%hu" fields separated by the given literals; the number of fields read.
int ScanShorts(std::u16string_view text, size_t& pos, const std::u16string_view* separators,
               unsigned short** out, int count)
{
    int read = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !MatchLiteral(text, pos, separators[i - 1])) {
            break;
        }
        int64_t value = 0;
        // The number saturates at 32 bits and then keeps its low 16 bits, as "%hu" would store it:
        // 70000 becomes 4464 and -1 becomes 65535.
        if (!ScanOne(text, pos, 10, 0xFFFFFFFFull, value)) {
            break;
        }
        *out[i] = static_cast<unsigned short>(static_cast<uint64_t>(value) & 0xFFFF);
        ++read;
    }
    return read;
}

// The width counts digits without the sign, so -5 at width 2 gives "-05"; a longer number is never
// cut.
void AppendNumber(std::u16string& out, int64_t value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) {
        out += u'-';
    }
    for (int i = static_cast<int>(digits.size()); i < width; ++i) {
        out += u'0';
    }
    for (char c : digits) {
        out += static_cast<char16_t>(c);
    }
}

}  // namespace

std::u16string UTKValueText::EncodeBlob(const uint8_t* data, size_t size)
{
    std::u16string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text += static_cast<char16_t>(u'A' + (data[i] & 0x0F));
        text += static_cast<char16_t>(u'A' + (data[i] >> 4));
    }
    return text;
}

bool UTKValueText::DecodeBlob(std::u16string_view text, std::vector<uint8_t>& out)
{
    if (text.size() % 2 != 0) {
        return false;
    }
    // Checked before any byte is built, so each letter below is worth 0 to 15 and a pair always
    // fits a byte.
    for (char16_t c : text) {
        if (c < u'A' || c > u'P') {
            return false;
        }
    }
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // "MD" gives 12 + 16 * 3 = 60, the byte 0x3C.
        bytes[i] = static_cast<uint8_t>((text[2 * i] - u'A') + 16 * (text[2 * i + 1] - u'A'));
    }
    out.swap(bytes);
    return true;
}

std::u16string UTKValueText::Escape(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::u16string UTKValueText::Unescape(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        // Handling each pair as a unit matters: two backslashes followed by n give one backslash
        // and the letter n, which separate replacements could turn into a line feed.
        switch (text[i + 1]) {
        case u'\\':
            out += u'\\';
            ++i;
            break;
        case u'n':
            out += u'\n';
            ++i;
            break;
        case u'r':
            out += u'\r';
            ++i;
            break;
        case u't':
            out += u'\t';
            ++i;
            break;
        // Writes the backslash alone without skipping ahead; the next turn of the loop copies the
        // character after it.
        default:
            out += c;
            break;
        }
    }
    return out;
}

UTKValueText::DateKind UTKValueText::ParseDate(std::u16string_view text, DateFields& fields)
{
    DateFields f;
    size_t pos = 0;
    static const std::u16string_view kDateSeparators[] = {u"-", u"-", u"T", u":", u":"};
    unsigned short* dateOut[] = {&f.year, &f.day, &f.month, &f.hour, &f.minute, &f.second};
    // The calendar form goes first. "12:30" stops after one field here, because a colon is not the
    // expected dash, and so falls through to the time of day.
    const int n = ScanShorts(text, pos, kDateSeparators, dateOut, 6);
    // Four fields, a date with an hour but no minute, are refused; the time scan then stops at the
    // first dash, so the result is None.
    if (n == 3 || n == 5 || n == 6) {
        fields = f;
        return DateKind::Calendar;
    }
    DateFields t;
    pos = 0;
    static const std::u16string_view kTimeSeparators[] = {u":", u":"};
    unsigned short* timeOut[] = {&t.hour, &t.minute, &t.second};
    const int m = ScanShorts(text, pos, kTimeSeparators, timeOut, 3);
    if (m == 2 || m == 3) {
        fields = t;
        return DateKind::TimeOfDay;
    }
    return DateKind::None;
}

std::u16string UTKValueText::FormatDate(const DateFields& f, bool withTime, bool timeOnly)
{
    std::u16string out;
    // timeOnly wins over withTime. Day 5 of month 3 in 2024 is written "2024-05-03", the order
    // ParseDate reads.
    if (!timeOnly) {
        AppendNumber(out, f.year, 4);
        out += u'-';
        AppendNumber(out, f.day, 2);
        out += u'-';
        AppendNumber(out, f.month, 2);
        if (!withTime) {
            return out;
        }
        out += u'T';
    }
    AppendNumber(out, f.hour, 2);
    out += u':';
    AppendNumber(out, f.minute, 2);
    out += u':';
    AppendNumber(out, f.second, 2);
    return out;
}

int UTKValueText::ScanInts(std::u16string_view text, int32_t* values, int count)
{
    size_t pos = 0;
    int read = 0;
    for (int i = 0; i < count; ++i) {
        // The comma must follow the number directly, while blanks after it are optional: "1,2" and
        // "1,   2" give two values, "1 ,2" gives one.
        if (i > 0 && !MatchLiteral(text, pos, u", ")) {
            break;
        }
        int64_t value = 0;
        if (!ScanOne(text, pos, 0, 0xFFFFFFFFull, value)) {
            break;
        }
        // Keeps the low 32 bits, so "0xFFFFFFFF" reads as -1 and unsigned values survive the
        // signed array.
        values[i] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
        ++read;
    }
    return read;
}

std::u16string UTKValueText::FormatInts(const int32_t* values, int count)
{
    std::u16string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            out += u", ";
        }
        AppendNumber(out, values[i], 0);
    }
    return out;
}

int32_t UTKValueText::ParseLong(std::u16string_view text)
{
    // Stays 0 when the text holds no number, which this method cannot tell from a stored 0.
    int32_t value = 0;
    (void)TryParseLong(text, value);
    return value;
}

bool UTKValueText::TryParseLong(std::u16string_view text, int32_t& value)
{
    size_t pos = 0;
    int64_t scanned = 0;
    // The limit is one above the largest positive value, so that -2147483648 can be read; a
    // positive number that reaches it is brought down to 2147483647 below.
    if (!ScanOne(text, pos, 10, 0x80000000ull, scanned)) {
        return false;
    }
    value = scanned > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                          : static_cast<int32_t>(scanned);
    return true;
}

bool UTKValueText::ParseExactLong(std::u16string_view text, int64_t min, int64_t max,
                                  int64_t& value)
{
    size_t p = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) {
        ++p;
    }
    // Refuses an empty text and a lone minus sign.
    if (p == text.size()) {
        return false;
    }
    // Past this a number is out of any 64-bit range asked for; digits are still checked. The
    // magnitude stops there rather than wrapping round into the range.
    constexpr uint64_t kCeiling = uint64_t{1} << 62;
    uint64_t magnitude = 0;
    for (; p < text.size(); ++p) {
        if (text[p] < u'0' || text[p] > u'9') {
            return false;
        }
        // Testing against a tenth of the ceiling first keeps the multiplication from overflowing.
        // Once reached, the ceiling holds for all further digits, so min and max have to lie
        // within it for a huge number to be refused.
        magnitude = magnitude >= kCeiling / 10
                        ? kCeiling
                        : magnitude * 10 + static_cast<uint64_t>(text[p] - u'0');
    }
    const int64_t parsed =
        negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (parsed < min || parsed > max) {
        return false;
    }
    value = parsed;
    return true;
}

bool UTKValueText::ParseExactInts(std::u16string_view text, int32_t* values, int count)
{
    std::vector<int32_t> parsed;
    size_t start = 0;
    for (int i = 0; i < count; ++i) {
        // The last field takes all the remaining text, so a surplus number is caught: "1,2,3" read
        // as two values leaves "2,3" as the last field, which fails the digit test.
        size_t end = i + 1 < count ? text.find(u',', start) : text.size();
        if (end == std::u16string_view::npos) {
            return false;
        }
        std::u16string_view field = text.substr(start, end - start);
        while (!field.empty() && IsBlank(field.front())) {
            field.remove_prefix(1);
        }
        while (!field.empty() && IsBlank(field.back())) {
            field.remove_suffix(1);
        }
        int64_t value = 0;
        if (!ParseExactLong(field, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max(), value)) {
            return false;
        }
        parsed.push_back(static_cast<int32_t>(value));
        start = end + 1;
    }
    // Copied only after the last field has passed, so a bad third number does not leave the first
    // two changed.
    std::copy(parsed.begin(), parsed.end(), values);
    return true;
}

std::u16string UTKValueText::FormatLong(int64_t value)
{
    std::u16string out;
    AppendNumber(out, value, 0);
    return out;
}
