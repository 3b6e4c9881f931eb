// Playback options, slider scaling, volume steps, rounding and the jump list.
#include "player/shell/PlaybackRules.h"

#include "WinNT_SP/Include_VS2005/Sett.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/TypedValue.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "player/core/TimeText.h"

#include <cmath>
#include <vector>

namespace {

// (PreserveTone,RetainSpeed,QuickSpeedSwitch)
struct PlayParamsText {
    // The slots double as the record's layout: header first, then the three options, then the end
    // marker. kCount is therefore 5, and a new option goes before kEnd.
    enum { kHeader, kPreserveTone, kRetainSpeed, kQuickSpeedSwitch, kEnd, kCount };
    TypedValue v[kCount];

    PlayParamsText()
    {
        InitIntValue(v[kPreserveTone], L"PreserveTone");
        InitIntValue(v[kRetainSpeed], L"RetainSpeed");
        InitIntValue(v[kQuickSpeedSwitch], L"QuickSpeedSwitch");
        InitEndMarker(v[kEnd]);
        // The count covers all five slots, the header and end marker included.
        InitRecordHeader(v[kHeader], nullptr, kCount, false);
    }
    ~PlayParamsText() { v[kHeader].Reset(); }
    PlayParamsText(const PlayParamsText&) = delete;
    PlayParamsText& operator=(const PlayParamsText&) = delete;
};

// Reads the setting afresh on each call, so the getters below follow a change at once. An absent
// setting is parsed as empty text and gives the default record.
PlayParamsRecord ProgramPlayParams()
{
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
    // Parsing the header fills the option slots. A negative result is traced and the record keeps
    // its defaults, with no field half taken over.
    if (parsed.v[PlayParamsText::kHeader].Parse(text) < 0) {
        TraceLine(0, L"Inv.PlaybackOpt: %s", text);
        return record;
    }
    record.preserveTone = parsed.v[PlayParamsText::kPreserveTone].GetInt(0);
    record.retainSpeed = parsed.v[PlayParamsText::kRetainSpeed].GetInt(0);
    record.quickSpeedSwitch = parsed.v[PlayParamsText::kQuickSpeedSwitch].GetInt(0);
    return record;
}

BOOL GetQuickSpeedSwitchSetting() { return ProgramPlayParams().quickSpeedSwitch != 0; }

BOOL GetRetainSpeedSetting() { return ProgramPlayParams().retainSpeed != 0; }

// Position 250 of a range of 1000 in an 80-second file gives 250 * 80 / 1000 = 20 seconds. With a
// range of 0 or less it returns false and leaves *position untouched; pos is not clamped.
bool SliderToPosition(int pos, int rangeMax, double duration, double* position)
{
    if (rangeMax <= 0) {
        return false;
    }
    *position = static_cast<double>(pos) * duration / rangeMax;
    return true;
}

// The offset is applied on DirectShow's volume scale and the sum converted back.
double StepVolume(double volume, int dbOffset)
{
    return DirectShowToVolume(VolumeToDirectShow(dbOffset, volume));
}

double RoundToMilliseconds(double seconds)
{
    const double ms = seconds * 1000.0;
    // An exact half goes towards zero: 1.2345 s becomes 1234.999999 and is cut to 1.234, while
    // 1.2346 s gives 1.235. Negative times mirror this.
    return std::trunc(ms >= 0 ? ms + 0.499999 : ms - 0.499999) / 1000.0;
}

// Putting B into A,B,C gives B,A,C. Empty or unreadable text leaves the list as it was.
std::wstring PutFirstInJumpList(const std::wstring& listText, const std::wstring& text)
{
    const int ms = text.empty() ? -1 : ParseTimeText(text.c_str(), 3);
    if (ms < 0) {
        return listText;
    }
    std::vector<std::wstring> items;
    ParseTimeList(listText.c_str(), &items, 3);
    std::wstring joined = text;
    for (const std::wstring& item : items) {
        // Compared as milliseconds, so the same time written differently is dropped too.
        if (ParseTimeText(item.c_str(), 3) != ms) {
            joined += L',';
            joined += item;
        }
    }
    return joined;
}
