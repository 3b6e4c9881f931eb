// The Whidbey and Visual Studio 2008 themes: their colour rows by the colour manager's scheme
// (also with the scheme colours switched off, with the detected scheme, Royale and an 8-bit
// screen), and the Visual Studio 2008 drawing read back from 32-bit DIB sections: the rounded
// popup selection with its corner alphas, the menu bar's selection, double-line separators,
// the gutter edge, borders and the exclude rectangle.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKShadowManager.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/themes/CUTKVisualStudio2008Theme.h"
#include "toolkit/themes/CUTKWhidbeyTheme.h"

#include <windows.h>

#include <gtest/gtest.h>

using orvane::test::CountColour;
using orvane::test::DrawBar;
using orvane::test::DrawCanvas;
using orvane::test::TestControl;
using orvane::test::ThemeHolder;
using PM = CUTKPaintManager;

namespace {

constexpr COLORREF kPaper = RGB(10, 200, 30);
// CLR_INVALID has its top byte set, which RGB() never produces, so the marker cannot collide with
// an expected colour.
constexpr COLORREF kKeep = CLR_INVALID;  // an index the row leaves alone

// The colour manager's scheme selection (and hooks) for a test; back to automatic after it.
struct Scheme {
    // Declare this before the ThemeHolder: the tests never refresh a theme afterwards, so it has
    // to be built under the selection. Being declared first, it is also destroyed last, and the
    // manager is reset once the themes are gone.
    explicit Scheme(int scheme) { GetColorManager()->SetSystemTheme(scheme); }
    ~Scheme()
    {
        CUTKColorManager* colors = GetColorManager();
        colors->SetSystemTheme(CUTKColorManager::schemeAuto);
        colors->DisableLunaColors(FALSE);
        colors->SetHooks(CUTKColorManager::SystemHooks());
        // Refreshing comes last, when the selection, the switch and the hooks are all back to
        // their defaults; earlier it could still read a test's hook.
        colors->RefreshColors();
    }
    Scheme(const Scheme&) = delete;
    Scheme& operator=(const Scheme&) = delete;
};

CUTKOffice2003Theme* Office(const ThemeHolder& theme)
{
    // Unchecked cast, valid for holders 4 and 7, as both themes derive from the Office 2003 one.
    return static_cast<CUTKOffice2003Theme*>(theme.paint);
}

CUTKVisualStudio2008Theme* Studio(const ThemeHolder& theme)
{
    // Use it with holder 7 alone. The runtime class cannot catch a mistake, since the Visual
    // Studio 2008 theme reports the Whidbey class as its own.
    return static_cast<CUTKVisualStudio2008Theme*>(theme.paint);
}

struct Gradient {
    COLORREF light;
    COLORREF dark;
    float factor;
};

// Compares both end colours exactly and the factor with floating-point tolerance. The text in what
// tells the gradients apart in a failure, as the reported line is the one in this helper.
void ExpectGradient(const CUTKPaintManagerColorGradient& g, const Gradient& expected,
                    const char* what)
{
    EXPECT_EQ(g.clrLight.GetColor(), expected.light) << what;
    EXPECT_EQ(g.clrDark.GetColor(), expected.dark) << what;
    EXPECT_FLOAT_EQ(g.fGradientFactor, expected.factor) << what;
}

// The Whidbey rows, one case per scheme.
struct WhidbeyRow {
    // The number handed to SetSystemTheme; the fields below must stay in the order of the table's
    // initialisers.
    int scheme;
    Gradient toolbar;
    Gradient expand;
    Gradient dock;
    COLORREF shadow;
    Gradient expandedGripper;
    Gradient secondPopuped;
    Gradient barFace;
    // These are not in numeric order: 31, 33, 36 and 47 come first, then 32, 38, 39, 30 and 61. A
    // new value put in the wrong place compiles and silently tests another index.
    COLORREF index31, index33, index36, index47, index32, index38, index39, index30, index61;
};

TEST(WhidbeyTheme, RowsOfTheColourManagersScheme)
{
    // Row 1 keeps all nine indexes of the colour manager, row 2 replaces the first four, and row 3
    // replaces all nine.
    const WhidbeyRow rows[] = {
        {1,
         {RGB(250, 249, 245), RGB(192, 192, 168), 0.75f},
         {RGB(238, 237, 234), RGB(152, 152, 126), 0.75f},
         {RGB(229, 229, 215), RGB(244, 241, 231), 0.5f},
         RGB(163, 163, 124),
         {RGB(204, 199, 186), RGB(204, 199, 186), 0.5f},
         {RGB(250, 249, 245), RGB(192, 192, 168), 0.75f},
         {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
         kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
        {2,
         {RGB(250, 249, 245), RGB(192, 192, 168), 0.75f},
         {RGB(238, 237, 234), RGB(176, 172, 158), 0.75f},
         {RGB(229, 229, 215), RGB(244, 241, 231), 0.5f},
         RGB(163, 163, 124),
         {RGB(204, 199, 186), RGB(204, 199, 186), 0.5f},
         {RGB(250, 249, 245), RGB(192, 192, 168), 0.75f},
         {RGB(236, 233, 216), RGB(172, 168, 153), 0.5f},
         RGB(182, 198, 141), RGB(147, 160, 112), RGB(182, 198, 141), RGB(255, 255, 255), kKeep,
         kKeep, kKeep, kKeep, kKeep},
        {3,
         {RGB(243, 244, 250), RGB(153, 151, 181), 0.75f},
         {RGB(179, 178, 200), RGB(118, 116, 146), 0.75f},
         {RGB(215, 215, 229), RGB(243, 243, 247), 0.5f},
         RGB(124, 124, 148),
         {RGB(215, 215, 226), RGB(133, 131, 162), 0.5f},
         {RGB(232, 232, 241), RGB(176, 174, 197), 0.5f},
         {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
         RGB(255, 238, 194), RGB(254, 128, 62), RGB(255, 192, 111), RGB(0, 0, 0),
         RGB(75, 75, 111), RGB(84, 84, 117), RGB(110, 109, 143), RGB(219, 218, 228),
         RGB(122, 121, 153)},
    };
    for (const WhidbeyRow& row : rows) {
        // The expected values are the same for both settings of the switch, so each row runs twice
        // and the trace names the combination that failed.
        for (BOOL off : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << "scheme " << row.scheme << " off " << off);
            Scheme scheme(row.scheme);
            // Switched off, the Office 2003 part applies no row; this theme still does.
            GetColorManager()->DisableLunaColors(off);
            // Built after the selection and the switch, so that both are in force when the theme
            // sets up its colours. Passing false matters for the untouched indexes, which are
            // compared with the colour manager's own values below.
            ThemeHolder theme(4, false);
            CUTKOffice2003Theme* office = Office(theme);
            ExpectGradient(office->m_grcToolBarFace, row.toolbar, "toolbar face");
            ExpectGradient(office->m_grcExpandButton, row.expand, "expand button");
            ExpectGradient(office->m_grcDockBarFace, row.dock, "dock bar face");
            EXPECT_EQ(office->m_clrToolBarShadow.GetColor(), row.shadow);
            ExpectGradient(office->m_grcExpandedGripper, row.expandedGripper, "expanded gripper");
            ExpectGradient(office->m_grcSecondPopuped, row.secondPopuped, "second popuped");
            ExpectGradient(office->m_grcBarFace, row.barFace, "bar face");
            // The popup gripper has no column of its own: in all three rows it equals the toolbar
            // face.
            ExpectGradient(office->m_grcPopupGripper, row.toolbar, "popup gripper");
            EXPECT_FALSE(office->m_bSchemeColors);
            struct Index {
                int index;
                COLORREF value;
            };
            // The index32 column is checked three times, for 32, 37 and 50. In row 3, for example,
            // all three must be RGB(75, 75, 111).
            const Index indexes[] = {{31, row.index31}, {33, row.index33}, {36, row.index36},
                                     {47, row.index47}, {32, row.index32}, {37, row.index32},
                                     {50, row.index32}, {38, row.index38}, {39, row.index39},
                                     {30, row.index30}, {61, row.index61}};
            for (const Index& i : indexes) {
                // An index a row leaves alone keeps the colour manager's value.
                EXPECT_EQ(theme->GetColor(i.index),
                          i.value != kKeep ? i.value : GetColorManager()->GetColor(i.index))
                    << "index " << i.index;
            }
            // Further values checked for scheme 3 alone, kept out of the table so the other rows
            // need no filler for them.
            if (row.scheme == 3) {
                EXPECT_EQ(theme->GetColor(35), RGB(141, 141, 141));
                EXPECT_EQ(theme->GetColor(60), RGB(141, 141, 141));
                EXPECT_EQ(office->m_clrTearOffGripper.GetColor(), RGB(192, 192, 211));
                EXPECT_EQ(theme->m_clrFloatingCaption.GetColor(), RGB(122, 121, 153));
            }
        }
    }
}

// With these selections the Whidbey theme falls back to gradients computed from system colours, so
// the expectations are computed too instead of being fixed numbers.
TEST(WhidbeyTheme, NoRowForNoneRoyaleAndAero)
{
    for (int number : {0, 4, 5}) {
        SCOPED_TRACE(number);
        Scheme scheme(number);
        ThemeHolder theme(4, false);
        CUTKOffice2003Theme* office = Office(theme);
        // Read through the theme itself, which makes the test independent of the colours set on
        // the machine it runs on.
        const COLORREF face = theme->GetColor(COLOR_BTNFACE);
        const COLORREF window = theme->GetColor(COLOR_WINDOW);
        const COLORREF shadow = theme->GetColor(COLOR_BTNSHADOW);
        // The Office 2003 system-colour defaults, except the expand button's own.
        ExpectGradient(office->m_grcToolBarFace,
                       {CUTKColorManager::MixColors(face, window, 205), face, 0.5f},
                       "toolbar face");
        // The argument order is swapped against the toolbar face: here window comes first and face
        // second. Since the mix is weighted, exchanging them changes the result.
        ExpectGradient(office->m_grcExpandButton,
                       {CUTKColorManager::MixColors(window, face, 550), shadow, 0.5f},
                       "expand button");
        ExpectGradient(office->m_grcPopupGripper,
                       {CUTKColorManager::MixColors(face, window, 205), face, 0.5f},
                       "popup gripper");
        EXPECT_FALSE(office->m_bSchemeColors);
        // Stays 0 for selections 4 and 5 as well; the number selected in the colour manager is not
        // copied into the theme.
        EXPECT_EQ(theme->m_nSystemTheme, 0);
        EXPECT_TRUE(office->m_bSingleLineSeparators);
    }
}

// Stands in for the query of the current visual style. It gets no buffer sizes, so the strings
// must stay short, and returning TRUE reports that a style was found. The Metallic colour name
// leads to the values of scheme 3.
BOOL SilverStyle(LPWSTR fileName, LPWSTR colorName)
{
    lstrcpyW(fileName, L"C:\\windows\\resources\\themes\\luna\\luna.msstyles");
    lstrcpyW(colorName, L"Metallic");
    return TRUE;
}

// Replaces the real screen depth, so the low-colour path can be tested on a true-colour display.
int EightBitScreen()
{
    return 8;
}

// Selections 6 and 7 both have to follow the style name the hook reports, whatever the machine
// really uses.
TEST(WhidbeyTheme, AutomaticSelectionTakesTheDetectedScheme)
{
    for (int selection : {6, 7}) {
        Scheme scheme(selection);
        CUTKColorManager::SystemHooks hooks;
        hooks.pfnThemeName = SilverStyle;
        // Must precede both holders, which take their colours from the detected scheme when they
        // are built. The Scheme destructor removes the hook again.
        GetColorManager()->SetHooks(hooks);
        ThemeHolder whidbey(4, false);
        ThemeHolder studio(7, false);
        // Both values come from the scheme 3 rows of the two tables: the light end of Whidbey's
        // toolbar face and the Visual Studio 2008 selection border.
        EXPECT_EQ(Office(whidbey)->m_grcToolBarFace.clrLight.GetColor(), RGB(243, 244, 250));
        EXPECT_EQ(Studio(studio)->m_clrPopupSelectionBorder.GetColor(), RGB(255, 192, 111));
    }
}

// Selection 0 applies no row, so the expand button shows its default. On a deeper screen that runs
// from a mixed colour to the button shadow; at 8 bits both ends are the button face, which makes
// the gradient solid.
TEST(WhidbeyTheme, EightBitScreenHasASolidExpandButton)
{
    Scheme scheme(0);
    CUTKColorManager::SystemHooks hooks;
    hooks.pfnScreenBitsPerPixel = EightBitScreen;
    GetColorManager()->SetHooks(hooks);
    ThemeHolder theme(4, false);
    ExpectGradient(Office(theme)->m_grcExpandButton,
                   {theme->GetColor(COLOR_BTNFACE), theme->GetColor(COLOR_BTNFACE), 0.5f},
                   "expand button");
}

// No Scheme is set here: the identity and metrics checked do not hang on a particular selection.
TEST(VisualStudio2008Theme, ConstructedOnTheWhidbeyTheme)
{
    ThemeHolder studio(7, false);
    ThemeHolder whidbey(4, false);
    EXPECT_EQ(studio->GetBaseTheme(), 7);
    EXPECT_EQ(whidbey->GetBaseTheme(), 4);
    // The derived theme has no runtime class of its own, so GetBaseTheme is what tells the two
    // apart: 7 against 4.
    EXPECT_EQ(studio->GetRuntimeClass(), RUNTIME_CLASS(CUTKWhidbeyTheme));
    EXPECT_TRUE(whidbey->IsKindOf(RUNTIME_CLASS(CUTKOffice2003Theme)));
    EXPECT_EQ(studio->m_nTextGap, 10);
    EXPECT_EQ(studio->GetShadowManager()->m_options, 1);
    EXPECT_EQ(studio->m_nSystemTheme, 0);
}

// The Visual Studio 2008 rows, one case per scheme (royale takes blue's).
struct StudioRow {
    // In this table 0 marks a value that is not set by the row. That works as no marked column
    // expects black; RGB(0, 0, 0) is also 0 and would be taken for the marker.
    int scheme;
    COLORREF border;
    Gradient selection;
    Gradient gripper;
    Gradient expandedGripper;  // light 0: as Whidbey left it
    COLORREF index56;          // 0: unchanged
    COLORREF index39;          // 0: unchanged
    Gradient popuped;          // light 0: as Office 2003 left it
};

TEST(VisualStudio2008Theme, RowsOfTheColourManagersScheme)
{
    // Its factor is never compared, because a light end of 0 skips the gradient.
    const Gradient keep = {0, 0, 0.5f};
    // Rows 1 and 4 are identical although Whidbey has no row for 4. This theme therefore has to
    // set the expanded gripper and index 56 itself in both, while index 39 falls back to whatever
    // Whidbey has under that selection.
    const StudioRow rows[] = {
        {1, RGB(152, 181, 226), {RGB(239, 243, 250), RGB(193, 210, 238), 0.5f},
         {RGB(241, 241, 241), RGB(241, 241, 241), 0.5f},
         {RGB(215, 227, 234), RGB(215, 227, 234), 0.5f}, RGB(221, 231, 238), 0, keep},
        {4, RGB(152, 181, 226), {RGB(239, 243, 250), RGB(193, 210, 238), 0.5f},
         {RGB(241, 241, 241), RGB(241, 241, 241), 0.5f},
         {RGB(215, 227, 234), RGB(215, 227, 234), 0.5f}, RGB(221, 231, 238), 0, keep},
        {2, RGB(147, 160, 112), {RGB(239, 242, 227), RGB(194, 207, 158), 0.5f},
         {RGB(247, 246, 239), RGB(233, 230, 214), 0.5f}, keep, 0, 0, keep},
        {3, RGB(255, 192, 111), {RGB(255, 246, 204), RGB(255, 194, 115), 0.5f},
         {RGB(232, 233, 242), RGB(193, 193, 211), 0.5f}, keep, 0, RGB(110, 109, 143),
         {RGB(232, 233, 241), RGB(192, 191, 209), 0.5f}},
        {5, RGB(150, 217, 249), {RGB(241, 248, 251), RGB(186, 228, 246), 0.5f},
         {RGB(244, 247, 252), RGB(212, 216, 230), 0.5f}, keep, 0, RGB(160, 160, 180),
         {RGB(255, 255, 255), RGB(118, 184, 219), 0.5f}},
    };
    for (const StudioRow& row : rows) {
        for (BOOL off : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << "scheme " << row.scheme << " off " << off);
            // What Whidbey leaves under the same scheme.
            Scheme scheme(row.scheme);
            GetColorManager()->DisableLunaColors(off);
            // The baseline for the unchanged values. It is built under the same selection and
            // switch as the theme tested, otherwise the fallbacks would differ.
            ThemeHolder whidbey(4, false);
            ThemeHolder theme(7, false);
            CUTKVisualStudio2008Theme* studio = Studio(theme);
            EXPECT_EQ(studio->m_clrPopupSelectionBorder.GetColor(), row.border);
            ExpectGradient(studio->m_grcPopupSelection, row.selection, "selection");
            EXPECT_EQ(studio->m_clrPopupSelectionText.GetColor(), RGB(0, 0, 0));
            ExpectGradient(studio->m_grcPopupGripper, row.gripper, "popup gripper");
            if (row.expandedGripper.light != 0) {
                ExpectGradient(studio->m_grcExpandedGripper, row.expandedGripper,
                               "expanded gripper");
            } else if (row.scheme != 5) {
                // Reached for schemes 2 and 3. For scheme 2 the gripper must still be Whidbey's
                // solid RGB(204, 199, 186). Scheme 5 is left out: its expanded gripper is not
                // compared with anything here.
                const CUTKPaintManagerColorGradient& w = Office(whidbey)->m_grcExpandedGripper;
                ExpectGradient(studio->m_grcExpandedGripper,
                               {w.clrLight.GetColor(), w.clrDark.GetColor(), w.fGradientFactor},
                               "expanded gripper");
            }
            // Under scheme 1 this expects RGB(221, 231, 238); under scheme 2 the column is 0 and
            // Whidbey's own value is expected.
            EXPECT_EQ(theme->GetColor(56), row.index56 != 0 ? row.index56 : whidbey->GetColor(56));
            EXPECT_EQ(theme->GetColor(39), row.index39 != 0 ? row.index39 : whidbey->GetColor(39));
            // There is no fallback comparison for this gradient: rows 1, 2 and 4 simply do not
            // check it.
            if (row.popuped.light != 0) {
                ExpectGradient(studio->m_grcPopuped, row.popuped, "popuped");
            }
            // Scheme 5 is the one that turns the flag on, and it does so with the scheme colours
            // switched off too.
            EXPECT_EQ(studio->m_bSchemeColors, row.scheme == 5 ? TRUE : FALSE);
        }
    }
}

// Whidbey applies no row for scheme 5, so the values here go beyond the table above: faces,
// highlights, captions, the status pane and the shadow.
TEST(VisualStudio2008Theme, AeroSetsItsWholeColourSet)
{
    Scheme scheme(5);
    ThemeHolder theme(7, false);
    CUTKVisualStudio2008Theme* studio = Studio(theme);
    ExpectGradient(studio->m_grcDockBarFace, {RGB(233, 236, 250), RGB(244, 247, 252), 0.5f}, "dock");
    EXPECT_EQ(studio->m_clrToolBarShadow.GetColor(), RGB(181, 190, 206));
    ExpectGradient(studio->m_grcToolBarFace, {RGB(250, 250, 253), RGB(196, 203, 219), 0.75f},
                   "toolbar face");
    EXPECT_EQ(studio->m_clrFloatingCaption.GetColor(), RGB(128, 128, 128));
    ExpectGradient(studio->m_grcExpandButton, {RGB(195, 202, 218), RGB(233, 236, 250), 0.75f},
                   "expand button");
    EXPECT_EQ(studio->m_clrStatusPaneBorder.GetColor(), RGB(160, 160, 180));
    // This colour lives in the shadow manager and not in the theme, so applying the scheme must
    // reach that object as well.
    EXPECT_EQ(studio->GetShadowManager()->m_shadowColor, RGB(0, 0, 0));
    ExpectGradient(studio->m_grcBarFace, {RGB(244, 247, 252), RGB(113, 124, 152), 0.5f},
                   "bar face");
    ExpectGradient(studio->m_grcCheckedHighlight, {RGB(237, 248, 253), RGB(129, 192, 224), 0.5f},
                   "checked");
    ExpectGradient(studio->m_grcPressedHighlight, {RGB(228, 245, 252), RGB(124, 177, 204), 0.5f},
                   "pressed");
    ExpectGradient(studio->m_grcSelectedHighlight,
                   {RGB(237, 248, 253), RGB(129, 192, 224), 0.5f}, "selected");
    // Indexes 32 and 50 still share a colour, but 37 has its own here, unlike in the Whidbey rows
    // where all three are equal.
    const struct {
        int index;
        COLORREF value;
    } indexes[] = {{53, RGB(240, 240, 240)}, {38, RGB(160, 160, 180)}, {39, RGB(160, 160, 180)},
                   {40, RGB(128, 128, 128)}, {41, RGB(240, 240, 240)}, {43, RGB(160, 160, 160)},
                   {31, RGB(182, 228, 247)}, {32, RGB(41, 153, 255)},  {50, RGB(41, 153, 255)},
                   {37, RGB(48, 127, 177)},  {33, RGB(206, 237, 250)}, {36, RGB(206, 237, 250)},
                   {30, RGB(233, 236, 250)}, {47, RGB(0, 0, 0)}};
    for (const auto& i : indexes) {
        EXPECT_EQ(theme->GetColor(i.index), i.value) << "index " << i.index;
    }
}

// A popup bar with one item at rc, drawn selected by the theme's DrawRectangle.
struct PopupItem {
    PopupItem() : bar(PM::kBarTypePopup, PM::kBarPopup) {}
    DrawBar bar;
};

TEST(VisualStudio2008Theme, RoundedSelectionCornersBlendOverWhatIsThere)
{
    Scheme scheme(1);
    ThemeHolder theme(7, false);
    CUTKVisualStudio2008Theme* studio = Studio(theme);
    const COLORREF border = RGB(152, 181, 226);
    // Leaves a margin of paper on all sides, so that drawing outside the rectangle can be seen.
    // Right and bottom are exclusive: the last column is 64 and the last row 25.
    const CRect rc(5, 4, 65, 26);
    DrawCanvas canvas(70, 30, kPaper);
    // Of the five flags, the first is selected, the third enabled and the fifth popuped.
    studio->DrawRectangle(canvas.dc(), rc, TRUE, FALSE, TRUE, FALSE, FALSE, PM::kBarTypePopup,
                          PM::kBarPopup);
    // The corners are blended over the existing pixels, so the expected colours depend on the
    // paper. A fixed colour there would pass on one background and fail on another.
    const COLORREF a60 = BlendColors(border, kPaper, 60 / 255.0);
    const COLORREF a120 = BlendColors(border, kPaper, 120 / 255.0);
    struct Pixel {
        int x, y;
        COLORREF colour;
    };
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    // The top left corner pixel (5, 4) stays paper, its neighbours (6, 4) and (5, 5) get alpha 60,
    // and (7, 4) and (5, 6) get 120. The pixel (6, 5) is solid border, and the straight edge
    // starts at (8, 4). The other corners mirror this, counted from r - 1 and b - 1, so l + 2
    // corresponds to r - 3, which is 62.
    const Pixel pixels[] = {
        // top left
        {l + 1, t + 1, border}, {l + 1, t, a60}, {l, t + 1, a60}, {l + 2, t, a120},
        {l, t + 2, a120}, {l, t, kPaper},
        // top right
        {r - 2, t + 1, border}, {r - 2, t, a60}, {r - 1, t + 1, a60}, {r - 3, t, a120},
        {r - 1, t + 2, a120}, {r - 1, t, kPaper},
        // bottom left
        {l + 1, b - 2, border}, {l + 1, b - 1, a60}, {l, b - 2, a60}, {l + 2, b - 1, a120},
        {l, b - 3, a120}, {l, b - 1, kPaper},
        // bottom right
        {r - 2, b - 2, border}, {r - 2, b - 1, a60}, {r - 1, b - 2, a60}, {r - 3, b - 1, a120},
        {r - 1, b - 3, a120}, {r - 1, b - 1, kPaper},
        // the frame's straight edges stop three pixels short of each corner
        {l + 3, t, border}, {r - 4, t, border}, {l + 3, b - 1, border}, {l, t + 3, border},
        {l, b - 4, border}, {r - 1, t + 3, border}, {r, t + 5, kPaper},
        // the gradient fills the rectangle inset by one, top to bottom
        {l + 10, t + 1, RGB(239, 243, 250)}, {l + 30, t + 1, RGB(239, 243, 250)},
    };
    for (const Pixel& p : pixels) {
        // Failures print the offset from the rectangle's corner, which can be matched with the
        // list above.
        EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << p.x - l << "," << p.y - t;
    }
    // The first gradient row is compared exactly, but the last one, at b - 2, only has to come
    // close to the dark end, since stepped drawing need not reach it.
    EXPECT_LE(orvane::test::ColourDistance(canvas.At(l + 10, b - 2), RGB(193, 210, 238)), 6);

    // Disabled but selected: the same frame; the text keeps the disabled colour.
    DrawCanvas disabled(70, 30, kPaper);
    studio->DrawRectangle(disabled.dc(), rc, TRUE, FALSE, FALSE, FALSE, FALSE, PM::kBarTypePopup,
                          PM::kBarPopup);
    EXPECT_TRUE(orvane::test::SamePixels(canvas, disabled, 70, 30));
    EXPECT_EQ(studio->GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, PM::kBarTypePopup,
                                            PM::kBarPopup),
              RGB(0, 0, 0));
    // The disabled text colour is compared with Whidbey's answer to the same call, which shows
    // that the selection text colour applies to enabled items alone.
    ThemeHolder whidbey(4, false);
    EXPECT_EQ(studio->GetRectangleTextColor(TRUE, FALSE, FALSE, FALSE, FALSE, PM::kBarTypePopup,
                                            PM::kBarPopup),
              whidbey->GetRectangleTextColor(TRUE, FALSE, FALSE, FALSE, FALSE, PM::kBarTypePopup,
                                             PM::kBarPopup));
}

TEST(VisualStudio2008Theme, ClassicSchemeSelectsInTheHighlightColours)
{
    Scheme scheme(0);
    // With a different colour for each tested index, a match proves which one was used; real
    // system colours can coincide.
    ThemeHolder theme(7);  // distinct test colours
    CUTKVisualStudio2008Theme* studio = Studio(theme);
    const CRect rc(2, 2, 50, 24);
    DrawCanvas canvas(60, 30, kPaper);
    studio->DrawRectangle(canvas.dc(), rc, TRUE, FALSE, TRUE, FALSE, FALSE, PM::kBarTypePopup,
                          PM::kBarPopup);
    const COLORREF highlight = orvane::test::TestColours::k13;
    // Fill, straight edge and the corner's inner pixel share one colour here, so there is no
    // visible frame or gradient. The outermost pixel remains paper: the shape is rounded under the
    // classic scheme too.
    EXPECT_EQ(canvas.At(20, 12), highlight);
    EXPECT_EQ(canvas.At(rc.left + 3, rc.top), highlight);
    EXPECT_EQ(canvas.At(rc.left + 1, rc.top + 1), highlight);
    EXPECT_EQ(canvas.At(rc.left, rc.top), kPaper);
    EXPECT_EQ(studio->GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, PM::kBarTypePopup,
                                            PM::kBarPopup),
              orvane::test::TestColours::k14);
    EXPECT_FALSE(studio->m_bSchemeColors);

    // The menu bar's selected item: a window-colour frame without its corners, an index-32
    // frame with blended corners, index 31 inside (no scheme flag).
    DrawCanvas menu(60, 30, kPaper);
    studio->DrawRectangle(menu.dc(), rc, TRUE, FALSE, TRUE, FALSE, FALSE, PM::kBarTypeMenuBar,
                          PM::kBarTop);
    const COLORREF window = orvane::test::TestColours::k5;
    // From the outside in: the window-colour frame starts one pixel away from each corner, and the
    // index 32 frame lies one pixel further in. Its corner at (3, 3) is half index 32 and half
    // window colour, not paper, and the next pixel (4, 3) is pure index 32.
    EXPECT_EQ(menu.At(rc.left, rc.top), kPaper);
    EXPECT_EQ(menu.At(rc.left + 1, rc.top), window);
    EXPECT_EQ(menu.At(rc.right - 2, rc.bottom - 1), window);
    EXPECT_EQ(menu.At(rc.right - 1, rc.bottom - 1), kPaper);
    EXPECT_EQ(menu.At(rc.left + 2, rc.top + 1), theme->GetColor(32));
    EXPECT_EQ(menu.At(rc.left + 1, rc.top + 1), BlendColors(theme->GetColor(32), window, 0.5));
    EXPECT_EQ(menu.At(20, 12), theme->GetColor(31));

    // Toolbar highlights stay the Office theme's solid index 31: no scheme flag.
    for (int number : {4, 7}) {
        // Theme 4 runs beside theme 7 to show that the derived theme leaves toolbar highlights as
        // they were. Each result is compared with the holder's own index 31.
        ThemeHolder holder(number);
        DrawCanvas hot(60, 30, kPaper);
        holder->DrawRectangle(hot.dc(), rc, TRUE, FALSE, TRUE, FALSE, FALSE, PM::kBarTypeNormal,
                              PM::kBarTop);
        EXPECT_EQ(hot.At(20, 12), holder->GetColor(31)) << number;
    }

    // A popuped toolbar button: the popuped gradient framed in index 32.
    DrawCanvas button(60, 30, kPaper);
    // Popuped without being selected. Unlike the popup selection, this frame is square: its corner
    // pixels carry the frame colour.
    studio->DrawRectangle(button.dc(), rc, FALSE, FALSE, TRUE, FALSE, TRUE, PM::kBarTypeNormal,
                          PM::kBarTop);
    EXPECT_EQ(button.At(rc.left, rc.top), theme->GetColor(32));
    EXPECT_EQ(button.At(rc.right - 1, rc.bottom - 1), theme->GetColor(32));
    // The first pixel inside the frame may differ slightly from the light end because it belongs
    // to a drawn gradient.
    EXPECT_LE(orvane::test::ColourDistance(button.At(rc.left + 1, rc.top + 1),
                                           Office(theme)->m_grcPopuped.clrLight.GetColor()),
              3);
}

// Calls with a point outside the bitmap must change nothing. In an 8 by 8 canvas the valid
// coordinates are 0 to 7, so 8 is the first one past the edge.
TEST(VisualStudio2008Theme, SetPixelAlphaStaysInsideTheBitmap)
{
    DrawCanvas canvas(8, 8, kPaper);
    for (const POINT& p : {POINT{-1, 3}, POINT{3, -1}, POINT{8, 3}, POINT{3, 8}, POINT{-50, -50}}) {
        for (int alpha : {0, 60, 120, 255}) {
            CUTKVisualStudio2008Theme::SetPixelAlpha(canvas.dc(), p.x, p.y, RGB(0, 0, 0), alpha);
        }
    }
    // Twenty calls have been made by now, and all 64 pixels must still be paper; a write that
    // wrapped into a neighbouring row would show up here.
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 8, 8), kPaper), 64);
    // The ends of the range: alpha 0 leaves the pixel as it is and 255 replaces it completely,
    // without a rounding error.
    CUTKVisualStudio2008Theme::SetPixelAlpha(canvas.dc(), 2, 2, RGB(0, 0, 0), 0);
    EXPECT_EQ(canvas.At(2, 2), kPaper);
    CUTKVisualStudio2008Theme::SetPixelAlpha(canvas.dc(), 2, 2, RGB(255, 255, 255), 255);
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
    // A null DC must be tolerated. There is nothing to compare, so returning normally is the
    // result.
    CUTKVisualStudio2008Theme::SetPixelAlpha(nullptr, 2, 2, RGB(0, 0, 0), 60);

    // A selection whose corners lie outside the bitmap draws the part inside.
    Scheme scheme(1);
    ThemeHolder theme(7, false);
    DrawCanvas small(8, 8, kPaper);
    // The rectangle reaches one pixel beyond the canvas on every side. Its offset (1, 1) therefore
    // falls on pixel (0, 0), and the blended corner pixels all lie outside.
    theme->DrawRectangle(small.dc(), CRect(-1, -1, 9, 9), TRUE, FALSE, TRUE, FALSE, FALSE,
                         PM::kBarTypePopup, PM::kBarPopup);
    EXPECT_EQ(small.At(0, 0), RGB(152, 181, 226));  // the corner's solid pixel
    EXPECT_EQ(small.At(4, 0), RGB(239, 243, 250));  // fill's first row
}

TEST(VisualStudio2008Theme, PopupSeparatorsAreDoubleLines)
{
    ThemeHolder theme(7);
    ThemeHolder whidbey(4);
    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    TestControl item(&popup, utkControlButton, L"Item", CRect(4, 20, 104, 42));
    // The item rectangle positions the horizontal separator and the row rectangle the vertical
    // one, so the two are given different tops and bottoms.
    item.SetRowRect(CRect(4, 3, 104, 80));
    const COLORREF dark = theme->GetColor(39);
    const COLORREF light = orvane::test::TestColours::k20;

    DrawCanvas canvas(120, 90, kPaper);
    // Drawing returns an empty size; the size is asked for by passing FALSE as the last argument.
    EXPECT_EQ(theme->DrawCommandBarSeparator(canvas.dc(), &popup, &item, TRUE), CSize(0, 0));
    // The lines start after the gripper and the text gap of 10, moved one pixel to the left, and
    // end at x = 104, the item's right edge, inclusive. They occupy rows 18 and 19, directly above
    // the item's top of 20.
    const int left = 4 + theme->GetPopupBarGripperWidth(&popup) + 10 - 1;
    EXPECT_EQ(canvas.At(left, 18), dark);
    EXPECT_EQ(canvas.At(104, 18), dark);
    EXPECT_EQ(canvas.At(105, 18), kPaper);
    EXPECT_EQ(canvas.At(left - 1, 18), kPaper);
    EXPECT_EQ(canvas.At(left, 19), light);
    EXPECT_EQ(canvas.At(104, 19), light);
    // Two lines of 105 - left pixels each, and nothing else touched. The count catches stray
    // pixels that the single probes would miss.
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 120, 90), kPaper), 120 * 90 - 2 * (105 - left));

    // A separator that starts a new column: two vertical lines along the band.
    item.SetWrap(TRUE);
    // The horizontal lines must be wiped first, or they would spoil the count below.
    canvas.Fill(kPaper);
    theme->DrawCommandBarSeparator(canvas.dc(), &popup, &item, TRUE);
    EXPECT_EQ(canvas.At(2, 2), dark);
    EXPECT_EQ(canvas.At(2, 80), dark);
    EXPECT_EQ(canvas.At(3, 2), light);
    EXPECT_EQ(canvas.At(3, 80), light);
    EXPECT_EQ(canvas.At(2, 81), kPaper);
    // The lines stand at x = 2 and 3, just left of the item, and run from y = 2, one above the
    // row's top, to 80 inclusive. That is 79 pixels each, 158 together.
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 120, 90), kPaper), 120 * 90 - 2 * 79);

    // Measuring, and toolbars, are the Whidbey theme's.
    EXPECT_EQ(theme->DrawCommandBarSeparator(canvas.dc(), &popup, &item, FALSE),
              whidbey->DrawCommandBarSeparator(canvas.dc(), &popup, &item, FALSE));
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    TestControl button(&toolbar, utkControlButton, L"B", CRect(30, 3, 53, 25));
    button.SetRowRect(CRect(0, 3, 100, 25));
    DrawCanvas a(120, 30, kPaper);
    DrawCanvas b(120, 30, kPaper);
    // Both themes draw the same button on equal canvases, so any change to the toolbar separator
    // shows as a pixel difference.
    theme->DrawCommandBarSeparator(a.dc(), &toolbar, &button, TRUE);
    whidbey->DrawCommandBarSeparator(b.dc(), &toolbar, &button, TRUE);
    EXPECT_TRUE(orvane::test::SamePixels(a, b, 120, 30));
}

TEST(VisualStudio2008Theme, GutterBordersAndExcludeRectangle)
{
    Scheme scheme(1);
    ThemeHolder theme(7, false);
    ThemeHolder whidbey(4, false);
    DrawCanvas canvas(40, 40, kPaper);
    // The arguments are left, top, width and height: columns 2 to 21 and rows 1 to 30 are filled.
    // The two edge lines lie outside that width, at 22 and 23, so the gutter covers 22 columns in
    // all.
    theme->DrawPopupBarGutter(canvas.dc(), 2, 1, 20, 30, FALSE);
    // Scheme 1 has equal ends for this gripper, which allows exact comparison at opposite corners.
    EXPECT_EQ(canvas.At(2, 1), RGB(241, 241, 241));
    EXPECT_EQ(canvas.At(21, 30), RGB(241, 241, 241));
    EXPECT_EQ(canvas.At(22, 1), theme->GetColor(39));
    EXPECT_EQ(canvas.At(23, 30), theme->GetColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(22, 31), kPaper);
    EXPECT_EQ(canvas.At(24, 5), kPaper);
    // TRUE selects the expanded gripper, drawn over the first gutter without clearing the canvas.
    theme->DrawPopupBarGutter(canvas.dc(), 2, 1, 20, 30, TRUE);
    EXPECT_EQ(canvas.At(10, 10), RGB(215, 227, 234));

    DrawBar popup(PM::kBarTypePopup, PM::kBarPopup);
    DrawBar toolbar(PM::kBarTypeNormal, PM::kBarTop);
    DrawBar floating(PM::kBarTypeNormal, PM::kBarFloating);
    // The CRect holds four border widths, left, top, right and bottom, and is not a position. The
    // popup has its own; docked and floating toolbars keep Whidbey's.
    EXPECT_EQ(theme->GetCommandBarBorders(&popup), CRect(4, 3, 4, 3));
    EXPECT_EQ(theme->GetCommandBarBorders(&toolbar), whidbey->GetCommandBarBorders(&toolbar));
    EXPECT_EQ(theme->GetCommandBarBorders(&floating), whidbey->GetCommandBarBorders(&floating));

    TestControl item(&popup, utkControlButton, L"Item", CRect(4, 20, 104, 42));
    TestControl button(&toolbar, utkControlButton, L"B", CRect(30, 3, 53, 25));
    for (BOOL vertical : {FALSE, TRUE}) {
        CRect rc(10, 20, 30, 40);
        // The rectangle is changed in place. For an item on a popup it grows by one pixel to the
        // left and right, 10 to 9 and 30 to 31, while top and bottom stay. The vertical flag makes
        // no difference.
        theme->AdjustExcludeRect(rc, &item, vertical);
        EXPECT_EQ(rc, CRect(9, 20, 31, 40));
        // Restored because the call before has widened it; a toolbar button must leave it
        // untouched.
        rc = CRect(10, 20, 30, 40);
        theme->AdjustExcludeRect(rc, &button, vertical);
        EXPECT_EQ(rc, CRect(10, 20, 30, 40));
    }
}

}  // namespace
