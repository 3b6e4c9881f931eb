// CUTKMarkupGradientStop: one colour at one position (a fraction from the start point to the
// end point) of a gradient; CUTKMarkupGradientStops is the collection of a gradient's stops.
#pragma once

#include "toolkit/markup/object/CUTKMarkupCollection.h"

class CUTKMarkupGradientStop : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    // The "Color" value, 0 without one.
    MarkupColor GetColor() const;
    // The "Offset" value, 0 without one.
    double GetOffset() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_colorProperty;
    static CUTKMarkupDependencyProperty* s_offsetProperty;
};

class CUTKMarkupGradientStops : public CUTKMarkupCollection {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupGradientStops() noexcept;
    CUTKMarkupGradientStop* GetStop(int index) const noexcept
    {
        return static_cast<CUTKMarkupGradientStop*>(GetItem(index));
    }
};
