// The press loop on the markup context's host window. The loop ends when the control lets go,
// the window goes or loses the Win32 capture, or WM_QUIT arrives, which is posted again for the
// outer loop once this one is over.
#include "toolkit/markup/host/CUTKMarkupPressLoop.h"

#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/UTKScrollSnapBack.h"
#include "toolkit/markup/devices/MarkupWin32Rect.h"

namespace {

// Paints dispatched before each message; a host that never validates cannot hold the loop.
constexpr int kPaintsPerTurn = 16;

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL;
}

}  // namespace

CUTKMarkupPressLoop::CUTKMarkupPressLoop(HWND window, UINT_PTR timerId) noexcept
    : m_hWnd(window), m_timerId(timerId)
{
}

bool CUTKMarkupPressLoop::IsWindowAlive() const
{
    return ::IsWindow(m_hWnd) != FALSE;
}

void CUTKMarkupPressLoop::StartTimer(unsigned delay)
{
    ::SetTimer(m_hWnd, m_timerId, delay, nullptr);
}

void CUTKMarkupPressLoop::StopTimer()
{
    if (::IsWindow(m_hWnd)) {
        ::KillTimer(m_hWnd, m_timerId);
    }
}

unsigned CUTKMarkupPressLoop::GetDoubleClickTime() const
{
    return ::GetDoubleClickTime();
}

void CUTKMarkupPressLoop::GetPointer(int* x, int* y) const
{
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    *x = cursor.x;
    *y = cursor.y;
}

bool CUTKMarkupPressLoop::IsLeftButtonDown() const
{
    return ::GetKeyState(VK_LBUTTON) < 0;
}

bool CUTKMarkupPressLoop::IsShiftDown() const
{
    return ::GetKeyState(VK_SHIFT) < 0;
}

MarkupRect CUTKMarkupPressLoop::GetSnapBackRect(const MarkupRect& bar, bool vertical) const
{
    return MarkupFromRect(UTKScrollSnapBackRect(MarkupToRect(bar), vertical ? TRUE : FALSE));
}

void CUTKMarkupPressLoop::Run(Client& client)
{
    HWND window = m_hWnd;
    ModalLoop loop;
    loop.capture = window;
    loop.holds = [&] {
        return client.IsPressHeld() && ::IsWindow(window) && ::GetCapture() == window;
    };
    loop.paintsPerTurn = kPaintsPerTurn;
    loop.translate = true;
    loop.releaseCapture = false;  // the control's capture goes through its context
    loop.onMessage = [&](MSG& msg) {
        if (!::IsWindow(window)) {
            return LoopMessage::end;
        }
        if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == m_timerId) {
            client.OnPressTimer();
            return LoopMessage::handled;
        }
        if (IsMouseMessage(msg.message)) {
            POINT point = msg.pt;
            ::ScreenToClient(window, &point);
            client.OnPressMessage(msg.message, point.x, point.y);
            return LoopMessage::handled;
        }
        return LoopMessage::dispatch;
    };
    loop.Run();
}
