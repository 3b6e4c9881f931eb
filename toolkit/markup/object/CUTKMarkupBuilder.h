// CUTKMarkupBuilder: what the objects of a tree being built ask of its builder: the context
// that makes them and the conversion of a value to a property's type. The tree builder that
// reads markup text (CUTKMarkupTreeBuilder) derives from it; values, styles and converters
// below it only see this part.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupDependencyProperty;
class CUTKMarkupContextBase;

class CUTKMarkupBuilder {
public:
    explicit CUTKMarkupBuilder(CUTKMarkupContextBase* context) noexcept : m_pContext(context) {}
    CUTKMarkupBuilder(const CUTKMarkupBuilder&) = delete;
    CUTKMarkupBuilder& operator=(const CUTKMarkupBuilder&) = delete;

    // The value converted to the property's value type (one reference): the metadata's
    // converter, then the value type's ConvertFrom; raises the conversion error otherwise.
    CUTKMarkupObject* ConvertValue(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value);
    // A property by name on the type ("Owner.Property" names the owner by its tag), or null.
    static CUTKMarkupDependencyProperty* FindPropertyByName(const CUTKMarkupType* type,
                                                            const char16_t* name);
    CUTKMarkupContextBase* GetContext() const noexcept { return m_pContext; }

protected:
    ~CUTKMarkupBuilder() = default;

private:
    CUTKMarkupContextBase* m_pContext;
};
