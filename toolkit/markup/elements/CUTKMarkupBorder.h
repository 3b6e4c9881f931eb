// CUTKMarkupBorder: one child inside a border of given thickness and brush, over a background,
// with rounded corners and padding between the border and the child.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupDecorator.h"

class CUTKMarkupBrush;

class CUTKMarkupBorder : public CUTKMarkupDecorator {
    MARKUP_DECLARE_TYPE()
public:
    // The frame, then the background inside it (each radius less half its side's thickness).
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    // The border itself is hit only while it has a background.
    CUTKMarkupInputElement* HitTestCore(int x, int y) override;
    // The child's size plus border and padding on both sides.
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    // The child in what the border and the padding leave.
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    CUTKMarkupBrush* GetBackground() const;
    CUTKMarkupBrush* GetBorderBrush() const;
    // Never null: the shared zero thickness when unset.
    const CUTKMarkupThickness* GetPadding() const;
    const CUTKMarkupThickness* GetBorderThickness() const;
    const CUTKMarkupThickness* GetCornerRadius() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_backgroundProperty;
    static CUTKMarkupDependencyProperty* s_paddingProperty;
    static CUTKMarkupDependencyProperty* s_borderThicknessProperty;
    static CUTKMarkupDependencyProperty* s_borderBrushProperty;
    static CUTKMarkupDependencyProperty* s_cornerRadiusProperty;
};
