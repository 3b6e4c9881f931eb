// The trace of changed settings headless: every traced setting in its order when there are no
// old settings, only the changed ones after that, unset numbers as 0, texts compared loosely
// (empty equals unset), and the proxy credentials never written.
#include "player/core/settings/SettingsTrace.h"

#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "player/core/settings/NetworkingSettings.h"
#include "player/core/settings/Sett.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::wstring>;

// Gives only the first of the two entries a manual proxy; the second keeps its defaults. The user
// name and password are distinctive strings, so a plain search of the log can tell whether either
// got through.
std::wstring NetworkingWithCredentials()
{
    PROXY_SETTINGS pair[2];
    // Defaults are filled in before the fields below are assigned, so that they don't replace the
    // test's values.
    NetworkingSettings::SetDefaults(pair);
    pair[0].proxyType = NetworkingSettings::kManual;
    pair[0].server = L"gate";
    pair[0].port = 3128;
    pair[0].userName = L"annUser";
    pair[0].password = L"pw-Secret9";
    return FormatNetworkingSettings(pair);
}

TEST(SettingsTrace, WithoutOldSettingsEveryTracedSettingIsWrittenInOrder)
{
    Sett settings;
    settings.Item(SETT_MinimizeToTray).SetInt(1);
    settings.Item(SETT_PlayDev).SetStringValue(L"Speakers");
    settings.Item(SETT_PlayVid).SetStringValue(L"(Mode=2)");
    settings.Item(SETT_BMSelForPos).SetInt(7);
    const Lines lines = ChangedSettingsLines(settings, nullptr);
    // Unset numbers are 0 and unset texts empty.
    const Lines expected = {
        L"VideoViewMode=0", L"BMViewMode=0",   L"MinToTray=1",       L"HighPriority=0",
        L"LastUsedDir=",    L"PlayDev=Speakers", L"PlayParams=",     L"PlayMute=0",
        L"PlayVid=(Mode=2)", L"Networking=",   L"VideoInt=",         L"SelBM=7",
    };
    EXPECT_EQ(lines, expected);
}

// Each case starts from two equal settings objects and changes only the newer one, so the expected
// lines come from that change alone.
TEST(SettingsTrace, OnlyWhatDiffersFromTheOldSettingsIsWritten)
{
    struct Case {
        const char* name;
        void (*change)(Sett&);
        Lines expected;
    };
    const Case cases[] = {
        {"nothing changed", [](Sett&) {}, {}},
        {"only HighPriority", [](Sett& s) { s.Item(SETT_HighPriority).SetInt(1); },
         {L"HighPriority=1"}},
        // An unset number counts as 0, so setting it to 0 is no change.
        {"number set to 0", [](Sett& s) { s.Item(SETT_PlayMute).SetInt(0); }, {}},
        // An empty text equals an unset one.
        {"text set empty", [](Sett& s) { s.Item(SETT_PlayParams).SetStringValue(L""); }, {}},
        {"two changes, in the traced order",
         [](Sett& s) {
             // Set in the reverse of the traced order, so the expected result shows that the order
             // of assignment doesn't matter.
             s.Item(SETT_BMSelForPos).SetInt(3);
             s.Item(SETT_LastUsedDir).SetStringValue(L"C:\\media");
         },
         {L"LastUsedDir=C:\\media", L"SelBM=3"}},
        {"text cleared",
         [](Sett& s) { s.Item(SETT_PlayDev).SetStringValue(L""); }, {L"PlayDev="}},
        {"setting not traced", [](Sett& s) { s.Item(SETT_PlayVol).SetInt(-500); }, {}},
    };
    for (const Case& c : cases) {
        Sett old;
        // Gives the "text cleared" case a text to lose: Speakers against empty yields "PlayDev=",
        // whereas unset against empty would yield no line.
        old.Item(SETT_PlayDev).SetStringValue(L"Speakers");
        Sett now;
        now.CopyFrom(old);
        c.change(now);
        EXPECT_EQ(ChangedSettingsLines(now, &old), c.expected) << c.name;
    }
}

TEST(SettingsTrace, ProxyCredentialsAreMaskedInTheTraceLog)
{
    const std::wstring networking = NetworkingWithCredentials();
    Sett old;
    Sett now;
    now.Item(SETT_Networking).SetStringValue(networking.c_str());
    // The log is shared with the other tests, and the comparison below is for the whole text, so
    // earlier lines must go first.
    RecentLogText().Clear();
    TraceChangedSettings(now, &old);
    const std::wstring log = RecentLogText().Text();
    // The expected text uses the masking function itself, so equality can't show that the
    // credentials are gone; the searches below check that.
    const std::wstring expected =
        L"Networking=" + NetworkingTextForTrace(networking.c_str()) + L"\r\n";
    EXPECT_EQ(log, expected);
    EXPECT_NE(log.find(L"gate"), std::wstring::npos) << "the server stays readable";
    EXPECT_EQ(log.find(L"annUser"), std::wstring::npos) << log;
    EXPECT_EQ(log.find(L"pw-Secret9"), std::wstring::npos) << log;
}

TEST(SettingsTrace, LinesAreContinuationLinesWithoutTimeStamps)
{
    Sett settings;
    RecentLogText().Clear();
    TraceChangedSettings(settings, nullptr);
    const std::wstring log = RecentLogText().Text();
    // Twelve lines, each starting with its name: no time prefix in front.
    size_t start = 0;
    int count = 0;
    // Each pass moves two characters past the line break; text after the last break would not be
    // counted.
    for (size_t end = log.find(L"\r\n"); end != std::wstring::npos;
         start = end + 2, end = log.find(L"\r\n", start)) {
        const std::wstring line = log.substr(start, end - start);
        EXPECT_NE(line.find(L'='), std::wstring::npos) << line;
        // A leading digit or bracket fails here. So does an empty line, where line[0] is the
        // terminating null.
        EXPECT_TRUE(iswalpha(line[0])) << line;
        ++count;
    }
    EXPECT_EQ(count, 12) << log;
    // Sixteen characters are the 15 of "VideoViewMode=0" plus the carriage return, so nothing may
    // follow the 0.
    EXPECT_EQ(log.substr(0, 16), L"VideoViewMode=0\r");
}

}  // namespace
