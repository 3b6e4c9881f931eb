// CUTKMarkupFrameworkElement: the layout element every visible markup element derives from.
// A derived class tells how large its content wants to be (MeasureOverride) and where its
// children go (ArrangeOverride); property changes invalidate by their metadata flags.
#pragma once

#include "toolkit/markup/CUTKMarkupUIElement.h"

class CUTKMarkupFrameworkElement : public CUTKMarkupUIElement {
    MARKUP_DECLARE_TYPE()
public:
    // The change callback, the style triggers, then measure, arrange and render
    // invalidations by the property's flags.
    void OnPropertyChanged(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* oldValue,
                           CUTKMarkupObject* newValue) override;
    void ArrangeCore(const MarkupRect& rect) override;
    MarkupSize MeasureCore(CUTKMarkupDrawingContext* dc, int availableWidth,
                           int availableHeight) override;

    // Overridables after those of the UI element, in slot order.
    // The size the content needs within the available size.
    virtual MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                       int availableHeight);
    // Places the children within the final size; returns the size used.
    virtual MarkupSize ArrangeOverride(int finalWidth, int finalHeight);
};
