// The popup bars that show ribbon groups away from the ribbon's own groups row: the tab popup
// of a minimised ribbon (a private copy of the tab, as wide as the ribbon, kept inside the
// monitor's work area), the popup of one collapsed group (a private copy of the group at full
// size) and the popup of the quick-access controls that did not fit.
#pragma once

#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"

#include <windows.h>

class CUTKCommandBarKeyboardTip;
class CUTKRibbonGroup;
class CUTKRibbonTab;
class IUTKRibbonGroupsSite;

class CUTKRibbonTabPopupToolBar : public CUTKPopupToolBar, public CUTKRibbonScrollableBar {
    DECLARE_DYNAMIC(CUTKRibbonTabPopupToolBar)

public:
    // Margins of the groups inside the popup (the ribbon bar itself uses 8 on the right).
    static constexpr int kGroupsMarginLeft = 4;
    static constexpr int kGroupsMarginTop = 3;
    static constexpr int kGroupsMarginRight = 6;
    static constexpr int kGroupsMarginBottom = 3;
    static constexpr int kScrollStep = 40;
    // Gap left before the work area's right edge.
    static constexpr int kWorkAreaRightGap = 4;

    explicit CUTKRibbonTabPopupToolBar(CUTKRibbonTab* pTab);
    ~CUTKRibbonTabPopupToolBar() override;

    // Where the popup goes and how wide it is, window-free: ribbon window rectangle R, the
    // exclude rectangle, the work area A and the groups height h.
    static CRect PlacePopup(const CRect& rcRibbon, const CRect& rcExclude, const CRect& rcWork,
                            int height);

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsKeyboardCuesVisible() const override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    void EnsureControlVisible(CUTKControl* pControl) override;
    void CreateKeyboardTips() override;
    void OnKeyboardTip(CUTKCommandBarKeyboardTip* pTip) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    BOOL ProcessSpecialKey(int key) override;
    CRect CalcPopupRect(CPoint pt, CSize sz) override;

    void ScrollGroups(BOOL bScrollLeft) override;
    CRect GetGroupsRect() const override;
    CUTKRibbonGroup* HitTestGroup(CPoint point) const override;

    CUTKRibbonTab* GetTab() const { return m_pTab.Get(); }
    IUTKRibbonGroupsSite* GetRibbonBar() const { return m_pRibbonBar; }
    // Its groups are the ribbon's: their popup buttons find the ribbon through it.
    IUTKRibbonGroupsSite* GetRibbonGroupsSite() override { return m_pRibbonBar; }

protected:
    LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    CUTKRef<CUTKRibbonTab> m_pTab;  // the copy
    IUTKRibbonGroupsSite* m_pRibbonBar = nullptr;     // not owned
    CRect m_rcGroups{0, 0, 0, 0};
    CPoint m_ptPlaced{0, 0};                   // where the last layout put the window
};

class CUTKRibbonGroupPopupToolBar : public CUTKPopupToolBar, public CUTKRibbonScrollableBar {
    DECLARE_DYNCREATE(CUTKRibbonGroupPopupToolBar)

public:
    // The popup is this much lower than the ribbon's full groups height.
    static constexpr int kHeightReduction = 7;

    explicit CUTKRibbonGroupPopupToolBar(CUTKRibbonGroup* pGroup = nullptr);
    ~CUTKRibbonGroupPopupToolBar() override;

    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsKeyboardCuesVisible() const override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    void CreateKeyboardTips() override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    BOOL ProcessSpecialKey(int key) override;
    CUTKCommandBar* Clone(BOOL bRecursive) override;

    void ScrollGroups(BOOL bScrollLeft) override;
    CRect GetGroupsRect() const override;
    CUTKRibbonGroup* HitTestGroup(CPoint point) const override;

    CUTKRibbonGroup* GetGroup() const { return m_pGroup.Get(); }
    CUTKRibbonGroup* GetSourceGroup() const { return m_pSourceGroup; }
    IUTKRibbonGroupsSite* GetRibbonBar() const { return m_pRibbonBar; }
    // Its groups are the ribbon's: their popup buttons find the ribbon through it.
    IUTKRibbonGroupsSite* GetRibbonGroupsSite() override { return m_pRibbonBar; }

protected:
    LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    CUTKRef<CUTKRibbonGroup> m_pGroup;  // the copy
    IUTKRibbonGroupsSite* m_pRibbonBar = nullptr;      // not owned
    CUTKRibbonGroup* m_pSourceGroup = nullptr;  // not owned
};

class CUTKRibbonBarMorePopupToolBar : public CUTKPopupToolBar {
    DECLARE_DYNAMIC(CUTKRibbonBarMorePopupToolBar)

public:
    static constexpr int kBorder = 3;

    explicit CUTKRibbonBarMorePopupToolBar(IUTKRibbonGroupsSite* pRibbonBar);

    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    void FillCommandBarEntry(CDC* pDC) override;

    IUTKRibbonGroupsSite* GetRibbonBar() const { return m_pRibbonBar; }
    // Its controls are the ribbon's: a group's popup button among them finds the ribbon.
    IUTKRibbonGroupsSite* GetRibbonGroupsSite() override { return m_pRibbonBar; }

protected:
    IUTKRibbonGroupsSite* m_pRibbonBar = nullptr;  // not owned
};
