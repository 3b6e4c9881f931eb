// The value of one hexadecimal digit, for the texts the network source reads (chunk sizes,
// IPv6 addresses in certificates): 0-15, or -1 for any other character.
#pragma once

namespace orvane::wmv {

inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace orvane::wmv
