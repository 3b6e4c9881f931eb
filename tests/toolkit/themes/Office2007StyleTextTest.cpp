// The Office 2007 image set's style text and images: the line reader on texts in memory (its
// edge cases as one table), the typed readers, the "Images" mapping, the exact-name cache and
// image loading on office2007_testset.dll.
#include "tests/toolkit/themes/Office2007TestSet.h"
#include "toolkit/common/CUTKOffice2007Images.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using office2007test::DrawLog;
using office2007test::MakeImage;
using office2007test::Opaque;
using office2007test::ScopedTestSet;

namespace {

struct ReaderCase {
    const char* what;
    const char* text;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* expected;
};

}  // namespace

TEST(Office2007StyleText, ReaderCases)
{
    const ReaderCase cases[] = {
        {"a key in its section", "[Toolbar]\r\nMenuBarText=21 66 139\r\n", L"toolbar",
         L"menubartext", L"21 66 139"},
        {"the last line without a CR", "[A]\r\nK=1", L"A", L"K", L"1"},
        {"the last line after a bare CR", "[A]\rK=7\r", L"A", L"K", L"7"},
        {"blank lines, spaces around name and value", "[A]\r\n\r\n  k  =  Value x  \r\n", L"a",
         L"K", L"VALUE X"},
        {"a line starting with ';' is skipped", "[A]\r\n;K=1\r\nK=2\r\n", L"A", L"K", L"2"},
        {"text after ';' is cut", "[A]\r\nK=3 ; 4\r\n", L"A", L"K", L"3"},
        {"a ';' line after spaces is skipped", "[A]\r\n   ; K=1\r\nK=5\r\n", L"A", L"K", L"5"},
        {"the section's first occurrence only", "[A]\r\nX=1\r\n[B]\r\n[A]\r\nK=4\r\n", L"A",
         L"K", L""},
        {"a later section is found", "[B]\r\nK=1\r\n[A]\r\nK=4\r\n", L"A", L"K", L"4"},
        {"keys before any section belong to none", "K=1\r\n[A]\r\n", L"A", L"K", L""},
        {"'=' at the start is no key", "[A]\r\n=5\r\nK=6\r\n", L"A", L"K", L"6"},
        {"lines without '=' are skipped", "[A]\r\nK\r\nK=8\r\n", L"A", L"K", L"8"},
        {"no trimming inside the brackets", "[ A ]\r\nK=1\r\n", L"A", L"K", L""},
        {"the name is exact, not a prefix", "[A]\r\nKEY=1\r\nK=9\r\n", L"A", L"K", L"9"},
        {"an empty value", "[A]\r\nK=\r\n", L"A", L"K", L""},
        {"another section's key", "[A]\r\nK=1\r\n[B]\r\n", L"B", L"K", L""},
        {"no text", "", L"A", L"K", L""},
    };
    for (const ReaderCase& c : cases) {
        const char* end = c.text + std::strlen(c.text);
        EXPECT_STREQ(CUTKOffice2007Images::ReadStyleValue(c.text, end, c.section, c.key), c.expected)
            << c.what;
    }
}

TEST(Office2007StyleText, NoScanPassesTheTextsEnd)
{
    // The text ends inside the value: what lies behind it in memory is never read.
    const char memory[] = "[A]\r\nK=1" "2 3\r\n[A]\r\n";
    const char* end = memory + std::strlen("[A]\r\nK=1");
    EXPECT_STREQ(CUTKOffice2007Images::ReadStyleValue(memory, end, L"A", L"K"), L"1");
    // Cut right after the section line: no key at all.
    EXPECT_STREQ(CUTKOffice2007Images::ReadStyleValue(memory, memory + 5, L"A", L"K"), L"");
    // Cut inside the CR LF: the line ends there.
    EXPECT_STREQ(CUTKOffice2007Images::ReadStyleValue(memory, memory + 4, L"A", L"K"), L"");
}

TEST(Office2007ImageSet, TypedReadersOnTheTestSet)
{
    ScopedTestSet set;
    ASSERT_TRUE(set.found);
    CUTKOffice2007Images* images = GetOffice2007Images();
    ASSERT_TRUE(images->IsValid());
    const COLORREF none = RGB(1, 2, 4);
    struct ColorCase {
        const wchar_t* section;
        const wchar_t* key;
        COLORREF expected;
    };
    const ColorCase colors[] = {
        {L"toolbar", L"menubartext", RGB(21, 66, 139)},  // asked in lower case
        {L"Window", L"TooltipLight", RGB(16, 32, 48)},   // "0x10" is 16
        {L"Window", L"TooltipDark", RGB(200, 0, 0)},     // missing numbers are 0
        {L"Window", L"TooltipBorder", RGB(0, 0, 0)},     // 256 keeps its low 8 bits
        {L"Workspace", L"AppWorkspace", RGB(7, 7, 7)},   // the last line, without a CR
        {L"Toolbar", L"ControlLabel", none},             // commented out
        {L"Toolbar", L"ControlEditBorder", none},        // in the second "Toolbar" section
        {L"Window", L"NoSuchKey", none},
        {L"NoSuchSection", L"TooltipLight", none},
    };
    for (const ColorCase& c : colors) {
        EXPECT_EQ(images->GetImageColor(c.section, c.key, none), c.expected)
            << CStringA(c.section).GetString() << " " << CStringA(c.key).GetString();
    }
    EXPECT_EQ(images->GetImageInt(L"Window", L"FlatFrame", 5), -42);  // "-42XYZ"
    EXPECT_EQ(images->GetImageInt(L"Window", L"Missing", 5), 5);
    EXPECT_EQ(images->GetImageInt(L"Window", L"HighlightSelected", 5), 1);
    EXPECT_EQ(images->GetImageRect(L"Ribbon", L"FileButtonMargin", CRect(9, 9, 9, 9)),
              CRect(1, 2, 3, 4));
    EXPECT_EQ(images->GetImageRect(L"Window", L"HighlightSelected", CRect(9, 9, 9, 9)),
              CRect(1, 2, 3, 0));
    EXPECT_EQ(images->GetImageRect(L"Ribbon", L"Missing", CRect(9, 9, 9, 9)), CRect(9, 9, 9, 9));
    EXPECT_STREQ(images->GetImageString(L"Ribbon", L"RibbonFace"), L"10 20 30");
    EXPECT_STREQ(images->GetStyleValue(L"Images", L"mappedframe"), L"TEST\\FRAME.ONE");
}

TEST(Office2007ImageSet, StyleNamesAndModules)
{
    ScopedTestSet set;
    CUTKOffice2007Images* images = GetOffice2007Images();
    HMODULE module = images->GetResourceModule();
    // The set holds the library once; each replacement with the free flag frees one hold.
    ASSERT_EQ(::LoadLibraryW(L"office2007_testset.dll"), module);
    // '.' becomes '_' in a given name.
    EXPECT_TRUE(images->SetResourceModule(module, L"Other.Style", TRUE));
    EXPECT_STREQ(images->GetStyleValue(L"A", L"K"), L"1");
    EXPECT_EQ(images->GetImageColor(L"Window", L"TooltipLight", RGB(1, 1, 1)), RGB(1, 1, 1));

    // A named style that is missing leaves the set without text: every reader its default.
    ASSERT_EQ(::LoadLibraryW(L"office2007_testset.dll"), module);
    EXPECT_FALSE(images->SetResourceModule(module, L"NO.SUCH", TRUE));
    EXPECT_FALSE(images->IsValid());
    EXPECT_STREQ(images->GetStyleValue(L"Toolbar", L"MenuBarText"), L"");
    // Images are still found by their plain names.
    EXPECT_NE(images->LoadFile(L"TESTSOLID"), nullptr);

    // The program's own module holds no style.
    EXPECT_FALSE(images->SetResourceModule(AfxGetInstanceHandle(), nullptr, FALSE));
    EXPECT_FALSE(images->IsValid());
    EXPECT_EQ(images->LoadFile(L"TESTSOLID"), nullptr);
    EXPECT_EQ(images->GetCachedCount(), 0);
}

TEST(Office2007ImageSet, ImagesMappingAndTheExactNameCache)
{
    ScopedTestSet set;
    CUTKOffice2007Images* images = GetOffice2007Images();
    DrawLog log;
    images->SetDrawObserver(&log);

    EXPECT_STREQ(images->GetImageFileName(L"MappedFrame"), L"TEST_FRAME_ONE");
    EXPECT_STREQ(images->GetImageFileName(L"plain.name\\x"), L"plain_name_x");

    // The mapped name loads the resource the entry names.
    CUTKOffice2007Image* mapped = images->LoadFile(L"MappedFrame");
    ASSERT_NE(mapped, nullptr);
    office2007test::Canvas canvas(2, 2, RGB(0, 0, 0));
    mapped->DrawImage(canvas.dc(), CRect(0, 0, 2, 2), mapped->GetSource(0, 1));
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 255, 0));

    // Names are kept as given: two spellings, two entries of one resource.
    CUTKOffice2007Image* lower = images->LoadFile(L"testsolid");
    CUTKOffice2007Image* upper = images->LoadFile(L"TESTSOLID");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(images->LoadFile(L"testsolid"), lower);
    EXPECT_EQ(images->GetCachedCount(), 3);

    // Failures are not cached, and an empty name is no request.
    EXPECT_EQ(images->LoadFile(L"NOSUCHIMAGE"), nullptr);
    EXPECT_EQ(images->LoadFile(L""), nullptr);
    EXPECT_EQ(images->GetCachedCount(), 3);

    ASSERT_EQ(log.requests.size(), 6u);
    EXPECT_EQ(log.requests[0].name, L"MappedFrame");
    EXPECT_TRUE(log.requests[0].found);
    EXPECT_EQ(log.requests[4].name, L"NOSUCHIMAGE");
    EXPECT_FALSE(log.requests[4].found);
    ASSERT_EQ(log.states.size(), 1u);
    EXPECT_EQ(log.states[0].name, L"MappedFrame");
    ASSERT_EQ(log.draws.size(), 1u);
    EXPECT_EQ(log.draws[0].source, CRect(0, 0, 2, 2));

    images->RemoveAll();
    EXPECT_EQ(images->GetCachedCount(), 0);
}

TEST(Office2007ImageSet, LoadsOpaqueAndAlphaBitmaps)
{
    ScopedTestSet set;
    CUTKOffice2007Images* images = GetOffice2007Images();
    CUTKOffice2007Image* solid = images->LoadFile(L"TESTSOLID");
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->IsAlphaImage());
    EXPECT_EQ(solid->GetExtent(), CSize(2, 4));
    EXPECT_EQ(solid->GetSource(1, 2), CRect(0, 2, 2, 4));

    CUTKOffice2007Image* alpha = images->LoadFile(L"TESTALPHA");
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->IsAlphaImage());
    EXPECT_EQ(alpha->GetExtent(), CSize(2, 2));

    // The state rectangles of the strip; no count, no state.
    auto tall = MakeImage(16, 88, std::vector<uint32_t>(16 * 88, Opaque(RGB(1, 1, 1))), FALSE);
    EXPECT_EQ(tall->GetSource(2, 4), CRect(0, 44, 16, 66));
    EXPECT_EQ(tall->GetSource(0, 0), CRect());
    EXPECT_EQ(tall->GetSource(1, -3), CRect());
    // A bitmap that is no 32-bit one cannot be an alpha image: it keeps no pixels.
    HDC screen = ::GetDC(nullptr);
    HBITMAP plain = ::CreateBitmap(4, 4, 1, 1, nullptr);
    ::ReleaseDC(nullptr, screen);
    auto refused = UTKAdoptRef(new CUTKOffice2007Image(images));
    refused->SetBitmap(plain, TRUE);
    EXPECT_FALSE(refused->HasPixels());
    EXPECT_EQ(refused->GetSource(0, 1), CRect());
}
