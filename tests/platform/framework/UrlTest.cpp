// URL cracking over WinINet on the shapes the player meets: web and streaming schemes, the
// private schemes, capitals, ports, credentials, files, empty hosts, and the decoding mode.
#include "platform/framework/Framework.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    const wchar_t* url;
    DWORD flags;
    BOOL ok;
    DWORD service;
    const wchar_t* server;
    const wchar_t* object;
    INTERNET_PORT port;
};

TEST(ParseUrl, Shapes)
{
    const UrlCase cases[] = {
        {L"http://host/dir/talk.wmv?id=3", 0, TRUE, AFX_INET_SERVICE_HTTP, L"host",
         L"/dir/talk.wmv?id=3", 80},
        {L"HTTP://Host.Example.com/x", 0, TRUE, AFX_INET_SERVICE_HTTP, L"Host.Example.com", L"/x",
         80},
        {L"https://secure:8443/p", 0, TRUE, AFX_INET_SERVICE_HTTPS, L"secure", L"/p", 8443},
        {L"http://host:8080/", 0, TRUE, AFX_INET_SERVICE_HTTP, L"host", L"/", 8080},
        {L"mms://media.example.com/live", 0, TRUE, AFX_INET_SERVICE_UNK, L"media.example.com",
         L"/live", 0},
        {L"rtsp://media/talk", 0, TRUE, AFX_INET_SERVICE_UNK, L"media", L"/talk", 0},
        {L"vexohttp://server/talk.wmv", 0, TRUE, AFX_INET_SERVICE_UNK, L"server", L"/talk.wmv", 0},
        {L"vexomms://server/talk", 0, TRUE, AFX_INET_SERVICE_UNK, L"server", L"/talk", 0},
        {L"ftp://files/a.wmv", 0, TRUE, AFX_INET_SERVICE_FTP, L"files", L"/a.wmv", 21},
        {L"http://host/a%20b.wmv", ICU_DECODE | ICU_NO_ENCODE, TRUE, AFX_INET_SERVICE_HTTP,
         L"host", L"/a b.wmv", 80},
        {L"http://host/a%20b.wmv", 0, TRUE, AFX_INET_SERVICE_HTTP, L"host", L"/a%20b.wmv", 80},
        {L"http://host/a b.wmv", ICU_BROWSER_MODE, TRUE, AFX_INET_SERVICE_HTTP, L"host",
         L"/a%20b.wmv", 80},
        {L"http://host/dir/talk.wmv?id=3", ICU_DECODE | ICU_NO_ENCODE, TRUE,
         AFX_INET_SERVICE_HTTP, L"host", L"/dir/talk.wmv?id=3", 80},
        {L"http://host/set.2/talk", ICU_DECODE | ICU_NO_ENCODE, TRUE, AFX_INET_SERVICE_HTTP,
         L"host", L"/set.2/talk", 80},
        {L"VexoHttp://server/a?b=c", ICU_BROWSER_MODE, TRUE, AFX_INET_SERVICE_UNK, L"server",
         L"/a?b=c", 0},
        {L"gopher://old/x", 0, TRUE, AFX_INET_SERVICE_GOPHER, L"old", L"/x", 0},
        {L"mailto:someone@example.com", 0, TRUE, AFX_INET_SERVICE_MAILTO, L"", nullptr, 0},
        {L"", 0, FALSE, AFX_INET_SERVICE_UNK, L"", L"", 0},
    };
    for (const UrlCase& c : cases) {
        DWORD service = 0xDEAD;
        CString server;
        CString object;
        INTERNET_PORT port = 1;
        CString user;
        CString password;
        BOOL ok = AfxParseURLEx(c.url, service, server, object, port, user, password, c.flags);
        EXPECT_EQ(c.ok, ok) << c.url;
        if (!ok) {
            EXPECT_TRUE(server.IsEmpty()) << c.url;
            continue;
        }
        EXPECT_EQ(c.service, service) << c.url;
        EXPECT_STREQ(c.server, server.GetString()) << c.url;
        if (c.object) {
            EXPECT_STREQ(c.object, object.GetString()) << c.url;
        }
        if (c.port) {
            EXPECT_EQ(c.port, port) << c.url;
        }
    }
}

TEST(ParseUrl, CredentialsFilesAndEmptyHosts)
{
    DWORD service = 0;
    CString server, object, user, password;
    INTERNET_PORT port = 0;
    ASSERT_TRUE(AfxParseURLEx(L"http://me:secret@host/x", service, server, object, port, user,
                              password));
    EXPECT_STREQ(L"me", user.GetString());
    EXPECT_STREQ(L"secret", password.GetString());
    EXPECT_STREQ(L"host", server.GetString());

    ASSERT_TRUE(AfxParseURLEx(L"file://C:/talks/a.wmv", service, server, object, port, user,
                              password));
    EXPECT_EQ(static_cast<DWORD>(AFX_INET_SERVICE_FILE), service);

    // Without a host the URL either fails or has an empty server: both are refused by callers.
    BOOL ok = AfxParseURLEx(L"http:///path", service, server, object, port, user, password);
    EXPECT_TRUE(!ok || server.IsEmpty());

    EXPECT_FALSE(AfxParseURLEx(L"no colon here", service, server, object, port, user, password));
    EXPECT_FALSE(AfxParseURLEx(nullptr, service, server, object, port, user, password));
    ASSERT_TRUE(AfxParseURL(L"http://h/o", service, server, object, port));
    EXPECT_STREQ(L"/o", object.GetString());
}

}  // namespace
