// A ribbon painter without a theme's images, standing in for every view the ribbon's parts draw
// through: the metrics and colours the test chooses, each face filled in a colour of its own
// over the rectangle the part hands it (so that a test reads from the pixels where and whether
// it was drawn), and the calls by name with what they were handed. FakeRibbonTheme hands it to
// the parts as the painter of a plain theme, as a theme hands out the ribbon's own.
#pragma once

#include "platform/framework/CRect.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/site/IUTKRibbonPartPainter.h"
#include "toolkit/themes/CUTKDefaultTheme.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::test {

class FakeRibbonPartPainter final : public IUTKRibbonPartPainter {
public:
    static constexpr COLORREF kGroupColour = RGB(0x20, 0x60, 0xA0);
    static constexpr COLORREF kGroupButtonColour = RGB(0x30, 0xA0, 0x40);
    static constexpr COLORREF kGroupsBackColour = RGB(0xE0, 0xC0, 0x20);
    static constexpr COLORREF kScrollLeftColour = RGB(0x90, 0x10, 0x90);
    static constexpr COLORREF kScrollRightColour = RGB(0x10, 0x90, 0x90);
    static constexpr COLORREF kSystemButtonColour = RGB(0xC0, 0x40, 0x10);
    static constexpr COLORREF kMenuButtonColour = RGB(0x40, 0x10, 0xC0);
    static constexpr COLORREF kCaptionColour = RGB(0x10, 0xC0, 0x70);
    static constexpr COLORREF kBorderColour = RGB(0x70, 0x70, 0x10);

    ~FakeRibbonPartPainter() = default;

    // ---- the themes' seam
    void RefreshPainterMetrics() override {}
    BOOL DrawGroupedButtonFace(CDC*, IPaintedControl*) override { return FALSE; }
    void ReleasePainter() override {}

    // ---- the groups and the tab strip
    void DrawGroup(CDC* pDC, CUTKRibbonGroup* pGroup) override
    {
        Called("DrawGroup");
        pDC->FillSolidRect(pGroup->GetRect(), kGroupColour);
    }
    CSize DrawGroupPopupButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) override
    {
        return GroupButton("DrawGroupPopupButton", pDC, pControl, bDraw);
    }
    CSize DrawGroupOptionButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) override
    {
        return GroupButton("DrawGroupOptionButton", pDC, pControl, bDraw);
    }
    int GetGroupCaptionHeight() const override { return captionHeight; }
    int GetEditHeight() const override { return editHeight; }
    int GetGroupSpacing() const override { return groupSpacing; }
    CFont* GetRibbonFont() override { return nullptr; }
    CUTKTabPaintManager* GetTabPaintManager() const override { return nullptr; }

    // ---- the popup bars and the groups' scroll buttons
    void FillBarClient(CDC*, CUTKCommandBar* pBar) override
    {
        Called("FillBarClient");
        bar = pBar;
    }
    void DrawGroupsBackground(CDC* pDC, CUTKRibbonTab* pTab, CRect rc) override
    {
        Called("DrawGroupsBackground");
        tab = pTab;
        pDC->FillSolidRect(rc, kGroupsBackColour);
    }
    void DrawGroupPopupBackground(CDC*, CUTKRibbonGroup* pGroup, CUTKCommandBar* pPopup) override
    {
        Called("DrawGroupPopupBackground");
        group = pGroup;
        bar = pPopup;
    }
    void DrawMorePopupBackground(CDC*, CUTKCommandBar* pPopup) override
    {
        Called("DrawMorePopupBackground");
        bar = pPopup;
    }
    void DrawGroupsScrollButton(CDC* pDC, CUTKControl* pControl, BOOL bLeft) override
    {
        Called("DrawGroupsScrollButton");
        pDC->FillSolidRect(pControl->GetRect(), bLeft ? kScrollLeftColour : kScrollRightColour);
    }
    BOOL IsHotTrackingGroups() const override { return hotTracking; }

    // ---- the application menu
    void DrawSystemButton(CDC* pDC, CUTKControl*, CRect rc) override
    {
        Called("DrawSystemButton");
        pDC->FillSolidRect(rc, kSystemButtonColour);
    }
    void DrawSystemPopupBackground(CDC*, CUTKCommandBar* pPopup) override
    {
        Called("DrawSystemPopupBackground");
        bar = pPopup;
    }
    CSize DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl) override
    {
        Called("DrawSystemPopupButton");
        pDC->FillSolidRect(pControl->GetRect(), kMenuButtonColour);
        return pControl->GetRect().Size();
    }
    COLORREF GetRecentFileListEdgeShadow() const override { return listEdgeShadow; }
    COLORREF GetRecentFileListEdgeHighLight() const override { return listEdgeHighlight; }

    // ---- the frame hook's caption
    void DrawFrameCaption(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive) override
    {
        Called("DrawFrameCaption");
        site = pBar;
        active = bActive;
        pDC->FillSolidRect(captionFace, kCaptionColour);
    }
    void DrawFrameBorderBesideTabs(CDC* pDC, CUTKRibbonSite* pBar) override
    {
        Called("DrawFrameBorderBesideTabs");
        site = pBar;
        pDC->FillSolidRect(borderFace, kBorderColour);
    }

    // How often a call of that name came.
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

    // What the test chooses.
    int captionHeight = 17;
    int editHeight = 22;
    int groupSpacing = 2;
    BOOL hotTracking = FALSE;
    CSize groupButtonSize{0, 0};  // what the group buttons measure
    COLORREF listEdgeShadow = CLR_NONE;
    COLORREF listEdgeHighlight = CLR_NONE;
    CRect captionFace{0, 0, 0, 0};  // in the bar's client coordinates
    CRect borderFace{0, 0, 0, 0};   // in the frame window's coordinates

    // What the parts handed it: the calls in their order and the last bar, tab, group and
    // ribbon (none owned).
    std::vector<std::string> calls;
    CUTKCommandBar* bar = nullptr;
    CUTKRibbonTab* tab = nullptr;
    CUTKRibbonGroup* group = nullptr;
    CUTKRibbonSite* site = nullptr;
    BOOL active = FALSE;

private:
    void Called(const char* name) { calls.emplace_back(name); }
    CSize GroupButton(const char* name, CDC* pDC, CUTKControl* pControl, BOOL bDraw)
    {
        Called(name);
        if (bDraw) {
            pDC->FillSolidRect(pControl->GetRect(), kGroupButtonColour);
        }
        return groupButtonSize;
    }
};

// A plain theme whose ribbon painter is the one the test hands in (null: a theme without one,
// whose bars and controls draw their own way).
class FakeRibbonTheme final : public CUTKDefaultTheme {
public:
    // Refreshed, as a theme the program installs is.
    explicit FakeRibbonTheme(IUTKRibbonPartPainter* painter) : m_painter(painter)
    {
        RefreshMetrics();
    }

    IUTKRibbonPainter* GetRibbonPainter() override { return m_painter; }

private:
    IUTKRibbonPartPainter* m_painter;  // not owned
};

}  // namespace orvane::test
