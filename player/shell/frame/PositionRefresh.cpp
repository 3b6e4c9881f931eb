// When the frame's timer redraws the position (see PositionRefresh.h).
#include "player/shell/frame/PositionRefresh.h"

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
