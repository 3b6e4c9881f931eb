// libFuzzer's entry for the path-text and point-list readers (native build only).
#include "tests/toolkit/markup/fuzz/MarkupFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    markupfuzz::PathEntry(data, size);
    return 0;
}
