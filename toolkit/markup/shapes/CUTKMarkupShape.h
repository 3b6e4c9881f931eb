// CUTKMarkupShape: the base of the vector shapes (rectangle, ellipse, line, polyline, polygon,
// path): a fill brush, a stroke brush with its thickness, and the stretch that scales a
// figure to the render size. Any stretch but None scales x and y independently.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"

class CUTKMarkupBrush;

class CUTKMarkupShape : public CUTKMarkupFrameworkElement {
    MARKUP_DECLARE_TYPE()
public:
    enum Stretch { StretchNone = 0, StretchFill = 1, StretchUniform = 2, StretchUniformToFill = 3 };

    // Any point of the render area hits the shape.
    CUTKMarkupInputElement* HitTestCore(int x, int y) override;

    // Borrowed, or null when not set.
    CUTKMarkupBrush* GetFill() const;
    CUTKMarkupBrush* GetStroke() const;
    // The thickness a stroke is drawn with: 0 without a stroke, 1 when not given; a negative
    // thickness counts as 0.
    int GetStrokeThicknessUsed() const;
    int GetStretch() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_fillProperty;
    static CUTKMarkupDependencyProperty* s_strokeProperty;
    static CUTKMarkupDependencyProperty* s_strokeThicknessProperty;
    static CUTKMarkupDependencyProperty* s_stretchProperty;

protected:
    // The size a stretching rectangle or ellipse asks for: nothing without a stretch, else the
    // available size with an unbounded side as 0.
    MarkupSize GetStretchSize(int availableWidth, int availableHeight) const;
    // With a stretch, each bounded side of the available size replaces the figure's own.
    MarkupSize ApplyStretch(MarkupSize size, int availableWidth, int availableHeight) const;
    // The size of a figure with these bounds: right and bottom, or the extent when larger.
    static MarkupSize BoundsExtent(const MarkupRect& bounds) noexcept;
    // The value of an integer property, 0 when not set.
    int GetIntValue(const CUTKMarkupDependencyProperty* property) const;
    // (thickness + 1) / 2, the half-width a one-pixel-thin figure measures with.
    static int HalfStroke(int thickness) noexcept;
};
