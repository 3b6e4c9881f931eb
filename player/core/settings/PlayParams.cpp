// The playback options record and its text form.
#include "player/core/settings/PlayParams.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/TypedValue.h"
#include "player/core/settings/Sett.h"

namespace {

// (PreserveTone,RetainSpeed,QuickSpeedSwitch)
struct PlayParamsText {
    // The members lie between the header (0) and the end marker (4); kCount, 5, is the length the
    // header is given, so a new member belongs before kEnd.
    enum { kHeader, kPreserveTone, kRetainSpeed, kQuickSpeedSwitch, kEnd, kCount };
    TypedValue v[kCount];

    PlayParamsText()
    {
        InitIntValue(v[kPreserveTone], L"PreserveTone");
        InitIntValue(v[kRetainSpeed], L"RetainSpeed");
        InitIntValue(v[kQuickSpeedSwitch], L"QuickSpeedSwitch");
        InitEndMarker(v[kEnd]);
        InitRecordHeader(v[kHeader], nullptr, kCount, false);
    }
    ~PlayParamsText() { v[kHeader].Reset(); }
    PlayParamsText(const PlayParamsText&) = delete;
    PlayParamsText& operator=(const PlayParamsText&) = delete;
};

PlayParamsRecord ProgramPlayParams()
{
    // An absent item is parsed as an empty text and gives the record's defaults, with both
    // switches read below off. The text is parsed again on each call, so a changed setting counts
    // from the next one.
    const TypedValue& item = AppSettings().Item(SETT_PlayParams);
    return ParsePlayParams(item.IsPresent() ? item.GetStringValue() : L"");
}

}  // namespace

PlayParamsRecord ParsePlayParams(const wchar_t* text)
{
    PlayParamsRecord record;
    if (text == nullptr || *text == 0) {
        return record;
    }
    PlayParamsText parsed;
    if (parsed.v[PlayParamsText::kHeader].Parse(text) < 0) {
        TraceLine(0, L"Inv.PlaybackOpt: %s", text);
        // Still the untouched defaults, so preserveTone is 1 here.
        return record;
    }
    // From here the defaults are overwritten: a readable text without PreserveTone gives 0, not
    // the default 1.
    record.preserveTone = parsed.v[PlayParamsText::kPreserveTone].GetInt(0);
    record.retainSpeed = parsed.v[PlayParamsText::kRetainSpeed].GetInt(0);
    record.quickSpeedSwitch = parsed.v[PlayParamsText::kQuickSpeedSwitch].GetInt(0);
    return record;
}

std::wstring FormatPlayParams(const PlayParamsRecord& record)
{
    PlayParamsText text;
    // Other non-zero values are brought to 1, so a 5 in the record is written as 1.
    text.v[PlayParamsText::kPreserveTone].SetInt(record.preserveTone != 0 ? 1 : 0);
    text.v[PlayParamsText::kRetainSpeed].SetInt(record.retainSpeed != 0 ? 1 : 0);
    text.v[PlayParamsText::kQuickSpeedSwitch].SetInt(record.quickSpeedSwitch != 0 ? 1 : 0);
    const wchar_t* result = text.v[PlayParamsText::kHeader].ToText(0);
    return result != nullptr ? result : L"";
}

BOOL GetQuickSpeedSwitchSetting() { return ProgramPlayParams().quickSpeedSwitch != 0; }

BOOL GetRetainSpeedSetting() { return ProgramPlayParams().retainSpeed != 0; }
