// The value converters: colours against npm's css-color-names (the expected table is written
// at build time), "#" colours, system colour names, numbers, sizes with units, and the word
// converters, with the Win32 constants they stand for.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/controls/CUTKMarkupContentControl.h"
#include "toolkit/markup/devices/MarkupWideText.h"
#include "toolkit/markup/object/MarkupConverters.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupColor.h"
#include "toolkit/markup/object/CUTKMarkupDouble.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/text/CUTKMarkupInline.h"
#include "toolkit/markup/text/CUTKMarkupTextBlock.h"

namespace {

// Runs markup value converters over tables of text and checks the number, colour or object that
// comes back. Most tests loop over a local table of cases and print the narrowed text on a
// mismatch, so a new rule is usually one more row. Enumeration and integer converters go through
// one helper that reduces their result to a plain int. Values are reference counted: a test
// releases the strings it creates and the objects a converter hands back. On Windows the expected
// numbers are also compared with the SDK's own constants and functions; elsewhere the tables stand
// alone.
std::u16string Wide(const std::string& s)
{
    // Widens char by char with no decoding, so it is right for ASCII text only, which is enough
    // for colour names.
    return std::u16string(s.begin(), s.end());
}

// The converter's result for the text: the number of an enumeration or integer, or -99999
// for none.
int Convert(CUTKMarkupPropertyMetadata::Converter converter, const char16_t* text)
{
    // The string is the test's own reference and is given back as soon as the converter returns;
    // the result holds a separate one.
    CUTKMarkupString* value = CUTKMarkupString::CreateValue(text);
    CUTKMarkupObject* result = converter(nullptr, value);
    value->Release();
    int number = -99999;
    // Both classes are tried because some converters may answer with an enumeration and others
    // with an integer. The number must be read before the result is released below.
    if (auto* e = MarkupCast<CUTKMarkupEnum>(result)) {
        number = e->GetValue();
    } else if (auto* i = MarkupCast<CUTKMarkupInt>(result)) {
        number = i->GetValue();
    }
    // A refused text gives a null result, which has nothing to release.
    if (result != nullptr) {
        result->Release();
    }
    return number;
}

// Reads one "NAME HEX" pair a line and looks each name up twice: as spelled in the file through
// FindNamedColor, then in lower case through ParseColor.
TEST(MarkupConverters, NamedColorsMatchTheCssKeywords)
{
    // The environment variable overrides the path; without it the file is looked for in the
    // working directory.
    const char* path = std::getenv("MARKUP_CSS_COLORS");
    std::ifstream in(path ? path : "markup-css-colors.txt");
    ASSERT_TRUE(in.good());
    int found = 0;
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        std::string hex;
        fields >> name >> hex;
        ++lines;
        // The hex field is compared with no reordering, so the file already uses MarkupColor's
        // layout: alpha on top, then blue, green and red. Red is therefore FF0000FF.
        const unsigned expected = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
        // The table has the "GRAY" spellings only, and no colour newer than CSS 3.
        const bool inTable =
            name.find("GREY") == std::string::npos && name != "REBECCAPURPLE";
        MarkupColor color = 0x12345678u;
        EXPECT_EQ(FindNamedColor(Wide(name).c_str(), &color), inTable) << name;
        if (inTable) {
            ++found;
            EXPECT_EQ(color, expected) << name;
            // Case does not matter, in either direction.
            std::string lower = name;
            for (char& c : lower) {
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            }
            MarkupColor lowerColor = 0;
            // Going through ParseColor also shows that text without a "#" falls through to the
            // names.
            EXPECT_TRUE(ParseColor(Wide(lower).c_str(), &lowerColor));
            EXPECT_EQ(lowerColor, expected) << lower;
        } else {
            EXPECT_EQ(color, 0x12345678u) << name << ": a failed lookup leaves the colour";
        }
    }
    // These counts keep a short or empty file from passing. Of the 148 names, 7 are "GREY"
    // spellings and one is REBECCAPURPLE, which leaves 140.
    EXPECT_EQ(lines, 148);
    EXPECT_EQ(found, 140);
    MarkupColor transparent = 0;
    // Transparent is checked apart from the file: white with alpha 0, so the colour channels are
    // still set.
    ASSERT_TRUE(ParseColor(u"Transparent", &transparent));
    EXPECT_EQ(transparent, 0x00FFFFFFu);
}

// Covers the "#" forms and names through the same entry point, including what happens to the
// output when the text is refused.
TEST(MarkupConverters, ColorText)
{
    struct Case {
        const char16_t* text;
        bool ok;
        MarkupColor color;
    };
    // Text is in the order alpha, red, green, blue, but the number has blue above green above red:
    // "#12345678" is alpha 12, red 34, green 56, blue 78, hence 0x12785634. Six digits get alpha
    // FF. Other lengths, such as the three-digit short form, are refused, and a name must match as
    // a whole.
    const Case cases[] = {
        {u"#FF0000", true, 0xFF0000FFu},
        {u"#80FF0000", true, 0x800000FFu},
        {u"#00ff00", true, 0xFF00FF00u},
        {u"#12345678", true, 0x12785634u},
        {u"#F00", false, 0},
        {u"#FF00000", false, 0},
        {u"#GG0000", false, 0},
        {u"#-10000", false, 0},  // a channel is two hexadecimal digits, no sign
        {u"# 10000", false, 0},
        {u"#+1+1+1", false, 0},
        {u"red", true, 0xFF0000FFu},
        {u"RED", true, 0xFF0000FFu},
        {u"Grey", false, 0},
        {u"1red", false, 0},
        {u"", false, 0},
        {u"redd", false, 0},
    };
    for (const Case& c : cases) {
        // The start value differs from the expected colours, so the second check shows that a
        // refused text leaves the output untouched.
        MarkupColor color = 0xDEADBEEFu;
        EXPECT_EQ(ParseColor(c.text, &color), c.ok) << MarkupNarrow(c.text);
        EXPECT_EQ(color, c.ok ? c.color : 0xDEADBEEFu) << MarkupNarrow(c.text);
    }
    // The colour value type and its content form.
    CUTKMarkupColor maker;
    CUTKMarkupString* text = CUTKMarkupString::CreateValue(u"#80FF0000");
    // The object called upon only serves to reach ConvertFrom; the result is a new reference that
    // the test must release.
    auto* color = static_cast<CUTKMarkupColor*>(maker.ConvertFrom(nullptr, text));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->GetColor(), 0x800000FFu);
    color->Release();
    text->Release();
}

// The lookup gives an index, not a colour, and -1 when no entry fits.
TEST(MarkupConverters, SystemColorNames)
{
    struct Case {
        const char16_t* name;
        int index;
    };
    const Case cases[] = {
        {u"ActiveBorder", 10},     {u"ActiveCaption", 2},     {u"ActiveCaptionText", 9},
        {u"AppWorkspace", 12},     {u"Control", 15},          {u"ControlDark", 16},
        {u"ControlDarkDark", 21},  {u"ControlLight", 22},     {u"ControlLightLight", 20},
        {u"ControlText", 18},      {u"Desktop", 1},           {u"GradientActiveCaption", 27},
        {u"GradientInactiveCaption", 28}, {u"GrayText", 17},  {u"Highlight", 13},
        {u"HighlightText", 14},    {u"HotTrack", 26},         {u"InactiveBorder", 11},
        {u"InactiveCaption", 3},   {u"InactiveCaptionText", 19}, {u"Info", 24},
        {u"InfoText", 23},         {u"Menu", 4},              {u"MenuBar", 30},
        {u"MenuHighlight", 29},    {u"MenuText", 7},          {u"ScrollBar", 0},
        {u"Window", 5},            {u"WindowFrame", 6},       {u"WindowText", 8},
        // Abbreviations find the first entry that begins with them; case counts.
        {u"ControlDa", 16},        {u"Cont", 15},             {u"control", -1},
        {u"Windows", -1},          {u"", -1},
    };
    for (const Case& c : cases) {
        // The length is passed separately, and only that much is compared. "ControlDa" fits both
        // ControlDark and ControlDarkDark and gives the earlier one, 16, so the order of entries
        // matters. "Windows" is longer than Window and fits nothing; an empty name is refused
        // although it would begin every entry.
        EXPECT_EQ(FindSystemColorIndex(c.name, static_cast<int>(MarkupStrLen(c.name))), c.index)
            << MarkupNarrow(c.name);
    }
#ifdef _WIN32
    // The indexes are GetSysColor's.
    EXPECT_EQ(COLOR_SCROLLBAR, 0);
    EXPECT_EQ(COLOR_WINDOW, 5);
    // Several words differ from the Win32 names: Control is BTNFACE, ControlLight is 3DLIGHT (22),
    // ControlLightLight is BTNHIGHLIGHT (20) and Desktop is BACKGROUND (1).
    EXPECT_EQ(COLOR_BTNFACE, 15);
    EXPECT_EQ(COLOR_BTNSHADOW, 16);
    EXPECT_EQ(COLOR_3DDKSHADOW, 21);
    EXPECT_EQ(COLOR_3DLIGHT, 22);
    EXPECT_EQ(COLOR_BTNHIGHLIGHT, 20);
    EXPECT_EQ(COLOR_HIGHLIGHT, 13);
    EXPECT_EQ(COLOR_HOTLIGHT, 26);
    EXPECT_EQ(COLOR_GRADIENTACTIVECAPTION, 27);
    EXPECT_EQ(COLOR_GRADIENTINACTIVECAPTION, 28);
    EXPECT_EQ(COLOR_MENUHILIGHT, 29);
    EXPECT_EQ(COLOR_MENUBAR, 30);
    EXPECT_EQ(COLOR_INFOBK, 24);
    EXPECT_EQ(COLOR_INFOTEXT, 23);
    EXPECT_EQ(COLOR_GRAYTEXT, 17);
    EXPECT_EQ(COLOR_BACKGROUND, 1);
    // The system colour comes back exactly as GetSysColor gives it, with a zero top byte, unlike
    // parsed "#RRGGBB" text, which gets alpha FF.
    EXPECT_EQ(MarkupGetSystemColor(COLOR_HIGHLIGHT), static_cast<MarkupColor>(GetSysColor(COLOR_HIGHLIGHT)));
#endif
}

TEST(MarkupConverters, Numbers)
{
    // A separator of 0 means none is accepted; mustEnd demands that nothing but spaces follows the
    // number; consumed is how far the pointer moves.
    struct Case {
        const char16_t* text;
        char16_t separator;
        bool mustEnd;
        bool ok;
        double value;
        int consumed;
    };
    // Spaces around the number are consumed: "  -1.25 " moves by 2 + 5 + 1 = 8. With a comma as
    // separator, "3 , 4" moves by 4 and stops on the next number, and a space alone also
    // separates. Exponents, a lone point and a leading tab are refused.
    const Case cases[] = {
        {u"  -1.25 ", 0, true, true, -1.25, 8},
        {u"1.2.3", 0, true, false, 0, 0},
        {u"1e3", 0, true, false, 0, 0},
        {u".5", 0, true, true, 0.5, 2},
        {u".", 0, true, false, 0, 0},
        {u"", 0, true, false, 0, 0},
        {u"+7", 0, true, true, 7, 2},
        {u"3,4", u',', false, true, 3, 2},
        {u"3 , 4", u',', false, true, 3, 4},
        {u"3 4", u',', false, true, 3, 2},
        {u"3;4", u',', false, false, 0, 0},
        {u"12 x", 0, true, false, 0, 0},
        {u"\t1", 0, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        const char16_t* p = c.text;
        double v = -1;
        EXPECT_EQ(ParseNumber(&p, &v, c.separator, c.mustEnd), c.ok) << MarkupNarrow(c.text);
        // Value and position are checked for accepted text only; what a refusal leaves in them is
        // not fixed here.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << MarkupNarrow(c.text);
            EXPECT_EQ(p - c.text, c.consumed) << MarkupNarrow(c.text);
        }
    }
    CUTKMarkupDouble maker;
    CUTKMarkupString* text = CUTKMarkupString::CreateValue(u"2.5");
    auto* d = static_cast<CUTKMarkupDouble*>(maker.ConvertFrom(nullptr, text));
    ASSERT_NE(d, nullptr);
    EXPECT_DOUBLE_EQ(d->GetValue(), 2.5);
    d->Release();
    text->Release();
}

// Integer reading does not fail: it stops at the first character that does not fit and gives 0
// when there were no digits.
TEST(MarkupConverters, IntegersSaturateAsWtoiDoes)
{
    struct Case {
        const char16_t* text;
        int value;
    };
    // A sign must touch its digits, so "- 5" is 0, while leading tabs and line breaks are skipped,
    // which ParseNumber does not do. The lowest int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        {u"42", 42},           {u"  -17px", -17},        {u"+3", 3},
        {u"abc", 0},           {u"", 0},                 {u"2147483647", 2147483647},
        {u"2147483648", 2147483647}, {u"99999999999999999999", 2147483647},
        {u"-2147483648", -2147483647 - 1}, {u"-99999999999", -2147483647 - 1},
        {u"\t\n 5", 5},        {u"- 5", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkupReadInt(c.text), c.value) << MarkupNarrow(c.text);
#ifdef _WIN32
        EXPECT_EQ(_wtoi(MarkupWide(c.text)), c.value) << MarkupNarrow(c.text);
#endif
    }
    CUTKMarkupInt maker;
    CUTKMarkupString* text = CUTKMarkupString::CreateValue(u" 12abc");
    // The converter follows the same rule: trailing letters do not make it refuse the text.
    auto* i = static_cast<CUTKMarkupInt*>(maker.ConvertFrom(nullptr, text));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->GetValue(), 12);
    i->Release();
    text->Release();
}

// Sizes come out in whole pixels at 96 to the inch, with Auto as the largest int.
TEST(MarkupConverters, SizesWithUnits)
{
    struct Case {
        const char16_t* text;
        int pixels;
    };
    // The fraction is dropped before the unit applies, so "0.5in" is 0 * 96 = 0. Points scale by
    // 96/72: 7 gives 9.33, hence 9. Centimetres are cut, not rounded: 2 * 96 / 2.54 is 75.6 and
    // gives 75. Results too large for an int stop at its limits, and text without a number is 0.
    const Case cases[] = {
        {u"Auto", 2147483647}, {u"auto", 2147483647}, {u"12pt", 16},     {u"1in", 96},
        {u"2cm", 75},          {u"10.5", 10},         {u"0.5in", 0},     {u"20px", 20},
        {u"7PT", 9},           {u"-3in", -288},       {u"30", 30},       {u"x", 0},
        {u"99999999in", 2147483647}, {u"-99999999cm", -2147483647 - 1},
        {u"3000000000pt", 2147483647}, {u"1cm", 37},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(&MarkupConvertSize, c.text), c.pixels) << MarkupNarrow(c.text);
    }
    // Rounds to the nearest whole number: -7 * 96 / 72 is -9.33, giving -9. A zero divisor gives
    // -1 and does not trap.
    EXPECT_EQ(MarkupMulDiv(12, 96, 72), 16);
    EXPECT_EQ(MarkupMulDiv(-7, 96, 72), -9);
    EXPECT_EQ(MarkupMulDiv(1, 1, 0), -1);
#ifdef _WIN32
    // Of these values only 5 tells rounding from cutting: 5 * 96 / 72 is 6.67, which must become
    // 7.
    for (int v : {1, 7, -7, 12, 100, -100, 5}) {
        EXPECT_EQ(MarkupMulDiv(v, 96, 72), MulDiv(v, 96, 72)) << v;
    }
#endif
}

TEST(MarkupConverters, Words)
{
    struct Case {
        CUTKMarkupPropertyMetadata::Converter converter;
        const char16_t* text;
        int value;
    };
    // Words match in any case, and unknown ones give no value. Accepted words are not symmetrical:
    // UltraLight is refused though UltraBold is known, and no decoration is written as empty text,
    // not as "None".
    const Case cases[] = {
        {&MarkupConvertFontWeight, u"bold", 700},
        {&MarkupConvertFontWeight, u"ExtraBlack", 950},
        {&MarkupConvertFontWeight, u"UltraLight", -99999},
        {&MarkupConvertTextDecorations, u"Underline", 1},
        {&MarkupConvertTextDecorations, u"strikethrough", 2},
        {&MarkupConvertTextDecorations, u"", 0},
        {&MarkupConvertTextDecorations, u"None", -99999},
        {&MarkupConvertFontQuality, u"ClearType", 5},
        {&MarkupConvertFontStyle, u"Italic", 1},
        {&MarkupConvertBaselineAlignment, u"Superscript", 7},
        {&MarkupConvertTextWrapping, u"WrapWithOverflow", 2},
        {&MarkupConvertTextTrimming, u"WordEllipsis", 2},
        {&MarkupConvertTextAlignment, u"Justify", 3},
        {&MarkupConvertHorizontalAlignment, u"Stretch", 3},
        {&MarkupConvertVerticalAlignment, u"center", 1},
        {&MarkupConvertOrientation, u"Vertical", 1},
        {&MarkupConvertVisibility, u"Collapsed", 2},
        {&MarkupConvertScrollBarVisibility, u"Auto", 1},
        {&MarkupConvertStretch, u"UniformToFill", 3},
        {&MarkupConvertCursor, u"hand", 32649},
        {&MarkupConvertCursor, u"Pointer", -99999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.converter, c.text), c.value) << MarkupNarrow(c.text);
    }
    // Only strings convert.
    CUTKMarkupInt number(3);
    // An integer object is refused even though the converter's own results are numbers.
    EXPECT_EQ(MarkupConvertVisibility(nullptr, &number), nullptr);
    // The content converter passes other objects through and shows a string in a text block.
    CUTKMarkupObject* passed = CUTKMarkupContentControl::ConvertContent(nullptr, &number);
    EXPECT_EQ(passed, &number);
    // Passing through added a reference, which is given back here. The object is on the stack, so
    // its count must not reach zero.
    number.Release();
    CUTKMarkupString* text = CUTKMarkupString::CreateValue(u"x");
    CUTKMarkupObject* block = CUTKMarkupContentControl::ConvertContent(nullptr, text);
    ASSERT_NE(MarkupCast<CUTKMarkupTextBlock>(block), nullptr);
    // The block keeps the very same string object, not a copy, and has also built one inline from
    // it.
    EXPECT_EQ(block->GetValue(CUTKMarkupTextBlock::s_textProperty), text);
    EXPECT_EQ(static_cast<CUTKMarkupTextBlock*>(block)->GetInlines()->GetCount(), 1);
    block->Release();
    text->Release();
}

// Ties the converters' literal numbers to the SDK headers, so that a wrong entry shows on Windows.
TEST(MarkupConverters, WordsStandForTheWin32Constants)
{
    struct Case {
        const char16_t* word;
        int value;
    };
#ifdef _WIN32
    // The IDC_ macros are resource numbers dressed as pointers; going through ULONG_PTR recovers
    // the number before it is narrowed to int.
    const Case cursors[] = {
        {u"Arrow", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_ARROW))},
        {u"IBeam", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_IBEAM))},
        {u"Wait", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_WAIT))},
        {u"Cross", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_CROSS))},
        {u"UpArrow", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_UPARROW))},
        {u"SizeNWSE", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_SIZENWSE))},
        {u"SizeNESW", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_SIZENESW))},
        {u"SizeWE", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_SIZEWE))},
        {u"SizeNS", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_SIZENS))},
        {u"SizeAll", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_SIZEALL))},
        {u"No", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_NO))},
        {u"Hand", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_HAND))},
        {u"AppStarting", static_cast<int>(reinterpret_cast<ULONG_PTR>(IDC_APPSTARTING))},
    };
    // Some words are synonyms with one weight, such as SemiBold and DemiBold (600) or Black and
    // Heavy (900).
    const Case weights[] = {
        {u"Thin", FW_THIN},         {u"ExtraLight", FW_EXTRALIGHT}, {u"Light", FW_LIGHT},
        {u"Normal", FW_NORMAL},     {u"Regular", FW_REGULAR},       {u"Medium", FW_MEDIUM},
        {u"SemiBold", FW_SEMIBOLD}, {u"DemiBold", FW_DEMIBOLD},     {u"Bold", FW_BOLD},
        {u"ExtraBold", FW_EXTRABOLD}, {u"UltraBold", FW_ULTRABOLD}, {u"Black", FW_BLACK},
        {u"Heavy", FW_HEAVY},
    };
    for (const Case& c : cursors) {
        EXPECT_EQ(Convert(&MarkupConvertCursor, c.word), c.value) << MarkupNarrow(c.word);
        // The identifier loads a system cursor.
        EXPECT_NE(LoadCursorW(nullptr, MAKEINTRESOURCEW(c.value)), nullptr) << MarkupNarrow(c.word);
    }
    for (const Case& c : weights) {
        EXPECT_EQ(Convert(&MarkupConvertFontWeight, c.word), c.value) << MarkupNarrow(c.word);
    }
    EXPECT_EQ(Convert(&MarkupConvertFontQuality, u"ClearType"), CLEARTYPE_QUALITY);
#else
    GTEST_SKIP() << "the Win32 constants exist on Windows only";
#endif
}

}  // namespace
