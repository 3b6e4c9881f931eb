// The area of a wide pen along lines: a quadrilateral per segment and a mitre per corner.
#include "toolkit/markup/drawing/MarkupLineStroke.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Walks the path once, collecting the points of one figure at a time and handing each figure to
// AddFigure when the next start or the end of the path is reached. A null array keeps the loop
// from running and leaves no figures.
MarkupLineStroke::MarkupLineStroke(const MarkupPathFigures& figures, int thickness)
{
    const double half = thickness / 2.0;
    std::vector<MarkupPointF> figure;
    bool closed = false;
    for (int i = 0; i < figures.count && figures.points != nullptr && figures.types != nullptr;
         ++i) {
        const std::uint8_t type = figures.types[i];
        // The flush comes before the new point is stored, so closed still holds the flag of the
        // previous point, the last one of the figure being handed over.
        if ((type & kMarkupPathTypeMask) == kMarkupPathStart && !figure.empty()) {
            AddFigure(figure, closed, half);
            figure.clear();
        }
        const MarkupPointF p = figures.points[i];
        // A point on the last one adds no segment and would turn no corner.
        if (figure.empty() || figure.back().x != p.x || figure.back().y != p.y) {
            figure.push_back(p);
        }
        // Taken from every point, even one dropped as a repeat, so a close flag on a repeated last
        // point still counts.
        closed = (type & kMarkupPathCloseFigure) != 0;
    }
    if (!figure.empty()) {
        AddFigure(figure, closed, half);
    }
    // The figures only borrow the vectors' storage, so these pointers are set once no more pieces
    // will be added; a later push_back could move the points.
    m_figures.points = m_points.data();
    m_figures.types = m_types.data();
    m_figures.count = static_cast<int>(m_points.size());
    m_figures.bounds = figures.bounds;
}

void MarkupLineStroke::AddFigure(const std::vector<MarkupPointF>& points, bool closed, double half)
{
    size_t n = points.size();
    // A closed figure whose last point is its first.
    if (closed && n > 1 && points[0].x == points[n - 1].x && points[0].y == points[n - 1].y) {
        // Without this the closing segment would have no length and its normal would divide by
        // zero. A square given as five points becomes four points and four segments.
        --n;
    }
    if (n < 2 || half <= 0) {
        return;
    }
    // The normal of each segment, half the pen's width long.
    const size_t segments = closed ? n : n - 1;
    std::vector<double> nx(segments), ny(segments);
    for (size_t i = 0; i < segments; ++i) {
        const MarkupPointF a = points[i];
        const MarkupPointF b = points[(i + 1) % n];
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const double length = std::hypot(dx, dy);
        // The segment's direction turned a quarter and scaled to half the width. From (0,0) to
        // (10,0) with half 2 the normal is (0,2), and the piece is (0,2), (10,2), (10,-2), (0,-2).
        // Neighbouring points differ by now, so length is above zero.
        nx[i] = -dy / length * half;
        ny[i] = dx / length * half;
        const MarkupPointF c = b;
        const double xs[4] = {a.x + nx[i], c.x + nx[i], c.x - nx[i], a.x - nx[i]};
        const double ys[4] = {a.y + ny[i], c.y + ny[i], c.y - ny[i], a.y - ny[i]};
        AddPiece(xs, ys, 4);
    }
    // An open figure's first and last points get no corner, which leaves its ends flat. In a
    // closed figure point 0 is a corner too, and the modulo below makes the last segment its
    // incoming one.
    for (size_t v = closed ? 0 : 1; v < (closed ? n : n - 1); ++v) {
        const size_t in = (v + segments - 1) % segments;
        const size_t out = v % segments;
        // The dot product of the two normals over half squared is the cosine of the turn: 1
        // straight on, 0 for a right angle, -1 for doubling back.
        const double cosine = (nx[in] * nx[out] + ny[in] * ny[out]) / (half * half);
        if (cosine >= 1 - 1e-9) {
            continue;  // straight on
        }
        const MarkupPointF p = points[v];
        const double dx = static_cast<double>(points[(v + 1) % n].x) - p.x;
        const double dy = static_cast<double>(points[(v + 1) % n].y) - p.y;
        // The outside of the corner: the side the way on turns away from.
        const double side = nx[in] * dx + ny[in] * dy < 0 ? 1 : -1;
        // The outer ends of the two segments' edges at this corner; between them and the point
        // lies the wedge that the quadrilaterals leave empty.
        const double ax = p.x + side * nx[in];
        const double ay = p.y + side * ny[in];
        const double bx = p.x + side * nx[out];
        const double by = p.y + side * ny[out];
        // The mitre's length as a ratio to the pen's width: about 1.41 for a right angle, and 10
        // when the cosine is -0.98.
        const double reach = std::sqrt(2 / (1 + cosine));
        // The first test keeps 1 + cosine away from zero, by which the mitre's tip is divided.
        if (cosine > -1 + 1e-9 && reach <= kMiterLimit) {
            // The tip is where the two outer edges meet. Going (0,0), (10,0), (10,10) with half 2,
            // the normals are (0,2) and (-2,0), side is -1 and the tip is (12,-2).
            const double mx = p.x + side * (nx[in] + nx[out]) / (1 + cosine);
            const double my = p.y + side * (ny[in] + ny[out]) / (1 + cosine);
            const double xs[4] = {p.x, ax, mx, bx};
            const double ys[4] = {p.y, ay, my, by};
            AddPiece(xs, ys, 4);
        } else {
            // The fourth entry only fills the array; a count of 3 keeps it from being read.
            const double xs[4] = {p.x, ax, bx, 0};
            const double ys[4] = {p.y, ay, by, 0};
            AddPiece(xs, ys, 3);
        }
    }
}

// Appends one closed figure, taking the corners in the order given or backwards depending on the
// sign of their area.
void MarkupLineStroke::AddPiece(const double (&xs)[4], const double (&ys)[4], int count)
{
    // Every piece turns the same way, so that the winding rule fills where any of them lies.
    double area = 0;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        area += xs[i] * ys[j] - xs[j] * ys[i];
    }
    for (int k = 0; k < count; ++k) {
        const int i = area >= 0 ? k : count - 1 - k;
        m_points.push_back(MarkupPointF{static_cast<float>(xs[i]), static_cast<float>(ys[i])});
        m_types.push_back(k == 0 ? kMarkupPathStart : kMarkupPathLine);
    }
    m_types.back() |= kMarkupPathCloseFigure;
}

// Finds the span of columns each piece covers in each row, then sorts and merges the spans of a
// row, so that pixels shared by overlapping pieces appear once.
std::vector<MarkupRect> MarkupLineStroke::Runs(const MarkupRect& box, double offset) const
{
    std::vector<MarkupRect> runs;
    if (box.left >= box.right || box.top >= box.bottom || m_points.empty()) {
        return runs;
    }
    const int rows = box.bottom - box.top;
    // Per row of the box, the spans of columns each piece covers.
    std::vector<std::vector<std::pair<int, int>>> spans(static_cast<size_t>(rows));
    size_t start = 0;
    while (start < m_points.size()) {
        size_t end = start + 1;
        while (end < m_points.size() && m_types[end] != kMarkupPathStart) {
            ++end;
        }
        double top = m_points[start].y;
        double bottom = top;
        for (size_t i = start; i < end; ++i) {
            top = std::min<double>(top, m_points[i].y);
            bottom = std::max<double>(bottom, m_points[i].y);
        }
        const long long first =
            std::max<long long>(static_cast<long long>(std::ceil(top - offset)), box.top);
        // The last row whose sample lies strictly above the bottom. A piece from y 1 to 3 with
        // offset 0.5 gives first 1 and last 2, so pieces stacked edge to edge do not both claim a
        // row.
        const long long last = std::min<long long>(
            static_cast<long long>(std::ceil(bottom - offset)) - 1, box.bottom - 1LL);
        for (long long row = first; row <= last; ++row) {
            // The piece is convex: where the row's sample line crosses its sides, the leftmost
            // and rightmost crossing bound what it covers.
            const double y = static_cast<double>(row) + offset;
            double left = 0;
            double right = 0;
            bool crossed = false;
            for (size_t i = start; i < end; ++i) {
                const MarkupPointF a = m_points[i];
                const MarkupPointF b = m_points[i + 1 < end ? i + 1 : start];
                const double ay = a.y;
                const double by = b.y;
                // Counting only one end of each side makes a corner on the sample line belong to
                // one side or the other consistently, and skips level sides, so by - ay is never
                // zero below.
                if ((ay <= y && y < by) || (by <= y && y < ay)) {
                    const double x = a.x + (y - ay) * (static_cast<double>(b.x) - a.x) / (by - ay);
                    left = crossed ? std::min(left, x) : x;
                    right = crossed ? std::max(right, x) : x;
                    crossed = true;
                }
            }
            if (!crossed) {
                continue;
            }
            // Columns whose sample lies in [left, right).
            const long long from =
                std::max<long long>(static_cast<long long>(std::ceil(left - offset)), box.left);
            // The end is exclusive: left 1.2 and right 4.5 with offset 0 give 2 to 5, that is
            // columns 2, 3 and 4.
            const long long to =
                std::min<long long>(static_cast<long long>(std::ceil(right - offset)), box.right);
            if (from < to) {
                spans[static_cast<size_t>(row - box.top)].emplace_back(static_cast<int>(from),
                                                                       static_cast<int>(to));
            }
        }
        start = end;
    }
    for (int row = 0; row < rows; ++row) {
        std::vector<std::pair<int, int>>& line = spans[static_cast<size_t>(row)];
        // Pieces arrive in path order, but the merge below compares a span only with the latest
        // run, so the spans must come from left to right.
        std::sort(line.begin(), line.end());
        const int y = box.top + row;
        for (const auto& span : line) {
            // Touching spans join as well as overlapping ones: 2 to 5 and 5 to 9 become 2 to 9.
            // The larger end is kept because a span may lie wholly within the run, and the row
            // test stops a run of the row above from growing.
            if (!runs.empty() && runs.back().top == y && span.first <= runs.back().right) {
                runs.back().right = std::max(runs.back().right, span.second);
            } else {
                runs.push_back(MarkupRect{span.first, y, span.second, y + 1});
            }
        }
    }
    return runs;
}
