// The panel base and its child list.
#include "toolkit/markup/elements/CUTKMarkupPanel.h"

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Keeps the children in a collection whose logical parent is the panel, and answers the visual
// child queries straight from it. That link carries changes back: the collection finds the panel
// through it and invalidates its measure. The background brush serves both drawing and hit
// testing. Measuring and arranging the children is not done here.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupPanel, CUTKMarkupFrameworkElement, u"Panel",
                      &CUTKMarkupPanel::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupPanel::s_backgroundProperty = nullptr;

void CUTKMarkupPanel::RegisterProperties()
{
    // A new background calls for drawing again, not for a new layout.
    s_backgroundProperty = CUTKMarkupDependencyProperty::Register(
        u"Background", CUTKMarkupBrush::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, CUTKMarkupPropertyMetadata::AffectsRender));
}

CUTKMarkupUIElementCollection::CUTKMarkupUIElementCollection() noexcept
{
    // The item type restricts what the list accepts, and the cast in GetElement relies on it.
    SetItemType(CUTKMarkupUIElement::GetClassType());
}

void CUTKMarkupUIElementCollection::OnChanged()
{
    CUTKMarkupObject* parent = GetLogicalParent();
    // The parent is null until the panel's constructor sets it and after its destructor clears it;
    // a change is then simply not reported.
    if (parent != nullptr && parent->IsKindOf(CUTKMarkupUIElement::GetClassType())) {
        static_cast<CUTKMarkupUIElement*>(parent)->InvalidateMeasure();
    }
}

CUTKMarkupPanel::CUTKMarkupPanel() : m_pChildren(new CUTKMarkupUIElementCollection(), kAdoptRef)
{
    m_pChildren->SetLogicalParent(this);
}

CUTKMarkupPanel::~CUTKMarkupPanel()
{
    // The collection is reference counted and may outlive the panel, so it must not keep a pointer
    // to it.
    m_pChildren->SetLogicalParent(nullptr);
}

void CUTKMarkupPanel::SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content)
{
    m_pChildren->SetContentObject(builder, content);
}

bool CUTKMarkupPanel::HasContentObject()
{
    return m_pChildren->GetCount() > 0;
}

int CUTKMarkupPanel::GetVisualChildrenCount()
{
    return m_pChildren->GetCount();
}

CUTKMarkupVisual* CUTKMarkupPanel::GetVisualChild(int index)
{
    return m_pChildren->GetElement(index);
}

CUTKMarkupBrush* CUTKMarkupPanel::GetBackground() const
{
    return static_cast<CUTKMarkupBrush*>(GetValue(s_backgroundProperty));
}

void CUTKMarkupPanel::OnRender(CUTKMarkupDrawingContext* dc)
{
    const MarkupSize& size = GetRenderSize();
    CUTKMarkupBrush* background = GetBackground();
    // An empty area or a missing brush draws nothing.
    if (size.cx > 0 && size.cy > 0 && background != nullptr) {
        dc->FillRectangle(0, 0, size.cx, size.cy, background);
    }
}

CUTKMarkupInputElement* CUTKMarkupPanel::HitTestCore(int /*x*/, int /*y*/)
{
    // The point is not tested here; only the presence of a brush decides.
    return GetBackground() != nullptr ? this : nullptr;
}
