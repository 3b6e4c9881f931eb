// Load and unload of the engine library and the few engine calls that belong to the binding.
#include "player/core/playback/VideoLibrary.h"

#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/Sett.h"

#include <strmif.h>

namespace {

// The engine's sound renderer for a device of the system's audio renderer category: S_OK with
// the filter, S_FALSE when the device is no DirectSound device, a failure when it cannot be
// opened.
typedef HRESULT(__cdecl* CreateSoundRendererFn)(IMoniker* device, IBaseFilter** renderer);

struct Binding {
    HMODULE library = nullptr;
    QVR_CREATE_VIDEO_INTERFACE create = nullptr;
    QVR_RELEASE_VIDEO_INTERFACE release = nullptr;
    CreateSoundRendererFn createSound = nullptr;  // absent from a test's own library
    IQVRVideo* engine = nullptr;
    QVRInstance* callback = nullptr;
};

Binding g_binding;

template <class F>
F BindExport(HMODULE library, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

std::wstring InvalidLibraryText(const std::wstring& path)
{
    FreeLibrary(g_binding.library);
    g_binding.library = nullptr;
    g_binding.create = nullptr;
    g_binding.release = nullptr;
    g_binding.createSound = nullptr;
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
        const DWORD code = GetLastError();
        const std::wstring text = GetSystemErrorText(code);
        return FormatResString(IDS_DLL_LOAD, path.c_str(), static_cast<unsigned long>(code),
                               text.c_str());
    }
    g_binding.library = library;
    g_binding.create = BindExport<QVR_CREATE_VIDEO_INTERFACE>(library, "CreateVideoInterface");
    g_binding.release = BindExport<QVR_RELEASE_VIDEO_INTERFACE>(library, "ReleaseVideoInterface");
    g_binding.createSound = BindExport<CreateSoundRendererFn>(library, "CreateSoundRenderer");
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
    if (g_binding.engine && g_binding.release) {
        g_binding.release();
    }
    if (g_binding.library && unmap) {
        FreeLibrary(g_binding.library);
    }
    g_binding.library = nullptr;
    g_binding.engine = nullptr;
    g_binding.create = nullptr;
    g_binding.release = nullptr;
    g_binding.createSound = nullptr;
}

}  // namespace

void UnloadVideoLibrary() { ReleaseBinding(true); }
void ReleaseVideoEngineAtExit() { ReleaseBinding(false); }

int SetVideoLibrarySettings()
{
    const wchar_t* text = AppSettings().Item(SETT_PlayVid).GetStringValue();
    return g_binding.engine->SetSettingsText(0, text ? text : L"");
}

IBaseFilter* MakeSoundRenderer(IMoniker* device)
{
    if (device == nullptr) {
        return nullptr;
    }
    IBaseFilter* filter = nullptr;
    if (g_binding.createSound != nullptr) {
        const HRESULT hr = g_binding.createSound(device, &filter);
        if (hr == S_OK) {
            return filter;
        }
        if (FAILED(hr)) {
            TraceLine(0, L"Err: %s!",
                      FormatSystemError(static_cast<DWORD>(hr), L"CreateSoundRenderer").c_str());
            return nullptr;
        }
    }
    if (FAILED(device->BindToObject(nullptr, nullptr, IID_IBaseFilter,
                                    reinterpret_cast<void**>(&filter)))) {
        return nullptr;  // a failed call may leave anything there: forget it unreleased
    }
    return filter;
}

BOOL CanVideoFullScreen() { return g_binding.engine->CanFullScreen(); }
BOOL IsVideoFullScreen() { return g_binding.engine->IsFullScreen(); }

std::wstring SetVideoFullScreen(BOOL on)
{
    const wchar_t* text = g_binding.engine->SetFullScreen(on);
    return text ? text : L"";
}
