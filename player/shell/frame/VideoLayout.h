// The video layouts and the docking of the panes: which video goes where, on which side the
// second video and the bookmarks dock, in which order, and with which stored sizes.
#pragma once

#include <windows.h>

#include "player/core/settings/Sett.h"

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
// A stored pane size: 0 (absent) becomes 90 for the video pane.
int VideoPaneSize(int stored);

// A setting's integer; an absent value reads as 0.
int ShellSettingInt(SettKey key);
void SetShellSettingInt(SettKey key, int value);

class CMainFrame;

// Switches the frame to the layout with the bookmarks on the side: stores the visible panes'
// sizes, creates, shows or closes the second video pane, docks, stores the settings and hands
// the video windows to the engine.
void SetVideoLayout(CMainFrame& frame, int layout, int side);
// Docks and sizes the frame's visible panes for the layout and side.
void ApplyPaneLayout(CMainFrame& frame, int layout, int side);
