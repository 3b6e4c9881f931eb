// The names a server's certificate is issued for, and whether the host a URL names is one of
// them: an address only by the certificate's IP entries, a host name by its DNS entries (a
// wildcard standing for one whole left-most label), the subject's common name only where the
// certificate has no alternative names of that kind. Window-free apart from reading a
// certificate, so the rules are tested without a server.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

namespace orvane::wmv {

class WmvCertificateNames {
public:
    // The alternative names and the common name of a certificate (none when unreadable).
    static WmvCertificateNames Of(PCCERT_CONTEXT certificate);

    void AddDnsName(const std::string& name) { m_dnsNames.push_back(name); }
    void AddAddress(const std::vector<unsigned char>& bytes) { m_addresses.push_back(bytes); }
    void SetCommonName(const std::string& name) { m_commonName = name; }

    // The host as the URL gives it: a host name, an IPv4 address or an IPv6 one (bracketed
    // or not).
    bool Matches(const std::string& host) const;

    // The 4 or 16 bytes of an address written as one; false for anything else (a name).
    static bool ParseAddress(const std::string& text, std::vector<unsigned char>* bytes);
    // A DNS entry or common name against a host name, without regard to ASCII case and to one
    // final dot; "*.example.com" stands for any one label before "example.com", never for
    // none or for two, and a wildcard is taken only as a whole left-most label above at least
    // two more.
    static bool NameMatches(const std::string& presented, const std::string& host);

private:
    std::vector<std::string> m_dnsNames;
    std::vector<std::vector<unsigned char>> m_addresses;
    std::string m_commonName;
};

}  // namespace orvane::wmv
