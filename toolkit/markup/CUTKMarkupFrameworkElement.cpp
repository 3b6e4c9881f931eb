// The framework element: measure and arrange handed to the overrides, and invalidation by
// property flags.
#include "toolkit/markup/CUTKMarkupFrameworkElement.h"

#include "toolkit/markup/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/CUTKMarkupType.h"

// Connects the layout passes and property changes of an element to its overridable parts.
// MeasureCore and ArrangeCore wrap MeasureOverride and ArrangeOverride, so a derived class works
// with plain sizes while the clamping and the recording of the result stay here. A property change
// runs through the base class and the triggers first, and then asks for the passes that the
// property's metadata names.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupFrameworkElement, CUTKMarkupUIElement, u"FrameworkElement",
                      nullptr)

void CUTKMarkupFrameworkElement::OnPropertyChanged(CUTKMarkupDependencyProperty* property,
                                                   CUTKMarkupObject* oldValue,
                                                   CUTKMarkupObject* newValue)
{
    CUTKMarkupUIElement::OnPropertyChanged(property, oldValue, newValue);
    // Conditions test the effective value: a property back at its default has no new value.
    UpdateTriggers(property, GetValue(property));
    // A property without metadata still reaches the triggers above but invalidates nothing. The
    // three flags are tested independently, so one change can ask for several passes.
    const CUTKMarkupPropertyMetadata* metadata = property->GetMetadata();
    if (metadata == nullptr) {
        return;
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsMeasure)) {
        InvalidateMeasure();
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsArrange)) {
        InvalidateArrange();
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::AffectsRender)) {
        InvalidateVisual();
    }
}

MarkupSize CUTKMarkupFrameworkElement::MeasureCore(CUTKMarkupDrawingContext* dc,
                                                   int availableWidth, int availableHeight)
{
    // A negative extent from an override becomes 0, each axis on its own: (-5, 20) is reported as
    // (0, 20).
    MarkupSize size = MeasureOverride(dc, availableWidth, availableHeight);
    size.cx = size.cx < 0 ? 0 : size.cx;
    size.cy = size.cy < 0 ? 0 : size.cy;
    return size;
}

void CUTKMarkupFrameworkElement::ArrangeCore(const MarkupRect& rect)
{
    // The subtraction is done in 64 bits because two int edges can lie further apart than an int
    // holds: from -2000000000 to 2000000000 is 4000000000, which the clamp turns into 2147483647.
    // An inverted rectangle gives 0.
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    const auto clamp = [](long long v) {
        return v < 0 ? 0 : v > 2147483647LL ? 2147483647 : static_cast<int>(v);
    };
    // The recorded render size is what the override reports as used, which may differ from the
    // size offered; the offset is the rectangle's top left corner either way.
    const MarkupSize used = ArrangeOverride(clamp(width), clamp(height));
    SetRenderSize(used.cx, used.cy);
    SetVisualOffset(rect.left, rect.top);
}

MarkupSize CUTKMarkupFrameworkElement::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/,
                                                       int /*availableWidth*/,
                                                       int /*availableHeight*/)
{
    return MarkupSize{};
}

MarkupSize CUTKMarkupFrameworkElement::ArrangeOverride(int finalWidth, int finalHeight)
{
    return MarkupSize{finalWidth, finalHeight};
}
