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
    // colon: a password typed with an unencoded "/", "?" or "#" may run on to it (after up to
    // five digits it reads as a port: "http://ann:20245/Rw@host"), and no one can tell where it
    // ends, nor which host is meant. Such an address is not opened, and it is masked up to its
    // last "@" (lastAt).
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
    // Even "host:port" may be a user name and the digits a password's first ones: only an
    // authority with neither is what it reads as. A user info holds no unencoded "[", so a
    // bracketed address with its port is a host.
    const size_t host = a.at == UrlAuthority::npos ? a.begin : a.at + 1;
    const bool bracketed = host < a.end && text[host] == L'[';
    a.unclear = a.at != UrlAuthority::npos || (!bracketed && text.find(L':', host) < a.end);
    return a;
}
