// The ribbon's tab strip: a control of the ribbon bar (command id 9604) that is at once the tab
// manager of the ribbon's tabs. Selecting a tab asks the bar (which may veto), swaps the groups
// shown and notifies; while the ribbon is minimised the strip opens a popup with the selected
// tab's groups. It takes part in the bar's keyboard tracking and answers accessibility queries
// for itself (child 0) and its tabs (child n = tab n - 1).
#pragma once

#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/tabmanager/CUTKTabManager.h"

class CUTKCommandBar;
class CUTKRibbonSite;
class CUTKRibbonTab;
class CUTKRibbonTabPopupToolBar;
class IUTKRibbonGroupsSite;

class CUTKRibbonControlTab : public CUTKControlPopup, public CUTKTabManager {
    DECLARE_SERIAL(CUTKRibbonControlTab)

public:
    static constexpr int kControlId = 9604;
    // Never kept in the quick access toolbar.
    static constexpr DWORD kDefaultFlags = 0x10;
    // The notification code sent to the owner after the selected tab changed.
    static constexpr int kNotifySelectionChanged = 100;

    CUTKRibbonControlTab();
    ~CUTKRibbonControlTab() override;

    // The rectangle of the control (the themes') and of the strip (the tab manager's) share a
    // name; the control's is meant unless the tab manager is named.
    using CUTKControl::GetControlRect;

    // ---- control slots ----
    void SetEnabled(BOOL enabled) override;                                // 24: ignored
    void SetFocused(BOOL focused) override;                                // 27
    BOOL IsFocused() const override;                                       // 28
    void Draw(CDC* pDC) override;                                          // 39: the bar draws
    void DoPropExchange(CUTKPropExchange* px) override;                    // 42
    void OnKeyboardActivate() override;                                    // 43
    void Copy(CUTKControl* source, BOOL recursive = FALSE) override;       // 51
    void OnClick(BOOL keyboard = FALSE, CPoint pt = CPoint(0, 0)) override; // 52: nothing
    BOOL HasChildWindow() const override;                                  // 53: TRUE
    BOOL OnHookKeyDown(UINT key, LPARAM data) override;                    // 54
    BOOL SetPopuped(BOOL popuped) override;                                // 57
    BOOL SetSelected(int selected) override;                               // 65
    void GenerateCommandBarList(DWORD& nextId, CUTKCommandBarList* list,
                                UTK_COMMANDBARS_PROPEXCHANGE_PARAM* param) override; // 78
    CUTKControl* Clone(BOOL recursive = FALSE) override;                   // 82
    void AdjustExcludeRect(CRect& rc, BOOL vertical) override;             // 83

    // ---- tab manager slots ----
    void Reposition() override;
    CString GetItemTooltip(const CUTKTabManagerItem* item) const override;
    void SetSelectedItem(CUTKTabManagerItem* item) override;
    CUTKTabPaintManager* GetPaintManager() const override;
    void RedrawControl(const RECT* rect, BOOL animate) override;
    BOOL DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item, BOOL draw,
                  CSize& size) const override;
    void OnItemClick(CUTKTabManagerItem* item) override;
    BOOL IsMouseLocked() const override;
    BOOL HeaderHasFocus() const override;

    // ---- accessibility ----
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                        VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    // ---- operations ----
    // Opens the selected tab's groups of a minimised ribbon (closing the strip's popup first).
    void ShowTabPopup(BOOL keyboard);
    BOOL IsTabPopupOpen() const { return m_popuped; }
    CUTKRibbonTabPopupToolBar* GetTabPopup() const { return m_pPopupBar; }

    // The ribbon bar that holds the strip (null while it is in no ribbon): as the strip and its
    // painter read it, and as the strip and its tabs ask it to act. It is found through the
    // strip's parent site, so while it is there GetParentSite() is the ribbon as the controls
    // see their bar.
    CUTKRibbonSite* GetRibbonBar() const;
    IUTKRibbonGroupsSite* GetGroupsSite() const;
    // The same ribbon as a command bar: the bar its tabs' groups put their controls in, and the
    // one that does the bar's own work no site carries (its redraw lock, command states,
    // keyboard tips level, reading order and tracking lock).
    CUTKCommandBar* GetRibbonCommandBar() const;
    CUTKRibbonTab* GetTab(int index) const;
    CUTKRibbonTab* GetSelectedTab() const;
    int GetTabCount() const { return GetItemCount(); }
    // Appends (index out of range) or inserts a tab, giving it the ribbon bar; returns it.
    CUTKRibbonTab* InsertTab(int index, CUTKRibbonTab* tab);
    // The first tab with that id, or null.
    CUTKRibbonTab* FindTab(int id) const;

protected:
    // A tab of this strip for an accessibility child id (1..count), or null.
    CUTKRibbonTab* TabFromChild(long child) const;
    // The accessibility focus event for the selected tab.
    void NotifyTabFocus();
    // The ribbon bar's window, or null.
    HWND GetRibbonWindow() const;
    // Lets the popup bar of the last opening go (closing it first when it still tracks).
    void ReleasePopupBar();

    CUTKRibbonTabPopupToolBar* m_pPopupBar = nullptr;  // one reference while it exists
    BOOL m_bFocused = FALSE;
};
