// CUTKMarkupDependencyProperty: the descriptor of one markup property (name, value type, owner
// type, metadata, slot index), the registration of properties and the lookup by name through
// the process-wide map from (name, owner type) to property.
#pragma once

#include "toolkit/markup/object/CUTKMarkupPropertyMetadata.h"

#include <string_view>

class CUTKMarkupDependencyProperty : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    // A blank descriptor (what the type's create function makes); no index.
    CUTKMarkupDependencyProperty() noexcept = default;
    ~CUTKMarkupDependencyProperty() override;

    // A new property with the next free index, entered under (name, owner type); a later
    // registration under the same key replaces the entry. The property takes over the
    // metadata. Returns the property (the map holds its reference).
    static CUTKMarkupDependencyProperty* Register(const char16_t* name,
                                                  CUTKMarkupType* valueType,
                                                  CUTKMarkupType* ownerType,
                                                  CUTKMarkupPropertyMetadata* metadata = nullptr);
    // The same, marked as attached (set on objects of any type).
    static CUTKMarkupDependencyProperty* RegisterAttached(
        const char16_t* name, CUTKMarkupType* valueType, CUTKMarkupType* ownerType,
        CUTKMarkupPropertyMetadata* metadata = nullptr);
    // Enters the same descriptor under (its name, type); both owners share one value slot.
    static CUTKMarkupDependencyProperty* AddOwner(CUTKMarkupDependencyProperty* property,
                                                  CUTKMarkupType* type);
    // The property by name on the type or its bases (an "x:" prefix is skipped), or null.
    static CUTKMarkupDependencyProperty* FindProperty(const CUTKMarkupType* type,
                                                      const char16_t* name);
    static CUTKMarkupDependencyProperty* FindProperty(const CUTKMarkupType* type,
                                                      std::u16string_view name);
    // The number of indexes handed out so far: the length of a value store made now.
    static int GetPropertyCount() noexcept;

    // Overridables after those of the object.
    virtual bool IsEvent() const { return false; }

    const char16_t* GetName() const noexcept { return m_name.c_str(); }
    CUTKMarkupType* GetValueType() const noexcept { return m_pValueType; }
    CUTKMarkupType* GetOwnerType() const noexcept { return m_pOwnerType; }
    CUTKMarkupPropertyMetadata* GetMetadata() const noexcept { return m_pMetadata; }
    bool IsAttached() const noexcept { return m_bAttached; }
    int GetIndex() const noexcept { return m_index; }
    bool Inherits() const noexcept;

protected:
    // A descriptor with the given index (-1: no value slot, as routed events have).
    CUTKMarkupDependencyProperty(const char16_t* name, CUTKMarkupType* valueType,
                                 CUTKMarkupType* ownerType, CUTKMarkupPropertyMetadata* metadata,
                                 int index);
    // Enters a descriptor made by a derived class under (its name, owner type); the map takes
    // over the reference.
    static void EnterIntoMap(CUTKMarkupDependencyProperty* property);
    // Hands out the next index.
    static int TakeNextIndex() noexcept;

private:
    std::u16string m_name;
    CUTKMarkupType* m_pValueType = nullptr;
    CUTKMarkupType* m_pOwnerType = nullptr;
    CUTKMarkupPropertyMetadata* m_pMetadata = nullptr;
    bool m_bAttached = false;
    int m_index = -1;
};
