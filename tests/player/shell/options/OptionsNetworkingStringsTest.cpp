// The "Proxy" column's texts are the page's string table entries: each proxy type's description
// equals its string (the manual one formatted with "server:port"), and the column titles read
// "Protocol" and "Proxy".
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/settings/NetworkingSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OptionsNetworkingStrings, DescriptionsEqualTheStringTable)
{
    const struct {
        int type;
        const wchar_t* server;
        int port;
        std::wstring expected;
    } cases[] = {
        {NetworkingSettings::kDirect, L"", 80, LoadResText(78)},
        {NetworkingSettings::kBrowser, L"", 80, LoadResText(79)},
        {NetworkingSettings::kAuto, L"", 554, LoadResText(80)},
        {NetworkingSettings::kManual, L"gate.example", 3128,
         FormatResString(59398, L"gate.example:3128")},
        {NetworkingSettings::kManual, L"", 0, FormatResString(59398, L":0")},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.expected.empty()) << c.type;
        PROXY_SETTINGS s;
        s.proxyType = c.type;
        s.server = c.server;
        s.port = c.port;
        EXPECT_EQ(ProxyDescriptionText(s), c.expected) << c.type;
    }
    EXPECT_EQ(LoadResText(81), L"Protocol");
    EXPECT_EQ(LoadResText(82), L"Proxy");
}

}  // namespace
