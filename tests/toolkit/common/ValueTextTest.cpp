// The text forms that the INI file and XML storages give values: blob letters, string
// escapes, dates with the day before the month, comma-separated integers, and numbers exactly
// as they are written.
#include "toolkit/common/UTKValueText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The cast relies on wchar_t being 16 bits wide, as it is on Windows. Copying stops at the first
// null, so text with a null inside cannot be made this way.
std::u16string U(const wchar_t* text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

// For failure messages, which are streams of char: a character of 128 or above is printed as a
// question mark.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text != L'\0'; ++text) {
        out += static_cast<char>(*text < 128 ? *text : '?');
    }
    return out;
}

TEST(BlobText, BytesBecomeLetterPairsLowNibbleFirst)
{
    // The letters A to P stand for 0 to 15. 0x3C has the low nibble 12, which is M, and the high
    // nibble 3, which is D, giving MD.
    const struct {
        std::vector<uint8_t> bytes;
        const wchar_t* text;
    } cases[] = {
        {{0x3C}, L"MD"},
        {{0x00, 0xFF}, L"AAPP"},
        {{0x01}, L"BA"},
        {{}, L""},
        {{0x10, 0x2F, 0xA5}, L"ABPCFK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U(c.text), UTKValueText::EncodeBlob(c.bytes.data(), c.bytes.size()));
        // Starts with a byte in it, so decoding has to replace the contents and not append; the
        // empty text must clear it as well.
        std::vector<uint8_t> back = {0x77};
        ASSERT_TRUE(UTKValueText::DecodeBlob(U(c.text), back)) << c.text;
        EXPECT_EQ(c.bytes, back);
    }
}

TEST(BlobText, TextOutsideTheLettersOrOfOddLengthIsRefused)
{
    // Q is the letter just past P and @ the character just before A, so both ends of the range are
    // tested. A trailing blank is not skipped.
    for (const wchar_t* bad : {L"A", L"ABC", L"AQ", L"a@", L"@A", L"MD ", L"1234", L"AA\x0141"}) {
        // A refused text must leave the output as it was, which the two marker bytes show.
        std::vector<uint8_t> kept = {9, 8};
        EXPECT_FALSE(UTKValueText::DecodeBlob(U(bad), kept)) << bad;
        EXPECT_EQ((std::vector<uint8_t>{9, 8}), kept) << bad;
    }
}

TEST(StringEscapes, StoredAndReadBack)
{
    // A backslash followed by a plain n is stored as two backslashes and an n. Read back from the
    // left, the pair becomes one backslash and the n stays a letter; replacing the newline escapes
    // first would turn it into a line break.
    const struct {
        const wchar_t* plain;
        const wchar_t* stored;
    } cases[] = {
        {L"a\\b", L"a\\\\b"},
        {L"line\nnext", L"line\\nnext"},
        {L"\r\t", L"\\r\\t"},
        {L"\\n", L"\\\\n"},
        {L"no escapes", L"no escapes"},
        // The stand-in character of a two-pass unescape must survive.
        {L"\x0001\x0001\\", L"\x0001\x0001\\\\"},
        {L"\x0001\\\x0001", L"\x0001\\\\\x0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U(c.stored), UTKValueText::Escape(U(c.plain))) << c.plain;
        EXPECT_EQ(U(c.plain), UTKValueText::Unescape(U(c.stored))) << c.stored;
    }
}

TEST(StringEscapes, UnknownEscapesAndATrailingBackslashStay)
{
    EXPECT_EQ(U(L"\\q\\"), UTKValueText::Unescape(U(L"\\q\\")));
    // The stored text is three backslashes and an n: the first two give one backslash, the third
    // joins the n to give a newline.
    EXPECT_EQ(U(L"\\\n"), UTKValueText::Unescape(U(L"\\\\\\n")));
}

TEST(DateText, DayBeforeMonthAndTimeForms)
{
    UTKValueText::DateFields f;
    f.year = 2010;
    f.month = 11;
    f.day = 6;
    // Day 6 of month 11 is written 06-11, the reverse of the ISO order. The first flag adds the
    // time and the second leaves out the date; seconds that were never set are written as 00.
    EXPECT_EQ(U(L"2010-06-11"), UTKValueText::FormatDate(f, false, false));
    f.hour = 12;
    f.minute = 30;
    EXPECT_EQ(U(L"2010-06-11T12:30:00"), UTKValueText::FormatDate(f, true, false));
    EXPECT_EQ(U(L"12:30:00"), UTKValueText::FormatDate(f, true, true));
}

TEST(DateText, ParsedFieldsByCount)
{
    // The separators and the number of fields decide the kind. A date alone or with two or three
    // time fields is a calendar date, and two or three fields with colons are a time of day. A
    // date with only the hour is refused.
    const struct {
        const wchar_t* text;
        UTKValueText::DateKind kind;
        unsigned short year, day, month, hour, minute, second;
    } cases[] = {
        {L"2010-06-11", UTKValueText::DateKind::Calendar, 2010, 6, 11, 0, 0, 0},
        {L"2010-06-11T12:30", UTKValueText::DateKind::Calendar, 2010, 6, 11, 12, 30, 0},
        {L"2010-06-11T12:30:05", UTKValueText::DateKind::Calendar, 2010, 6, 11, 12, 30, 5},
        {L"12:30", UTKValueText::DateKind::TimeOfDay, 0, 0, 0, 12, 30, 0},
        {L"1:2:3", UTKValueText::DateKind::TimeOfDay, 0, 0, 0, 1, 2, 3},
        {L"2010-06-11T12", UTKValueText::DateKind::None, 0, 0, 0, 0, 0, 0},
        {L"2010-06", UTKValueText::DateKind::None, 0, 0, 0, 0, 0, 0},
        {L"", UTKValueText::DateKind::None, 0, 0, 0, 0, 0, 0},
        {L"noon", UTKValueText::DateKind::None, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        UTKValueText::DateFields f;
        ASSERT_EQ(c.kind, UTKValueText::ParseDate(U(c.text), f)) << c.text;
        // For refused text only the kind is checked; the fields are left open.
        if (c.kind == UTKValueText::DateKind::None) {
            continue;
        }
        EXPECT_EQ(c.year, f.year) << c.text;
        EXPECT_EQ(c.day, f.day) << c.text;
        EXPECT_EQ(c.month, f.month) << c.text;
        EXPECT_EQ(c.hour, f.hour) << c.text;
        EXPECT_EQ(c.minute, f.minute) << c.text;
        EXPECT_EQ(c.second, f.second) << c.text;
    }
}

TEST(IntegerText, ScannedAsScanfReadsThem)
{
    // The prefix picks the base: 0x10 is 16 and 010 is octal 8. Blanks are skipped before a number
    // but not before a comma, so "1 , 2" stops after one value. Numbers past 32 bits signed keep
    // their low 32 bits: 4294967295 becomes -1.
    const struct {
        const wchar_t* text;
        int count;
        int32_t values[4];
    } cases[] = {
        {L"1, 2, 3, 4", 4, {1, 2, 3, 4}},
        {L"-1,-2,  -3,\t4", 4, {-1, -2, -3, 4}},
        {L"0x10, 010, 9, 0", 4, {16, 8, 9, 0}},
        {L"1, 2", 2, {1, 2, 0, 0}},
        {L"1 , 2", 1, {1, 0, 0, 0}},
        {L"x", 0, {0, 0, 0, 0}},
        {L"4294967295, 2147483648", 2, {-1, INT32_MIN, 0, 0}},
    };
    for (const auto& c : cases) {
        int32_t values[4] = {};
        EXPECT_EQ(c.count, UTKValueText::ScanInts(U(c.text), values, 4)) << c.text;
        // Only the values counted as read are compared; the remaining zeros in the table are
        // filler.
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(c.values[i], values[i]) << c.text << " #" << i;
        }
    }
    const int32_t rect[] = {1, 2, 3, 4};
    EXPECT_EQ(U(L"1, 2, 3, 4"), UTKValueText::FormatInts(rect, 4));
}

TEST(IntegerText, LongConversion)
{
    // The lenient reading: leading blanks are skipped, it stops at the first character that is not
    // a digit, and text without digits gives 0. Numbers out of range are held at the nearest
    // limit, whereas ScanInts wraps them.
    EXPECT_EQ(65535, UTKValueText::ParseLong(U(L"65535")));
    EXPECT_EQ(-7, UTKValueText::ParseLong(U(L"  -7xyz")));
    EXPECT_EQ(0, UTKValueText::ParseLong(U(L"abc")));
    EXPECT_EQ(INT32_MAX, UTKValueText::ParseLong(U(L"99999999999")));
    EXPECT_EQ(INT32_MIN, UTKValueText::ParseLong(U(L"-99999999999")));
}

}  // namespace

TEST(IntegerText, ExactNumbersAsTheStoragesWriteThem)
{
    // The strict reading takes an optional minus and decimal digits, and nothing before or after
    // them. Leading zeros do not mean octal, and a number out of range is refused, not clamped as
    // in ParseLong.
    const struct {
        const wchar_t* text;
        bool exact;
        int64_t value;
    } rows[] = {
        {L"0", true, 0},           {L"42", true, 42},          {L"-42", true, -42},
        {L"007", true, 7},         {L"2147483647", true, INT32_MAX},
        {L"-2147483648", true, INT32_MIN},
        {L"2147483648", false, 0}, {L"99999999999", false, 0}, {L"99999999999999999999999", false, 0},
        {L"0x517", false, 0},      {L" 42", false, 0},         {L"42 ", false, 0},
        {L"+42", false, 0},        {L"42a", false, 0},         {L"1e3", false, 0},
        {L"three", false, 0},      {L"", false, 0},            {L"-", false, 0},
        {L"--1", false, 0},
        // Past 64 bits a number must not wrap round into the range: 2^64 + 1 is not 1.
        {L"18446744073709551617", false, 0}, {L"-18446744073709551617", false, 0},
        {L"36893488147419103233", false, 0},
    };
    for (const auto& row : rows) {
        // No row has the value 99, so finding it afterwards means that a refused text wrote
        // nothing.
        int64_t value = 99;
        EXPECT_EQ(row.exact, UTKValueText::ParseExactLong(U(row.text), INT32_MIN, INT32_MAX, value))
            << Narrow(row.text);
        EXPECT_EQ(row.exact ? row.value : 99, value) << Narrow(row.text);
    }
    int64_t value = 0;
    // Both limits belong to the range: 255 passes, while 256 and -1 lie just outside.
    EXPECT_TRUE(UTKValueText::ParseExactLong(U(L"255"), 0, 255, value));
    EXPECT_FALSE(UTKValueText::ParseExactLong(U(L"256"), 0, 255, value));
    EXPECT_FALSE(UTKValueText::ParseExactLong(U(L"-1"), 0, 255, value));
}

TEST(IntegerText, ExactListsAsFormatIntsWritesThem)
{
    // The number of values must be exactly the number asked for. The blank after a comma is
    // optional, as "5,6" shows.
    int32_t values[4] = {9, 9, 9, 9};
    EXPECT_TRUE(UTKValueText::ParseExactInts(U(L"1, -2, 3, 4"), values, 4));
    EXPECT_EQ(-2, values[1]);
    EXPECT_TRUE(UTKValueText::ParseExactInts(U(L"5,6"), values, 2));
    EXPECT_EQ(6, values[1]);
    for (const wchar_t* text : {L"1, 2", L"1, 2, 3, 4, 5", L"0x1, 2, 3, 4", L"1, 2, 3, 4x",
                                L"1,, 3, 4", L"1, 2, 3, 99999999999"}) {
        // The last text fails only at its fourth number, after three good ones, so no value may be
        // stored until the whole list has been accepted.
        int32_t kept[4] = {7, 7, 7, 7};
        EXPECT_FALSE(UTKValueText::ParseExactInts(U(text), kept, 4)) << Narrow(text);
        EXPECT_EQ(7, kept[0]) << Narrow(text);
    }
}
