// Networking settings: the PROXY_SETTINGS pair and its typed-value text.
#include "player/core/settings/NetworkingSettings.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/TypedValue.h"
#include "player/core/settings/ProxyPassword.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace {

const wchar_t* const kProtocols[] = {L"HTTP", L"RTSP"};
const wchar_t* const kTypes[] = {L"direct", L"manual", L"browser", L"auto"};

bool SameText(const wchar_t* a, const wchar_t* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (std::towlower(*a) != std::towlower(*b)) {
            return false;
        }
    }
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
        TraceLine(0, L"Proxy password of %s cannot be read for this user: dropped",
                  kProtocols[protocol]);
    }
    return password;
}

// Element text with its character references replaced; false for one that is not XML.
bool XmlTextDecoded(const std::string& text, std::string* out)
{
    static const struct {
        const char* name;
        char c;
    } kNamed[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out->push_back(text[i]);
            continue;
        }
        const size_t semicolon = text.find(';', i);
        if (semicolon == std::string::npos) {
            return false;
        }
        const std::string entity = text.substr(i + 1, semicolon - i);
        bool known = false;
        for (const auto& named : kNamed) {
            if (entity == named.name) {
                out->push_back(named.c);
                known = true;
            }
        }
        if (!known && entity.size() > 2 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            const std::string digits = entity.substr(hex ? 2 : 1, entity.size() - (hex ? 3 : 2));
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            if (digits.empty() || *stop != 0 || code == 0 || code > 0x10FFFF) {
                return false;
            }
            // As UTF-8, like the rest of the text.
            wchar_t units[2];
            int count = 1;
            if (code >= 0x10000) {
                units[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
                units[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
                count = 2;
            } else {
                units[0] = static_cast<wchar_t>(code);
            }
            char utf8[8];
            const int n = WideCharToMultiByte(CP_UTF8, 0, units, count, utf8, sizeof utf8,
                                              nullptr, nullptr);
            out->append(utf8, static_cast<size_t>(n > 0 ? n : 0));
            known = n > 0;
        }
        if (!known) {
            return false;
        }
        i = semicolon;
    }
    return true;
}

bool Utf8Decoded(const std::string& bytes, std::wstring* text)
{
    text->clear();
    if (bytes.empty()) {
        return true;
    }
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) {
        return false;
    }
    text->resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                        static_cast<int>(bytes.size()), text->data(), n);
    return true;
}

}  // namespace

namespace NetworkingSettings {

void SetDefaults(PROXY_SETTINGS (&pair)[2])
{
    pair[0] = PROXY_SETTINGS();
    pair[0].protocol = 0;
    pair[0].proxyType = kBrowser;
    pair[0].port = 80;
    pair[1] = PROXY_SETTINGS();
    pair[1].protocol = 1;
    pair[1].proxyType = kAuto;
    pair[1].port = 554;
}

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
        s.storedPassword = kind == ProxyPassword::StoredKind::kProtected ? stored : L"";
    }
    return true;
}

std::wstring FormatNetworkingSettings(const PROXY_SETTINGS (&pair)[2])
{
    NetworkingRecord record;
    TypedValue& list = record.v[NetworkingRecord::kList];
    list.SetListSize(2);
    for (uint32_t i = 0; i < 2; ++i) {
        const PROXY_SETTINGS& s = pair[i];
        TypedValue* entry = list.ListEntry(i);
        const int type = s.proxyType >= 0 && s.proxyType < 4 ? s.proxyType
                                                             : (i == 0 ? 2 : 3);
        entry[NetworkingRecord::kEProtocol].SetStringValue(kProtocols[i]);
        entry[NetworkingRecord::kEType].SetStringValue(kTypes[type]);
        entry[NetworkingRecord::kEServer].SetStringValue(s.server.c_str());
        entry[NetworkingRecord::kEPort].SetInt(s.port);
        entry[NetworkingRecord::kEBypass].SetStringValue(s.bypass.c_str());
        entry[NetworkingRecord::kEUser].SetStringValue(s.userName.c_str());
        std::wstring stored;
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
        if (kind == ProxyPassword::StoredKind::kClear) {
            // Not protected now: the clear text stays where it is until a later start can.
            std::wstring sealed;
            if (ProxyPassword::Protect(password, &sealed)) {
                entry[NetworkingRecord::kEPassword].SetStringValue(sealed.c_str());
                changed = true;
                if (clearReplaced != nullptr) {
                    *clearReplaced = true;
                }
            }
        } else if (kind == ProxyPassword::StoredKind::kUnreadable) {
            entry[NetworkingRecord::kEPassword].SetStringValue(L"");
            changed = true;
        }
    }
    if (changed) {
        const wchar_t* protectedText = record.v[NetworkingRecord::kHeader].ToText(0);
        *text = protectedText != nullptr ? protectedText : L"";
    }
    return changed;
}

bool ProtectPasswordsInFileBytes(std::string* bytes)
{
    static const std::string kOpen = "<Password>";
    static const std::string kCdataOpen = "<![CDATA[";
    static const std::string kCdataClose = "]]>";
    bool changed = false;
    for (size_t at = bytes->find(kOpen); at != std::string::npos; at = bytes->find(kOpen, at)) {
        const size_t start = at + kOpen.size();
        size_t end = 0;
        std::string raw;
        bool read = true;
        if (bytes->compare(start, kCdataOpen.size(), kCdataOpen) == 0) {
            const size_t inner = start + kCdataOpen.size();
            const size_t close = std::min(bytes->find(kCdataClose, inner), bytes->size());
            raw = bytes->substr(inner, close - inner);
            end = std::min(close + kCdataClose.size(), bytes->size());
        } else {
            // A file cut inside the element holds the password up to its end.
            end = std::min(bytes->find('<', start), bytes->size());
            read = XmlTextDecoded(bytes->substr(start, end - start), &raw);
        }
        std::wstring stored;
        read = read && Utf8Decoded(raw, &stored);
        const bool isProtected = stored.rfind(ProxyPassword::kStoredPrefix, 0) == 0;
        if (read && (stored.empty() || isProtected)) {
            at = end;
            continue;
        }
        // Typed in clear (or unreadable as text, so possibly so): protected, else left out.
        std::wstring sealed;
        std::string replacement;
        if (read && ProxyPassword::Protect(stored, &sealed)) {
            replacement.assign(sealed.begin(), sealed.end());  // "dpapi:" and base64: ASCII
        }
        SecureZeroMemory(raw.data(), raw.size());
        SecureZeroMemory(stored.data(), stored.size() * sizeof(wchar_t));
        bytes->replace(start, end - start, replacement);
        at = start + replacement.size();
        changed = true;
    }
    return changed;
}

std::wstring NetworkingTextForTrace(const wchar_t* text)
{
    if (text == nullptr || *text == 0) {
        return std::wstring();
    }
    NetworkingRecord record;
    if (record.v[NetworkingRecord::kHeader].Parse(text) < 0) {
        return L"(unreadable, not shown)";
    }
    TypedValue& list = record.v[NetworkingRecord::kList];
    for (uint32_t i = 0; i < list.ListCount(); ++i) {
        TypedValue* entry = list.ListEntry(i);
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
