// The markup object: reference counting, the value store and the resolution of effective
// values, change notification and the builder's default content and property handling.
#include "toolkit/markup/object/CUTKMarkupObject.h"

#include "toolkit/markup/object/CUTKMarkupBuilder.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupProperties.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <vector>

// Keeps an object's property values and reports their changes. A read tries the object's own
// store, then for inheriting properties the logical parents, then the metadata default. A write
// runs from SetPropertyObject, which converts if needed, through SetValue or ShareValue into
// PutValue, which stores the value, calls OnPropertyChanged and, for inheriting properties, walks
// the logical descendants. The content and conversion virtuals here are refusals that derived
// classes override.
CUTKMarkupDependencyProperty* CUTKMarkupObject::s_nameProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupObject::s_keyProperty = nullptr;

CUTKMarkupType* CUTKMarkupObject::GetClassType()
{
    // Made once, on the first call. RegisterProperties is handed over as a pointer because it
    // calls GetClassType itself, and entering this static again during its own initialisation is
    // undefined.
    static CUTKMarkupType* const type = CUTKMarkupType::AddToRegistry(new CUTKMarkupType(
        nullptr, u"CUTKMarkupObject", []() -> CUTKMarkupObject* { return new CUTKMarkupObject(); },
        nullptr, &CUTKMarkupObject::RegisterProperties));
    return type;
}

void CUTKMarkupObject::RegisterProperties()
{
    s_nameProperty = CUTKMarkupDependencyProperty::Register(
        u"Name", CUTKMarkupString::GetClassType(), GetClassType());
    // With the root class as value type a key may be any markup object, while a name has to be a
    // string.
    s_keyProperty = CUTKMarkupDependencyProperty::Register(u"Key", GetClassType(), GetClassType());
}

CUTKMarkupType* CUTKMarkupObject::GetType() const
{
    return GetClassType();
}

// Out of line: the store's holder needs the store's class.
CUTKMarkupObject::CUTKMarkupObject() noexcept = default;

CUTKMarkupObject::~CUTKMarkupObject() = default;

CUTKMarkupObject* CUTKMarkupObject::GetValueCore(const CUTKMarkupDependencyProperty* property) const
{
    // Looks at this object alone; an object that never had a local value has no store and answers
    // null.
    return m_pStore != nullptr && property != nullptr ? m_pStore->GetAt(property->GetIndex())
                                                      : nullptr;
}

std::size_t CUTKMarkupObject::GetHashCode() const
{
    // Identity hash, in step with IsEqual below, which compares addresses.
    return reinterpret_cast<std::size_t>(this);
}

bool CUTKMarkupObject::IsEqual(const CUTKMarkupObject* other) const
{
    return other == this;
}

int CUTKMarkupObject::GetLogicalChildrenCount()
{
    return 0;
}

CUTKMarkupObject* CUTKMarkupObject::GetLogicalChild(int /*index*/)
{
    return nullptr;
}

void CUTKMarkupObject::SetContentObject(CUTKMarkupBuilder* /*builder*/, CUTKMarkupObject* content)
{
    // Text gets its own message, naming the string that could not be used. A null content fails
    // the cast and ends in the general message.
    if (auto* text = MarkupCast<CUTKMarkupString>(content)) {
        MarkupThrowError(u"Cannot convert the string '%ls' into a '%ls' object",
                         {text->GetText(), GetType()->GetTypeName()});
    }
    MarkupThrowError(u"Cannot add content to an object of type '%ls'", {GetType()->GetTypeName()});
}

void CUTKMarkupObject::SetPropertyObject(CUTKMarkupBuilder* builder,
                                         CUTKMarkupDependencyProperty* property,
                                         CUTKMarkupObject* value)
{
    // A null value skips the conversion and goes on to SetValue, where it removes the local value.
    // Without a builder a value of the wrong type is not converted, and PutValue then releases it.
    if (value != nullptr && property != nullptr && builder != nullptr &&
        !value->IsKindOf(property->GetValueType())) {
        // The conversion throws when it fails; the value is then still the caller's.
        CUTKMarkupObject* converted = builder->ConvertValue(property, value);
        UTKAdoptRef(value).Reset();  // converted: the given value is ours, and goes
        value = converted;
    }
    SetValue(property, value);
}

CUTKMarkupObject* CUTKMarkupObject::ConvertFrom(CUTKMarkupBuilder* /*builder*/,
                                                CUTKMarkupObject* /*value*/)
{
    return nullptr;
}

bool CUTKMarkupObject::HasContentObject()
{
    return false;
}

bool CUTKMarkupObject::AllowWhiteSpaceContent()
{
    return false;
}

void CUTKMarkupObject::OnPropertyChanged(CUTKMarkupDependencyProperty* property,
                                         CUTKMarkupObject* oldValue, CUTKMarkupObject* newValue)
{
    // The metadata callback is reached only through this base method, so an override that does not
    // call it silences the callback.
    CUTKMarkupPropertyMetadata* metadata = property ? property->GetMetadata() : nullptr;
    if (metadata != nullptr && metadata->GetChangedCallback() != nullptr) {
        // The values are passed as borrowed pointers; a callback that keeps one needs a reference
        // of its own.
        metadata->GetChangedCallback()(this, {property, oldValue, newValue});
    }
}

void CUTKMarkupObject::OnFinalRelease()
{
    delete this;
}

long CUTKMarkupObject::AddRef() noexcept
{
    return m_refCount.fetch_add(1) + 1;
}

long CUTKMarkupObject::Release()
{
    long count = m_refCount.load();
    // A compare-and-swap loop instead of a plain decrement, so that the count never drops below 0.
    // A failed exchange reloads count and the test runs again: of two threads that both read 2,
    // one stores 1 and returns 1, the other retries with 1, stores 0 and finalises.
    do {
        if (count <= 0) {
            return 0;
        }
    } while (!m_refCount.compare_exchange_weak(count, count - 1));
    if (count == 1) {
        OnFinalRelease();
        return 0;
    }
    return count - 1;
}

CUTKMarkupObject* CUTKMarkupObject::GetValue(const CUTKMarkupDependencyProperty* property) const
{
    if (property == nullptr) {
        return nullptr;
    }
    if (CUTKMarkupObject* value = GetValueCore(property)) {
        return value;
    }
    CUTKMarkupPropertyMetadata* metadata = property->GetMetadata();
    if (metadata == nullptr) {
        return nullptr;
    }
    if (metadata->HasFlag(CUTKMarkupPropertyMetadata::Inherits)) {
        // The nearest ancestor with a local value wins. GetValueCore is asked, not GetValue, so
        // that an ancestor's default cannot hide a value set further up.
        for (const CUTKMarkupObject* o = m_pLogicalParent; o != nullptr; o = o->m_pLogicalParent) {
            if (CUTKMarkupObject* value = o->GetValueCore(property)) {
                return value;
            }
        }
    }
    return metadata->GetDefaultValue();
}

// Follows the same search order as GetValue and has to stay in step with it.
const CUTKMarkupObject* CUTKMarkupObject::GetValueSource(
    const CUTKMarkupDependencyProperty* property) const
{
    if (property == nullptr) {
        return nullptr;
    }
    if (GetValueCore(property) != nullptr) {
        return this;
    }
    if (property->Inherits()) {
        for (const CUTKMarkupObject* o = m_pLogicalParent; o != nullptr; o = o->m_pLogicalParent) {
            if (o->GetValueCore(property) != nullptr) {
                return o;
            }
        }
    }
    return nullptr;
}

int CUTKMarkupObject::ShareValue(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value)
{
    return PutValue(property, UTKHoldRef(value));
}

int CUTKMarkupObject::SetValue(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value)
{
    return PutValue(property, UTKAdoptRef(value));
}

int CUTKMarkupObject::PutValue(CUTKMarkupDependencyProperty* property,
                               CUTKRef<CUTKMarkupObject> given)
{
    // Taken now because given is empty once it has been moved into the store.
    CUTKMarkupObject* const value = given.Get();
    // On this return the holder given releases the value, which is how a rejected value is freed.
    if (property == nullptr ||
        (value != nullptr && !value->IsKindOf(property->GetValueType()))) {
        return 0;
    }
    // Removing a value from an object without a store needs no store, so null does not create one.
    if (value != nullptr && !m_pStore) {
        m_pStore = UTKAdoptRef(new CUTKMarkupProperties(this));
    }
    // The old value is held until it has been reported: the store releases it.
    const CUTKRef<CUTKMarkupObject> oldValue = UTKHoldRef(GetValue(property));
    if (m_pStore) {
        m_pStore->PutAt(property->GetIndex(), std::move(given));
    }
    // Read again instead of using value: after a removal the effective value may come from an
    // ancestor or the default. Clearing a local 5 over a default of 0 reports 5 to 0.
    CUTKMarkupObject* newValue = GetValue(property);
    // Skipped only when there was no effective value before and there is none now; setting the
    // same object again is still reported.
    if (oldValue || newValue != nullptr) {
        OnPropertyChanged(property, oldValue, newValue);
        if (property->Inherits()) {
            PropagateInheritedChange(property, oldValue, newValue);
        }
    }
    return 1;
}

bool CUTKMarkupObject::IsKindOf(const CUTKMarkupType* type) const
{
    return type != nullptr && GetType()->IsDerivedFrom(type);
}

void CUTKMarkupObject::PropagateInheritedChange(CUTKMarkupDependencyProperty* property,
                                                CUTKMarkupObject* oldValue,
                                                CUTKMarkupObject* newValue)
{
    // Depth first, without recursion: (object, next child index) pairs.
    std::vector<std::pair<CUTKMarkupObject*, int>> stack;
    // The starting object is on the stack only for its children; PutValue has already notified it.
    // With children A and B, and C below A, the order is A, C, B.
    stack.emplace_back(this, 0);
    while (!stack.empty()) {
        auto& top = stack.back();
        if (top.second >= top.first->GetLogicalChildrenCount()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before the child is pushed, so the walk resumes at the next sibling.
        // top must not be used after the emplace_back below, which may reallocate the stack.
        CUTKMarkupObject* child = top.first->GetLogicalChild(top.second++);
        if (child == nullptr) {
            continue;
        }
        if (child->IsKindOf(property->GetOwnerType())) {
            child->OnPropertyChanged(property, oldValue, newValue);
        }
        stack.emplace_back(child, 0);
    }
}

// MarkupCast relies on this check to make its static_cast valid.
CUTKMarkupObject* MarkupDynamicCast(const CUTKMarkupType* type, CUTKMarkupObject* object)
{
    return object != nullptr && object->IsKindOf(type) ? object : nullptr;
}
