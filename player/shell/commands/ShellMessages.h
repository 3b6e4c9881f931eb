// What the shell's parts say to the main frame and name of it: the application messages posted
// to it beside those the core declares (player/core/program/PlayerShell.h), the docking pane ids
// and the dialog templates of the control panel and the pane forms.
#pragma once

#include <windows.h>

// Docking pane ids.
constexpr UINT PANE_BOOKMARKS = 4000;
constexpr UINT PANE_VOLUME = 4002;

// The panes' option words (the docking manager's PaneOpt* bits). The bookmark and volume panes
// neither float nor dock by a drag, 0x4 | 0x20: they stay where the View menu puts them, with
// their close button and pin. The second video has no close button, pin, floating or caption,
// 0x1 | 0x2 | 0x4 | 0x8: the video layouts alone show and place it.
constexpr DWORD kFormPaneOptions = 0x24;
constexpr DWORD kVideoPaneOptions = 0x0F;
// The pane titles in the string table.
constexpr UINT kBookmarksTitle = 36;
constexpr UINT kVolumeTitle = 37;

// Application messages to the main frame beside those the core declares.
constexpr UINT WM_APP_TRAYNOTIFY = WM_APP + 1;
constexpr UINT WM_APP_LEVEL_A = WM_APP + 2;
constexpr UINT WM_APP_LEVEL_B = WM_APP + 3;
constexpr UINT WM_APP_LOGTEXT = WM_APP + 5;
constexpr UINT WM_APP_INETSTATUS = WM_APP + 7;
constexpr UINT WM_APP_NOP = WM_APP + 8;
constexpr UINT WM_APP_PROGRESS = WM_APP + 9;
// Private: open the path another copy handed over, once the sender has its answer.
constexpr UINT WM_APP_HANDOVER_OPEN = WM_APP + 11;
// Private: store the panes' sizes once a splitter drag's layout has settled.
constexpr UINT WM_APP_STORE_PANE_SIZES = WM_APP + 20;

// Dialog templates of the control panel and the bookmark pane's form.
constexpr UINT kControlPanelTemplate = 130;
constexpr UINT kBookmarksTemplate = 132;
constexpr UINT kVolumeTemplate = 141;
