// The program tests' check that the engine library the build leaves is there.
#pragma once

#include "tests/player/ProgramProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace playertest {

// `make test` always builds the engine library with the program, so a test that needs it fails
// without it, never skips (a library renamed or moved would otherwise leave its tests green and
// testing nothing).
inline testing::AssertionResult EngineLibraryThere()
{
    const std::wstring path = EngineLibrary();
    if (FileExistsAt(path)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the engine library is missing: " << std::string(path.begin(), path.end());
}

}  // namespace playertest
