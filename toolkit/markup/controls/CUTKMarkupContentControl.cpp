// The content control: its one content element, from markup or from text.
#include "toolkit/markup/controls/CUTKMarkupContentControl.h"

#include "toolkit/markup/object/CUTKMarkupBuilder.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupObjectFactory.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"
#include "toolkit/markup/text/CUTKMarkupTextBlock.h"

// Keeps one child in the Content dependency property and reports it as the control's single visual
// child. Content comes in either through ConvertContent, the property's converter, or through
// SetContentObject, which refuses a second child. Both turn a string into a text block and mark
// it, and GetContentText later goes by that mark. The other queries read the property through
// GetContent, so there is no second copy of the child to keep in step.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupContentControl, CUTKMarkupControl, nullptr,
                      &CUTKMarkupContentControl::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupContentControl::s_contentProperty = nullptr;

void CUTKMarkupContentControl::RegisterProperties()
{
    // New content can change the desired size, which the base control takes from its first visual
    // child, so the property is flagged as affecting measure.
    s_contentProperty = CUTKMarkupDependencyProperty::Register(
        u"Content", CUTKMarkupUIElement::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, &ConvertContent,
                                       CUTKMarkupPropertyMetadata::AffectsMeasure));
}

CUTKMarkupObject* CUTKMarkupContentControl::ConvertContent(CUTKMarkupBuilder* builder, CUTKMarkupObject* v)
{
    if (v == nullptr) {
        return nullptr;
    }
    if (auto* text = MarkupCast<CUTKMarkupString>(v)) {
        // A string shows as a text block of one run, made through the builder's context.
        CUTKMarkupObjectFactory* factory = builder != nullptr ? builder->GetContext() : nullptr;
        // Without a builder, or with one that has no context, the type makes the block itself, so
        // text converts either way.
        CUTKMarkupType* type = CUTKMarkupTextBlock::GetClassType();
        auto* block = static_cast<CUTKMarkupTextBlock*>(
            factory != nullptr ? factory->CreateMarkupObject(type) : type->CreateInstance());
        if (block != nullptr) {
            block->ShareValue(CUTKMarkupTextBlock::s_textProperty, text);
            block->MarkAsContentText();
        }
        // Null when the block could not be made; the text then yields no content.
        return block;
    }
    // A converter answers with a reference for the caller; the value stays the builder's too.
    return UTKHoldRef(v).Detach();  // raw: the signature every property's converter shares
}

CUTKMarkupUIElement* CUTKMarkupContentControl::GetContent() const
{
    return MarkupCast<CUTKMarkupUIElement>(GetValue(s_contentProperty));
}

// content must not be null. The test for an existing child comes first, so a refused call creates
// nothing and leaves the old child in place.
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
        // Looked up by name; when no such type is registered, block stays null and the string
        // falls through to the element test below, which refuses it.
        CUTKMarkupType* textBlockType = CUTKMarkupType::FindType(u"TextBlock");
        CUTKRef<CUTKMarkupObject> block;
        if (textBlockType != nullptr) {
            block = UTKAdoptRef(GetContext() != nullptr
                                    ? GetContext()->CreateMarkupObject(textBlockType)
                                    : textBlockType->CreateInstance());
        }
        if (auto* made = MarkupCast<CUTKMarkupTextBlock>(block.Get())) {
            made->MarkAsContentText();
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

// A text block written as an element in the markup lacks the mark and gives null, just like
// content of another type.
CUTKMarkupTextBlock* CUTKMarkupContentControl::GetContentText() const
{
    auto* block = MarkupCast<CUTKMarkupTextBlock>(GetContent());
    return block != nullptr && block->IsContentText() ? block : nullptr;
}

bool CUTKMarkupContentControl::HasContentObject()
{
    return GetContent() != nullptr;
}

int CUTKMarkupContentControl::GetVisualChildrenCount()
{
    return GetContent() != nullptr ? 1 : 0;
}

// Index 0 is also null while there is no content.
CUTKMarkupVisual* CUTKMarkupContentControl::GetVisualChild(int index)
{
    return index == 0 ? GetContent() : nullptr;
}
