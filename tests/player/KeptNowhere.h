// The check that a secret the program was given is kept nowhere after its runs, with a marker
// planted first so the search is shown to find what is there.
#pragma once

#include "tests/player/PrefixSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playertest {

// Fails for every file or registry value holding any of the secrets; the marker (a text unique
// to the call) is planted in a file of the prefix and a registry value and must be found in
// both. One search for them all: each search reads the whole prefix. when prefixes each failure
// ("after Apply ").
inline void ExpectKeptNowhere(const std::vector<std::wstring>& secrets,
                              const std::wstring& marker,
                              const std::vector<std::wstring>& runDirs, const char* when = "")
{
    const PrefixSearchMarker planted(marker);
    ASSERT_EQ(planted.error, L"");
    std::vector<std::wstring> texts = secrets;
    texts.push_back(marker);
    const PrefixSearchResult search = PlacesHolding(texts, runDirs);
    ASSERT_EQ(search.error, L"");
    EXPECT_GE(search.places.back().size(), 2u) << "the marker's file and value are found";
    for (size_t i = 0; i < secrets.size(); ++i) {
        for (const std::wstring& place : search.places[i]) {
            ADD_FAILURE() << when << "the password " << std::string(secrets[i].begin(),
                                                                    secrets[i].end())
                          << " is kept in " << std::string(place.begin(), place.end());
        }
    }
}

inline void ExpectKeptNowhere(const std::wstring& secret, const std::wstring& marker,
                              const std::wstring& runDir, const char* when = "")
{
    ExpectKeptNowhere(std::vector<std::wstring>{secret}, marker,
                      std::vector<std::wstring>{runDir}, when);
}

}  // namespace playertest
