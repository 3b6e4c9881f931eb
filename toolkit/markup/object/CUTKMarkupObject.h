// CUTKMarkupObject: the base of everything markup text can describe, and of every value it can
// hold. Reference-counted (1 at creation, owned by the creator; interlocked changes), with a
// logical parent that holds no reference and a value store made with the first local value.
// MARKUP_DECLARE_TYPE and MARKUP_IMPLEMENT_TYPE give each class its one registered type.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/markup/object/MarkupCore.h"

#include <atomic>
#include <string>

class CUTKMarkupBuilder;
class CUTKMarkupDependencyProperty;
class CUTKMarkupContextBase;
class CUTKMarkupProperties;
class CUTKMarkupType;

// In the class body: the class's type object and the GetType override.
#define MARKUP_DECLARE_TYPE()                                                                  \
public:                                                                                        \
    static CUTKMarkupType* GetClassType();                                                     \
    CUTKMarkupType* GetType() const override;                                                  \
                                                                                               \
private:

class CUTKMarkupObject {
public:
    CUTKMarkupObject() noexcept;
    CUTKMarkupObject(const CUTKMarkupObject&) = delete;
    CUTKMarkupObject& operator=(const CUTKMarkupObject&) = delete;

    static CUTKMarkupType* GetClassType();

    // Overridables, in slot order.
    virtual CUTKMarkupType* GetType() const;
    // Releases the stored values and frees the store and the tag name.
    virtual ~CUTKMarkupObject();
    // The local value, or null (borrowed).
    virtual CUTKMarkupObject* GetValueCore(const CUTKMarkupDependencyProperty* property) const;
    virtual std::size_t GetHashCode() const;
    virtual bool IsEqual(const CUTKMarkupObject* other) const;
    virtual int GetLogicalChildrenCount();
    virtual CUTKMarkupObject* GetLogicalChild(int index);
    // Content and property values from the builder: the callee takes over the reference when
    // it returns; when it throws, the caller still owns the object.
    virtual void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content);
    virtual void SetPropertyObject(CUTKMarkupBuilder* builder,
                                   CUTKMarkupDependencyProperty* property,
                                   CUTKMarkupObject* value);
    // A new object (one reference) made from the value, or null; the receiver is not changed.
    virtual CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value);
    virtual bool HasContentObject();
    virtual bool AllowWhiteSpaceContent();
    virtual void OnPropertyChanged(CUTKMarkupDependencyProperty* property,
                                   CUTKMarkupObject* oldValue, CUTKMarkupObject* newValue);
    // Runs when the last reference goes: deletes the object.
    virtual void OnFinalRelease();
    // Binds the object to the context that made it (null unbinds); false for an object that
    // is never bound (all but input elements).
    virtual bool BindContext(CUTKMarkupContextBase* /*context*/) noexcept { return false; }

    long AddRef() noexcept;
    // At 0 the object is finalised; on an object whose count is already 0 it does nothing.
    long Release();
    long GetRefCount() const noexcept { return m_refCount.load(); }

    // The effective value (borrowed): local or style value, then for inheriting properties the
    // logical ancestors', then the metadata default.
    CUTKMarkupObject* GetValue(const CUTKMarkupDependencyProperty* property) const;
    // Stores a local value (null removes it) and notifies. Takes over the reference in every
    // case: a value of the wrong type, or given with a null property, is released and 0
    // returned.
    int SetValue(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value);
    // The same for a value the caller keeps as well: the object takes a reference of its own.
    int ShareValue(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value);
    // The same for a held value: the object takes the holder's reference.
    int PutValue(CUTKMarkupDependencyProperty* property, CUTKRef<CUTKMarkupObject> value);
    // The object that supplies the effective value (this or an inheriting ancestor), or null
    // when only the default applies.
    const CUTKMarkupObject* GetValueSource(const CUTKMarkupDependencyProperty* property) const;

    bool IsKindOf(const CUTKMarkupType* type) const;
    CUTKMarkupObject* GetLogicalParent() const noexcept { return m_pLogicalParent; }
    void SetLogicalParent(CUTKMarkupObject* parent) noexcept { m_pLogicalParent = parent; }
    const CUTKMarkupProperties* GetPropertyStore() const noexcept { return m_pStore.Get(); }

    // The tag the builder made the object for (empty when none).
    const std::u16string& GetTagName() const noexcept { return m_tagName; }
    void SetTagName(const char16_t* tagName) { m_tagName = tagName ? tagName : u""; }

    // Calls OnPropertyChanged on every logical descendant of the property's owner type (the
    // walk goes through descendants of any type).
    void PropagateInheritedChange(CUTKMarkupDependencyProperty* property,
                                  CUTKMarkupObject* oldValue, CUTKMarkupObject* newValue);

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_nameProperty;
    static CUTKMarkupDependencyProperty* s_keyProperty;

private:
    CUTKMarkupObject* m_pLogicalParent = nullptr;
    CUTKRef<CUTKMarkupProperties> m_pStore;
    std::u16string m_tagName;
    std::atomic<long> m_refCount{1};
};

// The object when it is non-null and of the type or derived, else null.
CUTKMarkupObject* MarkupDynamicCast(const CUTKMarkupType* type, CUTKMarkupObject* object);

template <class T>
T* MarkupCast(CUTKMarkupObject* object)
{
    return static_cast<T*>(MarkupDynamicCast(T::GetClassType(), object));
}
