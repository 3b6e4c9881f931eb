// The thread's keyboard hook of the docking system: while the focus is inside a frame whose
// manager asked for keyboard navigation, Ctrl+Tab and Alt+F7 open the window chooser, Alt+F6
// moves between panes and Alt+'-' opens the active pane's menu. One object per thread, made on
// first use; the hook is installed with the first registered manager and removed with the last
// one, and at the latest when the thread ends.
#pragma once

#include "platform/framework/CMap.h"
#include "platform/framework/window/CNoTrackObject.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

class CUTKDockingPaneManager;
class CUTKDockingPaneWindowSelect;

// Keyboard navigation options of a manager (bit values).
enum DockingKeyboardNavigation : int {
    navigationPaneMenu = 1,      // Alt + '-'
    navigationNextPane = 2,      // Alt + F6, Alt + Shift + F6
    navigationSelectPanes = 4,   // Alt + F7
    navigationSelectWindows = 8  // Ctrl + Tab
};

class CUTKDockingPaneKeyboardHook : public CNoTrackObject {
public:
    CUTKDockingPaneKeyboardHook() = default;
    ~CUTKDockingPaneKeyboardHook() override;

    // This thread's hook object.
    static CUTKDockingPaneKeyboardHook* GetThreadHook();

    // Enable: stores the manager under its site frame (the hook is installed when it is the
    // first); disable: removes it (the hook goes with the last one).
    void RegisterManager(CUTKDockingPaneManager* manager, BOOL enable);
    // The manager of the frame the focus is in, null when none or its frame is disabled.
    CUTKDockingPaneManager* FindFocusedManager() const;
    HHOOK GetHook() const { return m_hHook; }
    CUTKDockingPaneWindowSelect* GetOpenPopup() const { return m_pOpenPopup; }
    INT_PTR GetManagerCount() const { return m_mapManagers.GetCount(); }
    // The chooser tells the hook that its window went away (also when destroyed from outside).
    void OnPopupGone(CUTKDockingPaneWindowSelect* popup);

    // The work of the hook procedure for one key going down: TRUE when the key is swallowed.
    BOOL OnKeyDown(UINT key, LPARAM keyData);
    // A key going up (the end of a press that may have opened the chooser).
    void OnKeyUp(UINT key);

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    BOOL OpenWindowSelect(CUTKDockingPaneManager* manager, BOOL startAmongPanes);
    void Unhook();

    HHOOK m_hHook = nullptr;
    // The key press that opened the chooser, until its key goes up: a message loop run from
    // inside the hook may be handed that same press again, which must not count twice.
    UINT m_nOpenKey = 0;
    LPARAM m_nOpenKeyData = 0;
    CMap<HWND, HWND, CUTKDockingPaneManager*, CUTKDockingPaneManager*> m_mapManagers{10};
    CUTKDockingPaneWindowSelect* m_pOpenPopup = nullptr;
};
