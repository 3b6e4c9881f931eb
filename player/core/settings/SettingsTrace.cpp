// The trace of changed settings: twelve settings in a fixed order, each written as a
// continuation line when it is new or differs from before. The proxy credentials in
// "Networking" are masked: the trace log is sent along with problem reports.
#include "player/core/settings/SettingsTrace.h"

#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/settings/NetworkingSettings.h"
#include "player/core/settings/ProxyPassword.h"
#include "player/core/settings/Sett.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <iterator>

namespace {

struct TracedSetting {
    const wchar_t* name;  // the line's text before '='
    SettKey key;
    bool number;
};

constexpr TracedSetting kTraced[] = {
    {L"VideoViewMode", SETT_VideoViewMode, true},
    {L"BMViewMode", SETT_BMViewMode, true},
    {L"MinToTray", SETT_MinimizeToTray, true},
    {L"HighPriority", SETT_HighPriority, true},
    {L"LastUsedDir", SETT_LastUsedDir, false},
    {L"PlayDev", SETT_PlayDev, false},
    {L"PlayParams", SETT_PlayParams, false},
    {L"PlayMute", SETT_PlayMute, true},
    {L"PlayVid", SETT_PlayVid, false},
    {L"Networking", SETT_Networking, false},
    {L"VideoInt", SETT_VideoInt, false},
    {L"SelBM", SETT_BMSelForPos, true},
};

// Flags of the text comparison: an empty text equals an unset one, an unset number any.
constexpr unsigned kCompareLoose = 3;

unsigned NumberOf(const TypedValue& value)
{
    return value.IsSet() ? static_cast<unsigned>(value.GetInt(0)) : 0u;
}

}  // namespace

std::vector<std::wstring> ChangedSettingsLines(const Sett& newSettings, const Sett* oldSettings)
{
    std::vector<std::wstring> lines;
    for (const TracedSetting& traced : kTraced) {
        const TypedValue& now = newSettings.Item(traced.key);
        std::wstring line = traced.name;
        line += L'=';
        if (traced.number) {
            const unsigned value = NumberOf(now);
            if (oldSettings != nullptr && value == NumberOf(oldSettings->Item(traced.key))) {
                continue;
            }
            line += std::to_wstring(value);
        } else {
            if (oldSettings != nullptr &&
                now.ItemEquals(oldSettings->Item(traced.key), kCompareLoose)) {
                continue;
            }
            const wchar_t* text = now.IsSet() ? now.GetStringValue() : L"";
            line += traced.key == SETT_Networking ? NetworkingTextForTrace(text) : text;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void TraceChangedSettings(const Sett& newSettings, const Sett* oldSettings)
{
    for (const std::wstring& line : ChangedSettingsLines(newSettings, oldSettings)) {
        TraceLine(RMD_CONTINUATION, L"%s", line.c_str());
    }
}

void MaskSecretsForReport(Sett& settings)
{
    TypedValue& networking = settings.Item(SETT_Networking);
    if (networking.IsSet()) {
        networking.SetStringValue(NetworkingTextForTrace(networking.GetStringValue()).c_str());
    }
}

std::wstring MaskSecretsInFileText(const std::wstring& text)
{
    std::wstring masked = MaskURLPassword(text);
    // From the end of each opening tag (attributes and blanks in it too, any case) to the next
    // markup or line end (a line may be cut short there).
    auto maskElement = [&masked](const wchar_t* name) {
        const size_t length = std::wcslen(name);
        for (size_t at = masked.find(L'<'); at != std::wstring::npos;
             at = masked.find(L'<', at + 1)) {
            if (_wcsnicmp(masked.c_str() + at + 1, name, length) != 0) {
                continue;
            }
            const size_t after = at + 1 + length;
            if (after < masked.size() && masked[after] != L'>' && masked[after] != L'/' &&
                !std::iswspace(masked[after])) {
                continue;  // another element whose name begins so
            }
            const size_t tagEnd = masked.find_first_of(L">\r\n", after);
            if (tagEnd == std::wstring::npos || masked[tagEnd] != L'>') {
                continue;
            }
            const size_t start = tagEnd + 1;
            const size_t end = std::min(masked.find_first_of(L"<\r\n", start), masked.size());
            if (end > start) {
                masked.replace(start, end - start, L"***");
            }
        }
    };
    maskElement(L"UserName");
    maskElement(L"Password");
    // The protected form also where it stands outside those elements.
    const std::wstring stored = ProxyPassword::kStoredPrefix;
    for (size_t at = masked.find(stored); at != std::wstring::npos;
         at = masked.find(stored, at + 1)) {
        const size_t start = at + stored.size();
        const size_t end = std::min(masked.find_first_of(L"<\r\n \t\"',)", start), masked.size());
        if (end > start) {
            masked.replace(start, end - start, L"***");
        }
    }
    return masked;
}
