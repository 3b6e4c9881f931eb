// CUTKMarkupProperties: the value store of one object (or of a style or trigger, without
// owner): one slot per property index, its length fixed when the store is made. It owns one
// reference per stored value.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/markup/object/CUTKMarkupObject.h"

#include <memory>

class CUTKMarkupProperties : public CUTKMarkupObject {
public:
    // Length: the number of property indexes handed out so far.
    explicit CUTKMarkupProperties(CUTKMarkupObject* owner);
    ~CUTKMarkupProperties() override;

    // The slot's value (borrowed), or null; an index outside the store reads null.
    CUTKMarkupObject* GetAt(int index) const noexcept;
    // Puts the value into the slot, taking over its reference, and releases what was there;
    // with an owner, the old value's logical parent is cleared and the new one's set. Returns
    // false (and releases the value) for an index outside the store.
    bool SetAt(int index, CUTKMarkupObject* value);
    // The same for a value kept elsewhere as well: the slot takes a reference of its own.
    bool ShareAt(int index, CUTKMarkupObject* value);
    // The same for a held value: the slot takes the holder's reference.
    bool PutAt(int index, CUTKRef<CUTKMarkupObject> value);
    int GetLength() const noexcept { return m_length; }
    CUTKMarkupObject* GetOwner() const noexcept { return m_pOwner; }

private:
    std::unique_ptr<CUTKRef<CUTKMarkupObject>[]> m_values;
    int m_length;
    CUTKMarkupObject* m_pOwner;
};
