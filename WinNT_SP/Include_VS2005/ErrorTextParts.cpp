// The words and the codes of an error text (see ErrorTextParts.h).
#include "WinNT_SP/Include_VS2005/ErrorTextParts.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"

#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

constexpr wchar_t kCodeLine[] = L"System error code: ";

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

bool StartsCodes(const std::wstring& line) { return StartsWith(line, kCodeLine); }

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

std::wstring Joined(const std::vector<std::wstring>& lines, size_t from, size_t to)
{
    std::wstring text;
    for (size_t i = from; i < to; ++i) {
        text += (i == from ? L"" : L"\r\n") + lines[i];
    }
    return text;
}

void Append(std::wstring* text, const std::wstring& part, const wchar_t* separator)
{
    if (!text->empty()) {
        *text += separator;
    }
    *text += part;
}

// The system's text as the error texts carry it: its lines joined by CR LF, without the line
// end and blanks the system puts after it.
std::wstring Trimmed(const std::wstring& text)
{
    const std::vector<std::wstring> lines = Lines(text);
    std::wstring joined = Joined(lines, 0, lines.size());
    while (!joined.empty() && std::iswspace(joined.back())) {
        joined.pop_back();
    }
    return joined;
}

// Whether the paragraph is only the system's words for the block's code.
bool IsSystemText(const std::wstring& paragraph, const std::wstring& codeLine,
                  const SystemTextLookup& lookup)
{
    if (StartsWith(paragraph, L"SysErr.")) {
        return true;  // the lookup's stand-in for a code it has no words for
    }
    wchar_t* end = nullptr;
    const wchar_t* number = codeLine.c_str() + std::char_traits<wchar_t>::length(kCodeLine);
    const unsigned long code = std::wcstoul(number, &end, 16);
    if (end == number || !lookup) {
        return false;
    }
    const std::wstring system = Trimmed(lookup(static_cast<DWORD>(code)));
    return !system.empty() && paragraph == system;
}

}  // namespace

ErrorTextParts SplitErrorText(const std::wstring& text)
{
    return SplitErrorText(text, GetGenericSystemErrorText);
}

ErrorTextParts SplitErrorText(const std::wstring& text, const SystemTextLookup& lookup)
{
    const std::vector<std::wstring> lines = Lines(text);
    std::vector<std::wstring> words;
    std::vector<bool> own;  // per line of words: the program's own, not the system's or a code
    size_t floor = 0;       // where the words after the last code block begin
    std::wstring codes;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!StartsCodes(lines[i])) {
            words.push_back(lines[i]);
            own.push_back(!IsBlank(lines[i]));
            continue;
        }
        const size_t first = i;
        bool sourceLine = false;
        while (i + 1 < lines.size() && ContinuesCodes(lines[i + 1])) {
            sourceLine = sourceLine || IsSourceLine(lines[++i]);
        }
        // The blank line that stands between the sentence and its codes goes with them.
        size_t keep = words.size();
        while (keep > 0 && IsBlank(words[keep - 1])) {
            --keep;
        }
        size_t start = keep;  // the paragraph just before the block
        while (start > floor && !IsBlank(words[start - 1])) {
            --start;
        }
        const bool bare = start < keep && IsSystemText(Joined(words, start, keep), lines[first],
                                                       lookup);
        if (!sourceLine) {
            // A system call's failure names what it worked on (a file, a device): the user
            // reads that too.
            for (size_t j = start; bare && j < keep; ++j) {
                own[j] = false;
            }
            words.insert(words.end(), lines.begin() + first, lines.begin() + i + 1);
            own.resize(words.size(), false);
            floor = words.size();
            continue;
        }
        std::wstring block = Joined(lines, first, i + 1);
        if (bare) {
            block = Joined(words, start, keep) + L"\r\n\r\n" + block;
            keep = start;
            while (keep > 0 && IsBlank(words[keep - 1])) {
                --keep;
            }
        }
        words.resize(keep);
        own.resize(keep);
        floor = keep;
        Append(&codes, block, L"\r\n\r\n");
    }
    while (!words.empty() && IsBlank(words.back())) {
        words.pop_back();
        own.pop_back();
    }
    bool anyOwn = false;
    for (bool line : own) {
        anyOwn = anyOwn || line;
    }
    const std::wstring shown = Joined(words, 0, words.size());
    if (anyOwn) {
        return codes.empty() ? ErrorTextParts{text, std::wstring()}
                             : ErrorTextParts{shown, codes};
    }
    if (codes.empty() && shown.empty()) {
        return {text, std::wstring()};  // nothing to say at all
    }
    ErrorTextParts parts;
    parts.sentenceAdded = true;
    parts.words = LoadResText(IDS_ERROR_WITHOUT_WORDS);
    if (!shown.empty()) {
        parts.words += L"\r\n\r\n" + shown;
    }
    parts.codes = codes;
    return parts;
}
