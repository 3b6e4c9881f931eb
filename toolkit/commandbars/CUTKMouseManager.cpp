// The per-thread mouse manager: tracked bars, trusted windows, the WH_MOUSE hook that closes
// menus on a click outside them, and the mouse-leave watch. The calls into the tracked bars
// live in CUTKMouseManagerBar.cpp.
#include "toolkit/commandbars/CUTKMouseManager.h"

#include "platform/framework/window/CThreadLocal.h"
#include "toolkit/common/UTKDrawFunctions.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace {

// Watches one thread's mouse messages through a hook and decides when the bars being tracked must
// close. MouseProc passes each message to OnHookMouse, which swallows repeated moves and, while
// bars are tracked, hands the rest to OnTrackedMouse; that forwards moves to the bars or ends
// their tracking. The order of the tracked list matters: the first bar's lock count decides
// whether a partial close may run, and hit tests start from the last. The last mouse position is
// shared by all threads, while the manager and its lists belong to one. A separate timer watches a
// single window for the pointer leaving it.
THREAD_LOCAL(CUTKMouseManager, g_threadMouseManager)

// Both coordinates in one 64-bit word: a reader on another thread never sees x of one move
// with y of another.
std::atomic<std::uint64_t> g_lastMousePosition{
    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(-1)) << 32) |
    static_cast<std::uint32_t>(-1)};

// Puts y in the high half and x in the low. The cast to 32 bits unsigned keeps a negative x from
// sign-extending over y: (-5, 10) becomes 0x0000000AFFFFFFFB.
std::uint64_t PackPoint(POINT pt)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pt.y)) << 32) |
           static_cast<std::uint32_t>(pt.x);
}

// Going back through int32_t restores the sign, so a low half of 0xFFFFFFFB reads as -5 again;
// monitors left of or above the primary one have such coordinates.
POINT UnpackPoint(std::uint64_t value)
{
    POINT pt;
    pt.x = static_cast<LONG>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    pt.y = static_cast<LONG>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value >> 32)));
    return pt;
}

BOOL IsButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

CUTKMouseManager* GetThreadMouseManager()
{
    return g_threadMouseManager.GetData();
}

int CUTKMouseManager::CTrackArray::Find(const CUTKCommandBar* bar) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == bar) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CUTKMouseManager::CTrustedArray::Find(HWND wnd) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == wnd) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CUTKMouseManager::CUTKMouseManager()
{
    // A failed installation leaves the handle null: the manager then sees no mouse messages.
    m_hHook = ::SetWindowsHookExW(WH_MOUSE, &CUTKMouseManager::MouseProc, nullptr,
                                  ::GetCurrentThreadId());
}

CUTKMouseManager::~CUTKMouseManager()
{
    // The hook goes first, so no mouse message reaches the manager while its lists are emptied.
    if (m_hHook != nullptr) {
        ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
    }
    if (m_hwndLeave != nullptr && ::IsWindow(m_hwndLeave)) {
        ::KillTimer(m_hwndLeave, kMouseLeaveTimerId);
    }
    m_arrTracked.RemoveAll();
    m_arrTrusted.RemoveAll();
}

POINT CUTKMouseManager::GetLastMousePosition()
{
    return UnpackPoint(g_lastMousePosition.load());
}

void CUTKMouseManager::SetLastMousePosition(POINT pt)
{
    g_lastMousePosition.store(PackPoint(pt));
}

void CUTKMouseManager::AddTrackedBar(CUTKCommandBar* bar)
{
    if (bar == nullptr) {
        return;
    }
    // Only the first bar to enter tracking clears a selection left on another bar; bars added
    // after it leave the selection alone.
    if (m_arrTracked.IsEmpty() && m_pSelected != nullptr && m_pSelected != bar) {
        BarResetSelection(m_pSelected);
    }
    if (m_arrTracked.Find(bar) == -1) {
        m_arrTracked.Add(bar);
    }
}

void CUTKMouseManager::RemoveTrackedBar(CUTKCommandBar* bar)
{
    const int index = m_arrTracked.Find(bar);
    if (index != -1) {
        m_arrTracked.RemoveAt(index);
    }
    // Runs whenever the list is empty afterwards, even if the given bar was not in it.
    if (m_arrTracked.IsEmpty()) {
        RefreshCursorPosition();
    }
    m_bIgnoreLButtonUp = FALSE;
}

void CUTKMouseManager::SendTrackLost()
{
    // Takes the first bar afresh on each pass, because BarTrackLost may remove several bars at
    // once.
    while (!m_arrTracked.IsEmpty()) {
        CUTKCommandBar* bar = m_arrTracked[0];
        BarTrackLost(bar);
        // A bar that did not leave tracking must not keep this loop going for ever.
        if (!m_arrTracked.IsEmpty() && m_arrTracked[0] == bar) {
            RemoveTrackedBar(bar);
        }
    }
}

// Closes just the unlocked bars, and only when the first bar is locked. With lock counts 1, 0, 0
// the first bar stays and the other two are told that tracking is lost.
void CUTKMouseManager::SendTrackLostRecurse()
{
    if (m_arrTracked.IsEmpty() || GetBarTrackLock(m_arrTracked[0]) <= 0) {
        return;
    }
    INT_PTR index = 0;
    while (index < m_arrTracked.GetSize()) {
        CUTKCommandBar* bar = m_arrTracked[index];
        if (GetBarTrackLock(bar) == 0) {
            BarTrackLost(bar);
            // The bar (and the popups it closed) left the list: the next bar now sits at this
            // index, so look at the same index again. A bar that stayed is passed over.
            if (index < m_arrTracked.GetSize() && m_arrTracked[index] == bar) {
                ++index;
            }
        } else {
            ++index;
        }
    }
}

// Raises or lowers the lock count of the bars tracked at this moment. A bar added later misses the
// increment, which lets SendTrackLostRecurse tell it from those locked before.
void CUTKMouseManager::LockTrackRecurse(BOOL lock)
{
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); ++i) {
        BarAddTrackLock(m_arrTracked[i], lock ? 1 : -1);
    }
}

// With no bar tracked the answer is FALSE. Otherwise a null bar, a locked bar and a bar outside
// the list give TRUE; only an unlocked tracked bar gives FALSE.
BOOL CUTKMouseManager::IsTrackedLock(const CUTKCommandBar* bar) const
{
    if (m_arrTracked.IsEmpty()) {
        return FALSE;
    }
    return bar == nullptr || GetBarTrackLock(bar) > 0 || m_arrTracked.Find(bar) == -1;
}

// A click on no tracked bar is outside. One on a locked bar is also outside when the tracking bar
// is unlocked: counts 1 and 0 give TRUE, while 1 and 1 or 0 and 0 give FALSE.
BOOL CUTKMouseManager::IsClickOutside(int holderLockCount, BOOL holderFound,
                                      int trackingLockCount)
{
    if (!holderFound) {
        return TRUE;
    }
    return holderLockCount != 0 && trackingLockCount == 0;
}

// Searches from the last bar added, so where a popup overlaps the bar it came from, the popup is
// found.
CUTKCommandBar* CUTKMouseManager::HitTestTracked(POINT ptScreen)
{
    for (INT_PTR i = m_arrTracked.GetSize() - 1; i >= 0; --i) {
        CUTKCommandBar* bar = m_arrTracked[i];
        if (IsPointInBar(bar, ptScreen)) {
            return bar;
        }
    }
    return nullptr;
}

// TRUE means that the button press falls outside the tracked bars. The position is the cursor's
// current one, not the one stored in the message.
BOOL CUTKMouseManager::PreviewTrackingClick(CUTKCommandBar* trackingBar, const MSG* msg)
{
    if (msg == nullptr) {
        return FALSE;
    }
    switch (msg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        break;
    default:
        return FALSE;
    }
    POINT pt{};
    ::GetCursorPos(&pt);
    CUTKCommandBar* holder = HitTestTracked(pt);
    const int holderLock = holder != nullptr ? GetBarTrackLock(holder) : 0;
    const int trackingLock = trackingBar != nullptr ? GetBarTrackLock(trackingBar) : 0;
    if (!IsClickOutside(holderLock, holder != nullptr, trackingLock)) {
        return FALSE;
    }
    // With nothing tracked, the exceptions below for registered and IME windows are not consulted.
    if (m_arrTracked.IsEmpty()) {
        return TRUE;
    }
    if (IsInTrustedWindow(pt)) {
        return FALSE;
    }
    return !IsImeWindow(::WindowFromPoint(pt));
}

// Duplicates are kept, and RemoveTrustedWindow takes out one entry per call, so each registration
// needs its own removal.
void CUTKMouseManager::AddTrustedWindow(HWND wnd)
{
    m_arrTrusted.Add(wnd);
}

void CUTKMouseManager::RemoveTrustedWindow(HWND wnd)
{
    const int index = m_arrTrusted.Find(wnd);
    if (index != -1) {
        m_arrTrusted.RemoveAt(index);
    }
}

BOOL CUTKMouseManager::IsInTrustedWindow(POINT ptScreen) const
{
    for (INT_PTR i = 0; i < m_arrTrusted.GetSize(); ++i) {
        HWND wnd = m_arrTrusted[i];
        // Entries for destroyed or hidden windows may still be in the list; they must not shield
        // the screen area from closing the menus.
        if (wnd == nullptr || !::IsWindow(wnd) || !::IsWindowVisible(wnd)) {
            continue;
        }
        RECT rc{};
        if (::GetWindowRect(wnd, &rc) && ::PtInRect(&rc, ptScreen)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CUTKMouseManager::IsImeWindow(HWND wnd)
{
    return wnd != nullptr && (::GetClassLongPtrW(wnd, GCL_STYLE) & CS_IME) != 0;
}

void CUTKMouseManager::TrackMouseLeave(HWND wnd)
{
    if (wnd == m_hwndLeave) {
        return;
    }
    HWND previous = m_hwndLeave;
    // Cleared before the message is sent: SendMessageW runs the window's handler at once, and a
    // nested TrackMouseLeave must not find the old window still recorded.
    m_hwndLeave = nullptr;
    if (previous != nullptr && ::IsWindow(previous)) {
        // Its watch ends here; a stale timer would post a second WM_MOUSELEAVE later.
        ::KillTimer(previous, kMouseLeaveTimerId);
        ::SendMessageW(previous, WM_MOUSELEAVE, 0, 0);
    }
    if (wnd != nullptr && ::IsWindow(wnd)) {
        m_hwndLeave = wnd;
        ::SetTimer(wnd, kMouseLeaveTimerId, kMouseLeavePeriod,
                   &CUTKMouseManager::MouseLeaveTimerProc);
    }
}

void CALLBACK CUTKMouseManager::MouseLeaveTimerProc(HWND wnd, UINT, UINT_PTR id, DWORD)
{
    CUTKMouseManager* manager = GetThreadMouseManager();
    if (!::IsWindow(wnd)) {
        ::KillTimer(wnd, id);
        if (manager->m_hwndLeave == wnd) {
            manager->m_hwndLeave = nullptr;
        }
        return;
    }
    POINT pt{};
    RECT rc{};
    const BOOL inside = ::GetCursorPos(&pt) && ::GetWindowRect(wnd, &rc) && ::PtInRect(&rc, pt);
    // Being inside the rectangle is not enough for a child window: unless it has WS_POPUP, its
    // top-level parent must be active too, otherwise the watch ends as if the pointer had left.
    if (inside && (::GetParent(wnd) == nullptr ||
                   (::GetWindowLongW(wnd, GWL_STYLE) & WS_POPUP) != 0 ||
                   IsTopParentActive(wnd))) {
        return;
    }
    ::KillTimer(wnd, id);
    // Compared first, because the watch may already have moved to another window, whose record
    // must stay.
    if (manager->m_hwndLeave == wnd) {
        manager->m_hwndLeave = nullptr;
    }
    ::PostMessageW(wnd, WM_MOUSELEAVE, 0, 0);
}

void CUTKMouseManager::RefreshCursorPosition()
{
    // Forgets the recorded position so that OnHookMouse does not take the next move for a repeat,
    // then sets the cursor where it already is to prompt a fresh move.
    SetLastMousePosition(POINT{-1, -1});
    POINT pt{};
    if (::GetCursorPos(&pt)) {
        ::SetCursorPos(pt.x, pt.y);
    }
}

BOOL CUTKMouseManager::IsTopParentActive(HWND wnd)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::IsTopParentActive(wnd);
}

// TRUE makes MouseProc swallow the message.
BOOL CUTKMouseManager::OnHookMouse(UINT message, POINT ptScreen)
{
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        m_bIgnoreLButtonUp = FALSE;
    }
    // Swallows a single button release; the flag is cleared here, and also by a new left or right
    // press, so it cannot eat a later click.
    if ((message == WM_LBUTTONUP || message == WM_NCLBUTTONUP) && m_bIgnoreLButtonUp) {
        m_bIgnoreLButtonUp = FALSE;
        return TRUE;
    }
    const BOOL tracking = !m_arrTracked.IsEmpty();
    if (tracking && (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)) {
        const POINT last = GetLastMousePosition();
        // Windows also sends moves when the pointer has not moved, for instance after a window
        // appears beneath it. During tracking, a second move at (200, 150) is dropped so that it
        // cannot change the selection.
        if (last.x == ptScreen.x && last.y == ptScreen.y) {
            return TRUE;
        }
    }
    SetLastMousePosition(ptScreen);
    if (tracking) {
        OnTrackedMouse(message, ptScreen);
    }
    return FALSE;
}

void CUTKMouseManager::OnTrackedMouse(UINT message, POINT ptScreen)
{
    if (CUTKCommandBar* holder = HitTestTracked(ptScreen)) {
        // A press on a locked bar closes the unlocked bars opened over it. The recorded position
        // is then changed so that the next move at the same spot still gets through.
        if (GetBarTrackLock(holder) > 0 && message != WM_MOUSEMOVE &&
            message != WM_NCMOUSEMOVE && !m_bIgnoreLButtonUp) {
            SendTrackLostRecurse();
            SetLastMousePosition(POINT{0, 0});
        }
        return;
    }
    if (IsInTrustedWindow(ptScreen)) {
        return;
    }
    if (IsImeWindow(::WindowFromPoint(ptScreen))) {
        return;
    }
    // The size is read again on each pass, since SendTrackLost empties the list and thereby ends
    // the loop.
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); ++i) {
        CUTKCommandBar* bar = m_arrTracked[i];
        HWND barWnd = GetBarHwnd(bar);
        if (barWnd == nullptr) {
            continue;
        }
        if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
            // Locked bars get no moves, so their selection does not follow the pointer while they
            // are held.
            if (GetBarTrackLock(bar) <= 0) {
                POINT ptClient = ptScreen;
                ::ScreenToClient(barWnd, &ptClient);
                BarMouseMove(bar, ptClient);
            }
        } else if (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP) {
            // A lock on the manager holds back closing on a button release, but not on a press.
            if (m_nLock <= 0) {
                SendTrackLost();
            }
        } else if (IsButtonDown(message)) {
            SendTrackLost();
        }
    }
}

LRESULT CALLBACK CUTKMouseManager::MouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    // HC_ACTION excludes messages that were only peeked at and left in the queue, so one message
    // is not handled twice.
    if (code == HC_ACTION && lParam != 0) {
        try {
            const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
            if (GetThreadMouseManager()->OnHookMouse(static_cast<UINT>(wParam), info->pt)) {
                // A nonzero result keeps the message from the target window, and the next hook is
                // not called.
                return 1;
            }
        } catch (...) {
            // Nothing may cross the hook; the message then goes on unchanged.
            ::OutputDebugStringW(L"CUTKMouseManager: exception in the mouse hook\n");
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
