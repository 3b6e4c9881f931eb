// The input element's style side: the resolution order with trigger and style values, its
// properties, implicit styles, trigger activation and resource lookup.
#include "toolkit/markup/elements/CUTKMarkupInputElement.h"

#include "toolkit/markup/elements/CUTKMarkupResourceDictionary.h"
#include "toolkit/markup/elements/CUTKMarkupStyle.h"
#include "toolkit/markup/elements/CUTKMarkupTrigger.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupProperties.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <vector>

namespace {

// A trigger whose setters change its own condition (directly or through other triggers) is
// evaluated again from the change notification; this many nested evaluations end it.
constexpr int kMaxTriggerDepth = 8;
// The same through a chain of elements (a trigger setting an inherited value that activates a
// child's trigger, and so on): nested evaluations of all elements together stop here, so the
// stack stays bounded whatever the tree.
constexpr int kMaxNestedTriggerUpdates = 64;
// One counter per thread, shared by all elements on it, while m_triggerDepth counts for a single
// element. UpdateTriggers raises both and stops at whichever limit is reached first.
thread_local int t_nestedTriggerUpdates = 0;
// Longest chain of BasedOn styles followed (a chain made in code may even loop).
constexpr int kMaxBasedOnChain = 64;

// Keeps the current style in step with the Style property. A new value that is no style ends up as
// null, which clears the current style. No trigger is evaluated here; that waits for ApplyStyle or
// the next property change passed to UpdateTriggers.
void OnStyleChanged(CUTKMarkupObject* object, const CUTKMarkupPropertyChangedEventArgs& args)
{
    if (auto* element = MarkupCast<CUTKMarkupInputElement>(object)) {
        element->SetCurrentStyle(MarkupCast<CUTKMarkupStyle>(args.m_pNewValue));
    }
}

// The cursor in effect is the context's business, so an element bound to none has nobody to tell
// and the change is only stored.
void OnCursorChanged(CUTKMarkupObject* object, const CUTKMarkupPropertyChangedEventArgs&)
{
    auto* element = MarkupCast<CUTKMarkupInputElement>(object);
    if (element != nullptr && element->GetContext() != nullptr) {
        element->GetContext()->OnElementCursorChanged(element);
    }
}

}  // namespace

MARKUP_IMPLEMENT_TYPE(CUTKMarkupInputElement, CUTKMarkupObject, nullptr,
                      &CUTKMarkupInputElement::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupInputElement::s_cursorProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupInputElement::s_isMouseOverProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupInputElement::s_resourcesProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupInputElement::s_styleProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupInputElement::s_isKeyboardFocusedProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupInputElement::s_isFocusableProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupInputElement::s_toolTipProperty = nullptr;

void CUTKMarkupInputElement::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    CUTKMarkupType* self = GetClassType();
    CUTKMarkupType* boolType = CUTKMarkupBool::GetClassType();
    // "Resources" is the style's property, shared.
    CUTKMarkupStyle::GetClassType()->EnsurePropertiesRegistered();
    s_cursorProperty = CUTKMarkupDependencyProperty::Register(
        u"Cursor", CUTKMarkupInt::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertCursor, &OnCursorChanged, 0));
    s_isMouseOverProperty = CUTKMarkupDependencyProperty::Register(
        u"IsMouseOver", boolType, self, new Metadata(CUTKMarkupBool::CreateFalseValue(), 0));
    // AddOwner is handed the style's static pointer as it is now, so the style's registration call
    // above has to come first.
    s_resourcesProperty =
        CUTKMarkupDependencyProperty::AddOwner(CUTKMarkupStyle::s_resourcesProperty, self);
    s_styleProperty = CUTKMarkupDependencyProperty::Register(
        u"Style", CUTKMarkupStyle::GetClassType(), self,
        new Metadata(nullptr, &OnStyleChanged, 0));
    // Unlike IsMouseOver, which is registered with no flags, a change of this property affects
    // rendering.
    s_isKeyboardFocusedProperty = CUTKMarkupDependencyProperty::Register(
        u"IsKeyboardFocused", boolType, self,
        new Metadata(CUTKMarkupBool::CreateFalseValue(), Metadata::AffectsRender));
    s_isFocusableProperty = CUTKMarkupDependencyProperty::Register(
        u"IsFocusable", boolType, self, new Metadata(CUTKMarkupBool::CreateFalseValue(), 0));
    s_toolTipProperty = CUTKMarkupDependencyProperty::Register(
        u"ToolTip", CUTKMarkupObject::GetClassType(), self);
    RegisterEvents();
}

// Out of line: the trigger holders need their classes.
CUTKMarkupInputElement::CUTKMarkupInputElement() noexcept = default;

// The handler table is a raw pointer that no member destructor frees, so it has to be released
// explicitly. The two trigger holders are counted references and are dropped here in a fixed
// order, the active list before the values it produced.
CUTKMarkupInputElement::~CUTKMarkupInputElement()
{
    ReleaseEventHandlers();
    m_pActiveTriggers.Reset();
    m_pTriggerValues.Reset();
}

// The first source with a non-null answer wins. A local value therefore hides a trigger's value
// without removing it: once the local value is gone, the stored trigger value shows again. A
// current style without a value for the property does not end the search, as the type's default
// style is still asked.
CUTKMarkupObject* CUTKMarkupInputElement::GetValueCore(
    const CUTKMarkupDependencyProperty* property) const
{
    if (CUTKMarkupObject* value = CUTKMarkupObject::GetValueCore(property)) {
        return value;
    }
    if (property == nullptr) {
        return nullptr;
    }
    // The store is created by the first trigger evaluation that changes something, so for many
    // elements it is still null here.
    if (m_pTriggerValues != nullptr) {
        if (CUTKMarkupObject* value = m_pTriggerValues->GetAt(property->GetIndex())) {
            return value;
        }
    }
    if (m_pCurrentStyle != nullptr) {
        if (CUTKMarkupObject* value = m_pCurrentStyle->GetStyleValue(property)) {
            return value;
        }
    }
    if (CUTKMarkupStyle* typeStyle = CUTKMarkupStyle::GetDefaultStyle(GetType())) {
        return typeStyle->GetStyleValue(property);
    }
    return nullptr;
}

// The context is told before the delete, while the element is still whole and its virtual calls
// reach the derived class. Nothing may touch the element after the last statement.
void CUTKMarkupInputElement::OnFinalRelease()
{
    if (m_pContext != nullptr) {
        m_pContext->FinalizeMarkupObject(this);
    }
    delete this;
}

CUTKMarkupObject* CUTKMarkupInputElement::GetTriggerValue(
    const CUTKMarkupDependencyProperty* property) const
{
    return m_pTriggerValues != nullptr && property != nullptr
               ? m_pTriggerValues->GetAt(property->GetIndex())
               : nullptr;
}

// The pointer is kept without taking a reference, so the style has to be kept alive elsewhere for
// as long as it is current. It is sealed before it is stored.
void CUTKMarkupInputElement::SetCurrentStyle(CUTKMarkupStyle* style)
{
    if (style != nullptr) {
        style->Seal();
    }
    m_pCurrentStyle = style;
}

CUTKMarkupObject* CUTKMarkupInputElement::FindResourceByKey(CUTKMarkupObject* key)
{
    return MarkupFindResource(this, key);
}

void CUTKMarkupInputElement::ApplyStyle()
{
    // A style that is already current, such as one set through the Style property, takes
    // precedence, and the resource lookup is then skipped. The lookup key is the type object
    // itself.
    if (m_pCurrentStyle == nullptr) {
        // Only the exact type: a style for a base class does not apply.
        auto* style = MarkupCast<CUTKMarkupStyle>(FindResourceByKey(GetType()));
        if (style != nullptr) {
            style->Seal();
            m_pCurrentStyle = style;
        }
    }
    if (m_pCurrentStyle == nullptr) {
        return;
    }
    // With a null property the deactivation pass is skipped and every trigger in the style chain
    // is tested against the element's present values.
    UpdateTriggers(nullptr, nullptr);
}

// Works in four steps: drop active triggers that no longer match, add those that do, rebuild the
// stored values, then send the notifications. Notifications come last because they can run this
// method again, and a nested run must find the list and the store already consistent.
void CUTKMarkupInputElement::UpdateTriggers(CUTKMarkupDependencyProperty* property,
                                            CUTKMarkupObject* value)
{
    // With a limit of 8, the outermost call sees depth 0 and the eighth nested level sees 7; the
    // ninth call sees 8 and returns without changing the active list or the stored values.
    if (m_triggerDepth >= kMaxTriggerDepth || t_nestedTriggerUpdates >= kMaxNestedTriggerUpdates) {
        return;
    }
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
    } guard(m_triggerDepth), nested(t_nestedTriggerUpdates);
    // Hold this element: a change notification below may drop the caller's reference (not
    // while it is being destroyed).
    CUTKRef<CUTKMarkupInputElement> held;
    if (GetRefCount() > 0) {
        held = this;
    }

    // The old value is held by reference because the store's entry is cleared or overwritten
    // before the notification that still needs it.
    struct Noted {
        CUTKMarkupDependencyProperty* property;
        CUTKRef<CUTKMarkupObject> oldValue;
    };
    std::vector<Noted> noted;
    // Must be called before the store is changed. Only the first call for a property records
    // anything, so a property that goes from A to null to B within one evaluation is reported
    // once, as A to B.
    auto note = [&](CUTKMarkupDependencyProperty* q) {
        if (q == nullptr) {
            return;
        }
        for (const Noted& n : noted) {
            if (n.property == q) {
                return;
            }
        }
        noted.push_back({q, UTKHoldRef(GetTriggerValue(q))});
    };
    bool changed = false;

    // Deactivate the triggers on this property whose condition no longer holds.
    if (property != nullptr && m_pActiveTriggers != nullptr) {
        // Runs from the end because removing an entry shifts the ones after it.
        for (int i = m_pActiveTriggers->GetCount() - 1; i >= 0; --i) {
            CUTKMarkupTrigger* trigger = m_pActiveTriggers->GetTrigger(i);
            if (trigger == nullptr || trigger->GetTriggerProperty() != property) {
                continue;
            }
            CUTKMarkupObject* condition = trigger->GetTriggerValue();
            if (condition != nullptr && condition->IsEqual(value)) {
                continue;
            }
            if (CUTKMarkupSetterColection* setters = trigger->GetSetters()) {
                for (int s = 0; s < setters->GetCount(); ++s) {
                    CUTKMarkupSetter* setter = setters->GetSetter(s);
                    CUTKMarkupDependencyProperty* q = setter ? setter->GetSetterProperty() : nullptr;
                    if (q != nullptr) {
                        note(q);
                        // The value is cleared even if another active trigger also sets this
                        // property. If T1 and T2 both set it and T2 ends, the rebuild below puts
                        // T1's value back.
                        if (m_pTriggerValues != nullptr) {
                            m_pTriggerValues->SetAt(q->GetIndex(), nullptr);
                        }
                    }
                }
            }
            m_pActiveTriggers->Remove(i);
            changed = true;
        }
    }

    // Activate: the based-on styles first, so that their triggers come earlier in the list.
    CUTKMarkupStyle* style = m_pCurrentStyle ? m_pCurrentStyle : CUTKMarkupStyle::GetDefaultStyle(GetType());
    std::vector<CUTKMarkupStyle*> chain;
    // Collects the style first and its bases after it. A style met twice ends the walk: A based on
    // B based on A gives A, B, and the reversed loop below then visits B before A.
    for (CUTKMarkupStyle* s = style; s != nullptr && chain.size() < kMaxBasedOnChain;
         s = s->GetBasedOn()) {
        bool seen = false;
        for (CUTKMarkupStyle* c : chain) {
            seen = seen || c == s;
        }
        if (seen) {
            break;
        }
        chain.push_back(s);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        CUTKMarkupTriggerCollection* triggers = (*it)->GetTriggers();
        // Goes from the last trigger to the first. Since later entries of the active list win, in
        // a full evaluation the trigger declared first prevails: of indexes 2, 1, 0, added in that
        // order, index 0 has the last word. A missing collection starts at -1 and skips the loop.
        for (int i = triggers ? triggers->GetCount() - 1 : -1; i >= 0; --i) {
            CUTKMarkupTrigger* trigger = triggers->GetTrigger(i);
            CUTKMarkupDependencyProperty* q = trigger ? trigger->GetTriggerProperty() : nullptr;
            if (q == nullptr || (property != nullptr && q != property)) {
                continue;
            }
            // After a change, the value passed in is tested; in a full evaluation each trigger's
            // property is read through the whole resolution order.
            CUTKMarkupObject* test = property != nullptr ? value : GetValue(q);
            CUTKMarkupObject* condition = trigger->GetTriggerValue();
            if (condition == nullptr || !condition->IsEqual(test)) {
                continue;
            }
            if (!m_pActiveTriggers) {
                m_pActiveTriggers = UTKAdoptRef(new CUTKMarkupActiveTriggerCollection());
            }
            // A trigger that matches again moves to the end instead of being listed twice.
            CUTKRef<CUTKMarkupTrigger> adding = UTKHoldRef(trigger);
            // The reference in "adding" is taken before the removal, so the trigger stays alive
            // between leaving the list and entering it again.
            const int at = m_pActiveTriggers->IndexOf(trigger);
            if (at >= 0) {
                m_pActiveTriggers->Remove(at);
            }
            m_pActiveTriggers->Add(adding.Detach());
            changed = true;
        }
    }

    // Recompute the trigger values: the latest active trigger setting a property wins.
    if (changed) {
        if (!m_pTriggerValues) {
            m_pTriggerValues = UTKAdoptRef(new CUTKMarkupProperties(nullptr));
        }
        for (int i = 0; m_pActiveTriggers != nullptr && i < m_pActiveTriggers->GetCount(); ++i) {
            CUTKMarkupTrigger* trigger = m_pActiveTriggers->GetTrigger(i);
            CUTKMarkupSetterColection* setters = trigger ? trigger->GetSetters() : nullptr;
            for (int s = 0; setters != nullptr && s < setters->GetCount(); ++s) {
                CUTKMarkupSetter* setter = setters->GetSetter(s);
                CUTKMarkupDependencyProperty* q = setter ? setter->GetSetterProperty() : nullptr;
                CUTKMarkupObject* v = setter ? setter->GetSetterValue() : nullptr;
                // A setter without a value is skipped, leaving in place what an earlier trigger
                // set.
                if (q == nullptr || v == nullptr) {
                    continue;
                }
                // An equal value is neither noted nor written, so a trigger that merely matches
                // again does not cause a notification by itself.
                if (!v->IsEqual(m_pTriggerValues->GetAt(q->GetIndex()))) {
                    note(q);
                    m_pTriggerValues->ShareAt(q->GetIndex(), v);
                }
            }
        }
    }

    for (Noted& n : noted) {
        // This is the trigger value, not the resolved one: null means that no active trigger sets
        // the property any more, though a style may still supply a value. It is read at this
        // point, so it includes what notifications earlier in this loop changed.
        CUTKMarkupObject* newValue = GetTriggerValue(n.property);
        if (n.oldValue || newValue != nullptr) {
            OnPropertyChanged(n.property, n.oldValue, newValue);
            // Descendants may take their value from this element, so they have to be told as well.
            if (n.property->Inherits()) {
                PropagateInheritedChange(n.property, n.oldValue, newValue);
            }
        }
        n.oldValue.Reset();
    }
}

// An explicit stack keeps deep trees from exhausting the call stack. A root with children a and b
// is handled in the order a, b, root. Objects that are not input elements get no style, but their
// children are still visited.
void MarkupApplyStyles(CUTKMarkupObject* root)
{
    if (root == nullptr) {
        return;
    }
    // Children before their parents, without recursion: (object, next child index).
    std::vector<std::pair<CUTKMarkupObject*, int>> stack;
    stack.emplace_back(root, 0);
    while (!stack.empty()) {
        // This reference is invalid once a child is pushed, as the vector may reallocate. The
        // child index is therefore advanced before the push, and the loop restarts right after it.
        auto& top = stack.back();
        if (top.second < top.first->GetLogicalChildrenCount()) {
            CUTKMarkupObject* child = top.first->GetLogicalChild(top.second++);
            if (child != nullptr) {
                stack.emplace_back(child, 0);
            }
            continue;
        }
        // Copied out before the pop, which destroys the entry that "top" refers to.
        CUTKMarkupObject* done = top.first;
        stack.pop_back();
        if (auto* element = MarkupCast<CUTKMarkupInputElement>(done)) {
            element->ApplyStyle();
        }
    }
}
