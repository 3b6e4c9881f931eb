// CUTKMarkupPropertyMetadata: what a dependency property knows beyond its name and types: the
// default value (owned), a converter from markup text, flags and a change callback.
// CUTKMarkupPropertyChangedEventArgs is what the callback receives.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

struct CUTKMarkupPropertyChangedEventArgs {
    CUTKMarkupDependencyProperty* m_pProperty;
    CUTKMarkupObject* m_pOldValue;
    CUTKMarkupObject* m_pNewValue;
};

class CUTKMarkupPropertyMetadata {
public:
    // A new value (one reference) made from a markup value, or null.
    using Converter = CUTKMarkupObject* (*)(CUTKMarkupBuilder* builder, CUTKMarkupObject* value);
    using ChangedCallback = void (*)(CUTKMarkupObject* object,
                                     const CUTKMarkupPropertyChangedEventArgs& args);

    enum Flags : unsigned {
        Inherits = 1,        // without an own value an object takes its ancestors'
        AffectsArrange = 2,  // a framework element re-arranges on a change
        AffectsMeasure = 4,  // ... re-measures
        AffectsRender = 32,  // ... repaints
    };

    // The metadata takes over the default value's reference.
    CUTKMarkupPropertyMetadata(CUTKMarkupObject* defaultValue, unsigned flags) noexcept;
    CUTKMarkupPropertyMetadata(CUTKMarkupObject* defaultValue, Converter converter,
                               unsigned flags) noexcept;
    CUTKMarkupPropertyMetadata(CUTKMarkupObject* defaultValue, ChangedCallback changed,
                               unsigned flags) noexcept;
    CUTKMarkupPropertyMetadata(CUTKMarkupObject* defaultValue, Converter converter,
                               ChangedCallback changed, unsigned flags) noexcept;
    CUTKMarkupPropertyMetadata(const CUTKMarkupPropertyMetadata&) = delete;
    CUTKMarkupPropertyMetadata& operator=(const CUTKMarkupPropertyMetadata&) = delete;
    virtual ~CUTKMarkupPropertyMetadata();

    CUTKMarkupObject* GetDefaultValue() const noexcept { return m_pDefaultValue.Get(); }
    Converter GetConverter() const noexcept { return m_pfnConverter; }
    unsigned GetFlags() const noexcept { return m_flags; }
    bool HasFlag(unsigned flag) const noexcept { return (m_flags & flag) != 0; }
    ChangedCallback GetChangedCallback() const noexcept { return m_pfnChanged; }

private:
    CUTKRef<CUTKMarkupObject> m_pDefaultValue;
    Converter m_pfnConverter;
    unsigned m_flags;
    ChangedCallback m_pfnChanged;
};
