// The told-once rule of what a play goes without (see SoundLacks.h).
#include "video/graph/SoundLacks.h"

LackState SoundLacks::State(SoundLack lack) const
{
    // For kNoDevice the shift is 2, so a value of 8 gives (8 >> 2) & 3 = 2, which is kTold.
    return static_cast<LackState>((m_value >> Shift(lack)) & 3u);
}

void SoundLacks::Set(SoundLack lack, LackState state)
{
    // The two bits are cleared first, since kFound (1) combined with kTold (2) would give 3, which
    // is no LackState.
    m_value = static_cast<uint8_t>((m_value & ~(3u << Shift(lack))) |
                                   (static_cast<unsigned>(state) << Shift(lack)));
}

void SoundLacks::Find(SoundLack lack)
{
    if (State(lack) == LackState::kUnfound) {
        Set(lack, LackState::kFound);
    }
}

bool SoundLacks::Tell(SoundLack lack)
{
    if (State(lack) != LackState::kFound) {
        return false;
    }
    if (lack == SoundLack::kOffRealTime && Found(SoundLack::kNoDevice)) {
        return false;
    }
    Set(lack, LackState::kTold);
    return true;
}
