// The check that a secret the program was given is kept nowhere after its runs, with a marker
// planted first so the search is shown to find what is there.
#pragma once

#include "tests/player/PrefixSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace playertest {

// Fails for every file or registry value holding the secret; the marker (a text unique to the
// call) is planted in a file of the prefix and a registry value and must be found in both.
// when prefixes each failure ("after Apply ").
inline void ExpectKeptNowhere(const std::wstring& secret, const std::wstring& marker,
                              const std::wstring& runDir, const char* when = "")
{
    const PrefixSearchMarker planted(marker);
    ASSERT_EQ(planted.error, L"");
    const PrefixSearchResult search = PlacesHolding({secret, marker}, {runDir});
    ASSERT_EQ(search.error, L"");
    EXPECT_GE(search.places[1].size(), 2u) << "the marker's file and value are found";
    for (const std::wstring& place : search.places[0]) {
        ADD_FAILURE() << when << "the password is kept in "
                      << std::string(place.begin(), place.end());
    }
}

}  // namespace playertest
