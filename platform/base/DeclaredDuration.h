// How far a presentation's header may be believed about its length. The engine judges a file
// by the samples it finds at its end, the Windows Media reader a download by its last packets,
// the network reader a stream it cannot look into by what any data can carry.
#pragma once

// Whether a header's duration (seconds) is one no data supports: far more than the samples of
// a presentation that is whole (years, or the largest count, for a talk of minutes). Twice the
// samples and a minute more: a header that overstates by some seconds (a recorder stopped
// late) keeps its figure, and the play is told to end early. One cut short keeps its header's,
// and its end is told when the play reaches the cut.
inline bool DeclaredDurationAbsurd(double declared, double inData, bool cutShort)
{
    constexpr double kMarginSeconds = 60.0;
    return !cutShort && inData > 0 && declared > 2 * inData + kMarginSeconds;
}

// Whether a header's duration (seconds) falls short of its samples: they go on more than a
// second past it (a duration of 0, or one byte of it damaged). The samples' end is the length.
inline bool DeclaredDurationShort(double declared, double inData)
{
    constexpr double kSlackSeconds = 1.0;
    return inData > declared + kSlackSeconds;
}

// The latest time any sample can carry (seconds): ASF stores them as 32-bit counts of
// milliseconds. A longer duration cannot be the data's, whatever the data is.
constexpr double kLatestSampleSeconds = 4294967.295;
