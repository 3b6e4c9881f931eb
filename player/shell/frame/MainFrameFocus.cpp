// The main frame's keyboard way between its parts: F6 and Shift+F6 move the focus from the
// video to the bookmarks, the volume and level pane and the control panel and round again; Tab
// moves within a pane or the panel (their forms' own dialog keys).
#include "player/shell/frame/MainFrame.h"

#include "player/shell/frame/PaneFocusCycle.h"
#include "player/shell/panes/PaneBMView.h"
#include "player/shell/panes/PaneVolView.h"

#include <iterator>
#include <vector>

namespace {

bool Shown(HWND window)
{
    RECT rect{};
    return window != nullptr && ::IsWindowVisible(window) && ::GetWindowRect(window, &rect) &&
           rect.right > rect.left && rect.bottom > rect.top;
}

bool Holds(HWND part, HWND focus)
{
    return part != nullptr && focus != nullptr && (focus == part || ::IsChild(part, focus));
}

}  // namespace

BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    // Accelerators and the command bars first: F6 may be a shortcut of the user's.
    if (CUTKFrameWnd::PreTranslateMessage(msg)) {
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F6 && ::GetKeyState(VK_CONTROL) >= 0 &&
        ::GetKeyState(VK_MENU) >= 0) {
        return MoveFocusToNextPart(::GetKeyState(VK_SHIFT) < 0) ? TRUE : FALSE;
    }
    return FALSE;
}

bool CMainFrame::MoveFocusToNextPart(bool backward)
{
    CView* view = GetActiveView();
    PaneBMView* bookmarks = GetBookmarksView();
    PaneVolView* volume = GetVolumeView();
    const HWND parts[] = {
        view != nullptr ? view->m_hWnd : nullptr,
        bookmarks != nullptr ? bookmarks->m_hWnd : nullptr,
        volume != nullptr ? volume->m_hWnd : nullptr,
        m_controlPanel.m_hWnd,
    };
    std::vector<bool> shown;
    int current = -1;
    const HWND focus = ::GetFocus();
    for (int i = 0; i < static_cast<int>(std::size(parts)); ++i) {
        shown.push_back(Shown(parts[i]));
        if (Holds(parts[i], focus)) {
            current = i;
        }
    }
    const int next = NextPaneStop(shown, current, backward);
    if (next < 0) {
        return false;
    }
    // A form goes to its first control that Tab stops at; the video takes the focus itself.
    const HWND part = parts[next];
    HWND target = part == parts[0] ? nullptr : ::GetNextDlgTabItem(part, nullptr, FALSE);
    ::SetFocus(target != nullptr && ::IsChild(part, target) ? target : part);
    return true;
}
