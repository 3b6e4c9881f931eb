// The base collection of markup objects.
#include "toolkit/markup/object/CUTKMarkupCollection.h"

#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Keeps an ordered list of counted references and holds each entry to one item type. Content from
// markup comes in through SetContentObject, which raises an error on a mismatch, and then goes
// through Add to Insert, which drops unsuitable items silently. Each change finishes its work on
// the list and the items' parents first and calls the change hooks last, so an override sees the
// finished state.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupCollection, CUTKMarkupObject, nullptr, nullptr)

CUTKMarkupCollection::CUTKMarkupCollection() noexcept
    : m_pItemType(CUTKMarkupObject::GetClassType())
{
}

CUTKMarkupCollection::~CUTKMarkupCollection()
{
    // OnChanged, called from here, runs as this class's empty version, since the derived part is
    // already destroyed.
    RemoveAll();
}

CUTKMarkupObject* CUTKMarkupCollection::GetLogicalChild(int index)
{
    if (index < 0 || index >= GetCount()) {
        MarkupThrowInvalidArgument();
    }
    return m_items[static_cast<std::size_t>(index)];
}

void CUTKMarkupCollection::SetContentObject(CUTKMarkupBuilder* /*builder*/,
                                            CUTKMarkupObject* content)
{
    // Checked before Add, because Insert would release a wrong item without a word.
    if (content == nullptr || !content->IsKindOf(m_pItemType)) {
        MarkupThrowError(u"'%ls' object cannot be added to '%ls'. Object cannot be converted to "
                         u"type '%ls'",
                         {content ? content->GetType()->GetTypeName() : u"", GetType()->GetTypeName(),
                          m_pItemType->GetTypeName()});
    }
    Add(content);
}

// Insert calls this with the item already in the list at its final index, before OnChanged.
void CUTKMarkupCollection::OnItemAdded(CUTKMarkupObject* /*item*/, int /*index*/) {}

void CUTKMarkupCollection::OnChanged() {}

void CUTKMarkupCollection::Insert(int index, CUTKMarkupObject* item)
{
    if (item == nullptr) {
        return;
    }
    // Adopted before the type check, so that the early return releases the item too.
    CUTKRef<CUTKMarkupObject> taken(item, kAdoptRef);
    if (!item->IsKindOf(m_pItemType)) {
        return;
    }
    if (m_bSetParent) {
        item->SetLogicalParent(this);
    }
    // With three items, -1 and 7 both become 3, the end; 3 itself is valid and also appends.
    if (index < 0 || index > GetCount()) {
        index = GetCount();
    }
    m_items.insert(m_items.begin() + index, std::move(taken));
    OnItemAdded(item, index);
    OnChanged();
}

void CUTKMarkupCollection::Remove(int index)
{
    if (index < 0) {
        MarkupThrowInvalidArgument();
    }
    if (index >= GetCount()) {
        return;
    }
    // Moved out before the erase, so the item stays alive until its parent is cleared; another
    // holder may keep it longer, and it must not point back here.
    CUTKRef<CUTKMarkupObject> item = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    if (m_bSetParent) {
        item->SetLogicalParent(nullptr);
    }
    item.Reset();
    OnChanged();
}

void CUTKMarkupCollection::RemoveAll()
{
    // Taken out first: releasing an item may reach back into the collection.
    std::vector<CUTKRef<CUTKMarkupObject>> items;
    items.swap(m_items);
    for (CUTKRef<CUTKMarkupObject>& item : items) {
        if (m_bSetParent) {
            item->SetLogicalParent(nullptr);
        }
        item.Reset();
    }
    // Runs once for the whole removal, even if the list was already empty.
    OnChanged();
}

CUTKMarkupObject* CUTKMarkupCollection::GetItem(int index) const noexcept
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].Get()
                                            : nullptr;
}
