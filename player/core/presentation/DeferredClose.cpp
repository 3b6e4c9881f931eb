// Deferral of a close request while the main window is disabled by a modal window.
#include "player/core/presentation/DeferredClose.h"

bool DeferredClose::Request(bool windowEnabled)
{
    if (windowEnabled) {
        m_pending = false;
        m_asked = false;
        return true;
    }
    m_pending = true;
    m_asked = true;
    return false;
}

bool DeferredClose::OnEnabled(bool enabled)
{
    if (!enabled || !m_pending) {
        return false;
    }
    m_pending = false;
    return true;
}
