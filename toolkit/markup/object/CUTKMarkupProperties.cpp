// The value store of one object: a flat array indexed by property index.
#include "toolkit/markup/object/CUTKMarkupProperties.h"

#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"

#include <utility>

// Stores one object's values in slots and keeps their logical parent links in step with the owner.
// SetAt and ShareAt differ only in how they obtain the reference; both end in PutAt. Properties
// registered after construction have indexes beyond this array: reads give null and writes are
// refused.
CUTKMarkupProperties::CUTKMarkupProperties(CUTKMarkupObject* owner)
    : m_length(CUTKMarkupDependencyProperty::GetPropertyCount()), m_pOwner(owner)
{
    m_values = std::make_unique<CUTKRef<CUTKMarkupObject>[]>(static_cast<std::size_t>(m_length));
}

CUTKMarkupProperties::~CUTKMarkupProperties()
{
    for (int i = 0; i < m_length; ++i) {
        // Moving empties the slot first; the reference is dropped at the end of each pass, after
        // the parent link is cleared.
        if (const CUTKRef<CUTKMarkupObject> value = std::move(m_values[i])) {
            // A value that outlives its owner (held elsewhere too) must not point back to it.
            if (m_pOwner != nullptr && value->GetLogicalParent() == m_pOwner) {
                value->SetLogicalParent(nullptr);
            }
        }
    }
}

CUTKMarkupObject* CUTKMarkupProperties::GetAt(int index) const noexcept
{
    return index >= 0 && index < m_length ? m_values[index].Get() : nullptr;
}

bool CUTKMarkupProperties::ShareAt(int index, CUTKMarkupObject* value)
{
    return PutAt(index, UTKHoldRef(value));
}

bool CUTKMarkupProperties::SetAt(int index, CUTKMarkupObject* value)
{
    return PutAt(index, UTKAdoptRef(value));
}

bool CUTKMarkupProperties::PutAt(int index, CUTKRef<CUTKMarkupObject> taken)
{
    CUTKMarkupObject* const value = taken.Get();
    if (index < 0 || index >= m_length) {
        return false;
    }
    const CUTKRef<CUTKMarkupObject> previous = std::exchange(m_values[index], std::move(taken));
    if (m_pOwner != nullptr && value != nullptr) {
        value->SetLogicalParent(m_pOwner);
    }
    // Storing the same object again must keep its parent, and a value that has since been given
    // another parent keeps that one.
    if (previous && m_pOwner != nullptr && previous != value &&
        previous->GetLogicalParent() == m_pOwner) {
        previous->SetLogicalParent(nullptr);
    }
    return true;
}
