// The groups-scrolling part a ribbon bar and its tab and group popups carry as a second base:
// the two scroll buttons at the ends of the groups row, the requested scroll offset and the
// group under the mouse ("hot"), drawn highlighted. Holding a scroll button scrolls once at
// once, again after 4/5 of the double-click time, then every tenth of it (timer 17821).
#pragma once

#include "toolkit/controls/CUTKControlButton.h"

#include <windows.h>

class CUTKCommandBar;
class CUTKRibbonGroup;
class CUTKRibbonGroups;

class CUTKRibbonScrollableBar {
public:
    static constexpr UINT_PTR kScrollTimerId = 17821;
    // Width of a scroll button inside the groups rectangle.
    static constexpr int kScrollButtonWidth = 12;

    // The left or right scroll button; scrolls while the left mouse button is held on it.
    class CControlGroupsScroll : public CUTKControlButton {
        DECLARE_DYNCREATE(CControlGroupsScroll)

    public:
        explicit CControlGroupsScroll(BOOL bScrollLeft = FALSE);

        void Draw(CDC* pDC) override;
        void OnClick(BOOL keyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
        void OnLButtonDown(CPoint point) override;

        BOOL IsScrollLeft() const { return m_bScrollLeft; }

    private:
        BOOL m_bScrollLeft;  // 1 scrolls left, 0 right
    };

    CUTKRibbonScrollableBar() = default;
    virtual ~CUTKRibbonScrollableBar() = default;
    CUTKRibbonScrollableBar(const CUTKRibbonScrollableBar&) = delete;
    CUTKRibbonScrollableBar& operator=(const CUTKRibbonScrollableBar&) = delete;

    // ---- virtual operations, in slot order ----
    virtual void ScrollGroups(BOOL bScrollLeft);
    virtual CRect GetGroupsRect() const;
    virtual CUTKRibbonGroup* HitTestGroup(CPoint point) const;

    // The scrollable part of a ribbon bar or of a tab or group popup; null for any other bar.
    static CUTKRibbonScrollableBar* GetScrollableBar(CUTKCommandBar* pBar);

    // Appends the right, then the left scroll button to the owner's controls; offset 0.
    void CreateScrollButtons(CUTKCommandBar* pOwner);
    // Places or hides (hide flag 8) the buttons at the ends of the groups rectangle; nothing
    // unless both buttons exist.
    void ShowScrollButtons(BOOL bLeftVisible, BOOL bRightVisible);
    // Scrolls so that rc (owner-bar client coordinates) shows past the scroll buttons.
    void EnsureRectVisible(CUTKRibbonGroups* pGroups, CRect rc);
    // Redraws the old and the new hot group.
    void SetHotGroup(CUTKRibbonGroup* pGroup);

    CUTKRibbonGroup* GetHotGroup() const { return m_pHotGroup; }
    int GetGroupsScrollOffset() const { return m_nGroupsScrollOffset; }
    void SetGroupsScrollOffset(int offset) { m_nGroupsScrollOffset = offset; }
    CUTKCommandBar* GetScrollOwner() const { return m_pScrollOwner; }
    void SetScrollOwner(CUTKCommandBar* pOwner) { m_pScrollOwner = pOwner; }
    CControlGroupsScroll* GetScrollButton(BOOL bLeft) const
    {
        return bLeft ? m_pControlScrollLeft : m_pControlScrollRight;
    }

protected:
    int m_nGroupsScrollOffset = 0;
    CUTKCommandBar* m_pScrollOwner = nullptr;              // not owned
    CControlGroupsScroll* m_pControlScrollLeft = nullptr;  // owned by the owner's controls
    CControlGroupsScroll* m_pControlScrollRight = nullptr; // owned by the owner's controls
    CUTKRibbonGroup* m_pHotGroup = nullptr;                // not owned
};
