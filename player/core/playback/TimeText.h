// Typed times ("1:02:03.5", "2:30", "90", ".5") read as milliseconds and written back in their
// shortest form, their short labels ("15s", "2m"), and comma-separated lists of them as the
// step list, the jump list and their combo boxes keep them. Every place that shows or reads a
// typed time goes through these functions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// 99:59:59.9, the longest time a text may give.
constexpr int kMaxTimeMs = 359999900;
constexpr int kMaxTimeListItems = 50;

// The fields of a time text as the parser read them, the fraction already in milliseconds.
struct TimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};

// Milliseconds, or -1 when the text is no time or lies beyond kMaxTimeMs. The decimal mark is
// the last '.', else the last ','; fraction digits beyond `decimals` are dropped, not rounded.
// parts (may be null) is written once the fields have been read, even when the total is then
// refused for its range; a field too long for an int is held at 1000000000 there.
int ParseTimeText(const wchar_t* text, int decimals, TimeParts* parts = nullptr);
// "H:MM:SS", "M:SS" or "S" (at least "0"), with ".d", ".dd" or ".ddd" as the fraction needs.
std::wstring FormatTimeText(int ms);
std::wstring FormatTimeParts(int hours, int minutes, int seconds, int milliseconds);
// "%ih", "%im", "%is" or "%i.%1is" when one unit alone is non-zero; the text itself otherwise;
// empty for a text that is no time (read with one decimal).
std::wstring FormatShortTimeText(const wchar_t* text);
// The first 50 items of a ',' separated list ('"' quotes), each valid one kept as it was typed.
void ParseTimeList(const wchar_t* text, std::vector<std::wstring>* items, int decimals);
// Ascending by value, in place: each item is exchanged with every later one of a smaller value
// (equal values are never exchanged).
void SortTimeList(std::vector<std::wstring>* items, int decimals);

// Combo boxes of times (the step sizes and the jump list).
// Empties the combo and adds each valid item (1 decimal) in short form with its milliseconds
// as item data.
void FillTimeCombo(HWND combo, const wchar_t* listText);
// The same for items already read (the step list keeps its own).
void FillTimeCombo(HWND combo, const std::vector<std::wstring>& items);
// Empties the combo and adds each valid item (3 decimals) as typed with its milliseconds as
// item data.
void FillJumpTimesCombo(HWND combo, const wchar_t* listText);
// The texts of all items in order, each ',' made '.', joined with ','.
std::wstring JoinComboTimes(HWND combo);
// Puts the text (',' made '.') first in the combo, after deleting every item of the same time,
// and returns the combo's list text.
std::wstring RememberJumpTime(HWND combo, const wchar_t* text);
