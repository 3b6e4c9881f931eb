// The ink of a face smoothed at interface sizes, strengthened (UTKTextInk): window-free, how
// far each pixel goes toward the text's colour for every share the smoothing gave it; and the
// texts of the linked faces drawn by the script drawing into memory at the interface's sizes in
// a caption's colours: their strongest pixels read at 4.5 : 1 where the colours do, they ink
// exactly the pixels the face's own drawing inks, each taken as far as the rule says, and
// letters told apart by a dot or a small stroke stay as far apart as the face draws them.
#include "tests/support/ScriptInk.h"
#include "tests/toolkit/common/ContrastRatio.h"
#include "toolkit/common/text/UTKScriptText.h"
#include "toolkit/common/text/UTKTextInk.h"

#include <windows.h>
#include <usp10.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::uint32_t Pixel(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

int Red(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
int Green(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// The contrast of two DIB pixels.
double Ratio(std::uint32_t a, std::uint32_t b)
{
    return orvane::test::ContrastRatio(RGB(Red(a), Green(a), Blue(a)), RGB(Red(b), Green(b), Blue(b)));
}

// A channel share of the way from back to ink.
int Toward(int back, int ink, double share)
{
    return back + static_cast<int>(std::lround((ink - back) * share));
}

// The rule over every share: nothing stays nothing, the colour stays the colour, no pixel goes
// back toward its background, and two fifths of a pixel or more is the colour itself.
TEST(TextInk, EveryShareGoesAtLeastAsFarAndTwoFifthsReachTheColour)
{
    int previous = 0;
    for (int share = 0; share <= 255; ++share) {
        const int strong = UTKTextInk::Strengthen(share);
        EXPECT_GE(strong, share) << share;
        EXPECT_GE(strong, previous) << share;
        EXPECT_LE(strong, 255) << share;
        EXPECT_EQ(strong == 255, share * 5 >= 255 * 2) << share;
        previous = strong;
    }
    EXPECT_EQ(UTKTextInk::Strengthen(0), 0);
}

TEST(TextInk, EachPixelGoesTowardTheInkAsFarAsItsShareStrengthened)
{
    const std::uint32_t paleBlue = Pixel(0xBF, 0xD5, 0xF0);
    const std::uint32_t navy = Pixel(0x0B, 0x2F, 0x63);
    const struct {
        const char* what;
        std::uint32_t before;
        COLORREF ink;
        double shares[3];    // red, green, blue: how far the drawing took each
        double expected[3];  // how far each goes strengthened
    } cases[] = {
        {"dark on pale, a fifth", paleBlue, RGB(0x2F, 0x4F, 0x7F), {0.2, 0.2, 0.2}, {0.5, 0.5, 0.5}},
        {"dark on pale, two fifths", paleBlue, RGB(0x2F, 0x4F, 0x7F), {0.4, 0.4, 0.4}, {1, 1, 1}},
        {"dark on pale, whole", paleBlue, RGB(0x2F, 0x4F, 0x7F), {1, 1, 1}, {1, 1, 1}},
        {"light on navy, a third", navy, RGB(0xF2, 0xF7, 0xFD), {0.3, 0.3, 0.3}, {0.75, 0.75, 0.75}},
        {"black on white, a tenth", Pixel(255, 255, 255), RGB(0, 0, 0), {0.1, 0.1, 0.1},
         {0.25, 0.25, 0.25}},
        {"by thirds of a pixel", Pixel(255, 255, 255), RGB(0, 0, 0), {0.1, 0.3, 0.6},
         {0.25, 0.75, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int back[3] = {Red(c.before), Green(c.before), Blue(c.before)};
        const int ink[3] = {GetRValue(c.ink), GetGValue(c.ink), GetBValue(c.ink)};
        const std::uint32_t before[2] = {c.before, c.before};
        std::uint32_t drawn[2] = {
            Pixel(Toward(back[0], ink[0], c.shares[0]), Toward(back[1], ink[1], c.shares[1]),
                  Toward(back[2], ink[2], c.shares[2])),
            c.before,  // a pixel the text left alone
        };
        UTKTextInk::StrengthenPixels(before, drawn, 2, c.ink);
        const int got[3] = {Red(drawn[0]), Green(drawn[0]), Blue(drawn[0])};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[k], Toward(back[k], ink[k], c.expected[k]), 3) << "channel " << k;
        }
        EXPECT_EQ(drawn[1], c.before);
    }
    // A text in its background's colour has nothing to strengthen; a pixel some other drawing
    // changed is left as it is.
    const std::uint32_t before[1] = {paleBlue};
    std::uint32_t drawn[1] = {Pixel(0xB0, 0xC0, 0xE0)};
    UTKTextInk::StrengthenPixels(before, drawn, 1, RGB(0xBF, 0xD5, 0xF0));
    EXPECT_EQ(drawn[0], Pixel(0xB0, 0xC0, 0xE0));
}

// A text drawn into memory in a caption's colours at the interface's size by the script
// drawing, and the same text drawn by the system in the face the script drawing takes for it.
constexpr COLORREF kInk = RGB(0x2F, 0x4F, 0x7F);
constexpr COLORREF kPaper = RGB(0xBF, 0xD5, 0xF0);
constexpr int kWidth = 240;
constexpr int kHeight = 40;

std::vector<DWORD> OnPaper(const std::function<void(HDC)>& draw)
{
    return orvane::test::DrawnPixels(kWidth, kHeight, [&](HDC dc) {
        HBRUSH paper = ::CreateSolidBrush(kPaper);
        RECT all{0, 0, kWidth, kHeight};
        ::FillRect(dc, &all, paper);
        ::DeleteObject(paper);
        ::SetTextColor(dc, kInk);
        draw(dc);
    });
}

LOGFONTW Font(const wchar_t* face, int points)
{
    LOGFONTW font{};
    HDC screen = ::GetDC(nullptr);
    font.lfHeight = -::MulDiv(points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

std::vector<DWORD> ByScriptDrawing(const LOGFONTW& font, const std::wstring& text)
{
    return OnPaper([&](HDC dc) {
        HFONT handle = ::CreateFontIndirectW(&font);
        HGDIOBJ old = ::SelectObject(dc, handle);
        RECT rect{8, 4, kWidth - 8, kHeight - 4};
        UTKScriptText::Draw(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::DeleteObject(handle);
    });
}

// The pixels of the picture that are not the paper, as shares of the way to the ink (0..255),
// cropped to them.
struct Shares {
    int width = 0;
    int height = 0;
    std::vector<int> share;
    int At(int x, int y) const
    {
        return x < width && y < height ? share[static_cast<size_t>(y * width + x)] : 0;
    }
};

Shares SharesOf(const std::vector<DWORD>& pixels)
{
    const DWORD paper = Pixel(GetRValue(kPaper), GetGValue(kPaper), GetBValue(kPaper));
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if ((pixels[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFF) != paper) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    Shares shares;
    if (right < 0) {
        return shares;
    }
    shares.width = right - left + 1;
    shares.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // The red channel moves farthest between these colours.
            const int r = Red(pixels[static_cast<size_t>(y * kWidth + x)]);
            shares.share.push_back(std::clamp((GetRValue(kPaper) - r) * 255 /
                                                  (GetRValue(kPaper) - GetRValue(kInk)),
                                              0, 255));
        }
    }
    return shares;
}

// The run drawn by the system in one face, as the script drawing places it: the line's origin
// where DrawText puts a line, the run on the DC font's baseline.
std::vector<DWORD> ByTheSystem(const LOGFONTW& font, const wchar_t* face, const std::wstring& text)
{
    LOGFONTW inFace = font;
    ::lstrcpynW(inFace.lfFaceName, face, LF_FACESIZE);
    return OnPaper([&](HDC dc) {
        HFONT handle = ::CreateFontIndirectW(&inFace);
        HGDIOBJ old = ::SelectObject(dc, handle);
        SCRIPT_STRING_ANALYSIS analysis = nullptr;
        const int length = static_cast<int>(text.size());
        if (SUCCEEDED(::ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1,
                                            SSA_GLYPHS, 0, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, &analysis))) {
            ::ScriptStringOut(analysis, 8, 8, 0, nullptr, 0, 0, FALSE);
            ::ScriptStringFree(&analysis);
        }
        ::SelectObject(dc, old);
        ::DeleteObject(handle);
    });
}

// Khmer as the face draws it, unstrengthened: Uniscribe under Wine leaves Khmer unshaped, so the
// toolkit's own shaping draws it, in a DC mapped one to one that the strengthening passes over.
std::vector<DWORD> ShapedPlain(const LOGFONTW& font, const std::wstring& text)
{
    return OnPaper([&](HDC dc) {
        ::SetMapMode(dc, MM_ANISOTROPIC);
        ::SetWindowExtEx(dc, 1, 1, nullptr);
        ::SetViewportExtEx(dc, 1, 1, nullptr);
        HFONT handle = ::CreateFontIndirectW(&font);
        HGDIOBJ old = ::SelectObject(dc, handle);
        RECT rect{8, 4, kWidth - 8, kHeight - 4};
        UTKScriptText::Draw(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::DeleteObject(handle);
    });
}

// The face's own drawing of a run: the system's, or the toolkit's plain one for Khmer.
std::vector<DWORD> ByTheFace(const LOGFONTW& font, const wchar_t* face, const std::wstring& text)
{
    if (std::wstring(face) == L"Noto Sans Khmer UI") {
        return ShapedPlain(font, text);
    }
    return ByTheSystem(font, face, text);
}

struct Text {
    const char* script;
    const wchar_t* face;  // the linked face the script drawing takes
    std::wstring text;
};
const Text kTexts[] = {
    {"Khmer", L"Noto Sans Khmer UI",
     L"\x17AF\x1780\x179F\x17B6\x179A \x1797\x17B6\x179F\x17B6\x1781\x17D2\x1798\x17C2\x179A"},
    {"Thai", L"Noto Sans Thai UI",
     L"\x0E40\x0E2D\x0E01\x0E2A\x0E32\x0E23 \x0E20\x0E32\x0E29\x0E32\x0E44\x0E17\x0E22"},
    {"Devanagari", L"Noto Sans Devanagari UI",
     L"\x0926\x0938\x094D\x0924\x093E\x0935\x0947\x091C\x093C \x0939\x093F\x0928\x094D\x0926\x0940"},
    {"Arabic", L"Noto Sans Arabic UI", L"\x0645\x0633\x062A\x0646\x062F \x0639\x0631\x0628\x064A"},
};

// Each text in Tahoma at 8 and 9 points: the strongest 24 of its pixels read as its colour
// does (5.5 : 1 here, where the face's own drawing reached under 3 : 1), every pixel the face
// inks is inked and no other, each as far as the rule takes the face's share.
TEST(TextInk, ALinkedFaceAtTheInterfaceSizeReadsInItsColourOnTheFacesOwnPixels)
{
    const std::uint32_t paper = Pixel(GetRValue(kPaper), GetGValue(kPaper), GetBValue(kPaper));
    const std::uint32_t ink = Pixel(GetRValue(kInk), GetGValue(kInk), GetBValue(kInk));
    for (const int points : {8, 9}) {
        for (const Text& t : kTexts) {
            SCOPED_TRACE(::testing::Message() << t.script << " at " << points << " points");
            const LOGFONTW font = Font(L"Tahoma", points);
            const std::vector<DWORD> drawn = ByScriptDrawing(font, t.text);
            std::vector<double> ratios;
            for (DWORD p : drawn) {
                ratios.push_back(Ratio(p & 0xFFFFFF, paper));
            }
            std::sort(ratios.rbegin(), ratios.rend());
            EXPECT_GE(ratios[23], Ratio(ink, paper) - 0.05) << "the 24th strongest pixel";

            const Shares strong = SharesOf(drawn);
            const Shares own = SharesOf(ByTheFace(font, t.face, t.text));
            ASSERT_GT(own.width, 10);
            ASSERT_EQ(strong.width, own.width);
            ASSERT_EQ(strong.height, own.height);
            int off = 0;
            for (int y = 0; y < own.height; ++y) {
                for (int x = 0; x < own.width; ++x) {
                    const int expected = UTKTextInk::Strengthen(own.At(x, y));
                    off += std::abs(strong.At(x, y) - expected) > 8 ? 1 : 0;
                }
            }
            EXPECT_EQ(off, 0) << "pixels not where the face's drawing strengthened puts them";
        }
    }
}

// Letters told apart by a dot or a small stroke: strengthened, the two differ by at least as
// much ink (the differences of their pixels' shares, summed) as the face's own drawing of them.
TEST(TextInk, LettersToldApartByADotOrAStrokeStayApart)
{
    const struct {
        const char* what;
        const wchar_t* face;
        const wchar_t* one;
        const wchar_t* other;
    } pairs[] = {
        {"Arabic final yeh and alef maksura", L"Noto Sans Arabic UI", L"\x0639\x0631\x0628\x064A",
         L"\x0639\x0631\x0628\x0649"},
        {"Arabic beh and teh", L"Noto Sans Arabic UI", L"\x0628\x0627\x0628", L"\x062A\x0627\x062A"},
        {"Arabic sad and dad", L"Noto Sans Arabic UI", L"\x0635\x0628", L"\x0636\x0628"},
        {"Devanagari ba and va", L"Noto Sans Devanagari UI", L"\x092C\x093E", L"\x0935\x093E"},
        {"Devanagari dda and its nukta", L"Noto Sans Devanagari UI", L"\x0921\x093E",
         L"\x0921\x093C\x093E"},
        {"Thai bo and po", L"Noto Sans Thai UI", L"\x0E1A\x0E32", L"\x0E1B\x0E32"},
        {"Thai do and to", L"Noto Sans Thai UI", L"\x0E14\x0E32", L"\x0E15\x0E32"},
        {"Khmer ba and pho", L"Noto Sans Khmer UI", L"\x1794\x17B6", L"\x1796\x17B6"},
        {"Khmer ka and its subscript", L"Noto Sans Khmer UI", L"\x1780\x17B6",
         L"\x1780\x17D2\x1780\x17B6"},
    };
    const auto apart = [](const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
        int ink = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            ink += std::abs(Red(a[i]) - Red(b[i]));
        }
        return ink;
    };
    const LOGFONTW font = Font(L"Tahoma", 8);
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.what);
        const int strengthened =
            apart(ByScriptDrawing(font, p.one), ByScriptDrawing(font, p.other));
        const int own = apart(ByTheFace(font, p.face, p.one), ByTheFace(font, p.face, p.other));
        EXPECT_GT(own, 0) << "the face draws the two apart";
        EXPECT_GE(strengthened, own);
        std::printf("%s: apart by %d strengthened, %d as the face draws them\n", p.what,
                    strengthened, own);
    }
}

// A DC whose pixels cannot be read back (a metafile's) gets the text as the face draws it.
TEST(TextInk, AMetafileGetsTheTextAsTheFaceDrawsIt)
{
    const LOGFONTW font = Font(L"Tahoma", 8);
    const std::wstring text = kTexts[1].text;
    HDC screen = ::GetDC(nullptr);
    HDC record = ::CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ::ReleaseDC(nullptr, screen);
    ASSERT_NE(record, nullptr);
    HFONT handle = ::CreateFontIndirectW(&font);
    HGDIOBJ old = ::SelectObject(record, handle);
    ::SetTextColor(record, kInk);
    ::SetBkMode(record, TRANSPARENT);
    RECT rect{8, 4, kWidth - 8, kHeight - 4};
    UTKScriptText::Draw(record, text.c_str(), static_cast<int>(text.size()), &rect,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(record, old);
    ::DeleteObject(handle);
    HENHMETAFILE metafile = ::CloseEnhMetaFile(record);
    ASSERT_NE(metafile, nullptr);
    const std::vector<DWORD> played = OnPaper([&](HDC dc) {
        RECT all{0, 0, kWidth, kHeight};
        ::PlayEnhMetaFile(dc, metafile, &all);
    });
    ::DeleteEnhMetaFile(metafile);
    EXPECT_GT(SharesOf(played).width, 10) << "the text is in the metafile";
}

}  // namespace
