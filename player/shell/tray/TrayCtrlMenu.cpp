// The tray control's menu: built from the template on every right click, with the pause state
// and the global hot keys, tracked at the cursor; the chosen command goes to the main window.
#include "player/shell/tray/TrayCtrl.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/keys/GHKSupp.h"

#include <windows.h>

#include <vector>

namespace {

// The fallback is used when the resource gives an empty text, so the pause item keeps a readable
// label either way.
std::wstring TextOr(UINT id, const wchar_t* fallback)
{
    std::wstring text = LoadResText(id);
    return text.empty() ? std::wstring(fallback) : text;
}

}  // namespace

// The switch works on ids from the template, not on menu positions, so the template may be
// reordered freely. An id not listed gives 0, which ShowMenu treats as an item without a hot key
// and, once chosen, as no choice at all.
UINT TrayMenuCommand(UINT templateItemId)
{
    switch (templateItemId) {
    case kTrayItemOpenMainWnd:
        return ID_OPEN_MAIN_WND;
    case kTrayItemClose:
        return ID_FILE_NEW;
    case kTrayItemOpen:
        return ID_FILE_OPEN;
    case kTrayItemPlay:
        return ID_PLAY_PLAY;
    case kTrayItemPause:
        return ID_PLAY_PAUSE;
    case kTrayItemStop:
        return ID_PLAY_STOP;
    case kTrayItemQuit:
        return ID_APP_EXIT;
    default:
        return 0;
    }
}

std::wstring TrayMenuItemText(UINT command, const std::wstring& templateText, bool paused,
                              bool hotKeysInUse, const std::wstring& hotKeyText)
{
    std::wstring text = templateText;
    if (command == ID_PLAY_PAUSE) {
        text = paused ? TextOr(IDS_CONTINUE_MENU, L"Contin&ue") : TextOr(IDS_PAUSE_MENU, L"Pa&use");
    }
    // The tab goes in even when the hot key text is empty, so an item reads "Pa&use" plus a tab
    // plus its key, or ends in the bare tab. Windows sets what follows the tab in a column of its
    // own.
    if (hotKeysInUse) {
        text += L"\t";
        text += hotKeyText;
    }
    return text;
}

// ---- TrayCtrl ----

void TrayCtrl::ShowMenu()
{
    HWND window = MainWindow();
    // One menu at a time: a right click that arrives while the menu is tracked is dropped.
    if (window == nullptr || m_menuShown != nullptr) {
        return;
    }
    // A menu loaded this way belongs to no window, so each way out below has to destroy it.
    HMENU resource = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kTrayMenuResource));
    if (resource == nullptr) {
        TraceLine(0, L"Tray menu %u missing (%lu)", kTrayMenuResource, ::GetLastError());
        return;
    }
    // The submenu is part of the loaded resource and goes with it, so it may be read only until
    // the resource is destroyed after the loop.
    HMENU templ = ::GetSubMenu(resource, 0);
    HMENU menu = ::CreatePopupMenu();
    if (templ == nullptr || menu == nullptr) {
        if (menu != nullptr) {
            ::DestroyMenu(menu);
        }
        ::DestroyMenu(resource);
        return;
    }
    // Only an enabled and hidden window stays as it is, resting in the tray while the menu opens.
    // A visible window is brought to the front, and a hidden but disabled one is shown again.
    if (!(::IsWindowEnabled(window) && !::IsWindowVisible(window))) {
        RestoreApp();
    }
    const bool paused = CommandOffered(kCmdPaused);
    const TypedValue& useHotKeys = AppSettings().Item(SETT_HKG_Use);
    const bool hotKeys = useHotKeys.IsSet() && useHotKeys.GetInt(0) != 0;
    const int count = ::GetMenuItemCount(templ);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID;
        if (!::GetMenuItemInfoW(templ, static_cast<UINT>(i), TRUE, &info)) {
            continue;
        }
        if (info.fType & MFT_SEPARATOR) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // The buffer starts as zeros, so a text that can't be read becomes an empty label. Longer
        // texts are cut to 255 characters and the terminator.
        std::vector<wchar_t> buffer(256);
        ::GetMenuStringW(templ, static_cast<UINT>(i), buffer.data(), static_cast<int>(buffer.size()),
                         MF_BYPOSITION);
        const UINT command = TrayMenuCommand(info.wID);
        std::wstring hotKey;
        if (GHKSupp* keys = GlobalHotKeys(); hotKeys && keys != nullptr && command != 0) {
            hotKey = keys->GetRegisteredHotKeyText(command);
        }
        const std::wstring text =
            TrayMenuItemText(command, buffer.data(), paused, hotKeys, hotKey);
        ::AppendMenuW(menu, MF_STRING, command, text.c_str());
    }
    ::DestroyMenu(resource);
    ::SetMenuDefaultItem(menu, ID_OPEN_MAIN_WND, FALSE);

    POINT at{};
    ::GetCursorPos(&at);
    // Tracking runs its own message loop, so other handlers of this object can run before it
    // returns. The handle is set just before and cleared before the menu is destroyed, so
    // MenuBeingShown never gives out a dead menu.
    m_menuShown = menu;
    // With TPM_RETURNCMD the chosen id comes back as the result, and 0 means that the menu was
    // dismissed or could not be shown.
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_RETURNCMD, at.x, at.y, 0, window, nullptr));
    m_menuShown = nullptr;
    // The null messages make the menu loop of the notification area end cleanly.
    ::PostMessageW(window, WM_NULL, 0, 0);
    ::DestroyMenu(menu);
    ::PostMessageW(window, WM_NULL, 0, 0);
    // The window may have been destroyed by a message handled while the menu was open.
    if (chosen == 0 || !::IsWindow(window)) {
        return;
    }
    if (!::IsWindowVisible(window)) {
        SetShowCommand(SW_HIDE);
    }
    ::PostMessageW(window, WM_COMMAND, chosen, 0);
}
