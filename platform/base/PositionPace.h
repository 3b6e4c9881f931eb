// How often the position is looked at while a presentation plays: the engine's reports of it
// and the player's refresh of its counter and slider. At normal speed and slower every 100 ms;
// faster, as often as keeps the presentation from moving more than those 100 ms between two
// looks (a third as long at 3x), so that the counter keeps up with the pictures at any speed.
#pragma once

constexpr unsigned kPositionRefreshMs = 100;
// The shortest period a window timer keeps (USER_TIMER_MINIMUM).
constexpr unsigned kShortestRefreshMs = 10;

// The period in milliseconds for a presentation playing at `speed`.
inline unsigned PositionRefreshMs(double speed)
{
    if (!(speed > 1.0)) {
        return kPositionRefreshMs;
    }
    const double ms = static_cast<double>(kPositionRefreshMs) / speed;
    return ms <= static_cast<double>(kShortestRefreshMs) ? kShortestRefreshMs
                                                          : static_cast<unsigned>(ms);
}
