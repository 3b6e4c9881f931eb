// CUTKMarkupCollection: an ordered list of markup objects of one item type, each held with a
// reference. With the parent-setting flag (the default) items get the collection as their
// logical parent.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

#include <vector>

class CUTKMarkupCollection : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupCollection() noexcept;
    // Removes (and releases) every item.
    ~CUTKMarkupCollection() override;

    int GetLogicalChildrenCount() override { return GetCount(); }
    // Raises the invalid-argument exception outside 0 to count - 1.
    CUTKMarkupObject* GetLogicalChild(int index) override;
    // Adds content of the item type; other content raises the collection error.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override { return GetCount() > 0; }

    // Overridables after those of the object.
    virtual void OnItemAdded(CUTKMarkupObject* item, int index);
    virtual void OnChanged();

    // Takes over the item's reference; a null item or one not of the item type is released
    // and ignored. An index below 0 or above the count means the end.
    void Insert(int index, CUTKMarkupObject* item);
    void Add(CUTKMarkupObject* item) { Insert(-1, item); }
    // An index at or above the count is ignored; a negative one raises the invalid-argument
    // exception.
    void Remove(int index);
    void RemoveAll();
    int GetCount() const noexcept { return static_cast<int>(m_items.size()); }
    // Null outside the range.
    CUTKMarkupObject* GetItem(int index) const noexcept;
    CUTKMarkupType* GetItemType() const noexcept { return m_pItemType; }

protected:
    void SetItemType(CUTKMarkupType* type) noexcept { m_pItemType = type; }
    void SetParentSetting(bool setParent) noexcept { m_bSetParent = setParent; }

private:
    std::vector<CUTKRef<CUTKMarkupObject>> m_items;
    CUTKMarkupType* m_pItemType;
    bool m_bSetParent = true;
};
