/*
 * Keeps values as text keys through the Windows private-profile calls, with the nesting of
 * sections folded into their names. Storing first applies the default rule, then turns the value
 * into text; loading fetches the text and falls back to the default when there is none. The
 * sections of a tree share one file path, copied from parent to child at creation, and the root
 * alone removes a temporary file.
 */
#include "toolkit/common/CUTKPropExchangeIniFile.h"

#include <vector>

IMPLEMENT_DYNAMIC(CUTKPropExchangeIniFile, CUTKPropExchange)

CUTKPropExchangeIniFile::CUTKPropExchangeIniFile(BOOL loading, LPCWSTR parentSection,
                                                 LPCWSTR sectionName)
{
    m_bLoading = loading;
    if (parentSection != nullptr) {
        m_strSectionName = parentSection;
        m_strSectionName += L'\\';
    }
    m_strSectionName += sectionName ? sectionName : L"";
    // A temporary file starts empty: nothing to delete.
    m_bEmptySection = TRUE;
}

CUTKPropExchangeIniFile::~CUTKPropExchangeIniFile()
{
    // Child sections carry the same path and temporary flag but may be released while the root is
    // still in use, so they leave the file alone.
    if (!m_bChildSection && m_bTempFile && !m_strFileName.IsEmpty()) {
        ::DeleteFileW(m_strFileName);
    }
}

// Call this before creating child sections: those already made keep the path they copied. The file
// may hold older keys, so the section no longer counts as empty.
void CUTKPropExchangeIniFile::AssignFile(LPCWSTR path)
{
    m_strFileName = path ? path : L"";
    m_bTempFile = FALSE;
    m_bEmptySection = FALSE;
}

BOOL CUTKPropExchangeIniFile::OpenStorage()
{
    if (!m_bInitialized) {
        if (m_strFileName.IsEmpty()) {
            wchar_t folder[MAX_PATH + 1] = {};
            wchar_t path[MAX_PATH + 1] = {};
            const DWORD n = ::GetTempPathW(MAX_PATH, folder);
            // With 0 as its number, GetTempFileNameW also creates the file, which reserves the
            // name. A failure leaves m_bInitialized unset, so the next call tries again.
            if (n == 0 || n > MAX_PATH || ::GetTempFileNameW(folder, L"utk", 0, path) == 0) {
                return FALSE;
            }
            m_strFileName = path;
            m_bTempFile = TRUE;
        }
        m_bInitialized = TRUE;
    }
    return !m_strFileName.IsEmpty();
}

BOOL CUTKPropExchangeIniFile::ReadText(LPCWSTR name, CString& text) const
{
    DWORD capacity = 256;
    std::vector<wchar_t> buffer;
    // The call returns capacity - 1 when it cuts a value. A result of 255 in the first 256
    // characters leads to a second read with 16000, then 32000, and so on until it fits or the
    // limit is reached.
    for (;;) {
        buffer.assign(capacity, L'\0');
        const DWORD n = ::GetPrivateProfileStringW(m_strSectionName, name, L"", buffer.data(),
                                                   capacity, m_strFileName);
        if (n == 0) {
            return FALSE;
        }
        // A full buffer may hide a longer value: read again with more room.
        if (n < capacity - 1 || capacity >= kMaxValueChars) {
            text = CString(buffer.data(), static_cast<int>(n));
            return TRUE;
        }
        capacity = capacity < 16000 ? 16000 : capacity * 2;
    }
}

BOOL CUTKPropExchangeIniFile::ExchangeValue(LPCWSTR name, VARTYPE type, void* value,
                                            const void* defaultValue)
{
    if (!m_bLoading) {
        if (!OpenStorage()) {
            return FALSE;
        }
        if (IsSamePropValue(type, value, defaultValue)) {
            // A null text deletes the key; otherwise an older value would come back on loading in
            // place of the default.
            if (!m_bEmptySection) {
                ::WritePrivateProfileStringW(m_strSectionName, name, nullptr, m_strFileName);
            }
            return TRUE;
        }
        CString text;
        if (!ValueToText(type, value, text)) {
            return FALSE;
        }
        return ::WritePrivateProfileStringW(m_strSectionName, name, text, m_strFileName);
    }
    if (!HasTextForm(type)) {
        return FALSE;
    }
    CString text;
    if (!OpenStorage() || !ReadText(name, text)) {
        return CopyPropValue(type, value, defaultValue);
    }
    return LoadFromText(type, text, value, defaultValue);
}

// The storage is opened first so that a temporary path exists to be copied; otherwise each child
// would create a file of its own.
CUTKPropExchange* CUTKPropExchangeIniFile::CreateSection(LPCWSTR name)
{
    (void)OpenStorage();
    auto* section = new CUTKPropExchangeIniFile(m_bLoading, m_strSectionName, name);
    section->InheritFrom(this);
    section->m_strFileName = m_strFileName;
    section->m_bTempFile = m_bTempFile;
    return section;
}

BOOL CUTKPropExchangeIniFile::SectionExists()
{
    if (!m_bLoading) {
        return TRUE;
    }
    // A section without keys is not kept in the file: one key is enough to tell.
    wchar_t first[4] = {};
    return OpenStorage() && ::GetPrivateProfileSectionW(m_strSectionName, first, 4,
                                                        m_strFileName) > 0;
}

void CUTKPropExchangeIniFile::EmptySection()
{
    // A section already emptied is not emptied again, which keeps the keys written since.
    if (m_bEmptySection || m_strSectionName.IsEmpty()) {
        return;
    }
    m_bEmptySection = TRUE;
    if (m_strFileName.IsEmpty()) {
        return;
    }
    DWORD capacity = 8000;
    std::vector<wchar_t> names;
    DWORD n = 0;
    for (;;) {
        names.assign(capacity, L'\0');
        n = ::GetPrivateProfileSectionNamesW(names.data(), capacity, m_strFileName);
        // A cut name list is reported as capacity - 2: 7998 for the first buffer, which is then
        // doubled to 16000.
        if (n != capacity - 2 || capacity >= kMaxSectionNameChars) {
            break;
        }
        capacity *= 2;
    }
    if (n == 0) {
        return;
    }
    const int length = m_strSectionName.GetLength();
    std::vector<CString> doomed;
    for (const wchar_t* p = names.data(); p < names.data() + n && *p; p += wcslen(p) + 1) {
        const CString section(p);
        // For "Layout", the character at index 6 decides: the end of the name or a backslash means
        // the section itself or one below it.
        if (section.GetLength() >= length &&
            wcsncmp(section.GetString(), m_strSectionName.GetString(), length) == 0 &&
            (section.GetLength() == length || section[length] == L'\\')) {
            doomed.push_back(section);
        }
    }
    // A null key name removes the whole section, heading included.
    for (const CString& section : doomed) {
        ::WritePrivateProfileStringW(section, nullptr, nullptr, m_strFileName);
    }
}

BOOL CUTKPropExchangeIniFile::StoresBinary()
{
    return FALSE;
}

BOOL CUTKPropExchangeIniFile::CanOmitValues()
{
    // Keys are found by name, so a missing one can simply load as its default.
    return TRUE;
}
