// Where the user name and password of an address end: the one reading that the URL check, the
// Windows Media stand-in's opener and every masking of an address shown, traced, dumped or kept
// share, so that what is hidden is at least what the player would send.
#pragma once

#include <string>

// The authority of an address, read from just after its scheme's slashes as RFC 3986 and every
// browser read it: it ends at the first "/", "?" or "#" ("\" belongs to a domain user,
// "CORP\ann"), its user info runs to the last "@" in it, and what follows is path, query and
// fragment, sent as such.
struct UrlAuthority {
    static constexpr size_t npos = std::wstring::npos;

    size_t begin = 0;  // the first character after the slashes
    size_t end = 0;    // the first "/", "?" or "#" after it, or the address's end
    size_t at = npos;  // the "@" that ends the user info; npos without one
    // Another "@" follows the authority of an address whose authority holds a user info or a
    // colon: a password typed with an unencoded "/", "?" or "#" may run on to it
    // ("http://ann:Rw/9@host" read as the host "ann" and a port that is none). The address is
    // read as it stands, but what could be that password is never shown: from the user info
    // (from after the colon of an authority without one, keeping the scheme and the host a
    // user recognises) up to the last "@" (lastAt).
    bool unclear = false;
    size_t lastAt = npos;
    size_t colon = npos;  // the authority's first ":" after its user info; npos without one

    // What is masked: [MaskBegin(), MaskEnd()); MaskEnd() is npos when nothing is.
    size_t MaskBegin() const { return unclear && at == npos ? colon + 1 : begin; }
    size_t MaskEnd() const { return unclear ? lastAt : at; }
    // The mask covers the whole user info (and so may be left out with its "@").
    bool MasksUserInfo() const { return MaskBegin() == begin; }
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
    const size_t host = a.at == UrlAuthority::npos ? a.begin : a.at + 1;
    const size_t colon = text.find(L':', host);
    a.colon = colon < a.end ? colon : UrlAuthority::npos;
    if (a.lastAt == UrlAuthority::npos) {
        return a;
    }
    // Even "host:port" may be a user name and the digits a password's first ones. A user info
    // holds no unencoded "[", so a bracketed address with its port is a host.
    const bool bracketed = host < a.end && text[host] == L'[';
    a.unclear = a.at != UrlAuthority::npos || (!bracketed && a.colon != UrlAuthority::npos);
    return a;
}
