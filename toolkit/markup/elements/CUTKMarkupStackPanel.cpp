// The stack panel: each child gets the panel's full width (or height) as its slot, or its own
// when larger.
#include "toolkit/markup/elements/CUTKMarkupStackPanel.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Lines up the children along one axis in two passes. Measuring adds up the desired sizes along
// the stack and takes the largest across it; arranging then places the children one after another
// by those same desired sizes. Both passes read the orientation property and skip null children.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupStackPanel, CUTKMarkupPanel, u"StackPanel",
                      &CUTKMarkupStackPanel::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupStackPanel::s_orientationProperty = nullptr;

void CUTKMarkupStackPanel::RegisterProperties()
{
    // The orientation changes the desired size, so setting it calls for a new measure. The default
    // is null, which GetOrientation has to resolve.
    s_orientationProperty = CUTKMarkupDependencyProperty::Register(
        u"Orientation", CUTKMarkupEnum::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, &MarkupConvertOrientation,
                                       CUTKMarkupPropertyMetadata::AffectsMeasure));
}

int CUTKMarkupStackPanel::GetOrientation() const
{
    const auto* value = static_cast<const CUTKMarkupEnum*>(GetValue(s_orientationProperty));
    // An unset orientation means a column.
    return value != nullptr ? value->GetValue() : Vertical;
}

MarkupSize CUTKMarkupStackPanel::MeasureOverride(CUTKMarkupDrawingContext* dc,
                                                 int availableWidth, int availableHeight)
{
    const bool horizontal = GetOrientation() == Horizontal;
    MarkupSize desired;
    CUTKMarkupUIElementCollection* children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        // Along the stack a child is offered unbounded space, across it the panel's own limit.
        // Children wanting 30 by 10 and 50 by 20 give 80 by 20 in a row and 50 by 30 in a column.
        if (horizontal) {
            child->Measure(dc, kMarkupUnbounded, availableHeight);
            desired.cx = MarkupAdd(desired.cx, child->GetDesiredSize().cx);
            desired.cy = MarkupMax(desired.cy, child->GetDesiredSize().cy);
        } else {
            child->Measure(dc, availableWidth, kMarkupUnbounded);
            desired.cx = MarkupMax(desired.cx, child->GetDesiredSize().cx);
            desired.cy = MarkupAdd(desired.cy, child->GetDesiredSize().cy);
        }
    }
    return desired;
}

MarkupSize CUTKMarkupStackPanel::ArrangeOverride(int finalWidth, int finalHeight)
{
    const bool horizontal = GetOrientation() == Horizontal;
    int position = 0;
    CUTKMarkupUIElementCollection* children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        // This is the size from the last measure, so Measure has to run before the arrangement.
        const MarkupSize& size = child->GetDesiredSize();
        if (horizontal) {
            const int next = MarkupAdd(position, size.cx);
            child->Arrange(MarkupRect{position, 0, next, MarkupMax(size.cy, finalHeight)});
            position = next;
        } else {
            // The next position is both this child's bottom edge and the following child's top.
            // With a final width of 40, children of 30 by 10 and 50 by 20 get the edges 0, 0, 40,
            // 10 and 0, 10, 50, 30.
            const int next = MarkupAdd(position, size.cy);
            child->Arrange(MarkupRect{0, position, MarkupMax(size.cx, finalWidth), next});
            position = next;
        }
    }
    // The final size is returned even when the children reach beyond it.
    return MarkupSize{finalWidth, finalHeight};
}
