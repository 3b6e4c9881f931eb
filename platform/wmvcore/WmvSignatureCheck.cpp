// ECDSA certificate signatures verified through CNG.
#include "platform/wmvcore/WmvSignatureCheck.h"

#include <bcrypt.h>

#include <cstring>
#include <vector>

namespace orvane::wmv {

namespace {

// One DER element's header at `at`: its tag, where its content starts and how long it is.
bool Element(const BYTE* der, size_t size, size_t at, BYTE* tag, size_t* start, size_t* length)
{
    if (at + 2 > size) {
        return false;
    }
    *tag = der[at];
    // Below 0x80 this byte is the length itself; otherwise its low seven bits say how many length
    // bytes follow. For 30 82 01 2C, 0x82 announces two bytes, n becomes 0x012C = 300, and the
    // content starts four bytes after the tag.
    size_t n = der[at + 1];
    at += 2;
    if (n & 0x80) {
        const size_t bytes = n & 0x7F;
        // A count of zero would be the indefinite form, which DER forbids. At most four bytes keep
        // n within 32 bits.
        if (bytes == 0 || bytes > 4 || at + bytes > size) {
            return false;
        }
        n = 0;
        for (size_t i = 0; i < bytes; ++i) {
            n = (n << 8) | der[at++];
        }
    }
    // The checks above keep at no larger than size, so the subtraction cannot wrap, whereas at + n
    // could with a 32-bit size_t.
    if (n > size - at) {
        return false;
    }
    *start = at;
    *length = n;
    return true;
}

// A DER INTEGER's magnitude right-aligned in `width` bytes; false when it does not fit.
bool Place(const BYTE* value, size_t length, BYTE* out, size_t width)
{
    // DER puts a zero byte before a magnitude whose top bit is set and drops other leading zeros.
    // For a 32-byte curve, r can thus arrive as 33 bytes or as 31 or fewer; stripping and
    // right-aligning brings each to the same width.
    while (length > 0 && *value == 0) {
        ++value;
        --length;
    }
    if (length > width) {
        return false;
    }
    // Bytes to the left are not written, so the caller must pass a zeroed buffer. With length 31
    // and width 32 the copy starts at out + 1.
    std::memcpy(out + width - length, value, length);
    return true;
}

// Names the CNG hash for a signature algorithm OID. Null for any other algorithm makes SignedBy
// return false before it parses anything.
const wchar_t* HashOf(const char* oid)
{
    if (std::strcmp(oid, szOID_ECDSA_SHA256) == 0) {
        return BCRYPT_SHA256_ALGORITHM;
    }
    if (std::strcmp(oid, szOID_ECDSA_SHA384) == 0) {
        return BCRYPT_SHA384_ALGORITHM;
    }
    if (std::strcmp(oid, szOID_ECDSA_SHA512) == 0) {
        return BCRYPT_SHA512_ALGORITHM;
    }
    return nullptr;
}

}  // namespace

bool WmvSignatureCheck::SignedBy(PCCERT_CONTEXT subject, PCCERT_CONTEXT issuer)
{
    if (subject == nullptr || issuer == nullptr || subject->pCertInfo == nullptr ||
        issuer->pCertInfo == nullptr ||
        subject->pCertInfo->SignatureAlgorithm.pszObjId == nullptr) {
        return false;
    }
    const wchar_t* hashName = HashOf(subject->pCertInfo->SignatureAlgorithm.pszObjId);
    // The issuer's key as an uncompressed point: 04, then X and Y of the curve's size each.
    const CRYPT_BIT_BLOB& point = issuer->pCertInfo->SubjectPublicKeyInfo.PublicKey;
    // The size test must come before the first byte is read. One format byte plus two equal halves
    // always makes an odd size, so an even one is refused.
    if (hashName == nullptr || point.cbData < 3 || point.pbData[0] != 0x04 ||
        point.cbData % 2 == 0) {
        return false;
    }
    // A P-256 point has 65 bytes, which gives a width of 32; a P-521 point has 133, which gives
    // 66.
    const size_t width = (point.cbData - 1) / 2;
    // Certificate: SEQUENCE { signed part, algorithm, BIT STRING { SEQUENCE { r, s } } }.
    const BYTE* der = subject->pbCertEncoded;
    const size_t size = subject->cbCertEncoded;
    BYTE tag = 0;
    size_t outer = 0;
    size_t outerLength = 0;
    size_t tbs = 0;
    size_t tbsLength = 0;
    size_t algorithm = 0;
    size_t algorithmLength = 0;
    size_t bits = 0;
    size_t bitsLength = 0;
    // Each call starts either at the content of the element before, to step inside it, or at its
    // end, to step past it. The || chain stops at the first failure, so no offset is used before
    // it is set. The first content byte of the BIT STRING counts its unused bits and must be 0;
    // the signature starts after it.
    if (!Element(der, size, 0, &tag, &outer, &outerLength) || tag != 0x30 ||
        !Element(der, size, outer, &tag, &tbs, &tbsLength) || tag != 0x30 ||
        !Element(der, size, tbs + tbsLength, &tag, &algorithm, &algorithmLength) ||
        !Element(der, size, algorithm + algorithmLength, &tag, &bits, &bitsLength) ||
        tag != 0x03 || bitsLength < 2 || der[bits] != 0) {
        return false;
    }
    const BYTE* signature = der + bits + 1;
    const size_t signatureSize = bitsLength - 1;
    size_t pair = 0;
    size_t pairLength = 0;
    size_t r = 0;
    size_t rLength = 0;
    size_t s = 0;
    size_t sLength = 0;
    // CNG takes r and s as two fixed-width halves, not as DER. The zero fill supplies the leading
    // zeros that Place does not write.
    std::vector<BYTE> raw(2 * width, 0);
    if (!Element(signature, signatureSize, 0, &tag, &pair, &pairLength) || tag != 0x30 ||
        !Element(signature, signatureSize, pair, &tag, &r, &rLength) || tag != 0x02 ||
        !Element(signature, signatureSize, r + rLength, &tag, &s, &sLength) || tag != 0x02 ||
        !Place(signature + r, rLength, raw.data(), width) ||
        !Place(signature + s, sLength, raw.data() + width, width)) {
        return false;
    }
    const size_t signedStart = outer;  // the signed part with its own header
    // The issuer signs the encoded element with its tag and length bytes. With outer = 4, tbs = 8
    // and tbsLength = 600, the hash covers 604 bytes from offset 4.
    const size_t signedLength = tbs + tbsLength - outer;

    BCRYPT_ALG_HANDLE hashAlgorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&hashAlgorithm, hashName, nullptr, 0) != 0) {
        return false;
    }
    // Sized for SHA-512, the longest hash that HashOf can name.
    BYTE digest[64] = {};
    DWORD digestSize = 0;
    DWORD got = 0;
    bool hashed =
        BCryptGetProperty(hashAlgorithm, BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&digestSize),
                          sizeof(digestSize), &got, 0) == 0 &&
        digestSize > 0 && digestSize <= sizeof(digest);
    BCRYPT_HASH_HANDLE hash = nullptr;
    // After a failed step the && skips the later ones and hash stays null if it was not created,
    // so the cleanup below runs on success and failure alike.
    hashed = hashed && BCryptCreateHash(hashAlgorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
    hashed = hashed &&
             BCryptHashData(hash, const_cast<PUCHAR>(der + signedStart),
                            static_cast<ULONG>(signedLength), 0) == 0 &&
             BCryptFinishHash(hash, digest, digestSize, 0) == 0;
    if (hash != nullptr) {
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(hashAlgorithm, 0);
    if (!hashed) {
        return false;
    }
    BCRYPT_KEY_HANDLE key = nullptr;
    if (!CryptImportPublicKeyInfoEx2(X509_ASN_ENCODING,
                                     &issuer->pCertInfo->SubjectPublicKeyInfo, 0, nullptr,
                                     &key) ||
        key == nullptr) {
        return false;
    }
    const bool sound = BCryptVerifySignature(key, nullptr, digest, digestSize, raw.data(),
                                             static_cast<ULONG>(raw.size()), 0) == 0;
    BCryptDestroyKey(key);
    return sound;
}

bool WmvSignatureCheck::ChainSignaturesSound(const CERT_CHAIN_CONTEXT& chain)
{
    if (chain.cChain != 1 || chain.rgpChain[0] == nullptr) {
        return false;
    }
    const CERT_SIMPLE_CHAIN& simple = *chain.rgpChain[0];
    bool checked = false;
    for (DWORD i = 0; i < simple.cElement; ++i) {
        const CERT_CHAIN_ELEMENT& element = *simple.rgpElement[i];
        // Only elements flagged for their signature are verified here. Other error flags are not
        // looked at, so a true result says nothing about expiry or revocation.
        if ((element.TrustStatus.dwErrorStatus & CERT_TRUST_IS_NOT_SIGNATURE_VALID) == 0) {
            continue;
        }
        // A chain runs from the end certificate towards the root, so the issuer of element i is
        // element i + 1. In a chain of three, the element at index 2 is checked against its own
        // key, which succeeds only if it is self-signed.
        const CERT_CHAIN_ELEMENT& issuer =
            i + 1 < simple.cElement ? *simple.rgpElement[i + 1] : element;
        if (!SignedBy(element.pCertContext, issuer.pCertContext)) {
            return false;
        }
        checked = true;
    }
    return checked;
}

}  // namespace orvane::wmv
