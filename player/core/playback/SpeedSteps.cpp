// The speed questions answered by the program's speed list.
#include "player/core/playback/SpeedSteps.h"

#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedPlay.h"

ISpeedSteps& SpeedSteps() { return TheSpeedList(); }
