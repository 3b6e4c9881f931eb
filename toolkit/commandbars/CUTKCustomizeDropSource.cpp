// CUTKCustomizeDropSource: the modal loop of a customisation drag. It takes the messages of the
// thread itself while it holds the capture, finds the registered bar under the cursor and
// reports the drop to it.
#include "toolkit/commandbars/CUTKCustomizeDropSource.h"

#include "platform/framework/CRect.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/ModalDragWait.h"

namespace {

// The cursor is looked up in the toolkit's resources first. With no resource manager, or no cursor
// under that id, the system cursor named by `fallback` is used.
HCURSOR LoadDragCursor(UINT id, LPCWSTR fallback)
{
    HCURSOR cursor = GetResourceManager() != nullptr ? GetResourceManager()->LoadCursor(id)
                                                     : nullptr;
    // The program's files carry none of the toolkit's cursors: the system's stand in.
    return cursor != nullptr ? cursor : ::LoadCursorW(nullptr, fallback);
}

// The point comes in by value, so the caller's screen point stays as it was. Without a bar window
// it is answered unconverted.
CPoint ToClient(CUTKCommandBar* bar, CPoint pt)
{
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        ::ScreenToClient(bar->GetSafeHwnd(), &pt);
    return pt;
}

} // namespace

CUTKCustomizeDropSource::CUTKCustomizeDropSource(CUTKCommandBars* pCommandBars)
    : m_pCommandBars(pCommandBars)
{
    m_hcurNoDrop = LoadDragCursor(kCursorNoDrop, IDC_NO);
    m_hcurMove = LoadDragCursor(kCursorMove, IDC_ARROW);
    m_hcurCopy = LoadDragCursor(kCursorCopy, IDC_UPARROW);
}

CUTKCustomizeDropSource::~CUTKCustomizeDropSource() = default;

// The list holds plain pointers and does not own the bars, so a bar has to be removed before it is
// destroyed. Duplicates are not filtered out; RemoveDropTarget clears every entry of a bar.
void CUTKCustomizeDropSource::AddDropTarget(CUTKCommandBar* pBar)
{
    if (pBar != nullptr)
        m_arrTargets.Add(pBar);
}

void CUTKCustomizeDropSource::RemoveDropTarget(CUTKCommandBar* pBar)
{
    // Walking backwards keeps the indexes still to be visited valid after RemoveAt closes the gap.
    for (INT_PTR i = m_arrTargets.GetSize(); i-- > 0;) {
        if (m_arrTargets[i] == pBar)
            m_arrTargets.RemoveAt(i);
    }
    // A bar that goes away during a drag is no target any more.
    if (m_pTarget == pBar)
        m_pTarget = nullptr;
}

HCURSOR CUTKCustomizeDropSource::ChooseCursor(BOOL bTarget, BOOL bMove, BOOL bCopyOnly) const
{
    if (!bTarget)
        return m_hcurNoDrop;
    return (!bMove || bCopyOnly) ? m_hcurCopy : m_hcurMove;
}

void CUTKCustomizeDropSource::UpdateDragCursor()
{
    ::SetCursor(ChooseCursor(m_pTarget != nullptr, m_bMove, m_bCopyOnly));
}

CUTKCommandBar* CUTKCustomizeDropSource::FindTarget(CPoint ptScreen) const
{
    HWND under = ::WindowFromPoint(ptScreen);
    for (INT_PTR i = m_arrTargets.GetSize(); i-- > 0;) {
        CUTKCommandBar* bar = m_arrTargets[i];
        HWND hwnd = bar != nullptr ? bar->GetSafeHwnd() : nullptr;
        if (hwnd == nullptr || !::IsWindowVisible(hwnd) || !bar->IsVisible())
            continue;
        CRect rc;
        ::GetWindowRect(hwnd, &rc);
        if (!rc.PtInRect(ptScreen))
            continue;
        // The rectangle test alone would also accept a bar covered by another window. The window
        // under the cursor must be the bar itself or one of its children.
        if (under == hwnd || ::IsChild(hwnd, under))
            return bar;
    }
    return nullptr;
}

void CUTKCustomizeDropSource::LeaveTarget()
{
    if (m_pTarget != nullptr) {
        // The member is cleared before the call, so GetTarget already answers null inside the
        // notification and a nested LeaveTarget does nothing.
        CUTKCommandBar* old = m_pTarget;
        m_pTarget = nullptr;
        old->OnCustomizeDragLeave();
    }
}

// Staying on the same bar sends "over". Any change sends "leave" to the old bar before "enter"
// goes to the new one, so two bars are not entered at once. Over empty ground only the leave is
// sent.
void CUTKCustomizeDropSource::DragOver(CPoint ptScreen)
{
    CUTKCommandBar* bar = FindTarget(ptScreen);
    if (bar != nullptr && bar == m_pTarget) {
        bar->OnCustomizeDragOver(m_pControl, ToClient(bar, ptScreen));
    } else {
        LeaveTarget();
        if (bar != nullptr) {
            bar->OnCustomizeDragEnter(m_pControl, ToClient(bar, ptScreen));
            m_pTarget = bar;
        }
    }
    UpdateDragCursor();
}

DWORD CUTKCustomizeDropSource::Drop()
{
    // The target is the one the last DragOver found; it is not searched again here, though the
    // drop point is read afresh.
    if (m_pTarget == nullptr)
        return kEffectNone;
    DWORD effect = m_bMove ? kEffectMove : kEffectCopy;
    CPoint pt;
    ::GetCursorPos(&pt);
    CUTKCommandBar* target = m_pTarget;
    target->OnCustomizeDrop(m_pControl, effect, ToClient(target, pt), ToClient(target, m_ptStart));
    // Cleared without a leave call: the drop already ended the visit, and LeaveTarget at the end
    // of DoDragDrop then finds nothing to notify.
    m_pTarget = nullptr;
    return effect;
}

DWORD CUTKCustomizeDropSource::DoDragDrop(CUTKControl* pControl, BOOL bCopyOnly)
{
    // Without command bars or a window to hold the capture no drag starts, and the answer is
    // kEffectNone rather than kEffectCancel.
    if (m_pCommandBars == nullptr)
        return kEffectNone;
    CWnd* captureWnd = m_pCustomizeWnd != nullptr ? m_pCustomizeWnd : m_pCommandBars->GetSite();
    if (captureWnd == nullptr || captureWnd->GetSafeHwnd() == nullptr)
        return kEffectNone;
    m_hwndCapture = captureWnd->GetSafeHwnd();
    m_pControl = pControl;
    m_bCopyOnly = bCopyOnly;
    ::GetCursorPos(&m_ptStart);
    m_bMove = FALSE;
    m_pTarget = nullptr;
    ::SetCapture(m_hwndCapture);

    // A press and release with no mouse move in between is a click, so it ends as cancelled and
    // does not drop.
    BOOL moved = FALSE;
    DWORD effect = kEffectCancel;
    ModalLoop loop;
    loop.capture = m_hwndCapture;
    loop.paintsPerTurn = ModalLoop::kAllPaints;
    loop.translate = true;
    loop.releaseCapture = false;
    loop.onMessage = [&](MSG& msg) {
        // Once another window has taken the capture, the next message handed to this function
        // cancels the drag before it can act on a target.
        if (::GetCapture() != m_hwndCapture) {
            effect = kEffectCancel;
            return LoopMessage::end;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            CPoint pt;
            ::GetCursorPos(&pt);
            moved = TRUE;
            m_bMove = (msg.wParam & MK_CONTROL) == 0;
            DragOver(pt);
            // A move that arrives with the left button already up means the release was not seen
            // here, so the drop happens at this move.
            if ((msg.wParam & MK_LBUTTON) == 0) {
                effect = Drop();
                return LoopMessage::end;
            }
            return LoopMessage::handled;
        }
        case WM_LBUTTONUP:
            effect = moved ? Drop() : kEffectCancel;
            return LoopMessage::end;
        case WM_RBUTTONDOWN:
            effect = kEffectCancel;
            return LoopMessage::end;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (msg.wParam == VK_ESCAPE && msg.message == WM_KEYDOWN) {
                effect = kEffectCancel;
                return LoopMessage::end;
            }
            // Pressing or releasing Ctrl changes between copy and move without a mouse move, so
            // the cursor is refreshed at once. Key down gives copy, key up gives move.
            if (msg.wParam == VK_CONTROL) {
                m_bMove = msg.message == WM_KEYUP;
                UpdateDragCursor();
                return LoopMessage::handled;
            }
            return LoopMessage::dispatch;
        default:
            return LoopMessage::dispatch;
        }
    };
    switch (loop.Run().end) {
    case ModalLoopEnd::captureLost:
        // Taken away between messages: what was dragged so far is dropped.
        effect = moved ? Drop() : kEffectCancel;
        break;
    case ModalLoopEnd::quit:
        // Whoever asked the thread to end must still see it (posted again by the loop).
        effect = kEffectCancel;
        break;
    // An end asked for by the message function keeps the effect that function has set.
    default:
        break;
    }
    // After a cancel the bar still under the cursor must be told that the drag has left. This runs
    // before m_pControl is cleared.
    LeaveTarget();
    // The loop was told not to release the capture, so it is done here, but only while it is still
    // ours; otherwise another window would lose it.
    if (::GetCapture() == m_hwndCapture)
        ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_pControl = nullptr;
    return effect;
}
