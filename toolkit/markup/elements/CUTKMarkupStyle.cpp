// Styles: setter and trigger resolution while building, sealing into a value table, and the
// resource search that implicit styles and resource references use.
#include "toolkit/markup/elements/CUTKMarkupStyle.h"

#include "toolkit/markup/elements/CUTKMarkupInputElement.h"
#include "toolkit/markup/elements/CUTKMarkupResourceDictionary.h"
#include "toolkit/markup/elements/CUTKMarkupTrigger.h"
#include "toolkit/markup/object/CUTKMarkupBuilder.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupProperties.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <vector>

namespace {

// Limits how many styles one Seal call collects. In a chain of 70 unsealed styles the nearest 64
// are sealed, and the farthest of these inherits nothing from its still unsealed base.
constexpr int kMaxBasedOnChain = 64;
const char16_t kSetterIncomplete[] = u"Must specify both Property and Value for Setter.";

}  // namespace

MARKUP_IMPLEMENT_TYPE(CUTKMarkupStyle, CUTKMarkupObject, u"Style",
                      &CUTKMarkupStyle::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupStyle::s_resourcesProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupStyle::s_targetTypeProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupStyle::s_basedOnProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupStyle::s_triggersProperty = nullptr;

void CUTKMarkupStyle::RegisterProperties()
{
    // Setters and triggers are read through their static descriptors while a style is built, so
    // these must be registered by then.
    CUTKMarkupSetter::GetClassType()->EnsurePropertiesRegistered();
    CUTKMarkupTrigger::GetClassType()->EnsurePropertiesRegistered();
    CUTKMarkupType* self = GetClassType();
    s_resourcesProperty = CUTKMarkupDependencyProperty::Register(
        u"Resources", CUTKMarkupResourceDictionary::GetClassType(), self);
    s_targetTypeProperty = CUTKMarkupDependencyProperty::Register(
        u"TargetType", CUTKMarkupType::GetClassType(), self);
    s_basedOnProperty = CUTKMarkupDependencyProperty::Register(u"BasedOn", self, self);
    s_triggersProperty = CUTKMarkupDependencyProperty::Register(
        u"Triggers", CUTKMarkupTriggerCollection::GetClassType(), self);
}

CUTKMarkupStyle::CUTKMarkupStyle() : m_pSetters(new CUTKMarkupSetterColection(), kAdoptRef)
{
    m_pSetters->SetLogicalParent(this);
}

CUTKMarkupStyle::~CUTKMarkupStyle()
{
    // The collection is reference counted and may live on elsewhere, so its link to this style is
    // cut first.
    m_pSetters->SetLogicalParent(nullptr);
    // The setters go before the sealed values.
    m_pSetters.Reset();
    m_pValues.Reset();
}

CUTKMarkupType* CUTKMarkupStyle::GetTargetType() const
{
    return MarkupCast<CUTKMarkupType>(GetValue(s_targetTypeProperty));
}

CUTKMarkupStyle* CUTKMarkupStyle::GetBasedOn() const
{
    return MarkupCast<CUTKMarkupStyle>(GetValue(s_basedOnProperty));
}

CUTKMarkupTriggerCollection* CUTKMarkupStyle::GetTriggers() const
{
    return MarkupCast<CUTKMarkupTriggerCollection>(GetValue(s_triggersProperty));
}

CUTKMarkupResourceDictionary* CUTKMarkupStyle::GetResources() const
{
    return MarkupCast<CUTKMarkupResourceDictionary>(GetValue(s_resourcesProperty));
}

// Turns a name into a property descriptor and the value into the property's type. It takes a plain
// object because triggers pass through here too, their own property and value being stored under
// the same two descriptors.
void CUTKMarkupStyle::ResolveSetter(CUTKMarkupBuilder* builder, CUTKMarkupObject* setter)
{
    CUTKMarkupObject* named = setter->GetValue(CUTKMarkupSetter::s_propertyProperty);
    auto* property = MarkupCast<CUTKMarkupDependencyProperty>(named);
    // A property that is already a descriptor skips the name lookup, so resolving twice does no
    // harm.
    if (property == nullptr) {
        auto* text = MarkupCast<CUTKMarkupString>(named);
        if (text == nullptr) {
            MarkupThrowError(kSetterIncomplete);
        }
        // The lookup uses the target type as it stands now; a target type set later does not
        // change a property already resolved.
        property = CUTKMarkupBuilder::FindPropertyByName(GetTargetType(), text->GetText());
        if (property == nullptr) {
            MarkupThrowError(u"Cannot find the Style Property '%ls'", {text->GetText()});
        }
        // The descriptor takes the place of the text object, so the text must not be used after
        // this.
        setter->ShareValue(CUTKMarkupSetter::s_propertyProperty, property);
    }
    CUTKMarkupObject* value = setter->GetValue(CUTKMarkupSetter::s_valueProperty);
    if (value == nullptr) {
        MarkupThrowError(kSetterIncomplete);
    }
    // Only a value of another type is converted. Without a builder it is stored as given.
    if (!value->IsKindOf(property->GetValueType()) && builder != nullptr) {
        setter->SetValue(CUTKMarkupSetter::s_valueProperty, builder->ConvertValue(property, value));
    }
}

void CUTKMarkupStyle::ResolveTrigger(CUTKMarkupBuilder* builder, CUTKMarkupTrigger* trigger)
{
    // The trigger's own property and value are resolved first, then those of each setter it holds.
    ResolveSetter(builder, trigger);
    if (CUTKMarkupSetterColection* setters = trigger->GetSetters()) {
        for (int i = 0; i < setters->GetCount(); ++i) {
            ResolveSetter(builder, setters->GetSetter(i));
        }
    }
}

void CUTKMarkupStyle::SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content)
{
    auto* setter = MarkupCast<CUTKMarkupSetter>(content);
    if (setter == nullptr) {
        CUTKMarkupObject::SetContentObject(builder, content);
        return;
    }
    // Resolving comes before adding, so a setter that raises an error never gets into the list.
    ResolveSetter(builder, setter);
    m_pSetters->Add(setter);
}

void CUTKMarkupStyle::SetPropertyObject(CUTKMarkupBuilder* builder,
                                        CUTKMarkupDependencyProperty* property,
                                        CUTKMarkupObject* value)
{
    // Triggers are resolved before the base stores the collection, so an error leaves the property
    // unset.
    if (property == s_triggersProperty) {
        if (auto* triggers = MarkupCast<CUTKMarkupTriggerCollection>(value)) {
            for (int i = 0; i < triggers->GetCount(); ++i) {
                ResolveTrigger(builder, triggers->GetTrigger(i));
            }
        }
    }
    CUTKMarkupObject::SetPropertyObject(builder, property, value);
}

// Builds the flat table that GetStyleValue reads, for this style and its unsealed bases. A setter
// added after sealing does not reach the table.
void CUTKMarkupStyle::Seal()
{
    if (m_bSealed) {
        return;
    }
    // The based-on chain, nearest first; a chain that loops is cut where it meets itself.
    std::vector<CUTKMarkupStyle*> chain;
    // The walk stops at a sealed base, since its table is already complete.
    for (CUTKMarkupStyle* s = this; s != nullptr && !s->m_bSealed &&
                                    static_cast<int>(chain.size()) < kMaxBasedOnChain;
         s = s->GetBasedOn()) {
        bool seen = false;
        for (CUTKMarkupStyle* c : chain) {
            seen = seen || c == s;
        }
        // If X is based on Y and Y on X, the chain holds X and Y and ends on meeting X again.
        if (seen) {
            break;
        }
        chain.push_back(s);
    }
    // Seal from the farthest base inward, each copying its (sealed) base's table first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        CUTKMarkupStyle* s = *it;
        if (!s->m_pValues) {
            s->m_pValues = UTKAdoptRef(new CUTKMarkupProperties(nullptr));
        }
        s->SetLogicalParent(nullptr);
        CUTKMarkupStyle* base = s->GetBasedOn();
        // The base is still unsealed where a loop or the length limit cut the chain; nothing is
        // copied then. In the loop of X and Y, Y is sealed without values from X, and X then
        // copies Y's table.
        if (base != nullptr && base != s && base->m_bSealed && base->m_pValues) {
            const int length = base->m_pValues->GetLength();
            for (int i = 0; i < length; ++i) {
                // Slots are numbered by property index, the same in every table, so a value keeps
                // its position. Empty slots are passed over.
                if (CUTKMarkupObject* v = base->m_pValues->GetAt(i)) {
                    s->m_pValues->ShareAt(i, v);
                }
            }
        }
        CUTKMarkupSetterColection* setters = s->m_pSetters.Get();
        // The style's own setters come after the copy so that they win. If the base fills slots 3
        // and 5 and a setter here names slot 5, slot 3 stays inherited and slot 5 is replaced.
        // Among setters of one property the last wins.
        for (int i = 0; i < setters->GetCount(); ++i) {
            CUTKMarkupSetter* setter = setters->GetSetter(i);
            CUTKMarkupDependencyProperty* property = setter->GetSetterProperty();
            CUTKMarkupObject* value = setter->GetSetterValue();
            if (property != nullptr && value != nullptr) {
                s->m_pValues->ShareAt(property->GetIndex(), value);
            }
        }
        // Set only when the table is complete, because the next style in the chain tests this flag
        // before copying.
        s->m_bSealed = true;
    }
}

CUTKMarkupObject* CUTKMarkupStyle::GetStyleValue(const CUTKMarkupDependencyProperty* property) const
{
    // The answer is null until the table exists, and also for a property the style does not set.
    return m_pValues && property != nullptr ? m_pValues->GetAt(property->GetIndex())
                                                       : nullptr;
}

// Searches outward from an object: its own resources, then those of its style, then the same for
// each logical parent. The nearest match wins, and the result is borrowed.
CUTKMarkupObject* MarkupFindResource(CUTKMarkupObject* from, CUTKMarkupObject* key)
{
    if (from == nullptr || key == nullptr) {
        return nullptr;
    }
    // Starting from a dictionary, only that dictionary is searched; its parents are not.
    if (auto* dictionary = MarkupCast<CUTKMarkupResourceDictionary>(from)) {
        return dictionary->Lookup(key);
    }
    for (CUTKMarkupObject* o = from; o != nullptr; o = o->GetLogicalParent()) {
        auto* resources =
            MarkupCast<CUTKMarkupResourceDictionary>(o->GetValue(CUTKMarkupStyle::s_resourcesProperty));
        if (resources != nullptr) {
            if (CUTKMarkupObject* found = resources->Lookup(key)) {
                return found;
            }
        }
        auto* style =
            MarkupCast<CUTKMarkupStyle>(o->GetValue(CUTKMarkupInputElement::s_styleProperty));
        if (style != nullptr && style->GetResources() != nullptr) {
            if (CUTKMarkupObject* found = style->GetResources()->Lookup(key)) {
                return found;
            }
        }
        // A style ends the climb once its own resources have been searched, so a search begun
        // inside it does not reach the elements around it.
        if (MarkupCast<CUTKMarkupStyle>(o) != nullptr) {
            break;
        }
    }
    return nullptr;
}

CUTKMarkupStyle* CUTKMarkupStyle::GetDefaultStyle(const CUTKMarkupType* type) noexcept
{
    // Only a style is ever set as a type's default.
    return static_cast<CUTKMarkupStyle*>(type->GetDefaultStyleObject());
}

void CUTKMarkupStyle::SetDefaultStyle(CUTKMarkupType* type, CUTKMarkupStyle* style)
{
    // Sealing comes first, so the type never gets a default style whose table is not built. Null
    // is passed on as it is.
    if (style != nullptr) {
        style->Seal();
    }
    type->SetDefaultStyleObject(style);
}
