// The recent-file list's entries for URLs: the entry shows the address with its user info
// masked, whatever the user name holds, and what is kept beside it fills the mask again; an
// entry an older version kept ("user:****@") takes its password back.
#include "player/core/presentation/RecentUrls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RecentUrls, TheEntryHidesTheUserInfoAndWhatIsKeptFillsItAgain)
{
    const struct {
        const wchar_t* url;
        const wchar_t* entry;
        const wchar_t* kept;  // the user info kept beside the entry
    } cases[] = {
        {L"http://ann:s3cret@host:8080/t.wmv", L"http://****@host:8080/t.wmv", L"ann:s3cret"},
        {L"http://bob@corp.example:PW71x@host/t.wmv", L"http://****@host/t.wmv",
         L"bob@corp.example:PW71x"},
        {L"http://CORP\\alice:PW72x@host/t.wmv", L"http://****@host/t.wmv",
         L"CORP\\alice:PW72x"},
        {L"https://alice:W9%40x%2F7%23k%3FQz@host/t.wmv", L"https://****@host/t.wmv",
         L"alice:W9%40x%2F7%23k%3FQz"},
        {L"http://ann@host/t.wmv", L"http://****@host/t.wmv", L"ann"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecentUrls::Entry(c.url), c.entry) << c.url;
        EXPECT_EQ(RecentUrls::WithSecret(c.entry, c.kept), c.url) << c.url;
    }
    // Nothing to fill: the entry as it is.
    EXPECT_EQ(RecentUrls::Entry(L"http://host/t.wmv"), L"http://host/t.wmv");
    EXPECT_EQ(RecentUrls::WithSecret(L"http://host/t.wmv", L"ann:x"), L"http://host/t.wmv");
    EXPECT_EQ(RecentUrls::WithSecret(L"C:\\talks\\t.wmv", L"ann:x"), L"C:\\talks\\t.wmv");
    // An older version's entry showed the user name and kept the password alone.
    EXPECT_EQ(RecentUrls::WithSecret(L"http://ann:****@host/t.wmv", L"s3cret"),
              L"http://ann:s3cret@host/t.wmv");
}

}  // namespace
