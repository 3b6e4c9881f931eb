// Markup types and their registry: a hashed map from tag name to type and the list of all
// types, newest first. The registry and the types live until process exit.
#include "toolkit/markup/object/CUTKMarkupType.h"

#include "toolkit/markup/object/CUTKMarkupString.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Tag names are looked up by view, without making a string per lookup.
struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const noexcept
    {
        return std::hash<std::u16string_view>()(name);
    }
};

class MarkupTypeRegistry {
public:
    MarkupTypeRegistry() = default;
    MarkupTypeRegistry(const MarkupTypeRegistry&) = delete;
    MarkupTypeRegistry& operator=(const MarkupTypeRegistry&) = delete;
    ~MarkupTypeRegistry()
    {
        m_byTag.clear();
        while (m_pFirst != nullptr) {
            const CUTKRef<CUTKMarkupType> type(m_pFirst, kAdoptRef);  // the registry's reference
            m_pFirst = type->GetNextType();
        }
    }

    static MarkupTypeRegistry& Get()
    {
        static MarkupTypeRegistry registry;
        return registry;
    }

    std::unordered_map<std::u16string, CUTKMarkupType*, TagHash, std::equal_to<>> m_byTag;
    CUTKMarkupType* m_pFirst = nullptr;
};

}  // namespace

MARKUP_IMPLEMENT_TYPE(CUTKMarkupType, CUTKMarkupObject, nullptr, nullptr)

CUTKMarkupType::CUTKMarkupType(const char16_t* tagName, const char16_t* className,
                               CreateFunction create, BaseTypeFunction baseType,
                               RegisterFunction registerProperties)
    : m_tagName(tagName ? tagName : u""), m_className(className ? className : u""),
      m_pfnCreate(create), m_pfnBaseType(baseType), m_pfnRegister(registerProperties)
{
}

CUTKMarkupType* CUTKMarkupType::AddToRegistry(CUTKMarkupType* type)
{
    MarkupTypeRegistry& registry = MarkupTypeRegistry::Get();
    type->m_pNextType = registry.m_pFirst;
    registry.m_pFirst = type;
    if (!type->m_tagName.empty()) {
        registry.m_byTag[type->m_tagName] = type;
    }
    return type;
}

CUTKMarkupType* CUTKMarkupType::FindType(const char16_t* tagName)
{
    return tagName != nullptr ? FindType(std::u16string_view(tagName)) : nullptr;
}

CUTKMarkupType* CUTKMarkupType::FindType(std::u16string_view tagName)
{
    MarkupTypeRegistry& registry = MarkupTypeRegistry::Get();
    auto it = registry.m_byTag.find(tagName);
    return it != registry.m_byTag.end() ? it->second : nullptr;
}

CUTKMarkupType* CUTKMarkupType::GetFirstType()
{
    return MarkupTypeRegistry::Get().m_pFirst;
}

void CUTKMarkupType::RegisterAllTypes()
{
    for (CUTKMarkupType* type = GetFirstType(); type != nullptr; type = type->m_pNextType) {
        type->EnsurePropertiesRegistered();
    }
}

void CUTKMarkupType::EnsurePropertiesRegistered()
{
    if (m_bPropertiesRegistered) {
        return;
    }
    // The class tree is shallow (a dozen levels), so the recursion is bounded.
    CUTKMarkupType* base = GetBaseType();
    if (base != nullptr && !base->m_bPropertiesRegistered) {
        base->EnsurePropertiesRegistered();
    }
    m_bPropertiesRegistered = true;
    if (m_pfnRegister != nullptr) {
        m_pfnRegister();
    }
}

bool CUTKMarkupType::IsDerivedFrom(const CUTKMarkupType* type) const
{
    for (const CUTKMarkupType* t = this; t != nullptr; t = t->GetBaseType()) {
        if (t == type) {
            return true;
        }
    }
    return false;
}

CUTKMarkupType* CUTKMarkupType::GetBaseType() const
{
    if (!m_bBaseTypeKnown) {
        m_pBaseType = m_pfnBaseType != nullptr ? m_pfnBaseType() : nullptr;
        m_bBaseTypeKnown = true;
    }
    return m_pBaseType;
}

CUTKMarkupObject* CUTKMarkupType::CreateInstance() const
{
    return m_pfnCreate != nullptr ? m_pfnCreate() : nullptr;
}

CUTKMarkupObject* CUTKMarkupType::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                              CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    // Every ConvertFrom override and metadata converter answers a new reference as a raw
    // pointer; the registry keeps its own.
    return UTKHoldRef(FindType(text->GetText())).Detach();  // raw: the converters' signature
}

CUTKMarkupType::~CUTKMarkupType() = default;

void CUTKMarkupType::SetDefaultStyleObject(CUTKMarkupObject* style) noexcept
{
    // The previous style goes after the new one is in place.
    const CUTKRef<CUTKMarkupObject> previous = std::exchange(m_pDefaultStyle, UTKAdoptRef(style));
}
