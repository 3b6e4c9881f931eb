// Text formatting helpers: grouped numbers, tick and seconds texts, stepped numbers, integer
// lists, the settings version and local date texts, and URLs with their password masked.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

std::wstring FormatInt64Grouped(uint64_t value);
// Writes value into "0000:60:60.000" (15 characters incl. NUL) from the right; returns the
// text from its first significant digit, never past the seconds' units digit.
const wchar_t* FormatTickTemplate(uint64_t value, wchar_t* buffer);
std::wstring FormatSecondsText(double seconds, int decimals, int minWidth);
bool ParseNumberToStep(const wchar_t* text, double step, double* out);
void ParseIntList(std::vector<int>& values, const wchar_t* text);
std::wstring FormatIntList(const std::vector<int>& values);
std::wstring FormatSettingsVersion();
std::wstring MakeAllFilesFilter(const wchar_t* filterText);
std::wstring FormatLocalDateTime(const SYSTEMTIME& time);
bool GetFileSizeAndDateText(uint64_t* size, std::wstring* dateText, std::wstring* sizeText,
                            const wchar_t* path);
// Where the first user info (user name and password) at or after from lies in a text that holds
// something shaped like "scheme:" + slashes + "user:password@host", alone or within a longer
// text (a path the system made of a mistyped URL, a line of the settings file): [*begin, *end),
// *end the "@" that ends it, as the address reading of platform/base/UrlAuthority.h has it;
// where another "@" follows a "host:port" without user info, only what could be a password
// typed raw, from after the colon (*wholeUserInfo false). The
// scheme has two characters at least (a drive letter is none), the slashes may be forward or
// backward ones in any mix, or none after a scheme of the addresses the programs here open
// ("http:ann:pw@host"), and the address runs to the line's end (a blank may be a password's),
// or, where its authority runs into a tab or a line end typed into a user info (an "@" stands
// before the authority's own end), past it; for a text that is one address (oneAddress), to
// its end.
bool FindURLUserInfo(const std::wstring& text, size_t from, size_t* begin, size_t* end,
                     bool oneAddress = false, bool* wholeUserInfo = nullptr);
// The text with every such user info replaced by "****", for every text a person or a log sees;
// the text itself when it has none.
std::wstring MaskURLPassword(const std::wstring& text, bool oneAddress = false);
// The text with every such user info and its "@" left out (what may be a password after
// "host:" masked instead), for what is kept on disk; the text itself when it has none.
std::wstring WithoutURLUserInfo(const std::wstring& text, bool oneAddress = false);
