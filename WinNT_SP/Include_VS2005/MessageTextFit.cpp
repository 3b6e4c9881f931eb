// Cutting of words too wide for the system's message box (see MessageTextFit.h).
#include "WinNT_SP/Include_VS2005/MessageTextFit.h"

namespace {

constexpr wchar_t kEllipsis = L'\x2026';

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The word with `kept` of its characters kept, the first half before the ellipsis and the
// rest after it; a surrogate pair is never split.
std::wstring Shortened(const std::wstring& word, size_t kept)
{
    size_t head = (kept + 1) / 2;
    size_t tail = kept - head;
    if (head < word.size() && IsLowSurrogate(word[head])) {
        --head;
    }
    size_t tailStart = word.size() - tail;
    if (tail > 0 && IsLowSurrogate(word[tailStart])) {
        ++tailStart;
    }
    return word.substr(0, head) + kEllipsis + word.substr(tailStart);
}

std::wstring FitWord(const std::wstring& word, int maxWidth, const TextWidthFn& widthOf)
{
    if (widthOf(word) <= maxWidth) {
        return word;
    }
    // The widest shortening that fits: the width grows with the characters kept.
    size_t low = 2;
    size_t high = word.size() - 1;
    if (widthOf(Shortened(word, low)) > maxWidth) {
        return Shortened(word, low);
    }
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (widthOf(Shortened(word, middle)) <= maxWidth) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return Shortened(word, low);
}

}  // namespace

std::wstring CutWideWords(const std::wstring& text, int maxWidth, const TextWidthFn& widthOf)
{
    std::wstring result;
    result.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        if (IsBlank(text[at])) {
            result += text[at++];
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) {
            ++end;
        }
        const std::wstring word = text.substr(at, end - at);
        result += word.size() < 4 ? word : FitWord(word, maxWidth, widthOf);
        at = end;
    }
    return result;
}
