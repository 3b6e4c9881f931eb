// CUTKControl in customisation: moving or deleting by drag, resizing by an edge with an XOR
// frame drawn on the locked desktop. The resize loop ends on Escape, release, a lost capture or
// window, and WM_QUIT (posted again); the desktop is unlocked and its DC released on every exit.
#include "toolkit/controls/CUTKControl.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/controls/CUTKControls.h"

#include <windowsx.h>

namespace {

// Distances from the edges that start a resize.
constexpr int kLeftResizeZone = 3;
// Compared with <= while the left zone uses <. For a control from 100 to 200 the left zone is x =
// 100 to 102 and the right one 198 and 199, as PtInRect excludes 200.
constexpr int kRightResizeZone = 2;
constexpr int kFrameThickness = 2;

// Inverting twice restores the pixels, so the same call with the same rectangle draws and erases
// the frame. The sides leave out the corners, which would otherwise be inverted twice and vanish:
// at a height of 40 they are 36 long.
void InvertFrame(HDC dc, const RECT& rc)
{
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    ::PatBlt(dc, rc.left, rc.top, width, kFrameThickness, DSTINVERT);
    ::PatBlt(dc, rc.left, rc.bottom - kFrameThickness, width, kFrameThickness, DSTINVERT);
    ::PatBlt(dc, rc.left, rc.top + kFrameThickness, kFrameThickness,
             height - 2 * kFrameThickness, DSTINVERT);
    ::PatBlt(dc, rc.right - kFrameThickness, rc.top + kFrameThickness, kFrameThickness,
             height - 2 * kFrameThickness, DSTINVERT);
}

HCURSOR ResizeCursor()
{
    if (HCURSOR cursor = GetResourceManager()->LoadCursor(kUtkResizeControlCursor)) {
        return cursor;
    }
    return ::LoadCursorW(nullptr, IDC_SIZEWE);
}

// The locked desktop and its DC, given back on every path out of the loop.
class DesktopFrameScope {
public:
    DesktopFrameScope()
    {
        // Only one window can be locked at a time, so this may fail. The DC then does without
        // DCX_LOCKWINDOWUPDATE, the flag that allows drawing in spite of the lock.
        m_locked = ::LockWindowUpdate(::GetDesktopWindow());
        m_dc = ::GetDCEx(::GetDesktopWindow(), nullptr,
                         DCX_WINDOW | DCX_CACHE | (m_locked ? DCX_LOCKWINDOWUPDATE : 0));
    }
    // The frame must be erased before this runs, because the DC it was drawn with is given back
    // here.
    ~DesktopFrameScope()
    {
        if (m_dc) {
            ::ReleaseDC(::GetDesktopWindow(), m_dc);
        }
        if (m_locked) {
            ::LockWindowUpdate(nullptr);
        }
    }
    // A copy would release the DC and the lock a second time.
    DesktopFrameScope(const DesktopFrameScope&) = delete;
    DesktopFrameScope& operator=(const DesktopFrameScope&) = delete;
    HDC Dc() const { return m_dc; }

private:
    BOOL m_locked = FALSE;
    HDC m_dc = nullptr;
};

}  // namespace

// Resizing is off unless a derived control allows it; the minimum width below matters only then.
BOOL CUTKControl::IsCustomizeResizeAllow() const { return FALSE; }
int CUTKControl::GetCustomizeMinWidth() const { return 0; }

BOOL CUTKControl::IsCustomizeDragOverAvail(IUTKControlSite*, CPoint, DWORD&)
{
    return TRUE;
}

void CUTKControl::OnCustomizeDragOver(CUTKControl*, CPoint, DWORD&)
{
    if (m_parent) {
        m_parent->SetPopuped(-1);
        m_parent->SetSelected(-1);
    }
}

BOOL CUTKControl::IsCustomizeMovable() const
{
    IUTKControlBarsSite* bars = GetBarsSite();
    // Customising everything outranks both the bar's own setting and the control's
    // utkFlagNoMovable.
    if (bars && bars->IsCustomizeAll()) {
        return TRUE;
    }
    return m_parent && m_parent->IsCustomizable() && (m_flags & utkFlagNoMovable) == 0;
}

void CUTKControl::OnCustomizeMouseMove(CPoint point)
{
    if (!m_parent || !m_parent->IsCustomizeMode() || !IsCustomizeResizeAllow()) {
        return;
    }
    // This is the same edge test as in CustomizeStartResize, written the other way round. Change
    // both together, or the cursor will promise a resize that does not start.
    if (m_rcControl.PtInRect(point) &&
        (point.x - m_rcControl.left < kLeftResizeZone ||
         m_rcControl.right - point.x <= kRightResizeZone)) {
        ::SetCursor(ResizeCursor());
    }
}

void CUTKControl::ApplyCustomizeDragResult(DWORD effect)
{
    // A copy leaves the source in place; none (dropped nowhere) and move remove it.
    if (effect != DROPEFFECT_NONE && effect != DROPEFFECT_MOVE) {
        return;
    }
    // The bar and the collection are copied to locals because Remove may free this control, after
    // which no member may be read.
    IUTKControlSite* bar = m_parent;
    CUTKControls* controls = m_controls;
    if (bar) {
        bar->SetPopuped(-1);
        bar->SetSelected(-1);
    }
    IUTKControlBarsSite* bars = GetBarsSite();
    // The bars must not go on naming a control that is about to leave its bar.
    if (bars && bars->GetDragControl() == this) {
        bars->SetDragControl(nullptr);
    }
    if (controls) {
        const int index = m_index;
        // The separator passes to the next control. If B starts a group in A | B C, removing B
        // leaves A | C.
        if (m_beginGroup) {
            if (CUTKControl* next = controls->GetAt(index + 1)) {
                next->SetBeginGroup(TRUE);
            }
        }
        // The second control is about to become the first, where a separator would have nothing
        // before it. This also undoes the flag the step above may just have set on it.
        if (index == 0 && controls->GetCount() > 1) {
            if (CUTKControl* second = controls->GetAt(1)) {
                second->SetBeginGroup(FALSE);
            }
        }
        controls->Remove(this);  // may free this control
    }
    if (bar) {
        bar->OnRecalcLayout();
    }
}

void CUTKControl::CustomizeStartDrag(CPoint point)
{
    if (!m_parent) {
        return;
    }
    IUTKControlSite* bar = m_parent;
    const int popuped = bar->GetPopupedIndex();
    // Another control's open popup is closed; this control's own popup stays open.
    if (popuped != -1 && popuped != m_index) {
        bar->SetPopuped(-1);
        bar->SetSelected(-1);
    }
    IUTKControlBarsSite* bars = GetBarsSite();
    if (!bars) {
        return;
    }
    // Resizing needs the control to be the drag control already, so a first click at the edge
    // selects it and the next one can resize it.
    if (bars->GetDragControl() == this && IsCustomizeResizeAllow() && CustomizeStartResize(point)) {
        return;
    }
    bars->SetDragControl(this);
    if (m_flags & utkFlagNoMovable) {
        return;
    }
    // The drag itself belongs to the command bars' drop source; until it runs, nothing moves.
    bars->SetDragControl(bars->GetDragControl());
}

BOOL CUTKControl::CustomizeStartResize(CPoint point)
{
    // FALSE tells CustomizeStartDrag that no resize took place and that it should carry on with
    // the drag.
    if (!m_rcControl.PtInRect(point) || (point.x - m_rcControl.left >= kLeftResizeZone &&
                                         m_rcControl.right - point.x > kRightResizeZone)) {
        return FALSE;
    }
    if (!m_parent || !m_parent->GetSiteHwnd()) {
        return FALSE;
    }
    return RunResizeLoop(point);
}

// Returns TRUE even when the resize is cancelled, so the caller does not go on to start a drag.
// Width and layout change only after the loop, and only if the button was released normally.
BOOL CUTKControl::RunResizeLoop(CPoint point)
{
    IUTKControlSite* bar = m_parent;
    const HWND barWindow = bar->GetSiteHwnd();
    IUTKControlBarsSite* bars = GetBarsSite();
    // The customise selection is put back after the loop; held meanwhile.
    const CUTKRef<CUTKControl> dragControl(bars ? bars->GetDragControl() : nullptr);
    if (dragControl) {
        bars->SetDragControl(nullptr);
    }
    // The bar is painted in full now because windows do not repaint while the desktop is locked.
    bar->Redraw(nullptr, FALSE);
    ::UpdateWindow(barWindow);

    // The frame is drawn on the desktop, so from here on rc is in screen coordinates while
    // m_rcControl stays in those of the bar.
    CRect rc = m_rcControl;
    ::MapWindowPoints(barWindow, HWND_DESKTOP, reinterpret_cast<POINT*>(&rc), 2);
    ::SetCapture(barWindow);
    ::SetCursor(ResizeCursor());

    // Up to 2 pixels from the left the left edge moves, otherwise the right. In a control so
    // narrow that the zones overlap, the left edge wins.
    const BOOL moveRight = point.x - m_rcControl.left > kRightResizeZone;
    POINT screenPoint = point;
    ::ClientToScreen(barWindow, &screenPoint);
    // Keeps the distance between pointer and edge, so the edge does not jump at the first move. An
    // edge at 200 grabbed at 198 gives an offset of 2, and moving to 218 puts it at 220.
    const int offset = (moveRight ? rc.right : rc.left) - screenPoint.x;
    const int minWidth = GetCustomizeMinWidth();
    const int originalWidth = rc.Width();

    BOOL accepted = FALSE;
    ModalLoopResult result;
    {
        // The inner block ends the lock before the drag control is restored and the bar is laid
        // out and repainted.
        DesktopFrameScope desktop;
        if (desktop.Dc()) {
            InvertFrame(desktop.Dc(), rc);
        }
        ModalLoop loop;
        loop.capture = barWindow;
        loop.translate = true;
        // The quit goes on once the drag control is back; the frame goes before the capture.
        loop.repostQuit = false;
        loop.releaseCapture = false;
        loop.onMessage = [&](MSG& msg) {
            if (msg.message == WM_MOUSEMOVE) {
                // The signed macros are needed because captured moves can lie left of or above the
                // window.
                POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
                ::ClientToScreen(msg.hwnd, &pt);
                int x = pt.x + offset;
                if (moveRight) {
                    // The opposite edge stays fixed and the width stops at the minimum: with the
                    // left edge at 100 and a minimum of 30, an x of 115 becomes 130.
                    x = (x - rc.left < minWidth) ? rc.left + minWidth : x;
                } else {
                    x = (rc.right - x < minWidth) ? rc.right - minWidth : x;
                }
                const int current = moveRight ? rc.right : rc.left;
                // The frame is erased at the old rectangle before rc changes and drawn again after
                // it. In any other order, traces would stay on the screen.
                if (x != current) {
                    if (desktop.Dc()) {
                        InvertFrame(desktop.Dc(), rc);
                    }
                    (moveRight ? rc.right : rc.left) = x;
                    if (desktop.Dc()) {
                        InvertFrame(desktop.Dc(), rc);
                    }
                }
                return LoopMessage::handled;
            }
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                return LoopMessage::end;
            }
            if (msg.message == WM_LBUTTONUP) {
                // This is the only place that accepts the new width; Escape and every other end of
                // the loop leave it FALSE.
                accepted = TRUE;
                return LoopMessage::end;
            }
            return LoopMessage::dispatch;
        };
        result = loop.Run();
        // Erases the frame at its last position, whatever ended the loop.
        if (desktop.Dc()) {
            InvertFrame(desktop.Dc(), rc);
        }
        // The capture may have passed to another window by now, and that one must keep it.
        if (::GetCapture() == barWindow) {
            ::ReleaseCapture();
        }
    }
    if (bars) {
        bars->SetDragControl(dragControl);
    }
    if (result.end == ModalLoopEnd::quit) {
        ::PostQuitMessage(static_cast<int>(result.quitCode));
    }
    // The bar window can be destroyed while the loop runs; then neither the bar nor the control is
    // used any more.
    if (!::IsWindow(barWindow)) {
        return TRUE;
    }
    // Dragging out and back to the starting width changes nothing, so no width is set and no
    // layout is run.
    if (accepted && rc.Width() != originalWidth) {
        int width = rc.Width();
        // In a popup bar the left border is taken off the dragged width: 150 with a border of 4
        // sets 146.
        if (bar->IsPopupBar()) {
            width -= bar->GetBorders().left;
        }
        SetWidth(width);
        bar->OnRecalcLayout();
    }
    bar->Redraw(nullptr, FALSE);
    return TRUE;
}
