// A recent-file list whose entries can be pinned: the framework's list with one pinned flag
// per entry and a switch that shows the pins. The application menu finds it by its type; the
// flags are read and written only inside their array.
#pragma once

#include "platform/framework/frame/CRecentFileList.h"

#include <windows.h>

#include <vector>

class CUTKPinableRecentFileList : public CRecentFileList {
public:
    // The menu-text string a pinnable list carries.
    static constexpr LPCWSTR kMenuText = L"PinableRecentFileList";

    CUTKPinableRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat,
                              int nSize, int nMaxDispLen = 30);

    // The list as a pinnable one when it is one (by type, its menu text and its switch).
    static CUTKPinableRecentFileList* FromList(CRecentFileList* pList);

    // Out-of-range entries are not pinned and ignore writes.
    BOOL IsPinned(int nIndex) const;
    void SetPinned(int nIndex, BOOL bPinned);
    int GetPinSwitch() const { return m_nPinSwitch; }
    void SetPinSwitch(int nSwitch) { m_nPinSwitch = nSwitch; }

protected:
    std::vector<BOOL> m_arrPinned;
    int m_nPinSwitch = 1;
};
