// The path geometry value: its bounds, its stretched copy and its text form.
#include "toolkit/markup/shapes/CUTKMarkupPathGeometry.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/shapes/CUTKMarkupPathBuilder.h"

#include <cmath>

// Holds the points and types of a path together with whole-pixel bounds computed from them. The
// bounds are worked out when points are copied in and again after a stretch, since both measuring
// and scaling rely on them. Text becomes a geometry through a temporary path builder, whose points
// are copied before it goes away.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupPathGeometry, CUTKMarkupObject, nullptr, nullptr)

CUTKMarkupPathGeometry::CUTKMarkupPathGeometry(const MarkupPointF* points,
                                               const std::uint8_t* types, int count)
{
    // Both arrays must hold count entries. A null array or a count of zero or less gives an empty
    // geometry with zero bounds.
    if (points != nullptr && types != nullptr && count > 0) {
        m_points.assign(points, points + count);
        m_types.assign(types, types + count);
    }
    ComputeBounds();
}

void CUTKMarkupPathGeometry::ComputeBounds() noexcept
{
    m_bounds = MarkupRect{};
    if (m_points.empty()) {
        return;
    }
    // The limits start inverted so that the first real coordinate replaces them. A coordinate that
    // is not a number fails every comparison and changes nothing.
    int left = 2147483647;
    int top = 2147483647;
    int right = -2147483647;
    int bottom = -2147483647;
    for (const MarkupPointF& p : m_points) {
        const double x = p.x;
        const double y = p.y;
        // Rounding outward keeps fractional points inside: x values 1.2 and 7.5 give left 1 and
        // right 8.
        if (x > right) {
            right = MarkupLengthFromDouble(std::ceil(x));
        }
        if (y > bottom) {
            bottom = MarkupLengthFromDouble(std::ceil(y));
        }
        if (x < left) {
            left = MarkupLengthFromDouble(std::floor(x));
        }
        if (y < top) {
            top = MarkupLengthFromDouble(std::floor(y));
        }
    }
    // An axis on which no coordinate was a number stays empty rather than inverted.
    if (left > right) {
        left = right = 0;
    }
    if (top > bottom) {
        top = bottom = 0;
    }
    m_bounds = MarkupRect{left, top, right, bottom};
}

MarkupPathFigures CUTKMarkupPathGeometry::GetFigures() const noexcept
{
    MarkupPathFigures figures;
    figures.points = m_points.data();
    figures.types = m_types.data();
    figures.count = GetCount();
    figures.bounds = m_bounds;
    return figures;
}

CUTKMarkupPathGeometry* CUTKMarkupPathGeometry::StretchedCopy(int width, int height) const
{
    auto* copy = new CUTKMarkupPathGeometry();
    copy->m_points = m_points;
    copy->m_types = m_types;
    // Doubles are used because the difference can exceed an int: coordinates at both limits of
    // path text are 2147483648 apart.
    const double extentX = static_cast<double>(m_bounds.right) - m_bounds.left;
    const double extentY = static_cast<double>(m_bounds.bottom) - m_bounds.top;
    for (MarkupPointF& p : copy->m_points) {
        // A flat axis has no scale; like the point lists, it keeps its coordinates.
        if (extentX != 0) {
            // Moves the left bound to 0 and then scales: with bounds from 10 to 30 and a width of
            // 100, x = 15 becomes 5 * 100 / 20 = 25.
            p.x = static_cast<float>((p.x - static_cast<double>(m_bounds.left)) * width / extentX);
        }
        if (extentY != 0) {
            p.y = static_cast<float>((p.y - static_cast<double>(m_bounds.top)) * height / extentY);
        }
    }
    copy->ComputeBounds();
    return copy;
}

CUTKMarkupObject* CUTKMarkupPathGeometry::ConvertFrom(CUTKMarkupBuilder* builder,
                                                      CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    CUTKMarkupPathBuilder path(builder);
    // With a markup builder a bad text leaves through the exception raised in Parse, so this null
    // is reached only without one.
    if (!path.Parse(text->GetText(), text->GetLength())) {
        return nullptr;
    }
    return path.ToGeometry();
}
