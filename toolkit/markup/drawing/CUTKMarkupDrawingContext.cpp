// The drawing context: font selection, the clip box kept current, and the elements' drawing
// calls handed to the device.
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"

#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"

#include <vector>

namespace {

// Takes drawing calls in the elements' coordinates, converts rectangles and points with ToDevice,
// and hands them to a device it owns. The origin is kept twice: in 64 bits as the elements moved
// it, and as the device has it, held within the range of an int; ToDevice makes up the difference.
// The clip box is a cached copy in the elements' coordinates, so whatever moves the origin or
// changes the clip must end with ReadClipBox. Offsets are taken back with UndoOffsetViewport and
// clips with a saved region, each in reverse order of nesting.
int Saturate(long long value) noexcept
{
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int, so
    // negating it would give a wider type.
    return value > 2147483647LL ? 2147483647
           : value < -2147483647LL - 1 ? -2147483647 - 1
                                       : static_cast<int>(value);
}

// Where a coordinate lands on the device, within the range, then from the device's origin:
// both steps stay in the range whatever the origins are.
int DeviceCoordinate(long long origin, int deviceOrigin, int value) noexcept
{
    // With an origin of 3000000000 the device stands at 2147483647; a value of -1000000000 lands
    // at 2000000000, which is -147483647 from the device's origin. The subtraction is done in 64
    // bits, as two ints at opposite ends would overflow.
    return Saturate(static_cast<long long>(Saturate(origin + value)) - deviceOrigin);
}

// What measures for a context that makes no device of its own: nothing is drawn, text has no
// extent.
class NullDevice final : public IUTKMarkupDeviceContext {
public:
    void OffsetViewport(const MarkupPoint&) override {}
    void DrawEllipse(const MarkupRect&, int, CUTKMarkupBrush*, CUTKMarkupBrush*) override {}
    void DrawFrame(const MarkupRect&, CUTKMarkupBrush*, const CUTKMarkupThickness*) override {}
    void FillRectangle(const MarkupRect&, CUTKMarkupBrush*) override {}
    void DrawLine(int, int, int, int, int, CUTKMarkupBrush*) override {}
    void Polyline(const MarkupPoint*, int, int, CUTKMarkupBrush*) override {}
    void Polygon(const MarkupPoint*, int, int, CUTKMarkupBrush*, CUTKMarkupBrush*) override {}
    void DrawPath(const MarkupPathFigures&, int, CUTKMarkupBrush*, CUTKMarkupBrush*) override {}
    void FillRoundRectangle(const MarkupRect&, CUTKMarkupBrush*,
                            const MarkupCornerRadii*) override
    {
    }
    void DrawRoundFrame(const MarkupRect&, CUTKMarkupBrush*, const CUTKMarkupThickness*,
                        const MarkupCornerRadii*) override
    {
    }
    void FillRoundFrameArea(const MarkupRect&, CUTKMarkupBrush*, const CUTKMarkupThickness*,
                            const MarkupCornerRadii*) override
    {
    }
    void DrawRoundBorder(const MarkupRect&, CUTKMarkupBrush*, int, const MarkupCornerRadii*,
                         CUTKMarkupBrush*) override
    {
    }
    void DrawString(const char16_t*, int, const MarkupRect&) override {}
    MarkupSize GetTextExtent(const char16_t*, int) override { return MarkupSize{}; }
    void SetTextBrush(CUTKMarkupBrush*) override {}
    void SetFont(CUTKMarkupFont*) override {}
    void IntersectClipRect(const MarkupRect&) override {}
    // Half the unbounded size on either side keeps the width and height of the box within
    // kMarkupUnbounded.
    void GetClipBox(MarkupRect* rect) override
    {
        *rect = MarkupRect{-kMarkupUnbounded / 2, -kMarkupUnbounded / 2, kMarkupUnbounded / 2,
                           kMarkupUnbounded / 2};
    }
    MarkupRegionHandle SaveClipRegion() override { return MarkupNoClipRegion(); }
    void RestoreClipRegion(MarkupRegionHandle) override {}
    // The null handle makes the context's SetFont return at once, so no font is selected or held
    // while measuring on this device.
    MarkupDeviceHandle GetDC() override { return nullptr; }
    void ReleaseDC(MarkupDeviceHandle) override {}
};

}  // namespace

// Takes over the device, which must not be null and is deleted in the destructor; the context is
// only pointed to.
CUTKMarkupDrawingContext::CUTKMarkupDrawingContext(CUTKMarkupContextBase* context,
                                                   IUTKMarkupDeviceContext* device)
    : m_pDevice(device), m_pContext(context)
{
    m_hDC = m_pDevice->GetDC();
    // The clip box has to be right before the first element asks for it, and no origin or clip
    // change has read it yet.
    ReadClipBox();
}


CUTKMarkupDrawingContext::~CUTKMarkupDrawingContext()
{
    // The order matters: the font is taken out while the device still exists, the device goes
    // next, and the callback comes last because it may delete the device context the device draws
    // on, as the one set by MarkupCreateScreenDrawingContext does.
    SetFont(nullptr);
    delete m_pDevice;
    if (m_onDestroy) {
        m_onDestroy();
    }
}

// Never gives null: without a context, or where the context makes nothing, the null device stands
// in. The caller owns the result.
CUTKMarkupDrawingContext* CUTKMarkupDrawingContext::CreateForMeasure(
    CUTKMarkupContextBase* context)
{
    if (context != nullptr) {
        if (CUTKMarkupDrawingContext* drawing = context->CreateMeasureContext()) {
            return drawing;
        }
    }
    return new CUTKMarkupDrawingContext(context, new NullDevice());
}

void CUTKMarkupDrawingContext::ReadClipBox()
{
    MarkupRect box;
    m_pDevice->GetClipBox(&box);
    // The device answers from the origin it was given.
    const long long dx = m_deviceOrigin.x - m_originX;
    const long long dy = m_deviceOrigin.y - m_originY;
    // While the origin fits an int both differences are 0 and the box is kept as read. With the
    // origin at 3000000000 and the device at 2147483647, the box moves by -852516353 to count from
    // the elements' origin.
    m_clipBox = MarkupRect{Saturate(box.left + dx), Saturate(box.top + dy),
                           Saturate(box.right + dx), Saturate(box.bottom + dy)};
}

// Each edge is converted on its own. With the origin in range the edges come out unchanged, unless
// origin plus edge leaves the range, where they are held at its end.
MarkupRect CUTKMarkupDrawingContext::ToDevice(const MarkupRect& rect) const noexcept
{
    return MarkupRect{DeviceCoordinate(m_originX, m_deviceOrigin.x, rect.left),
                      DeviceCoordinate(m_originY, m_deviceOrigin.y, rect.top),
                      DeviceCoordinate(m_originX, m_deviceOrigin.x, rect.right),
                      DeviceCoordinate(m_originY, m_deviceOrigin.y, rect.bottom)};
}

MarkupPoint CUTKMarkupDrawingContext::ToDevice(const MarkupPoint& point) const noexcept
{
    return MarkupPoint{DeviceCoordinate(m_originX, m_deviceOrigin.x, point.x),
                       DeviceCoordinate(m_originY, m_deviceOrigin.y, point.y)};
}

void CUTKMarkupDrawingContext::SetFont(CUTKMarkupFont* font)
{
    // Selecting the current font again costs no device call, and a device without a handle gets no
    // font at all. Null is a valid argument and takes the present font out.
    if (m_hDC == nullptr || font == m_pFont) {
        return;
    }
    // The device changes fonts while the old one is still referenced, so it does not hold a font
    // already freed.
    m_pDevice->SetFont(font);
    // The previous font goes once the new one is held.
    const CUTKRef<CUTKMarkupFont> previous = std::exchange(m_pFont, UTKHoldRef(font));
}

MarkupSize CUTKMarkupDrawingContext::GetTextExtent(const char16_t* text, int length)
{
    return m_pDevice->GetTextExtent(text, length);
}

void CUTKMarkupDrawingContext::DrawTextLine(const char16_t* text, int length,
                                            const MarkupRect& rect)
{
    m_pDevice->DrawString(text, length, ToDevice(rect));
}

void CUTKMarkupDrawingContext::SetTextColor(CUTKMarkupBrush* brush)
{
    m_pDevice->SetTextBrush(brush);
}

void CUTKMarkupDrawingContext::FillRectangle(int left, int top, int right, int bottom,
                                             CUTKMarkupBrush* brush,
                                             const MarkupCornerRadii* radii)
{
    const MarkupRect rect = ToDevice(MarkupRect{left, top, right, bottom});
    if (radii != nullptr) {
        m_pDevice->FillRoundRectangle(rect, brush, radii);
    } else {
        m_pDevice->FillRectangle(rect, brush);
    }
}

void CUTKMarkupDrawingContext::DrawFrame(int left, int top, int right, int bottom,
                                         CUTKMarkupBrush* brush,
                                         const CUTKMarkupThickness* thickness,
                                         const MarkupCornerRadii* radii)
{
    if (thickness == nullptr || brush == nullptr) {
        return;
    }
    const MarkupRect rect = ToDevice(MarkupRect{left, top, right, bottom});
    if (radii != nullptr) {
        m_pDevice->DrawRoundFrame(rect, brush, thickness, radii);
    } else {
        m_pDevice->DrawFrame(rect, brush, thickness);
    }
}

// With square corners the thickness only has to be present: the whole rectangle is filled, the
// strip under the frame included. Only the rounded form passes it on.
void CUTKMarkupDrawingContext::FillFrameArea(int left, int top, int right, int bottom,
                                             CUTKMarkupBrush* brush,
                                             const CUTKMarkupThickness* thickness,
                                             const MarkupCornerRadii* radii)
{
    if (thickness == nullptr || brush == nullptr) {
        return;
    }
    const MarkupRect rect = ToDevice(MarkupRect{left, top, right, bottom});
    if (radii != nullptr) {
        m_pDevice->FillRoundFrameArea(rect, brush, thickness, radii);
    } else {
        m_pDevice->FillRectangle(rect, brush);
    }
}

// Unlike DrawFrame there is no square form here: both brushes and the radii must be given, or
// nothing is drawn.
void CUTKMarkupDrawingContext::DrawBorder(int left, int top, int right, int bottom,
                                          CUTKMarkupBrush* brush, int thickness,
                                          const MarkupCornerRadii* radii,
                                          CUTKMarkupBrush* background)
{
    if (brush == nullptr || background == nullptr || radii == nullptr) {
        return;
    }
    m_pDevice->DrawRoundBorder(ToDevice(MarkupRect{left, top, right, bottom}), brush, thickness,
                               radii, background);
}

void CUTKMarkupDrawingContext::DrawRectangle(int left, int top, int right, int bottom,
                                             CUTKMarkupBrush* brush)
{
    // A local object, gone when this call returns, so the device must be done with it by then.
    // DrawFrame turns away a null brush.
    const CUTKMarkupThickness one(1);
    DrawFrame(left, top, right, bottom, brush, &one, nullptr);
}

void CUTKMarkupDrawingContext::FillSolidRect(int left, int top, int right, int bottom,
                                             std::uint32_t colour)
{
    // The temporary reference owns the new brush until the end of the statement, so it outlives
    // the device call and is released right after.
    m_pDevice->FillRectangle(ToDevice(MarkupRect{left, top, right, bottom}),
                             UTKAdoptRef(new CUTKMarkupSolidColorBrush(colour)));
}

void CUTKMarkupDrawingContext::DrawLine(int x1, int y1, int x2, int y2, int thickness,
                                        CUTKMarkupBrush* brush)
{
    // A thickness of zero or less means no line, and the device is not asked.
    if (brush == nullptr || thickness <= 0) {
        return;
    }
    const MarkupPoint from = ToDevice(MarkupPoint{x1, y1});
    const MarkupPoint to = ToDevice(MarkupPoint{x2, y2});
    m_pDevice->DrawLine(from.x, from.y, to.x, to.y, thickness, brush);
}

void CUTKMarkupDrawingContext::DrawEllipse(int left, int top, int right, int bottom,
                                           int thickness, CUTKMarkupBrush* stroke,
                                           CUTKMarkupBrush* fill)
{
    m_pDevice->DrawEllipse(ToDevice(MarkupRect{left, top, right, bottom}), thickness, stroke,
                           fill);
}

void CUTKMarkupDrawingContext::Polyline(const MarkupPoint* points, int count, int thickness,
                                        CUTKMarkupBrush* brush)
{
    // An empty result says that no point moved, and the caller's own array is passed on without a
    // copy. Polygon does the same.
    const std::vector<MarkupPoint> moved = ToDevice(points, count);
    m_pDevice->Polyline(moved.empty() ? points : moved.data(), count, thickness, brush);
}

void CUTKMarkupDrawingContext::Polygon(const MarkupPoint* points, int count, int thickness,
                                       CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    const std::vector<MarkupPoint> moved = ToDevice(points, count);
    m_pDevice->Polygon(moved.empty() ? points : moved.data(), count, thickness, stroke, fill);
}

void CUTKMarkupDrawingContext::DrawPath(const MarkupPathFigures& path, int thickness,
                                        CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill)
{
    m_pDevice->DrawPath(path, thickness, stroke, fill);
}

// The handle is only lent; a borrower gives it back through ReleaseDC when it has finished
// drawing.
MarkupDeviceHandle CUTKMarkupDrawingContext::GetDC()
{
    return m_pDevice->GetDC();
}

void CUTKMarkupDrawingContext::ReleaseDC(MarkupDeviceHandle dc)
{
    m_pDevice->ReleaseDC(dc);
}

std::vector<MarkupPoint> CUTKMarkupDrawingContext::ToDevice(const MarkupPoint* points,
                                                             int count) const
{
    // Empty where every point stays as it is, as nearly always.
    std::vector<MarkupPoint> moved;
    // A null array or a count of zero or less yields an empty vector, so the callers hand on what
    // they were given.
    for (int i = 0; points != nullptr && i < count; ++i) {
        const MarkupPoint p = ToDevice(points[i]);
        // The copy is made at the first point that changes. The points before it were unchanged,
        // so copying the whole array leaves them right, and from here on each converted point is
        // stored.
        if (moved.empty() && (p.x != points[i].x || p.y != points[i].y)) {
            moved.assign(points, points + count);
        }
        if (!moved.empty()) {
            moved[static_cast<size_t>(i)] = p;
        }
    }
    return moved;
}

void CUTKMarkupDrawingContext::OffsetViewport(const MarkupPoint& point)
{
    MoveOrigin(point.x, point.y);
}

void CUTKMarkupDrawingContext::UndoOffsetViewport(const MarkupPoint& point)
{
    // Widened before negating, since the negative of INT_MIN does not fit an int.
    MoveOrigin(-static_cast<long long>(point.x), -static_cast<long long>(point.y));
}

void CUTKMarkupDrawingContext::MoveOrigin(long long dx, long long dy)
{
    // The true origin is not cut to the int range, so undoing an offset brings back exactly the
    // earlier origin even after it went far outside. Cutting it here would lose the excess.
    m_originX += dx;
    m_originY += dy;
    // The device's origin stays in the range. From one end of it to the other is more than an
    // int holds (taking back an offset of INT_MIN): the device is then moved in two steps.
    const MarkupPoint device{Saturate(m_originX), Saturate(m_originY)};
    long long moveX = static_cast<long long>(device.x) - m_deviceOrigin.x;
    long long moveY = static_cast<long long>(device.y) - m_deviceOrigin.y;
    // From 2147483647 down to -2147483648 the move is -4294967295: the first step takes
    // -2147483648 and the second the remaining -2147483647. When the device's origin does not
    // change, it is not called.
    while (moveX != 0 || moveY != 0) {
        const MarkupPoint step{Saturate(moveX), Saturate(moveY)};
        m_pDevice->OffsetViewport(step);
        moveX -= step.x;
        moveY -= step.y;
    }
    // Recorded before the clip box is read, because ReadClipBox works from the difference between
    // the two origins.
    m_deviceOrigin = device;
    ReadClipBox();
}

// This can only narrow the clip; to widen it again, save the region first and restore it
// afterwards.
void CUTKMarkupDrawingContext::IntersectClipRect(const MarkupRect& rect)
{
    m_pDevice->IntersectClipRect(ToDevice(rect));
    // The device decides what is left after the cut, so the box is asked for, not computed from
    // the rectangle.
    ReadClipBox();
}

MarkupRegionHandle CUTKMarkupDrawingContext::SaveClipRegion()
{
    return m_pDevice->SaveClipRegion();
}

void CUTKMarkupDrawingContext::RestoreClipRegion(MarkupRegionHandle region)
{
    // With no region to put back, the clip and its cached box both stay as they are.
    if (region == nullptr) {
        return;
    }
    m_pDevice->RestoreClipRegion(region);
    ReadClipBox();
}
