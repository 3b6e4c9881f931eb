// Text form of typed values: a locale-independent writer (measured, then written into an exact
// buffer) and a tolerant reader. Records are (key=value,...), runs and lists positional groups,
// strings escaped with backslash codes, binary blocks hexadecimal with run-length letters.
#include "WinNT_SP/Include_VS2005/TypedValue.h"
#include "WinNT_SP/Include_VS2005/TraceScope.h"
#include "WinNT_SP/Include_VS2005/TypedValueTextForm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- writer ---------------------------------------------------------------------------------

// Counts characters when buf is null, writes them otherwise.
struct TextOut {
    // Both passes must see the same item and the same flags. The first pass, with buf null, only
    // advances n, and the caller sizes the buffer from it. The second pass stores without a bounds
    // check, so output that differed between the passes would run past the buffer.
    wchar_t* buf = nullptr;
    size_t n = 0;
    void Put(wchar_t c)
    {
        if (buf) {
            buf[n] = c;
        }
        ++n;
    }
    void Put(const wchar_t* s)
    {
        while (*s) {
            Put(*s++);
        }
    }
    void PutAscii(const char* s)
    {
        while (*s) {
            Put(static_cast<wchar_t>(*s++));
        }
    }
};

const char kHex[] = "0123456789ABCDEF";

// Records and runs hold items that may be records or lists themselves, so FormatRecord and
// FormatRun call back into FormatItem, and the nesting of the value becomes the depth of
// recursion.
void FormatItem(const TypedValue* item, TextOut& out, unsigned flags);

// Writes count elements, each span items after the one before, as a positional group. Nothing is
// written for an absent element, but its place must survive, so the commas are owed until the next
// present element.
void FormatRun(const TypedValue* first, uint32_t count, uint32_t span, TextOut& out,
               unsigned flags)
{
    out.Put(L'(');
    uint32_t pos = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const TypedValue* e = first + i * span;
        if (!e->IsPresent()) {
            continue;
        }
        // Pays the commas owed since the last element written. With elements 0 and 2 of three
        // present, i = 2 finds pos = 0 and puts two commas, giving (a,,c). With only element 2
        // present the text is (,,c). Absent elements at the end get no commas, since none follows
        // to need them.
        for (uint32_t k = pos; k < i; ++k) {
            out.Put(L',');
        }
        pos = i;
        FormatItem(e, out, flags);
    }
    out.Put(L')');
}

// The header's size counts the header and the end marker, so the members lie between header + 1
// and header + size - 1. Absent members are left out altogether, and the reader leaves a key that
// is not mentioned absent.
void FormatRecord(const TypedValue* header, TextOut& out, unsigned flags)
{
    out.Put(L'(');
    bool wrote = false;
    const TypedValue* end = header + header->size - 1;
    for (const TypedValue* m = header + 1; m < end;) {
        // A run is written once under the key of its first element and then stepped over whole.
        // Stepping by the span of a single element would write the remaining elements as members
        // of their own.
        const bool run = m->IsRunStart();
        const uint32_t span = run ? m->RunSpan() : m->Span();
        if (run ? m->IsRunPresent() : m->IsPresent()) {
            if (wrote) {
                out.Put(L',');
            }
            wrote = true;
            out.Put(m->key ? m->key : L"");
            out.Put(L'=');
            if (run) {
                FormatRun(m, m->RunCount(), m->Span(), out, flags);
            } else {
                FormatItem(m, out, flags);
            }
        }
        m += span;
    }
    out.Put(L')');
}

void FormatString(const wchar_t* s, TextOut& out, unsigned flags)
{
    // A null buffer counts as an empty string. With bit 0 of flags set it writes nothing, which
    // the reader takes as an absent item. Without that bit it writes \Y, which ParseString turns
    // back into an empty string that is set.
    if (!s || !*s) {
        if (!(flags & 1)) {
            out.Put(L"\\Y");
        }
        return;
    }
    for (; *s; ++s) {
        const wchar_t c = *s;
        switch (c) {
        // These characters either structure the text or, like the space, are dropped by
        // ParseString, so they must not appear raw. The code letters S, L, R, M, Q, H and Y are
        // not hexadecimal digits, so the reader can tell them from the two-digit codes below.
        case L' ': out.Put(L"\\S"); break;
        case L'(': out.Put(L"\\L"); break;
        case L')': out.Put(L"\\R"); break;
        case L',': out.Put(L"\\M"); break;
        case L'=': out.Put(L"\\Q"); break;
        case L'\\': out.Put(L"\\H"); break;
        default:
            // Control characters become a backslash and two hexadecimal digits: a tab (9) is \09
            // and 127 is \7F. Tabs and line breaks depend on this, because the reader removes raw
            // white space from strings.
            if ((c >= 1 && c <= 31) || c == 127) {
                out.Put(L'\\');
                out.Put(static_cast<wchar_t>(kHex[c >> 4]));
                out.Put(static_cast<wchar_t>(kHex[c & 15]));
            } else {
                out.Put(c);
            }
        }
    }
}

void PutHexByte(unsigned b, TextOut& out)
{
    out.Put(static_cast<wchar_t>(kHex[(b >> 4) & 15]));
    out.Put(static_cast<wchar_t>(kHex[b & 15]));
}

// Bytes are written as digit pairs, and repeats are shortened with R, Z and Y, which are not
// hexadecimal digits and so cannot be mistaken for the start of a pair. An empty block still
// writes Z0, a run of no zeros, because no text at all would read back as absent.
void FormatBinary(const uint8_t* p, uint32_t len, TextOut& out)
{
    if (len == 0) {
        out.Put(L"Z0");
        return;
    }
    uint32_t i = 0;
    while (i < len) {
        const uint8_t b = p[i];
        // The limits are what the count digits can hold: one digit after R for other bytes, up to
        // 15, and three digits after Y for zeros, up to 4095. A longer repeat is split, and the
        // outer loop starts a new run.
        const uint32_t maxRun = b ? 15 : 4095;
        uint32_t run = 1;
        while (i + run < len && p[i + run] == b && run < maxRun) {
            ++run;
        }
        if (b) {
            // R, count and byte take four characters, as much as two plain pairs, so a run pays
            // only from three bytes on: FF FF FF becomes R3FF. ParseBinary rejects a count below
            // 3, so the two limits must change together.
            if (run >= 3) {
                out.Put(L'R');
                out.Put(static_cast<wchar_t>(kHex[run]));
                PutHexByte(b, out);
            } else {
                for (uint32_t k = 0; k < run; ++k) {
                    PutHexByte(b, out);
                }
            }
        } else if (run == 1) {
            out.Put(L"00");
        } else if (run <= 15) {
            out.Put(L'Z');
            out.Put(static_cast<wchar_t>(kHex[run]));
        } else {
            // The count is split into three digits, the highest first. 300 zeros are 12C in
            // hexadecimal and become Y12C, which ParseBinary adds up again as 1 * 256 + 2 * 16 +
            // 12.
            out.Put(L'Y');
            out.Put(static_cast<wchar_t>(kHex[(run >> 8) & 15]));
            out.Put(static_cast<wchar_t>(kHex[(run >> 4) & 15]));
            out.Put(static_cast<wchar_t>(kHex[run & 15]));
        }
        i += run;
    }
}

// Does not ask whether the item itself is present. FormatRecord and FormatRun test that before
// they call, because an absent item would otherwise be written as if it held a value.
void FormatItem(const TypedValue* item, TextOut& out, unsigned flags)
{
    wchar_t num[64];
    switch (item->type) {
    case TVT_RECORD:
        FormatRecord(item, out, flags);
        break;
    case TVT_LIST:
        if (item->ListCount() == 0) {
            out.Put(L"()");  // emptied, which an absent list is not
        } else {
            FormatRun(item->ListEntry(0), item->ListCount(), item->EntrySpan(), out, flags);
        }
        break;
    case TVT_INT32:
        std::swprintf(num, 64, L"%ld", static_cast<long>(static_cast<int32_t>(item->data)));
        out.Put(num);
        break;
    case TVT_INT64:
        std::swprintf(num, 64, L"%lld", static_cast<long long>(item->Raw64()));
        out.Put(num);
        break;
    case TVT_FLOAT:
        // The second argument is the number of significant digits kept, 7 here and 15 for a
        // double, so a value that needs more digits reads back rounded. Both stay within the 17
        // digits that ScanReal accepts.
        out.Put(FormatReal(item->GetFloat(0), 7).c_str());
        break;
    case TVT_DOUBLE:
        out.Put(FormatReal(item->GetDouble(0), 15).c_str());
        break;
    case TVT_STRING:
        FormatString(static_cast<const wchar_t*>(item->Ptr()), out, flags);
        break;
    case TVT_TEXT:
        if (item->Ptr()) {
            // Goes out without escapes, because the content is itself text form and its
            // parentheses and commas belong to the structure. ParseString is called with escapes
            // off for this type to match.
            out.Put(static_cast<const wchar_t*>(item->Ptr()));
        }
        break;
    case TVT_BINARY:
        FormatBinary(static_cast<const uint8_t*>(item->Ptr()), item->size, out);
        break;
    default:
        break;
    }
}

// ---- reader ---------------------------------------------------------------------------------

bool IsWs(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

bool IsTerm(wchar_t c)
{
    return c == 0 || c == L')' || c == L',';
}

bool IsKeyChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
           c == L'_';
}

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    return -1;
}

struct Reader {
    TextCursor cur;
    // When set, a member whose value cannot be read is left absent and named here (its key
    // path, "Outer/Inner/Key") instead of failing the whole text.
    std::vector<std::wstring>* unreadable = nullptr;
    std::wstring path;  // the keys of the records being read, each with a "/"
    wchar_t Peek() const { return cur.At(cur.pos); }
    wchar_t At(size_t p) const { return cur.At(p); }
    void SkipWs()
    {
        while (IsWs(Peek())) {
            ++cur.pos;
        }
    }
};

// Advances to the end of the text or to a terminator at depth 0.
void SkipValue(Reader& r)
{
    int depth = 0;
    for (;;) {
        const wchar_t c = r.Peek();
        if (c == 0) {
            return;
        }
        if (depth == 0 && (c == L')' || c == L',')) {
            return;
        }
        if (c == L'(') {
            ++depth;
        } else if (c == L')') {
            --depth;
        }
        ++r.cur.pos;
    }
}

bool ParseItem(Reader& r, TypedValue* item);

// Positional group of `count` elements of `span` items each.
bool ParseRun(Reader& r, TypedValue* first, uint32_t count, uint32_t span)
{
    r.SkipWs();
    if (IsTerm(r.Peek())) {
        return true;
    }
    if (r.Peek() != L'(') {
        return false;
    }
    ++r.cur.pos;
    for (uint32_t i = 0;; ++i) {
        if (i < count) {
            if (!ParseItem(r, first + i * span)) {
                return false;
            }
        } else {
            SkipValue(r);
        }
        // ParseItem and SkipValue both leave the cursor on a terminator, so c is a comma, a
        // closing parenthesis or the end of the text. The end here means that the group was never
        // closed.
        const wchar_t c = r.Peek();
        if (c == 0) {
            return false;
        }
        ++r.cur.pos;
        r.SkipWs();
        if (c == L')') {
            break;
        }
    }
    r.SkipWs();
    return IsTerm(r.Peek());
}

// The value of the member named by the key [keyStart, keyStart + keyLen) of a record, the cursor
// at the value. An unknown key's value is skipped.
bool ParseMember(Reader& r, TypedValue* firstMember, TypedValue* end, size_t keyStart,
                 size_t keyLen, TypedValue*& lastMatch)
{
    // Search from the member that matched last, wrapping around at the end marker.
    TypedValue* found = nullptr;
    // Keys that arrive in declaration order are found within a step or two, since the search
    // resumes at the last match. lastMatch must be the start of a member that span steps from
    // firstMember reach, or the loop would not come back to it and end. Stepping by spans also
    // keeps the keys inside nested records out of the search.
    if (firstMember < end) {
        TypedValue* m = lastMatch;
        do {
            const wchar_t* k = m->key;
            if (k && std::wcslen(k) == keyLen &&
                std::wmemcmp(k, r.cur.text + keyStart, keyLen) == 0) {
                found = m;
                break;
            }
            m += m->IsRunStart() ? m->RunSpan() : m->Span();
            if (m >= end) {
                m = firstMember;
            }
        } while (m != lastMatch);
    }
    if (!found) {
        SkipValue(r);
        return true;
    }
    lastMatch = found;
    const size_t valueStart = r.cur.pos;
    // Remembered so that names added by members inside this one can be dropped if this member
    // fails as a whole. The list then holds the outer key alone, not the parts that were discarded
    // with it.
    const size_t namedBefore = r.unreadable != nullptr ? r.unreadable->size() : 0;
    const bool run = found->IsRunStart();
    // A key given twice is an error.
    bool ok = !(run ? found->IsRunPresent() : found->IsPresent());
    if (ok) {
        if (!run && found->type == TVT_LIST && IsTerm(r.Peek())) {
            // "Key=" names the list and gives no entry: the form an emptied list takes
            // through an element without content.
            found->Clear();
            found->MarkSet();
        }
        // The path is cut back to this length whether the value was read or not, so that the keys
        // of later members do not inherit this record's name.
        const size_t pathLength = r.path.size();
        if (r.unreadable != nullptr && found->type == TVT_RECORD) {
            r.path.append(found->key).append(L"/");
        }
        ok = run ? ParseRun(r, found, found->RunCount(), found->Span()) : ParseItem(r, found);
        r.path.resize(pathLength);
    }
    if (ok || r.unreadable == nullptr) {
        return ok;
    }
    // Read no part of it: the member takes its default, whatever it held.
    if (run) {
        // A failed read may already have stored something: 12x sets the number 12 before the x is
        // noticed, and a group may have filled its first elements. The reset removes such parts
        // from each element.
        for (uint32_t i = 0; i < found->RunCount(); ++i) {
            found[i * found->Span()].Reset();
        }
    } else {
        found->Reset();
    }
    r.unreadable->resize(namedBefore);
    r.unreadable->push_back(r.path + found->key);
    // Goes back to the start of the value and skips it by parenthesis depth alone, because the
    // failed read may have stopped anywhere inside. If the text ends within the value, SkipValue
    // stops there and ParseRecord then fails on the missing terminator.
    r.cur.pos = valueStart;
    SkipValue(r);
    return true;
}

// Reads key=value pairs in whatever order they come. Each round ends on a terminator, where a
// comma starts the next pair, a closing parenthesis ends the record and the end of the text is an
// error. With unreadable set, a bad key or value costs only that entry.
bool ParseRecord(Reader& r, TypedValue* header)
{
    if (r.Peek() != L'(') {
        return false;
    }
    ++r.cur.pos;
    TypedValue* const firstMember = header + 1;
    TypedValue* const end = header + header->size - 1;
    TypedValue* lastMatch = firstMember;
    for (;;) {
        r.SkipWs();
        const size_t keyStart = r.cur.pos;
        while (IsKeyChar(r.Peek())) {
            ++r.cur.pos;
        }
        const size_t keyLen = r.cur.pos - keyStart;
        r.SkipWs();
        if (keyLen == 0 || r.Peek() != L'=') {
            if (r.unreadable == nullptr) {
                return false;
            }
            // No key of ours (an element name with other characters): skipped as an unknown
            // key is.
            SkipValue(r);
        } else {
            ++r.cur.pos;
            r.SkipWs();
            if (!ParseMember(r, firstMember, end, keyStart, keyLen, lastMatch)) {
                return false;
            }
        }
        const wchar_t c = r.Peek();
        if (c == 0) {
            return false;
        }
        ++r.cur.pos;
        r.SkipWs();
        if (c == L')') {
            return true;
        }
    }
}

// Reads the group twice. The first pass only counts entries by skipping them, so the storage can
// be sized once, and the second returns to the opening parenthesis and fills it through ParseRun.
// For (a,,c) the count is 3, as the empty place counts too. A group that is never closed fails
// before the list is resized.
bool ParseList(Reader& r, TypedValue* list)
{
    const size_t start = r.cur.pos;
    if (r.Peek() != L'(') {
        return false;
    }
    ++r.cur.pos;
    r.SkipWs();
    if (r.Peek() == L')') {
        // "()" is what an emptied list writes: present with no entries.
        ++r.cur.pos;
        list->Clear();
        list->MarkSet();
        return true;
    }
    uint32_t count = 0;
    for (;;) {
        SkipValue(r);
        const wchar_t c = r.Peek();
        if (c == 0) {
            return false;
        }
        ++r.cur.pos;
        r.SkipWs();
        ++count;
        if (c == L')') {
            break;
        }
    }
    r.cur.pos = start;
    list->SetListSize(count);
    return ParseRun(r, list->ListEntry(0), count, list->EntrySpan());
}

// Raw characters of a string value up to its terminator at depth 0; false when the text ends
// inside an open parenthesis.
bool FindValueEnd(Reader& r, size_t& endPos)
{
    int depth = 0;
    size_t p = r.cur.pos;
    for (;;) {
        const wchar_t c = r.At(p);
        if (c == 0) {
            if (depth > 0) {
                return false;
            }
            break;
        }
        if (depth == 0 && (c == L')' || c == L',')) {
            break;
        }
        if (c == L'(') {
            ++depth;
        } else if (c == L')') {
            --depth;
        }
        ++p;
    }
    endPos = p;
    return true;
}

// White space in the raw text is layout and is removed, since a space that belongs to the string
// arrives as \S. With escapes off the rest is stored with its backslash codes intact, so it
// remains the text form of another value.
bool ParseString(Reader& r, TypedValue* item, bool escapes)
{
    size_t endPos = 0;
    if (!FindValueEnd(r, endPos)) {
        return false;
    }
    std::wstring raw;
    for (size_t p = r.cur.pos; p < endPos; ++p) {
        const wchar_t c = r.At(p);
        if (!IsWs(c)) {
            raw += c;
        }
    }
    r.cur.pos = endPos;
    if (!escapes) {
        item->SetStringValue(raw.c_str());
        return true;
    }
    // Only a value that is exactly \Y stands for the empty string. Y is neither a code letter nor
    // a hexadecimal digit below, so within a longer string it is an error.
    if (raw == L"\\Y") {
        item->SetStringValue(L"");
        return true;
    }
    size_t b = 0;
    size_t e = raw.size();
    // One pair of enclosing parentheses is taken as grouping and not as content: (abc) gives abc.
    // Parentheses that belong to the string are written as \L and \R.
    if (e >= 2 && raw[0] == L'(' && raw[e - 1] == L')') {
        ++b;
        --e;
    }
    std::wstring out;
    out.reserve(e - b);
    for (size_t i = b; i < e; ++i) {
        const wchar_t c = raw[i];
        if (c != L'\\') {
            out += c;
            continue;
        }
        if (i + 1 >= e) {
            return false;
        }
        const wchar_t n = raw[++i];
        switch (n) {
        case L'H': out += L'\\'; break;
        case L'L': out += L'('; break;
        case L'M': out += L','; break;
        case L'Q': out += L'='; break;
        case L'R': out += L')'; break;
        case L'S': out += L' '; break;
        // What is no code letter must be two hexadecimal digits: \09 gives 0 * 16 + 9, a tab. A
        // single digit at the end of the string makes lo -1 and fails.
        default: {
            const int hi = HexValue(n);
            const int lo = (i + 1 < e) ? HexValue(raw[i + 1]) : -1;
            if (hi < 0 || lo < 0) {
                return false;
            }
            ++i;
            out += static_cast<wchar_t>(hi * 16 + lo);
        }
        }
    }
    item->SetStringValue(out.c_str());
    return true;
}

bool ParseBinary(Reader& r, TypedValue* item)
{
    std::string bytes;
    // Skips white space, so digits may be spread over several lines, and does not step past a
    // terminator. A code cut short therefore gets -1 from HexValue and fails, with the cursor
    // still inside the text.
    auto next = [&r]() -> wchar_t {
        r.SkipWs();
        const wchar_t c = r.Peek();
        if (!IsTerm(c)) {
            ++r.cur.pos;
        }
        return c;
    };
    bool any = false;
    for (;;) {
        r.SkipWs();
        const wchar_t c = r.Peek();
        if (IsTerm(c)) {
            break;
        }
        ++r.cur.pos;
        any = true;
        if (c == L'R') {
            const int n = HexValue(next());
            const int hi = HexValue(next());
            const int lo = HexValue(next());
            if (n < 3 || hi < 0 || lo < 0) {
                return false;
            }
            bytes.append(size_t(n), static_cast<char>(hi * 16 + lo));
        } else if (c == L'Z') {
            const int n = HexValue(next());
            if (n < 0 || n == 1) {
                return false;
            }
            bytes.append(size_t(n), '\0');
        } else if (c == L'Y') {
            const int a = HexValue(next());
            const int b = HexValue(next());
            const int d = HexValue(next());
            if (a < 0 || b < 0 || d < 0) {
                return false;
            }
            bytes.append(size_t(a * 256 + b * 16 + d), '\0');
        } else {
            const int hi = HexValue(c);
            const int lo = HexValue(next());
            if (hi < 0 || lo < 0) {
                return false;
            }
            bytes += static_cast<char>(hi * 16 + lo);
        }
    }
    if (any) {
        item->SetBinary(static_cast<uint32_t>(bytes.size()), bytes.data());
        item->MarkSet();
    }
    return true;
}

// Returns true only with the cursor on a terminator, which the loops in ParseRun and ParseRecord
// rely on. An empty value succeeds and sets nothing, which is how a skipped position stays absent.
bool ParseItem(Reader& r, TypedValue* item)
{
    r.SkipWs();
    if (IsTerm(r.Peek())) {
        return true;
    }
    bool ok = true;
    switch (item->type) {
    case TVT_RECORD:
        ok = ParseRecord(r, item);
        break;
    case TVT_LIST:
        ok = ParseList(r, item);
        break;
    case TVT_INT32: {
        int32_t v = 0;
        // A scan that finds no number consumes nothing, and one that meets a digit out of range
        // stops before it. Neither case sets ok to false; the terminator test at the end catches
        // both. For 2147483648 the scan takes 214748364 and the remaining 8 makes the item fail.
        const size_t n = ScanInt32(r.cur.text + r.cur.pos, r.cur.Remaining(), &v);
        if (n) {
            r.cur.pos += n;
            item->SetInt(v);
        }
        break;
    }
    case TVT_INT64: {
        int64_t v = 0;
        const size_t n = ScanInt64(r.cur.text + r.cur.pos, r.cur.Remaining(), &v);
        if (n) {
            r.cur.pos += n;
            item->SetInt64(v);
        }
        break;
    }
    case TVT_FLOAT:
    case TVT_DOUBLE: {
        double v = 0;
        const size_t n = ScanReal(r.cur.text + r.cur.pos, r.cur.Remaining(), &v);
        if (n) {
            r.cur.pos += n;
            if (item->type == TVT_FLOAT) {
                item->SetFloat(static_cast<float>(v));
            } else {
                item->SetDouble(v);
            }
        }
        break;
    }
    case TVT_STRING:
        ok = ParseString(r, item, true);
        break;
    case TVT_TEXT:
        ok = ParseString(r, item, false);
        break;
    case TVT_BINARY:
        ok = ParseBinary(r, item);
        break;
    default:
        ok = false;
    }
    if (!ok) {
        return false;
    }
    r.SkipWs();
    return IsTerm(r.Peek());
}

}  // namespace

// ---- public pieces --------------------------------------------------------------------------

std::wstring FormatReal(double value, int precision)
{
    // 1E999 lies beyond the range of a double, so strtod turns it back into infinity when it is
    // read. NaN shares this form and therefore comes back as positive infinity.
    if (std::isnan(value) || value == HUGE_VAL) {
        return L"1E999";
    }
    if (value == -HUGE_VAL) {
        return L"-1E999";
    }
    const int p = precision < 2 ? 2 : (precision > 17 ? 17 : precision);
    char buf[40];
    // Scientific form gives one digit before the point and p - 1 after it, so the digits and the
    // exponent can be taken apart and laid out again below.
    std::snprintf(buf, sizeof buf, "%1.*E", p - 1, value);
    const char* s = buf;
    const bool negative = (*s == '-');
    if (negative) {
        ++s;
    }
    // Mantissa digits (the point, whatever the locale writes, is skipped) and the exponent.
    std::string digits;
    digits += s[0];
    const char* q = s + 2;
    while (*q >= '0' && *q <= '9') {
        digits += *q++;
    }
    int e = (*q == 'E' || *q == 'e') ? std::atoi(q + 1) : 0;
    std::string intPart = digits.substr(0, 1);
    std::string frac = digits.substr(1);
    const int f = static_cast<int>(frac.size());
    // The exponent is absorbed by moving the point right while there are digits to move over.
    // 123.45 at precision 7 arrives as 1.234500E+02; two digits join the 1, and the trailing zeros
    // are dropped afterwards. Larger exponents stay in the text, as in 1E+10.
    if (e >= 1 && e <= f) {
        intPart += frac.substr(0, size_t(e));
        frac.erase(0, size_t(e));
        e = 0;
    }
    while (!frac.empty() && frac.back() == '0') {
        frac.pop_back();
    }
    std::string out = negative ? "-" : "";
    // Small numbers are written out when the zeros in front do not take the text past p digits:
    // 0.05 has e = -2 and becomes 0., one zero and 5. At precision 7, 0.01234568 has six fraction
    // digits, not fewer than 7 - 2, and stays 1.234568E-02.
    if (e >= -3 && e <= -1 && static_cast<int>(frac.size()) < p + e) {
        out += "0.";
        out.append(size_t(-e - 1), '0');
        out += intPart + frac;
        e = 0;
    } else {
        out += intPart;
        if (!frac.empty()) {
            out += '.';
            out += frac;
        }
    }
    if (e != 0) {
        out += 'E';
        out += e < 0 ? '-' : '+';
        out += std::to_string(e < 0 ? -e : e);
    }
    return std::wstring(out.begin(), out.end());
}

size_t ScanInt32(const wchar_t* s, size_t limit, int32_t* out)
{
    int64_t v = 0;
    // Only the length n is used, as an upper limit for the second scan; v is discarded.
    const size_t n = ScanInt64(s, limit, &v);
    // Re-scan with 32-bit bounds: stop before the digit that leaves the range.
    size_t i = 0;
    const bool neg = limit > 0 && s[0] == L'-';
    if (neg) {
        i = 1;
    }
    int64_t acc = 0;
    size_t digits = 0;
    while (i < n && s[i] >= L'0' && s[i] <= L'9') {
        const int64_t next = acc * 10 + (s[i] - L'0');
        // The sign decides the limit: -2147483648 is taken whole, while the same digits without
        // the minus stop after 214748364. The caller learns of this from the returned length.
        if (neg ? -next < INT32_MIN : next > INT32_MAX) {
            break;
        }
        acc = next;
        ++i;
        ++digits;
    }
    if (digits == 0) {
        return 0;
    }
    *out = static_cast<int32_t>(neg ? -acc : acc);
    return i;
}

// Returns the characters consumed, or 0 without touching out when there is no digit, as for a lone
// minus. A leading plus is not accepted here, although ScanReal takes one.
size_t ScanInt64(const wchar_t* s, size_t limit, int64_t* out)
{
    size_t i = 0;
    const bool neg = limit > 0 && s[0] == L'-';
    if (neg) {
        i = 1;
    }
    // Accumulated on the negative side so the lowest value fits.
    int64_t acc = 0;
    size_t digits = 0;
    while (i < limit && s[i] >= L'0' && s[i] <= L'9') {
        const int d = s[i] - L'0';
        // Tests before multiplying, as signed overflow is undefined. The division rounds toward
        // zero, which gives the lowest acc that still has room for d. With acc at
        // -922337203685477580 a digit 8 fits exactly, while for 9 the bound is -922337203685477579
        // and the scan stops.
        if (acc < (INT64_MIN + d) / 10) {
            break;
        }
        const int64_t next = acc * 10 - d;
        // The lowest value has no positive counterpart, so without a minus sign the digit that
        // would reach it is refused and the negation at the end cannot overflow.
        if (!neg && next == INT64_MIN) {
            break;
        }
        acc = next;
        ++i;
        ++digits;
    }
    if (digits == 0) {
        return 0;
    }
    *out = neg ? acc : -acc;
    return i;
}

size_t ScanReal(const wchar_t* s, size_t limit, double* out)
{
    auto at = [s, limit](size_t i) -> wchar_t { return i < limit ? s[i] : 0; };
    size_t i = 0;
    int sign = 1;
    if (at(0) == L'+' || at(0) == L'-') {
        sign = at(0) == L'-' ? -1 : 1;
        i = 1;
    }
    int64_t mant = 0;
    int mantDigits = 0;
    int afterPoint = 0;
    bool point = false;
    for (;;) {
        const wchar_t c = at(i);
        if (c >= L'0' && c <= L'9') {
            // Seventeen digits fit an int64_t with room to spare. Leading zeros count as well, and
            // scanning stops before an eighteenth digit, which ParseItem then reports as a value
            // without a terminator.
            if (mantDigits == 17) {
                break;
            }
            mant = mant * 10 + (c - L'0');
            ++mantDigits;
            if (point) {
                ++afterPoint;
            }
            ++i;
        } else if (c == L'.' && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    if (mantDigits == 0) {
        return 0;
    }
    int exp = 0;
    if (at(i) == L'E' || at(i) == L'e') {
        size_t j = i + 1;
        int expSign = 1;
        if (at(j) == L'+' || at(j) == L'-') {
            expSign = at(j) == L'-' ? -1 : 1;
            ++j;
        }
        int expDigits = 0;
        int ev = 0;
        while (at(j) >= L'0' && at(j) <= L'9' && expDigits < 3) {
            ev = ev * 10 + (at(j) - L'0');
            ++expDigits;
            ++j;
        }
        // The exponent is consumed only if it has digits. For 5E the scan returns 1 and leaves the
        // E to the caller.
        if (expDigits > 0) {
            exp = expSign * ev;
            i = j;
        }
    }
    char text[64];
    // The number is rebuilt without a decimal point, because strtod expects the point of the
    // current locale. -12.5E2 has mantissa 125, one digit after the point and exponent 2, so
    // strtod sees -125E1 and returns -1250.
    std::snprintf(text, sizeof text, "%lldE%d", static_cast<long long>(mant) * sign,
                  exp - afterPoint);
    double v = std::strtod(text, nullptr);
    // An integer zero has no sign, so the minus of -0 was lost in the multiplication above and is
    // put back here.
    if (sign < 0 && mant == 0) {
        v = -0.0;
    }
    *out = v;
    return i;
}

// ---- TypedValue text members ----------------------------------------------------------------

const wchar_t* TypedValue::ToText(unsigned textFlags)
{
    TRACE_FUNCTION();
    // The previous text is released first, so a pointer from an earlier call is dead from here on.
    // Clearing data and the flag at once keeps the header consistent if the allocation below
    // throws.
    if (flags & TV_OWNED) {
        std::free(Ptr());
        data = 0;
        flags &= ~TV_OWNED;
    }
    TextOut measure;
    // An absent record gives an empty string, not a null pointer, and Parse reads that back as a
    // value with nothing set.
    if (IsPresent()) {
        FormatRecord(this, measure, textFlags);
    }
    auto* buf = static_cast<wchar_t*>(AllocOrThrow((measure.n + 1) * sizeof(wchar_t)));
    TextOut write;
    write.buf = buf;
    if (IsPresent()) {
        FormatRecord(this, write, textFlags);
    }
    buf[write.n] = 0;
    SetPtr(buf);
    flags |= TV_OWNED;
    return buf;
}

int TypedValue::Parse(const wchar_t* text)
{
    TRACE_FUNCTION();
    // The reset is needed for correctness too: ParseMember takes a member that is already present
    // for a key given twice, so old values would make a valid text fail.
    Reset();
    Reader r{TextCursor{text ? text : L"", static_cast<size_t>(-1), 0}};
    if (!ParseItem(r, this)) {
        return -1;
    }
    // Success means that a value was read up to a terminator, not that the text is used up. For a
    // record, (A=1),B returns 5, so a caller that expects nothing more must check what follows.
    // After -1, members read before the error keep their values.
    return static_cast<int>(r.cur.pos);
}

int TypedValue::ParseKeepingReadable(const wchar_t* text, std::vector<std::wstring>* unreadable)
{
    TRACE_FUNCTION();
    Reset();
    std::vector<std::wstring> names;
    // A non-null list is what switches the reader to keeping mode, so the local one is passed even
    // if the caller wants no names. It replaces the caller's list after a failure as well.
    Reader r{TextCursor{text ? text : L"", static_cast<size_t>(-1), 0}, &names, {}};
    const bool ok = ParseItem(r, this);
    if (unreadable != nullptr) {
        *unreadable = std::move(names);
    }
    return ok ? static_cast<int>(r.cur.pos) : -1;
}

// Works on an item of whatever type, where ToText needs a record header, and leaves the item
// unchanged because the text belongs to the caller. The string is created at the measured length,
// so the second pass fills it exactly.
std::wstring FormatValueText(const TypedValue& item, unsigned flags)
{
    TextOut measure;
    FormatItem(&item, measure, flags);
    std::wstring s(measure.n, L'\0');
    TextOut write;
    write.buf = s.data();
    FormatItem(&item, write, flags);
    return s;
}
