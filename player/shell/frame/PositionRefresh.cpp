// When the frame's timer redraws the position (see PositionRefresh.h).
#include "player/shell/frame/PositionRefresh.h"

bool PositionRefresh::OnTick(bool hasFile, bool hasStream, double position) const
{
    if (hasStream) {
        return true;
    }
    return hasFile && (!m_shownAny || position != m_shown);
}

void PositionRefresh::Shown(double position)
{
    m_shownAny = true;
    m_shown = position;
}
