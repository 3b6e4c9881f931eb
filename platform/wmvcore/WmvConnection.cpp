// TCP connections of the network reader, with TLS when the address asks for it.
#include "platform/wmvcore/WmvConnection.h"

#include <ws2tcpip.h>
#include <nserror.h>

#include <algorithm>

namespace orvane::wmv {

namespace {

// Opens a TCP connection and carries bytes over it, plainly or through a TLS session. Connect
// comes first, then Secure where TLS is wanted; once its handshake succeeds, Send and Receive go
// through the session, which was given this object as its raw channel. The socket is non-blocking,
// and connecting and sending wait in short rounds so that cancellation and the deadline are
// noticed.
constexpr int kRoundMs = 100;  // waits poll the cancel test this often

// True means the socket is ready or has failed, so the caller must learn which from its next
// socket call; false covers both a timeout and a select error.
bool WaitSocket(SOCKET s, bool write, int ms)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    fd_set failed;
    FD_ZERO(&failed);
    // Winsock reports a failed non-blocking connect in this set, not in the write set.
    FD_SET(s, &failed);
    // 1500 ms becomes 1 second and 500000 microseconds.
    timeval round = {ms / 1000, (ms % 1000) * 1000};
    const int n = select(0, write ? nullptr : &set, write ? &set : nullptr, &failed, &round);
    return n > 0;
}

}  // namespace

WmvConnection::WmvConnection(std::function<bool()> cancelled) : m_cancelled(std::move(cancelled))
{
}

WmvConnection::~WmvConnection()
{
    // The session refers to this object as its channel, so it is destroyed while the socket is
    // still open.
    m_tls.reset();
    if (m_socket != INVALID_SOCKET) {
        closesocket(m_socket);
    }
}

HRESULT WmvConnection::Connect(const std::string& host, unsigned port, bool proxy, int timeoutMs)
{
    // IPv4 and IPv6 alike ("::1" as the address's brackets held it): each address the name
    // has in turn, within the one time limit.
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 ||
        found == nullptr) {
        return proxy ? NS_E_PROXY_NOT_FOUND : NS_E_SERVER_NOT_FOUND;
    }
    // The clock starts after the name lookup and is shared by the addresses: of 5000 ms, a first
    // address that fails after 2000 leaves 3000 for the next.
    const WmvClock::time_point deadline = WmvClock::now() + std::chrono::milliseconds(timeoutMs);
    HRESULT result = NS_E_CONNECTION_FAILURE;
    for (const addrinfo* one = found; one != nullptr; one = one->ai_next) {
        result = ConnectTo(one, deadline);
        // Only a plain connection failure moves on to the next address; a timeout means the shared
        // limit is used up.
        if (result == S_OK || result == E_ABORT || result == NS_E_CONNECT_TIMEOUT) {
            break;
        }
    }
    freeaddrinfo(found);
    return result;
}

HRESULT WmvConnection::ConnectTo(const addrinfo* address, WmvClock::time_point deadline)
{
    SOCKET s = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
    if (s == INVALID_SOCKET) {
        return NS_E_CONNECTION_FAILURE;
    }
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    const int rc = connect(s, address->ai_addr, int(address->ai_addrlen));
    // WSAEWOULDBLOCK is the normal answer here and means the connect is still in progress.
    if (rc != 0 && WSAGetLastError() != WSAEWOULDBLOCK) {
        closesocket(s);
        return NS_E_CONNECTION_FAILURE;
    }
    if (rc != 0) {
        for (;;) {
            if (Cancelled()) {
                closesocket(s);
                return E_ABORT;
            }
            if (WaitSocket(s, true, kRoundMs)) {
                break;
            }
            if (WmvClock::now() >= deadline) {
                closesocket(s);
                return NS_E_CONNECT_TIMEOUT;
            }
        }
        // The wait ends on success and on failure alike; SO_ERROR tells them apart.
        int error = 0;
        int length = sizeof(error);
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length);
        if (error != 0) {
            closesocket(s);
            return NS_E_CONNECTION_FAILURE;
        }
    }
    // The member takes the socket only once connected, so each failing path above closes its own
    // handle.
    m_socket = s;
    m_lastActivity = WmvClock::now();
    return S_OK;
}

HRESULT WmvConnection::Secure(const std::string& serverName, WmvClock::time_point deadline)
{
    auto tls = std::make_unique<WmvTlsSession>(static_cast<WmvRawChannel*>(this));
    const HRESULT hr = tls->Handshake(serverName, deadline);
    if (SUCCEEDED(hr)) {
        // Until the handshake has succeeded m_tls stays empty, since a set m_tls is what diverts
        // Send and Receive.
        m_tls = std::move(tls);
    }
    return hr;
}

HRESULT WmvConnection::SendRaw(const char* data, size_t size, WmvClock::time_point deadline)
{
    for (size_t sent = 0; sent < size;) {
        if (Cancelled()) {
            return E_ABORT;
        }
        // send may take only part of the data, hence the loop; the 1 MiB cap also keeps the size
        // within int.
        const int n = send(m_socket, data + sent, int(std::min<size_t>(size - sent, 1u << 20)), 0);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        // The deadline is tested only when the socket accepts nothing, so a send that keeps
        // progressing may run past it.
        if (WSAGetLastError() != WSAEWOULDBLOCK || WmvClock::now() >= deadline) {
            return NS_E_CONNECTION_FAILURE;
        }
        WaitSocket(m_socket, true, kRoundMs);
    }
    return S_OK;
}

HRESULT WmvConnection::Send(const std::string& bytes, WmvClock::time_point deadline)
{
    return m_tls ? m_tls->Send(bytes.data(), bytes.size(), deadline)
                 : SendRaw(bytes.data(), bytes.size(), deadline);
}

WmvGot WmvConnection::ReceiveRaw(char* buffer, size_t size, int waitMs, size_t* got)
{
    *got = 0;
    if (Cancelled()) {
        return WmvGot::kCancelled;
    }
    if (!WaitSocket(m_socket, false, waitMs)) {
        return WmvGot::kNothing;
    }
    const int n = recv(m_socket, buffer, int(std::min<size_t>(size, 1u << 20)), 0);
    if (n > 0) {
        *got = size_t(n);
        // Only connecting and received data renew this time; sending does not.
        m_lastActivity = WmvClock::now();
        return WmvGot::kData;
    }
    if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK) {
        return WmvGot::kNothing;
    }
    // Zero bytes from recv mean the peer closed its side in order.
    return n == 0 ? WmvGot::kEnd : WmvGot::kFailed;
}

WmvGot WmvConnection::Receive(char* buffer, size_t size, int waitMs, size_t* got)
{
    return m_tls ? m_tls->Receive(buffer, size, waitMs, got)
                 : ReceiveRaw(buffer, size, waitMs, got);
}

}  // namespace orvane::wmv
