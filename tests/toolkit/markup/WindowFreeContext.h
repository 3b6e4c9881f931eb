// A markup context without a window for the tests, benchmarks and fuzz entries, made as the
// engine's start makes a context: every markup type registered first (a value store made
// before a property is registered has no room for it).
#pragma once

#include "toolkit/markup/builder/MarkupTypeList.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

namespace markuptest {

// One reference for the caller.
inline CUTKMarkupContextBase* NewWindowFreeContext()
{
    MarkupRegisterTypes();
    return new CUTKMarkupContextBase();
}

}  // namespace markuptest
