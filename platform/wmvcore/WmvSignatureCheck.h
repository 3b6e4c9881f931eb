// A certificate's ECDSA signature checked against its issuer's key here, for the signatures that
// Wine's chain engine refuses although they are sound: it takes an r or s shorter than the curve's
// size (a leading zero byte, about one signature in 160) as a bad signature.
#pragma once

#include <windows.h>
#include <wincrypt.h>

namespace orvane::wmv {

class WmvSignatureCheck {
public:
    // True when the subject's ECDSA signature (SHA-256, -384 or -512) verifies with the issuer's
    // public key; false for any other algorithm or any fault.
    static bool SignedBy(PCCERT_CONTEXT subject, PCCERT_CONTEXT issuer);
    // True when every element of the chain that the engine marked as badly signed verifies here
    // against the next element (the last against itself); false when there is none to check.
    static bool ChainSignaturesSound(const CERT_CHAIN_CONTEXT& chain);
};

}  // namespace orvane::wmv
