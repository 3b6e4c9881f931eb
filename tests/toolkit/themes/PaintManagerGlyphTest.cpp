// The glyphs every theme shares, read back from 32-bit DIB sections: check marks on normal and
// mirrored DCs (and bold), check boxes and radio buttons against the system's own drawing,
// the smooth circle, pixel and bit blending, and the floating bar caption through
// WM_PRINTCLIENT-free windowless drawing. Each drawing leaves the DC's objects as it found them.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/PaintManagerTestDouble.h"

#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

using orvane::test::DrawCanvas;
using orvane::test::TestPaintManager;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMark = RGB(200, 30, 60);

// An unset variable means the themed run. The null check comes first because a std::string cannot
// be built from a null pointer.
bool IsClassicRun()
{
    const char* run = std::getenv("ORVANE_THEME_RUN");
    return run != nullptr && std::string(run) == "classic";
}

using PixelSet = std::set<std::pair<int, int>>;

// Pixels of a one-pixel polyline through 45-degree or straight segments (last point left out,
// as GDI draws it).
void AddPolyline(PixelSet& set, std::initializer_list<POINT> points)
{
    const POINT* p = points.begin();
    // Comparing i + 1 with the size, instead of i with size - 1, keeps an empty list from wrapping
    // the unsigned size around.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        int x = p[i].x;
        int y = p[i].y;
        // The sign of the distance on each axis, so -1, 0 or 1. From (6, 9) to (8, 11) both steps
        // are 1 and the pixels are (6, 9) and (7, 10).
        const int dx = (p[i + 1].x > x) - (p[i + 1].x < x);
        const int dy = (p[i + 1].y > y) - (p[i + 1].y < y);
        // The loop ends only when a step lands exactly on the end point, so segments must be
        // straight or at 45 degrees. From (0, 0) to (2, 1) it would pass (1, 1) and (2, 2) and run
        // on. A corner is added as the start of the next segment.
        while (x != p[i + 1].x || y != p[i + 1].y) {
            set.insert({x, y});
            x += dx;
            y += dy;
        }
    }
}

// Collects each pixel that differs from the background, whatever its colour. Width and height must
// stay within the bitmap, since GetPixel returns CLR_INVALID outside it and that would count as
// painted.
PixelSet Painted(CDC* dc, int width, int height, COLORREF background)
{
    PixelSet set;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (dc->GetPixel(x, y) != background) {
                set.insert({x, y});
            }
        }
    }
    return set;
}

// A snapshot of a DC's selected objects and text settings, taken before a drawing and compared
// with a new one after it. Objects are compared by handle, so an equal but different pen counts as
// a change. Layout, clipping and the current position are not covered.
struct DCObjects {
    explicit DCObjects(HDC dc)
        : pen(::GetCurrentObject(dc, OBJ_PEN)), brush(::GetCurrentObject(dc, OBJ_BRUSH)),
          font(::GetCurrentObject(dc, OBJ_FONT)), bitmap(::GetCurrentObject(dc, OBJ_BITMAP)),
          text(::GetTextColor(dc)), back(::GetBkColor(dc)), mode(::GetBkMode(dc))
    {
    }
    bool operator==(const DCObjects& o) const
    {
        return pen == o.pen && brush == o.brush && font == o.font && bitmap == o.bitmap &&
               text == o.text && back == o.back && mode == o.mode;
    }
    HGDIOBJ pen, brush, font, bitmap;
    COLORREF text, back;
    int mode;
};

// gtest builds a new fixture for each test, so flags and colours changed on the theme do not carry
// over. The refresh gives it fonts and metrics before the first drawing.
class PaintManagerGlyphs : public ::testing::Test {
protected:
    void SetUp() override { pm->RefreshMetrics(); }
    void TearDown() override { pm->InternalRelease(); }
    TestPaintManager* pm = new TestPaintManager();
};

TEST_F(PaintManagerGlyphs, CheckMarkPolylinesOnNormalAndMirroredDCs)
{
    const CRect rc(0, 0, 20, 20);
    const int cx = 10;
    const int cy = 10;
    for (BOOL bold : {FALSE, TRUE}) {
        for (bool mirrored : {false, true}) {
            // A new canvas for each combination, as leftovers of an earlier mark would be read
            // back as painted pixels.
            DrawCanvas canvas(20, 20, kWhite);
            // The layout is set before the snapshot and the drawing, because DrawCheckMark has to
            // find the DC already mirrored to choose its other shape.
            if (mirrored) {
                ::SetLayout(canvas.hdc(), LAYOUT_RTL);
            }
            pm->m_bBoldCheckMarks = bold;
            const DCObjects before(canvas.hdc());
            pm->DrawCheckMark(canvas.dc(), rc, TRUE, kMark);
            EXPECT_TRUE(DCObjects(canvas.hdc()) == before);

            PixelSet expected;
            // A bold mark is the same shape drawn again one pixel lower.
            for (int dy = 0; dy < (bold ? 2 : 1); ++dy) {
                if (!mirrored) {
                    // With the centre at (10, 10) the first stroke runs (6, 9), (8, 11), (13, 6):
                    // two pixels down, then five up, with (13, 6) itself not painted. The second
                    // stroke is the same one pixel lower, which makes the mark two pixels thick.
                    AddPolyline(
                        expected,
                        {{cx - 4, cy - 1 + dy}, {cx - 2, cy + 1 + dy}, {cx + 3, cy - 4 + dy}});
                    AddPolyline(expected,
                                {{cx - 4, cy + dy}, {cx - 2, cy + 2 + dy}, {cx + 3, cy - 3 + dy}});
                } else {
                    // On a mirrored DC x grows to the left, so the long leg comes first in logical
                    // coordinates, (6, 7) to (10, 11), and still appears on the right of the
                    // screen.
                    AddPolyline(expected,
                                {{cx - 4, cy - 3 + dy}, {cx, cy + 1 + dy}, {cx + 3, cy - 2 + dy}});
                    AddPolyline(expected,
                                {{cx - 4, cy - 2 + dy}, {cx, cy + 2 + dy}, {cx + 3, cy - 1 + dy}});
                }
            }
            // Read in the DC's own (logical) coordinates: a mirrored DC maps them back.
            EXPECT_EQ(Painted(canvas.dc(), 20, 20, kWhite), expected)
                << (mirrored ? "mirrored" : "normal") << (bold ? " bold" : "");
            for (const auto& [x, y] : expected) {
                // The set comparison tells where pixels were painted but not in which colour, so
                // the colour is checked here.
                EXPECT_EQ(canvas.dc()->GetPixel(x, y), kMark);
            }
        }
    }
}

TEST_F(PaintManagerGlyphs, CheckMarkColourMayBeATableIndex)
{
    pm->GetColorEntry(13)->SetCustomValue(RGB(0, 128, 255));
    DrawCanvas canvas(20, 20, kWhite);
    pm->DrawCheckMark(canvas.dc(), CRect(0, 0, 20, 20), TRUE, 13);
    // (6, 9) is the first pixel of the upper stroke, four left of and one above the centre. Index
    // 13 taken as a plain colour would give nearly black instead.
    EXPECT_EQ(canvas.At(6, 9), RGB(0, 128, 255));
}

// The system's own drawing of a check box or radio button in the same state.
void DrawReference(CDC* dc, CRect rc, bool themed, bool radio, BOOL selected, BOOL pressed,
                   BOOL checked, BOOL enabled)
{
    if (themed) {
        // Through the wrapper: the classic run has no uxtheme to import from.
        CUTKWinThemeWrapper theme;
        theme.OpenThemeData(nullptr, L"BUTTON");
        // Disabled wins over the other flags, and pressed counts only together with selected. The
        // result is 0 normal, 1 hot, 2 pressed, 3 disabled.
        int s = !enabled ? 3 : (selected && pressed ? 2 : (selected ? 1 : 0));
        // Theme states run from 1 in groups of four: unchecked, checked, mixed. A hot, pressed and
        // checked box gives 1 + 2 + 4 = 7, and a normal mixed one gives 1 + 0 + 8 = 9.
        const int state = 1 + s + (checked == 1 ? 4 : 0) + (checked == 2 ? 8 : 0);
        theme.DrawThemeBackground(*dc, radio ? BP_RADIOBUTTON : BP_CHECKBOX, state, &rc, nullptr);
        return;
    }
    UINT flags = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    flags |= checked ? DFCS_CHECKED : 0;
    flags |= pressed ? DFCS_PUSHED : 0;
    // The mixed state is a checked mark drawn inactive, so it shares this flag with disabled.
    // Selected sets no flag, as the classic drawing has no hot look here.
    flags |= (!enabled || checked == 2) ? DFCS_INACTIVE : 0;
    ::DrawFrameControl(*dc, &rc, DFC_BUTTON, flags);
}

TEST_F(PaintManagerGlyphs, CheckBoxAndRadioMarksMatchTheSystemsDrawing)
{
    for (BOOL themedFlag : {FALSE, TRUE}) {
        pm->m_bThemedCheckBox = themedFlag;
        pm->RefreshMetrics();
        // The flag alone is not enough: the drawing is themed only when visual styles are active
        // too, so in the classic run both passes compare with DrawFrameControl.
        const bool themed = themedFlag && pm->m_themeButton.IsAppThemed();
        // The prefix's style has the BUTTON class; the classic run has no visual styles.
        EXPECT_EQ(themed, themedFlag && !IsClassicRun());
        struct State {
            BOOL selected, pressed, checked, enabled;
        } states[] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 1},
                      {0, 0, 2, 1}, {0, 0, 1, 0}, {0, 0, 0, 0}};
        for (bool radio : {false, true}) {
            for (const State& s : states) {
                // Both canvases start with the same unusual colour, so pixels that the system
                // leaves untouched match, and a pixel painted by just one side shows as a
                // difference.
                DrawCanvas drawn(13, 13, RGB(1, 2, 3));
                DrawCanvas reference(13, 13, RGB(1, 2, 3));
                const CRect rc(0, 0, 13, 13);
                const CSize size = radio ? pm->DrawRadioButtonMark(drawn.dc(), rc, TRUE, s.selected,
                                                                   s.pressed, s.checked, s.enabled)
                                         : pm->DrawCheckBoxMark(drawn.dc(), rc, TRUE, s.selected,
                                                                s.pressed, s.checked, s.enabled);
                EXPECT_EQ(size, CSize(13, 13));
                DrawReference(reference.dc(), rc, themed, radio, s.selected, s.pressed, s.checked,
                              s.enabled);
                int differing = 0;
                for (int y = 0; y < 13; ++y) {
                    for (int x = 0; x < 13; ++x) {
                        // The comparison adds 0 or 1, so a mismatch is reported once per state
                        // with a count instead of up to 169 separate failures.
                        differing += drawn.At(x, y) != reference.At(x, y);
                    }
                }
                EXPECT_EQ(differing, 0)
                    << (radio ? "radio" : "check") << " themed " << themed << " state "
                    << s.selected << s.pressed << s.checked << s.enabled;
            }
        }
    }
}

TEST_F(PaintManagerGlyphs, MarksOnlyMeasuredDrawNothing)
{
    DrawCanvas canvas(13, 13, kWhite);
    // The FALSE after the rectangle asks for the size alone. The mark is checked and enabled, so
    // it would leave pixels behind if it were drawn.
    EXPECT_EQ(pm->DrawCheckBoxMark(canvas.dc(), CRect(0, 0, 13, 13), FALSE, 0, 0, 1, 1),
              CSize(13, 13));
    EXPECT_EQ(pm->DrawRadioButtonMark(canvas.dc(), CRect(0, 0, 13, 13), FALSE, 0, 0, 1, 1),
              CSize(13, 13));
    EXPECT_TRUE(Painted(canvas.dc(), 13, 13, kWhite).empty());
}

TEST_F(PaintManagerGlyphs, SmoothCircleOnlyOnSquares)
{
    DrawCanvas canvas(20, 20, kWhite);
    CUTKPaintManager::DrawSmoothCircle(canvas.dc(), 2, 2, 8, 9, RGB(0, 0, 0), RGB(0, 0, 0));
    EXPECT_TRUE(Painted(canvas.dc(), 20, 20, kWhite).empty()) << "6 by 7 draws nothing";

    CUTKPaintManager::DrawSmoothCircle(canvas.dc(), 2, 2, 12, 12, RGB(0, 0, 255), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(6, 6), RGB(255, 0, 0)) << "inside is the fill colour";
    EXPECT_EQ(canvas.At(2, 2), kWhite) << "the corner stays";
    EXPECT_EQ(canvas.At(15, 15), kWhite);
    // The leftmost column of the circle lies on its edge. Only its difference from background and
    // fill is checked, not an exact blended colour.
    const COLORREF edge = canvas.At(2, 6);
    EXPECT_NE(edge, kWhite);
    EXPECT_NE(edge, RGB(255, 0, 0));
}

TEST_F(PaintManagerGlyphs, RadioDotIsASixPixelCircleInTheMiddle)
{
    DrawCanvas canvas(20, 20, kWhite);
    pm->DrawRadioDot(canvas.dc(), CRect(0, 0, 20, 20), TRUE, kMark);
    const PixelSet painted = Painted(canvas.dc(), 20, 20, kWhite);
    // Without this an empty set would pass the loop below unchecked.
    ASSERT_FALSE(painted.empty());
    for (const auto& [x, y] : painted) {
        // Six pixels around the centre of a 20-pixel rectangle cover 7 to 12 on both axes.
        EXPECT_GE(x, 7);
        EXPECT_LT(x, 13);
        EXPECT_GE(y, 7);
        EXPECT_LT(y, 13);
    }
    EXPECT_EQ(canvas.At(9, 9), kMark);
}

TEST(PaintManagerBlend, BlendPixelOnlyWhereAPixelExists)
{
    DrawCanvas canvas(4, 4, RGB(100, 100, 100));
    CUTKPaintManager::BlendPixel(canvas.dc(), 1, 1, RGB(200, 0, 0), 0, 0.5);
    // Half of (200, 0, 0) and half of the canvas's (100, 100, 100) give (150, 50, 50). The black
    // passed as the other colour is not used; it would have given (100, 0, 0).
    EXPECT_EQ(canvas.At(1, 1), RGB(150, 50, 50));
    CUTKPaintManager::BlendPixel(canvas.dc(), 2, 2, RGB(200, 0, 0), RGB(0, 0, 0), -0.25);
    // The size of the factor is the share of the given colour: 0.75 * 200 + 0.25 * 0 = 150. Green
    // and blue at 0 show that the grey canvas pixel was not mixed in.
    EXPECT_EQ(canvas.At(2, 2), RGB(150, 0, 0)) << "a negative factor blends with the given colour";
    // Outside the bitmap: nothing happens, nothing breaks.
    CUTKPaintManager::BlendPixel(canvas.dc(), 10, 10, RGB(200, 0, 0), 0, 0.5);
    CUTKPaintManager::BlendPixel(canvas.dc(), -1, 0, RGB(200, 0, 0), 0, 0.5);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (!((x == 1 && y == 1) || (x == 2 && y == 2))) {
                EXPECT_EQ(canvas.At(x, y), RGB(100, 100, 100));
            }
        }
    }
}

TEST(PaintManagerBlend, BlendBitsMixesColourBytesAndKeepsTheFourth)
{
    struct Case {
        BYTE a;
        BYTE b;
        int alpha;
        BYTE expected;
    } cases[] = {{0, 255, 0, 0},
                 {0, 255, 255, 254},
                 {100, 200, 128, 149},
                 {255, 0, 229, 25},
                 {50, 50, 25, 49}};
    for (const Case& c : cases) {
        // Two pixels of four bytes each. The fourth bytes differ in all three buffers, so the
        // result shows which buffer they came from.
        BYTE a[8] = {c.a, c.a, c.a, 11, c.a, c.a, c.a, 12};
        BYTE b[8] = {c.b, c.b, c.b, 21, c.b, c.b, c.b, 22};
        BYTE dest[8] = {0, 0, 0, 77, 0, 0, 0, 88};
        CUTKPaintManager::BlendBits(dest, a, 2, 1, b, c.alpha);
        // The weights add up to 255 but the shift divides by 256, so results round down: 255 * 255
        // >> 8 is 254, and blending 50 with 50 at alpha 25 gives 12750 >> 8 = 49.
        const int value = (c.b * c.alpha + c.a * (255 - c.alpha)) >> 8;
        EXPECT_EQ(dest[0], value);
        EXPECT_EQ(dest[0], c.expected);
        // The third colour byte of the second pixel, which shows that the blend runs through to
        // the end of the row.
        EXPECT_EQ(dest[6], c.expected);
        EXPECT_EQ(dest[3], 77);
        EXPECT_EQ(dest[7], 88);
    }
}

TEST_F(PaintManagerGlyphs, DropDownAndPopupGlyphs)
{
    DrawCanvas canvas(30, 30, kWhite);
    pm->DrawDropDownGlyph(canvas.dc(), CRect(0, 0, 20, 20), kMark);
    // Half width 10 → f 6: the triangle (4, 7), (16, 7), (10, 13).
    EXPECT_EQ(canvas.At(10, 7), kMark);
    EXPECT_EQ(canvas.At(4, 7), kMark);
    EXPECT_EQ(canvas.At(10, 12), kMark);
    // This and the next two points lie just outside the triangle: above its top edge, below its
    // tip and left of its left corner.
    EXPECT_EQ(canvas.At(10, 6), kWhite);
    EXPECT_EQ(canvas.At(10, 14), kWhite);
    EXPECT_EQ(canvas.At(3, 7), kWhite);

    canvas.Fill(kWhite);
    pm->DrawControlPopupGlyph(canvas.dc(), nullptr, CPoint(10, 10), FALSE, FALSE, TRUE, FALSE);
    // Colour from the theme's text colour of a normal enabled toolbar control.
    EXPECT_EQ(pm->m_lastState[5], CUTKPaintManager::kBarTypeNormal);
    // A COLORREF holds blue in its third byte, so adding 0x100000 raises blue by 16 and the
    // expected colour is (1, 2, 19).
    EXPECT_EQ(canvas.At(10, 10), RGB(1, 2, 3) + 0x100000u);
    EXPECT_EQ(canvas.At(8, 9), RGB(1, 2, 3) + 0x100000u);
    EXPECT_EQ(canvas.At(10, 12), kWhite);
}

TEST_F(PaintManagerGlyphs, FramesAndFills)
{
    // Each entry uses a channel of its own, so a pixel tells which index painted it.
    pm->GetColorEntry(16)->SetCustomValue(RGB(10, 0, 0));
    pm->GetColorEntry(20)->SetCustomValue(RGB(0, 20, 0));
    pm->GetColorEntry(24)->SetCustomValue(RGB(0, 0, 30));
    DrawCanvas canvas(10, 10, kWhite);
    pm->Draw3dRect(canvas.dc(), CRect(0, 0, 10, 10), 20, 16);
    // The first index colours the top and left sides, the second the bottom and right ones.
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 20, 0));
    EXPECT_EQ(canvas.At(9, 9), RGB(10, 0, 0));
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    pm->DrawFilledRect(canvas.dc(), CRect(2, 2, 8, 8), 16, 24);
    EXPECT_EQ(canvas.At(2, 2), RGB(10, 0, 0));
    // The right and bottom of the rectangle are exclusive, so (7, 7) is the last pixel of the
    // frame.
    EXPECT_EQ(canvas.At(7, 7), RGB(10, 0, 0));
    EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 30));
    pm->DrawFilledRect(canvas.dc(), CRect(2, 2, 8, 8), 24, 24);
    EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 30)) << "a frame of the fill colour is not drawn over";
    pm->DrawFilledRect(canvas.dc(), CRect(0, 0, 10, 10), 16, -1);
    EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 30)) << "fill -1 keeps the inside";
    EXPECT_EQ(canvas.At(0, 5), RGB(10, 0, 0));

    const DCObjects before(canvas.hdc());
    CUTKPaintManager::Triangle(canvas.dc(), CPoint(1, 1), CPoint(5, 1), CPoint(3, 3), kMark);
    pm->DrawLine(canvas.dc(), 0, 9, 9, 9, 16);
    EXPECT_TRUE(DCObjects(canvas.hdc()) == before);
    EXPECT_EQ(canvas.At(3, 2), kMark);
    EXPECT_EQ(canvas.At(4, 9), RGB(10, 0, 0));
}

TEST(PaintManagerAlpha, SetRectAlphaOpaqueSetsOnlyTheAlphaByte)
{
    DrawCanvas canvas(6, 6, RGB(10, 20, 30));
    CUTKPaintManager::SetRectAlphaOpaque(canvas.dc(), CRect(1, 1, 4, 4));
    // The raw pixel carries alpha in its top byte, which the canvas fill leaves at 0. The
    // rectangle is half open: (4, 4) is already outside and keeps its 0.
    EXPECT_EQ(canvas.RawAt(2, 2) >> 24, 0xFFu);
    EXPECT_EQ(canvas.At(2, 2), RGB(10, 20, 30));
    EXPECT_EQ(canvas.RawAt(0, 0) >> 24, 0u);
    EXPECT_EQ(canvas.RawAt(4, 4) >> 24, 0u);
}

}  // namespace
