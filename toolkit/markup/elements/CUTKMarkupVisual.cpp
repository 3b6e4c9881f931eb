// Visuals: rendering with translation and clipping, bounds, and hit testing.
#include "toolkit/markup/elements/CUTKMarkupVisual.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Draws and hit-tests a tree of visuals, each with its own coordinates, offset from those of its
// visual parent. UpdateBoundRect gathers the render size and the children's bounds into one
// rectangle, which has to be current because Render and InputHitTest both skip a whole subtree by
// it. Both then apply the layout clip and go through the children, Render forwards and
// InputHitTest backwards, so that the child drawn last is hit first.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupVisual, CUTKMarkupInputElement, nullptr, nullptr)

bool MarkupPtInRect(const MarkupRect& rect, int x, int y) noexcept
{
    // Right and bottom edges are outside: a rectangle from 0 to 10 contains 9 but not 10, so
    // adjoining rectangles never share a point.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

bool MarkupIsRectEmpty(const MarkupRect& rect) noexcept
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

bool MarkupIntersectRect(MarkupRect* out, const MarkupRect& a, const MarkupRect& b) noexcept
{
    // Built in a local first, so out may be the same object as a or b, as in Render. Without an
    // overlap, out becomes the zero rectangle; a null out makes the call a plain test.
    MarkupRect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                 a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (MarkupIsRectEmpty(r)) {
        r = MarkupRect{};
    }
    if (out != nullptr) {
        *out = r;
    }
    return !MarkupIsRectEmpty(r);
}

MarkupRect MarkupUnionRect(const MarkupRect& a, const MarkupRect& b) noexcept
{
    // An empty rectangle must not take part, or its position would stretch the result: the zero
    // rectangle joined with 50 to 60 would reach from 0 to 60.
    if (MarkupIsRectEmpty(a)) {
        return b;
    }
    if (MarkupIsRectEmpty(b)) {
        return a;
    }
    return MarkupRect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                      a.right > b.right ? a.right : b.right,
                      a.bottom > b.bottom ? a.bottom : b.bottom};
}

MarkupRect MarkupOffsetRect(const MarkupRect& rect, int dx, int dy) noexcept
{
    return MarkupRect{MarkupAdd(rect.left, dx), MarkupAdd(rect.top, dy),
                      MarkupAdd(rect.right, dx), MarkupAdd(rect.bottom, dy)};
}

CUTKMarkupVisual* CUTKMarkupVisual::GetVisualParent() const
{
    // Logical parents that are not visuals, such as a collection could be, are passed over.
    for (CUTKMarkupObject* p = GetLogicalParent(); p != nullptr; p = p->GetLogicalParent()) {
        if (p->IsKindOf(CUTKMarkupVisual::GetClassType())) {
            return static_cast<CUTKMarkupVisual*>(p);
        }
    }
    return nullptr;
}

void CUTKMarkupVisual::UpdateBoundRect()
{
    m_bounds = MarkupRect{0, 0, m_renderSize.cx, m_renderSize.cy};
    const int count = GetVisualChildrenCount();
    for (int i = 0; i < count; ++i) {
        CUTKMarkupVisual* child = GetVisualChild(i);
        if (child == nullptr) {
            continue;
        }
        // The child's bounds have to be renewed before they are shifted by its offset and joined.
        // They may reach outside this element's render size.
        child->UpdateBoundRect();
        m_bounds = MarkupUnionRect(
            m_bounds, MarkupOffsetRect(child->m_bounds, child->m_offset.x, child->m_offset.y));
    }
}

void CUTKMarkupVisual::Render(CUTKMarkupDrawingContext* dc)
{
    // In the element's coordinates; an offset of INT_MIN has no negation in an int.
    const MarkupRect& box = dc->GetClipBox();
    // With a clip box starting at 100 and an offset of 30, the local clip starts at 70.
    MarkupRect clip{MarkupSub(box.left, m_offset.x), MarkupSub(box.top, m_offset.y),
                    MarkupSub(box.right, m_offset.x), MarkupSub(box.bottom, m_offset.y)};
    if (!MarkupIntersectRect(nullptr, m_bounds, clip)) {
        return;
    }
    MarkupRect layoutClip;
    const bool clips = GetLayoutClip(&layoutClip);
    if (clips) {
        // An empty layout clip hides the element and all its children, as for an element that is
        // not Visible.
        if (MarkupIsRectEmpty(layoutClip)) {
            return;
        }
        MarkupIntersectRect(&clip, clip, layoutClip);
        if (!MarkupIntersectRect(nullptr, m_bounds, clip)) {
            return;
        }
    }
    dc->OffsetViewport(m_offset);
    MarkupRegionHandle saved = nullptr;
    if (clips) {
        // The region is saved after the viewport moves and restored before it moves back, so the
        // clip is set in local coordinates and siblings drawn later are not cut by it.
        saved = dc->SaveClipRegion();
        dc->IntersectClipRect(layoutClip);
    }
    OnRender(dc);
    const int count = GetVisualChildrenCount();
    for (int i = 0; i < count; ++i) {
        if (CUTKMarkupVisual* child = GetVisualChild(i)) {
            child->Render(dc);
        }
    }
    const auto* focused = static_cast<const CUTKMarkupBool*>(GetValue(s_isKeyboardFocusedProperty));
    // Drawn after the children so that it lies on top of them, and still inside the layout clip.
    if (focused != nullptr && focused->GetValue()) {
        OnRenderFocusVisual(dc);
    }
    if (saved != nullptr) {
        dc->RestoreClipRegion(saved);
    }
    dc->UndoOffsetViewport(m_offset);
}

CUTKMarkupInputElement* CUTKMarkupVisual::InputHitTest(int x, int y)
{
    // Widened because the difference of two ints may not fit in an int; a point outside that range
    // cannot lie in the bounds and counts as a miss.
    const long long lx = static_cast<long long>(x) - m_offset.x;
    const long long ly = static_cast<long long>(y) - m_offset.y;
    if (lx < -2147483647LL - 1 || lx > 2147483647LL || ly < -2147483647LL - 1 ||
        ly > 2147483647LL) {
        return nullptr;
    }
    const int localX = static_cast<int>(lx);
    const int localY = static_cast<int>(ly);
    if (!MarkupPtInRect(m_bounds, localX, localY)) {
        return nullptr;
    }
    MarkupRect clip;
    if (GetLayoutClip(&clip) && !MarkupPtInRect(clip, localX, localY)) {
        return nullptr;
    }
    for (int i = GetVisualChildrenCount() - 1; i >= 0; --i) {
        CUTKMarkupVisual* child = GetVisualChild(i);
        if (child == nullptr) {
            continue;
        }
        if (CUTKMarkupInputElement* hit = child->InputHitTest(localX, localY)) {
            return hit;
        }
    }
    // The bounds also cover children that stick out, so a point that hit no child is tested
    // against the element's own area. With a render width of 50 and a child reaching to 80, a miss
    // at 70 gives null.
    if (MarkupPtInRect(MarkupRect{0, 0, m_renderSize.cx, m_renderSize.cy}, localX, localY)) {
        return HitTestCore(localX, localY);
    }
    return nullptr;
}
