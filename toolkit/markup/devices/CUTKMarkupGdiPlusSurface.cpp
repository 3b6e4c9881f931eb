// The GDI+ device's drawing surface of one shape, and its brushes, pens and paths.
#include "toolkit/markup/devices/CUTKMarkupGdiPlusSurface.h"

#include "toolkit/markup/devices/CUTKMarkupGdiPlusScratch.h"
#include "toolkit/markup/devices/MarkupGradientRamp.h"
#include "toolkit/markup/drawing/CUTKMarkupGradientStop.h"
#include "toolkit/markup/drawing/CUTKMarkupLinearGradientBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/drawing/MarkupPathClip.h"

#include <algorithm>
#include <vector>

namespace {

using Loader = CUTKMarkupGdiPlusLoader;

// 0xAABBGGRR to GDI+'s 0xAARRGGBB.
gdip::ARGB ToArgb(MarkupColor colour)
{
    // Alpha and green stay in place while red and blue change sides: 0xFF112233 becomes
    // 0xFF332211.
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

}  // namespace

// Sets up one of two ways to draw: the shared scratch bitmap, or a graphics object made on the
// target. A return before m_pGraphics is set leaves the surface false when tested. The entries
// passed in must cover each GDI+ function the caller will use through this surface, those of the
// deleters included.
CUTKMarkupGdiPlusSurface::CUTKMarkupGdiPlusSurface(HDC target, HDC attributeDC,
                                                   CUTKMarkupGdiPlusScratch* scratch,
                                                   const MarkupRect& reach,
                                                   std::initializer_list<Loader::Entry> entries)
    : m_hTarget(target)
{
    if (!Loader::Bind({Loader::entrySetPageUnit, Loader::entrySetSmoothingMode,
                       Loader::entrySetPixelOffsetMode, Loader::entryDeleteGraphics,
                       Loader::entryResetWorldTransform, Loader::entryTranslateWorldTransform}) ||
        !Loader::Bind(entries)) {
        return;
    }
    RECT box{0, 0, 0, 0};
    if (::GetClipBox(m_hTarget, &box) == ERROR) {
        return;
    }
    // The visible area is the overlap of the reach and the clip box. If they do not meet, an edge
    // pair is equal or crossed, and m_visible is false.
    m_area =
        MarkupRect{std::max<int>(reach.left, box.left), std::max<int>(reach.top, box.top),
                   std::min<int>(reach.right, box.right), std::min<int>(reach.bottom, box.bottom)};
    m_visible = m_area.left < m_area.right && m_area.top < m_area.bottom;
    // Within this the device draws the shape whole, not cut to the visible part first.
    const long long margin = MarkupPathClip::kCutMargin;
    // The margin is a long long, so the sums at the edges of the int range cannot overflow. Replay
    // relies on this flag: pixels of a shape cut to the clip box would depend on more than its key
    // tells.
    m_uncut = reach.left >= box.left - margin && reach.top >= box.top - margin &&
              reach.right <= box.right + margin && reach.bottom <= box.bottom + margin;
    if (scratch != nullptr) {
        // m_pScratch stays null here, so Replay, Commit and the destructor leave the target alone.
        // The graphics object is handed over merely so that the surface does not test false and
        // send the shape to GDI; callers ask IsVisible before drawing.
        if (!m_visible) {
            m_pGraphics = scratch->GetGraphics();
            return;
        }
        if (scratch->Prepare(m_area.right - m_area.left, m_area.bottom - m_area.top)) {
            m_pScratch = scratch;
            m_pGraphics = scratch->GetGraphics();
            // The origin maps the area's corner to the bitmap's: with m_area.left at 100 it is
            // -100, and x = 100 on the device lands in column 0. It must be set before Start,
            // whose translation includes it.
            m_originX = -static_cast<gdip::REAL>(m_area.left);
            m_originY = -static_cast<gdip::REAL>(m_area.top);
            Start();
            return;
        }
    }
    // Reached without a scratch bitmap, or when Prepare fails. The entry is bound here rather than
    // with the others because which one is needed depends on the attribute DC.
    const bool sameDevice = attributeDC == nullptr || attributeDC == m_hTarget;
    const Loader::Entry create =
        sameDevice ? Loader::entryCreateFromHDC : Loader::entryCreateFromHDC2;
    if (!Loader::Bind({create})) {
        return;
    }
    gdip::Graphics* graphics = nullptr;
    const gdip::Status status =
        sameDevice ? Loader::Get<gdip::CreateFromHDCFn>(create)(m_hTarget, &graphics)
                   : Loader::Get<gdip::CreateFromHDC2Fn>(create)(m_hTarget, attributeDC, &graphics);
    if (status != gdip::kOk || graphics == nullptr) {
        return;
    }
    m_pGraphics = graphics;
    // Marks the object for deletion in the destructor. The scratch's graphics object is borrowed
    // and outlives the surface, so that path leaves the flag false.
    m_ownsGraphics = true;
    Loader::Get<gdip::SetPageUnitFn>(Loader::entrySetPageUnit)(m_pGraphics, gdip::kUnitPixel);
    Start();
}

CUTKMarkupGdiPlusSurface::~CUTKMarkupGdiPlusSurface()
{
    // The last blend must come before Store, since BlendDrawn appends it to m_recorded. Stored
    // first, a replay would lack whatever was drawn after the last Commit.
    if (m_pScratch != nullptr && m_drawnSinceCommit) {
        BlendDrawn();
    }
    // The key is set in Replay alone, after its check that m_pScratch is not null, so the pointer
    // can be used here.
    if (m_recordKey) {
        m_pScratch->GetShapes().Store(*m_recordKey, std::move(m_recorded));
    }
    if (m_ownsGraphics) {
        Loader::Get<gdip::DeleteGraphicsFn>(Loader::entryDeleteGraphics)(m_pGraphics);
    }
}

// Call this before the first drawing call: recording begins here, and a blend made earlier would
// be missing from the kept drawing. The key passed in must already hold the operation, geometry,
// brushes and pen width.
bool CUTKMarkupGdiPlusSurface::Replay(CUTKMarkupGdiPlusShapeCache::Key key)
{
    if (m_pScratch == nullptr || !m_uncut) {
        return false;
    }
    const int width = m_area.right - m_area.left;
    const int height = m_area.bottom - m_area.top;
    // The area is part of the key, so the same shape clipped differently, or drawn elsewhere, is
    // kept separately.
    key.Add(m_area);
    const CUTKMarkupGdiPlusShapeCache::Drawing* kept = m_pScratch->GetShapes().Find(key);
    if (kept == nullptr || kept->width != width || kept->height != height) {
        m_recordKey = std::move(key);
        m_recorded = CUTKMarkupGdiPlusShapeCache::Drawing{width, height, {}};
        return false;
    }
    // The blends go onto the target one by one in the order they were recorded, for example fill
    // and then stroke, which repeats the rounding of the first drawing.
    for (const CUTKMarkupGdiPlusShapeCache::Blend& blend : kept->blends) {
        m_pScratch->Put(blend.part, blend.pixels.data());
        m_pScratch->BlendOnto(m_hTarget, m_area.left, m_area.top, blend.part);
    }
    // Keeps the destructor from blending again. m_recordKey is still empty on this path, so
    // nothing is stored either.
    m_drawnSinceCommit = false;
    return true;
}

void CUTKMarkupGdiPlusSurface::BlendDrawn()
{
    const MarkupRect part =
        m_pScratch->FindDrawn(m_area.right - m_area.left, m_area.bottom - m_area.top);
    if (m_recordKey) {
        // Each call adds one blend, so a fill, a Commit and a stroke are recorded as two. The copy
        // is taken only while recording.
        m_recorded.blends.push_back({part, m_pScratch->Copy(part)});
    }
    m_pScratch->BlendOnto(m_hTarget, m_area.left, m_area.top, part);
}

void CUTKMarkupGdiPlusSurface::Commit()
{
    if (m_pScratch != nullptr && m_drawnSinceCommit) {
        BlendDrawn();
        // The bitmap has to be cleared before the next call draws, or the pixels just blended
        // would be found and blended a second time.
        m_pScratch->Prepare(m_area.right - m_area.left, m_area.bottom - m_area.top);
    }
    // With a graphics object on the device the drawing is already there, and resetting the flag is
    // all that happens.
    m_drawnSinceCommit = false;
}

bool CUTKMarkupGdiPlusSurface::CanUseScratch(HDC dc, HDC attributeDC)
{
    XFORM transform{};
    const DWORD type = ::GetObjectType(dc);
    // Metafile DCs fail the type test, since they record calls and have no pixels to blend with.
    // MM_TEXT makes a logical unit one pixel. A world transform can be in force only in
    // GM_ADVANCED, so it is read only there, and anything but the identity is refused.
    return (type == OBJ_DC || type == OBJ_MEMDC) && (attributeDC == nullptr || attributeDC == dc) &&
           ::GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY && ::GetMapMode(dc) == MM_TEXT &&
           (::GetGraphicsMode(dc) != GM_ADVANCED ||
            (::GetWorldTransform(dc, &transform) && transform.eM11 == 1 && transform.eM12 == 0 &&
             transform.eM21 == 0 && transform.eM22 == 1 && transform.eDx == 0 &&
             transform.eDy == 0));
}

CUTKMarkupGdiPlusSurface::BrushSpec CUTKMarkupGdiPlusSurface::DescribeBrush(
    CUTKMarkupBrush* brush, const MarkupRect& bounds, gdip::REAL shift, gdip::REAL reach)
{
    // The kind starts as none, which is what an unsupported brush or a gradient without stops
    // returns; MakeBrush turns it into null.
    BrushSpec spec;
    if (auto* solid = MarkupCast<CUTKMarkupSolidColorBrush>(brush)) {
        spec.kind = BrushSpec::solid;
        spec.colours.push_back(ToArgb(solid->GetColor()));
        return spec;
    }
    auto* gradient = MarkupCast<CUTKMarkupLinearGradientBrush>(brush);
    if (gradient == nullptr) {
        return spec;
    }
    const CUTKMarkupGradientStops* stops = gradient->GetGradientStops();
    const int count = stops != nullptr ? stops->GetCount() : 0;
    if (count == 0) {
        return spec;
    }
    struct Stop {
        float offset;
        gdip::ARGB colour;
    };
    std::vector<Stop> sorted;
    for (int i = 0; i < count; ++i) {
        const CUTKMarkupGradientStop* stop = stops->GetStop(i);
        // A missing stop still counts, as colour 0 (fully transparent) at offset 0.
        sorted.push_back(Stop{stop != nullptr ? static_cast<float>(stop->GetOffset()) : 0.0f,
                              ToArgb(stop != nullptr ? stop->GetColor() : 0)});
    }
    // Stable, so that stops sharing an offset keep their given order. Two stops at 0.5 make a hard
    // edge, and swapping them would exchange the colours on its sides.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Stop& a, const Stop& b) { return a.offset < b.offset; });
    // Along the line the GDI device's ramp takes, so that both devices lay a gradient alike.
    const MarkupGradientLine line = MarkupGradientRamp::PixelLine(
        gradient, bounds.left, bounds.top, static_cast<double>(bounds.right) - bounds.left,
        static_cast<double>(bounds.bottom) - bounds.top);
    // Where the corners of what the brush is drawn over lie along the line (0 at its start, 1
    // at its end): the line is lengthened to reach them.
    const double dx = line.endX - line.startX;
    const double dy = line.endY - line.startY;
    // This is the squared length, which the projection below divides by. It is zero when start and
    // end coincide; the loop is then skipped and the range stays 0 to 1.
    const double length = dx * dx + dy * dy;
    double first = 0;
    double last = 1;
    if (length > 0) {
        for (const double x : {bounds.left - static_cast<double>(reach),
                               bounds.right + static_cast<double>(reach)}) {
            for (const double y : {bounds.top - static_cast<double>(reach),
                                   bounds.bottom + static_cast<double>(reach)}) {
                // Projects a corner onto the line. For a horizontal line from x = 0 to 100 over
                // bounds of the same span and a reach of 2, the corners give -0.02 and 1.02.
                const double t = ((x - line.startX) * dx + (y - line.startY) * dy) / length;
                first = std::min(first, t);
                last = std::max(last, t);
            }
        }
    }
    // Converts a place on the original line to one on the lengthened line. As first is at most 0
    // and last at least 1, the divisor is never below 1. With -0.02 and 1.02, 0 becomes about
    // 0.019, 0.5 stays 0.5 and 1 becomes about 0.981.
    const auto along = [first, last](double t) {
        return static_cast<gdip::REAL>((t - first) / (last - first));
    };
    spec.kind = BrushSpec::linear;
    spec.from = {static_cast<float>(line.startX + first * dx) + shift,
                 static_cast<float>(line.startY + first * dy) + shift};
    spec.to = {static_cast<float>(line.startX + last * dx) + shift,
               static_cast<float>(line.startY + last * dy) + shift};
    // The first colour from the line's start to 0, every stop at its offset, the last colour
    // from 1 to the line's end.
    spec.colours.push_back(sorted.front().colour);
    spec.positions.push_back(0.0f);
    if (first < 0) {
        spec.colours.push_back(sorted.front().colour);
        spec.positions.push_back(along(0));
    }
    for (const Stop& stop : sorted) {
        spec.colours.push_back(stop.colour);
        spec.positions.push_back(first < 0 || last > 1 ? along(stop.offset) : stop.offset);
    }
    if (last > 1) {
        spec.colours.push_back(sorted.back().colour);
        spec.positions.push_back(along(1));
    }
    // GDI+ wants a preset blend to begin at 0 and end at 1, whatever offsets the stops have. Stops
    // at 0 and 1 on a line that was not lengthened give the positions 0, 0, 1, 1. Each colour is
    // pushed with one position, because MakeBrush passes a single count for both arrays.
    spec.colours.push_back(sorted.back().colour);
    spec.positions.push_back(1.0f);
    return spec;
}

CUTKMarkupGdiPlusSurface::BrushPtr CUTKMarkupGdiPlusSurface::MakeBrush(const BrushSpec& spec)
{
    gdip::Brush* made = nullptr;
    switch (spec.kind) {
    case BrushSpec::solid:
        if (Loader::Get<gdip::CreateSolidFillFn>(Loader::entryCreateSolidFill)(
                spec.colours.front(), &made) != gdip::kOk) {
            return nullptr;
        }
        return BrushPtr(made);
    case BrushSpec::linear:
        // The brush is made as a plain blend of the end colours; the preset blend set next puts
        // the stops in between.
        if (Loader::Get<gdip::CreateLineBrushFn>(Loader::entryCreateLineBrush)(
                &spec.from, &spec.to, spec.colours.front(), spec.colours.back(),
                gdip::kWrapModeTileFlipXY, &made) != gdip::kOk ||
            made == nullptr) {
            return nullptr;
        }
        Loader::Get<gdip::SetLinePresetBlendFn>(Loader::entrySetLinePresetBlend)(
            made, spec.colours.data(), spec.positions.data(),
            static_cast<INT>(spec.colours.size()));
        return BrushPtr(made);
    case BrushSpec::none:
        break;
    }
    return nullptr;
}

CUTKMarkupGdiPlusSurface::BrushPtr CUTKMarkupGdiPlusSurface::MakeBrush(
    CUTKMarkupBrush* brush, const MarkupRect& bounds) const
{
    // The shift follows the pixel offset in force: 0 under the half offset, -0.5 under the default
    // one. Set the offset before making the brush, or a gradient lies half a pixel off.
    return MakeBrush(DescribeBrush(brush, bounds, GradientShift()));
}

void CUTKMarkupGdiPlusSurface::AddBrushToKey(CUTKMarkupBrush* brush, const MarkupRect& bounds,
                                             CUTKMarkupGdiPlusShapeCache::Key* key)
{
    // Described without shift or reach, so the key does not depend on the offset in force. For a
    // stroke both follow from the pen's width, which the caller therefore has to add itself.
    const BrushSpec spec = DescribeBrush(brush, bounds);
    key->Add(static_cast<int>(spec.kind))
        .Add(spec.from.x)
        .Add(spec.from.y)
        .Add(spec.to.x)
        .Add(spec.to.y)
        .Add(static_cast<int>(spec.colours.size()));
    for (const gdip::ARGB colour : spec.colours) {
        key->Add(static_cast<std::uint32_t>(colour));
    }
    for (const gdip::REAL position : spec.positions) {
        key->Add(position);
    }
}

CUTKMarkupGdiPlusSurface::PenPtr
CUTKMarkupGdiPlusSurface::MakePen(int width, CUTKMarkupBrush* stroke,
                                  const MarkupRect& bounds) const
{
    gdip::Pen* made = nullptr;
    // A pen reaches half its width past the bounds of its middle line, and a pixel more where
    // it is smoothed.
    const BrushSpec spec =
        DescribeBrush(stroke, bounds, GradientShift(), static_cast<gdip::REAL>(width) / 2 + 1);
    if (spec.kind == BrushSpec::solid) {
        if (Loader::Get<gdip::CreatePen1Fn>(Loader::entryCreatePen1)(
                spec.colours.front(), static_cast<gdip::REAL>(width), gdip::kUnitWorld,
                &made) != gdip::kOk) {
            return nullptr;
        }
        return PenPtr(made);
    }
    // A brush of kind none gives null here, and so no pen. Otherwise the brush is freed on return
    // and the caller owns just the pen.
    BrushPtr brush = MakeBrush(spec);
    if (brush == nullptr) {
        return nullptr;
    }
    if (Loader::Get<gdip::CreatePen2Fn>(Loader::entryCreatePen2)(
            brush.get(), static_cast<gdip::REAL>(width), gdip::kUnitWorld, &made) != gdip::kOk) {
        return nullptr;
    }
    return PenPtr(made);
}

CUTKMarkupGdiPlusSurface::PathPtr CUTKMarkupGdiPlusSurface::MakePath(const MarkupPathFigures& path)
{
    // The points are copied into GDI+'s own type, while path.types is passed as it is and must
    // hold path.count entries.
    std::vector<gdip::PointF> points(static_cast<size_t>(path.count));
    for (int i = 0; i < path.count; ++i) {
        points[static_cast<size_t>(i)] = gdip::PointF{path.points[i].x, path.points[i].y};
    }
    gdip::Path* made = nullptr;
    if (Loader::Get<gdip::CreatePath2Fn>(Loader::entryCreatePath2)(
            points.data(), path.types, path.count, gdip::kFillModeAlternate, &made) != gdip::kOk ||
        made == nullptr) {
        return nullptr;
    }
    // The deleter calls entryDeletePath, which the brush and pen entry lists do not include; a
    // caller that makes paths has to bind it along with entryCreatePath2.
    return PathPtr(made);
}
