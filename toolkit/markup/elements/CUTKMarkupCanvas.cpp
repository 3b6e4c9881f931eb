// The canvas.
#include "toolkit/markup/elements/CUTKMarkupCanvas.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Places each child at its desired size from attached edge offsets, without fitting it to the
// canvas. RegisterProperties fills the four static property pointers, which are null before it
// runs and are the keys the layout code reads through. MeasureOverride gives every non-null child
// unlimited room, so that its desired size is known; ArrangeOverride then turns that size and the
// offsets into a rectangle. A measure has to come before an arrange, since the arrange reads the
// desired sizes.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupCanvas, CUTKMarkupPanel, u"Canvas",
                      &CUTKMarkupCanvas::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupCanvas::s_topProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupCanvas::s_rightProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupCanvas::s_leftProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupCanvas::s_bottomProperty = nullptr;

void CUTKMarkupCanvas::RegisterProperties()
{
    using Property = CUTKMarkupDependencyProperty;
    // No metadata: a change moves nothing until the next arrange.
    CUTKMarkupType* const owner = GetClassType();
    CUTKMarkupType* const intType = CUTKMarkupInt::GetClassType();
    s_topProperty = Property::RegisterAttached(u"Top", intType, owner);
    s_rightProperty = Property::RegisterAttached(u"Right", intType, owner);
    s_leftProperty = Property::RegisterAttached(u"Left", intType, owner);
    s_bottomProperty = Property::RegisterAttached(u"Bottom", intType, owner);
}

MarkupSize CUTKMarkupCanvas::MeasureOverride(CUTKMarkupDrawingContext* dc, int /*availableWidth*/,
                                             int /*availableHeight*/)
{
    CUTKMarkupUIElementCollection* children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
        if (CUTKMarkupUIElement* child = children->GetElement(i)) {
            // The child is measured without a limit, so its desired size does not depend on the
            // size of the canvas.
            child->Measure(dc, kMarkupUnbounded, kMarkupUnbounded);
        }
    }
    return MarkupSize{};
}

MarkupSize CUTKMarkupCanvas::ArrangeOverride(int finalWidth, int finalHeight)
{
    // The near edge when set, else the far edge less the child's size, else 0; a far edge
    // beyond the canvas places the child at a negative position.
    const auto place = [](const CUTKMarkupObject* child, CUTKMarkupDependencyProperty* nearEdge,
                          CUTKMarkupDependencyProperty* farEdge, int final, int desired) {
        if (const auto* n = static_cast<const CUTKMarkupInt*>(child->GetValue(nearEdge))) {
            return n->GetValue();
        }
        if (const auto* f = static_cast<const CUTKMarkupInt*>(child->GetValue(farEdge))) {
            // With a final length of 100, a far edge of 10 and a desired length of 30 this gives
            // 60; a far edge of 80 gives -10.
            return MarkupSub(MarkupSub(final, f->GetValue()), desired);
        }
        return 0;
    };
    CUTKMarkupUIElementCollection* children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        const MarkupSize& desired = child->GetDesiredSize();
        const int x = place(child, s_leftProperty, s_rightProperty, finalWidth, desired.cx);
        const int y = place(child, s_topProperty, s_bottomProperty, finalHeight, desired.cy);
        // The far sides come from the desired size, so setting both Left and Right does not
        // stretch a child.
        child->Arrange(MarkupRect{x, y, MarkupAdd(x, desired.cx), MarkupAdd(y, desired.cy)});
    }
    return MarkupSize{finalWidth, finalHeight};
}
