// MarkupPathClip: path figures cut down to a rectangle before a rasteriser sees them, and
// curves flattened into lines. GDI+ and GDI under Wine pay for every pixel of a figure's length,
// visible or not, and GDI loses figures past its coordinate range, so a path that reaches far
// outside the device costs seconds or draws wrong. Only what lies far outside the area changes:
// figures inside it are handed on as they are.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"
#include "toolkit/markup/drawing/MarkupPointFigures.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A rectangle in floating point, for the area a path is cut to.
struct MarkupAreaF {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

class MarkupPathClip {
public:
    // How far outside the visible part a path may reach before it is cut to it.
    static constexpr int kCutMargin = 1024;
    // How far a stroke's pixels may lie from its line: half the width, ten times over at a
    // mitred corner, and a pixel of smoothing.
    static long long PenReach(int thickness);
    // What a shape drawn on the visible part with a pen of the thickness is cut to: the visible
    // part grown by the margin and by the pen's reach. Where the visible part is not known (a
    // device that cannot say), an area every point lies in: the shape is drawn whole.
    static MarkupAreaF CutArea(const std::optional<MarkupRect>& visible, int thickness);

    // Draws figures filled (fill set) and stroked (stroke set).
    using DrawFn = std::function<void(const MarkupPathFigures& figures, bool fill, bool stroke)>;
    // Hands a device what to draw of a path to fill and stroke in the area: the path itself,
    // filled and stroked at once, when it fits; otherwise the outline cut for filling (filled
    // only), then the one cut for stroking (stroked only), each where anything of it is left.
    static void CutAndDraw(const MarkupPathFigures& path, const MarkupAreaF& area, bool filled,
                           bool stroked, const DrawFn& draw);
    static void CutAndDraw(const MarkupPointFigures& shape, const MarkupAreaF& area, bool filled,
                           bool stroked, const DrawFn& draw);

    // Whether every point of the figures (control points included) lies in the area.
    static bool Fits(const MarkupPathFigures& path, const MarkupAreaF& area);
    static bool Fits(const MarkupPointFigures& shape, const MarkupAreaF& area);

    // The outline for stroking: the parts of each figure that lie in the area, joined where
    // they meet. A closed figure that lies whole in the area stays closed; one that is cut
    // becomes open pieces whose ends lie on the area's edge. The area must reach past the
    // visible part by more than the pen does, so that the cut ends stay out of sight.
    void ClipForStroke(const MarkupPathFigures& path, const MarkupAreaF& area);
    void ClipForStroke(const MarkupPointFigures& shape, const MarkupAreaF& area);
    // The outline for filling: every figure closed and cut to the area, the parts outside
    // laid along the area's edges, so that every point inside the area is covered as before.
    void ClipForFill(const MarkupPathFigures& path, const MarkupAreaF& area);
    void ClipForFill(const MarkupPointFigures& shape, const MarkupAreaF& area);

    // Whether any point of the figures belongs to a Bezier.
    static bool HasCurves(const MarkupPathFigures& path);
    // The figures with every Bezier replaced by lines that stay within a quarter pixel of it
    // (GDI+ under Wine strokes some curves with a wide pen as their chord), closed as before.
    void Flatten(const MarkupPathFigures& path);

    // The result of the last cut or flattening (bounds and stroke offset as in the path
    // given); it points into this object.
    const MarkupPathFigures& Figures() const noexcept { return m_figures; }

private:
    struct PointD {
        double x;
        double y;
    };
    // A line (two points used) or a cubic Bezier (four).
    struct Segment {
        bool cubic;
        PointD p[4];
    };
    struct Figure {
        std::vector<Segment> segments;
        bool closed = false;
    };

    // The figures of the path, each from its start point; a Bezier missing its last points
    // ends the path, as GDI draws it.
    static bool Inside(const PointD& p, const MarkupAreaF& area)
    {
        return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
    }
    static bool FigureFits(const Figure& figure, const MarkupAreaF& area);
    static std::vector<Figure> ReadFigures(const MarkupPathFigures& path);
    static std::vector<Figure> ReadFigures(const MarkupPointFigures& shape);
    void CutFiguresForStroke(std::vector<Figure> figures, const MarkupAreaF& area);
    void CutFiguresForFill(std::vector<Figure> figures, const MarkupAreaF& area);
    void Begin(const MarkupPathFigures& path);
    void Finish();
    void AddPoint(const PointD& p, std::uint8_t type);
    void EmitFigure(const std::vector<Segment>& segments, bool closed);

    static void FlattenCurve(const Segment& segment, int depth, std::vector<Segment>* lines);
    static void CutForStroke(const Segment& segment, const MarkupAreaF& area, int depth,
                             std::vector<Segment>* pieces);
    // One edge of the area: axis 0 for x, 1 for y; the inside is at or below the bound when
    // upper is set, at or above it otherwise.
    struct HalfPlane {
        int axis;
        double bound;
        bool upper;
    };
    static std::vector<Segment> CutForFill(const std::vector<Segment>& segments,
                                           const HalfPlane& plane);
    static void SplitForFill(const Segment& segment, const HalfPlane& plane, int depth,
                             std::vector<Segment>* out);

    std::vector<MarkupPointF> m_points;
    std::vector<std::uint8_t> m_types;
    MarkupPathFigures m_figures;
};
