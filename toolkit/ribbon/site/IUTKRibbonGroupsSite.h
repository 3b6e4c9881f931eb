// IUTKRibbonGroupsSite: the ribbon as its tab strip, tabs, groups and their popups ask it to act:
// the heights and sizes they lay out with, the theme they draw with, the group an id names, and
// what a tab change, a group shown again or a popup's keyboard tips ask the ribbon to do; never
// the bar itself (the bar a tab's groups put their controls in is the tab's own parent).
// CUTKRibbonBar implements it; a bar that shows the ribbon's groups (the ribbon and its tab,
// group and overflow popups) hands it out with CUTKCommandBar::GetRibbonGroupsSite, and a tab or
// group is given it when made.
#pragma once

#include "platform/framework/CSize.h"

#include <windows.h>

class CUTKCommandBar;
class CUTKPaintManager;
class CUTKRibbonGroup;
class CUTKRibbonGroups;
class CUTKRibbonTab;

class IUTKRibbonGroupsSite {
public:
    // ---- what the groups lay out and draw with
    virtual int GetGroupsFullHeight() const = 0;
    virtual CUTKRibbonGroup* FindGroup(int nID) const = 0;
    // The ribbon's window (null before it is made) and the theme it draws with, whose ribbon
    // painter the groups and the tab strip draw through.
    virtual HWND GetRibbonWindow() const = 0;
    virtual CUTKPaintManager* GetPaintManager() const = 0;
    // The sizes its controls measure with; the ribbon's popups measure theirs with them too.
    virtual CSize GetButtonSize() const = 0;
    virtual CSize GetIconSize() const = 0;
    virtual BOOL IsKeyboardCuesVisible() const = 0;
    // Whether its popups open animated, as the ribbon's own do.
    virtual BOOL IsAnimationEnabled() const = 0;
    // How the ribbon's tracking began (a UTKSelectReason): 0 by the mouse.
    virtual int GetKeyboardSelection() const = 0;
    // The group under the pointer on the ribbon's own groups row, null for none.
    virtual CUTKRibbonGroup* GetHotGroup() const = 0;

    // ---- what they ask the ribbon to do
    // A group shown again wants its controls' command states.
    virtual void SetCommandUINeeded(BOOL b) = 0;
    // Redraws the whole ribbon (a tab's or group's face changed).
    virtual void RedrawRibbon(BOOL bAnimate) = 0;
    // The hot group of the ribbon's own row, the old and the new one redrawn (null for none: a
    // group going away is hot no more).
    virtual void SetHotGroup(CUTKRibbonGroup* pGroup) = 0;
    // TRUE when the ribbon vetoes the change.
    virtual BOOL OnTabChanging(CUTKRibbonTab* pTab) = 0;
    virtual void OnTabChanged(CUTKRibbonTab* pTab) = 0;
    virtual void UpdateGroupsVisibility() = 0;
    virtual void CreateGroupKeyboardTips(CUTKCommandBar* pOn, CUTKRibbonGroups* pGroups) = 0;
    virtual void CreateGroupKeyboardTips(CUTKCommandBar* pOn, CUTKRibbonGroup* pGroup,
                                         BOOL bGroupVisible) = 0;

protected:
    ~IUTKRibbonGroupsSite() = default;
};
