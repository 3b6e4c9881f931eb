// Progressive HTTP/1.1 download for the network reader, over plain TCP or TLS.
#include "platform/wmvcore/WmvHttpSource.h"

#include "platform/base/Base64.h"
#include "platform/base/UrlAuthority.h"

#include <nserror.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

namespace orvane::wmv {

namespace {

using Clock = std::chrono::steady_clock;

// Fetches a media URL over HTTP and downloads the body into memory on its own thread while readers
// take bytes by offset. Open runs ParseUrl, Fetch and Begin in that order; Begin starts Receive,
// which stores bytes through Append and signals changed_, on which ReadAt waits. A read outside
// the kept bytes can make Reposition stop the thread, fetch again and begin anew. The body, its
// offsets and the outcome are shared under lock_, which must be let go before the thread is joined
// or a buffering hook is called.
constexpr uint64_t kMaxBody = 1ull << 30;   // a download held longer than this is refused
// Exchange gives up on a response whose head has not ended within this size.
constexpr size_t kMaxResponseHead = 64 * 1024;
constexpr int kConnectMs = 10000;   // each below the application's own open limit
constexpr int kHeadMs = 10000;
constexpr int kSilenceMs = 10000;
constexpr int kRoundMs = 100;       // waits poll Abort this often
// Counted within one Fetch: the sixth redirect fails.
constexpr int kMaxRedirects = 5;
// Counted within one Fetch, apart for server and proxy: the fourth refusal is final.
constexpr int kMaxChallenges = 3;
constexpr uint64_t kLiveWindow = 2u << 20;  // unread bytes of a live stream held at most
constexpr uint64_t kLiveKeep = 1u << 20;    // read bytes kept behind (a partial packet re-read)
constexpr uint64_t kJumpSlack = 256u << 10; // a read this far past the data waits instead

// Lowers ASCII letters only, whatever the locale, and keeps the length, so a position found in the
// lowered copy is valid in the original.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return s;
}

// Text goes on the wire as UTF-8, as RFC 7617 has Basic credentials and RFC 3986 a path's
// characters; bytes that are no UTF-8 come back one character each.
std::string Utf8(const std::wstring& s)
{
    if (s.empty()) {
        return std::string();
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), out.data(), n, nullptr,
                            nullptr);
    }
    return out;
}

std::wstring FromUtf8(const std::string& s)
{
    if (s.empty()) {
        return std::wstring();
    }
    // The strict flag makes bytes that are not UTF-8 fail here, which selects the fallback below
    // instead of replacement characters.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), int(s.size()),
                                      nullptr, 0);
    if (n <= 0) {
        return std::wstring(s.begin(), s.end());
    }
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), out.data(), n);
    return out;
}

// A path's characters beyond ASCII travel percent-encoded.
std::string Escaped(const std::string& bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // ASCII passes unchanged, "%" included, so a path that is already escaped is not escaped
        // twice.
        if (b < 0x80) {
            out.push_back(c);
        } else {
            // One byte becomes three characters: the bytes C3 A9 become "%C3%A9".
            out += {'%', kHex[b >> 4], kHex[b & 15]};
        }
    }
    return out;
}

// Turns "p%40ss" into "p@ss". A "%" without two hex digits after it is kept as it stands; checking
// the digits first also keeps stoi from throwing.
std::string PercentDecoded(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// The value of a header field ("" when absent); name in lower case with the colon.
std::string Field(const std::string& head, const char* name)
{
    const std::string lowered = Lower(head);
    // The line break in front ties the match to the start of a line, so the name is not found
    // inside another field's value. The first field of that name wins.
    const size_t at = lowered.find(std::string("\r\n") + name);
    if (at == std::string::npos) {
        return std::string();
    }
    size_t begin = at + 2 + std::strlen(name);
    while (begin < head.size() && (head[begin] == ' ' || head[begin] == '\t')) {
        ++begin;
    }
    const size_t end = head.find("\r\n", begin);
    return head.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Takes the quoted text after realm=", which is 7 characters long: Basic realm="Films" gives
// Films. Without a closing quote the rest of the text is taken, and without a realm the result is
// empty.
std::string Realm(const std::string& challenge)
{
    const size_t at = Lower(challenge).find("realm=\"");
    if (at == std::string::npos) {
        return std::string();
    }
    const size_t end = challenge.find('"', at + 7);
    return challenge.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

}  // namespace

HRESULT WmvHttpSource::ParseUrl(const std::wstring& url, WmvHttpUrl* out)
{
    std::wstring lowered = url.substr(0, 8);
    for (wchar_t& c : lowered) {
        c = c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
    }
    size_t start = 0;
    unsigned defaultPort = 80;
    WmvHttpUrl parsed;
    if (lowered.substr(0, 7) == L"http://") {
        start = 7;
    } else if (lowered == L"https://") {
        start = 8;
        defaultPort = 443;
        parsed.secure = true;
    } else if (lowered.substr(0, 6) == L"mms://") {
        // The protocol rollover cut to its last step: HTTP on the URL's port, else 80.
        start = 6;
    } else {
        return NS_E_UNKNOWN_PROTOCOL;
    }
    // The player's own reading of where the user info ends, so that it sends what it masks;
    // what follows the authority is path, query and fragment, whatever "@" they hold.
    const UrlAuthority read = ReadUrlAuthority(url, start, url.size());
    const size_t hostBegin = read.at == UrlAuthority::npos ? read.begin : read.at + 1;
    std::string authority = Utf8(url.substr(hostBegin, read.end - hostBegin));
    parsed.path = read.end < url.size() ? Escaped(Utf8(url.substr(read.end))) : "/";
    if (parsed.path[0] != '/') {
        parsed.path.insert(parsed.path.begin(), '/');
    }
    // The fragment is for the client alone and is not part of a request.
    const size_t hash = parsed.path.find('#');
    if (hash != std::string::npos) {
        parsed.path.resize(hash);
    }
    if (read.at != UrlAuthority::npos) {
        const std::string info = Utf8(url.substr(read.begin, read.at - read.begin));
        // Split before decoding, so that an encoded colon (%3A) in the user name is not taken for
        // the separator. Without a colon the whole text is the user name and the password is
        // empty.
        const size_t colon = info.find(':');
        parsed.hasCredentials = true;
        parsed.user = PercentDecoded(info.substr(0, colon));
        parsed.password = colon == std::string::npos ? std::string()
                                                     : PercentDecoded(info.substr(colon + 1));
    }
    parsed.port = defaultPort;
    // An IPv6 host is bracketed, its colons its own ("[::1]:8080"); it is kept without them.
    size_t colon = std::string::npos;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        // The shortest address is "[::]", with its bracket at 3. Only hex digits, colons and dots
        // may stand between the brackets, and only a port may follow.
        if (close == std::string::npos || close < 3 ||
            authority.find_first_not_of("0123456789abcdefABCDEF:.", 1) != close ||
            (close + 1 < authority.size() && authority[close + 1] != ':')) {
            return NS_E_INVALID_NAME;
        }
        colon = close + 1 < authority.size() ? close + 1 : std::string::npos;
    } else {
        colon = authority.rfind(':');
    }
    if (colon != std::string::npos) {
        const std::string digits = authority.substr(colon + 1);
        // At most five digits keeps stoul within range; values such as 70000 pass here and are
        // refused by the range check below.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            return NS_E_INVALID_NAME;
        }
        parsed.port = static_cast<unsigned>(std::stoul(digits));
        authority.resize(colon);
    }
    if (authority.size() > 2 && authority.front() == '[') {
        // Once the port is cut off, a plain host may hold no colon or bracket: "a:b:80" leaves
        // "a:b" and is refused.
        authority = authority.substr(1, authority.size() - 2);
    } else if (authority.find_first_of(":[]") != std::string::npos) {
        return NS_E_INVALID_NAME;
    }
    parsed.host = authority;
    // Blanks and line breaks would end the request line or a header early, since host and path are
    // written into the request as they are.
    if (parsed.host.empty() || parsed.port == 0 || parsed.port > 65535 ||
        parsed.host.find_first_of(" \t\r\n/\\") != std::string::npos ||
        parsed.path.find_first_of(" \t\r\n") != std::string::npos) {
        return NS_E_INVALID_NAME;
    }
    *out = std::move(parsed);
    return S_OK;
}

// Puts back the brackets that ParseUrl removed, without which an IPv6 address and its port could
// not be told apart.
std::string WmvHttpSource::HostText(const WmvHttpUrl& url)
{
    return url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
}

std::string WmvHttpSource::Base64(const std::string& text)
{
    std::string out;
    AppendBase64(text.data(), text.size(), &out);
    return out;
}

// The thread uses this object's members, so it is joined before they go. WSACleanup comes after
// that, once the receiver has closed its socket, and only if WSAStartup succeeded.
WmvHttpSource::~WmvHttpSource()
{
    Abort();
    if (thread_.joinable()) {
        thread_.join();
    }
    if (wsa_) {
        WSACleanup();
    }
}

// Final for this object: nothing here clears aborted_ again. It is set under the lock so that a
// waiter cannot test it, miss the change and then sleep through the notification.
void WmvHttpSource::Abort()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        aborted_ = true;
    }
    changed_.notify_all();
}

// The test handed to each connection. It ends network waits on an abort, when the receiver is
// being replaced, or when the caller's own cancel flag is set.
bool WmvHttpSource::Cancelled() const
{
    return aborted_ || stopReceiver_ || (options_.cancel && options_.cancel->load());
}

// Sends one request and reads until the response head is complete. Sending and waiting for the
// head share one deadline. Body bytes that arrived with the head are kept in rest.
HRESULT WmvHttpSource::Exchange(const std::string& request, WmvConnection& connection,
                                Response* response)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kHeadMs);
    HRESULT hr = connection.Send(request, deadline);
    if (FAILED(hr)) {
        return hr;
    }
    std::vector<char> received;
    size_t headEnd = std::string::npos;
    char chunk[4096];
    while (headEnd == std::string::npos) {
        size_t n = 0;
        switch (connection.Receive(chunk, sizeof(chunk), kRoundMs, &n)) {
        case WmvGot::kData:
            break;
        case WmvGot::kNothing:
            if (Clock::now() >= deadline) {
                return NS_E_TIMEOUT;
            }
            continue;
        case WmvGot::kCancelled:
            return E_ABORT;
        case WmvGot::kEnd:
        case WmvGot::kFailed:
            return NS_E_NET_READ;
        }
        received.insert(received.end(), chunk, chunk + n);
        // The whole buffer is searched each time because the blank line may be split between two
        // receives.
        headEnd = std::string_view(received.data(), received.size()).find("\r\n\r\n");
        if (headEnd == std::string::npos && received.size() > kMaxResponseHead) {
            return NS_E_INVALID_DATA;
        }
    }
    // Two CRLFs kept so that every field, the last too, ends with one.
    response->head.assign(received.data(), headEnd + 2);
    // These bytes have already left the socket; the receiver must be given them first or the body
    // would lose its start.
    response->rest.assign(received.begin() + static_cast<std::ptrdiff_t>(headEnd + 4),
                          received.end());
    if (std::sscanf(response->head.c_str(), "HTTP/%*d.%*d %d", &response->status) != 1) {
        return NS_E_INVALID_DATA;
    }
    return S_OK;
}

// Gets credentials from the caller's callback and stores them as the header value the next request
// sends. Success means that the caller should ask again, not that the credentials were accepted;
// if they are wrong, the next refusal comes back here until the limit is reached.
HRESULT WmvHttpSource::Challenge(const Response& response, bool proxy, int* challenges)
{
    // The runtime's own codes, whose texts say that a user name or password was refused.
    const HRESULT denied = proxy ? NS_E_PROXY_ACCESSDENIED : NS_E_SERVER_ACCESSDENIED;
    if (++*challenges > kMaxChallenges || !options_.credentials) {
        return denied;
    }
    const std::string challenge = Field(
        response.head, response.status == 407 ? "proxy-authenticate:" : "www-authenticate:");
    if (Lower(challenge).rfind("basic", 0) != 0) {
        return denied;  // only Basic is spoken here
    }
    // For a server the callback starts with the user name from the URL; for a proxy it starts
    // empty.
    std::wstring user = proxy ? std::wstring() : FromUtf8(url_.user);
    std::wstring password;
    const std::wstring site = proxy ? options_.proxy.host : FromUtf8(url_.host);
    if (!options_.credentials(proxy, FromUtf8(Realm(challenge)), site, &user, &password)) {
        return denied;
    }
    const std::string basic = "Basic " + Base64(Utf8(user) + ":" + Utf8(password));
    (proxy ? proxyAuth_ : serverAuth_) = basic;
    return S_OK;
}

// Opens a connection ready for the GET. S_FALSE means that the proxy refused the tunnel and new
// credentials were obtained: out stays empty and the caller has to call again, which starts with a
// new connection.
HRESULT WmvHttpSource::Connect(Connection* out, int* proxyChallenges)
{
    const bool viaProxy = !options_.proxy.host.empty();
    auto connection = std::make_unique<WmvConnection>([this] { return Cancelled(); });
    HRESULT hr = viaProxy ? connection->Connect(Utf8(options_.proxy.host),
                                                options_.proxy.port, true, kConnectMs)
                          : connection->Connect(url_.host, url_.port, false, kConnectMs);
    // A plain connection is ready now, through a proxy as well, because the request itself then
    // names the target.
    if (FAILED(hr) || !url_.secure) {
        *out = std::move(connection);
        return hr;
    }
    if (viaProxy) {
        // The proxy only carries the bytes: TLS runs through it to the server itself.
        const std::string authority = HostText(url_) + ":" + std::to_string(url_.port);
        // The port is written even when it is the default, as CONNECT needs it.
        std::string request = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority +
                              "\r\nUser-Agent: NSPlayer/12.0\r\n";
        if (!proxyAuth_.empty()) {
            request += "Proxy-Authorization: " + proxyAuth_ + "\r\n";
        }
        request += "\r\n";
        Response answer;
        hr = Exchange(request, *connection, &answer);
        if (FAILED(hr)) {
            return hr;
        }
        // Nothing but the proxy answers here: some refuse wrong credentials with 401.
        if (answer.status == 407 || answer.status == 401) {
            if (answer.status == 407) {
                proxyRealm_ = Realm(Field(answer.head, "proxy-authenticate:"));
            }
            hr = Challenge(answer, true, proxyChallenges);
            return SUCCEEDED(hr) ? S_FALSE : hr;
        }
        // Any 2xx opens the tunnel. Bytes after the head are refused, because in TLS the client
        // speaks first and the server has nothing to say yet.
        if (answer.status / 100 != 2 || !answer.rest.empty()) {
            return answer.status == 403 ? NS_E_PROXY_ACCESSDENIED : NS_E_CONNECTION_FAILURE;
        }
    }
    // The certificate is checked against the server's name also when the socket leads to a proxy.
    hr = connection->Secure(url_.host,
                            Clock::now() + std::chrono::milliseconds(kHeadMs));
    if (SUCCEEDED(hr)) {
        *out = std::move(connection);
    }
    return hr;
}

// Loops until a response is neither a redirect nor a challenge; other statuses, errors among them,
// are left for Begin to judge. Each round builds the request anew from url_ and the stored
// credentials, on a new connection. A redirect changes url_ for good, so later fetches go straight
// to the new address.
HRESULT WmvHttpSource::Fetch(uint64_t from, Connection* out, Response* response)
{
    out->reset();
    int redirects = 0;
    int serverChallenges = 0;
    int proxyChallenges = 0;
    for (;;) {
        // Through a proxy a plain request names the whole URL (never with the user's
        // password); a secure one travels in the tunnel and names the path, as to the server.
        const bool viaProxy = !options_.proxy.host.empty();
        const bool forwarded = viaProxy && !url_.secure;
        // The port is named only when it is not the scheme's default: "host" for http on 80,
        // "host:8080" otherwise.
        const std::string hostField =
            HostText(url_) + (url_.port != (url_.secure ? 443u : 80u)
                             ? ":" + std::to_string(url_.port)
                             : std::string());
        const std::string target = forwarded ? "http://" + hostField + url_.path : url_.path;
        const std::string line = "GET " + target + " HTTP/1.1";
        if (line.size() > kMaxRequestLine) {
            return NS_E_INVALID_NAME;
        }
        std::string request = line + "\r\nHost: " + hostField +
                              "\r\nUser-Agent: NSPlayer/12.0\r\nAccept: */*\r\n";
        // An open-ended range: from 500 asks for "bytes=500-", everything from there on.
        if (from > 0) {
            request += "Range: bytes=" + std::to_string(from) + "-\r\n";
        }
        if (!serverAuth_.empty()) {
            request += "Authorization: " + serverAuth_ + "\r\n";
        }
        // In a tunnel the proxy got its credentials with CONNECT; sending them here would show
        // them to the server.
        if (forwarded && !proxyAuth_.empty()) {
            request += "Proxy-Authorization: " + proxyAuth_ + "\r\n";
        }
        request += "Connection: close\r\n\r\n";

        Connection connection;
        HRESULT hr = Connect(&connection, &proxyChallenges);
        // The tunnel needs another try with the credentials just obtained; the limit in Challenge
        // ends this.
        if (hr == S_FALSE) {
            continue;
        }
        if (FAILED(hr)) {
            return hr;
        }
        hr = Exchange(request, *connection, response);
        if (FAILED(hr)) {
            return hr;
        }
        const int status = response->status;
        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
            connection.reset();
            const std::string location = Field(response->head, "location:");
            if (location.empty() || ++redirects > kMaxRedirects) {
                return NS_E_NETWORK_RESOURCE_FAILURE;
            }
            // A location starting with a slash replaces only the path; host, port, scheme and
            // credentials stay.
            if (location[0] == '/') {
                url_.path = Escaped(location.substr(0, location.find('#')));
            } else {
                WmvHttpUrl next;
                if (FAILED(ParseUrl(FromUtf8(location), &next))) {
                    return NS_E_NETWORK_RESOURCE_FAILURE;
                }
                // What was asked for securely is not fetched in the clear.
                if (url_.secure && !next.secure) {
                    return kTlsToPlainRedirect;
                }
                // Checked before url_ is replaced, since the comparison needs the old host and
                // port.
                if (next.host != url_.host || next.port != url_.port) {
                    serverAuth_.clear();  // credentials stay with the server they were for
                }
                if (next.hasCredentials) {
                    serverAuth_ = "Basic " + Base64(next.user + ":" + next.password);
                }
                url_ = next;
            }
            continue;
        }
        if (status == 401 || status == 407) {
            connection.reset();
            // Some proxies refuse wrong credentials with 401 under their own realm.
            const std::string realm =
                Realm(Field(response->head, status == 407 ? "proxy-authenticate:"
                                                          : "www-authenticate:"));
            // A 401 counts as the proxy's only if credentials were sent to it and the realm equals
            // the one it named in an earlier 407. Otherwise the server's credentials are asked
            // for.
            const bool proxy = status == 407 || (forwarded && !proxyAuth_.empty() &&
                                                 !proxyRealm_.empty() && realm == proxyRealm_);
            if (status == 407) {
                proxyRealm_ = realm;
            }
            hr = Challenge(*response, proxy, proxy ? &proxyChallenges : &serverChallenges);
            if (FAILED(hr)) {
                return hr;
            }
            continue;
        }
        *out = std::move(connection);
        return S_OK;
    }
}

// Judges the response, and only if it is usable resets the shared state and starts a receiver for
// the bytes from the given offset. A refused response leaves the kept body as it was.
HRESULT WmvHttpSource::Begin(Connection connection, const Response& response, uint64_t from)
{
    const int status = response.status;
    HRESULT hr = S_OK;
    if (status == 404 || status == 410) {
        hr = NS_E_FILE_NOT_FOUND;
    } else if (status == 403) {
        hr = E_ACCESSDENIED;
    } else if (status != 200 && status != 206) {
        hr = NS_E_NETWORK_RESOURCE_FAILURE;
    }
    // A web page is no presentation, whatever the address ends in: said so at once, before its
    // bytes are read as a damaged header.
    const std::string type = Lower(Field(response.head, "content-type:"));
    if (SUCCEEDED(hr) && (type.rfind("text/html", 0) == 0 ||
                          type.rfind("application/xhtml+xml", 0) == 0)) {
        hr = kWebPageAnswer;
    }
    const std::string encoding = Lower(Field(response.head, "transfer-encoding:"));
    const bool chunked = encoding.find("chunked") != std::string::npos;
    if (SUCCEEDED(hr) && !chunked && !encoding.empty() && encoding != "identity") {
        hr = NS_E_INVALID_DATA;  // gzip and friends are never asked for
    }
    uint64_t total = UINT64_MAX;
    uint64_t skip = 0;
    bool ranges = rangesGranted_;
    const std::string length = Field(response.head, "content-length:");
    // With chunked transfer the chunks mark the end, so a stated length is ignored; UINT64_MAX
    // stands for an unknown size.
    const uint64_t bodyLength =
        length.empty() || chunked ? UINT64_MAX : std::strtoull(length.c_str(), nullptr, 10);
    if (SUCCEEDED(hr) && status == 206) {
        unsigned long long first = 0;
        unsigned long long last = 0;
        unsigned long long whole = 0;
        const std::string range = Lower(Field(response.head, "content-range:"));
        // For from = 500, "bytes 500-999/1000" gives a total of 1000. Another start would put
        // bytes at wrong offsets, so it is refused, as is an answer without a numeric total.
        if (std::sscanf(range.c_str(), "bytes %llu-%llu/%llu", &first, &last, &whole) != 3 ||
            first != from) {
            hr = NS_E_INVALID_DATA;
        }
        total = whole;
    } else if (SUCCEEDED(hr)) {
        total = bodyLength;
        skip = from;  // the whole body again: what lies before the offset is dropped
        if (from == 0) {
            // Only a full answer from the start decides whether ranges are offered; a 206 leaves
            // the earlier finding in place.
            ranges = Lower(Field(response.head, "accept-ranges:")).find("bytes") !=
                     std::string::npos;
        } else {
            ranges = false;  // asked for a range, got everything
        }
    }
    if (FAILED(hr)) {
        return hr;
    }
    // The old receiver must be gone before its buffer is cleared, or it could append bytes of the
    // old position to the new body. It takes lock_ itself, so it is joined before the lock is
    // taken.
    StopReceiver();
    {
        std::lock_guard<std::mutex> hold(lock_);
        body_.clear();
        if (total != UINT64_MAX && total - std::min(total, from) <= kMaxBody) {
            body_.reserve(static_cast<size_t>(std::min<uint64_t>(total - from, 64u << 20)));
        }
        // base_ is the file offset of body_[0]; base_ + body_.size() is where the next stored byte
        // belongs.
        base_ = from;
        readPos_ = from;
        skip_ = skip;
        total_ = total;
        rangesGranted_ = ranges;
        done_ = false;
        failure_ = S_OK;
        chunked_ = chunked;
        chunks_ = WmvChunkedDecoder();
    }
    try {
        // The thread takes over the connection and gets its own copy of the body bytes that came
        // with the head.
        thread_ = std::thread(&WmvHttpSource::Receive, this, std::move(connection), response.rest);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// To be called once, before any read. It returns when the response head has been accepted and the
// receiver runs; the body is still arriving then.
HRESULT WmvHttpSource::Open(const std::wstring& url, const WmvNetOptions& options)
{
    options_ = options;
    HRESULT hr = ParseUrl(url, &url_);
    if (FAILED(hr)) {
        return hr;
    }
    // Credentials in the URL go out with the first request, without waiting for a challenge.
    if (url_.hasCredentials) {
        serverAuth_ = "Basic " + Base64(url_.user + ":" + url_.password);
    }
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
        return NS_E_CONNECTION_FAILURE;
    }
    // Noted at once, so that the destructor balances the startup even if the steps below fail.
    wsa_ = true;
    Connection connection;
    Response response;
    hr = Fetch(0, &connection, &response);
    if (FAILED(hr)) {
        return hr;
    }
    return Begin(std::move(connection), response, 0);
}

// Must be called without lock_, which the receiver needs in order to finish.
void WmvHttpSource::StopReceiver()
{
    if (thread_.joinable()) {
        stopReceiver_ = true;
        changed_.notify_all();
        thread_.join();
        // Cleared after the join: Cancelled also looks at it, so the next Fetch would otherwise be
        // cancelled at once.
        stopReceiver_ = false;
    }
}

// Replaces the running download by one that starts at offset. ReadAt calls it with the lock let
// go, because it takes lock_ itself and joins a thread that needs it too.
HRESULT WmvHttpSource::Reposition(uint64_t offset)
{
    StopReceiver();
    Connection connection;
    Response response;
    bool ranges = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        ranges = rangesGranted_;
    }
    // Without ranges the whole body is asked for from 0, and Begin has the bytes before offset
    // skipped.
    HRESULT hr = Fetch(ranges ? offset : 0, &connection, &response);
    if (SUCCEEDED(hr)) {
        hr = Begin(std::move(connection), response, offset);
    }
    // No receiver runs now, so the failure is recorded as the download's end; otherwise readers
    // would go on waiting for bytes.
    if (FAILED(hr)) {
        std::lock_guard<std::mutex> hold(lock_);
        done_ = true;
        failure_ = hr;
    }
    changed_.notify_all();
    return hr;
}

// Allows one new request for a download that has failed. ReadAt uses it up when a read finds its
// bytes missing; a running, complete or live download is not marked.
void WmvHttpSource::RetryFailed()
{
    std::lock_guard<std::mutex> hold(lock_);
    retry_ = done_ && failure_ != S_OK && !live_;
}

void WmvHttpSource::SetLive()
{
    std::lock_guard<std::mutex> hold(lock_);
    live_ = true;
}

// Stores received bytes at the end of the body; Receive calls it with lock_ held. False means that
// the body would grow past kMaxBody or that memory ran out.
bool WmvHttpSource::Append(const uint8_t* data, size_t size)
{
    if (told_) {
        toldBytes_ += size;  // bytes passed over on the way to an offset are waited for too
    }
    // With 1000 bytes still to skip, a block of 4096 loses its first 1000 and 3096 are stored. A
    // block wholly before the offset only lowers skip_.
    if (skip_ > 0) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(skip_, size));
        skip_ -= n;
        data += n;
        size -= n;
    }
    if (size == 0) {
        return true;
    }
    // Waiting until twice the kept amount is behind makes each erase drop more than 1 MiB, so the
    // body is not shifted for each block. With base_ 0 and readPos_ at 3 MiB, 2 MiB go and base_
    // becomes 2 MiB.
    if (live_ && readPos_ > base_ + 2 * kLiveKeep) {
        // Drop what was read, but keep a packet's worth: a partial packet is read again.
        const size_t drop = static_cast<size_t>(readPos_ - kLiveKeep - base_);
        body_.erase(body_.begin(), body_.begin() + static_cast<std::ptrdiff_t>(drop));
        base_ += drop;
    }
    if (body_.size() + size > kMaxBody) {
        return false;
    }
    try {
        body_.insert(body_.end(), data, data + size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The receiver thread: takes the leftover bytes first, then reads the socket until the body is
// complete, fails or is no longer wanted. The lock is held only while state is tested or bytes are
// stored, so readers can go on during a network wait.
void WmvHttpSource::Receive(Connection connection, std::vector<char> initial)
{
    // At least as large as the leftover bytes, which are copied into it in one go.
    std::vector<char> chunk(std::max<size_t>(64 * 1024, initial.size()));
    std::vector<uint8_t> decoded;
    Clock::time_point lastData = Clock::now();
    bool first = true;
    for (;;) {
        int n = 0;
        if (first) {
            first = false;
            n = static_cast<int>(initial.size());
            std::copy(initial.begin(), initial.end(), chunk.begin());
            if (n == 0) {
                continue;
            }
        } else {
            {
                std::unique_lock<std::mutex> hold(lock_);
                if (aborted_ || stopReceiver_) {
                    break;
                }
                // A live stream read slower than it is sent: stop reading, so that TCP flow
                // control holds the sender back.
                if (live_ && base_ + body_.size() >= readPos_ + kLiveWindow) {
                    changed_.wait_for(hold, std::chrono::milliseconds(kRoundMs));
                    // The pause is this side's doing and must not count as silence of the server.
                    lastData = Clock::now();
                    continue;
                }
            }
            size_t got = 0;
            const WmvGot result = connection->Receive(chunk.data(), chunk.size(), kRoundMs, &got);
            if (result == WmvGot::kNothing || result == WmvGot::kCancelled) {
                // Part of a TLS record arriving is no silence either.
                const Clock::time_point heard = std::max(lastData, connection->LastActivity());
                if (result == WmvGot::kNothing &&
                    Clock::now() - heard > std::chrono::milliseconds(kSilenceMs)) {
                    std::lock_guard<std::mutex> hold(lock_);
                    failure_ = NS_E_TIMEOUT;
                    done_ = true;
                    break;
                }
                continue;
            }
            n = result == WmvGot::kData ? static_cast<int>(got)
                                        : (result == WmvGot::kEnd ? 0 : -1);
        }
        std::lock_guard<std::mutex> hold(lock_);
        // Tested again because a stop may have come during the wait; the bytes just received are
        // then dropped.
        if (aborted_ || stopReceiver_) {
            break;
        }
        const uint64_t end = base_ + body_.size();
        if (n <= 0) {
            // The connection ended: complete unless a length or the chunks said otherwise.
            const bool shortBody = (total_ != UINT64_MAX && end + skip_ < total_) ||
                                   (chunked_ && !chunks_.Finished());
            failure_ = n < 0 || shortBody ? NS_E_NET_READ : S_OK;
            done_ = true;
            break;
        }
        lastData = Clock::now();
        bool ok = true;
        if (chunked_) {
            decoded.clear();
            // The decoder keeps its state between calls, so a chunk may be spread over several
            // receives.
            ok = chunks_.Feed(chunk.data(), size_t(n), &decoded) &&
                 Append(decoded.data(), decoded.size());
        } else {
            ok = Append(reinterpret_cast<const uint8_t*>(chunk.data()), size_t(n));
        }
        if (!ok) {
            failure_ = chunked_ ? NS_E_INVALID_DATA : E_OUTOFMEMORY;
            done_ = true;
            break;
        }
        // The stated length is reached: surplus bytes are cut off, so with base_ 0 and a total of
        // 1000 a body of 1010 becomes 1000. The end is known without waiting for the server to
        // close.
        if (total_ != UINT64_MAX && base_ + body_.size() >= total_) {
            body_.resize(static_cast<size_t>(total_ - base_));
            done_ = true;
            break;
        }
        if (chunked_ && chunks_.Finished()) {
            done_ = true;
            break;
        }
        changed_.notify_all();
    }
    // Reached by every way out of the loop, with the lock let go: the socket closes, then readers
    // are woken to see the final state.
    connection.reset();
    changed_.notify_all();
}

// Returns whatever is there from offset on, possibly less than size, and waits if nothing is. kOk
// with zero bytes means the end of the body. After each wait or unlocked call the loop judges
// everything again, since the body may have moved or been replaced meanwhile.
asf::AsfError WmvHttpSource::ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got)
{
    *got = 0;
    std::unique_lock<std::mutex> hold(lock_);
    int moves = 0;
    // Asks the server again from the offset with the lock let go: kOk to read on.
    const auto askAgain = [&]() {
        // Holding the lock here would deadlock: Reposition locks it again and joins the receiver.
        hold.unlock();
        const HRESULT hr = Reposition(offset);
        hold.lock();
        if (aborted_) {
            return asf::AsfError::kAborted;
        }
        return FAILED(hr) ? asf::AsfError::kReadFailed : asf::AsfError::kOk;
    };
    for (;;) {
        if (aborted_) {
            return asf::AsfError::kAborted;
        }
        const uint64_t end = base_ + body_.size();
        // A command waits: a read that would wait (also for the rest of a buffer) gives up.
        if (interrupt_ != nullptr && interrupt_->load() &&
            (buffering_ || !(offset >= base_ && offset < end))) {
            // The wait is closed under the lock, but its hook is called after unlocking, so that a
            // hook which asks for BufferProgress does not block on lock_. Bytes already at hand
            // are still served while the flag is set, unless a buffer is being filled.
            const std::function<void(bool)> hook = EndWaitLocked();
            hold.unlock();
            if (hook) {
                hook(false);
            }
            return asf::AsfError::kAborted;
        }
        if (buffering_) {
            // Delivery waits for a buffer's worth of bytes, not just the next ones.
            if (done_ || end >= bufferGoal_ || offset < base_) {
                const std::function<void(bool)> hook = EndWaitLocked();
                hold.unlock();
                if (hook) {
                    hook(false);
                }
                hold.lock();
                continue;
            }
            // The timeout matters for the interrupt flag: it belongs to the caller, and setting it
            // need not signal changed_.
            changed_.wait_for(hold, std::chrono::milliseconds(kRoundMs), [&] {
                return aborted_ || done_ || base_ + body_.size() >= bufferGoal_ ||
                       (interrupt_ != nullptr && interrupt_->load());
            });
            continue;
        }
        if (offset >= base_ && offset < end) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(size, end - offset));
            std::memcpy(buffer, body_.data() + (offset - base_), n);
            *got = n;
            // A live read sets the position even backwards, so that bytes being read again are not
            // dropped by Append. Otherwise the position only grows.
            readPos_ = live_ ? offset + n : std::max(readPos_, offset + n);
            // Wakes a live receiver that paused because the unread window was full.
            changed_.notify_all();
            return asf::AsfError::kOk;
        }
        if (total_ != UINT64_MAX && offset >= total_) {
            return asf::AsfError::kOk;  // the end
        }
        // Behind the kept bytes, or (with ranges) far past them: ask from there.
        const bool jump = offset < base_ || (rangesGranted_ && offset > end + kJumpSlack);
        if (jump && !live_) {
            // One read may move the download twice; a third need fails the read instead of asking
            // the server on and on.
            if (++moves > 2) {
                return asf::AsfError::kReadFailed;
            }
            const asf::AsfError asked = askAgain();
            if (asked != asf::AsfError::kOk) {
                return asked;
            }
            continue;
        }
        if (offset < base_) {
            return asf::AsfError::kReadFailed;  // a live stream's bytes are gone
        }
        if (done_ && failure_ != S_OK && retry_ && !live_) {
            // The first read of a start past what a failed download left: asked for again.
            retry_ = false;
            const asf::AsfError asked = askAgain();
            if (asked != asf::AsfError::kOk) {
                return asked;
            }
            continue;
        }
        // Nothing more will come. After success this is how the end shows when no total was
        // stated.
        if (done_) {
            return failure_ != S_OK ? asf::AsfError::kReadFailed : asf::AsfError::kOk;
        }
        // From here the read has to wait. With buffering set up, the hook is told once per wait,
        // and delivery resumes only when bufferGoal_ is reached.
        if (bufferBytes_ > 0 && bufferingHook_) {
            waitOffset_ = offset;
            const bool begins = !told_;
            if (begins) {
                told_ = true;
                toldBytes_ = 0;
                toldPercent_ = 0;
            }
            if (!locating_) {
                buffering_ = true;
                bufferGoal_ = offset + bufferBytes_;
                // The goal must be reachable: no bytes come after the total.
                if (total_ != UINT64_MAX) {
                    bufferGoal_ = std::min(bufferGoal_, total_);
                }
                if (live_) {
                    // The receiver pauses at this distance from readPos_, so a goal beyond it
                    // would never be met and both sides would wait for each other.
                    bufferGoal_ = std::min(bufferGoal_, readPos_ + kLiveWindow);
                }
                // At least one byte past the offset, so that a reached goal means this read has
                // something to return.
                bufferGoal_ = std::max(bufferGoal_, offset + 1);
            }
            if (begins) {
                const std::function<void(bool)> hook = bufferingHook_;
                hold.unlock();
                hook(true);
                hold.lock();
                // The lock was open during the hook, so everything is judged again before waiting.
                continue;
            }
            if (buffering_) {
                continue;
            }
            // Looking for where to begin: the read takes its bytes as they come.
        }
        // Waits in short rounds for the next byte at offset, the end, an abort, a moved body or an
        // interrupt.
        changed_.wait_for(hold, std::chrono::milliseconds(kRoundMs), [&] {
            return aborted_ || done_ || base_ + body_.size() > offset || offset < base_ ||
                   (interrupt_ != nullptr && interrupt_->load());
        });
    }
}

// Zero bytes or an empty hook turns buffering off: ReadAt then waits just for the next bytes and
// tells nobody.
void WmvHttpSource::SetBuffering(uint64_t bytes, uint64_t bytesPerSecond,
                                 std::function<void(bool)> hook)
{
    std::lock_guard<std::mutex> hold(lock_);
    bufferBytes_ = bytes;
    bytesPerSecond_ = bytesPerSecond;
    bufferingHook_ = std::move(hook);
}

// Ends a wait that was announced and drops the hook, so no later read announces one. The hook is
// taken out under the lock and called after it.
void WmvHttpSource::StopBuffering()
{
    std::function<void(bool)> hook;
    {
        std::lock_guard<std::mutex> hold(lock_);
        hook = EndWaitLocked();
        bufferBytes_ = 0;
        bufferingHook_ = nullptr;
        locating_ = false;
        interrupt_ = nullptr;
    }
    if (hook) {
        hook(false);
    }
}

// While set, a read that has to wait announces it but does not hold back for a full buffer.
void WmvHttpSource::SetLocating(bool locating)
{
    std::lock_guard<std::mutex> hold(lock_);
    locating_ = locating;
}

// Closes a wait announced while locating, which no buffer goal would end. If a buffer is being
// filled, ReadAt ends that wait itself.
void WmvHttpSource::EndStartWait()
{
    std::function<void(bool)> hook;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!buffering_) {
            hook = EndWaitLocked();
        }
    }
    if (hook) {
        hook(false);
    }
}

// Needs lock_ held. It returns the hook only if a start was announced, so each hook(true) is
// followed by at most one hook(false); the caller calls it after unlocking.
std::function<void(bool)> WmvHttpSource::EndWaitLocked()
{
    buffering_ = false;
    if (!told_) {
        return nullptr;
    }
    told_ = false;
    return bufferingHook_;
}

// The flag is only pointed to, so it must outlive its use here; StopBuffering lets go of it.
void WmvHttpSource::SetInterrupt(const std::atomic<bool>* flag)
{
    std::lock_guard<std::mutex> hold(lock_);
    interrupt_ = flag;
}

// Reports 100 percent and no time left when no wait is announced.
void WmvHttpSource::BufferProgress(unsigned* percent, uint64_t* remaining) const
{
    std::lock_guard<std::mutex> hold(lock_);
    *percent = 100;
    *remaining = 0;
    if (!told_) {
        return;
    }
    const uint64_t end = base_ + body_.size();
    // While locating no goal is set, so one is worked out from the offset the read waits for.
    uint64_t goal = buffering_ ? bufferGoal_ : waitOffset_ + bufferBytes_;
    if (total_ != UINT64_MAX) {
        goal = std::min(goal, total_);
    }
    const uint64_t missing = goal > end ? goal - end : 0;
    const uint64_t need = toldBytes_ + missing;
    // The share of bytes arrived since the wait began: 300 arrived and 100 missing give 300 * 100
    // / 400 = 75. It stops at 99, because 100 is the answer for no wait.
    const unsigned share =
        need == 0 ? 0 : static_cast<unsigned>(std::min<uint64_t>(99, toldBytes_ * 100 / need));
    // A moving goal could lower the share; keeping the highest value stops the display from
    // running backwards.
    toldPercent_ = std::max(toldPercent_, share);
    *percent = toldPercent_;
    // In units of 100 ns: 500000 missing bytes at 250000 per second give 20000000, which is 2
    // seconds. Without a rate the time stays 0.
    if (bytesPerSecond_ > 0) {
        *remaining = missing * 10000000 / bytesPerSecond_;
    }
}

HRESULT WmvHttpSource::Failure() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return failure_;
}

void WmvHttpSource::Progress(uint64_t* bytes, unsigned* percent) const
{
    std::lock_guard<std::mutex> hold(lock_);
    // Counted from the start of the file, so after a jump the bytes that were passed over are
    // included.
    const uint64_t end = base_ + body_.size();
    *bytes = end;
    if (done_ && failure_ == S_OK) {
        *percent = 100;
    } else if (total_ != UINT64_MAX && total_ > 0) {
        *percent = static_cast<unsigned>(std::min<uint64_t>(100, end * 100 / total_));
    } else {
        *percent = 0;
    }
}

// The size is the server's stated total or, without one, what had arrived when the download ended
// well. Until then it is unknown and size is left alone.
bool WmvHttpSource::KnownSize(uint64_t* size) const
{
    std::lock_guard<std::mutex> hold(lock_);
    if (total_ != UINT64_MAX) {
        *size = total_;
        return true;
    }
    if (done_ && failure_ == S_OK) {
        *size = base_ + body_.size();
        return true;
    }
    return false;
}

// Speaks of the current address: a redirect can turn http into https, while Fetch refuses the
// opposite.
bool WmvHttpSource::Secure() const
{
    return url_.secure;
}

// Tells whether a far offset can be asked for directly; without ranges a jump would download
// everything before it again.
bool WmvHttpSource::CanJump() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return rangesGranted_ && total_ != UINT64_MAX && !live_;
}

}  // namespace orvane::wmv
