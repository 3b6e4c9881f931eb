// The grid's lists of definitions: CUTKMarkupDefinitionCollection and its column and row
// kinds, which accept only their own kind of definition.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupDefinitionBase.h"
#include "toolkit/markup/object/CUTKMarkupCollection.h"

class CUTKMarkupDefinitionCollection : public CUTKMarkupCollection {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupDefinitionCollection() noexcept;
    CUTKMarkupDefinitionBase* GetDefinition(int index) const noexcept
    {
        return static_cast<CUTKMarkupDefinitionBase*>(GetItem(index));
    }
};

class CUTKMarkupColumnDefinitionCollection : public CUTKMarkupDefinitionCollection {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupColumnDefinitionCollection() noexcept;
};

class CUTKMarkupRowDefinitionCollection : public CUTKMarkupDefinitionCollection {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupRowDefinitionCollection() noexcept;
};
