// Cutting path figures to a rectangle: strokes by cutting each line and curve at the edges
// (curves split in halves until a half lies wholly in or out, or is flat enough to cut as a
// line), fills by cutting the closed outline at one edge after another and laying what lies
// beyond an edge onto it; flattening by splitting each curve in halves until every half is
// flat. Worked in double precision: the points may be near 2^30, where a float no longer holds
// a pixel.
#include "toolkit/markup/drawing/MarkupPathClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Deeper halving than this leaves pieces far below a pixel even for the largest paths.
constexpr int kMaxDepth = 64;
// A curve whose control points stay this close to its chord is cut as its chord.
constexpr double kFlatness = 0.25;
// Flattening halves a curve at most this often: 65536 lines, finer than a pixel for any curve
// a device is handed after the cut.
constexpr int kMaxFlattenDepth = 16;

}  // namespace

// Five widths are ten half widths, the furthest a mitre of ratio 10 reaches from its corner, with
// 2 pixels to spare: a thickness of 4 gives 22. The sum is done in long long so that a huge
// thickness cannot overflow, and a negative one counts as zero.
long long MarkupPathClip::PenReach(int thickness)
{
    return 5LL * std::max(thickness, 0) + 2;
}

// Grows the visible rectangle by the pen's reach and a fixed margin, so that the ends and edges
// made by cutting fall outside what is seen. With no visible rectangle the area is endless and no
// ordinary coordinate is cut.
MarkupAreaF MarkupPathClip::CutArea(const std::optional<MarkupRect>& visible, int thickness)
{
    if (!visible.has_value()) {
        const double endless = std::numeric_limits<double>::infinity();
        return MarkupAreaF{-endless, -endless, endless, endless};
    }
    // A double margin makes the sums below double as well, so a rectangle near the limits of int
    // does not overflow.
    const double margin = kCutMargin + static_cast<double>(PenReach(thickness));
    return MarkupAreaF{visible->left - margin, visible->top - margin, visible->right + margin,
                       visible->bottom + margin};
}

namespace {

// What CutAndDraw does for a path or a shape of integer points.
template <class Shape>
void CutAndDrawShape(const Shape& shape, const MarkupPathFigures& whole, const MarkupAreaF& area,
                     bool filled, bool stroked, const MarkupPathClip::DrawFn& draw)
{
    if (!filled && !stroked) {
        return;
    }
    // A shape that fits is passed on untouched, with fill and stroke in one call. Otherwise they
    // are cut and drawn apart, because a fill needs its outline closed along the area's edge while
    // a stroke must not draw there.
    if (MarkupPathClip::Fits(shape, area)) {
        draw(whole, filled, stroked);
        return;
    }
    // One object serves both cuts. The second cut clears the points of the first, so the fill has
    // to be drawn before the stroke is cut, and draw may use the figures only during its call.
    MarkupPathClip cut;
    if (filled) {
        cut.ClipForFill(shape, area);
        if (cut.Figures().count > 0) {
            draw(cut.Figures(), true, false);
        }
    }
    if (stroked) {
        cut.ClipForStroke(shape, area);
        if (cut.Figures().count > 0) {
            draw(cut.Figures(), false, true);
        }
    }
}

}  // namespace

void MarkupPathClip::CutAndDraw(const MarkupPathFigures& path, const MarkupAreaF& area,
                                bool filled, bool stroked, const DrawFn& draw)
{
    CutAndDrawShape(path, path, area, filled, stroked, draw);
}

// The tests and cuts read the integer source points, while shape.figures is what is drawn when
// nothing needs cutting.
void MarkupPathClip::CutAndDraw(const MarkupPointFigures& shape, const MarkupAreaF& area,
                                bool filled, bool stroked, const DrawFn& draw)
{
    CutAndDrawShape(shape, shape.figures, area, filled, stroked, draw);
}

// Each int converts to double exactly, so the comparison has no rounding. A shape of no points
// fits.
bool MarkupPathClip::Fits(const MarkupPointFigures& shape, const MarkupAreaF& area)
{
    for (int i = 0; i < shape.sourceCount; ++i) {
        if (!Inside(PointD{static_cast<double>(shape.source[i].x),
                           static_cast<double>(shape.source[i].y)},
                    area)) {
            return false;
        }
    }
    return true;
}

// Builds one figure with a line between each pair of neighbours, so four points give three lines.
// The closing side is not stored as a segment, only as the closed flag; a single point gives a
// figure without segments.
std::vector<MarkupPathClip::Figure> MarkupPathClip::ReadFigures(const MarkupPointFigures& shape)
{
    std::vector<Figure> figures;
    if (shape.sourceCount < 1) {
        return figures;
    }
    Figure figure;
    figure.closed = shape.closed;
    for (int i = 1; i < shape.sourceCount; ++i) {
        const MarkupPoint a = shape.source[i - 1];
        const MarkupPoint b = shape.source[i];
        figure.segments.push_back(Segment{false,
                                          {{static_cast<double>(a.x), static_cast<double>(a.y)},
                                           {static_cast<double>(b.x), static_cast<double>(b.y)},
                                           {},
                                           {}}});
    }
    figures.push_back(std::move(figure));
    return figures;
}

bool MarkupPathClip::Fits(const MarkupPathFigures& path, const MarkupAreaF& area)
{
    for (int i = 0; i < path.count; ++i) {
        const double x = path.points[i].x;
        const double y = path.points[i].y;
        // Written as a negated test so that a NaN coordinate, for which every comparison is false,
        // does not fit and the path goes through ReadFigures.
        if (!(x >= area.left && x <= area.right && y >= area.top && y <= area.bottom)) {
            return false;
        }
    }
    return true;
}

// Turns the flat arrays into segments that each carry their own start point, so that they can be
// cut apart from their neighbours. A closing side is left implied by the closed flag, as in the
// integer version.
std::vector<MarkupPathClip::Figure> MarkupPathClip::ReadFigures(const MarkupPathFigures& path)
{
    auto at = [&path](int i) {
        const double x = path.points[i].x;
        const double y = path.points[i].y;
        // Only NaN differs from itself; it is read as 0 so that the later comparisons and cuts
        // work on numbers.
        return PointD{x == x ? x : 0, y == y ? y : 0};
    };
    std::vector<Figure> figures;
    PointD start{0, 0};
    PointD last{0, 0};
    bool open = false;
    for (int i = 0; i < path.count; ++i) {
        const std::uint8_t kind = path.types[i] & kMarkupPathTypeMask;
        // The very first point starts a figure whatever its type says, so last and start are set
        // before any segment uses them.
        if (kind == kMarkupPathStart || figures.empty()) {
            figures.emplace_back();
            start = last = at(i);
            open = true;
        } else {
            if (!open) {
                // A point after a closed figure goes on from that figure's start.
                figures.emplace_back();
                last = start;
                open = true;
            }
            Segment segment{};
            if (kind == kMarkupPathBezier) {
                // A curve takes three points from here. If the path ends before the third, reading
                // stops and the figures gathered so far are kept: with a count of 5, a curve at
                // index 3 would need index 5.
                if (i + 2 >= path.count) {
                    break;
                }
                segment.cubic = true;
                segment.p[0] = last;
                segment.p[1] = at(i);
                segment.p[2] = at(i + 1);
                segment.p[3] = at(i + 2);
                // Leaves i on the curve's end point, so the close flag tested below is read from
                // that point and the loop then steps past the whole curve.
                i += 2;
                last = segment.p[3];
            } else {
                segment.cubic = false;
                segment.p[0] = last;
                segment.p[1] = at(i);
                last = segment.p[1];
            }
            figures.back().segments.push_back(segment);
        }
        if ((path.types[i] & kMarkupPathCloseFigure) != 0) {
            figures.back().closed = true;
            open = false;
        }
    }
    return figures;
}

// Empties the previous result and carries over the bounds and stroke offset, so one object can be
// used again. The path must not be this object's own result, whose points are cleared here before
// ReadFigures would read them.
void MarkupPathClip::Begin(const MarkupPathFigures& path)
{
    m_points.clear();
    m_types.clear();
    m_figures = MarkupPathFigures{};
    m_figures.bounds = path.bounds;
    m_figures.strokeOffset = path.strokeOffset;
}

// Has to come after the last AddPoint, since growing the vectors can move their storage and leave
// earlier pointers dangling.
void MarkupPathClip::Finish()
{
    m_figures.points = m_points.data();
    m_figures.types = m_types.data();
    m_figures.count = static_cast<int>(m_points.size());
}

// The one place where cut coordinates are narrowed to float; until here they stay double.
void MarkupPathClip::AddPoint(const PointD& p, std::uint8_t type)
{
    m_points.push_back(MarkupPointF{static_cast<float>(p.x), static_cast<float>(p.y)});
    m_types.push_back(type);
}

// Writes the first segment's start and then only the later points of each segment, so every
// segment must begin where the one before it ended. A line followed by a curve gives 1 + 1 + 3
// points. No segments write nothing.
void MarkupPathClip::EmitFigure(const std::vector<Segment>& segments, bool closed)
{
    if (segments.empty()) {
        return;
    }
    AddPoint(segments.front().p[0], kMarkupPathStart);
    for (const Segment& s : segments) {
        if (s.cubic) {
            AddPoint(s.p[1], kMarkupPathBezier);
            AddPoint(s.p[2], kMarkupPathBezier);
            AddPoint(s.p[3], kMarkupPathBezier);
        } else {
            AddPoint(s.p[1], kMarkupPathLine);
        }
    }
    if (closed) {
        // The flag is added to the last point's type rather than replacing it, so a figure ending
        // in a curve still reads as one.
        m_types.back() = static_cast<std::uint8_t>(m_types.back() | kMarkupPathCloseFigure);
    }
}

namespace {

// De Casteljau at one half: points 0-3 are the first half, 3-6 the second.
template <class PointD>
void SplitCubic(const PointD (&p)[4], PointD (&left)[4], PointD (&right)[4])
{
    auto mid = [](const PointD& a, const PointD& b) {
        return PointD{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    const PointD ab = mid(p[0], p[1]);
    const PointD bc = mid(p[1], p[2]);
    const PointD cd = mid(p[2], p[3]);
    const PointD abc = mid(ab, bc);
    const PointD bcd = mid(bc, cd);
    // Both halves take this same value, so they meet exactly; CutFiguresForStroke compares ends
    // for equality when it joins pieces.
    const PointD centre = mid(abc, bcd);
    left[0] = p[0];
    left[1] = ab;
    left[2] = abc;
    left[3] = centre;
    right[0] = centre;
    right[1] = bcd;
    right[2] = cd;
    right[3] = p[3];
}

// Whether the curve stays within the flatness of its chord, its control points between the
// chord's ends.
template <class PointD>
bool IsFlat(const PointD (&p)[4])
{
    const double dx = p[3].x - p[0].x;
    const double dy = p[3].y - p[0].y;
    const double length = std::sqrt(dx * dx + dy * dy);
    for (int i = 1; i <= 2; ++i) {
        const double vx = p[i].x - p[0].x;
        const double vy = p[i].y - p[0].y;
        // A chord this short gives no dependable direction and could divide by zero, so the
        // distance from the start point is measured instead. A loop that returns to its start is
        // thus still split.
        if (length < kFlatness) {
            if (std::sqrt(vx * vx + vy * vy) > kFlatness) {
                return false;
            }
            continue;
        }
        // The cross product over the length is the distance from the chord, and the dot product
        // the position along it. For a chord from (0,0) to (10,0), a control point at (5,1) is 1
        // away, above 0.25, so the curve is not flat.
        const double across = std::fabs(vx * dy - vy * dx) / length;
        const double along = (vx * dx + vy * dy) / length;
        if (across > kFlatness || along < -kFlatness || along > length + kFlatness) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Control points are tested too: a curve stays within the hull of its four points, so if they all
// lie in the rectangle the curve does as well. A figure without segments fits.
bool MarkupPathClip::FigureFits(const Figure& figure, const MarkupAreaF& area)
{
    for (const Segment& s : figure.segments) {
        for (int i = 0; i < (s.cubic ? 4 : 2); ++i) {
            if (!Inside(s.p[i], area)) {
                return false;
            }
        }
    }
    return true;
}

// Appends the parts of the segment within the area to pieces, in their order along it, which the
// joining of runs in CutFiguresForStroke depends on.
void MarkupPathClip::CutForStroke(const Segment& segment, const MarkupAreaF& area, int depth,
                                  std::vector<Segment>* pieces)
{
    auto inside = [&area](const PointD& p) { return Inside(p, area); };
    if (segment.cubic) {
        const PointD(&p)[4] = segment.p;
        if (inside(p[0]) && inside(p[1]) && inside(p[2]) && inside(p[3])) {
            pieces->push_back(segment);
            return;
        }
        auto allBeyond = [&p](auto test) {
            return test(p[0]) && test(p[1]) && test(p[2]) && test(p[3]);
        };
        // With all four points beyond the same edge the curve cannot reach the area and is
        // dropped. One lying past a corner may fail all four tests; it is halved until its parts
        // pass one.
        if (allBeyond([&](const PointD& q) { return q.x < area.left; }) ||
            allBeyond([&](const PointD& q) { return q.x > area.right; }) ||
            allBeyond([&](const PointD& q) { return q.y < area.top; }) ||
            allBeyond([&](const PointD& q) { return q.y > area.bottom; })) {
            return;
        }
        if (depth < kMaxDepth && !IsFlat(p)) {
            Segment left{true, {}};
            Segment right{true, {}};
            SplitCubic(p, left.p, right.p);
            // The first half goes before the second, so the pieces stay in drawing order.
            CutForStroke(left, area, depth + 1, pieces);
            CutForStroke(right, area, depth + 1, pieces);
            return;
        }
        // The chord goes through the line branch below, which does not recurse. It keeps the
        // curve's own end points, so it still meets its neighbours.
        CutForStroke(Segment{false, {p[0], p[3], {}, {}}}, area, depth, pieces);
        return;
    }
    // Liang and Barsky: the part of the line between the entering and leaving parameters.
    const PointD a = segment.p[0];
    const PointD b = segment.p[1];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double enter = 0;
    double leave = 1;
    // For each edge, the movement towards its outside and the room left before it. From x -10 to
    // 30 in an area from 0 to 20, the left edge gives -10 / -40 = 0.25 to enter and the right one
    // 30 / 40 = 0.75 to leave, so the line is kept from x 0 to 20.
    const double q[4][2] = {{-dx, a.x - area.left},
                            {dx, area.right - a.x},
                            {-dy, a.y - area.top},
                            {dy, area.bottom - a.y}};
    for (const auto& edge : q) {
        const double along = edge[0];
        const double room = edge[1];
        // A line parallel to the edge never crosses it: it is dropped if it runs outside, and
        // otherwise this edge sets no limit. The test also prevents a division by zero.
        if (along == 0) {
            if (room < 0) {
                return;
            }
            continue;
        }
        const double t = room / along;
        if (along < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    // The line would leave past one edge before entering past another, so it misses the area.
    // Equal values are kept, as for a line touching just a corner.
    if (enter > leave) {
        return;
    }
    // Ends that are not cut stay exactly as given, so that pieces still meet.
    const PointD from = enter > 0 ? PointD{a.x + enter * dx, a.y + enter * dy} : a;
    const PointD to = leave < 1 ? PointD{a.x + leave * dx, a.y + leave * dy} : b;
    pieces->push_back(Segment{false, {from, to, {}, {}}});
}

void MarkupPathClip::ClipForStroke(const MarkupPathFigures& path, const MarkupAreaF& area)
{
    Begin(path);
    CutFiguresForStroke(ReadFigures(path), area);
    Finish();
}

void MarkupPathClip::ClipForStroke(const MarkupPointFigures& shape, const MarkupAreaF& area)
{
    Begin(shape.figures);
    CutFiguresForStroke(ReadFigures(shape), area);
    Finish();
}

// Figures that fit are written whole, still closed and with their curves. The others become open
// runs of connected pieces, so that corners between surviving neighbours are still joined by the
// pen.
void MarkupPathClip::CutFiguresForStroke(std::vector<Figure> figures, const MarkupAreaF& area)
{
    for (Figure& figure : figures) {
        const bool fits = FigureFits(figure, area);
        // This also takes figures without segments, so front() and back() below have something to
        // return.
        if (fits) {
            EmitFigure(figure.segments, figure.closed);
            continue;
        }
        if (figure.closed) {
            const PointD start = figure.segments.front().p[0];
            const Segment& lastSegment = figure.segments.back();
            const PointD end = lastSegment.p[lastSegment.cubic ? 3 : 1];
            // The closing side exists only as a flag, which the open runs do not carry; it is made
            // a real segment here or it would vanish from the stroke.
            if (end.x != start.x || end.y != start.y) {
                figure.segments.push_back(Segment{false, {end, start, {}, {}}});
            }
        }
        std::vector<Segment> pieces;
        for (const Segment& s : figure.segments) {
            CutForStroke(s, area, 0, &pieces);
        }
        // Pieces that meet make one run; a run ends where a piece was cut away.
        std::vector<std::vector<Segment>> runs;
        for (const Segment& piece : pieces) {
            if (!runs.empty()) {
                const Segment& previous = runs.back().back();
                const PointD end = previous.p[previous.cubic ? 3 : 1];
                // Exact comparison is enough because ends that were not cut are copied unchanged
                // from one segment to the next.
                if (end.x == piece.p[0].x && end.y == piece.p[0].y) {
                    runs.back().push_back(piece);
                    continue;
                }
            }
            runs.push_back({piece});
        }
        // A closed figure cut elsewhere keeps the corner at its start: the run that ends there
        // goes on into the run that starts there.
        if (figure.closed && runs.size() > 1) {
            const PointD start = figure.segments.front().p[0];
            const Segment& tail = runs.back().back();
            const PointD tailEnd = tail.p[tail.cubic ? 3 : 1];
            const PointD headStart = runs.front().front().p[0];
            if (tailEnd.x == start.x && tailEnd.y == start.y && headStart.x == start.x &&
                headStart.y == start.y) {
                // For a square A, B, C, D with only C cut off, the runs cut-at-B's-side of A to B
                // and D back to A become one, going through D, A and B. The front run is copied
                // before it is erased, and having more than one run means the two are different
                // vectors.
                runs.back().insert(runs.back().end(), runs.front().begin(), runs.front().end());
                runs.erase(runs.begin());
            }
        }
        for (const std::vector<Segment>& run : runs) {
            // Written open: closing a run would draw a line from its last cut back to its first.
            EmitFigure(run, false);
        }
    }
}

// Splits a segment where it crosses the edge but drops nothing; the parts beyond are moved later
// by CutForFill, so the outline stays unbroken.
void MarkupPathClip::SplitForFill(const Segment& segment, const HalfPlane& plane, int depth,
                                  std::vector<Segment>* out)
{
    auto coordinate = [&plane](const PointD& p) { return plane.axis == 0 ? p.x : p.y; };
    // Signed distance past the edge: above 0 outside.
    auto beyond = [&](const PointD& p) {
        return plane.upper ? coordinate(p) - plane.bound : plane.bound - coordinate(p);
    };
    if (segment.cubic) {
        const PointD(&p)[4] = segment.p;
        const double d[4] = {beyond(p[0]), beyond(p[1]), beyond(p[2]), beyond(p[3])};
        if (d[0] <= 0 && d[1] <= 0 && d[2] <= 0 && d[3] <= 0) {
            out->push_back(segment);
            return;
        }
        // Points on the edge itself count as beyond here. The four points would all be laid on the
        // edge, so a straight line takes the curve's place without changing the filled area.
        if (d[0] >= 0 && d[1] >= 0 && d[2] >= 0 && d[3] >= 0) {
            // Wholly beyond the edge: its chord is laid onto the edge like the curve would be.
            out->push_back(Segment{false, {p[0], p[3], {}, {}}});
            return;
        }
        if (depth < kMaxDepth && !IsFlat(p)) {
            Segment left{true, {}};
            Segment right{true, {}};
            SplitCubic(p, left.p, right.p);
            SplitForFill(left, plane, depth + 1, out);
            SplitForFill(right, plane, depth + 1, out);
            return;
        }
        SplitForFill(Segment{false, {p[0], p[3], {}, {}}}, plane, depth, out);
        return;
    }
    const PointD a = segment.p[0];
    const PointD b = segment.p[1];
    const double da = beyond(a);
    const double db = beyond(b);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
        const double t = da / (da - db);
        // With an upper bound of 100 and x going from 90 to 130, da is -10, db is 30 and t is
        // 0.25, which lands on 100. The coordinate is then set to the bound itself, so rounding
        // leaves no sliver on either side.
        PointD cut{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        (plane.axis == 0 ? cut.x : cut.y) = plane.bound;
        out->push_back(Segment{false, {a, cut, {}, {}}});
        out->push_back(Segment{false, {cut, b, {}, {}}});
        return;
    }
    // Both ends are on one side, or one of them lies on the edge, so there is no crossing to cut
    // at.
    out->push_back(segment);
}

std::vector<MarkupPathClip::Segment>
MarkupPathClip::CutForFill(const std::vector<Segment>& segments, const HalfPlane& plane)
{
    std::vector<Segment> out;
    out.reserve(segments.size());
    for (const Segment& s : segments) {
        SplitForFill(s, plane, 0, &out);
    }
    // Whatever lies beyond the edge is laid onto it.
    for (Segment& s : out) {
        for (int i = 0; i < (s.cubic ? 4 : 2); ++i) {
            double& c = plane.axis == 0 ? s.p[i].x : s.p[i].y;
            // Only the coordinate across the edge moves: with an upper bound of 100 a point at
            // (130, 40) becomes (100, 40). Curves that remain curves have all their points within,
            // so this changes only lines.
            c = plane.upper ? std::min(c, plane.bound) : std::max(c, plane.bound);
        }
    }
    return out;
}

void MarkupPathClip::ClipForFill(const MarkupPathFigures& path, const MarkupAreaF& area)
{
    Begin(path);
    CutFiguresForFill(ReadFigures(path), area);
    Finish();
}

void MarkupPathClip::ClipForFill(const MarkupPointFigures& shape, const MarkupAreaF& area)
{
    Begin(shape.figures);
    CutFiguresForFill(ReadFigures(shape), area);
    Finish();
}

// Cuts each outline that does not fit at the four edges in turn. Parts outside are pressed onto
// the edge rather than removed, so a figure surrounding the area still fills it.
void MarkupPathClip::CutFiguresForFill(std::vector<Figure> figures, const MarkupAreaF& area)
{
    for (Figure& figure : figures) {
        if (figure.segments.empty()) {
            continue;
        }
        const bool fits = FigureFits(figure, area);
        if (fits) {
            EmitFigure(figure.segments, figure.closed);
            continue;
        }
        const PointD start = figure.segments.front().p[0];
        const Segment& lastSegment = figure.segments.back();
        const PointD end = lastSegment.p[lastSegment.cubic ? 3 : 1];
        // A fill treats an open figure as closed, so the missing side is added as a segment; it
        // may cross the area and has to be cut like the rest.
        if (end.x != start.x || end.y != start.y) {
            figure.segments.push_back(Segment{false, {end, start, {}, {}}});
        }
        std::vector<Segment> segments = std::move(figure.segments);
        // Each edge works on the result of the one before. The later cuts move only y and
        // interpolate x between values already in range, so the left and right cuts still hold. A
        // figure wholly outside ends up flat on the boundary, enclosing no area, but is still
        // written.
        for (const HalfPlane& plane :
             {HalfPlane{0, area.left, false}, HalfPlane{0, area.right, true},
              HalfPlane{1, area.top, false}, HalfPlane{1, area.bottom, true}}) {
            segments = CutForFill(segments, plane);
        }
        EmitFigure(segments, true);
    }
}

bool MarkupPathClip::HasCurves(const MarkupPathFigures& path)
{
    for (int i = 0; i < path.count; ++i) {
        // The mask removes the close flag, so a curve's last point is recognised even when it
        // closes the figure.
        if ((path.types[i] & kMarkupPathTypeMask) == kMarkupPathBezier) {
            return true;
        }
    }
    return false;
}

// Appends the chords in order along the curve. Their ends are points of the curve itself, and at
// the depth limit the chord is taken even if the piece is not yet flat, which bounds the
// recursion.
void MarkupPathClip::FlattenCurve(const Segment& segment, int depth, std::vector<Segment>* lines)
{
    if (depth < kMaxFlattenDepth && !IsFlat(segment.p)) {
        Segment left{true, {}};
        Segment right{true, {}};
        SplitCubic(segment.p, left.p, right.p);
        FlattenCurve(left, depth + 1, lines);
        FlattenCurve(right, depth + 1, lines);
        return;
    }
    lines->push_back(Segment{false, {segment.p[0], segment.p[3], {}, {}}});
}

// Replaces this object's figures with ones made of lines only, the form MarkupLineStroke requires.
// Lines are copied as they are and the closed flag is kept; a figure without segments disappears.
void MarkupPathClip::Flatten(const MarkupPathFigures& path)
{
    Begin(path);
    for (const Figure& figure : ReadFigures(path)) {
        std::vector<Segment> lines;
        lines.reserve(figure.segments.size());
        for (const Segment& s : figure.segments) {
            if (s.cubic) {
                FlattenCurve(s, 0, &lines);
            } else {
                lines.push_back(s);
            }
        }
        EmitFigure(lines, figure.closed);
    }
    Finish();
}
