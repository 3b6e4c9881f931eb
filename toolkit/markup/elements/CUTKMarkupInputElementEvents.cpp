// The input element's routed events and mouse handling: its events, the handler table, the
// routing of an event, event attributes of markup, the capture and the defaults of its input
// overridables.
#include "toolkit/markup/elements/CUTKMarkupInputElement.h"

#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Input events start and end here: each of the eight routed events is registered once on the
// element type, and an element keeps its handlers in a table of its own. Handlers get into that
// table from code through AddHandler or from markup, where an attribute whose property is an event
// names a delegate that the context looks up. RaiseEvent then calls the tables, on this element
// alone or up the logical parents, and passes an unstopped bubbling event on to the context.
// Capture and focus requests are handed to the context as well. The event pointers are null until
// RegisterEvents has run.
CUTKMarkupRoutedEvent* CUTKMarkupInputElement::s_mouseLeaveEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupInputElement::s_mouseEnterEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupInputElement::s_mouseLeftButtonUpEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupInputElement::s_mouseLeftButtonDownEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupInputElement::s_mouseRightButtonUpEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupInputElement::s_mouseRightButtonDownEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupInputElement::s_mouseMoveEvent = nullptr;
CUTKMarkupRoutedEvent* CUTKMarkupInputElement::s_lostMouseCaptureEvent = nullptr;

void CUTKMarkupInputElement::RegisterEvents()
{
    CUTKMarkupType* self = GetClassType();
    s_mouseLeaveEvent = CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"MouseLeave", 0, self);
    s_mouseEnterEvent = CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"MouseEnter", 0, self);
    s_mouseLeftButtonUpEvent =
        CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"MouseLeftButtonUp", 0, self);
    s_mouseLeftButtonDownEvent =
        CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"MouseLeftButtonDown", 0, self);
    s_mouseRightButtonUpEvent =
        CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"MouseRightButtonUp", 0, self);
    s_mouseRightButtonDownEvent =
        CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"MouseRightButtonDown", 0, self);
    s_mouseMoveEvent = CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"MouseMove", 0, self);
    s_lostMouseCaptureEvent =
        CUTKMarkupRoutedEvent::RegisterRoutedEvent(u"LostMouseCapture", 0, self);
}

void CUTKMarkupInputElement::ReleaseEventHandlers()
{
    // The pointer is cleared so that a second call does nothing and a later AddHandler starts a
    // new table.
    delete m_pHandlerTable;
    m_pHandlerTable = nullptr;
}

void CUTKMarkupInputElement::AddHandler(const CUTKMarkupRoutedEvent* event,
                                        CUTKMarkupDelegate* handler)
{
    // The raw pointer form takes over the caller's reference, so the caller must not release it
    // afterwards.
    AddHandler(event, UTKAdoptRef(handler));
}

void CUTKMarkupInputElement::AddHandler(const CUTKMarkupRoutedEvent* event,
                                        CUTKRef<CUTKMarkupDelegate> handler)
{
    // The table is made with the first handler; an element without handlers keeps a null pointer,
    // which RaiseEvent has to test.
    if (m_pHandlerTable == nullptr) {
        m_pHandlerTable = new CUTKMarkupEventHandlerTable();
    }
    m_pHandlerTable->Add(event, std::move(handler));
}

void CUTKMarkupInputElement::RaiseEvent(CUTKMarkupRoutedEventArgs* args)
{
    const CUTKMarkupRoutedEvent* event = args != nullptr ? args->GetEvent() : nullptr;
    if (event == nullptr) {
        return;
    }
    // An event that does not bubble stays on this element: neither the parents nor the context see
    // it, even when it has not been handled.
    if (!event->IsBubbling()) {
        if (m_pHandlerTable != nullptr) {
            m_pHandlerTable->Invoke(event, this, args);
        }
        return;
    }
    for (CUTKMarkupObject* o = this; o != nullptr; o = o->GetLogicalParent()) {
        // A logical parent that is no input element is stepped over without ending the walk; the
        // test also makes the cast below valid.
        if (!o->IsKindOf(GetClassType())) {
            continue;
        }
        auto* element = static_cast<CUTKMarkupInputElement*>(o);
        // The walk ends only when this table's Invoke returned true and the arguments are marked
        // handled. If a child's handler leaves them unhandled, the parent's handlers run next with
        // the same arguments.
        if (element->m_pHandlerTable != nullptr &&
            element->m_pHandlerTable->Invoke(event, element, args) && args->IsHandled()) {
            return;
        }
    }
    // Reached when no element stopped the event. The context is given the element the event was
    // raised on, not the last parent visited.
    if (CUTKMarkupContextBase* context = GetContext()) {
        context->RaiseEvent(this, args);
    }
}

void CUTKMarkupInputElement::SetPropertyObject(CUTKMarkupBuilder* builder,
                                               CUTKMarkupDependencyProperty* property,
                                               CUTKMarkupObject* value)
{
    // Only events are treated here; ordinary properties, and a null property, go to the base.
    if (property == nullptr || !property->IsEvent()) {
        CUTKMarkupObject::SetPropertyObject(builder, property, value);
        return;
    }
    if (GetContext() == nullptr) {
        MarkupThrowError(u"Markup Context is NULL");
    }
    auto* name = MarkupCast<CUTKMarkupString>(value);
    const char16_t* text = name != nullptr ? name->GetText() : u"";
    CUTKMarkupDelegate* handler = nullptr;
    if (CUTKMarkupContextBase* context = GetContext()) {
        handler = context->FindDelegate(text);
    }
    if (handler == nullptr) {
        MarkupThrowError(u"'%ls' delegate not found", {text});
    }
    // The element holds a reference of its own; the context keeps its own on the delegate.
    AddHandler(static_cast<CUTKMarkupRoutedEvent*>(property), UTKHoldRef(handler));
    UTKAdoptRef(value).Reset();  // the name given: ours once nothing threw, and not kept
}

void CUTKMarkupInputElement::CaptureMouse()
{
    // Without a context the request is dropped silently, as in the two methods below.
    if (CUTKMarkupContextBase* context = GetContext()) {
        context->CaptureMouse(this);
    }
}

void CUTKMarkupInputElement::ReleaseMouseCapture()
{
    if (CUTKMarkupContextBase* context = GetContext()) {
        context->ReleaseMouseCapture(this);
    }
}

void CUTKMarkupInputElement::Focus()
{
    if (CUTKMarkupContextBase* context = GetContext()) {
        context->FocusElement(this);
    }
}

void CUTKMarkupInputElement::OnMouseLeave(CUTKMarkupMouseEventArgs* /*args*/)
{
    // Leaving stores null, not a false object. An override that replaces this method or
    // OnMouseEnter must call it to keep the mouse-over property up to date.
    SetValue(s_isMouseOverProperty, nullptr);
}

void CUTKMarkupInputElement::OnMouseEnter(CUTKMarkupMouseEventArgs* /*args*/)
{
    SetValue(s_isMouseOverProperty, CUTKMarkupBool::CreateTrueValue());
}

void CUTKMarkupInputElement::OnMouseMove(CUTKMarkupMouseEventArgs* /*args*/) {}

void CUTKMarkupInputElement::OnQueryCursor(CUTKMarkupQueryCursorEventArgs* args)
{
    // With no cursor set, or a value that is not an int, the arguments stay untouched and the
    // query remains unhandled.
    const auto* cursor = MarkupCast<CUTKMarkupInt>(GetValue(s_cursorProperty));
    if (cursor == nullptr) {
        return;
    }
    args->SetHandled();
    // Only the low 16 bits are passed on: 0x12345 gives 0x2345.
    args->SetCursorId(cursor->GetValue() & 0xFFFF);
}

void CUTKMarkupInputElement::OnMouseLeftButtonUp(CUTKMarkupMouseButtonEventArgs* /*args*/) {}

void CUTKMarkupInputElement::OnMouseRightButtonUp(CUTKMarkupMouseButtonEventArgs* /*args*/) {}

void CUTKMarkupInputElement::OnMouseLeftButtonDown(CUTKMarkupMouseButtonEventArgs* /*args*/) {}

void CUTKMarkupInputElement::OnMouseRightButtonDown(CUTKMarkupMouseButtonEventArgs* /*args*/) {}

void CUTKMarkupInputElement::OnLostMouseCapture(CUTKMarkupMouseEventArgs* /*args*/) {}

void CUTKMarkupInputElement::OnMouseWheel(CUTKMarkupMouseWheelEventArgs* /*args*/) {}

// The default finds nothing at any point.
CUTKMarkupInputElement* CUTKMarkupInputElement::InputHitTest(int /*x*/, int /*y*/)
{
    return nullptr;
}
