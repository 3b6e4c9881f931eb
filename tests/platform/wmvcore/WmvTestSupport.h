// Helpers of the Windows Media stand-in tests: the runtime loaded by name (as the player
// binds it), the expected lists written by ffprobe at build time, sample lists read through
// the synchronous reader, and the system's proxy settings set for a test.
#pragma once

#include <windows.h>
#include <wmsdk.h>

#include <string>
#include <vector>

namespace orvane::test {

struct WmRuntime {
    HMODULE module = nullptr;
    HRESULT(WINAPI* createReader)(IUnknown*, DWORD, IWMReader**) = nullptr;
    HRESULT(WINAPI* createSyncReader)(IUnknown*, DWORD, IWMSyncReader**) = nullptr;
    HRESULT(WINAPI* createProfileManager)(IWMProfileManager**) = nullptr;
    HRESULT(WINAPI* createEditor)(IWMMetadataEditor**) = nullptr;
};

// GetProcAddress at the procedure's own type (through the generic function type, which the
// compiler accepts as a cast between function pointer types).
template <typename T>
T Proc(HMODULE module, const char* name)
{
    return reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// "wmvcore.dll" bound by name once per process; fails the test when anything is missing.
const WmRuntime& Runtime();

struct SampleRow {
    WORD stream = 0;
    unsigned long long ms = 0;
    unsigned size = 0;
    bool key = false;

    friend bool operator==(const SampleRow&, const SampleRow&) = default;
    friend bool operator<(const SampleRow& a, const SampleRow& b)
    {
        return a.stream != b.stream ? a.stream < b.stream : a.ms < b.ms;
    }
};

// Text of a generated file in the media folder ("" when missing).
std::string ReadMediaText(const std::wstring& name);
std::vector<std::string> Lines(const std::string& text);

// ffprobe's packets of a fixture, stream indexes mapped to the profile's stream numbers.
std::vector<SampleRow> ExpectedSamples(const std::wstring& fixture,
                                       const std::vector<WORD>& streamNumbers);
// The stream numbers of a reader's profile, in profile order.
std::vector<WORD> StreamNumbers(IUnknown* reader);
// Every sample GetNextSample gives until it fails; *end receives that final result.
std::vector<SampleRow> ReadAllSamples(IWMSyncReader* reader, HRESULT* end);

// A reader opened on a fixture (fails the test on error).
IWMSyncReader* OpenSync(const wchar_t* fixture);

// The system's (WinINet's) proxy settings for a test, seen by this process only: the prefix's
// registry is shared by tests running beside this one, whose readers would take the proxy too.
class SystemProxy {
public:
    SystemProxy(DWORD enable, const std::wstring& server, const std::wstring& bypass)
        : m_rootName(L"Software\\OrvaneTestProxy" + std::to_wstring(GetCurrentProcessId()))
    {
        RegCreateKeyExW(HKEY_CURRENT_USER, m_rootName.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &m_root, nullptr);
        RegOverridePredefKey(HKEY_CURRENT_USER, m_root);
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &m_key, nullptr);
        RegSetValueExW(m_key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable),
                       sizeof(enable));
        Set(L"ProxyServer", server);
        Set(L"ProxyOverride", bypass);
    }
    ~SystemProxy()
    {
        RegCloseKey(m_key);
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegDeleteTreeW(m_root, nullptr);
        RegCloseKey(m_root);
        RegDeleteKeyW(HKEY_CURRENT_USER, m_rootName.c_str());
    }
    SystemProxy(const SystemProxy&) = delete;
    SystemProxy& operator=(const SystemProxy&) = delete;

private:
    static constexpr const wchar_t* kKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    void Set(const wchar_t* name, const std::wstring& text)
    {
        RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD((text.size() + 1) * sizeof(wchar_t)));
    }
    std::wstring m_rootName;
    HKEY m_root = nullptr;
    HKEY m_key = nullptr;
};

}  // namespace orvane::test
