// The control panel: set-up, refresh from the application's state, buttons straight to the
// main frame's handlers, the slider into the frame's slider handling, tips with shortcuts,
// shortcuts while the panel has the focus, and the proportional resizing.
#include "player/shell/controlpanel/ControlsDlg.h"

#include "WinNT_SP/Include_VS2005/FrameHelpers.h"
#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "WinNT_SP/Include_VS2005/ui/IconManager.h"
#include "WinNT_SP/Include_VS2005/ui/WndSizeMove.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedMenu.h"
#include "player/core/playback/StepList.h"
#include "player/core/presentation/OpenFileTexts.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/PlayerShell.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/dialogs/StepListEdit.h"
#include "toolkit/common/CUTKToolTipContext.h"

#include <commctrl.h>

#include <cwchar>
#include <utility>

namespace {

constexpr UINT kAudioFormatText = 114;
constexpr UINT kVideoFormatText = 115;

// Messages of the panel's commands, counted across the process for the traces.
LONG g_panelMessageCounter = 0;

// Posted to the panel after a button's release, once the click has run its command.
constexpr UINT kMsgReturnFocus = WM_APP + 0x100;

std::wstring ResTextOr(UINT id, const wchar_t* fallback)
{
    const std::wstring text = LoadResText(id);
    return text.empty() ? fallback : text;
}

std::wstring Format2(const std::wstring& format, const std::wstring& a, const std::wstring& b)
{
    return FormatNewString(format.c_str(), a.c_str(), b.c_str());
}

// The width the status line's tip wraps at: a sentence in a few lines of a readable length.
constexpr LPARAM kStatusTipWidth = 320;

// Whether a one-line text control shows the whole of its text in its font.
bool TextFits(HWND control)
{
    const std::wstring text = GetWindowTextString(control);
    RECT client{};
    ::GetClientRect(control, &client);
    HDC dc = ::GetDC(control);
    if (dc == nullptr) {
        return true;
    }
    auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old != nullptr) {
        ::SelectObject(dc, old);
    }
    ::ReleaseDC(control, dc);
    return size.cx <= client.right - client.left;
}

}  // namespace

const int ControlsDlg::kButtonIds[kButtonCount] = {
    IDC_BUTTON_TOSTART, IDC_BUTTON_TOLEFT,     IDC_BUTTON_FRAME_L,    IDC_BUTTON_FRAME_R,
    IDC_BUTTON_TORIGHT, IDC_BUTTON_TOEND,      IDC_BUTTON_SPEED_LESS, IDC_BUTTON_PLAY,
    IDC_BUTTON_SPEED_MORE, IDC_BUTTON_PAUSE,   IDC_BUTTON_STOP,
};

BEGIN_MESSAGE_MAP(ControlsDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, OnToolTipText)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_CBN_SELCHANGE(IDC_PANEL_STEP_COMBO, OnStepComboSelChange)
    ON_NOTIFY_RANGE(NM_RCLICK, IDC_BUTTON_PLAY, IDC_BUTTON_SPEED_LESS, OnSpeedButtonRClick)
    ON_MESSAGE(kMsgReturnFocus, OnReturnFocus)
END_MESSAGE_MAP()

ControlsDlg::ControlsDlg(const PlayerState& state) : m_state(state) {}

ControlsDlg::~ControlsDlg()
{
    m_titleFont.DeleteObject();
    m_timeFont.DeleteObject();
}

void ControlsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kButtonCount; ++i) {
        DDX_Control(pDX, kButtonIds[i], m_buttons[i]);
    }
    DDX_Control(pDX, IDC_PANEL_SLIDER, m_slider);
    DDX_Control(pDX, IDC_PANEL_STEP_COMBO, m_stepCombo);
    DDX_Control(pDX, IDC_PANEL_TITLE, m_title);
}

BOOL ControlsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_slider.ModifyStyle(0, TBS_DOWNISLEFT);
    m_slider.SetLineSize(1);
    m_slider.SetPageSize(24);
    m_slider.SendMessage(TBM_SETRANGEMIN, FALSE, 0);
    m_slider.SendMessage(TBM_SETRANGEMAX, FALSE, kPanelSliderSteps);
    m_slider.SetPos(0);

    FillStepComboBox(m_stepCombo.m_hWnd);

    if (CWnd* debug = GetDlgItem(IDC_PANEL_DEBUG)) {
        debug->ShowWindow(SW_HIDE);
    }

    if (CreateUiFont(m_titleFont, L"Microsoft Sans Serif", FW_NORMAL, UiFontsClearType())) {
        if (CWnd* title = GetDlgItem(IDC_PANEL_TITLE)) {
            title->SetFont(&m_titleFont);
        }
    }
    if (CreateUiFont(m_timeFont, L"Microsoft Sans Serif", FW_MEDIUM, UiFontsClearType())) {
        if (CWnd* time = GetDlgItem(IDC_PANEL_TIME)) {
            time->SetFont(&m_timeFont);
        }
    }

    CRect client;
    GetClientRect(&client);
    CRect window;
    GetWindowRect(&window);
    CRect separator;
    if (CWnd* line = GetDlgItem(IDC_PANEL_SEPARATOR)) {
        line->GetWindowRect(&separator);
    }
    m_layout.Init(client.Width(), client.Height(), window.Width(), separator.left - window.left);

    EnableToolTips(TRUE);
    Refresh();
    return TRUE;
}

void ControlsDlg::SetTextIfChanged(int id, const std::wstring& text)
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (control == nullptr) {
        return;
    }
    if (GetWindowTextString(control) != text) {
        ::SetWindowTextW(control, text.c_str());
    }
}

void ControlsDlg::SetButton(int id, CommandFlag stateFlag, int icon)
{
    const BOOL enable = CommandOffered(stateFlag) ? TRUE : FALSE;
    if (m_status.SetStatus(::GetDlgItem(m_hWnd, id), enable,
                           TheIconManager().GetIcon(static_cast<UINT>(icon)))) {
        ++m_buttonsTouched;
    }
}

void ControlsDlg::Refresh()
{
    if (m_hWnd == nullptr) {
        return;
    }
    const double pos = GetAppPosition();
    const double dur = GetAppDuration();
    IPlaybackSource* source = m_state.Source();
    const std::wstring posText = FormatSecondsText(pos, 1, 1);
    // A live stream has no length to show: its position stands in for it.
    const std::wstring durText =
        source != nullptr && !source->HasDuration() ? posText : FormatSecondsText(dur, 1, 1);
    const std::wstring time = posText + L" / " + durText;

    if (m_host != nullptr && !m_host->IsFullRefresh()) {
        SetTextIfChanged(IDC_PANEL_TIME, time);
        return;
    }
    m_slider.EnableWindow(dur > 0 ? TRUE : FALSE);
    if (MainView() == nullptr) {
        return;
    }

    SetButton(IDC_BUTTON_TOSTART, kCmdToStart, 0);
    SetButton(IDC_BUTTON_TOLEFT, kCmdLeft, 1);
    SetButton(IDC_BUTTON_TORIGHT, kCmdRight, 2);
    SetButton(IDC_BUTTON_TOEND, kCmdToEnd, 3);
    SetButton(IDC_BUTTON_PLAY, kCmdPlay, GetSpeedIconIndex());
    SetButton(IDC_BUTTON_SPEED_LESS, kCmdSlower, 7);
    SetButton(IDC_BUTTON_SPEED_MORE, kCmdFaster, 8);
    SetButton(IDC_BUTTON_PAUSE, kCmdPause, GetPlayStateIconIndex());
    SetButton(IDC_BUTTON_STOP, kCmdStop, GetPlayPauseIconIndex());
    SetButton(IDC_BUTTON_FRAME_L, kCmdFrameLeft, 19);
    SetButton(IDC_BUTTON_FRAME_R, kCmdFrameRight, 21);

    std::wstring audio;
    std::wstring video;
    const std::wstring audioFormat = ResTextOr(kAudioFormatText, L"Audio: %s");
    const std::wstring videoFormat = ResTextOr(kVideoFormatText, L"Camera: %s; Screen: %s");
    if (source != nullptr) {
        const auto shown = [source](StreamKind stream) {
            return source->GetStreamFormat(stream).shortParameters;
        };
        audio = FormatNewString(audioFormat.c_str(), shown(StreamKind::Audio).c_str());
        video = Format2(videoFormat, shown(StreamKind::Camera), shown(StreamKind::Screen));
    }

    if (m_host == nullptr || !m_host->IsDragging()) {
        int slider = 0;
        if (dur > 0) {
            slider = static_cast<int>(pos * kPanelSliderSteps / dur + 0.499999);
        }
        slider = slider > kPanelSliderSteps ? kPanelSliderSteps : (slider < 0 ? 0 : slider);
        if (slider != m_slider.GetPos()) {
            m_slider.SetPos(slider);
        }
    }

    SetTextIfChanged(IDC_PANEL_TIME, time);
    SetTextIfChanged(IDC_PANEL_AUDIO, audio);
    SetTextIfChanged(IDC_PANEL_VIDEO, video);
    SetTextIfChanged(IDC_PANEL_STATUS, GetStatusText());
    SetTextIfChanged(IDC_PANEL_TITLE, source != nullptr ? source->GetDisplayTitle()
                                                        : GetOpenFileTitle(m_state));
}

std::wstring ControlsDlg::GetStepComboText(int offset)
{
    if (m_stepCombo.m_hWnd == nullptr) {
        return std::wstring();
    }
    const int index = m_stepCombo.GetCurSel() + offset;
    if (m_stepCombo.GetCurSel() < 0 || index < 0 || index >= m_stepCombo.GetCount()) {
        return std::wstring();
    }
    const int length = m_stepCombo.GetLBTextLen(index);
    if (length <= 0) {
        return std::wstring();
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    m_stepCombo.GetLBText(index, text.data());
    text.resize(static_cast<size_t>(length));
    return text;
}

// ---- commands ----

HWND ControlsDlg::FrameWindow() { return m_host != nullptr ? m_host->Shell().GetWindow() : nullptr; }

BOOL ControlsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && m_host != nullptr) {
        IPlayerShell& frame = m_host->Shell();
        switch (id) {
        case IDC_BUTTON_PLAY: frame.OnPlay(); return TRUE;
        case IDC_BUTTON_SPEED_MORE: frame.OnSpeedMore(); return TRUE;
        case IDC_BUTTON_SPEED_LESS: frame.OnSpeedLess(); return TRUE;
        case IDC_BUTTON_STOP: frame.OnStop(); return TRUE;
        case IDC_BUTTON_PAUSE: frame.OnPause(); return TRUE;
        case IDC_BUTTON_TOSTART: frame.OnGoToStart(); return TRUE;
        case IDC_BUTTON_TOLEFT: frame.OnGoLeft(); return TRUE;
        case IDC_BUTTON_TORIGHT: frame.OnGoRight(); return TRUE;
        case IDC_BUTTON_TOEND: frame.OnGoToEnd(); return TRUE;
        case IDC_BUTTON_FRAME_L: frame.OnGoLeftFrame(); return TRUE;
        case IDC_BUTTON_FRAME_R: frame.OnGoRightFrame(); return TRUE;
        default: break;
        }
    }
    if (id == IDC_PANEL_STEP_COMBO) {
        return CDialog::OnCommand(wParam, lParam);
    }
    if (id == IDC_PANEL_STATUS) {
        // The status line takes the pointer for its tip only: its clicks are no command.
        return TRUE;
    }
    if (HWND frame = FrameWindow()) {
        ::SendMessageW(frame, WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool ControlsDlg::IsPanelSurface(HWND window) const
{
    if (window == m_hWnd) {
        return true;
    }
    wchar_t name[16] = {};
    return window != nullptr && ::GetParent(window) == m_hWnd &&
           ::GetClassNameW(window, name, 16) > 0 && _wcsicmp(name, L"Static") == 0;
}

bool ControlsDlg::IsPanelButton(HWND window) const
{
    if (window == nullptr || ::GetParent(window) != m_hWnd) {
        return false;
    }
    const int id = ::GetDlgCtrlID(window);
    for (int buttonId : kButtonIds) {
        if (id == buttonId) {
            return true;
        }
    }
    return false;
}

BOOL ControlsDlg::PreTranslateMessage(MSG* pMsg)
{
    // The panel's buttons act like a toolbar's: a click runs the command and leaves the keyboard
    // where it was, so that Return or an arrow key later does not press or move to a button.
    // (A button takes the focus as it is pressed; it is handed back once the click is done.)
    if ((pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK) &&
        IsPanelButton(pMsg->hwnd)) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && focus != m_hWnd && ::GetParent(focus) != m_hWnd) {
            m_focusBeforeClick = focus;
        }
    } else if (pMsg->message == WM_LBUTTONUP && IsPanelButton(pMsg->hwnd)) {
        PostMessage(kMsgReturnFocus, 0, 0);
    } else if ((pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK) &&
               IsPanelSurface(pMsg->hwnd)) {
        // A click where no control takes it (the panel's background, the time text and the
        // other lines) takes the keyboard off the panel's controls, as a click on a window's
        // empty part does: the next keys no longer move the slider or the step box.
        HWND focus = ::GetFocus();
        HWND frame = FrameWindow();
        if (focus != nullptr && ::GetParent(focus) == m_hWnd && frame != nullptr) {
            ::SetFocus(frame);
        }
    }
    // The frame's keys come before the dialog's own (arrows, Tab, Return, mnemonics): its
    // shortcuts, and Alt, Alt+letter and F10 for its menu bar, which the dialog's keyboard
    // handling would otherwise take for its controls.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        const bool menuKeyReleased = EndsMenuKeyPress(*pMsg);
        if (CWnd* frame = CWnd::FromHandlePermanent(FrameWindow())) {
            if (frame->PreTranslateMessage(pMsg)) {
                return TRUE;
            }
            // The combo box keeps the release of Alt or F10 from the default handling that
            // enters the menu bar, so the frame is told as that handling would tell it.
            if (menuKeyReleased && pMsg->hwnd == m_stepCombo.m_hWnd) {
                frame->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
                return TRUE;
            }
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

bool ControlsDlg::EndsMenuKeyPress(const MSG& msg)
{
    const WPARAM key = msg.wParam;
    const bool menuKey = key == VK_MENU || key == VK_F10;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        // A held key repeats with its previous state set; any other key spoils the press.
        const bool repeat = (msg.lParam & (1L << 30)) != 0;
        if (!(repeat && key == m_menuKeyDown)) {
            m_menuKeyDown = menuKey && !repeat ? key : 0;
        }
        return false;
    }
    if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
        return false;
    }
    const WPARAM pressed = std::exchange(m_menuKeyDown, 0);
    // With Shift or Ctrl it is another key: Shift+F10 asks for the context menu, Ctrl+Alt types.
    return menuKey && key == pressed && ::GetKeyState(VK_SHIFT) >= 0 &&
           ::GetKeyState(VK_CONTROL) >= 0;
}

LRESULT ControlsDlg::OnReturnFocus(WPARAM, LPARAM)
{
    const HWND before = std::exchange(m_focusBeforeClick, nullptr);
    if (!IsPanelButton(::GetFocus())) {
        return 0;
    }
    HWND frame = FrameWindow();
    if (before != nullptr && ::IsWindow(before) && ::IsWindowVisible(before) &&
        ::IsWindowEnabled(before) && frame != nullptr && ::IsChild(frame, before)) {
        ::SetFocus(before);
    } else if (frame != nullptr) {
        // The frame hands the focus on to its view.
        ::SetFocus(frame);
    }
    return 0;
}

void ControlsDlg::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    HWND from = pScrollBar != nullptr ? pScrollBar->m_hWnd : nullptr;
    if (from == nullptr || from != m_slider.m_hWnd) {
        return;
    }
    if (m_host != nullptr) {
        m_host->Shell().OnPositionSliderScroll(nSBCode, from);
    }
}

void ControlsDlg::OnStepComboSelChange()
{
    ::OnStepComboSelChange(m_stepCombo.m_hWnd, FALSE);
}

void ControlsDlg::OnSpeedButtonRClick(UINT id, NMHDR*, LRESULT* result)
{
    // The range holds the three speed buttons and statics that never send the notice.
    if (id != IDC_BUTTON_PLAY && id != IDC_BUTTON_SPEED_MORE && id != IDC_BUTTON_SPEED_LESS) {
        return;
    }
    IPlayerShell* shell = m_host != nullptr ? &m_host->Shell() : nullptr;
    HWND owner = shell != nullptr ? shell->GetWindow() : m_hWnd;
    // The button's tip shows below the pointer, where the list opens: shown or pending, it
    // would stay over the list's first entry while the list is open.
    if (CUTKToolTipContext* tips = CUTKToolTipContext::GetActiveContext()) {
        tips->TakeDownToolTip();
    }
    CancelToolTips();
    *result = ShowSpeedPopupMenu(shell, ::GetDlgItem(m_hWnd, static_cast<int>(id)), owner, TRUE);
}

LRESULT ControlsDlg::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The panel's buttons follow the command states at each refresh, not at idle time.
    return 0;
}

// ---- tips ----

UINT ControlsDlg::ToolTipCommand(UINT controlId)
{
    switch (controlId) {
    case IDC_BUTTON_PLAY: return ID_PLAY_PLAY;
    case IDC_BUTTON_SPEED_MORE: return ID_PLAY_SPEED_MORE;
    case IDC_BUTTON_SPEED_LESS: return ID_PLAY_SPEED_LESS;
    case IDC_BUTTON_STOP: return ID_PLAY_STOP;
    case IDC_BUTTON_PAUSE: return ID_PLAY_PAUSE;
    case IDC_BUTTON_TOSTART: return ID_PLAY_GO_TOSTART;
    case IDC_BUTTON_TOLEFT: return ID_PLAY_GO_TOLEFT;
    case IDC_BUTTON_TORIGHT: return ID_PLAY_GO_TORIGHT;
    case IDC_BUTTON_TOEND: return ID_PLAY_GO_TOEND;
    case IDC_BUTTON_FRAME_L: return ID_PLAY_GO_TOLEFT_FRAME;
    case IDC_BUTTON_FRAME_R: return ID_PLAY_GO_TORIGHT_FRAME;
    case IDC_PANEL_SLIDER:
    case 0: return 0;
    default: return controlId;
    }
}

std::wstring ControlsDlg::GetToolTipText(UINT id)
{
    if (id == IDC_PANEL_STATUS) {
        // The status line is narrow: what it cannot show (a slow link's sentence) its tip reads.
        HWND status = m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, IDC_PANEL_STATUS) : nullptr;
        return status != nullptr && !TextFits(status) ? GetWindowTextString(status)
                                                      : std::wstring();
    }
    const UINT command = ToolTipCommand(id);
    IPlayerShell* shell = m_host != nullptr ? &m_host->Shell() : nullptr;
    return command != 0 ? GetCommandTooltip(shell, command) : std::wstring();
}

void ControlsDlg::CopyTipText(const std::wstring& text, wchar_t* buffer, size_t capacity)
{
    if (buffer == nullptr || capacity == 0) {
        return;
    }
    const size_t count = text.size() < capacity - 1 ? text.size() : capacity - 1;
    wmemcpy(buffer, text.data(), count);
    buffer[count] = L'\0';
}

INT_PTR ControlsDlg::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR hit = ToolHitTestChildAt(m_hWnd, pTI, point);
    if (hit == -1 || pTI == nullptr || !(pTI->uFlags & TTF_IDISHWND)) {
        return hit;
    }
    // Only an enabled control offers its tip.
    return ::IsWindowEnabled(reinterpret_cast<HWND>(pTI->uId)) ? hit : -1;
}

BOOL ControlsDlg::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    UINT id = static_cast<UINT>(header->idFrom);
    if (info->uFlags & TTF_IDISHWND) {
        id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    }
    const std::wstring text = GetToolTipText(id);
    if (text.empty()) {
        *result = FALSE;
        return FALSE;
    }
    m_tipText = text;
    CopyTipText(m_tipText, info->szText, sizeof info->szText / sizeof info->szText[0]);
    // The status line's sentence wraps into a few short lines; a command's tip stays one.
    ::SendMessageW(header->hwndFrom, TTM_SETMAXTIPWIDTH, 0,
                   id == IDC_PANEL_STATUS ? kStatusTipWidth : -1);
    info->lpszText = m_tipText.data();
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    *result = TRUE;
    return TRUE;
}

// ---- size ----

int ControlsDlg::SeparatorOffset() const
{
    CRect window;
    GetWindowRect(&window);
    CRect separator;
    if (HWND line = ::GetDlgItem(m_hWnd, IDC_PANEL_SEPARATOR)) {
        ::GetWindowRect(line, &separator);
    }
    return separator.left - window.left;
}

void ControlsDlg::OnSize(UINT nType, int cx, int cy)
{
    ControlsDlgShift shift;
    if (m_layout.Resize(cx, cy, SeparatorOffset(), &shift)) {
        WndSizeMove moves;
        auto add = [&](int id, int right, int wider) {
            if (HWND control = ::GetDlgItem(m_hWnd, id)) {
                moves.AddShift(control, right, wider);
            }
        };
        add(IDC_PANEL_SLIDER, 0, shift.h);
        for (int id : {IDC_BUTTON_SPEED_LESS, IDC_BUTTON_PLAY, IDC_BUTTON_SPEED_MORE,
                       IDC_BUTTON_PAUSE, IDC_BUTTON_STOP, IDC_PANEL_SEPARATOR}) {
            add(id, shift.h, 0);
        }
        for (int id : {IDC_PANEL_TITLE, IDC_PANEL_AUDIO, IDC_PANEL_VIDEO, IDC_PANEL_STATUS}) {
            add(id, shift.h, shift.rest);
        }
        add(IDC_PANEL_TIME, shift.dx, 0);
    }
    CDialog::OnSize(nType, cx, cy);
}

// ---- window procedure ----

LRESULT ControlsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool traced = message == WM_COMMAND && LOWORD(wParam) != IDC_PANEL_STEP_COMBO;
    wchar_t text[101] = {};
    if (traced) {
        swprintf(text, 101, L"TrCt-%i %ls",
                 static_cast<int>(::InterlockedIncrement(&g_panelMessageCounter)),
                 CommandSymbolName(LOWORD(wParam)));
        TraceLine(0, L"%s bgn", text);
    }
    LRESULT result = 0;
    try {
        result = CDialog::WindowProc(message, wParam, lParam);
    } catch (CException* exception) {
        const std::wstring error = GetExceptionText(exception);
        exception->Delete();
        TraceLine(0, L"%s exc %s", text, error.c_str());
        ThrowMyException(error.c_str());
    }
    if (traced) {
        TraceLine(0, L"%s end", text);
    }
    return result;
}
