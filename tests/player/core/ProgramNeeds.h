// The program's reader needs (its shared-file registry and settings) with a test's engine.
#pragma once

#include "player/core/playback/ProgramReaderNeeds.h"

namespace playertest {

inline ReaderNeeds ProgramNeedsWith(IQVRVideo* engine)
{
    ReaderNeeds needs = ProgramReaderNeeds();
    needs.engine = engine;
    return needs;
}

}  // namespace playertest
