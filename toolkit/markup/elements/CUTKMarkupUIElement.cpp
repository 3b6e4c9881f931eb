// UI elements: measure and arrange with their cache, and invalidations passed up to the
// context.
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <memory>

// Runs layout in two passes: Measure turns an available size into a desired size, and Arrange
// turns a rectangle into a render size and bounds. Both remember their last input and skip the
// work when it repeats and no dirty flag is set; a real measure sets the arrange flag, so the next
// arrange runs even for the same rectangle. Invalidations are not queued: they measure or arrange
// at once with the remembered input, and a changed desired size climbs to the parent.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupUIElement, CUTKMarkupVisual, nullptr,
                      &CUTKMarkupUIElement::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupUIElement::s_clipToBoundsProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupUIElement::s_visibilityProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupUIElement::s_focusableProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupUIElement::s_isEnabledProperty = nullptr;

void CUTKMarkupUIElement::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    s_clipToBoundsProperty = CUTKMarkupDependencyProperty::Register(
        u"ClipToBounds", CUTKMarkupBool::GetClassType(), GetClassType());
    // A collapsed element takes no space, so a change of visibility can change the desired size
    // and needs a new measure.
    s_visibilityProperty = CUTKMarkupDependencyProperty::Register(
        u"Visibility", CUTKMarkupEnum::GetClassType(), GetClassType(),
        new Metadata(nullptr, &MarkupConvertVisibility, Metadata::AffectsMeasure));
    s_focusableProperty = CUTKMarkupDependencyProperty::Register(
        u"Focusable", CUTKMarkupBool::GetClassType(), GetClassType(),
        new Metadata(CUTKMarkupBool::CreateFalseValue(), 0));
    s_isEnabledProperty = CUTKMarkupDependencyProperty::Register(
        u"IsEnabled", CUTKMarkupBool::GetClassType(), GetClassType(),
        new Metadata(CUTKMarkupBool::CreateTrueValue(), 0));
}

namespace {

// Where a change reaches the host window (nothing for an element without a context).
void ContextInvalidateVisual(CUTKMarkupUIElement* element)
{
    if (CUTKMarkupContextBase* context = element->GetContext()) {
        context->OnInvalidateVisual(element);
    }
}

void ContextInvalidateArrange(CUTKMarkupUIElement* element)
{
    if (CUTKMarkupContextBase* context = element->GetContext()) {
        context->OnInvalidateArrange(element);
    }
}

}  // namespace

int CUTKMarkupUIElement::GetVisibility() const
{
    const auto* value = static_cast<const CUTKMarkupEnum*>(GetValue(s_visibilityProperty));
    // The property is registered without a default value, so null has to be read as Visible.
    return value != nullptr ? value->GetValue() : Visible;
}

bool CUTKMarkupUIElement::GetLayoutClip(MarkupRect* clip)
{
    if (GetVisibility() != Visible) {
        *clip = MarkupRect{};
        return true;
    }
    return false;
}

void CUTKMarkupUIElement::Measure(CUTKMarkupDrawingContext* dc, int availableWidth,
                                  int availableHeight)
{
    if (GetVisibility() == Collapsed) {
        // The size is remembered although nothing is measured, so that a later InvalidateMeasure
        // can use it. The flag stays dirty because the zero size holds only while collapsed: once
        // visible again, a call with the same available size must not be skipped.
        m_previousAvailable = MarkupSize{availableWidth, availableHeight};
        m_bMeasureDirty = true;
        m_bNeverMeasured = false;
        m_desiredSize = MarkupSize{};
        return;
    }
    if (!m_bMeasureDirty && !m_bNeverMeasured && availableWidth == m_previousAvailable.cx &&
        availableHeight == m_previousAvailable.cy && !dc->IsMeasureTentative()) {
        return;
    }
    m_bArrangeDirty = true;
    // While this is set, invalidations that MeasureCore causes on this element return at once
    // instead of recursing.
    m_bMeasureInProgress = true;
    m_bNeverMeasured = false;
    m_desiredSize = MeasureCore(dc, availableWidth, availableHeight);
    m_previousAvailable = MarkupSize{availableWidth, availableHeight};
    m_bMeasureInProgress = false;
    // A tentative result is not kept as final: the flag stays set, and the next call measures
    // again.
    m_bMeasureDirty = dc->IsMeasureTentative();
}

void CUTKMarkupUIElement::Arrange(const MarkupRect& rect)
{
    if (GetVisibility() == Collapsed) {
        // Recorded so that a later InvalidateArrange has a rectangle to repeat. Clearing the dirty
        // flag loses nothing, since the first measure after the element is shown sets it again.
        m_finalRect = rect;
        m_bNeverArranged = false;
        m_bArrangeDirty = false;
        return;
    }
    if (m_bNeverMeasured) {
        const std::unique_ptr<CUTKMarkupDrawingContext> dc(
            CUTKMarkupDrawingContext::CreateForMeasure(GetContext()));
        // No available size was ever offered, so the size of the rectangle takes its place.
        Measure(dc.get(), rect.right - rect.left, rect.bottom - rect.top);
    }
    if (m_bArrangeDirty || m_bNeverArranged || rect.left != m_finalRect.left ||
        rect.top != m_finalRect.top || rect.right != m_finalRect.right ||
        rect.bottom != m_finalRect.bottom) {
        m_bNeverArranged = false;
        m_bArrangeInProgress = true;
        ArrangeCore(rect);
        m_bArrangeInProgress = false;
        // Has to follow ArrangeCore, which sets the render size that the bounds start from; Render
        // and InputHitTest reject by these bounds.
        UpdateBoundRect();
    }
    // Stored last, so GetFinalRect still gives the previous rectangle while ArrangeCore runs.
    m_finalRect = rect;
    m_bArrangeDirty = false;
}

void CUTKMarkupUIElement::ArrangeCore(const MarkupRect& rect)
{
    SetRenderSize(rect.right - rect.left, rect.bottom - rect.top);
}

MarkupSize CUTKMarkupUIElement::MeasureCore(CUTKMarkupDrawingContext* /*dc*/,
                                            int /*availableWidth*/, int /*availableHeight*/)
{
    return MarkupSize{};
}

void CUTKMarkupUIElement::InvalidateArrange()
{
    // Before the first arrange there is no rectangle to repeat, and during one a second pass would
    // re-enter ArrangeCore.
    if (m_bArrangeInProgress || m_bNeverArranged) {
        return;
    }
    m_bArrangeDirty = true;
    Arrange(m_finalRect);
    InvalidateVisual();
}

void CUTKMarkupUIElement::InvalidateVisual()
{
    ContextInvalidateVisual(this);
}

void CUTKMarkupUIElement::InvalidateMeasure()
{
    // The same test InvalidateMeasureCore makes first: without it no drawing context is needed
    // (children added while a tree is built never make one).
    if (m_bMeasureInProgress || m_bNeverMeasured) {
        return;
    }
    const std::unique_ptr<CUTKMarkupDrawingContext> dc(
        CUTKMarkupDrawingContext::CreateForMeasure(GetContext()));
    InvalidateMeasureCore(dc.get());
}

void CUTKMarkupUIElement::InvalidateMeasureCore(CUTKMarkupDrawingContext* dc)
{
    if (m_bMeasureInProgress || m_bNeverMeasured) {
        return;
    }
    const MarkupSize before = m_desiredSize;
    m_bMeasureDirty = true;
    m_bArrangeDirty = true;
    Measure(dc, m_previousAvailable.cx, m_previousAvailable.cy);
    // With an unchanged size the parent's layout still holds, so the element is arranged in its
    // old rectangle and the climb stops. A change from 40x20 to 60x20 goes on to the parent.
    if (m_desiredSize.cx == before.cx && m_desiredSize.cy == before.cy) {
        Arrange(m_finalRect);
        InvalidateVisual();
        return;
    }
    // Measure may just have cleared this flag. It is set again so that the parent's pass measures
    // this element even when it offers the same available size.
    m_bMeasureDirty = true;
    m_bArrangeDirty = true;
    CUTKMarkupVisual* parent = GetVisualParent();
    if (parent != nullptr && parent->IsKindOf(CUTKMarkupUIElement::GetClassType())) {
        // One drawing context serves the whole climb. A parent that is being measured, or never
        // was, returns at once, and the climb ends there without a call to the context.
        static_cast<CUTKMarkupUIElement*>(parent)->InvalidateMeasureCore(dc);
    } else {
        ContextInvalidateArrange(this);
    }
}
