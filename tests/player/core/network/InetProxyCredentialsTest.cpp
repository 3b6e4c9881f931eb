// The network reader's answer to the runtime's request for credentials, as a table: only a
// proxy's request (by its result or its flag), only the manual HTTP record with a user, only into
// buffers large enough for both texts and their ends; a refusal copies nothing.
#include "player/core/network/InetProxyCredentials.h"

#include <gtest/gtest.h>

#include <nserror.h>

#include <string>

namespace {

// One row sets this flag together with S_OK, so there the flag alone has to earn the credentials.
constexpr DWORD kProxyFlag = 0x8;

PROXY_SETTINGS Manual(const std::wstring& user, const std::wstring& password)
{
    PROXY_SETTINGS http;
    http.proxyType = NetworkingSettings::kManual;
    http.server = L"127.0.0.1";
    http.port = 3128;
    http.userName = user;
    http.password = password;
    return http;
}

TEST(InetProxyCredentials, OnlyAProxyGetsTheManualRecordsUser)
{
    PROXY_SETTINGS browser = Manual(L"ann", L"s3cret");
    // Only the type differs from a usable record, so the refusal in its row can't be put down to a
    // missing user.
    browser.proxyType = 2;
    const struct {
        const char* name;
        PROXY_SETTINGS http;
        HRESULT hr;
        DWORD flags;
        // Both sizes count characters with the terminating null: "ann" needs 4 and "s3cret" needs
        // 7, so 3 and 6 are each one short. Keep them within the 64 of the real buffers below.
        DWORD userChars;
        DWORD passwordChars;
        HRESULT answer;
    } cases[] = {
        {"a proxy's refusal", Manual(L"ann", L"s3cret"), NS_E_PROXY_ACCESSDENIED, 0, 64, 64, S_OK},
        {"a proxy's flag", Manual(L"ann", L"s3cret"), S_OK, kProxyFlag, 64, 64, S_OK},
        {"a server asks", Manual(L"ann", L"s3cret"), S_OK, 0, 64, 64, E_FAIL},
        {"a record that is not manual", browser, NS_E_PROXY_ACCESSDENIED, 0, 64, 64, E_FAIL},
        {"no user", Manual(L"", L"s3cret"), NS_E_PROXY_ACCESSDENIED, 0, 64, 64, E_FAIL},
        {"an empty password", Manual(L"ann", L""), NS_E_PROXY_ACCESSDENIED, 0, 64, 64, S_OK},
        // The text and its end must fit.
        {"user exactly fits", Manual(L"ann", L"s3cret"), NS_E_PROXY_ACCESSDENIED, 0, 4, 64, S_OK},
        {"user one too long", Manual(L"ann", L"s3cret"), NS_E_PROXY_ACCESSDENIED, 0, 3, 64,
         E_FAIL},
        {"password one too long", Manual(L"ann", L"s3cret"), NS_E_PROXY_ACCESSDENIED, 0, 64, 6,
         E_FAIL},
    };
    for (const auto& c : cases) {
        wchar_t user[64];
        wchar_t password[64];
        // The fill holds no null, so a buffer reads as a string only after Answer has written its
        // text and terminator.
        wmemset(user, L'#', 64);
        wmemset(password, L'#', 64);
        const DWORD flags = c.flags;
        const HRESULT answer = InetProxyCredentials::Answer(
            c.http, L"127.0.0.1:3128", user, c.userChars, password, c.passwordChars, c.hr, &flags);
        EXPECT_EQ(answer, c.answer) << c.name;
        // Branches on the actual answer, not the expected one, so after an unexpected refusal the
        // unterminated fill is never read as a string.
        if (answer == S_OK) {
            EXPECT_EQ(std::wstring(user), c.http.userName) << c.name;
            EXPECT_EQ(std::wstring(password), c.http.password) << c.name;
        } else {
            // In the row with the short password buffer the user name would fit, yet it must not
            // appear: both lengths have to be checked before the first copy.
            EXPECT_EQ(user[0], L'#') << c.name << ": nothing copied";
            EXPECT_EQ(password[0], L'#') << c.name << ": nothing copied";
        }
    }
}

TEST(InetProxyCredentials, MissingBuffersOrFlagsAreRefusedSafely)
{
    const PROXY_SETTINGS http = Manual(L"ann", L"s3cret");
    wchar_t user[16] = {};
    wchar_t password[16] = {};
    // The result already names a proxy, so the null buffer is the only reason left to refuse.
    EXPECT_EQ(InetProxyCredentials::Answer(http, nullptr, nullptr, 16, password, 16,
                                           NS_E_PROXY_ACCESSDENIED, nullptr),
              E_FAIL);
    EXPECT_EQ(InetProxyCredentials::Answer(http, nullptr, user, 16, nullptr, 16,
                                           NS_E_PROXY_ACCESSDENIED, nullptr),
              E_FAIL);
    EXPECT_EQ(InetProxyCredentials::Answer(http, nullptr, user, 16, password, 16, S_OK, nullptr),
              E_FAIL)
        << "no flags: not known to be a proxy";
    // Covers the last two calls, which both offered this zeroed buffer: neither refusal may leave
    // a name behind.
    EXPECT_EQ(std::wstring(user), L"");
}

}  // namespace
