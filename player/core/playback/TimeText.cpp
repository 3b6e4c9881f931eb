// Time texts. Fields are read from the right (seconds, minutes, hours); only the leftmost may
// exceed 59 ("90" is 90 seconds, "75:00" 75 minutes), and it is read with a ceiling so that no
// number of digits can wrap the total.
#include "player/core/playback/TimeText.h"

#include "WinNT_SP/Include_VS2005/ListText.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdint>
#include <cwctype>
#include <utility>

namespace {

// Above any field a valid time can hold (359999 seconds), and small enough that the total
// stays far inside 64 bits.
constexpr int kFieldCeiling = 1000000000;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool AllDigits(const std::wstring& text)
{
    // An empty text passes as well. That lets "5." read as 5 seconds, while the field loop has to
    // test for an empty field itself.
    return std::all_of(text.begin(), text.end(), IsDigit);
}

// The value of a run of digits, held at kFieldCeiling.
int FieldValue(const std::wstring& digits)
{
    int64_t value = 0;
    for (wchar_t c : digits) {
        value = value * 10 + (c - L'0');
        // Checking after each digit keeps the value below 1000000000 before the next
        // multiplication, so the 64-bit intermediate cannot overflow however many digits follow.
        if (value >= kFieldCeiling) {
            return kFieldCeiling;
        }
    }
    return static_cast<int>(value);
}

std::wstring Trimmed(const wchar_t* text)
{
    std::wstring s(text);
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && std::iswspace(s[begin])) {
        ++begin;
    }
    while (end > begin && std::iswspace(s[end - 1])) {
        --end;
    }
    return s.substr(begin, end - begin);
}

std::wstring ComboItemText(HWND combo, int index)
{
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0) {
        return std::wstring();
    }
    // CB_GETLBTEXTLEN does not count the terminating null that CB_GETLBTEXT writes, hence the
    // extra character.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT got = ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(text.data()));
    // Cuts off the terminator and leaves an empty text when the message fails with a negative
    // result.
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

}  // namespace

// Cuts off the fraction first, then peels the fields from the right until nothing is left.
// "1:02:03.5" with one decimal gives 500 ms and the fields 3, 2 and 1, so the total is ((1 * 60 +
// 2) * 60 + 3) * 1000 + 500 = 3723500.
int ParseTimeText(const wchar_t* text, int decimals, TimeParts* parts)
{
    if (text == nullptr) {
        return -1;
    }
    std::wstring s = Trimmed(text);
    if (s.empty()) {
        return -1;
    }
    // A comma counts as the decimal mark only when there is no point. In "1,000.5" the rest
    // "1,000" then fails the digit test and the text is refused.
    size_t mark = s.rfind(L'.');
    if (mark == std::wstring::npos) {
        mark = s.rfind(L',');
    }
    int milliseconds = 0;
    if (mark != std::wstring::npos) {
        const std::wstring fraction = s.substr(mark + 1);
        if (!AllDigits(fraction)) {
            return -1;
        }
        // The digits are cut to the wanted decimals before zeros are added. With one decimal, "25"
        // becomes "2", then "2000", and its first three digits give 200 ms.
        std::wstring digits = fraction.substr(0, static_cast<size_t>(std::max(decimals, 0)));
        digits += L"000";
        milliseconds = FieldValue(digits.substr(0, 3));
        s.erase(mark);
    }
    // fields[0] seconds, [1] minutes, [2] hours.
    int fields[3] = {};
    int count = 0;
    // For a text such as ".5" nothing is left before the mark, so the loop is skipped and all
    // fields stay 0.
    while (!s.empty()) {
        // Refuses a fourth field and a colon at either end. The test on each round also catches
        // doubled colons, since one of them ends up at the end of the rest.
        if (count == 3 || s.front() == L':' || s.back() == L':') {
            return -1;
        }
        const size_t colon = s.rfind(L':');
        const bool afterColon = colon != std::wstring::npos;
        const std::wstring field = afterColon ? s.substr(colon + 1) : s;
        // Without a colon the field was the leftmost one, and erasing from 0 ends the loop.
        s.erase(afterColon ? colon : 0);
        if (field.empty() || !AllDigits(field)) {
            return -1;
        }
        const int value = FieldValue(field);
        // A field after a colon may have one or two digits below 60: "1:5" is 65 seconds, but
        // "1:75" and "1:005" are refused.
        if (afterColon && (field.size() > 2 || value >= 60)) {
            return -1;
        }
        fields[count++] = value;
    }
    // The widening comes before the first multiplication, because hours held at 1000000000 would
    // overflow an int at once.
    const int64_t total =
        ((static_cast<int64_t>(fields[2]) * 60 + fields[1]) * 60 + fields[0]) * 1000 +
        milliseconds;
    if (parts != nullptr) {
        parts->hours = fields[2];
        parts->minutes = fields[1];
        parts->seconds = fields[0];
        parts->milliseconds = milliseconds;
    }
    return total > kMaxTimeMs ? -1 : static_cast<int>(total);
}

std::wstring FormatTimeParts(int hours, int minutes, int seconds, int milliseconds)
{
    std::wstring text;
    // The largest non-zero unit decides the form, and the units below it are padded to two digits,
    // so one hour is "1:00:00".
    if (hours != 0) {
        text = FormatNewString(L"%1i:%02i:%02i", hours, minutes, seconds);
    } else if (minutes != 0) {
        text = FormatNewString(L"%1i:%02i", minutes, seconds);
    } else if (seconds != 0) {
        text = FormatNewString(L"%1i", seconds);
    } else {
        text = L"0";
    }
    // Uses the fewest digits that lose nothing: 5 ms gives ".005", 250 ms gives ".25" and 500 ms
    // gives ".5".
    if (milliseconds % 10 != 0) {
        text += FormatNewString(L".%03i", milliseconds);
    } else if (milliseconds % 100 != 0) {
        text += FormatNewString(L".%02i", milliseconds / 10);
    } else if (milliseconds != 0) {
        text += FormatNewString(L".%1i", milliseconds / 100);
    }
    return text;
}

std::wstring FormatTimeText(int ms)
{
    // A negative count is no time; it reads as the start rather than as "-0:-01".
    if (ms < 0) {
        ms = 0;
    }
    // For 3723500 ms the arguments are 1, 62 % 60 = 2, 3723 % 60 = 3 and 500, which reads
    // "1:02:03.5". The hours are not reduced, so they may pass 24.
    return FormatTimeParts(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}

std::wstring FormatShortTimeText(const wchar_t* text)
{
    TimeParts p;
    if (ParseTimeText(text, 1, &p) < 0) {
        return std::wstring();
    }
    const bool secondsOrFraction = p.seconds != 0 || p.milliseconds != 0;
    // Seconds and fraction count as one unit. "90" has only seconds and becomes "90s", "1:30" has
    // two units and stays as typed, and "0" has none and stays "0".
    const int nonZero = (p.hours != 0) + (p.minutes != 0) + (secondsOrFraction ? 1 : 0);
    if (nonZero != 1) {
        return text;
    }
    if (p.hours != 0) {
        return FormatNewString(L"%ih", p.hours);
    }
    if (p.minutes != 0) {
        return FormatNewString(L"%im", p.minutes);
    }
    // The text was read with one decimal, so the milliseconds are a multiple of 100 and tenths
    // show them in full: ".5" becomes "0.5s".
    const int tenths = p.milliseconds / 100;
    return tenths == 0 ? FormatNewString(L"%is", p.seconds)
                       : FormatNewString(L"%i.%1is", p.seconds, tenths);
}

void ParseTimeList(const wchar_t* text, std::vector<std::wstring>* items, int decimals)
{
    items->clear();
    // One more than the limit, which SplitListText fills when the text has more items.
    ListTextItem parts[kMaxTimeListItems + 1] = {};
    const int found = SplitListText(text ? text : L"", L',', L'"', kMaxTimeListItems, parts);
    const int n = std::min(found, kMaxTimeListItems);
    for (int i = 0; i < n; ++i) {
        const std::wstring item(parts[i].start, parts[i].length);
        if (ParseTimeText(item.c_str(), decimals) >= 0) {
            items->push_back(item);
        }
    }
}

void SortTimeList(std::vector<std::wstring>* items, int decimals)
{
    std::vector<std::wstring>& list = *items;
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            // An exchange can carry an item past its equals, so their typed order is not kept:
            // "60", "1:00", "30" becomes "30", "1:00", "60".
            if (ParseTimeText(list[j].c_str(), decimals) <
                ParseTimeText(list[i].c_str(), decimals)) {
                std::swap(list[i], list[j]);
            }
        }
    }
}

void FillTimeCombo(HWND combo, const wchar_t* listText)
{
    std::vector<std::wstring> items;
    ParseTimeList(listText, &items, 1);
    FillTimeCombo(combo, items);
}

void FillTimeCombo(HWND combo, const std::vector<std::wstring>& items)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& item : items) {
        const std::wstring shortText = FormatShortTimeText(item.c_str());
        const LRESULT index =
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shortText.c_str()));
        // The returned index is used instead of a counter because a sorted combo may place the
        // item elsewhere. A negative index means the item was not added.
        if (index >= 0) {
            ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                           ParseTimeText(item.c_str(), 1));
        }
    }
}

void FillJumpTimesCombo(HWND combo, const wchar_t* listText)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> items;
    // Three decimals keep the full milliseconds in the item data, where the step combo keeps only
    // tenths.
    ParseTimeList(listText, &items, 3);
    for (const std::wstring& item : items) {
        const LRESULT index =
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        if (index >= 0) {
            ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                           ParseTimeText(item.c_str(), 3));
        }
    }
}

std::wstring JoinComboTimes(HWND combo)
{
    std::wstring joined;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring item = ComboItemText(combo, i);
        // The comma separates the items of the joined list, so a decimal comma left in "1,5" would
        // later be read as the two times 1 and 5.
        std::replace(item.begin(), item.end(), L',', L'.');
        if (i > 0) {
            joined += L',';
        }
        joined += item;
    }
    return joined;
}

std::wstring RememberJumpTime(HWND combo, const wchar_t* text)
{
    std::wstring time = text ? text : L"";
    std::replace(time.begin(), time.end(), L',', L'.');
    const int ms = ParseTimeText(time.c_str(), 3);
    // Going backwards keeps the indexes still to be visited valid when an item is deleted.
    for (int i = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0)) - 1; i >= 0; --i) {
        // Compared by value, so remembering "1:00" also removes an older "60".
        if (ParseTimeText(ComboItemText(combo, i).c_str(), 3) == ms) {
            ::SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
        }
    }
    ::SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(time.c_str()));
    return JoinComboTimes(combo);
}
