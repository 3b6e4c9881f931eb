// The markup context's mouse routing: the element under the mouse with its leave and enter
// events, moves, buttons, the wheel, the cursor, the capture and the tooltips.
#include "toolkit/markup/host/CUTKMarkupContext.h"

#include "toolkit/markup/devices/MarkupWideText.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <vector>

namespace {

// An element and its input-element ancestors, innermost first, each held until the routing
// is over (a handler may release the tree).
class InputChain {
public:
    // Null gives an empty chain. The walk continues past parents that are not input elements, so
    // an input element further out still joins the chain.
    explicit InputChain(CUTKMarkupInputElement* element)
    {
        for (CUTKMarkupObject* o = element; o != nullptr; o = o->GetLogicalParent()) {
            if (o->IsKindOf(CUTKMarkupInputElement::GetClassType())) {
                m_elements.push_back(UTKHoldRef(static_cast<CUTKMarkupInputElement*>(o)));
            }
        }
    }
    InputChain(const InputChain&) = delete;
    InputChain& operator=(const InputChain&) = delete;

    bool Empty() const noexcept { return m_elements.empty(); }
    // Needs a chain that is not empty, as does DropOutermost; the loop in SetMouseOver tests Empty
    // on both chains before each use.
    CUTKMarkupInputElement* Outermost() const noexcept { return m_elements.back(); }
    void DropOutermost() { m_elements.pop_back(); }
    const std::vector<CUTKRef<CUTKMarkupInputElement>>& Elements() const noexcept
    {
        return m_elements;
    }

private:
    std::vector<CUTKRef<CUTKMarkupInputElement>> m_elements;
};

// An element counts as its own ancestor, so a hit on the capturing element itself passes. A null
// on either side gives false.
bool IsSelfOrAncestor(const CUTKMarkupObject* ancestor, const CUTKMarkupObject* element)
{
    for (const CUTKMarkupObject* o = element; o != nullptr; o = o->GetLogicalParent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CUTKMarkupContext::CaptureMouse(CUTKMarkupInputElement* element)
{
    if (element == m_pCapture) {
        return;
    }
    ::SetCapture(m_hHost);
    // Stored after the Win32 call, so whatever runs inside SetCapture still finds the previous
    // element here.
    m_pCapture = element;
}

void CUTKMarkupContext::ReleaseMouseCapture(CUTKMarkupInputElement* /*element*/)
{
    // Cleared first, so that the capture change this causes raises no lost-capture event.
    m_pCapture = nullptr;
    // Only the host's own capture: another window that took it keeps it.
    if (::GetCapture() == m_hHost) {
        ::ReleaseCapture();
    }
}

void CUTKMarkupContext::OnCaptureChanged()
{
    // Null here means that ReleaseMouseCapture gave the capture up on purpose, or that no element
    // had it; neither is reported as a loss.
    if (m_pCapture == nullptr) {
        return;
    }
    // The reference keeps the element alive through its handlers, which may drop the tree it
    // belongs to.
    CUTKRef<CUTKMarkupInputElement> element = UTKHoldRef(m_pCapture);
    const auto args = UTKAdoptRef(new CUTKMarkupMouseEventArgs(
        CUTKMarkupInputElement::s_lostMouseCaptureEvent, element));
    element->RaiseEvent(args.Get());
    if (!args->IsHandled()) {
        element->OnLostMouseCapture(args.Get());
    }
    m_pCapture = nullptr;
    element.Reset();
}

void CUTKMarkupContext::RaiseEvent(CUTKMarkupInputElement* source, CUTKMarkupRoutedEventArgs* args)
{
    // With no handler table, or with args that carry no event, nothing is invoked and the args
    // keep their handled state.
    if (m_pHandlerTable != nullptr && args->GetEvent() != nullptr) {
        m_pHandlerTable->Invoke(args->GetEvent(), source, args);
    }
}

// Only the elements that differ between the two chains hear of the change. Going from button B to
// label L, both in panel P under root R, the chains are B, P, R and L, P, R; R and P are dropped,
// so B gets the leave event and L the enter event. Passing null makes every element of the old
// chain a candidate for leave.
void CUTKMarkupContext::SetMouseOver(CUTKMarkupInputElement* element, int x, int y)
{
    if (element == m_pMouseOver) {
        return;
    }
    if (element == nullptr) {
        m_pRootUnderMouse = nullptr;
    }
    InputChain oldChain(m_pMouseOver);
    InputChain newChain(element);
    // Compared from the outer end, because the shared ancestors sit there; the first difference
    // ends the common part.
    while (!oldChain.Empty() && !newChain.Empty() && oldChain.Outermost() == newChain.Outermost()) {
        oldChain.DropOutermost();
        newChain.DropOutermost();
    }
    const auto leave = UTKAdoptRef(new CUTKMarkupMouseEventArgs(
        CUTKMarkupInputElement::s_mouseLeaveEvent, m_pMouseOver, x, y));
    const auto enter = UTKAdoptRef(new CUTKMarkupMouseEventArgs(
        CUTKMarkupInputElement::s_mouseEnterEvent, element, x, y));
    // Set after the leave args took the old element and before any handler runs, so handlers that
    // ask the context already find the new one.
    m_pMouseOver = element;
    for (CUTKMarkupInputElement* e : oldChain.Elements()) {
        e->RaiseEvent(leave.Get());
        if (!leave->IsHandled()) {
            e->OnMouseLeave(leave.Get());
        }
        // A handled event stops going outward. Enter has args of its own, so a handled leave does
        // not suppress it.
        if (leave->IsHandled()) {
            break;
        }
    }
    for (CUTKMarkupInputElement* e : newChain.Elements()) {
        e->RaiseEvent(enter.Get());
        if (!enter->IsHandled()) {
            e->OnMouseEnter(enter.Get());
        }
        if (enter->IsHandled()) {
            break;
        }
    }
}

void CUTKMarkupContext::HandleMouseMove(CUTKMarkupUIElement* root, int x, int y)
{
    CUTKMarkupInputElement* hit = root->InputHitTest(x, y);
    if (m_pCapture != nullptr && hit != nullptr) {
        // During a capture the mouse is either over the capturing element or over nothing: a hit
        // on a descendant becomes the capturing element, and a hit elsewhere becomes null.
        hit = IsSelfOrAncestor(m_pCapture, hit) ? m_pCapture : nullptr;
    }
    if (hit != m_pMouseOver) {
        SetMouseOver(hit, x, y);
        // Windows drops a leave request once it has delivered WM_MOUSELEAVE, so the request is
        // made again whenever a new element comes under the mouse.
        if (m_pMouseOver != nullptr) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = m_hHost;
            track.dwHoverTime = 0;
            ::TrackMouseEvent(&track);
        }
        if (!HandleSetCursor()) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        }
    }
    // Taken from the member and not from the hit, since the leave and enter handlers have run in
    // between.
    m_pRootUnderMouse = m_pMouseOver != nullptr ? root : nullptr;
    if (m_pMouseOver == nullptr) {
        return;
    }
    InputChain chain(m_pMouseOver);
    const auto args = UTKAdoptRef(new CUTKMarkupMouseEventArgs(
        CUTKMarkupInputElement::s_mouseMoveEvent, m_pMouseOver, x, y));
    for (CUTKMarkupInputElement* e : chain.Elements()) {
        e->RaiseEvent(args.Get());
        if (!args->IsHandled()) {
            e->OnMouseMove(args.Get());
        }
        if (args->IsHandled()) {
            break;
        }
    }
}

BOOL CUTKMarkupContext::HandleMouseUpDown(UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    // The capturing element gets the buttons even when the mouse is outside it; without a capture
    // they go to the element under the mouse.
    CUTKMarkupInputElement* target = m_pCapture != nullptr ? m_pCapture : m_pMouseOver;
    if (target == nullptr) {
        return FALSE;
    }
    const CUTKMarkupRoutedEvent* event = nullptr;
    void (CUTKMarkupInputElement::*handler)(CUTKMarkupMouseButtonEventArgs*) = nullptr;
    switch (message) {
    case WM_LBUTTONDOWN:
    // In a window class that asks for double clicks, the second press arrives as this message
    // instead of WM_LBUTTONDOWN, so it is routed as another press.
    case WM_LBUTTONDBLCLK:
        event = CUTKMarkupInputElement::s_mouseLeftButtonDownEvent;
        handler = &CUTKMarkupInputElement::OnMouseLeftButtonDown;
        break;
    case WM_LBUTTONUP:
        event = CUTKMarkupInputElement::s_mouseLeftButtonUpEvent;
        handler = &CUTKMarkupInputElement::OnMouseLeftButtonUp;
        break;
    case WM_RBUTTONDOWN:
        event = CUTKMarkupInputElement::s_mouseRightButtonDownEvent;
        handler = &CUTKMarkupInputElement::OnMouseRightButtonDown;
        break;
    case WM_RBUTTONUP:
        event = CUTKMarkupInputElement::s_mouseRightButtonUpEvent;
        handler = &CUTKMarkupInputElement::OnMouseRightButtonUp;
        break;
    default:
        return FALSE;
    }
    InputChain chain(target);
    // The casts keep the sign, as a captured mouse can be left of or above the window: a low word
    // of 0xFFFB becomes -5, not 65531.
    const auto args = UTKAdoptRef(new CUTKMarkupMouseButtonEventArgs(
        event, target, static_cast<short>(LOWORD(lParam)),
        static_cast<short>(HIWORD(lParam))));
    for (CUTKMarkupInputElement* e : chain.Elements()) {
        e->RaiseEvent(args.Get());
        if (!args->IsHandled()) {
            (e->*handler)(args.Get());
        }
        if (args->IsHandled()) {
            break;
        }
    }
    return args->IsHandled() ? TRUE : FALSE;
}

// The wheel follows the element under the mouse even during a capture, and it reaches the
// elements' own OnMouseWheel only, without RaiseEvent.
BOOL CUTKMarkupContext::HandleMouseWheel(int delta)
{
    if (m_pMouseOver == nullptr) {
        return FALSE;
    }
    InputChain chain(m_pMouseOver);
    const auto args = UTKAdoptRef(
        new CUTKMarkupMouseWheelEventArgs(m_pMouseOver, delta));
    for (CUTKMarkupInputElement* e : chain.Elements()) {
        e->OnMouseWheel(args.Get());
        if (args->IsHandled()) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CUTKMarkupContext::HandleSetCursor()
{
    if (m_pMouseOver == nullptr) {
        return FALSE;
    }
    InputChain chain(m_pMouseOver);
    const auto args = UTKAdoptRef(new CUTKMarkupQueryCursorEventArgs(m_pMouseOver));
    for (CUTKMarkupInputElement* e : chain.Elements()) {
        e->OnQueryCursor(args.Get());
        if (!args->IsHandled()) {
            continue;
        }
        // The handler's choice is a system cursor's id; one the system lacks sets none.
        if (HCURSOR cursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(args->GetCursorId()))) {
            ::SetCursor(cursor);
            return TRUE;
        }
        // The innermost element that answers decides; its ancestors are not asked even when its
        // cursor cannot be loaded.
        return FALSE;
    }
    return FALSE;
}

void CUTKMarkupContext::OnElementCursorChanged(CUTKMarkupInputElement* /*element*/)
{
    // Asks again from the element under the mouse, whichever element changed; if none answers, the
    // present cursor stays.
    HandleSetCursor();
}

INT_PTR CUTKMarkupContext::OnToolHitTest(TOOLINFO* record)
{
    if (m_pMouseOver == nullptr) {
        return -1;
    }
    InputChain chain(m_pMouseOver);
    // The nearest element outward with a string tip wins, and the rectangle is that element's, not
    // the one of the inner element that was hit.
    for (CUTKMarkupInputElement* e : chain.Elements()) {
        auto* tip = MarkupCast<CUTKMarkupString>(e->GetValue(CUTKMarkupInputElement::s_toolTipProperty));
        if (tip == nullptr) {
            continue;
        }
        const RECT rect = GetClientBoundingRect(e);
        // The address serves as the tool's id, so neighbouring elements with tips of their own
        // count as different tools.
        const INT_PTR id = reinterpret_cast<INT_PTR>(e);
        CUTKToolTipContext::FillToolInfo(record, m_hHost, CRect(rect), id, MarkupWide(tip->GetText()));
        return id;
    }
    return -1;
}
