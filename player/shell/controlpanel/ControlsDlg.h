// The control panel at the bottom of the main window (dialog 130 in the frame's dialog bar):
// the position slider, the eleven icon buttons, the step-size combo box, the time text and three
// lines about the open presentation. It owns no playback logic: its buttons call the main
// frame's handlers, its slider feeds the frame's slider handling, its refresh reads the state.
#pragma once

#include "WinNT_SP/Include_VS2005/ui/ButtonEx.h"
#include "WinNT_SP/Include_VS2005/ui/SliderCtrlEx.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "player/shell/controlpanel/ChgCtlStatus.h"
#include "player/shell/controlpanel/ControlsDlgLayout.h"
#include "player/shell/controlpanel/ScriptTextStatic.h"
#include "player/shell/panes/PaneHost.h"

#include <windows.h>

#include <string>

// Controls of the panel's template.
constexpr int IDC_PANEL_STEP_COMBO = 2350;
constexpr int IDC_PANEL_SLIDER = 2364;
constexpr int IDC_PANEL_TIME = 2365;
constexpr int IDC_PANEL_SEPARATOR = 1015;
constexpr int IDC_PANEL_TITLE = 1007;
constexpr int IDC_PANEL_AUDIO = 1009;
constexpr int IDC_PANEL_VIDEO = 1010;
constexpr int IDC_PANEL_DEBUG = 1016;
constexpr int IDC_PANEL_STATUS = 1011;
// The slider spans this many steps whatever the length of the presentation.
constexpr int kPanelSliderSteps = 240;

enum CommandFlag : int;  // Common/QVRInterfaces.h

class ControlsDlg : public CDialog {
public:
    static constexpr int kButtonCount = 11;
    // The buttons in the order the panel binds them.
    static const int kButtonIds[kButtonCount];

    // The playback facts the panel shows, handed by the frame that makes it.
    explicit ControlsDlg(const PlayerState& state);
    ~ControlsDlg() override;
    ControlsDlg(const ControlsDlg&) = delete;
    ControlsDlg& operator=(const ControlsDlg&) = delete;

    // The frame that makes the panel, before it creates the window; null once the frame's
    // window is gone. A panel without one runs no commands.
    void SetHost(IPaneHost* host) { m_host = host; }
    // Shows the application's state: the time text always, the rest only outside a slider drag.
    virtual void Refresh();
    // The tip of a control: its command's tip with the shortcut; empty for none.
    virtual std::wstring GetToolTipText(UINT id);
    // The step combo's entry at the selection plus the offset; empty outside the list.
    std::wstring GetStepComboText(int offset);

    // The command whose tip a control shows (0: no tip).
    static UINT ToolTipCommand(UINT controlId);
    // Copies a tip into a request's fixed buffer of that many characters, cut so that the
    // terminator always fits.
    static void CopyTipText(const std::wstring& text, wchar_t* buffer, size_t capacity);

    const ControlsDlgLayout& Layout() const { return m_layout; }
    int ButtonsTouched() const { return m_buttonsTouched; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnStepComboSelChange();
    void OnSpeedButtonRClick(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnReturnFocus(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void SetTextIfChanged(int id, const std::wstring& text);
    void SetButton(int id, CommandFlag stateFlag, int icon);
    int SeparatorOffset() const;
    // The host frame's window; null without one.
    HWND FrameWindow();
    bool IsPanelButton(HWND window) const;
    // The panel itself or one of its texts: a click there meets no control that takes the keys.
    bool IsPanelSurface(HWND window) const;
    // Whether the key message ends a press of Alt or F10 alone; follows every key message.
    bool EndsMenuKeyPress(const MSG& msg);

    IPaneHost* m_host = nullptr;
    const PlayerState& m_state;
    ChgCtlStatus m_status;
    CSliderCtrlEx m_slider;
    CComboBox m_stepCombo;
    ButtonEx m_buttons[kButtonCount];
    std::wstring m_tipText;
    ScriptTextStatic m_title;  // the presentation's name, in any script
    CFont m_titleFont;
    CFont m_timeFont;
    ControlsDlgLayout m_layout;
    // Where the keyboard was when a panel button was pressed: it goes back there after the click.
    HWND m_focusBeforeClick = nullptr;
    // Alt or F10 while pressed with no other key since: its release enters the menu bar.
    WPARAM m_menuKeyDown = 0;
    // Buttons the refreshes set, counted for the panel's diagnostics and tests.
    int m_buttonsTouched = 0;
};
