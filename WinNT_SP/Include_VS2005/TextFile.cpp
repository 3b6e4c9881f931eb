// Line-by-line text files (see TextFile.h).
#include "WinNT_SP/Include_VS2005/TextFile.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include "WinNT_SP/Include_VS2005/MyException.h"

#include <cwchar>
#include <string>

// Writes text lines in the file's chosen encoding on top of CFile64. Open and Close both reset the
// encoding to ANSI, so a caller sets m_encoding after opening and before the first WriteLine,
// which also decides about the byte-order mark.
BOOL TextFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    m_encoding = TFE_ANSI;
    return CFile64::Open(fileName, openFlags, error);
}

void TextFile::Close()
{
    m_encoding = TFE_ANSI;
    CFile64::Close();
}

std::wstring TextFile::CreateForWrite(const wchar_t* path)
{
    TRACE_FUNCTION();
    m_encoding = TFE_ANSI;
    CFileException error;
    // Sharing is exclusive, and an empty result means success; otherwise the exception's text is
    // returned.
    if (Open(path, modeCreate | modeWrite | shareExclusive, &error)) {
        return std::wstring();
    }
    return GetExceptionText(&error);
}

void TextFile::WriteLine(const wchar_t* textIn)
{
    TRACE_FUNCTION();
    std::wstring text = textIn ? textIn : L"";
    if (!text.empty() && text.back() == L'\n') {
        text.pop_back();
    }
    // The mark depends on the file position, so lines added further on get none.
    const bool atStart = GetPosition() == 0;
    std::string bytes;
    if (m_encoding == TFE_UTF16) {
        if (atStart && m_byteOrderMark) {
            bytes += "\xFF\xFE";
        }
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        // The explicit length is needed because the literal contains zero bytes.
        bytes.append("\r\0\n\0", 4);
    } else {
        const UINT codePage = m_encoding == TFE_UTF8 ? CP_UTF8 : CP_ACP;
        if (m_encoding == TFE_UTF8 && atStart && m_byteOrderMark) {
            bytes += "\xEF\xBB\xBF";
        }
        if (!text.empty()) {
            // The first call only measures; with an explicit input length, no terminator is
            // counted.
            const int n = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr,
                                              0, nullptr, nullptr);
            std::string converted(size_t(n > 0 ? n : 0), '\0');
            if (n > 0) {
                WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), converted.data(),
                                    n, nullptr, nullptr);
            }
            bytes += converted;
        }
        bytes += "\r\n";
    }
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}
