// The Office 2007 image set's style text: sections of "key = value" lines in the ANSI code
// page, read case-insensitively, and the typed readers and image names built on it.
#include "toolkit/common/CUTKOffice2007Images.h"

#include <climits>
#include <cstdlib>

namespace {

// One line of [begin, end) converted to wide characters.
CString WidenLine(const char* begin, const char* end)
{
    const int length = static_cast<int>(end - begin);
    if (length <= 0) {
        return CString();
    }
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, begin, length, nullptr, 0);
    if (wide <= 0) {
        return CString();
    }
    CString line;
    wchar_t* buffer = line.GetBuffer(wide);
    ::MultiByteToWideChar(CP_ACP, 0, begin, length, buffer, wide);
    line.ReleaseBuffer(wide);
    return line;
}

// Reads up to count integers as "%i" reads them (sign; 0x hexadecimal, leading-0 octal, else
// decimal; white space between), stopping at the first text that is no number. Numbers too
// large saturate rather than overflow; each keeps its low 32 bits.
void ScanIntegers(const wchar_t* text, int* values, int count)
{
    for (int i = 0; i < count; ++i) {
        wchar_t* next = nullptr;
        const long long number = std::wcstoll(text, &next, 0);
        if (next == text) {
            return;
        }
        values[i] = static_cast<int>(static_cast<unsigned int>(number));
        text = next;
    }
}

}  // namespace

CString CUTKOffice2007Images::ReadStyleValue(const char* begin, const char* end, LPCWSTR section,
                                             LPCWSTR key)
{
    if (begin == nullptr || end == nullptr || begin >= end) {
        return CString();
    }
    CString wantedSection(section != nullptr ? section : L"");
    CString wantedKey(key != nullptr ? key : L"");
    wantedSection.MakeUpper();
    wantedKey.MakeUpper();

    BOOL inSection = FALSE;
    const char* position = begin;
    while (position < end) {
        // A line runs to the next CR inside the text, or to the text's end: the last line
        // counts even without one.
        const char* lineEnd = position;
        while (lineEnd < end && *lineEnd != '\r') {
            ++lineEnd;
        }
        CString line = WidenLine(position, lineEnd);
        position = lineEnd;
        if (position < end) {
            ++position;  // the CR
            if (position < end && *position == '\n') {
                ++position;
            }
        }

        line.TrimLeft();
        const int comment = line.Find(L';');
        if (comment == 0) {
            continue;
        }
        if (comment > 0) {
            line.Truncate(comment);
        }
        if (line.IsEmpty()) {
            continue;
        }
        line.MakeUpper();

        if (line[0] == L'[') {
            if (inSection) {
                // Only the section's first occurrence is searched.
                return CString();
            }
            const int length = line.GetLength();
            inSection = length >= 2 && line.Mid(1, length - 2) == wantedSection;
            continue;
        }
        if (!inSection) {
            continue;
        }
        const int equals = line.Find(L'=');
        if (equals <= 0) {
            continue;
        }
        CString name = line.Left(equals);
        name.TrimRight();
        if (name == wantedKey) {
            CString value = line.Mid(equals + 1);
            value.Trim();
            return value;
        }
    }
    return CString();
}

CString CUTKOffice2007Images::GetStyleValue(LPCWSTR section, LPCWSTR key) const
{
    return ReadStyleValue(m_pTextBegin, m_pTextEnd, section, key);
}

COLORREF CUTKOffice2007Images::GetImageColor(LPCWSTR section, LPCWSTR key,
                                             COLORREF defaultColor) const
{
    const CString value = GetStyleValue(section, key);
    if (value.IsEmpty()) {
        return defaultColor;
    }
    int rgb[3] = {};
    ScanIntegers(value.GetString(), rgb, 3);
    return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
}

CRect CUTKOffice2007Images::GetImageRect(LPCWSTR section, LPCWSTR key,
                                         const CRect& defaultRect) const
{
    const CString value = GetStyleValue(section, key);
    if (value.IsEmpty()) {
        return defaultRect;
    }
    int sides[4] = {};
    ScanIntegers(value.GetString(), sides, 4);
    return CRect(sides[0], sides[1], sides[2], sides[3]);
}

int CUTKOffice2007Images::GetImageInt(LPCWSTR section, LPCWSTR key, int defaultValue) const
{
    const CString value = GetStyleValue(section, key);
    if (value.IsEmpty()) {
        return defaultValue;
    }
    const long number = std::wcstol(value.GetString(), nullptr, 10);
    if (number > INT_MAX) {
        return INT_MAX;
    }
    return number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

CString CUTKOffice2007Images::GetImageString(LPCWSTR section, LPCWSTR key) const
{
    return GetStyleValue(section, key);
}

CString CUTKOffice2007Images::GetImageFileName(LPCWSTR imageName) const
{
    CString name(imageName != nullptr ? imageName : L"");
    const CString mapped = GetStyleValue(L"Images", name);
    if (!mapped.IsEmpty()) {
        name = mapped;
    }
    name.Replace(L'.', L'_');
    name.Replace(L'\\', L'_');
    return name;
}
