// The player's settings schema and defaults (see Sett.h).
#include "player/core/settings/Sett.h"

#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/TraceScope.h"
#include "player/core/settings/NetworkingSettings.h"
#include "player/core/settings/PlayerCoreServices.h"
#include "player/core/settings/ProtectedCopy.h"
#include "player/core/settings/SettingsFileCopy.h"
#include "player/core/settings/SettingsTrace.h"
#include "player/core/settings/SpeedListRules.h"
#include "player/core/settings/StoredColumnWidths.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Whether a text may hold an address's user info that no reading of addresses finds: an "@"
// without an address's "://" before it, or with no "/", "?" or "#" between the two (it stands
// in the authority, whose user info was taken out); or an authority whose colon is followed by
// more than a port's digits (its "@" lost).
bool UserInfoMayRemain(const std::wstring& text)
{
    for (size_t at = text.find(L'@'); at != std::wstring::npos; at = text.find(L'@', at + 1)) {
        const size_t slashes = text.rfind(L"://", at);
        if (slashes == std::wstring::npos ||
            text.find_first_of(L"/?#", slashes + 3) > at) {
            return true;
        }
    }
    for (size_t slashes = text.find(L"://"); slashes != std::wstring::npos;
         slashes = text.find(L"://", slashes + 3)) {
        const size_t end = std::min(text.find_first_of(L"/?#)", slashes + 3), text.size());
        const size_t colon = text.find(L':', slashes + 3);
        if (colon < end && text.find_first_not_of(L"0123456789", colon + 1) < end) {
            return true;
        }
    }
    return false;
}

void DeclareWndState(TypedValue* v, const wchar_t* key)
{
    InitIntValue(v[1], L"PosX");
    InitIntValue(v[2], L"PosY");
    InitIntValue(v[3], L"SizeX");
    InitIntValue(v[4], L"SizeY");
    InitStringValue(v[5], L"WndPls");
    InitStringValue(v[6], L"Cols");
    InitEndMarker(v[7]);
    InitRecordHeader(v[0], key, 8, true);
}

// {Name H, Descr I}
struct NamedTextItem {
    TypedValue v[4];
    NamedTextItem()
    {
        InitStringValue(v[1], L"Name");
        InitTextValue(v[2], L"Descr");
        InitEndMarker(v[3]);
        InitRecordHeader(v[0], nullptr, 4, false);
    }
    ~NamedTextItem() { v[0].Reset(); }
    NamedTextItem(const NamedTextItem&) = delete;
    NamedTextItem& operator=(const NamedTextItem&) = delete;
};

// The numbers that stand for one of a few choices, with the choices' range. A stored value
// outside it (a file edited by hand or written by something else) is dropped at load, so the
// default of the item (or of the code that reads it, when the store gives none) applies and the
// value is not saved back. "SettingsTab" is not here: the settings dialog clamps it to its pages.
struct EnumeratedRange {
    SettKey key;
    int32_t low;
    int32_t high;
};

constexpr EnumeratedRange kEnumeratedRanges[] = {
    {SETT_EditAllowNonKey, 0, 1},
    {SETT_MinimizeToTray, 0, 1},
    {SETT_HighPriority, 0, 1},
    {SETT_FileFiltInd, 0, 2},  // the open dialog's two filters; 0 takes the first
    {SETT_InetOpenDet, 0, 1},
    {SETT_DownNoScriptStream, 0, 1},
    {SETT_PlayMute, 0, 1},
    {SETT_BMSelForPos, 0, 1},
    {SETT_VideoViewMode, 0, 3},       // camera only, screen only, camera up, camera left
    {SETT_VideoLast1PaneView, 0, 1},  // the last one-video layout
    {SETT_VideoLast2PaneView, 2, 3},  // the last two-video layout
    {SETT_BMViewMode, 0, 3},          // bookmarks right, left, top, bottom
    {SETT_HKG_ShowAll, 0, 1},
    {SETT_HKG_Use, 0, 1},
    {SETT_HKG_Multimed, 0, 1},
    {SETT_HKL_Multimed, 0, 1},
    {SETT_ClearTypeFonts, 0, 1},
    {SETT_ShowLevelPeaks, 0, 1},
};

}  // namespace

Sett::Sett() : SettingsStore(SETT_ItemCount, L"QVRSettRoot", SETT_QVRSettVers)
{
    TypedValue* v = &At(0);
    struct Decl {
        SettKey key;
        char type;
        const wchar_t* name;
    };
    static const Decl kDecls[] = {
        {SETT_QVRSettVers, 'H', L"QVRSettVers"}, {SETT_EditAllowNonKey, 'D', L"EditAllowNonKey"},
        {SETT_LastUsedDir, 'H', L"LastUsedDir"}, {SETT_SliderList, 'H', L"SliderList"},
        {SETT_SliderStep, 'H', L"SliderStep"}, {SETT_JumpTimes, 'H', L"JumpTimes"},
        {SETT_MinimizeToTray, 'D', L"MinimizeToTray"}, {SETT_HighPriority, 'D', L"HighPriority"},
        {SETT_FileFiltInd, 'D', L"FileFiltInd"}, {SETT_FileDlgParams, 'H', L"FileDlgParams"},
        {SETT_Networking, 'I', L"Networking"}, {SETT_InetOpenDet, 'D', L"InetOpenDet"},
        {SETT_DownNoScriptStream, 'D', L"DownNoScriptStream"}, {SETT_PlayDev, 'H', L"PlayDev"},
        {SETT_PlayParams, 'H', L"PlayParams"}, {SETT_PlayMute, 'D', L"PlayMute"},
        {SETT_PlayVol, 'G', L"PlayVol"}, {SETT_PlayVid, 'I', L"PlayVid"},
        {SETT_SettingsTab, 'D', L"SettingsTab"}, {SETT_SpeedPlayLast, 'G', L"SpeedPlayLast"},
        {SETT_SpeedPlayList, 'H', L"SpeedPlayList"}, {SETT_BMSelForPos, 'D', L"BMSelForPos"},
        {SETT_VideoInt, 'I', L"VideoInt"}, {SETT_VideoViewMode, 'D', L"VideoViewMode"},
        {SETT_VideoLast1PaneView, 'D', L"VideoLast1PaneView"},
        {SETT_VideoLast2PaneView, 'D', L"VideoLast2PaneView"},
        {SETT_BMViewMode, 'D', L"BMViewMode"}, {SETT_PaneVideoCX, 'D', L"PaneVideoCX"},
        {SETT_PaneVideoCY, 'D', L"PaneVideoCY"}, {SETT_PaneBMCX, 'D', L"PaneBMCX"},
        {SETT_PaneBMCY, 'D', L"PaneBMCY"}, {SETT_HKG_ShowAll, 'D', L"HKG_ShowAll"},
        {SETT_HKG_Use, 'D', L"HKG_Use"}, {SETT_HKG_Multimed, 'D', L"HKG_Multimed"},
        {SETT_HKL_Multimed, 'D', L"HKL_Multimed"}, {SETT_Shortcuts, 'C', L"Shortcuts"},
        {SETT_GlobalHotkeys, 'C', L"GlobalHotkeys"}, {SETT_RecentURLList, 'C', L"RecentURLList"},
        {SETT_FmtPresets, 'C', L"FmtPresets"}, {SETT_ClearTypeFonts, 'D', L"ClearTypeFonts"},
        {SETT_ShowLevelPeaks, 'D', L"ShowLevelPeaks"}, {SETT_DisabledMsg, 'C', L"DisabledMsg"},
        {SETT_CQ_DockingLayouts, 'C', L"CQ_DockingLayouts"},
    };
    for (const Decl& d : kDecls) {
        TypedValue& item = v[d.key];
        switch (d.type) {
        case 'D': InitIntValue(item, d.name); break;
        case 'G': InitDoubleValue(item, d.name); break;
        case 'H': InitStringValue(item, d.name); break;
        case 'I': InitTextValue(item, d.name); break;
        default: InitListValue(item, d.name); break;
        }
    }
    DeclareWndState(v + SETT_MainWnd, L"MainWnd");
    DeclareWndState(v + SETT_BMWnd, L"BMWnd");
    InitEndMarker(v[SETT_WndStates_End]);
    InitRecordHeader(v[SETT_WndStates], L"WndStates", 18, true);
    InitEndMarker(v[SETT_End]);
    InitRecordHeader(v[SETT_Root], nullptr, SETT_ItemCount, false);
}

void Sett::ApplyDefaults()
{
    TRACE_FUNCTION();
    for (const EnumeratedRange& range : kEnumeratedRanges) {
        TypedValue& item = Item(range.key);
        const int32_t value = item.GetInt(range.low);
        if (item.IsSet() && (value < range.low || value > range.high)) {
            TraceLine(0, L"SETT %s=%i out of range: default used", item.key, value);
            item.Clear();
        }
    }
    // A bookmark column wider than all the screens side by side hides the others and would be
    // saved back as it is: its column takes its default width.
    TypedValue& columns = Item(SETT_BMWnd_Cols);
    if (columns.IsSet()) {
        const int widest = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const StoredColumnWidthCheck check =
            CheckStoredColumnWidths(columns.GetStringValue(), widest > 0 ? widest : INT_MAX);
        if (check.changed) {
            TraceLine(0, L"SETT BMWnd Cols=%s wider than the screens (%i): default width used",
                      columns.GetStringValue(), widest);
            columns.SetStringValue(check.text.c_str());
        }
    }
    auto intDefault = [this](SettKey key, int32_t value) {
        if (!Item(key).IsSet()) {
            Item(key).SetInt(value);
        }
    };
    intDefault(SETT_ClearTypeFonts, 1);
    intDefault(SETT_ShowLevelPeaks, 1);
    if (!Item(SETT_VideoViewMode).IsSet()) {
        Item(SETT_VideoViewMode).SetInt(3);
        Item(SETT_VideoLast1PaneView).SetInt(0);
        Item(SETT_VideoLast2PaneView).SetInt(3);
    }
    intDefault(SETT_BMViewMode, 0);
    if (!Item(SETT_PlayVol).IsSet()) {
        Item(SETT_PlayVol).SetDouble(1.0);
    }
    ISpeedListService& speeds = SpeedListService();
    if (!speeds.LoadSpeedList()) {
        Item(SETT_SpeedPlayList).SetStringValue(speeds.FormatSpeedList().c_str());
    }
    const double last = Item(SETT_SpeedPlayLast).GetDouble(0);
    if (SpeedGridSteps(last) < SpeedGridSteps(speeds.LowestSpeed()) ||
        speeds.IsNormalSpeed(last) ||
        SpeedGridSteps(last) > SpeedGridSteps(speeds.HighestSpeed())) {
        Item(SETT_SpeedPlayLast).SetDouble(2.0);
    }
    intDefault(SETT_HKG_Multimed, 1);
    intDefault(SETT_HKL_Multimed, 1);
    // An older run kept the Open URL list's addresses with their user info: kept without it
    // from now on, and, as for a clear proxy password below, the backup of the next save is made
    // from the new text.
    // An entry whose address cannot be read whole (its scheme's slashes damaged, a tab in it)
    // may still hold a user info no reading finds: it is left out.
    TypedValue& urls = Item(SETT_RecentURLList);
    std::vector<std::wstring> readable;
    bool dropped = false;
    for (uint32_t i = 0; i < urls.ListCount(); ++i) {
        TypedValue& entry = *urls.ListEntry(i);
        const std::wstring text = entry.GetStringValue();
        const std::wstring kept = WithoutURLUserInfo(text);
        if (kept != text) {
            entry.SetStringValue(kept.c_str());
            ReplaceBackupAtNextSave();
        }
        if (UserInfoMayRemain(kept)) {
            dropped = true;
        } else {
            readable.push_back(kept);
        }
    }
    if (dropped) {
        urls.SetListSize(static_cast<uint32_t>(readable.size()));
        for (uint32_t i = 0; i < readable.size(); ++i) {
            urls.ListEntry(i)->SetStringValue(readable[i].c_str());
        }
        ReplaceBackupAtNextSave();
    }
    // An older file holds the proxy password in clear: the next save writes it protected, and
    // the backup of that save is made from the new text, not from the file that held it. Only
    // then: a backup is not given up for a dropped password.
    TypedValue& networking = Item(SETT_Networking);
    if (networking.IsSet()) {
        std::wstring text = networking.GetStringValue();
        bool clearReplaced = false;
        if (ProtectNetworkingPasswords(&text, &clearReplaced)) {
            networking.SetStringValue(text.c_str());
            if (clearReplaced) {
                ReplaceBackupAtNextSave();
            }
        }
    }
}

std::wstring Sett::TextForReport(const std::wstring& text) const
{
    std::wstring masked = MaskSecretsInFileText(text);
    // A line of the file that a parse error quotes ("Line 7: ..."), damaged where no masking by
    // element finds its password, is left out.
    for (size_t at = masked.find(L"Line "); at != std::wstring::npos;
         at = masked.find(L"Line ", at + 1)) {
        size_t quoted = at + 5;
        while (quoted < masked.size() && std::iswdigit(masked[quoted])) {
            ++quoted;
        }
        if ((at > 0 && masked[at - 1] != L'\n') || quoted == at + 5 ||
            masked.compare(quoted, 2, L": ") != 0) {
            continue;
        }
        quoted += 2;
        const size_t end = std::min(masked.find_first_of(L"\r\n", quoted), masked.size());
        if (SettingsFileCopy::MayHideSecret(masked.substr(quoted, end - quoted))) {
            masked.replace(quoted, end - quoted, L"(not shown: it may hold a password)");
        }
    }
    return masked;
}

Sett::~Sett()
{
    for (std::wstring& secret : m_secretsRead) {
        SecureZeroMemory(secret.data(), secret.size() * sizeof(wchar_t));
    }
}

bool Sett::ProtectSecretsInCopy(std::string* bytes)
{
    // What the settings hold as read (the backup's, when the recovery read it first, and what a
    // damaged file gave before its fault): the proxy passwords and the user info of addresses.
    std::vector<std::wstring> known = m_secretsRead;
    const TypedValue& networking = Item(SETT_Networking);
    if (networking.IsSet()) {
        PROXY_SETTINGS pair[2];
        ParseNetworkingSettings(networking.GetStringValue(), pair);
        for (PROXY_SETTINGS& proxy : pair) {
            known.push_back(std::move(proxy.password));
        }
    }
    const std::wstring text = Root().ToText(0);
    size_t begin = 0;
    size_t end = 0;
    for (size_t from = 0; FindURLUserInfo(text, from, &begin, &end); from = end + 1) {
        const std::wstring info = text.substr(begin, end - begin);
        const size_t colon = info.find(L':');
        if (colon != std::wstring::npos) {
            known.push_back(info.substr(colon + 1));
        }
        known.push_back(info);
    }
    const bool clear = SettingsFileCopy::ProtectSecrets(bytes, known, &m_secretsRead);
    for (std::wstring& secret : known) {
        SecureZeroMemory(secret.data(), secret.size() * sizeof(wchar_t));
    }
    return clear;
}

std::unique_ptr<CopyProtection> Sett::ProtectCopy() const
{
    return std::make_unique<ProtectedCopy::Writer>();
}

void Sett::ReadInnerValues(std::vector<std::wstring>* unreadable)
{
    // "Networking" is a typed text of its own: a value of the wrong type in it (a port that is
    // no number) costs that value, as one in the file does, and not the proxy settings, whose
    // clear password would otherwise stay as it was read.
    TypedValue& networking = Item(SETT_Networking);
    if (!networking.IsSet()) {
        return;
    }
    std::wstring text = networking.GetStringValue();
    const std::vector<std::wstring> names = RepairNetworkingText(&text);
    if (names.empty()) {
        return;
    }
    if (text.empty()) {
        networking.Clear();
    } else {
        networking.SetStringValue(text.c_str());
    }
    for (const std::wstring& name : names) {
        unreadable->push_back(name.empty() ? L"Networking" : L"Networking/" + name);
    }
}

Sett& AppSettings()
{
    static Sett* const settings = new Sett;
    return *settings;
}

bool UiFontsClearType()
{
    const TypedValue& clearType = AppSettings().Item(SETT_ClearTypeFonts);
    return clearType.IsSet() && clearType.GetInt(0) == 1;
}

std::wstring GetMainLayoutText(TypedValue& list)
{
    TRACE_FUNCTION();
    const uint32_t n = list.ListCount();
    for (uint32_t i = 0; i < n; ++i) {
        NamedTextItem item;
        if (item.v[0].Parse(list.ListEntry(i)->GetStringValue()) >= 0 &&
            std::wcscmp(item.v[1].GetStringValue(), L"Main") == 0) {
            return item.v[2].GetStringValue();
        }
    }
    return std::wstring();
}

void SetNamedText(TypedValue& list, const wchar_t* name, const wchar_t* text)
{
    TRACE_FUNCTION();
    const uint32_t n = list.ListCount();
    int found = -1;
    for (uint32_t i = 0; i < n && found < 0; ++i) {
        NamedTextItem item;
        if (item.v[0].Parse(list.ListEntry(i)->GetStringValue()) >= 0 &&
            std::wcscmp(item.v[1].GetStringValue(), name ? name : L"") == 0) {
            found = int(i);
        }
    }
    if (!text || !*text) {
        if (found >= 0) {
            list.RemoveListEntries(uint32_t(found), 1);
        }
        return;
    }
    if (found < 0) {
        found = int(list.ListCount());
        list.InsertListEntry(uint32_t(found));
    }
    NamedTextItem item;
    item.v[1].SetStringValue(name);
    item.v[2].SetStringValue(text);
    list.ListEntry(uint32_t(found))->SetStringValue(item.v[0].ToText(0));
}

std::wstring GetWndStateText(TypedValue& record, const wchar_t* member)
{
    if (std::wcscmp(member, L"WndPls") == 0) {
        return (&record)[5].GetStringValue();
    }
    if (std::wcscmp(member, L"Cols") == 0) {
        return (&record)[6].GetStringValue();
    }
    return std::wstring();
}

void SetWndStateText(TypedValue& record, const wchar_t* member, const wchar_t* text)
{
    if (std::wcscmp(member, L"WndPls") == 0) {
        (&record)[5].SetStringValue(text);
    } else if (std::wcscmp(member, L"Cols") == 0) {
        (&record)[6].SetStringValue(text);
    }
}
