// CUTKMarkupDockPanel: children docked against the edges of the space still free ("Dock",
// attached to the children: Left, Top, Right, Bottom); the last child fills what is left
// unless "LastChildFill" is false.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupPanel.h"

class CUTKMarkupDockPanel : public CUTKMarkupPanel {
    MARKUP_DECLARE_TYPE()
public:
    enum Dock { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;
    bool GetLastChildFill() const;
    // The child's "Dock" value (Left without one).
    static int GetDock(const CUTKMarkupObject* child);

    // "Left", "Top", "Right", "Bottom", ignoring case.
    static CUTKMarkupObject* ConvertDock(CUTKMarkupBuilder* builder, CUTKMarkupObject* value);
    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_lastChildFillProperty;
    static CUTKMarkupDependencyProperty* s_dockProperty;
};
