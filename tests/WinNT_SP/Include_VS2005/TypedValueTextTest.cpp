// Text form of typed values: writing, reading, escapes, numbers, binary runs and the syntax
// errors a damaged text must give.
#include "tests/WinNT_SP/Include_VS2005/TestRecords.h"
#include "WinNT_SP/Include_VS2005/TypedValue.h"
#include "WinNT_SP/Include_VS2005/TypedValueTextForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

using orvane::test::SampleRecord;
using R = SampleRecord;

// Pins down the text form from both directions: number formatting and scanning by themselves, then
// whole records written with ToText and read with Parse or ParseKeepingReadable. The tables pair
// an input with its exact result, and several tests read the written text into a second record to
// show what survives the trip. Parse returns the number of characters it has read, or -1 for a
// syntax error.
TEST(FormatReal, Examples)
{
    struct Case {
        double value;
        int precision;
        const wchar_t* text;
    };
    // Plain digits are used while they fit the precision: 1e14 has 15 digits and stays plain at
    // precision 15, 1e15 has 16 and gets an exponent. 12345678 at precision 7 is rounded to
    // 1.234568E+7. The float 0.1 needs precision 7, as 15 digits would show its binary error.
    // Infinity and NaN have no digits and become 1E999.
    const Case cases[] = {
        {0, 15, L"0"},
        {100, 15, L"100"},
        {1234.5, 15, L"1234.5"},
        {-2.5, 15, L"-2.5"},
        {0.5, 15, L"0.5"},
        {0.001234, 15, L"0.001234"},
        {0.0001234, 15, L"1.234E-4"},
        {1e20, 15, L"1E+20"},
        {1e14, 15, L"100000000000000"},
        {1e15, 15, L"1E+15"},
        {-0.0, 15, L"-0"},
        {12345678, 7, L"1.234568E+7"},
        {static_cast<float>(0.1), 7, L"0.1"},
        {0.8, 15, L"0.8"},
        {1.0 / 3, 15, L"3.33333333333333E-1"},  // 15 digits do not fit the plain form
        {0.25, 15, L"0.25"},
        {std::numeric_limits<double>::quiet_NaN(), 15, L"1E999"},
        {HUGE_VAL, 15, L"1E999"},
        {-HUGE_VAL, 7, L"-1E999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatReal(c.value, c.precision), c.text) << c.value;
    }
}

TEST(ScanReal, ValuesAndLimits)
{
    struct Case {
        const wchar_t* text;
        size_t consumed;
        double value;
    };
    // An E counts as part of the number when a digit follows, so "1E" consumes just the 1. 1E999
    // exceeds the range of a double and reads as infinity, which makes it usable as the written
    // form of infinity.
    const Case cases[] = {
        {L"12.5E3", 6, 12500},
        {L"-0.25", 5, -0.25},
        {L"+3", 2, 3},
        {L"1E", 1, 1},
        {L"1E999", 5, HUGE_VAL},
        {L"-1E999", 6, -HUGE_VAL},
        {L"12345678901234567", 17, 12345678901234567.0},
        {L"123456789012345678", 17, 12345678901234567.0},  // the 18th digit ends the scan
        {L"1E1000", 5, 1e100},                              // the 4th exponent digit too
        {L"E5", 0, 0},
        {L"-", 0, 0},
        {L".5", 2, 0.5},
    };
    for (const Case& c : cases) {
        double v = 0;
        // size_t(-1) sets no limit, so the scan ends by the text alone.
        EXPECT_EQ(ScanReal(c.text, size_t(-1), &v), c.consumed) << c.text;
        // With nothing consumed there is no value to compare.
        if (c.consumed) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ScanInt, RangeStopsTheScan)
{
    int32_t v32 = 0;
    EXPECT_EQ(ScanInt32(L"2147483647", size_t(-1), &v32), 10u);
    EXPECT_EQ(v32, 2147483647);
    EXPECT_EQ(ScanInt32(L"-2147483648", size_t(-1), &v32), 11u);
    EXPECT_EQ(v32, INT32_MIN);
    // One above the largest int32_t. The scan stops before the digit that would overflow, so it
    // consumes 9 of 10 characters and leaves the 8; the caller sees the problem from this rest.
    EXPECT_EQ(ScanInt32(L"2147483648", size_t(-1), &v32), 9u);
    int64_t v64 = 0;
    EXPECT_EQ(ScanInt64(L"2147483648", size_t(-1), &v64), 10u);
    // 20 characters are the minus sign and 19 digits. The smallest value has no positive
    // counterpart, so it must not be built as a positive number first and negated.
    EXPECT_EQ(ScanInt64(L"-9223372036854775808", size_t(-1), &v64), 20u);
    EXPECT_EQ(v64, INT64_MIN);
    EXPECT_EQ(ScanInt64(L"9223372036854775808", size_t(-1), &v64), 18u);
    EXPECT_EQ(ScanInt32(L"-", size_t(-1), &v32), 0u);
    // Unlike ScanReal, the integer scan takes no plus sign.
    EXPECT_EQ(ScanInt32(L"+1", size_t(-1), &v32), 0u);
}

TEST(TypedValueText, WritesPresentMembersInOrder)
{
    SampleRecord r;
    // Set before Num, yet written after it below: the order comes from the record and not from the
    // order of the calls.
    r[R::kVol].SetDouble(0.8);
    EXPECT_STREQ(r.Root().ToText(0), L"(Vol=0.8)");
    r[R::kNum].SetInt(-12);
    r[R::kName].SetStringValue(L"a b,c");
    r[R::kPosY].SetInt(4);
    // A blank becomes \S and a comma \M, since a bare comma would end the value. Pos is written
    // with just the member it has.
    EXPECT_STREQ(r.Root().ToText(0), L"(Num=-12,Vol=0.8,Name=a\\Sb\\Mc,Pos=(Y=4))");
}

TEST(TypedValueText, StringEscapes)
{
    struct Case {
        const wchar_t* value;
        const wchar_t* text;
    };
    // Characters with a meaning in the syntax have letter escapes, and control characters take
    // exactly two hex digits, so the "l" after \09 is not drawn into the number. Letters beyond
    // ASCII stay as they are. \Y stands for an empty string that is set.
    const Case cases[] = {
        {L"a b,c", L"(Name=a\\Sb\\Mc)"},
        {L"(x)=\\", L"(Name=\\Lx\\R\\Q\\H)"},
        {L"t\tl\n\x7f", L"(Name=t\\09l\\0A\\7F)"},
        {L"\x00e9\x4e2d", L"(Name=\x00e9\x4e2d)"},
        {L"", L"(Name=\\Y)"},
    };
    for (const Case& c : cases) {
        SampleRecord r;
        r[R::kName].SetStringValue(c.value);
        EXPECT_STREQ(r.Root().ToText(0), c.text);
        SampleRecord back;
        ASSERT_GT(back.Root().Parse(c.text), 0) << c.text;
        // Without \Y an empty string would come back as absent.
        EXPECT_TRUE(back[R::kName].IsSet());
        EXPECT_STREQ(back[R::kName].GetStringValue(), c.value);
    }
}

TEST(TypedValueText, EmptyStringWithFlag1IsOmittedAndReadsBackAbsent)
{
    SampleRecord r;
    r[R::kName].SetStringValue(L"");
    r[R::kNum].SetInt(1);
    // Flag 1 leaves out the \Y. The bare "Name=" then reads as absent, so the difference between
    // empty and absent is given up.
    const std::wstring text = r.Root().ToText(1);
    EXPECT_EQ(text, L"(Num=1,Name=)");
    SampleRecord back;
    ASSERT_GT(back.Root().Parse(text.c_str()), 0);
    EXPECT_FALSE(back[R::kName].IsSet());
}

TEST(TypedValueText, StringReading)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"(Name=(abc))", L"abc"},
        {L"(Name=\\Labc\\R)", L"(abc)"},
        {L"(Name= a b )", L"ab"},
        {L"(Name=\\ 4 1)", L"A"},
        {L"(Name=\\ Y )", L""},
        {L"(Name=x(a,b)y)", L"x(a,b)y"},
    };
    for (const Case& c : cases) {
        SampleRecord r;
        ASSERT_GT(r.Root().Parse(c.text), 0) << c.text;
        EXPECT_STREQ(r[R::kName].GetStringValue(), c.value) << c.text;
    }
}

TEST(TypedValueText, RunsArePositional)
{
    SampleRecord r;
    r[R::kRun0].SetInt(1);
    r[R::kRun2].SetInt(3);
    // Members of a run have no keys, so a gap keeps its comma to hold the place of those behind
    // it.
    EXPECT_STREQ(r.Root().ToText(0), L"(Run=(1,,3))");
    SampleRecord back;
    ASSERT_GT(back.Root().Parse(L"(Run=(1,,3))"), 0);
    EXPECT_EQ(back[R::kRun0].GetInt(0), 1);
    EXPECT_FALSE(back[R::kRun1].IsSet());
    EXPECT_EQ(back[R::kRun2].GetInt(0), 3);

    SampleRecord start;
    start[R::kRun1].SetInt(2);
    // A gap in front is written, while absent members at the end leave no comma.
    EXPECT_STREQ(start.Root().ToText(0), L"(Run=(,2))");

    SampleRecord four;
    // A fourth value for a run of three is passed over without an error.
    ASSERT_GT(four.Root().Parse(L"(Run=(1,2,3,4))"), 0);
    EXPECT_EQ(four[R::kRun2].GetInt(0), 3);
}

TEST(TypedValueText, ListsRoundTrip)
{
    SampleRecord r;
    r[R::kList].SetListSize(3);
    r[R::kList].ListEntry(0)->SetStringValue(L"(a=1)");
    r[R::kList].ListEntry(2)->SetStringValue(L"x");
    // An entry that is itself a text in parentheses is written without escapes, and reading keeps
    // its parentheses, unlike those around the Name value. The absent entry in the middle shows as
    // nothing between two commas.
    EXPECT_STREQ(r.Root().ToText(0), L"(List=((a=1),,x))");
    SampleRecord back;
    ASSERT_GT(back.Root().Parse(L"(List=((a=1),,x))"), 0);
    ASSERT_EQ(back[R::kList].ListCount(), 3u);
    EXPECT_STREQ(back[R::kList].ListEntry(0)->GetStringValue(), L"(a=1)");
    EXPECT_FALSE(back[R::kList].ListEntry(1)->IsSet());

}

// An emptied list (set, no entries) is present: it writes "()", reads back emptied, and differs
// from an absent list; "Key=" with nothing after it, as an element without content reads, is
// an emptied list too. A list of only absent entries stays absent.
TEST(TypedValueText, EmptiedListsStayEmptied)
{
    SampleRecord r;
    r[R::kList].MarkSet();
    ASSERT_EQ(r[R::kList].ListCount(), 0u);
    EXPECT_TRUE(r[R::kList].IsPresent());
    EXPECT_STREQ(r.Root().ToText(0), L"(List=())");

    SampleRecord absent;
    // Even with flags 1 and 2 together, an emptied list does not equal an absent one.
    EXPECT_FALSE(r.Root().IsEqual(absent.Root(), 3));
    SampleRecord copy;
    copy.Root().CopyFrom(r.Root());
    EXPECT_TRUE(copy[R::kList].IsPresent());
    EXPECT_TRUE(copy.Root().IsEqual(r.Root(), 0));

    for (const wchar_t* text : {L"(List=())", L"(List=( ))", L"(List=)", L"(Vol=1,List=,Num=2)"}) {
        SampleRecord back;
        ASSERT_GT(back.Root().Parse(text), 0) << text;
        EXPECT_TRUE(back[R::kList].IsPresent()) << text;
        EXPECT_EQ(back[R::kList].ListCount(), 0u) << text;
    }
    SampleRecord holes;
    // One comma separates two entries, both absent here.
    ASSERT_GT(holes.Root().Parse(L"(List=(,))"), 0);
    EXPECT_EQ(holes[R::kList].ListCount(), 2u);
    EXPECT_FALSE(holes[R::kList].IsPresent());
}

TEST(TypedValueText, RecordReading)
{
    struct Case {
        const wchar_t* text;
        int result;  // -1 for a syntax error
    };
    // A number has to fill its whole value. Scanning stops at the 18th digit, zeros included, or
    // at the 4th exponent digit, and the character left over makes the syntax error. Keys are
    // case-sensitive, so "vol" is skipped as unknown and still counts as read. Reading ends behind
    // the closing parenthesis and any blanks after it, hence 7 for "(Vol=1),more" and 11 for the
    // padded text.
    const Case cases[] = {
        {L"(Unknown=(a,(b)),Vol=1)", 23},
        {L"(Vol=1,Vol=2)", -1},
        {L"(vol=1)", 7},
        {L"(Vol=1),more", 7},
        {L"  (Vol=1)  ", 11},
        {L"()", -1},
        {L"(Vol=1", -1},
        {L"(Vol 1)", -1},
        {L"(=1)", -1},
        {L"(Num= 12 )", 10},
        {L"(Num=12x)", -1},
        {L"(Num=2147483648)", -1},
        {L"(Big=2147483648)", 16},
        {L"(Vol=E5)", -1},
        {L"(Vol=1E)", -1},
        {L"(Vol=123456789012345678)", -1},
        {L"(Vol=0.000000000000000001)", -1},
        {L"(Vol=1E1000)", -1},
        {L"(Name=a\\Yb)", -1},
        {L"(Name=a\\Z)", -1},
        {L"(Name=(ab)", -1},
        {L"", 0},
    };
    for (const Case& c : cases) {
        SampleRecord r;
        EXPECT_EQ(r.Root().Parse(c.text), c.result) << c.text;
    }
}

TEST(TypedValueText, MembersBeforeAnErrorStay)
{
    SampleRecord r;
    EXPECT_EQ(r.Root().Parse(L"(Num=5,Vol=x)"), -1);
    EXPECT_EQ(r[R::kNum].GetInt(0), 5);
    // The member that failed stays absent. A record that must be read wholly or not at all cannot
    // be parsed in place.
    EXPECT_FALSE(r[R::kVol].IsSet());
}

// Read keeping what is readable: a member whose value cannot be read is left absent and named
// by its key path, the rest is read; only a record that cannot be followed fails.
TEST(TypedValueText, UnreadableMembersAreNamedAndTheRestRead)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* read;  // the text form of what was read; null for -1
        std::vector<std::wstring> unreadable;
    };
    // A doubled key loses both values, since neither is preferred. One bad value drops a whole
    // run, because its members have no names, while in Pos just Y is lost and is named with its
    // path. Keys that are malformed or empty are skipped without being listed. A missing
    // parenthesis leaves no way to tell where members end, so it fails.
    const Case cases[] = {
        {L"(Num=5,Vol=x,Name=a)", L"(Num=5,Name=a)", {L"Vol"}},
        {L"(Vol=1,Vol=2,Num=3)", L"(Num=3)", {L"Vol"}},
        {L"(Pos=(X=1,Y=y),Num=2)", L"(Num=2,Pos=(X=1))", {L"Pos/Y"}},
        {L"(Pos=flat,Num=2)", L"(Num=2)", {L"Pos"}},
        {L"(Run=(1,x,3),Num=2)", L"(Num=2)", {L"Run"}},
        {L"(List=abc,Num=2)", L"(Num=2)", {L"List"}},
        {L"(Name=a\\Zb,Num=2)", L"(Num=2)", {L"Name"}},
        {L"(Num=2147483648,Big=2147483648)", L"(Big=2147483648)", {L"Num"}},
        {L"(Num=1x, Vol = 2y ,Flt=z)", L"", {L"Num", L"Vol", L"Flt"}},
        {L"(Na-me=1,=2,Num=2)", L"(Num=2)", {}},
        {L"(Num=2)", L"(Num=2)", {}},
        {L"(Num=1", nullptr, {}},
        {L"(Pos=(X=1", nullptr, {}},
        {L"Num=1", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        SampleRecord r;
        // Starts with an old entry to show that the call empties the list before it adds to it.
        std::vector<std::wstring> unreadable{L"stale"};
        const int result = r.Root().ParseKeepingReadable(c.text, &unreadable);
        if (c.read == nullptr) {
            EXPECT_EQ(result, -1);
            continue;
        }
        // Unreadable members do not shorten the result: the whole text counts as read.
        EXPECT_EQ(result, static_cast<int>(std::wcslen(c.text)));
        EXPECT_STREQ(r.Root().ToText(0), c.read);
        EXPECT_EQ(unreadable, c.unreadable);
    }
}

TEST(TypedValueText, UnknownKeyIsSkippedAndKnownOnesRead)
{
    SampleRecord r;
    // The commas and parentheses inside the unknown value must be skipped as one piece, or Vol
    // would not be found.
    ASSERT_GT(r.Root().Parse(L"(Unknown=(a,(b)),Vol=1)"), 0);
    EXPECT_EQ(r[R::kVol].GetDouble(0), 1.0);
    SampleRecord lower;
    ASSERT_GT(lower.Root().Parse(L"(vol=1)"), 0);
    EXPECT_FALSE(lower[R::kVol].IsSet());
}

TEST(TypedValueText, BinaryRuns)
{
    struct Case {
        std::vector<unsigned char> bytes;
        std::wstring text;
    };
    // Z and one hex digit stand for that many zero bytes, Y and three digits for a longer run of
    // zeros, R and one digit for repeats of the byte that follows. Longer runs are split: 5000
    // zeros are 4095 (FFF) and 905 (389), and 16 bytes of 07 are 15 of them (RF07) and a single
    // 07. Two equal bytes are written out, since R241 would save nothing.
    std::vector<Case> cases = {
        {{0, 0, 0, 0x41, 0x41, 0x41, 0xFF}, L"Z3R341FF"},
        {std::vector<unsigned char>(10, 0xFF), L"RAFF"},
        {{0x41, 0x41}, L"4141"},
        {{0}, L"00"},
        {std::vector<unsigned char>(8, 0), L"Z8"},
        {std::vector<unsigned char>(256, 0), L"Y100"},
        {std::vector<unsigned char>(300, 0), L"Y12C"},
        {std::vector<unsigned char>(5000, 0), L"YFFFY389"},
        {std::vector<unsigned char>(16, 7), L"RF0707"},
        {{}, L"Z0"},
    };
    for (const Case& c : cases) {
        SampleRecord r;
        // For the empty case the size is 0 and data() may be null.
        r[R::kBin].SetBinary(static_cast<uint32_t>(c.bytes.size()), c.bytes.data());
        // MarkSet is what makes the empty run appear as Z0 instead of being left out.
        r[R::kBin].MarkSet();
        const std::wstring text = L"(Bin=" + c.text + L")";
        EXPECT_EQ(r.Root().ToText(0), text);
        SampleRecord back;
        ASSERT_GT(back.Root().Parse(text.c_str()), 0) << text;
        ASSERT_TRUE(back[R::kBin].IsSet());
        ASSERT_EQ(back[R::kBin].size, c.bytes.size());
        EXPECT_TRUE(back[R::kBin].IsEqual(r[R::kBin], 0));
    }
}

TEST(TypedValueText, BinaryReadingErrors)
{
    struct Case {
        const wchar_t* text;
        bool ok;
    };
    // Hex digits may be lower case and blanks are skipped, but the run letters must be capitals.
    // Z1 and R241 are refused as runs too short to be worth writing, while Y000 is accepted. A
    // lone hex digit is half a byte and therefore an error.
    const Case cases[] = {
        {L"(Bin=ab cd)", true}, {L"(Bin=z3)", false}, {L"(Bin=r341)", false},
        {L"(Bin=R241)", false}, {L"(Bin=Z1)", false}, {L"(Bin=Y000)", true},
        {L"(Bin=4)", false},    {L"(Bin=G0)", false},
    };
    for (const Case& c : cases) {
        SampleRecord r;
        EXPECT_EQ(r.Root().Parse(c.text) > 0, c.ok) << c.text;
    }
}

TEST(TypedValueText, NumbersRoundTrip)
{
    // Each value has at most 15 significant digits, which is what the writer keeps, so none is
    // lost. The magnitudes force the exponent form in both directions.
    const double doubles[] = {0.1, 0.333333333333333, -123456.789, 6.02214076e23, 1e-300, 0.8};
    for (double d : doubles) {
        SampleRecord r;
        r[R::kVol].SetDouble(d);
        const std::wstring text = r.Root().ToText(0);
        SampleRecord back;
        ASSERT_GT(back.Root().Parse(text.c_str()), 0) << text;
        EXPECT_DOUBLE_EQ(back[R::kVol].GetDouble(0), d) << text;
    }
    SampleRecord n;
    // NaN does not survive the trip: it is written as 1E999 and comes back as positive infinity.
    n[R::kVol].SetDouble(std::numeric_limits<double>::quiet_NaN());
    n[R::kFlt].SetFloat(0.1f);
    n[R::kBig].SetInt64(INT64_MIN);
    const std::wstring text = n.Root().ToText(0);
    EXPECT_EQ(text, L"(Vol=1E999,Big=-9223372036854775808,Flt=0.1)");
    SampleRecord back;
    ASSERT_GT(back.Root().Parse(text.c_str()), 0);
    EXPECT_EQ(back[R::kVol].GetDouble(0), HUGE_VAL);
    // Seven digits are enough here for the float to read back to exactly the same value.
    EXPECT_EQ(back[R::kFlt].GetFloat(0), 0.1f);
    EXPECT_EQ(back[R::kBig].GetInt64(0), INT64_MIN);
}
