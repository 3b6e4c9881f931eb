// IUTKRibbonGroupsSite: the ribbon as its tab strip, tabs, groups and their popups ask it to act:
// the heights they lay out with, the group an id names, and what a tab change, a
// group shown again or a popup's keyboard tips ask the ribbon to do. CUTKRibbonBar implements it;
// a bar that shows the ribbon's groups (the ribbon and its tab, group and overflow popups) hands
// it out with CUTKCommandBar::GetRibbonGroupsSite, and a tab or group is given it when made.
#pragma once

#include <windows.h>

class CUTKCommandBar;
class CUTKRibbonGroup;
class CUTKRibbonGroups;
class CUTKRibbonTab;

class IUTKRibbonGroupsSite {
public:
    // ---- what the groups lay out and draw with
    // The ribbon's window as a command bar: its controls, sizes, animation and redraw.
    virtual CUTKCommandBar* GetBar() = 0;
    virtual int GetGroupsFullHeight() const = 0;
    virtual CUTKRibbonGroup* FindGroup(int nID) const = 0;

    // ---- what they ask the ribbon to do
    // A group shown again wants its controls' command states.
    virtual void SetCommandUINeeded(BOOL b) = 0;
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
