// How well text reads on what is behind it, as the accessibility guidelines measure it (the
// ratio of the two colours' relative luminances, each plus 0.05), and a theme's text colour
// moved just far enough to read: the caption painters draw an inactive title in it.
#pragma once

#include <windows.h>

#include <cstddef>

// 1 for one colour against itself, 21 for black against white.
double UTKContrastRatio(COLORREF a, COLORREF b) noexcept;

// The smallest contrast the colour has against any of the backgrounds (21 without any).
double UTKLeastContrast(COLORREF text, const COLORREF* backgrounds, std::size_t count) noexcept;

// The text colour as it is when it reaches the ratio against every background; else mixed with
// `towards` (the theme's own stronger text colour) only as far as the ratio needs; where even
// that colour falls short, mixed with black or white instead, whichever reads better, as far as
// needed or all the way.
COLORREF UTKReadableTextColour(COLORREF text, COLORREF towards, const COLORREF* backgrounds,
                            std::size_t count, double ratio) noexcept;

// The ratio captions and titles are held to.
constexpr double kUTKReadableContrast = 4.5;
