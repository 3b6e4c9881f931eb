// ASF source over an http:// or https:// URL (mms:// rolls over to HTTP), read progressively: a
// thread of its own receives the body (plain, or chunked) into memory while the parser reads; a
// read past the received bytes waits, reported as buffering while the reader starts or
// delivers. Every
// network wait is bounded and ends at once on Abort. Where the server grants ranges, a read far
// past the received bytes (a seek) starts a new request at that offset. A live stream keeps
// only a window of unread bytes: beyond it the sender is held back by TCP flow control. Both
// schemes share all of it; https only adds TLS on the connection (WmvConnection), through a
// proxy's tunnel when there is a proxy.
#pragma once

#include "platform/wmvcore/WmvChunkedDecoder.h"
#include "platform/wmvcore/WmvConnection.h"
#include "platform/wmvcore/WmvMedia.h"
#include "platform/wmvcore/asf/AsfSource.h"

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane::wmv {

// The result of an answer that is a web page (its content type HTML):
// NS_E_WMP_UNSUPPORTED_FORMAT.
inline constexpr HRESULT kWebPageAnswer = static_cast<HRESULT>(0xC00D1199);

struct WmvHttpUrl {
    bool secure = false;  // https://
    std::string host;  // an IPv6 address without its brackets
    unsigned port = 80;
    std::string path = "/";
    bool hasCredentials = false;  // "user:password@" was given (percent-decoded below)
    std::string user;
    std::string password;
};

class WmvHttpSource final : public asf::AsfSource {
public:
    WmvHttpSource() = default;
    WmvHttpSource(const WmvHttpSource&) = delete;
    WmvHttpSource& operator=(const WmvHttpSource&) = delete;
    ~WmvHttpSource() override;

    // Connects and reads the response head; the body then arrives in the background.
    // Results: NS_E_... codes of the runtime.
    [[nodiscard]] HRESULT Open(const std::wstring& url, const WmvNetOptions& options);
    // Ends the download; waiting reads return kAborted.
    void Abort();
    // After the header: the stream is live (read forward only, memory held to a window).
    void SetLive();
    // A start after the download ended in a failure (a stall past the silence limit, a
    // connection lost): its first read past the bytes kept asks the server again.
    void RetryFailed();
    // While delivery runs, a read that must wait keeps waiting until `bytes` past it have
    // arrived (or the body ended); hook(true/false) says when such a wait begins and ends.
    void SetBuffering(uint64_t bytes, uint64_t bytesPerSecond, std::function<void(bool)> hook);
    // Ends the buffering (a wait under way is told over) and forgets the hook.
    void StopBuffering();
    // While a start looks for where to begin (its key frames), a read that must wait is part of
    // the start's buffering too, but is given its bytes as soon as they come. The buffering
    // begun so goes on until the start's first sample is there (EndStartWait) or, when
    // delivery must wait itself, until that wait's bytes have come.
    void SetLocating(bool locating);
    void EndStartWait();
    // While set, a waiting read gives up (kAborted) as soon as *flag turns true.
    void SetInterrupt(const std::atomic<bool>* flag);
    // While a wait is told as buffering: the share of the bytes it waits for that have come
    // since it began, never less than told before (100 when not buffering), and the time, in
    // 100 ns, the missing bytes take at the stream's rate. What it waits for is what came and
    // what is still missing up to the buffer's size past the read that waits.
    void BufferProgress(unsigned* percent, uint64_t* remaining) const;
    // The network failure behind a kReadFailed (S_OK when none).
    HRESULT Failure() const;

    asf::AsfError ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) override;
    bool KnownSize(uint64_t* size) const override;
    bool CanSeekCheaply() const override { return false; }
    bool CanJump() const override;
    // Bytes received so far and the percentage of the announced length (0 when unknown).
    void Progress(uint64_t* bytes, unsigned* percent) const;
    // The address read (after the open's redirects) is an https one. On the opening thread.
    bool Secure() const;

    // Splits "http://[user:password@]host[:port]/path" (or https://, mms://) as RFC 3986 reads
    // it: user name and password percent-decoded to UTF-8 bytes, the path's characters beyond
    // ASCII percent-encoded as UTF-8, an IPv6 host ("[::1]") without its brackets;
    // NS_E_INVALID_NAME for a malformed URL, NS_E_UNKNOWN_PROTOCOL for another scheme.
    static HRESULT ParseUrl(const std::wstring& url, WmvHttpUrl* out);
    // The host as a Host field or a CONNECT names it: an IPv6 one bracketed.
    static std::string HostText(const WmvHttpUrl& url);
    static std::string Base64(const std::string& text);
    // Longest request line sent: servers refuse longer ones, and so do we, before sending.
    static constexpr size_t kMaxRequestLine = 8192;

private:
    struct Response {
        int status = 0;
        std::string head;  // status line and fields, lowered field names kept as sent
        std::vector<char> rest;
    };

    using Connection = std::unique_ptr<WmvConnection>;

    bool Cancelled() const;
    // Sends a request and reads the response head (what follows it is kept in rest).
    [[nodiscard]] HRESULT Exchange(const std::string& request, WmvConnection& connection,
                                   Response* response);
    // A connection ready for the request: to the server or the proxy, and for https a tunnel
    // through the proxy and TLS to the server. S_FALSE: the proxy asked for credentials and
    // got them; ask again.
    [[nodiscard]] HRESULT Connect(Connection* out, int* proxyChallenges);
    // Answers a 401 or 407: S_OK when credentials are there to try (again), else the refusal.
    [[nodiscard]] HRESULT Challenge(const Response& response, bool proxy, int* challenges);
    // One GET from `from` on, following redirects and answering challenges.
    [[nodiscard]] HRESULT Fetch(uint64_t from, Connection* connection, Response* response);
    // Takes the body of a successful response from `from` on and starts receiving it.
    [[nodiscard]] HRESULT Begin(Connection connection, const Response& response, uint64_t from);
    // Drops the current connection and asks again from offset (lock not held).
    [[nodiscard]] HRESULT Reposition(uint64_t offset);
    void StopReceiver();
    void Receive(Connection connection, std::vector<char> initial);
    // Appends received body bytes; false when memory limits are hit.
    bool Append(const uint8_t* data, size_t size);
    // Ends the wait told as buffering (lock_ held): the hook to tell it with, or none.
    std::function<void(bool)> EndWaitLocked();

    WmvHttpUrl url_;           // after redirects
    std::string urlText_;      // absolute URL as sent to a proxy
    WmvNetOptions options_;
    std::string serverAuth_;   // "Basic ..." once known
    std::string proxyAuth_;
    std::string proxyRealm_;   // of the proxy's last challenge
    bool wsa_ = false;
    std::thread thread_;
    std::atomic<bool> aborted_{false};
    std::atomic<bool> stopReceiver_{false};

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<uint8_t> body_;        // stream bytes [base_, base_ + body_.size())
    uint64_t base_ = 0;
    uint64_t skip_ = 0;                // bytes of the current body before base_ still to drop
    uint64_t total_ = UINT64_MAX;      // whole size when announced
    uint64_t readPos_ = 0;             // end of the last read (live window)
    bool rangesGranted_ = false;
    bool live_ = false;
    bool done_ = false;
    bool retry_ = false;  // a start asks again what a failed download left unread
    HRESULT failure_ = S_OK;
    bool chunked_ = false;
    WmvChunkedDecoder chunks_;
    std::vector<uint8_t> decoded_;

    uint64_t bufferBytes_ = 0;         // 0: no buffering waits
    uint64_t bytesPerSecond_ = 0;
    std::function<void(bool)> bufferingHook_;
    const std::atomic<bool>* interrupt_ = nullptr;
    bool buffering_ = false;   // a delivery read holds until bufferGoal_
    uint64_t bufferGoal_ = 0;
    bool locating_ = false;
    bool told_ = false;        // a wait is told as buffering (hook(true) went out)
    uint64_t toldBytes_ = 0;   // bytes received since it began (skipped ones too)
    uint64_t waitOffset_ = 0;  // where the read that waits stands
    mutable unsigned toldPercent_ = 0;
};

}  // namespace orvane::wmv
