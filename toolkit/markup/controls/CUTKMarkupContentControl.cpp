// The content control: its one content element, from markup or from text.
#include "toolkit/markup/controls/CUTKMarkupContentControl.h"

#include "toolkit/markup/builder/MarkupConverters.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupObjectFactory.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

MARKUP_IMPLEMENT_TYPE(CUTKMarkupContentControl, CUTKMarkupControl, nullptr,
                      &CUTKMarkupContentControl::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupContentControl::s_contentProperty = nullptr;

void CUTKMarkupContentControl::RegisterProperties()
{
    s_contentProperty = CUTKMarkupDependencyProperty::Register(
        u"Content", CUTKMarkupUIElement::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, &MarkupConvertContent,
                                       CUTKMarkupPropertyMetadata::AffectsMeasure));
}

CUTKMarkupUIElement* CUTKMarkupContentControl::GetContent() const
{
    return MarkupCast<CUTKMarkupUIElement>(GetValue(s_contentProperty));
}

void CUTKMarkupContentControl::SetContentObject(CUTKMarkupBuilder* builder,
                                                CUTKMarkupObject* content)
{
    const char16_t* self = GetType()->GetTypeName();
    if (GetContent() != nullptr) {
        MarkupThrowError(u"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only "
                         u"one child.",
                         {self, content->GetType()->GetTypeName(), self});
    }
    if (auto* text = MarkupCast<CUTKMarkupString>(content)) {
        CUTKMarkupType* textBlockType = CUTKMarkupType::FindType(u"TextBlock");
        CUTKRef<CUTKMarkupObject> block;
        if (textBlockType != nullptr) {
            block = UTKAdoptRef(GetContext() != nullptr
                                    ? GetContext()->CreateMarkupObject(textBlockType)
                                    : textBlockType->CreateInstance());
        }
        if (block) {
            block->SetContentObject(builder, text);
            SetValue(s_contentProperty, block.Detach());
            return;
        }
    }
    if (!content->IsKindOf(CUTKMarkupUIElement::GetClassType())) {
        MarkupThrowError(u"'%ls' object cannot be added to '%ls'. Object cannot be converted to "
                         u"type 'CUTKMarkupUIElement'",
                         {content->GetType()->GetTypeName(), self});
    }
    SetValue(s_contentProperty, content);
}

bool CUTKMarkupContentControl::HasContentObject()
{
    return GetContent() != nullptr;
}

int CUTKMarkupContentControl::GetVisualChildrenCount()
{
    return GetContent() != nullptr ? 1 : 0;
}

CUTKMarkupVisual* CUTKMarkupContentControl::GetVisualChild(int index)
{
    return index == 0 ? GetContent() : nullptr;
}
