// Time texts: the parse table with the fields it reads, the shortest written forms and the
// short labels, time lists (the 50-item limit, quotes, dropped items, the exchange sort) and
// the jump list's combo box (filled, joined, a time remembered first).
#include "player/core/playback/TimeText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Shown(const wchar_t* text)
{
    return testing::PrintToString(std::wstring(text ? text : L"(null)"));
}

TEST(TimeText, ParseTable)
{
    struct Case {
        const wchar_t* text;
        int decimals;
        int ms;
    };
    const Case cases[] = {
        {L"1:02:03.5", 3, 3723500},
        {L"1:5", 3, 65000},
        {L"0:60", 3, -1},
        {L"1:005", 3, -1},  // three digits right of a colon
        {L"90", 3, 90000},
        {L" 12 ", 3, 12000},
        {L"12.", 3, 12000},
        {L".", 3, 0},
        {L".5", 3, 500},
        {L"1,5", 3, 1500},
        {L"1.2345", 3, 1234},  // digits beyond the decimals are dropped, not rounded
        {L"1.25", 1, 1200},
        {L"1:2:3:4", 3, -1},
        {L":30", 3, -1},
        {L"30:", 3, -1},
        {L"-5", 3, -1},
        {L"1 :30", 3, -1},
        {L"", 3, -1},
        {L"99:59:59.99", 1, 359999900},
        {L"99:59:59.99", 3, -1},
        {L"100:00:00", 3, -1},
        {L"1234567890", 3, -1},
        // Beyond the table: the last mark decides, fields right of a colon, the leftmost alone
        // unbounded, and lengths that would wrap a 32-bit or 64-bit total.
        {L"1,000.5", 3, -1},
        {L"1:30,25", 3, 90250},
        {L"1.30,25", 3, -1},  // the last '.' is the mark: ',' behind it is no digit
        {L"75:00", 3, 4500000},
        {L"359999.9", 1, 359999900},
        {L"360000", 3, -1},
        {L"1::30", 3, -1},
        {L"1:30.x", 3, -1},
        {L"\t2:30\t", 1, 150000},
        {L"4294967296", 3, -1},
        {L"99999999999999999999999999", 3, -1},
        {L"1:99999999999", 3, -1},
        {L"0.5", 0, 0},
        {nullptr, 3, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTimeText(c.text, c.decimals), c.ms) << Shown(c.text) << " d" << c.decimals;
    }
}

TEST(TimeText, PartsAreWrittenOnceTheFieldsAreRead)
{
    struct Case {
        const wchar_t* text;
        int decimals;
        bool written;
        TimeParts parts;
    };
    const Case cases[] = {
        {L"1:02:03.5", 3, true, {1, 2, 3, 500}},
        {L"90", 3, true, {0, 0, 90, 0}},
        {L".25", 3, true, {0, 0, 0, 250}},
        // Refused for its range only: the fields still come out.
        {L"100:00:00", 3, true, {100, 0, 0, 0}},
        {L"99:59:59.99", 3, true, {99, 59, 59, 990}},
        // A field too long for an int is held at the ceiling.
        {L"12345678901", 3, true, {0, 0, 1000000000, 0}},
        // Refused while reading: nothing written.
        {L"0:60", 3, false, {}},
        {L"1:2:3:4", 3, false, {}},
        {L"x", 3, false, {}},
    };
    for (const Case& c : cases) {
        TimeParts parts{-7, -7, -7, -7};
        ParseTimeText(c.text, c.decimals, &parts);
        const TimeParts expected = c.written ? c.parts : TimeParts{-7, -7, -7, -7};
        EXPECT_EQ(parts.hours, expected.hours) << Shown(c.text);
        EXPECT_EQ(parts.minutes, expected.minutes) << Shown(c.text);
        EXPECT_EQ(parts.seconds, expected.seconds) << Shown(c.text);
        EXPECT_EQ(parts.milliseconds, expected.milliseconds) << Shown(c.text);
    }
}

TEST(TimeText, ShortestFormsAndLabels)
{
    struct Format {
        int ms;
        const wchar_t* text;
    };
    const Format formats[] = {
        {3723500, L"1:02:03.5"}, {65000, L"1:05"},     {500, L"0.5"},
        {0, L"0"},               {1005, L"1.005"},     {1250, L"1.25"},
        {kMaxTimeMs, L"99:59:59.9"}, {3600000, L"1:00:00"}, {60010, L"1:00.01"},
        {-1, L"0"},
    };
    for (const Format& f : formats) {
        EXPECT_EQ(FormatTimeText(f.ms), f.text) << f.ms;
        // What is written reads back as the same time.
        EXPECT_EQ(ParseTimeText(FormatTimeText(f.ms).c_str(), 3), f.ms < 0 ? 0 : f.ms) << f.ms;
    }
    // The fields are written as they are, whatever their ranges.
    EXPECT_EQ(FormatTimeParts(0, 75, 0, 0), L"75:00");
    EXPECT_EQ(FormatTimeParts(0, 0, 90, 120), L"90.12");
    EXPECT_EQ(FormatTimeParts(2, 0, 5, 7), L"2:00:05.007");

    struct Label {
        const wchar_t* text;
        const wchar_t* label;
    };
    const Label labels[] = {
        {L"0:30", L"30s"}, {L"1:00:00", L"1h"}, {L"2:30", L"2:30"}, {L"0.5", L"0.5s"},
        {L"bad", L""},     {L"90", L"90s"},     {L"75:00", L"75m"}, {L"1:00:00.5", L"1:00:00.5"},
        {L"1.25", L"1.2s"}, {L"0", L"0"},       {L"2m", L""},
    };
    for (const Label& l : labels) {
        EXPECT_EQ(FormatShortTimeText(l.text), l.label) << Shown(l.text);
    }
}

TEST(TimeText, ListsKeepFiftyValidItemsAsTyped)
{
    std::wstring sixty;
    for (int i = 1; i <= 60; ++i) {
        sixty += (i > 1 ? L"," : L"") + std::to_wstring(i);
    }
    std::vector<std::wstring> items{L"stale"};
    ParseTimeList(sixty.c_str(), &items, 3);
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items.front(), L"1");
    EXPECT_EQ(items.back(), L"50");

    ParseTimeList(L"1:30,\"1,5\",bad,,0:60, 12 ,.5", &items, 3);
    EXPECT_EQ(items, (std::vector<std::wstring>{L"1:30", L"1,5", L" 12 ", L".5"}));
    ParseTimeList(nullptr, &items, 3);
    EXPECT_TRUE(items.empty());

    // Each position takes every later smaller item in turn.
    std::vector<std::wstring> list{L"30", L"0:30", L"10", L"1:00", L"0.5"};
    SortTimeList(&list, 3);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"0.5", L"10", L"30", L"0:30", L"1:00"}));
    // Equal values are never exchanged, but an exchange with a smaller one can still carry an
    // item past its equal: "30" ends behind "0:30", where a stable sort keeps it ahead.
    std::vector<std::wstring> ties{L"30", L"0:30", L"10"};
    SortTimeList(&ties, 3);
    EXPECT_EQ(ties, (std::vector<std::wstring>{L"10", L"0:30", L"30"}));
}

class JumpComboTest : public testing::Test {
protected:
    void SetUp() override
    {
        combo = ::CreateWindowW(L"COMBOBOX", L"", CBS_DROPDOWN | WS_VSCROLL, 0, 0, 120, 200,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(combo, nullptr);
    }
    void TearDown() override { ::DestroyWindow(combo); }

    std::vector<std::wstring> Items() const
    {
        std::vector<std::wstring> texts;
        const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[64] = {};
            ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            texts.emplace_back(text);
        }
        return texts;
    }

    HWND combo = nullptr;
};

TEST_F(JumpComboTest, FilledAsTypedWithMilliseconds)
{
    FillJumpTimesCombo(combo, L"1:30.25,x,\"2,5\",0.0015");
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"1:30.25", L"2,5", L"0.0015"}));
    EXPECT_EQ(::SendMessageW(combo, CB_GETITEMDATA, 0, 0), 90250);
    EXPECT_EQ(::SendMessageW(combo, CB_GETITEMDATA, 1, 0), 2500);
    EXPECT_EQ(::SendMessageW(combo, CB_GETITEMDATA, 2, 0), 1);
    EXPECT_EQ(JoinComboTimes(combo), L"1:30.25,2.5,0.0015");

    std::wstring sixty;
    for (int i = 1; i <= 60; ++i) {
        sixty += (i > 1 ? L"," : L"") + FormatTimeText(i * 1000);
    }
    FillJumpTimesCombo(combo, sixty.c_str());
    EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 50);
    EXPECT_EQ(Items().back(), L"50");

    // Step sizes: short labels with the milliseconds read at one decimal.
    FillTimeCombo(combo, L"0:00.1,0:15,2:00,1:30,0:01.25");
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"0.1s", L"15s", L"2m", L"1:30", L"1.2s"}));
    EXPECT_EQ(::SendMessageW(combo, CB_GETITEMDATA, 4, 0), 1200);
}

TEST_F(JumpComboTest, RememberedTimeGoesFirstAndReplacesItsEquals)
{
    struct Case {
        const wchar_t* list;
        const wchar_t* text;
        const wchar_t* result;
    };
    const Case cases[] = {
        {L"90.25,0:05,1:30.250", L"1:30,25", L"1:30.25,0:05"},
        {L"30,60,1:00,0:05", L"1:00", L"1:00,30,0:05"},
        {L"", L"0.5", L"0.5"},
        {L"10,20", L"10", L"10,20"},
        {L"\"2,5\",3", L"3", L"3,2.5"},  // every item written with '.'
    };
    for (const Case& c : cases) {
        FillJumpTimesCombo(combo, c.list);
        EXPECT_EQ(RememberJumpTime(combo, c.text), c.result) << Shown(c.text);
        // Every item of the remembered list reads back as a time.
        std::vector<std::wstring> back;
        ParseTimeList(c.result, &back, 3);
        EXPECT_EQ(back.size(), Items().size()) << Shown(c.text);
    }
}

}  // namespace
