// The owner's position timer: the sound output's word and the position, read once per tick.
#include "video/graph/PositionTimer.h"

#include "video/report/EngineGlobals.h"
#include "video/graph/GraphSoundOutput.h"

#include <string>
#include <vector>

PositionTimer::PositionTimer(GraphSoundOutput& sound)
    : m_sound(sound), m_timer([this] { Tick(); })
{
}

void PositionTimer::Start(IPositionTimerOwner& owner, UINT ms)
{
    m_owner = &owner;
    m_timer.Start(ms);
}

void PositionTimer::Stop()
{
    m_timer.Stop();
}

void PositionTimer::Tick()
{
    IPositionTimerOwner* owner = m_owner;
    if (owner == nullptr || !m_timer.Running()) {
        return;
    }
    // The sound output's word is read and acted on under the owner's lock, as the owner's own
    // calls change the chain; the notice and the sentences to say are taken with it.
    owner->LockForTick();
    if (m_sound.TakeLoss()) {
        owner->OnSoundDeviceLost();
    }
    if (m_sound.TakeOffRealTime()) {
        m_sound.OffRealTime();
    }
    const std::wstring notice = m_sound.TakeNotice();
    const std::vector<std::wstring> said = m_sound.TakeSaid();
    owner->UnlockForTick();
    // The position is the owner's to read under its own lock; a play the loss could not go on
    // with reports nothing more, but what it has to tell still goes.
    double seconds = 0;
    const bool report = m_timer.Running() && owner->PositionForTick(&seconds);
    if (report) {
        if (QVRInstance* callback = GetEngineCallback()) {
            callback->OnPosition(seconds);
        }
    }
    GraphSoundOutput::Say(said);
    GraphSoundOutput::Show(notice);
}
