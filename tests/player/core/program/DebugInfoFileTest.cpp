// The debug-information file: the settings document, then the recent log, the audio devices
// and the engine's graphs from the registered source, in that order; no proxy secret in it.
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/program/DebugInfoFile.h"
#include "player/core/settings/NetworkingSettings.h"
#include "player/core/settings/PlayerCoreServices.h"
#include "player/core/settings/Sett.h"
#include "tests/WinNT_SP/Include_VS2005/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvane::test::ReadFileBytes;
using orvane::test::TempFolder;

namespace {

struct FakeDebugSource final : IDebugInfoSource {
    std::wstring DumpPlayDevices() override
    {
        return L"--- 1 OUT DEVS, Def=[Null] ---\r\nDev 00: Null\r\n\r\n";
    }
    void DumpGraphs(CReleaseModeDebug* sink) override { LogPrintf(sink, 0, L"graph line %i", 1); }
};

}  // namespace

TEST(DebugInfoFile, HoldsSettingsLogDevicesAndGraphs)
{
    TempFolder dir(L"debinfo");
    OverrideSettingsFolder(dir.Path());
    FakeDebugSource source;
    SetDebugInfoSource(&source);
    TraceLine(RMD_STAMPED, L"a line before the dump");
    ASSERT_EQ(WriteDebugInfoFile(), L"");
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir.Path() + L"\\DebInfo\\QVR_sys_*.txt").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
    const std::string file = ReadFileBytes(dir.Path() + L"\\DebInfo\\" + fd.cFileName);
    EXPECT_EQ(file.rfind("<?xml", 0), 0u);
    const size_t info = file.find("\n--- QVR internal debug info ---\n");
    const size_t line = file.find("a line before the dump");
    const size_t devs = file.find("--- 1 OUT DEVS, Def=[Null] ---");
    const size_t video = file.find("--- Video info ---");
    const size_t graph = file.find(" graph line 1\r\n");
    EXPECT_NE(info, std::string::npos);
    EXPECT_LT(info, line);
    EXPECT_LT(line, devs);
    EXPECT_LT(devs, video);
    EXPECT_LT(video, graph);
    EXPECT_NE(graph, std::string::npos);
    SetDebugInfoSource(nullptr);
    OverrideSettingsFolder(L"");
}

// Users send the file with a report: the proxy's user name, its password and the password's
// protected form stay out of it, while the settings document still says a proxy is set.
TEST(DebugInfoFile, HoldsNoProxySecretNotEvenProtected)
{
    TempFolder dir(L"debinfo-secret");
    OverrideSettingsFolder(dir.Path());
    FakeDebugSource source;
    SetDebugInfoSource(&source);
    // As an older version stored it, protected as a load does.
    std::wstring networking =
        L"(Proxy=((Protocol=HTTP,ProxyType=manual,Server=proxy.lan,Port=3128,"
        L"UserName=m.weber.report,Password=Herbst-2019-report)))";
    ASSERT_TRUE(ProtectNetworkingPasswords(&networking));
    const size_t blobAt = networking.find(L"dpapi:");
    ASSERT_NE(blobAt, std::wstring::npos) << "the password is kept protected";
    const std::wstring blob = networking.substr(blobAt, 40);
    TypedValue& item = AppSettings().Item(SETT_Networking);
    item.SetStringValue(networking.c_str());
    const std::wstring error = WriteDebugInfoFile();
    item.Clear();
    SetDebugInfoSource(nullptr);
    OverrideSettingsFolder(L"");
    ASSERT_EQ(error, L"");
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir.Path() + L"\\DebInfo\\QVR_sys_*.txt").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
    const std::string file = ReadFileBytes(dir.Path() + L"\\DebInfo\\" + fd.cFileName);
    for (const std::wstring& secret : {std::wstring(L"Herbst-2019-report"),
                                       std::wstring(L"m.weber.report"), blob,
                                       std::wstring(L"dpapi:")}) {
        EXPECT_EQ(file.find(std::string(secret.begin(), secret.end())), std::string::npos)
            << std::string(secret.begin(), secret.end()) << " in\n" << file;
    }
    EXPECT_NE(file.find("<Server>proxy.lan</Server>"), std::string::npos) << file;
    EXPECT_NE(file.find("<UserName>***</UserName>"), std::string::npos) << file;
    EXPECT_NE(file.find("<Password>***</Password>"), std::string::npos) << file;
}
