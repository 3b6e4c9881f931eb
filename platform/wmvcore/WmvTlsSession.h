// A TLS client session through the platform's Schannel (SSPI) over bytes its owner moves: the
// handshake with any renegotiation, records sealed and opened, and the server's certificate
// checked with the system's chain engine against its trusted roots, and its names against the
// host asked for.
// No cryptography is done here: Schannel does it, and the chain engine decides trust.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#ifndef SECURITY_WIN32
#define SECURITY_WIN32
#endif
#include <security.h>

namespace orvane::wmv {

// Why a secure connection was not made, as HRESULTs of the system's Internet error codes (the
// texts the error lookup finds for them say it in words).
inline constexpr HRESULT kTlsDateInvalid = static_cast<HRESULT>(0x80072F05);       // 12037
inline constexpr HRESULT kTlsWrongName = static_cast<HRESULT>(0x80072F06);         // 12038
inline constexpr HRESULT kTlsToPlainRedirect = static_cast<HRESULT>(0x80072F08);   // 12040
inline constexpr HRESULT kTlsUnknownAuthority = static_cast<HRESULT>(0x80072F0D);  // 12045
inline constexpr HRESULT kTlsChannelFailure = static_cast<HRESULT>(0x80072F7D);    // 12157
inline constexpr HRESULT kTlsInvalidCertificate = static_cast<HRESULT>(0x80072F89);  // 12169
inline constexpr HRESULT kTlsRevoked = static_cast<HRESULT>(0x80072F8A);           // 12170

using WmvClock = std::chrono::steady_clock;

// What a wait for bytes found.
enum class WmvGot { kData, kNothing, kEnd, kFailed, kCancelled };

// The bytes under the session: a connected socket with bounded, cancellable waits.
class WmvRawChannel {
public:
    virtual HRESULT SendRaw(const char* data, size_t size, WmvClock::time_point deadline) = 0;
    virtual WmvGot ReceiveRaw(char* buffer, size_t size, int waitMs, size_t* got) = 0;

protected:
    ~WmvRawChannel() = default;
};

class WmvTlsSession {
public:
    explicit WmvTlsSession(WmvRawChannel* raw) : m_raw(raw) {}
    ~WmvTlsSession();
    WmvTlsSession(const WmvTlsSession&) = delete;
    WmvTlsSession& operator=(const WmvTlsSession&) = delete;

    // The handshake, then the certificate check. NS_E_TIMEOUT when the server does not finish
    // its part by the deadline, E_ABORT when cancelled, kTls* when the connection is not secure.
    [[nodiscard]] HRESULT Handshake(const std::string& serverName, WmvClock::time_point deadline);
    [[nodiscard]] HRESULT Send(const char* data, size_t size, WmvClock::time_point deadline);
    // Plain bytes of the next records; waits at most once, up to waitMs, for the socket.
    WmvGot Receive(char* buffer, size_t size, int waitMs, size_t* got);

    // The result for the trust errors of a certificate's chain (CERT_TRUST_*; revocation that
    // could not be checked does not count: it is not asked for).
    static HRESULT ChainResult(DWORD trustErrors);
    // The result for an error of the system's SSL chain policy (0: trusted).
    static HRESULT CertificateResult(DWORD policyError);

private:
    // Runs InitializeSecurityContext until the context is complete, reading the server's
    // tokens as they come (the first call starts the handshake).
    [[nodiscard]] HRESULT Negotiate(bool first, WmvClock::time_point deadline);
    [[nodiscard]] HRESULT ReadMore(WmvClock::time_point deadline);
    [[nodiscard]] HRESULT CheckCertificate() const;
    // Opens the records received so far into m_plain; false when the stream is broken.
    bool Open();

    WmvRawChannel* m_raw;
    CredHandle m_credentials = {};
    CtxtHandle m_context = {};
    bool m_haveCredentials = false;
    bool m_haveContext = false;
    std::string m_host;          // as the URL names it
    std::wstring m_serverName;
    SecPkgContext_StreamSizes m_sizes = {};
    std::vector<char> m_incoming;  // received, not yet opened
    std::vector<char> m_plain;     // opened, not yet handed out
    size_t m_plainAt = 0;
    bool m_closed = false;         // the server said it closes
    bool m_broken = false;
};

}  // namespace orvane::wmv
