// Loopback HTTP server for the network reader tests.
#include "tests/support/LoopbackHttpServer.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvane::test {

// Serves one body at one path over loopback, with switches for the ways a server can refuse,
// redirect, stall or cut an answer. The constructor binds and listens before it starts the accept
// thread, so a client may connect as soon as it returns. Serve gives each connection a thread that
// runs Answer for a single request and then closes the socket. lock_ guards the request records
// and the list of open sockets, which the test, the accept thread and the client threads share.
// The destructor ends the waits and joins the threads before it lets go of the event.
LoopbackHttpServer::LoopbackHttpServer(std::string path, std::vector<char> body, Family family)
    : path_(std::move(path)), body_(std::move(body))
{
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    if (family == Family::kIPv6) {
        listener_ = socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in6 addr = {};
        addr.sin6_family = AF_INET6;
        addr.sin6_addr = in6addr_loopback;
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        int length = sizeof(addr);
        // The port was left 0 in the bind, so the system picked a free one; this reads back which.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
        port_ = ntohs(addr.sin6_port);
    } else {
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        int length = sizeof(addr);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
        port_ = ntohs(addr.sin_port);
    }
    listen(listener_, 4);
    thread_ = std::thread(&LoopbackHttpServer::Serve, this);
}

// Wakes the waits in Answer: a held body goes on, while a silent connection closes without a
// reply.
void LoopbackHttpServer::ReleaseHold() { SetEvent(released_); }

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Set before the event and the close, so that a thread woken by either finds stop_ true and
    // does not go back to waiting.
    stop_ = true;
    SetEvent(released_);
    // Closing the listener makes the blocked accept fail, which ends Serve. After the join no
    // thread is added to clients_, so the loop below can walk it without the lock.
    closesocket(listener_);
    thread_.join();
    {
        // A reader that never read on leaves a send blocked: end it.
        std::lock_guard<std::mutex> hold(lock_);
        for (SOCKET s : open_) {
            shutdown(s, SD_BOTH);
        }
    }
    // Joined with lock_ free again, as a client thread takes it to leave open_ before it ends.
    for (std::thread& client : clients_) {
        client.join();
    }
    CloseHandle(released_);
    WSACleanup();
}

std::vector<std::string> LoopbackHttpServer::RequestLines() const
{
    // Hands out a copy made under the lock, since client threads may be appending meanwhile.
    std::lock_guard<std::mutex> hold(lock_);
    return requests_;
}

std::vector<std::string> LoopbackHttpServer::RequestHeads() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return heads_;
}

namespace {

std::string Base64(const std::string& text)
{
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        // Three bytes make 24 bits, cut into four digits of 6 bits: "a:b" gives 24, 19, 41, 34, so
        // "YTpi". A lone "a" gives "YQ==". The uint8_t casts keep bytes from 0x80 up from
        // spreading their sign over the other bits.
        uint32_t v = uint8_t(text[i]) << 16;
        if (i + 1 < text.size()) {
            v |= uint8_t(text[i + 1]) << 8;
        }
        if (i + 2 < text.size()) {
            v |= uint8_t(text[i + 2]);
        }
        out.push_back(kDigits[v >> 18]);
        out.push_back(kDigits[(v >> 12) & 63]);
        out.push_back(i + 1 < text.size() ? kDigits[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < text.size() ? kDigits[v & 63] : '=');
    }
    return out;
}

bool SendAll(SOCKET client, const char* data, size_t size)
{
    while (size > 0) {
        // send may take only part of the data, so the loop goes on from where it stopped.
        const int n = send(client, data, int(size), 0);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

void LoopbackHttpServer::Serve()
{
    while (!stop_) {
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) {
            return;
        }
        // A connection each: a reader that seeks opens a new one while an old one waits.
        {
            std::lock_guard<std::mutex> hold(lock_);
            // Listed before its thread starts, so that the thread finds the socket to erase.
            open_.push_back(client);
        }
        clients_.emplace_back([this, client] {
            Answer(client);
            std::lock_guard<std::mutex> hold(lock_);
            // Off the list before it is closed, both under the lock: the destructor cannot shut
            // down a handle that is already closed.
            open_.erase(std::find(open_.begin(), open_.end(), client));
            closesocket(client);
        });
    }
}

void LoopbackHttpServer::Answer(SOCKET client)
{
    // Requests carry no body: whatever arrives up to the blank line is the head.
    std::string head;
    char chunk[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 128 * 1024) {
        const int n = recv(client, chunk, sizeof(chunk), 0);
        if (n <= 0) {
            return;
        }
        head.append(chunk, static_cast<size_t>(n));
    }
    const size_t end = head.find("\r\n\r\n");
    if (end == std::string::npos) {
        return;  // no head within the limit: not answered
    }
    // Keeps the blank line, so every header line, the last too, ends in "\r\n" as the searches
    // below expect.
    head.resize(end + 4);
    const std::string line = head.substr(0, head.find("\r\n"));
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Recorded before any refusal, so requests answered with 401, 407, 302 or 404, or not at
        // all, are listed too.
        requests_.push_back(line);
        heads_.push_back(head);
    }
    if (silent_) {
        // Waits in slices of 50 ms to look at stop_ in between.
        while (!stop_ && WaitForSingleObject(released_, 50) == WAIT_TIMEOUT) {
        }
        return;
    }
    // The proxy's check comes before the server's own: with both set, a request lacking both
    // credentials gets 407 first, and 401 once it satisfies the proxy.
    if (!proxyBasic_.empty() &&
        head.find("\r\nProxy-Authorization: Basic " + Base64(proxyBasic_) + "\r\n") ==
            std::string::npos) {
        const char* answer = "HTTP/1.1 407 Proxy Authentication Required\r\n"
                             "Proxy-Authenticate: Basic realm=\"gate\"\r\n"
                             "Content-Length: 0\r\n\r\n";
        send(client, answer, int(strlen(answer)), 0);
        return;
    }
    if (!basic_.empty() &&
        head.find("\r\nAuthorization: Basic " + Base64(basic_) + "\r\n") == std::string::npos) {
        const char* answer = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic "
                             "realm=\"talks\"\r\nContent-Length: 0\r\n\r\n";
        send(client, answer, int(strlen(answer)), 0);
        return;
    }
    // "GET <target> HTTP/1.1": a proxy request names the whole URL; both end with our path.
    const size_t first = line.find(' ');
    const size_t second = line.find(' ', first + 1);
    const std::string target = line.substr(first + 1, second - first - 1);
    const bool found = target.size() >= path_.size() &&
                       target.compare(target.size() - path_.size(), path_.size(), path_) == 0;
    // Compared whole, and before the 404, so the redirecting target need not end with the served
    // path.
    if (!redirectFrom_.empty() && target == redirectFrom_) {
        const std::string answer = "HTTP/1.1 302 Found\r\nLocation: " +
                                   (redirectTo_.empty() ? path_ : redirectTo_) +
                                   "\r\nContent-Length: 0\r\n\r\n";
        send(client, answer.data(), int(answer.size()), 0);
        return;
    }
    if (!found) {
        const char* answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        send(client, answer, int(strlen(answer)), 0);
        return;
    }
    size_t from = 0;
    const size_t range = head.find("\r\nRange: bytes=");
    if (ranges_ && range != std::string::npos) {
        // 15 is the length of the text searched for, line break included. Parsing stops at the
        // "-", so "bytes=1000-1999" starts at 1000 and runs to the end of the body. The limit
        // keeps body_.size() - from from wrapping around.
        from = std::min<size_t>(std::strtoull(head.c_str() + range + 15, nullptr, 10),
                                body_.size());
    }
    // A range from 0 is answered as a plain 200 with the whole body.
    std::string header = from > 0 ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    header += "Content-Type: video/x-ms-wmv\r\n";
    if (ranges_) {
        header += "Accept-Ranges: bytes\r\n";
    }
    if (from > 0) {
        // With a body of 5000 bytes and from at 1000: "bytes 1000-4999/5000", and a Content-Length
        // of 4000.
        header += "Content-Range: bytes " + std::to_string(from) + "-" +
                  std::to_string(body_.size() - 1) + "/" + std::to_string(body_.size()) + "\r\n";
    }
    if (chunked_) {
        header += "Transfer-Encoding: chunked\r\n";
    } else if (!noLength_) {
        header += "Content-Length: " + std::to_string(body_.size() - from) + "\r\n";
    }
    // With neither chunks nor a length, the close is what marks the end of the body.
    header += "Connection: close\r\n\r\n";
    if (!SendAll(client, header.data(), header.size())) {
        return;
    }
    // Small pieces with pauses: the header arrives before the data does. Chunks are of odd
    // sizes, so that their framing falls anywhere in the reader's receive buffers.
    constexpr size_t kPiece = 64 * 1024;
    for (size_t sent = from; sent < body_.size() && !stop_; sent += kPiece) {
        // Looked at only between pieces: with holdAfter_ at 100000, a full answer stops once
        // 131072 bytes are out. A ranged answer holds before its first piece, after the header.
        if ((from == 0 && sent >= holdAfter_) || (from > 0 && holdRanges_)) {
            while (!stop_ && WaitForSingleObject(released_, 50) == WAIT_TIMEOUT) {
            }
            // Both holds are dropped for the whole server, so later connections run through.
            holdAfter_ = SIZE_MAX;
            holdRanges_ = false;
        }
        // Counts from the start of the body, not of this answer: a range that begins past
        // cutAfter_ gets its header and no data. The close then leaves the reader short of the
        // promised length.
        if (sent >= cutAfter_) {
            return;
        }
        const size_t n = std::min(kPiece, body_.size() - sent);
        if (chunked_) {
            for (size_t done = 0; done < n;) {
                // A full piece of 65536 bytes goes out as eight chunks of 7919 ("1eef") and one of
                // 2184 ("888"). The ";piece=1" is a chunk extension, which a reader has to skip.
                const size_t part = std::min<size_t>(n - done, 7919);
                char size[32];
                snprintf(size, sizeof(size), "%zx;piece=1\r\n", part);
                if (!SendAll(client, size, strlen(size)) ||
                    !SendAll(client, body_.data() + sent + done, part) ||
                    !SendAll(client, "\r\n", 2)) {
                    return;
                }
                done += part;
            }
        } else if (!SendAll(client, body_.data() + sent, n)) {
            return;
        }
        Sleep(pauseMs_);
    }
    if (chunked_) {
        // The zero chunk ends the body, here with a trailer field before the last blank line, 19
        // bytes in all. A cut returns earlier, so its reader does not get this end mark.
        SendAll(client, "0\r\nX-Trailer: 1\r\n\r\n", 19);
    }
}

}  // namespace orvane::test
