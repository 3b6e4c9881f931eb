// The grid's definition lists.
#include "toolkit/markup/elements/CUTKMarkupDefinitionCollection.h"

#include "toolkit/markup/object/CUTKMarkupType.h"

// Ties each definition list to the kind of item it takes, by setting the item type in the
// constructor. The base constructor runs first and sets the general DefinitionBase type, which a
// column or row list then replaces with its own narrower one.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupDefinitionCollection, CUTKMarkupCollection, nullptr, nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupColumnDefinitionCollection, CUTKMarkupDefinitionCollection, nullptr,
                      nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupRowDefinitionCollection, CUTKMarkupDefinitionCollection, nullptr,
                      nullptr)

CUTKMarkupDefinitionCollection::CUTKMarkupDefinitionCollection() noexcept
{
    SetItemType(CUTKMarkupDefinitionBase::GetClassType());
}

CUTKMarkupColumnDefinitionCollection::CUTKMarkupColumnDefinitionCollection() noexcept
{
    SetItemType(CUTKMarkupColumnDefinition::GetClassType());
}

CUTKMarkupRowDefinitionCollection::CUTKMarkupRowDefinitionCollection() noexcept
{
    SetItemType(CUTKMarkupRowDefinition::GetClassType());
}
