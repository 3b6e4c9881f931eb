// The one reading of where an address's user info ends: the authority to the first "/", "?" or
// "#", its user info to the last "@" in it, and, in the addresses that could hold a password
// typed with an unencoded "/", "?" or "#", what is masked: only what could be that password.
#include "platform/base/UrlAuthority.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(UrlAuthority, WhereTheUserInfoEnds)
{
    const struct {
        const wchar_t* address;   // what follows "http://"
        const wchar_t* userInfo;  // as read; null: none
        const wchar_t* host;      // the authority after it
        bool unclear;
        const wchar_t* masked;    // what the masking hides; null: nothing
    } cases[] = {
        {L"host/talk.wmv", nullptr, L"host", false, nullptr},
        {L"ann:s3cret@host:8080/t.wmv", L"ann:s3cret", L"host:8080", false, L"ann:s3cret"},
        // A user name holding "@" or "\": the last "@" before the host ends it.
        {L"bob@corp.example:Pw71@host/t.wmv", L"bob@corp.example:Pw71", L"host", false,
         L"bob@corp.example:Pw71"},
        {L"CORP\\alice:Pw72@host/t.wmv", L"CORP\\alice:Pw72", L"host", false,
         L"CORP\\alice:Pw72"},
        {L"ann:p@ss:w@host/t.wmv", L"ann:p@ss:w", L"host", false, L"ann:p@ss:w"},
        {L"ann:@host/", L"ann:", L"host", false, L"ann:"},
        {L"ann@host/", L"ann", L"host", false, L"ann"},
        {L"a%40b:p%2F%23@host/x", L"a%40b:p%2F%23", L"host", false, L"a%40b:p%2F%23"},
        // An "@" after a host, or in a query, is the path's; after a bracketed host and port
        // too, as no user info holds a "[".
        {L"host#a@b", nullptr, L"host", false, nullptr},
        {L"host/x.wmv?mail=a@b", nullptr, L"host", false, nullptr},
        {L"[::1]:8080/a@b", nullptr, L"[::1]:8080", false, nullptr},
        // Digits up to a path are a port, as a browser reads them, but may be a password's
        // first ones typed with an unencoded "/": the host stays shown, what follows its colon
        // up to the last "@" is hidden.
        {L"host:8080/a@b", nullptr, L"host:8080", true, L"8080/a"},
        {L"ann:1234/x@host/", nullptr, L"ann:1234", true, L"1234/x"},
        {L"127.0.0.1:18101/u/ann@example.com/t.wmv", nullptr, L"127.0.0.1:18101", true,
         L"18101/u/ann"},
        {L"host:/a@b", nullptr, L"host:", true, L"/a"},
        // A password typed with an unencoded "/", "?" or "#" before or after an "@": the
        // authority a browser reads is followed by another "@".
        {L"alice:Qz/7#k?p@W9x@host/t.wmv", nullptr, L"alice:Qz", true, L"Qz/7#k?p@W9x"},
        {L"alice:W9@x/7#k?Qz@host/t.wmv", L"alice:W9", L"x", true, L"alice:W9@x/7#k?Qz"},
        {L"ann:s3cret@host/t.wmv?x=a@b", L"ann:s3cret", L"host", true,
         L"ann:s3cret@host/t.wmv?x=a"},
        {L"alice:Qz", nullptr, L"alice:Qz", false, nullptr},
        {L"", nullptr, L"", false, nullptr},
    };
    for (const auto& c : cases) {
        const std::wstring url = std::wstring(L"http://") + c.address;
        SCOPED_TRACE(Narrow(url));
        const UrlAuthority read = ReadUrlAuthority(url, 7, url.size());
        EXPECT_EQ(read.begin, 7u);
        if (c.userInfo == nullptr) {
            EXPECT_EQ(read.at, UrlAuthority::npos);
        } else {
            ASSERT_NE(read.at, UrlAuthority::npos);
            EXPECT_EQ(url.substr(read.begin, read.at - read.begin), c.userInfo);
        }
        const size_t host = read.at == UrlAuthority::npos ? read.begin : read.at + 1;
        EXPECT_EQ(url.substr(host, read.end - host), c.host);
        EXPECT_EQ(read.unclear, c.unclear);
        if (c.masked == nullptr) {
            EXPECT_EQ(read.MaskEnd(), UrlAuthority::npos);
        } else {
            ASSERT_NE(read.MaskEnd(), UrlAuthority::npos);
            EXPECT_EQ(url.substr(read.MaskBegin(), read.MaskEnd() - read.MaskBegin()), c.masked);
            EXPECT_EQ(read.MasksUserInfo(), read.at != UrlAuthority::npos);
        }
    }
}

TEST(UrlAuthority, TheAddressEndsWhereItIsSaidTo)
{
    // Within a longer text: what follows the address's end is not read.
    const std::wstring text = L"http://ann:pw@host/x\r\nmail@example";
    const size_t lineEnd = text.find(L'\r');
    const UrlAuthority read = ReadUrlAuthority(text, 7, lineEnd);
    EXPECT_FALSE(read.unclear);
    EXPECT_EQ(read.at, text.find(L'@'));
    EXPECT_EQ(read.lastAt, UrlAuthority::npos);
    // An end past the text is the text's end.
    const UrlAuthority whole = ReadUrlAuthority(text, 7, std::wstring::npos);
    EXPECT_TRUE(whole.unclear);
    EXPECT_EQ(whole.lastAt, text.rfind(L'@'));
}

}  // namespace
