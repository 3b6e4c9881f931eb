// The value store of one object: a flat array indexed by property index.
#include "toolkit/markup/object/CUTKMarkupProperties.h"

#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"

CUTKMarkupProperties::CUTKMarkupProperties(CUTKMarkupObject* owner)
    : m_length(CUTKMarkupDependencyProperty::GetPropertyCount()), m_pOwner(owner)
{
    m_values = std::make_unique<CUTKMarkupObject*[]>(static_cast<std::size_t>(m_length));
}

CUTKMarkupProperties::~CUTKMarkupProperties()
{
    for (int i = 0; i < m_length; ++i) {
        if (CUTKMarkupObject* value = m_values[i]) {
            m_values[i] = nullptr;
            // A value that outlives its owner (held elsewhere too) must not point back to it.
            if (m_pOwner != nullptr && value->GetLogicalParent() == m_pOwner) {
                value->SetLogicalParent(nullptr);
            }
            value->Release();
        }
    }
}

CUTKMarkupObject* CUTKMarkupProperties::GetAt(int index) const noexcept
{
    return index >= 0 && index < m_length ? m_values[index] : nullptr;
}

bool CUTKMarkupProperties::SetAt(int index, CUTKMarkupObject* value)
{
    if (index < 0 || index >= m_length) {
        if (value != nullptr) {
            value->Release();
        }
        return false;
    }
    CUTKMarkupObject* previous = m_values[index];
    m_values[index] = value;
    if (m_pOwner != nullptr && value != nullptr) {
        value->SetLogicalParent(m_pOwner);
    }
    if (previous != nullptr) {
        if (m_pOwner != nullptr && previous != value && previous->GetLogicalParent() == m_pOwner) {
            previous->SetLogicalParent(nullptr);
        }
        previous->Release();
    }
    return true;
}
