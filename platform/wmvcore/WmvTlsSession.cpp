// TLS through Schannel for the network reader's https:// road.
#include "platform/wmvcore/WmvTlsSession.h"

#include "platform/wmvcore/WmvCertificateNames.h"
#include "platform/wmvcore/WmvSignatureCheck.h"

#include <windows.h>
#include <nserror.h>
#include <schannel.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace orvane::wmv {

namespace {

// Runs a TLS client over a raw byte connection: it negotiates with the server, judges its
// certificate, then seals outgoing bytes into records and opens incoming ones. Handshake has to
// succeed before Send or Receive, since it creates the context and the record sizes they use.
// Encrypted bytes collect in m_incoming, shared by negotiation and decryption, so bytes read past
// the end of the handshake become the first records. Decrypted bytes wait in m_plain, read from
// m_plainAt onward. A renegotiation asked for by the server runs inside Open, in the middle of a
// Receive.
constexpr ULONG kRequest = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT |
                           ISC_REQ_CONFIDENTIALITY | ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM |
                           ISC_REQ_EXTENDED_ERROR | ISC_REQ_MANUAL_CRED_VALIDATION;
// ReadMore waits in rounds of this length so that it can look at its deadline in between.
constexpr int kRoundMs = 100;
// Receive carries no deadline, so a renegotiation met while decrypting gets this limit of its own;
// such a call can last longer than its waitMs.
constexpr int kRenegotiateMs = 10000;
constexpr size_t kReadPiece = 16 * 1024 + 512;  // one record with its framing
// A server's handshake message or record is far smaller; more unopened bytes is no TLS.
constexpr size_t kMaxIncoming = 1u << 20;
// The SSL policy's flag (SECURITY_FLAG_IGNORE_CERT_CN_INVALID) that leaves the name to us.
constexpr DWORD kPolicyIgnoresName = 0x00001000;

// Widens byte by byte, which leaves ASCII host names unchanged.
std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Why a certificate was refused, for a debugger (under Wine: WINEDEBUG=+debugstr): several steps
// end in the same result code.
void Refused(const std::string& host, const char* step, unsigned long detail)
{
    char line[256];
    std::snprintf(line, sizeof(line), "wmvcore: certificate of %s refused: %s (0x%08lX)\n",
                  host.c_str(), step, detail);
    OutputDebugStringA(line);
}

// The chain's first element (leaf first) with an error of its own, and that error.
void RefusedChain(const std::string& host, const CERT_CHAIN_CONTEXT& chain)
{
    // With no simple chain to walk, the summary status is all there is to report.
    if (chain.cChain == 0 || chain.rgpChain[0] == nullptr) {
        Refused(host, "chain", chain.TrustStatus.dwErrorStatus);
        return;
    }
    const CERT_SIMPLE_CHAIN& simple = *chain.rgpChain[0];
    for (DWORD i = 0; i < simple.cElement; ++i) {
        const DWORD errors = simple.rgpElement[i]->TrustStatus.dwErrorStatus;
        if (errors != 0) {
            char step[64];
            std::snprintf(step, sizeof(step), "chain element %lu of %lu",
                          static_cast<unsigned long>(i),
                          static_cast<unsigned long>(simple.cElement));
            Refused(host, step, errors);
            return;
        }
    }
    // No single element is at fault, so the error belongs to the chain as a whole, as when it is
    // incomplete.
    Refused(host, "chain", chain.TrustStatus.dwErrorStatus);
}

}  // namespace

WmvTlsSession::~WmvTlsSession()
{
    // The context was made from the credentials, so it goes first. The two flags cover a handshake
    // that stopped halfway.
    if (m_haveContext) {
        DeleteSecurityContext(&m_context);
    }
    if (m_haveCredentials) {
        FreeCredentialsHandle(&m_credentials);
    }
}

HRESULT WmvTlsSession::ChainResult(DWORD trustErrors)
{
    // A revocation status that could not be determined does not count as an error here; a
    // certificate known to be revoked still does.
    const DWORD errors =
        trustErrors & ~(CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION);
    if (errors == 0) {
        return S_OK;
    }
    // Several bits can be set at once, and the order of these tests picks the one reported:
    // revoked, then authority, then date. An expired certificate under an untrusted root therefore
    // gives kTlsUnknownAuthority, not kTlsDateInvalid.
    if (errors & CERT_TRUST_IS_REVOKED) {
        return kTlsRevoked;
    }
    if (errors & (CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN |
                  CERT_TRUST_IS_CYCLIC | CERT_TRUST_IS_EXPLICIT_DISTRUST)) {
        return kTlsUnknownAuthority;
    }
    if (errors & (CERT_TRUST_IS_NOT_TIME_VALID | CERT_TRUST_IS_NOT_TIME_NESTED)) {
        return kTlsDateInvalid;
    }
    return kTlsInvalidCertificate;
}

HRESULT WmvTlsSession::CertificateResult(DWORD policyError)
{
    // The policy reports its error as a DWORD while the constants are signed HRESULTs, hence the
    // cast. Codes not listed fall to kTlsInvalidCertificate, so an unfamiliar error still refuses.
    switch (static_cast<HRESULT>(policyError)) {
    case S_OK:
        return S_OK;
    case CERT_E_UNTRUSTEDROOT:
    case CERT_E_UNTRUSTEDCA:
    case CERT_E_UNTRUSTEDTESTROOT:
    case CERT_E_CHAINING:
    case TRUST_E_CERT_SIGNATURE:
        return kTlsUnknownAuthority;
    case CERT_E_CN_NO_MATCH:
        return kTlsWrongName;
    case CERT_E_EXPIRED:
    case CERT_E_VALIDITYPERIODNESTING:
        return kTlsDateInvalid;
    case CRYPT_E_REVOKED:
        return kTlsRevoked;
    default:
        return kTlsInvalidCertificate;
    }
}

HRESULT WmvTlsSession::Handshake(const std::string& serverName, WmvClock::time_point deadline)
{
    // The name is kept in two forms: the narrow one for certificate matching and debug lines, the
    // wide one for the Windows calls.
    m_host = serverName;
    m_serverName = Widen(serverName);
    SCHANNEL_CRED wanted = {};
    wanted.dwVersion = SCHANNEL_CRED_VERSION;
    // The certificate is checked below, by the chain engine, where the reason can be told;
    // no client certificate is offered.
    wanted.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS;
    TimeStamp expiry;
    if (AcquireCredentialsHandleW(nullptr, const_cast<SEC_WCHAR*>(UNISP_NAME_W),
                                  SECPKG_CRED_OUTBOUND, nullptr, &wanted, nullptr, nullptr,
                                  &m_credentials, &expiry) != SEC_E_OK) {
        return kTlsChannelFailure;
    }
    // Set at once, so the destructor frees the handle if a later step fails.
    m_haveCredentials = true;
    HRESULT hr = Negotiate(true, deadline);
    if (FAILED(hr)) {
        return hr;
    }
    // A maximum message of 0 is refused because Send cuts its data into pieces of that size and
    // would loop forever on empty ones.
    if (QueryContextAttributesW(&m_context, SECPKG_ATTR_STREAM_SIZES, &m_sizes) != SEC_E_OK ||
        m_sizes.cbMaximumMessage == 0) {
        return kTlsChannelFailure;
    }
    // The channel is already encrypted at this point, but the server's identity is not settled
    // until this returns S_OK.
    return CheckCertificate();
}

HRESULT WmvTlsSession::ReadMore(WmvClock::time_point deadline)
{
    // Checked before reading, so the buffer can pass the limit by at most one piece.
    if (m_incoming.size() > kMaxIncoming) {
        return kTlsChannelFailure;
    }
    char piece[kReadPiece];
    for (;;) {
        size_t got = 0;
        switch (m_raw->ReceiveRaw(piece, sizeof(piece), kRoundMs, &got)) {
        case WmvGot::kData:
            m_incoming.insert(m_incoming.end(), piece, piece + got);
            return S_OK;
        case WmvGot::kNothing:
            // The deadline is looked at when a round brings nothing; data that arrives is accepted
            // even if it is late.
            if (WmvClock::now() >= deadline) {
                return NS_E_TIMEOUT;
            }
            continue;
        case WmvGot::kCancelled:
            return E_ABORT;
        case WmvGot::kEnd:
        case WmvGot::kFailed:
            return kTlsChannelFailure;  // the server hung up instead of answering
        }
    }
}

// Drives the handshake until Schannel reports completion. With first set, it creates the context
// and sends the opening token without input; otherwise it continues on the existing context, which
// is how Open handles a renegotiation. Returning S_OK may leave bytes in m_incoming, and they
// belong to the records that follow.
HRESULT WmvTlsSession::Negotiate(bool first, WmvClock::time_point deadline)
{
    ULONG request = kRequest;
    for (;;) {
        // The second buffer starts empty; Schannel turns it into SECBUFFER_EXTRA when the input
        // held more than it used.
        SecBuffer in[2] = {{static_cast<ULONG>(m_incoming.size()), SECBUFFER_TOKEN,
                            m_incoming.data()},
                           {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc inDesc = {SECBUFFER_VERSION, 2, in};
        SecBuffer out[1] = {{0, SECBUFFER_TOKEN, nullptr}};
        SecBufferDesc outDesc = {SECBUFFER_VERSION, 1, out};
        ULONG granted = 0;
        const SECURITY_STATUS status = InitializeSecurityContextW(
            &m_credentials, first ? nullptr : &m_context,
            first ? m_serverName.data() : nullptr, request, 0, 0, first ? nullptr : &inDesc, 0,
            &m_context, &outDesc, &granted, nullptr);
        // The context handle exists once the first call has not failed, so from here on the
        // destructor must delete it and later calls must pass it.
        if (first) {
            if (FAILED(status)) {
                return kTlsChannelFailure;
            }
            m_haveContext = true;
            first = false;
        }
        // A token goes to the server even with a failure: it is then the alert that says why.
        if (out[0].pvBuffer != nullptr) {
            const HRESULT sent = out[0].cbBuffer > 0
                                     ? m_raw->SendRaw(static_cast<const char*>(out[0].pvBuffer),
                                                      out[0].cbBuffer, deadline)
                                     : S_OK;
            // Schannel allocated this token because of ISC_REQ_ALLOCATE_MEMORY, so it is released
            // whether or not the send worked.
            FreeContextBuffer(out[0].pvBuffer);
            // When the handshake step itself failed, its status decides the result below, and a
            // failed send of the alert adds nothing.
            if (FAILED(sent) && SUCCEEDED(status)) {
                return sent;
            }
        }
        // This is a failure code too, so it has to be handled before the general FAILED test.
        // m_incoming is left whole: the next call passes the same bytes again with the new ones
        // behind them.
        if (status == SEC_E_INCOMPLETE_MESSAGE) {
            const HRESULT hr = ReadMore(deadline);
            if (FAILED(hr)) {
                return hr;
            }
            continue;
        }
        if (FAILED(status)) {
            return kTlsChannelFailure;  // the server's part did not make a secure connection
        }
        if (status == SEC_I_INCOMPLETE_CREDENTIALS) {
            // The server asks for a client certificate; there is none: go on without one.
            if (request & ISC_REQ_USE_SUPPLIED_CREDS) {
                return kTlsChannelFailure;
            }
            request |= ISC_REQ_USE_SUPPLIED_CREDS;
            continue;
        }
        // Bytes after what this step read start the next step (or the first records).
        if (in[1].BufferType == SECBUFFER_EXTRA && in[1].cbBuffer > 0 &&
            in[1].cbBuffer <= m_incoming.size()) {
            // The extra count is measured from the end: with 600 bytes held and 150 extra, the
            // first 450 are dropped.
            m_incoming.erase(m_incoming.begin(),
                             m_incoming.end() - static_cast<std::ptrdiff_t>(in[1].cbBuffer));
        } else {
            m_incoming.clear();
        }
        if (status == SEC_E_OK) {
            return S_OK;
        }
        if (status != SEC_I_CONTINUE_NEEDED) {
            return kTlsChannelFailure;
        }
        // Leftover bytes may already hold the server's next message, so waiting for more before
        // trying them could stall until the deadline.
        if (m_incoming.empty()) {
            const HRESULT hr = ReadMore(deadline);
            if (FAILED(hr)) {
                return hr;
            }
        }
    }
}

// Judges the certificate in three stages, each reached only if the one before passed: the chain's
// trust status, the SSL policy, then the host name. The result starts as a refusal and becomes
// S_OK through an explicit verdict.
HRESULT WmvTlsSession::CheckCertificate() const
{
    PCCERT_CONTEXT certificate = nullptr;
    const SECURITY_STATUS remote = QueryContextAttributesW(
        const_cast<CtxtHandle*>(&m_context), SECPKG_ATTR_REMOTE_CERT_CONTEXT, &certificate);
    if (remote != SEC_E_OK || certificate == nullptr) {
        Refused(m_host, "no server certificate", static_cast<unsigned long>(remote));
        return kTlsInvalidCertificate;
    }
    // The chain is asked for with the server authentication usage, so a certificate issued for
    // other purposes only is not accepted as a server's.
    LPSTR serverAuth[] = {const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH)};
    CERT_CHAIN_PARA chainPara = {};
    chainPara.cbSize = sizeof(chainPara);
    chainPara.RequestedUsage.dwType = USAGE_MATCH_TYPE_OR;
    chainPara.RequestedUsage.Usage.cUsageIdentifier = 1;
    chainPara.RequestedUsage.Usage.rgpszUsageIdentifier = serverAuth;
    // The intermediate certificates the server sent are in the certificate's own store. The
    // process's chain engine reads the trusted roots once (under Wine it never rereads them: a
    // root added while the program runs counts from its next start).
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    HRESULT hr = kTlsInvalidCertificate;
    bool signaturesRechecked = false;
    if (CertGetCertificateChain(nullptr, certificate, nullptr, certificate->hCertStore,
                                &chainPara, 0, nullptr, &chain) &&
        chain != nullptr) {
        // Worked on as a copy, since the chain belongs to the engine and is read-only.
        DWORD errors = chain->TrustStatus.dwErrorStatus;
        // Wine's engine refuses some sound ECDSA signatures (see WmvSignatureCheck).
        if ((errors & CERT_TRUST_IS_NOT_SIGNATURE_VALID) &&
            WmvSignatureCheck::ChainSignaturesSound(*chain)) {
            // Just the signature bit is cleared; an unknown root or a bad date found in the same
            // chain still refuses it.
            errors &= ~static_cast<DWORD>(CERT_TRUST_IS_NOT_SIGNATURE_VALID);
            signaturesRechecked = true;
        }
        // The chain's own verdict first: Wine's SSL policy passes a chain that ends at an
        // issuer nobody knows.
        hr = ChainResult(errors);
        if (hr != S_OK) {
            RefusedChain(m_host, *chain);
        }
    } else {
        Refused(m_host, "no chain built", GetLastError());
    }
    if (chain != nullptr && hr == S_OK) {
        // Back to a refusal before the second stage, so a policy call that cannot run does not
        // inherit the chain's S_OK.
        hr = kTlsInvalidCertificate;
        HTTPSPolicyCallbackData https = {};
        https.cbStruct = sizeof(https);
        https.dwAuthType = AUTHTYPE_SERVER;
        // The name is matched below: the system's policy under Wine never matches an address
        // against the certificate's IP entries.
        https.fdwChecks = kPolicyIgnoresName;
        // The policy structure wants a writable string, and this method is const, so it gets a
        // local copy that lives until the call is done.
        std::wstring name = m_serverName;
        https.pwszServerName = name.data();
        CERT_CHAIN_POLICY_PARA policy = {};
        policy.cbSize = sizeof(policy);
        policy.pvExtraPolicyPara = &https;
        CERT_CHAIN_POLICY_STATUS verdict = {};
        verdict.cbSize = sizeof(verdict);
        // A true return means that the policy could be evaluated, not that the certificate passed;
        // the verdict is in dwError.
        if (CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &verdict)) {
            // The policy repeats the engine's signature verdict, checked again above.
            const bool signatureOnly =
                signaturesRechecked &&
                static_cast<HRESULT>(verdict.dwError) == TRUST_E_CERT_SIGNATURE;
            // One dwError is excused, and only after the signatures were rechecked; other policy
            // errors go through CertificateResult as usual.
            hr = signatureOnly ? S_OK : CertificateResult(verdict.dwError);
            if (hr != S_OK) {
                Refused(m_host, "SSL policy", verdict.dwError);
            }
        } else {
            Refused(m_host, "SSL policy not applied", GetLastError());
        }
        // The policy was told to ignore the name, so this is the one place where the certificate
        // is tied to the host that was asked for.
        if (hr == S_OK &&
            !WmvCertificateNames::Of(certificate).Matches(m_host)) {
            Refused(m_host, "no name matches", 0);
            hr = kTlsWrongName;
        }
    }
    if (chain != nullptr) {
        CertFreeCertificateChain(chain);
    }
    // The query handed over a reference to the certificate, which the exits after the chain check
    // share in releasing here.
    CertFreeCertificateContext(certificate);
    return hr;
}

HRESULT WmvTlsSession::Send(const char* data, size_t size, WmvClock::time_point deadline)
{
    const size_t most = m_sizes.cbMaximumMessage;
    std::vector<char> record;
    while (size > 0) {
        // One record carries at most cbMaximumMessage bytes. With a maximum of 16384, sending
        // 40000 bytes makes records of 16384, 16384 and 7232.
        const size_t n = std::min(size, most);
        // Header, data and trailer lie back to back in one buffer, because EncryptMessage works in
        // place and the result goes out in a single send.
        record.assign(m_sizes.cbHeader + n + m_sizes.cbTrailer, 0);
        std::memcpy(record.data() + m_sizes.cbHeader, data, n);
        SecBuffer parts[4] = {
            {m_sizes.cbHeader, SECBUFFER_STREAM_HEADER, record.data()},
            {static_cast<ULONG>(n), SECBUFFER_DATA, record.data() + m_sizes.cbHeader},
            {m_sizes.cbTrailer, SECBUFFER_STREAM_TRAILER, record.data() + m_sizes.cbHeader + n},
            {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc desc = {SECBUFFER_VERSION, 4, parts};
        if (EncryptMessage(&m_context, 0, &desc, 0) != SEC_E_OK) {
            return kTlsChannelFailure;
        }
        // The sizes are read back from the buffers, as encryption may set a trailer shorter than
        // the room reserved for it.
        const HRESULT hr =
            m_raw->SendRaw(record.data(), parts[0].cbBuffer + parts[1].cbBuffer + parts[2].cbBuffer,
                           deadline);
        if (FAILED(hr)) {
            return hr;
        }
        data += n;
        size -= n;
    }
    return S_OK;
}

// Decrypts as many whole records as m_incoming holds and appends their contents to m_plain. True
// with bytes left over means an unfinished record that needs more input; false means that the
// session cannot go on.
bool WmvTlsSession::Open()
{
    while (!m_incoming.empty() && !m_closed) {
        SecBuffer parts[4] = {
            {static_cast<ULONG>(m_incoming.size()), SECBUFFER_DATA, m_incoming.data()},
            {0, SECBUFFER_EMPTY, nullptr},
            {0, SECBUFFER_EMPTY, nullptr},
            {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc desc = {SECBUFFER_VERSION, 4, parts};
        const SECURITY_STATUS status = DecryptMessage(&m_context, &desc, 0, nullptr);
        if (status == SEC_E_INCOMPLETE_MESSAGE) {
            // The partial record stays for the next read, unless the bytes held have passed the
            // limit and still form no record.
            return m_incoming.size() <= kMaxIncoming;
        }
        if (status != SEC_E_OK && status != SEC_I_RENEGOTIATE &&
            status != SEC_I_CONTEXT_EXPIRED) {
            return false;
        }
        // The plain bytes lie inside m_incoming: copied out before it is cut.
        if (m_plainAt > 0) {
            m_plain.erase(m_plain.begin(), m_plain.begin() + static_cast<std::ptrdiff_t>(m_plainAt));
            m_plainAt = 0;
        }
        size_t extra = 0;
        // DecryptMessage relabels the four buffers, so the plain data and the surplus are found by
        // type, not by position.
        for (const SecBuffer& part : parts) {
            if (part.BufferType == SECBUFFER_DATA && part.cbBuffer > 0) {
                const char* plain = static_cast<const char*>(part.pvBuffer);
                m_plain.insert(m_plain.end(), plain, plain + part.cbBuffer);
            } else if (part.BufferType == SECBUFFER_EXTRA) {
                extra = std::min<size_t>(part.cbBuffer, m_incoming.size());
            }
        }
        // Keeps just the surplus: with 700 bytes held and 200 extra, the first 500 go. This has to
        // happen before any renegotiation, which takes the rest of m_incoming as its input.
        m_incoming.erase(m_incoming.begin(),
                         m_incoming.end() - static_cast<std::ptrdiff_t>(extra));
        if (status == SEC_I_CONTEXT_EXPIRED) {
            // The server announced the end of the session; the loop stops, and what was decrypted
            // before stays readable.
            m_closed = true;
        } else if (status == SEC_I_RENEGOTIATE &&
                   FAILED(Negotiate(false, WmvClock::now() +
                                               std::chrono::milliseconds(kRenegotiateMs)))) {
            return false;
        }
    }
    return true;
}

// Hands out decrypted bytes, reading the raw connection at most once per call so that waitMs is
// not spent repeatedly. A result of kNothing can therefore also mean that part of a record
// arrived.
WmvGot WmvTlsSession::Receive(char* buffer, size_t size, int waitMs, size_t* got)
{
    *got = 0;
    bool waited = false;
    for (;;) {
        // Plain bytes come before the broken and closed tests, so data decrypted ahead of a
        // failure or a close still reaches the caller.
        if (m_plainAt < m_plain.size()) {
            const size_t n = std::min(size, m_plain.size() - m_plainAt);
            std::memcpy(buffer, m_plain.data() + m_plainAt, n);
            m_plainAt += n;
            *got = n;
            return WmvGot::kData;
        }
        if (m_broken) {
            return WmvGot::kFailed;
        }
        if (m_closed) {
            return WmvGot::kEnd;
        }
        if (!m_incoming.empty()) {
            // Unread bytes are compared, not m_plain's size, because Open may also cut the part
            // already read.
            const size_t had = m_plain.size() - m_plainAt;
            if (!Open()) {
                m_broken = true;
                continue;
            }
            // A record can be valid and carry no data, so Open may succeed with nothing to hand
            // out; the code then goes on to read more.
            if (m_plain.size() - m_plainAt > had || m_closed) {
                continue;
            }
        }
        if (waited) {
            return WmvGot::kNothing;
        }
        char piece[kReadPiece];
        size_t n = 0;
        const WmvGot raw = m_raw->ReceiveRaw(piece, sizeof(piece), waitMs, &n);
        waited = true;
        if (raw == WmvGot::kData) {
            // Round again to try decrypting; if the record is still incomplete, waited ends the
            // call.
            m_incoming.insert(m_incoming.end(), piece, piece + n);
            continue;
        }
        if (raw == WmvGot::kEnd && !m_incoming.empty()) {
            return WmvGot::kFailed;  // cut inside a record
        }
        return raw;
    }
}

}  // namespace orvane::wmv
