// The control base: its shared properties and the layout of its first visual child.
#include "toolkit/markup/controls/CUTKMarkupControl.h"

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

MARKUP_IMPLEMENT_TYPE(CUTKMarkupControl, CUTKMarkupFrameworkElement, u"Control",
                      &CUTKMarkupControl::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupControl::s_paddingProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupControl::s_backgroundProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupControl::s_foregroundProperty = nullptr;

namespace {

// The property object another type registered under the name, after making sure that type
// registered its properties; found through the registry so that the control only shares what
// the owning type defines (metadata, default, converter) and never defines it a second time.
CUTKMarkupDependencyProperty* SharedProperty(const char16_t* tagName, const char16_t* name)
{
    CUTKMarkupType* owner = CUTKMarkupType::FindType(tagName);
    if (owner == nullptr) {
        return nullptr;
    }
    owner->EnsurePropertiesRegistered();
    return CUTKMarkupDependencyProperty::FindProperty(owner, name);
}

}  // namespace

void CUTKMarkupControl::RegisterProperties()
{
    CUTKMarkupType* self = GetClassType();
    // The text block owns the text elements' Foreground object as well, so it names it here.
    CUTKMarkupDependencyProperty* padding = SharedProperty(u"Border", u"Padding");
    CUTKMarkupPanel::GetClassType()->EnsurePropertiesRegistered();
    CUTKMarkupDependencyProperty* foreground = SharedProperty(u"TextBlock", u"Foreground");
    if (padding != nullptr) {
        s_paddingProperty = CUTKMarkupDependencyProperty::AddOwner(padding, self);
    }
    s_backgroundProperty =
        CUTKMarkupDependencyProperty::AddOwner(CUTKMarkupPanel::s_backgroundProperty, self);
    if (foreground != nullptr) {
        s_foregroundProperty = CUTKMarkupDependencyProperty::AddOwner(foreground, self);
    }
}

const CUTKMarkupThickness* CUTKMarkupControl::GetPadding() const
{
    if (s_paddingProperty == nullptr) {
        return nullptr;
    }
    return MarkupCast<CUTKMarkupThickness>(GetValue(s_paddingProperty));
}

CUTKMarkupBrush* CUTKMarkupControl::GetBackground() const
{
    return MarkupCast<CUTKMarkupBrush>(GetValue(s_backgroundProperty));
}

CUTKMarkupBrush* CUTKMarkupControl::GetForeground() const
{
    if (s_foregroundProperty == nullptr) {
        return nullptr;
    }
    return MarkupCast<CUTKMarkupBrush>(GetValue(s_foregroundProperty));
}

MarkupSize CUTKMarkupControl::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                              int availableHeight)
{
    if (GetVisualChildrenCount() == 0) {
        return MarkupSize{};
    }
    auto* child = MarkupCast<CUTKMarkupUIElement>(GetVisualChild(0));
    if (child == nullptr) {
        return MarkupSize{};
    }
    child->Measure(dc, availableWidth, availableHeight);
    return child->GetDesiredSize();
}

MarkupSize CUTKMarkupControl::ArrangeOverride(int finalWidth, int finalHeight)
{
    if (GetVisualChildrenCount() > 0) {
        if (auto* child = MarkupCast<CUTKMarkupUIElement>(GetVisualChild(0))) {
            child->Arrange(MarkupRect{0, 0, finalWidth, finalHeight});
        }
    }
    return MarkupSize{finalWidth, finalHeight};
}

CUTKMarkupThemePainter& CUTKMarkupControl::GetThemePainter()
{
    if (m_pThemePainter == nullptr) {
        CUTKMarkupContextBase* context = GetContext();
        if (context == nullptr) {
            // Not bound yet: answer as a system without visual styles, and keep nothing, so
            // that the context's own painter is made once the control is bound to one.
            static CUTKMarkupThemePainter s_unbound;
            return s_unbound;
        }
        m_pThemePainter = context->CreateThemePainter();
        if (m_pThemePainter == nullptr) {
            m_pThemePainter = std::make_unique<CUTKMarkupThemePainter>();
        }
    }
    return *m_pThemePainter;
}
