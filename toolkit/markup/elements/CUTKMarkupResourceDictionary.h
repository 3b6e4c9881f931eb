// CUTKMarkupResourceDictionary: objects stored under keys (strings match by text, types by
// identity); styles without a key are stored under their target type. Keys and values are
// each held with a reference.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

#include <unordered_map>

class CUTKMarkupResourceDictionary : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupResourceDictionary() = default;
    ~CUTKMarkupResourceDictionary() override;

    // Adds the object under its key; no key, or a key already used, raises an error.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;

    // The value under the key (borrowed), or null.
    CUTKMarkupObject* Lookup(const CUTKMarkupObject* key) const;
    // The object's "Key" value, or for a style its target type; null when none.
    static CUTKMarkupObject* GetResourceKey(CUTKMarkupObject* object);
    int GetCount() const noexcept { return static_cast<int>(m_entries.size()); }

private:
    struct KeyHash {
        std::size_t operator()(const CUTKMarkupObject* key) const { return key->GetHashCode(); }
    };
    struct KeyEqual {
        bool operator()(const CUTKMarkupObject* a, const CUTKMarkupObject* b) const
        {
            return a->IsEqual(b);
        }
    };
    // Each entry holds its key and its object.
    struct Entry {
        CUTKRef<CUTKMarkupObject> key;
        CUTKRef<CUTKMarkupObject> object;
    };
    std::unordered_map<CUTKMarkupObject*, Entry, KeyHash, KeyEqual> m_entries;
};
