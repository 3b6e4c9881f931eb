// The splitters between the MDI tab groups: the cursor over them and the loop that moves one.
#include "toolkit/tabmanager/CUTKTabClientWnd.h"

#include <windowsx.h>

namespace {

using Layout = CUTKTabClientWndLayout;

}  // namespace

int CUTKTabClientWnd::HitTestSplitter(CPoint point) const
{
    if (!m_bGrouping || m_pControlWorkspace != nullptr || m_arrWorkspaces.size() < 2) {
        return -1;
    }
    std::vector<CRect> rects;
    for (const CWorkspace* workspace : m_arrWorkspaces) {
        rects.push_back(workspace->GetControlRect());
    }
    return Layout::HitTestSplitter(point, rects, m_bStacked);
}

BOOL CUTKTabClientWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (HitTestSplitter(point) >= 0) {
            ::SetCursor(::LoadCursorW(nullptr, m_bStacked ? IDC_SIZENS : IDC_SIZEWE));
            return TRUE;
        }
    }
    return static_cast<BOOL>(DefWindowProc(
        WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr),
        MAKELPARAM(hitTest, message)));
}

void CUTKTabClientWnd::TrackSplitter(int index, CPoint point)
{
    if (index < 0 || index + 1 >= GetWorkspaceCount() || m_hWnd == nullptr) {
        return;
    }
    SaveWorkspaceSizes();
    std::vector<double> start;
    for (const CWorkspace* workspace : m_arrWorkspaces) {
        start.push_back(workspace->m_dSize);
    }
    const CPoint origin = point;
    auto apply = [this](const std::vector<double>& extents) {
        // Groups may have gone while the loop dispatched messages.
        if (extents.size() != m_arrWorkspaces.size()) {
            return;
        }
        for (size_t i = 0; i < extents.size(); ++i) {
            m_arrWorkspaces[i]->m_dSize = extents[i];
        }
        RecalcLayout();
        UpdateWindow();
    };

    SetCapture();
    BOOL quit = FALSE;
    WPARAM quitCode = 0;
    BOOL restore = FALSE;
    while (::GetCapture() == m_hWnd) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            quit = TRUE;
            quitCode = msg.wParam;
            break;
        }
        if (::GetCapture() != m_hWnd) {
            ::DispatchMessageW(&msg);
            restore = TRUE;
            break;
        }
        BOOL stop = FALSE;
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            const CPoint at(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            std::vector<double> extents = start;
            Layout::MoveSplitter(extents, index,
                                 m_bStacked ? at.y - origin.y : at.x - origin.x,
                                 Layout::kMinGroupExtent);
            apply(extents);
            break;
        }
        case WM_LBUTTONUP:
            stop = TRUE;
            break;
        case WM_CANCELMODE:
        case WM_RBUTTONDOWN:
            restore = stop = TRUE;
            break;
        case WM_KEYDOWN:
            restore = stop = msg.wParam == VK_ESCAPE;
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
        if (stop) {
            break;
        }
    }
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
    if (restore || quit) {
        apply(start);
    }
    if (quit) {
        ::PostQuitMessage(static_cast<int>(quitCode));
    }
}
