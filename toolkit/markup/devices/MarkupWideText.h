// The markup core's UTF-16 text as the system's wide strings and back, for the files that
// hand it to the window system or take it from there: both are 16-bit units on Windows.
#pragma once

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's wide text is UTF-16");

inline const wchar_t* MarkupWide(const char16_t* text) noexcept
{
    return reinterpret_cast<const wchar_t*>(text);
}

inline const char16_t* MarkupText(const wchar_t* text) noexcept
{
    return reinterpret_cast<const char16_t*>(text);
}
