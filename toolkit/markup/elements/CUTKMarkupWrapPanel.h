// CUTKMarkupWrapPanel: children in lines that wrap at the panel's width (horizontal, the
// default) or height (vertical); "ItemWidth" and "ItemHeight" give every item one size.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupPanel.h"

class CUTKMarkupWrapPanel : public CUTKMarkupPanel {
    MARKUP_DECLARE_TYPE()
public:
    enum Orientation { Horizontal = 0, Vertical = 1 };

    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;
    int GetOrientation() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_orientationProperty;
    static CUTKMarkupDependencyProperty* s_itemHeightProperty;
    static CUTKMarkupDependencyProperty* s_itemWidthProperty;

private:
    // The item's length along a line and its thickness across it.
    void ItemSize(CUTKMarkupUIElement* child, bool horizontal, int* length, int* thickness) const;
    // Places one finished line of the children [first, end).
    void ArrangeLine(int first, int end, bool horizontal, int offset, int thickness);
};
