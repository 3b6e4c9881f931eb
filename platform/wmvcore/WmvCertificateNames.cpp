// Matching the host a URL names against the names in a server's certificate, so the HTTPS
// source refuses a server whose certificate is issued for another host: the names read from
// the certificate's alternative names and subject, the URL's host parsed as an IPv4 or IPv6
// address where it is one, and names compared without case and without a final dot.
#include "platform/wmvcore/WmvCertificateNames.h"

#include "platform/wmvcore/WmvHexDigit.h"

#include <windows.h>
#include <wincrypt.h>

#include <algorithm>

namespace orvane::wmv {

namespace {

std::string Lowered(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

// Lower case, one final dot taken off (an absolute name is the same name).
std::string Canonical(const std::string& name)
{
    std::string s = Lowered(name);
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

std::string Utf8(const wchar_t* text)
{
    if (text == nullptr || *text == 0) {
        return std::string();
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) {
        return std::string();
    }
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

// Dotted decimal, four parts of 1 to 3 digits up to 255: the one form an address is written in
// (the older forms with fewer parts or octal digits name no host in a URL here).
bool ParseIpv4(const std::string& text, unsigned char out[4])
{
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.') {
                return false;
            }
            ++at;
        }
        unsigned value = 0;
        size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) {
            return false;
        }
        out[part] = static_cast<unsigned char>(value);
    }
    return at == text.size();
}

// Eight groups of up to four hex digits, one run of them left out as "::", the last 32 bits
// perhaps written as an IPv4 address.
bool ParseIpv6(const std::string& text, unsigned char out[16])
{
    unsigned char head[16] = {};
    unsigned char tail[16] = {};
    size_t headBytes = 0;
    size_t tailBytes = 0;
    bool gap = false;
    size_t at = 0;
    if (text.compare(0, 2, "::") == 0) {
        gap = true;
        at = 2;
    } else if (!text.empty() && text[0] == ':') {
        return false;
    }
    while (at < text.size()) {
        unsigned char* bytes = gap ? tail : head;
        size_t& used = gap ? tailBytes : headBytes;
        const size_t end = text.find(':', at);
        const std::string group = text.substr(at, end == std::string::npos ? end : end - at);
        if (group.find('.') != std::string::npos) {
            // The embedded IPv4 address ends the text.
            if (end != std::string::npos || headBytes + tailBytes + 4 > 16 ||
                !ParseIpv4(group, bytes + used)) {
                return false;
            }
            used += 4;
            at = text.size();
            break;
        }
        if (group.empty() || group.size() > 4 || headBytes + tailBytes + 2 > 16) {
            return false;
        }
        unsigned value = 0;
        for (char c : group) {
            const int d = HexDigitValue(c);
            if (d < 0) {
                return false;
            }
            value = value * 16 + static_cast<unsigned>(d);
        }
        bytes[used++] = static_cast<unsigned char>(value >> 8);
        bytes[used++] = static_cast<unsigned char>(value & 0xFF);
        if (end == std::string::npos) {
            at = text.size();
        } else if (text.compare(end, 2, "::") == 0) {
            if (gap) {
                return false;  // only one run may be left out
            }
            gap = true;
            at = end + 2;
        } else {
            at = end + 1;
            if (at == text.size()) {
                return false;  // a final single colon
            }
        }
    }
    if (gap ? headBytes + tailBytes > 14 : headBytes != 16) {
        return false;
    }
    std::fill(out, out + 16, 0);
    std::copy(head, head + headBytes, out);
    std::copy(tail, tail + tailBytes, out + 16 - tailBytes);
    return true;
}

}  // namespace

WmvCertificateNames WmvCertificateNames::Of(PCCERT_CONTEXT certificate)
{
    WmvCertificateNames names;
    if (certificate == nullptr || certificate->pCertInfo == nullptr) {
        return names;
    }
    const CERT_INFO* info = certificate->pCertInfo;
    const CERT_EXTENSION* extension =
        CertFindExtension(szOID_SUBJECT_ALT_NAME2, info->cExtension, info->rgExtension);
    CERT_ALT_NAME_INFO* alternatives = nullptr;
    DWORD size = 0;
    if (extension != nullptr &&
        CryptDecodeObjectEx(X509_ASN_ENCODING, X509_ALTERNATE_NAME, extension->Value.pbData,
                            extension->Value.cbData, CRYPT_DECODE_ALLOC_FLAG, nullptr,
                            &alternatives, &size) &&
        alternatives != nullptr) {
        for (DWORD i = 0; i < alternatives->cAltEntry; ++i) {
            const CERT_ALT_NAME_ENTRY& entry = alternatives->rgAltEntry[i];
            if (entry.dwAltNameChoice == CERT_ALT_NAME_DNS_NAME) {
                names.AddDnsName(Utf8(entry.pwszDNSName));
            } else if (entry.dwAltNameChoice == CERT_ALT_NAME_IP_ADDRESS) {
                const BYTE* bytes = entry.IPAddress.pbData;
                names.AddAddress(std::vector<unsigned char>(bytes,
                                                            bytes + entry.IPAddress.cbData));
            }
        }
    }
    if (alternatives != nullptr) {
        LocalFree(alternatives);
    }
    wchar_t common[256] = {};
    if (CertGetNameStringW(certificate, CERT_NAME_ATTR_TYPE, 0,
                           const_cast<char*>(szOID_COMMON_NAME), common, 256) > 1) {
        names.SetCommonName(Utf8(common));
    }
    return names;
}

bool WmvCertificateNames::ParseAddress(const std::string& text, std::vector<unsigned char>* bytes)
{
    std::string s = text;
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
        s = s.substr(1, s.size() - 2);
    }
    unsigned char out[16];
    if (s.find(':') != std::string::npos) {
        if (!ParseIpv6(s, out)) {
            return false;
        }
        bytes->assign(out, out + 16);
        return true;
    }
    if (!ParseIpv4(s, out)) {
        return false;
    }
    bytes->assign(out, out + 4);
    return true;
}

bool WmvCertificateNames::NameMatches(const std::string& presented, const std::string& host)
{
    const std::string pattern = Canonical(presented);
    const std::string name = Canonical(host);
    if (pattern.empty() || name.empty() || name.find('*') != std::string::npos) {
        return false;
    }
    if (pattern.find('*') == std::string::npos) {
        return pattern == name;
    }
    // "*." then a suffix of two labels or more, and no other wildcard.
    if (pattern.compare(0, 2, "*.") != 0 || pattern.find('*', 1) != std::string::npos) {
        return false;
    }
    const std::string suffix = pattern.substr(1);  // ".example.com"
    if (suffix.find('.', 1) == std::string::npos || suffix.size() >= name.size()) {
        return false;
    }
    const size_t label = name.size() - suffix.size();
    return name.compare(label, std::string::npos, suffix) == 0 &&
           name.find('.') == label;  // exactly one label before the suffix
}

bool WmvCertificateNames::Matches(const std::string& host) const
{
    std::vector<unsigned char> address;
    if (ParseAddress(host, &address)) {
        if (std::find(m_addresses.begin(), m_addresses.end(), address) != m_addresses.end()) {
            return true;
        }
        // An address in the common name counts only in a certificate without alternative
        // names at all, as older ones were made.
        std::vector<unsigned char> common;
        return m_addresses.empty() && m_dnsNames.empty() && ParseAddress(m_commonName, &common) &&
               common == address;
    }
    if (!m_dnsNames.empty()) {
        return std::any_of(m_dnsNames.begin(), m_dnsNames.end(),
                           [&](const std::string& name) { return NameMatches(name, host); });
    }
    return NameMatches(m_commonName, host);
}

}  // namespace orvane::wmv
