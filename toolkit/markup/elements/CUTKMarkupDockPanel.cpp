// The dock panel.
#include "toolkit/markup/elements/CUTKMarkupDockPanel.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Lays children out one after another, each taking a strip from the space its predecessors left,
// so the order of the children decides the result. MeasureOverride adds up the strips to find the
// size the panel needs, and ArrangeOverride cuts the same strips from the final size using the
// desired sizes found by the measure. Both read the side through GetDock. Dock text from markup is
// turned into an enum value by ConvertDock, and a later change of it reaches the panel through
// OnDockChanged.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupDockPanel, CUTKMarkupPanel, u"DockPanel",
                      &CUTKMarkupDockPanel::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupDockPanel::s_lastChildFillProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupDockPanel::s_dockProperty = nullptr;

namespace {

// A dock change re-measures the dock panel the element sits in.
void OnDockChanged(CUTKMarkupObject* object, const CUTKMarkupPropertyChangedEventArgs& /*args*/)
{
    // The property is attached, so it may be set on an object that is no UI element and has no
    // visual parent to ask.
    if (!object->IsKindOf(CUTKMarkupUIElement::GetClassType())) {
        return;
    }
    CUTKMarkupVisual* parent = static_cast<CUTKMarkupUIElement*>(object)->GetVisualParent();
    if (parent != nullptr && parent->IsKindOf(CUTKMarkupDockPanel::GetClassType())) {
        static_cast<CUTKMarkupDockPanel*>(parent)->InvalidateMeasure();
    }
}

}  // namespace

void CUTKMarkupDockPanel::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    // MeasureOverride does not read LastChildFill, so a change needs a new arrange but no new
    // measure.
    s_lastChildFillProperty = CUTKMarkupDependencyProperty::Register(
        u"LastChildFill", CUTKMarkupBool::GetClassType(), GetClassType(),
        new Metadata(CUTKMarkupBool::CreateTrueValue(), Metadata::AffectsArrange));
    // The flags are 0 because they would act on the child that holds the value; OnDockChanged
    // invalidates the panel around it instead.
    s_dockProperty = CUTKMarkupDependencyProperty::RegisterAttached(
        u"Dock", CUTKMarkupEnum::GetClassType(), GetClassType(),
        new Metadata(CUTKMarkupEnum::CreateValue(Left), &ConvertDock, &OnDockChanged, 0));
}

CUTKMarkupObject* CUTKMarkupDockPanel::ConvertDock(CUTKMarkupBuilder* /*builder*/,
                                                   CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    // The index becomes the enum value, so the order must match Dock: "right" is found at 2, which
    // is Right. Text that matches no name gives null.
    static const char* const kNames[] = {"Left", "Top", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        if (MarkupStrEqualNoCase(text->GetText(), static_cast<std::size_t>(text->GetLength()),
                                 kNames[i])) {
            return CUTKMarkupEnum::CreateValue(i);
        }
    }
    return nullptr;
}

bool CUTKMarkupDockPanel::GetLastChildFill() const
{
    const auto* value = static_cast<const CUTKMarkupBool*>(GetValue(s_lastChildFillProperty));
    return value == nullptr || value->GetValue();
}

int CUTKMarkupDockPanel::GetDock(const CUTKMarkupObject* child)
{
    const auto* value = static_cast<const CUTKMarkupEnum*>(child->GetValue(s_dockProperty));
    return value != nullptr ? value->GetValue() : Left;
}

MarkupSize CUTKMarkupDockPanel::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                                int availableHeight)
{
    int usedWidth = 0;
    int usedHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    CUTKMarkupUIElementCollection* children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        child->Measure(dc, MarkupMax(0, MarkupSub(availableWidth, usedWidth)),
                       MarkupMax(0, MarkupSub(availableHeight, usedHeight)));
        const MarkupSize& size = child->GetDesiredSize();
        switch (GetDock(child)) {
        case Left:
        case Right:
            // A side child needs its own height on top of what Top and Bottom children have used
            // so far. A Left child of 30 by 40 followed by a Top child of 50 by 20 gives maxHeight
            // 40, usedWidth 30, maxWidth 80 and usedHeight 20, so the panel asks for 80 by 40.
            maxHeight = MarkupMax(maxHeight, MarkupAdd(size.cy, usedHeight));
            usedWidth = MarkupAdd(usedWidth, size.cx);
            break;
        case Top:
        case Bottom:
            maxWidth = MarkupMax(maxWidth, MarkupAdd(size.cx, usedWidth));
            usedHeight = MarkupAdd(usedHeight, size.cy);
            break;
        // A value outside the enum adds nothing to the size; ArrangeOverride gives such a child
        // the free space without using any of it up.
        default:
            break;
        }
    }
    return MarkupSize{MarkupMax(maxWidth, usedWidth), MarkupMax(maxHeight, usedHeight)};
}

MarkupSize CUTKMarkupDockPanel::ArrangeOverride(int finalWidth, int finalHeight)
{
    int left = 0;
    int top = 0;
    int usedRight = 0;
    int usedBottom = 0;
    CUTKMarkupUIElementCollection* children = GetChildren();
    const int count = children->GetCount();
    // From this index on a child fills. With no children it is -1, which does no harm as the loop
    // does not run.
    const int docking = GetLastChildFill() ? count - 1 : count;
    for (int i = 0; i < count; ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        const MarkupSize& size = child->GetDesiredSize();
        const int restWidth = MarkupMax(0, MarkupSub(MarkupSub(finalWidth, usedRight), left));
        const int restHeight = MarkupMax(0, MarkupSub(MarkupSub(finalHeight, usedBottom), top));
        const MarkupRect rest{left, top, MarkupAdd(left, restWidth), MarkupAdd(top, restHeight)};
        // The filling child's Dock value is ignored here, although the measure did count it.
        if (i >= docking) {
            child->Arrange(rest);
            continue;
        }
        switch (GetDock(child)) {
        case Left:
            child->Arrange(MarkupRect{left, top, MarkupAdd(left, size.cx), rest.bottom});
            left = MarkupAdd(left, size.cx);
            break;
        case Top:
            child->Arrange(MarkupRect{left, top, rest.right, MarkupAdd(top, size.cy)});
            top = MarkupAdd(top, size.cy);
            break;
        case Right: {
            // The total is raised first because x is the strip's left side: with a final width of
            // 200 and a first Right child of 50, x is 150. The floor of 0 keeps a child that is
            // too wide from starting left of the panel.
            usedRight = MarkupAdd(usedRight, size.cx);
            const int x = MarkupMax(0, MarkupSub(finalWidth, usedRight));
            child->Arrange(MarkupRect{x, top, MarkupAdd(x, size.cx), rest.bottom});
            break;
        }
        case Bottom: {
            usedBottom = MarkupAdd(usedBottom, size.cy);
            const int y = MarkupMax(0, MarkupSub(finalHeight, usedBottom));
            child->Arrange(MarkupRect{left, y, rest.right, MarkupAdd(y, size.cy)});
            break;
        }
        default:
            child->Arrange(rest);
            break;
        }
    }
    return MarkupSize{finalWidth, finalHeight};
}
