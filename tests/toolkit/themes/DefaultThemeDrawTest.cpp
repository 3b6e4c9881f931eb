// The Default theme drawn into 32-bit DIB sections and read back with exact colours: button
// faces over every state, disabled icon silhouettes, popup rows, chevrons, captions against
// DrawText in a reference DC, caption splitting, shortcut widths, and that drawing leaves no
// GDI object behind and the DC as it found it.
#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/themes/CUTKDefaultTheme.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using orvane::test::CountColour;
using orvane::test::DrawBar;
using orvane::test::DrawCanvas;
using orvane::test::SamePixels;
using orvane::test::TestColours;
using orvane::test::TestControl;
using orvane::test::MakeSquareIcon;
using orvane::test::ThemeHolder;
using PM = CUTKPaintManager;

namespace {

// Canvas background for these tests. A pixel that still has this colour was not painted, which is
// how the checks tell an empty interior from a filled one.
constexpr COLORREF kPaper = RGB(1, 2, 3);

// kNone must stay first and kChecker last: the face test accepts values between them as
// recognised, and ReadFace answers -1 for a picture that fits none of them.
enum Face { kNone, kRaised, kSunken, kChecker };

// The default branch also catches values outside the enum, so a face read from pixels has to be
// range checked before it is named here.
const char* FaceName(Face face)
{
    switch (face) {
    case kNone:
        return "none";
    case kRaised:
        return "raised";
    case kSunken:
        return "sunken";
    default:
        return "checkerboard";
    }
}

// What a 30 by 20 rectangle at (5, 5) shows.
Face ReadFace(const DrawCanvas& canvas)
{
    // Right and bottom edges are exclusive in GDI, so a rectangle from 5,5 to 35,25 has its last
    // pixel at 34,24.
    const COLORREF topLeft = canvas.At(5, 5);
    const COLORREF bottomRight = canvas.At(34, 24);
    if (topLeft == kPaper && bottomRight == kPaper && canvas.At(15, 15) == kPaper) {
        return kNone;
    }
    // Light at the top left and shadow at the bottom right reads as raised. The interior must be
    // untouched as well, or the picture counts as unrecognised.
    if (topLeft == TestColours::k20 && bottomRight == TestColours::k16) {
        return canvas.At(15, 15) == kPaper ? kRaised : static_cast<Face>(-1);
    }
    // Sunken and checkerboard share these swapped edges, so only the interior can tell them apart.
    if (topLeft == TestColours::k16 && bottomRight == TestColours::k20) {
        // Two neighbours in a row and the pixel diagonal to the first: on a checkerboard the
        // neighbours differ and the diagonal matches.
        const COLORREF a = canvas.At(15, 15);
        const COLORREF b = canvas.At(16, 15);
        const COLORREF c = canvas.At(16, 16);
        if (a == kPaper && b == kPaper) {
            return kSunken;
        }
        // Either colour may come first, because the phase of the pattern at 15,15 is not what is
        // being tested.
        const bool alternates = a != b && a == c &&
                                (a == TestColours::k15 || a == TestColours::k20) &&
                                (b == TestColours::k15 || b == TestColours::k20);
        return alternates ? kChecker : static_cast<Face>(-1);
    }
    return static_cast<Face>(-1);
}

}  // namespace

TEST(DefaultThemeDraw, ToolbarFaceOverEveryState)
{
    ThemeHolder theme(0);
    struct Case {
        // These are ints because values above 1 matter: pressed 2 alone is sunken where pressed 1
        // alone is raised, and selected 2 shows on a disabled button where 1 does not.
        int selected, pressed, checked, popuped, enabled;
        Face face;
    };
    // For an enabled button, selected or pressed alone raises the face and both together sink it.
    // An open popup sinks it too, unless it is checked. Checked gives the checkerboard until
    // selected or pressed joins it, which turns it sunken.
    const Case cases[] = {
        // enabled
        {0, 0, 0, 0, 1, kNone},    {1, 0, 0, 0, 1, kRaised},  {0, 1, 0, 0, 1, kRaised},
        {1, 1, 0, 0, 1, kSunken},  {0, 0, 0, 1, 1, kSunken},  {1, 0, 0, 1, 1, kSunken},
        {0, 1, 0, 1, 1, kSunken},  {1, 1, 0, 1, 1, kSunken},  {0, 0, 1, 0, 1, kChecker},
        {0, 0, 1, 1, 1, kChecker}, {1, 0, 1, 0, 1, kSunken},  {0, 1, 1, 0, 1, kSunken},
        {1, 1, 1, 0, 1, kSunken},  {1, 0, 1, 1, 1, kSunken},  {0, 1, 1, 1, 1, kSunken},
        {1, 1, 1, 1, 1, kSunken},  {0, 2, 0, 0, 1, kSunken},  {0, 0, 2, 0, 1, kChecker},
        // disabled: only checked or keyboard selection shows
        {0, 0, 0, 0, 0, kNone},    {1, 0, 0, 0, 0, kNone},    {0, 1, 0, 0, 0, kNone},
        {1, 1, 0, 1, 0, kNone},    {0, 0, 1, 0, 0, kSunken},  {1, 1, 1, 1, 0, kSunken},
        {2, 0, 0, 0, 0, kSunken},  {3, 0, 0, 0, 0, kSunken},
    };
    for (const Case& c : cases) {
        DrawCanvas canvas(40, 30, kPaper);
        // DrawRectangle takes enabled before checked and popuped, while the table keeps enabled
        // last, so the arguments must not be reordered to match the struct.
        theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), c.selected, c.pressed, c.enabled,
                             c.checked, c.popuped, PM::kBarTypeNormal, PM::kBarTop);
        const Face face = ReadFace(canvas);
        // Each row is printed whether it passes or not, which leaves the whole state table in the
        // test output.
        std::printf("face  selected %d pressed %d checked %d popuped %d enabled %d -> %s\n",
                    c.selected, c.pressed, c.checked, c.popuped, c.enabled,
                    face >= kNone && face <= kChecker ? FaceName(face) : "unrecognised");
        EXPECT_EQ(face, c.face) << "selected " << c.selected << " pressed " << c.pressed
                                << " checked " << c.checked << " popuped " << c.popuped
                                << " enabled " << c.enabled << ": expected "
                                << FaceName(c.face);
    }
}

TEST(DefaultThemeDraw, PopupRowsFillWithHighlightOnlyWhenSelected)
{
    ThemeHolder theme(0);
    for (int selected : {0, 1}) {
        DrawCanvas canvas(40, 30, kPaper);
        theme->DrawRectangle(canvas.dc(), CRect(5, 5, 35, 25), selected, FALSE, TRUE, FALSE,
                             FALSE, PM::kBarTypePopup, PM::kBarPopup);
        // Both extreme corners carry the fill colour itself, so a selected row has no separate
        // frame at these points; 35,25 is the first pixel outside and must stay paper.
        EXPECT_EQ(canvas.At(5, 5), selected ? TestColours::k13 : kPaper);
        EXPECT_EQ(canvas.At(34, 24), selected ? TestColours::k13 : kPaper);
        EXPECT_EQ(canvas.At(35, 25), kPaper);
    }
}

TEST(DefaultThemeDraw, DisabledIconIsTwoSilhouettes)
{
    ThemeHolder theme(0);
    CUTKImageManager images;
    CUTKImageManagerIcon* icon = MakeSquareIcon(images, 501);
    // Stops the test here, since the drawing below has nothing to show without an icon.
    ASSERT_NE(icon, nullptr);
    DrawCanvas canvas(40, 40, kPaper);
    theme->DrawImage(canvas.dc(), CPoint(10, 10), CSize(16, 16), icon, FALSE, FALSE, FALSE, FALSE,
                     FALSE, TRUE);
    // The square covers (14..21, 14..21); its highlight copy one pixel lower and further right.
    EXPECT_EQ(canvas.At(14, 14), TestColours::k16);
    // This pixel lies in both copies, as the highlight square covers 15 to 22. Finding the shadow
    // colour here proves that the shadow is painted over the highlight and not under it.
    EXPECT_EQ(canvas.At(21, 21), TestColours::k16);
    // Column 22 belongs to the highlight copy alone, so the lighter colour shows there.
    EXPECT_EQ(canvas.At(22, 22), TestColours::k20);
    EXPECT_EQ(canvas.At(22, 15), TestColours::k20);
    EXPECT_EQ(canvas.At(13, 13), kPaper);
    EXPECT_EQ(canvas.At(23, 23), kPaper);
    EXPECT_EQ(canvas.At(10, 10), kPaper);  // the mask colour stays transparent
}

TEST(DefaultThemeDraw, PopupItemRowsArrowAndSplitLine)
{
    ThemeHolder theme(0);
    DrawBar bar(PM::kBarTypePopup, PM::kBarPopup);
    struct Case {
        int type;
        BOOL selected;
        COLORREF text;       // arrow colour
        COLORREF fill;       // right of the icon cell
        COLORREF splitLine;  // at right - 20, or paper when none
    };
    // A splitLine of 0 skips the line check, so the two plain popup rows say nothing about that
    // column.
    const Case cases[] = {
        {utkControlPopup, TRUE, TestColours::k14, TestColours::k13, 0},
        {utkControlPopup, FALSE, TestColours::k18, kPaper, 0},
        {utkControlSplitButtonPopup, FALSE, TestColours::k18, kPaper, TestColours::k18},
        {utkControlSplitButtonPopup, TRUE, TestColours::k14, TestColours::k13, TestColours::k16},
    };
    for (const Case& c : cases) {
        const CRect rc(0, 0, 150, 24);
        TestControl control(&bar, c.type, L"X", rc);
        control.m_selected = c.selected;
        DrawCanvas canvas(160, 30, kPaper);
        theme->DrawControl(canvas.dc(), &control, TRUE);
        const int cy = 12;
        // The arrow points right: its tip is at 142,12 and its base column at 139 reaches from row
        // 9 to row 15. The column after the tip must not have the arrow colour, which fixes where
        // the glyph ends.
        EXPECT_EQ(canvas.At(rc.right - 8, cy), c.text) << "arrow tip, type " << c.type;
        EXPECT_EQ(canvas.At(rc.right - 11, cy - 3), c.text) << "arrow base, type " << c.type;
        EXPECT_EQ(canvas.At(rc.right - 11, cy + 3), c.text);
        EXPECT_NE(canvas.At(rc.right - 7, cy), c.text);
        // Row 2 is near the top of the 24 pixel item, away from the caption centred in it.
        EXPECT_EQ(canvas.At(rc.right - 30, 2), c.fill) << "row fill, type " << c.type;
        if (c.splitLine != 0) {
            // The line is at x 130, and the fill is back at 131, so nothing of the line spills to
            // the right.
            EXPECT_EQ(canvas.At(rc.right - 20, 5), c.splitLine) << "split line";
            EXPECT_EQ(canvas.At(rc.right - 19, 5), c.fill);
        }
    }
}

TEST(DefaultThemeDraw, ExpandButtonAndExpandItemChevrons)
{
    ThemeHolder theme(0);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    // Left 10 and top 2 turn the offsets below into pixels: left + 2, top + 4 is 12,6. The centre
    // is (10 + 21) / 2, which is 15 in whole numbers, and bottom - 6 is 24.
    TestControl expand(&toolbar, utkControlButton, L"", CRect(10, 2, 21, 30));
    BOOL hidden = TRUE;
    DrawCanvas canvas(40, 40, kPaper);
    theme->DrawSpecialControl(canvas.dc(), 0, &expand, &toolbar, TRUE, &hidden);
    const COLORREF ink = TestColours::k18;
    // ">>" from (left + 2, top + 4) through (left + 4, top + 6) to (left + 1, top + 9).
    EXPECT_EQ(canvas.At(12, 6), ink);
    EXPECT_EQ(canvas.At(14, 8), ink);
    EXPECT_EQ(canvas.At(16, 6), ink);  // the copy four pixels right
    // The down triangle around (cx, bottom - 6).
    EXPECT_EQ(canvas.At(15, 23), ink);
    EXPECT_EQ(canvas.At(15, 25), ink);

    // With nothing hidden the chevrons must go while the triangle stays. A new canvas is needed,
    // or the first drawing's chevrons would still be there.
    DrawCanvas shown(40, 40, kPaper);
    hidden = FALSE;
    theme->DrawSpecialControl(shown.dc(), 0, &expand, &toolbar, TRUE, &hidden);
    EXPECT_EQ(shown.At(12, 6), kPaper);
    EXPECT_EQ(shown.At(15, 23), ink);

    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    TestControl item(&popup, utkControlButton, L"", CRect(0, 10, 40, 22));
    DrawCanvas items(40, 40, kPaper);
    // With FALSE the call only answers the size: a width of 0 and the 12 pixel height of the
    // item's rectangle.
    EXPECT_EQ(theme->DrawSpecialControl(items.dc(), 1, &item, &popup, FALSE, nullptr), CSize(0, 12));
    theme->DrawSpecialControl(items.dc(), 1, &item, &popup, TRUE, nullptr);
    const int cx = 20;
    // Rows 0 and 1 belong to the first chevron and 4 and 5 to the second, so each stroke is two
    // pixels thick and the copy sits four rows lower. The arm starts at row 12 and the tip at row
    // 14, two columns to the right.
    for (int dy : {0, 1, 4, 5}) {
        EXPECT_EQ(items.At(cx - 2, 12 + dy), RGB(0, 0, 0)) << dy;
        EXPECT_EQ(items.At(cx, 14 + dy), RGB(0, 0, 0)) << dy;
    }
    // Just above the tip the centre is empty, which tells an open chevron from a filled triangle.
    EXPECT_EQ(items.At(cx, 13), kPaper);
}

namespace {

// "&File" drawn by the theme into one canvas and by DrawText into another.
void CompareCaption(CUTKPaintManager* paint, BOOL barCues, int override, LPCWSTR reference,
                    UINT referenceFlags)
{
    DrawBar bar(PM::kBarTypeNormal, PM::kBarTop);
    bar.m_cues = barCues;
    TestControl control(&bar, utkControlButton, L"&File", CRect(0, 0, 60, 20));
    // An override of -1 leaves the choice to the bar's cues, 0 hides the underline and 1 shows it
    // whatever the bar says.
    paint->m_nShowKeyboardCues = override;
    DrawCanvas drawn(60, 20, RGB(255, 255, 255));
    DrawCanvas expected(60, 20, RGB(255, 255, 255));
    // Both canvases get the same font, mode and colour, so a differing pixel can only come from
    // how the caption is drawn.
    for (DrawCanvas* canvas : {&drawn, &expected}) {
        ::SelectObject(canvas->hdc(), paint->m_fontRegular.m_hObject);
        ::SetBkMode(canvas->hdc(), TRANSPARENT);
        ::SetTextColor(canvas->hdc(), RGB(0, 0, 0));
    }
    CString caption = L"&File";
    CString plain = caption;
    // The caller supplies both forms of the caption: the one with its ampersand and this stripped
    // copy, which becomes L"File".
    PM::StripMnemonics(plain);
    paint->DrawControlCaption(drawn.dc(), &control, caption, plain, CRect(0, 0, 60, 20), FALSE,
                              FALSE);
    CRect rc(0, 0, 60, 20);
    ::DrawTextW(expected.hdc(), reference, -1, &rc, referenceFlags);
    int x = -1;
    int y = -1;
    EXPECT_TRUE(SamePixels(drawn, expected, 60, 20, &x, &y))
        << "cues " << barCues << " override " << override << " differs at " << x << "," << y;
    // All the comparisons share one paint manager, so the override is put back to -1 before the
    // next one.
    paint->m_nShowKeyboardCues = -1;
}

}  // namespace

TEST(DefaultThemeDraw, CaptionMnemonicsFollowCuesAndOverride)
{
    ThemeHolder theme(0);
    // Without DT_NOPREFIX, DrawText takes the ampersand as a mark and underlines the F; the other
    // set of flags would print an ampersand as it stands.
    const UINT underline = DT_SINGLELINE | DT_VCENTER;
    const UINT plain = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    // The first two calls follow the bar; the last two set the override against the bar's cues,
    // and the override must win both times.
    CompareCaption(theme.paint, FALSE, -1, L"File", plain);
    CompareCaption(theme.paint, TRUE, -1, L"&File", underline);
    CompareCaption(theme.paint, FALSE, 1, L"&File", underline);
    CompareCaption(theme.paint, TRUE, 0, L"File", plain);
}

TEST(DefaultThemeDraw, DisabledCaptionIsEmbossed)
{
    ThemeHolder theme(0);
    DrawBar bar(PM::kBarTypeNormal, PM::kBarTop);
    TestControl control(&bar, utkControlButton, L"Print", CRect(0, 0, 60, 20));
    control.m_enabled = FALSE;
    DrawCanvas drawn(60, 20, kPaper);
    DrawCanvas expected(60, 20, kPaper);
    for (DrawCanvas* canvas : {&drawn, &expected}) {
        ::SelectObject(canvas->hdc(), theme->m_fontRegular.m_hObject);
        ::SetBkMode(canvas->hdc(), TRANSPARENT);
        ::SetTextColor(canvas->hdc(), TestColours::k17);
    }
    theme->DrawControlCaption(drawn.dc(), &control, L"Print", L"Print", CRect(0, 0, 60, 20), FALSE,
                              FALSE);
    // Drawing the emboss needs two text colours, so this checks that the DC gets back the one set
    // in the loop above.
    EXPECT_EQ(::GetTextColor(drawn.hdc()), TestColours::k17) << "text colour restored";
    // The highlight copy is shifted by one pixel and drawn first; the grey text then covers it
    // where they overlap. Drawing them the other way round would leave highlight pixels on top of
    // the letters.
    CRect shifted(1, 1, 61, 21);
    ::SetTextColor(expected.hdc(), TestColours::k20);
    ::DrawTextW(expected.hdc(), L"Print", -1, &shifted, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetTextColor(expected.hdc(), TestColours::k17);
    CRect rc(0, 0, 60, 20);
    ::DrawTextW(expected.hdc(), L"Print", -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    EXPECT_TRUE(SamePixels(drawn, expected, 60, 20));
    // Two blank canvases would also be equal, so this makes sure that highlight pixels really are
    // in the picture.
    EXPECT_GT(CountColour(drawn, CRect(0, 0, 60, 20), TestColours::k20), 0);
}

TEST(DefaultThemeDraw, CaptionSplitsAtTheBlankNearestTheMiddle)
{
    struct Case {
        LPCWSTR caption;
        BOOL split;
        LPCWSTR line1;
        LPCWSTR line2;
    };
    // L"Open File Now" has 13 characters and its middle at 6; the blanks at 4 and 9 are 2 and 3
    // away, so the first one wins. In L"x Properties" the middle is also 6, and the single blank
    // at 1 is too far off to split there.
    const Case cases[] = {
        {L"Save As", TRUE, L"Save", L"As"},
        {L"Print", FALSE, L"Print", L""},
        {L"Open File Now", TRUE, L"Open", L"File Now"},
        {L"ab c", TRUE, L"ab", L"c"},
        {L"a b", FALSE, L"a b", L""},           // fewer than 4 characters
        {L" Save As", FALSE, L" Save As", L""},  // starts with a blank
        {L"x Properties", FALSE, L"x Properties", L""},  // blank too far from the middle
        {L"Properties ", FALSE, L"Properties ", L""},
        {L"", FALSE, L"", L""},
    };
    for (const Case& c : cases) {
        CString line1;
        CString line2;
        // Without a split, line1 still receives the whole caption and line2 is empty. The caption
        // is narrowed for the message because a wide string pointer would not print as text in a
        // narrow stream.
        EXPECT_EQ(PM::SplitCaption(c.caption, line1, line2), c.split) << CStringA(c.caption);
        EXPECT_STREQ(line1, c.line1);
        EXPECT_STREQ(line2, c.line2);
    }
}

TEST(DefaultThemeDraw, ShortcutWidensPopupItemByItsWidth)
{
    ThemeHolder theme(0);
    DrawBar bar(PM::kBarTypePopup, PM::kBarPopup);
    // The two items are alike but for the shortcut, so the gap, gutter and margins cancel out when
    // their widths are subtracted.
    TestControl plain(&bar, utkControlButton, L"&Open", CRect(0, 0, 0, 0));
    TestControl withKey(&bar, utkControlButton, L"&Open", CRect(0, 0, 0, 0));
    withKey.SetShortcutText(L"Ctrl+O");
    DrawCanvas canvas(10, 10, kPaper);
    const CSize a = theme->DrawControl(canvas.dc(), &plain, FALSE);
    const CSize b = theme->DrawControl(canvas.dc(), &withKey, FALSE);
    ::SelectObject(canvas.hdc(), theme->m_fontRegular.m_hObject);
    SIZE key = {};
    ::GetTextExtentPoint32W(canvas.hdc(), L"Ctrl+O", 6, &key);
    // A zero extent would let the next check pass even if the shortcut were ignored.
    EXPECT_GT(key.cx, 0);
    EXPECT_EQ(b.cx - a.cx, key.cx);
    EXPECT_EQ(a.cy, b.cy);
}

TEST(DefaultThemeDraw, DrawingLeavesNoGdiObjectAndRestoresTheDc)
{
    ThemeHolder theme(0);
    ThemeHolder native(3);
    CUTKImageManager images;
    CUTKImageManagerIcon* icon = MakeSquareIcon(images, 502);
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    // Selected and checked together on the split item, and disabled on the button, send the
    // drawing through several branches that each change colours or select objects.
    TestControl item(&popup, utkControlSplitButtonPopup, L"&Save As", CRect(0, 0, 150, 24));
    item.m_selected = 1;
    item.m_checked = 1;
    TestControl button(&toolbar, utkControlButton, L"&Print", CRect(0, 0, 60, 24));
    button.m_enabled = FALSE;
    DrawCanvas canvas(160, 40, kPaper);
    HDC dc = canvas.hdc();
    ::SetTextColor(dc, RGB(1, 1, 1));
    ::SetBkColor(dc, RGB(2, 2, 2));
    ::SetBkMode(dc, OPAQUE);
    // Unusual colours and an opaque background were set before this point, so a value reset to
    // some default is noticed. The handles are compared at the end to see that nothing drawn here
    // stays selected.
    const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
    // Warm up the caches the first drawing fills (fonts, generated images).
    auto drawAll = [&]() {
        theme->DrawControl(canvas.dc(), &item, TRUE);
        theme->DrawControl(canvas.dc(), &button, TRUE);
        theme->DrawRectangle(canvas.dc(), CRect(0, 0, 30, 20), FALSE, FALSE, TRUE, TRUE, FALSE,
                             PM::kBarTypeNormal, PM::kBarTop);
        theme->DrawImage(canvas.dc(), CPoint(0, 0), CSize(16, 16), icon, FALSE, FALSE, FALSE,
                         FALSE, FALSE, TRUE);
        BOOL hidden = TRUE;
        theme->DrawSpecialControl(canvas.dc(), 0, &button, &toolbar, TRUE, &hidden);
        theme->DrawSpecialControl(canvas.dc(), 2, &button, &toolbar, TRUE, nullptr);
        theme->DrawStatusBarGripper(canvas.dc(), CRect(0, 0, 40, 20));
        native->DrawControl(canvas.dc(), &item, TRUE);
        native->DrawControl(canvas.dc(), &button, TRUE);
        native->DrawSplitButtonFrame(canvas.dc(), &item, CRect(0, 0, 60, 24));
        native->DrawStatusBarGripper(canvas.dc(), CRect(0, 0, 40, 20));
    };
    // GetGuiResources answers 0 under Wine, so leaks are seen through the handle table
    // instead: objects made and deleted leave the free slots as they were, so the next
    // object made lands in the same slot after every round; a leaked one keeps its slot
    // and moves the next object elsewhere.
    const auto probeSlot = orvane::test::NextGdiSlot;
    // The rounds before the probe let the caches fill; objects made once and kept would otherwise
    // look like leaks in the first measured round.
    drawAll();
    drawAll();
    const WORD slot = probeSlot();
    // Several rounds are run because each one must leave the next free slot where it was, so a
    // leak in a later round is caught too.
    for (int i = 0; i < 5; ++i) {
        drawAll();
        EXPECT_EQ(probeSlot(), slot) << "round " << i;
    }
    // The probe sees a leak: one brush kept makes the next object land elsewhere.
    HBRUSH kept = ::CreateSolidBrush(RGB(8, 8, 8));
    // The brush was made after the slot was read and is still alive during this round, so it
    // stands in for a leaked object. If the probe still answered the same slot, the loop above
    // would prove nothing.
    drawAll();
    EXPECT_NE(probeSlot(), slot);
    ::DeleteObject(kept);
    // Checked after all the rounds of both themes, so a single drawing call that forgets to
    // restore the DC is enough to fail here.
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(::GetBkColor(dc), RGB(2, 2, 2));
    EXPECT_EQ(::GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(::GetBkMode(dc), OPAQUE);
}

TEST(DefaultThemeDraw, PopupItemMeasuresItsWholeCaption)
{
    // Drawn captions end in an ellipsis when they do not fit; measuring must not fit them to
    // the empty rectangle it starts from.
    ThemeHolder theme(0);
    DrawBar bar(PM::kBarTypePopup, PM::kBarPopup);
    DrawCanvas canvas(10, 10, kPaper);
    ::SelectObject(canvas.hdc(), theme->m_fontRegular.m_hObject);
    const int gutter = theme->GetPopupBarGripperWidth(&bar) - 1;
    // A long caption, one with blanks and a single letter: none may be shortened, and the single
    // letter shows that no minimum width is added.
    for (LPCWSTR caption : {L"Bookmarks", L"Show Video Window", L"W"}) {
        // The empty rectangle is the point of the test: fitted to it, a caption would shrink to
        // little more than its ellipsis.
        TestControl item(&bar, utkControlButton, caption, CRect(0, 0, 0, 0));
        SIZE text = {};
        ::GetTextExtentPoint32W(canvas.hdc(), caption, lstrlenW(caption), &text);
        const CSize size = theme->DrawControl(canvas.dc(), &item, FALSE);
        // The full text extent enters the sum unchanged, so text 50 wide with a gap of 4 and a
        // gutter of 20 would give 106. The height is that of the icon cell and does not depend on
        // the caption.
        EXPECT_EQ(size.cx, text.cx + theme->m_nTextGap + gutter + 32) << CStringA(caption);
        EXPECT_EQ(size.cy, theme->GetPopupBarImageSize(&bar).cy);
    }
}
