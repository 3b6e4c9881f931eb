// Base64 (RFC 4648, with "=" padding) for texts every layer writes: an HTTP request's basic
// credentials, the lines of a copy kept protected. Written here because the system's own
// (crypt32's) runs at a few megabytes a second under Wine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Appends the base64 of data[0, size) to out.
inline void AppendBase64(const void* data, size_t size, std::string* out)
{
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->reserve(out->size() + (size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < size; i += 3) {
        const uint32_t v =
            (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        const char quad[4] = {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63],
                              kDigits[v & 63]};
        out->append(quad, 4);
    }
    if (i + 1 == size) {
        const uint32_t v = uint32_t(bytes[i]) << 16;
        const char quad[4] = {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
        out->append(quad, 4);
    } else if (i + 2 == size) {
        const uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        const char quad[4] = {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63],
                              '='};
        out->append(quad, 4);
    }
}

// Appends the bytes of a base64 text to out: false for a text that is none (a character
// outside the alphabet, a length that is no multiple of four, padding before its end).
inline bool AppendFromBase64(const char* text, size_t size, std::string* out)
{
    const auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') {
            return c - 'A';
        }
        if (c >= 'a' && c <= 'z') {
            return c - 'a' + 26;
        }
        if (c >= '0' && c <= '9') {
            return c - '0' + 52;
        }
        return c == '+' ? 62 : c == '/' ? 63 : -1;
    };
    if (size % 4 != 0) {
        return false;
    }
    out->reserve(out->size() + size / 4 * 3);
    for (size_t i = 0; i < size; i += 4) {
        const bool final = i + 4 == size;
        const int pad = final && text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        int v[4] = {};
        for (int k = 0; k < 4 - pad; ++k) {
            v[k] = value(text[i + k]);
            if (v[k] < 0) {
                return false;
            }
        }
        const uint32_t bits = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) |
                              (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out->push_back(static_cast<char>(bits >> 16));
        if (pad < 2) {
            out->push_back(static_cast<char>((bits >> 8) & 0xFF));
        }
        if (pad < 1) {
            out->push_back(static_cast<char>(bits & 0xFF));
        }
    }
    return true;
}
