// What a play goes without, and whether the player was told it, per open: one value for the
// sound output's told-once rule, window-free. Each thing goes
//
//   Unfound --Find--> Found --Tell--> Told      (Tell answers true only on that step)
//   Unfound --Tell--> Unfound                   (nothing found, nothing told)
//   Told --Find or Tell--> Told                 (told once per open)
//   any --Reset (a new open)--> Unfound
//
// save that a device off real time stays Found, untold, while the device is found missing: a
// device that could not be opened or was lost is not also said to run off real time.
#pragma once

#include <cstdint>

enum class SoundLack : int {
    kRefusedTrack,  // no decoder takes the sound track's format
    kNoDevice,      // the device could not be opened, failed as the play began, or was lost
    kOffRealTime,   // the device plays off real time
};

enum class LackState : int { kUnfound, kFound, kTold };

class SoundLacks {
public:
    LackState State(SoundLack lack) const;
    bool Found(SoundLack lack) const { return State(lack) != LackState::kUnfound; }
    void Find(SoundLack lack);
    // True when the lack is to be told now: found and not yet told (see above).
    bool Tell(SoundLack lack);
    void Reset() { m_value = 0; }

private:
    static unsigned Shift(SoundLack lack) { return 2u * static_cast<unsigned>(lack); }
    void Set(SoundLack lack, LackState state);

    uint8_t m_value = 0;  // two bits a lack, a LackState each
};
