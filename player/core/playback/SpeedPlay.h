// The process-wide list of playback speeds: parsing and formatting of its stored text
// ("SpeedPlayList"), the neighbour and range questions of the speed commands, and the
// registration of the list as the speed service of the settings defaults and the command states.
#pragma once

#include "player/core/playback/SpeedSteps.h"
#include "player/core/settings/PlayerCoreServices.h"
#include "player/core/settings/SpeedListRules.h"

#include <string>

class SpeedPlay final : public ISpeedListService, public ISpeedSteps {
public:
    SpeedPlay();

    // ISpeedListService
    bool LoadSpeedList() override;
    std::wstring FormatSpeedList() override;
    bool IsNormalSpeed(double speed) override;
    double LowestSpeed() override;
    double HighestSpeed() override;

    // ISpeedSteps
    double GetLowerSpeed(double speed) override;
    double GetHigherSpeed(double speed) override;
    double EntryBelowNormal() override;
    double EntryAboveNormal() override;
    double ClampSpeed(double speed) override;

    // Takes a parsed list when it is usable (at least 3 values, 1.0 neither first nor last);
    // otherwise the default list. Returns whether the given text was taken.
    bool LoadFromText(const wchar_t* text);

    int Count() const { return m_count; }
    int NormalIndex() const { return m_normal; }
    // The list's normal entry (1.0 for a list without entries).
    double NormalSpeed() const { return m_count > 0 ? m_values[m_normal] : 1.0; }
    double Value(int index) const { return m_values[index]; }

private:
    double m_values[kMaxSpeeds];
    int m_count = 0;
    int m_normal = 0;
};

// The program's list; registered as the speed service (the command states ask it directly).
SpeedPlay& TheSpeedList();
void RegisterSpeedList();
