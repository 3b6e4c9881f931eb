// The speed list, by the rules of SpeedListRules.h.
#include "player/core/playback/SpeedPlay.h"

#include "player/core/playback/PlayerState.h"
#include "player/core/settings/Sett.h"

// Answers speed questions from one array of values, its count and the index of the normal entry,
// which the constructor fills with defaults and LoadFromText replaces. Comparisons between speeds
// go through grid steps rather than raw doubles, and the neighbour searches rely on the values
// being in ascending order. TheSpeedList holds the shared instance, which RegisterSpeedList hands
// out as the speed service.
SpeedPlay::SpeedPlay() { m_count = SetDefaultSpeedList(m_values, &m_normal); }

bool SpeedPlay::LoadFromText(const wchar_t* text)
{
    return LoadSpeedListText(text, m_values, &m_count, &m_normal);
}

bool SpeedPlay::LoadSpeedList()
{
    return LoadFromText(AppSettings().Item(SETT_SpeedPlayList).GetStringValue());
}

std::wstring SpeedPlay::FormatSpeedList() { return ::FormatSpeedList(m_values, m_count); }

bool SpeedPlay::IsNormalSpeed(double speed)
{
    const double normal = m_values[m_normal];
    return speed == normal || SpeedGridSteps(speed) == SpeedGridSteps(normal);
}

double SpeedPlay::LowestSpeed() { return m_values[0]; }
double SpeedPlay::HighestSpeed() { return m_values[m_count - 1]; }

double SpeedPlay::GetLowerSpeed(double speed)
{
    const long long s = SpeedGridSteps(speed);
    for (int i = m_count - 1; i >= 0; --i) {
        // Scanning down from the top makes the first smaller entry the nearest one. With 0.5, 1
        // and 2 in the list and a speed of 1, the entries 2 and 1 fail the test and 0.5 is
        // returned if it is in range.
        if (SpeedGridSteps(m_values[i]) < s && IsInSpeedRange(m_values[i])) {
            return m_values[i];
        }
    }
    return -1;
}

double SpeedPlay::GetHigherSpeed(double speed)
{
    const long long s = SpeedGridSteps(speed);
    for (int i = 0; i < m_count; ++i) {
        if (SpeedGridSteps(m_values[i]) > s && IsInSpeedRange(m_values[i])) {
            return m_values[i];
        }
    }
    return -1;
}

double SpeedPlay::EntryBelowNormal() { return m_normal > 0 ? m_values[m_normal - 1] : -1; }

double SpeedPlay::EntryAboveNormal()
{
    return m_normal + 1 < m_count ? m_values[m_normal + 1] : -1;
}

double SpeedPlay::ClampSpeed(double speed)
{
    const long long s = SpeedGridSteps(speed);
    // Limits are compared in grid steps, so a speed on the same step as a limit comes back
    // unchanged.
    if (s < SpeedGridSteps(kMinSpeed)) {
        return kMinSpeed;
    }
    return s > SpeedGridSteps(kMaxSpeed) ? kMaxSpeed : speed;
}

SpeedPlay& TheSpeedList()
{
    static SpeedPlay list;
    return list;
}

void RegisterSpeedList()
{
    SetSpeedListService(&TheSpeedList());
}
