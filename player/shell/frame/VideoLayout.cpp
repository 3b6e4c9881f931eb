// Video layouts and pane docking.
#include "player/shell/frame/VideoLayout.h"

#include "WinNT_SP/Include_VS2005/RedrawOff.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/program/PlayerShell.h"
#include "player/shell/frame/MainFrame.h"
#include "player/shell/frame/VideoPaneSplit.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"

namespace {

CUTKDockingPane* VisiblePane(CMainFrame& frame, UINT id)
{
    return frame.IsPaneVisible(id) ? frame.PaneManager().FindPane(static_cast<int>(id))
                                   : nullptr;
}

// The pane when it is open (not closed), whether or not its window has come yet.
CUTKDockingPane* OpenPane(CMainFrame& frame, UINT id)
{
    CUTKDockingPane* pane = frame.PaneManager().FindPane(static_cast<int>(id));
    return pane != nullptr && !pane->IsClosed() ? pane : nullptr;
}

// A stream's first format text names its video; the network reader gives "-" for a stream it
// does not have.
bool HasVideoFormat(const std::wstring& text)
{
    return !text.empty() && text != L"-";
}

}  // namespace

PresentationVideos OpenPresentationVideos()
{
    PresentationVideos videos;
    if (IPlaybackSource* source = ThePlayerState().Source()) {
        videos.camera = HasVideoFormat(source->GetStreamFormat(StreamKind::Camera).name);
        videos.screen = HasVideoFormat(source->GetStreamFormat(StreamKind::Screen).name);
    }
    return videos;
}

VideoPlacement CurrentVideoPlacement()
{
    return PlaceVideos(ShellSettingInt(SETT_VideoViewMode), OpenPresentationVideos());
}

int BookmarkDockDirection(int side)
{
    switch (side) {
    case VIEW_BM_LEFT:
        return kDockLeft;
    case VIEW_BM_TOP:
        return kDockTop;
    case VIEW_BM_BOTTOM:
        return kDockBottom;
    default:
        return kDockRight;
    }
}

int VideoDockDirection(int layout)
{
    return layout == VIEW_VIDEO_CAMERA_UP ? kDockBottom : kDockRight;
}

int ShellSettingInt(SettKey key)
{
    const TypedValue& value = AppSettings().Item(key);
    return value.IsPresent() ? value.GetInt(0) : 0;
}

void SetShellSettingInt(SettKey key, int value)
{
    AppSettings().Item(key).SetInt(value);
}

int ViewExtentFor(CMainFrame& frame, int layout)
{
    CView* view = frame.GetActiveView();
    if (view == nullptr || view->m_hWnd == nullptr) {
        return 0;
    }
    RECT client{};
    ::GetClientRect(view->m_hWnd, &client);
    return layout == VIEW_VIDEO_CAMERA_UP ? client.bottom - client.top : client.right - client.left;
}

void ApplyPaneLayout(CMainFrame& frame, int layout, int side, int viewExtent)
{
    CUTKDockingPaneManager& manager = frame.PaneManager();
    CUTKDockingPane* video = VisiblePane(frame, PANE_VIDEO);
    if (viewExtent < 0) {
        viewExtent = ViewExtentFor(frame, layout);
    }
    CUTKDockingPane* volume = VisiblePane(frame, PANE_VOLUME);
    CUTKDockingPane* bookmarks = VisiblePane(frame, PANE_BOOKMARKS);
    CUTKDockingPane* active = manager.GetActivePane();

    // Docking without a neighbour puts the pane docked last nearest the edge: the volume pane
    // goes first, so the bookmarks lie outside it at the bottom (and on the other sides, where
    // the two do not meet, the order changes nothing).
    if (video != nullptr) {
        manager.DockPane(video, VideoDockDirection(layout));
    }
    if (volume != nullptr) {
        manager.DockPane(volume, kDockBottom);
    }
    if (bookmarks != nullptr) {
        manager.DockPane(bookmarks, BookmarkDockDirection(side));
    }

    RedrawOff redraw(frame.m_hWnd, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (video != nullptr) {
        const int size = VideoPaneSplit::Size(
            ShellSettingInt(layout == VIEW_VIDEO_CAMERA_UP ? SETT_PaneVideoCY : SETT_PaneVideoCX),
            viewExtent);
        frame.SetPaneSize(PANE_VIDEO, size, size);
    }
    const int bookmarkSize = ShellSettingInt(
        side == VIEW_BM_TOP || side == VIEW_BM_BOTTOM ? SETT_PaneBMCY : SETT_PaneBMCX);
    if (bookmarks != nullptr && bookmarkSize != 0) {
        frame.SetPaneSize(PANE_BOOKMARKS, bookmarkSize, bookmarkSize);
    } else {
        manager.RecalcFrameLayout(nullptr);
    }
    if (active != nullptr) {
        manager.SetActivePane(TRUE, active);
    } else if (CUTKDockingPane* now = manager.GetActivePane()) {
        manager.SetActivePane(FALSE, now);
    }
}

void SetVideoLayout(CMainFrame& frame, int layout, int side)
{
    CUTKDockingPaneManager& manager = frame.PaneManager();
    CUTKDockingPane* video = VisiblePane(frame, PANE_VIDEO);
    CUTKDockingPane* bookmarks = VisiblePane(frame, PANE_BOOKMARKS);
    frame.StorePaneSize(video);
    frame.StorePaneSize(bookmarks);
    // The second pane comes only where the presentation has its video; the layout chosen is
    // stored all the same.
    const VideoPlacement placement = PlaceVideos(layout, OpenPresentationVideos());
    // Measured before the second video's pane comes or moves: the first split takes 10/16 of
    // what the camera had.
    const int viewExtent = ViewExtentFor(frame, layout);
    if (placement.panelShown) {
        CUTKDockingPane* pane = manager.FindPane(PANE_VIDEO);
        if (pane == nullptr) {
            // Its window comes with the docking manager's show notification.
            manager.CreatePane(PANE_VIDEO, CRect(0, 0, 200, 120), VideoDockDirection(layout));
        } else {
            manager.ShowPane(pane, TRUE);
        }
        ApplyPaneLayout(frame, layout, side, viewExtent);
    } else if (OpenPane(frame, PANE_VIDEO) != nullptr) {
        // Also before its window came: it would come black.
        manager.ClosePane(OpenPane(frame, PANE_VIDEO));
    }
    SetShellSettingInt(SETT_VideoViewMode, layout);
    if (layout == VIEW_VIDEO_CAMERA_UP || layout == VIEW_VIDEO_CAMERA_LEFT) {
        SetShellSettingInt(SETT_VideoLast2PaneView, layout);
    } else {
        SetShellSettingInt(SETT_VideoLast1PaneView, layout);
    }
    SetShellSettingInt(SETT_BMViewMode, side);
    if (IPlayerView* view = MainView()) {
        view->ApplyVideoViewMode();
    }
}

void FitVideoLayout(CMainFrame& frame)
{
    const VideoPlacement placement = CurrentVideoPlacement();
    if (placement.panelShown != (OpenPane(frame, PANE_VIDEO) != nullptr)) {
        SetVideoLayout(frame, ShellSettingInt(SETT_VideoViewMode),
                       ShellSettingInt(SETT_BMViewMode));
    } else if (IPlayerView* view = MainView()) {
        view->ApplyVideoViewMode();
    }
}
