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

// The system's (WinINet's) proxy settings in this prefix's registry, restored afterwards.
class SystemProxy {
public:
    SystemProxy(DWORD enable, const std::wstring& server, const std::wstring& bypass)
    {
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                        nullptr);
        Save(L"ProxyEnable", &m_enable);
        Save(L"ProxyServer", &m_server);
        Save(L"ProxyOverride", &m_bypass);
        RegSetValueExW(m_key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable),
                       sizeof(enable));
        Set(L"ProxyServer", server);
        Set(L"ProxyOverride", bypass);
    }
    ~SystemProxy()
    {
        Restore(L"ProxyEnable", m_enable);
        Restore(L"ProxyServer", m_server);
        Restore(L"ProxyOverride", m_bypass);
        RegCloseKey(m_key);
    }

private:
    struct Saved {
        bool present = false;
        DWORD type = 0;
        std::vector<BYTE> data;
    };
    static constexpr const wchar_t* kKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    void Save(const wchar_t* name, Saved* saved)
    {
        DWORD size = 0;
        if (RegQueryValueExW(m_key, name, nullptr, &saved->type, nullptr, &size) == ERROR_SUCCESS) {
            saved->data.resize(size);
            saved->present = RegQueryValueExW(m_key, name, nullptr, &saved->type,
                                              saved->data.data(), &size) == ERROR_SUCCESS;
        }
    }
    void Restore(const wchar_t* name, const Saved& saved)
    {
        if (saved.present) {
            RegSetValueExW(m_key, name, 0, saved.type, saved.data.data(),
                           DWORD(saved.data.size()));
        } else {
            RegDeleteValueW(m_key, name);
        }
    }
    void Set(const wchar_t* name, const std::wstring& text)
    {
        RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD((text.size() + 1) * sizeof(wchar_t)));
    }
    HKEY m_key = nullptr;
    Saved m_enable;
    Saved m_server;
    Saved m_bypass;
};

}  // namespace orvane::test
