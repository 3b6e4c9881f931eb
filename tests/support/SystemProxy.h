// The system's (WinINet's) proxy settings set for the length of a test, in the registry of the
// prefix the test runs in: what a reader told to use the browser's settings takes. Every entry
// beside the test in that prefix meets them too, so a test that sets them takes the suite's
// "system_proxy" lock, and a test that must not meet them chooses its proxy itself.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace orvane::test {

// Set on construction, restored on destruction.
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
