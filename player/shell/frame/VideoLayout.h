// The video layouts and the docking of the panes: which video goes where, on which side the
// second video and the bookmarks dock, in which order, and with which stored sizes.
#pragma once

#include "player/core/settings/Sett.h"
#include "player/shell/frame/VideoPlacement.h"

#include <windows.h>

enum VideoLayout : int {
    VIEW_VIDEO_ONLY_CAMERA = 0,
    VIEW_VIDEO_ONLY_SCREEN = 1,
    VIEW_VIDEO_CAMERA_UP = 2,
    VIEW_VIDEO_CAMERA_LEFT = 3,
};

enum BookmarkSide : int {
    VIEW_BM_RIGHT = 0,
    VIEW_BM_LEFT = 1,
    VIEW_BM_TOP = 2,
    VIEW_BM_BOTTOM = 3,
};

// Docking directions of the docking manager.
enum DockDirection : int { kDockLeft = 0, kDockRight = 1, kDockTop = 2, kDockBottom = 3 };

// The docking manager's direction for a bookmark side (any unknown side docks right).
int BookmarkDockDirection(int side);
// The second video's direction for a layout: bottom for layout 2, right otherwise.
int VideoDockDirection(int layout);

// A setting's integer; an absent value reads as 0.
int ShellSettingInt(SettKey key);
void SetShellSettingInt(SettKey key, int value);

class CMainFrame;

// The videos of the open presentation or network stream (none while nothing is open).
PresentationVideos OpenPresentationVideos();
// Where the videos go now: the user's layout ("VideoViewMode") placed for the open
// presentation's videos.
VideoPlacement CurrentVideoPlacement();

// Switches the frame to the layout with the bookmarks on the side: stores the visible panes'
// sizes, creates, shows or closes the second video pane (closed while the open presentation has
// one video, whatever the layout), docks, stores the settings and hands the video windows to the
// engine.
void SetVideoLayout(CMainFrame& frame, int layout, int side);
// Fits the video windows to the open presentation: the second video pane opened or closed as
// its videos ask, under the user's layout, and the videos handed to the windows.
void FitVideoLayout(CMainFrame& frame);
// Docks and sizes the frame's visible panes for the layout and side. The second video takes
// its stored size, or the first time on its side 10/16 of the view's extent there (viewExtent:
// as measured before the layout changed; below 0, measured now).
void ApplyPaneLayout(CMainFrame& frame, int layout, int side, int viewExtent = -1);
// The view's client extent across the side the layout docks the second video on (its height
// for layout 2, its width otherwise); 0 without a view.
int ViewExtentFor(CMainFrame& frame, int layout);
