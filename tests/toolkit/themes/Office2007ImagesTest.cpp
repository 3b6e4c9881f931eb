// The toolkit's own Office 2007 images (toolkit/common/MakeOffice2007Images.py), linked into
// this program, against what every reader of the set asks (name, state count, sizing margins,
// magenta key): each image exists and fits. The probe DLL against Office2007Probe.h: every
// state and region of every image in its probe colour.
#include "imaging/UTKImageFunctions.h"
#include "tests/toolkit/themes/Office2007Asks.h"
#include "tests/toolkit/themes/Office2007Probe.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using orvane::test::ExpandedOffice2007Asks;
using orvane::test::NamedOffice2007Ask;
using orvane::test::kContextColours;

// Copies char by char, which is right only for ASCII; the names passed in are plain ASCII resource
// names.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// One image copied out of its bitmap, so it stays usable after the handle is deleted.
struct Loaded {
    int width = 0;
    int height = 0;
    BOOL alpha = FALSE;
    std::vector<uint32_t> pixels;  // bottom-up rows
    // Takes y from the top and flips it onto the bottom-up rows: with height 5, y = 0 reads stored
    // row 4. There is no bounds check, so x and y must lie inside the image.
    uint32_t At(int x, int y) const { return pixels[(height - 1 - y) * width + x]; }
};

// False when the module lacks the resource or its pixels can't be read; callers assert on it
// before they use the size or pixels.
bool Load(HMODULE module, const std::wstring& name, Loaded& out)
{
    HBITMAP bitmap = LoadModuleResourceBitmap(module, name.c_str(), &out.alpha);
    if (bitmap == nullptr) {
        return false;
    }
    // The result is held rather than returned at once, so the bitmap is deleted whether or not the
    // read succeeds.
    const bool read = ReadBitmapPixels32(bitmap, out.width, out.height, out.pixels);
    ::DeleteObject(bitmap);
    return read;
}

COLORREF AsColorref(uint32_t bgra)
{
    // Red and blue swap places between the two layouts and alpha is dropped: 0xFF0A78C8 becomes
    // RGB(10, 120, 200). A check on alpha has to look at the raw pixel instead.
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

TEST(Office2007Images, EveryAskOfEveryReaderFitsTheShippedImage)
{
    const HMODULE self = ::GetModuleHandleW(nullptr);
    for (const NamedOffice2007Ask& one : ExpandedOffice2007Asks()) {
        SCOPED_TRACE(one.name);
        Loaded image;
        ASSERT_TRUE(Load(self, Wide(one.name), image));
        // The margins depend on the image's width, so they can be asked for only after loading.
        const auto m = one.ask.MarginsFor(image.width);
        EXPECT_LE(image.width, 512);
        EXPECT_LE(image.height, 512);
        // Fatal, because the state height below means nothing if the states don't divide the
        // height evenly.
        ASSERT_EQ(image.height % one.ask.states, 0) << image.height << " high";
        const int stateHeight = image.height / one.ask.states;
        // Opposite margins may meet, which leaves no middle band, but must not overlap.
        EXPECT_GE(stateHeight, m.top + m.bottom);
        EXPECT_GE(image.width, m.left + m.right);
        // Only an image every reader keys on magenta may come without alpha.
        if (!one.ask.key) {
            EXPECT_TRUE(image.alpha);
        }
    }
}

TEST(Office2007Images, ShapesTheReadersRelyOn)
{
    const HMODULE self = ::GetModuleHandleW(nullptr);
    Loaded image;
    // Glyph strips: 16 cells of 9 x 9 stacked.
    for (const wchar_t* name : {L"CONTROLGALLERYSCROLLARROWGLYPHS", L"TOOLBARBUTTONSPINARROWGLYPHS"}) {
        ASSERT_TRUE(Load(self, name, image));
        EXPECT_EQ(image.width, 9);
        EXPECT_EQ(image.height, 16 * 9);
    }
    // Switches: four equal columns; contextual tabs under 70 pixels.
    ASSERT_TRUE(Load(self, L"STATUSBARSWITCHES", image));
    EXPECT_EQ(image.width % 4, 0);
    for (const char* colour : kContextColours) {
        ASSERT_TRUE(Load(self, Wide(std::string("CONTEXTTAB") + colour), image));
        EXPECT_LT(image.height, 70);
    }
    // The progress chunk: a body of at least its margins beside the 4-column end cap.
    ASSERT_TRUE(Load(self, L"PROGRESSCHUNK", image));
    EXPECT_GE(image.width - 4, 4);
}

// Returns an empty string for a missing resource as well as an empty one, so callers assert on
// emptiness first.
std::string ReadText(HMODULE module, LPCWSTR name)
{
    HRSRC info = ::FindResourceW(module, name, L"TEXTFILE");
    if (info == nullptr) {
        return {};
    }
    HGLOBAL data = ::LoadResource(module, info);
    const char* bytes = static_cast<const char*>(::LockResource(data));
    // The length comes from the resource size, not from a terminator. The string is a copy and
    // doesn't depend on the module staying loaded.
    return bytes == nullptr ? std::string() : std::string(bytes, ::SizeofResource(module, info));
}

TEST(Office2007Images, TheStyleTextEndsEveryLineWithCrLf)
{
    const std::string text = ReadText(::GetModuleHandleW(nullptr), L"OFFICE2007BLUE_INI");
    ASSERT_FALSE(text.empty());
    // Keeps size() - 2 below from wrapping around on a one-byte text.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // A line feed at offset 0 has no character before it to look at.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(text[i - 1], '\r') << "line feed at " << i;
        }
    }
}

// Numbers the regions as the probe header does, row * 3 + column. In a 20 x 5 image with margins
// 3, 2, 5, 3, point (15, 4) has x >= 20 - 5 and y >= 5 - 3, giving 2 * 3 + 2 = 8, the bottom
// right. If margins overlap, left and top win.
int RegionOf(int x, int y, int w, int h, const orvane::test::Office2007Margins& m)
{
    const int column = x < m.left ? 0 : (x >= w - m.right ? 2 : 1);
    const int row = y < m.top ? 0 : (y >= h - m.bottom ? 2 : 1);
    return row * 3 + column;
}

TEST(Office2007Images, TheProbeDllDrawsEveryStateAndRegionInItsProbeColour)
{
    HMODULE probe = ::LoadLibraryW(office2007probe::kDllName);
    ASSERT_NE(probe, nullptr);
    std::vector<std::string> seen;
    for (const NamedOffice2007Ask& one : ExpandedOffice2007Asks()) {
        if (std::find(seen.begin(), seen.end(), one.name) != seen.end()) {
            continue;  // the first ask's margins shade the probe
        }
        seen.push_back(one.name);
        SCOPED_TRACE(one.name);
        Loaded image;
        ASSERT_TRUE(Load(probe, Wide(one.name), image));
        const auto m = one.ask.MarginsFor(image.width);
        const int stateHeight = image.height / one.ask.states;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // States are stacked from the top down: with a state height of 15, y = 20 is row 5
                // of state 1.
                const int state = y / stateHeight;
                const int region = RegionOf(x, y % stateHeight, image.width, stateHeight, m);
                const COLORREF want = office2007probe::ProbeColor(one.name.c_str(), state, region);
                // Fatal, so a wrong image reports its first bad pixel instead of one failure per
                // pixel.
                ASSERT_EQ(AsColorref(image.At(x, y)), want) << x << "," << y;
                int gotState = -1;
                int gotRegion = -1;
                // The pixel already equals the wanted colour, so this checks that decoding undoes
                // the formula: state 2, region 4 gives green 36, and 36 / 16 = 2, 36 % 16 = 4.
                ASSERT_TRUE(office2007probe::DecodeProbe(one.name.c_str(), want, &gotState,
                                                         &gotRegion));
                ASSERT_EQ(gotState, state);
                ASSERT_EQ(gotRegion, region);
            }
        }
    }
    ::FreeLibrary(probe);
}

TEST(Office2007Images, TheProbeDllCarriesTheReaderCases)
{
    HMODULE probe = ::LoadLibraryW(office2007probe::kDllName);
    ASSERT_NE(probe, nullptr);
    const std::string edges = ReadText(probe, L"PROBEEDGES_INI");
    ASSERT_FALSE(edges.empty());
    EXPECT_NE(edges.back(), '\r');  // the last line is unterminated
    EXPECT_FALSE(ReadText(probe, L"PROBEFLAT_INI").empty());
    const std::string blue = ReadText(probe, L"OFFICE2007BLUE_INI");
    // The hash upper-cases its input, so the mixed case used here gives the same colour as
    // "TOOLBAR" and "MENUBARTEXT".
    const COLORREF menuBarText = office2007probe::ProbeKeyColor("Toolbar", "MenuBarText");
    // Must match the text byte for byte, including the spaces around the equals sign and the CR
    // LF.
    const std::string line = "MenuBarText = " + std::to_string(GetRValue(menuBarText)) + " " +
                             std::to_string(GetGValue(menuBarText)) + " " +
                             std::to_string(GetBValue(menuBarText)) + "\r\n";
    EXPECT_NE(blue.find(line), std::string::npos);

    Loaded image;
    ASSERT_TRUE(Load(probe, office2007probe::kWideImage, image));
    EXPECT_EQ(image.width, 600);
    ASSERT_TRUE(Load(probe, office2007probe::kKeyImage, image));
    EXPECT_FALSE(image.alpha);
    EXPECT_EQ(AsColorref(image.At(0, 0)), RGB(255, 0, 255));
    EXPECT_EQ(AsColorref(image.At(7, 7)), office2007probe::kKeyImageColor);
    ASSERT_TRUE(Load(probe, office2007probe::kDeepImage, image));
    EXPECT_TRUE(image.alpha);
    EXPECT_EQ(AsColorref(image.At(3, 3)), office2007probe::kDeepImageColor);
    ASSERT_TRUE(Load(probe, office2007probe::kAlphaImage, image));
    EXPECT_TRUE(image.alpha);
    // Alpha is the top byte, read from the raw pixel. Columns 0 and 7 stand for the opaque and the
    // half-transparent halves.
    EXPECT_EQ(image.At(0, 0) >> 24, 255u);
    EXPECT_EQ(image.At(7, 0) >> 24, 128u);
    ASSERT_TRUE(Load(probe, office2007probe::kNineGridImage, image));
    ASSERT_EQ(image.width, 20);
    ASSERT_EQ(image.height, 5);
    const RECT& m = office2007probe::kNineGridMargins;
    EXPECT_EQ(AsColorref(image.At(0, 0)),
              office2007probe::ProbeColor("PROBENINEGRID", 0, office2007probe::kTopLeft));
    // Column m.left is the first one past the left margin. Top 2 and bottom 3 use up all 5 rows,
    // so this image has no middle row and row 4 lies in the bottom band.
    EXPECT_EQ(AsColorref(image.At(m.left, 4)),
              office2007probe::ProbeColor("PROBENINEGRID", 0, office2007probe::kBottom));
    EXPECT_EQ(AsColorref(image.At(19, 4)),
              office2007probe::ProbeColor("PROBENINEGRID", 0, office2007probe::kBottomRight));
    ASSERT_TRUE(Load(probe, Wide(office2007probe::kMappedResource), image));
    EXPECT_EQ(AsColorref(image.At(1, 1)),
              office2007probe::ProbeColor(office2007probe::kMappedResource, 0,
                                          office2007probe::kCentre));
    ::FreeLibrary(probe);
}

}  // namespace
