// The loopback peers' test certificate authority (scripts/net-peers.sh makes it with openssl at
// each start, <peers>/tls/ca.der), trusted while a TrustedTestAuthority lives (or between the
// two verbs of the test_authority tool, for scripts): it goes into the current user's "Root"
// store, which Wine's chain engine reads from the prefix's registry beside the host's own
// roots, so only this prefix trusts it, never the machine. Link crypt32.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orvane::test {

// The certificate as DER; a Unix path works under Wine. Empty when unreadable.
inline std::vector<BYTE> ReadCertificate(const std::string& path)
{
    std::vector<BYTE> der;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        BYTE buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) {
            der.insert(der.end(), buffer, buffer + n);
        }
        std::fclose(f);
    }
    return der;
}

// The registry store itself: Wine's system store (a collection over it) takes a deletion
// without ever writing it to the registry.
inline HCERTSTORE OpenUserRoots()
{
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER,
                         L"Root");
}

// Adds the certificate to the user's trusted roots; its context there, or null.
inline PCCERT_CONTEXT TrustCertificate(const std::vector<BYTE>& der)
{
    HCERTSTORE roots = OpenUserRoots();
    if (roots == nullptr) {
        return nullptr;
    }
    PCCERT_CONTEXT added = nullptr;
    if (!der.empty()) {
        CertAddEncodedCertificateToStore(roots, X509_ASN_ENCODING, der.data(),
                                         static_cast<DWORD>(der.size()),
                                         CERT_STORE_ADD_REPLACE_EXISTING, &added);
    }
    CertCloseStore(roots, 0);
    return added;
}

// Takes the certificate out of the user's trusted roots; false when it was not there.
inline bool DistrustCertificate(const std::vector<BYTE>& der)
{
    PCCERT_CONTEXT wanted = der.empty() ? nullptr
                                        : CertCreateCertificateContext(
                                              X509_ASN_ENCODING, der.data(),
                                              static_cast<DWORD>(der.size()));
    HCERTSTORE roots = OpenUserRoots();
    bool removed = false;
    if (wanted != nullptr && roots != nullptr) {
        PCCERT_CONTEXT found =
            CertFindCertificateInStore(roots, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, wanted,
                                       nullptr);
        // The delete frees the context it is given.
        removed = found != nullptr && CertDeleteCertificateFromStore(found);
    }
    if (roots != nullptr) {
        CertCloseStore(roots, 0);
    }
    if (wanted != nullptr) {
        CertFreeCertificateContext(wanted);
    }
    return removed;
}

class TrustedTestAuthority {
public:
    explicit TrustedTestAuthority(const std::string& derPath)
        : m_der(ReadCertificate(derPath))
    {
        PCCERT_CONTEXT added = TrustCertificate(m_der);
        m_trusted = added != nullptr;
        if (added != nullptr) {
            CertFreeCertificateContext(added);
        }
    }
    ~TrustedTestAuthority()
    {
        if (m_trusted) {
            DistrustCertificate(m_der);
        }
    }
    TrustedTestAuthority(const TrustedTestAuthority&) = delete;
    TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;

    bool Trusted() const { return m_trusted; }

private:
    std::vector<BYTE> m_der;
    bool m_trusted = false;
};

}  // namespace orvane::test
