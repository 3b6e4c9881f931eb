// The URL check and schemes: which texts are URLs the player opens, the messages for those it
// does not, the private schemes mapped to public ones, and the short name of a URL.
#include "player/core/presentation/UrlCheck.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

using namespace UrlCheck;

const std::wstring kProduct = L"Orvane Presentation Player";

std::wstring Invalid(const std::wstring& url)
{
    return L"The URL \"" + url + L"\" is not a valid URL.";
}

std::wstring Slashes(const std::wstring& url, const std::wstring& scheme)
{
    return L"The URL \"" + url + L"\" cannot be opened: its form needs \"//\" after \"" + scheme +
           L":\", as in \"" + scheme + L"://server/talk.wmv\".";
}

struct CheckCase {
    const wchar_t* url;
    std::wstring message;  // empty: accepted
    bool supported;        // IsSupportedURL
};

TEST(UrlCheck, CheckAndSupportTable)
{
    const std::wstring missing =
        Invalid(L"talk.wmv") + L"\r\n" +
        L"Protocol in the URL is missing (URL should start with something like \"http://\").";
    const CheckCase cases[] = {
        {L"", L"The URL cannot be empty.", false},
        {L"talk.wmv", missing, false},
        {L"http://host/talk.wmv", L"", true},
        {L"HTTP://Host/talk.wmv", L"", true},
        {L"https://host/talk.wmv", L"", true},
        {L"mms://host/talk.wmv", L"", true},
        {L"rtsp://host:554/talk", L"", true},
        {L"vexohttp://host/talk.wmv?id=3", L"", true},
        {L"VexoMms://host/talk", L"", true},
        {L"http:///talk.wmv", Invalid(L"http:///talk.wmv"), false},
        {L"http://host:99999/x", Invalid(L"http://host:99999/x"), false},
        {L"file://server/share/talk.wmv", L"A local file cannot be opened as a URL.", false},
        {L"ftp://host/talk.wmv", L"The protocol \"ftp\" is not supported by " + kProduct + L".",
         false},
        {L"gopher://host/x", L"The protocol \"gopher\" is not supported by " + kProduct + L".",
         false},
        {L"vexommsx://host/x",
         L"The protocol \"vexommsx\" is not supported by " + kProduct + L".", false},
        {L"c:\\talks\\talk.wmv", Invalid(L"c:\\talks\\talk.wmv"), false},
        {L"http://ann:s3cret@host:8080/t.wmv", L"", true},
        {L"http://[::1]:18101/x.wmv", L"", true},
        {L"http://[::1]/x.wmv", L"", true},
        {L"http://[::1/x.wmv", Invalid(L"http://[::1/x.wmv"), false},
        {L"http://127.0.0.1:18101/talks/a@b.wmv", L"", true},
        // A scheme the player opens, written without its "//": said so in words, never taken
        // for a file's path nor guessed at.
        {L"vexohttp:u19:pw@host/small.wmv", Slashes(L"vexohttp:****@host/small.wmv", L"vexohttp"),
         false},
        {L"vexomms:host/live", Slashes(L"vexomms:host/live", L"vexomms"), false},
        {L"HTTP:/host/x.wmv", Slashes(L"HTTP:/host/x.wmv", L"HTTP"), false},
        {L"http:\\\\host\\x.wmv", Slashes(L"http:\\\\host\\x.wmv", L"http"), false},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(CheckURL(c.url), c.message) << c.url;
        EXPECT_EQ(IsSupportedURL(c.url), c.supported) << c.url;
    }
}

TEST(UrlCheck, SchemeIsTheTextBeforeTheFirstColon)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"http://h/x", L"http"}, {L"vexomms:x", L"vexomms"}, {L":x", L""}, {L"none", L""},
        {L"a:b:c", L"a"}, {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetURLScheme(c.first), c.second) << c.first;
    }
}

TEST(UrlCheck, PrivateSchemesBecomePublic)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"vexohttp://host/talk.wmv?id=3&x=y", L"http://host/talk.wmv?id=3&x=y"},
        {L"VexoHttp://host/a", L"http://host/a"},
        {L"VEXOMMS://host:1755/a", L"mms://host:1755/a"},
        {L"vexommsx://host/a", L"vexommsx://host/a"},
        {L"http://host/vexohttp:x", L"http://host/vexohttp:x"},
        {L"vexohttp:", L"http:"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapPrivateScheme(c.first), c.second) << c.first;
    }
}

struct NameCase {
    const wchar_t* url;
    bool strip;
    const wchar_t* name;
};

TEST(UrlCheck, FileNameOfAUrl)
{
    const NameCase cases[] = {
        {L"http://host/dir/talk.wmv?id=3", true, L"talk"},
        {L"http://host/dir/talk.wmv?id=3", false, L"talk.wmv"},
        {L"http://host/", true, L"host"},
        {L"http://host", false, L"host"},
        // The extension is cut in the last segment only.
        {L"http://host/set.2/talk", true, L"talk"},
        {L"http://host/set.2/talk.a.wmv", true, L"talk.a"},
        {L"http://host/My%20Talk.wmv", true, L"My Talk"},
        // Percent-escapes are UTF-8; a run that is none stays as written.
        {L"http://host/Caf%C3%A9%20%C3%BC.wmv", false, L"Caf\u00e9 \u00fc.wmv"},
        {L"http://host/%F0%9F%98%80%e2%82%ac.wmv", false, L"\U0001F600\u20ac.wmv"},
        {L"http://host/Caf%E9%20%C3.wmv", false, L"Caf%E9 %C3.wmv"},
        {L"http://host/%C0%AF%ED%A0%80x.wmv", false, L"%C0%AF%ED%A0%80x.wmv"},
        {L"http://host/talks/a@b.wmv", false, L"a@b.wmv"},
        {L"http://[::1]:18101/", false, L"[::1]"},
        {L"http://host/?x=a/b.c", true, L"host"},
        {L"mms://media.example/live", true, L"live"},
        {L"no-colon", true, L""},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(GetURLFileName(c.url, c.strip), c.name) << c.url;
    }
}

TEST(UrlCheck, AHundredThousandCharacterUrl)
{
    const std::wstring path(100000, L'a');
    const std::wstring url = L"http://host/" + path + L".wmv";
    EXPECT_EQ(CheckURL(url), L"");
    EXPECT_TRUE(IsSupportedURL(url));
    EXPECT_EQ(GetURLFileName(url, true), path);
    EXPECT_EQ(MapPrivateScheme(L"vexohttp://host/" + path), L"http://host/" + path);
    // Not a URL: the message carries the whole text, not a cut one.
    const std::wstring bare(100000, L'b');
    const std::wstring message = CheckURL(bare);
    EXPECT_NE(message.find(bare), std::wstring::npos);
}

TEST(UrlCheck, ParsingSplitsCredentialsAndDecodesOnRequest)
{
    UrlParts parts;
    ASSERT_TRUE(ParseUrl(L"http://a%40b:p%3Aw@host:81/x%20y?q=1#frag", true, &parts));
    EXPECT_EQ(parts.user, L"a@b");
    EXPECT_EQ(parts.password, L"p:w");
    EXPECT_EQ(parts.host, L"host");
    EXPECT_EQ(parts.port, 81u);
    EXPECT_EQ(parts.path, L"/x y?q=1");
    ASSERT_TRUE(ParseUrl(L"http://a%40b@host/x%20y", false, &parts));
    EXPECT_EQ(parts.user, L"a%40b");
    EXPECT_EQ(parts.path, L"/x%20y");
    EXPECT_FALSE(ParseUrl(L"http://host/a\nb", false, &parts));
    ASSERT_TRUE(ParseUrl(L"http://z%C3%B6e:%E2%82%AC@[::1]:18101/u/a@b?c=d@e#f@g", true, &parts));
    EXPECT_EQ(parts.user, L"z\u00f6e");
    EXPECT_EQ(parts.password, L"\u20ac");
    EXPECT_EQ(parts.host, L"[::1]");
    EXPECT_EQ(parts.port, 18101u);
    EXPECT_EQ(parts.path, L"/u/a@b?c=d@e");
    EXPECT_FALSE(ParseUrl(L"1http://host/", false, &parts));
}

}  // namespace

TEST(UrlCheck, PasswordsAreMaskedInShownUrls)
{
    const struct {
        const wchar_t* url;
        const wchar_t* shown;
    } cases[] = {
        {L"http://ann:s3cret@host:8080/t.wmv", L"http://****@host:8080/t.wmv"},
        {L"http://ann:p@ss:w@host/t.wmv", L"http://****@host/t.wmv"},
        {L"http://ann:@host/t.wmv", L"http://****@host/t.wmv"},
        {L"http://ann@host/t.wmv", L"http://****@host/t.wmv"},
        // "host:port" and an "@" after it: the digits may begin a password ("u16:20245/Rw@").
        {L"http://host:8080/a:b@c", L"http://host:****@c"},
        {L"http://host/t.wmv", L"http://host/t.wmv"},
        {L"mailto:ann:x@host", L"mailto:ann:x@host"},
        {L"", L""},
        {L"http://ann:s3cret@", L"http://****@"},
        // A user name holding "@" or "\": everything up to the last "@" before the host.
        {L"http://bob@corp.example:PW71x@host/t.wmv", L"http://****@host/t.wmv"},
        {L"http://CORP\\alice:PW72x@host/t.wmv", L"http://****@host/t.wmv"},
        {L"https://ann:p%40ss%2Fw@host/t.wmv", L"https://****@host/t.wmv"},
        // Typed with backslashes, or with a mix, or one slash: the same password.
        {L"http:\\\\user:secret@127.0.0.1:8080\\a\\x.wmv",
         L"http:\\\\****@127.0.0.1:8080\\a\\x.wmv"},
        {L"https:/\\user:secret@host/x.wmv", L"https:/\\****@host/x.wmv"},
        {L"http:/user:secret@host", L"http:/****@host"},
        {L"C:\\talks\\t.wmv", L"C:\\talks\\t.wmv"},
        {L"1htp://ann:s3cret@host", L"1htp://****@host"},
        // A drive letter is no scheme: a path holding "@" is shown as it is.
        {L"C:\\Users\\ann\\talks@2026\\t.wmv", L"C:\\Users\\ann\\talks@2026\\t.wmv"},
        // Within a path the system made of it, a dump's line, and two on one line.
        {L"Z:\\talks\\http:\\user:secret@127.0.0.1:80\\x.wmv",
         L"Z:\\talks\\http:\\****@127.0.0.1:80\\x.wmv"},
        {L"1: [http://bob@corp.example:PW71x@host/t.wmv]", L"1: [http://****@host/t.wmv]"},
        {L"http://a:b@h \"https:\\\\c:d@h\"", L"http://****@h\""},
        // A blank typed into the password hides no part of it.
        {L"https://ann:p%40ss word@host/talk one.wmv", L"https://****@host/talk one.wmv"},
        {L"http://host/x.wmv and ann:b@c", L"http://host/x.wmv and ann:b@c"},
        // Typed unencoded, a password may hold "/", "#", "?" or "@", before or after one
        // another: all of it is masked, in the address and in the path the system made of it;
        // without a user info a browser reads, what follows the first colon.
        {L"http://ann:Sl/x@host/talk.wmv", L"http://ann:****@host/talk.wmv"},
        {L"http://ann:Hs#x@host/talk.wmv", L"http://ann:****@host/talk.wmv"},
        {L"http://alice:W9@x/7#k?Qz@host/t.wmv", L"http://****@host/t.wmv"},
        {L"http://alice:Qz/7#k?p@W9x@host/t.wmv", L"http://alice:****@host/t.wmv"},
        {L"C:\\talks\\http:\\ann:Sl\\x@host\\talk.wmv", L"C:\\talks\\http:\\****@host\\talk.wmv"},
        {L"C:\\talks\\http:\\alice:Qz\\7#k?p@W9x@host\\t.wmv",
         L"C:\\talks\\http:\\alice:****@host\\t.wmv"},
        // Where a password ends is unclear when an "@" follows: up to the last one.
        {L"https://ann:a/b#c?d@e@host:8080/t.wmv?u=f@g", L"https://ann:****@g"},
        {L"vexohttp://ann:s3cret@host/t.wmv?x=a@b", L"vexohttp://****@b"},
        {L"\"http://ann:Hs#x@h/t\" and mail@x", L"\"http://ann:****@x"},
        {L"http://host:8080/a@b", L"http://host:****@b"},
        {L"http://host:8080#a@b", L"http://host:****@b"},
        {L"http://[::1]:8080/a@b", L"http://[::1]:8080/a@b"},
        {L"http://ann:1234@host/t.wmv", L"http://****@host/t.wmv"},
        {L"http://u16:20245/Rw16@host/t.wmv", L"http://u16:****@host/t.wmv"},
        {L"http://u16:?Rw16@host/t.wmv", L"http://u16:****@host/t.wmv"},
        {L"http://host/a@b", L"http://host/a@b"},
        // A tab or a line end typed into a password is the address's: masked with it.
        {L"http://ann:pa\tss@host/t.wmv", L"http://****@host/t.wmv"},
        {L"http://ann:pa\nss@host/t.wmv", L"http://****@host/t.wmv"},
        // The player's schemes written without slashes still name a host.
        {L"vexohttp:u19:pw@host/t.wmv", L"vexohttp:****@host/t.wmv"},
        {L"C:\\talks\\vexohttp:u19:pw@host\\t.wmv", L"C:\\talks\\vexohttp:****@host\\t.wmv"},
        {L"HTTP:ann:pw@host", L"HTTP:****@host"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaskURLPassword(c.url), c.shown) << c.url;
    }
    // The check's own message never repeats the password, however the address is refused.
    const struct {
        const wchar_t* url;
        const wchar_t* quoted;
        const wchar_t* secret;
    } refused[] = {
        {L"http://ann:s3cret@host:99999/x", L"\"http://****@host:99999/x\"", L"s3cret"},
        {L"http://ann:pa\tsZq9@host/x", L"\"http://****@host/x\"", L"sZq9"},
        {L"http://ann:pa\nsZq9@host/x", L"\"http://****@host/x\"", L"sZq9"},
        {L"vexohttp:u19:pwSecret@host/x", L"\"vexohttp:****@host/x\"", L"pwSecret"},
        {L"http://u16:Rw/16@host/x", L"\"http://u16:****@host/x\"", L"Rw"},
    };
    for (const auto& c : refused) {
        const std::wstring error = CheckURL(c.url);
        const std::string shown(error.begin(), error.end());
        EXPECT_NE(error.find(c.quoted), std::wstring::npos) << shown;
        EXPECT_EQ(error.find(c.secret), std::wstring::npos) << shown;
    }
}

// The opener and the masking read an address alike: what the player would send as user name
// and password is exactly what the shown address hides, and the host it would reach is what
// the shown address names.
TEST(UrlCheck, TheMaskHidesWhatTheOpenerSends)
{
    const wchar_t* const urls[] = {
        L"http://ann:s3cret@host:8080/t.wmv",
        L"http://bob@corp.example:PW71x@host/t.wmv",
        L"http://CORP\\alice:PW72x@host/t.wmv",
        L"https://alice:W9%40x%2F7%23k%3FQz@host/t.wmv?id=3#at",
        L"mms://ann:p@ss:w@media.example:1755/live",
        L"vexohttp://ann@host/t.wmv",
        L"http://host/t.wmv",
    };
    for (const wchar_t* url : urls) {
        SCOPED_TRACE(std::string(url, url + wcslen(url)));
        UrlParts raw;
        ASSERT_TRUE(ParseUrl(url, false, &raw));
        UrlParts decoded;
        ASSERT_TRUE(ParseUrl(url, true, &decoded));
        const std::wstring shown = MaskURLPassword(url);
        const std::wstring start = raw.scheme + L"://";
        const bool credentials = !raw.user.empty() || !raw.password.empty();
        EXPECT_EQ(shown.rfind(start + (credentials ? L"****@" : L"") + raw.host, 0), 0u)
            << std::string(shown.begin(), shown.end());
        for (const std::wstring& secret :
             {raw.user, raw.password, decoded.user, decoded.password}) {
            if (!secret.empty()) {
                EXPECT_EQ(shown.find(secret), std::wstring::npos)
                    << std::string(shown.begin(), shown.end());
            }
        }
        EXPECT_TRUE(IsSupportedURL(url));
        EXPECT_EQ(CheckURL(url), L"");
    }
    UrlParts parts;
    ASSERT_TRUE(ParseUrl(L"http://bob@corp.example:PW71x@host/t.wmv", false, &parts));
    EXPECT_EQ(parts.user, L"bob@corp.example");
    EXPECT_EQ(parts.password, L"PW71x");
    EXPECT_EQ(parts.host, L"host");
    ASSERT_TRUE(ParseUrl(L"http://CORP\\alice:PW72x@host/t.wmv", false, &parts));
    EXPECT_EQ(parts.user, L"CORP\\alice");
    EXPECT_EQ(parts.host, L"host");
}

// A password typed with an unencoded "/", "?" or "#" and an "@" after it, where the address does
// not read as a valid one: not opened, and told in one sentence how to write it, never as a
// missing file or an invalid URL; its password masked, the scheme and host kept.
TEST(UrlCheck, AnUnclearPasswordIsToldHowToWriteIt)
{
    const std::wstring told =
        L"\" cannot be opened because it is unclear where its password ends: write a \"/\", "
        L"\"?\", \"#\" or \"@\" in the user name or password percent-encoded (%2F, %3F, %23, "
        L"%40).";
    const struct {
        const wchar_t* url;
        const wchar_t* shown;
    } cases[] = {
        {L"http://alice:Qz/7#k?p@W9x@host/t.wmv", L"http://alice:****@host/t.wmv"},
        {L"https://ann:Sl/x9@host/x", L"https://ann:****@host/x"},
        {L"vexohttp://ann:Hs#x@host/t.wmv", L"vexohttp://ann:****@host/t.wmv"},
        {L"http://u16:7x#Rw16@host/t.wmv", L"http://u16:****@host/t.wmv"},
        {L"http://bob@corp.example:Qz/7@host/t.wmv", L"http://****@host/t.wmv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url, c.url + wcslen(c.url)));
        EXPECT_TRUE(UserInfoUnclear(c.url));
        EXPECT_EQ(CheckURL(c.url), L"The URL \"" + std::wstring(c.shown) + told);
        EXPECT_FALSE(IsSupportedURL(c.url));
        EXPECT_TRUE(NamesURL(c.url));
        UrlParts parts;
        EXPECT_FALSE(ParseUrl(c.url, true, &parts));
    }
    // No "@" after it: a host with a port that is no number, as a browser reads it.
    EXPECT_FALSE(UserInfoUnclear(L"http://alice:Qz/7"));
    EXPECT_EQ(CheckURL(L"http://alice:Qz/7"), Invalid(L"http://alice:Qz/7"));
    // What the command line takes for an address rather than a file.
    for (const wchar_t* address : {L"http://x", L"HTTPS://x", L"mms://x", L"rtsp://x",
                                   L"vexohttp://x", L"VexoMms://x"}) {
        EXPECT_TRUE(NamesURL(address)) << address;
    }
    for (const wchar_t* path : {L"C:\\talk.wmv", L"ftp://host/x", L"talk.wmv", L"",
                                L"httpx:/x", L"C:\\http:\\x"}) {
        EXPECT_FALSE(NamesURL(path)) << path;
    }
    // An address that reads as a valid one is opened as it reads, whatever its "@" after the
    // authority: it is only masked where a password could stand.
    for (const wchar_t* address :
         {L"http://alice:W9@x/7#k?Qz@host/t.wmv", L"http://u16:20245/Rw16@host/t.wmv",
          L"http://u16:7#Rw16@host/t.wmv", L"http://u16:?Rw16@host/t.wmv",
          L"http://host:8080/a@b"}) {
        EXPECT_EQ(CheckURL(address), L"") << address;
        EXPECT_TRUE(IsSupportedURL(address)) << address;
    }
}

TEST(UrlCheck, UserInfoIsLeftOutOfKeptUrls)
{
    const struct {
        const wchar_t* url;
        const wchar_t* kept;
    } cases[] = {
        {L"http://ann:s3cret@host:8080/t.wmv", L"http://host:8080/t.wmv"},
        {L"http://ann:p@ss:w@host/t.wmv", L"http://host/t.wmv"},
        {L"http://ann:@host/t.wmv", L"http://host/t.wmv"},
        {L"http://ann@host/t.wmv", L"http://host/t.wmv"},
        {L"http://bob@corp.example:PW71x@host/t.wmv", L"http://host/t.wmv"},
        {L"http://CORP\\alice:PW72x@host/t.wmv", L"http://host/t.wmv"},
        {L"http://host:8080/a:b@c", L"http://host:****@c"},
        {L"http://host/t.wmv", L"http://host/t.wmv"},
        {L"mailto:ann:x@host", L"mailto:ann:x@host"},
        {L"", L""},
        {L"http://ann:s3cret@", L"http://"},
        {L"http:\\\\ann:s3cret@host\\t.wmv", L"http:\\\\host\\t.wmv"},
        {L"http://ann:Sl/x@host/talk.wmv", L"http://ann:****@host/talk.wmv"},
        {L"http://alice:W9@x/7#k?Qz@host/t.wmv", L"http://host/t.wmv"},
        {L"http://host:8080/a@b", L"http://host:****@b"},
        {L"http://host/a@b", L"http://host/a@b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutURLUserInfo(c.url), c.kept) << c.url;
    }
}
