// Resource dictionaries: objects under keys compared with the keys' own equality.
#include "toolkit/markup/elements/CUTKMarkupResourceDictionary.h"

#include "toolkit/markup/elements/CUTKMarkupStyle.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Stores objects in a hash map under keys that are hashed and compared through their own methods.
// An object's key is worked out first, then checked for a duplicate, and only then are key and
// object stored with references. Lookup uses the same comparison, so a different key object that
// is equal finds the entry.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupResourceDictionary, CUTKMarkupObject, nullptr, nullptr)

// The entries are taken out before they are released: a release may reach back.
CUTKMarkupResourceDictionary::~CUTKMarkupResourceDictionary()
{
    auto entries = std::move(m_entries);
}

CUTKMarkupObject* CUTKMarkupResourceDictionary::GetResourceKey(CUTKMarkupObject* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    // An explicit key wins over the target type, so a style that has both is found only under its
    // key.
    if (CUTKMarkupObject* key = object->GetValue(CUTKMarkupObject::s_keyProperty)) {
        return key;
    }
    if (auto* style = MarkupCast<CUTKMarkupStyle>(object)) {
        return style->GetTargetType();
    }
    return nullptr;
}

void CUTKMarkupResourceDictionary::SetContentObject(CUTKMarkupBuilder* /*builder*/,
                                                    CUTKMarkupObject* content)
{
    CUTKMarkupObject* key = GetResourceKey(content);
    if (key == nullptr) {
        MarkupThrowError(u"Objects added to Dictionary must have Key attribute or some other type "
                         u"of associated Key");
    }
    // This must come before the indexing below, which would return the existing entry and let it
    // be overwritten.
    if (Lookup(key) != nullptr) {
        MarkupThrowError(u"Dictionary key is already used. Key attributes must be unique.");
    }
    // The map itself holds a bare pointer and hashes through it; the reference in the entry keeps
    // that key alive.
    Entry& entry = m_entries[key];
    entry.key = key;
    entry.object = UTKAdoptRef(content);  // taken over once nothing can throw
}

CUTKMarkupObject* CUTKMarkupResourceDictionary::Lookup(const CUTKMarkupObject* key) const
{
    if (key == nullptr) {
        return nullptr;
    }
    // The map's key type is not const, hence the cast; the search changes nothing.
    auto it = m_entries.find(const_cast<CUTKMarkupObject*>(key));
    return it != m_entries.end() ? it->second.object.Get() : nullptr;
}
