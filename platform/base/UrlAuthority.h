// Where the user name and password of an address end: the one reading that the URL check, the
// Windows Media stand-in's opener and every masking of an address shown, traced, dumped or kept
// share, so that what is hidden is exactly what the player would send.
#pragma once

#include <string>

// The authority of an address, read from just after its scheme's slashes. It ends at the first
// "/", "?" or "#", as a browser reads it ("\" belongs to a domain user, "CORP\ann"); its user
// info runs to the last "@" in it.
struct UrlAuthority {
    static constexpr size_t npos = std::wstring::npos;

    size_t begin = 0;  // the first character after the slashes
    size_t end = 0;    // the first "/", "?" or "#" after it, or the address's end
    size_t at = npos;  // the "@" that ends the user info; npos without one
    // Another "@" follows the authority of an address whose authority holds a user info or a
    // colon that begins no port: a password typed with an unencoded "/", "?" or "#" may run on
    // to it, and no one can tell where it ends. Such an address is not opened, and it is masked
    // up to its last "@" (lastAt).
    bool unclear = false;
    size_t lastAt = npos;

    // The "@" up to which the address is masked; npos when it has nothing to mask.
    size_t MaskEnd() const { return unclear ? lastAt : at; }
};

// text[begin, addressEnd): an address after its scheme's slashes.
inline UrlAuthority ReadUrlAuthority(const std::wstring& text, size_t begin, size_t addressEnd)
{
    UrlAuthority a;
    addressEnd = addressEnd < text.size() ? addressEnd : text.size();
    a.begin = begin < addressEnd ? begin : addressEnd;
    a.end = a.begin;
    while (a.end < addressEnd && text[a.end] != L'/' && text[a.end] != L'?' &&
           text[a.end] != L'#') {
        if (text[a.end] == L'@') {
            a.at = a.end;
        }
        ++a.end;
    }
    for (size_t i = a.end; i < addressEnd; ++i) {
        if (text[i] == L'@') {
            a.lastAt = i;
        }
    }
    if (a.lastAt == UrlAuthority::npos) {
        return a;
    }
    // "host:port" (digits, or none) is what it is; a colon before anything else is a password's.
    const size_t host = a.at == UrlAuthority::npos ? a.begin : a.at + 1;
    const size_t bracket = text.find(L']', host);
    const size_t colon = text.find(L':', bracket < a.end ? bracket : host);
    bool portOnly = true;
    if (colon < a.end) {
        portOnly = a.end - colon - 1 <= 5;
        for (size_t i = colon + 1; portOnly && i < a.end; ++i) {
            portOnly = text[i] >= L'0' && text[i] <= L'9';
        }
    }
    a.unclear = a.at != UrlAuthority::npos || !portOnly;
    return a;
}
