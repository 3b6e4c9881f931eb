// The hidden owner window and its taskbar activation.
#include "player/shell/frame/HiddenParent.h"

#include "platform/framework/CComPtr.h"
#include "player/core/program/PlayerShell.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"

#include <shobjidl.h>

BEGIN_MESSAGE_MAP(HiddenParent, CFrameWnd)
    ON_WM_ACTIVATEAPP()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL HiddenParent::CreateOwner()
{
    // The program's first window. A start right after the last copy ended can meet the desktop
    // that copy left still closing, and the window is refused until a new desktop is up: each
    // refusal is traced and tried again a little later, for a few seconds.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        if (attempt > 0) {
            TraceLine(0, L"Init: hidden owner window refused (%s), once more",
                      FormatSystemError(error, L"CreateWindowEx").c_str());
            ::Sleep(kCreateRetryMs);
        }
        ::SetLastError(ERROR_SUCCESS);
        if (Create(nullptr, L"", 0, CRect(0, 0, 0, 0), nullptr, nullptr, 0, nullptr)) {
            SetHiddenOwnerWindow(m_hWnd);
            return TRUE;
        }
        error = ::GetLastError();
    }
    ::SetLastError(error);
    return FALSE;
}

void HiddenParent::OnActivateApp(BOOL active, DWORD)
{
    if (active) {
        ActivateMainFrameTab(m_frame);
    }
    Default();
}

void HiddenParent::OnClose()
{
    if (m_frame != nullptr) {
        ::PostMessageW(m_frame->GetWindow(), WM_CLOSE, 0, 0);
    }
}

void HiddenParent::ActivateMainFrameTab(IPlayerShell* frame)
{
    ITrayControl* tray = Tray();
    if (!frame || (tray && tray->IsTrayMode()) || !::IsWindowVisible(frame->GetWindow())) {
        return;
    }
    CComPtr<ITaskbarList> list;
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                                reinterpret_cast<void**>(&list)))) {
        return;
    }
    if (SUCCEEDED(list->HrInit())) {
        list->ActivateTab(frame->GetWindow());
    }
}
