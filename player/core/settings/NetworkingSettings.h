// The proxy settings of the two protocol families the player opens URLs with (HTTP, RTSP): the
// in-memory record, its text form in the setting "Networking", the text shown for one entry,
// and the runtime's proxy setting each proxy type stands for.
#pragma once

#include <windows.h>
#include <wmsdkidl.h>

#include <string>
#include <vector>

struct PROXY_SETTINGS {
    int protocol = 0;   // 0 HTTP, 1 RTSP: the index in the pair
    int proxyType = 2;  // 0 "direct", 1 "manual", 2 "browser", 3 "auto"
    std::wstring server;
    int port = 80;
    std::wstring bypass;
    std::wstring userName;
    std::wstring password;
    // The password's protected form as it was read: written back as it was while the password
    // stays the same (each protection of the same password gives another text).
    std::wstring storedPassword;
};

namespace NetworkingSettings {

enum ProxyType { kDirect = 0, kManual = 1, kBrowser = 2, kAuto = 3 };

// The defaults: HTTP "browser" port 80, RTSP "auto" port 554.
void SetDefaults(PROXY_SETTINGS (&pair)[2]);
// The runtime's setting for a proxy type, and back (an unknown type: the default for HTTP).
WMT_PROXY_SETTINGS RuntimeSetting(int proxyType);
int ProxyTypeOf(WMT_PROXY_SETTINGS setting);

}  // namespace NetworkingSettings

// Reads "Networking" into the pair (defaults first; invalid entries are skipped one by one, an
// unreadable text keeps the defaults). A password is read protected, or in clear from an older
// file; one that cannot be unprotected here is left empty (traced). Always true.
bool ParseNetworkingSettings(const wchar_t* text, PROXY_SETTINGS (&pair)[2]);
// The text with the passwords protected (ProxyPassword.h).
std::wstring FormatNetworkingSettings(const PROXY_SETTINGS (&pair)[2]);
// Brings a loaded "Networking" up to date: passwords in clear protected, those that will never
// unprotect here (another user's or computer's, damaged) dropped with one trace line each. A
// password the system cannot protect or unprotect now is left as it is. True when the text
// changed; clearReplaced tells whether a password in clear left the text. A text that does not
// parse is left as it is.
bool ProtectNetworkingPasswords(std::wstring* text, bool* clearReplaced = nullptr);
// A loaded "Networking" holding values that cannot be read (a port that is no number) brought
// to what is read of it: each of those takes its default (a port its protocol's), the rest is
// kept, and their names ("Proxy/Port") come back; none for a text read whole, which is left as
// it is. A text that is no list of proxies at all is emptied (the defaults) and named "".
std::vector<std::wstring> RepairNetworkingText(std::wstring* text);
// The text of "Networking" as the trace log may show it: non-empty user names and passwords
// replaced by "***"; a text that does not parse is not shown at all (it may hold a password).
std::wstring NetworkingTextForTrace(const wchar_t* text);
// "None", "Custom - server:port", "Browser", "Auto"; empty for an unknown type.
std::wstring ProxyDescriptionText(const PROXY_SETTINGS& settings);
