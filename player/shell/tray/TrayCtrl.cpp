// The tray control's notification icon: adding and removing it, its tip from the playback state
// and the open file, and the mouse messages it sends. The window moves are in TrayCtrlWindow.cpp
// (the message-box layer they use and the engine's interfaces declare the same flags), the menu
// in TrayCtrlMenu.cpp.
#include "player/shell/tray/TrayCtrl.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/presentation/OpenFileTexts.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/ShellMessages.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>

namespace {

// The shell knows the icon by the window and this id together, so adding, changing and removing
// must all use the same pair.
constexpr UINT kTrayIconId = 1;
// The notification data up to the icon's GUID, 952 bytes on 32-bit Windows: newer headers add a
// member, and a size the shell does not know makes it fall back to the oldest layout, whose
// tip holds 64 characters.
constexpr DWORD kNotifyIconDataSize = offsetof(NOTIFYICONDATAW, hBalloonIcon);
// Checked for 32-bit builds only, since larger handles and their alignment give another size on
// 64-bit.
static_assert(sizeof(void*) != 4 || kNotifyIconDataSize == 952);

constexpr UINT kStringPlaying = 138;
constexpr UINT kStringStopped = 139;
constexpr UINT kStringPaused = 140;
constexpr UINT kStringTipFormat = 141;
constexpr UINT kStringUntitled = 61443;

constexpr wchar_t kProgramName[] = L"Orvane Presentation Player";

// A string that is missing from the resources or empty gives the fallback, so no part of the tip
// drops out.
std::wstring TextOr(UINT id, const wchar_t* fallback)
{
    std::wstring text = LoadResText(id);
    return text.empty() ? std::wstring(fallback) : text;
}

bool SettingOn(SettKey key)
{
    const TypedValue& value = AppSettings().Item(key);
    return value.IsSet() && value.GetInt(0) != 0;
}

// Tries the window's own small icon, then the class's small and large ones, and last the system's
// default. The result belongs to the window, its class or the system, so the caller must not
// destroy it.
HICON SmallIcon(HWND window)
{
    auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICONSM));
    }
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICON));
    }
    if (icon == nullptr) {
        icon = ::LoadIconW(nullptr, IDI_APPLICATION);
    }
    return icon;
}

}  // namespace

// For C:\Talks\Intro.ppt, modified, playing and paused, the parts are "Intro.ppt*", "Playing" and
// "/Paused". Paused counts only together with playing; paused alone still reads as stopped. A path
// without a backslash is used whole, and an empty name becomes the untitled text.
std::wstring FormatTrayTip(const std::wstring& path, bool modified, bool playing, bool paused)
{
    const size_t slash = path.find_last_of(L'\\');
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        name = TextOr(kStringUntitled, L"Untitled");
    }
    if (modified) {
        name += L"*";
    }
    const std::wstring state =
        playing ? TextOr(kStringPlaying, L"Playing") : TextOr(kStringStopped, L"Stopped");
    std::wstring extra;
    if (playing && paused) {
        extra = L"/" + TextOr(kStringPaused, L"Paused");
    }
    return FormatResString(kStringTipFormat, kProgramName, state.c_str(), extra.c_str(),
                           name.c_str());
}

// Notify puts a terminator right behind the returned text, so the limit has to leave room for it
// in the shell's tip field.
std::wstring TrayTipText(const std::wstring& tip)
{
    return tip.size() > kTrayTipMax ? tip.substr(0, kTrayTipMax) : tip;
}

// ---- TrayCtrl ----

void TrayCtrl::ReadSettings()
{
    m_trayMode = SettingOn(SETT_MinimizeToTray) ? TRUE : FALSE;
    // The two modes exclude each other: exactly one of them is on after the settings are read.
    m_taskbarMode = !m_trayMode;
}

// Every request to the shell goes through here, so that size, window and icon id agree between
// them. The flags tell the shell which of the other fields to read.
BOOL TrayCtrl::Notify(DWORD message, UINT flags, const std::wstring& tip)
{
    HWND window = MainWindow();
    if (window == nullptr) {
        return FALSE;
    }
    NOTIFYICONDATAW data{};
    data.cbSize = kNotifyIconDataSize;
    data.hWnd = window;
    data.uID = kTrayIconId;
    data.uFlags = flags;
    if (flags & NIF_MESSAGE) {
        data.uCallbackMessage = WM_APP_TRAYNOTIFY;
    }
    // Only adding needs the picture. RemoveIcon passes NIF_ICON as well, but the shell finds the
    // icon to delete by window and id.
    if (message == NIM_ADD) {
        data.hIcon = SmallIcon(window);
    }
    if (flags & NIF_TIP) {
        const std::wstring text = TrayTipText(tip);
        text.copy(data.szTip, text.size());
        data.szTip[text.size()] = L'\0';
    }
    return ::Shell_NotifyIconW(message, &data) ? TRUE : FALSE;
}

BOOL TrayCtrl::AddIcon()
{
    if (MainWindow() == nullptr) {
        return FALSE;
    }
    // A second call leaves the existing icon alone and reports success.
    if (m_iconAdded) {
        return TRUE;
    }
    // The icon is added without a tip and gets it in a second request. The flag must be set before
    // UpdateTip runs, because UpdateTip and SetTip do nothing while it is off.
    m_iconAdded = Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON, std::wstring());
    if (m_iconAdded) {
        UpdateTip();
    } else {
        TraceLine(0, L"Tray icon not added (%lu)", ::GetLastError());
    }
    return m_iconAdded;
}

void TrayCtrl::RemoveIcon()
{
    if (!m_iconAdded || MainWindow() == nullptr) {
        return;
    }
    if (Notify(NIM_DELETE, NIF_ICON, std::wstring())) {
        // Cleared only once the shell has confirmed, so after a failed removal a later call tries
        // again.
        m_iconAdded = FALSE;
    } else {
        TraceLine(0, L"Tray icon not removed (%lu)", ::GetLastError());
    }
}

void TrayCtrl::UpdateTip()
{
    if (!m_iconAdded || MainWindow() == nullptr) {
        return;
    }
    const PlayerState& state = ThePlayerState();
    SetTip(FormatTrayTip(GetOpenFilePath(state), IsOpenFileModified() != FALSE,
                         state.Playing() != FALSE, state.Paused() != FALSE));
}

void TrayCtrl::SetTip(const std::wstring& text)
{
    if (!m_iconAdded) {
        return;
    }
    if (Notify(NIM_MODIFY, NIF_TIP, text)) {
        // Stored only after the shell took the text, and in its cut form, so the member matches
        // what the icon shows.
        m_tip = TrayTipText(text);
    }
}

BOOL TrayCtrl::OnTrayNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (result != nullptr) {
        *result = 1;
    }
    if (MainWindow() == nullptr) {
        return FALSE;
    }
    // The shell sends the mouse message in lParam and the icon's id in wParam.
    const UINT mouse = static_cast<UINT>(lParam);
    switch (mouse) {
    case WM_LBUTTONDOWN:
    // A double click follows a first press that has already restored the window, so RestoreApp
    // runs twice and has to bear the second call.
    case WM_LBUTTONDBLCLK:
        TraceLine(0, L"TrayMsg %u, %u", static_cast<unsigned>(wParam), mouse);
        RestoreApp();
        break;
    case WM_RBUTTONDOWN:
        TraceLine(0, L"TrayMsg %u, %u", static_cast<unsigned>(wParam), mouse);
        ShowMenu();
        break;
    // Other mouse messages, such as movements over the icon, do nothing but still count as
    // handled.
    default:
        break;
    }
    return TRUE;
}

TrayCtrl& TheTray()
{
    // Built on the first call and shared by all callers, so the record of whether the icon is in
    // the tray exists once.
    static TrayCtrl tray;
    return tray;
}
