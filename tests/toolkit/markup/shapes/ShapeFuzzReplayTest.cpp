// The shape fuzz entries over their seeds and fixed mutations of them, so that every test run
// repeats what the native path fuzzer and the build fuzzer check for shapes
// (scripts/fuzz.d/toolkit-markup.sh runs them long). An entry aborts on a broken invariant.
#include "tests/toolkit/markup/fuzz/MarkupFuzzEntries.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty string, which both tests reject before they run
// anything on it.
std::string ReadFile(const char* path)
{
    // Binary mode keeps each byte as stored. A carriage return before a line feed would stay, and
    // the document separator searched for below would then not match.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

Bytes Utf8Seed(const std::string& text, unsigned knob)
{
    Bytes b(text.begin(), text.end());
    // The knob goes in as one last byte with its lowest bit set, so 0x4E is stored as 0x4F and an
    // empty text still gives a seed of one byte.
    b.push_back(static_cast<std::uint8_t>(knob | 1));
    return b;
}

// Deterministic edits in the characters a path or a point list is made of.
Bytes Mutate(Bytes b, std::uint32_t& state)
{
    // A xorshift step on the caller's state, which must not be zero, since zero would stay zero.
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    static const char kPieces[] = "MmLlHhVvCcSsZzFQ0159-+.,  \t";
    // One to four edits. Stopping at one byte keeps the knob and avoids a modulo by zero below.
    for (int edits = 1 + static_cast<int>(next() % 4); edits > 0 && b.size() > 1; --edits) {
        const std::size_t at = next() % (b.size() - 1);  // the knob stays last
        switch (next() % 3) {
        case 0:
            // The subtracted one leaves out the string's terminating null.
            b[at] = static_cast<std::uint8_t>(kPieces[next() % (sizeof kPieces - 1)]);
            break;
        case 1:
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at),
                     static_cast<std::uint8_t>(kPieces[next() % (sizeof kPieces - 1)]));
            break;
        default:
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        }
    }
    return b;
}

}  // namespace

TEST(ShapeFuzzReplay, PathReadersOverTheTableAndItsMutations)
{
    std::istringstream table(ReadFile("markup-paths.txt"));
    std::vector<std::string> texts;
    for (std::string line; std::getline(table, line);) {
        texts.push_back(line);
    }
    ASSERT_GT(texts.size(), 10u);
    texts.push_back("0,0 10,0 10,10");
    texts.push_back("-2147483648,0 2147483647,1,");
    // One state runs through all the texts, so a new table line changes the mutations of the lines
    // after it.
    std::uint32_t state = 0x5EED5;
    int runs = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (unsigned knob : {0u, 0x4Eu, 0xD2u}) {
            const Bytes seed = Utf8Seed(texts[i], knob);
            markupfuzz::PathEntry(seed.data(), seed.size());
            for (int m = 0; m < 40; ++m) {
                const Bytes mutated = Mutate(seed, state);
                markupfuzz::PathEntry(mutated.data(), mutated.size());
                ++runs;
            }
        }
    }
    // At least 13 texts, times 3 knobs and 40 mutations, make 1560 runs.
    EXPECT_GT(runs, 1000);
}

TEST(ShapeFuzzReplay, ShapeDocumentsBuildDrawAndRelease)
{
    const std::string all = ReadFile("markup-shapes.txt");
    ASSERT_FALSE(all.empty());
    std::size_t start = 0;
    int documents = 0;
    for (;;) {
        const std::size_t end = all.find("\n----\n", start);
        const std::string doc = all.substr(start, end == std::string::npos ? end : end - start);
        for (unsigned knob : {0x01u, 0x25u, 0x3Fu, 0xC3u}) {
            const Bytes seed = Utf8Seed(doc, knob);
            markupfuzz::BuildEntry(seed.data(), seed.size());
        }
        ++documents;
        if (end == std::string::npos) {
            break;
        }
        // The separator is six characters long, line feeds included.
        start = end + 6;
    }
    // Three documents mean two separators; one at the very end would add an empty document.
    EXPECT_EQ(documents, 3);
}
