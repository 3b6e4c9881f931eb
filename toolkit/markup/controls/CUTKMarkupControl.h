// CUTKMarkupControl: the base of the interactive markup elements. It carries Padding,
// Background and Foreground, which it shares with the border, the panel and the text elements
// (the same property objects, so a style or an inheriting child sees one property), and lays
// its first visual child out over its whole area.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"

class CUTKMarkupBrush;
class CUTKMarkupThickness;

class CUTKMarkupControl : public CUTKMarkupFrameworkElement {
    MARKUP_DECLARE_TYPE()
public:
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    // Null when unset or when the owning type of the shared property is not in this program.
    const CUTKMarkupThickness* GetPadding() const;
    CUTKMarkupBrush* GetBackground() const;
    CUTKMarkupBrush* GetForeground() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_paddingProperty;
    static CUTKMarkupDependencyProperty* s_backgroundProperty;
    static CUTKMarkupDependencyProperty* s_foregroundProperty;
};
