// The linear gradient brush: its own stop collection, stops as content, and the colour of its
// first stop as the single colour.
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"

#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupPoint.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Holds a gradient as three dependency property values: two points and a collection of stops.
// Stops given as the brush's content pass through SetContentObject into that collection, from
// which GetHintColor and IsOpaque then work out their answers. Nothing is cached, so both follow
// later changes to the stops.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupLinearGradientBrush, CUTKMarkupBrush, u"LinearGradientBrush",
                      &CUTKMarkupLinearGradientBrush::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupLinearGradientBrush::s_startPointProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupLinearGradientBrush::s_endPointProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupLinearGradientBrush::s_gradientStopsProperty = nullptr;

void CUTKMarkupLinearGradientBrush::RegisterProperties()
{
    s_startPointProperty = CUTKMarkupDependencyProperty::Register(
        u"StartPoint", CUTKMarkupPoint::GetClassType(), GetClassType());
    s_endPointProperty = CUTKMarkupDependencyProperty::Register(
        u"EndPoint", CUTKMarkupPoint::GetClassType(), GetClassType());
    s_gradientStopsProperty = CUTKMarkupDependencyProperty::Register(
        u"GradientStops", CUTKMarkupGradientStops::GetClassType(), GetClassType());
}

CUTKMarkupLinearGradientBrush::CUTKMarkupLinearGradientBrush()
{
    // The property pointer is null until RegisterProperties has run, so that must come before the
    // first brush is made.
    SetValue(s_gradientStopsProperty, new CUTKMarkupGradientStops());
}

CUTKMarkupGradientStops* CUTKMarkupLinearGradientBrush::GetGradientStops() const
{
    return static_cast<CUTKMarkupGradientStops*>(GetValue(s_gradientStopsProperty));
}

CUTKMarkupPoint* CUTKMarkupLinearGradientBrush::GetStartPoint() const
{
    return static_cast<CUTKMarkupPoint*>(GetValue(s_startPointProperty));
}

CUTKMarkupPoint* CUTKMarkupLinearGradientBrush::GetEndPoint() const
{
    return static_cast<CUTKMarkupPoint*>(GetValue(s_endPointProperty));
}

std::uint32_t CUTKMarkupLinearGradientBrush::GetHintColor() const
{
    const CUTKMarkupGradientStops* stops = GetGradientStops();
    const CUTKMarkupGradientStop* first = stops != nullptr ? stops->GetStop(0) : nullptr;
    // The mask drops the alpha byte: a first stop of 0x80FF0000 gives 0x00FF0000.
    return first != nullptr ? first->GetColor() & 0xFFFFFFu : 0;
}

bool CUTKMarkupLinearGradientBrush::IsOpaque() const
{
    const CUTKMarkupGradientStops* stops = GetGradientStops();
    // Without this test the loop below would find no failing stop and answer true for a brush that
    // draws nothing.
    if (stops == nullptr || stops->GetCount() == 0) {
        return false;
    }
    for (int i = 0; i < stops->GetCount(); ++i) {
        const CUTKMarkupGradientStop* stop = stops->GetStop(i);
        // The top byte is the alpha: 0xFF0000FF passes, while 0x800000FF gives 0x80, and that one
        // stop settles the answer.
        if (stop == nullptr || (stop->GetColor() >> 24) != 0xFF) {
            return false;
        }
    }
    return true;
}

void CUTKMarkupLinearGradientBrush::SetContentObject(CUTKMarkupBuilder* builder,
                                                     CUTKMarkupObject* content)
{
    // Looked up on each call, so content goes to the collection that is the property's value now,
    // even if it replaced the constructor's. The base class gets the content only when there is no
    // collection.
    if (CUTKMarkupGradientStops* stops = GetGradientStops()) {
        stops->SetContentObject(builder, content);
        return;
    }
    CUTKMarkupBrush::SetContentObject(builder, content);
}
