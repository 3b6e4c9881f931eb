// Layout, updates and the player's commands of the full-screen control panel.
#include "video/display/CFullScrPanel.h"

#include "video/display/CVideoBoard.h"
#include "video/display/DisplayResource.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/display/MonitorList.h"
#include "video/display/PanelTimeBox.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/ui/VisualStyles.h"

#include <commctrl.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vsstyle.h>

namespace {

// Runs a control strip along the bottom of a monitor by polling: a 200 ms timer calls TimeUpdate,
// which refreshes buttons, status, time text and slider from the player. Input goes the other way
// through WindowProc, which turns clicks and slider moves into player calls. kButtons ties each
// button to its command, icon and enabling flag, and serves setup, refresh and clicks alike.
// m_shown tells a switch to another window from the panel's own hiding, and m_sliderFollows keeps
// refreshes off the thumb during a scroll call. The monitor's rectangle must be known before the
// window is created.
struct PanelButton {
    int id;
    int command;
    // Index for the player's GetIcon and for m_iconSet, which must therefore reach the highest
    // number used, 19. The numbers are distinct, so each button has its own cache slot.
    int icon;
    CommandFlag flag;
};

// In the order of the icon update; the flag enables the button (Pause: paused too).
constexpr PanelButton kButtons[] = {
    {IDC_PANEL_PLAY, 1, 17, kCmdPlay},          {IDC_PANEL_STOP, 0, 19, kCmdStop},
    {IDC_PANEL_PAUSE, 4, 18, kCmdPause},        {IDC_PANEL_SLOWER, 2, 7, kCmdSlower},
    {IDC_PANEL_FASTER, 3, 8, kCmdFaster},       {IDC_PANEL_HOME, 7, 0, kCmdToStart},
    {IDC_PANEL_LEFT, 5, 1, kCmdLeft},           {IDC_PANEL_RIGHT, 6, 2, kCmdRight},
    {IDC_PANEL_END, 8, 3, kCmdToEnd},           {IDC_PANEL_FRAME_LEFT, 9, 15, kCmdFrameLeft},
    {IDC_PANEL_FRAME_RIGHT, 10, 16, kCmdFrameRight},
};

std::wstring TickText(double seconds)
{
    // Rounds to the nearest tenth: 3.27 s gives floor(33.199999) = 33, so 3300 ms. Negative or NaN
    // input fails the test below and shows as zero.
    const double tenths = std::floor(seconds * 10 + 0.499999);
    const uint64_t ms = tenths > 0 ? static_cast<uint64_t>(tenths) * 100 : 0;
    wchar_t buffer[16];
    const wchar_t* text = FormatTickTemplate(ms, buffer);
    buffer[12] = L'\0';  // after the tenths digit
    return text;
}

// The panel's fonts: "Microsoft Sans Serif" at the given tenths of a point, weight 500,
// ClearType, in the screen's character set.
HFONT PanelFont(int tenths)
{
    HDC screen = ::GetDC(nullptr);
    // Tenths of a point to pixels: at 96 dpi, 90 gives 96 * 90 / 720 = 12. The minus sign asks for
    // character height rather than cell height.
    const int height = -std::abs(::MulDiv(::GetDeviceCaps(screen, LOGPIXELSY), tenths, 720));
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = 500;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfCharSet = static_cast<BYTE>(::GetTextCharset(screen));
    wcscpy_s(font.lfFaceName, L"Microsoft Sans Serif");
    ::ReleaseDC(nullptr, screen);
    return ::CreateFontIndirectW(&font);
}

// Gives the control's rectangle in the parent's client coordinates, the ones PlaceChild takes. A
// missing control gives an all-zero rectangle.
RECT ChildRect(HWND parent, int id)
{
    RECT rect{};
    if (HWND control = ::GetDlgItem(parent, id); control && ::GetWindowRect(control, &rect)) {
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

void PlaceChild(HWND parent, int id, const RECT& rect)
{
    if (HWND control = ::GetDlgItem(parent, id)) {
        ::SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The frame around the time text: the panel's background, and over it the group box's frame
// (the theme's when there is one, else an etched edge) from half a line below its top.
LRESULT CALLBACK PaintTimeFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR, DWORD_PTR)
{
    if (message == WM_ERASEBKGND) {
        // WM_PAINT fills the whole client area itself, so erasing first would only flicker.
        return 1;
    }
    if (message != WM_PAINT) {
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window, &paint);
    RECT client{};
    ::GetClientRect(window, &client);
    // Asks the panel for the brush it would give a static control, so the frame's inside matches
    // its surroundings.
    auto background = reinterpret_cast<HBRUSH>(::SendMessageW(
        ::GetParent(window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(window)));
    ::FillRect(dc, &client, background != nullptr ? background : ::GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    RECT frame = client;
    frame.top += metrics.tmHeight / 2;
    // Bound at run time: with the visual styles switched off there is no UxTheme.dll, and an
    // import of it would keep the whole engine from loading.
    HTHEME theme = IsThemingActive() ? VisualStyles::OpenThemeData()(window, L"BUTTON") : nullptr;
    if (theme != nullptr) {
        VisualStyles::DrawThemeBackground()(theme, dc, BP_GROUPBOX, GBS_NORMAL, &frame, nullptr);
        VisualStyles::CloseThemeData()(theme);
    } else {
        ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    }
    ::EndPaint(window, &paint);
    return 0;
}

void SetTextIfChanged(HWND control, const wchar_t* text)
{
    // The timer leads here five times a second, so text that has not changed is left alone to
    // avoid needless repainting.
    wchar_t current[512] = {};
    GetWindowTextW(control, current, 512);
    if (wcscmp(current, text) != 0) {
        SetWindowTextW(control, text);
    }
}

}  // namespace

CFullScrPanel::CFullScrPanel(CWnd* parent, int kind, const wchar_t* settingsText)
    : m_parent(parent)
{
    MonitorList monitors;
    if (const MonitorInfo* monitor = monitors.GetForStream(kind, settingsText)) {
        // Set before Create, because OnInitDialog runs inside it and lays the panel out by this
        // rectangle.
        m_monitorRect = monitor->rect;
    }
    if (!Create(IDD_FULL_SCREEN_PANEL, parent)) {
        LOG_UNEXPECTED(FormatText(L"CDialog::Create Err=%u", GetLastError()));
        return;
    }
    ::SetTimer(m_hWnd, kUpdateTimer, 200, nullptr);
}

CFullScrPanel::~CFullScrPanel()
{
    if (!m_hWnd) {
        return;
    }
    ::KillTimer(m_hWnd, kUpdateTimer);
    for (HFONT font : {m_timeFont, m_statusFont}) {
        if (font != nullptr) {
            ::DeleteObject(font);
        }
    }
    HWND slider = ::GetDlgItem(m_hWnd, IDC_PANEL_SLIDER);
    if (m_dragging) {
        // The player is told the drag is over, or it would wait for its end for ever.
        if (QVRInstance* player = GetEngineCallback()) {
            player->OnSliderScroll(SB_ENDSCROLL,
                                   static_cast<UINT>(::SendMessageW(slider, TBM_GETPOS, 0, 0)),
                                   slider);
        }
    }
    if (::IsWindow(m_hWnd) && !::DestroyWindow(m_hWnd)) {
        LOG_UNEXPECTED(FormatText(L"DestroyWindow Err=%u", GetLastError()));
    }
}

// Moves the control right by dx and widens it by grow, both in pixels and possibly negative; top
// and height stay. A missing control is skipped.
void CFullScrPanel::Shift(int id, int dx, int grow)
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    RECT rect{};
    if (!control || !::GetWindowRect(control, &rect)) {
        return;
    }
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(control, nullptr, rect.left + dx, rect.top, rect.right - rect.left + grow,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs inside Create: hooks the controls up, sets fonts and first states, then stretches the
// template's layout to the monitor's width. The panel is left just below the monitor's bottom edge
// until ShowPanel raises it.
BOOL CFullScrPanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_slider.SubclassDlgItem(IDC_PANEL_SLIDER, this);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        m_buttons[i].SubclassDlgItem(static_cast<UINT>(kButtons[i].id), this);
    }
    HWND slider = ::GetDlgItem(m_hWnd, IDC_PANEL_SLIDER);
    ::SendMessageW(slider, TBM_SETLINESIZE, 0, 1);
    ::SendMessageW(slider, TBM_SETPAGESIZE, 0, 60);
    ::SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, kSliderRange));
    ::SendMessageW(slider, TBM_SETPOS, TRUE, 0);
    m_timeFont = PanelFont(90);
    m_statusFont = PanelFont(100);
    ::SendDlgItemMessageW(m_hWnd, IDC_PANEL_TIME, WM_SETFONT,
                          reinterpret_cast<WPARAM>(m_timeFont), FALSE);
    ::SendDlgItemMessageW(m_hWnd, IDC_PANEL_STATUS, WM_SETFONT,
                          reinterpret_cast<WPARAM>(m_statusFont), FALSE);
    // Wine's themed group box paints black beside the text inside it (its parent's background
    // does not reach there): the frame is drawn here, over the panel's own background.
    ::SetWindowSubclass(::GetDlgItem(m_hWnd, IDC_PANEL_TIME_GROUP), PaintTimeFrame, 1, 0);
    ControlUpdate();
    RECT panel{};
    ::GetWindowRect(m_hWnd, &panel);
    const int width = panel.right - panel.left;
    const int height = panel.bottom - panel.top;
    // For a panel 600 wide on a 1920 monitor extra is 1320: slider and status grow by it, the time
    // box and five buttons move right by it, and the other buttons stay where they are. On a
    // monitor narrower than the panel it is negative.
    const int extra = (m_monitorRect.right - m_monitorRect.left) - width;
    ::SetWindowPos(m_hWnd, nullptr, m_monitorRect.left, m_monitorRect.bottom, width + extra,
                   height, SWP_NOZORDER | SWP_NOACTIVATE);
    Shift(IDC_PANEL_SLIDER, 0, extra);
    Shift(IDC_PANEL_STATUS, 0, extra);
    for (int id : {IDC_PANEL_TIME_GROUP, IDC_PANEL_TIME, IDC_PANEL_SLOWER, IDC_PANEL_PLAY,
                   IDC_PANEL_FASTER, IDC_PANEL_PAUSE, IDC_PANEL_STOP}) {
        Shift(id, extra, 0);
    }
    return TRUE;
}

void CFullScrPanel::ShowPanel()
{
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        return;
    }
    // Updating and moving up happen only on the change from hidden to shown; a repeated call just
    // takes the foreground and the focus again.
    if (!m_shown) {
        m_shown = TRUE;
        TimeUpdate();
        RECT panel{};
        ::GetWindowRect(m_hWnd, &panel);
        ::SetWindowPos(m_hWnd, nullptr, m_monitorRect.left,
                       m_monitorRect.bottom - (panel.bottom - panel.top), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(m_hWnd, SW_SHOW);
    }
    ::SetForegroundWindow(m_hWnd);
    ::SetFocus(m_hWnd);
}

void CFullScrPanel::HidePanel()
{
    if (m_hWnd && ::IsWindow(m_hWnd) && m_shown) {
        // Not shown any more before the hide: the activation it moves is not the user's.
        m_shown = FALSE;
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

// Esc does not close the panel here: the base class is not called, and the parent is asked to
// leave full screen instead. Posting lets this handler return before the parent acts.
void CFullScrPanel::OnCancel()
{
    if (m_parent && m_parent->GetSafeHwnd()) {
        ::PostMessageW(m_parent->GetSafeHwnd(), CVideoBoard::kLeaveFullScreen, 0, 0);
    }
}

void CFullScrPanel::ControlUpdate()
{
    QVRInstance* player = GetEngineCallback();
    if (!m_hWnd || !::IsWindow(m_hWnd) || !player) {
        return;
    }
    COMMAND_STATES states{};
    player->GetCommandStates(&states);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PANEL_SLIDER), states.flags[kCmdSeekable] != 0);
    for (const PanelButton& button : kButtons) {
        HWND control = ::GetDlgItem(m_hWnd, button.id);
        BOOL enabled = states.flags[button.flag] != 0;
        if (button.id == IDC_PANEL_PAUSE) {
            // A paused player keeps the button usable even when kCmdPause is clear.
            enabled = enabled || states.flags[kCmdPaused] != 0;
        }
        ::EnableWindow(control, enabled);
        HICON icon = player->GetIcon(static_cast<UINT>(button.icon));
        if (icon != m_iconSet[button.icon]) {
            ::SendMessageW(control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
            m_iconSet[button.icon] = icon;
        }
    }
    const wchar_t* status = player->GetStatusText();
    SetTextIfChanged(::GetDlgItem(m_hWnd, IDC_PANEL_STATUS), status ? status : L"");
}

std::wstring CFullScrPanel::TimeText(double position, double duration)
{
    return TickText(position) + L" / " + TickText(duration);
}

// Maps the position to the track by its share of the duration: 30 of 120 s lands at a quarter of
// kSliderRange, rounded. With a duration of zero or less the thumb moves ten steps a second until
// it reaches the end.
int CFullScrPanel::SliderTarget(double position, double duration)
{
    const double target = duration > 0 ? position * kSliderRange / duration + 0.499999
                                        : position * 10;
    // A position before the start (or past the end) still keeps the thumb on the track.
    if (!(target > 0)) {
        // The negated test also catches NaN, which compares false with everything.
        return 0;
    }
    return target >= kSliderRange ? kSliderRange : static_cast<int>(target);
}

void CFullScrPanel::TimeUpdate()
{
    QVRInstance* player = GetEngineCallback();
    if (!m_hWnd || !::IsWindow(m_hWnd) || !player) {
        return;
    }
    ControlUpdate();
    const double duration = player->GetDuration();
    const double position = player->GetPosition();
    // The box is fitted to the duration alone, so it is measured again only when that changes, not
    // on each tick.
    if (duration != m_fittedDuration) {
        FitTimeBox(duration);
    }
    SetTextIfChanged(::GetDlgItem(m_hWnd, IDC_PANEL_TIME), TimeText(position, duration).c_str());
    if (m_sliderFollows) {
        HWND slider = ::GetDlgItem(m_hWnd, IDC_PANEL_SLIDER);
        const int target = SliderTarget(position, duration);
        if (::SendMessageW(slider, TBM_GETPOS, 0, 0) != target) {
            ::SendMessageW(slider, TBM_SETPOS, TRUE, target);
        }
    }
}

// Sizes the time box from PanelTimeBox::WidestText rather than the current text, so it need not
// change while the position runs.
void CFullScrPanel::FitTimeBox(double duration)
{
    // Stored before the control is looked up, so a missing one is not tried again on each tick.
    m_fittedDuration = duration;
    HWND time = ::GetDlgItem(m_hWnd, IDC_PANEL_TIME);
    if (time == nullptr) {
        return;
    }
    const std::wstring widest = PanelTimeBox::WidestText(duration);
    HDC dc = ::GetDC(time);
    // Measured in the control's own font, so that font must have been set already, as OnInitDialog
    // does.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(time, WM_GETFONT, 0, 0)));
    SIZE text{};
    ::GetTextExtentPoint32W(dc, widest.c_str(), static_cast<int>(widest.size()), &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(time, dc);
    const PanelTimeBox::Rects now{ChildRect(m_hWnd, IDC_PANEL_TIME),
                                  ChildRect(m_hWnd, IDC_PANEL_TIME_GROUP),
                                  ChildRect(m_hWnd, IDC_PANEL_SLIDER)};
    const PanelTimeBox::Rects fit = PanelTimeBox::Fit(now, text);
    if (!::EqualRect(&fit.slider, &now.slider)) {
        PlaceChild(m_hWnd, IDC_PANEL_SLIDER, fit.slider);
    }
    if (!::EqualRect(&fit.group, &now.group)) {
        PlaceChild(m_hWnd, IDC_PANEL_TIME_GROUP, fit.group);
    }
    if (!::EqualRect(&fit.text, &now.text)) {
        PlaceChild(m_hWnd, IDC_PANEL_TIME, fit.text);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

LRESULT CFullScrPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QVRInstance* player = GetEngineCallback();
    switch (message) {
    case WM_TIMER:
        if (wParam == kUpdateTimer) {
            TimeUpdate();
            return 0;
        }
        break;
    case WM_HSCROLL: {
        HWND slider = ::GetDlgItem(m_hWnd, IDC_PANEL_SLIDER);
        if (reinterpret_cast<HWND>(lParam) == slider && player) {
            // A track bar sends its TB_ codes with the values of the SB_ ones. The position is
            // asked of the control because the message carries it only for thumb codes.
            const UINT code = LOWORD(wParam);
            if (code == SB_THUMBTRACK) {
                // Kept until SB_ENDSCROLL; the destructor uses it to close a drag that is still
                // open.
                m_dragging = TRUE;
            }
            // While the player handles the scroll, a TimeUpdate it sets off must not move the
            // thumb under the user's hand. Following resumes as soon as the call returns.
            m_sliderFollows = FALSE;
            player->OnSliderScroll(code,
                                   static_cast<UINT>(::SendMessageW(slider, TBM_GETPOS, 0, 0)),
                                   slider);
            m_sliderFollows = TRUE;
            if (code == SB_ENDSCROLL) {
                m_dragging = FALSE;
            }
        }
        break;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && player) {
            // Only ids in the table are handled here; others, such as Esc's IDCANCEL, go on to the
            // base class and so reach OnCancel.
            for (const PanelButton& button : kButtons) {
                if (button.id == static_cast<int>(LOWORD(wParam))) {
                    player->RunCommand(static_cast<UINT>(button.command), 0, 0);
                    return 0;
                }
            }
        }
        break;
    case WM_NOTIFY: {
        // A right click on a speed button opens the player's speed menu there.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        const int id = header ? static_cast<int>(header->idFrom) : 0;
        if (header && header->code == static_cast<UINT>(NM_RCLICK) && m_shown && player &&
            (id == IDC_PANEL_SLOWER || id == IDC_PANEL_PLAY || id == IDC_PANEL_FASTER)) {
            m_menuOpen = TRUE;
            player->TrackSpeedMenu(header->hwndFrom, m_hWnd);
            m_menuOpen = FALSE;
            return 0;
        }
        break;
    }
    case WM_ACTIVATE:
        // lParam is the window that gains activation. Moving to the parent keeps full screen;
        // another window, or a null handle as for another program, ends it. HidePanel clears
        // m_shown first, so its own hiding does not count.
        if (LOWORD(wParam) == WA_INACTIVE && m_parent &&
            reinterpret_cast<HWND>(lParam) != m_parent->GetSafeHwnd() && m_shown) {
            ::PostMessageW(m_parent->GetSafeHwnd(), CVideoBoard::kLeaveFullScreen, 0, 0);
        }
        break;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
