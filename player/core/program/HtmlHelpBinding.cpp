// HTML Help through a late-bound "HtmlHelpW" of hhctrl.ocx.
#include "player/core/program/HtmlHelpBinding.h"

#include "WinNT_SP/Include_VS2005/DynLoadFuncs.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "player/core/program/PlayerResource.h"

#include <htmlhelp.h>
#include <oleauto.h>
#include <stdlib.h>

namespace {

using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

// The viewer's last-error record (the platform header leaves it out).
struct HelpLastError {
    int cbStruct;
    HRESULT hr;
    BSTR description;
};

DynLoadFuncs& HtmlHelpEntry()
{
    // Binding, showing, closing and unbinding all share this one entry, created on first use.
    static DynLoadFuncs entry("HtmlHelpW", L"hhctrl.ocx", DLF_SINGLE);
    return entry;
}

// Empty until GetHelpFilePath has succeeded for the first time.
std::wstring g_helpFile;

}  // namespace

const std::wstring& HelpFilePath() { return g_helpFile; }

std::wstring HelpFilePathFor(const wchar_t* programPath)
{
    wchar_t drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    if (_wsplitpath_s(programPath, drive, _MAX_DRIVE, folder, _MAX_DIR, name, _MAX_FNAME, ext,
                      _MAX_EXT) != 0) {
        return L"";
    }
    // The program's extension is split off and dropped: "C:\App\Player.exe" gives
    // "C:\App\Player.chm".
    return FormatNewString(L"%s%s%s%s", drive, folder, name, L".chm");
}

std::wstring GetHelpFilePath()
{
    wchar_t path[MAX_PATH + 1] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH + 1) == 0) {
        return FormatSystemError(GetLastError(), L"GetModuleFileName(NULL)");
    }
    g_helpFile = HelpFilePathFor(path);
    return L"";
}

std::wstring BindHtmlHelp()
{
    DynLoadFuncs& entry = HtmlHelpEntry();
    // ShowHelp comes through here on each call; once the function is loaded, neither the load nor
    // the path lookup is repeated.
    if (entry.Address()) {
        return L"";
    }
    ERR_INFO info;
    ClearErrInfo(&info);
    if (!entry.Load(&info)) {
        return GetErrInfoText(info);
    }
    return GetHelpFilePath();
}

std::wstring ShowHelp(UINT command, DWORD_PTR data)
{
    std::wstring error = BindHtmlHelp();
    if (!error.empty()) {
        return error;
    }
    // Without its file the viewer shows nothing and may give no reason: a Help button that
    // does nothing at all would look broken, so the user hears why.
    if (GetFileAttributesW(g_helpFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return FormatResString(IDS_HELP_FILE_MISSING, g_helpFile.c_str());
    }
    // The address can be used without a test because BindHtmlHelp has just reported success.
    auto htmlHelp = HtmlHelpEntry().As<HtmlHelpFn>();
    if (htmlHelp(nullptr, g_helpFile.c_str(), command, data)) {
        return L"";
    }
    // A refusal without a reason is still a refusal.
    HelpLastError last = {};
    // The viewer expects the size to be filled in before it writes to the record.
    last.cbStruct = sizeof last;
    // The function's return type is a window handle, but for this command non-null simply means
    // that the record was filled.
    const bool told = htmlHelp(nullptr, nullptr, HH_GET_LAST_ERROR,
                               reinterpret_cast<DWORD_PTR>(&last)) != nullptr;
    std::wstring description;
    if (told && last.description) {
        description = last.description;
        // The string was allocated for the caller, so it is freed here, after its text has been
        // copied.
        SysFreeString(last.description);
    } else {
        description = LoadResText(IDS_HTMLHELP_UNKNOWN);
    }
    return FormatResString(IDS_HTMLHELP_ERROR, command, static_cast<unsigned>(data),
                           g_helpFile.c_str(), description.c_str());
}

void CloseAllHelpWindows()
{
    DynLoadFuncs& entry = HtmlHelpEntry();
    // Without a loaded library no help window was opened through this binding, so nothing is
    // loaded just to close windows.
    if (entry.Address()) {
        entry.As<HtmlHelpFn>()(nullptr, nullptr, HH_CLOSE_ALL, 0);
    }
}

// CloseAllHelpWindows belongs before this call: an open help window runs code from the library
// that is unloaded here.
void UnbindHtmlHelp()
{
    DynLoadFuncs& entry = HtmlHelpEntry();
    if (entry.Address()) {
        entry.Unload();
    }
}
