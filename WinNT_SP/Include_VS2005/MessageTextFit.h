// Message texts for the system's message box, which breaks lines only between words: a word
// wider than the screen (a long URL, a path without blanks) would make the box wider than the
// screen. Such a word is cut in its middle with an ellipsis so that it fits a given width.
#pragma once

#include <functional>
#include <string>

// Pixel width of a piece of text in the font the box shows it in.
using TextWidthFn = std::function<int(const std::wstring&)>;

// The text with every run of non-blank characters wider than maxWidth replaced by its start,
// an ellipsis (U+2026) and its end, as many characters kept as fit; blanks and line breaks
// stay as they are. A run that cannot fit even so keeps one character on each side.
std::wstring CutWideWords(const std::wstring& text, int maxWidth, const TextWidthFn& widthOf);
