// libFuzzer's entry for the grid-length reader and the grids it sizes (native build only).
#include "tests/toolkit/markup/fuzz/MarkupFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    markupfuzz::GridLengthEntry(data, size);
    return 0;
}
