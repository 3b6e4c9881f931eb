// The wrap panel: lines of items, each item longer than the limit alone on its line.
#include "toolkit/markup/elements/CUTKMarkupWrapPanel.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

// Places children one after another in lines and starts a new line when the next child would pass
// the limit, which is the width when horizontal and the height when vertical. Sizes are handled as
// length along a line and thickness across it, so one set of loops serves both orientations.
// MeasureOverride measures the children and adds up the lines; ArrangeOverride splits them again
// by the same test and hands each finished line to ArrangeLine. Measuring has to come first,
// because ItemSize falls back on the children's desired sizes.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupWrapPanel, CUTKMarkupPanel, u"WrapPanel",
                      &CUTKMarkupWrapPanel::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupWrapPanel::s_orientationProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupWrapPanel::s_itemHeightProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupWrapPanel::s_itemWidthProperty = nullptr;

void CUTKMarkupWrapPanel::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    s_orientationProperty = CUTKMarkupDependencyProperty::Register(
        u"Orientation", CUTKMarkupEnum::GetClassType(), GetClassType(),
        new Metadata(nullptr, &MarkupConvertOrientation, Metadata::AffectsMeasure));
    s_itemHeightProperty = CUTKMarkupDependencyProperty::Register(
        u"ItemHeight", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsMeasure));
    s_itemWidthProperty = CUTKMarkupDependencyProperty::Register(
        u"ItemWidth", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsMeasure));
}

namespace {

const CUTKMarkupInt* IntValue(const CUTKMarkupObject* object, CUTKMarkupDependencyProperty* p)
{
    // The cast is unchecked, so p must be a property registered with the CUTKMarkupInt type, as
    // the two item size properties are. Null means that no size is given.
    return static_cast<const CUTKMarkupInt*>(object->GetValue(p));
}

// A line of items being formed: its length, its thickness and where it started.
struct Line {
    int length = 0;
    int thickness = 0;
    // Index of the line's first child; ArrangeOverride uses it, while MeasureOverride leaves it at
    // 0.
    int first = 0;
};

}  // namespace

int CUTKMarkupWrapPanel::GetOrientation() const
{
    const auto* value = static_cast<const CUTKMarkupEnum*>(GetValue(s_orientationProperty));
    // Without a value the panel is horizontal.
    return value != nullptr ? value->GetValue() : Horizontal;
}

void CUTKMarkupWrapPanel::ItemSize(CUTKMarkupUIElement* child, bool horizontal, int* length,
                                   int* thickness) const
{
    const CUTKMarkupInt* itemWidth = IntValue(this, s_itemWidthProperty);
    const CUTKMarkupInt* itemHeight = IntValue(this, s_itemHeightProperty);
    // Each axis is decided on its own. With ItemWidth 50, no ItemHeight and a desired size of 80
    // by 20, the item is 50 by 20: length 50 and thickness 20 when horizontal, length 20 and
    // thickness 50 when vertical.
    const int width = itemWidth != nullptr ? itemWidth->GetValue() : child->GetDesiredSize().cx;
    const int height = itemHeight != nullptr ? itemHeight->GetValue() : child->GetDesiredSize().cy;
    *length = horizontal ? width : height;
    *thickness = horizontal ? height : width;
}

MarkupSize CUTKMarkupWrapPanel::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                                int availableHeight)
{
    const bool horizontal = GetOrientation() == Horizontal;
    const CUTKMarkupInt* itemWidth = IntValue(this, s_itemWidthProperty);
    const CUTKMarkupInt* itemHeight = IntValue(this, s_itemHeightProperty);
    // Each child is offered the full available size, not the rest of the current line, since its
    // line is chosen only after its size is known.
    const int childWidth = itemWidth != nullptr ? itemWidth->GetValue() : availableWidth;
    const int childHeight = itemHeight != nullptr ? itemHeight->GetValue() : availableHeight;
    const int limit = horizontal ? availableWidth : availableHeight;
    Line line;
    int longest = 0;
    int sum = 0;
    CUTKMarkupUIElementCollection* children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        child->Measure(dc, childWidth, childHeight);
        int length = 0;
        int thickness = 0;
        ItemSize(child, horizontal, &length, &thickness);
        // The sum is taken in 64 bits so that it cannot overflow before the comparison. An exact
        // fit stays on the line: with limit 100 and lengths 40, 60 and 30, the first two fill one
        // line and the third opens another. If the very first item is too long, the line closed
        // here is still empty and adds 0 to both totals.
        if (static_cast<long long>(line.length) + length > limit) {
            longest = MarkupMax(longest, line.length);
            sum = MarkupAdd(sum, line.thickness);
            line.length = length;
            line.thickness = thickness;
        } else {
            line.length = MarkupAdd(line.length, length);
            line.thickness = MarkupMax(line.thickness, thickness);
        }
    }
    // The loop closes a line only when a further item overflows it, so the last one is counted
    // here. Without children both results are 0.
    longest = MarkupMax(longest, line.length);
    sum = MarkupAdd(sum, line.thickness);
    return horizontal ? MarkupSize{longest, sum} : MarkupSize{sum, longest};
}

void CUTKMarkupWrapPanel::ArrangeLine(int first, int end, bool horizontal, int offset,
                                      int thickness)
{
    CUTKMarkupUIElementCollection* children = GetChildren();
    int position = 0;
    for (int i = first; i < end; ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        int length = 0;
        int itemThickness = 0;
        ItemSize(child, horizontal, &length, &itemThickness);
        const int next = MarkupAdd(position, length);
        // Every item gets the full thickness of the line, not its own. With offset 20, thickness
        // 30 and lengths 40 and 50, a horizontal line yields the rectangles (0, 20, 40, 50) and
        // (40, 20, 90, 50).
        const int across = MarkupAdd(offset, thickness);
        child->Arrange(horizontal ? MarkupRect{position, offset, next, across}
                                  : MarkupRect{offset, position, across, next});
        position = next;
    }
}

MarkupSize CUTKMarkupWrapPanel::ArrangeOverride(int finalWidth, int finalHeight)
{
    const bool horizontal = GetOrientation() == Horizontal;
    const int limit = horizontal ? finalWidth : finalHeight;
    Line line;
    int offset = 0;
    CUTKMarkupUIElementCollection* children = GetChildren();
    const int count = children->GetCount();
    for (int i = 0; i < count; ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        int length = 0;
        int thickness = 0;
        ItemSize(child, horizontal, &length, &thickness);
        // The same test as in MeasureOverride, but against the final size, so lines can break
        // elsewhere when that differs from the available size. The item at i belongs to the new
        // line and is therefore outside the range [first, i) placed here.
        if (static_cast<long long>(line.length) + length > limit) {
            ArrangeLine(line.first, i, horizontal, offset, line.thickness);
            offset = MarkupAdd(offset, line.thickness);
            line.first = i;
            line.length = length;
            line.thickness = thickness;
        } else {
            line.length = MarkupAdd(line.length, length);
            line.thickness = MarkupMax(line.thickness, thickness);
        }
    }
    // Places the last line, which no overflowing item has closed; with no children the range is
    // empty.
    ArrangeLine(line.first, count, horizontal, offset, line.thickness);
    // The panel takes the whole final size, however much of it the lines fill.
    return MarkupSize{finalWidth, finalHeight};
}
