// The markup engine's fuzz entries, shared by the native libFuzzer targets
// (scripts/fuzz.d/toolkit-markup.sh) and the test that replays the seeds under Wine. The last
// input byte picks the encoding of the rest (odd: UTF-8, even: UTF-16LE) and, for the build
// entry, the available size. Both abort on a broken invariant, so that the fuzzer reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace markupfuzz {

// The text the input stands for.
std::u16string DecodeInput(const std::uint8_t* data, std::size_t size);

// The tokenizer alone, to the end of the input or its first error; every call must make
// progress.
void TokenizeEntry(const std::uint8_t* data, std::size_t size);

// Build, then measure, arrange, render on a recording device, hit test, and release; every
// element made must be gone afterwards.
void BuildEntry(const std::uint8_t* data, std::size_t size);

// The grid-length reader against the grammar written out once more; a length it accepts then
// sizes a column and a row of a grid laid out at several sizes, which must stay sound.
void GridLengthEntry(const std::uint8_t* data, std::size_t size);

// The path-text and point-list readers on the same text, with the stretched copies of what
// they read: types in figure order, coordinates within the reader's limit, ordered bounds,
// error positions within the text.
void PathEntry(const std::uint8_t* data, std::size_t size);

}  // namespace markupfuzz
