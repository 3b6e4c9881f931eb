// The pinnable recent-file list.
#include "toolkit/ribbon/popups/CUTKPinableRecentFileList.h"

// Keeps one pinned flag per list position beside the framework's names. The flags are sized once
// from nSize and start unpinned; a size of zero or less gives an empty array, so every index is
// then out of range.
CUTKPinableRecentFileList::CUTKPinableRecentFileList(UINT nStart, LPCTSTR lpszSection,
                                                     LPCTSTR lpszEntryFormat, int nSize,
                                                     int nMaxDispLen)
    : CRecentFileList(nStart, lpszSection, lpszEntryFormat, nSize, nMaxDispLen),
      m_arrPinned(nSize > 0 ? static_cast<size_t>(nSize) : 0, FALSE)
{
    m_strOriginal = kMenuText;
}

CUTKPinableRecentFileList* CUTKPinableRecentFileList::FromList(CRecentFileList* pList)
{
    auto* pinable = dynamic_cast<CUTKPinableRecentFileList*>(pList);
    // A null list fails the cast. SetPinSwitch(0) also makes this return null, and the menu then
    // builds plain entries.
    if (pinable == nullptr || pinable->m_strOriginal != kMenuText || pinable->m_nPinSwitch == 0)
        return nullptr;
    return pinable;
}

BOOL CUTKPinableRecentFileList::IsPinned(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrPinned.size())
        return FALSE;
    return m_arrPinned[static_cast<size_t>(nIndex)];
}

void CUTKPinableRecentFileList::SetPinned(int nIndex, BOOL bPinned)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrPinned.size())
        return;
    // Any nonzero value is stored as TRUE.
    m_arrPinned[static_cast<size_t>(nIndex)] = bPinned ? TRUE : FALSE;
}
