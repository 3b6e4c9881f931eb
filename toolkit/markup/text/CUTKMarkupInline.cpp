// Inlines in document order, and the collection that turns content into inlines.
#include "toolkit/markup/text/CUTKMarkupInline.h"

#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"
#include "toolkit/markup/text/CUTKMarkupInlineUIContainer.h"
#include "toolkit/markup/text/CUTKMarkupRun.h"
#include "toolkit/markup/text/CUTKMarkupSpan.h"

// Links inlines into document order and turns markup content into inlines. A collection numbers
// its items as they are added, and GetNextInline uses that number to find the neighbour, climbing
// through enclosing spans when a collection ends. The stored index therefore has to match the
// item's place in its collection at all times. SetContentObject wraps strings and UI elements in
// new inlines made by CreateThrough before adding them.
MARKUP_IMPLEMENT_TYPE_EX(CUTKMarkupInline, CUTKMarkupTextElement, nullptr, nullptr,
                         &CUTKMarkupInline::RegisterProperties)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupInlineCollection, CUTKMarkupCollection, nullptr, nullptr)

CUTKMarkupDependencyProperty* CUTKMarkupInline::s_baselineAlignmentProperty = nullptr;

void CUTKMarkupInline::RegisterProperties()
{
    s_baselineAlignmentProperty = CUTKMarkupDependencyProperty::Register(
        u"BaselineAlignment", CUTKMarkupEnum::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, &MarkupConvertBaselineAlignment,
                                       CUTKMarkupPropertyMetadata::AffectsArrange));
}

int CUTKMarkupInline::GetBaselineAlignment() const
{
    // The cast is unchecked and rests on the property being registered with the enum type.
    const auto* value = static_cast<const CUTKMarkupEnum*>(GetValue(s_baselineAlignmentProperty));
    return value != nullptr ? value->GetValue() : Baseline;
}

CUTKMarkupInline* CUTKMarkupInline::GetNextInline()
{
    // With a span holding a and b, followed by c, the walk from a finds b directly. From b, the
    // last in its collection, it moves up to the span and takes the span's neighbour c.
    CUTKMarkupInline* leaf = this;
    for (;;) {
        auto* collection = MarkupCast<CUTKMarkupInlineCollection>(leaf->GetLogicalParent());
        if (collection == nullptr) {
            return nullptr;
        }
        const int index = leaf->GetIndex();
        // An index of -1 is handled like that of a last item: the walk goes up a level.
        if (index >= 0 && index + 1 < collection->GetCount()) {
            CUTKMarkupInline* next = collection->GetInline(index + 1);
            // The neighbour is asked for its first leaf, since it may itself contain inlines.
            return next != nullptr ? next->GetFirstInline() : nullptr;
        }
        // Only a span is itself an inline with neighbours. A collection owned by something else,
        // such as a text block, is the top level and ends the walk.
        auto* span = MarkupCast<CUTKMarkupSpan>(collection->GetLogicalParent());
        if (span == nullptr) {
            return nullptr;
        }
        leaf = span;
    }
}

CUTKMarkupInlineCollection::CUTKMarkupInlineCollection() noexcept
{
    // GetInline casts items without a check, so it depends on this item type.
    SetItemType(CUTKMarkupInline::GetClassType());
}

CUTKMarkupInlineCollection::~CUTKMarkupInlineCollection()
{
    // An inline that is still referenced elsewhere would otherwise keep an index into a collection
    // that is gone.
    Clear();
}

CUTKMarkupInline* CUTKMarkupInlineCollection::GetInline(int index) const
{
    return static_cast<CUTKMarkupInline*>(GetItem(index));
}

void CUTKMarkupInlineCollection::OnItemAdded(CUTKMarkupObject* /*item*/, int index)
{
    // Items after an insertion move up by one.
    for (int i = index; i < GetCount(); ++i) {
        // The loop starts at the new item, so it gets its own index too: inserting at 1 into three
        // items numbers the new one 1 and the two behind it 2 and 3.
        GetInline(i)->SetIndex(i);
    }
}

void CUTKMarkupInlineCollection::Clear()
{
    // The indexes are reset first because the items can no longer be reached through the
    // collection after RemoveAll.
    for (int i = 0; i < GetCount(); ++i) {
        GetInline(i)->SetIndex(-1);
    }
    RemoveAll();
}

CUTKMarkupObject* CUTKMarkupInlineCollection::CreateThrough(CUTKMarkupObject* owner,
                                                            CUTKMarkupType* type)
{
    auto* element = MarkupCast<CUTKMarkupInputElement>(owner);
    CUTKMarkupContextBase* context = element != nullptr ? element->GetContext() : nullptr;
    // An owner that is no input element, or has no context, leaves the creation to the type
    // itself.
    return context != nullptr ? context->CreateMarkupObject(type) : type->CreateInstance();
}

void CUTKMarkupInlineCollection::SetContentObject(CUTKMarkupBuilder* /*builder*/,
                                                  CUTKMarkupObject* content)
{
    CUTKMarkupObject* owner = GetLogicalParent();
    const bool hasOwner = MarkupCast<CUTKMarkupInputElement>(owner) != nullptr;
    if (hasOwner && content != nullptr) {
        if (auto* text = MarkupCast<CUTKMarkupString>(content)) {
            auto* run = static_cast<CUTKMarkupRun*>(
                CreateThrough(owner, CUTKMarkupRun::GetClassType()));
            if (run != nullptr) {
                // The run must take the text before the reference is dropped below, or the text
                // could be freed too early.
                run->SetText(text);
                UTKAdoptRef(text).Reset();  // the run holds the text given
                Add(run);
                return;
            }
        } else if (content->IsKindOf(CUTKMarkupInline::GetClassType())) {
            Add(content);
            return;
        } else if (content->IsKindOf(CUTKMarkupUIElement::GetClassType())) {
            auto* container = static_cast<CUTKMarkupInlineUIContainer*>(
                CreateThrough(owner, CUTKMarkupInlineUIContainer::GetClassType()));
            if (container != nullptr) {
                // The child is set before the container is added, so the collection receives it
                // complete.
                container->SetChild(static_cast<CUTKMarkupUIElement*>(content));
                Add(container);
                return;
            }
        }
    }
    // Null content, a missing owner, an unsuitable type and a failed creation all end here, with
    // nothing added to the collection.
    MarkupThrowError(u"'%ls' object cannot be added to '%ls'. Object cannot be converted to "
                     u"type 'CUTKMarkupInline'",
                     {content != nullptr ? content->GetType()->GetTypeName() : u"",
                      GetType()->GetTypeName()});
}
