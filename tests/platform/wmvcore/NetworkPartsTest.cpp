// The network reader's window-free parts: chunked decoding fed in every split, URL parsing
// (schemes, ports, credentials), Basic encoding, the system proxy's text forms, and what each
// verdict of the certificate check becomes, and which hosts a certificate's names stand for.
#include "platform/wmvcore/WmvCertificateNames.h"
#include "platform/wmvcore/WmvChunkedDecoder.h"
#include "platform/wmvcore/WmvHttpSource.h"
#include "platform/wmvcore/WmvNetworkConfig.h"
#include "platform/wmvcore/WmvTlsSession.h"

#include <winsock2.h>
#include <windows.h>
#include <nserror.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::wmv {
namespace {

// Feeds tables of inputs with their expected results through the reader's parsing, encoding and
// checking code, without opening a connection. The chunked decoder and the certificate names keep
// state, so each case gets a fresh object; the other parts are called as static functions. Small
// helpers turn a row into calls: one cuts wire text into pieces for the decoder, another splits
// comma-separated lists into certificate entries. Rows that expect a refusal mostly check the
// result alone. Failure messages carry the row's input, since many rows share one assertion.
std::string Decoded(const std::string& wire, size_t piece, bool* ok, bool* finished)
{
    WmvChunkedDecoder decoder;
    std::vector<uint8_t> out;
    *ok = true;
    // Stops at the first refused piece, so ok holds the verdict of the last Feed. The last piece
    // is clamped to what remains: 7 bytes in pieces of 3 go in as 3, 3 and 1. Output decoded
    // before a refusal is still returned.
    for (size_t at = 0; at < wire.size() && *ok; at += piece) {
        *ok = decoder.Feed(wire.data() + at, std::min(piece, wire.size() - at), &out);
    }
    *finished = decoder.Finished();
    return std::string(out.begin(), out.end());
}

// The two flags are independent: ok with finished false is a valid stream that has not reached its
// zero-size chunk yet. The body is compared only where ok is true.
struct ChunkCase {
    const char* wire;
    bool ok;
    bool finished;
    const char* body;
};

// The verdict, the finished flag and an accepted body must not depend on how the bytes are split.
// Pieces of 1 put a call boundary inside each CR LF pair and each multi-digit size, while 1000
// exceeds the longest row and delivers it in one call.
TEST(ChunkedDecoder, DecodesWhateverTheSplit)
{
    // Sizes are hexadecimal in either case: "A" and "a" both announce ten bytes. What follows a
    // ";" on the size line is skipped, and trailer lines after the zero chunk are consumed without
    // reaching the body. Bytes after the final blank line are ignored and do not turn the stream
    // into a failure.
    const ChunkCase cases[] = {
        {"5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", true, true, "hello world"},
        {"A;name=value\r\n0123456789\r\n0\r\n\r\n", true, true, "0123456789"},
        {"a\r\n0123456789\r\n0\r\nX-Trailer: 1\r\nY: 2\r\n\r\n", true, true, "0123456789"},
        {"3\r\nabc\r\n", true, false, "abc"},                 // the rest not yet arrived
        {"3\r\nabc\r\n0\r\n\r\nGARBAGE", true, true, "abc"},  // nothing after the end
        {"3\r\nabcd\r\n", false, false, "abc"},                // data longer than its size
        {"\r\n", false, false, ""},                            // no size
        {"zz\r\n", false, false, ""},
        {"1234567890123456\r\n", false, false, ""},            // an impossible size
        {"3\nabc\r\n", false, false, ""},                      // bare LF after the size
    };
    for (const ChunkCase& c : cases) {
        for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(1000)}) {
            bool ok = false;
            bool finished = false;
            const std::string body = Decoded(c.wire, piece, &ok, &finished);
            EXPECT_EQ(ok, c.ok) << c.wire << " in pieces of " << piece;
            EXPECT_EQ(finished, c.finished) << c.wire << " in pieces of " << piece;
            // How much was decoded before a refusal is not checked, although those rows do fill in
            // a body.
            if (c.ok) {
                EXPECT_EQ(body, c.body) << c.wire << " in pieces of " << piece;
            }
        }
    }
}

// The fields after result count only when it is S_OK; refused rows fill them with placeholders.
// The credentials flag is separate from the two strings, because a URL can name a user with no
// password: "ann@h" gives true, "ann" and an empty password.
struct UrlCase {
    const wchar_t* url;
    HRESULT result;
    bool secure;
    const char* host;
    unsigned port;
    const char* path;
    bool credentials;
    const char* user;
    const char* password;
};

// Covers what the request and the connection are built from. Schemes match in any case, while the
// host keeps the case it was typed in. An mms URL is read like http, with port 80 by default, and
// https defaults to 443. An explicit port never changes whether the connection is secure, so https
// with port 80 stays secure.
TEST(HttpUrl, SplitsSchemesPortsAndCredentials)
{
    // The authority is cut off first, then split at its last "@", and the user name ends at the
    // first ":". So "u:p@q@h" gives user "u", password "p@q" and host "h". In
    // "alice:W9@x/7#k?Qz@h/x" the authority stops at the "/", which leaves host "x" and path "/7",
    // the fragment being dropped. Percent escapes are decoded in user name and password but kept
    // in the path. The literals written as "z\xc3\xb6" "e" are split because a hex escape would
    // otherwise take the "e" as another digit.
    const UrlCase cases[] = {
        {L"http://host/a/b.wmv", S_OK, false, "host", 80, "/a/b.wmv", false, "", ""},
        {L"HTTP://Host:8080", S_OK, false, "Host", 8080, "/", false, "", ""},
        {L"http://h:1/x?y=1#frag", S_OK, false, "h", 1, "/x?y=1", false, "", ""},
        {L"http://h?q", S_OK, false, "h", 80, "/?q", false, "", ""},
        {L"mms://media.example/talk.wmv", S_OK, false, "media.example", 80, "/talk.wmv", false,
         "", ""},
        {L"mms://media.example:1755/talk", S_OK, false, "media.example", 1755, "/talk", false, "",
         ""},
        {L"https://h/x", S_OK, true, "h", 443, "/x", false, "", ""},
        {L"HTTPS://ann:s3cret@h:8443/t.wmv?k=1", S_OK, true, "h", 8443, "/t.wmv?k=1", true, "ann",
         "s3cret"},
        {L"https://h:80/", S_OK, true, "h", 80, "/", false, "", ""},
        {L"http://ann:s3cret@h:81/x", S_OK, false, "h", 81, "/x", true, "ann", "s3cret"},
        {L"http://ann@h/x", S_OK, false, "h", 80, "/x", true, "ann", ""},
        {L"http://a%40b:p%3Aw@h/x", S_OK, false, "h", 80, "/x", true, "a@b", "p:w"},
        {L"http://u:p@q@h/x", S_OK, false, "h", 80, "/x", true, "u", "p@q"},
        // A user name holding "@" or "\": the player's reading, which its masking shares.
        {L"http://bob@corp.example:PW@h/x", S_OK, false, "h", 80, "/x", true,
         "bob@corp.example", "PW"},
        {L"http://CORP\\alice:PW@h/x", S_OK, false, "h", 80, "/x", true, "CORP\\alice", "PW"},
        {L"http://alice:W9%40x%2F7%23k%3FQz@h/x", S_OK, false, "h", 80, "/x", true, "alice",
         "W9@x/7#k?Qz"},
        // The authority ends at the first "/", "?" or "#": an "@" after it is the path's,
        // query's or fragment's, sent as it stands.
        {L"http://h:18101/talks/a@b.wmv", S_OK, false, "h", 18101, "/talks/a@b.wmv", false, "",
         ""},
        {L"http://h:1/x.wmv?u=a@b.example", S_OK, false, "h", 1, "/x.wmv?u=a@b.example", false,
         "", ""},
        {L"http://ann:pw@h:2/u/ann@example.com/t.wmv", S_OK, false, "h", 2,
         "/u/ann@example.com/t.wmv", true, "ann", "pw"},
        {L"http://h:3/x.wmv#a@b", S_OK, false, "h", 3, "/x.wmv", false, "", ""},
        {L"http://alice:W9@x/7#k?Qz@h/x", S_OK, false, "x", 80, "/7", true, "alice", "W9"},
        {L"http://u16:20245/Rw16@h/x", S_OK, false, "u16", 20245, "/Rw16@h/x", false, "", ""},
        // A password typed with "/" before its "@" leaves a port that is none: refused.
        {L"http://alice:Qz/7#k?p@W9x@h/x", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        // IPv6, bracketed, with and without a port.
        {L"http://[::1]:18101/x.wmv", S_OK, false, "::1", 18101, "/x.wmv", false, "", ""},
        {L"https://[::1]/x.wmv", S_OK, true, "::1", 443, "/x.wmv", false, "", ""},
        {L"http://ann:pw@[fe80::1:2]:8/a@b", S_OK, false, "fe80::1:2", 8, "/a@b", true, "ann",
         "pw"},
        {L"http://[::ffff:127.0.0.1]?q", S_OK, false, "::ffff:127.0.0.1", 80, "/?q", false, "",
         ""},
        {L"http://[::1/x", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"http://[::1]x/", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"http://[g::1]/", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"http://::1/", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        // Beyond ASCII: the path percent-encoded as UTF-8, user name and password sent as
        // UTF-8, typed or percent-encoded alike.
        {L"http://h/Caf\u00e9.wmv", S_OK, false, "h", 80, "/Caf%C3%A9.wmv", false, "", ""},
        {L"http://h/Caf%C3%A9%20%C3%BC.wmv", S_OK, false, "h", 80, "/Caf%C3%A9%20%C3%BC.wmv",
         false, "", ""},
        {L"http://z\u00f6e:\u00e9\u00df\u20ac\U0001F600@h/x", S_OK, false, "h", 80, "/x", true,
         "z\xc3\xb6" "e", "\xc3\xa9\xc3\x9f\xe2\x82\xac\xf0\x9f\x98\x80"},
        {L"http://z%C3%B6e:%C3%A9%C3%9F%E2%82%AC%F0%9F%98%80@h/x", S_OK, false, "h", 80, "/x",
         true, "z\xc3\xb6" "e", "\xc3\xa9\xc3\x9f\xe2\x82\xac\xf0\x9f\x98\x80"},
        {L"http://h:65535/", S_OK, false, "h", 65535, "/", false, "", ""},
        {L"http://h:65536/", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"http://h:0/", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"http://h:/", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"http://h:8x/", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"http:///x", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"https:///x", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"http://h/a b", NS_E_INVALID_NAME, false, "", 0, "", false, "", ""},
        {L"httpsx://h/x", NS_E_UNKNOWN_PROTOCOL, false, "", 0, "", false, "", ""},
        {L"rtsp://h/x", NS_E_UNKNOWN_PROTOCOL, false, "", 0, "", false, "", ""},
        {L"c:\\talk.wmv", NS_E_UNKNOWN_PROTOCOL, false, "", 0, "", false, "", ""},
    };
    for (const UrlCase& c : cases) {
        WmvHttpUrl url;
        EXPECT_EQ(WmvHttpSource::ParseUrl(c.url, &url), c.result) << c.url;
        // A refused URL has no parts to compare, so the row ends here.
        if (c.result != S_OK) {
            continue;
        }
        EXPECT_EQ(url.secure, c.secure) << c.url;
        EXPECT_EQ(url.host, c.host) << c.url;
        EXPECT_EQ(url.port, c.port) << c.url;
        EXPECT_EQ(url.path, c.path) << c.url;
        EXPECT_EQ(url.hasCredentials, c.credentials) << c.url;
        EXPECT_EQ(url.user, c.user) << c.url;
        EXPECT_EQ(url.password, c.password) << c.url;
    }
}

TEST(HttpUrl, AVeryLongUrlParsesWithoutLoss)
{
    // The path is 100001 characters long, more than a 16-bit length can count (65535), so a fixed
    // buffer or a narrow counter on the way would show up as a shorter path.
    const std::wstring path = L"/" + std::wstring(100000, L'x');
    WmvHttpUrl url;
    ASSERT_EQ(WmvHttpSource::ParseUrl(L"http://h" + path, &url), S_OK);
    EXPECT_EQ(url.path.size(), path.size());
}

// Three bytes become four characters; one byte left over ends in "==" and two end in "=". The ten
// bytes of "ann:s3cret" leave one over and give 16 characters. The row of bytes above 0x7F catches
// an encoder that sign-extends char before shifting.
TEST(HttpUrl, Base64OfEveryTailLength)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"ann:s3cret", "YW5uOnMzY3JldA=="}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WmvHttpSource::Base64(c.first), c.second) << c.first;
    }
}

// The scheme is an input, not a result: the same text can name a different proxy for http and for
// https.
struct ProxyTextCase {
    const wchar_t* text;
    const wchar_t* scheme;  // of the address to open
    const wchar_t* host;    // "" = unusable
    DWORD port;
};

TEST(SystemProxy, ProxyServerTextForms)
{
    const ProxyTextCase cases[] = {
        {L"proxy:3128", L"http", L"proxy", 3128},
        {L"proxy:3128", L"https", L"proxy", 3128},
        {L"proxy", L"http", L"proxy", 80},
        {L"http://proxy:8080/", L"http", L"proxy", 8080},
        {L"ftp=f:21;http=web:8080;https=s:443", L"http", L"web", 8080},
        {L"ftp=f:21;http=web:8080;https=s:443", L"https", L"s", 443},
        {L"https=s:443 http=web:81", L"http", L"web", 81},
        {L"HTTPS=s:444 http=web:81", L"https", L"s", 444},
        {L"http=web:81", L"https", L"", 0},
        {L"ftp=f:21", L"http", L"", 0},
        {L"proxy:70000", L"http", L"", 0},
        {L"proxy:abc", L"http", L"", 0},
        {L"", L"http", L"", 0},
    };
    for (const ProxyTextCase& c : cases) {
        const WmvProxy proxy = WmvNetworkConfig::ParseProxyServer(c.text, c.scheme);
        // There is no error code to test: unusable text shows only as an empty host with port 0.
        EXPECT_EQ(proxy.host, c.host) << c.text << " for " << c.scheme;
        EXPECT_EQ(proxy.port, c.port) << c.text << " for " << c.scheme;
    }
}

// The list is the user's set of exceptions, and bypassed means that the host is reached without
// the proxy.
struct BypassCase {
    const wchar_t* list;
    const wchar_t* host;
    bool bypassed;
};

TEST(SystemProxy, OverrideListExemptsHosts)
{
    const BypassCase cases[] = {
        {L"<local>", L"intranet", true},
        {L"<local>", L"127.0.0.1", false},
        {L"*.example.org", L"media.example.org", true},
        {L"*.example.org", L"example.com", false},
        {L"10.*;<local>", L"10.1.2.3", true},
        {L"MEDIA.example", L"media.EXAMPLE", true},
        {L"", L"anything", false},
        {L";;", L"anything", false},
    };
    for (const BypassCase& c : cases) {
        EXPECT_EQ(WmvNetworkConfig::Bypassed(c.list, c.host), c.bypassed)
            << c.list << " / " << c.host;
    }
}

// The input is a set of bits, so several errors can be present at once and one reason has to win.
// The combined rows fix that order: revoked beats an untrusted root, and an untrusted root beats
// an expired date. Reordering the tests inside ChainResult would change which reason is reported.
TEST(CertificateCheck, EachChainErrorHasItsReason)
{
    const std::pair<DWORD, HRESULT> cases[] = {
        {0, S_OK},
        // Revocation is not asked for: not knowing it is no error.
        {CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION, S_OK},
        {CERT_TRUST_IS_PARTIAL_CHAIN, kTlsUnknownAuthority},
        {CERT_TRUST_IS_UNTRUSTED_ROOT, kTlsUnknownAuthority},
        {CERT_TRUST_IS_CYCLIC, kTlsUnknownAuthority},
        {CERT_TRUST_IS_EXPLICIT_DISTRUST, kTlsUnknownAuthority},
        {CERT_TRUST_IS_NOT_TIME_VALID, kTlsDateInvalid},
        {CERT_TRUST_IS_NOT_TIME_VALID | CERT_TRUST_IS_NOT_TIME_NESTED, kTlsDateInvalid},
        // An untrusted one that has also expired: who vouches for it comes first.
        {CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_NOT_TIME_VALID, kTlsUnknownAuthority},
        {CERT_TRUST_IS_REVOKED | CERT_TRUST_IS_UNTRUSTED_ROOT, kTlsRevoked},
        {CERT_TRUST_IS_NOT_SIGNATURE_VALID, kTlsInvalidCertificate},
        {CERT_TRUST_IS_NOT_VALID_FOR_USAGE, kTlsInvalidCertificate},
        {CERT_TRUST_INVALID_BASIC_CONSTRAINTS, kTlsInvalidCertificate},
    };
    for (const auto& c : cases) {
        // std::hex affects only the failure message, where the bits are easier to recognise.
        EXPECT_EQ(WmvTlsSession::ChainResult(c.first), c.second) << std::hex << c.first;
    }
}

// Here the input is a single code and not a set of bits, so no order of precedence arises. The two
// tables differ on a bad signature: the code TRUST_E_CERT_SIGNATURE counts as an unknown
// authority, while the chain bit for an invalid signature counts as an invalid certificate.
TEST(CertificateCheck, EachVerdictHasItsReason)
{
    const std::pair<HRESULT, HRESULT> cases[] = {
        {S_OK, S_OK},
        {CERT_E_UNTRUSTEDROOT, kTlsUnknownAuthority},
        {CERT_E_CHAINING, kTlsUnknownAuthority},
        {CERT_E_UNTRUSTEDCA, kTlsUnknownAuthority},
        {TRUST_E_CERT_SIGNATURE, kTlsUnknownAuthority},
        {CERT_E_CN_NO_MATCH, kTlsWrongName},
        {CERT_E_EXPIRED, kTlsDateInvalid},
        {CERT_E_VALIDITYPERIODNESTING, kTlsDateInvalid},
        {CRYPT_E_REVOKED, kTlsRevoked},
        {CERT_E_WRONG_USAGE, kTlsInvalidCertificate},
        {CERT_E_CRITICAL, kTlsInvalidCertificate},
    };
    for (const auto& c : cases) {
        // HRESULT is signed and the failure codes are negative; the cast keeps the same 32 bits.
        EXPECT_EQ(WmvTlsSession::CertificateResult(static_cast<DWORD>(c.first)), c.second)
            << std::hex << c.first;
    }
}

// Comma-separated lists of a certificate's DNS entries and IP entries, its common name, the
// host asked for and whether the certificate stands for it.
struct NameCase {
    // An empty list adds no entry at all, which is different from adding an empty name: whether
    // entries exist decides if the common name is consulted.
    const char* dns;
    const char* addresses;
    const char* common;
    const char* host;
    bool matches;
};

// Splits at each comma. An empty list gives no items and a trailing comma adds none, but two
// commas in a row give an empty item between them. For "a,b", the first pass takes "a" and moves
// to index 2; the second finds no comma, takes "b" and sets the index to the size, which ends the
// loop.
std::vector<std::string> Listed(const std::string& list)
{
    std::vector<std::string> items;
    size_t at = 0;
    while (at < list.size()) {
        const size_t comma = list.find(',', at);
        // Without a further comma the length passed is npos, so substr takes the rest of the text.
        items.push_back(list.substr(at, comma == std::string::npos ? comma : comma - at));
        at = comma == std::string::npos ? list.size() : comma + 1;
    }
    return items;
}

// The common name is a fallback with different conditions for the two kinds of host. For an
// address, one alternative name of either kind rules it out. For a host name only DNS entries do:
// a certificate with just an IP entry still matches "localhost" by its common name. A wildcard in
// the common name works as in a DNS entry.
TEST(CertificateNames, EachHostAgainstTheNamesIssued)
{
    const NameCase cases[] = {
        // Addresses: by the IP entries only.
        {"localhost", "127.0.0.1", "Loopback Server", "127.0.0.1", true},
        {"", "127.0.0.1", "", "127.0.0.1", true},
        {"localhost", "127.0.0.2", "Loopback Server", "127.0.0.1", false},
        {"127.0.0.1", "", "127.0.0.1", "127.0.0.1", false},  // a DNS entry is no address
        {"localhost", "", "127.0.0.1", "127.0.0.1", false},
        {"", "127.0.0.2", "127.0.0.1", "127.0.0.1", false},
        {"", "", "127.0.0.1", "127.0.0.1", true},  // no alternative names: the common name
        {"", "", "127.0.0.2", "127.0.0.1", false},
        {"", "::1", "", "::1", true},
        {"", "::1", "", "[::1]", true},
        {"", "0:0:0:0:0:0:0:1", "", "::1", true},
        {"", "::ffff:127.0.0.1", "", "::ffff:7f00:1", true},
        {"", "::1", "", "::2", false},
        {"", "127.0.0.1", "", "::ffff:127.0.0.1", false},
        {"*.0.0.1", "", "", "127.0.0.1", false},
        // Host names: by the DNS entries, the common name only without any.
        {"localhost", "127.0.0.1", "Loopback Server", "localhost", true},
        {"localhost", "", "", "LocalHost.", true},
        {"wrong.example", "", "localhost", "localhost", false},
        {"", "127.0.0.1", "localhost", "localhost", true},
        {"", "", "localhost", "localhost", true},
        {"", "", "", "localhost", false},
        // Wildcards: one whole left-most label, above two more.
        {"*.example.com", "", "", "www.example.com", true},
        {"*.Example.COM", "", "", "WWW.example.com", true},
        {"*.example.com", "", "", "example.com", false},
        {"*.example.com", "", "", "a.b.example.com", false},
        {"*.example.com", "", "", ".example.com", false},
        {"*.com", "", "", "example.com", false},
        {"w*.example.com", "", "", "www.example.com", false},
        {"www.*.com", "", "", "www.example.com", false},
        {"*.*.example.com", "", "", "a.b.example.com", false},
        {"*", "", "", "localhost", false},
        {"", "", "*.example.com", "www.example.com", true},
        {"other.example.com,*.example.com", "", "", "www.example.com", true},
    };
    for (const NameCase& c : cases) {
        // Entries accumulate in the object, so reusing it would let one row's names match in the
        // next.
        WmvCertificateNames names;
        for (const std::string& dns : Listed(c.dns)) {
            names.AddDnsName(dns);
        }
        for (const std::string& text : Listed(c.addresses)) {
            std::vector<unsigned char> bytes;
            // Stops the whole test if a row's own address does not parse, since the match below
            // would then be checked against the wrong entries.
            ASSERT_TRUE(WmvCertificateNames::ParseAddress(text, &bytes)) << text;
            names.AddAddress(bytes);
        }
        // Set for each row, even when the text is empty; an empty common name must then match no
        // host.
        names.SetCommonName(c.common);
        EXPECT_EQ(names.Matches(c.host), c.matches)
            << "dns " << c.dns << ", ip " << c.addresses << ", cn " << c.common << ": "
            << c.host;
    }
}

// The parser decides whether a host is compared as an address or as a name, so near misses must be
// refused: "1.example.com" begins like an address but is a host name.
TEST(CertificateNames, AddressesInTheirWrittenForms)
{
    const struct {
        const char* text;
        std::vector<unsigned char> bytes;  // empty: not an address
    } cases[] = {
        {"127.0.0.1", {127, 0, 0, 1}},
        {"255.255.255.255", {255, 255, 255, 255}},
        {"256.0.0.1", {}},
        {"127.0.1", {}},
        {"127.0.0.1.", {}},
        {"127.0.0.0001", {}},
        {"localhost", {}},
        {"1.example.com", {}},
        {"::", std::vector<unsigned char>(16, 0)},
        {"::1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"[::1]", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"fe80::a:B", {0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0x0B}},
        {"1:2:3:4:5:6:7:8", {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8}},
        {"::ffff:10.0.0.1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 10, 0, 0, 1}},
        {"1:2:3:4:5:6:7:8:9", {}},
        {"1::2::3", {}},
        {"1:2:3:4:5:6:7::8", {}},
        {":1", {}},
        {"1:", {}},
        {"12345::", {}},
        {"::g", {}},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes;
        // The expected verdict comes from the byte list: a valid address has 4 or 16 bytes and
        // never none, so an empty list can stand for refusal.
        EXPECT_EQ(WmvCertificateNames::ParseAddress(c.text, &bytes), !c.bytes.empty()) << c.text;
        // After a refusal, whatever the output holds is left unchecked.
        if (!c.bytes.empty()) {
            EXPECT_EQ(bytes, c.bytes) << c.text;
        }
    }
}

}  // namespace
}  // namespace orvane::wmv
