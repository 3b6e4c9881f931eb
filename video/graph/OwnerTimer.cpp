// The owner's timer on a message-only window of its own.
#include "video/graph/OwnerTimer.h"

#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

#include <utility>

namespace {

constexpr UINT_PTR kTimerId = 1;
// Posted by a thread other than the window's: the period asked for changed.
constexpr UINT kArmMessage = WM_APP + 1;

}  // namespace

OwnerTimer::OwnerTimer(std::function<void()> tick)
    : m_tick(std::move(tick))
{
}

OwnerTimer::~OwnerTimer()
{
    m_period = 0;
    if (m_window == nullptr) {
        return;
    }
    // The window goes back to its own procedure and forgets this timer first: a tick or a
    // message already on its way finds nothing of it.
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_windowsOwnProc));
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    if (OnWindowThread()) {
        DestroyWindow(m_window);
    } else {
        // Only its own thread can destroy it; the close goes there.
        PostMessageW(m_window, WM_CLOSE, 0, 0);
    }
}

bool OwnerTimer::OnWindowThread() const
{
    return GetCurrentThreadId() == m_windowThread;
}

void OwnerTimer::Start(UINT ms)
{
    if (ms == 0) {
        ms = USER_TIMER_MINIMUM;
    }
    if (m_window == nullptr) {
        // A static control's class serves: only the timer's messages are this window's own.
        m_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        if (m_window == nullptr) {
            LOG_UNEXPECTED(FormatText(L"CreateWindowEx (timer) err: %i",
                                      static_cast<int>(GetLastError())));
            return;
        }
        m_windowThread = GetCurrentThreadId();
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_windowsOwnProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnerTimer::WindowProc)));
    }
    if (m_period.exchange(ms) == ms && OnWindowThread() && m_armed == ms) {
        return;
    }
    ArmOnItsThread();
}

void OwnerTimer::Stop()
{
    if (m_period.exchange(0) != 0 && m_window != nullptr) {
        ArmOnItsThread();
    }
}

void OwnerTimer::ArmOnItsThread()
{
    if (OnWindowThread()) {
        Arm();
    } else {
        // Set or killed on its own thread; a tick of a stopped timer that comes meanwhile is
        // dropped.
        PostMessageW(m_window, kArmMessage, 0, 0);
    }
}

void OwnerTimer::Arm()
{
    const UINT period = m_period.load();
    if (period == m_armed) {
        return;
    }
    if (period == 0) {
        if (!KillTimer(m_window, kTimerId)) {
            LOG_UNEXPECTED(FormatText(L"KillTimer err: %i", static_cast<int>(GetLastError())));
        }
    } else if (SetTimer(m_window, kTimerId, period, nullptr) == 0) {
        LOG_UNEXPECTED(FormatText(L"SetTimer err: %i", static_cast<int>(GetLastError())));
        m_period = 0;
        m_armed = 0;
        return;
    }
    m_armed = period;
}

LRESULT CALLBACK OwnerTimer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* timer = reinterpret_cast<OwnerTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kArmMessage) {
        if (timer != nullptr) {
            timer->Arm();
        }
        return 0;
    }
    if (message == WM_TIMER && wParam == kTimerId) {
        if (timer == nullptr) {
            KillTimer(window, kTimerId);
        } else if (timer->m_period.load() == 0) {
            timer->Arm();  // stopped from another thread: this tick is dropped
        } else {
            timer->m_tick();
        }
        return 0;
    }
    // Every other message is the static control's.
    WNDPROC own = timer != nullptr ? timer->m_windowsOwnProc : nullptr;
    if (own == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return CallWindowProcW(own, window, message, wParam, lParam);
}
