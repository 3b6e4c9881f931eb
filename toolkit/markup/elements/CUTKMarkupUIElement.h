// CUTKMarkupUIElement: the two-pass layout protocol (Measure, then Arrange) with its cached
// results and dirty flags, visibility, and how invalidations travel up to the markup context
// and the host window.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupVisual.h"

class CUTKMarkupUIElement : public CUTKMarkupVisual {
    MARKUP_DECLARE_TYPE()
public:
    enum Visibility { Visible = 0, Hidden = 1, Collapsed = 2 };

    // Anything but Visible clips to the empty rectangle: not drawn, not hit.
    bool GetLayoutClip(MarkupRect* clip) override;

    // Overridables after those of the visual, in slot order.
    // Re-arranges now to the last rectangle and repaints.
    virtual void InvalidateArrange();
    // Asks the context to repaint the element's area.
    virtual void InvalidateVisual();
    // Re-measures now, on a drawing context for measuring.
    virtual void InvalidateMeasure();
    // The default takes the rectangle's size as the render size.
    virtual void ArrangeCore(const MarkupRect& rect);
    virtual MarkupSize MeasureCore(CUTKMarkupDrawingContext* dc, int availableWidth,
                                   int availableHeight);
    // Re-measures with the last available size; a changed desired size goes up to the parent,
    // and from the root to the host window.
    virtual void InvalidateMeasureCore(CUTKMarkupDrawingContext* dc);

    // Updates the desired size; skipped when nothing changed.
    void Measure(CUTKMarkupDrawingContext* dc, int availableWidth, int availableHeight);
    // Places the element (rectangle in the visual parent's coordinates); measures it first
    // when it never was.
    void Arrange(const MarkupRect& rect);

    int GetVisibility() const;
    const MarkupSize& GetDesiredSize() const noexcept { return m_desiredSize; }
    const MarkupRect& GetFinalRect() const noexcept { return m_finalRect; }
    const MarkupSize& GetPreviousAvailableSize() const noexcept { return m_previousAvailable; }
    bool IsMeasureDirty() const noexcept { return m_bMeasureDirty; }
    bool IsArrangeDirty() const noexcept { return m_bArrangeDirty; }
    bool IsNeverMeasured() const noexcept { return m_bNeverMeasured; }
    bool IsNeverArranged() const noexcept { return m_bNeverArranged; }
    bool IsMeasuring() const noexcept { return m_bMeasureInProgress; }
    bool IsArranging() const noexcept { return m_bArrangeInProgress; }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_clipToBoundsProperty;
    static CUTKMarkupDependencyProperty* s_visibilityProperty;
    static CUTKMarkupDependencyProperty* s_focusableProperty;
    static CUTKMarkupDependencyProperty* s_isEnabledProperty;

private:
    MarkupSize m_desiredSize;
    MarkupRect m_finalRect;
    bool m_bMeasureDirty = false;
    bool m_bNeverMeasured = true;
    MarkupSize m_previousAvailable;
    bool m_bArrangeDirty = false;
    bool m_bNeverArranged = true;
    bool m_bArrangeInProgress = false;
    bool m_bMeasureInProgress = false;
};
