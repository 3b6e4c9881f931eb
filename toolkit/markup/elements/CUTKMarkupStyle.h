// CUTKMarkupStyle: property values for many elements ("Style" in markup): setters, triggers,
// a target type, a style it is based on and resources. Sealed when it first becomes an
// element's style, into a value table that later changes of the setters do not touch.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupResourceDictionary;
class CUTKMarkupSetter;
class CUTKMarkupSetterColection;
class CUTKMarkupTrigger;
class CUTKMarkupTriggerCollection;

class CUTKMarkupStyle : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupStyle();
    // Clears the setters' parent and releases the setters and the value table.
    ~CUTKMarkupStyle() override;

    // A setter (resolved against the target type, then added); other content raises the
    // content error.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    // Resolves every trigger of a "Triggers" value before it is set.
    void SetPropertyObject(CUTKMarkupBuilder* builder, CUTKMarkupDependencyProperty* property,
                           CUTKMarkupObject* value) override;

    void Seal();
    // The type's default style, or null.
    static CUTKMarkupStyle* GetDefaultStyle(const CUTKMarkupType* type) noexcept;
    // Releases the type's previous default style, takes over the new one and seals it.
    static void SetDefaultStyle(CUTKMarkupType* type, CUTKMarkupStyle* style);
    bool IsSealed() const noexcept { return m_bSealed; }
    // The sealed value for the property, or null (also before sealing).
    CUTKMarkupObject* GetStyleValue(const CUTKMarkupDependencyProperty* property) const;
    void ResolveSetter(CUTKMarkupBuilder* builder, CUTKMarkupObject* setter);
    void ResolveTrigger(CUTKMarkupBuilder* builder, CUTKMarkupTrigger* trigger);

    CUTKMarkupSetterColection* GetSetters() const noexcept { return m_pSetters.Get(); }
    CUTKMarkupType* GetTargetType() const;
    CUTKMarkupStyle* GetBasedOn() const;
    CUTKMarkupTriggerCollection* GetTriggers() const;
    CUTKMarkupResourceDictionary* GetResources() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_resourcesProperty;
    static CUTKMarkupDependencyProperty* s_targetTypeProperty;
    static CUTKMarkupDependencyProperty* s_basedOnProperty;
    static CUTKMarkupDependencyProperty* s_triggersProperty;

private:
    CUTKRef<CUTKMarkupSetterColection> m_pSetters;
    bool m_bSealed = false;
    CUTKRef<CUTKMarkupProperties> m_pValues;
};

// The resource under the key, searched from the object outward: its "Resources", then its
// style's, then the logical parent's (a dictionary answers from itself; the search stops at a
// style). Null when none (borrowed).
CUTKMarkupObject* MarkupFindResource(CUTKMarkupObject* from, CUTKMarkupObject* key);
