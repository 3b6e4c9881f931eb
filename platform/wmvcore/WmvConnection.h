// One TCP connection of the network reader, plain or secured with TLS (WmvTlsSession over
// the platform's Schannel) once connected or tunnelled through a proxy. Non-blocking
// throughout: every wait is a select in short rounds that gives up as soon as the owner's
// cancel test says so, and each phase ends at the caller's deadline.
#pragma once

#include "platform/wmvcore/WmvTlsSession.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace orvane::wmv {

class WmvConnection final : private WmvRawChannel {
public:
    explicit WmvConnection(std::function<bool()> cancelled);
    ~WmvConnection();
    WmvConnection(const WmvConnection&) = delete;
    WmvConnection& operator=(const WmvConnection&) = delete;

    // NS_E_SERVER_NOT_FOUND (NS_E_PROXY_NOT_FOUND for a proxy), NS_E_CONNECTION_FAILURE,
    // NS_E_CONNECT_TIMEOUT after timeoutMs, E_ABORT.
    [[nodiscard]] HRESULT Connect(const std::string& host, unsigned port, bool proxy,
                                  int timeoutMs);
    // TLS from here on: the handshake, then the server's certificate checked for serverName.
    [[nodiscard]] HRESULT Secure(const std::string& serverName, WmvClock::time_point deadline);
    bool Secured() const { return m_tls != nullptr; }
    // NS_E_CONNECTION_FAILURE when the peer stops taking bytes by the deadline.
    [[nodiscard]] HRESULT Send(const std::string& bytes, WmvClock::time_point deadline);
    // Waits at most once, up to waitMs, for bytes (plain ones when secured).
    WmvGot Receive(char* buffer, size_t size, int waitMs, size_t* got);
    // When bytes last came from the peer (part of a TLS record counts too).
    WmvClock::time_point LastActivity() const { return m_lastActivity; }

private:
    // One of the name's addresses, until the deadline.
    HRESULT ConnectTo(const addrinfo* address, WmvClock::time_point deadline);
    HRESULT SendRaw(const char* data, size_t size, WmvClock::time_point deadline) override;
    WmvGot ReceiveRaw(char* buffer, size_t size, int waitMs, size_t* got) override;
    bool Cancelled() const { return m_cancelled && m_cancelled(); }

    std::function<bool()> m_cancelled;
    SOCKET m_socket = INVALID_SOCKET;
    std::unique_ptr<WmvTlsSession> m_tls;
    WmvClock::time_point m_lastActivity = WmvClock::now();
};

}  // namespace orvane::wmv
