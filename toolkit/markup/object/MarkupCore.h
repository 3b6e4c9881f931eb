// The markup engine's own small types and text helpers. The engine's window-free core (object
// model, tokenizer, builder, converters, styles, layout) uses only these, so that it also
// builds natively for fuzzing; text is UTF-16 in char16_t on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// A rectangle in device pixels: left and top inside, right and bottom outside.
struct MarkupRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct MarkupSize {
    int cx = 0;
    int cy = 0;
};

// The unbounded length of the layout protocol.
constexpr int kMarkupUnbounded = 2147483647;

// Limits on untrusted markup text: deeper nesting and longer values end the build with an
// error, so no recursive walk over a tree can exhaust the stack.
constexpr int kMarkupMaxOpenElements = 256;
constexpr std::size_t kMarkupMaxValueLength = 65536;

// A 32-bit colour 0xAABBGGRR.
using MarkupColor = std::uint32_t;

std::size_t MarkupStrLen(const char16_t* text) noexcept;
// Case-sensitive comparisons; a null text equals only another null text.
bool MarkupStrEqual(const char16_t* a, const char16_t* b) noexcept;
// The whole text against an ASCII name, ignoring the case of Latin letters.
bool MarkupStrEqualNoCase(const char16_t* text, std::size_t length, const char* name) noexcept;
bool MarkupIsBlank(char16_t c) noexcept;

// Reads an integer the way the C library's _wtoi does: leading white space, an optional sign,
// decimal digits up to the first other character; no digits give 0, and values beyond the
// 32-bit range saturate at INT_MIN or INT_MAX. *end, when given, receives the first unread
// character.
int MarkupReadInt(const char16_t* text, const char16_t** end = nullptr) noexcept;

// One argument of MarkupFormat: a text for "%ls" and "%s", a number for "%i".
struct MarkupFormatArg {
    MarkupFormatArg(const char16_t* text) noexcept : m_text(text ? text : u"(null)") {}
    MarkupFormatArg(const std::u16string& text) noexcept : m_text(text.c_str()) {}
    MarkupFormatArg(int number) noexcept : m_number(number), m_isNumber(true) {}
    const char16_t* m_text = nullptr;
    int m_number = 0;
    bool m_isNumber = false;
};

// Formats "%ls", "%s" (both UTF-16 texts here), "%i" and "%%" with the given arguments.
std::u16string MarkupFormat(const char16_t* format, std::initializer_list<MarkupFormatArg> args);
