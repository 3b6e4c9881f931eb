// The single-child element.
#include "toolkit/markup/elements/CUTKMarkupDecorator.h"

#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Keeps one child in a slot and its logical parent link in step with that slot. Markup content
// goes through SetSingleChild, which checks it, while SetChild and this destructor go straight to
// ReplaceChild, which swaps without checks. Both helpers take the owner and slot as arguments, so
// they also work for a class that is not a decorator.
CUTKMarkupDecorator::~CUTKMarkupDecorator()
{
    SetChild(nullptr);
}

void CUTKMarkupDecorator::SetContentObject(CUTKMarkupBuilder* /*builder*/,
                                           CUTKMarkupObject* content)
{
    SetSingleChild(this, &m_pChild, content);
}

void CUTKMarkupDecorator::SetChild(CUTKMarkupUIElement* child)
{
    ReplaceChild(this, &m_pChild, child);
}

void CUTKMarkupDecorator::SetSingleChild(CUTKMarkupObject* owner,
                                         CUTKRef<CUTKMarkupUIElement>* slot,
                                         CUTKMarkupObject* content)
{
    auto* element = MarkupCast<CUTKMarkupUIElement>(content);
    if (element == nullptr) {
        MarkupThrowError(u"'%ls' object cannot be added to '%ls'. Object cannot be converted to "
                         u"type 'CUTKMarkupUIElement'",
                         {content != nullptr ? content->GetType()->GetTypeName() : u"",
                          owner->GetType()->GetTypeName()});
    }
    // Both checks come before ReplaceChild, so refused content leaves the slot and the parent
    // links as they were.
    if (*slot != nullptr) {
        const char16_t* name = owner->GetType()->GetTypeName();
        MarkupThrowError(u"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only "
                         u"one child.",
                         {name, element->GetType()->GetTypeName(), name});
    }
    ReplaceChild(owner, slot, element);
}

void CUTKMarkupDecorator::ReplaceChild(CUTKMarkupObject* owner,
                                       CUTKRef<CUTKMarkupUIElement>* slot,
                                       CUTKMarkupUIElement* child)
{
    // The old child is released before the new one is stored.
    if (const CUTKRef<CUTKMarkupUIElement> old = std::move(*slot)) {
        // The link is cleared only while it still names this owner; a child that has since been
        // given another parent keeps that one.
        if (old->GetLogicalParent() == owner) {
            old->SetLogicalParent(nullptr);
        }
    }
    *slot = UTKAdoptRef(child);
    if (child != nullptr) {
        child->SetLogicalParent(owner);
    }
}
