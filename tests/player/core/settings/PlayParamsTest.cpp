// The playback options record: its text read strictly by the table of cases (the defaults for
// an empty or unreadable text, absent members 0), written back normalised, and the program's
// two readers.
#include "player/core/settings/PlayParams.h"

#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "player/core/settings/Sett.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds texts to the parse and compares the three members and the trace. A record that names only
// some members does not get the defaults for the rest: "(QuickSpeedSwitch=1)" gives preserveTone
// 0, although an empty text gives 1.
TEST(PlayParams, ParseTable)
{
    const struct {
        const char* name;
        const wchar_t* text;
        int preserveTone;
        int retainSpeed;
        int quickSpeedSwitch;
        bool traced;
    } cases[] = {
        {"unset", nullptr, 1, 0, 0, false},
        {"empty", L"", 1, 0, 0, false},
        {"all", L"(PreserveTone=1,RetainSpeed=1,QuickSpeedSwitch=1)", 1, 1, 1, false},
        {"only quick switch", L"(QuickSpeedSwitch=1)", 0, 0, 1, false},
        {"only retain", L"(RetainSpeed=1)", 0, 1, 0, false},
        {"preserve tone off", L"(PreserveTone=0,RetainSpeed=0,QuickSpeedSwitch=0)", 0, 0, 0,
         false},
        {"other values kept", L"(PreserveTone=1,RetainSpeed=7,QuickSpeedSwitch=0)", 1, 7, 0,
         false},
        {"cut short", L"(PreserveTone=1,RetainSpeed=", 1, 0, 0, true},
        {"not a record", L"not a record", 1, 0, 0, true},
    };
    for (const auto& c : cases) {
        // The log is shared between tests and rows; a line left by an earlier row would make an
        // untraced one fail.
        RecentLogText().Clear();
        const PlayParamsRecord r = ParsePlayParams(c.text);
        EXPECT_EQ(r.preserveTone, c.preserveTone) << c.name;
        EXPECT_EQ(r.retainSpeed, c.retainSpeed) << c.name;
        EXPECT_EQ(r.quickSpeedSwitch, c.quickSpeedSwitch) << c.name;
        const std::wstring log = RecentLogText().Text();
        if (c.traced) {
            // The trace must show the unreadable text in full after its prefix. The text is joined
            // to a string here, so a row with a null text must not be marked as traced.
            EXPECT_NE(log.find(std::wstring(L"Inv.PlaybackOpt: ") + c.text), std::wstring::npos)
                << c.name;
        } else {
            EXPECT_EQ(log.find(L"Inv.PlaybackOpt"), std::wstring::npos) << c.name;
        }
    }
}

TEST(PlayParams, FormatWritesAllThreeMembersAsZeroOrOne)
{
    // A fresh record already holds the defaults, the same ones an empty text reads as.
    EXPECT_EQ(FormatPlayParams(PlayParamsRecord()),
              L"(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=0)");
    PlayParamsRecord r;
    r.preserveTone = 0;
    // The parse keeps a 7 as it is, but the writing turns any value other than 0 into 1, so 7 and
    // -1 both come back as 1.
    r.retainSpeed = 7;
    r.quickSpeedSwitch = -1;
    const std::wstring text = FormatPlayParams(r);
    EXPECT_EQ(text, L"(PreserveTone=0,RetainSpeed=1,QuickSpeedSwitch=1)");
    const PlayParamsRecord back = ParsePlayParams(text.c_str());
    EXPECT_EQ(back.preserveTone, 0);
    EXPECT_EQ(back.retainSpeed, 1);
    EXPECT_EQ(back.quickSpeedSwitch, 1);
    // A text with only the quick switch comes back with every member written.
    EXPECT_EQ(FormatPlayParams(ParsePlayParams(L"(QuickSpeedSwitch=1)")),
              L"(PreserveTone=0,RetainSpeed=0,QuickSpeedSwitch=1)");
}

TEST(PlayParams, ProgramReaders)
{
    // The program's own settings item, which both readers look at, so this test changes state that
    // other tests share.
    TypedValue& item = AppSettings().Item(SETT_PlayParams);
    const struct {
        const char* name;
        const wchar_t* text;  // null: unset
        BOOL quick;
        BOOL retain;
    } cases[] = {
        {"unset", nullptr, FALSE, FALSE},
        {"empty", L"", FALSE, FALSE},
        {"invalid", L"(QuickSpeedSwitch=", FALSE, FALSE},
        {"quick only", L"(QuickSpeedSwitch=1)", TRUE, FALSE},
        {"retain only", L"(PreserveTone=1,RetainSpeed=1,QuickSpeedSwitch=0)", FALSE, TRUE},
        {"both", L"(PreserveTone=1,RetainSpeed=1,QuickSpeedSwitch=1)", TRUE, TRUE},
    };
    for (const auto& c : cases) {
        // Makes the item unset before each row; a null text then leaves it so, which is a
        // different case from an empty string stored in it.
        item.Reset();
        if (c.text != nullptr) {
            item.SetStringValue(c.text);
        }
        // A text that cannot be read gives FALSE from both readers, the same as an unset one.
        EXPECT_EQ(GetQuickSpeedSwitchSetting(), c.quick) << c.name;
        EXPECT_EQ(GetRetainSpeedSetting(), c.retain) << c.name;
    }
    // Leaves the shared item unset, so that the last row's text does not reach tests that run
    // later.
    item.Reset();
}

}  // namespace
