// When the frame's timer redraws the position (see PositionRefresh.h).
#include "player/shell/frame/PositionRefresh.h"

#include "platform/base/PositionPace.h"

unsigned PositionRefresh::TickMs(bool fileRunning, double speed)
{
    // A stream always plays at the normal speed.
    return fileRunning ? PositionRefreshMs(speed) : kPositionRefreshMs;
}

bool PositionRefresh::OnTick(bool hasFile, bool hasStream, double position,
                             unsigned told) const
{
    if (hasStream || (m_shownAny && told != m_told)) {
        return true;
    }
    return hasFile && (!m_shownAny || position != m_shown);
}

void PositionRefresh::Shown(double position, unsigned told)
{
    m_shownAny = true;
    m_shown = position;
    m_told = told;
}
