// CUTKMarkupControl: the base of the interactive markup elements. It carries Padding,
// Background and Foreground, which it shares with the border, the panel and the text elements
// (the same property objects, so a style or an inheriting child sees one property), lays its
// first visual child out over its whole area, and holds the painter of the system look that
// the controls drawn as the system's own draw with.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/object/CUTKMarkupThemePainter.h"

#include <memory>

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

protected:
    // Made by the control's context on first use; until the control is bound to a context, a
    // system without visual styles answers.
    CUTKMarkupThemePainter& GetThemePainter();
    // Null until first used.
    const CUTKMarkupThemePainter* GetThemePainterIfMade() const noexcept
    {
        return m_pThemePainter.get();
    }

private:
    std::unique_ptr<CUTKMarkupThemePainter> m_pThemePainter;
};
