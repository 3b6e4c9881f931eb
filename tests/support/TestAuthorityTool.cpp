// test_authority.exe trust|distrust <certificate.der>: the peers' test authority put into or
// taken out of the trusted roots of the prefix it runs in, for scripts that start the player
// against the loopback TLS peers (scripts/net-screenshots.sh). Exit code 0 on success.
#include "tests/support/TestAuthority.h"

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: test_authority trust|distrust <certificate.der>\n");
        return 2;
    }
    const std::wstring verb = argv[1];
    const std::wstring wide = argv[2];
    const std::vector<BYTE> der = orvane::test::ReadCertificate(std::string(wide.begin(),
                                                                            wide.end()));
    if (der.empty()) {
        std::fprintf(stderr, "test_authority: cannot read %ls\n", argv[2]);
        return 1;
    }
    if (verb == L"trust") {
        PCCERT_CONTEXT added = orvane::test::TrustCertificate(der);
        if (added == nullptr) {
            return 1;
        }
        CertFreeCertificateContext(added);
        return 0;
    }
    if (verb == L"distrust") {
        return orvane::test::DistrustCertificate(der) ? 0 : 1;
    }
    return 2;
}
