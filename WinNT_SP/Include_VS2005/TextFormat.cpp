// Text formatting helpers (see TextFormat.h).
#include "WinNT_SP/Include_VS2005/TextFormat.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "platform/base/UrlAuthority.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

// Turns numbers, times, lists and file data into display text, reads some of them back, and hides
// user info in URLs. The time texts share one fixed template whose character positions
// FormatSecondsText relies on. For URLs, FindURLUserInfo locates one range at a time, and
// MaskURLPassword and WithoutURLUserInfo call it repeatedly on their own changed copy, moving the
// start position on after each hit.
std::wstring FormatInt64Grouped(uint64_t value)
{
    std::wstring digits = std::to_wstring(value);
    std::wstring out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A space goes in wherever the digits left are a multiple of three: 1234567 has breaks at
        // i = 1 and i = 4 and gives "1 234 567".
        if (i > 0 && (n - i) % 3 == 0) {
            out += L' ';
        }
        out += digits[i];
    }
    return out;
}

const wchar_t* FormatTickTemplate(uint64_t value, wchar_t* buffer)
{
    static const wchar_t kTemplate[] = L"0000:60:60.000";
    constexpr int kLen = 14;
    // Each template digit names its base, so one pass from the right splits milliseconds into a
    // clock time: 3661001 fills "0001:01:01.001", returned from "1:01:01.001" on. Hours keep only
    // their last four digits.
    for (int i = kLen - 1; i >= 0; --i) {
        const wchar_t t = kTemplate[i];
        if (t == L'0') {
            buffer[i] = static_cast<wchar_t>(L'0' + value % 10);
            value /= 10;
        } else if (t == L'6') {
            buffer[i] = static_cast<wchar_t>(L'0' + value % 6);
            value /= 6;
        } else {
            buffer[i] = t;
        }
    }
    buffer[kLen] = 0;
    int start = 0;
    // Index 9 is the seconds' units digit; stopping there makes 500 read "0.500".
    while (start < 9 && (buffer[start] == L'0' || buffer[start] == L':')) {
        ++start;
    }
    return buffer + start;
}

std::wstring FormatSecondsText(double seconds, int decimals, int minWidth)
{
    // Just under half of the last shown unit, in milliseconds, so an exact half rounds down: 1.25
    // with one decimal becomes 1299 and shows "1.2", while 1.251 shows "1.3".
    static const double kRound[] = {499.999, 49.9999, 4.99999, 0.499999};
    if (decimals < 0) {
        decimals = 0;
    }
    if (decimals > 3) {
        decimals = 3;
    }
    // Negative times have no text of their own: they read as zero.
    const double ms = seconds > 0 ? std::trunc(seconds * 1000 + kRound[decimals]) : 0;
    wchar_t buf[16];
    const wchar_t* sig = FormatTickTemplate(static_cast<uint64_t>(ms), buf);
    int start = static_cast<int>(sig - buf);
    const int pointPos = 10;
    // minWidth counts the characters before the point, colons included, and brings back leading
    // zeros: 7 seconds with width 5 gives "00:07".
    if (minWidth > 0 && pointPos - minWidth < start) {
        start = pointPos - minWidth < 0 ? 0 : pointPos - minWidth;
    }
    const int end = decimals == 0 ? pointPos : pointPos + 1 + decimals;
    return std::wstring(buf + start, buf + end);
}

bool ParseNumberToStep(const wchar_t* text, double step, double* out)
{
    if (!text || step == 0) {
        return false;
    }
    while (*text == L' ' || *text == L'\t') {
        ++text;
    }
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    // A zero counts only when the text starts with the digit 0, so "-0" and ".0" are refused.
    if (end == text || (value == 0 && *text != L'0')) {
        return false;
    }
    while (*end == L' ' || *end == L'\t') {
        ++end;
    }
    if (*end) {
        return false;
    }
    // Rounds to the nearest multiple: 7.3 with step 0.5 gives 15.099999, cut to 15, so 7.5. For a
    // positive step, exact halves go towards zero.
    const double q = value / step + (value < 0 ? -0.499999 : 0.499999);
    *out = std::trunc(q) * step;
    return true;
}

void ParseIntList(std::vector<int>& values, const wchar_t* text)
{
    values.clear();
    if (!text || !*text) {
        return;
    }
    const wchar_t* p = text;
    for (;;) {
        // Conversion stops at the comma, and an empty or non-numeric item counts as 0, so later
        // values keep their positions: "1,,x" gives 1, 0, 0.
        values.push_back(_wtoi(p));
        p = std::wcschr(p, L',');
        if (!p) {
            break;
        }
        ++p;
    }
}

std::wstring FormatIntList(const std::vector<int>& values)
{
    std::wstring s;
    for (size_t i = 0; i < values.size(); ++i) {
        // No comma follows the last value, because ParseIntList would read one more 0 after it.
        s += FormatNewString(i ? L",%i" : L"%i", values[i]);
    }
    return s;
}

std::wstring FormatSettingsVersion()
{
    return FormatNewString(L"%i.%i", 1, 0);
}

std::wstring MakeAllFilesFilter(const wchar_t* filterText)
{
    // Bars separate each name from its pattern, and the double bar ends the list, as MFC file
    // dialogs expect.
    return FormatNewString(L"%s|%s|*.*||", filterText, LoadResText(IDS_ALL_FILES).c_str());
}

std::wstring FormatLocalDateTime(const SYSTEMTIME& time)
{
    wchar_t date[128];
    wchar_t clock[64];
    // Each half fails on its own, so a bad date still leaves the time readable.
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, date, 128)) {
        wcscpy(date, L"?");
    }
    if (!GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 64)) {
        wcscpy(clock, L"?");
    }
    return FormatNewString(L"%s, %s", date, clock);
}

bool GetFileSizeAndDateText(uint64_t* size, std::wstring* dateText, std::wstring* sizeText,
                            const wchar_t* path)
{
    // Outputs are optional and cleared first, so a failed lookup leaves no old values behind.
    if (size) {
        *size = 0;
    }
    if (dateText) {
        dateText->clear();
    }
    if (sizeText) {
        sizeText->clear();
    }
    WIN32_FIND_DATAW fd;
    // Reads the directory entry without opening the file, so a file locked by another program can
    // still be described.
    HANDLE h = FindFirstFileW(path, &fd);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(h);
    const uint64_t bytes = (uint64_t(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
    if (size) {
        *size = bytes;
    }
    if (dateText) {
        FILETIME local;
        SYSTEMTIME st;
        // If the conversion fails, the date stays empty and the function still returns true.
        if (FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local) &&
            FileTimeToSystemTime(&local, &st)) {
            *dateText = FormatLocalDateTime(st);
        }
    }
    if (sizeText) {
        *sizeText = FormatInt64Grouped(bytes);
    }
    return true;
}

namespace {

bool IsSchemeChar(wchar_t c) { return iswalnum(c) || c == L'+' || c == L'-' || c == L'.'; }

// The schemes whose addresses always name a host: one written without slashes ("vexohttp:" and
// at once "user:password@host") still holds its user info there. Others may hold an "@" that is
// no user info's ("mailto:ann:x@host").
bool NamesAHost(const std::wstring& text, size_t begin, size_t end)
{
    static const wchar_t* const kSchemes[] = {L"http", L"https",    L"mms",
                                              L"rtsp", L"vexohttp", L"vexomms"};
    for (const wchar_t* scheme : kSchemes) {
        // Comparing lengths first keeps "http" from matching the start of "https"; letter case is
        // ignored.
        if (wcslen(scheme) == end - begin &&
            _wcsnicmp(text.c_str() + begin, scheme, end - begin) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FindURLUserInfo(const std::wstring& text, size_t from, size_t* begin, size_t* end,
                     bool oneAddress, bool* wholeUserInfo)
{
    for (size_t p = text.find(L':', from); p != std::wstring::npos; p = text.find(L':', p + 1)) {
        size_t schemeStart = p;
        // The scheme is found by walking back from its colon, and may begin before from.
        while (schemeStart > 0 && IsSchemeChar(text[schemeStart - 1])) {
            --schemeStart;
        }
        const size_t start = text.find_first_not_of(L"/\\", p + 1);
        if (p - schemeStart < 2 || (start == p + 1 && !NamesAHost(text, schemeStart, p))) {
            continue;  // a drive letter, no scheme, or no slash where one must be
        }
        // Only slashes follow this colon, so no later one can exist.
        if (start == std::wstring::npos) {
            return false;
        }
        const size_t lineEnd =
            oneAddress ? text.size() : std::min(text.find_first_of(L"\t\r\n", start), text.size());
        UrlAuthority authority = ReadUrlAuthority(text, start, lineEnd);
        if (authority.MaskEnd() == UrlAuthority::npos && authority.end == lineEnd &&
            lineEnd < text.size()) {
            // The authority runs into a tab or a line end: one typed into a user info does not
            // end it, which the "@" before the authority's own end shows.
            const size_t authorityEnd = std::min(text.find_first_of(L"/?#", start), text.size());
            const UrlAuthority through = ReadUrlAuthority(text, start, authorityEnd);
            if (through.at != UrlAuthority::npos) {
                authority = through;
            }
        }
        const size_t maskEnd = authority.MaskEnd();
        if (maskEnd != UrlAuthority::npos) {
            *begin = authority.MaskBegin();
            *end = maskEnd;
            if (wholeUserInfo != nullptr) {
                *wholeUserInfo = authority.MasksUserInfo();
            }
            return true;
        }
    }
    return false;
}

std::wstring MaskURLPassword(const std::wstring& text, bool oneAddress)
{
    std::wstring masked = text;
    size_t begin = 0;
    size_t end = 0;
    for (size_t from = 0; FindURLUserInfo(masked, from, &begin, &end, oneAddress);) {
        // An empty range has nothing to hide, but the search must still move past its "@" to make
        // progress.
        if (end > begin) {
            masked.replace(begin, end - begin, L"****");
            end = begin + 4;
        }
        from = end + 1;  // past the "@"
    }
    return masked;
}

std::wstring WithoutURLUserInfo(const std::wstring& text, bool oneAddress)
{
    std::wstring kept = text;
    size_t begin = 0;
    size_t end = 0;
    bool whole = true;
    for (size_t from = 0; FindURLUserInfo(kept, from, &begin, &end, oneAddress, &whole);) {
        if (whole) {
            // The extra character is the "@"; the host now stands at begin, where the search
            // resumes.
            kept.erase(begin, end - begin + 1);
            from = begin;
        } else {
            // What may be a password after "host:": left out, the rest would name another
            // address, so it is kept masked.
            kept.replace(begin, end - begin, L"****");
            // Skips the four stars and the "@", so the masked part is not found again.
            from = begin + 5;
        }
    }
    return kept;
}
