// The recent files of the application menu: a list caption that, each time its bar lays out,
// puts one entry per file of the framework's recent-file list after itself ("&1 name" to
// "&9 name", later entries unnumbered; ids from 0xE110, which the framework opens), pinnable
// when the list is a pinnable one.
#pragma once

#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupControls.h"

#include <windows.h>

class CRecentFileList;
class CUTKPinableRecentFileList;

class CUTKRibbonControlSystemRecentFileList : public CUTKRibbonControlSystemPopupBarListCaption {
    DECLARE_SERIAL(CUTKRibbonControlSystemRecentFileList)

public:
    static constexpr int kFirstMruId = 0xE110;
    // Longest file title shown.
    static constexpr int kMaxTitle = 260;

    class CControlFileItem : public CUTKRibbonControlSystemPopupBarListItem {
        DECLARE_DYNCREATE(CControlFileItem)

    public:
        CControlFileItem();
        CUTKControl* Clone(BOOL recursive = FALSE) override;
    };

    class CControlPinableFileItem : public CUTKRibbonControlSystemPopupBarPinableListItem {
        DECLARE_DYNCREATE(CControlPinableFileItem)

    public:
        CControlPinableFileItem(CUTKPinableRecentFileList* pList = nullptr, int nIndex = 0);
        void SetChecked(BOOL checked) override;
        CUTKControl* Clone(BOOL recursive = FALSE) override;

        int GetEntryIndex() const { return m_nIndex; }

    protected:
        int m_nIndex;
        CUTKPinableRecentFileList* m_pList;  // not owned
    };

    CUTKRibbonControlSystemRecentFileList();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    BOOL IsCustomizeDragOverAvail(IUTKControlSite* bar, CPoint point, DWORD& effect) override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;
    virtual CRecentFileList* GetRecentFileList();
    virtual int GetFirstMruId();

    // The caption of entry index (from 0) with display name: "&N name" for 1-9, the name alone
    // after; every '&' of the name doubled.
    static CString FormatEntryCaption(const CString& name, int index);
};
