// The script drawing of toolkit/common/text: the mnemonic prefixes and the font links as read,
// the texts left to DrawText, a sweep of texts DrawText draws right (Latin beside Arabic in
// Tahoma, every alignment, clipping, ellipsis and mnemonic) drawn to the pixel as DrawText
// draws them, and names of every script drawn as the system draws each of their runs in a font
// that has it (the faces scripts/wine-env.sh links), with no box of a missing glyph.
#include "tests/support/ScriptInk.h"
#include "tests/toolkit/common/text/ScriptRunInk.h"
#include "toolkit/common/text/CUTKScriptLine.h"
#include "toolkit/common/text/UTKFontLinks.h"
#include "toolkit/common/text/UTKScriptText.h"
#include "toolkit/common/text/UTKTextPrefix.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

namespace {

using orvane::test::DrawnPixels;
using orvane::test::HoldsInk;
using orvane::test::InkMatch;
using orvane::test::InkOf;
using orvane::test::InkPicture;
using orvane::test::ReferenceInk;
using orvane::test::ScriptRunInk;

// The interface font of the program's dialogs and lists: 8 points, at the screen's pixels.
LOGFONTW InterfaceFont(const wchar_t* face)
{
    LOGFONTW font{};
    HDC screen = ::GetDC(nullptr);
    font.lfHeight = -::MulDiv(8, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

// A font selected into a DC for a scope.
class FontIn {
public:
    FontIn(HDC dc, const LOGFONTW& font)
        : m_dc(dc), m_font(::CreateFontIndirectW(&font)), m_old(::SelectObject(dc, m_font))
    {
    }
    ~FontIn()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_font);
    }
    FontIn(const FontIn&) = delete;
    FontIn& operator=(const FontIn&) = delete;

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_old;
};

TEST(TextPrefix, ReadsTheMnemonicsAsDrawTextDoes)
{
    const struct {
        const wchar_t* text;
        UINT format;
        const wchar_t* shown;
        int underline;
    } cases[] = {
        {L"&File", 0, L"File", 0},
        {L"Save &As", 0, L"Save As", 5},
        {L"A&&B", 0, L"A&B", -1},
        {L"&a&b", 0, L"ab", 1},
        {L"end&", 0, L"end", -1},
        {L"&&&x", 0, L"&x", 1},
        {L"&File", DT_NOPREFIX, L"&File", -1},
        {L"&File", DT_HIDEPREFIX, L"File", -1},
        {L"", 0, L"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::wstring(c.text) << " " << c.format);
        const UTKTextPrefix prefix =
            UTKTextPrefix::Parse(c.text, static_cast<int>(std::wcslen(c.text)), c.format);
        EXPECT_EQ(std::wstring(c.shown), prefix.shown);
        EXPECT_EQ(c.underline, prefix.underline);
    }
}

TEST(FontLinks, ReadsTheFacesOfASystemLinkValue)
{
    const struct {
        std::wstring value;  // REG_MULTI_SZ, its terminators included
        std::vector<std::wstring> faces;
    } cases[] = {
        {std::wstring(L"a.ttf,Face A\0b.ttc,Face B,128,96\0\0", 35), {L"Face A", L"Face B"}},
        {std::wstring(L"only-a-file.ttf\0c.ttf, Face C \0\0", 33), {L"Face C"}},
        {std::wstring(L"x.ttf,Face\0y.ttf,FACE\0\0", 23), {L"Face"}},
        {std::wstring(L"x.ttf,\0\0", 8), {}},
        {std::wstring(L"x.ttf,A face name longer than the thirty-one characters\0\0", 57), {}},
        {std::wstring(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.faces, UTKFontLinks::Parse(c.value.c_str(), c.value.size()));
    }
}

// The set-up links the interface faces to a font of each script (scripts/wine-env.sh).
TEST(FontLinks, TheInterfaceFacesAreLinkedToAFontOfEachScript)
{
    for (const wchar_t* face : {L"Tahoma", L"MS Shell Dlg", L"Microsoft Sans Serif", L"Segoe UI"}) {
        SCOPED_TRACE(::testing::Message() << std::wstring(face));
        const std::vector<std::wstring> faces = UTKFontLinks::FacesFor(face);
        for (const wchar_t* linked :
             {L"WenQuanYi Micro Hei", L"Symbola", L"Noto Sans Arabic UI",
              L"Noto Sans Devanagari UI", L"Noto Sans Thai UI", L"DejaVu Sans"}) {
            EXPECT_NE(std::find(faces.begin(), faces.end(), linked), faces.end())
                << std::wstring(linked);
        }
    }
}

// Linked, a face keeps drawing its Latin letters in a face of its own, with a bold of its own:
// Arial, which the prefix lacks, took its first link's face (WenQuanYi Micro Hei), whose bold
// is its regular drawn over, and a docking theme's bold captions read as plain text.
TEST(FontLinks, ALinkedCaptionFaceKeepsALatinFaceAndABoldOfItsOwn)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    for (const wchar_t* face : {L"Tahoma", L"Arial"}) {
        const std::vector<std::wstring> links = UTKFontLinks::FacesFor(face);
        EXPECT_NE(std::find(links.begin(), links.end(), L"Noto Sans Thai UI"), links.end())
            << std::wstring(face) << " is linked";
        for (const LONG weight : {FW_NORMAL, FW_BOLD}) {
            SCOPED_TRACE(::testing::Message() << std::wstring(face) << " " << weight);
            LOGFONTW font{};
            font.lfHeight = -13;
            font.lfWeight = weight;
            wcscpy_s(font.lfFaceName, face);
            HFONT handle = ::CreateFontIndirectW(&font);
            HGDIOBJ old = ::SelectObject(dc, handle);
            std::vector<BYTE> buffer(::GetOutlineTextMetricsW(dc, 0, nullptr));
            ASSERT_FALSE(buffer.empty());
            auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
            ASSERT_NE(::GetOutlineTextMetricsW(dc, static_cast<UINT>(buffer.size()), metrics), 0u);
            const std::wstring family(reinterpret_cast<const wchar_t*>(
                buffer.data() + reinterpret_cast<size_t>(metrics->otmpFamilyName)));
            WORD glyph = 0;
            ::GetGlyphIndicesW(dc, L"S", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
            EXPECT_NE(glyph, 0xFFFF) << family << " draws Latin itself";
            EXPECT_EQ(std::find(links.begin(), links.end(), family), links.end())
                << "drawn in its link " << family;
            // The face's own bold style, not its regular drawn over (which Wine marks bold too).
            const std::wstring style(reinterpret_cast<const wchar_t*>(
                buffer.data() + reinterpret_cast<size_t>(metrics->otmpStyleName)));
            EXPECT_EQ(style.find(L"Bold") != std::wstring::npos, weight == FW_BOLD)
                << family << " " << style;
            ::SelectObject(dc, old);
            ::DeleteObject(handle);
        }
    }
    ::DeleteDC(dc);
}

TEST(ScriptText, OnlyTextsDrawTextCannotDrawLeaveIt)
{
    const struct {
        const wchar_t* text;
        bool needs;
    } cases[] = {
        {L"Open presentation", false},
        {L"Caf\x00E9 \x00C5ngstr\x00F6m", false},
        {L"\x041F\x0440\x0438\x0432\x0435\x0442", false},  // Cyrillic: Tahoma has it
        {L"\x0645\x0631\x062D\x0628\x0627", true},          // Arabic: joined, right to left
        {L"\x05E9\x05DC\x05D5\x05DD", true},                // Hebrew
        {L"\x0E2A\x0E27\x0E31\x0E2A\x0E14\x0E35", true},    // Thai
        {L"\x0928\x092E\x0938\x094D\x0924\x0947", true},    // Devanagari
        {L"\x4E2D\x6587", true},                            // not in Tahoma
        {L"\xD83C\xDF93", true},                            // past the basic plane
        {L"", false},
    };
    const LOGFONTW font = InterfaceFont(L"Tahoma");
    DrawnPixels(8, 8, [&](HDC dc) {
        FontIn in(dc, font);
        for (const auto& c : cases) {
            EXPECT_EQ(c.needs, UTKScriptText::NeedsScripts(dc, c.text,
                                                           static_cast<int>(std::wcslen(c.text))))
                << std::wstring(c.text);
        }
    });
}

// Where DrawText draws a text right, the script drawing draws the same pixels and answers the
// same: Latin words beside Arabic ones in Tahoma, which has Arabic and which Wine's DrawText
// shapes and orders, in every alignment, clipped or not, with a mnemonic on the first word,
// measured or drawn, in rectangles wide and narrow. The Arabic word makes the script drawing
// take the text.
TEST(ScriptText, DrawsWhatDrawTextDrawsWhereDrawTextIsRight)
{
    const std::vector<std::wstring> latin = {L"Open", L"Recent", L"talk", L"a", L"Wy"};
    const std::vector<std::wstring> arabic = {L"\x05E9\x05DC\x05D5\x05DD",
                                              L"\x05E2\x05D5\x05DC\x05DD",
                                              L"\x05D0\x05D1"};
    const UINT aligns[] = {0, DT_CENTER, DT_RIGHT};
    const UINT places[] = {0, DT_SINGLELINE, DT_SINGLELINE | DT_VCENTER,
                           DT_SINGLELINE | DT_BOTTOM};
    std::mt19937 random(20261217);
    const auto pick = [&random](size_t count) {
        return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, count - 1)(random));
    };
    const LOGFONTW font = InterfaceFont(L"DejaVu Sans");
    constexpr int kWidth = 300;
    constexpr int kHeight = 48;
    for (int round = 0; round < 240; ++round) {
        std::wstring text = latin[pick(latin.size())];
        const bool mnemonic = pick(2) == 0;
        if (mnemonic) {
            text.insert(pick(text.size()), 1, L'&');
        }
        const size_t words = 1 + pick(5);
        for (size_t w = 0; w < words; ++w) {
            text += L' ';
            text += w == 0 || pick(2) == 0 ? arabic[pick(arabic.size())] : latin[pick(latin.size())];
        }
        const UINT format = aligns[pick(3)] | places[pick(4)] | (pick(2) ? DT_NOCLIP : 0) |
                            (mnemonic ? 0 : DT_NOPREFIX) | (pick(4) == 0 ? DT_CALCRECT : 0) |
                            (pick(3) == 0 ? DT_END_ELLIPSIS : 0);
        RECT rect{static_cast<LONG>(2 + pick(10)), static_cast<LONG>(2 + pick(6)), 0, 0};
        rect.right = rect.left + 40 + static_cast<LONG>(pick(240));
        rect.bottom = rect.top + 10 + static_cast<LONG>(pick(30));
        SCOPED_TRACE(::testing::Message() << "round " << round << " \"" << text << "\", format " << format
                                          << ", width " << rect.right - rect.left);
        RECT expectedRect = rect;
        RECT drawnRect = rect;
        int expectedHeight = 0;
        int drawnHeight = 0;
        const std::vector<DWORD> expected = DrawnPixels(kWidth, kHeight, [&](HDC dc) {
            FontIn in(dc, font);
            expectedHeight = ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()),
                                         &expectedRect, format);
        });
        const std::vector<DWORD> drawn = DrawnPixels(kWidth, kHeight, [&](HDC dc) {
            FontIn in(dc, font);
            ASSERT_TRUE(UTKScriptText::NeedsScripts(dc, text.c_str(),
                                                    static_cast<int>(text.size())));
            drawnHeight = UTKScriptText::Draw(dc, text.c_str(), static_cast<int>(text.size()),
                                              &drawnRect, format);
        });
        EXPECT_EQ(expectedHeight, drawnHeight);
        EXPECT_TRUE(::EqualRect(&expectedRect, &drawnRect))
            << expectedRect.right << "," << expectedRect.bottom << " against " << drawnRect.right
            << "," << drawnRect.bottom;
        int differing = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            differing += (expected[i] & 0xFFFFFF) != (drawn[i] & 0xFFFFFF) ? 1 : 0;
        }
        ASSERT_EQ(0, differing) << "pixels apart from DrawText's";
    }
}

// A name of each script, in a face that has it and in one that lacks it: each run of the name
// stands in the drawing as the system draws that run in the font the set-up links for its
// script, in order from left to right, and the face's box for a missing character is nowhere.
TEST(ScriptText, EveryScriptDrawsAsTheSystemDrawsItInAFontThatHasIt)
{
    struct Run {
        const wchar_t* text;
        const wchar_t* face;
    };
    const struct {
        const char* what;
        const wchar_t* face;  // the face the text is drawn in
        std::wstring name;
        std::vector<Run> runs;  // left to right
    } cases[] = {
        {"Arabic", L"Tahoma", L"\x0645\x0631\x062D\x0628\x0627 \x0628\x0627\x0644\x0639\x0627\x0644\x0645",
         {{L"\x0645\x0631\x062D\x0628\x0627 \x0628\x0627\x0644\x0639\x0627\x0644\x0645",
           L"Noto Sans Arabic UI"}}},
        {"Arabic in a face without it", L"Segoe UI", L"\x0645\x0631\x062D\x0628\x0627",
         {{L"\x0645\x0631\x062D\x0628\x0627", L"Noto Sans Arabic UI"}}},
        {"Hebrew", L"Tahoma", L"\x05E9\x05DC\x05D5\x05DD \x05E2\x05D5\x05DC\x05DD",
         {{L"\x05E9\x05DC\x05D5\x05DD \x05E2\x05D5\x05DC\x05DD", L"DejaVu Sans"}}},
        {"Devanagari", L"Tahoma", L"\x0928\x092E\x0938\x094D\x0924\x0947 \x0926\x0941\x0928\x093F\x092F\x093E",
         {{L"\x0928\x092E\x0938\x094D\x0924\x0947 \x0926\x0941\x0928\x093F\x092F\x093E",
           L"Noto Sans Devanagari UI"}}},
        {"Thai", L"Tahoma", L"\x0E2A\x0E27\x0E31\x0E2A\x0E14\x0E35\x0E04\x0E23\x0E31\x0E1A",
         {{L"\x0E2A\x0E27\x0E31\x0E2A\x0E14\x0E35\x0E04\x0E23\x0E31\x0E1A", L"Noto Sans Thai UI"}}},
        {"Chinese beside Arabic", L"Tahoma", L"\x4E2D\x6587 \x0639\x0631\x0628\x064A",
         {{L"\x4E2D\x6587", L"WenQuanYi Micro Hei"}, {L"\x0639\x0631\x0628\x064A", L"Noto Sans Arabic UI"}}},
        {"emoji past the basic plane", L"Tahoma", L"\xD83C\xDF93\xD83D\xDCDA",
         {{L"\xD83C\xDF93\xD83D\xDCDA", L"Symbola"}}},
    };
    constexpr int kWidth = 320;
    constexpr int kHeight = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LOGFONTW font = InterfaceFont(c.face);
        const std::vector<DWORD> pixels = DrawnPixels(kWidth, kHeight, [&](HDC dc) {
            FontIn in(dc, font);
            RECT rect{4, 4, kWidth - 4, kHeight - 4};
            UTKScriptText::Draw(dc, c.name.c_str(), static_cast<int>(c.name.size()), &rect,
                                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        });
        const InkPicture drawn = InkOf(pixels, kWidth, kHeight);
        ASSERT_GT(drawn.Count(), 10) << "the name draws something";
        int left = -1;
        for (const Run& run : c.runs) {
            const InkPicture reference = ScriptRunInk(font, run.face, run.text);
            ASSERT_GT(reference.Count(), 10) << "the linked face draws the run";
            InkMatch where;
            EXPECT_TRUE(HoldsInk(drawn, reference, &where))
                << "the run differs in " << where.differing << " of " << reference.Count()
                << " pixels from its drawing in its face";
            EXPECT_GT(where.x, left) << "runs left to right";
            left = where.x;
        }
        // U+0378 is no character: every face draws its box for it.
        for (const wchar_t* face : {c.face, L"Tahoma"}) {
            const InkPicture box = ReferenceInk(font, face, L"\x0378");
            if (box.Count() > 0) {
                EXPECT_FALSE(HoldsInk(drawn, box, nullptr)) << "a missing glyph's box";
            }
        }
    }
}

// Arabic letters at their ends in the interface's fonts (the menus', the captions', the status
// and tip texts'), at 96 and at 144 dots an inch: a final yeh keeps its two dots (it draws
// apart from the dotless alef maksura) and the words draw as the system draws them in a face
// that draws their dots. At 96 Wine's Tahoma draws these sizes of its final yeh without the
// dots, smoothed or not, and the linked Arabic face draws them; at 144 Tahoma draws the dots
// and keeps the words.
TEST(ScriptText, ArabicFinalsKeepTheirDotsAndJoinsAtEverySize)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const struct {
        const char* what;
        LOGFONTW font;
    } places[] = {
        {"menu", metrics.lfMenuFont},
        {"caption", metrics.lfCaptionFont},
        {"status", metrics.lfStatusFont},
    };
    const struct {
        int dpi;
        const wchar_t* face;  // that draws the words; empty: the place's own
    } sizes[] = {{96, L"Noto Sans Arabic UI"}, {144, L""}};
    const std::wstring words[] = {
        L"\x0623\x0628\x064A\x0636",  // white: a final dad
        L"\x0639\x0631\x0628\x064A",  // Arabic: a final yeh
        L"\x0641\x064A",                // in
    };
    constexpr int kWidth = 160;
    constexpr int kHeight = 48;
    for (const auto& place : places) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(::testing::Message() << place.what << " at " << size.dpi);
            LOGFONTW font = place.font;
            font.lfHeight = ::MulDiv(font.lfHeight, size.dpi, dpi);
            const auto drawn = [&](const std::wstring& text) {
                return InkOf(DrawnPixels(kWidth, kHeight, [&](HDC dc) {
                                 FontIn in(dc, font);
                                 RECT rect{4, 4, kWidth - 4, kHeight - 4};
                                 UTKScriptText::Draw(dc, text.c_str(),
                                                     static_cast<int>(text.size()), &rect,
                                                     DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                             }),
                             kWidth, kHeight);
            };
            for (const std::wstring& word : words) {
                const InkPicture picture = drawn(word);
                const InkPicture reference =
                    ScriptRunInk(font, *size.face != L'\0' ? size.face : font.lfFaceName, word);
                ASSERT_GT(reference.Count(), 10);
                InkMatch where;
                EXPECT_TRUE(HoldsInk(picture, reference, &where))
                    << "\"" << word << "\" differs in " << where.differing + where.outside
                    << " of " << reference.Count() << " pixels from the system's drawing of it";
            }
            // The dots: a final yeh against the same word ending in alef maksura.
            const InkPicture yeh = drawn(L"\x0639\x0631\x0628\x064A");
            const InkPicture maksura = drawn(L"\x0639\x0631\x0628\x0649");
            int apart = 0;
            for (size_t i = 0; i < yeh.ink.size(); ++i) {
                apart += yeh.ink[i] != maksura.ink[i] ? 1 : 0;
            }
            EXPECT_GE(apart, 2) << "the final yeh lost its dots";
        }
    }
}

// A right-to-left word drawn black on white by draw(dc, right, height) with its start at the
// right edge, so that two words that differ only at their ends differ only there: each pixel's
// darkness, 0 to 255, row by row.
template <typename Draw>
std::vector<int> RightAlignedDarkness(int size, Draw draw)
{
    const int width = 8 * size + 16;
    const int height = 3 * size + 16;
    const std::vector<DWORD> pixels =
        DrawnPixels(width, height, [&](HDC dc) { draw(dc, width - 8, height); });
    std::vector<int> darkness;
    for (DWORD p : pixels) {
        darkness.push_back(255 - static_cast<int>((p & 0xFF) + (p >> 8 & 0xFF) +
                                                  (p >> 16 & 0xFF)) / 3);
    }
    return darkness;
}

// How many pixels are at least as dark as `dark` in the first picture and lighter than
// `light` in the second.
int DarkerIn(const std::vector<int>& more, const std::vector<int>& less, int dark, int light)
{
    int count = 0;
    for (size_t i = 0; i < more.size() && i < less.size(); ++i) {
        count += more[i] >= dark && less[i] < light ? 1 : 0;
    }
    return count;
}

// Arabic in Tahoma at every size from 9 to 32 pixels, regular and bold, smoothed and not: a
// final yeh always draws its two dots (pixels of ink where the dotless alef maksura has none),
// in whatever face the line takes for it. And the choice holds both ways: where Tahoma's own
// drawing shows the dots plainly (four pixels at least half dark), the line keeps Tahoma;
// where Tahoma draws the two words alike, it leaves Tahoma for a linked face.
TEST(ScriptLine, ArabicKeepsItsDotsAtEverySize)
{
    const std::wstring yeh = L"\x0639\x0631\x0628\x064A";
    const std::wstring maksura = L"\x0639\x0631\x0628\x0649";
    constexpr int kInk = 40;  // the darkness InkOf counts as ink
    int kept = 0;
    int left = 0;
    for (int size = 9; size <= 32; ++size) {
        for (const LONG weight : {FW_NORMAL, FW_BOLD}) {
            for (const BYTE quality : {DEFAULT_QUALITY, NONANTIALIASED_QUALITY}) {
                SCOPED_TRACE(::testing::Message() << size << " pixels, weight " << weight
                                                  << ", quality " << int{quality});
                LOGFONTW font = InterfaceFont(L"Tahoma");
                font.lfHeight = -size;
                font.lfWeight = weight;
                font.lfQuality = quality;
                const auto drawn = [&](const std::wstring& word) {
                    return RightAlignedDarkness(size, [&](HDC dc, int right, int height) {
                        FontIn in(dc, font);
                        RECT rect{0, 0, right, height};
                        UTKScriptText::Draw(dc, word.c_str(), static_cast<int>(word.size()),
                                            &rect,
                                            DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
                    });
                };
                EXPECT_GE(DarkerIn(drawn(yeh), drawn(maksura), kInk, kInk), 2)
                    << "the final yeh lost its dots";
                const auto inTahoma = [&](const std::wstring& word) {
                    return RightAlignedDarkness(size, [&](HDC dc, int right, int height) {
                        FontIn in(dc, font);
                        const int length = static_cast<int>(word.size());
                        SCRIPT_STRING_ANALYSIS analysis = nullptr;
                        if (SUCCEEDED(::ScriptStringAnalyse(
                                dc, word.c_str(), length, length * 3 / 2 + 16, -1,
                                SSA_GLYPHS | SSA_RTL, 0, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &analysis))) {
                            const SIZE* extent = ::ScriptString_pSize(analysis);
                            ::ScriptStringOut(analysis, right - (extent ? extent->cx : 0),
                                              height / 3, 0, nullptr, 0, 0, FALSE);
                            ::ScriptStringFree(&analysis);
                        }
                    });
                };
                const std::vector<int> ownYeh = inTahoma(yeh);
                const std::vector<int> ownMaksura = inTahoma(maksura);
                const bool plain = DarkerIn(ownYeh, ownMaksura, 128, 128) >= 4;
                const bool alike = DarkerIn(ownYeh, ownMaksura, kInk, kInk) == 0 &&
                                   DarkerIn(ownMaksura, ownYeh, kInk, kInk) == 0;
                std::vector<std::wstring> faces;
                DrawnPixels(8, 8, [&](HDC dc) {
                    FontIn in(dc, font);
                    CUTKScriptLine line;
                    ASSERT_TRUE(line.Layout(dc, yeh, FALSE));
                    faces = line.RunFaces();
                });
                ASSERT_EQ(1u, faces.size());
                if (plain) {
                    EXPECT_EQ(L"Tahoma", faces[0]) << "Tahoma draws the dots itself";
                    ++kept;
                } else if (alike) {
                    EXPECT_NE(L"Tahoma", faces[0]) << "Tahoma draws no dots";
                    ++left;
                }
            }
        }
    }
    // Both sides were met.
    EXPECT_GT(kept, 0);
    EXPECT_GT(left, 0);
}

// A text that does not fit the rectangle's width wraps at its spaces, each line as wide as the
// rectangle allows (a word wider than it alone on its line), the lines one line height apart.
TEST(ScriptText, AWideTextWrapsAtItsSpaces)
{
    const std::wstring word = L"\x05E9\x05DC\x05D5\x05DD";
    const LOGFONTW font = InterfaceFont(L"DejaVu Sans");
    DrawnPixels(8, 8, [&](HDC dc) {
        FontIn in(dc, font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        CUTKScriptLine one;
        CUTKScriptLine two;
        ASSERT_TRUE(one.Layout(dc, word, FALSE));
        ASSERT_TRUE(two.Layout(dc, word + L" " + word, FALSE));
        const struct {
            std::wstring text;
            int width;
            int lines;
            int widest;
        } cases[] = {
            {word + L" " + word, two.Width(), 1, two.Width()},
            {word + L" " + word, two.Width() - 1, 2, one.Width()},
            {word + L" " + word + L" " + word, two.Width(), 2, two.Width()},
            {word + L" " + word, one.Width() / 2, 2, one.Width()},
            {word + L"\n" + word, 500, 2, one.Width()},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.text << " in " << c.width);
            RECT rect{0, 0, c.width, 0};
            const int height = UTKScriptText::Draw(dc, c.text.c_str(),
                                                   static_cast<int>(c.text.size()), &rect,
                                                   DT_WORDBREAK | DT_CALCRECT);
            EXPECT_EQ(c.lines * metrics.tmHeight, height);
            EXPECT_EQ(c.widest, rect.right);
        }
    });
}

// A line takes for each run the first font that has it whole: the DC's own where it has the
// script, a linked one where it has not, for Arabic the first that draws its dots, Tahoma
// drawing the interface's size of its final yeh without them, and for Khmer the first whose
// tables shape it.
TEST(ScriptLine, EachRunTakesTheFirstFontThatHasItWhole)
{
    const struct {
        const wchar_t* face;
        std::wstring text;
        std::vector<std::wstring> faces;  // of the runs, left to right
    } cases[] = {
        {L"Tahoma", L"\x0645\x0631\x062D\x0628\x0627", {L"Noto Sans Arabic UI"}},
        {L"Tahoma", L"\x0410\x0645\x0631", {L"Tahoma", L"Noto Sans Arabic UI"}},
        {L"Tahoma", L"\x4E2D\x6587", {L"WenQuanYi Micro Hei"}},
        {L"Tahoma", L"\x05E9\x05DC\x05D5\x05DD", {L"DejaVu Sans"}},
        {L"Tahoma", L"\xD83C\xDF93", {L"Symbola"}},
        {L"Segoe UI", L"\x0E2A\x0E27\x0E31\x0E2A", {L"Noto Sans Thai UI"}},
        // Khmer in the face whose tables shape it, though Wine answers for Tahoma with the
        // glyphs of a face linked to it.
        {L"Tahoma", L"\x1781\x17D2\x1798\x17C2\x179A", {L"Noto Sans Khmer UI"}},
        {L"Segoe UI", L"\x1781\x17D2\x1798\x17C2\x179A", {L"Noto Sans Khmer UI"}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> faces;
        DrawnPixels(8, 8, [&](HDC dc) {
            FontIn in(dc, InterfaceFont(c.face));
            CUTKScriptLine line;
            ASSERT_TRUE(line.Layout(dc, c.text, FALSE));
            faces = line.RunFaces();
        });
        EXPECT_EQ(c.faces, faces) << std::wstring(c.face);
    }
}

}  // namespace
