// Event arguments: the mouse position in an element's coordinates.
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"

#include "toolkit/markup/elements/CUTKMarkupVisual.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Turns a client-area position into an element's own by walking up the logical parents and taking
// off each visual's offset; with a null element the position comes back unchanged.
void CUTKMarkupMouseEventArgs::GetPosition(const CUTKMarkupObject* element, int* x, int* y) const
{
    // 64 bits keep the running difference from wrapping before it is clamped to int at the end.
    long long px = m_x;
    long long py = m_y;
    for (const CUTKMarkupObject* o = element; o != nullptr; o = o->GetLogicalParent()) {
        if (o->IsKindOf(CUTKMarkupVisual::GetClassType())) {
            const MarkupPoint& offset = static_cast<const CUTKMarkupVisual*>(o)->GetVisualOffset();
            px -= offset.x;
            py -= offset.y;
        }
    }
    *x = static_cast<int>(px < INT32_MIN ? INT32_MIN : px > INT32_MAX ? INT32_MAX : px);
    *y = static_cast<int>(py < INT32_MIN ? INT32_MIN : py > INT32_MAX ? INT32_MAX : py);
}
