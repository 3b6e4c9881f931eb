// Which texts the player treats as URLs: the check of a typed URL, the private schemes
// ("vexohttp", "vexomms") turned into the public ones the network reader understands, and a
// short name derived from a URL. Free functions without state, callable from any thread.
#pragma once

#include <string>

namespace UrlCheck {

// How a URL splits; the scheme class decides what the player does with it.
enum class SchemeClass { kUnknown, kHttp, kHttps, kFile, kFtp, kGopher, kNews, kMailto };

struct UrlParts {
    std::wstring scheme;
    SchemeClass schemeClass = SchemeClass::kUnknown;
    std::wstring user;
    std::wstring password;
    std::wstring host;
    unsigned port = 0;
    std::wstring path;  // with the query
};

// Splits "scheme:[//[user[:password]@]host[:port]]path" as RFC 3986 reads it (the authority to
// the first "/", "?" or "#"; an IPv6 host bracketed, "[::1]:8080", kept with its brackets);
// false for a text it cannot split. decode: percent-escapes in the user, password and path are
// decoded as UTF-8 (a run that is none stays as written).
bool ParseUrl(const std::wstring& url, bool decode, UrlParts* out);

// The text before the first colon; empty without a colon or with one at the start.
std::wstring GetURLScheme(const std::wstring& url);
// The error text for a URL that may not be opened; empty when it may.
std::wstring CheckURL(const std::wstring& url);
bool IsSupportedURL(const std::wstring& text);
// The text begins with a scheme the player opens ("http:", "vexohttp:"): never a file's path,
// even when the check refuses it.
bool NamesURL(const std::wstring& text);
// An address after "scheme://" that could hold a password typed with an unencoded "/", "?" or
// "#" (an "@" follows): masked up to its last "@", and, where it does not read as a valid
// address, refused in words that say how to write the password.
bool UserInfoUnclear(const std::wstring& url);
std::wstring MapPrivateScheme(const std::wstring& url);
std::wstring GetURLFileName(const std::wstring& url, bool stripExtension);
// The URL with its user info (everything between the scheme's slashes and the "@" before the
// host, platform/base/UrlAuthority.h; a tab or line end typed into it included), or where an
// "@" follows a "host:port" what could be a password after its colon, replaced by "****", for
// every text a person or a log sees; the URL itself when it has none.
std::wstring MaskURLPassword(const std::wstring& url);
// The URL with its user info and its "@" left out, for what is kept on disk; the URL itself
// when it has none.
std::wstring WithoutURLUserInfo(const std::wstring& url);

// The messages of the check (ids 190 to 196 of the player's string table).
std::wstring Message(int id);

}  // namespace UrlCheck
