// How the ribbon host reads a state file's text (RibbonStateText.h).
#include "tests/toolkit/ribbon/RibbonStateText.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace ribbontest {

namespace {

void SetError(std::wstring* error, const wchar_t* text)
{
    if (error != nullptr) {
        *error = text;
    }
}

// UTF-16 code units from bytes in that byte order.
void ReadUtf16(const std::string& bytes, size_t from, bool bigEndian, std::wstring* text)
{
    text->clear();
    for (size_t i = from; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text->push_back(
            static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
}

bool IsXmlSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// Whether the text starts with what XML text starts with: a '<' or white space.
bool StartsAsXml(const std::wstring& text)
{
    return !text.empty() && (text[0] == L'<' || IsXmlSpace(text[0]));
}

}  // namespace

BOOL DecodeXmlText(const std::string& bytes, std::wstring* text, std::wstring* error)
{
    // The byte order mark tells the encoding, as XML reads an entity.
    const auto starts = [&bytes](const char* mark, size_t length) {
        return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
    };
    const auto zero = [&bytes](size_t at) { return at < bytes.size() && bytes[at] == '\0'; };
    // UTF-32, marked or told by XML's first character in four bytes: its little-endian mark
    // starts as UTF-16's does, and read so it is text of zero characters.
    const bool utf32 = starts("\xFF\xFE\0\0", 4) || starts("\0\0\xFE\xFF", 4) ||
                       (bytes.size() >= 4 && ((zero(1) && zero(2) && zero(3) && !zero(0)) ||
                                              (zero(0) && zero(1) && zero(2) && !zero(3))));
    if (utf32) {
        SetError(error, L"the file is UTF-32 text, which a ribbon state is never saved as");
        return FALSE;
    }
    const bool marked16 = starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2);
    // Without a mark: no XML text holds a zero character, so one zero byte in the first two is
    // UTF-16 in the order it shows ("<\0" little-endian, "\0<" big-endian), as XML tells an
    // entity's encoding from its first bytes. Zeros in both, or in the next two after one
    // (UTF-32), are an encoding it does not read.
    const bool little16 = !marked16 && bytes.size() >= 2 && !zero(0) && zero(1) &&
                          !(zero(2) && zero(3));
    const bool big16 = !marked16 && bytes.size() >= 2 && zero(0) && !zero(1);
    if (marked16 || little16 || big16) {
        const bool bigEndian = marked16 ? bytes[0] == '\xFE' : big16;
        if (bytes.size() % 2 != 0) {
            SetError(error, L"the file's UTF-16 text ends in half a character");
            return FALSE;
        }
        ReadUtf16(bytes, marked16 ? 2 : 0, bigEndian, text);
        // No XML text holds a zero character: the parser would stop at it and say something
        // else.
        if (text->find(L'\0') != std::wstring::npos) {
            SetError(error, L"the file's text holds a zero character, which no XML text holds");
            return FALSE;
        }
        if (!marked16 && !StartsAsXml(*text)) {
            SetError(error, L"the file is in an encoding it cannot tell");
            return FALSE;
        }
        return TRUE;
    }
    if (zero(0) || zero(1)) {
        SetError(error, L"the file is in an encoding it cannot tell");
        return FALSE;
    }
    const size_t skip = starts("\xEF\xBB\xBF", 3) ? 3 : 0;
    const char* utf8 = bytes.data() + skip;
    const int length = static_cast<int>(bytes.size() - skip);
    text->clear();
    if (length == 0) {
        return TRUE;
    }
    // A byte no UTF-8 text holds is an error, not a character to guess.
    const int chars =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, length, nullptr, 0);
    if (chars <= 0) {
        SetError(error, L"the file is no UTF-8 or UTF-16 text");
        return FALSE;
    }
    text->resize(static_cast<size_t>(chars));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, length, text->data(), chars);
    return TRUE;
}

BOOL HasDocumentTypeDeclaration(const std::wstring& text)
{
    // Markup starts only at a '<' (no attribute value or text holds one), and only a comment, a
    // CDATA section or a processing instruction hides one; every other "<!" is a declaration.
    // Looked for in the whole text, not in the prolog as XML lays it out: what stands before it
    // (byte order marks, white space, comments) is the parser's to read, and a parser that
    // skips more than XML allows would still take the declaration.
    size_t at = 0;
    while ((at = text.find(L'<', at)) != std::wstring::npos) {
        const wchar_t* close = text.compare(at, 4, L"<!--") == 0        ? L"-->"
                               : text.compare(at, 9, L"<![CDATA[") == 0 ? L"]]>"
                               : text.compare(at, 2, L"<?") == 0        ? L"?>"
                                                                        : nullptr;
        if (close == nullptr) {
            if (text.compare(at, 2, L"<!") == 0) {
                return TRUE;
            }
            ++at;
            continue;
        }
        const size_t end = text.find(close, at + 2);
        if (end == std::wstring::npos) {
            return FALSE;
        }
        at = end + std::wcslen(close);
    }
    return FALSE;
}

std::wstring FirstUndefinedEntity(const std::wstring& text)
{
    // Without a document type declaration only XML's own five entities and character
    // references are defined. Comments and CDATA sections hold no references.
    static const wchar_t* const kDefined[] = {L"amp", L"lt", L"gt", L"quot", L"apos"};
    size_t at = 0;
    while ((at = text.find_first_of(L"&<", at)) != std::wstring::npos) {
        if (text[at] == L'<') {
            const wchar_t* close = text.compare(at, 4, L"<!--") == 0           ? L"-->"
                                   : text.compare(at, 9, L"<![CDATA[") == 0 ? L"]]>"
                                                                              : nullptr;
            const size_t end = close != nullptr ? text.find(close, at) : std::wstring::npos;
            at = close == nullptr ? at + 1 : end == std::wstring::npos ? text.size() : end + 3;
            continue;
        }
        const size_t semicolon = text.find(L';', at);
        const std::wstring name = text.substr(
            at + 1, semicolon == std::wstring::npos ? 0 : semicolon - at - 1);
        const bool defined =
            !name.empty() && (name[0] == L'#' || std::any_of(std::begin(kDefined),
                                                             std::end(kDefined),
                                                             [&name](const wchar_t* known) {
                                                                 return name == known;
                                                             }));
        const bool isName = !name.empty() && name.size() <= 64 &&
                            name.find_first_of(L" \t\r\n<>&\"'") == std::wstring::npos;
        if (isName && !defined) {
            return L"&" + name + L";";
        }
        at = at + 1;
    }
    return {};
}


}  // namespace ribbontest
