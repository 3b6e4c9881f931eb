// The line shape.
#include "toolkit/markup/shapes/CUTKMarkupLine.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <cmath>

// Draws and hit-tests a straight line between two integer points held as dependency properties.
// GetLinePoints turns the properties into the ends as drawn, and both OnRender and HitTestCore go
// through it, so the area that can be hit follows the line on screen. MeasureOverride works from
// the raw properties instead and leaves the stretch to ApplyStretch. With a stretch the ends
// depend on the render size, not only on the properties.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupLine, CUTKMarkupShape, u"Line", &CUTKMarkupLine::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupLine::s_x1Property = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupLine::s_y1Property = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupLine::s_x2Property = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupLine::s_y2Property = nullptr;

void CUTKMarkupLine::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    // The two arrays are matched by index, so a slot and its name must keep the same position.
    CUTKMarkupDependencyProperty** const slots[] = {&s_x1Property, &s_y1Property, &s_x2Property,
                                                    &s_y2Property};
    const char16_t* const names[] = {u"X1", u"Y1", u"X2", u"Y2"};
    for (int i = 0; i < 4; ++i) {
        *slots[i] = CUTKMarkupDependencyProperty::Register(
            names[i], CUTKMarkupInt::GetClassType(), GetClassType(),
            new Metadata(nullptr, Metadata::AffectsMeasure));
    }
}

namespace {

// A stretched axis: a line along it sits in the middle, else its ends go to 0 and the size.
void StretchAxis(int* a, int* b, int size)
{
    // The order of the ends is kept so that the line still leans the same way. With size 40, ends
    // 30 and 10 become 40 and 0, ends 10 and 30 become 0 and 40, and equal ends both become 20.
    if (*a == *b) {
        *a = *b = size / 2;
    } else if (*a > *b) {
        *a = size;
        *b = 0;
    } else {
        *a = 0;
        *b = size;
    }
}

}  // namespace

void CUTKMarkupLine::GetLinePoints(MarkupPoint* start, MarkupPoint* end) const
{
    *start = MarkupPoint{GetIntValue(s_x1Property), GetIntValue(s_y1Property)};
    *end = MarkupPoint{GetIntValue(s_x2Property), GetIntValue(s_y2Property)};
    // Each axis is stretched on its own, so a horizontal line spans the width and sits at half the
    // height.
    if (GetStretch() != StretchNone) {
        StretchAxis(&start->x, &end->x, GetRenderSize().cx);
        StretchAxis(&start->y, &end->y, GetRenderSize().cy);
    }
}

MarkupSize CUTKMarkupLine::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/, int availableWidth,
                                           int availableHeight)
{
    const int x1 = GetIntValue(s_x1Property);
    const int y1 = GetIntValue(s_y1Property);
    const int x2 = GetIntValue(s_x2Property);
    const int y2 = GetIntValue(s_y2Property);
    // The size reaches from the origin to the farther end, not from one end to the other: X1 = 10
    // and X2 = 50 ask for a width of 50.
    MarkupSize size{MarkupMax(x1, x2), MarkupMax(y1, y2)};
    if (GetStroke() != nullptr) {
        // A vertical or horizontal line is as thick as half its stroke, rounded up.
        const int half = HalfStroke(GetStrokeThicknessUsed());
        if (x1 == x2) {
            size.cx = MarkupAdd(size.cx, half);
        }
        if (y1 == y2) {
            size.cy = MarkupAdd(size.cy, half);
        }
    }
    return ApplyStretch(size, availableWidth, availableHeight);
}

void CUTKMarkupLine::OnRender(CUTKMarkupDrawingContext* dc)
{
    CUTKMarkupBrush* stroke = GetStroke();
    if (stroke == nullptr) {
        return;
    }
    // The raw properties are tested, not the drawn ends: under a stretch four zeros would
    // otherwise become a dot in the middle of the render area.
    if (GetIntValue(s_x1Property) == 0 && GetIntValue(s_y1Property) == 0 &&
        GetIntValue(s_x2Property) == 0 && GetIntValue(s_y2Property) == 0) {
        return;
    }
    const int thickness = GetStrokeThicknessUsed();
    if (thickness <= 0) {
        return;
    }
    MarkupPoint start;
    MarkupPoint end;
    GetLinePoints(&start, &end);
    dc->DrawLine(start.x, start.y, end.x, end.y, thickness, stroke);
}

CUTKMarkupInputElement* CUTKMarkupLine::HitTestCore(int x, int y)
{
    const int thickness = GetStrokeThicknessUsed();
    if (thickness <= 0) {
        return nullptr;
    }
    MarkupPoint start;
    MarkupPoint end;
    GetLinePoints(&start, &end);
    const double half = thickness * 0.5;
    // The point and the far end are taken relative to the start. For a line from (0, 0) to (100,
    // 100) with thickness 4, half is 2 and the vertical tolerance 2 / cos 45° is about 2.83, so
    // (50, 52) hits and (50, 53) misses.
    const double dx = static_cast<double>(x) - start.x;
    const double dy = static_cast<double>(y) - start.y;
    const double rx = static_cast<double>(end.x) - start.x;
    const double ry = static_cast<double>(end.y) - start.y;
    // Outside the line's box widened by half the stroke.
    if (dx + half < std::fmin(rx, 0) || dx - half > std::fmax(rx, 0) ||
        dy + half < std::fmin(ry, 0) || dy - half > std::fmax(ry, 0)) {
        return nullptr;
    }
    // A vertical line has no slope, and the division by rx below would fail, so the horizontal
    // distance decides alone.
    if (rx == 0) {
        return half >= std::fabs(dx) ? this : nullptr;
    }
    // The vertical distance to the line against half the stroke measured vertically.
    return std::fabs(ry * dx / rx - dy) <= std::fabs(half / std::cos(std::atan(ry / rx))) ? this
                                                                                          : nullptr;
}
