// The answer to a proxy that asks for credentials: the HTTP record's manual user, else none.
#include "player/core/network/InetProxyCredentials.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"

#include <nserror.h>

#include <cwchar>

namespace {

// The credential flag of a proxy's request (the runtime's WMT_CREDENTIAL_PROXY, which the
// platform headers here do not declare).
constexpr DWORD kCredentialProxy = 0x8;

}  // namespace

HRESULT InetProxyCredentials::Answer(const PROXY_SETTINGS& http, const WCHAR* site,
                                     WCHAR* userName, DWORD userNameChars, WCHAR* password,
                                     DWORD passwordChars, HRESULT hr, const DWORD* flags)
{
    const bool proxy =
        hr == NS_E_PROXY_ACCESSDENIED || (flags && (*flags & kCredentialProxy) != 0);
    if (!proxy || http.proxyType != NetworkingSettings::kManual || http.userName.empty() ||
        userName == nullptr || password == nullptr || http.userName.size() >= userNameChars ||
        http.password.size() >= passwordChars) {
        TraceLine(0, L"Credentials for %s: none", site ? site : L"");
        return E_FAIL;
    }
    wcsncpy(userName, http.userName.c_str(), userNameChars);
    wcsncpy(password, http.password.c_str(), passwordChars);
    TraceLine(0, L"Credentials for %s: the proxy settings' user", site ? site : L"");
    return S_OK;
}
