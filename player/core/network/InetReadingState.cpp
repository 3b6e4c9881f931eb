// The network reader's one reading state and its transitions (see InetReadingState.h).
#include "player/core/network/InetReadingState.h"

// Keeps the state in one atomic: plain stores where the caller decides, compare-and-exchange where
// another thread may have changed it first. BeginStop's result is handed back to EndStop, which
// restores it when the stop failed.
bool InetReadingState::Opened()
{
    InetReading expected = InetReading::kOpening;
    return m_state.compare_exchange_strong(expected, InetReading::kOpen);
}

void InetReadingState::StartReading(bool cued)
{
    m_state = cued ? InetReading::kCued : InetReading::kPlaying;
}

void InetReadingState::ReadingRefused() { m_state = InetReading::kOpen; }

InetReading InetReadingState::BeginStop()
{
    InetReading state = m_state.load();
    // A failed exchange reloads state, so a close that gets in first ends the loop and is
    // returned.
    while ((state == InetReading::kPlaying || state == InetReading::kCued) &&
           !m_state.compare_exchange_weak(state, InetReading::kStopping)) {
    }
    return state;
}

void InetReadingState::EndStop(InetReading from, bool stopped)
{
    // Only Stopping is replaced: a Closed set meanwhile stays.
    InetReading expected = InetReading::kStopping;
    m_state.compare_exchange_strong(expected, stopped ? InetReading::kOpen : from);
}

bool InetReadingState::IsOpen() const
{
    const InetReading state = Get();
    return state != InetReading::kClosed && state != InetReading::kOpening;
}

bool InetReadingState::Started() const
{
    const InetReading state = Get();
    return state == InetReading::kPlaying || state == InetReading::kCued ||
           state == InetReading::kStopping;
}
