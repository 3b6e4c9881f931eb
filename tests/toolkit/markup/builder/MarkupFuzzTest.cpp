// The markup fuzz entries over their seeds and a fixed set of mutations of them, so that every
// test run repeats what the native fuzzers check (scripts/fuzz.d/toolkit-markup.sh runs them
// long). The seeds are written at build time from the test documents.
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "tests/toolkit/markup/fuzz/MarkupFuzzEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rng {
    std::uint32_t state;
    std::uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    std::size_t Below(std::size_t n) { return n ? Next() % n : 0; }
};

std::vector<Bytes> Seeds()
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator("markup-seeds")) {
        paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Bytes> seeds;
    for (const auto& p : paths) {
        std::ifstream f(p, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return seeds;
}

Bytes Mutate(const Bytes& seed, Rng& rng)
{
    Bytes b = seed;
    const int edits = 1 + static_cast<int>(rng.Below(4));
    static const char* const kSplices[] = {"<", ">", "/>", "</", "'", "\"", "{", "}", "&",
                                           ";", ".", "=", "<!--", "]]>", "\r\n", "\0"};
    for (int e = 0; e < edits && !b.empty(); ++e) {
        const std::size_t at = rng.Below(b.size());
        switch (rng.Below(5)) {
        case 0:
            b[at] ^= static_cast<std::uint8_t>(1u << rng.Below(8));
            break;
        case 1:
            b.resize(at);
            break;
        case 2: {
            const std::size_t n = std::min<std::size_t>(rng.Below(64), b.size() - at);
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(rng.Below(b.size())),
                     b.begin() + static_cast<std::ptrdiff_t>(at),
                     b.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 3: {
            const std::string s = kSplices[rng.Below(std::size(kSplices))];
            // In the seed's own encoding: UTF-16 seeds end in an even byte.
            Bytes piece;
            for (char c : s.empty() ? std::string(1, '\0') : s) {
                piece.push_back(static_cast<std::uint8_t>(c));
                if ((seed.back() & 1) == 0) {
                    piece.push_back(0);
                }
            }
            const std::size_t where = (seed.back() & 1) ? at : at & ~std::size_t{1};
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(where), piece.begin(), piece.end());
            break;
        }
        default:
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(
                                    std::min(b.size(), at + 1 + rng.Below(16))));
            break;
        }
    }
    return b;
}

TEST(MarkupFuzz, SeedsBuild)
{
    MarkupTestSetUp();
    const std::vector<Bytes> seeds = Seeds();
    ASSERT_GE(seeds.size(), 40u);
    int built = 0;
    for (const Bytes& seed : seeds) {
        const std::u16string text = markupfuzz::DecodeInput(seed.data(), seed.size());
        CUTKMarkupObject* root = MarkupTestParse(text);
        if (root != nullptr) {
            ++built;
            root->Release();
        }
    }
    // The engine's own documents (both encodings) build; expat's corpus has foreign tags.
    EXPECT_GE(built, 12);
}

TEST(MarkupFuzz, EntriesSurviveSeedsAndMutations)
{
    const std::vector<Bytes> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    Rng rng{0x5EED1234u};
    for (const Bytes& seed : seeds) {
        markupfuzz::TokenizeEntry(seed.data(), seed.size());
        markupfuzz::BuildEntry(seed.data(), seed.size());
        for (int i = 0; i < 60; ++i) {
            const Bytes m = Mutate(seed, rng);
            markupfuzz::TokenizeEntry(m.data(), m.size());
            markupfuzz::BuildEntry(m.data(), m.size());
        }
    }
    // Empty and one-byte inputs.
    const std::uint8_t one[] = {0};
    markupfuzz::TokenizeEntry(one, 0);
    markupfuzz::BuildEntry(one, 0);
    markupfuzz::TokenizeEntry(one, 1);
    markupfuzz::BuildEntry(one, 1);
}

// The grid-length entry over lengths of every form and their mutations (UTF-8: odd last
// byte), as the native fuzzer starts from them.
TEST(MarkupFuzz, GridLengthEntrySurvivesLengthsAndMutations)
{
    const char* const texts[] = {"Auto", "aUtO", "*", "2*", "1.5*", " 2 *", "40", " 40 ", "-3",
                                 "+.5*", "0", "0*", "-1*", "1e2", "40px", "2* ", "Auto ",
                                 "99999999999", "2147483647*", ".", "-", "1.2.3", ""};
    Rng rng{0x6A1D0001u};
    for (const char* text : texts) {
        Bytes seed(text, text + std::strlen(text));
        seed.push_back(1);
        markupfuzz::GridLengthEntry(seed.data(), seed.size());
        for (int i = 0; i < 40; ++i) {
            const Bytes m = Mutate(seed, rng);
            markupfuzz::GridLengthEntry(m.data(), m.size());
        }
    }
    // A length beyond any double: read as infinity, laid out saturated.
    Bytes huge(400, '9');
    huge.push_back(1);
    markupfuzz::GridLengthEntry(huge.data(), huge.size());
}

}  // namespace
