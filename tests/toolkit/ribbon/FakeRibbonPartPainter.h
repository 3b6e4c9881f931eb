// A ribbon painter without a theme: the metrics the test chooses, and a group's face filled in
// one colour over the group's rectangle, so that a test reads from the pixels where the group
// was drawn. The parts it is not asked for draw nothing.
#pragma once

#include <windows.h>

#include "platform/framework/CRect.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/site/IUTKRibbonPartPainter.h"

namespace orvane::test {

class FakeRibbonPartPainter final : public IUTKRibbonPartPainter {
public:
    static constexpr COLORREF kGroupColour = RGB(0x20, 0x60, 0xA0);

    ~FakeRibbonPartPainter() = default;

    void RefreshPainterMetrics() override {}
    BOOL DrawGroupedButtonFace(CDC*, IPaintedControl*) override { return FALSE; }
    void ReleasePainter() override {}

    void DrawGroup(CDC* pDC, CUTKRibbonGroup* pGroup) override
    {
        pDC->FillSolidRect(pGroup->GetRect(), kGroupColour);
    }
    CSize DrawGroupPopupButton(CDC*, CUTKControl*, BOOL) override { return CSize(0, 0); }
    CSize DrawGroupOptionButton(CDC*, CUTKControl*, BOOL) override { return CSize(0, 0); }
    void DrawGroupsScrollButton(CDC*, CUTKControl*, BOOL) override {}
    void DrawGroupsBackground(CDC*, CUTKRibbonTab*, CRect) override {}
    void DrawGroupPopupBackground(CDC*, CUTKRibbonGroup*, CUTKCommandBar*) override {}
    void DrawMorePopupBackground(CDC*, CUTKCommandBar*) override {}
    void DrawSystemPopupBackground(CDC*, CUTKCommandBar*) override {}
    CSize DrawSystemPopupButton(CDC*, CUTKControl*) override { return CSize(0, 0); }
    void DrawSystemButton(CDC*, CUTKControl*, CRect) override {}
    void FillBarClient(CDC*, CUTKCommandBar*) override {}
    void DrawFrameCaption(CDC*, CUTKRibbonSite*, BOOL) override {}
    void DrawFrameBorderBesideTabs(CDC*, CUTKRibbonSite*) override {}

    int GetGroupCaptionHeight() const override { return captionHeight; }
    int GetEditHeight() const override { return editHeight; }
    int GetGroupSpacing() const override { return groupSpacing; }
    BOOL IsHotTrackingGroups() const override { return FALSE; }
    CFont* GetRibbonFont() override { return nullptr; }
    CUTKTabPaintManager* GetTabPaintManager() const override { return nullptr; }
    COLORREF GetRecentFileListEdgeShadow() const override { return CLR_NONE; }
    COLORREF GetRecentFileListEdgeHighLight() const override { return CLR_NONE; }

    int captionHeight = 17;
    int editHeight = 22;
    int groupSpacing = 2;
};

}  // namespace orvane::test
