// The presenter's choice between a smoothed and a hard-stepped enlargement: a decaying average
// of smoothed draws against the frame's budget, and trials at growing intervals while rough.
#include "video/display/SmoothingChoice.h"

#include <algorithm>

void SmoothingChoice::Restart() { *this = SmoothingChoice{}; }

bool SmoothingChoice::Smooth(double nowMs, bool still) const
{
    return still || !m_rough || nowMs >= m_nextTrialMs;
}

void SmoothingChoice::Measured(double nowMs, double costMs, double budgetMs, bool still)
{
    if (m_rough) {
        // A still picture is a trial too: it was smoothed anyway.
        if (costMs <= budgetMs * kReturnShare) {
            m_rough = false;
            m_draws = kSettleDraws;
            m_averageMs = costMs;
            m_returnedMs = nowMs;
        } else if (!still) {
            m_waitMs = std::min(m_waitMs * 2, kLongestTrialMs);
            m_nextTrialMs = nowMs + m_waitMs;
        }
        return;
    }
    if (still) {
        // No frame rate to keep: it says nothing of what playing affords.
        return;
    }
    ++m_draws;
    if (m_draws <= kSettleDraws) {
        return;
    }
    m_averageMs = m_draws == kSettleDraws + 1 ? costMs : (m_averageMs * 3 + costMs) / 4;
    // Smooth for long enough since the last return: the next busy spell starts from the
    // first wait again.
    if (m_returnedMs >= 0 && nowMs - m_returnedMs > kLongestTrialMs) {
        m_waitMs = kFirstTrialMs;
        m_returnedMs = -1;
    }
    if (m_draws >= kSettleDraws + kJudgedDraws && m_averageMs > budgetMs) {
        m_rough = true;
        if (m_returnedMs >= 0) {
            // Came back too soon: the machine is still busy, wait longer.
            m_waitMs = std::min(m_waitMs * 2, kLongestTrialMs);
        }
        m_nextTrialMs = nowMs + m_waitMs;
    }
}
