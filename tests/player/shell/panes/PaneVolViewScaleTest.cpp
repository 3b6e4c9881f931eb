// The volume pane's arithmetic without windows: stored volume to slider position and text,
// slider position to volume and engine value, and the tip copy that always keeps room for the
// terminator.
#include "player/shell/panes/PaneVolViewScale.h"

#include "WinNT_SP/Include_VS2005/Volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const std::wstring kMin = L"min";
const std::wstring kDb = L"%+i dB";

struct VolumeCase {
    double volume;
    int slider;
    const wchar_t* text;
};

const VolumeCase kVolumes[] = {
    {1.0, 41, L"+0 dB, 100%"},
    {0.5, 35, L"-6 dB, 50%"},
    {0.1, 21, L"-20 dB, 10%"},
    {0.01, 1, L"-40 dB, 1%"},
    {0.005, 1, L"-40 dB, 0%"},  // quieter than -40 dB still shows -40
    {0.0, 0, L"min, 0%"},
    // Damaged stored values: clamped for the slider and the text alike.
    {5.0, 41, L"+0 dB, 100%"},
    {-3.0, 0, L"min, 0%"},
    {std::numeric_limits<double>::infinity(), 41, L"+0 dB, 100%"},
    {-std::numeric_limits<double>::infinity(), 0, L"min, 0%"},
    {std::numeric_limits<double>::quiet_NaN(), 41, L"+0 dB, 100%"},
};

TEST(PaneVolViewScale, StoredVolumeGivesSliderPositionAndText)
{
    for (const VolumeCase& c : kVolumes) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume);
        EXPECT_EQ(PaneVolViewScale::SliderFromVolume(c.volume), c.slider);
        EXPECT_EQ(PaneVolViewScale::VolumeText(c.volume, kMin, kDb), c.text);
    }
    EXPECT_EQ(PaneVolViewScale::VolumeText(-1, kMin, kDb), L"") << "-1: no volume, no text";
}

struct SliderCase {
    int position;
    double volume;
    int directShow;
    const wchar_t* text;
};

const SliderCase kSliders[] = {
    {0, 0.0, -10000, L"min, 0%"},
    {1, 0.01, -4000, L"-40 dB, 1%"},
    {21, 0.1, -2000, L"-20 dB, 10%"},
    {35, 0.501187, -600, L"-6 dB, 50%"},
    {41, 1.0, 0, L"+0 dB, 100%"},
    // Outside the range: the nearest end.
    {-5, 0.0, -10000, L"min, 0%"},
    {60, 1.0, 0, L"+0 dB, 100%"},
};

TEST(PaneVolViewScale, SliderPositionGivesVolumeEngineValueAndText)
{
    for (const SliderCase& c : kSliders) {
        SCOPED_TRACE(testing::Message() << "position " << c.position);
        const double volume = PaneVolViewScale::VolumeFromSlider(c.position);
        EXPECT_NEAR(volume, c.volume, 0.000001);
        EXPECT_EQ(VolumeToDirectShow(0, volume), c.directShow);
        EXPECT_EQ(PaneVolViewScale::VolumeText(volume, kMin, kDb), c.text);
        // Back to the slider: the same position (within the range).
        if (c.position >= 0 && c.position <= 41) {
            EXPECT_EQ(PaneVolViewScale::SliderFromVolume(volume), c.position);
        }
    }
}

TEST(PaneVolViewScale, TipCopyKeepsRoomForTheTerminator)
{
    wchar_t buffer[81];
    for (wchar_t& c : buffer) {
        c = L'#';
    }
    const std::wstring longTip(120, L'x');
    // The request's buffer is 80 characters; the 81st here shows a write past it.
    EXPECT_EQ(PaneVolViewScale::CopyTipText(buffer, 80, longTip), 79u);
    EXPECT_EQ(std::wstring(buffer), std::wstring(79, L'x'));
    EXPECT_EQ(buffer[80], L'#') << "nothing written past the 80 characters";

    const std::wstring exact(80, L'y');
    EXPECT_EQ(PaneVolViewScale::CopyTipText(buffer, 80, exact), 79u);
    EXPECT_EQ(buffer[79], L'\0');

    EXPECT_EQ(PaneVolViewScale::CopyTipText(buffer, 80, L"Playing volume"), 14u);
    EXPECT_STREQ(buffer, L"Playing volume");
    EXPECT_EQ(PaneVolViewScale::CopyTipText(buffer, 0, L"x"), 0u);
    EXPECT_EQ(PaneVolViewScale::CopyTipText(nullptr, 80, L"x"), 0u);
}

}  // namespace
