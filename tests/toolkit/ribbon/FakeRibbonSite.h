// A ribbon as its parts see it, without a ribbon bar: both its faces (what the painters and the
// frame hook read, what the tabs and groups ask it to do), with the heights, sizes and state the
// test chooses and a record of what the parts ask the ribbon to do. Its window is any bar the
// test gives it (a plain toolbar), so tabs, groups, their popups and the frame hook lay out and
// draw with no ribbon bar in the process; they draw with the painter of that bar's theme
// (FakeRibbonTheme hands in a fake), and what the test does not choose is that bar's answer.
#pragma once

#include "platform/framework/CRect.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace orvane::test {

class FakeRibbonSite final : public CUTKRibbonSite, public IUTKRibbonGroupsSite {
public:
    explicit FakeRibbonSite(CUTKCommandBar* bar) : m_bar(bar) {}
    ~FakeRibbonSite() = default;

    HWND GetRibbonWindow() const override { return m_bar->GetSafeHwnd(); }
    CUTKPaintManager* GetPaintManager() const override { return m_bar->GetPaintManager(); }
    BOOL IsDockedAtTop() const override { return dockedAtTop; }
    BOOL IsFrameGlassCaption() const override { return m_bar->IsFrameGlassCaption(); }
    BOOL IsRectInRibbonCaption(const RECT& rc) const override
    {
        return m_bar->IsRectInRibbonCaption(rc);
    }
    CSize GetButtonSize() const override { return buttonSize.value_or(m_bar->GetButtonSize()); }
    CSize GetIconSize() const override { return iconSize.value_or(m_bar->GetIconSize()); }
    BOOL IsKeyboardCuesVisible() const override { return m_bar->IsKeyboardCuesVisible(); }
    BOOL IsAnimationEnabled() const override { return m_bar->IsAnimationEnabled(); }
    int GetKeyboardSelection() const override { return m_bar->GetKeyboardSelection(); }
    CUTKRibbonGroup* GetHotGroup() const override { return hotGroup; }

    int GetCaptionHeight() const override { return captionHeight; }
    int GetTabsHeight() const override { return tabsHeight; }
    int GetGroupsFullHeight() const override { return groupsFullHeight; }
    int GetQuickAccessHeight() override { return 0; }
    CRect GetCaptionRect() const override { return CRect(0, 0, 0, 0); }
    CRect GetCaptionTextRect() const override { return CRect(0, 0, 0, 0); }
    CRect GetQuickAccessRect() const override { return CRect(0, 0, 0, 0); }
    CRect GetTabStripRect() const override { return CRect(0, 0, 0, 0); }

    BOOL IsMinimized() const override { return minimized; }
    BOOL IsTabsVisible() const override { return TRUE; }
    BOOL IsGroupsVisible() const override { return TRUE; }
    BOOL IsQuickAccessVisible() const override { return FALSE; }
    BOOL IsQuickAccessBelow() const override { return FALSE; }
    BOOL IsCaptionWithoutHook() const override { return FALSE; }
    BOOL IsRibbonShown() const override { return ribbonShown; }
    void SetCommandUINeeded(BOOL b) override { commandUINeeded = b; }
    void RedrawRibbon(BOOL bAnimate) override
    {
        ++redraws;
        m_bar->Redraw(nullptr, bAnimate);
    }
    void RecalcRibbonLayout() override
    {
        m_bar->SetPending(IUTKControlSite::kPendingRelayout);
        m_bar->OnRecalcLayout();
    }
    void SetHotGroup(CUTKRibbonGroup* pGroup) override { hotGroup = pGroup; }

    IUTKSkinFrame* GetFrameHook() const override { return nullptr; }
    CUTKControls* GetQuickAccessControls() const override { return nullptr; }
    CUTKRibbonControlTab* GetTabControl() const override { return nullptr; }
    CUTKControl* GetSystemButton() const override { return nullptr; }
    CUTKRibbonTab* GetSelectedTab() const override { return nullptr; }
    std::vector<CUTKRibbonTabContextHeader*>& GetContextHeaders() override { return m_headers; }
    CUTKRibbonGroup* FindGroup(int) const override { return nullptr; }

    BOOL OnTabChanging(CUTKRibbonTab*) override { return FALSE; }
    void OnTabChanged(CUTKRibbonTab*) override {}
    void UpdateGroupsVisibility() override {}
    void CreateGroupKeyboardTips(CUTKCommandBar*, CUTKRibbonGroups*) override {}
    void CreateGroupKeyboardTips(CUTKCommandBar*, CUTKRibbonGroup*, BOOL) override {}

    int captionHeight = 0;
    int tabsHeight = 0;
    int groupsFullHeight = 0;
    BOOL ribbonShown = TRUE;
    BOOL minimized = FALSE;
    BOOL commandUINeeded = FALSE;
    // Shown at the top of its frame, where a ribbon draws the frame's caption row.
    BOOL dockedAtTop = TRUE;
    // The sizes the ribbon's controls measure with; unset, the window's.
    std::optional<CSize> buttonSize;
    std::optional<CSize> iconSize;
    CUTKRibbonGroup* hotGroup = nullptr;
    int redraws = 0;

private:
    CUTKCommandBar* m_bar;  // not owned
    std::vector<CUTKRibbonTabContextHeader*> m_headers;
};

}  // namespace orvane::test
