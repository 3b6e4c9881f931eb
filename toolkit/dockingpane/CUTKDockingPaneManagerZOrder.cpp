// CUTKDockingPaneManager: its floating frames kept above the frame they float over. Windows
// keeps the windows a frame owns above it; under Wine without a window manager, the X server
// raises a frame that is activated over them and Wine's order follows, with no message to
// either: a floating pane would stay shown, hidden behind its frame. The idle pass after each
// burst of messages, the activation's among them, puts them back.
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"

#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"

#include <algorithm>
#include <vector>

void CUTKDockingPaneManager::KeepFloatingFramesAbove()
{
    if (m_pLayout == nullptr || m_pSite == nullptr || m_pSite->GetSafeHwnd() == nullptr) {
        return;
    }
    std::vector<HWND> floating;
    for (POSITION pos = m_pLayout->m_lstObjects.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* object = m_pLayout->m_lstObjects.GetNext(pos);
        if (object->GetType() != dockingPaneTypeMiniWnd) {
            continue;
        }
        const HWND frame = static_cast<CUTKDockingPaneMiniWnd*>(object)->GetSafeHwnd();
        if (frame != nullptr && ::IsWindowVisible(frame)) {
            floating.push_back(frame);
        }
    }
    if (floating.empty()) {
        return;
    }
    // The ones below the site's frame, top first.
    const HWND site = ::GetAncestor(m_pSite->GetSafeHwnd(), GA_ROOT);
    std::vector<HWND> below;
    bool under = false;
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (window == site) {
            under = true;
        } else if (under && std::find(floating.begin(), floating.end(), window) != floating.end()) {
            below.push_back(window);
        }
    }
    // Each put right above the frame, the highest first, so that they keep their order.
    for (const HWND window : below) {
        const HWND above = ::GetWindow(site, GW_HWNDPREV);
        const bool topmost =
            above != nullptr && (::GetWindowLongW(above, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        ::SetWindowPos(window, above == nullptr || topmost ? HWND_TOP : above, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}
