// What nearly every test file includes, precompiled once for all test programs: the platform's
// headers and GoogleTest's.
#pragma once

#include "platform/base/PlatformHeaders.h"

#include <gtest/gtest.h>
