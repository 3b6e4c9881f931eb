// CUTKRibbonBar: the menu bar that replaces a frame's menu and toolbars with a caption row, a tab
// row, the groups of the selected tab and a quick access toolbar. It owns its tab strip, its
// quick-access list and popups, the system button and the context-tab headers; every control it
// shows, those of its groups and of its quick access toolbar included, is in its one collection.
#pragma once

#include "platform/framework/CRect.h"
#include "platform/framework/CStringT.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/bar/RibbonStateCheck.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"

#include <windows.h>

#include <vector>

class CDC;
class CUTKCommandBarKeyboardTip;
class CUTKControl;
class CUTKPopupBar;
class CUTKPropExchange;
class CUTKPropExchangeXMLNode;
class CUTKRibbonBarControlQuickAccessPopup;
class CUTKRibbonControlTab;
class CUTKRibbonGroup;
class CUTKRibbonGroups;
class CUTKRibbonTab;
class CUTKRibbonTabContextHeader;

// The notification record of TCN_SELCHANGING and TCN_SELCHANGE from the tab strip (0x2862,
// wParam the strip's id 9604): the control record, then the tab.
struct NMUTKRIBBONTAB {
    NMUTKCONTROL control;
    CUTKRibbonTab* pTab;
};

class CUTKRibbonBar : public CUTKMenuBar,
                      public CUTKRibbonSite,
                      public IUTKRibbonGroupsSite,
                      public CUTKRibbonScrollableBar {
    DECLARE_DYNCREATE(CUTKRibbonBar)

public:
    // Nested controls (CUTKRibbonQuickAccessPopups.h; the caption buttons with the caption).
    class CControlQuickAccessCommand;
    class CControlQuickAccessMorePopup;
    class CControlCaptionButton;

    CUTKRibbonBar();
    ~CUTKRibbonBar() override;

    // ---- the ribbon's own operations (what its parts read is CUTKRibbonSite's, what its tabs
    // and groups ask it to do IUTKRibbonGroupsSite's) ----
    virtual void SetMinimized(BOOL bMinimized);
    int GetTabsHeight() const override;
    virtual int GetGroupsHeight() const;
    virtual int GetGroupRowsHeight() const;
    int GetGroupsFullHeight() const override;
    virtual BOOL IsAllowQuickAccessControl(CUTKControl* pControl) const;
    // TCN_SELCHANGING from the tab strip; TRUE when the site vetoes the change.
    BOOL OnTabChanging(CUTKRibbonTab* pTab) override;
    void OnTabChanged(CUTKRibbonTab* pTab) override;
    // The customise menu for a control (one reference for the caller), null when there is none.
    virtual CUTKPopupBar* CreateQuickAccessCustomizeMenu(CUTKControl* pControl);
    // The overflow popup: copies of the quick-access controls that found no room.
    virtual CUTKPopupBar* CreateMoreQuickAccessPopup();

    // ---- overrides of the menu bar (R1) ----
    BOOL IsRibbonBar() const override { return TRUE; }
    CUTKRibbonSite* GetRibbonSite() override { return this; }
    IUTKRibbonGroupsSite* GetRibbonGroupsSite() override { return this; }
    BOOL IsQuickAccessControl(CUTKControl* pControl) const override;
    void Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    CUTKCommandBar* Clone(BOOL bRecursive) override;
    void Reset(BOOL bShowWarningMessage) override;
    BOOL MergeToolBar(CUTKCommandBar* pCommandBar, BOOL bSilent) override;
    void DoPropExchange(CUTKPropExchange* pPX) override;
    void DestroyBar() override;
    void GenerateCommandBarList(DWORD& nID, CUTKCommandBarList* pCommandBarList,
                                void* pParam) override;
    void RestoreCommandBarList(CUTKCommandBarList* pCommandBarList) override;
    BOOL IsKeyboardCuesVisible() const override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    void RefreshSysButtons() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // ---- what the parts ask through their sites (the rest of both views is answered below, as
    // the bar's own members of the same name) ----
    HWND GetRibbonWindow() const override { return GetSafeHwnd(); }
    CUTKPaintManager* GetPaintManager() const override { return CUTKMenuBar::GetPaintManager(); }
    BOOL IsDockedAtTop() const override;
    BOOL IsAnimationEnabled() const override { return CUTKMenuBar::IsAnimationEnabled(); }
    int GetKeyboardSelection() const override { return CUTKMenuBar::GetKeyboardSelection(); }
    CUTKRibbonGroup* GetHotGroup() const override { return CUTKRibbonScrollableBar::GetHotGroup(); }
    void SetHotGroup(CUTKRibbonGroup* pGroup) override
    {
        CUTKRibbonScrollableBar::SetHotGroup(pGroup);
    }
    void RedrawRibbon(BOOL bAnimate) override { Redraw(nullptr, bAnimate); }
    void RecalcRibbonLayout() override;

    // ---- tabs and groups ----
    CUTKRibbonTab* GetSelectedTab() const override;
    CUTKRibbonTab* GetTab(int nIndex) const;
    int GetTabCount() const;
    // Selects the tab at the index (clamped into range); FALSE without tabs.
    BOOL SelectTab(int nIndex);
    // A new tab at the index (-1 at the end) with a caption and id.
    CUTKRibbonTab* InsertTab(int nIndex, LPCWSTR lpszCaption, int nID);
    // The first group with the id, the tabs searched in order.
    CUTKRibbonGroup* FindGroup(int nID) const override;
    // Group controls of the selected tab shown, every other group control hidden (0x80).
    void UpdateGroupsVisibility() override;

    // ---- state and parts ----
    BOOL IsMinimized() const override { return m_bMinimized; }
    void ShowQuickAccessBelow(BOOL bBelow);
    BOOL IsQuickAccessBelow() const override { return m_bShowQuickAccessBelow; }
    CUTKRibbonQuickAccessControls* GetQuickAccessControls() const override
    {
        return m_pQuickAccessControls;
    }
    CUTKRibbonControlTab* GetTabControl() const override { return m_pTabControl; }
    CUTKControl* GetSystemButton() const override { return m_pSystemButton; }
    // A system button (application button) at index 0 with the id; replaces one that exists.
    CUTKControl* AddSystemButton(int nID);
    CUTKRibbonBarControlQuickAccessPopup* GetQuickAccessCustomizeButton() const
    {
        return m_pQuickAccessCustomizeButton;
    }
    CControlQuickAccessMorePopup* GetQuickAccessMoreButton() const
    {
        return m_pQuickAccessMoreButton;
    }
    // The ribbon paint manager of the bar's theme; null while the theme has none.
    CUTKRibbonPaintManager* GetRibbonPaintManager() const;
    // The control the customise menu now open was built for (null when none is open).
    CUTKControl* GetCustomizeTarget() const { return m_pCustomizeTarget.Get(); }

    BOOL IsTabsVisible() const override { return m_bTabsVisible; }
    void SetTabsVisible(BOOL b) { m_bTabsVisible = b; }
    BOOL IsGroupsVisible() const override { return m_bGroupsShown; }
    void SetGroupsVisible(BOOL b) { m_bGroupsShown = b; }
    BOOL IsQuickAccessVisible() const override { return m_bQuickAccessVisible; }
    void SetQuickAccessVisible(BOOL b) { m_bQuickAccessVisible = b; }
    BOOL IsAllowDuplicateQuickAccess() const { return m_bAllowDuplicateQuickAccess; }
    void SetAllowDuplicateQuickAccess(BOOL b) { m_bAllowDuplicateQuickAccess = b; }
    BOOL IsQuickAccessCustomizable() const { return m_bQuickAccessCustomizable; }
    void SetQuickAccessCustomizable(BOOL b) { m_bQuickAccessCustomizable = b; }
    BOOL IsAllowMinimize() const { return m_bAllowMinimize; }
    void SetAllowMinimize(BOOL b) { m_bAllowMinimize = b; }
    BOOL IsCaptionWithoutHook() const override { return m_bCaptionWithoutHook; }
    void SetCaptionWithoutHook(BOOL b) { m_bCaptionWithoutHook = b; }
    int GetMinWidth() const { return m_nMinWidth; }
    void SetMinWidth(int n) { m_nMinWidth = n; }
    int GetMinFrameHeight() const { return m_nMinFrameHeight; }
    void SetMinFrameHeight(int n) { m_nMinFrameHeight = n; }
    int GetGroupsHeightOverride() const { return m_nGroupsHeightOverride; }
    void SetGroupsHeightOverride(int n) { m_nGroupsHeightOverride = n; }
    int GetGroupRowsHeightOverride() const { return m_nGroupRowsHeightOverride; }
    void SetGroupRowsHeightOverride(int n) { m_nGroupRowsHeightOverride = n; }
    BOOL IsRibbonShown() const override { return m_bRibbonShown; }
    void SetRibbonShown(BOOL b) { m_bRibbonShown = b; }
    BOOL IsCommandUINeeded() const { return m_bCommandUINeeded; }
    void SetCommandUINeeded(BOOL b) override { m_bCommandUINeeded = b; }
    BOOL IsSelectedTabPressed() const { return m_bSelectedTabPressed; }
    void SetSelectedTabPressed(BOOL b) { m_bSelectedTabPressed = b; }
    CString GetWindowTextField() const { return m_strWindowText; }
    int GetQuickAccessHeightField() const { return m_nQuickAccessHeight; }
    std::vector<CUTKRibbonTabContextHeader*>& GetContextHeaders() override
    {
        return m_contextHeaders;
    }
    // The groups' horizontal scroll (pixels); the hot group is the scrollable part's.
    int GetGroupsScrollPos() const { return m_nGroupsScrollOffset; }
    void SetGroupsScrollPos(int n) { m_nGroupsScrollOffset = n; }
    CRect GetCaptionRect() const override { return m_rcCaption; }
    CRect GetCaptionTextRect() const override { return m_rcCaptionText; }
    CRect GetCaptionFreeRect() const { return m_rcCaptionFree; }
    CRect GetQuickAccessRect() const override { return m_rcQuickAccess; }
    CRect GetTabStripRect() const override { return m_rcTabStrip; }

    // ---- layout and caption (R4: CUTKRibbonBarLayout.cpp, CUTKRibbonBarCaption.cpp, CUTKRibbonBarDraw.cpp)
    int GetCaptionHeight() const override;
    virtual int GetFrameTopOffset() const;
    int GetQuickAccessHeight() override;
    CSize CalcDockingLayout(int nLength, DWORD dwMode, int nWidth = 0) override;
    virtual void RepositionControls(CDC* pDC, int nWidth, int nHeight);
    virtual void LayoutCaption();
    virtual void AddCaptionButton(int nID, BOOL bVisible, BOOL bEnabled, CRect& rcCaption);
    virtual void LayoutContextHeaders();
    virtual void SetGroupsRect(CDC* pDC, CRect rcGroups);
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    void EnsureControlVisible(CUTKControl* pControl) override;
    // The groups-scrolling part: one scroll step, the groups rectangle, the group at a point.
    virtual void ScrollGroups(BOOL bScrollLeft);
    virtual CRect GetGroupsRect() const;
    virtual CUTKRibbonGroup* HitTestGroup(CPoint point) const;
    BOOL IsFrameGlassCaption() const override;
    BOOL IsRectInRibbonCaption(const RECT& rc) const override;
    BOOL IsRectInFrameCaption(const RECT& rc) const override;
    // Takes the hook over (null deletes the one it has) and attaches it to the site frame when
    // it is not attached yet; the ribbon then draws the frame's caption.
    void SetFrameHook(CUTKFrameSkinHook* pFrameHook);
    CUTKFrameSkinHook* GetFrameHook() const override { return m_pFrameHook; }
    // Deletes the context headers, the tabs forgetting theirs.
    void DeleteContextHeaders();
    // ---- end of layout and caption

    // ---- input (R5: CUTKRibbonBarInput.cpp, CUTKRibbonBarKeys.cpp, CUTKRibbonBarTips.cpp, CUTKRibbonBarDrop.cpp)
    // The bar's own input messages, asked first by OnWndMsg; TRUE when handled.
    BOOL OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The frame hit code for a client point of the bar.
    virtual int CaptionHitTest(CPoint point) const;
    // Builds the customise menu for the control and tracks it at a screen point.
    virtual void ShowQuickAccessMenu(CPoint ptScreen, CUTKControl* pControl);
    BOOL ProcessSpecialKey(int key) override;
    // The frame mnemonic slot.
    BOOL PreviewAccel(UINT chAccel) override;
    void CreateKeyboardTips() override;
    // The tips of the groups' controls shown on a bar (the ribbon or one of its popups).
    void CreateGroupKeyboardTips(CUTKCommandBar* pOn, CUTKRibbonGroups* pGroups) override;
    void OnKeyboardTip(CUTKCommandBarKeyboardTip* pTip) override;
    // The context menu of a popup bar of the ribbon (the right button released on it).
    void OnPopupRButtonUp(CUTKCommandBar* pPopup, CPoint point) override;
    void FindDropIndex(CUTKControl* pDraggedControl, CPoint point, CRect& rcMark,
                       int& nDropIndex, BOOL& bDropAfter) override;
    void OnCustomizeDrop(CUTKControl* pDataObject, DWORD& dropEffect, CPoint ptDrop,
                         CPoint ptDrag) override;
    // The frame hook's sink (messages of the site frame).
    int OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                      LRESULT& result) override;
    BOOL SwitchTab(BOOL bForward) override;
    // The tips of one group's controls, option button and popup button ("Z") on a bar; shown
    // only when bGroupVisible (a group popup shows its own group's and hides the others').
    void CreateGroupKeyboardTips(CUTKCommandBar* pOn, CUTKRibbonGroup* pGroup,
                                 BOOL bGroupVisible) override;
    // The quick-access control at a visible position (from 0), or null.
    CUTKControl* GetVisibleQuickAccessControl(int nPosition) const;

protected:
    BOOL OnRibbonLButtonDown(CPoint point);
    BOOL OnRibbonLButtonDblClk(CPoint point);
    BOOL OnRibbonRButtonDown(CPoint point);
    BOOL OnRibbonRButtonUp(CPoint point);
    void OnRibbonMouseMove(CPoint point);
    void OnRibbonMouseLeave();
    BOOL OnRibbonSetCursor(LPARAM lParam, LRESULT& result);
    BOOL OnRibbonNcHitTest(LPARAM lParam, LRESULT& result);
    void OnRibbonShowWindow(BOOL bShow);
    CUTKRibbonTabContextHeader* HitTestContextHeader(CPoint point) const;
    CUTKRibbonTab* HitTestTab(CPoint point) const;
    // The hot group, the old and the new one redrawn.
    void SetHotGroupRedraw(CUTKRibbonGroup* pGroup);
    // Closes the popups and asks the frame for its system menu at a screen point.
    void PopFrameSystemMenu(CPoint ptScreen);
    // Keyboard tracking on the tab strip (control 0 while the tabs are hidden), focused.
    void EnterTabStripTracking();
    // A control hidden in a collapsed group: its group's popup opens and the control's copy
    // there runs; FALSE when the group has no popup button.
    BOOL RunInGroupPopup(CUTKControl* pControl);

public:
    // ---- end of input

    // ---- the ribbon's parts in its collection (the collections' hooks ask these) ----
    // The tab strip, the quick-access popups, the option and popup buttons of the groups that
    // hold them and the groups-scroll buttons: kept through a removal of everything, never
    // copied or stored.
    BOOL IsRibbonPart(const CUTKControl* pControl) const;
    // The same of any ribbon, read through its site (a loaded one taken over, a copy's source).
    static BOOL IsPartOfRibbon(const CUTKRibbonSite& ribbon, const CUTKControl* pControl);
    // A control left the bar's collection: out of its group, the system-button slot and the
    // quick-access list.
    void OnBarControlRemoved(CUTKControl* pControl);
    // Puts a system button at index 0 in place of the current one; null only removes the
    // current one.
    void SetSystemButton(CUTKRef<CUTKControl> pButton);
    // Appends a copy of a control to the quick access toolbar (as the customise menu's "add").
    CUTKControl* AddToQuickAccess(CUTKControl* pControl);

protected:
    // Appends the customise drop-down, the overflow button and the tab strip.
    void CreateOwnControls();
    // What the destructor and DestroyBar let go of.
    void ReleaseOwnedParts();
    void FreeContextHeaders();
    // Sends a tab-strip notification (TCN_SELCHANGING / TCN_SELCHANGE) for a tab.
    LRESULT NotifyTabStrip(int code, CUTKRibbonTab* pTab);
    // Relays the bar out now, through the site frame when it has a window.
    void RelayoutBar();
    // The 0x2862 message of a control of one of the ribbon's popups.
    LRESULT OnExecuteMessage(WPARAM wParam, LPARAM lParam);
    // Whether a control is one of the popups this ribbon opened (compared by address).
    BOOL IsOwnPopupControl(CUTKControl* pControl) const;
    // The quick access list as a copy of another one (originals included).
    void CopyQuickAccess(CUTKControls* pSource);
    // The state exchange itself, into this bar (DoPropExchange reads into a fresh one).
    void ExchangeState(CUTKPropExchange* pPX);
    // A loaded ribbon (the bar and its site) taken over as a merge is, when it passes the check
    // of loaded state (RibbonStateCheck.h; a fault, with a trace line, takes nothing); each of
    // its controls keeps what the program gave the control of the same command and class here
    // and no state carries.
    RibbonStateCheckResult TakeOverLoaded(CUTKCommandBar* pLoaded, CUTKRibbonSite* pLoadedRibbon);
    // The commands this ribbon knows with their classes, and what a loaded ribbon holds, for
    // that check.
    RibbonCommandClasses KnownCommands() const;
    // The first element of an XML state that a load into pLoaded passed over, as
    // "<name> in <parent>" (empty: none).
    static CString UnreadElement(CUTKPropExchangeXMLNode* pPX, CUTKRibbonBar* pLoaded);
    static RibbonStateRecord StateRecord(CUTKCommandBar* pBar, CUTKRibbonSite* pRibbon);
    void ExchangeSystemButton(CUTKPropExchange* pPX);
    void ExchangeTabs(CUTKPropExchange* pPX);

    // The neighbours' parts, each in one place.
    void CreateTabControl();
    void RemoveAllTabs();
    void CopyTabs(CUTKRibbonControlTab* pSource);
    void SelectTabItem(CUTKRibbonTab* pTab);
    void SelectFirstAvailableTab();
    // Whether a control shows with the selected tab (a control of no group always does).
    BOOL IsControlOfSelectedTab(const CUTKControl* pControl) const;
    void RemoveFromGroup(CUTKControl* pControl);
    static BOOL IsGroupButton(const CUTKControl* pControl);
    static BOOL IsScrollButton(const CUTKControl* pControl);
    static CRuntimeClass* SystemButtonClass();
    CUTKControl* CreateSystemButton() const;
    CUTKPopupBar* CreateMorePopupBar();
    int RibbonTabRowHeight() const;
    int RibbonControlHeight() const;
    int RibbonGroupCaptionHeight() const;
    void RefreshRibbonMetrics();

    CUTKRibbonControlTab* m_pTabControl = nullptr;                  // in the bar's controls
    CUTKRef<CUTKRibbonQuickAccessControls> m_pQuickAccessControls;
    CUTKRibbonBarControlQuickAccessPopup* m_pQuickAccessCustomizeButton = nullptr;
    CControlQuickAccessMorePopup* m_pQuickAccessMoreButton = nullptr;
    CUTKControl* m_pSystemButton = nullptr;                          // index 0 when present
    std::vector<CUTKRibbonTabContextHeader*> m_contextHeaders;  // owned
    CUTKFrameSkinHook* m_pFrameHook = nullptr;                       // owned
    BOOL m_bGroupsShown = TRUE;
    BOOL m_bTabsVisible = TRUE;
    BOOL m_bQuickAccessVisible = TRUE;
    BOOL m_bShowQuickAccessBelow = FALSE;                            // "ShowQuickAccessBelow"
    BOOL m_bMinimized = FALSE;                                       // "Minimized"
    BOOL m_bAllowDuplicateQuickAccess = FALSE;
    BOOL m_bQuickAccessCustomizable = TRUE;
    BOOL m_bAllowMinimize = TRUE;
    BOOL m_bCaptionWithoutHook = TRUE;
    int m_nMinWidth = 250;
    int m_nMinFrameHeight = -1;
    int m_nGroupsHeightOverride = 0;
    int m_nGroupRowsHeightOverride = 0;
    int m_nQuickAccessHeight = 0;
    BOOL m_bRibbonShown = TRUE;
    BOOL m_bCommandUINeeded = FALSE;
    BOOL m_bSelectedTabPressed = FALSE;
    CString m_strWindowText;

    // The groups' scroll offset is the scrollable part's; the layout knows it by this name.
    int& m_nGroupsScrollPos = m_nGroupsScrollOffset;
    // Layout rectangles (client coordinates); the groups' scroll and the hot group are the
    // scrollable part's.
    CRect m_rcCaption{0, 0, 0, 0};
    CRect m_rcCaptionText{0, 0, 0, 0};
    CRect m_rcCaptionFree{0, 0, 0, 0};
    CRect m_rcQuickAccess{0, 0, 0, 0};
    CRect m_rcTabStrip{0, 0, 0, 0};
    CRect m_rcGroups{0, 0, 0, 0};

    // The last customise menu and overflow popup this ribbon built, and the control the menu
    // was built for: only their controls' 0x2862 records are read.
    CUTKRef<CUTKPopupBar> m_pCustomizeMenu;
    CUTKRef<CUTKPopupBar> m_pMorePopup;
    CUTKRef<CUTKControl> m_pCustomizeTarget;
};
