// CUTKMarkupFrameworkElement: the layout element every visible markup element derives from.
// It applies margin, alignment, explicit size, minimum and maximum and clipping once for all
// classes; a derived class only tells how large its content wants to be (MeasureOverride) and
// where its children go (ArrangeOverride). Property changes invalidate by their metadata flags.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupUIElement.h"

class CUTKMarkupThickness;

class CUTKMarkupFrameworkElement : public CUTKMarkupUIElement {
    MARKUP_DECLARE_TYPE()
public:
    enum HorizontalAlignment { Left = 0, HCenter = 1, Right = 2, HStretch = 3 };
    enum VerticalAlignment { Top = 0, VCenter = 1, Bottom = 2, VStretch = 3 };

    // The size range the properties allow, refreshed at every measure step.
    struct Limits {
        int maxHeight = kMarkupUnbounded;
        int minHeight = 0;
        int maxWidth = kMarkupUnbounded;
        int minWidth = 0;
    };

    // The change callback, the style triggers, then measure, arrange and render
    // invalidations by the property's flags.
    void OnPropertyChanged(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* oldValue,
                           CUTKMarkupObject* newValue) override;
    // The UI element's rule, then the cut that a maximum or a too small slot makes.
    bool GetLayoutClip(MarkupRect* clip) override;
    void ArrangeCore(const MarkupRect& rect) override;
    MarkupSize MeasureCore(CUTKMarkupDrawingContext* dc, int availableWidth,
                           int availableHeight) override;

    // Overridables after those of the UI element, in slot order.
    // The size the content needs within the available size.
    virtual MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                       int availableHeight);
    // Places the children within the final size; returns the size used.
    virtual MarkupSize ArrangeOverride(int finalWidth, int finalHeight);

    // Stretch when unset.
    int GetHorizontalAlignment() const;
    int GetVerticalAlignment() const;
    // Where content of the ink size sits in the client size: a Stretch that does not fit
    // keeps to the left or top; centring truncates toward zero.
    MarkupPoint ComputeAlignmentOffset(int clientWidth, int clientHeight, int inkWidth,
                                       int inkHeight) const;
    // The limits from Width, Height and the minima and maxima: an explicit size clamped into
    // [Min, Max], a minimum winning over a maximum. Negative values count as 0.
    void UpdateLimits();

    // The margin (never null: the shared zero thickness when unset).
    const CUTKMarkupThickness* GetMargin() const;
    const Limits& GetLimits() const noexcept { return m_limits; }
    bool NeedsClip() const noexcept { return m_bNeedsClip; }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_marginProperty;
    static CUTKMarkupDependencyProperty* s_horizontalAlignmentProperty;
    static CUTKMarkupDependencyProperty* s_verticalAlignmentProperty;
    static CUTKMarkupDependencyProperty* s_widthProperty;
    static CUTKMarkupDependencyProperty* s_heightProperty;
    static CUTKMarkupDependencyProperty* s_minWidthProperty;
    static CUTKMarkupDependencyProperty* s_minHeightProperty;
    static CUTKMarkupDependencyProperty* s_maxWidthProperty;
    static CUTKMarkupDependencyProperty* s_maxHeightProperty;
    static CUTKMarkupDependencyProperty* s_tagProperty;

private:
    // The value of an integer property, or the fallback when unset.
    int GetIntValue(const CUTKMarkupDependencyProperty* property, int unset) const;

    bool m_bNeedsClip = false;
    int m_unclippedWidth = 0;
    int m_unclippedHeight = 0;
    bool m_bUnclippedValid = false;
    Limits m_limits;
};
