// The ribbon's command, menu and string ids and the messages it sends to its frame. The menus
// and strings are in RibbonResources.rc, which a program links with
// orvane_link_ribbon_resources.
#pragma once

#include <windows.h>

// Menus of the quick-access customise menu: for its own drop-down, for any other control.
constexpr UINT kRibbonMenuQuickAccess = 9601;
constexpr UINT kRibbonMenuControl = 9602;
// Controls of the bar.
constexpr int kRibbonIdQuickAccessCustomize = 9603;
constexpr int kRibbonIdTabStrip = 9604;
// Commands of the customise menu.
constexpr int kRibbonIdQuickAccessRemove = 9605;
constexpr int kRibbonIdQuickAccessAdd = 9606;
constexpr int kRibbonIdQuickAccessMore = 9607;
constexpr int kRibbonIdQuickAccessBelow = 9608;
constexpr int kRibbonIdQuickAccessAboveAlias = 9609;
constexpr int kRibbonIdQuickAccessAbove = 9610;
constexpr int kRibbonIdQuickAccessOverflow = 9611;
constexpr int kRibbonIdMinimize = 9612;
constexpr int kRibbonIdCommandList = 9613;
constexpr int kRibbonIdCommandListHeading = 9614;
// Ids the menu resources may use in place of 9607, 9608 and 9610.
constexpr int kRibbonIdMoreAlias = 9616;
constexpr int kRibbonIdBelowAlias = 9617;
constexpr int kRibbonIdAboveAlias = 9618;
// The pin images of the application menu's recent files (two 16-pixel cells).
constexpr UINT kRibbonBitmapPins = 9619;
// The caption of "more commands" when the quick access toolbar cannot be customised but the
// command bars can.
constexpr UINT kRibbonStringCustomize = 9161;

// Messages to the frame: the bar was reset (wParam 0, lParam the bar); the ribbon was minimised
// or restored (wParam the bar); pop up the system menu at a screen point (lParam).
constexpr UINT kRibbonMsgReset = 0x2864;
constexpr UINT kRibbonMsgMinimized = 0x286D;
constexpr UINT kRibbonMsgSystemMenu = 0x313;
// A control's execution carried to its owner (wParam the id, lParam the NMUTKCONTROL record).
constexpr UINT kRibbonMsgExecute = 0x2862;

// Hide flags of ribbon controls: no room (collapsed group, overflowing quick access), tabs
// hidden, not in the selected tab.
constexpr DWORD kRibbonHideNoRoom = 0x02;
constexpr DWORD kRibbonHideTabs = 0x04;
constexpr DWORD kRibbonHideNotSelected = 0x80;
// Control flags: right end of the tab row, skipped by keyboard navigation, the customise menu's
// handled items, never in the quick access toolbar, break before.
constexpr DWORD kRibbonFlagRightEnd = 0x01;
constexpr DWORD kRibbonFlagSkipFocus = 0x02;
constexpr DWORD kRibbonFlagMenuItem = 0x08;
constexpr DWORD kRibbonFlagNoQuickAccess = 0x10;
constexpr DWORD kRibbonFlagBreakBefore = 0x80;
