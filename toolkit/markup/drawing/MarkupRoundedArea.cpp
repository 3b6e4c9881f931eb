// Each row's runs come from where the row's middle crosses the corner curves, solved in closed
// form: no path is flattened, so the same shape gives the same pixels wherever it is drawn.
#include "toolkit/markup/drawing/MarkupRoundedArea.h"

#include <algorithm>
#include <cmath>

namespace {

// How far across a corner, as a fraction of its horizontal radius from the corner point, its
// curve lies in the row a fraction of the way down its vertical radius (also from the corner
// point). The curve runs (1 - s)^3 of the way to its start and s^2 (3 - 2 s) of the way to its
// end; downIsStart says whether the vertical radius leads to the start.
double Across(double down, bool downIsStart)
{
    down = std::clamp(down, 0.0, 1.0);
    if (downIsStart) {
        const double s = 1 - std::cbrt(down);
        return s * s * (3 - 2 * s);
    }
    // s^2 (3 - 2 s) = down, solved for s in [0, 1].
    const double s = 0.5 - std::sin(std::asin(1 - 2 * down) / 3);
    const double rest = 1 - s;
    return rest * rest * rest;
}

// The side each radius runs along (left, top, right, bottom), in the radii's order.
constexpr int kSideOfRadius[8] = {1, 0, 2, 1, 3, 2, 0, 3};

// A rectangle's edge from a column or row number, kept within the rectangle given.
int Clamped(long long value, int low, int high)
{
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

}  // namespace

MarkupRoundedArea::MarkupRoundedArea(const MarkupRoundedShape& shape) : m_shape(shape)
{
    for (double& radius : m_shape.radii) {
        radius = std::max(radius, 0.0);
    }
    const double width = m_shape.right - m_shape.left;
    const double height = m_shape.bottom - m_shape.top;
    const double* r = m_shape.radii;
    // Each side with the two radii along it: top, right, bottom, left.
    const double sides[4][2] = {
        {width, r[1] + r[2]}, {height, r[3] + r[4]}, {width, r[5] + r[6]}, {height, r[0] + r[7]}};
    double scale = 1;
    for (const auto& side : sides) {
        if (side[1] > side[0] && side[1] > 0) {
            scale = std::min(scale, std::max(side[0], 0.0) / side[1]);
        }
    }
    if (scale < 1) {
        for (double& radius : m_shape.radii) {
            radius *= scale;
        }
    }
}

bool MarkupRoundedArea::Row(long long y, long long* left, long long* right) const
{
    const MarkupRoundedShape& s = m_shape;
    const double* r = s.radii;
    const double middle = static_cast<double>(y) + 0.5;
    if (!(middle >= s.top && middle < s.bottom)) {
        return false;
    }
    double from = s.left;
    double to = s.right;
    // Top left: its vertical radius leads to the start.
    if (r[0] > 0 && r[1] > 0 && middle < s.top + r[0]) {
        from = std::max(from, s.left + r[1] * Across((middle - s.top) / r[0], true));
    }
    // Bottom left: its vertical radius leads to the end.
    if (r[6] > 0 && r[7] > 0 && middle > s.bottom - r[7]) {
        from = std::max(from, s.left + r[6] * Across((s.bottom - middle) / r[7], false));
    }
    // Top right: its vertical radius leads to the end.
    if (r[2] > 0 && r[3] > 0 && middle < s.top + r[3]) {
        to = std::min(to, s.right - r[2] * Across((middle - s.top) / r[3], false));
    }
    // Bottom right: its vertical radius leads to the start.
    if (r[4] > 0 && r[5] > 0 && middle > s.bottom - r[4]) {
        to = std::min(to, s.right - r[5] * Across((s.bottom - middle) / r[4], true));
    }
    // Columns whose middle lies from `from` up to `to`.
    const long long first = static_cast<long long>(std::ceil(from - 0.5));
    const long long end = static_cast<long long>(std::ceil(to - 0.5));
    if (first >= end) {
        return false;
    }
    *left = first;
    *right = end;
    return true;
}

MarkupRoundedShape MarkupRoundedArea::FrameOutside(const MarkupRect& rect, const int (&sides)[4],
                                                   const MarkupCornerRadii& radii)
{
    MarkupRoundedShape shape{static_cast<double>(rect.left), static_cast<double>(rect.top),
                             static_cast<double>(rect.right), static_cast<double>(rect.bottom),
                             {}};
    for (int i = 0; i < 8; ++i) {
        const int radius = radii.radii[i];
        shape.radii[i] = radius > 0 ? radius + std::max(sides[kSideOfRadius[i]], 0) / 2.0 : 0;
    }
    return shape;
}

bool MarkupRoundedArea::FrameInside(const MarkupRect& rect, const int (&sides)[4],
                                    const MarkupCornerRadii& radii, MarkupRoundedShape* inside)
{
    int side[4];
    for (int i = 0; i < 4; ++i) {
        side[i] = std::max(sides[i], 0);
    }
    const long long left = static_cast<long long>(rect.left) + side[0];
    const long long top = static_cast<long long>(rect.top) + side[1];
    const long long right = static_cast<long long>(rect.right) - side[2];
    const long long bottom = static_cast<long long>(rect.bottom) - side[3];
    if (left >= right || top >= bottom) {
        return false;
    }
    *inside = MarkupRoundedShape{static_cast<double>(left), static_cast<double>(top),
                                 static_cast<double>(right), static_cast<double>(bottom), {}};
    for (int i = 0; i < 8; ++i) {
        inside->radii[i] = std::max(radii.radii[i] - side[kSideOfRadius[i]] / 2, 0);
    }
    return true;
}

std::vector<MarkupRect> MarkupRoundedArea::Rectangles(const MarkupRoundedArea& area,
                                                      const MarkupRoundedArea* hole,
                                                      const MarkupRect& within)
{
    std::vector<MarkupRect> rectangles;
    const MarkupRoundedShape& shape = area.Shape();
    if (!(shape.left < shape.right && shape.top < shape.bottom)) {
        return rectangles;
    }
    const long long firstRow = std::max<long long>(within.top, std::floor(shape.top));
    const long long endRow = std::min<long long>(within.bottom, std::ceil(shape.bottom));
    // The runs of the row before, and how many rectangles at the end of the list they extend.
    long long previous[4] = {};
    int previousCount = -1;
    for (long long y = firstRow; y < endRow; ++y) {
        long long runs[4] = {};
        int count = 0;
        long long left = 0;
        long long right = 0;
        if (area.Row(y, &left, &right)) {
            long long holeLeft = 0;
            long long holeRight = 0;
            if (hole != nullptr && hole->Row(y, &holeLeft, &holeRight) && holeLeft < right &&
                holeRight > left) {
                if (left < holeLeft) {
                    runs[count++] = left;
                    runs[count++] = holeLeft;
                }
                if (holeRight < right) {
                    runs[count++] = holeRight;
                    runs[count++] = right;
                }
            } else {
                runs[count++] = left;
                runs[count++] = right;
            }
        }
        // Cut to the columns wanted.
        int kept = 0;
        for (int i = 0; i < count; i += 2) {
            const long long from = std::max<long long>(runs[i], within.left);
            const long long to = std::min<long long>(runs[i + 1], within.right);
            if (from < to) {
                runs[kept++] = from;
                runs[kept++] = to;
            }
        }
        count = kept;
        if (count == previousCount && std::equal(runs, runs + count, previous)) {
            for (int i = 0; i < count / 2; ++i) {
                rectangles[rectangles.size() - 1 - static_cast<size_t>(i)].bottom =
                    Clamped(y + 1, within.top, within.bottom);
            }
            continue;
        }
        for (int i = 0; i < count; i += 2) {
            rectangles.push_back(MarkupRect{Clamped(runs[i], within.left, within.right),
                                            Clamped(y, within.top, within.bottom),
                                            Clamped(runs[i + 1], within.left, within.right),
                                            Clamped(y + 1, within.top, within.bottom)});
        }
        std::copy(runs, runs + count, previous);
        previousCount = count;
    }
    return rectangles;
}
