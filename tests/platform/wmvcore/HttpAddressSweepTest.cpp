// The network reader's reading of every valid form of an address (tests/support/AddressForms.h):
// host, port, the target it asks for and the credentials it sends are what RFC 3986 and
// RFC 7617 say; and, over loopback servers on 127.0.0.1 and ::1, each form with an "@", ":",
// digits or characters beyond ASCII after its authority opens the resource it names, its user
// name and password sent as UTF-8. A redirect to such an address is followed.
#include "tests/support/LoopbackHttpServer.h"
#include "tests/platform/wmvcore/ReaderCallbackRecorder.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"
#include "tests/support/AddressForms.h"

#include "platform/wmvcore/WmvHttpSource.h"

#include <winsock2.h>
#include <windows.h>
#include <wmsdk.h>
#include <nserror.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace orvane::test {
namespace {

using wmv::WmvHttpSource;
using wmv::WmvHttpUrl;

std::string Shown(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    return out;
}

TEST(HttpAddressSweep, EveryValidFormIsReadAsItNames)
{
    int refused = 0;
    int misread = 0;
    const std::vector<AddressForm> forms = ValidAddressForms();
    for (const AddressForm& form : forms) {
        SCOPED_TRACE(Shown(form.url));
        WmvHttpUrl url;
        if (WmvHttpSource::ParseUrl(form.PublicUrl(), &url) != S_OK) {
            ++refused;
            ADD_FAILURE() << "refused";
            continue;
        }
        const bool given = !form.user.written.empty();
        const unsigned port = form.host.port != 0 ? form.host.port : form.schemePort;
        if (url.host != form.host.bare || url.port != port || url.path != form.path.sent ||
            url.hasCredentials != given || url.user != form.user.userBytes ||
            url.password != form.user.passwordBytes ||
            url.secure != (form.publicScheme == L"https")) {
            ++misread;
            ADD_FAILURE() << "read as " << url.host << " " << url.port << " " << url.path << " "
                          << url.user;
        }
        const std::string hostText = WmvHttpSource::HostText(url);
        EXPECT_EQ(std::wstring(hostText.begin(), hostText.end()), form.host.name);
    }
    std::printf("network reader address sweep: %d forms, %d refused, %d read otherwise\n",
                static_cast<int>(forms.size()), refused, misread);
}

std::vector<char> Presentation()
{
    const std::string text = ReadMediaText(L"one-video.wmv");
    return std::vector<char>(text.begin(), text.end());
}

class HttpAddressOpens : public testing::Test {
protected:
    // Opens the address; the result of the open.
    HRESULT Open(const std::wstring& url)
    {
        IWMReader* reader = nullptr;
        EXPECT_EQ(Runtime().createReader(nullptr, 0, &reader), S_OK);
        if (reader == nullptr) {
            return E_FAIL;
        }
        ReaderCallbackRecorder callback;
        callback.Drive(reader, 0);
        HRESULT opened = E_FAIL;
        if (reader->Open(url.c_str(), &callback, nullptr) == S_OK &&
            callback.WaitFor(WMT_OPENED)) {
            opened = callback.ResultOf(WMT_OPENED);
        }
        EXPECT_EQ(reader->Close(), S_OK);
        EXPECT_TRUE(callback.WaitFor(WMT_CLOSED));
        reader->Release();
        for (int i = 0; i < 200 && callback.References() != 0; ++i) {
            Sleep(10);
        }
        return opened;
    }
};

// Every user info form and path with each of IPv4 and IPv6, over http and mms (the reader reads
// both over HTTP): one request, for the target the address names, with the Host it names and
// the credentials it holds.
TEST_F(HttpAddressOpens, EachFormOpensTheResourceItNames)
{
    int opened = 0;
    int total = 0;
    const std::vector<char> body = Presentation();
    for (const auto family : {LoopbackHttpServer::Family::kIPv4, LoopbackHttpServer::Family::kIPv6}) {
        const bool six = family == LoopbackHttpServer::Family::kIPv6;
        for (const AddressUser& user : SweepUsers()) {
            for (const AddressPath& path : SweepPaths()) {
                LoopbackHttpServer server(path.sent, body, family);
                const std::wstring port = std::to_wstring(server.Port());
                const AddressHost host = six ? AddressHost{L"[::1]:" + port, L"[::1]", "::1", 0}
                                             : AddressHost{L"127.0.0.1:" + port, L"127.0.0.1",
                                                           "127.0.0.1", 0};
                const AddressScheme scheme =
                    total % 2 == 0 ? AddressScheme{L"http", L"http", 80}
                                   : AddressScheme{L"vexomms", L"mms", 80};
                const AddressForm form = ValidAddressForms({scheme}, {host}, {user}, {path})[0];
                SCOPED_TRACE(Shown(form.url));
                if (!user.written.empty()) {
                    server.RequireBasic(user.userBytes + ":" + user.passwordBytes);
                }
                ++total;
                const HRESULT hr = Open(form.PublicUrl());
                EXPECT_EQ(hr, S_OK);
                const std::vector<std::string> heads = server.RequestHeads();
                ASSERT_EQ(heads.size(), 1u);
                EXPECT_EQ(heads[0].substr(0, heads[0].find("\r\n")),
                          "GET " + path.sent + " HTTP/1.1");
                const std::string hostField =
                    (six ? "[::1]:" : "127.0.0.1:") + std::to_string(server.Port());
                EXPECT_NE(heads[0].find("\r\nHost: " + hostField + "\r\n"), std::string::npos)
                    << heads[0];
                opened += hr == S_OK ? 1 : 0;
            }
        }
    }
    std::printf("loopback open sweep: %d of %d forms opened\n", opened, total);
}

// A redirect to an address whose path holds "@" and ":" is followed to it.
TEST_F(HttpAddressOpens, ARedirectToAPathWithAnAtIsFollowed)
{
    LoopbackHttpServer server("/u/ann@example.com/10:30.wmv", Presentation());
    const std::string port = std::to_string(server.Port());
    server.RedirectFrom("/old.wmv");
    server.RedirectTo("http://127.0.0.1:" + port + "/u/ann@example.com/10:30.wmv");
    EXPECT_EQ(Open(L"http://127.0.0.1:" + std::wstring(port.begin(), port.end()) + L"/old.wmv"),
              S_OK);
    const std::vector<std::string> requests = server.RequestLines();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1], "GET /u/ann@example.com/10:30.wmv HTTP/1.1");
}

// A password beyond ASCII is refused when sent any other way than UTF-8: a server that
// compares the bytes of RFC 7617 lets in the user whose password is typed as it is.
TEST_F(HttpAddressOpens, APasswordBeyondAsciiGoesAsUtf8)
{
    LoopbackHttpServer server("/x.wmv", Presentation());
    server.RequireBasic("zo\xc3\xab:\xc3\xa9\xc3\x9f\xe2\x82\xac\xf0\x9f\x98\x80");
    const std::wstring port = std::to_wstring(server.Port());
    EXPECT_EQ(Open(L"http://zo\u00eb:\u00e9\u00df\u20ac\U0001F600@127.0.0.1:" + port + L"/x.wmv"),
              S_OK);
    EXPECT_EQ(Open(L"http://zo\u00eb:\u00e9\u00df\u20ac@127.0.0.1:" + port + L"/x.wmv"),
              NS_E_SERVER_ACCESSDENIED);
}

}  // namespace
}  // namespace orvane::test
