// The words and the codes of an error text (see ErrorTextParts.h).
#include "WinNT_SP/Include_VS2005/ErrorTextParts.h"

#include <cwctype>
#include <vector>

namespace {

bool StartsWith(const std::wstring& line, const wchar_t* prefix)
{
    return line.compare(0, std::char_traits<wchar_t>::length(prefix), prefix) == 0;
}

bool IsBlank(const std::wstring& line)
{
    for (wchar_t c : line) {
        if (!std::iswspace(c)) {
            return false;
        }
    }
    return true;
}

// "Line 603 in CWMFSplitterFlt.cpp": the engine's source line.
bool IsSourceLine(const std::wstring& line)
{
    if (!StartsWith(line, L"Line ")) {
        return false;
    }
    size_t at = 5;
    const size_t digits = at;
    while (at < line.size() && std::iswdigit(line[at])) {
        ++at;
    }
    return at > digits && line.compare(at, 4, L" in ") == 0;
}

bool StartsCodes(const std::wstring& line) { return StartsWith(line, L"System error code: "); }

bool ContinuesCodes(const std::wstring& line)
{
    return StartsWith(line, L"Function: ") || IsSourceLine(line);
}

// The lines of the text without their ends (CR LF or a bare LF).
std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L'\n', start);
        std::wstring line = text.substr(start, end == std::wstring::npos ? end : end - start);
        if (!line.empty() && line.back() == L'\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        if (end == std::wstring::npos) {
            return lines;
        }
        start = end + 1;
    }
}

void Append(std::wstring* text, const std::wstring& line, const wchar_t* separator)
{
    if (!text->empty()) {
        *text += separator;
    }
    *text += line;
}

}  // namespace

ErrorTextParts SplitErrorText(const std::wstring& text)
{
    const std::vector<std::wstring> lines = Lines(text);
    std::vector<std::wstring> words;
    std::wstring codes;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!StartsCodes(lines[i])) {
            words.push_back(lines[i]);
            continue;
        }
        const size_t first = i;
        bool sourceLine = false;
        while (i + 1 < lines.size() && ContinuesCodes(lines[i + 1])) {
            sourceLine = sourceLine || IsSourceLine(lines[++i]);
        }
        if (!sourceLine) {
            // A system call's failure names what it worked on (a file, a device): the user
            // reads that too.
            words.insert(words.end(), lines.begin() + first, lines.begin() + i + 1);
            continue;
        }
        // The blank line that stands between the sentence and its codes goes with them.
        while (!words.empty() && IsBlank(words.back())) {
            words.pop_back();
        }
        std::wstring block = lines[first];
        for (size_t j = first + 1; j <= i; ++j) {
            block += L"\r\n" + lines[j];
        }
        Append(&codes, block, L"\r\n\r\n");
    }
    while (!words.empty() && IsBlank(words.back())) {
        words.pop_back();
    }
    std::wstring shown;
    for (const std::wstring& line : words) {
        Append(&shown, line, L"\r\n");
    }
    if (codes.empty() || IsBlank(shown) || StartsWith(shown, L"SysErr.")) {
        return {text, std::wstring()};
    }
    return {shown, codes};
}
