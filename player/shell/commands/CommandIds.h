// Command, control and string identifiers of the shell that the core's resource header does not
// carry: the toolbar's jump drop-down items, the tray's restore command, the control panel's
// buttons (named in traces) and the texts of the menu commands.
#pragma once

#include "player/core/program/PlayerResource.h"

#ifndef ID_PLAYR_JUMP_POPUPCMD
#define ID_PLAYR_JUMP_POPUPCMD 32790
#endif
#ifndef ID_OPEN_MAIN_WND
#define ID_OPEN_MAIN_WND 32870
#endif

// The menus the toolbar's drop-down buttons open (same numbers as their commands).
#define IDR_MENU_VIDEO 32869
#define IDR_MENU_BOOKMARKS 32874

// The control panel's buttons.
#define IDC_BUTTON_PLAY 1003
#define IDC_BUTTON_SPEED_MORE 1021
#define IDC_BUTTON_SPEED_LESS 1025
#define IDC_BUTTON_STOP 1314
#define IDC_BUTTON_PAUSE 1893
#define IDC_BUTTON_TOSTART 2348
#define IDC_BUTTON_TOLEFT 2349
#define IDC_BUTTON_TORIGHT 2351
#define IDC_BUTTON_TOEND 2352
#define IDC_BUTTON_FRAME_L 2354
#define IDC_BUTTON_FRAME_R 2355

// Texts of the menu commands.
#define IDS_USE_PREV_STEP 53
#define IDS_USE_NEXT_STEP 54
#define IDS_KEY_NEXT_TRACK 87
#define IDS_KEY_PREV_TRACK 88
#define IDS_KEY_STOP 89
#define IDS_KEY_PLAY_PAUSE 90
#define IDS_LEFT_BY 97
#define IDS_RIGHT_BY 98
#define IDS_USE_PREV_STEP_MENU 99
#define IDS_USE_NEXT_STEP_MENU 100
#define IDS_JUMP_TO 107
#define IDS_ADD_CURRENT_POSITION 110
#define IDS_PAUSE_MENU 142
#define IDS_CONTINUE_MENU 143
#define IDS_SPEED_LESS_MENU 230
#define IDS_SPEED_MORE_MENU 231
#define IDS_SPEED_LAST_MENU 232
#define IDS_SPEED_LESS_TO_MENU 243
#define IDS_SPEED_MORE_TO_MENU 244
#define IDS_SPEED_NORMAL_MENU 245
#define IDS_HOMEPAGE_URL 273
