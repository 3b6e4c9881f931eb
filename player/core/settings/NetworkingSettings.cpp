// Networking settings: the PROXY_SETTINGS pair and its typed-value text.
#include "player/core/settings/NetworkingSettings.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/TypedValue.h"
#include "player/core/settings/ProxyPassword.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

// Converts the proxy pair to and from its typed-value text, and updates, repairs or masks such a
// text. Each of these functions builds a NetworkingRecord of its own, parses into its header or
// fills its list, and reaches the members of a list entry through the kE offsets; those that give
// text back render it from the header. Passwords pass through ProxyPassword on the way in and out,
// so the pair holds them in clear. The position in this table is also the index into the pair.
const wchar_t* const kProtocols[] = {L"HTTP", L"RTSP"};
// Ordered as the ProxyType values: parsing stores the index and formatting looks the name up by
// it, so "browser" is 2 both ways.
const wchar_t* const kTypes[] = {L"direct", L"manual", L"browser", L"auto"};

bool SameText(const wchar_t* a, const wchar_t* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (std::towlower(*a) != std::towlower(*b)) {
            return false;
        }
    }
    // Equal only when both texts ended together: "http" against "HTTPS" arrives here with 0 and
    // 'S', so a mere prefix does not match.
    return *a == *b;
}

// 0 HTTP, 1 RTSP, -1 neither.
int ProtocolIndex(const wchar_t* protocol)
{
    for (int p = 0; p < 2; ++p) {
        if (SameText(protocol, kProtocols[p])) {
            return p;
        }
    }
    return -1;
}

// (Proxy=((Protocol,ProxyType,Server,Port,ByPass,UserName,Password),...))
struct NetworkingRecord {
    // The order is the layout: header 0, list 1, then the entry's record from 2 to 10. kProtocol
    // (3) less kEntry (2) is kEProtocol (1), and kPassword (9) less kEntry is kEPassword (7), so a
    // member added here needs the same place among the offsets below.
    enum {
        kHeader, kList, kEntry, kProtocol, kType, kServer, kPort, kBypass, kUser, kPassword,
        kEntryEnd, kEnd, kCount
    };
    // Offsets of the members inside one list entry (its header at 0).
    enum { kEProtocol = 1, kEType, kEServer, kEPort, kEBypass, kEUser, kEPassword };
    TypedValue v[kCount];

    NetworkingRecord()
    {
        InitStringValue(v[kProtocol], L"Protocol");
        InitStringValue(v[kType], L"ProxyType");
        InitStringValue(v[kServer], L"Server");
        InitIntValue(v[kPort], L"Port");
        InitStringValue(v[kBypass], L"ByPass");
        InitStringValue(v[kUser], L"UserName");
        InitStringValue(v[kPassword], L"Password");
        InitEndMarker(v[kEntryEnd]);
        // The count takes in the entry's own header and end marker: 10 - 2 + 1 = 9 values for
        // seven members.
        InitRecordHeader(v[kEntry], L"Proxy", kEntryEnd - kEntry + 1, true);
        InitListValue(v[kList], L"Proxy");
        v[kList].elemType = TVT_RECORD;
        InitEndMarker(v[kEnd]);
        InitRecordHeader(v[kHeader], nullptr, kCount, false);
    }
    ~NetworkingRecord() { v[kHeader].Reset(); }
    NetworkingRecord(const NetworkingRecord&) = delete;
    NetworkingRecord& operator=(const NetworkingRecord&) = delete;
};

// The password a stored text holds; one that cannot be unprotected here is dropped with a line
// naming only its protocol.
std::wstring ReadPassword(const wchar_t* stored, int protocol, ProxyPassword::StoredKind* kind)
{
    std::wstring password;
    *kind = ProxyPassword::Read(stored != nullptr ? stored : L"", &password);
    if (*kind == ProxyPassword::StoredKind::kUnreadable) {
        // The protocol indexes a table of two, so callers settle it to 0 or 1 before they read a
        // password.
        TraceLine(0, L"Proxy password of %s cannot be read for this user: dropped",
                  kProtocols[protocol]);
    }
    return password;
}

}  // namespace

namespace NetworkingSettings {

void SetDefaults(PROXY_SETTINGS (&pair)[2])
{
    // Assigning a fresh record also clears the server, bypass list and credentials that an earlier
    // use left in the pair.
    pair[0] = PROXY_SETTINGS();
    pair[0].protocol = 0;
    pair[0].proxyType = kBrowser;
    pair[0].port = 80;
    pair[1] = PROXY_SETTINGS();
    pair[1].protocol = 1;
    pair[1].proxyType = kAuto;
    pair[1].port = 554;
}

// Mirrors ProxyTypeOf, so that each of the four types survives the way there and back: kAuto (3)
// becomes WMT_PROXY_SETTING_AUTO and returns as 3. A type added to one switch needs its case in
// the other.
WMT_PROXY_SETTINGS RuntimeSetting(int proxyType)
{
    switch (proxyType) {
    case kDirect: return WMT_PROXY_SETTING_NONE;
    case kManual: return WMT_PROXY_SETTING_MANUAL;
    case kAuto: return WMT_PROXY_SETTING_AUTO;
    default: return WMT_PROXY_SETTING_BROWSER;
    }
}

int ProxyTypeOf(WMT_PROXY_SETTINGS setting)
{
    switch (setting) {
    case WMT_PROXY_SETTING_NONE: return kDirect;
    case WMT_PROXY_SETTING_MANUAL: return kManual;
    case WMT_PROXY_SETTING_AUTO: return kAuto;
    default: return kBrowser;
    }
}

}  // namespace NetworkingSettings

bool ParseNetworkingSettings(const wchar_t* text, PROXY_SETTINGS (&pair)[2])
{
    // Set before anything is read, so a protocol the text does not name keeps its defaults: a text
    // with only a valid RTSP entry leaves HTTP at "browser", port 80.
    NetworkingSettings::SetDefaults(pair);
    if (text == nullptr || *text == 0) {
        return true;
    }
    NetworkingRecord record;
    if (record.v[NetworkingRecord::kHeader].Parse(text) < 0) {
        // Traced without its credentials: an unreadable text may still hold a password.
        TraceLine(0, L"Inv.NetDescr: %s", NetworkingTextForTrace(text).c_str());
        return true;
    }
    const TypedValue& list = record.v[NetworkingRecord::kList];
    for (uint32_t i = 0; i < list.ListCount(); ++i) {
        const TypedValue* entry = list.ListEntry(i);
        const int index = ProtocolIndex(entry[NetworkingRecord::kEProtocol].GetStringValue());
        // Stays -1 when no name matches, which makes the check below skip the entry.
        int type = -1;
        for (int t = 0; t < 4; ++t) {
            if (SameText(entry[NetworkingRecord::kEType].GetStringValue(), kTypes[t])) {
                type = t;
            }
        }
        // HTTP never takes "auto", RTSP never "browser".
        if (index < 0 || type < 0 || (index == 0 && type == NetworkingSettings::kAuto) ||
            (index == 1 && type == NetworkingSettings::kBrowser)) {
            continue;
        }
        // Two valid entries of one protocol write to the same slot, so the later one wins.
        PROXY_SETTINGS& s = pair[index];
        s.protocol = index;
        s.proxyType = type;
        s.server = entry[NetworkingRecord::kEServer].GetStringValue();
        s.port = entry[NetworkingRecord::kEPort].GetInt(0);
        s.bypass = entry[NetworkingRecord::kEBypass].GetStringValue();
        s.userName = entry[NetworkingRecord::kEUser].GetStringValue();
        ProxyPassword::StoredKind kind = ProxyPassword::StoredKind::kEmpty;
        const wchar_t* stored = entry[NetworkingRecord::kEPassword].GetStringValue();
        s.password = ReadPassword(stored, index, &kind);
        // The stored form is kept only when it was a protected one. After a clear or dropped
        // password it is empty, which makes FormatNetworkingSettings protect the password afresh.
        s.storedPassword = kind == ProxyPassword::StoredKind::kProtected ? stored : L"";
    }
    return true;
}

std::wstring FormatNetworkingSettings(const PROXY_SETTINGS (&pair)[2])
{
    NetworkingRecord record;
    TypedValue& list = record.v[NetworkingRecord::kList];
    // Both protocols are written, HTTP first, even when they hold nothing but defaults.
    list.SetListSize(2);
    for (uint32_t i = 0; i < 2; ++i) {
        const PROXY_SETTINGS& s = pair[i];
        TypedValue* entry = list.ListEntry(i);
        // A type outside 0..3 would index past kTypes; it becomes the protocol's default instead,
        // so a 7 in pair[1] is written as "auto".
        const int type = s.proxyType >= 0 && s.proxyType < 4 ? s.proxyType
                                                             : (i == 0 ? 2 : 3);
        // The name comes from the position in the pair; the record's own protocol member is not
        // consulted.
        entry[NetworkingRecord::kEProtocol].SetStringValue(kProtocols[i]);
        entry[NetworkingRecord::kEType].SetStringValue(kTypes[type]);
        entry[NetworkingRecord::kEServer].SetStringValue(s.server.c_str());
        entry[NetworkingRecord::kEPort].SetInt(s.port);
        entry[NetworkingRecord::kEBypass].SetStringValue(s.bypass.c_str());
        entry[NetworkingRecord::kEUser].SetStringValue(s.userName.c_str());
        std::wstring stored;
        // The old protected form is reused only after reading it again gives the present password.
        // Once the user has changed the password the comparison fails, and the new one is
        // protected below.
        if (!s.password.empty() && !s.storedPassword.empty()) {
            std::wstring kept;
            ProxyPassword::Read(s.storedPassword, &kept);
            if (kept == s.password) {
                stored = s.storedPassword;
            }
        }
        if (stored.empty()) {
            ProxyPassword::Protect(s.password, &stored);
        }
        entry[NetworkingRecord::kEPassword].SetStringValue(stored.c_str());
    }
    list.MarkSet();
    const wchar_t* text = record.v[NetworkingRecord::kHeader].ToText(0);
    // The text is copied into the result before the record's destructor resets the header.
    return text != nullptr ? text : L"";
}

bool ProtectNetworkingPasswords(std::wstring* text, bool* clearReplaced)
{
    if (clearReplaced != nullptr) {
        *clearReplaced = false;
    }
    if (text->empty()) {
        return false;
    }
    NetworkingRecord record;
    if (record.v[NetworkingRecord::kHeader].Parse(text->c_str()) < 0) {
        return false;
    }
    bool changed = false;
    TypedValue& list = record.v[NetworkingRecord::kList];
    for (uint32_t i = 0; i < list.ListCount(); ++i) {
        TypedValue* entry = list.ListEntry(i);
        // Only names the entry in a trace line: an unknown protocol counts as HTTP.
        const int index =
            ProtocolIndex(entry[NetworkingRecord::kEProtocol].GetStringValue()) == 1 ? 1 : 0;
        ProxyPassword::StoredKind kind = ProxyPassword::StoredKind::kEmpty;
        const std::wstring password =
            ReadPassword(entry[NetworkingRecord::kEPassword].GetStringValue(), index, &kind);
        // Only clear and unreadable passwords are acted on; an entry of another kind keeps its
        // text, and alone it does not count as a change.
        if (kind == ProxyPassword::StoredKind::kClear) {
            // Not protected now: the clear text stays where it is until a later start can.
            std::wstring sealed;
            if (ProxyPassword::Protect(password, &sealed)) {
                entry[NetworkingRecord::kEPassword].SetStringValue(sealed.c_str());
                changed = true;
                // Reported for sealed clear passwords only: dropping an unreadable one changes the
                // text but leaves this flag as it is.
                if (clearReplaced != nullptr) {
                    *clearReplaced = true;
                }
            }
        } else if (kind == ProxyPassword::StoredKind::kUnreadable) {
            entry[NetworkingRecord::kEPassword].SetStringValue(L"");
            changed = true;
        }
    }
    // Rendered again only after a change, so a text that is already up to date keeps its exact
    // characters.
    if (changed) {
        const wchar_t* protectedText = record.v[NetworkingRecord::kHeader].ToText(0);
        *text = protectedText != nullptr ? protectedText : L"";
    }
    return changed;
}

std::vector<std::wstring> RepairNetworkingText(std::wstring* text)
{
    std::vector<std::wstring> names;
    NetworkingRecord record;
    // The strict parse comes first: a text it accepts is returned untouched and without names, and
    // only a rejected one goes on to the tolerant parse.
    if (text->empty() || record.v[NetworkingRecord::kHeader].Parse(text->c_str()) >= 0) {
        return names;
    }
    std::vector<std::wstring> unreadable;
    if (record.v[NetworkingRecord::kHeader].ParseKeepingReadable(text->c_str(), &unreadable) <
        0) {
        // Nothing of it can be followed (not even where a password in it ends): all defaults.
        text->clear();
        // The single empty name stands for the whole setting, and so differs from the empty list
        // of a text that needed no repair.
        names.emplace_back();
        return names;
    }
    // The names do not tell which entry a value stood in. Once "Port" is among them, each entry
    // whose port is not set takes a default: 554 for RTSP, 80 for anything else. Without it the
    // loop does not run, and unset ports stay unset.
    const bool portUnread =
        std::find(unreadable.begin(), unreadable.end(), L"Port") != unreadable.end();
    TypedValue& list = record.v[NetworkingRecord::kList];
    for (uint32_t i = 0; portUnread && i < list.ListCount(); ++i) {
        TypedValue* entry = list.ListEntry(i);
        if (!entry[NetworkingRecord::kEPort].IsSet()) {
            const wchar_t* protocol = entry[NetworkingRecord::kEProtocol].GetStringValue();
            entry[NetworkingRecord::kEPort].SetInt(ProtocolIndex(protocol) == 1 ? 554 : 80);
        }
    }
    for (const std::wstring& name : unreadable) {
        // Searching from position 0 tests only the start of the name, so "Port" becomes
        // "Proxy/Port".
        const std::wstring named = name.rfind(L"Proxy", 0) == 0 ? name : L"Proxy/" + name;
        if (std::find(names.begin(), names.end(), named) == names.end()) {
            names.push_back(named);  // once, whichever entries it stood in
        }
    }
    const wchar_t* repaired = record.v[NetworkingRecord::kHeader].ToText(0);
    *text = repaired != nullptr ? repaired : L"";
    return names;
}

std::wstring NetworkingTextForTrace(const wchar_t* text)
{
    if (text == nullptr || *text == 0) {
        return std::wstring();
    }
    NetworkingRecord record;
    // ParseNetworkingSettings calls this with a text that has just failed to parse, so its trace
    // line shows this note in place of the text.
    if (record.v[NetworkingRecord::kHeader].Parse(text) < 0) {
        return L"(unreadable, not shown)";
    }
    TypedValue& list = record.v[NetworkingRecord::kList];
    for (uint32_t i = 0; i < list.ListCount(); ++i) {
        TypedValue* entry = list.ListEntry(i);
        // Only non-empty values are masked, so the log still tells whether a user name or password
        // was given. The change is made in the parsed record; the caller's text is not touched.
        for (const int member : {NetworkingRecord::kEUser, NetworkingRecord::kEPassword}) {
            const wchar_t* value = entry[member].GetStringValue();
            if (value != nullptr && *value != 0) {
                entry[member].SetStringValue(L"***");
            }
        }
    }
    const wchar_t* masked = record.v[NetworkingRecord::kHeader].ToText(0);
    return masked != nullptr ? masked : L"";
}

std::wstring ProxyDescriptionText(const PROXY_SETTINGS& settings)
{
    switch (settings.proxyType) {
    case NetworkingSettings::kDirect: return L"None";
    case NetworkingSettings::kManual:
        return L"Custom - " + settings.server + L":" +
               std::to_wstring(static_cast<unsigned>(settings.port));
    case NetworkingSettings::kBrowser: return L"Browser";
    case NetworkingSettings::kAuto: return L"Auto";
    default: return std::wstring();
    }
}
