// Paths shortened in the middle to fit a field.
#include "player/shell/dialogs/PathEllipsis.h"

#include <vector>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The ellipsis and as much of the name's end as fits.
std::wstring NameEnd(const std::wstring& name, int width, const TextMeasure& measure)
{
    size_t keep = name.size();
    while (keep > 0 && measure(kPathEllipsis + name.substr(name.size() - keep)) > width) {
        --keep;
    }
    return kPathEllipsis + name.substr(name.size() - keep);
}

// The length of the path's root: through the first separator after the first name ("C:\",
// "\\server\"), or after the host of an address ("https://host/"); 0 when there is none.
size_t RootLength(const std::wstring& path)
{
    const size_t n = path.size();
    size_t i = 0;
    while (i < n && IsSeparator(path[i])) {
        ++i;
    }
    size_t j = i;
    while (j < n && !IsSeparator(path[j])) {
        ++j;
    }
    if (j >= n) {
        return 0;
    }
    // A scheme (longer than a drive's letter and colon) followed by "//": the host too.
    if (j - i > 2 && path[j - 1] == L':' && j + 1 < n && IsSeparator(path[j + 1])) {
        while (j < n && IsSeparator(path[j])) {
            ++j;
        }
        while (j < n && !IsSeparator(path[j])) {
            ++j;
        }
        if (j >= n) {
            return 0;
        }
    }
    return j + 1;
}

}  // namespace

std::wstring ShortenPath(const std::wstring& path, int width, const TextMeasure& measure)
{
    if (measure(path) <= width) {
        return path;
    }
    std::vector<size_t> separators;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsSeparator(path[i])) {
            separators.push_back(i);
        }
    }
    const std::wstring ellipsis = kPathEllipsis;
    if (separators.empty()) {
        return NameEnd(path, width, measure);
    }
    // The tail runs from a separator to the end, the head from the start through one; what
    // lies between them is left out.
    std::wstring tail = path.substr(separators.back());
    std::wstring head = path.substr(0, RootLength(path));
    if (head.size() > separators.back() || measure(head + ellipsis + tail) > width) {
        return measure(ellipsis + tail) <= width
                   ? ellipsis + tail
                   : NameEnd(path.substr(separators.back() + 1), width, measure);
    }
    // The folders nearest the name first: they say most about the file.
    size_t tailAt = separators.back();
    for (size_t i = separators.size() - 1; i-- > 0;) {
        const size_t at = separators[i];
        if (at < head.size()) {
            break;
        }
        const std::wstring longer = path.substr(at);
        if (measure(head + ellipsis + longer) > width) {
            break;
        }
        tail = longer;
        tailAt = at;
    }
    // Then the folders after the root, as far as room is left.
    for (size_t at : separators) {
        if (at < head.size()) {
            continue;
        }
        if (at >= tailAt) {
            break;
        }
        const std::wstring longer = path.substr(0, at + 1);
        if (measure(longer + ellipsis + tail) > width) {
            break;
        }
        head = longer;
    }
    return head + ellipsis + tail;
}
