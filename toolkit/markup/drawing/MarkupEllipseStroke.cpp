// The pen's area as the Minkowski sum of the ellipse and a disc (its outside) less the ellipse's
// inside shrunk by the disc (its hole), both taken over directions spread round the circle: the
// shrunk inside is where every direction's supporting line, moved in by the pen's half width,
// still has the point on its inner side.
#include "toolkit/markup/drawing/MarkupEllipseStroke.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x;
    double y;
};

// The part of a convex polygon on the side of the line where ux * x + uy * y <= limit.
std::vector<Point> KeepInside(const std::vector<Point>& polygon, double ux, double uy,
                              double limit)
{
    std::vector<Point> kept;
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % count];
        const double da = ux * a.x + uy * a.y - limit;
        const double db = ux * b.x + uy * b.y - limit;
        if (da <= 0) {
            kept.push_back(a);
        }
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const double t = da / (da - db);
            kept.push_back(Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return kept;
}

}  // namespace

MarkupEllipseStroke::MarkupEllipseStroke(const MarkupRect& rect, int thickness)
{
    const double half = std::max(thickness, 0) / 2.0;
    const double cx = (static_cast<double>(rect.left) + rect.right) / 2;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2;
    // The half axes of the ellipse the pen's middle runs along.
    const double a = std::max((static_cast<double>(rect.right) - rect.left) / 2 - half, 0.0);
    const double b = std::max((static_cast<double>(rect.bottom) - rect.top) / 2 - half, 0.0);
    // Enough directions that a chord strays from the outside edge by under a tenth of a pixel.
    const double reach = std::max(a, b) + half;
    const double step = reach > 0.1 ? 2 * std::acos(1 - 0.1 / reach) : kPi / 8;
    const int directions =
        std::clamp((static_cast<int>(std::ceil(2 * kPi / step)) + 3) & ~3, 32, 2048);

    std::vector<Point> hole = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
    m_points.reserve(static_cast<size_t>(directions) * 2);
    for (int i = 0; i < directions; ++i) {
        const double angle = 2 * kPi * i / directions;
        const double ux = std::cos(angle);
        const double uy = std::sin(angle);
        // The ellipse's point whose outward normal runs this way, and how far it lies along it.
        const double support = std::sqrt(a * a * ux * ux + b * b * uy * uy);
        const double sx = support > 0 ? a * a * ux / support : 0;
        const double sy = support > 0 ? b * b * uy / support : 0;
        m_points.push_back(MarkupPointF{static_cast<float>(cx + sx + half * ux),
                                        static_cast<float>(cy + sy + half * uy)});
        if (!hole.empty()) {
            hole = KeepInside(hole, ux, uy, support - half);
        }
    }
    m_types.assign(m_points.size(), kMarkupPathLine);
    m_types.front() = kMarkupPathStart;
    m_types.back() |= kMarkupPathCloseFigure;
    // A hole of no area leaves the area whole.
    double area = 0;
    for (size_t i = 0; i < hole.size(); ++i) {
        const Point& p = hole[i];
        const Point& q = hole[(i + 1) % hole.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (hole.size() >= 3 && std::abs(area) / 2 > 1e-3) {
        m_hasHole = true;
        const size_t start = m_points.size();
        for (const Point& p : hole) {
            m_points.push_back(
                MarkupPointF{static_cast<float>(cx + p.x), static_cast<float>(cy + p.y)});
            m_types.push_back(kMarkupPathLine);
        }
        m_types[start] = kMarkupPathStart;
        m_types.back() |= kMarkupPathCloseFigure;
    }
    m_figures.points = m_points.data();
    m_figures.types = m_types.data();
    m_figures.count = static_cast<int>(m_points.size());
    m_figures.bounds = rect;
}
