// CUTKMarkupScrollViewer: shows a larger content through a viewport ("ScrollViewer"), with a
// vertical bar (by default) and a horizontal one (Disabled by default: the content gets the
// available width, so text wraps). The bars and the gripper between them are made and dropped
// at every measure by the visibility rules; the offsets are pixels of content scrolled out at
// the left and the top, corrected at every arrange.
#pragma once

#include "toolkit/markup/controls/CUTKMarkupContentControl.h"

class CUTKMarkupScrollBar;

class CUTKMarkupScrollViewer : public CUTKMarkupContentControl {
    MARKUP_DECLARE_TYPE()
public:
    enum BarVisibility { Disabled = 0, Auto = 1, Visible = 2 };
    static constexpr int kLineStep = 16;
    static constexpr int kWheelStep = 48;

    CUTKMarkupScrollViewer();
    // Drops the bars and the gripper.
    ~CUTKMarkupScrollViewer() override;

    void OnMouseWheel(CUTKMarkupMouseWheelEventArgs* args) override;
    int GetVisualChildrenCount() override;
    CUTKMarkupVisual* GetVisualChild(int index) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    // orientation: 1 vertical, 0 horizontal; code: a Windows scroll code (SB_LINEUP ..
    // SB_ENDSCROLL).
    void ScrollByRequest(int orientation, int code, int position);
    void SetOffset(int orientation, int offset);
    int GetOffset(int orientation) const noexcept;
    // The largest offset the bar's range allows, 0 without that bar.
    int GetMaxOffset(int orientation) const;
    void EnsureBar(int orientation);
    CUTKMarkupScrollBar* GetBar(int orientation) const noexcept
    {
        return orientation == 1 ? m_pVerticalBar.Get() : m_pHorizontalBar.Get();
    }
    CUTKMarkupUIElement* GetGripper() const noexcept { return m_pGripper.Get(); }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_verticalScrollBarVisibilityProperty;
    static CUTKMarkupDependencyProperty* s_horizontalScrollBarVisibilityProperty;

private:
    int GetVisibilityValue(const CUTKMarkupDependencyProperty* property, int unset) const;
    void ReleaseBar(int orientation);
    void ReleaseGripper();

    CUTKRef<CUTKMarkupScrollBar> m_pVerticalBar;
    CUTKRef<CUTKMarkupScrollBar> m_pHorizontalBar;
    CUTKRef<CUTKMarkupUIElement> m_pGripper;
    int m_horizontalOffset = 0;
    int m_verticalOffset = 0;
};
