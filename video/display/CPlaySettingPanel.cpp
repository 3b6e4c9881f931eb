// Filling, sizing and reading the playback settings panel.
#include "video/display/CPlaySettingPanel.h"

#include "video/display/CPlaySettingDlg.h"
#include "video/display/DisplayResource.h"
#include "video/display/DisplayText.h"
#include "video/report/EngineText.h"
#include "video/display/MonitorList.h"

namespace {

constexpr int kCombos[] = {IDC_VIDEO_RENDERER, IDC_CAMERA_MONITOR, IDC_SCREEN_MONITOR};

}  // namespace

BEGIN_MESSAGE_MAP(CPlaySettingPanel, CBasePanel)
    ON_CBN_SELCHANGE(IDC_VIDEO_RENDERER, OnSelChange)
    ON_CBN_SELCHANGE(IDC_CAMERA_MONITOR, OnSelChange)
    ON_CBN_SELCHANGE(IDC_SCREEN_MONITOR, OnSelChange)
END_MESSAGE_MAP()

CPlaySettingPanel::CPlaySettingPanel(CPlaySettingDlg* owner)
    : CBasePanel(IDD_PLAY_SETTINGS), m_owner(owner)
{
}

BOOL CPlaySettingPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a parent there is no size to fit. m_initialized then stays FALSE, and the load,
    // refresh and read methods do nothing.
    if (!m_hWnd || !m_parentWindow) {
        return FALSE;
    }
    // Every box starts with the same general entry at index 0. The renderers and monitors added
    // below therefore start at index 1, which LoadControls, RefreshControls and ReadControls rely
    // on.
    for (int id : kCombos) {
        ::SendDlgItemMessageW(m_hWnd, id, CB_RESETCONTENT, 0, 0);
        ::SendDlgItemMessageW(m_hWnd, id, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(EngineString(213)));
    }
    for (int kind = 0; kind < kRendererCount; ++kind) {
        ::SendDlgItemMessageW(m_hWnd, IDC_VIDEO_RENDERER, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(RendererName(kind)));
    }
    MonitorList monitors;
    for (int i = 0; i < monitors.GetCount(); ++i) {
        const LPARAM name = reinterpret_cast<LPARAM>(monitors.GetAt(i)->name.c_str());
        ::SendDlgItemMessageW(m_hWnd, IDC_CAMERA_MONITOR, CB_ADDSTRING, 0, name);
        ::SendDlgItemMessageW(m_hWnd, IDC_SCREEN_MONITOR, CB_ADDSTRING, 0, name);
    }
    RECT mine{};
    RECT parent{};
    ::GetWindowRect(m_hWnd, &mine);
    ::GetWindowRect(m_parentWindow, &parent);
    // How much the panel must grow to fill its parent: in a parent 500 wide, a panel of 420 gives
    // 80, and each control widened below grows by the same 80. A smaller parent gives a negative
    // value and shrinks them.
    const int dx = (parent.right - parent.left) - (mine.right - mine.left);
    const int dy = (parent.bottom - parent.top) - (mine.bottom - mine.top);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, mine.right - mine.left + dx,
                   mine.bottom - mine.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDC_MONITOR_GROUP, IDC_HINT_GROUP, IDC_SETTINGS_HINT, IDC_CAMERA_MONITOR,
                   IDC_SCREEN_MONITOR}) {
        Widen(id, dx);
    }
    // Must be set before LoadControls, which returns at once without it.
    m_initialized = TRUE;
    LoadControls();
    return TRUE;
}

// Only differences of screen coordinates are used, so nothing has to be converted to the panel's
// coordinates; the position stays as it is. A missing control is skipped.
void CPlaySettingPanel::Widen(int id, int by)
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    RECT rect{};
    if (!control || !::GetWindowRect(control, &rect)) {
        return;
    }
    ::SetWindowPos(control, nullptr, 0, 0, rect.right - rect.left + by, rect.bottom - rect.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPlaySettingPanel::LoadControls()
{
    if (!m_initialized || !m_hWnd) {
        return;
    }
    PlaySettingsValues values;
    // The renderer box is offset by one: VideoRender 2 selects entry 3, and entry 0 stands for
    // AutoRender.
    m_owner->Record().GetValues(&values);
    ::SendDlgItemMessageW(m_hWnd, IDC_VIDEO_RENDERER, CB_SETCURSEL,
                        values.AutoRender ? 0 : values.VideoRender + 1, 0);
    const struct {
        int id;
        const std::wstring* name;
    } monitors[] = {{IDC_CAMERA_MONITOR, &values.CamMonitor},
                    {IDC_SCREEN_MONITOR, &values.ScrMonitor}};
    for (const auto& monitor : monitors) {
        const LRESULT count = ::SendDlgItemMessageW(m_hWnd, monitor.id, CB_GETCOUNT, 0, 0);
        LRESULT found = CB_ERR;
        // More than two entries means the general one and at least two monitors. With fewer there
        // is nothing to choose, so a stored name is not looked up and entry 0 is selected.
        if (!monitor.name->empty() && count > 2) {
            // A start index of -1 searches the whole list. A name that is not in it, such as that
            // of a monitor no longer connected, gives CB_ERR and falls back to entry 0.
            found = ::SendDlgItemMessageW(m_hWnd, monitor.id, CB_FINDSTRINGEXACT,
                                        static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(monitor.name->c_str()));
        }
        if (found != CB_ERR) {
            ::SendDlgItemMessageW(m_hWnd, monitor.id, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        } else if (count > 0) {
            ::SendDlgItemMessageW(m_hWnd, monitor.id, CB_SETCURSEL, 0, 0);
        }
    }
    RefreshControls();
}

void CPlaySettingPanel::RefreshControls()
{
    if (!m_initialized || !m_hWnd) {
        return;
    }
    for (int id : {IDC_CAMERA_MONITOR, IDC_SCREEN_MONITOR}) {
        const LRESULT count = ::SendDlgItemMessageW(m_hWnd, id, CB_GETCOUNT, 0, 0);
        ::EnableWindow(::GetDlgItem(m_hWnd, id), count > 2);
    }
}

std::wstring CPlaySettingPanel::SelectedText(int id)
{
    const LRESULT selected = ::SendDlgItemMessageW(m_hWnd, id, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) {
        return L"";
    }
    const LRESULT length = ::SendDlgItemMessageW(m_hWnd, id, CB_GETLBTEXTLEN,
                                               static_cast<WPARAM>(selected), 0);
    if (length <= 0) {
        return L"";
    }
    // CB_GETLBTEXT also writes a terminating null, so the buffer has one character more than the
    // text and is cut back afterwards: a name of 8 characters needs 9.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendDlgItemMessageW(m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void CPlaySettingPanel::ReadControls()
{
    if (!m_initialized || !m_hWnd) {
        return;
    }
    PlaySettingsValues values;
    const LRESULT renderer = ::SendDlgItemMessageW(m_hWnd, IDC_VIDEO_RENDERER, CB_GETCURSEL, 0, 0);
    // The reverse of LoadControls: entry 3 becomes VideoRender 2. CB_ERR is -1, so a box without a
    // selection counts as automatic, like entry 0.
    values.AutoRender = renderer <= 0;
    values.VideoRender = renderer > 0 ? static_cast<int>(renderer - 1) : 0;
    // Entry 0 is handed on as its displayed text, not as an empty name.
    values.CamMonitor = SelectedText(IDC_CAMERA_MONITOR);
    values.ScrMonitor = SelectedText(IDC_SCREEN_MONITOR);
    m_owner->OnPanelChanged(values);
    RefreshControls();
}

// Sent only for a choice by the user: CB_SETCURSEL raises no CBN_SELCHANGE, so filling the boxes
// in LoadControls does not come back here as a change.
void CPlaySettingPanel::OnSelChange()
{
    ReadControls();
}

void CPlaySettingPanel::PostNcDestroy()
{
    // m_owner is read after this call, so the base class must leave the object alive. The panel is
    // a member of its owner and is not freed with its window.
    CBasePanel::PostNcDestroy();
    m_owner->OnPanelDestroyed();
}
