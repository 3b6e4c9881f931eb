// CUTKMarkupLinearGradientBrush: colours that change along the line from the start point to
// the end point (fractions of the filled rectangle). Each brush is made with its own empty
// stop collection; "GradientStop" content of the brush becomes its stops.
#pragma once

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupGradientStop.h"

class CUTKMarkupPoint;

class CUTKMarkupLinearGradientBrush : public CUTKMarkupBrush {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupLinearGradientBrush();

    // The colour of the first stop in collection order, 0 without stops.
    std::uint32_t GetHintColor() const override;
    // Every stop of alpha 255; without stops nothing is drawn.
    bool IsOpaque() const override;
    // Handed to the current stop collection, which takes stops and rejects anything else.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;

    CUTKMarkupGradientStops* GetGradientStops() const;
    // Null without one (drawn as (0, 0) and (1, 1)).
    CUTKMarkupPoint* GetStartPoint() const;
    CUTKMarkupPoint* GetEndPoint() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_startPointProperty;
    static CUTKMarkupDependencyProperty* s_endPointProperty;
    static CUTKMarkupDependencyProperty* s_gradientStopsProperty;
};
