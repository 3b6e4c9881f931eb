// The solid brush: its "Color" property and equality by colour.
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"

#include "toolkit/markup/object/CUTKMarkupColor.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Stores the brush's one colour as a dependency property value, from which the hint colour,
// opacity and equality are worked out on each call.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupSolidColorBrush, CUTKMarkupBrush, u"SolidColorBrush",
                      &CUTKMarkupSolidColorBrush::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupSolidColorBrush::s_colorProperty = nullptr;

void CUTKMarkupSolidColorBrush::RegisterProperties()
{
    s_colorProperty = CUTKMarkupDependencyProperty::Register(
        u"Color", CUTKMarkupColor::GetClassType(), GetClassType());
}

CUTKMarkupSolidColorBrush::CUTKMarkupSolidColorBrush(MarkupColor rgb)
{
    SetValue(s_colorProperty, new CUTKMarkupColor(rgb));
}

CUTKMarkupSolidColorBrush::CUTKMarkupSolidColorBrush(unsigned alpha, MarkupColor rgb)
{
    SetValue(s_colorProperty, new CUTKMarkupColor(alpha, rgb));
}

MarkupColor CUTKMarkupSolidColorBrush::GetColor() const
{
    const auto* color = static_cast<const CUTKMarkupColor*>(GetValue(s_colorProperty));
    return color != nullptr ? color->GetColor() : 0;
}

bool CUTKMarkupSolidColorBrush::IsOpaque() const
{
    // A missing colour is tested separately because GetColor answers 0 for it, whose alpha of 0
    // would otherwise count as transparent.
    return GetValue(s_colorProperty) == nullptr || (GetColor() >> 24) == 0xFF;
}

bool CUTKMarkupSolidColorBrush::IsEqual(const CUTKMarkupObject* other) const
{
    // The exact type is compared before the cast below.
    if (other == nullptr || other->GetType() != GetClassType()) {
        return false;
    }
    // Hint colours carry no alpha, so 0x80112233 equals 0xFF112233, and a brush without a colour
    // equals a black one.
    return static_cast<const CUTKMarkupSolidColorBrush*>(other)->GetHintColor() == GetHintColor();
}
