// libFuzzer's entry for the markup tokenizer (native build only).
#include "tests/toolkit/markup/fuzz/MarkupFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    markupfuzz::TokenizeEntry(data, size);
    return 0;
}
