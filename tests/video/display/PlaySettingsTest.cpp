// Playback settings: the default text, values read from texts, the repairs that reset all
// values, and the "Automatically select" monitor name.
#include "video/display/PlaySettings.h"
#include "tests/video/TestInstance.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The exact text of the defaults, field order included. Tests compare against it to show that a
// reset reached the stored text as well as the values.
const wchar_t kDefaultText[] =
    L"(PlaySettingsVer=10000,AutoRender=1,VideoRender=0,CamMonitor=,ScrMonitor=)";

// Reading is not passive: GetValues validates first and may reset the settings and log, which is
// why the parameter is not const.
PlaySettingsValues ValuesOf(PlaySettings& settings)
{
    PlaySettingsValues values;
    settings.GetValues(&values);
    return values;
}

TEST(PlaySettings, DefaultsAndTheirText)
{
    PlaySettings settings;
    settings.ResetToDefaults();
    EXPECT_TRUE(settings.IsDefault());
    std::wstring text;
    settings.GetText(text);
    EXPECT_EQ(text, kDefaultText);
    // An empty text and a null one both mean the defaults.
    settings.SetText(L"");
    settings.GetText(text);
    EXPECT_EQ(text, kDefaultText);
    settings.SetText(nullptr);
    EXPECT_TRUE(settings.IsDefault());
}

TEST(PlaySettings, ValuesFromText)
{
    PlaySettings settings;
    // Leaves out AutoRender, whose default is 1. It reads as 0 instead, so missing fields are not
    // filled in from the defaults.
    settings.SetText(L"(PlaySettingsVer=1,VideoRender=2)");
    const PlaySettingsValues v = ValuesOf(settings);
    EXPECT_FALSE(v.AutoRender);  // absent reads as 0
    EXPECT_EQ(v.VideoRender, 2);
    EXPECT_TRUE(v.CamMonitor.empty());
    EXPECT_TRUE(v.ScrMonitor.empty());
    EXPECT_FALSE(settings.IsDefault());
    // A good text is kept character for character.
    std::wstring text;
    settings.GetText(text);
    EXPECT_EQ(text, L"(PlaySettingsVer=1,VideoRender=2)");
}

TEST(PlaySettings, BadTextsResetEverything)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* logged;
    };
    // A text without the expected form, then three versions that do not count: missing, zero and
    // negative. A version of 1 is accepted in the test above, so any check must keep to positive
    // numbers.
    const Case cases[] = {
        {L"garbage", L"HR=0x80004005 garbage"},
        {L"(AutoRender=0,VideoRender=1)", L"HR=0x80004005 Inv.ver: (AutoRender=0"},
        {L"(PlaySettingsVer=0,AutoRender=0)", L"Inv.ver: "},
        {L"(PlaySettingsVer=-4,AutoRender=0)", L"Inv.ver: "},
    };
    for (const Case& c : cases) {
        // A new log for each case, so a line from an earlier text cannot satisfy this one.
        ScopedCallback log;
        PlaySettings settings;
        settings.SetText(c.text);
        EXPECT_TRUE(settings.IsDefault()) << c.text;
        std::wstring text;
        settings.GetText(text);
        EXPECT_EQ(text, kDefaultText) << c.text;
        EXPECT_TRUE(log.instance.Logged(c.logged)) << c.text << "\n" << log.instance.All();
    }
}

// SetText accepts an unknown renderer number without complaint; the repair waits for the
// validation in GetValues.
TEST(PlaySettings, BadRendererIsRepairedByTheNextValidation)
{
    ScopedCallback log;
    PlaySettings settings;
    settings.SetText(L"(PlaySettingsVer=10000,AutoRender=0,VideoRender=7,CamMonitor=x)");
    // RawValues shows the 7 unrepaired. It has to be read before ValuesOf, which would already
    // have reset it.
    EXPECT_EQ(settings.RawValues().VideoRender, 7);
    EXPECT_TRUE(log.instance.lines.empty());
    const PlaySettingsValues v = ValuesOf(settings);
    EXPECT_TRUE(log.instance.Logged(L"Render Idx=7")) << log.instance.All();
    EXPECT_TRUE(v.AutoRender);
    EXPECT_EQ(v.VideoRender, 0);
    // The monitor name was valid, yet it goes too: one bad value resets them all.
    EXPECT_TRUE(v.CamMonitor.empty());
    std::wstring text;
    settings.GetText(text);
    EXPECT_EQ(text, kDefaultText);
}

TEST(PlaySettings, MonitorNameLengths)
{
    struct Case {
        size_t camLength;
        size_t scrLength;
        const wchar_t* logged;  // null: kept
    };
    // The limit from both sides, for each name in turn: 256 characters are kept, 257 reset
    // everything and log which name was too long.
    const Case cases[] = {
        {256, 0, nullptr},
        {0, 256, nullptr},
        {257, 0, L"CamMonitorName"},
        {0, 257, L"ScrMonitorName"},
    };
    for (const Case& c : cases) {
        ScopedCallback log;
        PlaySettings settings;
        PlaySettingsValues in;
        // Neither this nor the renderer below is a default, so values that were kept can be told
        // from values that were reset.
        in.AutoRender = FALSE;
        in.VideoRender = 1;
        in.CamMonitor.assign(c.camLength, L'c');
        in.ScrMonitor.assign(c.scrLength, L's');
        settings.SetValues(in);
        const PlaySettingsValues out = ValuesOf(settings);
        if (c.logged) {
            EXPECT_TRUE(log.instance.Logged(c.logged)) << log.instance.All();
            EXPECT_TRUE(settings.IsDefault());
        } else {
            EXPECT_TRUE(log.instance.lines.empty()) << log.instance.All();
            EXPECT_EQ(out.CamMonitor.size(), c.camLength);
            EXPECT_EQ(out.ScrMonitor.size(), c.scrLength);
            EXPECT_EQ(out.VideoRender, 1);
        }
    }
}

// The name is recognised when the text is read and gives an empty monitor name, while the other
// monitor's name is left alone.
TEST(PlaySettings, AutomaticMonitorNameMeansTheDefaultMonitor)
{
    PlaySettings settings;
    const wchar_t* text =
        L"(PlaySettingsVer=10000,AutoRender=1,VideoRender=0,CamMonitor=Automatically\\Sselect,"
        L"ScrMonitor=Screen2)";
    settings.SetText(text);
    const PlaySettingsValues v = ValuesOf(settings);
    EXPECT_TRUE(v.CamMonitor.empty());
    EXPECT_EQ(v.ScrMonitor, L"Screen2");
    // The text changes only with the next packing.
    std::wstring stored;
    settings.GetText(stored);
    EXPECT_EQ(stored, text);
    // Writes the current values back into the text; up to here the stored text was still the one
    // given to SetText.
    settings.Pack();
    settings.GetText(stored);
    EXPECT_EQ(stored.find(L"Automatically"), std::wstring::npos);
    // The comma right after the equals sign shows that the field is still there, with nothing in
    // it.
    EXPECT_NE(stored.find(L"CamMonitor=,"), std::wstring::npos) << stored;
}

TEST(PlaySettings, AnyNonZeroAutoRenderIsWrittenAsOne)
{
    PlaySettings settings;
    PlaySettingsValues in;
    // Any value but 0 means on. The text must say 1, or it would differ from the default text.
    in.AutoRender = 5;
    settings.SetValues(in);
    std::wstring text;
    settings.GetText(text);
    EXPECT_EQ(text, kDefaultText);
    // A null on either side copies nothing: the 5 is still there after both calls.
    PlaySettings::CopyValues(nullptr, &in);
    PlaySettings::CopyValues(&in, nullptr);
    EXPECT_EQ(in.AutoRender, 5);
}

}  // namespace
