// The volume pane's arithmetic (see PaneVolViewScale.h).
#include "player/shell/panes/PaneVolViewScale.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/Volume.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

// Converts between linear volume, whole decibels and slider positions, and builds the pane's
// texts. A position is the decibel value plus 41, and both directions have to use that same
// offset: 0 dB is position 41, -40 dB is 1, and -41 lands on 0, which is silence. Volumes are
// clamped before they are converted, so a damaged setting still gives a usable position.
int PaneVolViewScale::SliderFromVolume(double volume)
{
    return VolumeToDb(ClampPlayVolume(volume)) + kSliderMax;
}

double PaneVolViewScale::VolumeFromSlider(int position)
{
    const int p = std::clamp(position, 0, kSliderMax);
    // Below -40 dB (position 0) is silence.
    return DbToVolume(p - kSliderMax);
}

std::wstring PaneVolViewScale::VolumeText(double volume, const std::wstring& minText,
                                          const std::wstring& dbFormat)
{
    // Tested before the clamp, which would turn the marker -1 into an ordinary volume.
    if (volume == -1) {
        return std::wstring();
    }
    // The percent shows the clamped value too: a damaged setting must not read "500%".
    const double v = ClampPlayVolume(volume);
    const int db = VolumeToDb(v);
    std::wstring text = db < -40 ? minText : FormatNewString(dbFormat.c_str(), db);
    // The added fraction rounds to the nearest percent: 0.256 gives 26.099999 and shows 26%, 0.254
    // gives 25.899999 and shows 25%.
    text += FormatNewString(L", %i%%", static_cast<int>(v * 100 + 0.499999));
    return text;
}

size_t PaneVolViewScale::CopyTipText(wchar_t* buffer, size_t capacity, const std::wstring& text)
{
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    // One place is kept for the terminator: of 100 characters, a buffer of 80 takes 79.
    const size_t n = std::min(text.size(), capacity - 1);
    std::wmemcpy(buffer, text.data(), n);
    buffer[n] = L'\0';
    return n;
}
