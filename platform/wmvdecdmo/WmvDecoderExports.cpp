// The COM server's exports: the class object, and registration of the decoder under the class
// and the DirectX Media Object category of the system's WMV decoder, so that a graph's
// intelligent connect finds it in that decoder's place.
#include "platform/wmvdecdmo/WmvDecoderDmo.h"
#include "platform/wmvdecdmo/WmvDecoderFactory.h"

#include <windows.h>
#include <dmoreg.h>

#include <string>

namespace {

// Set when the DLL is loaded. RegisterClassKey needs it, because a null handle would yield the
// path of the host program instead of this DLL.
HMODULE g_module = nullptr;

// Has to name the same GUID as WmvDecoderDmo::kClassId.
const wchar_t kClassKey[] = L"CLSID\\{82D353DF-90BD-4382-8BC2-3F6192B76E34}";

// The registry wants the size in bytes with the terminating null: "Both" takes (4 + 1) * 2 = 10.
LSTATUS SetString(HKEY key, const wchar_t* name, const std::wstring& value)
{
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

HRESULT RegisterClassKey()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
    // A length equal to the buffer size means the path was cut off, and a cut path must not be
    // registered.
    if (length == 0 || length >= MAX_PATH) {
        return E_FAIL;
    }
    HKEY classKey = nullptr;
    LSTATUS rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKey, 0, nullptr, 0, KEY_WRITE,
                                 nullptr, &classKey, nullptr);
    if (rc != ERROR_SUCCESS) {
        return HRESULT_FROM_WIN32(rc);
    }
    rc = SetString(classKey, nullptr, WmvDecoderDmo::kName);
    HKEY server = nullptr;
    if (rc == ERROR_SUCCESS) {
        rc = RegCreateKeyExW(classKey, L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr,
                             &server, nullptr);
    }
    // Closed before the result is looked at, so that it is released on failure too.
    RegCloseKey(classKey);
    if (rc != ERROR_SUCCESS) {
        return HRESULT_FROM_WIN32(rc);
    }
    // A null name sets the key's default value, where COM looks for the DLL's path.
    rc = SetString(server, nullptr, path);
    if (rc == ERROR_SUCCESS) {
        // Allows creation in any apartment, so calls may arrive on different threads; the object's
        // own lock covers that.
        rc = SetString(server, L"ThreadingModel", L"Both");
    }
    RegCloseKey(server);
    return HRESULT_FROM_WIN32(rc);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    if (clsid != WmvDecoderDmo::kClassId) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return WmvDecoderFactory::Instance().QueryInterface(riid, ppv);
}

HRESULT WINAPI DllCanUnloadNow()
{
    return WmvDecoderFactory::InUse() ? S_FALSE : S_OK;
}

HRESULT WINAPI DllRegisterServer()
{
    // Comes first, so that the category never lists a class whose key could not be written.
    HRESULT hr = RegisterClassKey();
    if (FAILED(hr)) {
        return hr;
    }
    return DMORegister(WmvDecoderDmo::kName, WmvDecoderDmo::kClassId,
                       DMOCATEGORY_VIDEO_DECODER, 0, WmvDecoderDmo::kInputTypeCount,
                       WmvDecoderDmo::kInputTypes, WmvDecoderDmo::kOutputTypeCount,
                       WmvDecoderDmo::kOutputTypes);
}

HRESULT WINAPI DllUnregisterServer()
{
    const HRESULT hr = DMOUnregister(WmvDecoderDmo::kClassId, DMOCATEGORY_VIDEO_DECODER);
    // Runs even if the step before failed, so that as much as possible is removed; the first error
    // is then reported.
    const LSTATUS rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, kClassKey);
    if (FAILED(hr)) {
        return hr;
    }
    // A class key that is already gone counts as removed.
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(rc);
}

}  // extern "C"
