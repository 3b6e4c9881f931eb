// The control panel's resizing arithmetic.
#include "player/shell/controlpanel/ControlsDlgLayout.h"

#include <algorithm>

// Splits a change of the panel's width between the part left of the separator and the part right
// of it. Init must come first, as it stores the starting sizes and the separator's share of the
// window width. Each Resize then works from those starting values and not from the previous step,
// so rounding does not add up over many small moves.
double ControlsDlgLayout::Ratio(int separatorOffset, int windowWidth)
{
    return windowWidth > 0 ? static_cast<double>(separatorOffset) / windowWidth : 0.0;
}

void ControlsDlgLayout::Init(int clientWidth, int clientHeight, int windowWidth,
                             int separatorOffset)
{
    m_initialClientWidth = clientWidth;
    m_initialClientHeight = clientHeight;
    m_currentWidth = clientWidth;
    m_clientHeight = clientHeight;
    m_initialWindowWidth = windowWidth;
    m_separatorOffset = separatorOffset;
    m_ratio = Ratio(separatorOffset, windowWidth);
}

bool ControlsDlgLayout::Resize(int cx, int cy, int separatorOffsetNow, ControlsDlgShift* shift)
{
    if (!IsInitialised() || cx <= 0 || cy <= 0 || cx == m_currentWidth) {
        return false;
    }
    const double r = std::min(m_ratio, 0.5);
    // Truncated toward zero, as a narrowing must move the separator back by the same rule.
    const int grow = static_cast<int>((cx - m_initialWindowWidth) * r + 0.499999);
    // With a start width of 800 and the separator at 200 the ratio is 0.25. At cx 1000, 200 * 0.25
    // + 0.499999 truncates to 50, so the target is 250, and dx 200 splits into h 50 and rest 150.
    const int target = m_separatorOffset + grow;
    shift->dx = cx - m_currentWidth;
    shift->h = target - separatorOffsetNow;
    shift->rest = shift->dx - shift->h;
    m_currentWidth = cx;
    m_clientHeight = cy;
    return true;
}
