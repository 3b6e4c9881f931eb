// The board's subclassing, black fill, routing to the view controller and context menu.
#include "video/display/CVideoBoard.h"

#include "video/display/DisplayText.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/display/ViewController.h"

#include <windowsx.h>

namespace {

// The player's video layouts in the engine's numbering.
enum ViewMode { kOnlyCamera = 0, kOnlyScreen = 1, kCameraLeft = 2, kCameraUp = 3 };

// The player gets the address of the local variable as an integer and writes the layout there.
// Without a player the answer is 0, the camera alone.
int CurrentViewMode()
{
    int mode = 0;
    if (QVRInstance* player = GetEngineCallback()) {
        player->RunCommand(11, reinterpret_cast<INT_PTR>(&mode), 0);
    }
    return mode;
}

}  // namespace

CVideoBoard::CVideoBoard() : m_brush(CreateSolidBrush(RGB(0, 0, 0))) {}

CVideoBoard::~CVideoBoard()
{
    // The window must stop calling into this object before the object and its brush are gone.
    Detach();
    if (m_brush) {
        DeleteObject(m_brush);
    }
}

// A window counts as a board's only when its procedure is the shared one. Other windows may keep
// anything in their user data, so it must not be read as a board pointer before that check.
CVideoBoard* CVideoBoard::FromWindow(HWND window)
{
    if (!window || !IsWindow(window) ||
        reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != SharedProc) {
        return nullptr;
    }
    return reinterpret_cast<CVideoBoard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

BOOL CVideoBoard::Attach(HWND window)
{
    // The old window is let go even when the new one is then refused, which leaves the board
    // without a window.
    Detach();
    if (!window || !IsWindow(window)) {
        return FALSE;
    }
    if (FromWindow(window)) {
        LOG_UNEXPECTED(FormatText(L"CVideoBoard::Attach: window 0x%p has a board already",
                                  static_cast<void*>(window)));
        return FALSE;
    }
    // Set before the procedure: SharedProc takes the user data for a board from its first message
    // on, and would otherwise find the owner's value there.
    m_previousUserData = SetWindowLongPtrW(window, GWLP_USERDATA,
                                           reinterpret_cast<LONG_PTR>(this));
    m_previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SharedProc)));
    m_window = window;
    return TRUE;
}

// Gives the window back its user data and procedure. It may be called repeatedly, and for a window
// already destroyed it only clears the fields.
void CVideoBoard::Detach()
{
    if (m_window && IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, m_previousUserData);
        if (m_previousProc) {
            SetWindowLongPtrW(m_window, GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(m_previousProc));
        }
        // A timer left running would send its ticks to the owner's procedure, which knows nothing
        // of these ids.
        KillTimer(m_window, kRepaintTimer);
        KillTimer(m_window, kBandsTimer);
        KillTimer(m_window, kStillTimer);
    }
    m_window = nullptr;
    m_previousProc = nullptr;
    m_previousUserData = 0;
}

void CVideoBoard::SetFill(BOOL fill)
{
    m_fill = fill;
    if (fill && m_window && IsWindow(m_window)) {
        // Turning the fill on erases and paints at once, through WM_ERASEBKGND; turning it off
        // leaves the window as it is until something is drawn.
        RedrawWindow(m_window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
    }
}

void CVideoBoard::ArmStillRefresh()
{
    if (m_window && m_controller && m_controller->ShowsStillPicture(m_window)) {
        // Setting a timer that is already running starts it afresh. Sizes arriving at 0, 50 and
        // 100 ms thus cause a single redraw, at about 300 ms.
        SetTimer(m_window, kStillTimer, kStillDelay, nullptr);
    }
}

void CVideoBoard::StartRepaintTimer()
{
    if (m_window) {
        SetTimer(m_window, kRepaintTimer, 500, nullptr);
    }
}

void CVideoBoard::StartBandsTimer()
{
    if (m_window) {
        // The renderer draws its repaint on a thread of its own, after this one has painted.
        SetTimer(m_window, kBandsTimer, 100, nullptr);
    }
}

LRESULT CALLBACK CVideoBoard::SharedProc(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam)
{
    // Windows calls a plain function without an object, so the board is found through the window's
    // user data.
    auto* board = reinterpret_cast<CVideoBoard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return board ? board->WindowProc(message, wParam, lParam) : 0;
}

LRESULT CVideoBoard::PassOn(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The saved value may be a handle rather than a real address, which CallWindowProcW can deal
    // with and a direct call cannot.
    return m_previousProc ? CallWindowProcW(m_previousProc, m_window, message, wParam, lParam)
                          : 0;
}

LRESULT CVideoBoard::OnPaint()
{
    PAINTSTRUCT paint{};
    // Needed even without a controller: BeginPaint clears the update region, and without it
    // WM_PAINT would keep coming. It also has the background erased first, so the black fill lies
    // beneath the video.
    HDC dc = BeginPaint(m_window, &paint);
    if (m_controller) {
        m_controller->RepaintVideo(m_window, dc, &paint.rcPaint);
    }
    EndPaint(m_window, &paint);
    return 0;
}

// Messages the board handles mostly end here; the owner's procedure gets only destruction,
// placement changes and those not listed.
LRESULT CVideoBoard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY: {
        // The owner's procedure still has to see its window go (it frees its own state there).
        HWND window = m_window;
        WNDPROC previous = m_previousProc;
        Detach();
        return previous ? CallWindowProcW(previous, window, message, wParam, lParam) : 0;
    }
    case WM_MOVE:
        if (m_controller) {
            m_controller->RepaintBands(m_window);
        }
        return 0;
    case WM_SIZE:
        if (m_controller) {
            m_controller->UpdateVideoPosition(m_window);
        }
        ArmStillRefresh();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        // Shown again (an owned window is shown by its placement, without WM_SHOWWINDOW).
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (position != nullptr && (position->flags & SWP_SHOWWINDOW) != 0) {
            ArmStillRefresh();
        }
        return PassOn(message, wParam, lParam);
    }
    case WM_PAINT:
        return OnPaint();
    case WM_ERASEBKGND:
        if (m_fill && wParam) {
            RECT client{};
            GetClientRect(m_window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, m_brush);
        }
        // Reported as erased even when nothing was filled, so that no other background is drawn
        // over the video.
        return 1;
    case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(wParam),
                      POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_TIMER:
        if (wParam == kStillTimer) {
            // Windows timers repeat until killed; the board's own three are each stopped at their
            // first tick.
            KillTimer(m_window, kStillTimer);
            if (m_controller) {
                m_controller->RefreshStillPicture(m_window);
            }
            return 0;
        }
        if (wParam == kRepaintTimer) {
            KillTimer(m_window, kRepaintTimer);
            if (m_fill) {
                // The value does not change; the call is made for the redraw it brings.
                SetFill(m_fill);
            }
        }
        if (wParam == kBandsTimer) {
            KillTimer(m_window, kBandsTimer);
            if (m_controller) {
                HDC dc = GetDC(m_window);
                m_controller->PaintBorders(m_window, dc);
                ReleaseDC(m_window, dc);
            }
        }
        if (m_controller) {
            // The repaint and bands timers get here after their own work, as do ids the board does
            // not know; the still timer has returned already.
            m_controller->OnBoardTimer(wParam);
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        if (m_controller) {
            const std::wstring error =
                m_controller->SetFullScreen(m_window, !m_controller->IsFullScreen());
            if (!error.empty()) {
                LOG_UNEXPECTED(error);
            }
        }
        return 0;
    case kLeaveFullScreen:
        if (m_controller) {
            const std::wstring error = m_controller->SetFullScreen(nullptr, FALSE);
            if (!error.empty()) {
                LOG_UNEXPECTED(error);
            }
        }
        return 0;
    default:
        return PassOn(message, wParam, lParam);
    }
}

// Builds the menu, waits for a choice and carries it out. In full screen the layouts are greyed,
// while the full-screen item stays usable as the way out; outside it, that item is greyed when
// full screen is not possible.
void CVideoBoard::OnContextMenu(HWND owner, POINT at)
{
    const BOOL full = m_controller && m_controller->IsFullScreen();
    const BOOL canFull = m_controller && m_controller->CanFullScreen();
    HMENU menu = CreatePopupMenu();
    if (!menu) {
        return;
    }
    AppendMenuW(menu, MF_STRING | (full ? MF_CHECKED : 0) | (!full && !canFull ? MF_GRAYED : 0),
                1, DisplayString(245));
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    struct LayoutItem {
        UINT command;
        UINT text;
        int mode;
    };
    // Menu order differs from the engine's numbering, so each item names its mode: command 4
    // stands for mode 3 and command 5 for mode 2.
    static constexpr LayoutItem kLayouts[] = {
        {2, 246, kOnlyCamera}, {3, 247, kOnlyScreen}, {4, 248, kCameraUp}, {5, 249, kCameraLeft}};
    for (const LayoutItem& item : kLayouts) {
        const UINT flags = MF_STRING | (CurrentViewMode() == item.mode ? MF_CHECKED : 0) |
                           (full ? MF_GRAYED : 0);
        AppendMenuW(menu, flags, item.command, DisplayString(item.text));
    }
    // With TPM_RETURNCMD the choice comes back as the result instead of a WM_COMMAND to the owner;
    // 0 means that nothing was chosen.
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL | TPM_RIGHTBUTTON,
                       at.x, at.y, 0, owner, nullptr));
    DestroyMenu(menu);
    // Messages are handled while the menu is open, so the window may have been destroyed and
    // detached meanwhile.
    if (!m_controller || !m_window || command == 0) {
        return;
    }
    if (command == 1) {
        if (full) {
            // Posted, so that full screen is left only after this handler has returned.
            PostMessageW(m_window, kLeaveFullScreen, 0, 0);
            return;
        }
        const std::wstring error = m_controller->SetFullScreen(m_window, TRUE);
        if (!error.empty()) {
            if (QVRInstance* player = GetEngineCallback()) {
                player->MessageBox(m_window, error.c_str(), 0x40000000, 0, 0);
            }
        }
        return;
    }
    // Finds the mode belonging to the chosen command and asks the player to switch to it; without
    // a player nothing happens.
    for (const LayoutItem& item : kLayouts) {
        if (item.command == command) {
            if (QVRInstance* player = GetEngineCallback()) {
                player->RunCommand(12, item.mode, 0);
            }
        }
    }
}
