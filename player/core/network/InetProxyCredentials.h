// The network reader's answer when the runtime asks for credentials: only a proxy is answered,
// and only with the manual HTTP record's user and password; a server that asks gets what the
// URL carried, which the runtime has already sent.
#pragma once

#include "player/core/settings/NetworkingSettings.h"

#include <windows.h>

class InetProxyCredentials {
public:
    // S_OK with the user and password copied, E_FAIL with nothing copied (not a proxy's
    // request, no manual record with a user, or a buffer too small for either).
    static HRESULT Answer(const PROXY_SETTINGS& http, const WCHAR* site, WCHAR* userName,
                          DWORD userNameChars, WCHAR* password, DWORD passwordChars, HRESULT hr,
                          const DWORD* flags);
};
