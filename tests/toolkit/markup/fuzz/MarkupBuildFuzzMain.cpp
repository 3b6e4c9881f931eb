// libFuzzer's entry for building, laying out, drawing and releasing markup trees (native
// build only).
#include "tests/toolkit/markup/fuzz/MarkupFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    markupfuzz::BuildEntry(data, size);
    return 0;
}
