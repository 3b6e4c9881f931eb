/*
 * Gives a windowless strip button its place, its state and its press handling. During layout the
 * manager passes a free rectangle from button to button, and each shown one cuts its own extent
 * off the far end. A press runs a modal loop under mouse capture that sends ticks to OnExecute
 * while the button is held and one final non-tick call for a click. The manager's
 * m_pTrackedNavigateButton ties the loop to the destructor: once it no longer points at this
 * button, the loop knows the button was destroyed.
 */
#include "toolkit/tabmanager/CUTKTabManagerNavigateButton.h"

#include "toolkit/common/ModalDragWait.h"
#include "toolkit/tabmanager/CUTKTabManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/NavigateRepeat.h"

#include <windowsx.h>

CUTKTabManagerNavigateButton::CUTKTabManagerNavigateButton(CUTKTabManager* manager, int id,
                                                           int showMode)
    : m_nId(id), m_nShowMode(showMode), m_pManager(manager)
{
}

// The manager keeps plain pointers to its hot and its tracked button, so both are cleared here
// before they can dangle.
CUTKTabManagerNavigateButton::~CUTKTabManagerNavigateButton()
{
    if (m_pManager != nullptr) {
        if (m_pManager->m_pHighlightedNavigateButton == this) {
            m_pManager->m_pHighlightedNavigateButton = nullptr;
        }
        // A press loop running on this button sees that it is gone.
        if (m_pManager->m_pTrackedNavigateButton == this) {
            m_pManager->m_pTrackedNavigateButton = nullptr;
        }
    }
}

// In the when-needed mode the manager decides, and without a manager the answer is no. showNever
// and unknown modes also give FALSE.
BOOL CUTKTabManagerNavigateButton::IsShownByMode() const
{
    if (m_nShowMode == showAlways) {
        return TRUE;
    }
    return m_nShowMode == showWhenNeeded && m_pManager != nullptr &&
           m_pManager->IsNavigateButtonAllowed(this);
}

BOOL CUTKTabManagerNavigateButton::IsHot() const
{
    return m_pManager != nullptr && m_pManager->GetHotButton() == this;
}

// Takes off the side that runs along the strip: the width for a horizontal strip, the height for a
// vertical one. With a 14 by 15 button, a length of 200 becomes 186 or 185.
void CUTKTabManagerNavigateButton::AdjustWidth(int& length)
{
    if (IsShownByMode()) {
        const CSize size = GetSize();
        length -= m_pManager->IsHorizontalPosition() ? size.cx : size.cy;
    }
}

CSize CUTKTabManagerNavigateButton::GetSize() const
{
    CUTKTabPaintManager* paint = m_pManager != nullptr ? m_pManager->GetPaintManager() : nullptr;
    return paint != nullptr ? paint->m_szNavigateButton : CSize(14, 15);
}

// A hidden button gets an empty rectangle, which makes Draw skip it, and leaves the free rectangle
// as it was for the next button.
void CUTKTabManagerNavigateButton::Reposition(CRect& rect)
{
    if (!IsShownByMode()) {
        SetRect(0, 0, 0, 0);
        return;
    }
    Place(rect);
}

// Centres the button across the strip and shortens rect by its extent, so the next call lands
// beside it. For a horizontal rect of (0, 0, 100, 20) and a 14 by 15 button, bottom is 10 + 7 =
// 17, the button gets (86, 2, 100, 17) and rect.right becomes 86.
void CUTKTabManagerNavigateButton::Place(CRect& rect)
{
    const CSize size = GetSize();
    if (m_pManager != nullptr && !m_pManager->IsHorizontalPosition()) {
        const int left = (rect.left + rect.right) / 2 - size.cx / 2;
        SetRect(left, rect.bottom - size.cy, left + size.cx, rect.bottom);
        rect.bottom -= size.cy;
    } else {
        const int bottom = (rect.top + rect.bottom) / 2 + size.cy / 2;
        SetRect(rect.right - size.cx, bottom - size.cy, rect.right, bottom);
        rect.right -= size.cx;
    }
}

// The base button ignores ticks and reports only the completed click. The scroll arrows override
// this and do the reverse.
void CUTKTabManagerNavigateButton::OnExecute(BOOL tick)
{
    if (!tick && m_pManager != nullptr) {
        m_pManager->OnNavigateButtonClick(this);
    }
}

void CUTKTabManagerNavigateButton::SetRect(int left, int top, int right, int bottom)
{
    m_rcButton.SetRect(left, top, right, bottom);
}

void CUTKTabManagerNavigateButton::Draw(CDC* dc)
{
    if (m_rcButton.IsRectEmpty() || m_pManager == nullptr) {
        return;
    }
    if (CUTKTabPaintManager* paint = m_pManager->GetPaintManager()) {
        paint->DrawNavigateButton(dc, this, m_rcButton);
    }
}

void CUTKTabManagerNavigateButton::PerformClick(HWND window, CPoint point)
{
    HWND capture = ::GetCapture();
    // No press starts while another window holds the capture, since the loop depends on having it.
    if ((capture != nullptr && capture != window) || !m_bEnabled || m_pManager == nullptr) {
        return;
    }
    // A local copy, so the manager can still be reached after a tick or message has destroyed the
    // button.
    CUTKTabManager* manager = m_pManager;
    manager->m_pTrackedNavigateButton = this;
    ::SetCapture(window);

    NavigateRepeat repeat(::GetTickCount());
    BOOL click = FALSE;
    BOOL gone = FALSE;
    ModalLoop loop;
    loop.capture = window;
    loop.onTurn = [&] {
        if (repeat.TickDue(::GetTickCount(), m_bEnabled != FALSE)) {
            OnExecute(TRUE);
            // OnExecute may have destroyed this button. The check must come before any member is
            // read again, and returning false stops the turn.
            if (manager->m_pTrackedNavigateButton != this) {
                gone = TRUE;
                return false;
            }
        }
        const BOOL inside = m_rcButton.PtInRect(point);
        // Dragging off the button releases it visually and dragging back presses it again; only a
        // change causes a redraw.
        if (inside != m_bPressed) {
            m_bPressed = inside;
            manager->RedrawControl(&m_rcButton, TRUE);
        }
        return true;
    };
    // Sleeps until input arrives or the next tick is due, instead of spinning.
    loop.nextWait = [&] { return repeat.Wait(::GetTickCount(), m_bEnabled != FALSE); };
    loop.onMessage = [&](MSG& msg) {
        if (::GetCapture() != window) {
            ::DispatchMessageW(&msg);
            return LoopMessage::end;
        }
        LoopMessage result = LoopMessage::handled;
        switch (msg.message) {
        case WM_CANCELMODE:
        case WM_RBUTTONDOWN:
            result = LoopMessage::end;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                result = LoopMessage::end;
            }
            break;
        case WM_MOUSEMOVE:
            point = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            break;
        case WM_LBUTTONUP:
            // m_bPressed changes only in onTurn, so the click depends on whether the pointer was
            // inside at the last turn, not on the coordinates of the release message.
            click = m_bPressed;
            result = LoopMessage::end;
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
        if (manager->m_pTrackedNavigateButton != this) {
            gone = TRUE;
            return LoopMessage::end;
        }
        return result;
    };
    (void)loop.Run();
    if (gone) {
        // The button was deleted by a message it dispatched: touch nothing of it.
        manager->PerformMouseMove(window, point);
        manager->RedrawControl(nullptr, FALSE);
        return;
    }
    manager->m_pTrackedNavigateButton = nullptr;
    m_bPressed = FALSE;
    manager->PerformMouseMove(window, point);
    manager->RedrawControl(nullptr, FALSE);
    // Runs last, with tracking and pressed state already reset, and no member is read after it.
    if (click) {
        OnExecute(FALSE);
    }
}
