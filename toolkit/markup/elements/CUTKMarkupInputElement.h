// CUTKMarkupInputElement: the base of every element that can receive input (UI elements and
// text elements). This file declares the whole class; its style side (value resolution with
// trigger and style values, implicit styles, triggers, resources) is in
// CUTKMarkupInputElement.cpp, its routed events and mouse handling in
// CUTKMarkupInputElementEvents.cpp.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupActiveTriggerCollection;
class CUTKMarkupContextBase;
class CUTKMarkupStyle;
class CUTKMarkupMouseEventArgs;
class CUTKMarkupMouseButtonEventArgs;
class CUTKMarkupQueryCursorEventArgs;
class CUTKMarkupMouseWheelEventArgs;
class CUTKMarkupEventHandlerTable;
class CUTKMarkupDelegate;
class CUTKMarkupRoutedEvent;
class CUTKMarkupRoutedEventArgs;

class CUTKMarkupInputElement : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupInputElement() noexcept;
    // Releases the handlers, the active triggers and the trigger value store.
    ~CUTKMarkupInputElement() override;

    // Local value, then the trigger value store, the current style, the type's default style.
    CUTKMarkupObject* GetValueCore(const CUTKMarkupDependencyProperty* property) const override;
    // Intercepts routed events (event attributes name handlers).
    void SetPropertyObject(CUTKMarkupBuilder* builder, CUTKMarkupDependencyProperty* property,
                           CUTKMarkupObject* value) override;
    // Tells its context (FinalizeMarkupObject), then deletes the element.
    void OnFinalRelease() override;
    bool BindContext(CUTKMarkupContextBase* context) noexcept override
    {
        SetContext(context);
        return true;
    }

    // Overridables after those of the object, in slot order.
    virtual void OnMouseLeave(CUTKMarkupMouseEventArgs* args);
    virtual void OnMouseEnter(CUTKMarkupMouseEventArgs* args);
    virtual void OnMouseMove(CUTKMarkupMouseEventArgs* args);
    virtual void OnQueryCursor(CUTKMarkupQueryCursorEventArgs* args);
    virtual void OnMouseLeftButtonUp(CUTKMarkupMouseButtonEventArgs* args);
    virtual void OnMouseRightButtonUp(CUTKMarkupMouseButtonEventArgs* args);
    virtual void OnMouseLeftButtonDown(CUTKMarkupMouseButtonEventArgs* args);
    virtual void OnMouseRightButtonDown(CUTKMarkupMouseButtonEventArgs* args);
    virtual void OnLostMouseCapture(CUTKMarkupMouseEventArgs* args);
    virtual void OnMouseWheel(CUTKMarkupMouseWheelEventArgs* args);
    virtual CUTKMarkupInputElement* InputHitTest(int x, int y);
    // The implicit style (a resource keyed by the element's exact type) and a full trigger
    // evaluation.
    virtual void ApplyStyle();

    // ---- styles, triggers, resources ---------------------------------------------------------
    // The resource under the key, searched from this element outward, or null (borrowed).
    // (Not FindResource: the system headers make that name a macro.)
    CUTKMarkupObject* FindResourceByKey(CUTKMarkupObject* key);
    // Re-evaluates the triggers after the property changed to the value (both null: all).
    void UpdateTriggers(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* value);
    CUTKMarkupStyle* GetCurrentStyle() const noexcept { return m_pCurrentStyle; }
    // The style becomes the current style (sealed); null clears it. Triggers are not evaluated.
    void SetCurrentStyle(CUTKMarkupStyle* style);
    CUTKMarkupActiveTriggerCollection* GetActiveTriggers() const noexcept
    {
        return m_pActiveTriggers.Get();
    }
    // The value the active triggers set for the property, or null (borrowed).
    CUTKMarkupObject* GetTriggerValue(const CUTKMarkupDependencyProperty* property) const;

    // ---- context -----------------------------------------------------------------------------
    CUTKMarkupContextBase* GetContext() const noexcept { return m_pContext; }
    // Binds the element to the context that made it (which counts the reference itself).
    void SetContext(CUTKMarkupContextBase* context) noexcept { m_pContext = context; }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_cursorProperty;
    static CUTKMarkupDependencyProperty* s_isMouseOverProperty;
    static CUTKMarkupDependencyProperty* s_resourcesProperty;
    static CUTKMarkupDependencyProperty* s_styleProperty;
    static CUTKMarkupDependencyProperty* s_isKeyboardFocusedProperty;
    static CUTKMarkupDependencyProperty* s_isFocusableProperty;
    static CUTKMarkupDependencyProperty* s_toolTipProperty;

    // ---- events (CUTKMarkupInputElementEvents.cpp) ---------------------------------------------
    // Appends a handler of the event, taking over the caller's reference to it.
    void AddHandler(const CUTKMarkupRoutedEvent* event, CUTKMarkupDelegate* handler);
    // The same for a held handler: the element keeps the holder's reference.
    void AddHandler(const CUTKMarkupRoutedEvent* event, CUTKRef<CUTKMarkupDelegate> handler);
    // Routes the arguments' event from this element: its own handlers for a direct event;
    // for a bubbling one those of every ancestor too until handled, then the context's.
    void RaiseEvent(CUTKMarkupRoutedEventArgs* args);
    // The mouse capture through the element's context (nothing without one).
    void CaptureMouse();
    void ReleaseMouseCapture();
    // A focus request to the context's keyboard navigation, which moves nothing.
    void Focus();

    static CUTKMarkupRoutedEvent* s_mouseLeaveEvent;
    static CUTKMarkupRoutedEvent* s_mouseEnterEvent;
    static CUTKMarkupRoutedEvent* s_mouseLeftButtonUpEvent;
    static CUTKMarkupRoutedEvent* s_mouseLeftButtonDownEvent;
    static CUTKMarkupRoutedEvent* s_mouseRightButtonUpEvent;
    static CUTKMarkupRoutedEvent* s_mouseRightButtonDownEvent;
    static CUTKMarkupRoutedEvent* s_mouseMoveEvent;
    static CUTKMarkupRoutedEvent* s_lostMouseCaptureEvent;

protected:
    // Registers the routed events of the input element (called by RegisterProperties).
    static void RegisterEvents();
    // Releases the handler table and its delegates (called by the destructor).
    void ReleaseEventHandlers();
    CUTKMarkupEventHandlerTable* m_pHandlerTable = nullptr;

private:
    CUTKMarkupContextBase* m_pContext = nullptr;
    CUTKRef<CUTKMarkupActiveTriggerCollection> m_pActiveTriggers;
    CUTKRef<CUTKMarkupProperties> m_pTriggerValues;
    CUTKMarkupStyle* m_pCurrentStyle = nullptr;
    // Depth of UpdateTriggers on this element: a trigger that feeds its own condition stops.
    int m_triggerDepth = 0;
};

// Applies the implicit styles of every input element of the tree, children first.
void MarkupApplyStyles(CUTKMarkupObject* root);
