// CUTKMarkupKeyboardNavigation: the attached focus-order properties ("IsTabStop",
// "TabNavigation", "TabIndex") that markup may set on any element, and the keyboard entry of a
// markup context. It stores the properties but moves no focus: it handles none of the input
// offered to it and ignores focus requests.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupInputElement;
class CUTKMarkupContextBase;

class CUTKMarkupKeyboardNavigation : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    // The type's create function makes one without context.
    explicit CUTKMarkupKeyboardNavigation(CUTKMarkupContextBase* context = nullptr) noexcept
        : m_pContext(context)
    {
    }
    CUTKMarkupContextBase* GetContext() const noexcept { return m_pContext; }

    // The host's keyboard input, as its context reads it from the window's messages: a key
    // pressed (its virtual-key code), the host's focus gained or lost. Never handled.
    bool OnKeyDown(int virtualKey);
    bool OnFocusChange(bool gained);
    // A focus request from an element: nothing moves.
    void Focus(CUTKMarkupInputElement* element);

    // "Continue", "Once", "Cycle", "None", "Contained", "Local", ignoring case.
    static CUTKMarkupObject* ConvertTabNavigation(CUTKMarkupBuilder* builder,
                                                  CUTKMarkupObject* value);
    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_isTabStopProperty;
    static CUTKMarkupDependencyProperty* s_tabNavigationProperty;
    static CUTKMarkupDependencyProperty* s_tabIndexProperty;

private:
    CUTKMarkupContextBase* m_pContext;
};
