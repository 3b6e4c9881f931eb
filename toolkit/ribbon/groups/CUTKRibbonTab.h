// One tab of a ribbon: an item of the tab strip that owns the groups shown while it is selected,
// with an id, and a context colour and caption that put neighbouring contextual tabs under one
// header in the caption row.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/tabmanager/CUTKTabManagerItem.h"

class CUTKCommandBar;
class CUTKPropExchange;
class CUTKRibbonGroup;
class CUTKRibbonGroups;
class CUTKRibbonTabContextHeader;
class IUTKRibbonGroupsSite;

// Context colours of contextual tabs ("ContextColor"); each names the images of that colour.
enum RibbonContextColor : int {
    ribbonContextColorNone = 0,
    ribbonContextColorBlue = 1,
    ribbonContextColorYellow = 2,
    ribbonContextColorGreen = 3,
    ribbonContextColorRed = 4,
    ribbonContextColorPurple = 5,
    ribbonContextColorCyan = 6,
    ribbonContextColorOrange = 7,
};

class CUTKRibbonTab : public CUTKTabManagerItem {
    // Serial: an archive names each saved tab by its class.
    DECLARE_SERIAL(CUTKRibbonTab)

public:
    CUTKRibbonTab();
    ~CUTKRibbonTab() override;

    // Hiding the selected tab selects the first visible, enabled one (or none).
    void SetVisible(BOOL visible) override;
    // Empties the groups, then forgets the strip.
    void OnRemoved() override;
    // Caption, context colour and caption, id, visibility, tooltip, selection, then the groups.
    virtual void Copy(CUTKRibbonTab* source);
    virtual void DoPropExchange(CUTKPropExchange* px);

    // The customise-selection notification (1, -2) redraws the ribbon bar.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    IUTKRibbonGroupsSite* GetRibbonBar() const { return m_pRibbonBar; }
    void SetRibbonBar(IUTKRibbonGroupsSite* bar) { m_pRibbonBar = bar; }
    // The bar whose controls the groups' controls are (the ribbon, or a popup showing a copy).
    CUTKCommandBar* GetParent() const { return m_pParent; }
    void SetParent(CUTKCommandBar* bar) { m_pParent = bar; }
    CUTKRibbonGroups* GetGroups() const { return m_pGroups.Get(); }
    // The first group of the tab with that id, or null.
    CUTKRibbonGroup* FindGroup(int id) const;

    int GetID() const { return m_nId; }
    void SetID(int id) { m_nId = id; }
    int GetContextColor() const { return m_nContextColor; }
    void SetContextColor(int color) { m_nContextColor = color; }
    CString GetContextCaption() const { return m_strContextCaption; }
    void SetContextCaption(LPCWSTR caption) { m_strContextCaption = caption; }
    CUTKRibbonTabContextHeader* GetContextHeader() const { return m_pContextHeader; }
    void SetContextHeader(CUTKRibbonTabContextHeader* header) { m_pContextHeader = header; }
    CString GetKeyboardTip() const { return m_strKeyboardTip; }
    void SetKeyboardTip(LPCWSTR tip) { m_strKeyboardTip = tip; }
    // "Selected" as the last load read it (the strip selects a tab read aside once it takes it).
    BOOL WasLoadedSelected() const { return m_bLoadedSelected; }

protected:
    CUTKRef<CUTKRibbonGroups> m_pGroups;
    IUTKRibbonGroupsSite* m_pRibbonBar = nullptr;
    CUTKCommandBar* m_pParent = nullptr;
    int m_nId = 0;                                  // "Id"
    int m_nContextColor = ribbonContextColorNone;   // "ContextColor"
    CString m_strContextCaption;                    // "ContextCaption"
    CUTKRibbonTabContextHeader* m_pContextHeader = nullptr;
    CString m_strKeyboardTip;
    BOOL m_bLoadedSelected = FALSE;
};
