// A test site window and a toolbar window made with CreateEx under it, for the control tests
// that need a real bar: the site counts control notifications (0x2862) and WM_COMMAND ids and
// can be told to handle the notifications itself.
#pragma once

#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace orvane::test {

// Stands in for the window that owns a bar and records what the bar sends it. The window keeps a
// raw pointer to this object, so the object must stay at its address; copying is deleted for that
// reason.
class ControlSite {
public:
    ControlSite()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ControlSite::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvaneControlSite";
        ::RegisterClassW(&wc);
        m_window = ::CreateWindowExW(0, wc.lpszClassName, L"site", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     50, 50, 700, 400, nullptr, nullptr, wc.hInstance, this);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ControlSite() { ::DestroyWindow(m_window); }
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;

    HWND m_window = nullptr;
    int m_notifications = 0;      // 0x2862 with code 100
    std::vector<int> m_commands;  // WM_COMMAND ids
    // The answer to each control notification: true returns 1 to the sender, false returns 0. It
    // does not affect the counting.
    bool m_handleNotify = false;
    // Optional; called with the id after it has been added to m_commands, so the callback already
    // finds it there.
    std::function<void(int)> m_onCommand;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Null for messages sent during creation, because the pointer is stored only once
        // CreateWindowExW has returned. Those messages go to the default procedure.
        auto* self = reinterpret_cast<ControlSite*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self != nullptr && message == kUtkControlNotifyMessage) {
            const auto* record = reinterpret_cast<const NMHDR*>(lParam);
            if (record != nullptr && record->code == static_cast<UINT>(kUtkNotifyExecute)) {
                ++self->m_notifications;
            }
            return self->m_handleNotify ? 1 : 0;
        }
        if (self != nullptr && message == WM_COMMAND) {
            // The low word is the command id; the high word can carry a notification code and is
            // dropped.
            self->m_commands.push_back(static_cast<int>(LOWORD(wParam)));
            if (self->m_onCommand) {
                self->m_onCommand(static_cast<int>(LOWORD(wParam)));
            }
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

// A toolbar window owned by the site (the bar finds its site as its owner).
class BarWindow {
public:
    // A bar passed in hands its reference over to this object, whose destructor releases it. Type
    // and position are set before the window is created.
    explicit BarWindow(const ControlSite& site, int type = utkBarTypeNormal,
                       int position = utkBarTop, CUTKCommandBar* bar = nullptr)
        : m_bar(bar != nullptr ? bar : new CUTKCommandBar())
    {
        m_bar->SetType(type);
        m_bar->SetPosition(position);
        m_bar->CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_POPUP | WS_VISIBLE, 100, 100, 500,
                        120, site.m_window, nullptr);
    }
    ~BarWindow()
    {
        // Destroying an owner window also destroys the windows it owns, so the bar's window may be
        // gone before this object is.
        if (m_bar->GetSafeHwnd() != nullptr) {
            m_bar->DestroyWindow();
        }
        m_bar->InternalRelease();
    }
    BarWindow(const BarWindow&) = delete;
    BarWindow& operator=(const BarWindow&) = delete;

    CUTKControls* Controls() const { return m_bar->GetControls(); }
    HWND Hwnd() const { return m_bar->GetSafeHwnd(); }
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        ::PostMessageW(Hwnd(), message, wParam, lParam);
    }
    // Posted, not sent: nothing happens until messages are pumped, for example by DrainMessages.
    // The left button is reported as held, as in a drag.
    void Move(CPoint point) const { Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y)); }
    void Up(CPoint point) const { Post(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y)); }

    CUTKCommandBar* m_bar;
};

// Runs until the queue is empty, so messages posted by the handlers it dispatches to are handled
// as well.
inline void DrainMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is removed and dropped, so it neither stops the draining nor ends a later
        // message loop.
        if (msg.message == WM_QUIT) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace orvane::test
