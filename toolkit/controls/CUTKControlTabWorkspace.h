// The MDI tab strip as a command-bar control: at once a button and the tab client's workspace,
// so the children's tabs can stand in a toolbar instead of above the MDI client. The strip is
// laid out in the control rectangle and drawn, clicked and hot-tracked in the bar's window.
// It lives with the controls because it is a command-bar control; the tab client below it in
// the tab strip library knows it only as a workspace.
#pragma once

#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/tabmanager/CUTKTabClientWnd.h"

class CUTKControlTabWorkspace : public CUTKControlButton, public CUTKTabClientWnd::CWorkspace {
    DECLARE_SERIAL(CUTKControlTabWorkspace)

public:
    // Never selected by the keyboard, not movable while customising.
    static constexpr DWORD kDefaultFlags = 0x12;
    static constexpr int kDefaultWidth = 220;
    // The command after the group commands in the workspace menu.
    static constexpr int kMenuExtraCommand = 9159;

    CUTKControlTabWorkspace();
    ~CUTKControlTabWorkspace() override;

    // Makes the tab client show its tabs here (and this control its workspace).
    void SetTabClient(CUTKTabClientWnd* client);

    // GetControlRect here is the strip's (the tab manager's), as it always was; the control's
    // own rectangle of the same name is what the themes read through IPaintedControl.
    using CUTKTabManager::GetControlRect;

    // Workspace slots.
    CUTKTabPaintManager* GetPaintManager() const override;
    void RedrawControl(const RECT* rect, BOOL leaving) override;
    int GetPosition() const override;
    HWND GetHostWindow() const override;
    void OnRecalcLayout() override;

    // Control slots.
    void SetRect(CRect rcControl) override;                                // 30
    CSize GetSize(CDC* pDC) override;                                      // 38
    void Draw(CDC* pDC) override;                                          // 39
    void OnClick(BOOL keyboard = FALSE, CPoint pt = CPoint(0, 0)) override; // 52
    void OnMouseMove(CPoint point) override;                               // 63
    void OnRemoved() override;                                             // 74
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;     // 75
    CUTKControl* Clone(BOOL recursive = FALSE) override;                   // 82

    // The tab client's group menu as a popup bar of the frame's command bars: the workspace
    // actions placeholder and the extra command after it. Installed as the tab clients'
    // menu by InstallWorkspaceMenu; a frame without command bars gets the plain menu.
    static void ShowWorkspaceMenu(CUTKTabClientWnd* client, CPoint screenPoint);
    static void InstallWorkspaceMenu();
    // The command bars of a frame, found through its bars; null when it has none.
    static IUTKControlBarsSite* FindCommandBars(CWnd* frame);

    BOOL m_bLayoutPending = FALSE;
};
