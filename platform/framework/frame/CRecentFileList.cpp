// The recent-file list: ordering, profile storage, display names and the File menu items.
#include "platform/framework/frame/CRecentFileList.h"

#include <algorithm>
#include <cwchar>

// Keeps a fixed number of path slots, newest first, and carries them between the application
// profile and the File menu. ReadList fills the slots, Add and Remove reorder them, WriteList
// stores them, and UpdateMenu turns them into menu items through GetDisplayName and
// AbbreviateName. The methods share m_arrNames, whose length equals m_nSize; an unused slot is an
// empty string, not a missing element. Changes reach the profile only when WriteList is called.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat,
                                 int nSize, int nMaxDispLen)
    : m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart),
      m_nSize(std::clamp(nSize, 0, AFX_MRU_COUNT)),
      m_nMaxDisplayLength(nMaxDispLen)
{
    // The slots exist from the start, so the methods can index up to m_nSize without checking the
    // vector's length.
    m_arrNames.resize(static_cast<size_t>(m_nSize));
}

CRecentFileList::~CRecentFileList() = default;

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize) {
        return;
    }
    // Erasing shortens the vector, so an empty slot is appended to keep its length at m_nSize.
    // Later entries move up one place.
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    m_arrNames.emplace_back();
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || *lpszPathName == L'\0' || m_nSize == 0) {
        return;
    }
    // A URL is kept as given: it is no path of this machine to complete.
    const bool url = std::wcsstr(lpszPathName, L"://") != nullptr;
    wchar_t full[MAX_PATH] = {};
    const DWORD n = url ? 0 : ::GetFullPathNameW(lpszPathName, MAX_PATH, full, nullptr);
    // If the full path cannot be made or does not fit in MAX_PATH, the name is stored as given.
    CString path = (n > 0 && n < MAX_PATH) ? full : lpszPathName;
    int found = m_nSize - 1;  // not found: the oldest entry falls off
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[static_cast<size_t>(i)].CompareNoCase(path) == 0) {
            found = i;
            break;
        }
    }
    // Shifts the entries before the found slot down by one, from the back so that none is
    // overwritten before it is copied. With A, B, C, adding C gives C, A, B; adding D gives D, A,
    // B and drops C.
    for (int i = found; i > 0; --i) {
        m_arrNames[static_cast<size_t>(i)] = m_arrNames[static_cast<size_t>(i - 1)];
    }
    m_arrNames[0] = path;
}

CString CRecentFileList::AbbreviateName(LPCTSTR lpszPath, int cchMax, BOOL bAtLeastName)
{
    CString path = lpszPath != nullptr ? lpszPath : L"";
    // A limit of zero or less means no shortening.
    if (cchMax <= 0 || path.GetLength() <= cchMax) {
        return path;
    }
    const int lastSlash = path.ReverseFind(L'\\');
    CString name = lastSlash >= 0 ? path.Mid(lastSlash + 1) : path;
    // The root: "C:\" or "\\server\share\".
    int rootEnd = 0;
    if (path.GetLength() >= 3 && path[1] == L':' && path[2] == L'\\') {
        rootEnd = 3;
    } else if (path.GetLength() > 2 && path[0] == L'\\' && path[1] == L'\\') {
        int slashes = 0;
        for (int i = 2; i < path.GetLength(); ++i) {
            if (path[i] == L'\\' && ++slashes == 2) {
                rootEnd = i + 1;
                break;
            }
        }
    }
    const CString root = path.Left(rootEnd);
    // Drop whole directories after the root until "root...\rest" fits.
    CString rest = path.Mid(rootEnd);
    // With "C:\dir\sub\file.txt" (19 characters) and a limit of 18, dropping "dir" gives
    // "C:\...\sub\file.txt", still 19; dropping "sub" too gives "C:\...\file.txt", 15, which is
    // returned. With a limit of 12 the loop runs out of backslashes and the bare name is used.
    for (;;) {
        const int slash = rest.Find(L'\\');
        if (slash < 0) {
            break;
        }
        rest = rest.Mid(slash + 1);
        CString candidate = root + L"...\\" + rest;
        if (candidate.GetLength() <= cchMax) {
            return candidate;
        }
    }
    // A name over the limit is returned whole if bAtLeastName is set; otherwise the result is
    // empty. A path without backslashes, such as a URL, counts as one name here.
    if (name.GetLength() <= cchMax || bAtLeastName) {
        return name;
    }
    return CString();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir,
                                     int nCurDir, BOOL bAtLeastName) const
{
    // Cleared first, so a FALSE return leaves no old text in the caller's string.
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nSize) {
        return FALSE;
    }
    const CString& path = m_arrNames[static_cast<size_t>(nIndex)];
    if (path.IsEmpty()) {
        return FALSE;
    }
    if (lpszCurDir != nullptr && nCurDir > 0 && path.GetLength() > nCurDir &&
        path.Left(nCurDir).CompareNoCase(CString(lpszCurDir).Left(nCurDir)) == 0) {
        CString tail = path.Mid(nCurDir);
        if (!tail.IsEmpty() && tail[0] == L'\\') {
            tail = tail.Mid(1);
        }
        if (!tail.IsEmpty() && tail.Find(L'\\') < 0) {
            strName = tail;
            return TRUE;
        }
    }
    strName = AbbreviateName(path, m_nMaxDisplayLength, bAtLeastName);
    return !strName.IsEmpty();
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The item's label is saved once, before the first file name replaces it, so that it can be
    // shown again when the list is empty.
    if (m_strOriginal.IsEmpty() && pMenu != nullptr) {
        wchar_t text[256] = {};
        ::GetMenuStringW(pMenu->m_hMenu, pCmdUI->m_nIndex, text, 256, MF_BYPOSITION);
        m_strOriginal = text;
    }
    // Only the first slot is tested: the list counts as empty when its newest entry is.
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty()) {
            pCmdUI->SetText(m_strOriginal);
        }
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == nullptr) {
        return;
    }
    const UINT firstId = pCmdUI->m_nID;
    // Removes the items of the previous update. The list owns the m_nSize command ids from firstId
    // on, so no other item in this menu may use them.
    for (int i = 0; i < m_nSize; ++i) {
        pMenu->DeleteMenu(firstId + static_cast<UINT>(i), MF_BYCOMMAND);
    }
    wchar_t curDir[MAX_PATH] = {};
    // When the buffer is too small the call returns the size it needs, not a length. The check
    // below then passes 0, which turns the current-directory comparison off.
    const int nCurDir = static_cast<int>(::GetCurrentDirectoryW(MAX_PATH, curDir));
    UINT index = pCmdUI->m_nIndex;
    int inserted = 0;
    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        // The first slot without a display name ends the menu, so entries behind a gap are not
        // shown.
        if (!GetDisplayName(name, i, curDir, nCurDir < MAX_PATH ? nCurDir : 0)) {
            break;
        }
        name.Replace(L"&", L"&&");  // a file name's ampersand is no mnemonic
        const UINT number = m_nStart + static_cast<UINT>(i) + 1;
        CString text;
        // The mnemonic is a single digit: with m_nStart 0, the first entry reads "&1 name", the
        // tenth "1&0 name", and the eleventh "11 name" without a mnemonic.
        if (number < 10) {
            text.Format(L"&%u %s", number, static_cast<LPCTSTR>(name));
        } else if (number == 10) {
            text.Format(L"1&0 %s", static_cast<LPCTSTR>(name));
        } else {
            text.Format(L"%u %s", number, static_cast<LPCTSTR>(name));
        }
        pMenu->InsertMenu(index++, MF_STRING | MF_BYPOSITION, firstId + static_cast<UINT>(i),
                          text);
        ++inserted;
    }
    // The update pass goes on after the last inserted item.
    pCmdUI->m_nIndex = index - (inserted > 0 ? 1 : 0);
    // Deleting and inserting changed the item count, so the pass needs the new one. For the index,
    // three items inserted at position 5 leave index at 8 and m_nIndex at 7.
    pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        return;
    }
    // From the registry the section key is opened once for all entries, not once per entry.
    HKEY section = nullptr;
    if (pApp->m_pszRegistryKey != nullptr) {
        section = pApp->GetSectionKey(m_strSectionName);
        if (section == nullptr) {
            // Without a section there is nothing stored, so entries already in memory are cleared
            // as well.
            std::fill(m_arrNames.begin(), m_arrNames.end(), CString());
            return;
        }
    }
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        CString& name = m_arrNames[static_cast<size_t>(i)];
        // A null section here means that the application has no registry key and the entries come
        // through GetProfileString.
        if (section == nullptr) {
            name = pApp->GetProfileString(m_strSectionName, entry, L"");
        } else if (!AfxReadRegistryString(section, entry, name)) {
            name.Empty();
        }
    }
    if (section != nullptr) {
        ::RegCloseKey(section);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || m_nSize == 0) {
        return;
    }
    // The section is rewritten whole, so removed entries don't come back.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        const CString& name = m_arrNames[static_cast<size_t>(i)];
        // Empty slots are skipped but numbers are not closed up: slot 2 is stored under number 3
        // even if slot 1 is empty, so ReadList puts it back in the same slot.
        if (name.IsEmpty()) {
            continue;
        }
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, entry, name);
    }
}
