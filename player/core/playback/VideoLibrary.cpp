// Load and unload of the engine library and the few engine calls that belong to the binding.
#include "player/core/playback/VideoLibrary.h"

#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/Sett.h"

namespace {

// Holds the engine library's handle, its two exports, the engine object and the player's callback
// in one process-wide record. Loading fills the record step by step and undoes the load if an
// export or the engine object is missing. The callback has to be set before the load, since it is
// passed on when the engine is created, and it survives an unload. Both ways of releasing share
// ReleaseBinding and differ only in whether the library is unmapped.
struct Binding {
    HMODULE library = nullptr;
    QVR_CREATE_VIDEO_INTERFACE create = nullptr;
    QVR_RELEASE_VIDEO_INTERFACE release = nullptr;
    IQVRVideo* engine = nullptr;
    QVRInstance* callback = nullptr;
};

Binding g_binding;

template <class F>
F BindExport(HMODULE library, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Undoes a load that failed before an engine object existed, and returns the message for the user.
// The exports are cleared with the handle because they point into the freed library.
std::wstring InvalidLibraryText(const std::wstring& path)
{
    FreeLibrary(g_binding.library);
    g_binding.library = nullptr;
    g_binding.create = nullptr;
    g_binding.release = nullptr;
    return FormatResString(IDS_DLL_INVALID, path.c_str());
}

}  // namespace

IQVRVideo* VideoEngine() { return g_binding.engine; }
QVRInstance* VideoCallback() { return g_binding.callback; }
void SetVideoCallback(QVRInstance* callback) { g_binding.callback = callback; }
bool IsVideoLibraryLoaded() { return g_binding.library != nullptr; }

std::wstring LoadVideoLibrary() { return LoadVideoLibraryFrom(GetVideoLibraryPath()); }

std::wstring LoadVideoLibraryFrom(const std::wstring& path)
{
    HMODULE library = LoadLibraryW(path.c_str());
    if (!library) {
        // Read at once, since later calls could overwrite the thread's last error.
        const DWORD code = GetLastError();
        const std::wstring text = GetSystemErrorText(code);
        return FormatResString(IDS_DLL_LOAD, path.c_str(), static_cast<unsigned long>(code),
                               text.c_str());
    }
    g_binding.library = library;
    g_binding.create = BindExport<QVR_CREATE_VIDEO_INTERFACE>(library, "CreateVideoInterface");
    g_binding.release = BindExport<QVR_RELEASE_VIDEO_INTERFACE>(library, "ReleaseVideoInterface");
    if (!g_binding.create || !g_binding.release) {
        return InvalidLibraryText(path);
    }
    g_binding.engine = g_binding.create(g_binding.callback);
    if (!g_binding.engine) {
        return InvalidLibraryText(path);
    }
    return L"";
}

namespace {

void ReleaseBinding(bool unmap)
{
    // The engine has to be released before FreeLibrary, because the release function itself lives
    // in the library.
    if (g_binding.engine && g_binding.release) {
        g_binding.release();
    }
    if (g_binding.library && unmap) {
        FreeLibrary(g_binding.library);
    }
    // With the record cleared, a second release finds nothing to do.
    g_binding.library = nullptr;
    g_binding.engine = nullptr;
    g_binding.create = nullptr;
    g_binding.release = nullptr;
}

}  // namespace

void UnloadVideoLibrary() { ReleaseBinding(true); }
void ReleaseVideoEngineAtExit() { ReleaseBinding(false); }

// Needs a loaded engine, as do the full-screen calls below: none of them tests the pointer.
int SetVideoLibrarySettings()
{
    const wchar_t* text = AppSettings().Item(SETT_PlayVid).GetStringValue();
    return g_binding.engine->SetSettingsText(0, text ? text : L"");
}

BOOL CanVideoFullScreen() { return g_binding.engine->CanFullScreen(); }
BOOL IsVideoFullScreen() { return g_binding.engine->IsFullScreen(); }

std::wstring SetVideoFullScreen(BOOL on)
{
    const wchar_t* text = g_binding.engine->SetFullScreen(on);
    return text ? text : L"";
}
