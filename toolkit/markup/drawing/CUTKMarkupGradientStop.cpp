// Gradient stops and their collection.
#include "toolkit/markup/drawing/CUTKMarkupGradientStop.h"

#include "toolkit/markup/object/CUTKMarkupColor.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupDouble.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Keeps a stop's colour and offset as dependency property values and reads them back as plain
// numbers, with 0 standing in for a missing value.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupGradientStop, CUTKMarkupObject, u"GradientStop",
                      &CUTKMarkupGradientStop::RegisterProperties)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupGradientStops, CUTKMarkupCollection, nullptr, nullptr)

CUTKMarkupDependencyProperty* CUTKMarkupGradientStop::s_colorProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupGradientStop::s_offsetProperty = nullptr;

void CUTKMarkupGradientStop::RegisterProperties()
{
    s_colorProperty = CUTKMarkupDependencyProperty::Register(
        u"Color", CUTKMarkupColor::GetClassType(), GetClassType());
    s_offsetProperty = CUTKMarkupDependencyProperty::Register(
        u"Offset", CUTKMarkupDouble::GetClassType(), GetClassType());
}

MarkupColor CUTKMarkupGradientStop::GetColor() const
{
    const auto* color = static_cast<const CUTKMarkupColor*>(GetValue(s_colorProperty));
    // The 0 has an alpha byte of 0 as well, so a stop without a colour makes the gradient brush's
    // IsOpaque answer false.
    return color != nullptr ? color->GetColor() : 0;
}

double CUTKMarkupGradientStop::GetOffset() const
{
    const auto* offset = static_cast<const CUTKMarkupDouble*>(GetValue(s_offsetProperty));
    return offset != nullptr ? offset->GetValue() : 0.0;
}

CUTKMarkupGradientStops::CUTKMarkupGradientStops() noexcept
{
    // GetStop casts items to the stop type without a check, so the item type has to be set before
    // the first item is added.
    SetItemType(CUTKMarkupGradientStop::GetClassType());
}
