// A path or address shortened to fit a field, window-free: its name stays whole, with its root
// ("C:\", "\\server\", "https://host/") and as many of the folders nearest the name as fit, and
// an ellipsis stands where folders were left out, as in "C:\…\Talks 2026\lecture.wmv". The
// widths come from the caller's measure of a text in the field's font.
#pragma once

#include <functional>
#include <string>

// The text's width in the field's font.
using TextMeasure = std::function<int(const std::wstring&)>;

// The ellipsis put where a path is cut.
constexpr wchar_t kPathEllipsis[] = L"\u2026";

// The path as it is when it fits into width. Otherwise its root, the ellipsis and the part from
// the separator before the name, with the folders before the name added as they fit, then the
// folders after the root. Without room for the root, the ellipsis and that part alone; a name
// too long even so keeps its end after the ellipsis. Backslashes and slashes both separate.
std::wstring ShortenPath(const std::wstring& path, int width, const TextMeasure& measure);
