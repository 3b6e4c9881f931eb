// CUTKMarkupVisual: an input element that occupies space and draws itself: its offset in its
// visual parent, its render size, the bounds of itself and its descendants, its visual
// children, rendering with translation and clipping, and hit testing.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"
#include "toolkit/markup/elements/CUTKMarkupInputElement.h"

class CUTKMarkupDrawingContext;

class CUTKMarkupVisual : public CUTKMarkupInputElement {
    MARKUP_DECLARE_TYPE()
public:
    // The logical children of a visual are its visual children.
    int GetLogicalChildrenCount() override { return GetVisualChildrenCount(); }
    CUTKMarkupObject* GetLogicalChild(int index) override { return GetVisualChild(index); }
    // The deepest element at (x, y), given in the visual parent's coordinates, or null.
    CUTKMarkupInputElement* InputHitTest(int x, int y) override;

    // Overridables after those of the input element, in slot order.
    virtual int GetVisualChildrenCount() { return 0; }
    // Null outside the range.
    virtual CUTKMarkupVisual* GetVisualChild(int /*index*/) { return nullptr; }
    // Whether the visual clips, and to which rectangle in its own coordinates.
    virtual bool GetLayoutClip(MarkupRect* /*clip*/) { return false; }
    virtual void OnRender(CUTKMarkupDrawingContext* /*dc*/) {}
    virtual void OnRenderFocusVisual(CUTKMarkupDrawingContext* /*dc*/) {}
    // The element hit at a point of the render area (own coordinates).
    virtual CUTKMarkupInputElement* HitTestCore(int /*x*/, int /*y*/) { return this; }

    // Draws the visual and its descendants; a subtree outside the clip box is not visited.
    void Render(CUTKMarkupDrawingContext* dc);
    // Bounds = the render area united with the children's bounds.
    void UpdateBoundRect();
    // The nearest logical ancestor that is a visual, or null.
    CUTKMarkupVisual* GetVisualParent() const;

    const MarkupPoint& GetVisualOffset() const noexcept { return m_offset; }
    void SetVisualOffset(int x, int y) noexcept { m_offset = MarkupPoint{x, y}; }
    const MarkupSize& GetRenderSize() const noexcept { return m_renderSize; }
    void SetRenderSize(int width, int height) noexcept { m_renderSize = MarkupSize{width, height}; }
    const MarkupRect& GetBounds() const noexcept { return m_bounds; }

private:
    MarkupPoint m_offset;
    MarkupSize m_renderSize;
    MarkupRect m_bounds;
};

// Half-open rectangles: the left and top edges are inside, the right and bottom ones not.
bool MarkupPtInRect(const MarkupRect& rect, int x, int y) noexcept;
bool MarkupIntersectRect(MarkupRect* out, const MarkupRect& a, const MarkupRect& b) noexcept;
MarkupRect MarkupUnionRect(const MarkupRect& a, const MarkupRect& b) noexcept;
bool MarkupIsRectEmpty(const MarkupRect& rect) noexcept;
MarkupRect MarkupOffsetRect(const MarkupRect& rect, int dx, int dy) noexcept;
