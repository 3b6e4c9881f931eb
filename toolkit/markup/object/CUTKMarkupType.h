// CUTKMarkupType: one registered markup type (tag name, class name, base type, create and
// register functions, default style), and the process-wide registry that maps tag names to
// types. Every markup class has exactly one, made and entered on first use by
// MARKUP_IMPLEMENT_TYPE; the engine's start enters all of them (builder/MarkupTypeList.h).
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

#include <string_view>

class CUTKMarkupType : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    using CreateFunction = CUTKMarkupObject* (*)();
    using BaseTypeFunction = CUTKMarkupType* (*)();
    using RegisterFunction = void (*)();

    // A blank type object: the instance the builder converts a tag name with.
    CUTKMarkupType() noexcept = default;
    // A class's type; tag name null or empty for a type without a tag.
    CUTKMarkupType(const char16_t* tagName, const char16_t* className, CreateFunction create,
                   BaseTypeFunction baseType, RegisterFunction registerProperties);
    ~CUTKMarkupType() override;

    // The registered type with the tag name (case-sensitive), or null.
    static CUTKMarkupType* FindType(const char16_t* tagName);
    static CUTKMarkupType* FindType(std::u16string_view tagName);
    // Registers the properties of every type entered so far.
    static void RegisterAllTypes();
    // Enters a class's type into the registry (which takes over the reference).
    static CUTKMarkupType* AddToRegistry(CUTKMarkupType* type);
    // The registry's list, newest first.
    static CUTKMarkupType* GetFirstType();
    CUTKMarkupType* GetNextType() const noexcept { return m_pNextType; }

    void EnsurePropertiesRegistered();
    bool IsDerivedFrom(const CUTKMarkupType* type) const;
    CUTKMarkupType* GetBaseType() const;
    // A new instance with one reference, or null for a type that cannot be made.
    CUTKMarkupObject* CreateInstance() const;
    // "" for a type without a tag.
    const char16_t* GetTagName() const noexcept { return m_tagName.c_str(); }
    const char16_t* GetTypeName() const noexcept { return m_className.c_str(); }
    bool ArePropertiesRegistered() const noexcept { return m_bPropertiesRegistered; }

    // The type's default style (a CUTKMarkupStyle, which reads and sets it), or null.
    CUTKMarkupObject* GetDefaultStyleObject() const noexcept { return m_pDefaultStyle.Get(); }
    // Releases the previous default style and takes over the new one.
    void SetDefaultStyleObject(CUTKMarkupObject* style) noexcept;

    // A string names a registered tag: that type, with a reference added; else null.
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    std::u16string m_tagName;
    std::u16string m_className;
    CUTKMarkupType* m_pNextType = nullptr;
    bool m_bPropertiesRegistered = false;
    CreateFunction m_pfnCreate = nullptr;
    BaseTypeFunction m_pfnBaseType = nullptr;
    RegisterFunction m_pfnRegister = nullptr;
    CUTKRef<CUTKMarkupObject> m_pDefaultStyle;
    // The base type, asked for once: every type check walks this chain.
    mutable CUTKMarkupType* m_pBaseType = nullptr;
    mutable bool m_bBaseTypeKnown = false;
};

#define MARKUP_WIDEN_(text) u##text
#define MARKUP_WIDEN(text) MARKUP_WIDEN_(text)

// In the class's .cpp: its type object. tag is a UTF-16 literal or nullptr; registerFn a
// static member function or nullptr; the create variant makes instances with `new cls`.
#define MARKUP_IMPLEMENT_TYPE_EX(cls, base, tag, createFn, registerFn)                        \
    CUTKMarkupType* cls::GetClassType()                                                        \
    {                                                                                          \
        static CUTKMarkupType* const type = CUTKMarkupType::AddToRegistry(new CUTKMarkupType(  \
            tag, MARKUP_WIDEN(#cls), createFn, []() -> CUTKMarkupType* { return base::GetClassType(); }, \
            registerFn));                                                                      \
        return type;                                                                           \
    }                                                                                          \
    CUTKMarkupType* cls::GetType() const { return GetClassType(); }

#define MARKUP_IMPLEMENT_TYPE(cls, base, tag, registerFn)                                      \
    MARKUP_IMPLEMENT_TYPE_EX(                                                                  \
        cls, base, tag, []() -> CUTKMarkupObject* { return new cls(); }, registerFn)
