// Addresses as users write them, for the sweeps of the address reading: valid ones (schemes,
// hosts with and without a port, IPv4, IPv6 and names, user info written plainly, encoded, with
// an "@" in the user name or beyond ASCII, paths, queries and fragments holding "@", ":", digits
// and characters beyond ASCII), each with what RFC 3986 says it names, and ones whose password
// is typed with an unencoded "/", "?", "#" or "@", which no reading may show.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::test {

struct AddressHost {
    std::wstring written;  // "127.0.0.1:18101", "[::1]"
    std::wstring name;     // the host as the address holds it, brackets kept: "[::1]"
    std::string bare;      // as it is connected to: "::1"
    unsigned port = 0;     // 0: the scheme's
};

struct AddressUser {
    std::wstring written;   // up to and with its "@"; empty for none
    std::wstring user;      // decoded
    std::wstring password;  // decoded; empty for none
    std::string userBytes;  // as Basic sends them: UTF-8
    std::string passwordBytes;
    std::wstring passwordWritten;  // as typed, for the search of what is shown
};

struct AddressPath {
    std::wstring written;  // after the authority: path, query and fragment
    std::string sent;      // the request's target: UTF-8 percent-encoded, no fragment
    std::wstring decoded;  // path and query as the player reads them, no fragment
    std::wstring name;     // the last segment, decoded; empty: the host stands for it
};

struct AddressForm {
    std::wstring url;
    std::wstring scheme;
    std::wstring publicScheme;  // what the network reader is handed: vexohttp is http
    unsigned schemePort = 80;
    AddressHost host;
    AddressUser user;
    AddressPath path;
    std::wstring PublicUrl() const { return publicScheme + url.substr(scheme.size()); }
};

inline std::vector<AddressHost> SweepHosts()
{
    return {
        {L"127.0.0.1", L"127.0.0.1", "127.0.0.1", 0},
        {L"127.0.0.1:18101", L"127.0.0.1", "127.0.0.1", 18101},
        {L"[::1]", L"[::1]", "::1", 0},
        {L"[::1]:18101", L"[::1]", "::1", 18101},
        {L"localhost:8080", L"localhost", "localhost", 8080},
        {L"media.example", L"media.example", "media.example", 0},
    };
}

inline std::vector<AddressUser> SweepUsers()
{
    const std::wstring zoe = L"zo\u00eb";
    const std::wstring euro = L"\u00e9\u00df\u20ac\U0001F600x7";
    const std::string zoeBytes = "zo\xc3\xab";
    const std::string euroBytes = "\xc3\xa9\xc3\x9f\xe2\x82\xac\xf0\x9f\x98\x80x7";
    return {
        {L"", L"", L"", "", "", L""},
        {L"ann@", L"ann", L"", "ann", "", L""},
        {L"ann:s3cretA1@", L"ann", L"s3cretA1", "ann", "s3cretA1", L"s3cretA1"},
        {L"a%40b:p%2F%3F%23%40w9Q@", L"a@b", L"p/?#@w9Q", "a@b", "p/?#@w9Q",
         L"p%2F%3F%23%40w9Q"},
        {L"bob@corp.example:pw-Bob71xQ@", L"bob@corp.example", L"pw-Bob71xQ", "bob@corp.example",
         "pw-Bob71xQ", L"pw-Bob71xQ"},
        {L"zo%C3%AB:%C3%A9%C3%9F%E2%82%AC%F0%9F%98%80x7@", zoe, euro, zoeBytes, euroBytes,
         L"%C3%A9%C3%9F%E2%82%AC%F0%9F%98%80x7"},
        {zoe + L":" + euro + L"@", zoe, euro, zoeBytes, euroBytes, euro},
    };
}

inline std::vector<AddressPath> SweepPaths()
{
    return {
        {L"", "/", L"", L""},
        {L"/", "/", L"/", L""},
        {L"/talks/a@b.wmv", "/talks/a@b.wmv", L"/talks/a@b.wmv", L"a@b.wmv"},
        {L"/x.wmv?u=a@b.example", "/x.wmv?u=a@b.example", L"/x.wmv?u=a@b.example", L"x.wmv"},
        {L"/u/ann@example.com/talk.wmv", "/u/ann@example.com/talk.wmv",
         L"/u/ann@example.com/talk.wmv", L"talk.wmv"},
        {L"/x.wmv#a@b", "/x.wmv", L"/x.wmv", L"x.wmv"},
        {L"/a:b/10:30.wmv", "/a:b/10:30.wmv", L"/a:b/10:30.wmv", L"10:30.wmv"},
        {L"/2026/x.wmv?t=1:2@3", "/2026/x.wmv?t=1:2@3", L"/2026/x.wmv?t=1:2@3", L"x.wmv"},
        {L"/Caf%C3%A9%20%C3%BC.wmv", "/Caf%C3%A9%20%C3%BC.wmv", L"/Caf\u00e9 \u00fc.wmv",
         L"Caf\u00e9 \u00fc.wmv"},
        {L"/Caf\u00e9.wmv", "/Caf%C3%A9.wmv", L"/Caf\u00e9.wmv", L"Caf\u00e9.wmv"},
        {L"?q=a@b", "/?q=a@b", L"?q=a@b", L""},
        {L"#frag@x", "/", L"", L""},
    };
}

struct AddressScheme {
    const wchar_t* scheme;
    const wchar_t* publicScheme;
    unsigned port;
};

inline std::vector<AddressScheme> SweepSchemes()
{
    return {{L"http", L"http", 80},
            {L"https", L"https", 443},
            {L"mms", L"mms", 80},
            {L"vexohttp", L"http", 80},
            {L"vexomms", L"mms", 80}};
}

inline std::vector<AddressForm> ValidAddressForms(const std::vector<AddressScheme>& schemes,
                                                  const std::vector<AddressHost>& hosts,
                                                  const std::vector<AddressUser>& users,
                                                  const std::vector<AddressPath>& paths)
{
    std::vector<AddressForm> forms;
    for (const AddressScheme& scheme : schemes) {
        for (const AddressHost& host : hosts) {
            for (const AddressUser& user : users) {
                for (const AddressPath& path : paths) {
                    AddressForm form;
                    form.scheme = scheme.scheme;
                    form.publicScheme = scheme.publicScheme;
                    form.schemePort = scheme.port;
                    form.host = host;
                    form.user = user;
                    form.path = path;
                    form.url = form.scheme + L"://" + user.written + host.written + path.written;
                    forms.push_back(std::move(form));
                }
            }
        }
    }
    return forms;
}

inline std::vector<AddressForm> ValidAddressForms()
{
    return ValidAddressForms(SweepSchemes(), SweepHosts(), SweepUsers(), SweepPaths());
}

// A password typed with an unencoded "/", "?", "#" or "@": no reading may show any of it.
struct UnclearForm {
    std::wstring url;
    std::wstring scheme;
    std::vector<std::wstring> secretParts;  // the password's pieces between those characters
};

inline std::vector<UnclearForm> UnclearAddressForms()
{
    const std::vector<std::wstring> passwords = {
        L"Sl65u/xq7Kt",       L"Hs66v#xq8Lt",         L"Qm67w?xq9Mt",
        L"20245/Rw16Zq",      L"7#Rw17Zq",            L"?Rw18Zq",
        L"Wq91xA@Xr52yB/Tk63zC#Kz74wD?Qy85vE",      L"Qv16aF/Rb27bG#Sc38cH?Td49dI@Ue50eJ",
        L"Mn12pQ@Op34rS:Tu56vW/Xy78zA",             L"\u00e9\u00df\u20acPw/Qr19\U0001F600",
    };
    const std::vector<std::wstring> users = {L"ann", L"bob@corp.example", L"u16"};
    const std::vector<std::wstring> tails = {L"127.0.0.1:18101/a/x.wmv", L"[::1]/x.wmv",
                                             L"media.example/t.wmv?u=a@b", L"host#f"};
    std::vector<UnclearForm> forms;
    for (const AddressScheme& scheme : SweepSchemes()) {
        for (const std::wstring& password : passwords) {
            for (const std::wstring& user : users) {
                for (const std::wstring& tail : tails) {
                    UnclearForm form;
                    form.scheme = scheme.scheme;
                    form.url = form.scheme + L"://" + user + L":" + password + L"@" + tail;
                    for (size_t from = 0; from <= password.size();) {
                        const size_t cut =
                            std::min(password.find_first_of(L"/?#@:", from), password.size());
                        if (cut - from >= 4) {
                            form.secretParts.push_back(password.substr(from, cut - from));
                        }
                        from = cut + 1;
                    }
                    forms.push_back(std::move(form));
                }
            }
        }
    }
    return forms;
}

}  // namespace orvane::test
