// The splitters between the MDI tab groups: the cursor over them and the loop that moves one.
#include "toolkit/tabmanager/CUTKTabClientWnd.h"

#include "toolkit/common/ModalDragWait.h"

namespace {

using Layout = CUTKTabClientWndLayout;

}  // namespace

// The answer is the index of the group before the splitter, the same index TrackSplitter takes. It
// is -1 without grouping, with fewer than two groups, or while m_pControlWorkspace is set.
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
        // Returning TRUE ends the cursor handling here; anywhere else the default procedure
        // chooses the cursor.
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
    // The drag works on pixel extents, so the shares are first replaced by the sizes on screen.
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
        // Paints at once, so the groups follow the mouse while the loop runs.
        UpdateWindow();
    };

    SetCapture();
    const CaptureLoopResult loop = RunCaptureLoop(m_hWnd, [&](POINT at) {
        // Each move starts from the extents at the beginning and applies the whole distance from
        // the origin. A mouse that overshoots the limit and comes back thus finds the splitter
        // under it again, with no error adding up.
        std::vector<double> extents = start;
        Layout::MoveSplitter(extents, index, m_bStacked ? at.y - origin.y : at.x - origin.x,
                             Layout::kMinGroupExtent);
        apply(extents);
        return true;
    });
    // A drag cancelled or taken away puts the groups back; one that ended unseen keeps them.
    if (loop.end != CaptureLoopEnd::released && loop.end != CaptureLoopEnd::captureGone) {
        apply(start);
    }
    loop.RepostQuit();
}
