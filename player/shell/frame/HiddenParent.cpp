// The hidden owner window and its taskbar activation.
#include "player/shell/frame/HiddenParent.h"

#include "platform/framework/CComPtr.h"
#include "player/core/program/PlayerShell.h"

#include <shobjidl.h>

// Stands as the owner window behind the main frame: CreateOwner publishes its handle, and
// application activation and close requests that reach it are then passed on to the frame given by
// SetShell, if there is one.
BEGIN_MESSAGE_MAP(HiddenParent, CFrameWnd)
    ON_WM_ACTIVATEAPP()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL HiddenParent::CreateOwner()
{
    if (!Create(nullptr, L"", 0, CRect(0, 0, 0, 0), nullptr, nullptr, 0, nullptr)) {
        return FALSE;
    }
    SetHiddenOwnerWindow(m_hWnd);
    return TRUE;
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
    // A frame that is hidden or in tray mode has no taskbar button to mark.
    if (!frame || (tray && tray->IsTrayMode()) || !::IsWindowVisible(frame->GetWindow())) {
        return;
    }
    CComPtr<ITaskbarList> list;
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                                reinterpret_cast<void**>(&list)))) {
        return;
    }
    // ITaskbarList must be initialised before its other methods are used.
    if (SUCCEEDED(list->HrInit())) {
        list->ActivateTab(frame->GetWindow());
    }
}
