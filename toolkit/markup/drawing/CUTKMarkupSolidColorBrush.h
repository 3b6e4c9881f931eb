// CUTKMarkupSolidColorBrush: a brush of one colour, its "Color" value (alpha included).
#pragma once

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"

class CUTKMarkupSolidColorBrush : public CUTKMarkupBrush {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupSolidColorBrush() noexcept = default;
    // A colour without alpha (0x00BBGGRR) is opaque.
    explicit CUTKMarkupSolidColorBrush(MarkupColor rgb);
    CUTKMarkupSolidColorBrush(unsigned alpha, MarkupColor rgb);

    // The "Color" value 0xAABBGGRR, 0 without one.
    MarkupColor GetColor() const;
    std::uint32_t GetHintColor() const override { return GetColor() & 0xFFFFFFu; }
    // A colour of alpha 255; without a colour, as the devices draw it: black.
    bool IsOpaque() const override;
    // Another solid brush (exactly this class) with the same colour, alpha not compared.
    bool IsEqual(const CUTKMarkupObject* other) const override;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_colorProperty;
};
