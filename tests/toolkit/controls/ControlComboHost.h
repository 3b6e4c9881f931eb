// A frame with one toolbar for the combo box tests: the frame records every control
// notification (code and control id, in order) and every command; helpers pump, wait, and send
// real mouse and key input (SendInput) under Xvfb.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"
#include "tests/toolkit/common/RealInput.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

namespace combotest {

inline void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps until the condition holds; FALSE when it does not within the limit (a failure limit,
// not a measurement).
inline BOOL WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > limitMs) {
            return FALSE;
        }
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return TRUE;
}

inline void Settle(DWORD ms = 100)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

using orvane::test::realinput::MoveTo;

// A click with time between its events for the bar to see each.
inline void Click(POINT pt)
{
    MoveTo(pt);
    Settle();
    orvane::test::realinput::Button(MOUSEEVENTF_LEFTDOWN);
    Settle();
    orvane::test::realinput::Button(MOUSEEVENTF_LEFTUP);
    Settle();
}

inline void Key(WORD vk)
{
    orvane::test::realinput::Key(vk);
    Settle();
}

class ComboHostFrame : public CFrameWnd {
public:
    ~ComboHostFrame() override
    {
        if (m_toolBar != nullptr) {
            m_toolBar->InternalRelease();
        }
    }

    BOOL CreateHost(const RECT& rc)
    {
        if (!Create(nullptr, L"Combo host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rc, nullptr,
                    nullptr)) {
            return FALSE;
        }
        m_toolBar = new CUTKToolBar;
        m_toolBar->SetTitle(L"Standard");
        m_toolBar->SetBarPosition(utkBarTop);
        return m_toolBar->Create(this, FALSE);
    }

    // Adds a control to the toolbar (the toolbar takes the reference) and lays the bar out.
    template <class T>
    T* Add(T* control, int id)
    {
        control->SetID(id);
        m_toolBar->GetControls()->InsertAt(control);
        Relayout();
        return control;
    }

    void Relayout()
    {
        m_toolBar->OnRecalcLayout();
        RecalcLayout();
        m_toolBar->UpdatePending();
        m_toolBar->RedrawWindow();
        Settle(50);
    }

    // The test owns the frame: the window going must not delete it.
    void PostNcDestroy() override {}

    // Notification codes of one control, in order.
    std::vector<int> CodesOf(int id) const
    {
        std::vector<int> codes;
        for (const auto& n : m_notifications) {
            if (n.second == id) {
                codes.push_back(n.first);
            }
        }
        return codes;
    }

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == kUtkControlNotifyMessage && lParam != 0) {
            const auto* record = reinterpret_cast<const NMUTKCONTROL*>(lParam);
            m_notifications.emplace_back(static_cast<int>(record->hdr.code),
                                         static_cast<int>(record->hdr.idFrom));
            *pResult = 0;
            return TRUE;
        }
        if (message == WM_COMMAND && lParam == 0) {
            m_commands.push_back(LOWORD(wParam));
            *pResult = 0;
            return TRUE;
        }
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }

    CUTKToolBar* m_toolBar = nullptr;  // one reference
    std::vector<std::pair<int, int>> m_notifications;  // code, control id
    std::vector<UINT> m_commands;
};

} // namespace combotest
