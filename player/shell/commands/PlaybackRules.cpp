// Slider scaling, volume steps, rounding and the jump list.
#include "player/shell/commands/PlaybackRules.h"

#include "WinNT_SP/Include_VS2005/Volume.h"
#include "player/core/playback/TimeText.h"

#include <cmath>
#include <vector>

// Plain calculations on the values passed in, with no state kept between calls; volume steps go
// through the DirectShow scale and back, and jump times are matched by their parsed milliseconds.
bool SliderToPosition(int pos, int rangeMax, double duration, double* position)
{
    if (rangeMax <= 0) {
        return false;
    }
    *position = static_cast<double>(pos) * duration / rangeMax;
    return true;
}

double StepVolume(double volume, int dbOffset)
{
    return DirectShowToVolume(VolumeToDirectShow(dbOffset, volume));
}

double RoundToMilliseconds(double seconds)
{
    const double ms = seconds * 1000.0;
    // An exact half goes towards zero: 2.5 ms becomes 2.999999 and truncates to 2, while 2.6 ms
    // gives 3.
    return std::trunc(ms >= 0 ? ms + 0.499999 : ms - 0.499999) / 1000.0;
}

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
        // Compares times, not spelling; ms is not negative here, so an item that parses to a
        // negative value stays.
        if (ParseTimeText(item.c_str(), 3) != ms) {
            joined += L',';
            joined += item;
        }
    }
    return joined;
}
