// Property descriptors, their metadata, and the process-wide map from (name, owner type) to
// property, which holds a reference to every property until process exit.
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"

#include "toolkit/markup/object/CUTKMarkupType.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Describes markup properties and finds them by name. Register builds a descriptor with a fresh
// slot index and puts it into one process-wide map under its name and owner type; AddOwner puts
// the same descriptor under a further type. FindProperty then walks from a type through its bases
// and asks the map at each step. The map and the index counter are shared by all types, so a
// property must be registered before a lookup can find it or a value store can be sized to include
// it.
struct PropertyKey {
    std::u16string name;
    const CUTKMarkupType* owner;
};

// A lookup key that makes no string.
struct PropertyKeyView {
    // Borrows the characters, so it must not outlive the text it was made from; it serves for
    // lookups and hashing and is not stored.
    std::u16string_view name;
    const CUTKMarkupType* owner;
};

// The is_transparent marks here and in PropertyKeyEqual are both needed for find to accept a
// PropertyKeyView directly.
struct PropertyKeyHash {
    using is_transparent = void;
    std::size_t operator()(const PropertyKeyView& key) const noexcept
    {
        // The owner is mixed in because AddOwner enters one name under several types.
        return std::hash<std::u16string_view>()(key.name) ^
               (std::hash<const void*>()(key.owner) * 31u);
    }
    std::size_t operator()(const PropertyKey& key) const noexcept
    {
        // Goes through the view's hash, since a stored key and a lookup key that are equal must
        // hash alike.
        return (*this)(PropertyKeyView{key.name, key.owner});
    }
};

struct PropertyKeyEqual {
    using is_transparent = void;
    static PropertyKeyView View(const PropertyKey& k) noexcept { return {k.name, k.owner}; }
    static PropertyKeyView View(const PropertyKeyView& k) noexcept { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept
    {
        const PropertyKeyView x = View(a);
        const PropertyKeyView y = View(b);
        // Owners are compared by address and names exactly, so "width" does not find "Width".
        return x.owner == y.owner && x.name == y.name;
    }
};

// CUTKMarkupPropertyFromNameMap: every entry holds one reference to its property.
class CUTKMarkupPropertyFromNameMap {
public:
    CUTKMarkupPropertyFromNameMap() = default;
    CUTKMarkupPropertyFromNameMap(const CUTKMarkupPropertyFromNameMap&) = delete;
    CUTKMarkupPropertyFromNameMap& operator=(const CUTKMarkupPropertyFromNameMap&) = delete;
    // The entries are taken out before they are released: a release may reach back.
    ~CUTKMarkupPropertyFromNameMap() { auto entries = std::move(m_map); }

    static CUTKMarkupPropertyFromNameMap& Get()
    {
        // Built on first use, so registrations made during static initialization find it ready
        // whatever their order.
        static CUTKMarkupPropertyFromNameMap map;
        return map;
    }

    // Keeps the holder's reference; a replaced entry's reference is released.
    void Enter(const char16_t* name, const CUTKMarkupType* owner,
               CUTKRef<CUTKMarkupDependencyProperty> taken)
    {
        // When the key exists, try_emplace leaves the holder unmoved, so it can still be assigned
        // below. That assignment drops the map's reference to the former property, which is
        // deleted if nothing else holds it.
        auto [it, inserted] = m_map.try_emplace(PropertyKey{name, owner}, std::move(taken));
        if (!inserted) {
            it->second = std::move(taken);
        }
    }

    CUTKMarkupDependencyProperty* Find(std::u16string_view name,
                                       const CUTKMarkupType* owner) const
    {
        auto it = m_map.find(PropertyKeyView{name, owner});
        return it != m_map.end() ? it->second.Get() : nullptr;
    }

private:
    std::unordered_map<PropertyKey, CUTKRef<CUTKMarkupDependencyProperty>, PropertyKeyHash,
                       PropertyKeyEqual>
        m_map;
};

// The next free slot. It only grows: a property replaced in the map does not give its index back.
// After three calls of TakeNextIndex, 0, 1 and 2 are taken and the count is 3, so a value store of
// that length has no slot for the next property, whose index is 3.
int g_nextPropertyIndex = 0;

}  // namespace

// ---- metadata -------------------------------------------------------------------------------

CUTKMarkupPropertyMetadata::CUTKMarkupPropertyMetadata(CUTKMarkupObject* defaultValue,
                                                       unsigned flags) noexcept
    : CUTKMarkupPropertyMetadata(defaultValue, Converter(nullptr), ChangedCallback(nullptr),
                                 flags)
{
}

CUTKMarkupPropertyMetadata::CUTKMarkupPropertyMetadata(CUTKMarkupObject* defaultValue,
                                                       Converter converter,
                                                       unsigned flags) noexcept
    : CUTKMarkupPropertyMetadata(defaultValue, converter, ChangedCallback(nullptr), flags)
{
}

CUTKMarkupPropertyMetadata::CUTKMarkupPropertyMetadata(CUTKMarkupObject* defaultValue,
                                                       ChangedCallback changed,
                                                       unsigned flags) noexcept
    : CUTKMarkupPropertyMetadata(defaultValue, Converter(nullptr), changed, flags)
{
}

// The other constructors end here, so the default value is adopted exactly once. The caller hands
// over its reference and must not release it afterwards; the holder gives it up when the metadata
// goes.
CUTKMarkupPropertyMetadata::CUTKMarkupPropertyMetadata(CUTKMarkupObject* defaultValue,
                                                       Converter converter,
                                                       ChangedCallback changed,
                                                       unsigned flags) noexcept
    : m_pDefaultValue(defaultValue, kAdoptRef), m_pfnConverter(converter), m_flags(flags),
      m_pfnChanged(changed)
{
}

CUTKMarkupPropertyMetadata::~CUTKMarkupPropertyMetadata() = default;

// ---- descriptors ----------------------------------------------------------------------------

MARKUP_IMPLEMENT_TYPE(CUTKMarkupDependencyProperty, CUTKMarkupObject, nullptr, nullptr)

CUTKMarkupDependencyProperty::CUTKMarkupDependencyProperty(const char16_t* name,
                                                           CUTKMarkupType* valueType,
                                                           CUTKMarkupType* ownerType,
                                                           CUTKMarkupPropertyMetadata* metadata,
                                                           int index)
    : m_name(name ? name : u""), m_pValueType(valueType), m_pOwnerType(ownerType),
      m_pMetadata(metadata), m_index(index)
{
}

CUTKMarkupDependencyProperty::~CUTKMarkupDependencyProperty()
{
    // Each descriptor owns its metadata alone, so one metadata object must not be passed to two
    // registrations. Sharing through AddOwner is fine, because there the descriptor itself is
    // shared.
    delete m_pMetadata;
}

bool CUTKMarkupDependencyProperty::Inherits() const noexcept
{
    // A property registered without metadata counts as not inheriting.
    return m_pMetadata != nullptr && m_pMetadata->HasFlag(CUTKMarkupPropertyMetadata::Inherits);
}

int CUTKMarkupDependencyProperty::TakeNextIndex() noexcept
{
    return g_nextPropertyIndex++;
}

int CUTKMarkupDependencyProperty::GetPropertyCount() noexcept
{
    return g_nextPropertyIndex;
}

void CUTKMarkupDependencyProperty::EnterIntoMap(CUTKMarkupDependencyProperty* property)
{
    // Adopts the reference the new object was born with, so the caller keeps a plain pointer and
    // must not release it.
    CUTKMarkupPropertyFromNameMap::Get().Enter(property->GetName(), property->GetOwnerType(),
                                               UTKAdoptRef(property));
}

CUTKMarkupDependencyProperty* CUTKMarkupDependencyProperty::Register(
    const char16_t* name, CUTKMarkupType* valueType, CUTKMarkupType* ownerType,
    CUTKMarkupPropertyMetadata* metadata)
{
    auto* property = new CUTKMarkupDependencyProperty(name, valueType, ownerType, metadata,
                                                      TakeNextIndex());
    EnterIntoMap(property);
    return property;
}

CUTKMarkupDependencyProperty* CUTKMarkupDependencyProperty::RegisterAttached(
    const char16_t* name, CUTKMarkupType* valueType, CUTKMarkupType* ownerType,
    CUTKMarkupPropertyMetadata* metadata)
{
    CUTKMarkupDependencyProperty* property = Register(name, valueType, ownerType, metadata);
    // Set after the property is in the map, which works because the map holds this same object.
    property->m_bAttached = true;
    return property;
}

CUTKMarkupDependencyProperty* CUTKMarkupDependencyProperty::AddOwner(
    CUTKMarkupDependencyProperty* property, CUTKMarkupType* type)
{
    // Nothing is entered when either is null; the property comes back as it was given.
    if (property == nullptr || type == nullptr) {
        return property;
    }
    // The name map holds a reference of its own beside the owner type's.
    CUTKMarkupPropertyFromNameMap::Get().Enter(property->GetName(), type, UTKHoldRef(property));
    return property;
}

CUTKMarkupDependencyProperty* CUTKMarkupDependencyProperty::FindProperty(
    const CUTKMarkupType* type, const char16_t* name)
{
    return name != nullptr ? FindProperty(type, std::u16string_view(name)) : nullptr;
}

CUTKMarkupDependencyProperty* CUTKMarkupDependencyProperty::FindProperty(
    const CUTKMarkupType* type, std::u16string_view name)
{
    // "x:Name" is looked up as "Name". Only one prefix is removed, and only with a lower-case x.
    if (name.size() >= 2 && name[0] == u'x' && name[1] == u':') {
        name.remove_prefix(2);
    }
    const CUTKMarkupPropertyFromNameMap& map = CUTKMarkupPropertyFromNameMap::Get();
    // Starts at the type itself, so a property registered on a derived type hides one of the same
    // name on a base.
    for (const CUTKMarkupType* t = type; t != nullptr; t = t->GetBaseType()) {
        if (CUTKMarkupDependencyProperty* property = map.Find(name, t)) {
            return property;
        }
    }
    return nullptr;
}
